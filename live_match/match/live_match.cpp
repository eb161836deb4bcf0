/*
 * Holds the one live match of the process: the user's team, the opponent's team and a copy of the
 * user's team that carries changes still being tried out. Messages speak of home and away or of
 * user and opponent, and a single flag maps one to the other, so it must be set before such
 * messages are handled. Most changes pass through ApplyChangesToLiveTeam, which repeats a change
 * to the user's team on the copy. Formation previews touch the copy alone, and ignoring the
 * changes brings it back in line with the user's team.
 */
#include "live_match/match/live_match.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/match/cache/match_manager.h"
#include "common/logging/logger.h"
#include "network/core/enums/enum_extensions.h"

namespace live_match::match {

namespace {

using ::common::logging::Logger;
using ::client_data::team::containers::TeamJerseys;
using ::network::core::enums::EnumExtensions;
using FormationSlot = LiveTeam::FormationSlots::mapped_type;
using client_data::match::live::LiveMatchCardDataContainer;

struct State {
    // Made in this order, never destroyed: other process-wide objects and
    // queued listener calls may still reach them at exit.
    LiveTeam usersTeam{"UsersTeam"};
    // Has its own players and tactics, so a preview never alters the team the match is played
    // with.
    LiveTeam usersTeamWithLocalChanges{"UsersTeamWithLocalChanges"};
    LiveTeam opponentsTeam{"OpponentsTeam"};
    // False at first, while ClearTeams sets it to true.
    std::atomic<bool> isUserHomeTeam{false};
    // Guards matchId only; a string, unlike the flag above, cannot be read while another thread
    // writes it.
    std::mutex matchIdLock;
    std::optional<std::string> matchId;
};

// Built by the first caller; the language makes other threads wait until that is done. The queue
// hook is set in the same step, so it is in place only once something has asked for the state.
State& TheState() {
    static State* const state = [] {
        // A blitz join tells the live match first, so the user's team is ready.
        ::client_data::challenge::requests::ChallengeMatchQueueHook::Set(&LiveMatch::OnChallengeMatchQueue);
        return new State();
    }();
    return *state;
}

// The selected cards of one start side, in order.
std::vector<LiveMatchCardDataContainer> CardsOf(const ::Message::Services::Match::MatchStartTeam& side) {
    std::vector<LiveMatchCardDataContainer> cards;
    // A side without a list gives no cards, and null entries are left out, so the result can be
    // shorter than the list.
    if (!side.SelectedMatchCards) return cards;
    for (const auto& card : *side.SelectedMatchCards) {
        if (card) cards.emplace_back(*card);
    }
    return cards;
}

// Makes a player change that adds one to a counter, given its getter and setter: with 2 saves, the
// returned copy has 3. The player passed in stays as it is, and the team takes over the returned
// value.
LiveTeam::PlayerModify Counting(std::int32_t (LivePlayerDataContainer::*get)() const noexcept,
                                void (LivePlayerDataContainer::*set)(std::int32_t) noexcept) {
    return [get, set](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        (changed.*set)((player.*get)() + 1);
        return changed;
    };
}

// Finds the keeper by formation slot, because a save or goal conceded arrives without a player id.
// For the user's team the copy counts as well, each from its own value.
void CountKeepers(bool forOpponent, const LiveTeam::PlayerModify& count) {
    LiveMatch::ApplyChangesToLiveTeam(forOpponent, [&count](LiveTeam& team) {
        team.TryModifyPlayers(
            [](const LivePlayerDataContainer& player) { return player.TeamFormationSlot() == FormationSlot::GOALKEEPER; },
            count);
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// The state and its views.

LiveTeam& LiveMatch::UsersTeam() { return TheState().usersTeam; }
LiveTeam& LiveMatch::UsersTeamWithLocalChanges() { return TheState().usersTeamWithLocalChanges; }
LiveTeam& LiveMatch::OpponentsTeam() { return TheState().opponentsTeam; }

bool LiveMatch::IsUserHomeTeam() noexcept { return TheState().isUserHomeTeam.load(); }
void LiveMatch::SetIsUserHomeTeam(bool value) noexcept { TheState().isUserHomeTeam.store(value); }

// Returns a copy made under the lock, so a later SetMatchId cannot change it in the caller's
// hands.
std::optional<std::string> LiveMatch::MatchId() {
    State& state = TheState();
    std::lock_guard lock(state.matchIdLock);
    return state.matchId;
}

void LiveMatch::SetMatchId(std::string matchId) {
    State& state = TheState();
    std::lock_guard lock(state.matchIdLock);
    state.matchId = std::move(matchId);
}

// Worked out anew on each call from the flag. A reference taken earlier keeps meaning the user's
// or the opponent's team, whatever the flag becomes.
LiveTeam& LiveMatch::HomeTeam() { return IsUserHomeTeam() ? UsersTeam() : OpponentsTeam(); }
LiveTeam& LiveMatch::AwayTeam() { return IsUserHomeTeam() ? OpponentsTeam() : UsersTeam(); }

// The user's team always comes first; ScoreString and FindPlayer depend on this order.
std::array<LiveTeam*, 2> LiveMatch::BothTeams() { return {&UsersTeam(), &OpponentsTeam()}; }
std::array<LiveTeam*, 3> LiveMatch::AllTeams() {
    return {&UsersTeam(), &OpponentsTeam(), &UsersTeamWithLocalChanges()};
}

// The user's score comes first, at home or away: 2 goals for the user and 1 against give "2-1".
std::string LiveMatch::ScoreString() {
    std::string score;
    for (const LiveTeam* team : BothTeams()) {
        if (!score.empty()) score += "-";
        score += std::to_string(team->Score());
    }
    return score;
}

// Needs the match id as well as both real teams; the copy with local changes is not asked.
bool LiveMatch::IsSetupFinished() {
    if (!MatchId()) return false;
    for (const LiveTeam* team : BothTeams()) {
        if (!team->IsSetup()) return false;
    }
    return true;
}

// Calls then once, as soon as ready holds: at once and on the caller's thread if it already does,
// otherwise after a team announces its set-up. If the teams' listeners are cleared before that,
// then is not called.
void LiveMatch::WhenSetUp(std::function<bool()> ready, std::function<void()> then) {
    if (ready()) {
        then();
        return;
    }
    struct Waiting {
        std::function<bool()> ready;
        std::function<void()> then;
        std::atomic<bool> done{false};
    };
    // Shared by the listeners of both teams, which outlive this call.
    auto waiting = std::make_shared<Waiting>();
    waiting->ready = std::move(ready);
    waiting->then = std::move(then);
    // The second look may run on a worker while a queued announcement runs
    // on the main thread: only the first to see it ready calls.
    const auto attempt = [waiting] {
        if (waiting->done.load() || !waiting->ready()) return;
        if (waiting->done.exchange(true)) return;
        // Let go of what it holds: the listeners stay until the teams' lists are cleared.
        const std::function<void()> call = std::move(waiting->then);
        call();
    };
    for (LiveTeam* team : BothTeams()) {
        // Either announcement checks the whole condition, so the first team alone changes nothing
        // and the order of the two does not matter.
        team->RegisterTeamSetupCallback([attempt](const std::string&) { attempt(); });
    }
    // A team may have finished between the first look and the registration; without this second
    // look that announcement would be missed for good.
    attempt();
}

void LiveMatch::WhenSetupFinished(std::function<void()> then) { WhenSetUp(&IsSetupFinished, std::move(then)); }

// Empties all three teams and treats the user as the home side until told otherwise. The match id
// is left alone.
void LiveMatch::ClearTeams() {
    for (LiveTeam* team : AllTeams()) team->Clear();
    SetIsUserHomeTeam(true);
}

// Needs both teams' jerseys and the home flag first. The home jersey is the fixed one; only the
// away team ever changes.
void LiveMatch::SetupJersies() {
    LiveTeam& away = AwayTeam();
    away.SetJersey(GetAwayTeamJersey(HomeTeam().Jersey(), away.Jersey()));
}

// ---------------------------------------------------------------------------
// The connection.

void LiveMatch::OnMatchConnect(const std::string& matchId) {
    Logger::LogInfo("Live Match - Connected to " + matchId);
    // The request runs on after this method returns, so it holds its own copy of the id.
    std::make_shared<StatusRequest>([matchId] {
        Logger::LogInfo("Live Match - Finalizing data for " + matchId);
        return OnConnectAsync(matchId);
    })->SendDetached();
}

// Takes the id by value, because the coroutine may be suspended long after the caller's string is
// gone.
platform::async::Task<RequestStatus> LiveMatch::OnConnectAsync(std::string matchId) {
    Logger::LogInfo("Live Match - Finalizing data for " + matchId);
    const auto entry = ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(matchId);
    // Keeps the start data alive on its own once the callback has let go of the response.
    std::shared_ptr<const ::Message::Services::Match::MatchStart> start;
    RequestStatus status = co_await entry->TryUseResponseAsync(
        [&start](const std::shared_ptr<const ::client_data::match::cache::MatchResponse>& match) {
            if (match) start = match->MatchStart;
        });
    // Without start data the teams keep their cards, yet a successful read is still reported as a
    // success.
    if (status.IsFail() || !start) co_return status;
    // Read once and after the wait, so both sides are chosen from the same value, the one that
    // holds when the record has arrived.
    const bool home = IsUserHomeTeam();
    const auto& usersSide = home ? start->TeamHome : start->TeamAway;
    const auto& opponentsSide = home ? start->TeamAway : start->TeamHome;
    const auto fill = [](LiveTeam& team, const std::shared_ptr<::Message::Services::Match::MatchStartTeam>& side,
                         std::string_view line) {
        std::vector<LiveMatchCardDataContainer> cards = side ? CardsOf(*side) : std::vector<LiveMatchCardDataContainer>();
        const std::size_t count = side && side->SelectedMatchCards ? side->SelectedMatchCards->size() : 0;
        Logger::LogInfo(line, count);
        // The count is logged as 0 even then, but the team keeps its cards. A side that is there
        // without a list does empty them.
        if (!side) return;
        // Set before the listeners are told, so they find the new cards in the team; the list is
        // moved away only after this last use.
        team.SetSelectedCards(cards);
        team.TryTriggerCallback(team.OnTeamSelectedCardsChange, std::move(cards));
    };
    fill(UsersTeam(), usersSide, "Live Match - User selected {0} match cards");
    fill(OpponentsTeam(), opponentsSide, "Live Match - Opponent selected {0} match cards");
    co_return status;
}

// ---------------------------------------------------------------------------
// Jerseys.

TeamJerseyDataContainer LiveMatch::GetAwayTeamJersey(const TeamJerseyDataContainer& homeTeamJersey,
                                                     const TeamJerseyDataContainer& awayTeamJersey) {
    // The order matters: the first jersey is fixed, and the second is the one that may be swapped
    // for another.
    return TeamJerseys::GetAwayTeamJersey(homeTeamJersey, awayTeamJersey);
}

bool LiveMatch::AreJerseysSimilar(const TeamJerseyDataContainer& home, const TeamJerseyDataContainer& away) {
    return TeamJerseys::AreJerseysSimilar(home, away);
}

bool LiveMatch::AreColorsSimilar(const std::optional<std::string>& color1, const std::string& info1,
                                 const std::optional<std::string>& color2, const std::string& info2) {
    return TeamJerseys::AreColorsSimilar(color1, info1, color2, info2);
}

// ---------------------------------------------------------------------------
// Protocol entry points.

void LiveMatch::ApplyChangesToLiveTeam(bool opponent, const TeamChange& change) {
    ApplyChangesToLiveTeam(opponent ? OpponentsTeam() : UsersTeam(), change);
}

// For the user's team the change runs twice, on the team and then on the copy, so it must work
// from the team it is handed and not from what the first run left behind. It runs before the
// return, which lets callers capture by reference.
void LiveMatch::ApplyChangesToLiveTeam(LiveTeam& team, const TeamChange& change) {
    change(team);
    // Compares addresses, so the opponent's team, or the copy itself, is changed just once.
    if (&team == &UsersTeam()) change(UsersTeamWithLocalChanges());
}

// Hands the player levels to the two real teams directly, without the repeat on the copy.
void LiveMatch::OnMatchUpdate(const ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage& message) {
    UsersTeam().OnMatchUpdate(message.EnumerateUsersTeamPlayerLevels());
    OpponentsTeam().OnMatchUpdate(message.EnumerateOpponentsTeamPlayerLevels());
}

void LiveMatch::OnCardPlayed(const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message) {
    Logger::LogInfo("Live Match - Card Played");
    const bool home = message.GetIsHomeTeam();
    (home ? HomeTeam() : AwayTeam()).OnCardPlayed(message);
    // True when the card came from the user's side, also when both are false: an away card while
    // the user plays away.
    if (home == IsUserHomeTeam()) UsersTeam().TrySetCardPlayed(message.GetCardGuid());
}

void LiveMatch::OnTacticChange(bool forOpponent, const std::vector<LiveTeam::TacticChange>& changes,
                               const std::optional<LiveTeam::FormationSlots>& changedFormationSlots, bool live) {
    ApplyChangesToLiveTeam(forOpponent,
                           [&](LiveTeam& team) { team.OnTacticChange(changes, live, changedFormationSlots); });
}

void LiveMatch::OnPlayerSwap(bool forOpponent, const std::string& outPlayerGUID, const std::string& inPlayerGUID,
                             bool isSubstitution) {
    Logger::LogInfo("Live Match Protocol - Swapping " + outPlayerGUID + " out and " + inPlayerGUID +
                    (forOpponent ? " in for opponent" : " in for user"));
    // A swap from the match also reaches the copy, so the preview goes on from the new line-up.
    ApplyChangesToLiveTeam(forOpponent, [&](LiveTeam& team) {
        team.PositionSwap(outPlayerGUID, inPlayerGUID, isSubstitution, false);
    });
}

// Goes to the one team only; unlike OnPlayerSwap, the copy is not told.
void LiveMatch::SavePlayerSwap(bool forOpponent, const std::string& outPlayerGUID, const std::string& inPlayerGUID) {
    (forOpponent ? OpponentsTeam() : UsersTeam()).SavePlayerSwap(outPlayerGUID, inPlayerGUID);
}

void LiveMatch::OnSimpleEvent(bool homeTeam, const std::string& playerId, const LiveTeam::PlayerModify& editPlayer) {
    // Turns home or away into user or opponent: a home event while the user plays away gives true
    // != false, so the opponent's team is changed.
    ApplyChangesToLiveTeam(homeTeam != IsUserHomeTeam(),
                           [&](LiveTeam& team) { team.TryModifyPlayer(playerId, editPlayer); });
}

void LiveMatch::OnSave(bool forOpponent) {
    CountKeepers(forOpponent, Counting(&LivePlayerDataContainer::Saves, &LivePlayerDataContainer::SetSaves));
}

void LiveMatch::OnConcede(bool forOpponent) {
    CountKeepers(forOpponent, Counting(&LivePlayerDataContainer::Concedes, &LivePlayerDataContainer::SetConcedes));
}

void LiveMatch::OnInjury(bool forOpponent, const std::string& playerGUID, bool isHeavyInjury) {
    ApplyChangesToLiveTeam(forOpponent, [&](LiveTeam& team) {
        // Under the modified team's lock: the preview copy asks UsersTeam.
        team.TryModifyPlayer(playerGUID, [&](const LivePlayerDataContainer& player) {
            LivePlayerDataContainer injured = player;
            injured.AddInjury(isHeavyInjury);
            LivePlayerDataContainer substitute;
            // A substitute is suggested only for the user, and only if one was found. The bench of
            // UsersTeam is asked even while the copy is being changed.
            if (!forOpponent && UsersTeam().GetSubstituteForPlayer(playerGUID, substitute)) {
                // The injured player is still needed for the return value, so only the substitute
                // is moved.
                team.TryTriggerCallback(team.OnQuickSubstitutionSuggestion, injured, std::move(substitute));
            }
            return injured;
        });
    });
}

void LiveMatch::OnCardEffectExpired(bool forOpponent,
                                    const ::client_data::inventory::MatchCardEffectDataContainer& effect,
                                    const std::vector<std::string>& affectedPlayers) {
    ApplyChangesToLiveTeam(forOpponent, [&](LiveTeam& team) { team.OnCardEffectExpired(effect, affectedPlayers); });
}

// ---------------------------------------------------------------------------
// The preview.

void LiveMatch::OnIgnoreChanges() {
    Logger::LogInfo("Live Match - Ignore changes");
    LiveTeam& preview = UsersTeamWithLocalChanges();
    // UsersTeam's values first, so no lock of UsersTeam is held below.
    const auto users = UsersTeam().Tactics();
    const auto previewed = preview.Tactics();
    // Missing tactics skip only this part; the players are put back either way.
    if (users && users->GenericTactics && previewed && previewed->GenericTactics) {
        // Tactics are paired by position, so with 5 on one side and 4 on the other only the first
        // 4 are copied.
        const std::size_t count = std::min(users->GenericTactics->size(), previewed->GenericTactics->size());
        for (std::size_t i = 0; i < count; ++i) {
            const auto& user = (*users->GenericTactics)[i];
            const auto& local = (*previewed->GenericTactics)[i];
            if (!user || !local) continue;
            Logger::LogInfo("Live Match - User {0} {1}", EnumExtensions::MemberName(user->Type), user->Current);
            Logger::LogInfo("Live Match - UserWithLocalChanges {0} {1}", EnumExtensions::MemberName(local->Type),
                            local->Current);
            // Comes after the log lines, which show the value about to be replaced.
            preview.SetTacticCurrent(i, user->Current);
        }
    }
    RevertUsersLocalPlayerChanges();
    // The values are worked out from the restored tactics and players, so this follows both, and
    // the listeners are told last.
    preview.CalculateTeamValues();
    preview.TryTriggerCallback(preview.OnTeamIgnoreChanges);
}

void LiveMatch::RevertUsersLocalPlayerChanges() {
    std::vector<LivePlayerDataContainer> players;
    // Copies the players out first, so that UsersTeam is not asked while the copy is being
    // modified.
    UsersTeam().EnumeratePlayers([&players](const LivePlayerDataContainer& player) { players.push_back(player); });
    std::vector<std::string> guids;
    guids.reserve(players.size());
    for (const LivePlayerDataContainer& player : players) guids.push_back(player.GUID());
    LiveTeam& preview = UsersTeamWithLocalChanges();
    // Each player of the copy is replaced by the user's player with the same GUID, which undoes
    // every local change to that player at once.
    preview.TryModifyPlayers(guids, [&players](const LivePlayerDataContainer& player) {
        for (const LivePlayerDataContainer& user : players) {
            if (user.GUID() == player.GUID()) return user;
        }
        return player;
    });
    // The previewed swaps refer to changes that have just been undone.
    preview.ClearPreviewedSwaps();
}

void LiveMatch::OnPreviewFormationChange(TeamFormation teamFormation,
                                         const LiveTeam::FormationSlots& playerFormationSlots) {
    Logger::LogInfo("Live Match - Preview Formation {0}", EnumExtensions::MemberName(teamFormation));
    // The slots do the work, and only on the copy; the formation itself is just logged.
    UsersTeamWithLocalChanges().ApplyTeamFormation(playerFormationSlots);
}

// ---------------------------------------------------------------------------
// The player look-up.

LivePlayerDataContainer LiveMatch::FindPlayer(const std::string& guid) {
    // Looks in the user's team first, then the opponent's. An unknown GUID gives a default-made
    // player and no error, so a caller has to check what it got.
    LivePlayerDataContainer player;
    for (const LiveTeam* team : BothTeams()) {
        if (team->FindPlayer(guid, player)) return player;
    }
    return LivePlayerDataContainer();
}

}  // namespace live_match::match

/*
 * Starts matches at the client's demand. For each id of the call, ForceStart checks that the
 * account may start that match, works out its real length and has StartMatch build both sides,
 * write the started record and queue its push. Each side is put together from the stored team,
 * player, card and club records, and its income rests on the results of earlier matches. The
 * engine set-ups are gathered during the loop and handed to the runner after it, so the checks and
 * record writes of all ids come before the first run.
 */
#include "tools/local_service/rules/match/match_start_rules.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/random/random_generator.h"
#include "common/random/seeded_random_source.h"
#include "network/config/league/league_extensions.h"
#include "network/config/match/match_extensions.h"
#include "network/core/push/push_types.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/match_start/match_start_extensions.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "network/rules/inventory/match_card_utils.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/economy/card_effect_rules.h"
#include "tools/local_service/rules/social/friendly_match.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/match_sides.h"
#include "tools/local_service/world/typed.h"

namespace tools::local_service::rules {
namespace {

using calls::RuleAnswer;
using calls::RequestStatusCode;
using ::Enum::Services::Match::MatchIncomeType;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::Club::ClubResponse;
using ::Message::Services::Club::MatchEarnings;
using ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchStart;
using ::Message::Services::Match::MatchStartTeam;
using ::Message::Services::Match::SelectedMatchCard;
using ::Message::Services::Match::TeamInfo;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

using world::Typed;

using world::Plays;

// Either sign is enough: a stored result, or a state that says a result has come in. A record in
// one of those two states but still without MatchResult therefore no longer counts as a match to
// be played.
bool Ended(const MatchResponse& record) {
    return record.MatchResult || record.State == MatchState::RECEIVED_RESULT ||
           record.State == MatchState::FORWARD_RESULT;
}

// The season the tracker runs; none without a tracker.
std::optional<std::int32_t> TrackedSeason(const world::Transaction& world) {
    std::optional<std::int32_t> season;
    for (const auto& stored : world.All(LeagueTrackerResponse::Desc())) {
        const auto tracker = Typed<LeagueTrackerResponse>(stored);
        // Keeps the highest season over all trackers, finished ones included: trackers of seasons
        // 3 and 5 give 5. The value stays empty until a first tracker is seen, which
        // NextLeagueMatch takes as no season filter.
        if (tracker) season = std::max(season.value_or(0), static_cast<std::int32_t>(tracker->Season));
    }
    return season;
}

// The account's league match of the lowest round still to be played.
std::shared_ptr<MatchResponse> NextLeagueMatch(const world::Transaction& world) {
    const std::optional<std::int32_t> season = TrackedSeason(world);
    std::shared_ptr<MatchResponse> next;
    for (const auto& stored : world.All(MatchResponse::Desc())) {
        auto record = Typed<MatchResponse>(stored);
        // A started match has not ended, so it still passes here and stays the next match until
        // its result is in. Without a tracker the season test drops out and matches of any season
        // compete.
        if (!record || record->Type != MatchType::LEAGUE || !record->League || Ended(*record) ||
            !Plays(*record, world.Account()) || (season && record->CurrentSeason != *season))
            continue;
        // The season is compared before the round, so season 2 round 9 comes before season 3 round
        // 1. The comparison has read the record before it is moved into `next`, and on a tie the
        // one found first stays.
        if (!next || std::tie(record->CurrentSeason, record->League->RoundInSeason) <
                         std::tie(next->CurrentSeason, next->League->RoundInSeason))
            next = std::move(record);
    }
    return next;
}

// Wins of the team's last `count` played matches.
std::uint32_t RecentWins(const world::Transaction& world, const std::string& team, std::uint32_t count) {
    std::vector<std::shared_ptr<MatchResponse>> played;
    for (const auto& stored : world.All(MatchResponse::Desc())) {
        auto record = Typed<MatchResponse>(stored);
        if (record && record->MatchResult && Plays(*record, team)) played.push_back(std::move(record));
    }
    // Newest first, so that the first `count` entries are the latest matches. Only records with a
    // result were collected, which is what lets the loop below read MatchResult without a test.
    std::sort(played.begin(), played.end(), [](const auto& a, const auto& b) { return a->StartTime > b->StartTime; });
    std::uint32_t wins = 0;
    // A team with fewer played matches than `count` simply ends the loop early. Earnings still
    // divides by the full count, so unplayed matches weigh like matches not won: 2 wins in 3
    // played with a count of 5 give 0.4.
    for (std::size_t i = 0; i < played.size() && i < count; ++i)
        if (played[i]->MatchResult->GetTeamMatchOutcome(team) == MatchOutcome::WIN) ++wins;
    return wins;
}

// The team's matches started in the last `minutes`, as the partial income counts them.
std::int64_t RecentMatches(const world::Transaction& world, const std::string& team, double minutes, DateTime now) {
    std::int64_t count = 0;
    const DateTime from = now - TimeSpan::FromMinutes(minutes);
    for (const auto& stored : world.All(MatchResponse::Desc())) {
        const auto record = Typed<MatchResponse>(stored);
        // The window includes its first instant. A match needs a result to count, so the one being
        // started, which has none yet, does not add to its own number.
        if (record && record->MatchResult && Plays(*record, team) && record->StartTime >= from) ++count;
    }
    return count;
}

// A side's income of the match by the match document's income type, from the
// club's arena; none without one. The attendance's spread is drawn from the
// world's seed.
std::shared_ptr<MatchEarnings> Earnings(const world::Transaction& world, const MatchResponse& record, bool home,
                                        const TeamResponse& team, const std::shared_ptr<ClubResponse>& club,
                                        const MatchStartDocuments& documents, DateTime now) {
    // The first entry for the record's match type decides, home and away apart. If the document
    // has no such entry the type stays NONE and the side earns nothing, which the caller receives
    // as a null pointer.
    MatchIncomeType type = MatchIncomeType::NONE;
    const auto& finish = documents.match->MatchFinish;
    if (finish && finish->Income) {
        for (const auto& entry : *finish->Income) {
            if (entry && entry->Type == record.Type) {
                type = home ? entry->Home : entry->Away;
                break;
            }
        }
    }
    if (type == MatchIncomeType::NONE || !club || !club->ArenaFacility || !documents.club || !team.Identifier)
        return nullptr;
    // Starts at 1 and is replaced only by a configured count above 0, so the division below never
    // has a zero divisor.
    std::uint32_t winMatchCount = 1;
    if (documents.club->ArenaFacility && documents.club->ArenaFacility->Happiness &&
        documents.club->ArenaFacility->Happiness->MatchCount > 0)
        winMatchCount = documents.club->ArenaFacility->Happiness->MatchCount;
    const double winRate =
        static_cast<double>(RecentWins(world, *team.Identifier, winMatchCount)) / static_cast<double>(winMatchCount);
    double multiplier = 1;
    // `finish` needs no test of its own here: the type can differ from NONE only if the loop above
    // ran over its income list. The other income types keep the multiplier of 1.
    if (type == MatchIncomeType::PARTIAL_INCOME && finish->PartialIncome) {
        multiplier = ::Message::Services::Match::MatchStartTeamExtensions::CalculateExponentialMatchCountIntervalMultiplier(
            *finish->PartialIncome,
            RecentMatches(world, *team.Identifier, static_cast<double>(finish->PartialIncome->IntervalMinutes), now));
    }
    // The text passed to DrawSeed joins the match id and the side, so home and away of one match
    // ask for their draws under different names. `source` must be declared before `scoped`, since
    // locals are destroyed in reverse order and the scope refers to the source.
    common::random::SeededRandomSource source(
        world::DrawSeed(world, record.Identifier.value_or("") + (home ? "/earnings-home" : "/earnings-away")));
    common::random::ScopedRandomSource scoped(source);
    auto earnings = ::Message::Services::Club::ArenaFacilityDataExtensions::GetMatchIncomeBreakdown(
        club->ArenaFacility, ::Message::Services::Club::ClubAndLeagueRecord(documents.club, documents.league),
        team.League ? team.League->CurrentId : std::optional<std::string>(), winRate, true, multiplier);
    // For ATTENDANCE_ONLY the whole breakdown is still worked out, because the ticket numbers come
    // from it. Just the three ticket fields are then copied into a fresh record, and the rest
    // keeps its initial values.
    if (type != MatchIncomeType::ATTENDANCE_ONLY || !earnings) return earnings;
    auto tickets = MatchEarnings::CreateInitialized();
    tickets->TotalTicketsSold = earnings->TotalTicketsSold;
    tickets->TotalTicketsMax = earnings->TotalTicketsMax;
    tickets->TicketsSold = earnings->TicketsSold;
    return tickets;
}

// One side of the start set-up from the world's records.
std::shared_ptr<MatchStartTeam> StartTeam(const world::Transaction& world, const MatchResponse& record, bool home,
                                          const MatchStartDocuments& documents, DateTime now) {
    const auto& info = home ? record.TeamHome : record.TeamAway;
    const auto& other = home ? record.TeamAway : record.TeamHome;
    const std::string teamId = info->Identifier.value_or("");
    auto team = Typed<TeamResponse>(world.Find(TeamResponse::Desc(), teamId));
    // ForceStart turns this exception into HttpConflict. It has to stay a std::invalid_argument,
    // as no other type is caught there.
    if (!team) throw std::invalid_argument("no team " + teamId + " of match " + record.Identifier.value_or(""));
    auto side = std::make_shared<MatchStartTeam>();
    side->Team = team;
    side->Players = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    for (const auto& stored : world.OwnedBy(PlayerResponse::Desc(), teamId)) {
        auto player = Typed<PlayerResponse>(stored);
        if (!player) continue;
        // Players without an ExternalId always join the side. One with an ExternalId joins only
        // while MatchesLeft is above 0, so at 0 the player is still stored under the team but is
        // not fielded.
        const bool ownPlayer = !player->ExternalId || player->ExternalId->empty();
        if (ownPlayer || player->MatchesLeft > 0) side->Players->push_back(std::move(player));
    }
    side->SelectedMatchCards = std::make_shared<std::vector<std::shared_ptr<SelectedMatchCard>>>();
    // Any team other than the account's is handled as a bot here, even when its IsBot is not set.
    // Such a side gets an empty card list, not a null one.
    const bool bot = info->IsBot || teamId != world.Account();
    if (!bot) {
        auto cards = std::make_shared<std::vector<::network::rules::MatchCardUtils::CardPtr>>();
        for (const auto& stored : world.OwnedBy(::Message::Services::InventoryItem::CardResponse::Desc(), teamId))
            if (auto card = Typed<::Message::Services::InventoryItem::CardResponse>(stored)) cards->push_back(std::move(card));
        for (const auto& selection : ::network::rules::MatchCardUtils::SelectMatchCards(*team, cards, false)) {
            // A card whose effect at its rarity is unknown is left out.
            const auto effects = MatchCardEffectsOf(selection.Type);
            if (!effects || !effects->Rarities) continue;
            // The effect record lists several rarities, and the start set-up carries just the
            // entry for the card's own rarity. Null entries in the list are passed over.
            const auto rarity = std::find_if(effects->Rarities->begin(), effects->Rarities->end(),
                                             [&](const auto& entry) { return entry && entry->Rarity == selection.Rarity; });
            if (rarity == effects->Rarities->end()) continue;
            auto selected = std::make_shared<SelectedMatchCard>();
            selected->Identifier = selection.Id;
            selected->Effect = std::make_shared<::Message::Services::InventoryItem::MatchCardEffectSingleRarityResponse>();
            selected->Effect->Type = selection.Type;
            selected->Effect->Rarity = *rarity;
            side->SelectedMatchCards->push_back(std::move(selected));
        }
    }
    // A bot plays in the arena of the user it meets.
    const std::string clubId = bot && other ? other->Identifier.value_or("") : teamId;
    // Only the club may be the opponent's. The team given to Earnings is still the side's own, so
    // a bot's win rate and recent matches are counted on the bot team.
    const auto club = Typed<ClubResponse>(world.Find(ClubResponse::Desc(), clubId));
    side->Earnings = Earnings(world, record, home, *team, club, documents, now);
    return side;
}

}  // namespace

// Both sides are built before the first write to `record`, so a missing team leaves it unchanged.
// SetupOf is called once the times, state and start set-up are in the record, and before Put: if
// it throws, this match has been neither put nor pushed, though the caller's `record` object has
// already changed.
match::MatchSetup StartMatch(world::Transaction& world, MatchResponse& record, double durationMinutes,
                             MatchRunner& runner, const MatchStartDocuments& documents, DateTime now) {
    auto start = std::make_shared<MatchStart>();
    start->TeamHome = StartTeam(world, record, true, documents, now);
    start->TeamAway = StartTeam(world, record, false, documents, now);
    record.MatchStart = start;
    record.DurationMinutes = durationMinutes;
    record.StartTime = now;
    record.EndTime = now + TimeSpan::FromMinutes(durationMinutes);
    record.Simulator = runner.Address();
    record.State = MatchState::STARTED;
    match::MatchSetup setup = runner.SetupOf(record, world.Seed());
    world.Put(record);
    // The push gets its own copy of the record, so later assignments to the caller's fields do not
    // show in it. The copy is shallow: MatchStart and the other shared pointers still lead to the
    // same objects.
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushMatchStarting,
                              std::make_shared<MatchResponse>(record));
    return setup;
}

namespace {

RuleAnswer ForceStart(calls::CallContext& context, MatchRunner& runner, const MatchStartDocuments& documents) {
    if (!context.world) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    world::Transaction& world = *context.world;
    RuleAnswer answer;
    // Run once every match of the request is set up, so that a refusal starts none.
    std::vector<match::MatchSetup> starting;
    for (const std::string& id : context.ids) {
        auto record = Typed<MatchResponse>(world.Find(MatchResponse::Desc(), id));
        // An unknown id and a match of other teams get the same answer. One refused id ends the
        // whole call, and records already collected in `answer` are not returned.
        if (!record || !Plays(*record, world.Account())) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // Both signs are needed. A record that says STARTED but is not on the runner goes on to
        // the checks below and is refused there by its state.
        if (record->State == MatchState::STARTED && runner.IsRunning(id)) {
            answer.records.push_back(record);
            continue;
        }
        // A friendly starts whenever the user wants; a league match only as the next of its season.
        const bool friendly = IsFriendly(*record);
        if (!friendly) {
            // Looked up anew for each id. While round 3 is not over it remains the next match, so
            // round 4 is refused, also when both come in one call.
            const auto next = NextLeagueMatch(world);
            if (!next || next->Identifier != record->Identifier) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        }
        // The comparison relies on the order of MatchState: STARTED and all states after it are
        // refused. Ended adds records that hold a result whatever their state says.
        if (record->State >= MatchState::STARTED || Ended(*record) ||
            !::Message::Services::Match::SpecialMatchParameters::GetClientControlledStart(record->Special))
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);

        double minutes = 0;
        if (friendly) {
            minutes = ::Config::MatchExtensions::ChallengeMainMatchDurationRealMinutes(
                documents.match->MatchTiming, ::Enum::Services::Match::ChallengeType::FRIEND);
        } else {
            // `League` can be read without a test, because a match that is not a friendly got here
            // only by being the one NextLeagueMatch chose, and that function skips records without
            // a league.
            const bool onboarding = ::Config::LeagueExtensions::IsOnboarding(
                ::Config::LeagueExtensions::LeagueRecord(documents.league), record->League->LeagueIdentifier);
            minutes = ::Config::MatchExtensions::LeagueMainMatchDurationRealMinutes(
                documents.match->MatchTiming, record->League->RoundInSeason, onboarding);
        }
        match::MatchSetup setup;
        try {
            setup = StartMatch(world, *record, minutes, runner, documents, context.now);
        } catch (const std::invalid_argument&) {
            // A side that cannot field eleven cannot play.
            return RuleAnswer::Fail(RequestStatusCode::HttpConflict);
        }
        starting.push_back(std::move(setup));
        answer.records.push_back(record);
    }
    for (match::MatchSetup& setup : starting) runner.Run(world.Account(), std::move(setup));
    return answer;
}

}  // namespace

void AddMatchStartRules(calls::RuleSet& rules, MatchRunner& runner, MatchStartDocuments documents) {
    // The rule owns its copy of the documents, whose shared pointers keep the configurations alive
    // as long as the rule. The runner is held by reference only.
    rules.Add("MatchRouting", "ForceStartMatch",
              [&runner, documents = std::move(documents)](calls::CallContext& context) {
                  return ForceStart(context, runner, documents);
              });
}

}  // namespace tools::local_service::rules

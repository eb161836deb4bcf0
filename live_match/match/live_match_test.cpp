// The live match's state and views, the protocol entry points by side, the
// preview's end and the player look-up, over three teams set up from one
// squad (so a change shows which teams it reached).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team_test_support.h"
#include "network/message_rules/team/team_extensions.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"

namespace live_match::match {
namespace {

using ::client_data::callbacks::CallbackQueue;
using team::test::Journal;
using team::test::Level;
using team::test::Levels;
using team::test::PlayerId;
using team::test::PlayerLine;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using CardPlayedMessage = ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage;
using MatchUpdateMessage = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using ::client_data::inventory::MatchCardEffectDataContainer;
using client_data::match::live::LiveMatchCardDataContainer;
using FormationSlot = team::FormationSlot;
using Type = ::Enum::Services::Team::TacticsType;

// Keeper 1, midfielders 2 and 3, a defender 4 and a fit bench player 5.
const std::vector<PlayerLine> SQUAD = {
    {.id = 1, .slot = FormationSlot::GOALKEEPER, .keeper = true},
    {.id = 2, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER},
    {.id = 3, .slot = FormationSlot::CENTER_MIDFIELDER_LEFT},
    {.id = 4, .slot = FormationSlot::CENTER_BACK_CENTER},
    {.id = 5, .slot = FormationSlot::BENCH, .energy = 90},
};

// Reads Current straight through what GetTactic returns, with no null check, so the team must hold
// an entry of `type`. The callers ask for types that NeutralTactics, a Tactics list or a tactic
// change has put there.
std::uint32_t CurrentOf(const LiveTeam& team, Type type) {
    return ::Config::TeamExtensions::GetTactic(team.Tactics(), type)->Current;
}

// A player who is not found fails the test through EXPECT_TRUE but does not stop it: the record is
// returned as FindPlayer left it, and the caller's own checks still run on it.
LivePlayerDataContainer PlayerOf(const LiveTeam& team, std::uint32_t id) {
    LivePlayerDataContainer player;
    EXPECT_TRUE(team.FindPlayer(PlayerId(id), player));
    return player;
}

// Keeps the team's enumeration order, which is what the preview test compares before and after the
// changes are dropped.
std::vector<std::string> Guids(const LiveTeam& team) {
    std::vector<std::string> guids;
    team.EnumeratePlayers([&guids](const LivePlayerDataContainer& player) { guids.push_back(player.GUID()); });
    return guids;
}

// The index in the result is the place in the enumeration, not the player's id: the `swaps` probe
// reads index 4, the fifth place, where SQUAD lists the bench player.
std::vector<FormationSlot> Slots(const LiveTeam& team) {
    std::vector<FormationSlot> slots;
    team.EnumeratePlayers([&slots](const LivePlayerDataContainer& player) { slots.push_back(player.TeamFormationSlot()); });
    return slots;
}

// Used both as the effect of the selected cards and as the one that expires. No probe reads its
// numbers back, so they matter to no expected value here.
MatchCardEffectDataContainer Effect() {
    return MatchCardEffectDataContainer(MatchCardType::BRICK_WALL, CardRarity::COMMON, 10, 1, 30, 0, 0, nullptr,
                                        nullptr, nullptr);
}

// LiveMatch and its teams are static and outlive a test, so what one test leaves in them stays for
// the next in the same process. SetUp does not clear the teams; a test that needs them fresh calls
// SetUpTeams or ClearTeams itself.
class LiveMatchTest : public ::testing::Test {
protected:
    // Calls still queued from earlier work would otherwise run in this test's first Deliver, and
    // old lines would satisfy its checks on the log.
    void SetUp() override {
        CallbackQueue::ClearQueuedCallbacks();
        LogCapture::Instance().Clear();
    }
    // The listeners capture locals of the test body by reference, and those are gone by now while
    // the teams live on. Both the registrations and the calls already queued have to be dropped
    // without being run.
    void TearDown() override {
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        CallbackQueue::ClearQueuedCallbacks();
    }

    // The three teams set up from SQUAD; the opponent named "Blues".
    static void SetUpTeams() {
        // Clearing also puts the user back on the home side, so a test that wants the user away
        // must call SetIsUserHomeTeam after this function. The set-ups below queue their
        // announcements, which is why tests that record notices call Deliver before they register
        // a listener.
        LiveMatch::ClearTeams();
        LiveMatch::UsersTeam().Setup(team::test::Args(SQUAD, team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::UsersTeamWithLocalChanges().Setup(team::test::Args(SQUAD, team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::OpponentsTeam().Setup(team::test::Args(SQUAD, team::test::NeutralTactics(), "them", "Blues"));
    }

    // Runs the queued listener calls on this, the main thread.
    void Deliver() { loop.Frame(loop.Pump().TickInterval()); }

    // A plain member, so it is there before SetUp runs and until TearDown has ended. Deliver moves
    // it on by one tick interval per call.
    test_kit::client_data::HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// State and views.

TEST_F(LiveMatchTest, TheTeamsExistOnceInTheirOrderAndTheViewsFollowTheHomeSide) {
    // The state before the first ClearTeams: the user is not at home and there is no match id.
    // Since ClearTeams sets the user at home, this holds only while nothing in the process has
    // cleared the teams.
    EXPECT_FALSE(LiveMatch::IsUserHomeTeam());
    EXPECT_FALSE(LiveMatch::MatchId());
    const auto all = LiveMatch::AllTeams();
    EXPECT_EQ(all[0]->InternalIdentifier(), "UsersTeam");
    EXPECT_EQ(all[1]->InternalIdentifier(), "OpponentsTeam");
    EXPECT_EQ(all[2]->InternalIdentifier(), "UsersTeamWithLocalChanges");
    // Compared by address: the pair holds the two playing teams themselves, the user's first, and
    // leaves the preview copy out.
    EXPECT_EQ(LiveMatch::BothTeams(), (std::array<LiveTeam*, 2>{&LiveMatch::UsersTeam(), &LiveMatch::OpponentsTeam()}));
    // The home and away views are references picked by the side flag. With the user away, home is
    // the opponent's team object itself, not a copy of it.
    EXPECT_EQ(&LiveMatch::HomeTeam(), &LiveMatch::OpponentsTeam());
    EXPECT_EQ(&LiveMatch::AwayTeam(), &LiveMatch::UsersTeam());

    SetUpTeams();
    // No one set the side here; the ClearTeams inside SetUpTeams did.
    EXPECT_TRUE(LiveMatch::IsUserHomeTeam());
    EXPECT_EQ(&LiveMatch::HomeTeam(), &LiveMatch::UsersTeam());
    EXPECT_EQ(&LiveMatch::AwayTeam(), &LiveMatch::OpponentsTeam());
    // No match id yet: not finished, however set up the teams are.
    EXPECT_FALSE(LiveMatch::IsSetupFinished());

    // Set to away first, so that the check after ClearTeams shows a reset and not a value left
    // over from before.
    LiveMatch::SetIsUserHomeTeam(false);
    LiveMatch::ClearTeams();
    EXPECT_TRUE(LiveMatch::IsUserHomeTeam());
    for (const LiveTeam* team : LiveMatch::AllTeams()) EXPECT_FALSE(team->IsSetup());
}

// The order in which the teams' set-ups end, relative to the wait.
struct WaitCase {
    const char* name;
    bool usersBefore;      // the user's team set up before the wait
    bool opponentsBefore;  // the opponent's team set up before the wait
    bool opponentsBetween;  // the opponent's set-up ends between the wait's two looks
};

// WhenSetUp takes a condition and a callback, looks at the condition, registers for the teams'
// set-ups and looks again. The cases move the end of the set-ups around these looks, and in each
// the callback has to run exactly once.
TEST_F(LiveMatchTest, WaitingForTheSetUpCallsOnceWhicheverTeamEndsItAndWhenever) {
    const WaitCase cases[] = {
        {"both before: at once", true, true, false},
        {"neither before", false, false, false},
        {"the opponent before, the user after", false, true, false},
        {"the user before, the opponent after", true, false, false},
        {"the opponent between the looks", true, false, true},
    };
    // The one id serves as both the team's identifier and its name, as neither is checked in this
    // test.
    const auto setUp = [](LiveTeam& team, const char* id) {
        team.Setup(team::test::Args(SQUAD, team::test::NeutralTactics(), id, id));
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        LiveMatch::ClearTeams();
        if (c.usersBefore) setUp(LiveMatch::UsersTeam(), "me");
        if (c.opponentsBefore) setUp(LiveMatch::OpponentsTeam(), "them");
        // Delivers the announcements of the set-ups made before the wait, so that they cannot
        // reach the listeners WhenSetUp is about to register.
        Deliver();

        int looks = 0;
        int calls = 0;
        // The condition asks the two teams directly and not IsSetupFinished, which also needs a
        // match id, and this test sets none.
        LiveMatch::WhenSetUp(
            [&] {
                // Read before the set-up below, so the first look still answers false although the
                // opponent is set up by the time it returns. In the last case the second look then
                // finds both teams set up and calls back without waiting for an announcement.
                const bool finished = LiveMatch::UsersTeam().IsSetup() && LiveMatch::OpponentsTeam().IsSetup();
                // Set up after the first look, before the listeners are in: its announcement reaches none of them.
                if (++looks == 1 && c.opponentsBetween) setUp(LiveMatch::OpponentsTeam(), "them");
                return finished;
            },
            [&calls] { ++calls; });
        // True for the first and last cases, where the callback must have run inside WhenSetUp
        // itself. In the other three a team is still missing, so the count has to be 0.
        const bool atOnce = c.usersBefore && (c.opponentsBefore || c.opponentsBetween);
        EXPECT_EQ(calls, atOnce ? 1 : 0) << "before any announcement";
        // In the last case this delivers the opponent's announcement, queued between the looks,
        // after the callback has already run. The count must stay at 1.
        Deliver();
        EXPECT_EQ(calls, atOnce ? 1 : 0) << "a team set up alone is not the match set up";

        // In the case where neither was set up before, both set-ups end here ahead of one Deliver.
        // Two announcements then arrive with the condition already true, and still only the first
        // may call back.
        if (!c.usersBefore) setUp(LiveMatch::UsersTeam(), "me");
        if (!c.opponentsBefore && !c.opponentsBetween) setUp(LiveMatch::OpponentsTeam(), "them");
        Deliver();
        EXPECT_EQ(calls, 1);
        // A team set up again (a rejoin) calls no more.
        setUp(LiveMatch::OpponentsTeam(), "them");
        Deliver();
        EXPECT_EQ(calls, 1);
        // The listeners refer to this round's `looks` and `calls`, which end with the loop body,
        // so they have to be gone before the next round.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
    }
}

TEST_F(LiveMatchTest, TheScoreShowsTheUsersGoalsFirstWhicheverSideIsAtHome) {
    SetUpTeams();
    // The player comes in as const, so the change is made on a copy that is returned to the team.
    const auto scoreOnce = [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetGoals(player.Goals() + 1);
        return changed;
    };
    for (const bool userAtHome : {true, false}) {
        SCOPED_TRACE(userAtHome);
        // Starts each round from the squad's own goal counts and also puts the user at home, so
        // the side has to be set after it.
        SetUpTeams();
        LiveMatch::SetIsUserHomeTeam(userAtHome);
        // The flag names the home side. With the user at home, !userAtHome is false and the goal
        // goes to the away team, the opponent. With the user away it is true and goes to the home
        // team, again the opponent. The user scores twice and the opponent once, so "2-1" has to
        // come out in both rounds.
        LiveMatch::OnSimpleEvent(!userAtHome, PlayerId(2), scoreOnce);  // the opponent scores
        LiveMatch::OnSimpleEvent(userAtHome, PlayerId(2), scoreOnce);
        LiveMatch::OnSimpleEvent(userAtHome, PlayerId(3), scoreOnce);
        EXPECT_EQ(LiveMatch::ScoreString(), "2-1");
    }
}

TEST_F(LiveMatchTest, ThePlayerLookUpPrefersTheUsersTeamAndGivesAnEmptyRecordForAStranger) {
    SetUpTeams();
    // The same ids are in both teams, so the changed last name is what tells whose record the
    // look-up returned.
    LiveMatch::OpponentsTeam().TryModifyPlayer(PlayerId(2), [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetLastName("Theirs");
        return changed;
    });
    EXPECT_EQ(LiveMatch::FindPlayer(PlayerId(2)).LastName(), "P2");
    // Compared with a default-constructed record, so the check does not depend on what an empty
    // record holds.
    EXPECT_EQ(LiveMatch::FindPlayer(PlayerId(99)).GUID(), LivePlayerDataContainer().GUID());
    EXPECT_EQ(LiveMatch::FindPlayer(PlayerId(99)).LastName(), LivePlayerDataContainer().LastName());
    // With the user's team emptied, the same id is found in the opponent's team, which shows that
    // the look-up goes on to the second team.
    LiveMatch::UsersTeam().Clear();
    EXPECT_EQ(LiveMatch::FindPlayer(PlayerId(2)).LastName(), "Theirs");
}

// ---------------------------------------------------------------------------
// Protocol entry points.

struct EntryCase {
    const char* name;
    bool userAtHome;
    // Run once, with the listeners in place and one Deliver after it, so the probe can read both
    // the team's state and the notices it caused.
    std::function<void()> entry;
    // What the entry left in one team, with the lines its listeners were told.
    std::function<int(const LiveTeam&, const std::vector<std::string>&)> probe;
    std::array<int, 3> expected;  // UsersTeam, preview copy, OpponentsTeam
};

// Counts whole lines that are equal to `line`; a line that merely contains it does not count.
int LinesOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Each row runs one entry point on fresh teams and probes all three, so it also shows which teams
// stay as they were. OnSimpleEvent and the card message name the home side, so their target
// depends on where the user plays. For the other entries with a leading flag, false reaches the
// user's side and true the opponent's in these rows.
TEST_F(LiveMatchTest, EntryPointsChangeTheTeamsOfTheirSide) {
    const auto goal = [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.SetGoals(player.Goals() + 1);
        return changed;
    };
    // Turns a reader of one field into a probe on player 1, the keeper in SQUAD. It takes a plain
    // function pointer, so the reader passed in cannot capture anything.
    const auto keeper = [](int (*field)(const LivePlayerDataContainer&)) {
        return [field](const LiveTeam& team, const std::vector<std::string>&) { return field(PlayerOf(team, 1)); };
    };
    const auto saves = keeper([](const LivePlayerDataContainer& p) { return p.Saves(); });
    const auto concedes = keeper([](const LivePlayerDataContainer& p) { return p.Concedes(); });
    const auto goals = [](const LiveTeam& team, const std::vector<std::string>&) { return PlayerOf(team, 2).Goals(); };
    const auto energy = [](const LiveTeam& team, const std::vector<std::string>&) { return PlayerOf(team, 2).Energy(); };
    // Gives 1 when bench player 5 holds the slot player 2 started in, plus 10 for each recorded
    // swap. A substitution that is both carried out and recorded therefore reads 11.
    const auto benchOn = [](const LiveTeam& team, const std::vector<std::string>&) {
        return static_cast<int>(PlayerOf(team, 5).TeamFormationSlot() == FormationSlot::CENTER_MIDFIELDER_CENTER) +
               10 * static_cast<int>(team.PlayerSwaps().size());
    };
    // Gives 1 for each recorded swap, plus 10 if the fifth place is no longer a bench slot. A
    // replayed substitution has to read 1: it is recorded, but nobody moves.
    const auto swaps = [](const LiveTeam& team, const std::vector<std::string>&) {
        return static_cast<int>(team.PlayerSwaps().size()) + 10 * static_cast<int>(Slots(team)[4] != FormationSlot::BENCH);
    };
    // A team that was not reached still has the 2 it was set up with, so {3, 3, 2} means the
    // user's two teams changed and the opponent's did not.
    const auto mentality = [](const LiveTeam& team, const std::vector<std::string>&) {
        return static_cast<int>(CurrentOf(team, Type::MENTALITY));
    };
    // 1 for the card marked played, 10 per card-played notice.
    const auto card = [](const LiveTeam& team, const std::vector<std::string>& lines) {
        LiveMatchCardDataContainer held;
        // FindCard has to come first, as `held` is filled only when the card is found.
        return static_cast<int>(team.FindCard("c1", held) && held.Played()) + 10 * LinesOf(lines, "card c1");
    };
    // 1 for the injury, 10 per quick-substitution notice of P2 by P5.
    const auto injury = [](const LiveTeam& team, const std::vector<std::string>& lines) {
        return static_cast<int>(PlayerOf(team, 2).IsInjured()) + 10 * LinesOf(lines, "sub P2 P5");
    };
    const auto values = [](const LiveTeam&, const std::vector<std::string>& lines) { return LinesOf(lines, "values"); };
    // Takes the side by value into the returned closure, because the row calls it long after this
    // lambda has returned.
    const auto played = [](bool home) {
        return [home] {
            CardPlayedMessage message;
            message.SetCardGuid("c1");
            message.SetIsHomeTeam(home);
            LiveMatch::OnCardPlayed(message);
        };
    };
    // Player 2 gets level 0.5 in the user's list and 0.2 in the opponent's, read back as energies
    // 50 and 20. The preview copy is left out of updates and stays at 80.
    const auto update = [] {
        MatchUpdateMessage message;
        for (const auto& level : Levels({{2, 0.5f}})) message.AddUsersTeamPlayerLevels(level);
        for (const auto& level : Levels({{2, 0.2f}})) message.AddOpponentsTeamPlayerLevels(level);
        LiveMatch::OnMatchUpdate(message);
    };

    // Example for the sides: a home event with the user away belongs to the opponent, hence {0, 0,
    // 1}. Example for the cards: the user's card reads 11, marked played and announced, while the
    // opponent's reads 10, announced but not marked.
    const std::vector<EntryCase> cases = {
        {"save by the user's keeper", true, [] { LiveMatch::OnSave(false); }, saves, {1, 1, 0}},
        {"save by the opponent's keeper", true, [] { LiveMatch::OnSave(true); }, saves, {0, 0, 1}},
        {"goal conceded by the user", true, [] { LiveMatch::OnConcede(false); }, concedes, {1, 1, 0}},
        {"goal conceded by the opponent", true, [] { LiveMatch::OnConcede(true); }, concedes, {0, 0, 1}},
        {"home event, user at home", true, [&] { LiveMatch::OnSimpleEvent(true, PlayerId(2), goal); }, goals, {1, 1, 0}},
        {"home event, user away", false, [&] { LiveMatch::OnSimpleEvent(true, PlayerId(2), goal); }, goals, {0, 0, 1}},
        {"away event, user away", false, [&] { LiveMatch::OnSimpleEvent(false, PlayerId(2), goal); }, goals, {1, 1, 0}},
        {"energies: not the preview copy's", true, update, energy, {50, 80, 20}},
        {"user's substitution", true, [] { LiveMatch::OnPlayerSwap(false, PlayerId(2), PlayerId(5), true); }, benchOn,
         {11, 11, 0}},
        {"opponent's substitution", true, [] { LiveMatch::OnPlayerSwap(true, PlayerId(2), PlayerId(5), true); },
         benchOn, {0, 0, 11}},
        {"user's replayed substitution: UsersTeam only", true,
         [] { LiveMatch::SavePlayerSwap(false, PlayerId(2), PlayerId(5)); }, swaps, {1, 0, 0}},
        {"opponent's replayed substitution", true, [] { LiveMatch::SavePlayerSwap(true, PlayerId(2), PlayerId(5)); },
         swaps, {0, 0, 1}},
        {"user's tactic", true,
         [] { LiveMatch::OnTacticChange(false, {{Type::MENTALITY, 3}}, std::nullopt, true); }, mentality, {3, 3, 2}},
        {"opponent's tactic", true,
         [] { LiveMatch::OnTacticChange(true, {{Type::MENTALITY, 4}}, std::nullopt, true); }, mentality, {2, 2, 4}},
        {"home card, user at home", true, played(true), card, {11, 0, 0}},
        {"away card, user at home: the opponent's", true, played(false), card, {0, 0, 10}},
        {"away card, user away", false, played(false), card, {11, 0, 0}},
        {"home card, user away: the opponent's", false, played(true), card, {0, 0, 10}},
        {"user's injury with a free bench player", true, [] { LiveMatch::OnInjury(false, PlayerId(2), false); },
         injury, {11, 11, 0}},
        {"opponent's injury", true, [] { LiveMatch::OnInjury(true, PlayerId(2), true); }, injury, {0, 0, 1}},
        {"user's card effect ends", true, [] { LiveMatch::OnCardEffectExpired(false, Effect(), {PlayerId(2)}); },
         values, {1, 1, 0}},
        {"opponent's card effect ends", true, [] { LiveMatch::OnCardEffectExpired(true, Effect(), {PlayerId(2)}); },
         values, {0, 0, 1}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpTeams();
        // Has to follow SetUpTeams, whose clearing sets the user at home again.
        LiveMatch::SetIsUserHomeTeam(c.userAtHome);
        // Both playing teams hold "c1", so a result of 10 for the opponent means a notice without
        // the mark, not a card that is absent.
        for (LiveTeam* team : {&LiveMatch::UsersTeam(), &LiveMatch::OpponentsTeam()}) {
            team->SetSelectedCards({LiveMatchCardDataContainer("c1", MatchCardType::BRICK_WALL, CardRarity::COMMON,
                                                               Effect())});
        }
        LiveMatch::UsersTeamWithLocalChanges().SetSelectedCards({});
        // Delivers what the set-ups and the card selection queued, so that the journals record the
        // entry's notices alone.
        Deliver();
        Journal users(LiveMatch::UsersTeam());
        Journal preview(LiveMatch::UsersTeamWithLocalChanges());
        Journal opponents(LiveMatch::OpponentsTeam());
        c.entry();
        // Listeners are called from the queue, so the journals would still be empty if they were
        // taken before this.
        Deliver();
        // Each probe gets its own team's lines. The order is user, preview, opponent as in
        // `expected`, which differs from the order of AllTeams.
        const std::array<int, 3> seen = {c.probe(LiveMatch::UsersTeam(), users.Take()),
                                         c.probe(LiveMatch::UsersTeamWithLocalChanges(), preview.Take()),
                                         c.probe(LiveMatch::OpponentsTeam(), opponents.Take())};
        EXPECT_EQ(seen, c.expected);
        // Takes this round's journals off the teams before they go out of scope.
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
    }
}

TEST_F(LiveMatchTest, TheUsersSwapReachesUsersTeamBeforeThePreviewCopy) {
    SetUpTeams();
    Deliver();
    std::vector<std::string> order;
    // Both listeners write to one list, so it shows the order in which the queued calls are run.
    // Anything that must see the live team change before its copy depends on that order.
    LiveMatch::UsersTeam().RegisterTeamLineupChangeCallback([&order] { order.push_back("UsersTeam"); });
    LiveMatch::UsersTeamWithLocalChanges().RegisterTeamLineupChangeCallback([&order] { order.push_back("preview"); });
    LiveMatch::OnPlayerSwap(false, PlayerId(2), PlayerId(3), false);
    Deliver();
    EXPECT_THAT(order, ElementsAre("UsersTeam", "preview"));
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Live Match Protocol - Swapping " + PlayerId(2) + " out and " + PlayerId(3) + " in for user"));
    LiveMatch::OnPlayerSwap(true, PlayerId(2), PlayerId(3), false);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                Contains("Live Match Protocol - Swapping " + PlayerId(2) + " out and " + PlayerId(3) +
                         " in for opponent"));
}

// ---------------------------------------------------------------------------
// The preview.

TEST_F(LiveMatchTest, DroppingThePreviewBringsBackUsersTeamsRecordsSlotsAndTacticsInThePreviewsOrder) {
    SetUpTeams();
    // Goes through the protocol entry, so both of the user's teams get TACKLE 2. The later check
    // on TACKLE then shows that dropping the preview keeps a live change and does not go back to
    // the set-up value.
    LiveMatch::OnTacticChange(false, {{Type::TACKLE, 2}}, std::nullopt, true);
    LiveTeam& preview = LiveMatch::UsersTeamWithLocalChanges();
    // A bench substitution, then an exchange of two fielded players, then a tactic, all on the
    // copy alone: together they cover what OnIgnoreChanges has to undo.
    preview.PositionSwap(PlayerId(2), PlayerId(5), true, true);
    preview.PositionSwap(PlayerId(3), PlayerId(4), false, true);
    preview.SetTactic({Type::MENTALITY, 4});
    const std::vector<std::string> previewOrder = Guids(preview);
    // If the swaps had left the order alone, the later check that the preview keeps its own order
    // would prove nothing, so the test stops here.
    ASSERT_NE(previewOrder, Guids(LiveMatch::UsersTeam()));
    Deliver();
    Journal journal(preview);
    LogCapture::Instance().Clear();

    LiveMatch::OnIgnoreChanges();

    // The places stay as the preview arranged them while the records go back, so the loop below
    // pairs the players by id and not by position.
    EXPECT_EQ(Guids(preview), previewOrder);
    for (const std::uint32_t id : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(id);
        const LivePlayerDataContainer mine = PlayerOf(preview, id);
        const LivePlayerDataContainer live = PlayerOf(LiveMatch::UsersTeam(), id);
        EXPECT_EQ(mine.TeamFormationSlot(), live.TeamFormationSlot());
        EXPECT_EQ(mine.SwappedIn(), live.SwappedIn());
        EXPECT_EQ(mine.SwappedOut(), live.SwappedOut());
    }
    EXPECT_EQ(CurrentOf(preview, Type::MENTALITY), CurrentOf(LiveMatch::UsersTeam(), Type::MENTALITY));
    EXPECT_EQ(CurrentOf(preview, Type::TACKLE), 2u);
    EXPECT_THAT(preview.PreviewedPlayerSwaps(), IsEmpty());
    EXPECT_THAT(preview.PreviewedPositionSwaps(), IsEmpty());
    Deliver();
    // One notice of each kind, with the ignore notice after the changed values.
    EXPECT_THAT(journal.Take(), ElementsAre("values", "ignore"));
    const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
    EXPECT_EQ(lines.front(), "Live Match - Ignore changes");
    EXPECT_THAT(lines, Contains("Live Match - User MENTALITY 2"));
    // The preview still shows 4 here although it ends at 2, so the tactics are logged before they
    // are put back.
    EXPECT_THAT(lines, Contains("Live Match - UserWithLocalChanges MENTALITY 4"));
}

// Needs teams that are not set up on entry, which neither this body nor SetUp arranges. With
// nothing to bring back there is no "values" notice, yet the ignore listeners are still told.
TEST_F(LiveMatchTest, DroppingThePreviewBeforeAnySetUpOnlyTellsTheIgnoreChangesListeners) {
    Journal preview(LiveMatch::UsersTeamWithLocalChanges());
    Journal users(LiveMatch::UsersTeam());
    LiveMatch::OnIgnoreChanges();
    Deliver();
    EXPECT_THAT(preview.Take(), ElementsAre("ignore"));
    EXPECT_THAT(users.Take(), IsEmpty());
}

TEST_F(LiveMatchTest, ThePreviewCopyWithMoreTacticEntriesKeepsTheEntriesWithoutAPartner) {
    using test_kit::player_data::TacticsEntry;
    LiveMatch::ClearTeams();
    // The copy starts with MENTALITY 3 and PASS 2 against a live team that has MENTALITY 1 alone.
    // After the drop MENTALITY is 1, while PASS has nothing to copy from and stays 2.
    LiveMatch::UsersTeam().Setup(team::test::Args(
        SQUAD, test_kit::player_data::Tactics({TacticsEntry{Type::MENTALITY, 1, {0, 1, 2, 3}}}), "me"));
    LiveMatch::UsersTeamWithLocalChanges().Setup(team::test::Args(
        SQUAD,
        test_kit::player_data::Tactics(
            {TacticsEntry{Type::MENTALITY, 3, {0, 1, 2, 3}}, TacticsEntry{Type::PASS, 2, {0, 1, 2, 3}}}),
        "me"));
    LiveMatch::OnIgnoreChanges();
    EXPECT_EQ(CurrentOf(LiveMatch::UsersTeamWithLocalChanges(), Type::MENTALITY), 1u);
    EXPECT_EQ(CurrentOf(LiveMatch::UsersTeamWithLocalChanges(), Type::PASS), 2u);
}

// Unlike OnIgnoreChanges, this restores slots and swap marks alone: MENTALITY stays at the
// previewed 4, and neither a "values" nor an "ignore" notice goes out.
TEST_F(LiveMatchTest, RevertingThePreviewsPlayersKeepsItsTacticsAndTellsNoOne) {
    SetUpTeams();
    LiveTeam& preview = LiveMatch::UsersTeamWithLocalChanges();
    preview.PositionSwap(PlayerId(2), PlayerId(5), true, true);
    preview.SetTactic({Type::MENTALITY, 4});
    Deliver();
    Journal journal(preview);
    LiveMatch::RevertUsersLocalPlayerChanges();
    EXPECT_EQ(PlayerOf(preview, 5).TeamFormationSlot(), FormationSlot::BENCH);
    EXPECT_FALSE(PlayerOf(preview, 5).SwappedIn());
    EXPECT_THAT(preview.PreviewedPlayerSwaps(), IsEmpty());
    EXPECT_EQ(CurrentOf(preview, Type::MENTALITY), 4u);
    // Without this Deliver the journal would be empty even if a notice had been queued.
    Deliver();
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(LiveMatchTest, APreviewedFormationMovesThePreviewCopysPlayersOnly) {
    SetUpTeams();
    // Player 5 starts on the bench, so the map also moves a player who was not on the pitch.
    LiveMatch::OnPreviewFormationChange(TeamFormation::FORMATION_433,
                                        {{PlayerId(2), FormationSlot::CENTER_FORWARD_CENTER},
                                         {PlayerId(5), FormationSlot::LEFT_MIDFIELDER}});
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeamWithLocalChanges(), 2).TeamFormationSlot(),
              FormationSlot::CENTER_FORWARD_CENTER);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeamWithLocalChanges(), 5).TeamFormationSlot(), FormationSlot::LEFT_MIDFIELDER);
    EXPECT_EQ(PlayerOf(LiveMatch::UsersTeam(), 2).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION), Contains("Live Match - Preview Formation FORMATION_433"));
}

}  // namespace
}  // namespace live_match::match

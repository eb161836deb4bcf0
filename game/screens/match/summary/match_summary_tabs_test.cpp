// The match summary's events and rating tabs over a signed-in account's
// local world: the summary's scene built by its builder and opened as a
// popup, played matches with their reports, players and events stored in the
// world (routes replaced per test), and a recording status policy.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/records/match_result_records.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/match/summary/match_summary_world_fixture.h"
#include "game/screens/match/summary/match_summary_events_data_controller.h"
#include "game/screens/match/summary/match_summary_events_rating_scene.h"
#include "game/screens/match/summary/match_summary_rating_data_controller.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/records/record_makers.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::summary {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
using test::MatchSummaryWorldTest;
using test::Refusal;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::text::StringUtilities;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using views::match::summary::MatchSummaryPlayerEntriesPanel;
using views::match::summary::MatchSummaryPlayerEntry;
using views::match::summary::MatchSummaryPlayerRatingEntry;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using Slot = ::Enum::Services::Player::FormationSlot;
using PlayerPtr = std::shared_ptr<Players::PlayerResponse>;
using EventPtr = test_kit::match_data::EventPtr;

// A seeded bot of the account's league.
using test::OPPONENT;
// Four distinct opaque colours, so a swap of the two sides or a pair left over from an earlier
// SetColors call shows up as a mismatch.
const engine::Color RED{1.0F, 0.0F, 0.0F, 1.0F};
const engine::Color BLUE{0.0F, 0.0F, 1.0F, 1.0F};
const engine::Color GREEN{0.0F, 1.0F, 0.0F, 1.0F};
const engine::Color YELLOW{1.0F, 1.0F, 0.0F, 1.0F};

// A missing first or last name counts as an empty string, so a player with incomplete names still
// yields a text to compare with.
std::string Short(const PlayerPtr& player) {
    return StringUtilities::ShortName(player->FirstName.value_or(""), player->LastName.value_or(""));
}

// One player's line of a team's report.
struct Line {
    // Must be set: Report and Store read the player's Identifier without a null check. The other
    // fields have defaults that describe an unremarkable full match.
    PlayerPtr player;
    double rating = 7.0;
    // The slot the player held at the end. BENCH here marks someone who was taken off; a field
    // slot together with bench time marks someone who came on.
    Slot finalSlot = Slot::CENTER_MIDFIELDER_CENTER;
    // Report writes a slot time just for values above zero, so the defaults give one field entry
    // of 90 and no bench entry.
    double fieldTime = 90.0;
    double benchTime = 0.0;
};

// A played match as the tests shape it. Empty sides are the account's.
struct Played {
    // With both sides left at their defaults the account plays at home against OPPONENT. For an
    // away match, set home to a team and away explicitly to an empty string, because away does not
    // start out empty.
    std::string home{};
    std::string away = OPPONENT;
    std::vector<Line> homeLines{};
    std::vector<Line> awayLines{};
    // Identifier of the side's most valuable player, passed into that side's report unchanged.
    // Left unset, the report carries none.
    std::optional<std::string> homeMvp{};
    std::optional<std::string> awayMvp{};
    // Unset and an empty or filled list are different inputs: the optional goes into the match
    // result as it is, so a test can store a result with no event list at all.
    std::optional<std::vector<EventPtr>> events{};
    // Players who played without their start record, so their team's
    // player list fails.
    bool awayListFails = false;
};

// Fixture for both tabs. A test takes players from Squad, shapes a Played, writes it with Store,
// shows it with Open, and then reads the widgets through the two controllers. Routes that should
// fail are replaced after the squads are read and before Open, because opening is what sends the
// requests.
class MatchSummaryTabsTest : public MatchSummaryWorldTest {
public:
    // Both controllers are found in the loaded scene and not owned here. The first test of each
    // tab asserts its pointer; the others dereference it directly.
    MatchSummaryEventsDataController* events = nullptr;
    MatchSummaryRatingDataController* rating = nullptr;
    // One shared capture instance, so lines from earlier steps can still be in it. Tests that
    // judge what a single opening logged call Clear right before Open.
    LogCapture& log = LogCapture::Instance();

    MatchSummaryTabsTest() {
        // The scenes have to be loaded first, since the lookups below search the engine for
        // components of the summary scene's root.
        LoadScenes();
        events = test_kit::engine::FindComponent<MatchSummaryEventsDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
        rating = test_kit::engine::FindComponent<MatchSummaryRatingDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
    }

    // The players of team `owner` in the world, in id order.
    std::vector<PlayerPtr> Squad(const std::string& owner) {
        std::vector<PlayerPtr> players;
        // The change set is used for reading here and is dropped without a commit. If it cannot be
        // opened, the failure is recorded and the squad comes back empty, which is why tests that
        // index far into a squad assert its size first.
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        if (!changes) return players;
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), owner)) {
            if (auto player = std::dynamic_pointer_cast<Players::PlayerResponse>(record)) players.push_back(player);
        }
        // Sorting by identifier makes an index mean the same player on every call. The rating
        // tests rely on this when they expect entry i to show mine[i].
        std::sort(players.begin(), players.end(),
                  [](const PlayerPtr& a, const PlayerPtr& b) { return a->Identifier < b->Identifier; });
        return players;
    }
    std::vector<PlayerPtr> Mine() { return Squad(world.Account()); }
    std::vector<PlayerPtr> Theirs() { return Squad(OPPONENT); }
    // `count` players of `squad` from `first` on, each a full match at rating 7.
    static std::vector<Line> Lines(const std::vector<PlayerPtr>& squad, std::size_t count, std::size_t first = 0) {
        std::vector<Line> lines;
        // Stops at the end of the squad, so asking for 14 from a squad of 12 gives 12 lines and no
        // error. Fields other than the player keep the defaults of Line.
        for (std::size_t i = first; i < first + count && i < squad.size(); ++i) lines.push_back({.player = squad[i]});
        return lines;
    }

    static std::shared_ptr<M::ProcessedMatchReportTeam> Report(const std::string& team, const std::vector<Line>& lines,
                                                               const std::optional<std::string>& mvp) {
        using test_kit::records::SlotTime;
        // The outcome is a tie for both sides whatever events a test adds; the scores the tests
        // check come from the events, not from this value.
        auto report = test_kit::records::ProcessedReport({}, {}, MatchOutcome::TIE);
        report->Identifier = team;
        report->MostValuablePlayer = mvp;
        for (const Line& line : lines) {
            auto player = std::make_shared<M::ProcessedMatchReportPlayer>();
            player->Identifier = line.player->Identifier;
            player->Records = std::make_shared<M::PlayerMatchRecords>();
            player->Records->Records = test_kit::records::Records({});
            // The rating is stored uncut. A value of 9.4 is later expected as "9" in the player's
            // entry but as "9.4" on the most valuable player.
            player->Records->RatingSum = line.rating;
            player->Records->FinalFormationSlot = line.finalSlot;
            player->Records->FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<Players::FormationSlotTime>>>();
            // Someone who ended on the bench still needs a field slot for the minutes he played.
            // With finalSlot BENCH, fieldTime 60 and benchTime 30 the report gets 60 in central
            // midfield and 30 on the bench.
            const Slot fieldSlot = line.finalSlot == Slot::BENCH ? Slot::CENTER_MIDFIELDER_CENTER : line.finalSlot;
            // The field entry comes before the bench entry even for a player who started on the
            // bench, so the order of this list does not tell when he was substituted; finalSlot
            // does.
            if (line.fieldTime > 0) player->Records->FormationSlotTimes->push_back(SlotTime(fieldSlot, line.fieldTime));
            if (line.benchTime > 0) player->Records->FormationSlotTimes->push_back(SlotTime(Slot::BENCH, line.benchTime));
            report->Players->push_back(std::move(player));
        }
        return report;
    }

    // Stores `played` as a finished league match; the id.
    std::string Store(const Played& played) {
        // The counter goes up with each call, so a test that stores several matches gets a
        // separate id for each and none overwrites another.
        const std::string id = "tabs-" + std::to_string(++stored);
        const std::string home = played.home.empty() ? world.Account() : played.home;
        const std::string away = played.away.empty() ? world.Account() : played.away;
        // The expectation alone would not stop the function, because ASSERT macros need a void
        // return type. The check after it returns the id early instead of using a change set that
        // was not opened.
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        if (!changes) return id;
        // Looks the team up inside the same change set that will receive the match. The cast gives
        // null when the record is absent or of another type.
        const auto team = [&](const std::string& teamId) {
            return std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                changes->Find(::Message::Services::Team::TeamResponse::Desc(), teamId));
        };
        // Dropping the first player leaves him in the report but not among the match's start
        // players. That mismatch is what makes the team's player list fail. The empty check
        // matters because erasing begin() of an empty vector is undefined.
        const auto startPlayers = [](const std::vector<Line>& lines, bool dropFirst) {
            std::vector<PlayerPtr> players;
            for (const Line& line : lines) players.push_back(line.player);
            if (dropFirst && !players.empty()) players.erase(players.begin());
            return players;
        };
        using namespace test_kit::match_data;
        // The date is fixed relative to the seed's base time, not to the clock, so the stored
        // match does not move with the day the tests run.
        auto match = MatchRecord(id, MatchState::RECEIVED_RESULT,
                                 tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1), 90, MatchType::LEAGUE);
        SetSides(*match, home, away);
        // The home side keeps its complete start list in every case; awayListFails affects the
        // away side alone.
        match->MatchStart = Start(team(home), team(away), startPlayers(played.homeLines, false),
                                  startPlayers(played.awayLines, played.awayListFails));
        match->MatchResult = Result(Report(home, played.homeLines, played.homeMvp),
                                    Report(away, played.awayLines, played.awayMvp), played.events);
        match->League = LeagueRound(1, std::string("league-1"));
        changes->Put(*match);
        // Order matters from here: the commit makes the match part of the world, reset then
        // releases the change set, and ReadAnew runs last so that no change set is still held and
        // the new match is already stored.
        changes->Commit(DateTime::UtcNow());
        changes.reset();
        world.ReadAnew();
        return id;
    }

    // Watched live, from `viewpoint`'s side (the user's when empty).
    void Open(const std::string& id, const std::string& viewpoint = {}) {
        // The method of the same name in this class hides the base class's Open, so the call has
        // to name the base class to reach the version that takes options.
        MatchSummaryWorldTest::Open(id, {.watchedLive = true, .viewpoint = viewpoint});
    }
    client_data::match::records::MatchResultDataContainer ResultOf(const std::string& id) {
        // Fetches the result through the client's own request, so a test can hand a controller the
        // same kind of container the client works with. A failed status is recorded as a test
        // failure, but the container is returned all the same.
        auto [status, result] = world.Answer<RequestStatus, client_data::match::records::MatchResultDataContainer>(
            [id](auto callback) { client_data::match::requests::MatchSummaryRequests::RequestGetMatchResult(id, callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return result;
    }

    // Neither accessor checks for null, so the events controller and its panel handles must exist
    // before these are called.
    MatchSummaryPlayerEntriesPanel& EventPanel() const { return *events->playerEntriesPanel.Get(); }
    MatchSummaryPlayerEntriesPanel& GoalPanel() const { return *events->goalEntriesPanel.Get(); }

    // What one event line shows: its side's text, the score, the icon.
    struct EventLine {
        std::string text;
        std::string score;
        std::string icon;
        engine::Color color;
    };
    static EventLine Read(const MatchSummaryPlayerEntry& entry) {
        // Reads the label of the side the entry belongs to. The other side's label is not looked
        // at, so IsHomeTeam has to be checked separately where the side matters.
        const engine::TextLabel& text = entry.IsHomeTeam ? *entry.homeText.Get() : *entry.awayText.Get();
        const engine::TextLabel& score = *entry.scoreText.Get();
        const engine::Image& icon = *entry.iconImage.Get();
        // A hidden score or icon is reported as an empty string, even if the widget still holds
        // text or a sprite name. An expected "" therefore means not shown, not merely blank.
        return {text.Text(), score.Object().IsActiveSelf() ? score.Text() : std::string(),
                icon.Object().IsActiveSelf() ? icon.SpriteName() : std::string(), text.GetColor()};
    }
    static std::vector<EventLine> EventLines(const MatchSummaryPlayerEntriesPanel& panel) {
        std::vector<EventLine> lines;
        for (const auto& entry : panel.Entries()) lines.push_back(Read(*entry.Get()));
        return lines;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    static std::size_t ActiveEntries(const MatchSummaryRatingDataController::Entries& entries) {
        // count_if returns a signed count; the cast lets the result be compared with the unsigned
        // size() of the entries without a sign mismatch.
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.Get()->Object().IsActiveSelf();
        }));
    }
    static std::string Name(const engine::Handle<MatchSummaryPlayerRatingEntry>& entry) {
        return entry.Get()->nameText.Get()->Text();
    }
    static std::string RatingOf(const engine::Handle<MatchSummaryPlayerRatingEntry>& entry) {
        return entry.Get()->ratingText.Get()->Text();
    }
    bool Logged(const std::string& line) const {
        const auto lines = log.All();
        // Matches a whole line, unlike AnyContains, which looks for a part. A line about 19
        // players therefore cannot pass for the expected one about 9 players.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::string MyJerseyColor() {
        // Asks the client for the account's jersey instead of fixing a colour in the test, so the
        // expectation follows the seeded team. A jersey without a primary colour gives an empty
        // string.
        auto [status, jersey] = world.Answer<RequestStatus, client_data::team::containers::TeamJerseyDataContainer>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return jersey.PrimaryColor.value_or("");
    }
};

// ---------------------------------------------------------------------------
// The events tab.

TEST_F(MatchSummaryTabsTest, TheEventsListInMatchOrderWithTheRunningScoreAndOwnGoalsCountedForTheFlaggedSide) {
    ASSERT_NE(events, nullptr);
    const auto mine = Mine();
    const auto theirs = Theirs();
    // The events below use home players up to index 3 and away players up to index 2; these checks
    // stop the test before an index runs past a squad.
    ASSERT_GE(mine.size(), 4U);
    ASSERT_GE(theirs.size(), 3U);
    using test_kit::match_data::Event;
    Played played{.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11)};
    // The last argument of an event is true for the home side. Of these ten events the pass and
    // the tackle are not meant to be listed, which leaves eight lines.
    played.events = std::vector<EventPtr>{
        Event(MatchEvent::PASS, 3, mine[0]->Identifier, true),
        Event(MatchEvent::GOAL, 10, mine[0]->Identifier, true),
        Event(MatchEvent::TACKLE, 12, theirs[0]->Identifier, false),
        Event(MatchEvent::YELLOW_CARD, 20, theirs[0]->Identifier, false),
        // A home player's own goal, flagged for the away side it counts for.
        Event(MatchEvent::OWN_GOAL, 33, mine[1]->Identifier, false),
        Event(MatchEvent::SUBSTITUTION, 60, mine[2]->Identifier, true),
        Event(MatchEvent::INJURY, 70, theirs[1]->Identifier, false),
        Event(MatchEvent::HEAVY_INJURY, 71, theirs[1]->Identifier, false),
        Event(MatchEvent::RED_CARD, 80, mine[3]->Identifier, true),
        Event(MatchEvent::GOAL, 85, theirs[2]->Identifier, false),
    };
    const std::string id = Store(played);
    Open(id);
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    EXPECT_EQ(Refusals(), 0U);

    // An own goal shows the player's short name followed directly by the localised term in
    // brackets. The term is looked up, so the test does not depend on its wording.
    const std::string ownGoal = Short(mine[1]) + "(" + shell::localization::LocalizationManager::Term("short/own_goal") + ")";
    struct Expected {
        bool home;
        std::string name;
        std::string minute;
        std::string score;
        std::string icon;
    };
    // The score starts at 0-0. Minute 10 makes it 1-0, the own goal at 33 counts for the away side
    // although a home player scored it and gives 1-1, and minute 85 gives 1-2. Other events expect
    // no score. Both kinds of injury expect the same icon.
    const std::vector<Expected> expected = {
        {true, Short(mine[0]), "10", "1-0", ""},
        {false, Short(theirs[0]), "20", "", "YellowCard"},
        {false, ownGoal, "33", "1-1", ""},
        {true, Short(mine[2]), "60", "", "SwapIn"},
        {false, Short(theirs[1]), "70", "", "Injury"},
        {false, Short(theirs[1]), "71", "", "Injury"},
        {true, Short(mine[3]), "80", "", "RedCard"},
        {false, Short(theirs[2]), "85", "1-2", ""},
    };
    const auto lines = EventLines(EventPanel());
    // Asserted, not just expected, because the loop indexes lines by the size of the expected
    // list.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EventPanel().Entries()[i].Get()->IsHomeTeam, expected[i].home);
        // For a home entry the space after the name must be there too, which shows that something
        // follows it: name first, then minute. The away order is checked once, after the loop.
        EXPECT_TRUE(Has(lines[i].text, expected[i].name + (expected[i].home ? " " : ""))) << lines[i].text;
        EXPECT_TRUE(Has(lines[i].text, expected[i].minute)) << lines[i].text;
        EXPECT_EQ(lines[i].score, expected[i].score);
        EXPECT_EQ(lines[i].icon, expected[i].icon);
    }
    EXPECT_TRUE(Has(lines[2].text, " " + ownGoal)) << "the away side's name follows its minute: " << lines[2].text;

    // The goals again in their own panel, the running score included.
    const auto goals = EventLines(GoalPanel());
    // Two ordinary goals and the own goal; cards, injuries and the substitution must not reach
    // this panel.
    ASSERT_EQ(goals.size(), 3U);
    EXPECT_EQ(goals[0].score, "1-0");
    EXPECT_EQ(goals[1].score, "1-1");
    EXPECT_TRUE(Has(goals[1].text, ownGoal));
    EXPECT_EQ(goals[2].score, "1-2");
    // The controller's totals must agree with the score on the last goal line, 1-2.
    EXPECT_EQ(events->HomeTeamScore(), 1);
    EXPECT_EQ(events->AwayTeamScore(), 2);
}

// Covers two ways to end up with nothing to show: a result that has no event list, and a list
// whose events are all of kinds that are left out.
TEST_F(MatchSummaryTabsTest, WithoutListedEventsBothPanelsStayEmpty) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    using test_kit::match_data::Event;
    struct Case {
        const char* name;
        std::optional<std::vector<EventPtr>> events;
    };
    const Case cases[] = {
        {"no events at all", std::nullopt},
        {"only passes and tackles",
         std::vector<EventPtr>{Event(MatchEvent::PASS, 1, mine[0]->Identifier, true),
                               Event(MatchEvent::TACKLE, 2, theirs[0]->Identifier, false),
                               Event(MatchEvent::PASS_ATTEMPT, 3, theirs[1]->Identifier, false),
                               Event(MatchEvent::TACKLE, 4, mine[1]->Identifier, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores and opens a match of its own, so the second cannot pass on the data of
        // the first.
        Open(Store({.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11), .events = c.events}));
        EXPECT_TRUE(EventPanel().Entries().empty());
        EXPECT_TRUE(GoalPanel().Entries().empty());
        EXPECT_EQ(events->HomeTeamScore(), 0);
        EXPECT_EQ(events->AwayTeamScore(), 0);
        // Closes the popup before the next case, so that the following Open starts a fresh showing
        // instead of meeting one that is already open.
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// Events are listed in order and each needs its player. When the second of three players cannot be
// fetched, the first line stays and everything from the second on is missing.
TEST_F(MatchSummaryTabsTest, AFailedPlayerRequestEndsTheListAtThatEvent) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    using test_kit::match_data::Event;
    Played played{.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11)};
    played.events = std::vector<EventPtr>{
        Event(MatchEvent::GOAL, 10, theirs[0]->Identifier, false),
        Event(MatchEvent::YELLOW_CARD, 20, theirs[1]->Identifier, false),
        Event(MatchEvent::GOAL, 30, theirs[2]->Identifier, false),
    };
    // The client may read him alone, batched with players another tab asks
    // for, or with his whole squad.
    const std::string failing = theirs[1]->Identifier.value_or("");
    // The route is matched by a predicate because the identifier can appear anywhere in a batched
    // path. The squad path needs its own condition, since it would deliver the player without
    // naming him.
    world.Service().ReplaceWhere(
        "GET",
        [failing](std::string_view path) {
            // rfind with position 0 tests just the start of the path, so this is a prefix check.
            // The identifier is captured by value, so the predicate keeps its own copy.
            return (path.rfind(test_kit::player_data::GET_PLAYER_PATH, 0) == 0 &&
                    path.find(failing) != std::string_view::npos) ||
                   path == test_kit::player_data::GetPlayerByOwnerPath(OPPONENT);
        },
        [](const tools::local_service::Request&) { return Refusal(); });
    Open(Store(played));
    // A lower bound, because more than one request may ask for this player and each of them is
    // refused.
    EXPECT_GE(Refusals(), 1U);
    const auto lines = EventLines(EventPanel());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(Has(lines[0].text, Short(theirs[0])));
    EXPECT_EQ(EventLines(GoalPanel()).size(), 1U) << "the goal after the failed player is not listed";
    // The goal at minute 30 would have made it 2. The score stops with the list, so it stays at
    // the single goal from minute 10.
    EXPECT_EQ(events->AwayTeamScore(), 1);
}

// The match itself cannot be fetched. The popup must still open, the refusal must reach the status
// policy, and neither tab may be filled or cleared.
TEST_F(MatchSummaryTabsTest, AFailedResultGoesThroughThePolicyAndLeavesBothTabsAsTheSceneMadeThem) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    using test_kit::match_data::Event;
    Played played{.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11), .homeMvp = mine[0]->Identifier};
    played.events = std::vector<EventPtr>{Event(MatchEvent::GOAL, 10, mine[0]->Identifier, true)};
    const std::string id = Store(played);
    // Placed after Store, which supplies the id for the path, and before Open, which sends the
    // request.
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id);
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    EXPECT_GE(Refusals(), 1U);
    EXPECT_TRUE(EventPanel().Entries().empty());
    EXPECT_TRUE(GoalPanel().Entries().empty());
    ASSERT_EQ(rating->homeTeamPlayerRatingEntries.size(), static_cast<std::size_t>(MATCH_SUMMARY_RATING_ENTRIES));
    // Entries are still active but have empty names: neither filled nor hidden. A missing player
    // list looks different, as there every entry is hidden.
    EXPECT_EQ(ActiveEntries(rating->homeTeamPlayerRatingEntries), rating->homeTeamPlayerRatingEntries.size());
    EXPECT_EQ(ActiveEntries(rating->awayTeamPlayerRatingEntries), rating->awayTeamPlayerRatingEntries.size());
    for (const auto& entry : rating->homeTeamPlayerRatingEntries) EXPECT_EQ(Name(entry), "");
    EXPECT_EQ(rating->mvp.Get()->playerNameText.Get()->Text(), "");
    // This line is logged when the entries are filled, so its absence shows that the fill did not
    // take place.
    EXPECT_FALSE(log.AnyContains("players on home team"));
}

// Colours and entries can arrive in either order. One match is used for both: first the entries
// exist and are recoloured, then new colours are set and the entries are listed again.
TEST_F(MatchSummaryTabsTest, EventEntriesTakeTheTeamColoursWhetherTheyArriveBeforeOrAfterTheEntries) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    using test_kit::match_data::Event;
    Played played{.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11)};
    played.events = std::vector<EventPtr>{Event(MatchEvent::GOAL, 10, mine[0]->Identifier, true),
                                          Event(MatchEvent::YELLOW_CARD, 20, theirs[0]->Identifier, false),
                                          Event(MatchEvent::GOAL, 30, theirs[1]->Identifier, false)};
    const std::string id = Store(played);
    Open(id);
    ASSERT_EQ(EventPanel().Entries().size(), 3U);
    ASSERT_EQ(GoalPanel().Entries().size(), 2U);
    // Reads the panels afresh on each call, because listing again can replace the entries. A
    // failed ASSERT in here leaves the lambda, not the test, so the steps after the call still
    // run.
    const auto expectColors = [&](const engine::Color& home, const engine::Color& away) {
        const auto lines = EventLines(EventPanel());
        ASSERT_EQ(lines.size(), 3U);
        EXPECT_EQ(lines[0].color, home);
        EXPECT_EQ(lines[1].color, away);
        EXPECT_EQ(lines[2].color, away);
        const auto goals = EventLines(GoalPanel());
        ASSERT_EQ(goals.size(), 2U);
        EXPECT_EQ(goals[0].color, home);
        EXPECT_EQ(goals[1].color, away);
    };

    // After: the listed entries are recoloured, goals too.
    events->SetColors(RED, BLUE);
    expectColors(RED, BLUE);

    // Before: entries listed later take the stored colours.
    events->SetColors(GREEN, YELLOW);
    // Lists the same match a second time. The size checks in expectColors then also catch entries
    // that were added to the old ones: 6 lines instead of 3.
    events->SetupSummary(ResultOf(id));
    // Needed before reading the panels, since an event is listed once the request for its player
    // has been answered.
    Settle();
    SCOPED_TRACE("listed anew after the colours");
    expectColors(GREEN, YELLOW);
    EXPECT_EQ(Refusals(), 0U);
}

// ---------------------------------------------------------------------------
// The rating tab.

TEST_F(MatchSummaryTabsTest, TheRatingsFillTheFixedEntriesWithWholeRatingsSubstitutionsAndTheMostValuablePlayer) {
    ASSERT_NE(rating, nullptr);
    const auto mine = Mine();
    const auto theirs = Theirs();
    // 14 home players are three more than the entries can hold, and 9 away players are two fewer,
    // so both overflow and shortfall are covered by one match.
    ASSERT_GE(mine.size(), 14U);
    ASSERT_GE(theirs.size(), 9U);
    // 14 home players over 11 entries; 9 away players.
    std::vector<Line> home = Lines(mine, 14);
    // 6.9 tells cutting from rounding: cut it reads "6", rounded it would read "7".
    home[0].rating = 6.9;
    home[0].finalSlot = Slot::GOALKEEPER;
    home[1].rating = 9.4;
    // Taken off after 60 minutes: he ends on the bench, so the substituted-out icon is expected.
    home[2] = {.player = mine[2], .rating = 5.0, .finalSlot = Slot::BENCH, .fieldTime = 60, .benchTime = 30};
    // Came on for the last 30 minutes: he ends in a field slot but has 60 minutes of bench time,
    // so the substituted-in icon is expected.
    home[3] = {.player = mine[3], .rating = 7.5, .finalSlot = Slot::CENTER_FORWARD_LEFT, .fieldTime = 30, .benchTime = 60};
    const std::string id = Store({.homeLines = home, .awayLines = Lines(theirs, 9), .homeMvp = mine[1]->Identifier});
    log.Clear();
    Open(id);
    EXPECT_EQ(Refusals(), 0U);

    const auto& homeEntries = rating->homeTeamPlayerRatingEntries;
    const auto& awayEntries = rating->awayTeamPlayerRatingEntries;
    ASSERT_EQ(homeEntries.size(), 11U);
    EXPECT_EQ(ActiveEntries(homeEntries), 11U) << "all filled, none hidden";
    // The logged number is that of the players shown, 11, and not the 14 in the report.
    EXPECT_TRUE(Logged("Match Summary - 11 players on home team"));
    for (std::size_t i = 0; i < homeEntries.size(); ++i) {
        SCOPED_TRACE(i);
        // Entries follow the order of the report. Lines took the players in identifier order, so
        // entry i belongs to mine[i], and players 11 to 13 are the ones left out.
        EXPECT_TRUE(Has(Name(homeEntries[i]), Short(mine[i]))) << Name(homeEntries[i]);
    }
    EXPECT_EQ(RatingOf(homeEntries[0]), "6") << "cut toward zero";
    EXPECT_EQ(RatingOf(homeEntries[1]), "9");
    EXPECT_EQ(RatingOf(homeEntries[4]), "7");
    EXPECT_TRUE(homeEntries[2].Get()->subOutIcon.Get()->IsActiveSelf());
    EXPECT_FALSE(homeEntries[2].Get()->subInIcon.Get()->IsActiveSelf());
    EXPECT_TRUE(homeEntries[3].Get()->subInIcon.Get()->IsActiveSelf());
    EXPECT_FALSE(homeEntries[3].Get()->subOutIcon.Get()->IsActiveSelf());
    // Entry 4 kept the defaults, a full match without bench time, so neither icon may show.
    EXPECT_FALSE(homeEntries[4].Get()->subInIcon.Get()->IsActiveSelf());
    EXPECT_FALSE(homeEntries[4].Get()->subOutIcon.Get()->IsActiveSelf());

    EXPECT_EQ(ActiveEntries(awayEntries), 9U);
    // With nine players, indices 0 to 8 are filled and the last two entries are switched off
    // instead of staying visible and blank.
    EXPECT_FALSE(awayEntries[9].Get()->Object().IsActiveSelf());
    EXPECT_FALSE(awayEntries[10].Get()->Object().IsActiveSelf());
    EXPECT_TRUE(Has(Name(awayEntries[8]), Short(theirs[8])));
    EXPECT_TRUE(Logged("Match Summary - 9 players on away team"));

    EXPECT_TRUE(Logged("Match Summary - MVP is " + mine[1]->Identifier.value_or("")));
    EXPECT_FALSE(log.AnyContains("MVP was null"));
    const views::player::SimplePlayer& mvp = *rating->mvp.Get();
    EXPECT_TRUE(Has(mvp.playerNameText.Get()->Text(), mine[1]->LastName.value_or("?")));
    // This is the default finalSlot of Line, which home[1] kept, so the slot shown comes from the
    // report.
    EXPECT_EQ(mvp.FormationSlot, Slot::CENTER_MIDFIELDER_CENTER);
    // Here the decimal is kept, while the same player's entry above shows "9".
    EXPECT_EQ(mvp.ratingText.Get()->Text(), "9.4");
    EXPECT_EQ(mvp.TeamJersey()->Data()->primaryColor, MyJerseyColor());
    // Matches just the start of the line, since the skill value depends on the seeded player.
    EXPECT_TRUE(log.AnyContains("Match Summary - MVP average skill is "));
}

// Both sides name a most valuable player here, so the test can tell which one is chosen: the one
// of the user's team, even though that team is the away side.
TEST_F(MatchSummaryTabsTest, WhenTheUserPlayedAwayTheMostValuablePlayerIsAmongTheAwayEntriesInTheUsersJersey) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    std::vector<Line> away = Lines(mine, 11);
    away[5].rating = 8.2;
    // The away side is emptied explicitly because its default is OPPONENT, which would otherwise
    // play against itself.
    const std::string id = Store({.home = OPPONENT,
                                  .away = {},
                                  .homeLines = Lines(theirs, 11),
                                  .awayLines = away,
                                  .homeMvp = theirs[0]->Identifier,
                                  .awayMvp = mine[5]->Identifier});
    log.Clear();
    Open(id);
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(Has(Name(rating->awayTeamPlayerRatingEntries[5]), Short(mine[5])));
    EXPECT_EQ(RatingOf(rating->awayTeamPlayerRatingEntries[5]), "8");
    EXPECT_TRUE(Has(Name(rating->homeTeamPlayerRatingEntries[0]), Short(theirs[0])));
    // The home side's choice, theirs[0], must not be the one logged.
    EXPECT_TRUE(Logged("Match Summary - MVP is " + mine[5]->Identifier.value_or("")));
    const views::player::SimplePlayer& mvp = *rating->mvp.Get();
    EXPECT_TRUE(Has(mvp.playerNameText.Get()->Text(), mine[5]->LastName.value_or("?")));
    EXPECT_EQ(mvp.ratingText.Get()->Text(), "8.2");
    EXPECT_EQ(mvp.TeamJersey()->Data()->primaryColor, MyJerseyColor());
}

// The account is on neither side of this match. The ratings must then stay as the scene made them,
// even though both reports hold players and the home side names a most valuable player.
TEST_F(MatchSummaryTabsTest, AnotherTeamsMatchShowsNoRatings) {
    const auto theirs = Theirs();
    const auto others = Squad("bot-team-03");
    const std::string id = Store({.home = OPPONENT,
                                  .away = "bot-team-03",
                                  .homeLines = Lines(theirs, 11),
                                  .awayLines = Lines(others, 11),
                                  .homeMvp = theirs[0]->Identifier});
    log.Clear();
    // The viewpoint is given because the default, the user's own side, does not exist in this
    // match.
    Open(id, OPPONENT);
    EXPECT_EQ(Refusals(), 0U);
    // Active with empty names means untouched: the entries were not hidden either.
    EXPECT_EQ(ActiveEntries(rating->homeTeamPlayerRatingEntries), rating->homeTeamPlayerRatingEntries.size());
    for (const auto& entry : rating->homeTeamPlayerRatingEntries) EXPECT_EQ(Name(entry), "");
    for (const auto& entry : rating->awayTeamPlayerRatingEntries) EXPECT_EQ(Name(entry), "");
    EXPECT_EQ(rating->mvp.Get()->playerNameText.Get()->Text(), "");
    EXPECT_FALSE(log.AnyContains("players on home team"));
    EXPECT_FALSE(log.AnyContains("MVP is"));
}

// One failing list is enough to hide the entries of both sides. The home team's data is complete
// here and must still not be shown.
TEST_F(MatchSummaryTabsTest, WithoutAPlayerListEveryEntryIsHiddenWithOneWarning) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    const std::string id = Store({.homeLines = Lines(mine, 11),
                                  .awayLines = Lines(theirs, 11),
                                  .homeMvp = mine[0]->Identifier,
                                  .awayListFails = true});
    log.Clear();
    Open(id);
    EXPECT_EQ(ActiveEntries(rating->homeTeamPlayerRatingEntries), 0U);
    EXPECT_EQ(ActiveEntries(rating->awayTeamPlayerRatingEntries), 0U);
    const auto warnings = log.At(LogLevel::WARNING);
    // Counts the matching warnings instead of looking for one, so a warning for each side would
    // fail the test with 2.
    const auto about = std::count_if(warnings.begin(), warnings.end(),
                                     [](const std::string& line) { return Has(line, "Match Summary - No player list"); });
    EXPECT_EQ(about, 1);
    EXPECT_FALSE(log.AnyContains("players on home team"));
    EXPECT_EQ(rating->mvp.Get()->playerNameText.Get()->Text(), "") << "no list, no most valuable player";
}

// The counterpart of the event colour test. The rating entries are a fixed set that is filled
// again, so this also shows that filling does not reset a name's colour.
TEST_F(MatchSummaryTabsTest, RatingNamesTakeTheTeamColoursWhetherTheyArriveBeforeOrAfterTheRatings) {
    const auto mine = Mine();
    const auto theirs = Theirs();
    const std::string id = Store({.homeLines = Lines(mine, 11), .awayLines = Lines(theirs, 11)});
    Open(id);
    const auto colorOf = [](const engine::Handle<MatchSummaryPlayerRatingEntry>& entry) {
        return entry.Get()->nameText.Get()->GetColor();
    };
    // Confirms that the ratings have been filled before the first SetColors call; without that,
    // the after case would not be tested.
    ASSERT_TRUE(Has(Name(rating->homeTeamPlayerRatingEntries[0]), Short(mine[0])));
    // Neither side was given a most valuable player when this match was stored.
    EXPECT_TRUE(log.AnyContains("Match Summary - MVP was null"));

    // After the ratings.
    rating->SetColors(RED, BLUE);
    for (const auto& entry : rating->homeTeamPlayerRatingEntries) EXPECT_EQ(colorOf(entry), RED);
    for (const auto& entry : rating->awayTeamPlayerRatingEntries) EXPECT_EQ(colorOf(entry), BLUE);

    // Before them: filling the entries keeps the colours.
    rating->SetColors(GREEN, YELLOW);
    const auto result = ResultOf(id);
    // Fills the same entries again, with the two team identifiers taken from the match's own
    // result, so home and away match what the first opening used.
    rating->SetupPlayerRatingEntries(result.TeamHome().Identifier(), result.TeamAway().Identifier());
    // The entries may be read once the outstanding work of the new setup is done.
    Settle();
    ASSERT_TRUE(Has(Name(rating->awayTeamPlayerRatingEntries[0]), Short(theirs[0])));
    for (const auto& entry : rating->homeTeamPlayerRatingEntries) EXPECT_EQ(colorOf(entry), GREEN);
    for (const auto& entry : rating->awayTeamPlayerRatingEntries) EXPECT_EQ(colorOf(entry), YELLOW);
    EXPECT_EQ(Refusals(), 0U);
}

}  // namespace
}  // namespace game::screens::match::summary

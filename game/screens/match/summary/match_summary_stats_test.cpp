// The summary's statistics tab and its colours over a signed-in account's
// local world: the summary's scene built by its builder and opened as a
// popup, matches stored with their team and player records, the data layer
// answering from the local service (routes replaced per test) and a
// recording status policy. The jersey list, which the data layer always
// answers with two jerseys, is scripted where another length is needed.

#include "game/screens/match/summary/match_summary_stats_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/requests/match_summary_requests.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/match/summary/match_summary_world_fixture.h"
#include "game/screens/match/summary/match_summary_colors_data_controller.h"
#include "game/screens/match/summary/match_summary_data_controller.h"
#include "game/screens/match/summary/match_summary_rating_data_controller.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/match/statistics/match_statistics.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/records/record_makers.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::summary {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
using test::MatchSummaryWorldTest;
using test::Refusal;
namespace Teams = ::Message::Services::Team;
using client_data::match::requests::MatchSummaryRequests;
using client_data::team::containers::TeamJerseyDataContainer;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::DateTime;
using platform::time::TimeSpan;
using statistics::MatchStatistic;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::records::Counted;
using test_kit::records::RecordType;
using toolkit::color::ColorUtilities;
using views::match::statistics::MatchStatisticEntry;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using Slot = ::Enum::Services::Player::FormationSlot;

// Seeded bots of the account's league.
using test::OPPONENT;
// Plays against OPPONENT where a match without the user's team is needed.
const std::string OTHER_BOT = "bot-team-03";

// The order of the strings that Shown() returns, and so of the expected lists in the tests. It is
// neither the order on screen nor the order in which the controller writes; possession comes
// fourth here.
constexpr MatchStatistic ALL[] = {MatchStatistic::SHOTS,      MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,
                                  MatchStatistic::POSSESSION, MatchStatistic::OFFSIDES,        MatchStatistic::FREEKICKS,
                                  MatchStatistic::CORNERS,    MatchStatistic::VIOLATIONS};


// One side of a stored match: its players' records (one player each), the
// team's own extra records, the possession and the jersey's main colour.
struct Side {
    // Tests name only the fields they care about. A default side has no players and no records, so
    // its counts are 0, its possession is 50 percent and its jersey has the same colour as any
    // other default side's.
    std::vector<Counted> players{};
    Counted fake{};
    double possession = 0.5;
    std::string color = "CC2222";
};

// Both sides' values of every statistic, as the rows show them.
struct Values {
    int home[8];
    int away[8];
};

// The jersey list bound in place of the data layer's while this lives.
class ScriptedJerseys {
public:
    // Declared before previous_ because members are initialised in declaration order, and the
    // binding made while previous_ is initialised already uses the request.
    test_kit::game::ScriptedRequest<MatchSummaryRequests::Jerseys, MatchSummaryRequests::Id> request{
        "RequestGetMatchJerseys"};

    // Bind hands back the binding it replaces, which is kept for the destructor.
    ScriptedJerseys()
        : previous_(MatchSummaryColorsRequestsBinding::Bind(
              std::make_shared<const MatchSummaryColorsRequests>(MatchSummaryColorsRequests{request}))) {}
    // Runs before the members are destroyed, so the old binding is back in place while the
    // scripted request still exists.
    ~ScriptedJerseys() { MatchSummaryColorsRequestsBinding::Bind(previous_); }
    // A copy would put the old binding back a second time, possibly while another object's script
    // is still bound.
    ScriptedJerseys(const ScriptedJerseys&) = delete;
    ScriptedJerseys& operator=(const ScriptedJerseys&) = delete;

    // Every later call answers these main colours, in order.
    void Answer(const std::vector<std::string>& colors) {
        // One list is built and given out for later calls. Only the main colour is set; the other
        // jersey fields keep their defaults.
        auto jerseys = std::make_shared<std::vector<TeamJerseyDataContainer>>();
        for (const std::string& color : colors) {
            TeamJerseyDataContainer jersey;
            jersey.PrimaryColor = color;
            jerseys->push_back(std::move(jersey));
        }
        request.AnswerEachCall(network::core::status::RequestStatus::SUCCESS, std::move(jerseys));
    }

private:
    std::shared_ptr<const MatchSummaryColorsRequests> previous_;
};

class MatchSummaryStatsTest : public MatchSummaryWorldTest {
public:
    // The three controllers sit on the same root object. The pointers are looked up once in the
    // constructor and used across several openings of the popup.
    MatchSummaryStatsDataController* tab = nullptr;
    MatchSummaryDataController* root = nullptr;
    MatchSummaryRatingDataController* rating = nullptr;

    // `withMatchManager`: the live match manager is there when the scene
    // wakes, as in the app.
    explicit MatchSummaryStatsTest(bool withMatchManager = false)
        : MatchSummaryWorldTest({SceneType::LEAGUE}) {
        // Has to happen before LoadScenes, because the tab subscribes to the manager while it
        // wakes and would find none otherwise.
        if (withMatchManager) matchManager = managers.AddComponent<views::match::MatchManager>();
        LoadScenes();
        tab = test_kit::engine::FindComponent<MatchSummaryStatsDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
        root = test_kit::engine::FindComponent<MatchSummaryDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
        rating = test_kit::engine::FindComponent<MatchSummaryRatingDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
    }

    // Stores a played league match of `home` against `away`. The user's
    // team's players are the first players of the account, one per record
    // list of its side, each on the pitch for the whole match. The id.
    std::string Store(const Side& homeSide, const Side& awaySide, const std::string& home = {},
                      const std::string& away = OPPONENT) {
        // The counter makes ids unique within a test, so a test that stores several matches never
        // opens an earlier one by mistake.
        const std::string id = "stats-" + std::to_string(++stored);
        const std::string homeTeam = home.empty() ? world.Account() : home;
        auto changes = world.Service().Store().Begin(world.Account());
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check is an EXPECT
        // followed by an early return.
        EXPECT_TRUE(changes);
        if (!changes) return id;
        // Gives the team as it enters the match, with the wanted jersey colour. An unknown team id
        // yields a blank team instead of stopping the test.
        const auto team = [&](const std::string& teamId, const std::string& color) {
            const auto found =
                std::dynamic_pointer_cast<Teams::TeamResponse>(changes->Find(Teams::TeamResponse::Desc(), teamId));
            auto copy = found ? std::make_shared<Teams::TeamResponse>(*found) : std::make_shared<Teams::TeamResponse>();
            // Copying the team copies just the pointer to its jersey. Without this second copy,
            // the new colour would also be written into the team record it came from.
            copy->Jersey = copy->Jersey ? std::make_shared<Teams::JerseyData>(*copy->Jersey)
                                        : std::make_shared<Teams::JerseyData>();
            copy->Jersey->PrimaryColor = color;
            return copy;
        };
        // Copies of the account's players, in the order the store gives them. The report below
        // assigns them to record lists by index.
        std::vector<std::shared_ptr<Players::PlayerResponse>> own;
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            own.push_back(std::make_shared<Players::PlayerResponse>(dynamic_cast<Players::PlayerResponse&>(*record)));
        }
        // Turns one side into its processed result. It also appends the user's players that took
        // part to `starters`, which the match start needs later.
        const auto report = [&](const std::string& teamId, const Side& side, MatchOutcome outcome,
                                std::vector<std::shared_ptr<Players::PlayerResponse>>& starters) {
            auto processed = test_kit::records::ProcessedReport(side.players, side.fake, outcome);
            processed->Identifier = teamId;
            processed->Records->BallPossession = side.possession;
            const bool ours = teamId == world.Account();
            for (std::size_t i = 0; i < processed->Players->size(); ++i) {
                auto& player = *(*processed->Players)[i];
                // The first lists of the user's side get real player ids. Lists beyond the squad,
                // and those of another team, get made-up ones such as "bot-team-03-player-0".
                player.Identifier = ours && i < own.size() ? own[i]->Identifier : teamId + "-player-" + std::to_string(i);
                // The first player keeps goal and the others are defenders, so a side with three
                // record lists has one goalkeeper and two outfield players.
                player.Records->FormationSlotTimes = test_kit::messages::Vec(
                    std::vector<std::shared_ptr<Players::FormationSlotTime>>{
                        test_kit::records::SlotTime(i == 0 ? Slot::GOALKEEPER : Slot::CENTER_BACK_LEFT, 90)});
                if (ours && i < own.size()) starters.push_back(own[i]);
            }
            return processed;
        };
        std::vector<std::shared_ptr<Players::PlayerResponse>> homePlayers;
        std::vector<std::shared_ptr<Players::PlayerResponse>> awayPlayers;
        auto match = test_kit::match_data::MatchRecord(
            id, MatchState::RECEIVED_RESULT, tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1), 90);
        test_kit::match_data::SetSides(*match, homeTeam, away);
        // Both reports have to be made before the match start below, because making them fills
        // homePlayers and awayPlayers. Built the other way round, the match would start without
        // players.
        auto homeReport = report(homeTeam, homeSide, MatchOutcome::WIN, homePlayers);
        auto awayReport = report(away, awaySide, MatchOutcome::LOSS, awayPlayers);
        match->MatchStart = test_kit::match_data::Start(team(homeTeam, homeSide.color), team(away, awaySide.color),
                                                        homePlayers, awayPlayers);
        match->MatchResult = test_kit::match_data::Result(std::move(homeReport), std::move(awayReport));
        match->League = test_kit::match_data::LeagueRound(1, std::string("league-1"));
        changes->Put(*match);
        changes->Commit(DateTime::UtcNow());
        // The transaction object is released before the world is read again, so the read sees the
        // committed match and nothing is left open.
        changes.reset();
        world.ReadAnew();
        return id;
    }

    // Watched live, from `viewpoint`'s side (the user's when empty).
    void Open(const std::string& id, const std::string& viewpoint = {}) {
        // The qualified name is needed, since this overload hides the base's Open and an
        // unqualified call would look here first.
        MatchSummaryWorldTest::Open(id, {.watchedLive = true, .viewpoint = viewpoint});
    }

    // Uses at(), so a statistic without a row throws instead of quietly adding an empty entry to
    // the controller's map.
    MatchStatisticEntry& Row(MatchStatistic statistic) { return *tab->matchStatisticObjects.at(statistic).Get(); }
    // "home:away" of every row, in the statistics' order.
    std::vector<std::string> Shown() {
        // Before any values are written both texts are empty and a row reads ":". The tests use
        // that to tell an untouched row from one showing "0:0".
        std::vector<std::string> shown;
        for (const MatchStatistic statistic : ALL) {
            MatchStatisticEntry& row = Row(statistic);
            shown.push_back(row.homeTeamValueText->Text() + ":" + row.awayTeamValueText->Text());
        }
        return shown;
    }
    std::string Shown(MatchStatistic statistic) {
        MatchStatisticEntry& row = Row(statistic);
        return row.homeTeamValueText->Text() + ":" + row.awayTeamValueText->Text();
    }
    // Counts the lines the panel has made for players; the inactive template is not expected among
    // them.
    std::size_t PlayerLines() const { return tab->matchPlayerStatisticsPanel->Entries().size(); }
    // The colours of the rows' sides: text and bar fill alike.
    std::pair<engine::Color, engine::Color> RowColors(MatchStatistic statistic) {
        // Compares text and fill on both sides before returning the text colours, so a test that
        // checks these colours covers the bars too. Index 0 is the single fill the scene builder
        // adds per side.
        MatchStatisticEntry& row = Row(statistic);
        EXPECT_EQ(row.homeTeamValueText->GetColor(), row.homeTeamBarFill.at(0)->GetColor());
        EXPECT_EQ(row.awayTeamValueText->GetColor(), row.awayTeamBarFill.at(0)->GetColor());
        return {row.homeTeamValueText->GetColor(), row.awayTeamValueText->GetColor()};
    }

    // Stays null unless the fixture was made with a match manager.
    views::match::MatchManager* matchManager = nullptr;
};

// Opens no match, so it checks only what the scene builder has wired.
TEST_F(MatchSummaryStatsTest, TheSceneHoldsOneRowPerStatisticAndThePlayerPanel) {
    ASSERT_NE(tab, nullptr);
    for (const MatchStatistic statistic : ALL) {
        SCOPED_TRACE(static_cast<int>(statistic));
        // Stops the test here if a row is missing, before Row() would throw on it.
        ASSERT_TRUE(tab->matchStatisticObjects.contains(statistic));
        EXPECT_TRUE(Row(statistic).homeTeamValueText && Row(statistic).awayTeamSlider);
    }
    ASSERT_TRUE(tab->matchPlayerStatisticsPanel);
    EXPECT_TRUE(Find("MATCH_SUMMARY:Root/Pages/Content/PlayerStatsPage/Players") != nullptr);
    EXPECT_NE(test_kit::engine::FindComponent<MatchSummaryColorsDataController>(engine.Engine(), "MATCH_SUMMARY:Root"),
              nullptr);
}

// Shots count scored, missed and blocked; on target scored and blocked;
// passes only the successful ones; the team's own records count as well.
TEST_F(MatchSummaryStatsTest, TheUsersMatchShowsEveryStatisticFromTheRecordsAndALinePerPlayer) {
    // Shots are 2 + 1 + 1 + 3 = 7, on target 2 + 1 = 3, passes 10 + 5 = 15 with the 4 failed ones
    // left out, and cards 1 + 1 + 1 = 3. The free kicks and corners come from the team's own
    // records and belong to no player.
    Side home{.players = {{{RecordType::SHOT_SUCCESS, 2}, {RecordType::SHOT_MISSED, 1}, {RecordType::PASS_SUCCESS, 10},
                           {RecordType::PASS_FAIL, 4}, {RecordType::YELLOW_CARD, 1}},
                          {{RecordType::SHOT_BLOCKED, 1}, {RecordType::PASS_SUCCESS, 5}, {RecordType::OFFSIDE, 2},
                           {RecordType::YELLOW_CARD, 1}},
                          {{RecordType::RED_CARD, 1}, {RecordType::SHOT_MISSED, 3}}},
              .fake = {{RecordType::FREE_KICK, 3}, {RecordType::CORNER_KICK, 4}},
              .possession = 0.6};
    // The corner and the free kicks are credited to players here, while the home side has them as
    // team records, so both sources are covered. The 5 tackles appear in no row.
    Side away{.players = {{{RecordType::SHOT_SUCCESS, 1}, {RecordType::PASS_SUCCESS, 7}, {RecordType::CORNER_KICK, 1}},
                          {{RecordType::FREE_KICK, 2}, {RecordType::TACKLE_SUCCESS, 5}}},
              .possession = 0.4};
    Open(Store(home, away));
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    ASSERT_TRUE(root->IsMyGame());
    // Read in the order of ALL: shots, on target, passes, possession, offsides, free kicks,
    // corners, violations.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"7:1", "3:1", "15:7", "60:40", "2:0", "3:2", "4:1", "3:0"}));
    // The bars share out each row's total.
    EXPECT_FLOAT_EQ(Row(MatchStatistic::PASSES).homeTeamSlider->Value(), 15.0F / 22.0F);
    // The cards stand at 3 to 0, so the away share is 0 / 3.
    EXPECT_FLOAT_EQ(Row(MatchStatistic::VIOLATIONS).awayTeamSlider->Value(), 0.0F);
    // The home side has three record lists. The two away players get no line.
    EXPECT_EQ(PlayerLines(), 3U) << "one line per player of the user's team";
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryStatsTest, TwoYellowsAndARedCountThreeViolations) {
    // The cards are spread over two players of the away side: 2 yellow and 1 red make 3. The home
    // side has one player without records and must show 0.
    Side cards{.players = {{{RecordType::YELLOW_CARD, 1}}, {{RecordType::YELLOW_CARD, 1}, {RecordType::RED_CARD, 1}}}};
    Open(Store(Side{.players = {{}}}, cards));
    EXPECT_EQ(Shown(MatchStatistic::VIOLATIONS), "0:3");
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryStatsTest, PossessionGoesToTheNearestWholePercentAndHalvesToTheEvenOne) {
    struct Case {
        double home;
        double away;
        const char* shown;
    };
    // 12.5 goes down to 12 and 87.5 up to 88, while 37.5 goes up to 38 and 62.5 down to 62.
    // Rounding halves upwards would show 13:88, which adds up to 101. The 0.333 case has no half
    // and simply goes to the nearest number.
    const Case cases[] = {
        {0.125, 0.875, "12:88"}, {0.375, 0.625, "38:62"}, {0.5, 0.5, "50:50"}, {0.333, 0.667, "33:67"}, {0, 1, "0:100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Open(Store(Side{.possession = c.home}, Side{.possession = c.away}));
        EXPECT_EQ(Shown(MatchStatistic::POSSESSION), c.shown);
        // Closes the popup, so the next case opens it afresh with its own match id.
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryStatsTest, AnotherTeamsMatchShowsTheTeamsStatisticsButNoPlayers) {
    // Neither team is the account's, and the match is opened from the home team's side. The
    // result's callback then gets isMyViewpoint as false and never asks for players.
    const std::string id = Store(Side{.players = {{{RecordType::PASS_SUCCESS, 4}}}, .possession = 0.7},
                                 Side{.players = {{{RecordType::PASS_SUCCESS, 9}}}, .possession = 0.3}, OPPONENT,
                                 OTHER_BOT);
    Open(id, OPPONENT);
    ASSERT_FALSE(root->IsMyGame());
    EXPECT_EQ(Shown(MatchStatistic::PASSES), "4:9");
    EXPECT_EQ(Shown(MatchStatistic::POSSESSION), "70:30");
    // The team values above show that the load did finish, so the missing lines are not just late.
    EXPECT_EQ(PlayerLines(), 0U);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryStatsTest, AFailedResultGoesThroughThePolicyAndLeavesTheTabAsTheSceneMadeIt) {
    // The match is stored properly first. Only the request for this one id is refused, so the
    // other routes still answer.
    const std::string id = Store(Side{.players = {{{RecordType::PASS_SUCCESS, 4}}}}, Side{});
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id);
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    // The exact number is left open, since the tab need not be the only one to ask for this match.
    EXPECT_GE(Refusals(), 1U);
    // No row was written at all: the texts are empty, not "0:0".
    EXPECT_EQ(Shown(), std::vector<std::string>(8, ":"));
    EXPECT_FLOAT_EQ(Row(MatchStatistic::POSSESSION).homeTeamSlider->Value(), 0.0F);
    EXPECT_EQ(PlayerLines(), 0U);
}

// The root closes every popup at once; the colours (and the tab) ask
// nothing that could only fail.
TEST_F(MatchSummaryStatsTest, AnEmptyMatchIdAsksForNoJerseys) {
    // Bound here to count the calls. No answer is scripted, because none should be asked for.
    ScriptedJerseys jerseys;
    // A context without an id gives the tab an empty match id, at which LoadContent returns before
    // any request. The fixture's Open is not used, as it needs an id.
    screens.transitions.OpenPopup(SceneType::MATCH_SUMMARY, std::make_shared<DataContext>());
    Settle();
    EXPECT_EQ(jerseys.request.CallCount(), 0U);
    EXPECT_EQ(Shown(), std::vector<std::string>(8, ":"));
}

// ---------------------------------------------------------------------------
// The scene disabled.

class MatchSummaryStatsWithMatchManagerTest : public MatchSummaryStatsTest {
public:
    // Passes true, so the manager is there before the scene loads.
    MatchSummaryStatsWithMatchManagerTest() : MatchSummaryStatsTest(true) {}
};

// Covers SceneDisabled across two openings: the subscription ends with the first closing, and the
// second opening has to work without it.
TEST_F(MatchSummaryStatsWithMatchManagerTest, TheSceneDisabledDropsTheRefreshOnTheMatchBecomingReady) {
    ASSERT_NE(matchManager, nullptr);
    Open(Store(Side{.players = {{{RecordType::PASS_SUCCESS, 4}}}}, Side{}));
    EXPECT_EQ(Shown(MatchStatistic::PASSES), "4:0");
    EXPECT_EQ(matchManager->OnMatchReady.Count(), 1U) << "the tab subscribes when it wakes";
    // Closing the popup disables the scene, which is what runs SceneDisabled.
    CloseAll();
    EXPECT_EQ(matchManager->OnMatchReady.Count(), 0U);
    // Opened again, the finished match needs no live refresh: none comes back.
    Open(Store(Side{.players = {{{RecordType::PASS_SUCCESS, 6}}}}, Side{}));
    // The new value shows that loading does not depend on the dropped subscription, which brings
    // only refreshes.
    EXPECT_EQ(Shown(MatchStatistic::PASSES), "6:0");
    EXPECT_EQ(matchManager->OnMatchReady.Count(), 0U);
    EXPECT_EQ(Refusals(), 0U);
}

// ---------------------------------------------------------------------------
// The colours.

TEST_F(MatchSummaryStatsTest, TheJerseysOfTheMatchColourTheTabs) {
    // The jersey colours as stored, and the colours the two sides should then show.
    struct Case {
        const char* name;
        std::string home;
        std::string away;
        std::string shownHome;
        std::string shownAway;
    };
    const Case cases[] = {
        {"distinct colours stay", "CC2222", "2266CC", "CC2222", "2266CC"},
        {"a black home jersey shows white", "000000", "2266CC", "FFFFFF", "2266CC"},
        // A white home jersey against a dark away one: both show white.
        {"the same colour shown: the alternative away colour", "FFFFFF", "101010", "FFFFFF", "B2B2CC"},
    };
    // The jerseys are not scripted here. The colours go into the stored match through Store and
    // come back through the data layer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Store(Side{.color = c.home}, Side{.color = c.away}));
        // Checks each row, since a row whose handle was missed would keep the colour from the
        // scene.
        for (const MatchStatistic statistic : ALL) {
            SCOPED_TRACE(static_cast<int>(statistic));
            const auto [home, away] = RowColors(statistic);
            EXPECT_EQ(home, ColorUtilities::HexToColor(c.shownHome));
            EXPECT_EQ(away, ColorUtilities::HexToColor(c.shownAway));
        }
        // The other tabs on the object take the same colours.
        ASSERT_NE(rating, nullptr);
        // Stops the test before the [0] below would read from an empty list.
        ASSERT_FALSE(rating->homeTeamPlayerRatingEntries.empty());
        ASSERT_FALSE(rating->awayTeamPlayerRatingEntries.empty());
        EXPECT_EQ(rating->homeTeamPlayerRatingEntries[0]->nameText->GetColor(), ColorUtilities::HexToColor(c.shownHome));
        EXPECT_EQ(rating->awayTeamPlayerRatingEntries[0]->nameText->GetColor(), ColorUtilities::HexToColor(c.shownAway));
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// The values and the colours come from separate requests that may finish in either order. Both
// orders are forced here for the same stored match, and neither answer may undo the other.
TEST_F(MatchSummaryStatsTest, TheColoursMayComeBeforeOrAfterTheTabsOwnData) {
    const std::string id = Store(Side{.players = {{{RecordType::CORNER_KICK, 2}}}}, Side{});
    // Index 0 is the home jersey and index 1 the away jersey.
    const auto jerseyList = [](std::string home, std::string away) {
        auto list = std::make_shared<std::vector<TeamJerseyDataContainer>>(2);
        (*list)[0].PrimaryColor = std::move(home);
        (*list)[1].PrimaryColor = std::move(away);
        return list;
    };
    // Taken before the popup first opens, so it is the colour the scene was built with.
    const engine::Color sceneColor = RowColors(MatchStatistic::CORNERS).first;
    {
        SCOPED_TRACE("colours after the data");
        ScriptedJerseys jerseys;
        auto context = std::make_shared<DataContext>(id);
        // The popup is opened by hand with its own wait, so the flag that Open would set has to be
        // added here.
        context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
        screens.transitions.OpenPopup(SceneType::MATCH_SUMMARY, std::move(context));
        // The tab's data in, the colours still asked.
        const auto dataShown = [&] { return jerseys.request.CallCount() == 1U && Shown(MatchStatistic::CORNERS) == "2:0"; };
        // Runs frames until the values are in and the jersey request is out but unanswered, which
        // is the state this half is about.
        world.Settle([this] { engine.Frame(); }, dataShown);
        // Checked again after the wait, so a wait that ends without reaching that state stops the
        // test here.
        ASSERT_TRUE(dataShown());
        EXPECT_EQ(RowColors(MatchStatistic::CORNERS).first, sceneColor);
        // Answers the first recorded call, index 0, only now that the values are on screen.
        jerseys.request.Answer(0, network::core::status::RequestStatus::SUCCESS, jerseyList("CC2222", "2266CC"));
        Settle();
        const auto [home, away] = RowColors(MatchStatistic::CORNERS);
        EXPECT_EQ(home, ColorUtilities::HexToColor("CC2222"));
        EXPECT_EQ(away, ColorUtilities::HexToColor("2266CC"));
        EXPECT_EQ(Shown(MatchStatistic::CORNERS), "2:0") << "the colours leave the values";
        CloseAll();
    }
    {
        SCOPED_TRACE("colours before the data");
        ScriptedJerseys jerseys;
        // The answer is given inside the call itself, so the colours do not wait for a later
        // frame. They are swapped against the first half, so colours left over from it could not
        // pass.
        jerseys.request.AnswerInsideCall(network::core::status::RequestStatus::SUCCESS, jerseyList("2266CC", "CC2222"));
        Open(id);
        ASSERT_EQ(jerseys.request.CallCount(), 1U);
        // The jerseys have to be asked for with the id of the match that was opened.
        EXPECT_EQ(std::get<0>(jerseys.request.Calls()[0].arguments), MatchSummaryRequests::Id(id));
        EXPECT_EQ(Shown(MatchStatistic::CORNERS), "2:0") << "the values leave the colours";
        const auto [home, away] = RowColors(MatchStatistic::CORNERS);
        EXPECT_EQ(home, ColorUtilities::HexToColor("2266CC"));
        EXPECT_EQ(away, ColorUtilities::HexToColor("CC2222"));
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryStatsTest, TwoJerseysOfTheSameColourGiveTheAwaySideTheAlternativeColour) {
    ScriptedJerseys jerseys;
    struct Case {
        std::string color;
        std::string shownHome;
    };
    // Equal jerseys always clash, whatever the colour. The black pair shows that the home side is
    // still turned white, while the away side takes the alternative colour in both cases.
    for (const Case& c : {Case{"CC2222", "CC2222"}, Case{"000000", "FFFFFF"}}) {
        SCOPED_TRACE(c.color);
        jerseys.Answer({c.color, c.color});
        // The default sides are enough, since the colours come from the script and not from the
        // stored match.
        Open(Store(Side{}, Side{}));
        const auto [home, away] = RowColors(MatchStatistic::SHOTS);
        EXPECT_EQ(home, ColorUtilities::HexToColor(c.shownHome));
        EXPECT_EQ(away, ColorUtilities::HexToColor("B2B2CC"));
        CloseAll();
    }
}

// Logged, not thrown: the other tabs and the root load on, and no colour
// changes.
TEST_F(MatchSummaryStatsTest, AJerseyListOfAnotherLengthIsLoggedAsAnErrorAndColoursNothing) {
    ScriptedJerseys jerseys;
    // Read before the first case. Since no case may change a colour, the same value serves as the
    // expectation for all four.
    const engine::Color sceneColor = RowColors(MatchStatistic::SHOTS).first;
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> colors;
    };
    // The lengths 1, 3 and 0 and a missing list surround the one accepted length, 2.
    const Case cases[] = {
        {"one jersey", std::vector<std::string>{"CC2222"}},
        {"three jerseys", std::vector<std::string>{"CC2222", "2266CC", "22CC66"}},
        {"none", std::vector<std::string>{}},
        {"no list", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.colors) {
            jerseys.Answer(*c.colors);
        } else {
            // The request succeeds but brings no list. This is not a refused request, so it has to
            // take the same path as a wrong length.
            jerseys.request.AnswerEachCall(network::core::status::RequestStatus::SUCCESS, nullptr);
        }
        // Cleared for each case, so the count below holds only this opening's lines.
        LogCapture::Instance().Clear();
        Open(Store(Side{.players = {{{RecordType::OFFSIDE, 1}}}}, Side{}));
        ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
        std::size_t errors = 0;
        for (const std::string& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            errors += line.find("received wrong jersey amount") != std::string::npos ? 1 : 0;
        }
        // Exactly one line is expected: none would hide the problem, and more would mean that
        // several places report it.
        EXPECT_EQ(errors, 1U);
        for (const MatchStatistic statistic : ALL) {
            const auto [home, away] = RowColors(statistic);
            // Both sides are compared with the home colour, as the scene builds the two alike.
            EXPECT_EQ(home, sceneColor);
            EXPECT_EQ(away, sceneColor);
        }
        // The values still arrive, so the unusable jersey list held back nothing but the colours.
        EXPECT_EQ(Shown(MatchStatistic::OFFSIDES), "1:0");
        EXPECT_TRUE(root->IsMyGame());
        CloseAll();
    }
    // The wrong list is logged and never reaches the status policy, which handles refused
    // requests.
    EXPECT_EQ(Refusals(), 0U);
}

}  // namespace
}  // namespace game::screens::match::summary

// The league screen's own scene over the shell's scene handling, transition
// and popup managers, its requests scripted (each answers every call with its
// served answer through the callback queue) and a recording central status
// parts.policy. The ladder: A (demotes 2 into each group below), B (demotes 3, two
// groups), C (the last league); ten rounds a season, so groups of ten; the
// user plays B, group 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/requests/league_requests_fixture.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/league/records/league_records.h"
#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/league/league_data_controller.h"
#include "game/screens/league/league_scene.h"
#include "game/screens/league/league_screen_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/views/league/league_leaderboard_element.h"
#include "game/views/league/league_views_fixture.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/league/league_stats_makers.h"
#include "testing/league/season_summary_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"
#include "testing/records/leaderboard_makers.h"
#include "testing/routing/routing_conformance.h"

namespace game::screens::league {
namespace {

using client_data::league::LeagueLeaderboardDataContainer;
using client_data::league::LeagueSeasonCounts;
using client_data::league::LeagueSeasonSummaryDataContainer;
using client_data::league::LeagueStatsDataContainer;
using client_data::league::LeagueTopPlayerCategoryDataContainer;
using client_data::league::LeagueTopPlayerEntryDataContainer;
using client_data::match::records::RoundMatchDataContainer;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using test_kit::game::ScriptedRequest;
using Category = LeagueScreenRequests::Category;
using Id = LeagueScreenRequests::Id;
using Leagues = LeagueScreenRequests::Leagues::Leagues;
using RoundMatches = LeagueScreenRequests::Matches::RoundMatches;

const std::string kRoot = "LEAGUE:Root/";
const std::string kContent = kRoot + "Content/";
const std::string kDialog = kContent + "InfoDialog/";
const std::string kPages = kDialog + "DialogContent/Pages/";

std::string Term(const char* key) { return LocalizationManager::Term(key); }
std::string Term(const char* key, std::vector<std::string> parameters) {
    return toolkit::basics::StringExtensions::InsertParameters(Term(key), parameters);
}

// A scripted request that answers every call with the served answer, through
// the callback queue, when told to.
template <class R, class... A>
struct Served {
    using Request = ScriptedRequest<R, A...>;
    using Result = typename Request::Result;

    explicit Served(std::string name) : request(std::move(name)) {}
    void Serve(RequestStatus answer, Result value = {}) {
        status = std::move(answer);
        result = std::move(value);
    }
    bool AnswerAll() {
        const bool any = answered < request.CallCount();
        while (answered < request.CallCount()) request.Answer(answered++, status, result);
        return any;
    }
    std::size_t CallCount() const { return request.CallCount(); }
    const auto& Calls() const { return request.Calls(); }

    Request request;
    RequestStatus status = RequestStatus::SUCCESS;
    Result result{};
    std::size_t answered = 0;
};

// The screen's requests as scripted ones, bound while this lives.
struct ScriptedLeagueRequests {
    Served<LeagueLeaderboardDataContainer> myLeaderboard{"RequestGetMyLeagueLeaderboard"};
    Served<Leagues> allLeagues{"RequestGetAllMyLeagues"};
    Served<LeagueSeasonSummaryDataContainer> lastSummary{"RequestGetLastLeagueSeasonSummary"};
    Served<LeagueLeaderboardDataContainer, Id, std::int32_t> groupLeaderboard{"RequestGetGroupLeagueLeaderboard"};
    Served<LeagueTopPlayerCategoryDataContainer, Category> myTopPlayers{"RequestGetBestPlayerRecordsFromMyLeague"};
    Served<LeagueTopPlayerCategoryDataContainer, Category, Id, std::int32_t> topPlayers{
        "RequestGetBestPlayerRecordsFromLeague"};
    Served<LeagueSeasonSummaryDataContainer, Id> closestSummary{"RequestGetClosestLeagueSeasonSummary"};
    Served<LeagueStatsDataContainer, Id> stats{"RequestGetLeagueStats"};
    Served<RoundMatches, std::int32_t> myRoundMatches{"RequestGetRoundMatchesMyCurrentLeague"};
    Served<RoundMatches, Id, std::int32_t, std::int32_t> roundMatches{"RequestGetRoundMatchesInLeague"};

    ScriptedLeagueRequests() {
        auto requests = std::make_shared<LeagueScreenRequests>();
        requests->RequestGetMyLeagueLeaderboard = myLeaderboard.request;
        requests->RequestGetAllMyLeagues = allLeagues.request;
        requests->RequestGetLastLeagueSeasonSummary = lastSummary.request;
        requests->RequestGetGroupLeagueLeaderboard = groupLeaderboard.request;
        requests->RequestGetBestPlayerRecordsFromMyLeague = myTopPlayers.request;
        requests->RequestGetBestPlayerRecordsFromLeague = topPlayers.request;
        requests->RequestGetClosestLeagueSeasonSummary = closestSummary.request;
        requests->RequestGetLeagueStats = stats.request;
        requests->RequestGetRoundMatchesMyCurrentLeague = myRoundMatches.request;
        requests->RequestGetRoundMatchesInLeague = roundMatches.request;
        previous = LeagueScreenRequestsBinding::Bind(std::move(requests));
        lastSummary.Serve(RequestStatus(RequestStatusCode::NotFound));
    }
    ~ScriptedLeagueRequests() { LeagueScreenRequestsBinding::Bind(std::move(previous)); }
    ScriptedLeagueRequests(const ScriptedLeagueRequests&) = delete;
    ScriptedLeagueRequests& operator=(const ScriptedLeagueRequests&) = delete;

    bool AnswerAll() {
        bool any = false;
        any |= myLeaderboard.AnswerAll();
        any |= allLeagues.AnswerAll();
        any |= lastSummary.AnswerAll();
        any |= groupLeaderboard.AnswerAll();
        any |= myTopPlayers.AnswerAll();
        any |= topPlayers.AnswerAll();
        any |= closestSummary.AnswerAll();
        any |= stats.AnswerAll();
        any |= myRoundMatches.AnswerAll();
        any |= roundMatches.AnswerAll();
        return any;
    }
    // Requests of the page's data, past the load's three.
    std::size_t DataCalls() const {
        return groupLeaderboard.CallCount() + myTopPlayers.CallCount() + topPlayers.CallCount() +
               closestSummary.CallCount() + stats.CallCount() + myRoundMatches.CallCount() +
               roundMatches.CallCount();
    }

    std::shared_ptr<const LeagueScreenRequests> previous;
};

// The engine, the shell's scene handling and popups, preferences, the status
// policy and the pointer of one screen test.
struct ScreenParts {
    using SceneType = framework::core::scene_type::SceneType;
    explicit ScreenParts(test_kit::client_data::HeadlessLoop& loop) : engine(loop) {}

    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::LEAGUE}};
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
};

class LeagueScreenTest : public ::testing::Test {
protected:
    using LeagueDataContainer = client_data::league::LeagueDataContainer;
    using SceneType = framework::core::scene_type::SceneType;

    LeagueScreenTest() {
        parts.managers.AddComponent<LocalizationManager>();
        client_data::callbacks::MyIdentifier::Set("me");
        parts.engine.Clock().SetUtcNow(test_kit::league::kSeasonStart + platform::time::TimeSpan::FromMinutes(150));
        parts.engine.Engine().RegisterScene("LEAGUE", BuildLeagueScene);
        const auto load = parts.engine.Engine().LoadSceneAdditive("LEAGUE");
        EXPECT_TRUE(parts.engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<LeagueDataController>(parts.engine.Engine(), "LEAGUE:Root");
        ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"B", 3}, {"C", 0}}, false, {1, 2});
    }
    ~LeagueScreenTest() override { client_data::callbacks::MyIdentifier::Set(std::nullopt); }

    // The load's answers: the user's standings, the ladder.
    void Serve(std::optional<std::string> myLeague, std::int32_t group = 1) {
        if (myLeague) {
            requests.myLeaderboard.Serve(RequestStatus::SUCCESS, LeagueLeaderboardDataContainer(myLeague, group, nullptr));
        } else {
            requests.myLeaderboard.Serve(RequestStatus(RequestStatusCode::IsOnboarding));
        }
        // Lowest first, as the data layer lists the ladder.
        requests.allLeagues.Serve(RequestStatus::SUCCESS,
                                  std::make_shared<std::vector<LeagueDataContainer>>(ladder.rbegin(), ladder.rend()));
    }
    void Open() {
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE);
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            Deliver();
            return !parts.screens.transitions.IsInTransition();
        }));
        Deliver();
    }
    // Answers every request sent, until none is left.
    void Deliver() {
        for (int round = 0; round < 10; ++round) {
            const bool any = requests.AnswerAll();
            loop.Pump().Tick();
            if (!any) break;
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            parts.engine.Frame();
            Deliver();
        }
    }
    // Delivers the answers and lets the slide end.
    void Finish() {
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            Deliver();
            return !controller->contentUpTweener.IsRunning() && !controller->contentDownTweener.IsRunning();
        }));
    }
    void Reload() {
        controller->TriggerLoadContent(nullptr);
        Deliver();
        controller->TriggerSceneStateChanged(true);
    }
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* object = test_kit::engine::Find(parts.engine.Engine(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(parts.engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Shown on its page, whichever page of the dialog is open.
    bool OnPage(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(parts.engine.Engine(), path);
        return object != nullptr && object->IsActiveSelf();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(parts.engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    // The labels of the bar's buttons shown.
    std::vector<std::string> BarLabels(const std::string& bar) {
        std::vector<std::string> labels;
        for (engine::SceneObject* child : At(kContent + bar + "/Content").Children()) {
            if (!child->IsActiveInHierarchy()) continue;
            labels.push_back(child->GetComponent<toolkit::scroll::SnapButton>()->label.Get()->Text());
        }
        return labels;
    }
    int ShownPage() { return controller->infoDialogPageRoot.Get()->CurrentPage(); }
    std::size_t ShownChildren(const std::string& path) {
        std::size_t count = 0;
        for (engine::SceneObject* child : At(path).Children()) count += child->IsActiveSelf() ? 1 : 0;
        return count;
    }
    LeagueSeasonSummaryDataContainer Summary(const std::string& league, std::int64_t season, std::int64_t placement,
                                             std::int64_t cash = 0) {
        LeagueSeasonCounts counts;
        counts.Placement = placement;
        counts.LeagueSeasonNumber = season;
        counts.CashBonusAmount = cash;
        counts.LeagueWins = 7;
        counts.LeagueLosses = 2;
        counts.LeagueDraws = 1;
        return LeagueSeasonSummaryDataContainer(league, nullptr, false, counts);
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::client_data::HeadlessLoop loop;
    ScreenParts parts{loop};
    ScriptedLeagueRequests requests;
    std::vector<LeagueDataContainer> ladder;
    LeagueDataController* controller = nullptr;
};

// ---- what the player sees ----------------------------------------------------

TEST_F(LeagueScreenTest, WithoutALeagueAndWithAnEmptyLadderNothingIsRequestedAndNothingFails) {
    ladder.clear();
    Serve(std::nullopt);
    Open();
    EXPECT_EQ(requests.myLeaderboard.CallCount(), 1U);
    EXPECT_EQ(requests.DataCalls(), 0U);
    EXPECT_EQ(controller->CurrentLeagueID(), std::nullopt);
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), "");
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), "");
    for (const auto& call : parts.policy.Calls()) {
        const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                               call.exceptions.end();
        EXPECT_TRUE(call.status.IsSuccess() || tolerated) << static_cast<int>(call.status.Code());
    }
}

TEST_F(LeagueScreenTest, AnOnboardingUserSeesTheFirstLeagueOnGroupZero) {
    Serve(std::nullopt);
    Open();
    EXPECT_EQ(controller->CurrentLeagueID(), "A");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 0);
    ASSERT_EQ(requests.groupLeaderboard.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.groupLeaderboard.Calls()[0].arguments), "A");
    EXPECT_EQ(std::get<1>(requests.groupLeaderboard.Calls()[0].arguments), 0);
    EXPECT_EQ(requests.myTopPlayers.CallCount(), 0U);
    EXPECT_TRUE(Shown(kContent + "OtherLeagueRoot"));
    EXPECT_FALSE(Shown(kContent + "MyLeagueRoot"));
}

TEST_F(LeagueScreenTest, AFailedLoadGoesThroughTheStatusPolicyAndKeepsThePage) {
    Serve("B");
    Open();
    const std::string explanation = TextAt(kPages + "RewardPage/PromotionExplanationText");
    ASSERT_NE(explanation, "");
    const std::size_t calls = requests.DataCalls();
    requests.allLeagues.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    controller->TriggerLoadContent(nullptr);
    Deliver();
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(parts.policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(requests.DataCalls(), calls);
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), explanation);
    EXPECT_EQ(controller->CurrentLeagueID(), "B");
}

TEST_F(LeagueScreenTest, TheHappyPathShowsTheUsersLeagueAndGroup) {
    Serve("B");
    Open();
    EXPECT_EQ(controller->CurrentLeagueID(), "B");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 1);
    // The own group's requests, the categories in order.
    EXPECT_EQ(requests.myLeaderboard.CallCount(), 2U);
    EXPECT_EQ(requests.groupLeaderboard.CallCount(), 0U);
    ASSERT_EQ(requests.myRoundMatches.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.myRoundMatches.Calls()[0].arguments), ladder[1].CurrentRound());
    std::vector<Category> categories;
    for (const auto& call : requests.myTopPlayers.Calls()) categories.push_back(std::get<0>(call.arguments));
    EXPECT_EQ(categories, (std::vector<Category>{Category::ASSISTS, Category::GOALKEEPER_RATING, Category::GOALS,
                                                 Category::PLAYER_RATING}));
    EXPECT_EQ(std::get<0>(requests.closestSummary.Calls().at(0).arguments), "B");
    EXPECT_EQ(std::get<0>(requests.stats.Calls().at(0).arguments), "B");

    EXPECT_TRUE(Shown(kContent + "MyLeagueRoot"));
    EXPECT_FALSE(Shown(kContent + "OtherLeagueRoot"));
    EXPECT_EQ(TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "B league");
    EXPECT_TRUE(Shown(kContent + "LeagueRow/PreviousLeagueButton"));
    EXPECT_TRUE(Shown(kContent + "LeagueRow/NextLeagueButton"));
    EXPECT_EQ(BarLabels("GroupBar"), (std::vector<std::string>{Term("league/group_x", {"1"}), Term("league/group_x", {"2"})}));
    EXPECT_EQ(controller->groupScrollSnap.Get()->TargetIndex(), 1);
    EXPECT_EQ(BarLabels("RoundBar").size(), 9U);
    EXPECT_EQ(BarLabels("RoundBar").front(), Term("match/round_x", {"1"}));
    EXPECT_EQ(controller->roundScrollSnap.Get()->TargetIndex(), ladder[1].CurrentRound() - 1);
    // The averages are 0: their parts are hidden.
    EXPECT_FALSE(Shown(kContent + "AverageSkill"));
    EXPECT_FALSE(Shown(kContent + "AverageManagerLevel"));
    // Nothing in the table: the table toggle is hidden, the reward toggle shown.
    EXPECT_FALSE(Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_TRUE(Shown(kDialog + "Toggles/RewardToggle"));
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));
    EXPECT_FALSE(Shown(kRoot + "ClickBlocker"));
    // The content and the background settle on the league's own colours.
    const auto* gradient = controller->backgroundGradient.Get();
    EXPECT_EQ(gradient->Color1(), toolkit::color::ColorUtilities::HexToColor("111111"));
}

// ---- the standings -------------------------------------------------------------
// A group of ten teams "t1" ... "t10" in placement order, the user's ("me")
// at `mine`, placed `previous` before the last match; every other team kept
// its place.

class LeagueStandingsTest : public LeagueScreenTest {
protected:
    using Entry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
    static constexpr float kStep = 0.05F;

    static Entry Team(const std::string& id, std::int32_t previous, std::int32_t placement, bool mine) {
        auto response = test_kit::records::Row(id, id + " FC", 7);
        response->AssignPlacement(previous);
        response->SnapshotPlacement();
        response->AssignPlacement(placement);
        return Entry(response, ::Enum::Services::Player::Nationality::SWEDEN, 0, false, mine);
    }
    // `mine` 0: the user is not in the table.
    void ServeTable(const std::string& league, std::int32_t group, std::int32_t mine, std::int32_t previous) {
        auto entries = std::make_shared<std::vector<Entry>>();
        for (std::int32_t placement = 1; placement <= 10; ++placement) {
            const bool isMine = placement == mine;
            entries->push_back(Team(isMine ? "me" : "t" + std::to_string(placement), isMine ? previous : placement,
                                    placement, isMine));
        }
        Serve(league, group);
        requests.myLeaderboard.Serve(RequestStatus::SUCCESS, LeagueLeaderboardDataContainer(league, group, entries));
    }
    void OpenAfterAMatch(bool flag = true) {
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        if (flag) context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE, context);
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            Deliver();
            return !parts.screens.transitions.IsInTransition();
        }));
        Deliver();
    }
    engine::SceneObject& Table() { return At(kPages + "TablePage/Standings/Content"); }
    // The shown children of the table: team ids of rows, "|" for a separator.
    std::vector<std::string> Drawn() {
        std::vector<std::string> drawn;
        for (engine::SceneObject* child : Table().Children()) {
            if (!child->IsActiveSelf()) continue;
            if (auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>()) {
                const std::string name = row->teamNameText.Get()->Text();
                drawn.push_back(name.substr(0, name.size() - 3));
            } else if (child->Name().find("Spacer") == std::string::npos) {
                drawn.push_back("|");
            }
        }
        return drawn;
    }
    // The shown rows' numbers and placement colours, in order.
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        for (engine::SceneObject* child : Table().Children()) {
            auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
            if (child->IsActiveSelf() && row != nullptr) numbers.push_back(row->placementText.Get()->Text());
        }
        return numbers;
    }
    engine::SceneObject* RowOf(const std::string& id) {
        for (engine::SceneObject* parent : {&Table(), &At(kRoot + "HoverParent")}) {
            for (engine::SceneObject* child : parent->Children()) {
                auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
                if (child->IsActiveSelf() && row != nullptr && row->teamNameText.Get()->Text() == id + " FC")
                    return child;
            }
        }
        return nullptr;
    }
    bool Hovering(const std::string& id) {
        engine::SceneObject* row = RowOf(id);
        return row != nullptr && row->Parent() == &At(kRoot + "HoverParent");
    }
    bool Blocked() { return Shown(kRoot + "ClickBlocker"); }
    void Seconds(float seconds) {
        for (float t = 0.0F; t < seconds - 1e-4F; t += kStep) {
            parts.engine.Frame(platform::time::TimeSpan::FromSeconds(kStep));
            Deliver();
        }
    }
    engine::Color ColorOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::Image>()->GetColor();
    }
};

TEST_F(LeagueStandingsTest, AnEmptyTableLeavesTheStandingsToggleOffAndDrawsNoRow) {
    Serve("B");
    OpenAfterAMatch();
    EXPECT_FALSE(OnPage(kPages + "TablePage/TableToggles/StandingsToggle"));
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(controller->MyEntryIsSetup());
    Seconds(3.0F);
    EXPECT_FALSE(Blocked());
}

TEST_F(LeagueStandingsTest, WithoutTheUsersTeamThereIsNoOwnRowAndNoAnimation) {
    ServeTable("B", 1, 0, 0);
    OpenAfterAMatch();
    EXPECT_TRUE(OnPage(kPages + "TablePage/TableToggles/StandingsToggle"));
    EXPECT_EQ(Drawn().size(), 12U);
    EXPECT_FALSE(controller->MyEntryIsSetup());
    EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "");
    // The header's other rules: the own league without the own row.
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), "");
    // The table page stays closed and nothing moves.
    EXPECT_FALSE(controller->tableToggle.Get()->IsToggled());
    const auto drawn = Drawn();
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0F);
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(LeagueStandingsTest, AFailedGroupRefreshGoesThroughTheStatusPolicyAndKeepsTheTable) {
    ServeTable("B", 1, 4, 4);
    Open();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 12U);
    requests.myLeaderboard.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    controller->SwitchGroup(1);
    Deliver();
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(parts.policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(Drawn(), drawn);
    EXPECT_TRUE(controller->MyEntryIsSetup());
}

TEST_F(LeagueStandingsTest, TheTableIsColouredByZoneWithSeparatorsAtTheZonesBorders) {
    // A: no promotion (P 0, relegation from index 6); B: P 2, relegation from
    // index 7; C: P 3, no relegation.
    const struct {
        const char* league;
        std::vector<std::string> drawn;
        bool promotion;
        bool demotion;
        int promoted;
        int relegatedFrom;
    } cases[] = {
        {"A", {"t1", "t2", "t3", "t4", "t5", "me", "|", "t7", "t8", "t9", "t10"}, false, true, 0, 6},
        {"B", {"t1", "t2", "|", "t3", "t4", "t5", "me", "t7", "|", "t8", "t9", "t10"}, true, true, 2, 7},
        {"C", {"t1", "t2", "t3", "|", "t4", "t5", "me", "t7", "t8", "t9", "t10"}, true, false, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.league);
        ServeTable(c.league, 0, 6, 6);
        if (std::string(c.league) == "A") {
            Open();
        } else {
            Reload();
        }
        ASSERT_EQ(controller->CurrentLeagueID(), c.league);
        std::vector<std::string> drawn = Drawn();
        drawn.erase(std::remove(drawn.begin(), drawn.end(), std::string("me")), drawn.end());
        std::vector<std::string> expected = c.drawn;
        expected.erase(std::remove(expected.begin(), expected.end(), std::string("me")), expected.end());
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(controller->PromotionSeparator().Get() != nullptr, c.promotion);
        EXPECT_EQ(controller->DemotionSeparator().Get() != nullptr, c.demotion);
        if (auto* separator = controller->PromotionSeparator().Get()) {
            EXPECT_EQ(ColorOf(*separator), controller->promotionColor);
        }
        if (auto* separator = controller->DemotionSeparator().Get()) {
            EXPECT_EQ(ColorOf(*separator), controller->demotionColor);
        }
        int index = 0;
        for (engine::SceneObject* child : Table().Children()) {
            auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
            if (!child->IsActiveSelf() || row == nullptr) continue;
            const engine::Color expectedColor = index < c.promoted        ? controller->promotionColor
                                                : index < c.relegatedFrom ? controller->neutralColor
                                                                          : controller->demotionColor;
            EXPECT_EQ(row->placementImage.Get()->GetColor(), expectedColor) << index;
            EXPECT_EQ(controller->GetPlacementColor(index), expectedColor) << index;
            ++index;
        }
        EXPECT_EQ(index, 10);
        // The own row again in the my-position block.
        EXPECT_TRUE(controller->MyEntryIsSetup());
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "me FC");
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/Placement/PlacementText"), "6");
    }
}

TEST_F(LeagueStandingsTest, WithTheFlagTheUsersRowIsDrawnAtItsOldPlace) {
    const struct {
        const char* name;
        std::int32_t mine;
        std::int32_t previous;
        bool flag;
        std::vector<std::string> top;
    } cases[] = {
        // Keys 1, 2, 4, 5, user 6, 6: the tie keeps the received order.
        {"a climb from 5th to 3rd", 3, 5, true, {"t1", "t2", "t4", "t5", "me", "t6"}},
        // The user's key 2 ties with t2 and sorts after it.
        {"a drop from 3rd to 5th", 5, 3, true, {"t1", "t2", "me", "t3", "t4", "t6"}},
        // Key 5 ties with t5; the user stays before it.
        {"no change", 4, 4, true, {"t1", "t2", "t3", "me", "t5", "t6"}},
        {"a climb without the flag", 3, 5, false, {"t1", "t2", "me", "t4", "t5", "t6"}},
    };
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeTable("C", 0, c.mine, c.previous);
        if (!opened) {
            opened = true;
            Open();
        }
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        if (c.flag) context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
        controller->SetDataContext(context);
        Reload();
        std::vector<std::string> drawn = Drawn();
        drawn.erase(std::remove(drawn.begin(), drawn.end(), std::string("|")), drawn.end());
        drawn.resize(6);
        EXPECT_EQ(drawn, c.top);
        const auto at = std::find(c.top.begin(), c.top.end(), std::string("me")) - c.top.begin();
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/Placement/PlacementText"), std::to_string(at + 1));
    }
}

TEST_F(LeagueStandingsTest, TheClimbWaitsTwoSecondsMovesTheRowsAcrossTheSeparatorAndWiggles) {
    // C promotes 3: the promotion separator stands after index 2.
    ServeTable("C", 0, 3, 5);
    OpenAfterAMatch();
    EXPECT_TRUE(controller->tableToggle.Get()->IsToggled());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "t4", "|", "t5", "me", "t6", "t7", "t8", "t9", "t10"}));
    // Rows show their new placements until renumbered.
    EXPECT_EQ(Numbers()[4], "3");

    // The wait.
    Seconds(1.8F);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Hovering("me"));
    Seconds(0.3F);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Hovering("me"));
    // t4, third before, crosses the separator.
    EXPECT_TRUE(Hovering("t4"));

    // Frame by frame: the user's row rises on the screen, enlarged; the
    // blocker stays on until the separator's run ends.
    std::vector<float> heights;
    float largest = 1.0F;
    bool releasedWhileWiggling = false;
    bool wiggled = false;
    for (int frame = 0; frame < 40; ++frame) {
        Seconds(kStep);
        if (engine::SceneObject* me = RowOf("me"); me != nullptr && Hovering("me")) {
            heights.push_back(engine::LayoutRect::On(*me).PivotWorldPosition().y);
            largest = std::max(largest, engine::LayoutRect::On(*me).LocalScale().y);
        }
        if (controller->WiggleRotation() != 0.0F) {
            wiggled = true;
            releasedWhileWiggling |= !Blocked();
            EXPECT_FALSE(Hovering("me"));
        } else if (Hovering("t4")) {
            EXPECT_TRUE(Blocked()) << frame;
        }
    }
    ASSERT_GE(heights.size(), 2U);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    EXPECT_LT(heights.front(), heights.back());
    EXPECT_FLOAT_EQ(largest, LeagueDataController::LIST_CHANGE_ENLARGE_SIZE);
    EXPECT_TRUE(wiggled);
    // Each run releases the blocker at its own end.
    EXPECT_TRUE(releasedWhileWiggling);

    // The user third, t4 moved below the separator; renumbered.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "me", "|", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_FALSE(Blocked());
    EXPECT_FLOAT_EQ(engine::LayoutRect::On(*RowOf("me")).LocalScale().y, 1.0F);
    EXPECT_EQ(RowOf("t4")->GetComponent<views::league::LeagueLeaderboardElement>()->placementImage.Get()->GetColor(),
              controller->neutralColor);
}

TEST_F(LeagueStandingsTest, ADropAcrossBothSeparatorsMovesOneRowToEach) {
    // B: P 2, relegation from index 7; from 2nd to 9th the user crosses both.
    ServeTable("B", 1, 9, 2);
    OpenAfterAMatch();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "me", "|", "t2", "t3", "t4", "t5", "t6", "|", "t7", "t8", "t10"}));
    Seconds(2.1F);
    EXPECT_TRUE(Hovering("me"));
    EXPECT_TRUE(Hovering("t2"));
    EXPECT_TRUE(Hovering("t7"));
    Seconds(2.0F);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "|", "t3", "t4", "t5", "t6", "t7", "|", "t8", "me", "t10"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(LeagueStandingsTest, NoChangeRunsOnlyTheWiggle) {
    ServeTable("B", 1, 4, 4);
    OpenAfterAMatch();
    const auto drawn = Drawn();
    Seconds(2.05F);
    std::vector<float> turns;
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(Hovering("me"));
        if (Blocked()) turns.push_back(controller->WiggleRotation());
        Seconds(kStep);
    }
    // One full wave of a degree over 0.3 s: up, then down.
    ASSERT_GE(turns.size(), 5U);
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()), 0.5F);
    EXPECT_LT(*std::min_element(turns.begin(), turns.end()), -0.5F);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_EQ(Drawn(), drawn);
}

TEST(LeagueStandingsHiddenScale, TakesBackTheSpacingRoundedToTwoDecimals) {
    const struct {
        float spacing;
        float height;
        float scale;
    } cases[] = {
        {4.0F, 44.0F, -0.1F},    // -0.0959
        {3.0F, 25.0F, -0.12F},   // exactly -0.125: the half goes to the even 2
        {31.0F, 50.0F, -0.62F},  // exactly -0.625
        {10.0F, 40.0F, -0.25F},  // -0.255 as a float lies just short of the half
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(LeagueDataController::HiddenScale(c.spacing, c.height), c.scale) << c.spacing << "/" << c.height;
    }
}

// ---- the page ------------------------------------------------------------------

TEST_F(LeagueScreenTest, TheExplanationAndTheRewardViewsFollowTheZones) {
    const struct {
        const char* league;
        std::string explanation;
        bool promotion;
        bool demotion;
        bool previous;
        bool next;
    } rows[] = {
        // A sends two teams down into each of B's two groups.
        {"A", Term("league/promotion_explanation_remain", {"1", "6"}) + "\n" +
                  Term("league/promotion_explanation_bottom", {"4"}),
         false, true, false, true},
        {"B", Term("league/promotion_explanation_top", {"2"}) + "\n" +
                  Term("league/promotion_explanation_remain", {"3", "7"}) + "\n" +
                  Term("league/promotion_explanation_bottom", {"3"}),
         true, true, true, true},
        {"C", Term("league/promotion_explanation_top", {"3"}) + "\n" +
                  Term("league/promotion_explanation_remain", {"4", "10"}),
         true, false, true, false},
    };
    Serve("A", 0);
    Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.league);
        ASSERT_EQ(controller->CurrentLeagueID(), row.league);
        EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), row.explanation);
        EXPECT_EQ(OnPage(kPages + "RewardPage/PromotionReward"), row.promotion);
        EXPECT_TRUE(OnPage(kPages + "RewardPage/NeutralReward"));
        EXPECT_EQ(OnPage(kPages + "RewardPage/DemotionReward"), row.demotion);
        EXPECT_EQ(Shown(kContent + "LeagueRow/PreviousLeagueButton"), row.previous);
        EXPECT_EQ(Shown(kContent + "LeagueRow/NextLeagueButton"), row.next);
        controller->NextLeague();
        Finish();
    }
}

TEST_F(LeagueScreenTest, ALonelyLeagueExplainsOnlyTheMiddleAndHasAnEmptyGroupBar) {
    ladder = views::league::LeagueViewsTest::Ladder({{"X", 0}});
    Serve("X", 0);
    Open();
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"),
              Term("league/promotion_explanation_remain", {"1", "10"}));
    EXPECT_FALSE(OnPage(kPages + "RewardPage/PromotionReward"));
    EXPECT_FALSE(OnPage(kPages + "RewardPage/DemotionReward"));
    EXPECT_TRUE(BarLabels("GroupBar").empty());
    EXPECT_FALSE(Shown(kContent + "LeagueRow/PreviousLeagueButton"));
    EXPECT_FALSE(Shown(kContent + "LeagueRow/NextLeagueButton"));
}

TEST_F(LeagueScreenTest, TheLastRoundLeavesTheRoundBarsTarget) {
    Serve("B");
    Open();
    auto* snap = controller->roundScrollSnap.Get();
    snap->SetTarget(2, true);
    // Round 10 has no button (nine for ten rounds).
    controller->SwitchRound(10);
    Deliver();
    controller->RefreshLeagueVisuals();
    // A redraw with round 10 keeps the earlier target.
    EXPECT_EQ(controller->CurrentLeagueRound(), 10);
    EXPECT_EQ(snap->TargetIndex(), 2);
    ASSERT_FALSE(requests.myRoundMatches.Calls().empty());
    EXPECT_EQ(std::get<0>(requests.myRoundMatches.Calls().back().arguments), 10);
}

TEST_F(LeagueScreenTest, TheHeaderFollowsTheShownLeague) {
    const auto cash = [&](std::size_t league, std::size_t count) {
        const auto& rewards = *ladder[league].PlacementRewards();
        std::vector<std::int64_t> first(rewards.begin(), rewards.begin() + static_cast<std::ptrdiff_t>(count));
        return shell::text::StringUtilities::GetCurrencyString(shell::text::StringUtilities::GameCurrencyType::CASH,
                                                               client_data::values::VKDRange(first));
    };
    requests.closestSummary.Serve(RequestStatus::SUCCESS, Summary("B", 3, 4));
    Serve("B");
    Open();
    // The own league, the own row not drawn here: no header.
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), "");
    EXPECT_FALSE(Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_FALSE(Shown(kContent + "Header/SeasonRecord"));

    // Below: the reward of being promoted into the league above.
    controller->NextLeague();
    Finish();
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), Term("league/promotional_reward"));
    EXPECT_TRUE(Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_EQ(TextAt(kContent + "Header/PromotionRewardText"), cash(1, 2));
    EXPECT_FALSE(Shown(kContent + "Header/SeasonRecord"));

    // Above, with a season there: the record; the header keeps its text.
    controller->PreviousLeague();
    Finish();
    controller->PreviousLeague();
    Finish();
    ASSERT_EQ(controller->CurrentLeagueID(), "A");
    EXPECT_FALSE(Shown(kContent + "Header/PromotionRewardText"));
    EXPECT_TRUE(Shown(kContent + "Header/SeasonRecord"));
    EXPECT_EQ(TextAt(kContent + "Header/SeasonRecord/WinsText"), "7");
    EXPECT_EQ(TextAt(kContent + "Header/SeasonRecord/LossesText"), "2");
    EXPECT_EQ(TextAt(kContent + "Header/SeasonRecord/DrawsText"), "1");
}

TEST_F(LeagueScreenTest, ACategoryOfThreeShowsThreeWidgetsAndTwoSpacersAndMarksTheUsersPlayerSeen) {
    const client_data::league::PlayerConfigRecord config{
        std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig())};
    auto mine = test_kit::player_data::Player("p-mine", "me", "Ann", "Lee");
    test_kit::player_data::GiveSkills(*mine, 60.0);
    auto players = std::make_shared<std::vector<LeagueTopPlayerEntryDataContainer>>();
    players->emplace_back(config, mine, nullptr, "Mine FC", Category::PLAYER_RATING);
    for (const char* guid : {"p2", "p3"}) {
        players->emplace_back(config, client_data::team::containers::TeamJerseyDataContainer{}, 9, "Bo", "Kim",
                              "Lions", ::Enum::Services::Player::Nationality::WALES,
                              std::vector<LeagueTopPlayerEntryDataContainer::SidedPlayingPosition>{}, 60, 7.5F, guid);
    }
    requests.myTopPlayers.Serve(RequestStatus::SUCCESS, LeagueTopPlayerCategoryDataContainer(50, players));
    Serve("B");
    Open();
    const std::string list = kPages + "TablePage/Statistics/MVPs/List";
    EXPECT_TRUE(OnPage(kPages + "TablePage/Statistics/MVPs"));
    EXPECT_EQ(controller->mvpPool.UsedObjectCount(), 3);
    EXPECT_EQ(controller->mvpSpacerPool.UsedObjectCount(), 2);
    EXPECT_EQ(ShownChildren(list), 5U);
    EXPECT_TRUE(Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_TRUE(OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
    // Every category answered the same list: one mark per category drawn.
    const auto seen = [] { return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON()); };
    EXPECT_EQ(seen(), (PreferenceIdentifiers::TextList(4, "p-mine")));
    controller->RefreshStatsVisuals();
    EXPECT_EQ(seen().size(), 8U);
}

TEST_F(LeagueScreenTest, TheRoundMatchesPageShowsTheRoundsDateAndItsMatches) {
    const auto start = test_kit::league::kSeasonStart + platform::time::TimeSpan::FromMinutes(120);
    auto matches = std::make_shared<std::vector<RoundMatchDataContainer>>();
    for (const char* id : {"m1", "m2"}) {
        matches->emplace_back(id, ::Enum::Services::Match::MatchState::PLANNED, true, start,
                              test_kit::player_data::Team("home", "Home FC"),
                              test_kit::player_data::Team("away", "Away FC"), false, nullptr);
    }
    requests.myRoundMatches.Serve(RequestStatus::SUCCESS, matches);
    Serve("B");
    Open();
    EXPECT_TRUE(OnPage(kPages + "TablePage/TableToggles/RoundMatchesToggle"));
    EXPECT_EQ(TextAt(kPages + "TablePage/RoundMatches/RoundDateText"), shell::formats::DateFormats::MonthDay(start));
    EXPECT_EQ(controller->roundMatchPool.UsedObjectCount(), 2);
    EXPECT_EQ(controller->roundMatchSeparatorPool.UsedObjectCount(), 3);
    EXPECT_FALSE(OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
}

// ---- paging --------------------------------------------------------------------------

TEST_F(LeagueScreenTest, ASecondQuickPressIsIgnoredWhileTheSlideRuns) {
    Serve("B");
    Open();
    parts.pointer.Tap(kContent + "LeagueRow/NextLeagueButton");
    ASSERT_EQ(controller->CurrentLeagueID(), "C");
    // While its data is on the way...
    const std::size_t sent = requests.DataCalls();
    controller->NextLeague();
    controller->PreviousLeague();
    EXPECT_EQ(requests.DataCalls(), sent);
    Frames(1);
    // ... and while it slides.
    ASSERT_TRUE(controller->contentDownTweener.IsRunning());
    const std::size_t calls = requests.DataCalls();
    controller->NextLeague();
    controller->PreviousLeague();
    EXPECT_EQ(requests.DataCalls(), calls);
    EXPECT_EQ(controller->CurrentLeagueID(), "C");
    Finish();
    EXPECT_EQ(TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "C league");
}

TEST_F(LeagueScreenTest, PagingBackRestoresTheUsersGroupAndOtherLeaguesOpenOnGroupZero) {
    Serve("B");
    Open();
    const struct {
        int modifier;
        const char* league;
        std::int32_t group;
        std::size_t index;
    } steps[] = {{1, "C", 0, 2}, {-1, "B", 1, 1}, {-1, "A", 0, 0}, {-1, "A", 0, 0}, {1, "B", 1, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.league);
        if (step.modifier > 0) {
            controller->NextLeague();
        } else {
            controller->PreviousLeague();
        }
        Finish();
        EXPECT_EQ(controller->CurrentLeagueID(), step.league);
        EXPECT_EQ(controller->CurrentLeagueGroup(), step.group);
        EXPECT_EQ(controller->CurrentLeagueRound(), ladder[step.index].CurrentRound());
    }
    // The own group asks the own requests, another group the league's.
    ASSERT_FALSE(requests.groupLeaderboard.Calls().empty());
    EXPECT_EQ(std::get<0>(requests.groupLeaderboard.Calls().back().arguments), "A");
}

TEST_F(LeagueScreenTest, AFailedSlideKeepsTheShownLeague) {
    Serve("B");
    Open();
    requests.groupLeaderboard.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    controller->NextLeague();
    Finish();
    EXPECT_EQ(controller->CurrentLeagueID(), "B");
    EXPECT_EQ(TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "B league");
    // Paging works again afterwards.
    requests.groupLeaderboard.Serve(RequestStatus::SUCCESS);
    controller->PreviousLeague();
    Finish();
    EXPECT_EQ(controller->CurrentLeagueID(), "A");
}

TEST_F(LeagueScreenTest, AVoidLeagueShowsEmptyPagesWithoutARequest) {
    ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"V", 0}}, false, {}, {"V"});
    ASSERT_TRUE(ladder[1].IsVoidLeague());
    Serve("A", 0);
    Open();
    const std::size_t calls = requests.DataCalls();
    controller->NextLeague();
    Finish();
    EXPECT_EQ(controller->CurrentLeagueID(), "V");
    EXPECT_EQ(requests.DataCalls(), calls);
    EXPECT_FALSE(Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_FALSE(OnPage(kPages + "TablePage/TableToggles/StatisticsToggle"));
    EXPECT_FALSE(OnPage(kPages + "TablePage/TableToggles/RoundMatchesToggle"));
    // The round switch of a void league answers an empty round at once.
    controller->SwitchRound(2);
    EXPECT_EQ(requests.DataCalls(), calls);
}

TEST_F(LeagueScreenTest, TheBackgroundBlendsBetweenTheLeaguesWhileSliding) {
    Serve("B");
    Open();
    controller->NextLeague();
    const engine::Color from = toolkit::color::ColorUtilities::HexToColor("111111");
    const engine::Color to = toolkit::color::ColorUtilities::HexToColor("334455");
    const struct {
        float value;
        float blend;
    } samples[] = {{0.0F, 0.0F}, {0.5F, 0.25F}, {1.0F, 0.5F}, {2.0F, 1.0F}, {3.0F, 1.0F}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.value);
        controller->TweenRootContentContainerUp(sample.value);
        const engine::Color shown = controller->backgroundGradient.Get()->Color1();
        EXPECT_NEAR(shown.r, from.r + (to.r - from.r) * sample.blend, 1e-5);
        EXPECT_NEAR(shown.b, from.b + (to.b - from.b) * sample.blend, 1e-5);
        const auto* rect = controller->rootContentContainer.Get();
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, sample.value + 1.0F);
        controller->TweenRootContentContainerDown(sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, -sample.value);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1.0F - sample.value);
    }
}

// ---- the info dialog -------------------------------------------------------------------

TEST_F(LeagueScreenTest, TheTogglesChooseTheDialogsPage) {
    Serve("B");
    Open();
    const auto table = controller->tableToggle;
    const auto reward = controller->rewardToggle;
    const struct {
        bool table;
        bool reward;
        int page;
        float height;
    } rows[] = {{true, false, 1, 1948.0F}, {true, true, 2, 1948.0F}, {false, true, 2, 1948.0F}, {false, false, 0, 304.0F}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        table.Get()->Set(row.table, true);
        reward.Get()->Set(row.reward, true);
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            return !controller->infoDialogContentAlphaTweener.IsRunning() &&
                   !controller->infoDialogResizeTweener.IsRunning() && !controller->infoDialogPageRoot.Get()->IsSliding();
        }));
        EXPECT_EQ(ShownPage(), row.page);
        EXPECT_FLOAT_EQ(*controller->infoDialogLayout.Get()->PreferredHeight(), row.height);
        EXPECT_FLOAT_EQ(controller->infoDialogContentGroup.Get()->Opacity(), 1.0F);
    }
}

TEST_F(LeagueScreenTest, TheDialogsHeightFollowsTheTweenClampedAtBothEnds) {
    Serve("B");
    Open();
    const struct {
        float value;
        float height;
    } rows[] = {{-0.5F, 304.0F}, {0.0F, 304.0F}, {0.5F, 1126.0F}, {1.0F, 1948.0F}, {1.5F, 1948.0F}};
    for (const auto& row : rows) {
        controller->TweenInfoDialogHeight(row.value);
        EXPECT_FLOAT_EQ(*controller->infoDialogLayout.Get()->PreferredHeight(), row.height) << row.value;
    }
    // The dialog's own alpha follows its tween while the own row is not drawn.
    controller->TweenInfoDialogAlpha(0.25F);
    EXPECT_FLOAT_EQ(controller->infoDialogGroup.Get()->Opacity(), 0.25F);
}

// ---- the season-end panel ------------------------------------------------------------------

TEST_F(LeagueScreenTest, AFirstVisitStoresTheSeasonAndTheNextSeasonShowsThePanelOnce) {
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE();
    requests.lastSummary.Serve(RequestStatus::SUCCESS, Summary("B", 3, 2));
    Serve("B");
    Open();
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), 3);

    const struct {
        std::int64_t season;
        bool shown;
    } visits[] = {{4, true}, {4, false}, {5, true}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.season);
        requests.lastSummary.Serve(RequestStatus::SUCCESS, Summary("B", visit.season, 2));
        Reload();
        EXPECT_EQ(controller->ShowEndOfSeasonAnimation(), visit.shown);
        EXPECT_EQ(Shown(kRoot + "SeasonEndPanel"), visit.shown);
        EXPECT_EQ(PreferenceUtilities::GetPreference(key), visit.season);
    }
}

TEST_F(LeagueScreenTest, ThePanelsHeadersFollowThePlacementsZone) {
    // B: promotion places 1 and 2, relegation from 8 on (groups of ten).
    const struct {
        const char* league;
        std::int64_t placement;
        const char* header;
        const char* subHeader;
    } rows[] = {
        {"B", 1, "league/congratulations", "league/promoted"},
        {"B", 2, "league/congratulations", "league/promoted"},
        {"B", 3, "league/keep_on_fighting", "league/remained"},
        {"B", 7, "league/keep_on_fighting", "league/remained"},
        {"B", 8, "league/keep_on_fighting", "league/demoted"},
        {"B", 0, "league/keep_on_fighting", "league/remained"},
        {"Z", 1, "league/keep_on_fighting", "league/remained"},
    };
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE(), 0);
    Serve("B");
    requests.lastSummary.Serve(RequestStatus::SUCCESS, Summary("B", 1, 1, 1500000));
    Open();
    std::int64_t season = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.league) + " " + std::to_string(row.placement));
        requests.lastSummary.Serve(RequestStatus::SUCCESS,
                                              Summary(row.league, ++season, row.placement, 1500000));
        Reload();
        ASSERT_TRUE(controller->ShowEndOfSeasonAnimation());
        EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/HeaderText"), Term(row.header));
        EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/SubHeaderText"), Term(row.subHeader));
        EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/PlacementText"),
                  Term("league/ended_on_position", {std::to_string(row.placement)}));
        EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/RewardText"), "1.5M");
    }
}

TEST_F(LeagueScreenTest, LeavingTheSeasonRewardPlaysTheClipOnceAndStopsOnItsLastFrame) {
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE(), 1);
    requests.lastSummary.Serve(RequestStatus::SUCCESS, Summary("B", 2, 1));
    Serve("B");
    Open();
    ASSERT_TRUE(Shown(kRoot + "SeasonEndPanel"));
    auto* animator = controller->leagueAnimationController.Get();
    EXPECT_FALSE(animator->IsEnabled());
    parts.pointer.Tap(kRoot + "SeasonEndPanel/LeaveButton");
    Frames(1);
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    ASSERT_TRUE(parts.engine.RunUntil([&] { return !animator->IsEnabled(); }));
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).normalizedTime, 1.0F);
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));
    Frames(3);
    EXPECT_FALSE(animator->IsEnabled());
}

// ---- hooks ----------------------------------------------------------------------------------

TEST_F(LeagueScreenTest, TheFirstViewEverIsLoggedOnce) {
    Serve("B");
    Open();
    controller->TriggerTransitionedTo();
    std::size_t logged = 0;
    for (const auto& line : log.All()) logged += line == "Analytics - Event league_Viewed" ? 1 : 0;
    EXPECT_EQ(logged, 1U);
    EXPECT_TRUE(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE()));
}

TEST_F(LeagueScreenTest, TheTutorialExplainsTheLeagueWithItsHeaderAndASkipButton) {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialLoopState;
    using guided_content::tutorial::TutorialLoopType;
    using guided_content::tutorial::TutorialState;
    auto& tutorials = *parts.managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& highlighter = *parts.engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    parts.events.OnLogOut.Trigger();
    tutorials.SetupState(TutorialLoopType::EXPLAIN_PROMOTION, TutorialLoopState::FORCED_ACTIVE, false, 0);
    TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::EXPLAIN_PROMOTION, loop));
    loop->Activate();
    loop->SubStateIndex =
        loop->GetIndexOfSubState(framework::core::identifiers::TutorialStateIdentifiers::ExplainPromotion::LEAGUE());
    Serve("B");
    Open();
    controller->TriggerTutorialStateRefresh();
    parts.engine.RunFrames(1);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Text"), Term("tutorial/new/explain_league/league_generic"));
    EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Header/Text"), Term("general/league"));
    EXPECT_TRUE(Shown("Highlighter/Overlay/Tooltip/Buttons/SkipButton"));
}


// ---- against the services ------------------------------------------------------
// The screen over the data layer's own requests, against the loopback
// services of the league request fixture: group leagues G1, G2 and G3 (two
// groups), void leagues V1 and V2, the qualification league Q; 14 rounds a
// season. The user plays G3, group 1, with u1 and u2; every read
// not served answers "not found".

class LeagueScreenServiceTest : public client_data::league::test::LeagueRequestsTest {
protected:
    using SceneType = framework::core::scene_type::SceneType;
    static constexpr std::int32_t MY_GROUP = 1;

    void SetUp() override {
        LeagueRequestsTest::SetUp();
        UseTracker({test_kit::league::GroupEntry("G1", 2), test_kit::league::GroupEntry("G2", 3),
                    test_kit::league::GroupEntry("G3", 3, 2)});
        ShapeLadder();
        // Of the table's cash with skill tiers, which the top players' rows read.
        ServeTieredPlayerDocument();
        // Colours as hex: the kit's "<id>1111" are none.
        int shade = 1;
        for (const auto& definition : *documents.league->Leagues) {
            definition->PrimaryColor = std::string(6, static_cast<char>('0' + shade));
            definition->SecondaryColor = std::string(6, static_cast<char>('0' + shade + 1));
            ++shade;
        }
        ServeLeagueDocument();
        service.SetDefault(test_kit::routing::StatusEnvelope(704));
        config.Answer<::Config::SimulatorConfig>(
            ::Config::SimulatorConfig::GetResponseFromValue(test_kit::player_data::IdentityEnergySimulator()));
        config.Answer<::Config::ClubConfig>(::Config::ClubConfig::GetResponseFromValue(test_kit::league::ArenaClub()));
        config.Answer<::Config::RewardTrackConfig>(
            ::Config::RewardTrackConfig::GetResponseFromValue(test_kit::league::ManagerLevelTiers()));
        parts.managers.AddComponent<LocalizationManager>();
        parts.engine.Engine().RegisterScene("LEAGUE", BuildLeagueScene);
        const auto load = parts.engine.Engine().LoadSceneAdditive("LEAGUE");
        ASSERT_TRUE(parts.engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<LeagueDataController>(parts.engine.Engine(), "LEAGUE:Root");
        ASSERT_NE(controller, nullptr);
    }
    // Before the league document is first read.
    virtual void ShapeLadder() {}
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        ::Config::SimulatorConfig::Clear();
        ::Config::ClubConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        LeagueRequestsTest::TearDown();
    }

    // The user's group of G3: u1, me, u2.
    void ServeMyGroup() {
        const auto inGroup = [](::Message::Services::Team::TeamLeagueData& league) { league.CurrentGroup = MY_GROUP; };
        client_data::league::test::kit::Schedule schedule;
        for (const std::string& id : {Id("u1"), Me(), Id("u2")}) {
            StoreTeam(id, "G3", false, inGroup);
            schedule.users.push_back(client_data::league::test::kit::LeagueUser(id));
        }
        schedule.rounds = {{{"M-1", client_data::league::test::kit::kSeasonStart}}};
        ServeLeagues(client_data::league::test::GROUP_LEAGUE_PATH,
                     std::vector{client_data::league::test::kit::GroupLeague("G3", MY_GROUP, client_data::league::test::SEASON,
                                                                            schedule)});
    }
    // Frames until nothing runs, the answers delivered and no slide left.
    void Settle() {
        int quiet = 0;
        EXPECT_TRUE(parts.engine.RunUntil([&] {
            loop.Pump().Tick();
            const bool idle = !parts.screens.transitions.IsInTransition() && client_data::tracker::RunningRequestCount() == 0 &&
                              !controller->contentUpTweener.IsRunning() && !controller->contentDownTweener.IsRunning();
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        })) << "transition " << parts.screens.transitions.IsInTransition() << " running "
            << client_data::tracker::RunningRequestCount();
    }
    void Open() {
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE);
        Settle();
    }
    void Reload() {
        controller->TriggerLoadContent(nullptr);
        Settle();
        controller->TriggerSceneStateChanged(true);
    }
    std::size_t Reads() const { return service.RequestCount(); }
    // The leagues whose group tables were read, in order (repeats kept).
    std::vector<std::string> TableLeagues() const {
        std::vector<std::string> leagues;
        const std::string key = "\"leagueidentifier\":\"";
        for (const std::string& body : Bodies(client_data::league::test::GROUP_LEAGUE_PATH)) {
            const std::size_t at = body.find(key);
            if (at == std::string::npos) continue;
            const std::size_t from = at + key.size();
            leagues.push_back(body.substr(from, body.find('"', from) - from));
        }
        return leagues;
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(parts.engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(parts.engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Every call of the status policy accepted: a success or a tolerated code.
    void ExpectNothingFailed() {
        for (const auto& call : parts.policy.Calls()) {
            const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                                   call.exceptions.end();
            EXPECT_TRUE(call.status.IsSuccess() || tolerated) << static_cast<int>(call.status.Code());
        }
    }

    ScreenParts parts{loop};
    LeagueDataController* controller = nullptr;
};

// In qualification (no league id of the user's), with no group and no void league.
class LeagueScreenEmptyLadderTest : public LeagueScreenServiceTest {
protected:
    void ShapeLadder() override {
        StoreTeam(Me(), "Q");
        UseTracker({});
        std::erase_if(*documents.league->Leagues, [](const auto& definition) { return definition->Identifier != "Q"; });
        documents.league->VoidLeagues->clear();
    }
};

TEST_F(LeagueScreenEmptyLadderTest, WithoutALeagueAndWithAnEmptyLadderNothingIsRequestedAndNothingFails) {
    Open();
    EXPECT_EQ(controller->CurrentLeagueID(), std::nullopt);
    EXPECT_EQ(controller->LeagueCount(), 0);
    EXPECT_EQ(Calls(client_data::league::test::GROUP_LEAGUE_PATH), 0U);
    EXPECT_EQ(Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G1"), 0U);
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), "");
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), "");
    EXPECT_FALSE(parts.policy.Calls().empty());
    ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, AnOnboardingUserSeesTheFirstLeagueOnGroupZero) {
    StoreTeam(Me(), "Q");
    Open();
    EXPECT_EQ(controller->CurrentLeagueID(), "G1");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 0);
    const std::vector<std::string> tables = TableLeagues();
    EXPECT_FALSE(tables.empty());
    EXPECT_TRUE(std::all_of(tables.begin(), tables.end(), [](const std::string& id) { return id == "G1"; }));
    EXPECT_EQ(Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G1"), 1U);
    EXPECT_TRUE(Shown(kContent + "OtherLeagueRoot"));
    EXPECT_FALSE(Shown(kContent + "MyLeagueRoot"));
    ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, TheHappyPathShowsTheUsersLeagueAndGroupAndPagesByTaps) {
    ServeMyGroup();
    Open();
    ExpectNothingFailed();
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
    // Group leagues and void leagues; the qualification league is left out.
    EXPECT_EQ(controller->LeagueCount(), 5);
    EXPECT_EQ(controller->MyLeagueIndex(), 2);
    EXPECT_EQ(Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G3"), 1U);
    EXPECT_TRUE(Shown(kContent + "MyLeagueRoot"));
    EXPECT_FALSE(Shown(kContent + "OtherLeagueRoot"));
    EXPECT_EQ(TextAt(kContent + "LeagueRow/LeagueEmblem/Name"), "League G3");
    EXPECT_TRUE(Shown(kContent + "LeagueRow/PreviousLeagueButton"));
    EXPECT_TRUE(Shown(kContent + "LeagueRow/NextLeagueButton"));
    EXPECT_EQ(controller->groupButtonPool.UsedObjectCount(), 2);
    EXPECT_EQ(controller->groupScrollSnap.Get()->TargetIndex(), MY_GROUP);
    EXPECT_EQ(controller->roundButtonPool.UsedObjectCount(), static_cast<int>(client_data::league::test::ROUNDS) - 1);
    const std::string explanation = TextAt(kPages + "RewardPage/PromotionExplanationText");
    EXPECT_NE(explanation, "");
    EXPECT_TRUE(Shown(kDialog + "Toggles/RewardToggle"));
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));

    // A void league below: empty pages, nothing read.
    const std::size_t reads = Reads();
    parts.pointer.Tap(kContent + "LeagueRow/NextLeagueButton");
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "V1");
    EXPECT_EQ(Reads(), reads);
    EXPECT_FALSE(Shown(kDialog + "Toggles/TableToggle"));
    EXPECT_FALSE(Shown(kContent + "MyLeagueRoot"));

    // Back on the user's league: the user's group again.
    parts.pointer.Tap(kContent + "LeagueRow/PreviousLeagueButton");
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), explanation);

    // Another league opens on group 0, read by its id.
    parts.pointer.Tap(kContent + "LeagueRow/PreviousLeagueButton");
    Settle();
    EXPECT_EQ(controller->CurrentLeagueID(), "G2");
    EXPECT_EQ(controller->CurrentLeagueGroup(), 0);
    ASSERT_FALSE(TableLeagues().empty());
    EXPECT_EQ(TableLeagues().back(), "G2");
    EXPECT_EQ(Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G2"), 1U);
    EXPECT_TRUE(Shown(kContent + "OtherLeagueRoot"));
    ExpectNothingFailed();
}

TEST_F(LeagueScreenServiceTest, AfterALeagueMatchTheOwnRowIsFoundAndTheTableAnimates) {
    ServeMyGroup();
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
    parts.screens.transitions.TransitionToScene(SceneType::LEAGUE, context);
    Settle();
    ExpectNothingFailed();
    // The group's three teams, the user's row among them and in the my-position block.
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 3);
    EXPECT_TRUE(controller->standingsToggle.Get()->Object().IsActiveSelf());
    ASSERT_TRUE(controller->MyEntryIsSetup());
    EXPECT_NE(TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "");
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"),
              Term("match/league_game_x_of_y", {std::to_string(controller->CurrentLeagueRound()),
                                                std::to_string(client_data::league::test::ROUNDS)}));
    EXPECT_TRUE(controller->tableToggle.Get()->IsToggled());
    // The run holds the blocker and lets it go at its end.
    bool blocked = false;
    for (int frame = 0; frame < 80; ++frame) {
        parts.engine.Frame(platform::time::TimeSpan::FromSeconds(0.05));
        loop.Pump().Tick();
        blocked |= Shown(kRoot + "ClickBlocker");
    }
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(Shown(kRoot + "ClickBlocker"));
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 3);
}

TEST_F(LeagueScreenServiceTest, AFailedLoadGoesThroughTheStatusPolicyAndKeepsThePage) {
    ServeMyGroup();
    Open();
    const std::string explanation = TextAt(kPages + "RewardPage/PromotionExplanationText");
    ASSERT_NE(explanation, "");
    const std::size_t statsReads = Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G3");
    // The ladder's document fails.
    ::Config::LeagueConfig::Clear();
    config.Reply<::Config::LeagueConfig>(test_kit::http::Reply{.status = 503});
    controller->TriggerLoadContent(nullptr);
    Settle();
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(client_data::league::test::Code(parts.policy.Calls().back().status), 503);
    EXPECT_EQ(Calls(test_kit::league::GET_LEAGUE_STATS_PATH + "G3"), statsReads);
    EXPECT_EQ(TextAt(kPages + "RewardPage/PromotionExplanationText"), explanation);
    EXPECT_EQ(controller->CurrentLeagueID(), "G3");
    EXPECT_EQ(controller->CurrentLeagueGroup(), MY_GROUP);
}


TEST_F(LeagueScreenServiceTest, ASeasonNotSeenYetShowsTheSeasonEndPanelOnce) {
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE();
    ServeMyGroup();
    // Last season: first of G3, 1.5M of bonus.
    service.Route(test_kit::league::GET_SEASON_SUMMARY_PATH,
                  test_kit::player_data::Answer(std::vector{test_kit::league::SeasonSummary(Me(), 1, "G3", 1, 1500000)}));
    Open();
    // A first visit counts the season as seen.
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), 1);

    // Seen last in the season before.
    PreferenceUtilities::SetPreference(key, 0);
    Reload();
    ASSERT_TRUE(controller->ShowEndOfSeasonAnimation());
    EXPECT_TRUE(Shown(kRoot + "SeasonEndPanel"));
    EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/HeaderText"), Term("league/congratulations"));
    EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/SubHeaderText"), Term("league/promoted"));
    EXPECT_EQ(TextAt(kRoot + "SeasonEndPanel/RewardText"), "1.5M");
    EXPECT_EQ(PreferenceUtilities::GetPreference(key), 1);

    Reload();
    EXPECT_FALSE(controller->ShowEndOfSeasonAnimation());
    EXPECT_FALSE(Shown(kRoot + "SeasonEndPanel"));
}


TEST_F(LeagueScreenServiceTest, ACategoryOfThreeShowsThreeWidgetsAndTwoSpacersAndMarksTheUsersPlayerSeen) {
    ServeMyGroup();
    const auto player = [&](const char* id, const std::string& owner) {
        auto record = test_kit::player_data::Player(Id(id), owner, "First", id);
        test_kit::player_data::GiveSkills(*record, 50);
        return record;
    };
    // Every category answers the same three, one of them the user's.
    service.Route("/api/player/getseasonrecordsleaderboard",
                  test_kit::player_data::Answer(std::vector{player("p1", Id("u2")), player("p2", Me()), player("p3", Id("u1"))}));
    Open();
    ExpectNothingFailed();
    EXPECT_EQ(controller->mvpPool.UsedObjectCount(), 3);
    EXPECT_EQ(controller->mvpSpacerPool.UsedObjectCount(), 2);
    EXPECT_EQ(controller->goalkeeperPool.UsedObjectCount(), 3);
    EXPECT_TRUE(Shown(kDialog + "Toggles/TableToggle"));
    // One mark per category drawn.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON()),
              (PreferenceIdentifiers::TextList(4, Id("p2"))));
}

}  // namespace
}  // namespace game::screens::league

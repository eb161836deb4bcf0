// The home screen over scripted requests: its refresh with no data, with a
// failed request and on its happy path, and when the next full refresh is due.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/home/home_data_controller.h"
#include "game/screens/home/home_scene.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/league/league_views_fixture.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/config/club/club_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::home::test {
namespace {

using client_data::match::records::UpcomingMatchDataContainer;
using client_data::league::LeagueDataContainer;
using client_data::onboarding::QualificationRoundDataContainer;
using client_data::onboarding::QualificationRoundState;
using client_data::rewards::records::SeasonPassDataContainer;
using Rounds = HomeScreenRequests::Qualification::RoundList;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using Facility = HomeScreenRequests::Facility;
using FacilityType = HomeScreenRequests::FacilityType;
using SceneType = framework::core::scene_type::SceneType;

const std::string kRoot = "HOME:Root/";
const std::string kContent = kRoot + "Content/";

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

    Request request;
    RequestStatus status = RequestStatus::SUCCESS;
    Result result{};
    std::size_t answered = 0;
};

// The screen's requests as scripted ones, bound while this lives.
struct ScriptedHomeRequests {
    Served<Facility, FacilityType> arena{"RequestGetFacilityInMyTeam"};
    Served<std::int32_t> preparation{"RequestGetPreparation"};
    Served<SeasonPassDataContainer> seasonPass{"RequestGetSeasonPass"};
    Served<UpcomingMatchDataContainer, bool> upcomingMatch{"RequestGetUpcomingMatch"};
    Served<LeagueDataContainer> league{"RequestGetLeagueInMyTeam"};
    Served<LeagueDataContainer> nextLeague{"RequestGetMyNextLeague"};
    Served<client_data::league::LeagueSeasonSummaryDataContainer> seasonSummary{"RequestGetCurrentLeagueSeasonSummary"};
    Served<DateTime> leagueEndTime{"RequestGetConfigLeagueEndTime"};
    Served<float> endPadding{"RequestGetConfigEndOfSeasonPaddingSeconds"};
    Served<Rounds> rounds{"RequestGetQualificationRounds"};
    Served<void> claim{"RequestClaimNextQualificationMatchReward"};
    Served<HomeScreenRequests::Challenges::InfoArray> challenges{"RequestGetChallenges"};

    ScriptedHomeRequests() {
        auto requests = std::make_shared<HomeScreenRequests>();
        requests->RequestGetFacilityInMyTeam = arena.request;
        requests->RequestGetPreparation = preparation.request;
        requests->RequestGetSeasonPass = seasonPass.request;
        requests->RequestGetUpcomingMatch = upcomingMatch.request;
        requests->RequestGetLeagueInMyTeam = league.request;
        requests->RequestGetMyNextLeague = nextLeague.request;
        requests->RequestGetCurrentLeagueSeasonSummary = seasonSummary.request;
        requests->RequestGetConfigLeagueEndTime = leagueEndTime.request;
        requests->RequestGetConfigEndOfSeasonPaddingSeconds = endPadding.request;
        requests->RequestGetQualificationRounds = rounds.request;
        requests->RequestClaimNextQualificationMatchReward = claim.request;
        requests->RequestGetChallenges = challenges.request;
        previous = HomeScreenRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedHomeRequests() { HomeScreenRequestsBinding::Bind(std::move(previous)); }
    ScriptedHomeRequests(const ScriptedHomeRequests&) = delete;
    ScriptedHomeRequests& operator=(const ScriptedHomeRequests&) = delete;

    bool AnswerAll() {
        bool any = arena.AnswerAll();
        any |= preparation.AnswerAll();
        any |= seasonPass.AnswerAll();
        any |= upcomingMatch.AnswerAll();
        any |= league.AnswerAll();
        any |= nextLeague.AnswerAll();
        any |= seasonSummary.AnswerAll();
        any |= leagueEndTime.AnswerAll();
        any |= endPadding.AnswerAll();
        any |= rounds.AnswerAll();
        any |= claim.AnswerAll();
        any |= challenges.AnswerAll();
        return any;
    }

    std::shared_ptr<const HomeScreenRequests> previous;
};

class HomeScreenTest : public ::testing::Test {
protected:
    HomeScreenTest() {
        managers.AddComponent<shell::localization::LocalizationManager>();
        engine.Engine().RegisterScene("HOME", BuildHomeScene);
        const auto load = engine.Engine().LoadSceneAdditive("HOME");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<HomeDataController>(engine.Engine(), "HOME:Root");
        // No upcoming match: the data layer's answer for a user between matches.
        requests.upcomingMatch.Serve(RequestStatus::SUCCESS);
    }

    void Open() {
        screens.transitions.TransitionToScene(SceneType::HOME);
        ASSERT_TRUE(engine.RunUntil([&] {
            Deliver();
            return !screens.transitions.IsInTransition();
        }));
        Deliver();
    }
    void Refresh() {
        controller->RefreshEverything();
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
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    static Facility Arena(std::uint32_t level) {
        const client_data::facilities::ClubConfigs configs{
            ::Config::ClubConfig::FromResponse(*test_kit::player_data::ClubWithArenaLevels())};
        return Facility(configs, FacilityType::ARENA, test_kit::player_data::Club("club", {.arena = level})->ArenaFacility,
                        {});
    }
    // A league match starting at `start` on the device clock, as the records keep it.
    static UpcomingMatchDataContainer Match(DateTime start) {
        return UpcomingMatchDataContainer("m1", start, true, {}, false, false, 3, 10, "opponent", {}, {}, 64, {}, 2, {},
                                          0, 5, "Lions", "Ann", {}, {}, {}, {});
    }
    // A round in `state`, as the data layer makes it from the round's flags.
    static QualificationRoundDataContainer Round(QualificationRoundState state) {
        using S = QualificationRoundState;
        const bool current = state == S::CURRENT || state == S::FINISHED_AND_CLAIMABLE;
        return QualificationRoundDataContainer(
            QualificationRoundDataContainer::LeagueConfigs(std::make_shared<::Config::LeagueConfig>()), {}, {},
            state == S::FINISHED_AND_CLAIMABLE, state == S::FINISHED_AND_CLAIMED, nullptr, nullptr, current, 3, 1);
    }
    int ArenaLevel() { return PreferenceUtilities::GetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), -1); }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {SceneType::UPCOMING_MATCH}, {}, {SceneType::HOME}};
    test_kit::engine::Pointer pointer{engine};
    services::analytics::AnalyticsRecorder analytics;
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    ScriptedHomeRequests requests;
    HomeDataController* controller = nullptr;
};

TEST_F(HomeScreenTest, WithNoDataTheScreenShowsNeitherMatchNorSeasonAndKeepsTheRegularContent) {
    ASSERT_NE(controller, nullptr);
    Open();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    // Asked for league matches only.
    EXPECT_TRUE(std::get<0>(requests.upcomingMatch.request.Calls().at(0).arguments));
    EXPECT_EQ(std::get<0>(requests.arena.request.Calls().at(0).arguments), FacilityType::ARENA);
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_TRUE(Shown(kContent + "RegularContent"));
    EXPECT_FALSE(Shown(kContent + "QualificationClaimContent"));
    EXPECT_FALSE(Shown(kContent + "QualificationPlayButton"));
    EXPECT_TRUE(Shown(kContent + "ChallengeButton"));
    EXPECT_TRUE(Shown(kContent + "SeasonPassWidget"));
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 0%");
    EXPECT_EQ(requests.challenges.request.CallCount(), 1U);
    EXPECT_EQ(TextAt(kContent + "ChallengeButton/TitleText"), "");
}

// While the screen is shown, a cup lobby update refreshes the challenge button.
TEST_F(HomeScreenTest, ACupLobbyUpdateRefreshesTheChallengeButtonOnlyWhileTheScreenIsShown) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.challenges.request.CallCount(), 1U);
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    Deliver();
    EXPECT_EQ(requests.challenges.request.CallCount(), 2U);
    screens.transitions.TransitionToScene(SceneType::SHOP);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    Deliver();
    EXPECT_EQ(requests.challenges.request.CallCount(), 2U);
}

TEST_F(HomeScreenTest, TheHappyPathStoresTheArenaLevelFillsThePreparationBarAndShowsTheMatch) {
    ASSERT_NE(controller, nullptr);
    requests.arena.Serve(RequestStatus::SUCCESS, Arena(3));
    requests.preparation.Serve(RequestStatus::SUCCESS, 72);
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS, Match(DateTime::UtcNow() + TimeSpan::FromHours(5)));
    Open();
    EXPECT_EQ(ArenaLevel(), 3);
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 72%");
    EXPECT_TRUE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_EQ(TextAt(kContent + "RegularContent/UpcomingMatchWidget/HomeAwayText"),
              shell::localization::LocalizationManager::Term(views::home::UpcomingMatchWidget::HOME_TERM));
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess());
}

// A failed handled request reaches the central status policy and leaves its widget as it was.
TEST_F(HomeScreenTest, AFailedHandledRequestGoesThroughTheStatusPolicyAndLeavesItsWidget) {
    ASSERT_NE(controller, nullptr);
    requests.arena.Serve(RequestStatus::SUCCESS, Arena(2));
    requests.preparation.Serve(RequestStatus::SUCCESS, 40);
    Open();
    ASSERT_EQ(ArenaLevel(), 2);
    const std::size_t before = policy.Calls().size();

    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    requests.arena.Serve(failed, Arena(5));
    requests.preparation.Serve(failed, 90);
    requests.seasonPass.Serve(failed);
    requests.challenges.Serve(failed);
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_EQ(ArenaLevel(), 2);
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 40%");
    std::size_t refused = 0;
    for (std::size_t i = before; i < policy.Calls().size(); ++i) {
        refused += policy.Calls()[i].status.Code() == RequestStatusCode::HttpInternalServerError ? 1 : 0;
    }
    EXPECT_EQ(refused, 4U);
}

// The next full refresh: two minutes ahead, or the match start when that is sooner.
TEST_F(HomeScreenTest, TheNextFullRefreshIsDueAtTheMatchStartOrAfterTheInterval) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        std::optional<double> startInSeconds;
        double dueInSeconds;
    };
    const std::vector<Case> cases{
        {"a match in 30 s", 30.0, 30.0},
        {"a match in 5 min", 300.0, 120.0},
        {"no match", std::nullopt, 120.0},
        {"a match already started", -60.0, 120.0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const DateTime now = DateTime::UtcNow();
        requests.upcomingMatch.Serve(RequestStatus::SUCCESS,
                                     row.startInSeconds ? Match(now + TimeSpan::FromSeconds(*row.startInSeconds))
                                                        : UpcomingMatchDataContainer());
        controller->ForceNextUpdate();
        Refresh();
        EXPECT_NEAR((controller->NextUpdate() - now).TotalSeconds(), row.dueInSeconds, 1.0);
    }
}

TEST_F(HomeScreenTest, ARefreshBeforeTheDueTimeAsksOnlyForTheFirstStepsAndForceNextUpdateMakesItFull) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    Refresh();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    EXPECT_EQ(requests.arena.request.CallCount(), 2U);
    EXPECT_EQ(requests.preparation.request.CallCount(), 2U);
    EXPECT_EQ(requests.seasonPass.request.CallCount(), 2U);
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 2U);
}

TEST_F(HomeScreenTest, AReloadOfTheHomeSceneMakesTheNextRefreshFullAReloadOfAnotherDoesNot) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    screens.transitions.ReloadScene(false);
    ASSERT_TRUE(engine.RunUntil([&] {
        Deliver();
        return !screens.transitions.IsInTransition();
    }));
    Deliver();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 2U);

    screens.transitions.TransitionToScene(SceneType::SHOP);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    const DateTime due = controller->NextUpdate();
    ASSERT_NE(due, DateTime::MinValue());
    screens.transitions.ReloadScene(false);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    EXPECT_EQ(controller->NextUpdate(), due);
}

// Between seasons the upcoming match fails: the next season's panel, or the
// current league's when the season's group fails too; no popup either way.
TEST_F(HomeScreenTest, AFailedUpcomingMatchShowsTheNextSeasonOrFallsBackToTheCurrentLeague) {
    ASSERT_NE(controller, nullptr);
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"B", 0}});
    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    requests.upcomingMatch.Serve(failed);
    requests.league.Serve(RequestStatus::SUCCESS, ladder.back());
    requests.nextLeague.Serve(RequestStatus::SUCCESS, ladder.front());
    const DateTime seasonEnd = DateTime::UtcNow() + TimeSpan::FromMinutes(10);
    requests.leagueEndTime.Serve(RequestStatus::SUCCESS, seasonEnd);
    requests.endPadding.Serve(RequestStatus::SUCCESS, 30.0F);
    Open();
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_TRUE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_TRUE(Shown(kContent + "LeagueWidget"));
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess());

    // The season's end, padding included, refreshes the screen by itself.
    const std::size_t arenaCalls = requests.arena.request.CallCount();
    engine.Clock().SetUtcNow(seasonEnd + TimeSpan::FromSeconds(20));
    engine.RunFrames(2);
    EXPECT_EQ(requests.arena.request.CallCount(), arenaCalls);
    engine.Clock().SetUtcNow(seasonEnd + TimeSpan::FromSeconds(31));
    engine.RunFrames(2);
    EXPECT_EQ(requests.arena.request.CallCount(), arenaCalls + 1);

    struct Case {
        const char* name;
        RequestStatus league;
        bool seasonShown;
    };
    const std::vector<Case> cases{{"the current league", RequestStatus::SUCCESS, true}, {"no league", failed, false}};
    requests.seasonSummary.Serve(failed);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        requests.league.Serve(row.league, ladder.back());
        const std::size_t leagueCalls = requests.league.request.CallCount();
        controller->ForceNextUpdate();
        Refresh();
        EXPECT_GT(requests.league.request.CallCount(), leagueCalls);
        EXPECT_EQ(Shown(kContent + "RegularContent/UpcomingSeasonWidget"), row.seasonShown);
        EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    }
    for (const auto& call : policy.Calls()) EXPECT_NE(call.status.Code(), RequestStatusCode::HttpInternalServerError);
}

TEST_F(HomeScreenTest, SignInSignOutAndAMatchUpdateMakeTheNextRefreshFull) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        framework::core::app_events::EventManager::Event<>& event;
    };
    const std::vector<Case> cases{
        {"OnLogIn", events.OnLogIn}, {"OnLogOut", events.OnLogOut}, {"OnMatchUpdate", events.OnMatchUpdate}};
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        controller->ForceNextUpdate();
        Refresh();
        ASSERT_NE(controller->NextUpdate(), DateTime::MinValue());
        row.event.Trigger();
        EXPECT_EQ(controller->NextUpdate(), DateTime::MinValue());
    }
}

// An onboarding user has no league match yet: like success without one.
TEST_F(HomeScreenTest, AnUpcomingMatchAnswerOfIsOnboardingCountsAsSuccessWithoutAMatch) {
    ASSERT_NE(controller, nullptr);
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS, Match(DateTime::UtcNow() + TimeSpan::FromHours(5)));
    Open();
    ASSERT_TRUE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    requests.upcomingMatch.Serve(RequestStatus(RequestStatusCode::IsOnboarding));
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    // Unhandled: no popup for it.
    for (const auto& call : policy.Calls()) EXPECT_NE(call.status.Code(), RequestStatusCode::IsOnboarding);
}

// A user in qualification: the league button gives way to the qualification
// button, which plays the current round's match or claims the final reward.
TEST_F(HomeScreenTest, QualificationRoundsClaimSilentlyShowTheClaimOrPlayTheNextMatch) {
    ASSERT_NE(controller, nullptr);
    using S = QualificationRoundState;
    struct Case {
        const char* name;
        std::vector<S> rounds;
        std::size_t silentClaims;
        std::vector<std::string> events;
        bool claimContainer;
        const char* header;
        int match;
    };
    const std::vector<Case> cases{
        {"claimable with rounds to come", {S::FINISHED_AND_CLAIMABLE, S::FUTURE, S::FUTURE}, 1,
         {"claim_qualification_1"}, false, "general/claim", 1},
        {"claimable final round", {S::FINISHED_AND_CLAIMED, S::FINISHED_AND_CLAIMED, S::FINISHED_AND_CLAIMABLE}, 0, {},
         true, "general/claim", 3},
        {"current after claimed", {S::FINISHED_AND_CLAIMED, S::CURRENT, S::FUTURE}, 0, {}, false, "general/play", 2},
    };
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"Q", 0}}, true);
    ASSERT_TRUE(ladder.back().IsQualificationLeague());
    requests.league.Serve(RequestStatus::SUCCESS, ladder.back());
    requests.nextLeague.Serve(RequestStatus::SUCCESS, ladder.front());
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto rounds = std::make_shared<std::vector<QualificationRoundDataContainer>>();
        for (const S state : row.rounds) rounds->push_back(Round(state));
        ASSERT_EQ(rounds->back().State(), row.rounds.back());
        requests.rounds.Serve(RequestStatus::SUCCESS, rounds);
        const std::size_t claimsBefore = requests.claim.request.CallCount();
        const std::size_t eventsBefore = analytics.Events().size();
        controller->ForceNextUpdate();
        Refresh();
        EXPECT_EQ(requests.claim.request.CallCount() - claimsBefore, row.silentClaims);
        std::vector<std::string> events;
        for (std::size_t i = eventsBefore; i < analytics.Events().size(); ++i) events.push_back(analytics.Events()[i].name);
        EXPECT_EQ(events, row.events);
        EXPECT_TRUE(controller->IsInQualification());
        EXPECT_EQ(Shown(kContent + "QualificationClaimContent"), row.claimContainer);
        EXPECT_EQ(Shown(kContent + "RegularContent"), !row.claimContainer);
        EXPECT_TRUE(Shown(kContent + "QualificationPlayButton"));
        EXPECT_FALSE(Shown(kContent + "LeagueWidget"));
        EXPECT_FALSE(Shown(kContent + "ChallengeButton"));
        EXPECT_FALSE(Shown(kContent + "SeasonPassWidget"));
        EXPECT_EQ(TextAt(kContent + "QualificationPlayButton/HeaderText"),
                  shell::localization::LocalizationManager::Term(row.header));
        EXPECT_EQ(TextAt(kContent + "QualificationPlayButton/DescriptionText"),
                  toolkit::basics::StringExtensions::InsertParameters(
                      shell::localization::LocalizationManager::Term("match/qualification_game_x_of_y"),
                      {std::to_string(row.match), std::to_string(row.rounds.size())}));
    }
    // The last row plays: a tap opens the upcoming match.
    engine.RunFrames(2);
    pointer.Tap(kContent + "QualificationPlayButton");
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    EXPECT_EQ(screens.transitions.CurrentSceneType(), SceneType::UPCOMING_MATCH);
}

TEST_F(HomeScreenTest, AUserInALeagueSeesTheLeagueButtonAndNoQualificationButton) {
    ASSERT_NE(controller, nullptr);
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"Q", 0}}, true);
    requests.league.Serve(RequestStatus::SUCCESS, ladder.front());
    Open();
    EXPECT_TRUE(Shown(kContent + "LeagueWidget"));
    EXPECT_FALSE(Shown(kContent + "QualificationPlayButton"));
    EXPECT_EQ(requests.rounds.request.CallCount(), 0U);
    EXPECT_EQ(requests.claim.request.CallCount(), 0U);
    EXPECT_FALSE(controller->IsInQualification());
}

TEST(HomeDataControllerTest, AScreenIsTallEnoughUpToHalfAsWideAsHigh) {
    EXPECT_TRUE(HomeDataController::TallEnoughScreen(540.0F, 1080.0F));
    EXPECT_TRUE(HomeDataController::TallEnoughScreen(500.0F, 1080.0F));
    EXPECT_FALSE(HomeDataController::TallEnoughScreen(600.0F, 1080.0F));
}

}  // namespace
}  // namespace game::screens::home::test

/*
 * Runs the loader controller in a real scene, under the real scene handling and transition
 * managers, with frames stepped by hand. A test calls AddShell first, which builds the managers
 * and finds the controller, then Open with a context of scripted segments, then steps frames.
 * Results are read from the outside: the drawn bar line, the core scene, the analytics events, and
 * a journal that the scripted segments share. Tests that need a server status start the network
 * manager before AddShell.
 */
#include "game/screens/account/loader/loader_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/loader/loader_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/game/screen_scene.h"
#include "testing/game/scripted_loader_segment.h"
#include "testing/random/scripted_draws.h"

namespace game::screens::account::loader {
namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using platform::time::TimeSpan;
using ::network::core::status::RequestStatus;
using ::network::core::status::RequestStatusCode;
using services::login::LoginMethod;
using services::network::ServerStatus;
using shell::scenes::TransitionManager;
using test_kit::game::ScriptedLoaderSegment;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Differs from the tip terms, so a test can tell whether OnStart replaced the label's text.
constexpr const char* kSceneTip = "The scene's own tip";

// The shell's managers over the network fixture's event and login managers
// (the network manager only where a test starts it), with the loading
// screen and recording screens for HOME, LOGIN and TEAM, all registered by
// the scene handling manager.
class LoaderScreenTest : public services::network::NetworkManagerFixture {
protected:
    // Adds the shell's managers and loads the scenes; `tips` are the
    // loading screen's tip terms.
    void AddShell(std::vector<std::string> tips = {}) {
        managers.AddComponent<shell::scenes::SceneHandlingManager>();
        transitions = managers.AddComponent<TransitionManager>();
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<shell::sound::SoundManager>();
        events->OnLoadingCompleted.Subscribe([this] {
            // Records the core scene at the moment of the event, which shows whether it was raised
            // before or after the route's transition.
            raised.push_back(std::string("OnLoadingCompleted over ") +
                             std::string(framework::core::scene_type::SceneName(transitions->CoreSceneType())));
        });
        for (const char* name : {"HOME", "LOGIN", "TEAM"}) {
            test_kit::game::LoadScreenScene(engine, recorder, name, {name}, false);
        }
        engine.Engine().RegisterScene("LOADER", [tips](engine::Scene& scene) {
            BuildLoaderScene(scene, tips);
            // What the scene shows before a tip is drawn.
            scene.Find("Root/LoaderTip")->GetComponent<engine::TextLabel>()->SetText(kSceneTip);
        });
        const auto load = engine.Engine().LoadSceneAdditive("LOADER");
        // The additive load completes over frames, so the controller can be looked up only once it
        // is done.
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<LoaderDataController>(engine.Engine(), "LOADER:Root");
        ASSERT_NE(controller, nullptr);
    }

    std::shared_ptr<ScriptedLoaderSegment> Segment(const std::string& name, std::int32_t subSegments = 1) {
        // One journal for all segments puts their entries in a single order across segments.
        return std::make_shared<ScriptedLoaderSegment>(name, subSegments, journal);
    }
    static std::shared_ptr<DataContext> Context(const LoaderDataController::Segments& segments,
                                                std::optional<SceneType> target = std::nullopt) {
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::Loader::LOADER_SEGMENTS(),
                     std::make_shared<LoaderDataController::Segments>(segments));
        // Without a target the key is left out altogether, which exercises the controller's
        // fallback to HOME.
        if (target) context->Add(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), *target);
        return context;
    }
    // Opens the loading screen with `context` and runs the frame of its load.
    void Open(std::shared_ptr<DataContext> context) {
        transitions->TransitionToScene(SceneType::LOADER, std::move(context));
        // This one frame covers the load and the first steps of both passes: segments that finish
        // at once have already run when Open returns.
        engine.Frame();
    }
    // Frames until the core scene has changed from LOADER; false at the bound.
    bool RunUntilRouted(int maxFrames = 400) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Checked before each frame, so a bound of 5 allows four frames before the last check.
            // Waiting for the transition to end as well keeps a test from reading a half-changed
            // screen.
            if (transitions->CoreSceneType() != SceneType::LOADER && !transitions->IsInTransition()) return true;
            engine.Frame();
        }
        return false;
    }

    // The bar's line as the last frame drew it.
    std::string LineDrawn() {
        // Read from the draw list and not from the label, so a text set after the last frame is
        // not seen.
        return test_kit::engine::TextOf(engine.LastDrawList(),
                                        *test_kit::engine::Find(engine.Engine(), "LOADER:Root/LoadingText"));
    }
    float BarValue() {
        return test_kit::engine::FindComponent<engine::Slider>(engine.Engine(), "LOADER:Root/LoadingBar")->Value();
    }
    Texts AnalyticsEvents() const {
        Texts names;
        for (const auto& event : analytics.Events()) names.push_back(event.name);
        return names;
    }
    SceneType CoreScene() const { return transitions->CoreSceneType(); }

    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    test_kit::engine::ScopedAudio audio{engine.Loop()};
    services::analytics::AnalyticsRecorder analytics;
    ScriptedLoaderSegment::Journal journal = std::make_shared<Texts>();
    TransitionManager* transitions = nullptr;
    LoaderDataController* controller = nullptr;
    Texts raised;
};

TEST_F(LoaderScreenTest, WithoutTheSegmentsParameterItRoutesAtOnceAndLeavesTheScenesTip) {
    AddShell();
    Open(std::make_shared<DataContext>());
    // A bound this small fails if the load waits for its minimum time. Nobody is signed in, so the
    // route is LOGIN.
    ASSERT_TRUE(RunUntilRouted(5)) << "no 2-second wait";
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("startup_loadingStarted", "startup_loadingEnded"));
    EXPECT_TRUE(controller->IsLoadingFinished());
    EXPECT_FALSE(controller->IsLoadingActive());
    EXPECT_THAT(controller->LoaderSegments(), IsEmpty()) << "no waiting segment";
    // The text is still the one set at the start of the load, in the default format without a
    // segment name.
    EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "LOADER:Root/LoadingText")->Text(),
              "0%")
        << "no per-frame update";
    // AddShell got no tip terms, so OnStart returns before it touches the label.
    EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "LOADER:Root/LoaderTip")->Text(),
              kSceneTip);
}

TEST_F(LoaderScreenTest, AnEmptyListRoutesAtOnce) {
    AddShell();
    // Here the key is present but its list is empty, the other half of the condition that ends a
    // load at once.
    Open(Context({}));
    ASSERT_TRUE(RunUntilRouted(5));
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(AnalyticsEvents(), ElementsAre("startup_loadingStarted", "startup_loadingEnded"));
    EXPECT_THAT(controller->LoaderSegments(), IsEmpty());
}

TEST_F(LoaderScreenTest, OneQuickSegmentStillWaitsForTheWaitingSegmentThenTheLastFrameShowsAHundred) {
    AddShell();
    const auto quick = Segment("Quick");
    // Finishes in Open's frame, which leaves the waiting segment alone to hold the load.
    quick->finishOnRun = true;
    Open(Context({quick}));
    ASSERT_EQ(controller->LoaderSegments().size(), 2U);
    // The waiting segment counts as one sub-segment, so with Quick done the progress is 1 of 2, or
    // 50%.
    EXPECT_EQ(controller->LoaderSegments().back()->SubSegments(), 1);

    // 2 s of the device's clock after the load's start, in frames of 100 ms.
    Texts lines;
    // 18 frames of 100 ms make 1.8 s, just short of the minimum. Only changes of the line are
    // kept, so a single entry proves that nothing else was shown.
    for (int frame = 0; frame < 18; ++frame) {
        engine.Frame(TimeSpan::FromMilliseconds(100));
        if (lines.empty() || lines.back() != LineDrawn()) lines.push_back(LineDrawn());
    }
    EXPECT_THAT(lines, ElementsAre("Loading 50%"));
    EXPECT_FALSE(controller->IsLoadingFinished());
    EXPECT_EQ(CoreScene(), SceneType::LOADER);

    // Brings the clock to 2.0 s, where the waiting segment finishes. The bar is set before the
    // load ends, so this frame already carries 100%.
    engine.Frame(TimeSpan::FromMilliseconds(200));
    EXPECT_TRUE(controller->IsLoadingFinished());
    EXPECT_FLOAT_EQ(BarValue(), 100.0F);
    EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "LOADER:Root/LoadingText")->Text(),
              "Loading 100%");
    ASSERT_TRUE(RunUntilRouted());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
}

TEST_F(LoaderScreenTest, TheBarShowsTheActiveSegmentsNameAndEachReportedSubSegment) {
    AddShell();
    // The braces check that a name is escaped before it becomes part of the bar's format.
    const auto four = Segment("Four {steps}", 4);
    // Active until it reports its last sub-segment.
    four->release = false;
    Open(Context({four}));
    // The first entry is the line of Open's own frame: 0 of 5.
    Texts lines{LineDrawn()};
    for (std::int32_t completed = 1; completed <= 4; ++completed) {
        four->Complete(completed);
        // Released together with the last sub-segment. The bar is updated before the main pass
        // moves on, so the 80% line still carries this segment's name.
        four->release = completed == 4;
        engine.Frame();
        lines.push_back(LineDrawn());
    }
    // Four of five sub-segments: the waiting segment is the fifth.
    EXPECT_THAT(lines, ElementsAre("Four {steps} 0%", "Four {steps} 20%", "Four {steps} 40%", "Four {steps} 60%",
                                   "Four {steps} 80%"));
    EXPECT_EQ(controller->CurrentProgress(), 80);
    ASSERT_TRUE(RunUntilRouted());
    // The waiting segment adds the fifth of five, and the value stays readable after the route.
    EXPECT_EQ(controller->CurrentProgress(), 100);
}

TEST_F(LoaderScreenTest, ThePercentageIsTruncated) {
    AddShell();
    const auto two = Segment("Two", 2);
    // Keeps Two active, so the line carries its name while the count changes.
    two->release = false;
    Open(Context({two}));
    two->Complete(1);
    engine.Frame();
    // 1 of 3: 33.3...
    EXPECT_EQ(controller->CurrentProgress(), 33);
    EXPECT_EQ(LineDrawn(), "Two 33%");
    two->Complete(2);
    two->release = true;
    engine.Frame();
    // The first frame lets the main pass go on to the waiting segment, the second draws that
    // segment's name. 2 of 3 is 66.6..., shown as 66.
    engine.Frame();
    EXPECT_EQ(LineDrawn(), "Loading 66%");
}

// ---- the route -------------------------------------------------------------

struct RouteCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<int> codes;  // the queued statuses that set the server status
    ServerStatus status;
    // Whether the test signs in before the load; the same value is then asserted as a
    // precondition.
    bool signedIn;
    // Empty leaves the target out of the context.
    std::optional<SceneType> target;
    SceneType opened;  // LOADER: stays
    // The exact entries expected from OnLoadingCompleted; empty means that it must not be raised.
    Texts raised;
};

// Joins the screen fixture with the table of cases below, so each row runs with fresh managers.
class LoaderRouteTest : public LoaderScreenTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LoaderRouteTest, TheServerStatusAndTheSignInDecideTheNextScreen) {
    const RouteCase& c = GetParam();
    Start();
    SettleStartUp();
    // An empty list of codes leaves the status at DEFAULT.
    TickWith(c.codes);
    // The sign-out of a maintenance or a new version.
    engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
    // Done only after the frames above: a sign-in made earlier would be undone by the sign-out
    // that a maintenance or a new version brings.
    if (c.signedIn) login->FinishedLogin(RequestStatus::SUCCESS, LoginMethod::NONE, {});
    // The two preconditions are asserted, so a setup that went wrong is not mistaken for a wrong
    // route.
    ASSERT_EQ(services::network::NetworkManager::CurrentServerStatus(), c.status);
    ASSERT_EQ(services::login::LoginManager::IsLoggedIn(), c.signedIn);
    AddShell();
    const auto quick = Segment("Quick");
    quick->finishOnRun = true;
    Open(Context({quick}, c.target));
    // 2.5 s, enough for the waiting segment's 2 s to pass.
    engine.RunFrames(25, TimeSpan::FromMilliseconds(100));
    ASSERT_TRUE(controller->IsLoadingFinished());

    EXPECT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    EXPECT_EQ(CoreScene(), c.opened);
    EXPECT_EQ(raised, c.raised);
    if (c.opened == SceneType::LOADER) {
        // Frozen: the bar no longer follows the segments.
        quick->Complete(0);
        engine.RunFrames(5);
        EXPECT_EQ(controller->CurrentProgress(), 50);
        EXPECT_EQ(LineDrawn(), "Loading 100%");
    }
}

// A single entry that names LOADER: the event comes once, and before the transition.
const Texts kRaised{"OnLoadingCompleted over LOADER"};

// Every row with a status other than DEFAULT is signed in, so its result can come only from the
// status. The signed-out row names TEAM as its target to show that the target is ignored without a
// sign-in.
INSTANTIATE_TEST_SUITE_P(
    Routes, LoaderRouteTest,
    ::testing::Values(
        RouteCase{"SignedInToHome", {}, ServerStatus::DEFAULT, true, std::nullopt, SceneType::HOME, kRaised},
        RouteCase{"SignedInToTheTarget", {}, ServerStatus::DEFAULT, true, SceneType::TEAM, SceneType::TEAM, kRaised},
        RouteCase{"SignedOutToLogin", {}, ServerStatus::DEFAULT, false, SceneType::TEAM, SceneType::LOGIN, {}},
        RouteCase{"MaintenanceToLogin", {503}, ServerStatus::MAINTENANCE, true, std::nullopt, SceneType::LOGIN, {}},
        RouteCase{"NewVersionToLogin", {426}, ServerStatus::NEW_VERSION, true, std::nullopt, SceneType::LOGIN, {}},
        RouteCase{"ConnectionLossStays", {0}, ServerStatus::CRITICAL_CONNECTION_ERROR, true, std::nullopt,
                  SceneType::LOADER, {}},
        RouteCase{"UnauthorizedStays", {401}, ServerStatus::UNAUTHORIZED, true, std::nullopt, SceneType::LOADER,
                  {}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// ---- failures --------------------------------------------------------------

TEST_F(LoaderScreenTest, AFailedSignInSegmentEndsOnLogin) {
    AddShell();
    // No saved sign-in: the resume answers NotFound and signs nobody in.
    const auto signIn = std::make_shared<shell::loader::LoginLoaderSegment>([this](std::function<void()> finished) {
        // The segment is told that it has finished even though the sign-in failed. The load
        // therefore ends normally, and the route depends on the login manager's state, not on the
        // segment's outcome.
        login->AttemptLoginWithSavedToken([finished](RequestStatus status) {
            EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
            finished();
        });
    });
    // TEAM would open if the failed sign-in were taken for a success.
    Open(Context({signIn}, SceneType::TEAM));
    ASSERT_TRUE(RunUntilRouted());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(LoaderScreenTest, AConnectionLossDuringTheLoadKeepsTheLoaderWithItsLastPercentage) {
    Start();
    SettleStartUp();
    AddShell();
    const auto quick = Segment("Quick");
    quick->finishOnRun = true;
    // A sign-in whose answer never comes.
    const auto signIn = std::make_shared<shell::loader::LoginLoaderSegment>([](std::function<void()>) {});
    // With the waiting segment there are three sub-segments, and the main pass stays on the second
    // for good.
    Open(Context({quick, signIn}));
    // The status changes while the load is running. The controller reads it only when all segments
    // have finished, so nothing is routed here.
    TickWith({0});
    // 5 s, well beyond the minimum time, so only the sign-in still holds the load.
    engine.RunFrames(50, TimeSpan::FromMilliseconds(100));

    EXPECT_EQ(services::network::NetworkManager::CurrentServerStatus(), ServerStatus::CRITICAL_CONNECTION_ERROR);
    EXPECT_EQ(CoreScene(), SceneType::LOADER);
    EXPECT_FALSE(controller->IsLoadingFinished());
    // 2 of 3: Quick and the waiting segment. The latter is never run here, yet it finishes,
    // because its timer starts with the reset that the main pass gives every segment up front.
    EXPECT_EQ(LineDrawn(), "Signing in 66%");
}

// ---- the passes --------------------------------------------------------------

TEST_F(LoaderScreenTest, TheBackgroundSequencesRunOneAtATimeAndTheFlagsAloneEndTheLoad) {
    AddShell();
    const auto first = Segment("A");
    first->finishOnRun = true;
    // Long enough to outlast Open's frame, so the journal can show the later backgrounds waiting
    // for this one.
    first->backgroundFrames = 3;
    const auto second = Segment("B");
    second->finishOnRun = true;
    const auto third = Segment("C");
    third->finishOnRun = true;
    // Far more frames than RunUntilRouted allows, so this background cannot end within the test.
    third->backgroundFrames = 100000;
    Open(Context({first, second, third}));
    // All foreground sequences complete in the opening frame, while only A's background has begun.
    // A's entry comes before the resets because the background pass starts first.
    EXPECT_THAT(*journal, ElementsAre("A background", "A reset", "B reset", "C reset", "A run", "A run end", "B run",
                                      "B run end", "C run", "C run end"));
    journal->clear();
    // Four frames cover A's three. B has no background frames and leaves no entry, so C's start
    // follows directly.
    engine.RunFrames(4);
    EXPECT_THAT(*journal, ElementsAre("A background end", "C background"));

    ASSERT_TRUE(RunUntilRouted());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    // The load ended with a background still open: the segments' finished flags decide, not the
    // end of the passes.
    EXPECT_THAT(*journal, ElementsAre("A background end", "C background")) << "C's background still runs";
}

TEST_F(LoaderScreenTest, ASecondLoadStopsTheFirstAndDecidesWithItsOwnWaitingSegment) {
    AddShell();
    const auto stuck = Segment("Stuck");
    stuck->release = false;
    stuck->backgroundFrames = 100000;
    Open(Context({stuck}));
    // Uses up 1 s of the first waiting segment's 2 s, which makes its timer distinguishable from
    // the second load's.
    engine.RunFrames(10, TimeSpan::FromMilliseconds(100));
    // Holding the pointer keeps the old segment alive, so the comparison below cannot meet a new
    // object at the same address.
    const auto firstWaiting = controller->LoaderSegments().back();

    const auto quick = Segment("Quick");
    quick->finishOnRun = true;
    // Loads again on the same controller while the first load is still running.
    transitions->ReloadScene(Context({quick}, SceneType::TEAM));
    engine.Frame();
    ASSERT_EQ(controller->LoaderSegments().size(), 2U);
    EXPECT_EQ(controller->LoaderSegments().front(), quick);
    EXPECT_NE(controller->LoaderSegments().back(), firstWaiting);
    // The first load's routines are gone: its sequence never ends, nor does
    // its background, and its segments no longer hold the load.
    stuck->release = true;
    // 1.5 s into the second load and over 2.5 s after the first began. The old waiting segment's
    // time has passed, so an unfinished load shows that only the new one counts.
    engine.RunFrames(15, TimeSpan::FromMilliseconds(100));
    EXPECT_FALSE(controller->IsLoadingFinished()) << "the new waiting segment has not fired";
    ASSERT_TRUE(RunUntilRouted());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    // There is no "Stuck run end" although Stuck was released: its sequence was stopped, not
    // merely left behind.
    EXPECT_THAT(*journal, ElementsAre("Stuck background", "Stuck reset", "Stuck run", "Quick reset", "Quick run",
                                      "Quick run end"));
    // Two starts but one end, since a load that is replaced never reaches LoadingFinished.
    EXPECT_THAT(AnalyticsEvents(),
                ElementsAre("startup_loadingStarted", "startup_loadingStarted", "startup_loadingEnded"));
}

// ---- tip and music -------------------------------------------------------------

TEST_F(LoaderScreenTest, ADrawnTipIsShownAndTheMenuMusicStartsOnce) {
    // Set up before the shell, because the controller draws its tip when it first runs. The
    // scripted draw of 2 selects the third term.
    const test_kit::random::ScriptedDraws draws({}, {2});
    AddShell({"loader/tip_1", "loader/tip_2", "loader/tip_3"});
    engine.Frame();
    // The upper bound is the number of terms and is itself excluded, so 3 can never be an index.
    EXPECT_THAT(draws.Ranges(), ElementsAre(std::make_pair(std::int64_t{0}, std::int64_t{3})));
    EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "LOADER:Root/LoaderTip")->Text(),
              shell::localization::LocalizationManager::Term("loader/tip_3"));

    const auto quick = Segment("Quick");
    quick->finishOnRun = true;
    Open(Context({quick}));
    // The second load reuses the controller that has already started, so OnStart does not run
    // again and the music is requested only once.
    transitions->ReloadScene(Context({quick}));
    ASSERT_TRUE(RunUntilRouted());
    Texts music;
    for (const auto& call : audio->Calls()) music.push_back(call.what + " " + call.clip);
    EXPECT_THAT(music, ElementsAre("music MusicMenu"));
}

}  // namespace
}  // namespace game::screens::account::loader

/*
 * Runs loader segments as routines on a scene with its managers and checks when they start, report
 * progress and finish. A routine started through the EventManager runs up to its first wait inside
 * the StartRoutine call, so checks straight after Start already see the first step. Later steps
 * need frames from the engine or an answer that the test holds back and gives by hand. The
 * progress vector keeps the values in the order they were reported, which also shows that none
 * came twice.
 */
#include "game/shell/loader/loader_segment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/services/login/login_manager.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"

namespace game::shell::loader {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using engine::Routine;
using platform::time::TimeSpan;
using framework::core::scene_type::SceneType;
using test_kit::game::RecordingController;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts its runs; its Sequence waits `frames` frames, or throws.
class CountingSegment final : public LoaderSegment {
public:
    explicit CountingSegment(int frames, bool throws = false) : frames_(frames), throws_(throws) {}
    std::string DisplayName() const override { return "counting"; }
    int runs = 0;

protected:
    // The coroutine is static and takes its values as arguments: it copies both and keeps no
    // `this`. Only the reference to `runs` points into the segment, which Run keeps alive.
    Routine Sequence() override { return Steps(frames_, throws_, runs); }

private:
    static Routine Steps(int frames, bool throws, int& runs) {
        // Counted before the first wait, so a run shows as soon as the routine has started.
        ++runs;
        for (int frame = 0; frame < frames; ++frame) co_await engine::NextFrame{};
        // Thrown after the waits: with one frame, the exception leaves a routine that was already
        // resumed once, not the call that started it.
        if (throws) throw std::runtime_error("broken step");
    }
    int frames_;
    bool throws_;
};

class LoaderSegmentTest : public test_kit::game::ScreenSceneTest {
protected:
    // Starts the segment's Run on the managers object; `progress` notes each
    // value it is given.
    void Start(const std::shared_ptr<LoaderSegment>& segment) {
        // The segment stores this function and may call it after the routine has ended, so the
        // fixture must outlive every use of the segment.
        events.StartRoutine(segment->Run([this](float value) { progress.push_back(value); }));
    }
    // Gives an empty progress function and returns the handle, whose IsRunning tells whether the
    // routine already ended within the call.
    engine::RoutineHandle StartSecond(const std::shared_ptr<LoaderSegment>& segment) {
        return events.StartRoutine(segment->Run({}));
    }

    LogCapture& log = LogCapture::Instance();
    // Members are built in the order they are declared: this object has to come before the
    // components added to it.
    engine::SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    services::login::LoginManager& login = *managers.AddComponent<services::login::LoginManager>();
    scenes::SceneHandlingManager& handling = *managers.AddComponent<scenes::SceneHandlingManager>();
    std::vector<float> progress;
};

TEST_F(LoaderSegmentTest, RunTheSecondTimeEndsAtOnceAndAThrowingSequenceCountsAsFinished) {
    const auto segment = std::make_shared<CountingSegment>(3);
    Start(segment);
    EXPECT_TRUE(segment->IsStarted());
    const auto second = StartSecond(segment);
    EXPECT_FALSE(second.IsRunning());
    // Five frames outlast the three waits, so the second Run above met a running Sequence and the
    // third below meets one that has ended.
    engine.RunFrames(5);
    EXPECT_EQ(segment->runs, 1);
    const auto third = StartSecond(segment);
    EXPECT_FALSE(third.IsRunning());
    EXPECT_EQ(segment->runs, 1);
    // Reaching the end of Sequence does not finish a segment by itself; this one never calls
    // MarkFinished.
    EXPECT_FALSE(segment->IsFinished());

    const auto broken = std::make_shared<CountingSegment>(1, true);
    // The capture is one shared instance; clearing it leaves just the lines of the broken segment
    // for the exact match below.
    log.Clear();
    Start(broken);
    engine.RunFrames(2);
    EXPECT_TRUE(broken->IsFinished());
    EXPECT_THAT(log.At(LogLevel::ERROR), ElementsAre("Loader - The segment \"counting\" failed: broken step"));
}

TEST_F(LoaderSegmentTest, TheFakeSegmentFinishesAfterItsTimeUnlessATransitionDropsItsTimer) {
    const auto segment = std::make_shared<FakeLoaderSegment>(2.0);
    EXPECT_EQ(segment->SubSegments(), 1);
    // Reset starts the timer, not Run, so the two seconds count from here: 1900 ms is too early,
    // 1900 + 100 = 2000 ms is just enough.
    segment->Reset();
    Start(segment);
    engine.Frame(TimeSpan::FromMilliseconds(1900));
    EXPECT_FALSE(segment->IsFinished());
    EXPECT_EQ(segment->CompletedSubSegments(), 0);
    engine.Frame(TimeSpan::FromMilliseconds(100));
    EXPECT_TRUE(segment->IsFinished());
    EXPECT_EQ(segment->CompletedSubSegments(), 1);
    // One of one sub-segment gives 1.0, reported once.
    EXPECT_THAT(progress, ElementsAre(1.0F));

    // A transition drops the timer: not finished however long it waits.
    segment->Reset();
    EXPECT_FALSE(segment->IsFinished());
    EXPECT_EQ(segment->CompletedSubSegments(), 0);
    // One of the two seconds passes before the transition, so the timer is still pending when it
    // is dropped.
    engine.Frame(TimeSpan::FromSeconds(1));
    LoadScreenScene(SceneType::HOME, false);
    managers.AddComponent<scenes::TransitionManager>()->TransitionToScene(SceneType::HOME);
    // Five more seconds go far past the two of the timer, so a timer that had survived would have
    // fired.
    engine.RunFrames(5, TimeSpan::FromSeconds(1));
    EXPECT_FALSE(segment->IsFinished());
}

TEST_F(LoaderSegmentTest, TheLoginSegmentFinishesWhenItsCallbackComes) {
    std::function<void()> finished;
    const auto segment = std::make_shared<LoginLoaderSegment>([&](std::function<void()> callback) {
        finished = std::move(callback);
    });
    Start(segment);
    // The action runs within Start. The assertion also guards the call below, since calling an
    // empty std::function throws.
    ASSERT_TRUE(finished);
    engine.RunFrames(3);
    EXPECT_FALSE(segment->IsFinished());
    // This Run brings an empty progress function; the 1.0 noted at the end shows that it did not
    // replace the first one.
    const auto second = StartSecond(segment);
    EXPECT_FALSE(second.IsRunning());
    // No frame runs after the callback: the segment is finished, and its progress reported, before
    // the call returns.
    finished();
    EXPECT_TRUE(segment->IsFinished());
    EXPECT_EQ(segment->CompletedSubSegments(), 1);
    EXPECT_THAT(progress, ElementsAre(1.0F));
}

TEST_F(LoaderSegmentTest, TheSceneDataSegmentLoadsEachRegisteredSceneInOrderForASignedInUser) {
    // TEAM and CLUB get a scene root and MATCH does not, which makes it the listed type without a
    // scene.
    test_kit::game::ScreenScene team = LoadScreenScene(SceneType::TEAM, false);
    test_kit::game::ScreenScene club = LoadScreenScene(SceneType::CLUB, false);
    // TEAM's one request fails, CLUB's succeeds, each a frame after its load.
    std::vector<std::shared_ptr<framework::core::controllers::WaitForRequests>> pending;
    for (RecordingController* controller : {team.controllers.front(), club.controllers.front()}) {
        // Keeps each recorder in load order, TEAM at 0 and CLUB at 1, with one request open so
        // that the segment waits until the test answers it.
        controller->On("LoadContent", [&](RecordingController& loading) {
            pending.push_back(loading.CurrentRequestRecorder());
            pending.back()->RequestStarted();
        });
    }
    login.FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE, nullptr);
    const auto segment =
        std::make_shared<SceneDataLoaderSegment>(std::vector{SceneType::TEAM, SceneType::MATCH, SceneType::CLUB});
    // Counts the listed types, MATCH included, not the scenes found.
    EXPECT_EQ(segment->SubSegments(), 3);
    log.Clear();
    recorder->Clear();

    Start(segment);
    EXPECT_THAT(recorder->Texts(), ElementsAre("TEAM.LoadContent"));
    EXPECT_FALSE(team.sceneRoot->NeedsFirstTimeLoad());
    // CLUB keeps its flag while TEAM is loading: the loads run one after another, not side by
    // side.
    EXPECT_TRUE(club.sceneRoot->NeedsFirstTimeLoad());
    engine.RunFrames(2);
    EXPECT_THAT(recorder->Texts(), ElementsAre("TEAM.LoadContent"));
    // A failed request ends the wait but not the sequence. MATCH is then passed over and CLUB's
    // load begins.
    pending.at(0)->RequestFinished(RequestStatus(RequestStatusCode::HttpInternalServerError));
    ASSERT_TRUE(engine.RunUntil([&] { return pending.size() == 2; }));
    EXPECT_THAT(recorder->Texts(), ElementsAre("TEAM.LoadContent", "CLUB.LoadContent"));
    EXPECT_FALSE(club.sceneRoot->NeedsFirstTimeLoad());
    // TEAM failed and MATCH had no scene, yet both count as completed: 2 of 3.
    EXPECT_EQ(segment->CompletedSubSegments(), 2);
    EXPECT_THAT(log.At(LogLevel::ERROR), ElementsAre("Could not find scene for MATCH"));
    pending.at(1)->RequestFinished(RequestStatus::SUCCESS);
    ASSERT_TRUE(engine.RunUntil([&] { return segment->IsFinished(); }));

    // CLUB alone succeeded, while all three types count as completed below.
    EXPECT_EQ(segment->SuccessfulLoads(), 1);
    EXPECT_EQ(segment->CompletedSubSegments(), 3);
    // Each controller's load had the recorder the segment waited on.
    EXPECT_EQ(team.controllers.front()->Calls().back().recorder, pending.at(0));
    // The scenes stay hidden: only their data is loaded.
    EXPECT_FALSE(team.sceneRoot->IsShown());
    EXPECT_FALSE(club.sceneRoot->IsShown());
    // ElementsAre compares floats exactly. Doubling is exact, and 1/3 and 2/3 round to the same
    // digits in binary, so 2 * third equals 2.0F / 3.0F.
    const float third = 1.0F / 3.0F;
    EXPECT_THAT(progress, ElementsAre(third, 2 * third, 1.0F));
}

TEST_F(LoaderSegmentTest, TheSceneDataSegmentFinishesOnceItsWarmUpHasAnswered) {
    login.FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE, nullptr);
    std::function<void()> answer;
    int warmUps = 0;
    // The binding is static and this lambda refers to locals of the test, so it must be unbound
    // before they go.
    SceneDataLoaderSegment::BindWarmUp([&](std::function<void()> finished) {
        ++warmUps;
        answer = std::move(finished);
    });
    // With no scenes listed the routine reaches the warm-up within Start, and the warm-up alone
    // holds back the finish.
    const auto segment = std::make_shared<SceneDataLoaderSegment>(std::vector<SceneType>{});
    Start(segment);
    EXPECT_EQ(warmUps, 1);
    EXPECT_FALSE(segment->IsFinished());
    answer();
    ASSERT_TRUE(engine.RunUntil([&] { return segment->IsFinished(); }));
    EXPECT_EQ(warmUps, 1);
    SceneDataLoaderSegment::BindWarmUp({});
}

TEST_F(LoaderSegmentTest, TheSceneDataSegmentDoesNothingForAUserWhoIsNotSignedIn) {
    LoadScreenScene(SceneType::TEAM, false);
    recorder->Clear();
    const auto segment = std::make_shared<SceneDataLoaderSegment>(std::vector{SceneType::TEAM});
    Start(segment);
    // Finished without a single frame, so a loading screen has nothing to wait for.
    EXPECT_TRUE(segment->IsFinished());
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    EXPECT_EQ(handling.GetSceneRoot(SceneType::TEAM)->NeedsFirstTimeLoad(), true);
}

}  // namespace
}  // namespace game::shell::loader

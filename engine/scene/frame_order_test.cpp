/*
 * Runs whole frames through a headless engine and pins the order of the steps inside one frame,
 * and what happens when client code throws in them. Hooks, coroutines, queued jobs, scene builders
 * and drawing steps write into one shared recorder, so a single list of texts shows how they
 * interleave. Errors are read back from a captured log. The last test drives the engine from the
 * data layer's loop and follows one piece of work from the worker thread to the main thread within
 * a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/loop/routine.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using platform::time::TimeSpan;
using test_kit::engine::HookRecorder;
using test_kit::engine::RecordingComponent;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Recorder = std::shared_ptr<HookRecorder>;
using Texts = std::vector<std::string>;

// One fixed tick per frame.
constexpr TimeSpan kFrame = TimeSpan::FromTicks(20 * TimeSpan::kTicksPerMillisecond);

// Records under the object's name, not the component's, so the expected text of a frame can be
// built from the name of the object that goes in it.
struct DestroyNote final : Component {
    explicit DestroyNote(Recorder recorder) : recorder(std::move(recorder)) {}
    void OnDestroyed() override { recorder->Record(Object().Name() + " destroyed"); }
    Recorder recorder;
};

// Stands in for a renderer. The loop is given a reference to it, so it has to be detached before
// it goes out of scope.
struct DrawSteps final : FrameSteps {
    explicit DrawSteps(Recorder recorder) : recorder(std::move(recorder)) {}
    void OnFrameLayout() override { recorder->Record("layout"); }
    void OnFrameDraw() override { recorder->Record("draw"); }
    Recorder recorder;
};

// The recorder is taken by value: a coroutine keeps its parameters in its own frame, so the shared
// pointer lives as long as the suspended routine. The wait comes before the first record, so
// starting the routine writes nothing.
Routine EveryTick(Recorder r) {
    for (;;) {
        co_await FixedTick{};
        r->Record("tick routine");
    }
}
Routine EveryFrame(Recorder r) {
    for (;;) {
        co_await NextFrame{};
        r->Record("next-frame routine");
    }
}
Routine EveryFrameTime(Recorder r) {
    for (;;) {
        // The wait is exactly as long as the frames the test runs, so it falls due once in each of
        // them.
        co_await WaitSeconds(kFrame);
        r->Record("seconds routine");
    }
}
Routine EveryAnswer(Recorder r) {
    for (;;) {
        // The condition holds from the start, yet the test expects one record per frame: the wait
        // has to give up the frame even when its answer is already true, or this loop would never
        // return.
        co_await WaitUntil([] { return true; });
        r->Record("wait-object routine");
    }
}
Routine EveryEndOfFrame(Recorder r) {
    for (;;) {
        co_await EndOfFrame{};
        r->Record("end-of-frame routine");
    }
}

class FrameOrderTest : public test_kit::engine::EngineTest {};

// Everything that can run in a frame is set up once, then two frames are compared with the same
// template. Only the scene built and the object destroyed differ between them.
TEST_F(FrameOrderTest, OneRecorderSeesTheStepsInOrderOverTwoFrames) {
    Engine& scenes = engine.Engine();
    for (const char* name : {"First", "Second"}) {
        scenes.RegisterScene(name, [this, name](Scene&) { Note(std::string("build ") + name); });
    }
    scenes.SceneLoaded().Add([&](Scene& loaded) {
        Note("loaded " + loaded.Name());
        // Asking for a scene from inside the loaded signal does not build it on the spot: "build
        // Second" is expected in frame 3, one frame after First.
        if (loaded.Name() == "First") scenes.LoadSceneAdditive("Second");
    });
    DrawSteps draw(recorder);
    engine.Loop().Attach(draw);
    engine.Backend().SetInputStep([this] { Note("input"); });
    SceneObject& host = scene.CreateObject("Host");
    RecordingComponent* component = Record(host, "C");
    SceneObject& doomed2 = scene.CreateObject("Doomed2");
    SceneObject& doomed3 = scene.CreateObject("Doomed3");
    doomed2.AddComponent<DestroyNote>(recorder);
    doomed3.AddComponent<DestroyNote>(recorder);
    // Frame 1 is used up here, so C.Start stays out of the compared frames, which are 2 and 3.
    engine.Frame(kFrame);  // C starts here

    recorder->Clear();
    // Among the routines resumed after Update, the expected order is the order they are started in
    // here: next-frame, seconds, wait-object. The tick and end-of-frame ones run at their own
    // points whatever their place in this list.
    for (auto routine : {EveryTick, EveryFrame, EveryFrameTime, EveryAnswer, EveryEndOfFrame}) {
        component->StartRoutine(routine(recorder));
    }
    scenes.LoadSceneAdditive("First");
    // Only marks the object. Its OnDestroyed is expected as the very last text of frame 2, after
    // the end-of-frame routine.
    Destroy(doomed2);
    engine.Loop().Queue().Post([&] {
        Note("job");
        // A job posted by a running job waits for the next frame, which is why each frame expects
        // a single "job" and Doomed3 goes in frame 3.
        engine.Loop().Queue().Post([&] {
            Note("job");
            Destroy(doomed3);
        });
    });
    engine.Frame(kFrame);
    engine.Frame(kFrame);

    // Builds the full list for one frame, so an extra, missing or swapped step fails the
    // comparison.
    const auto frame = [](const char* scene, const char* doomed) {
        return Texts{"job", "input", std::string("build ") + scene, std::string("loaded ") + scene, "C.FixedTick",
                     "tick routine", "C.Update", "next-frame routine", "seconds routine", "wait-object routine",
                     "C.LateUpdate", "layout", "draw", "end-of-frame routine", std::string(doomed) + " destroyed"};
    };
    EXPECT_EQ(recorder->TextsInFrame(2), frame("First", "Doomed2"));
    EXPECT_EQ(recorder->TextsInFrame(3), frame("Second", "Doomed3"));
    // The loop outlives this local, so the detach must stay at the end of the body.
    engine.Loop().Detach(draw);
}

Routine FailsNextFrame() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

// Three failures are set up for one frame: a job, a hook and a routine. Each must cost only
// itself, leaving the siblings' hooks and the later steps of the frame intact.
TEST_F(FrameOrderTest, ErrorsOfAHookARoutineAndAJobAreLoggedOnceAndTheFrameGoesOn) {
    SceneObject& panel = scene.CreateObject("Panel");
    RecordingComponent* thrower = Record(panel.CreateChild("Thrower"), "T");
    Record(panel.CreateChild("Next"), "N");
    RecordingComponent* host = Record(panel.CreateChild("Host"), "H");
    // Starts the three components first, so the checked frame holds per-frame hooks only.
    engine.Frame();
    thrower->On("Update", [](RecordingComponent&) { throw std::runtime_error("hook broke"); });
    host->StartRoutine(FailsNextFrame());
    engine.Loop().Queue().Post([] { throw std::runtime_error("job broke"); });
    auto& log = LogCapture::Instance();
    log.Clear();
    recorder->Clear();
    engine.Frame();

    // T.Update is in the list although its handler throws, and N and H still get their Update
    // after it.
    EXPECT_EQ(recorder->Texts(), (Texts{"T.FixedTick", "N.FixedTick", "H.FixedTick", "T.Update", "N.Update",
                                        "H.Update", "T.LateUpdate", "N.LateUpdate", "H.LateUpdate"}));
    const Texts errors = log.At(LogLevel::ERROR);
    // Exactly three lines means nothing is logged twice. It is an assertion because the messages
    // below index into the list.
    ASSERT_EQ(errors.size(), 3U);
    // True when one single line holds all the parts, so the step, the object's path and the error
    // text must be logged together.
    const auto logged = [&](std::initializer_list<const char*> parts) {
        for (const std::string& line : errors) {
            bool all = true;
            for (const char* part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(logged({"MainThreadQueue", "job broke"})) << errors[0];
    EXPECT_TRUE(logged({"Update", "Panel/Thrower", "hook broke"})) << errors[1];
    EXPECT_TRUE(logged({"Routine", "Panel/Host", "routine broke"})) << errors[2];
    // The failing component stays and keeps getting its hooks.
    recorder->Clear();
    engine.Frame();
    EXPECT_THAT(recorder->Texts(), ::testing::Contains("T.Update"));
}

TEST_F(FrameOrderTest, ComponentWhoseWakeThrowsIsStillEnabled) {
    SceneObject& object = scene.CreateObject("Obj");
    // Inactive first, so that Wake waits until the throwing handler is in place.
    object.SetActive(false);
    Record(object, "W")->On("Wake", [](RecordingComponent&) { throw std::runtime_error("wake broke"); });
    auto& log = LogCapture::Instance();
    log.Clear();
    object.SetActive(true);
    EXPECT_EQ(recorder->Texts(), (Texts{"W.Wake", "W.Enable"}));
    const Texts errors = log.At(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Wake caught exception (Obj [RecordingComponent])"), std::string::npos) << errors[0];
}

// Sharing the data layer's headless loop: its workers run before each frame
// on its worker thread, and what they hand to the main thread runs in that frame.
TEST(HeadlessEngineWithDataLoopTest, RunsTheLoopsWorkersBeforeEachFrameOnItsClock) {
    // Declared before the engine that is built on it, so it is destroyed after it.
    test_kit::client_data::HeadlessLoop dataLoop;
    test_kit::engine::HeadlessEngine engine(dataLoop);
    const platform::time::DateTime start = dataLoop.Clock().UtcNow();
    std::thread::id workerThread;
    // Stays -1 if the job never runs, which no frame count matches.
    std::int64_t mainFrame = -1;
    std::thread::id mainThread;
    dataLoop.Environment().Pool().Post([&] {
        workerThread = std::this_thread::get_id();
        engine.Loop().Queue().Post([&] {
            mainFrame = engine.Loop().FrameCount();
            mainThread = std::this_thread::get_id();
        });
    });
    // One call does it all: the worker's job runs, its post reaches the main thread in frame 1,
    // and the shared clock moves by 100 ms.
    engine.Frame(TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(workerThread, dataLoop.WorkerThread());
    EXPECT_EQ(mainThread, std::this_thread::get_id());
    EXPECT_EQ(mainFrame, 1);
    EXPECT_EQ(&engine.Clock(), &dataLoop.Clock());
    EXPECT_EQ(dataLoop.Clock().UtcNow() - start, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(engine.Loop().FrameTime(), TimeSpan::FromMilliseconds(100));
}

}  // namespace
}  // namespace engine

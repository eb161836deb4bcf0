/*
 * Runs coroutine routines on a test engine, frame by frame, and checks in which step they resume,
 * what stops them and where their errors end up. The routines write to the recorder that also
 * collects the host component's hooks, so a test can place a resume by the entries around it.
 * Routines holding a Local raise a shared count while their coroutine frame lives, so a stop that
 * releases them shows as 0. Two parameterized suites cover the kinds of wait and the ways to stop;
 * the single tests cover timing, nesting, self-destruction and failure.
 */
#include "engine/loop/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using platform::time::TimeSpan;
using test_kit::engine::HookRecorder;
using test_kit::engine::RecordingComponent;
using Recorder = std::shared_ptr<HookRecorder>;
using Texts = std::vector<std::string>;

// Counts the live instances, to show a routine's locals are released.
struct Local {
    // The parameter hides the member and is already moved from when the body runs, so the count
    // must go through this->alive.
    explicit Local(std::shared_ptr<int> alive) : alive(std::move(alive)) { ++*this->alive; }
    ~Local() { --*alive; }
    std::shared_ptr<int> alive;
};
using Alive = std::shared_ptr<int>;

// Answers "keep waiting" a set number of times, counting the asks.
struct CountingWait final : WaitObject {
    explicit CountingWait(int waits) : waits(waits) {}
    // The ask is counted before the comparison: with waits = 3, asks 1 to 3 answer true and ask 4
    // answers false; with 0 the first ask already answers false.
    bool KeepWaiting() override { return ++asks <= waits; }
    int waits;
    int asks = 0;
};

// Does not end by itself, so the count in `alive` drops only when the coroutine frame is
// destroyed.
Routine Forever(Alive alive) {
    Local local(alive);
    for (;;) co_await NextFrame{};
}

class RoutineTest : public test_kit::engine::EngineTest {
public:
    // These three are initialized in this order, as each uses the one before it. The extra level
    // lets a test deactivate an ancestor instead of the host's own object.
    SceneObject& holder = scene.CreateObject("Holder");
    SceneObject& object = holder.CreateChild("Object");
    RecordingComponent* host = Record(object, "Host");

    // The entries around the first one with `text`.
    struct Around {
        // Stays -1 when the text was not recorded; 0 is a real value, for entries made before the
        // first frame.
        std::int64_t frame = -1;
        std::string before;
        std::string after;
    };
    Around Find(const std::string& text) const {
        const auto& entries = recorder->Entries();
        auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.text == text; });
        if (at == entries.end()) return {};
        Around around{at->frame, at == entries.begin() ? "" : (at - 1)->text, ""};
        // `after` is filled only from the same frame, while `before` may come from an earlier one.
        // An empty `after` therefore means the entry closed its frame.
        if (at + 1 != entries.end() && (at + 1)->frame == at->frame) around.after = (at + 1)->text;
        return around;
    }
};

struct WaitCase {
    const char* name;
    std::function<Routine(Recorder)> routine;
    std::int64_t frame;
    const char* before;
    const char* after;  // empty: the last entry of its frame
};

Routine AfterNextFrame(Recorder r) {
    co_await NextFrame{};
    r->Record("resumed");
}
Routine AfterFixedTick(Recorder r) {
    co_await FixedTick{};
    r->Record("resumed");
}
Routine AfterEndOfFrame(Recorder r) {
    co_await EndOfFrame{};
    r->Record("resumed");
}
Routine AfterNoSeconds(Recorder r) {
    // Zero seconds still suspends: its case expects the resume in frame 1, not inside
    // StartRoutine.
    co_await WaitSeconds(0);
    r->Record("resumed");
}
Routine AfterPredicate(Recorder r) {
    // The predicate holds from the start, so the case shows the earliest step in which it is
    // asked.
    co_await WaitUntil([] { return true; });
    r->Record("resumed");
}
Routine AfterSharedWaitObject(Recorder r) {
    co_await std::make_shared<CountingWait>(0);
    r->Record("resumed");
}

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Started before the first frame; frames of 16 ms, so the first fixed tick
// falls in frame 2.
TEST_P(WaitKindTest, ResumesInItsStep) {
    host->StartRoutine(GetParam().routine(recorder));
    engine.RunFrames(3);
    const Around around = Find("resumed");
    EXPECT_EQ(around.frame, GetParam().frame);
    // The frame number alone would not tell a resume after Update from one after LateUpdate; the
    // neighbours do.
    EXPECT_EQ(around.before, GetParam().before);
    EXPECT_EQ(around.after, GetParam().after);
}

// Four of the waits resume between Update and LateUpdate. The fixed tick resumes after the host's
// own FixedTick, and the end of frame after LateUpdate with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitKindTest,
    ::testing::Values(WaitCase{"NextFrame", AfterNextFrame, 1, "Host.Update", "Host.LateUpdate"},
                      WaitCase{"NoSeconds", AfterNoSeconds, 1, "Host.Update", "Host.LateUpdate"},
                      WaitCase{"Predicate", AfterPredicate, 1, "Host.Update", "Host.LateUpdate"},
                      WaitCase{"WaitObject", AfterSharedWaitObject, 1, "Host.Update", "Host.LateUpdate"},
                      WaitCase{"FixedTick", AfterFixedTick, 2, "Host.FixedTick", "Host.Update"},
                      WaitCase{"EndOfFrame", AfterEndOfFrame, 1, "Host.LateUpdate", ""}),
    [](const auto& info) { return std::string(info.param.name); });

Routine HalfASecond(Recorder r) {
    co_await WaitSeconds(0.5);
    r->Record("resumed");
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrAfterItsTime) {
    host->StartRoutine(HalfASecond(recorder));
    // Four frames of 100 ms reach 400 ms, short of the 500; the fifth reaches 500 exactly, which
    // is enough.
    engine.RunFrames(4, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(Find("resumed").frame, -1);
    engine.Frame(TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(Find("resumed").frame, 5);

    // Find returns the first match, so the entry from frame 5 has to go before the second run.
    recorder->Clear();
    host->StartRoutine(HalfASecond(recorder));
    // The new wait counts from its own start: 300 ms in frame 6 is too short, 600 ms in frame 7 is
    // past the half second.
    engine.Frame(TimeSpan::FromMilliseconds(300));
    engine.Frame(TimeSpan::FromMilliseconds(300));
    EXPECT_EQ(Find("resumed").frame, 7);
}

Routine OnWaitObject(std::shared_ptr<CountingWait> wait, Recorder r) {
    co_await wait;
    r->Record("resumed");
}

TEST_F(RoutineTest, WaitObjectIsAskedOncePerFrameAndReleasedInTheFrameItAnswersFalse) {
    auto wait = std::make_shared<CountingWait>(3);
    host->StartRoutine(OnWaitObject(wait, recorder));
    // Starting the routine reaches the co_await but does not ask yet; the first ask belongs to
    // frame 1.
    EXPECT_EQ(wait->asks, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Frame();
        EXPECT_EQ(wait->asks, frame);
    }
    EXPECT_EQ(Find("resumed").frame, -1);
    // The fourth ask answers false and the routine goes on in that same frame, not one later.
    engine.Frame();
    EXPECT_EQ(Find("resumed").frame, 4);
    engine.RunFrames(2);
    // Once it has answered false, the object is not asked again.
    EXPECT_EQ(wait->asks, 4);
}

Routine Inner(Recorder r, bool fail) {
    r->Record("inner start");
    co_await NextFrame{};
    // Thrown after the suspension, so the error comes up while a frame resumes the routine, not
    // within StartRoutine.
    if (fail) throw std::runtime_error("inner failed");
    r->Record("inner end");
}

Routine Outer(Recorder r, bool fail) {
    r->Record("outer start");
    try {
        co_await Inner(r, fail);
    } catch (const std::runtime_error& e) {
        r->Record(std::string("caught ") + e.what());
    }
    r->Record("outer end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    host->StartRoutine(Outer(recorder, false));
    // Both routines run up to the first suspension inside StartRoutine, before any frame.
    EXPECT_EQ(recorder->Texts(), (Texts{"Host.Wake", "Host.Enable", "outer start", "inner start"}));
    engine.Frame();
    // The caller goes on directly after the inner routine ends, with no frame in between.
    EXPECT_EQ(Find("inner end").after, "outer end");
    EXPECT_EQ(Find("outer end").frame, 1);
}

TEST_F(RoutineTest, NestedRoutinesErrorReachesItsCaller) {
    host->StartRoutine(Outer(recorder, true));
    engine.Frame();
    EXPECT_EQ(Find("caught inner failed").after, "outer end");
}

// `act` gets the fixture, so a case can reach the host, its object or the ancestor; `keepsRunning`
// marks the actions that must leave the routine alone.
struct StopCase {
    const char* name;
    std::function<void(RoutineTest&, const RoutineHandle&)> act;
    bool keepsRunning;
};

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, EndsTheRoutineAndReleasesItsLocals) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle handle = host->StartRoutine(Forever(alive));
    engine.Frame();
    // Without this check a routine that never started would also leave 0 and pass the stopping
    // cases.
    ASSERT_EQ(*alive, 1);
    GetParam().act(*this, handle);
    // Running frames gives a deferred Destroy its end of frame, and a routine that should live on
    // the chance to do so.
    engine.RunFrames(2);
    EXPECT_EQ(handle.IsRunning(), GetParam().keepsRunning);
    EXPECT_EQ(*alive, GetParam().keepsRunning ? 1 : 0);
}

// The last two cases mark the limits: disabling only the component does not stop its routines, and
// StopRoutine ignores a handle that was started on another component.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopTest,
    ::testing::Values(
        StopCase{"StopRoutine", [](RoutineTest& t, const RoutineHandle& h) { t.host->StopRoutine(h); }, false},
        StopCase{"HostObjectDeactivated", [](RoutineTest& t, const RoutineHandle&) { t.object.SetActive(false); },
                 false},
        StopCase{"AncestorDeactivated", [](RoutineTest& t, const RoutineHandle&) { t.holder.SetActive(false); },
                 false},
        StopCase{"HostDestroyedMidWait", [](RoutineTest& t, const RoutineHandle&) { DestroyNow(*t.host); }, false},
        StopCase{"HostObjectDestroyedAtTheEndOfTheFrame",
                 [](RoutineTest& t, const RoutineHandle&) { Destroy(t.object); }, false},
        StopCase{"HostDisabledOnItsOwn", [](RoutineTest& t, const RoutineHandle&) { t.host->SetEnabled(false); },
                 true},
        StopCase{"OtherComponentsStopRoutine",
                 [](RoutineTest& t, const RoutineHandle& h) { t.Record(t.object, "Other")->StopRoutine(h); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StoppedRoutineIsNotResumedAgain) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle handle = host->StartRoutine(Forever(alive));
    host->StopRoutine(handle);
    // Stopping destroys the coroutine frame at once, so no engine frame is needed to release the
    // local.
    EXPECT_EQ(*alive, 0);
    EXPECT_FALSE(handle.IsRunning());
    engine.RunFrames(2);
    // A second stop finds the handle no longer listed on the host and does nothing.
    host->StopRoutine(handle);
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

Routine DeactivatesItsHost(SceneObject* object, Alive alive) {
    Local local(alive);
    // Runs inside StartRoutine, before the host has listed the routine, so deactivation alone
    // cannot find it there; StartRoutine checks the host again after the first step.
    object->SetActive(false);
    co_await NextFrame{};
    ADD_FAILURE() << "resumed on an inactive host";
}

TEST_F(RoutineTest, StartingNeedsAnActiveHostAndStopsOneThatLeavesInItsFirstStep) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle handle = host->StartRoutine(DeactivatesItsHost(&object, alive));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(*alive, 0);
    // The object is still inactive from the routine above, so this start is refused.
    EXPECT_THROW(host->StartRoutine(Forever(alive)), platform::errors::InvalidOperationError);
    EXPECT_EQ(*alive, 0);
    // A routine left in the scheduler would resume here and hit the ADD_FAILURE.
    engine.Frame();
}

Routine DestroysItsHost(RecordingComponent* host, Recorder r) {
    DestroyNow(host->Object());
    // The host is kept alive while its routine runs, so this reads nothing freed.
    r->Record(host->IsDestroyed() ? "host marked" : "host alive");
    co_await NextFrame{};
    r->Record("resumed");
}

TEST_F(RoutineTest, RoutineThatDestroysItsHostFinishesItsStepSafely) {
    RoutineHandle handle = host->StartRoutine(DestroysItsHost(host, recorder));
    engine.Frame();
    EXPECT_FALSE(handle.IsRunning());
    // Frame 0 shows that the rest of the step ran within StartRoutine, after the host was
    // destroyed.
    EXPECT_EQ(Find("host marked").frame, 0);
    EXPECT_EQ(Find("resumed").frame, -1);
}

Routine FailsAfterAFrame(Recorder r) {
    r->Record("started");
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

// Awaiting a default-made Routine counts as an error; the test below expects one error line for
// it.
Routine AwaitsAnEmptyRoutine() {
    Routine empty;
    co_await empty;
}

TEST_F(RoutineTest, ErrorEndsTheRoutineWithAnErrorLineNamingTheHost) {
    auto& log = test_kit::logging::LogCapture::Instance();
    for (auto make : {std::function<Routine()>([this] { return FailsAfterAFrame(recorder); }),
                      std::function<Routine()>(AwaitsAnEmptyRoutine)}) {
        // Cleared on each pass, so the count of one below belongs to a single routine.
        log.Clear();
        RoutineHandle handle = host->StartRoutine(make());
        engine.Frame();
        EXPECT_FALSE(handle.IsRunning());
        const auto errors = log.At(test_kit::logging::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find("Routine"), std::string::npos) << errors[0];
        // The host is named by its full path, which tells apart objects that share a name.
        EXPECT_NE(errors[0].find("Holder/Object"), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace engine

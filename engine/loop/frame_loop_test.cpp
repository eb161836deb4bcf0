/*
 * Drives the frame loop with a manual clock and a headless backend, so each frame lasts exactly as
 * long as the test says. CountingSteps records what the loop calls, and the tests compare that
 * record with the expected order, tick counts and times. Small local step sets act from inside a
 * frame to detach others, ask to quit or start a nested frame. The rest covers the thread check
 * and refused settings.
 */
#include "engine/loop/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace engine {
namespace {

using platform::time::TimeSpan;

// Counts the fixed ticks and notes the loop's own steps in order.
struct CountingSteps final : FrameSteps {
    void OnFrameLoads() override { steps.push_back("Loads"); }
    // Counted apart from the list, so the expected order of steps does not depend on how many
    // ticks a frame holds.
    void OnFrameFixedTick() override { ++fixedTicks; }
    void OnFrameUpdate() override { steps.push_back("Update"); }
    void OnFrameLateUpdate() override { steps.push_back("LateUpdate"); }
    void OnFrameLayout() override { steps.push_back("Layout"); }
    void OnFrameDraw() override { steps.push_back("Draw"); }
    void OnFrameEnd() override { steps.push_back("End"); }
    int fixedTicks = 0;
    std::vector<std::string> steps;
};

// Member order matters: the clock override must be in place before the loop is built, because the
// loop's constructor reads the current clock. The steps are declared after the loop but exist by
// the time the constructor body attaches them.
struct LoopFixture : ::testing::Test {
    explicit LoopFixture(FrameLoopSettings settings = {}) : loop(backend, settings) { loop.Attach(steps); }

    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride{clock};
    HeadlessBackend backend;
    FrameLoop loop;
    CountingSteps steps;

    void Frame(TimeSpan span) {
        clock.Advance(span);
        loop.RunFrame();
    }
};

using FrameLoopTest = LoopFixture;

// Three frames add up to 166,668 + 2 * 166,666 = 500,000 time ticks, or 50 ms, so 200 such groups
// make exactly 10 s and the total can be compared for equality.
TEST_F(FrameLoopTest, SixtyFramesASecondGiveFiftyTicksASecond) {
    // 1/60 s is not a whole number of ticks: alternate so 600 frames are 10 s.
    for (int frame = 0; frame < 600; ++frame) Frame(TimeSpan::FromTicks(frame % 3 == 0 ? 166'668 : 166'666));
    EXPECT_EQ(loop.TimeSinceStart(), TimeSpan::FromSeconds(10));
    EXPECT_NEAR(steps.fixedTicks, 500, 1);
    EXPECT_EQ(loop.FixedTickCount(), steps.fixedTicks);
    EXPECT_EQ(loop.FrameCount(), 600);
}

struct CappedCase {
    const char* name;
    int maxTicks;
    TimeSpan frame;
    TimeSpan expectedFrameTime;
    int expectedTicks;
};

class FrameCapTest : public ::testing::TestWithParam<CappedCase> {};

// The frame time cap and the tick limit act one after the other: a 5 s stall is first cut to 1/3
// s, and its 16 ticks are then cut to maxTicks. In the last case 200 ms stays under both limits
// and gives its full 10 ticks.
TEST_P(FrameCapTest, LongFrameIsCappedAndRunsNoMoreThanTheAllowedTicks) {
    const CappedCase& c = GetParam();
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    HeadlessBackend backend;
    FrameLoopSettings settings;
    settings.maxFixedTicksPerFrame = c.maxTicks;
    FrameLoop loop(backend, settings);
    CountingSteps steps;
    loop.Attach(steps);
    clock.Advance(c.frame);
    loop.RunFrame();
    EXPECT_EQ(loop.FrameTime(), c.expectedFrameTime);
    EXPECT_EQ(loop.TimeSinceStart(), c.expectedFrameTime);
    EXPECT_EQ(steps.fixedTicks, c.expectedTicks);
    // The dropped ticks are not caught up later: a short frame gives one.
    clock.Advance(TimeSpan::FromMilliseconds(20));
    // After a stall 133,333 is left over, and 20 ms more makes 333,333, so one tick. Had the 6
    // ticks dropped with the default limit been kept, 7 would run here.
    loop.RunFrame();
    EXPECT_EQ(steps.fixedTicks, c.expectedTicks + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCapTest,
    ::testing::Values(
        // 1/3 s would be 16 ticks at 50 per second.
        CappedCase{"StallWithDefaults", FrameLoopSettings::DEFAULT_MAX_FIXED_TICKS_PER_FRAME, TimeSpan::FromSeconds(5),
                   FrameLoopSettings::DEFAULT_MAX_FRAME_TIME, 10},
        CappedCase{"StallWithFewTicks", 3, TimeSpan::FromSeconds(5), FrameLoopSettings::DEFAULT_MAX_FRAME_TIME, 3},
        CappedCase{"UnderTheCap", 20, TimeSpan::FromMilliseconds(200), TimeSpan::FromMilliseconds(200), 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The job is posted before the frame and so runs in its drain, ahead of the input step.
TEST_F(FrameLoopTest, StepsRunInTheirOrderEveryFrame) {
    backend.SetInputStep([&] { steps.steps.push_back("Input"); });
    loop.Queue().Post([&] { steps.steps.push_back("Queue"); });
    Frame(TimeSpan::FromMilliseconds(16));
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"Queue", "Input", "Loads", "Update", "LateUpdate", "Layout",
                                                     "Draw", "End"}));
}

TEST_F(FrameLoopTest, StepsDetachedDuringAFrameStopAtOnce) {
    struct Detaching final : FrameSteps {
        FrameLoop* loop = nullptr;
        FrameSteps* other = nullptr;
        void OnFrameUpdate() override { loop->Detach(*other); }
    } detaching;
    detaching.loop = &loop;
    detaching.other = &steps;
    // Attached again after the detaching set, so that steps still has its turn ahead when it is
    // detached. It has run Loads by then, but must not get the Update of the same frame.
    loop.Detach(steps);
    loop.Attach(detaching);
    loop.Attach(steps);
    Frame(TimeSpan::FromMilliseconds(16));
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"Loads"}));
    Frame(TimeSpan::FromMilliseconds(16));
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"Loads"}));
}

TEST_F(FrameLoopTest, RunEndsAfterTheFrameInWhichTheBackendAsksToQuit) {
    struct Quitting final : FrameSteps {
        LoopFixture* fixture = nullptr;
        void OnFrameUpdate() override {
            if (fixture->loop.FrameCount() == 3) fixture->backend.RequestQuit();
        }
    } quitting;
    quitting.fixture = this;
    loop.Attach(quitting);
    // The clock stands still here, so these frames have zero length and run no fixed ticks; only
    // the frame count moves towards the quit request.
    loop.Run();
    EXPECT_EQ(loop.FrameCount(), 3);
    EXPECT_EQ(steps.steps.back(), "End");
    // The loop holds a plain pointer, and this local set dies before the fixture's loop does.
    loop.Detach(quitting);
}

TEST_F(FrameLoopTest, ClocksComeFromTheInjectedClock) {
    clock.SetUtcNow(platform::time::DateTime::FromCivil(2030, 5, 6, 7, 8, 9, 0, platform::time::DateTimeKind::Utc));
    EXPECT_EQ(FrameLoop::UtcNow(), clock.UtcNow());
    EXPECT_EQ(FrameLoop::LocalNow(), clock.UtcNow().ToLocalTime());
    EXPECT_EQ(loop.FrameCount(), 0);
    EXPECT_EQ(loop.FixedTickInterval(), TimeSpan::FromMilliseconds(20));
}

// The inner call throws before it counts a frame, and the exception is caught within the step, so
// the outer frame finishes and the count stays at 1.
TEST_F(FrameLoopTest, RefusesAFrameInsideAFrame) {
    struct Nested final : FrameSteps {
        FrameLoop* loop = nullptr;
        bool refused = false;
        void OnFrameUpdate() override {
            try {
                loop->RunFrame();
            } catch (const platform::errors::InvalidOperationError&) {
                refused = true;
            }
        }
    } nested;
    nested.loop = &loop;
    loop.Attach(nested);
    Frame(TimeSpan::FromMilliseconds(16));
    EXPECT_TRUE(nested.refused);
    EXPECT_EQ(loop.FrameCount(), 1);
}

TEST_F(FrameLoopTest, RefusesFramesOffTheEngineThread) {
    if (!KLD_ENGINE_THREAD_CHECKS) GTEST_SKIP() << "thread checks are off in this build";
    bool refused = false;
    std::thread other([&] {
        // Caught inside the thread, since an exception leaving a thread's function ends the
        // process. The flag is read only after the join.
        try {
            loop.RunFrame();
        } catch (const platform::errors::InvalidOperationError& e) {
            refused = std::string(e.what()).find("FrameLoop::RunFrame") != std::string::npos;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(loop.FrameCount(), 0);
}

TEST(FrameLoopSettingsTest, RefusesSettingsOutOfRange) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    HeadlessBackend backend;
    // Each row breaks one setting and keeps the other two valid, so each check in the constructor
    // is reached on its own.
    const std::vector<FrameLoopSettings> refused = {
        {TimeSpan::Zero(), 50, 10},
        {FrameLoopSettings::DEFAULT_MAX_FRAME_TIME, 0, 10},
        {FrameLoopSettings::DEFAULT_MAX_FRAME_TIME, 50, 0},
    };
    for (const FrameLoopSettings& settings : refused) {
        EXPECT_THROW(FrameLoop(backend, settings), platform::errors::ArgumentOutOfRangeError);
    }
}

}  // namespace
}  // namespace engine

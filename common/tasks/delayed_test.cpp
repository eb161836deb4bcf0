/*
 * Drives both runners through virtual time and a hand-run pool, so each due moment can be checked
 * to the millisecond. Nothing happens between steps: Advance fires timers and pool.RunAll executes
 * queued work, and the assertions around these calls show what has or has not run. The captured
 * log lines confirm the path taken, and the last test checks the text helpers directly.
 */
#include "common/tasks/delayed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "common/tasks/debug_text.h"
#include "common/tasks/task_test_fixture.h"
#include "platform/errors/errors.h"

namespace common::tasks {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::time::DateTime;
using platform::time::TimeSpan;

using DelayedActionTest = SchedulerTest;
using DelayedTaskTest = SchedulerTest;

// The thread id is written by the action itself, so equality proves both the thread and that the
// action ran before the call returned. The slot stays empty because only a delayed run stores a
// source.
TEST_F(DelayedActionTest, ZeroDelayRunsOnTheCallersThreadBeforeReturning) {
    CancellationSlot slot;
    std::thread::id ranOn;
    EXPECT_TRUE(DelayedAction::RunDelayed(0, [&] { ranOn = std::this_thread::get_id(); }, slot, true));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(slot.has_value());
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Starting action without delay"));

    // A negative delay counts as none; without debugLogs nothing is written.
    ClearLines();
    int runs = 0;
    DelayedAction::RunDelayed(-5, [&] { ++runs; }, slot, false);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(Lines(LogLevel::DEBUG), IsEmpty());
}

// The exception type survives the logging, because the handler rethrows the original exception.
TEST_F(DelayedActionTest, ZeroDelayFailureReachesTheCallerAfterOneErrorLine) {
    CancellationSlot slot;
    EXPECT_THROW(DelayedAction::RunDelayed(
                     0, [] { throw platform::errors::InvalidOperationError("broken"); }, slot, false),
                 platform::errors::InvalidOperationError);
    EXPECT_THAT(Lines(LogLevel::ERROR),
                ElementsAre("RunSafely caught exception (Rethrowing exception thrown in DelayedAction): "
                            "(InvalidOperationException) 'broken'"));
}

TEST_F(DelayedActionTest, ANewRunReplacesThePendingOne) {
    CancellationSlot slot;
    std::vector<std::pair<char, DateTime>> runs;
    DelayedAction::RunDelayed(1000, [&] { runs.emplace_back('a', DateTime::UtcNow()); }, slot, true);
    ASSERT_TRUE(slot.has_value());
    // A copy is kept because the second call puts a new source into the slot; the copy shares the
    // cancellation state of the first one.
    const auto first = *slot;
    Advance(Ms(100));
    DelayedAction::RunDelayed(1000, [&] { runs.emplace_back('b', DateTime::UtcNow()); }, slot, true);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(slot->IsCancellationRequested());

    // The second run was started at 100 ms and is due at 1100 ms. This step stops at 1099 ms,
    // already past the 1000 ms at which the first run would have fired, so an empty list also
    // proves the cancellation.
    Advance(Ms(999));
    EXPECT_THAT(runs, IsEmpty());
    Advance(Ms(1));
    EXPECT_THAT(runs, ElementsAre(std::pair{'b', kStart + Ms(1100)}));
    // A further minute shows that the run happens once and does not repeat.
    Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Starting action with 0:00:01 delay", "Cancelling previous action",
                                                    "Starting action with 0:00:01 delay"));
}

TEST_F(DelayedActionTest, ADelayedFailureIsLoggedAndTheSlotStaysUsable) {
    CancellationSlot slot;
    DelayedAction::RunDelayed(50, [] { throw platform::errors::FormatError("late"); }, slot, false);
    EXPECT_NO_THROW(Advance(Ms(50)));  // it ends the worker task, nobody else
    EXPECT_EQ(Lines(LogLevel::ERROR).size(), 1u);

    int runs = 0;
    // The slot still holds the source of the failed run; cancelling and replacing it must not
    // disturb the new run.
    DelayedAction::RunDelayed(50, [&] { ++runs; }, slot, false);
    Advance(Ms(50));
    EXPECT_EQ(runs, 1);
}

// The unfinished completion source keeps the work pending, which separates starting it from its
// later failure.
TEST_F(DelayedTaskTest, ZeroDelayStartsOnThePoolAndReturnsFirst) {
    CancellationSlot slot;
    TaskCompletionSource<> work;
    int started = 0;
    DelayedTask::RunDelayed(0, [&] { ++started; return work.GetTask(); }, slot, true);
    // The pool runs nothing by itself, so the work is queued but not begun when the call returns.
    EXPECT_EQ(started, 0);
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Starting task without delay"));
    pool.RunAll();
    EXPECT_EQ(started, 1);

    // Its failure is logged on the worker; the caller never sees it.
    work.SetException(std::make_exception_ptr(platform::errors::InvalidOperationError("async")));
    // Runs whatever the completion has queued on the pool before the log is read.
    pool.RunAll();
    EXPECT_THAT(Lines(LogLevel::ERROR),
                ElementsAre("RunSafely caught exception (Rethrowing exception thrown in DelayedTask): "
                            "(InvalidOperationException) 'async'"));
}

TEST_F(DelayedTaskTest, ANewRunReplacesThePendingOne) {
    CancellationSlot slot;
    std::vector<char> runs;
    // The name is captured by value because the parameter is gone by the time the inner function
    // is called; `runs` outlives both runs and can be a reference.
    auto start = [&](char name) {
        return [&runs, name] {
            runs.push_back(name);
            return Task<>::CompletedTask();
        };
    };
    DelayedTask::RunDelayed(1500, start('a'), slot, true);
    Advance(Ms(100));
    DelayedTask::RunDelayed(1500, start('b'), slot, true);
    // Reaches 1600 ms, exactly when the second run is due and 100 ms after the first would have
    // been.
    Advance(Ms(1500));
    pool.RunAll();
    EXPECT_THAT(runs, ElementsAre('b'));
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Starting task with 0:00:01.5 delay", "Cancelling previous task",
                                                    "Starting task with 0:00:01.5 delay"));
}

TEST(DebugTextTest, GeneralShortTimeSpanAndDefaultDateTime) {
    // The cases cover each optional part: sign, days and fraction. For minus 61 seconds the sign
    // is written once and the magnitude splits into 1 minute and 1 second. The smallest span has
    // no positive counterpart in 64 signed bits, so it tests the unsigned magnitude.
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(5), "0:00:05"},
        {TimeSpan::FromMilliseconds(1500), "0:00:01.5"},
        {TimeSpan(1), "0:00:00.0000001"},
        {TimeSpan::FromHours(26) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4), "1:2:03:04"},
        {-TimeSpan::FromSeconds(61), "-0:01:01"},
        {TimeSpan::Zero(), "0:00:00"},
        {TimeSpan::MinValue(), "-10675199:2:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::GeneralShortText(c.span), c.text);
    // The added 123 ms must not show, as the text ends at whole seconds.
    EXPECT_EQ(detail::DateTimeText(kStart + TimeSpan::FromMilliseconds(123)), "05/06/2024 07:08:09");
}

}  // namespace
}  // namespace common::tasks

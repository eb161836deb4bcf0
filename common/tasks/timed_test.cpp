/*
 * Drives the process-wide timed actions and tasks through a controlled clock and checks when,
 * where and how often their work runs. Small subclasses record each run in public fields that the
 * tests read afterwards, and flags on them make the work fail, stay unfinished or overlap. Action
 * tests set a time and advance the clock; task tests also drain the pool, because a task's work
 * runs on a worker. Instance() keeps one object per process and nothing here resets its fields, so
 * the exact counts hold only when a test starts with an untouched instance.
 */
#include "common/tasks/timed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "common/tasks/task_test_fixture.h"
#include "platform/async/flow_local.h"
#include "platform/errors/errors.h"

namespace common::tasks {
namespace timed_test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::time::DateTime;
using platform::time::TimeSpan;

class Action final : public TimedExecutionAction<Action> {
public:
    // Neither this list nor the other fields are locked, so tests read them only once the setters
    // and timers are done.
    std::vector<DateTime> runs;
    std::thread::id lastThread;
    bool fail = false;

private:
    friend class TimedExecutionAction<Action>;
    Action() = default;
    void ExecuteAction() override {
        // Recorded before the throw below, so a failed run counts as a run too.
        runs.push_back(DateTime::UtcNow());
        lastThread = std::this_thread::get_id();
        if (fail) throw platform::errors::InvalidOperationError("action failed");
    }
};

class QuietAction final : public TimedExecutionAction<QuietAction> {
public:
    int runs = 0;

private:
    friend class TimedExecutionAction<QuietAction>;
    // Turned off in the constructor, before Instance() hands the object to a setter that reads the
    // flag.
    QuietAction() { logDebug = false; }
    void ExecuteAction() override { ++runs; }
};

// Its time is set again by a logger output while it logs.
class SelfSetting final : public TimedExecutionAction<SelfSetting> {
public:
    int runs = 0;

private:
    friend class TimedExecutionAction<SelfSetting>;
    SelfSetting() = default;
    void ExecuteAction() override { ++runs; }
};

// Reads as 0 in a flow that has not set it, which is how a run shows that it started without the
// setter's values.
platform::async::FlowLocal<int> g_flowValue;

// Returns the queued next times one by one (none when they run out), or a
// pending task the test completes.
class Periodic final : public TimedExecutionTask<Periodic> {
public:
    std::vector<std::optional<DateTime>> next;
    std::vector<DateTime> runs;
    std::vector<int> flowSeen;
    bool overlap = false;
    bool hold = false;
    bool fail = false;
    // Completing an entry ends the matching run; until then the base class counts that run as
    // still executing.
    std::vector<TaskCompletionSource<std::optional<DateTime>>> held;

protected:
    bool LogDebug() const override { return false; }
    bool ExecuteIfCurrentlyExecuting() const override { return overlap; }
    Task<std::optional<DateTime>> ExecuteTask() override {
        runs.push_back(DateTime::UtcNow());
        flowSeen.push_back(g_flowValue.Get());
        // ExecuteTask is no coroutine, so this leaves the call itself and not a returned task. Run
        // catches both, since the call and the co_await share one try block.
        if (fail) throw platform::errors::FormatError("task failed");
        if (hold) {
            held.emplace_back();
            return held.back().GetTask();
        }
        std::optional<DateTime> result;
        if (!next.empty()) {
            result = next.front();
            next.erase(next.begin());
        }
        return Task<std::optional<DateTime>>::FromResult(result);
    }

private:
    friend class TimedExecutionTask<Periodic>;
    Periodic() = default;
};

using TimedActionTest = SchedulerTest;
using TimedTaskTest = SchedulerTest;

TEST_F(TimedActionTest, ADueTimeRunsAtOnceOnTheCallingThread) {
    Action& action = Action::Instance();
    EXPECT_EQ(&action, &Action::Instance());
    EXPECT_EQ(action.ExecutionTime(), DateTime::MaxValue());

    // The delay is -3000 ms, which the action raises to 0, so the work is over before the setter
    // returns.
    action.SetExecutionTime(kStart - TimeSpan::FromSeconds(3));
    ASSERT_EQ(action.runs.size(), 1u);
    EXPECT_EQ(action.lastThread, std::this_thread::get_id());
    EXPECT_EQ(action.ExecutionTime(), kStart - TimeSpan::FromSeconds(3));
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Running scheduled action immediately", "Starting action without delay"));
    // The due path must not leave a timer behind, or the work would run a second time.
    EXPECT_EQ(timers.PendingCount(), 0u);

    // Now (less than a millisecond ahead counts as now) runs at once too.
    action.SetExecutionTime(kStart + TimeSpan(9999));
    // 9999 ticks divided by kTicksPerMillisecond truncates to 0 ms, so the setter takes the
    // immediate path again.
    EXPECT_EQ(action.runs.size(), 2u);
}

TEST_F(TimedActionTest, AFailureOfADueRunReachesTheSetterAndTheActionStaysUsable) {
    Action& action = Action::Instance();
    action.fail = true;
    // The lock is released before the action runs, so the exception leaves the setter without
    // holding it and later calls can still take it.
    EXPECT_THROW(action.SetExecutionTime(kStart), platform::errors::InvalidOperationError);
    EXPECT_EQ(Lines(LogLevel::ERROR).size(), 1u);
    action.fail = false;
    action.SetExecutionTime(kStart + TimeSpan::FromSeconds(1));
    Advance(TimeSpan::FromSeconds(1));
    // One failed run plus one run from the timer.
    EXPECT_EQ(action.runs.size(), 2u);
}

TEST_F(TimedActionTest, PendingRunIsReplacedOrKept) {
    Action& action = Action::Instance();
    const DateTime at10 = kStart + TimeSpan::FromSeconds(10);
    action.SetExecutionTime(at10);
    // SetLocked returns early because the time is equal and the slot is filled, so no further
    // DEBUG lines appear below.
    action.SetExecutionTime(at10);  // same time while pending: one run
    EXPECT_THAT(Lines(LogLevel::DEBUG), ElementsAre("Scheduling action for execution at 05/06/2024 07:08:19",
                                                    "Starting action with 0:00:10 delay"));

    action.SetExecutionTimeIfEarlier(kStart + TimeSpan::FromSeconds(20));  // later: ignored
    EXPECT_EQ(action.ExecutionTime(), at10);
    action.SetExecutionTimeIfEarlier(kStart + TimeSpan::FromSeconds(4));  // earlier: replaces
    EXPECT_EQ(action.ExecutionTime(), kStart + TimeSpan::FromSeconds(4));

    // MaxValue is stored, but SetLocked returns before it touches the generation or the slot, so
    // the run at 4 seconds stays valid.
    action.SetExecutionTime(DateTime::MaxValue());  // "never" leaves the pending run alone
    Advance(TimeSpan::FromSeconds(30));
    // A single entry shows that the replaced run at 10 seconds never fired, although the clock
    // passed it.
    EXPECT_THAT(action.runs, ElementsAre(kStart + TimeSpan::FromSeconds(4)));

    // Idle again: the earlier-time setter takes any time.
    action.SetExecutionTimeIfEarlier(DateTime::UtcNow() + TimeSpan::FromSeconds(1));
    Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(action.runs.size(), 2u);
}

TEST_F(TimedActionTest, ADueTimeCancelsThePendingRun) {
    Action& action = Action::Instance();
    action.SetExecutionTime(kStart + TimeSpan::FromSeconds(5));
    // Takes the pending run out of the slot and has the delay runner cancel it before the action
    // runs here.
    action.SetExecutionTime(kStart);
    EXPECT_EQ(action.runs.size(), 1u);
    // Goes well past the 5 seconds of the cancelled run, which would show up as a second entry.
    Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(action.runs.size(), 1u);
    // The same due time again is not "pending": it runs again.
    action.SetExecutionTime(kStart);
    // A due run leaves the slot empty, so the early return for an equal time does not apply.
    EXPECT_EQ(action.runs.size(), 2u);
}

TEST_F(TimedActionTest, DebugLinesCanBeSwitchedOff) {
    QuietAction& action = QuietAction::Instance();
    action.SetExecutionTime(kStart + TimeSpan::FromSeconds(1));
    Advance(TimeSpan::FromSeconds(1));
    action.SetExecutionTime(kStart);
    // One run came from the timer and one ran at once, so both scheduling paths are checked for
    // silence.
    EXPECT_EQ(action.runs, 2);
    EXPECT_THAT(Lines(LogLevel::DEBUG), IsEmpty());
}

TEST_F(TimedActionTest, RacingSettersLeaveOneRunPending) {
    Action& action = Action::Instance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // The times lie 10 to 16 seconds ahead, for example t = 3 and i = 5 give 8 % 7 = 1, so
            // 11 seconds. None is due while the clock stands still, so no action runs on these
            // threads.
            for (int i = 0; i < 200; ++i) action.SetExecutionTime(kStart + TimeSpan::FromSeconds(10 + (t + i) % 7));
        });
    }
    for (auto& thread : threads) thread.join();
    Advance(TimeSpan::FromMinutes(1));
    // Out of 800 calls only the newest generation may run; the others were skipped as equal,
    // cancelled, or turned away in Run.
    EXPECT_EQ(action.runs.size(), 1u);
}

TEST_F(TimedActionTest, AnOutputThatSetsTheTimeOfTheLoggingActionDoesNotDeadlock) {
    SelfSetting& action = SelfSetting::Instance();
    const DateTime later = kStart + TimeSpan::FromSeconds(20);
    // The nested setter logs the same line and so reaches this output again; the flag ends that
    // recursion. It is per thread because the output runs on the thread that logs.
    static thread_local bool inOutput = false;
    common::logging::Logger::AddOutput([&action, later](std::string_view text, LogLevel) {
        if (inOutput || text.find("Scheduling action for execution at") == std::string_view::npos) return;
        inOutput = true;
        // The nested call takes a newer generation and fills the slot first. When the outer call
        // gets the lock back, its generation is stale, so it cancels its own run.
        action.SetExecutionTime(later);
        inOutput = false;
    });

    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The setter gets its own thread so that a deadlock becomes a failed test and not a hang.
    std::thread setter([&] {
        action.SetExecutionTime(kStart + TimeSpan::FromSeconds(10));
        done.set_value();
    });
    if (finished.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Destroying a joinable std::thread would end the process, so it must be detached before
        // the test returns.
        setter.detach();  // stuck on the action's lock: nothing can end it
        FAIL() << "setting the time from an output deadlocked";
    }
    setter.join();

    // The output's time replaced the first; one run remains pending.
    EXPECT_EQ(action.ExecutionTime(), later);
    Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(action.runs, 1);
}

TEST_F(TimedTaskTest, AReturnedTimeReschedulesTheTask) {
    Periodic& task = Periodic::Instance();
    // The first run returns 61 seconds after the start, the second returns none.
    task.next = {kStart + TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(1), std::nullopt};
    task.SetExecutionTime(kStart + TimeSpan::FromSeconds(1));
    Advance(TimeSpan::FromSeconds(1));
    // Advancing the clock only hands the run to the pool; the work itself happens here.
    pool.RunAll();
    ASSERT_EQ(task.runs.size(), 1u);
    EXPECT_EQ(task.ExecutionTime(), kStart + TimeSpan::FromSeconds(61));

    Advance(TimeSpan::FromMinutes(1));
    pool.RunAll();
    EXPECT_THAT(task.runs, ElementsAre(kStart + TimeSpan::FromSeconds(1), kStart + TimeSpan::FromSeconds(61)));

    // None returned: it waits until a time is set again.
    Advance(TimeSpan::FromHours(1));
    pool.RunAll();
    EXPECT_EQ(task.runs.size(), 2u);
    const auto info = Lines(LogLevel::INFORMATION);
    ASSERT_EQ(info.size(), 2u);
    // The start is 07:08:09, and 61 seconds later is 07:09:10.
    EXPECT_EQ(info[0], "common::tasks::timed_test::Periodic got new ExecutionTime: 05/06/2024 07:09:10 from ExecuteTask()");
    EXPECT_EQ(info[1], "common::tasks::timed_test::Periodic got no new ExecutionTime from ExecuteTask(). Waiting until "
                       "a new time is manually set again...");

    task.SetExecutionTime(DateTime::UtcNow() - TimeSpan::FromSeconds(1));  // past: at once, on a worker
    // Still 2, because a task never runs on the setter's thread, even when its time is past.
    EXPECT_EQ(task.runs.size(), 2u);
    pool.RunAll();
    EXPECT_EQ(task.runs.size(), 3u);
}

TEST_F(TimedTaskTest, ARunWhileThePreviousStillExecutesIsDropped) {
    Periodic& task = Periodic::Instance();
    task.hold = true;
    task.SetExecutionTime(kStart);
    pool.RunAll();
    // The run now waits on held[0], so isExecuting stays true.
    ASSERT_EQ(task.held.size(), 1u);

    // The first run emptied the slot when it started, so this schedules a second run beside the
    // unfinished one.
    task.SetExecutionTime(kStart + Ms(1));
    Advance(Ms(1));
    pool.RunAll();
    EXPECT_EQ(task.runs.size(), 1u);
    EXPECT_THAT(Lines(LogLevel::ERROR),
                ElementsAre("common::tasks::timed_test::Periodic is aborting execution because previous ExecuteTask "
                            "is still running"));

    // Once it finishes, runs start again; allowed overlaps start at once.
    task.held[0].SetResult(std::nullopt);
    // hold is still set, so the next run stays unfinished as well, and the one after it can start
    // only because overlap is allowed. With the first run that makes three.
    task.overlap = true;
    task.SetExecutionTime(kStart);
    pool.RunAll();
    task.SetExecutionTime(kStart - Ms(1));
    pool.RunAll();
    EXPECT_EQ(task.runs.size(), 3u);
}

TEST_F(TimedTaskTest, AFailureIsLoggedAndTheTaskStaysUsable) {
    Periodic& task = Periodic::Instance();
    task.fail = true;
    task.SetExecutionTime(kStart);
    pool.RunAll();
    // Run writes this line before it rethrows, so a failure also leaves the task without a next
    // time.
    EXPECT_THAT(Lines(LogLevel::INFORMATION), ElementsAre(HasSubstr("got no new ExecutionTime")));
    EXPECT_THAT(Lines(LogLevel::ERROR),
                ElementsAre("RunSafely caught exception (Rethrowing exception thrown in DelayedTask): "
                            "(FormatException) 'task failed'"));
    task.fail = false;
    task.SetExecutionTime(kStart + Ms(10));
    Advance(Ms(10));
    pool.RunAll();
    // isExecuting is cleared after a failure too; otherwise this second run would be dropped as
    // overlapping.
    EXPECT_EQ(task.runs.size(), 2u);
}

TEST_F(TimedTaskTest, TheWorkDoesNotInheritTheSettersFlowValues) {
    Periodic& task = Periodic::Instance();
    g_flowValue.Set(7);
    task.SetExecutionTime(kStart);
    pool.RunAll();
    // Run calls ExecuteTask inside an empty flow context, so the 7 set above is not seen.
    EXPECT_THAT(task.flowSeen, ElementsAre(0));
    EXPECT_EQ(g_flowValue.Get(), 7);
}

}  // namespace timed_test
}  // namespace common::tasks

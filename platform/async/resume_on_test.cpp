/*
 * Checks where a coroutine goes on after ResumeOn and what it receives. AwaitOn awaits a task and
 * writes the outcome to a Probe; a manual executor holds the posted continuation until RunAll,
 * whose count shows whether there was a hop. A task still pending costs one hop, a finished or
 * empty one none.
 */
#include "platform/async/resume_on.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/errors/errors.h"

namespace platform::async {
namespace {

// Awaits `task` through ResumeOn and notes where it went on and what it got.
struct Probe {
    // Stays empty until the coroutine has got past its await, so it also shows that nothing has
    // resumed yet.
    std::optional<std::thread::id> thread;
    std::string got;
};

// Errors become text here, so the returned task completes successfully whatever the awaited one
// did. The executor and the probe are held by reference and must outlive the coroutine.
Task<> AwaitOn(Executor& executor, Task<int> task, Probe& probe) {
    try {
        const int value = co_await ResumeOn(executor, std::move(task));
        probe.got = std::to_string(value);
    } catch (const std::exception& e) {
        probe.got = e.what();
    }
    probe.thread = std::this_thread::get_id();
}

TEST(ResumeOnTest, ARunningTaskContinuesOnTheExecutorNotWhereItCompleted) {
    ManualExecutor executor;
    TaskCompletionSource<int> source;
    Probe probe;
    const Task<> waiting = AwaitOn(executor, source.GetTask(), probe);
    // Joining first means the completion has fully run, so an inline continuation would already
    // have set the thread.
    std::thread([&source] { source.SetResult(7); }).join();
    EXPECT_FALSE(probe.thread.has_value());  // not inline in the completing thread
    EXPECT_EQ(executor.RunAll(), 1u);
    EXPECT_EQ(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(probe.got, "7");
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST(ResumeOnTest, OutcomesReachTheAwaiter) {
    struct Case {
        const char* name;
        std::function<Task<int>()> make;
        // Jobs the executor should have run: 0 where await_ready is already true.
        std::size_t hops;
        std::string got;
    };
    const Case cases[] = {
        {"completed: no hop", [] { return Task<int>::FromResult(3); }, 0, "3"},
        {"faulted", [] { return Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))); }, 0,
         "bad"},
        {"cancelled", [] { return Task<int>::Canceled(); }, 0, "A task was canceled."},
        {"empty", [] { return Task<int>(); }, 0, "The task is empty."},
        {"abandoned while awaited",
         [] {
             // The source dies on return, so nothing can complete the task any more. It does not
             // count as completed, so the await suspends, and the continuation is posted to learn
             // of the error.
             TaskCompletionSource<int> dropped;
             return dropped.GetTask();
         },
         1, "The task can never complete: nothing is left to complete it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualExecutor executor;
        Probe probe;
        const Task<> waiting = AwaitOn(executor, c.make(), probe);
        EXPECT_EQ(executor.RunAll(), c.hops);
        ASSERT_TRUE(waiting.IsCompletedSuccessfully());
        EXPECT_EQ(probe.got, c.got);
    }
}

}  // namespace
}  // namespace platform::async

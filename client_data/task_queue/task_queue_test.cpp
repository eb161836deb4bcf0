#include "client_data/task_queue/task_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testing/client_data/frame_environment.h"

namespace client_data::task_queue {
namespace {

using platform::async::Task;
using platform::async::TaskCompletionSource;
using S = TaskQueueEntryState;

struct Next {
    bool got = false;
    S state = S::STARTED;
    std::shared_ptr<TaskQueueEntryBase> entry;
    std::int32_t remaining = -1;
};

Next TryGetNext() {
    Next next;
    next.entry = std::make_shared<TaskQueueEntryAction>("sentinel", [] {});
    next.got = TaskQueue::TryGetNext(next.state, next.entry, next.remaining);
    return next;
}

// The pump's step: drop finished heads, start at most one entry.
void PumpStep() {
    for (;;) {
        Next next = TryGetNext();
        if (!next.got || next.state == S::STARTED) return;
        if (next.state == S::CREATED) {
            next.entry->Start();
            return;
        }
    }
}

// Starts work that the test completes by hand.
struct Gate {
    std::shared_ptr<TaskQueueEntryTask> Entry(std::string name) {
        return std::make_shared<TaskQueueEntryTask>(std::move(name), [this] {
            ++starts;
            return source.GetTask();
        });
    }
    TaskCompletionSource<> source;
    int starts = 0;
};

class TaskQueueTest : public ::testing::Test {
protected:
    test_kit::client_data::FrameEnvironment frame;
};

TEST_F(TaskQueueTest, OffOrEmptyReportsNothing) {
    EXPECT_FALSE(TaskQueue::Enabled());
    Next next = TryGetNext();
    EXPECT_FALSE(next.got);
    EXPECT_EQ(next.state, S::CREATED);
    EXPECT_EQ(next.entry, nullptr);
    EXPECT_EQ(next.remaining, 0);

    TaskQueue::SetEnabled(true);
    next = TryGetNext();
    EXPECT_FALSE(next.got);
    EXPECT_EQ(next.state, S::CREATED);
    EXPECT_EQ(next.entry, nullptr);
    EXPECT_EQ(next.remaining, 0);

    // Queued entries stay hidden while the flag is off.
    auto entry = TaskQueue::Enqueue(std::make_shared<TaskQueueEntryAction>("A", [] {}));
    TaskQueue::SetEnabled(false);
    next = TryGetNext();
    EXPECT_FALSE(next.got);
    EXPECT_EQ(next.state, S::CREATED);
    EXPECT_EQ(next.entry, nullptr);
    EXPECT_EQ(next.remaining, 0);
    EXPECT_EQ(entry->State(), S::CREATED);

    EXPECT_THROW(TaskQueue::Enqueue(std::shared_ptr<TaskQueueEntryAction>()), platform::errors::ArgumentNullError);
}

TEST_F(TaskQueueTest, PumpRunsEntriesOneAtATimeInOrder) {
    TaskQueue::SetEnabled(true);
    Gate a, b, c;
    auto entryA = TaskQueue::Enqueue(a.Entry("A"));
    auto entryB = TaskQueue::Enqueue(b.Entry("B"));
    auto entryC = TaskQueue::Enqueue(c.Entry("C"));
    EXPECT_EQ(entryA->Name, "A");

    PumpStep();
    frame.RunWorkers();
    EXPECT_EQ(entryA->State(), S::STARTED);
    EXPECT_EQ((std::vector<int>{a.starts, b.starts, c.starts}), (std::vector<int>{1, 0, 0}));
    PumpStep();
    frame.RunWorkers();
    EXPECT_EQ((std::vector<int>{a.starts, b.starts, c.starts}), (std::vector<int>{1, 0, 0}));

    a.source.SetResult();  // on this thread; the entry finishes inline
    EXPECT_EQ(entryA->State(), S::FINISHED);
    Next head = TryGetNext();
    ASSERT_TRUE(head.got);
    EXPECT_EQ(head.state, S::FINISHED);
    EXPECT_EQ(head.entry, entryA);
    EXPECT_EQ(head.remaining, 2);  // A is gone

    PumpStep();
    frame.RunWorkers();
    EXPECT_EQ((std::vector<int>{a.starts, b.starts, c.starts}), (std::vector<int>{1, 1, 0}));
    b.source.SetResult();
    PumpStep();  // drops B and starts C in the same step
    frame.RunWorkers();
    EXPECT_EQ((std::vector<int>{a.starts, b.starts, c.starts}), (std::vector<int>{1, 1, 1}));
    head = TryGetNext();
    ASSERT_TRUE(head.got);
    EXPECT_EQ(head.entry, entryC);
    EXPECT_EQ(head.state, S::STARTED);
    EXPECT_EQ(head.remaining, 1);
    c.source.SetResult();
    frame.RunWorkers();
    EXPECT_TRUE(entryC->Task().IsCompletedSuccessfully());
}

TEST_F(TaskQueueTest, StartAndFinishTakeEffectOnce) {
    struct Probe final : TaskQueueEntryBase {
        using TaskQueueEntryBase::TaskQueueEntryBase;
        using TaskQueueEntryBase::Finish;
        void OnStart() override { ++starts; }
        void OnFinish() override { ++finishes; }
        int starts = 0;
        int finishes = 0;
    };
    auto probe = std::make_shared<Probe>("P");
    EXPECT_FALSE(probe->Finish());  // not started
    EXPECT_EQ(probe->State(), S::CREATED);
    EXPECT_TRUE(probe->Start());
    EXPECT_FALSE(probe->Start());
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->State(), S::STARTED);
    EXPECT_TRUE(probe->Finish());
    EXPECT_FALSE(probe->Finish());
    EXPECT_FALSE(probe->Start());
    EXPECT_EQ(probe->finishes, 1);
    EXPECT_EQ(probe->State(), S::FINISHED);

    Gate gate;
    auto entry = gate.Entry("E");
    EXPECT_TRUE(entry->Start());
    EXPECT_FALSE(entry->Start());
    frame.RunWorkers();
    EXPECT_EQ(gate.starts, 1);
}

TEST_F(TaskQueueTest, EntryTaskTakesTheWorksOutcome) {
    const auto error = std::make_exception_ptr(std::runtime_error("body failed"));
    struct Case {
        const char* name;
        std::function<void()> action;
        std::function<Task<>()> task;
        std::function<Task<int>()> typed;
        bool faulted;
        bool canceled;
    };
    const Case cases[] = {
        {"success", [] {}, [] { return Task<>::CompletedTask(); }, [] { return Task<int>::FromResult(7); }, false,
         false},
        {"throws", [error] { std::rethrow_exception(error); }, [error]() -> Task<> { std::rethrow_exception(error); },
         [error]() -> Task<int> { std::rethrow_exception(error); }, true, false},
        {"faulted task", [error] { std::rethrow_exception(error); }, [error] { return Task<>::FromException(error); },
         [error] { return Task<int>::FromException(error); }, true, false},
        {"cancelled", [] { throw platform::errors::OperationCanceledError("stop"); }, [] { return Task<>::Canceled(); },
         [] { return Task<int>::Canceled(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = std::make_shared<TaskQueueEntryAction>("A", c.action);
        auto task = std::make_shared<TaskQueueEntryTask>("T", c.task);
        auto typed = std::make_shared<TypedTaskQueueEntryTask<int>>("Y", c.typed);
        action->Start();
        task->Start();
        typed->Start();
        frame.RunWorkers();
        for (const TaskQueueEntryBase* entry : {static_cast<TaskQueueEntryBase*>(action.get()),
                                                static_cast<TaskQueueEntryBase*>(task.get()),
                                                static_cast<TaskQueueEntryBase*>(typed.get())}) {
            EXPECT_EQ(entry->State(), S::FINISHED) << entry->Name;
        }
        EXPECT_EQ(action->Task().IsFaulted(), c.faulted);
        EXPECT_EQ(task->Task().IsFaulted(), c.faulted);
        EXPECT_EQ(typed->Task().IsFaulted(), c.faulted);
        EXPECT_EQ(action->Task().IsCanceled(), c.canceled);
        EXPECT_EQ(task->Task().IsCanceled(), c.canceled);
        EXPECT_EQ(typed->Task().IsCanceled(), c.canceled);
        if (c.faulted) {
            EXPECT_EQ(action->Task().Exception(), error);
            EXPECT_EQ(task->Task().Exception(), error);
            EXPECT_EQ(typed->Task().Exception(), error);
        }
        if (!c.faulted && !c.canceled) {
            EXPECT_EQ(typed->Task().Get(), 7);
        }
    }
}

TEST_F(TaskQueueTest, FailedHeadDoesNotBlockTheQueue) {
    TaskQueue::SetEnabled(true);
    auto failing = TaskQueue::Enqueue(
        std::make_shared<TaskQueueEntryTask>("F", []() -> Task<> { throw std::runtime_error("boom"); }));
    Gate next;
    auto following = TaskQueue::Enqueue(next.Entry("N"));
    PumpStep();
    frame.RunWorkers();
    EXPECT_TRUE(failing->Task().IsFaulted());
    PumpStep();
    frame.RunWorkers();
    EXPECT_EQ(following->State(), S::STARTED);
    EXPECT_EQ(next.starts, 1);
}

// Awaits the entry's task and notes the entry's state when it resumes.
Task<> NoteStateOnResume(std::shared_ptr<TaskQueueEntryTask> entry, S* seen, bool* resumed) {
    co_await entry->Task();
    *seen = entry->State();
    *resumed = true;
}

TEST_F(TaskQueueTest, WaitersResumeOnThePoolAfterTheFinish) {
    Gate gate;
    auto entry = gate.Entry("E");
    S seen = S::CREATED;
    bool resumed = false;
    Task<> waiter = NoteStateOnResume(entry, &seen, &resumed);
    entry->Start();
    frame.RunWorkers();  // the starter runs; its work waits for the gate
    gate.source.SetResult();
    // Finished inline, but the waiter is only posted to the pool.
    EXPECT_EQ(entry->State(), S::FINISHED);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(frame.Pool().PendingCount(), 1u);
    frame.RunWorkers();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(seen, S::FINISHED);
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

TEST_F(TaskQueueTest, SwitchedOffWhileWaitingLeavesEntriesIncomplete) {
    TaskQueue::SetEnabled(true);
    auto entry = TaskQueue::Enqueue(std::make_shared<TaskQueueEntryAction>("A", [] {}));
    TaskQueue::SetEnabled(false);
    PumpStep();
    frame.RunWorkers();
    EXPECT_EQ(entry->State(), S::CREATED);
    EXPECT_FALSE(entry->Task().IsCompleted());
    TaskQueue::SetEnabled(true);
    PumpStep();
    frame.RunWorkers();
    EXPECT_TRUE(entry->Task().IsCompletedSuccessfully());
}

}  // namespace
}  // namespace client_data::task_queue

/*
 * Checks how requests start while the task queue is on: a call only adds an entry, a pump tick
 * starts the head, and the next entry waits until the head has ended and another tick comes. The
 * tests hold bodies open with gates and compare the recorded starts after each step. Tick pairs
 * the pump with the workers, because a started body runs on the pool. The fixture's destructor
 * switches the queue off again for the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client_data/runner/runner_test_fixture.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/task_queue/task_queue.h"

namespace client_data::runner::test {
namespace {

using task_queue::TaskQueue;
using task_queue::TaskQueueEntryBase;
using task_queue::TaskQueueEntryState;

// Names of the bodies that started, in order; bodies write it on the worker.
class Starts {
public:
    void Add(std::string name) {
        std::lock_guard lock(mutex_);
        names_.push_back(std::move(name));
    }
    Lines Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }

private:
    // Mutable so that the const reader can lock it too.
    mutable std::mutex mutex_;
    Lines names_;
};

class TaskQueueModeTest : public RunnerTest {
protected:
    // One pump tick and the work it started.
    void Tick() {
        loop.Pump().Tick();
        loop.RunWorkers();
    }
    static std::string HeadName() {
        TaskQueueEntryState state;
        std::shared_ptr<TaskQueueEntryBase> head;
        std::int32_t remaining;
        // "none" stands for an empty queue; head is read only when TryGetNext found an entry.
        return TaskQueue::TryGetNext(state, head, remaining) ? head->Name : "none";
    }

    Starts starts;
};

TEST_F(TaskQueueModeTest, WithTheFlagOffBodiesStartAtOnce) {
    const Task<> request =
        TrackedTask::Run(Callback{}, [this] { starts.Add("RequestAtOnce"); }, false, "", "RequestAtOnce");
    loop.RunWorkers();
    EXPECT_EQ(starts.Names(), Lines{"RequestAtOnce"});
    EXPECT_EQ(Outcome(request), "ok");
    // Switched on only after the body has run, so an entry queued by mistake would show up as the
    // head.
    TaskQueue::SetEnabled(true);
    EXPECT_EQ(HeadName(), "none");  // nothing was queued
}

TEST_F(TaskQueueModeTest, AQueuedRequestWaitsForThePumpToStartAndFinishIt) {
    TaskQueue::SetEnabled(true);
    TaskCompletionSource<> gate = Gate();
    const Task<> request = TrackedTask::Run(
        Callback{},
        [this, &gate] {
            starts.Add("RequestQueued");
            return gate.GetTask();
        },
        false, "", "RequestQueued");
    // Running the workers alone must start nothing, since only a pump tick starts an entry.
    loop.RunWorkers();
    EXPECT_EQ(HeadName(), "RequestQueued");
    EXPECT_EQ(starts.Names(), Lines{});
    EXPECT_EQ(Outcome(request), "pending");
    Tick();
    EXPECT_EQ(starts.Names(), Lines{"RequestQueued"});
    EXPECT_EQ(Outcome(request), "pending");  // started, not finished
    gate.SetResult();
    // No tick is needed to finish: the opened gate lets the body end on the pool, and the entry's
    // task completes with it.
    loop.RunWorkers();
    EXPECT_EQ(Outcome(request), "ok");
}

TEST_F(TaskQueueModeTest, RequestsRunOneAtATimeInCallOrder) {
    TaskQueue::SetEnabled(true);
    TaskCompletionSource<> gateA = Gate();
    TaskCompletionSource<> gateB = Gate();
    const Task<> a = TrackedTask::Run(
        Callback{},
        [this, &gateA]() -> Task<> {
            starts.Add("A");
            co_await gateA.GetTask();
        },
        false, "", "RequestA");
    // The result form goes through a typed entry, so its value 2 must survive the queue.
    const Task<int> b = TrackedTask::Run(
        Callback{},
        [this, &gateB]() -> Task<int> {
            starts.Add("B");
            co_await gateB.GetTask();
            co_return 2;
        },
        false, "", "RequestB");
    // SafeTask uses the same queue, so untracked requests keep their place in the call order as
    // well.
    const Task<> c = SafeTask::Run(Callback{}, [this] { starts.Add("C"); }, "RequestC");

    Tick();
    EXPECT_EQ(starts.Names(), Lines{"A"});
    Tick();
    EXPECT_EQ(starts.Names(), Lines{"A"});  // A still runs
    gateA.SetResult();
    loop.RunWorkers();
    EXPECT_EQ(Outcome(a), "ok");
    EXPECT_EQ(starts.Names(), Lines{"A"});  // B waits for the next tick
    Tick();
    EXPECT_EQ(starts.Names(), (Lines{"A", "B"}));
    gateB.SetResult();
    loop.RunWorkers();
    EXPECT_EQ(Outcome(b), "ok 2");
    EXPECT_EQ(Outcome(c), "pending");
    Tick();
    EXPECT_EQ(starts.Names(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(Outcome(c), "ok");
    // C had already ended in the previous tick; this one clears it from the head and leaves the
    // queue empty.
    Tick();
    EXPECT_EQ(HeadName(), "none");
}

// Its default cannot be made, so the failure step throws and the body faults.
struct UnbuildableValue {
    UnbuildableValue() { throw platform::errors::InvalidOperationError("no default"); }
};

TEST_F(TaskQueueModeTest, AFaultedHeadLetsTheNextOneStartAtTheNextTick) {
    TaskQueue::SetEnabled(true);
    // "boom" alone would be turned into a FAIL callback. Building that callback's default value
    // throws again, outside RunBody's try block, and this second exception faults the task.
    const Task<> broken = TrackedTask::Run(
        std::function<void(RequestStatus, UnbuildableValue)>([](RequestStatus, UnbuildableValue) {}),
        [this] {
            starts.Add("broken");
            throw platform::errors::InvalidOperationError("boom");
        },
        false, "", "RequestBroken");
    const Task<> next = TrackedTask::Run(Callback{}, [this] { starts.Add("next"); }, false, "", "RequestNext");
    Tick();
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_EQ(starts.Names(), Lines{"broken"});
    // A faulted head counts as ended, so it does not block the queue, but its successor still
    // needs a tick of its own.
    Tick();
    EXPECT_EQ(starts.Names(), (Lines{"broken", "next"}));
    EXPECT_EQ(Outcome(next), "ok");
}

}  // namespace
}  // namespace client_data::runner::test

/*
 * Checks that SafeTask shares TrackedTask's failure handling and stopwatch but leaves no trace in
 * the request tracker. Failing bodies run once as a task and once as an action, since the two
 * forms take different paths through the runner. A gated body then outlasts a minute of loop time
 * to show that no time-out applies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client_data/runner/runner_test_fixture.h"
#include "client_data/runner/tracked_task.h"

namespace client_data::runner::test {
namespace {

using platform::errors::InvalidOperationError;

struct SafeRow {
    std::string name;  // the request's
    std::function<Task<>(const Callback&)> start;
};

TEST_F(RunnerTest, SafeTaskFailsLikeTrackedButIsNeverTracked) {
    auto& clock = loop.Clock();
    const SafeRow rows[] = {
        {"RequestSafeTask",
         [&clock](const Callback& callback) {
             // A body returning Task<> goes through the shared RunBody, while the void lambda in
             // the next row is run by RunAction with its own catch.
             return SafeTask::Run(
                 callback,
                 [&clock]() -> Task<> {
                     clock.Advance(TimeSpan::FromMilliseconds(4));
                     throw InvalidOperationError("no asset list");
                     // Never reached, but it makes the lambda a coroutine, so the exception ends
                     // up in the task instead of leaving the call itself.
                     co_return;
                 },
                 "RequestSafeTask");
         }},
        {"RequestSafeAction",
         [&clock](const Callback& callback) {
             return SafeTask::Run(
                 callback,
                 [&clock] {
                     clock.Advance(TimeSpan::FromMilliseconds(4));
                     throw InvalidOperationError("no asset list");
                 },
                 "RequestSafeAction");
         }},
    };
    for (const SafeRow& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::Instance().Clear();
        Recorder recorder;
        const Task<> request = row.start(recorder.Callback());
        Settle(request);
        // The exception was turned into a failed callback, so the task completes normally.
        EXPECT_EQ(Outcome(request), "ok");
        const std::string& name = row.name;
        EXPECT_EQ(Describe(recorder), Lines{"800 " + name + " 0 absent"});
        EXPECT_EQ(Errors(), Lines{"Run caught exception: (InvalidOperationException) 'no asset list'"});
        EXPECT_EQ(events.Deliver(), Lines{});
        // Both bodies advance the clock by 4 ms before throwing, so the time is kept on the
        // failure path too.
        EXPECT_EQ(StopwatchMilliseconds(name), 4);
    }
}

TEST_F(RunnerTest, SafeTaskNeverTimesOut) {
    Recorder recorder;
    TaskCompletionSource<> gate = Gate();
    const Task<> request = SafeTask::Run(
        recorder.Callback(),
        [&gate, callback = recorder.Callback()]() -> Task<> {
            co_await gate.GetTask();
            // On success the runner queues nothing, so the body has to queue the callback itself.
            CallbackQueue::Enqueue(callback, "RequestSlowSafe", RequestStatus::SUCCESS, 1, std::optional<std::string>());
        },
        "RequestSlowSafe");
    loop.Frame();
    loop.Frame(TimeSpan::FromMinutes(1));
    EXPECT_EQ(events.Deliver(), Lines{});
    EXPECT_EQ(Warnings(), Lines{});
    gate.SetResult();
    Settle(request);
    EXPECT_EQ(Describe(recorder), Lines{"200 RequestSlowSafe 1 absent"});
    EXPECT_EQ(events.Deliver(), Lines{});
}

}  // namespace
}  // namespace client_data::runner::test

/*
 * Checks how the runner carries a request from start to finish, on a loop whose clock the tests
 * move by hand. A typical test starts a request, runs the workers, calls Tick to deliver queued
 * callbacks and AfterFrame to raise tracker events, then compares callbacks, events, log lines and
 * stopwatch times. That order matters: bodies queue their results on the worker, no callback runs
 * before Tick, and no tracker event is raised before AfterFrame. Completion sources hold a body
 * open across frames for the time-out and ordering tests.
 */
#include "client_data/runner/tracked_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/match_connect_status.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/runner/runner_test_fixture.h"
#include "network/core/status/request_status_code.h"

namespace client_data::runner::test {
namespace {

using callbacks::MatchConnectStatus;
using network::core::status::RequestStatusCode;
using platform::errors::InvalidOperationError;

TimeSpan Ms(int ms) { return TimeSpan::FromMilliseconds(ms); }

// Starts one request; what it returns describes the runner's task.
using Start = std::function<std::function<std::string()>(const Callback& callback, bool& bodyCalled)>;

template <class T>
std::function<std::string()> Describing(Task<T> task) {
    // The task is copied into the closure and described anew on each call, so the same function
    // can answer "pending" before the workers run and the final text afterwards.
    return [task] { return Outcome(task); };
}

// One case of the failure table: how to start the request and what must be seen once it has ended.
// The outcome is the text for the runner's task, with the result after "ok" for the forms that
// return one.
struct FailureRow {
    const char* name;
    Start start;
    bool withCallback;
    Lines callbacks;  // what the callback received
    Lines errors;
    std::string outcome;
    bool bodyCalled;
};

TEST_F(RunnerTest, FailureTable) {
    auto& clock = loop.Clock();
    const auto faulted = std::make_exception_ptr(InvalidOperationError("no settings"));
    const FailureRow rows[] = {
        {"a body that queues nothing",
         [&clock](const Callback& callback, bool& called) {
             return Describing(TrackedTask::Run(
                 callback,
                 [&clock, &called]() -> Task<> {
                     called = true;
                     // Advancing the clock inside the body gives the stopwatch a known time, which
                     // the check after the loop reads back as 5 ms.
                     clock.Advance(Ms(5));
                     co_return;
                 },
                 false, "", "RequestNothing"));
         },
         true, {}, {}, "ok", true},
        {"a body that faults, without a callback",
         [](const Callback& callback, bool& called) {
             // With an empty callback there is nobody to tell, so nothing is queued, but the error
             // is still logged. The task ends "ok" because the runner catches the exception
             // instead of passing it on.
             return Describing(TrackedTask::Run(
                 callback,
                 [&called]() -> Task<> {
                     called = true;
                     throw InvalidOperationError("boom");
                     // Never reached, but it makes the lambda a coroutine: the exception is then
                     // stored in the body's task instead of leaving the call directly. The same
                     // holds for the other co_return lines that follow a throw.
                     co_return;
                 },
                 false, "", "RequestFaults"));
         },
         false, {}, {"Run caught exception: (InvalidOperationException) 'boom'"}, "ok", true},
        {"a settings status of 503",
         [](const Callback& callback, bool& called) {
             // A settings status other than success skips the body and is handed on unchanged: the
             // callback gets 503 with default values, 0 and absent. Unlike an exception, it writes
             // no error line.
             return Describing(TrackedTask::Run(
                 callback,
                 SettingsTask<Settings>::FromResult(
                     std::pair{RequestStatus(RequestStatusCode::HttpServiceUnavailable), Settings{}}),
                 [&called](const Settings&) -> Task<> {
                     called = true;
                     co_return;
                 },
                 false, "", "RequestInMaintenance"));
         },
         true, {"503 RequestInMaintenance 0 absent"}, {}, "ok", false},
        {"a settings task that ends with an error, result form",
         [faulted](const Callback& callback, bool& called) {
             // Here the settings task itself faults, so there is no status to hand on. The
             // callback gets 800, the error is logged, and the runner's task yields the default
             // int, 0, instead of the body's 5.
             return Describing(TrackedTask::Run(
                 callback, SettingsTask<Settings>::FromException(faulted),
                 [&called](const Settings&) -> Task<int> {
                     called = true;
                     co_return 5;
                 },
                 false, "", "RequestWithoutSettings"));
         },
         true, {"800 RequestWithoutSettings 0 absent"},
         {"Run caught exception: (InvalidOperationException) 'no settings'"}, "ok 0", false},
        {"a result form whose body throws",
         [](const Callback& callback, bool& called) {
             return Describing(TrackedTask::Run(
                 callback,
                 [&called]() -> Task<int> {
                     called = true;
                     throw InvalidOperationError("lost");
                     co_return 1;
                 },
                 false, "", "RequestCount"));
         },
         true, {"800 RequestCount 0 absent"}, {"Run caught exception: (InvalidOperationException) 'lost'"}, "ok 0",
         true},
        {"a body whose task is cancelled",
         [](const Callback& callback, bool& called) {
             return Describing(TrackedTask::Run(
                 callback,
                 [&called] {
                     called = true;
                     // This body is no coroutine and returns a task that is already cancelled. The
                     // runner treats that like an exception: it logs the cancellation and queues
                     // an 800, and its own task ends "ok", not cancelled.
                     return Task<>::Canceled();
                 },
                 false, "", "RequestCancelled"));
         },
         true, {"800 RequestCancelled 0 absent"},
         {"Run caught exception: (OperationCanceledException) 'A task was canceled.'"}, "ok", true},
        {"settings that succeed, result form",
         [](const Callback& callback, bool& called) {
             // The 7 takes two separate routes: the body queues it for the callback, and also
             // returns it, which makes the outcome "ok 7". The runner adds no second callback on
             // success.
             return Describing(TrackedTask::Run(
                 callback, SettingsTask<Settings>::FromResult(std::pair{RequestStatus::SUCCESS, Settings{7}}),
                 [&called, callback](const Settings& settings) -> Task<int> {
                     called = true;
                     CallbackQueue::Enqueue(callback, "RequestDocuments", RequestStatus::SUCCESS, settings.documents,
                                            std::optional<std::string>("read"));
                     co_return settings.documents;
                 },
                 false, "", "RequestDocuments"));
         },
         true, {"200 RequestDocuments 7 read"}, {}, "ok 7", true},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is shared between rows, so without this a row would also see the error lines of
        // the rows before it.
        LogCapture::Instance().Clear();
        Recorder recorder;
        bool called = false;
        const auto outcome = row.start(row.withCallback ? recorder.Callback() : Callback{}, called);
        loop.RunWorkers();  // every body here ends within one drain
        ASSERT_NE(outcome(), "pending");
        // Measured before Tick, while a result is still waiting in the queue: one entry for the
        // rows that expect a callback, none for the others.
        EXPECT_EQ(CallbackQueue::GetRequestStatuses().size(), row.callbacks.size());
        loop.Pump().Tick();
        loop.Pump().AfterFrame();
        EXPECT_EQ(outcome(), row.outcome);
        EXPECT_EQ(called, row.bodyCalled);
        EXPECT_EQ(Describe(recorder), row.callbacks);
        EXPECT_EQ(Errors(), row.errors);
        // The tracker entry came and went within the drain.
        EXPECT_EQ(events.Deliver(), Lines{"finished false"});
        EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
    }
    EXPECT_EQ(StopwatchMilliseconds("RequestNothing"), 5);
}

// On failure the runner's task holds the enum's zero value, which is CONNECT_SUCCESS, while the
// callback gets Fail and DISCONNECT_FAILED_CONNECT. The failure can therefore be read from the
// callback, not from the task's result.
TEST_F(RunnerTest, MatchConnectResultFailsWithZeroWhileTheCallbackGets151) {
    test_kit::client_data::CallbackRecorder<RequestStatus, MatchConnectStatus> recorder;
    const Task<MatchConnectStatus> connect = TrackedTask::Run(
        recorder.Callback(),
        []() -> Task<MatchConnectStatus> {
            throw InvalidOperationError("no simulator");
            co_return MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY;
        },
        false, "", "Connect");
    Settle(connect);
    ASSERT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(connect.Get(), MatchConnectStatus::CONNECT_SUCCESS);
    const auto calls = recorder.Calls();
    // Must stop the test on a mismatch, since the next lines index the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0].arguments).Code(), RequestStatusCode::Fail);
    EXPECT_EQ(std::get<1>(calls[0].arguments), MatchConnectStatus::DISCONNECT_FAILED_CONNECT);
}

// A failure step that itself throws: the parameter's default cannot be made.
struct Unbuildable {
    Unbuildable() { throw InvalidOperationError("no default"); }
};

TEST_F(RunnerTest, AFailureStepThatThrowsEndsTheBodyFaulted) {
    // Never called, but it must not be empty: only with a callback present does the runner try to
    // build the failure arguments, and building Unbuildable is what throws.
    const std::function<void(RequestStatus, Unbuildable)> callback = [](RequestStatus, Unbuildable) {};
    const Task<> request = TrackedTask::Run(
        callback,
        [&clock = loop.Clock()]() -> Task<> {
            clock.Advance(Ms(3));
            throw InvalidOperationError("boom");
            co_return;
        },
        false, "", "RequestBroken");
    // The body's own exception is caught and logged first; the second one, from the failure step,
    // has no handler left and ends the task faulted.
    ASSERT_TRUE(loop.RunUntil([&] { return request.IsCompleted(); }));
    loop.Pump().AfterFrame();
    EXPECT_TRUE(request.IsFaulted());
    // The log line came first; the queueing failed, so the entry stays tracked.
    EXPECT_EQ(Errors(), Lines{"Run caught exception: (InvalidOperationException) 'boom'"});
    EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
    // The entry was never finished, so AfterFrame reports the request as triggered, where the rows
    // of the failure table gave only a finish.
    EXPECT_EQ(events.Deliver(), Lines{"triggered RequestBroken false"});
    EXPECT_EQ(StopwatchMilliseconds("RequestBroken"), 3);  // still disposed
}

TEST_F(RunnerTest, NothingOfTheRunnerRunsOnTheMainThread) {
    ThreadLog bodies;
    ThreadLog ended;  // where each run's stopwatch ended: the runner's last continuation
    // The address of the local log serves as the listener's key, and the lambda refers to that
    // log. The listener has to be removed with the same key before this test returns.
    diagnostics::DiagnosticsManager::AddListener(&ended, [&ended](const auto&) { ended.Here(); });
    Recorder recorder;
    const Callback callback = recorder.Callback();
    TaskCompletionSource<std::pair<RequestStatus, Settings>> settings;  // completed inline, on the main thread
    TaskCompletionSource<> work;                                         // likewise
    auto& clock = loop.Clock();

    // Shared by the four bodies: notes the thread it runs on, then queues a success under the
    // given name. The log and the clock are held by reference, the callback by copy.
    auto queueSuccess = [callback, &clock, &bodies](const char* name) {
        bodies.Here();
        clock.Advance(Ms(1));
        CallbackQueue::Enqueue(callback, name, RequestStatus::SUCCESS, 1, std::optional<std::string>());
    };
    // Four forms, chosen for where they can be held up: a coroutine behind unfinished settings, a
    // plain action, an action behind finished settings, and a body that returns an unfinished task
    // after queueing its result.
    const Task<> requests[] = {
        TrackedTask::Run(
            callback, settings.GetTask(),
            [queueSuccess](const Settings&) -> Task<> {
                queueSuccess("RequestWithSettings");
                co_return;
            },
            false, "", "RequestWithSettings"),
        TrackedTask::Run(
            callback, [queueSuccess] { queueSuccess("RequestAction"); }, false, "", "RequestAction"),
        TrackedTask::Run(
            callback, SettingsTask<Settings>::FromResult(std::pair{RequestStatus::SUCCESS, Settings{}}),
            [queueSuccess](const Settings&) { queueSuccess("RequestSettingsAction"); }, false, "",
            "RequestSettingsAction"),
        TrackedTask::Run(
            callback,
            [&work, queueSuccess] {
                queueSuccess("RequestAwaitingWork");
                return work.GetTask();
            },
            false, "", "RequestAwaitingWork"),
    };
    loop.RunWorkers();
    EXPECT_EQ(bodies.Threads().size(), 3u);  // the first still waits for its settings
    // Both results are set on the main thread, so a continuation that simply ran where it was
    // resumed would be logged there. The runner has to move back to the worker, which the second
    // RunWorkers then drains.
    settings.SetResult(std::pair{RequestStatus::SUCCESS, Settings{}});
    work.SetResult();
    loop.RunWorkers();
    for (const Task<>& request : requests) EXPECT_EQ(Outcome(request), "ok");

    // Callbacks wait for a tick and run inside it, on the main thread.
    EXPECT_EQ(recorder.Count(), 0u);
    loop.Pump().Tick();
    EXPECT_EQ(recorder.Count(), 4u);
    for (const auto& call : recorder.Calls()) EXPECT_EQ(call.thread, mainThread);
    EXPECT_EQ(bodies.Threads().size(), 4u);
    // One stopwatch end for each request, including the two that were resumed from the main
    // thread.
    EXPECT_EQ(ended.Threads().size(), 4u);
    for (const auto& thread : bodies.Threads()) EXPECT_EQ(thread, loop.WorkerThread());
    for (const auto& thread : ended.Threads()) EXPECT_EQ(thread, loop.WorkerThread());
    diagnostics::DiagnosticsManager::RemoveListener(&ended);
}

TEST_F(RunnerTest, ADiscreteRequestCarriesItsFlagAndStillTimesOut) {
    TaskCompletionSource<> first = Gate();
    // The true argument marks the request as discrete, and it comes back as the flag in both the
    // triggered and the finished event.
    const Task<> quick = TrackedTask::Run(Callback{}, [&first] { return first.GetTask(); }, true, "", "RequestQuiet");
    loop.Frame();
    EXPECT_EQ(events.Deliver(), Lines{"triggered RequestQuiet true"});
    first.SetResult();
    Settle(quick);
    EXPECT_EQ(events.Deliver(), Lines{"finished true"});

    Recorder recorder;
    TaskCompletionSource<> second = Gate();
    const Task<> slow = TrackedTask::Run(
        recorder.Callback(),
        [&second, callback = recorder.Callback()]() -> Task<> {
            co_await second.GetTask();
            CallbackQueue::Enqueue(callback, "RequestQuiet", RequestStatus::SUCCESS, 2, std::optional<std::string>());
        },
        true, "", "RequestQuiet");
    loop.Frame();
    EXPECT_EQ(events.Deliver(), Lines{"triggered RequestQuiet true"});
    // Started a frame ago; aged exactly the time-out, it is kept.
    loop.Frame(TimeSpan::FromSeconds(20) - test_kit::client_data::HeadlessLoop::DEFAULT_FRAME);
    // One frame plus 20 s less one frame makes an age of exactly 20 s, and nothing is raised. The
    // next step brings it to 21 s, which is over the limit.
    EXPECT_EQ(events.Deliver(), Lines{});
    loop.Frame(TimeSpan::FromSeconds(1));
    // A time-out ends the tracking with "finished false" even though this request is discrete; the
    // quick one above gave "finished true".
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout"}));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(Warnings()[0].starts_with("RequestQuiet request with ID  started at "));

    // The request runs on and still reports; its late finish raises nothing.
    second.SetResult();
    Settle(slow);
    EXPECT_EQ(Describe(recorder), Lines{"200 RequestQuiet 2 absent"});
    // The time-out already removed the entry, so finishing the body finds nothing to report.
    EXPECT_EQ(events.Deliver(), Lines{});
}

// A request function as the data areas write them.
Task<> RequestGated(Callback callback, Task<> gate) {
    return TrackedTask::Run(
        callback,
        [callback, gate]() -> Task<> {
            // The coroutine reads gate and callback from the lambda object, not from its own
            // frame, so that object has to stay alive until the body ends.
            co_await gate;
            CallbackQueue::Enqueue(callback, "RequestGated", RequestStatus::SUCCESS, 3, std::optional<std::string>());
        },
        false, "", "RequestGated");
}

TEST_F(RunnerTest, TwoCallsOfOneRequestFunctionRunSideBySideUnderOneTag) {
    Recorder recorder;
    TaskCompletionSource<> gate = Gate();
    const Task<> first = RequestGated(recorder.Callback(), gate.GetTask());
    const Task<> second = RequestGated(recorder.Callback(), gate.GetTask());
    loop.Frame();
    // Two requests are running, but their shared tag raises a single triggered event.
    EXPECT_EQ(events.Deliver(), Lines{"triggered RequestGated false"});
    loop.Frame(TimeSpan::FromSeconds(21));
    // The entries are still counted one by one: each gives its own time-out and warning, after a
    // single finished event for both.
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout", "timeout"}));
    ASSERT_EQ(Warnings().size(), 2u);
    for (const std::string& line : Warnings()) {
        EXPECT_TRUE(line.starts_with("RequestGated request with ID  started at ")) << line;
    }
    // One gate releases both bodies. Each still delivers its own callback, although the tracker
    // has already given up on them.
    gate.SetResult();
    Settle(first);
    Settle(second);
    EXPECT_EQ(Describe(recorder), (Lines{"200 RequestGated 3 absent", "200 RequestGated 3 absent"}));
}

TEST_F(RunnerTest, TrackingEventsArriveAfterTheFramesCallbacks) {
    // Writes tracker events into the same list as the request's callback, so the list shows their
    // relative order.
    struct Sink {
        void Triggered(const std::string& name, const bool&) { seen->push_back("triggered " + name); }
        void Finished(const bool&) { seen->push_back("finished"); }
        std::vector<std::string>* seen;
    };
    std::vector<std::string> seen;  // the main thread alone writes it
    auto sink = std::make_shared<Sink>(Sink{&seen});
    auto& manager = events::SubscribableEventManager::OnRequestTriggered();
    manager.Subscribe(sink, &Sink::Triggered);
    events::SubscribableEventManager::OnRequestFinished().Subscribe(sink, &Sink::Finished);

    const Callback callback = [&seen](RequestStatus, int, std::optional<std::string>) { seen.push_back("callback"); };
    TaskCompletionSource<> gate = Gate();
    (void)TrackedTask::Run(
        callback,
        [callback, &gate]() -> Task<> {
            co_await gate.GetTask();
            CallbackQueue::Enqueue(callback, "RequestLate", RequestStatus::SUCCESS, 0, std::optional<std::string>());
        },
        false, "", "RequestLate");
    loop.RunWorkers();
    loop.Pump().Tick();
    // The request is already running, yet Tick raises no tracker event; "triggered" appears only
    // with AfterFrame.
    EXPECT_EQ(seen, Lines{});
    loop.Pump().AfterFrame();
    EXPECT_EQ(seen, Lines{"triggered RequestLate"});

    gate.SetResult();
    loop.RunWorkers();
    loop.Pump().Tick();
    // Body and callback are both done at this point, but the finish still waits for AfterFrame.
    // Code that reacts to it can rely on the frame's callbacks having run.
    EXPECT_EQ(seen, (Lines{"triggered RequestLate", "callback"}));
    loop.Pump().AfterFrame();
    EXPECT_EQ(seen, (Lines{"triggered RequestLate", "callback", "finished"}));
    // The event managers are reached through static functions, while the sink points into the
    // local list, so both subscriptions are dropped before that list goes away.
    manager.Desubscribe(sink, &Sink::Triggered);
    events::SubscribableEventManager::OnRequestFinished().Desubscribe(sink, &Sink::Finished);
}

}  // namespace
}  // namespace client_data::runner::test

/*
 * Pins down how a request moves from unsent through sending to sent, and which calls each state
 * accepts or refuses. One table-driven test tries each listed operation in each start state; the
 * tests after it follow single paths in detail: follow-up order, failures, detached sends,
 * replacement of the send function and races between threads. Most sends are driven by hand, so a
 * test can look at the request between the start of a send and its completion. Tests of detached
 * sends create their pool before calling SendDetached and then run the queue themselves, except
 * one that uses real worker threads.
 */
#include "network/core/requests/request_base.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_test_support.h"
#include "platform/async/executor.h"
#include "platform/async/flow_local.h"
#include "testing/logging/log_capture.h"

namespace network::core::requests {
namespace {

using namespace testing;

using StatusSend = ManualSend<RequestStatus>;

// A request in one of the states a caller can meet, with what keeps it there.
struct Subject {
    // Shared, so that the request's send function and the test work on the same controllable send.
    // The FromStatus case leaves it unused.
    std::shared_ptr<StatusSend> send = std::make_shared<StatusSend>();
    std::shared_ptr<Request<>> request;
    Task<std::shared_ptr<Request<>>> sending;  // keeps a pending send alive
};

// SendStepFailed differs from Sent: the send function ran but its task failed, so no status was
// stored.
enum class Start { NotSent, FromStatus, Sending, SendingNoFollow, Sent, Detached, SendStepFailed };

// Drives a new request into the wanted state through its public calls only. The pool is not
// touched here, but taking it as a parameter forces the caller to create it first, and it must
// outlive the subject's use so that the Detached case stays queued and unrun.
Subject Make(Start start, ManualPool& /*pool: keeps a detached send queued*/) {
    Subject s;
    // FromResult gives a request that is already SENT with its status, so it needs no send
    // function and returns before the common path.
    if (start == Start::FromStatus) {
        s.request = Request<>::FromResult(Status(404));
        return s;
    }
    s.request = std::make_shared<Request<>>(s.send->Func());
    switch (start) {
        case Start::Sending:
            s.sending = s.request->SendAsync();
            break;
        case Start::SendingNoFollow:
            (void)s.request->SendWithoutFollowAsync();
            break;
        // Starting and then completing the send by hand takes the request through the sending
        // state to SENT with 201.
        case Start::Sent:
            s.sending = s.request->SendAsync();
            s.send->Complete(Status(201));
            break;
        case Start::Detached:
            s.request->SendDetached();
            break;
        case Start::SendStepFailed:
            s.sending = s.request->SendAsync();
            s.send->Throw("transport broke");
            break;
        // NotSent lands here: the request keeps its send function and nothing has been started.
        default:
            break;
    }
    return s;
}

// What an operation does: "" it works, "raise: <message>" it raises at the
// call, "task: <message>" the task it returns fails with that message.
using Operation = std::function<std::string(Request<>&)>;

// Marks an error that escapes from the call itself, as opposed to one stored in a returned task.
// An empty message means nothing was raised, so an exception with an empty text would count as
// success.
std::string Raise(const std::function<void()>& f) {
    const std::string m = RaisedBy(f);
    return m.empty() ? "" : "raise: " + m;
}
// Marks an error held by a returned task. A task that is still pending counts as working, because
// the manual send is not completed while the table runs: SendAsync on an unsent request gives
// "pending" and so "".
template <class T>
std::string Carried(const Task<T>& t) {
    const std::string m = ErrorOf(t);
    return m.empty() || m == "pending" ? "" : "task: " + m;
}

// The position in this list is the index into Row::outcomes, so a new operation needs an entry at
// the same place in the "not sent" row and in SentOutcomes(). A shorter outcome list would be read
// past its end.
const std::vector<std::pair<std::string, Operation>>& Operations() {
    static const std::vector<std::pair<std::string, Operation>> ops = {
        {"Code", [](Request<>& r) { return Raise([&] { (void)r.Code(); }); }},
        {"SetCode", [](Request<>& r) { return Raise([&] { r.SetCode(Status(500)); }); }},
        {"Success", [](Request<>& r) { return Raise([&] { (void)r.Success(); }); }},
        {"Fail", [](Request<>& r) { return Raise([&] { (void)r.Fail(); }); }},
        {"ToStatus",
         [](Request<>& r) { return Raise([&] { [[maybe_unused]] RequestStatus s = r; }); }},
        {"SendAsync", [](Request<>& r) { return Carried(r.SendAsync()); }},
        {"SendWithoutFollowAsync",
         [](Request<>& r) { return Carried(r.SendWithoutFollowAsync()); }},
        {"SendUnwrapCodeAsync", [](Request<>& r) { return Carried(r.SendUnwrapCodeAsync()); }},
        {"SendDetached", [](Request<>& r) { return Raise([&] { r.SendDetached(); }); }},
        {"Then",
         [](Request<>& r) {
             return Raise([&] { r.Then([](const std::shared_ptr<Request<>>&) {}); });
         }},
        {"SetResult", [](Request<>& r) { return Raise([&] { r.SetResult(Status(200)); }); }},
    };
    return ops;
}

struct Row {
    const char* name;
    Start start;
    State state;
    // 0 is the empty status a request holds once it has left NOT_SENT and before a result is
    // stored. With -1 the code checks are skipped, since Code() raises in that state.
    int code;                           // stored status; -1: not readable
    std::vector<std::string> outcomes;  // one per operation, in the order of Operations()
};

const std::string kNotSentRaise = std::string("raise: ") + kNotSent;
// A repeated send has one message but two ways out: the methods that return a task put it in the
// task, while SendDetached has no task to carry it and raises at the call.
const std::string kSendTask = std::string("task: ") + kMultipleSends;
const std::string kSendRaise = std::string("raise: ") + kMultipleSends;
const std::string kThenRaise = std::string("raise: ") + kFollowAfterSent;
const std::string kSetResultRaise = std::string("raise: ") + kSetResultAfterSent;

// Shared by all states after NOT_SENT, because the rules depend only on whether a send was
// started, not on how it ended. The five empty entries are the reads and SetCode, which work even
// while the send is pending; the rest would start, extend or replace a send and are refused.
std::vector<std::string> SentOutcomes() {
    return {"",
            "",
            "",
            "",
            "",
            kSendTask,
            kSendTask,
            kSendTask,
            kSendRaise,
            kThenRaise,
            kSetResultRaise};
}

TEST(RequestBaseTest, StateMachine) {
    // "detached, not yet run" is SENT with code 0, while "send step failed" stays in
    // SENDING_WITH_FOLLOW. So SENT alone does not prove that a status arrived, and a sending state
    // does not prove that the send is still running.
    const std::vector<Row> rows = {
        {"not sent",
         Start::NotSent,
         State::NOT_SENT,
         -1,
         {kNotSentRaise, kNotSentRaise, kNotSentRaise, kNotSentRaise, kNotSentRaise, "", "", "", "",
          "", ""}},
        {"from status", Start::FromStatus, State::SENT, 404, SentOutcomes()},
        {"sending", Start::Sending, State::SENDING_WITH_FOLLOW, 0, SentOutcomes()},
        {"sending without follow", Start::SendingNoFollow, State::SENDING_NO_FOLLOW, 0,
         SentOutcomes()},
        {"sent", Start::Sent, State::SENT, 201, SentOutcomes()},
        {"detached, not yet run", Start::Detached, State::SENT, 0, SentOutcomes()},
        {"send step failed", Start::SendStepFailed, State::SENDING_WITH_FOLLOW, 0, SentOutcomes()},
    };
    for (const Row& row : rows) {
        {
            // The inner block ends this pool before the operation loop creates its own. The pool
            // is declared before the subject, so the subject is destroyed first.
            ManualPool pool;
            Subject s = Make(row.start, pool);
            EXPECT_EQ(s.request->CurrentState(), row.state) << row.name;
            EXPECT_EQ(s.request->HasSent(), row.state != State::NOT_SENT) << row.name;
            if (row.code >= 0) {
                EXPECT_EQ(static_cast<int>(s.request->Code().Code()), row.code) << row.name;
                // The empty status counts as failure too: codes 0 and 404 give true, 201 gives
                // false.
                EXPECT_EQ(s.request->Fail(), row.code == 0 || row.code >= 400) << row.name;
            }
        }
        for (std::size_t i = 0; i < Operations().size(); ++i) {
            ManualPool pool;
            Subject s = Make(row.start, pool);  // a fresh request for each operation
            const auto& [opName, op] = Operations()[i];
            EXPECT_EQ(op(*s.request), row.outcomes[i]) << row.name << " / " << opName;
            // Checked only for refused calls, since an accepted one may move the state:
            // SendDetached on an unsent request makes it SENT at once.
            if (!row.outcomes[i].empty()) {
                EXPECT_EQ(s.request->CurrentState(), row.state)
                    << row.name << " / " << opName << ": misuse changes nothing";
            }
        }
    }
}

TEST(RequestBaseTest, SendingStatesAreEnteredBeforeTheCallReturns) {
    StatusSend send;
    auto request = std::make_shared<Request<>>(send.Func());
    Task<std::shared_ptr<Request<>>> sending = request->SendAsync();
    EXPECT_EQ(request->CurrentState(), State::SENDING_WITH_FOLLOW);
    // The send function is called inside SendAsync, not later from a queue, so one call is already
    // counted here.
    EXPECT_EQ(send.calls, 1);
    EXPECT_FALSE(sending.IsCompleted());
    // Completing the send runs the rest of SendAsync before Complete returns, which is why the
    // next lines can check the result without waiting.
    send.Complete(Status(204));
    ASSERT_TRUE(sending.IsCompleted());
    EXPECT_EQ(sending.Get(), request);
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_EQ(request->Code(), Status(204));
}

TEST(RequestBaseTest, AnImmediateSendIsCompleteOnReturn) {
    // ToResult gives an unsent request whose send finishes at once with this status, unlike
    // FromResult, whose request is already sent and would refuse this call.
    auto request = Request<>::ToResult(Status(204));
    Task<RequestStatus> code = request->SendUnwrapCodeAsync();
    ASSERT_TRUE(code.IsCompleted());
    EXPECT_EQ(code.Get(), Status(204));
}

TEST(RequestBaseTest, FollowUpsRunInOrderEachAfterThePreviousAndMayRewriteTheCode) {
    StatusSend send;
    TaskCompletionSource<> second;
    std::vector<std::string> log;
    auto request = std::make_shared<Request<>>(send.Func());
    request
        ->Then([&](const std::shared_ptr<Request<>>& r) {
            log.push_back("1:" + std::to_string(static_cast<int>(r->Code().Code())));
            EXPECT_EQ(r->CurrentState(), State::SENT);
        })
        ->Then([&](const std::shared_ptr<Request<>>& r) -> Task<> {
            log.push_back("2:" + std::to_string(static_cast<int>(r->Code().Code())));
            // Returning a task makes the chain wait for it; the first and third follow-ups return
            // nothing and count as done when they return.
            return second.GetTask();
        })
        ->Then([&](const std::shared_ptr<Request<>>& r) {
            log.push_back("3");
            r->SetCode(Status(404));  // a follow-up rewrites the outcome
        });
    Task<RequestStatus> code = request->SendUnwrapCodeAsync();
    send.Complete(Status(200));
    EXPECT_EQ(log, (std::vector<std::string>{"1:200", "2:200"}));  // 3 waits for 2's task
    EXPECT_FALSE(code.IsCompleted());
    second.SetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"1:200", "2:200", "3"}));
    // The code is read after the last follow-up, so the caller gets the rewritten 404 and not the
    // 200 the send delivered.
    EXPECT_EQ(code.Get(), Status(404));
}

TEST(RequestBaseTest, AFailingFollowUpFailsTheSendAfterTheStatusIsStored) {
    std::vector<int> ran;
    auto request = Request<>::ToResult(Status(201));
    request->Then([&](const std::shared_ptr<Request<>>&) { ran.push_back(1); })
        ->Then([&](const std::shared_ptr<Request<>>&) -> Task<> {
            ran.push_back(2);
            return Task<>::FromException(
                std::make_exception_ptr(std::runtime_error("follow-up broke")));
        })
        ->Then([&](const std::shared_ptr<Request<>>&) { ran.push_back(3); });
    // The error of the second follow-up becomes the error of the whole send and stops the chain,
    // so 3 is not added. State and status were stored before the follow-ups began and are not
    // rolled back: the request stays SENT with 201 although its task failed.
    EXPECT_EQ(ErrorOf(request->SendAsync()), "follow-up broke");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_EQ(request->Code(), Status(201));
}

TEST(RequestBaseTest, ASynchronousFollowUpThatThrowsFailsTheSend) {
    auto request = Request<>::ToResult(Status(200));
    request->Then(
        [](const std::shared_ptr<Request<>>&) { throw std::runtime_error("sync broke"); });
    // The exception thrown inside the plain callback does not escape from SendAsync; it ends up in
    // the returned task, just like the error of a follow-up that returns a failed task.
    EXPECT_EQ(ErrorOf(request->SendAsync()), "sync broke");
    EXPECT_EQ(request->CurrentState(), State::SENT);
}

TEST(RequestBaseTest, SendWithoutFollowLeavesTheFollowUpsToRunFollow) {
    std::vector<int> ran;
    auto request = Request<>::ToResult(Status(200));
    request->Then([&](const std::shared_ptr<Request<>>&) { ran.push_back(1); })
        ->Then([&](const std::shared_ptr<Request<>>&) { ran.push_back(2); });
    Task<std::shared_ptr<RequestBase>> sent = request->SendWithoutFollowAsync();
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_TRUE(ran.empty());
    // After SendWithoutFollowAsync the caller has to start the follow-ups. RunFollow does not
    // remember that it ran, so the caller must also see to it that it is called only once if the
    // follow-ups must not repeat.
    request->RunFollow().Get();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    request->RunFollow().Get();  // the list is kept
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 1, 2}));
}

TEST(RequestBaseTest, SendDetachedRunsTheSendAndFollowUpsOnceOnAWorker) {
    ManualPool pool;
    int sends = 0;
    std::vector<int> follows;
    auto request = std::make_shared<Request<>>([&sends] {
        ++sends;
        return Task<RequestStatus>::FromResult(Status(202));
    });
    request->Then([&](const std::shared_ptr<Request<>>& r) {
        follows.push_back(static_cast<int>(r->Code().Code()));
    });
    request->SendDetached();
    // SENT is set by the call itself, before the send function has run. This blocks a second send,
    // but Code() holds the real status only after the queued work is done.
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_EQ(sends, 0);  // nothing on the caller's thread
    pool.executor.RunAll();
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(follows, std::vector<int>{202});
    EXPECT_EQ(request->Code(), Status(202));
    // A second pass over the queue finds no further work for this request, so the count stays at
    // 1.
    pool.executor.RunAll();
    EXPECT_EQ(sends, 1);
}

TEST(RequestBaseTest, ADetachedSendStaysOutOfTheCallersTimingTree) {
    using common::diagnostics::StopwatchHierarchy;
    ManualPool pool;
    platform::async::FlowContextScope flow{platform::async::FlowContext()};
    auto tree = StopwatchHierarchy::Setup(true);
    auto timedSend = [] {
        auto section = StopwatchHierarchy::Current()->NewDisposable("Report");
        return Task<RequestStatus>::FromResult(Status(200));
    };
    auto detached = std::make_shared<Request<>>(timedSend);
    detached->SendDetached();
    pool.executor.RunAll();
    EXPECT_EQ(detached->Code(), Status(200));
    EXPECT_FALSE(tree->HasContent());

    // The counterpart to the detached case: the same send function awaited in the caller's flow
    // does record its section. Without it, the empty tree above could simply mean that the
    // function never records anything.
    std::make_shared<Request<>>(timedSend)->SendAsync().Get();
    EXPECT_EQ(tree->Serialize(), "Report!0");
}

TEST(RequestBaseTest, SendDetachedRunsOnAPoolThread) {
    platform::async::ThreadPool workers(2);
    platform::async::ScopedDefaultThreadPool install(workers);
    TaskCompletionSource<std::thread::id> followed;
    auto request = Request<>::ToResult(Status(200));
    request->Then(
        [&](const std::shared_ptr<Request<>>&) { followed.SetResult(std::this_thread::get_id()); });
    request->SendDetached();
    // Get waits until the follow-up has delivered its thread id, so the comparison cannot run
    // before the worker has done its part.
    EXPECT_NE(followed.GetTask().Get(), std::this_thread::get_id());
}

TEST(RequestBaseTest, AFailedDetachedSendKeepsTheEmptyStatus) {
    ManualPool pool;
    auto request = std::make_shared<Request<>>([] {
        return Task<RequestStatus>::FromException(std::make_exception_ptr(std::runtime_error("x")));
    });
    bool followed = false;
    request->Then([&](const std::shared_ptr<Request<>>&) { followed = true; });
    request->SendDetached();
    pool.executor.RunAll();
    // Unlike a failed SendAsync, which stays in SENDING_WITH_FOLLOW, a failed detached send ends
    // as SENT. The caller has no task to ask, so only the code shows that no result came.
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_EQ(request->Code().Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_FALSE(followed);
}

TEST(RequestBaseTest, ADetachedSendLogsWhatFailsInItsSendStepOrFollowUps) {
    using test_kit::logging::LogCapture;
    struct Case {
        const char* name;
        bool sendThrows;
        const char* message;
    };
    for (const Case& c : {Case{"send step", true, "transport broke"},
                          Case{"follow-up", false, "follow-up broke"}}) {
        SCOPED_TRACE(c.name);
        // The capture is shared by both cases, so entries from the earlier one must go before the
        // errors are counted.
        LogCapture::Instance().Clear();
        ManualPool pool;
        auto request = std::make_shared<Request<>>([&c] {
            if (c.sendThrows)
                return Task<RequestStatus>::FromException(
                    std::make_exception_ptr(std::runtime_error(c.message)));
            return Task<RequestStatus>::FromResult(Status(200));
        });
        // Installed in both cases, but reached only when the send succeeds. When the send step
        // fails, the follow-ups are skipped, which leaves exactly one error to log.
        request->Then([&c](const std::shared_ptr<Request<>>&) { throw std::runtime_error(c.message); });
        request->SendDetached();
        pool.executor.RunAll();
        std::vector<std::string> errors = LogCapture::Instance().AtLeast(test_kit::logging::LogLevel::ERROR);
        // Stops the test here on a wrong count, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST(RequestBaseTest, AFailingSendStepLeavesTheRequestSendingWithTheEmptyStatus) {
    StatusSend send;
    bool followed = false;
    auto request = std::make_shared<Request<>>(send.Func());
    request->Then([&](const std::shared_ptr<Request<>>&) { followed = true; });
    Task<std::shared_ptr<Request<>>> sending = request->SendAsync();
    send.Throw("transport broke");
    EXPECT_EQ(ErrorOf(sending), "transport broke");
    // A failed send does not return the request to NOT_SENT. A retry on the same object is
    // therefore refused below, and a caller who wants to try again needs a new request.
    EXPECT_EQ(request->CurrentState(), State::SENDING_WITH_FOLLOW);
    EXPECT_EQ(request->Code().Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_FALSE(request->Code().HasValues());
    EXPECT_TRUE(request->Fail());
    EXPECT_FALSE(followed);
    EXPECT_EQ(ErrorOf(request->SendAsync()), kMultipleSends);
}

TEST(RequestBaseTest, SetResultCompletesWithoutRunningFollowUps) {
    StatusSend send;
    bool followed = false;
    auto request = std::make_shared<Request<>>(send.Func());
    request->Then([&](const std::shared_ptr<Request<>>&) { followed = true; });
    // Stores a result from outside: the request goes straight to SENT, and neither its send
    // function nor its follow-ups are called.
    request->SetResult(Status(604));
    EXPECT_EQ(request->CurrentState(), State::SENT);
    EXPECT_EQ(request->Code(), Status(604));
    EXPECT_FALSE(followed);
    EXPECT_EQ(send.calls, 0);
}

// Exposes the send-function setter of the typed base.
class SettableRequest : public Request<> {
public:
    using Request<>::Request;
    using TypedRequestBase::SetSendFunc;
};

TEST(RequestBaseTest, SendFunctionRules) {
    EXPECT_EQ(RaisedBy([] { Request<> r{Request<>::SendFunc()}; }), "'sendFunc' cannot be null");
    // The check above compares only the message. This second construction looks at the type: an
    // exception other than ArgumentError would leave the block and fail the test.
    try {
        Request<> r{Request<>::SendFunc()};
    } catch (const platform::errors::ArgumentError&) {
        SUCCEED();
    }

    StatusSend send;
    auto request = std::make_shared<SettableRequest>(send.Func());
    request->SetSendFunc(nullptr);  // accepted while unsent; the send then fails
    // The state changes before the empty function is noticed, so even this first send reports the
    // multiple-send message and leaves the request in a sending state. That is also why a valid
    // function can no longer be set afterwards.
    EXPECT_EQ(ErrorOf(request->SendAsync()), kMultipleSends);
    EXPECT_EQ(request->CurrentState(), State::SENDING_WITH_FOLLOW);
    EXPECT_EQ(RaisedBy([&] { request->SetSendFunc(send.Func()); }),
              "Cannot change 'sendFunc' after request has been sent");
}

TEST(RequestBaseTest, TheSendFunctionIsReleasedAfterASuccessfulSend) {
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    // Moving the pointer into the lambda leaves the request's send function as the only owner. A
    // copy would keep the local pointer alive and the last check could not succeed.
    auto request = std::make_shared<Request<>>(
        [captured = std::move(captured)] { return Task<RequestStatus>::FromResult(Status(200)); });
    EXPECT_FALSE(watch.expired());
    request->SendAsync().Get();
    // The request itself still exists here, so the captured value can only have gone because the
    // send function was dropped. Whatever a send function captures lives no longer than a
    // successful send.
    EXPECT_TRUE(watch.expired());
}

TEST(RequestBaseTest, OfTwoConcurrentSendersExactlyOneSends) {
    // The outcome depends on thread timing, so one round proves little; repeating it gives the two
    // senders more chances to collide. In each round one of them moves the request out of NOT_SENT
    // and the other gets the multiple-send error.
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> sends{0};
        auto request = std::make_shared<Request<>>([&sends] {
            sends.fetch_add(1);
            return Task<RequestStatus>::FromResult(Status(200));
        });
        std::atomic<int> refused{0};
        auto sender = [&] {
            if (ErrorOf(request->SendAsync()) == kMultipleSends)
                refused.fetch_add(1);
        };
        std::thread a(sender);
        std::thread b(sender);
        a.join();
        b.join();
        EXPECT_EQ(sends.load(), 1);
        EXPECT_EQ(refused.load(), 1);
    }
}

TEST(RequestBaseTest, TheStatusMayBeReadWhileAnotherThreadSends) {
    StatusSend send;
    auto request = std::make_shared<Request<>>(send.Func());
    Task<std::shared_ptr<Request<>>> sending = request->SendAsync();
    std::thread completer([&] {
        RequestStatus status(RequestStatusCode::HttpCreated);
        // The extra value makes the status more than a bare code, and the last check uses it to
        // show that the whole status arrived.
        status.SetValue("caller", "Send");
        send.Complete(status);
    });
    // Every read sees either the empty status or the stored one, never a torn value.
    for (;;) {
        // The state must be read before the code. SENT promises that the status is already stored,
        // so a code read afterwards must be 201. In the reverse order the code could be read as 0,
        // the send could finish, and the state would then show SENT beside the old code.
        const State state = request->CurrentState();
        const RequestStatus code = request->Code();
        if (state == State::SENT) {
            EXPECT_EQ(code, Status(201));
            break;
        }
        // Both values are possible here, since the send may complete between the two reads: the
        // state is still sending, but the code is already 201.
        EXPECT_TRUE(code == Status(0) || code == Status(201));
        std::this_thread::yield();
    }
    completer.join();
    EXPECT_EQ(request->Code(), Status(201));
    EXPECT_TRUE(request->Code().HasValues());
}

}  // namespace
}  // namespace network::core::requests

/*
 * Exercises the blocking and callback request forms across real threads, on a client and server
 * joined by a link the test can cut. The first test parks one blocking call on its own thread and
 * ends it from the test thread in three ways. The second lets four senders compete while two owner
 * threads run ProcessIncoming, then cuts the link and checks the outcome recorded for each request
 * code. Shared results are read only after the threads that write them are joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "network/link/rpc/service_test_fixture.h"

namespace KLDMatchProtocol::rpc_test {
namespace {

// A bound on waits for another thread, so a fault fails instead of hanging.
bool WaitFor(const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds passes at once. It runs
    // repeatedly on the calling thread and may do work itself, such as running ProcessIncoming.
    const auto deadline = std::chrono::steady_clock::now() + test_kit::client_data::kWaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// One way to end a blocked call, with the status and message code the caller must then see; -1 is
// expected where no answer message comes.
struct WaitCase {
    std::string name;
    std::function<void(ServicePair&)> end;  // ends the waiting call
    MsgStatus status;
    std::int32_t code;
};

TEST(ServiceBaseConcurrencyTest, TheWaitingFormIsWokenOnAnotherThread) {
    const WaitCase cases[] = {
        {"answered: woken on the thread that read the answer",
         [](ServicePair& t) {
             // The test thread acts as the server's owner until the request handler has put its
             // answer object aside; PauseAnswer(0) has nothing to return before that. A failed
             // ASSERT leaves only this lambda, so the clean-up after c.end still runs.
             ASSERT_TRUE(WaitFor([&] {
                 t.server->ProcessIncoming();
                 return t.PausesSeen() == 1;
             }));
             t.PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(5));
         },
         MsgStatus::SUCCESS, 5},
        {"timed out: woken by the owner",
         [](ServicePair& t) {
             // Equals the 100 ms given to the call, so the limit is reached exactly. Moving the
             // clock wakes nobody; the time-out is found by the ProcessIncoming that follows.
             t.Advance(100);
             t.client->ProcessIncoming();
         },
         MsgStatus::FAIL_TIMEOUT, -1},
        {"link lost: woken by the owner",
         [](ServicePair& t) {
             t.link.Disconnect();
             t.client->ProcessIncoming();
         },
         MsgStatus::FAIL_DISCONNECT, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServicePair t;
        MsgStatusCode status;
        std::shared_ptr<MessageBase> response;
        std::atomic<bool> returned{false};
        std::jthread caller([&] {
            status = t.client->SendRpcRequestWaitResponse(std::make_shared<EmptyMessage>(),
                                                          kPauseRequest, 100, response);
            returned = true;
        });
        // A call is registered before its frame is sent, so a sent frame proves there is a call to
        // end. Advancing the clock earlier could let the call start at the later time and never
        // expire.
        EXPECT_TRUE(WaitFor([&] { return t.link.Left().SentCount() == 1; }));
        c.end(t);
        if (!WaitFor([&] { return returned.load(); })) {
            ADD_FAILURE() << "the caller is still waiting";
            t.link.Disconnect();  // lets it go rather than hang
            t.client->ProcessIncoming();
        }
        // The join also makes the caller's writes to status and response, which are not atomic,
        // visible to the checks below.
        caller.join();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(CodeOf(response), c.code);
    }
}

// Senders on several threads (one of them waiting for each answer), the
// server answering on its owner's thread (the client's network thread), the
// client's owner running its events, and the link lost in the middle.
TEST(ServiceBaseConcurrencyTest, EveryCallGetsExactlyOneOutcomeAndEveryFrameArrivesIntact) {
    constexpr int kCallbackSenders = 3;
    constexpr int kCallsPerSender = 1000;
    ServicePair t;

    struct Record {
        MsgStatus status;
        std::int32_t answer;
    };
    // Callbacks record on the client's owner thread, or on the sender's when a send fails, and the
    // blocking sender records on its own.
    std::mutex recordsLock;
    // A list per code keeps a second outcome visible instead of overwriting the first.
    std::map<std::int32_t, std::vector<Record>> records;  // by the request's code
    const auto record = [&](std::int32_t code, MsgStatusCode status,
                            const std::shared_ptr<MessageBase>& answer) {
        std::lock_guard lock(recordsLock);
        records[code].push_back({status.Code(), CodeOf(answer)});
    };
    // Counts distinct codes, so a duplicate outcome cannot stand in for a missing one.
    const auto recorded = [&] {
        std::lock_guard lock(recordsLock);
        return records.size();
    };

    std::atomic<int> sendersLeft{kCallbackSenders + 1};
    std::latch start(kCallbackSenders + 1);
    std::vector<std::jthread> threads;
    for (int s = 0; s <= kCallbackSenders; ++s) {
        threads.emplace_back([&, s] {
            start.arrive_and_wait();  // so that the sends overlap
            for (int i = 0; i < kCallsPerSender; ++i) {
                // Unique per call: sender 2, call 7 gives 200007, and i stays below 100000.
                const std::int32_t code = s * 100000 + i;
                const auto request = std::make_shared<CodeMessage>(code);
                if (s == kCallbackSenders) {
                    std::shared_ptr<MessageBase> answer;
                    const MsgStatusCode status =
                        t.client->SendRpcRequestWaitResponse(request, kEchoRequest, 30000, answer);
                    record(code, status, answer);
                } else {
                    t.client->SendRpcRequestCallbackResponse(
                        request, kEchoRequest, 30000,
                        [&, code](MsgStatusCode status, std::shared_ptr<MessageBase> answer) {
                            record(code, status, answer);
                        });
                }
            }
            --sendersLeft;
        });
    }
    // Owners must outlast the senders, since the blocking one depends on the client's owner to end
    // its call after a loss. Once the senders finish, the loop still runs until the loss and any
    // queued events are processed.
    const auto owner = [&](TableService& service) {
        return [&] {
            while (sendersLeft > 0 || service.ShouldProcessIncoming()) service.ProcessIncoming();
        };
    };
    threads.emplace_back(owner(*t.client));
    threads.emplace_back(owner(*t.server));
    EXPECT_TRUE(WaitFor([&] { return recorded() >= 400; }));
    t.link.Disconnect();  // also what lets every thread end when calls go astray
    EXPECT_TRUE(WaitFor([&] { return recorded() == (kCallbackSenders + 1) * kCallsPerSender; }));
    // Must come before the loop below, which reads records without the lock.
    threads.clear();  // joins

    int answered = 0;
    for (const auto& [code, outcomes] : records) {
        SCOPED_TRACE(code);
        ASSERT_EQ(outcomes.size(), 1u);
        const Record& outcome = outcomes[0];
        if (outcome.status == MsgStatus::SUCCESS) {
            ++answered;
            EXPECT_EQ(outcome.answer, code);
        } else {
            // A time-out or any other status fails the test.
            EXPECT_TRUE(outcome.status == MsgStatus::FAIL_DISCONNECT ||
                        outcome.status == MsgStatus::FAIL_NOT_CONNECTED)
                << ToString(outcome.status);
            EXPECT_EQ(outcome.answer, -1);
        }
    }
    EXPECT_GE(answered, 400);  // all before the loss
    EXPECT_EQ(t.client->Disconnects(), 1);
}

}  // namespace
}  // namespace KLDMatchProtocol::rpc_test

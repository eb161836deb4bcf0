/*
 * Checks what a callback receives after its trip through the queue: the rewritten status, the
 * arguments of each Enqueue form, the defaults, the run order and the handling of exceptions. Most
 * tests queue callbacks that write into the fixture's vectors or into locals, call
 * RunQueuedCallbacks on the test thread and compare what was collected. Queue and caller flag are
 * static and outlive a test, so the fixture resets both. The last test works without the fixture
 * and lets several threads enqueue during the draining.
 */
#include "client_data/callbacks/callback_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"

namespace client_data::callbacks {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

using test_kit::client_data::CallerOf;
// -1 stands for "no count", so a test should not store -1 as a real count.
int Count(const RequestStatus& status) {
    int count = -1;
    return status.TryGetValue("count", count) ? count : -1;
}
// Asks HasValues first, so a status without a value map counts as 0 and Values() is not
// dereferenced for it.
std::size_t ValueCount(const RequestStatus& status) { return status.HasValues() ? status.Values()->size() : 0; }
RequestStatus WithCount(RequestStatusCode code, int count) {
    RequestStatus status(code);
    status.SetValue("count", count);
    return status;
}

class CallbackQueueTest : public ::testing::Test {
protected:
    // Entries left by an earlier test may hold pointers to a fixture that is gone. They are
    // dropped here, not run.
    CallbackQueueTest() {
        CallbackQueue::ClearQueuedCallbacks();
        CallbackQueue::SetSaveCallingFunction(true);
        LogCapture::Instance().Clear();
    }
    // StatusRewrite ends with the flag cleared, and tests that do not use this fixture would
    // inherit that.
    ~CallbackQueueTest() override { CallbackQueue::SetSaveCallingFunction(true); }

    // A callback of (status, int) that keeps what it got.
    std::function<void(RequestStatus, int)> Keep() {
        // Captures the fixture itself, so the queued entry has to run before the test ends.
        return [this](RequestStatus status, int value) {
            statuses.push_back(status);
            values.push_back(value);
        };
    }
    std::function<void()> Mark(std::string name) {
        // The name is captured by copy because the entry runs after Mark has returned.
        return [this, name] { order.push_back(name); };
    }

    std::vector<RequestStatus> statuses;
    std::vector<int> values;
    std::vector<std::string> order;
};

// Each case sends one status through the queue. The code changes just when the status has values
// and the flag is set: 604 with a count arrives as 200, 604 without values stays 604, and a
// failure keeps its code.
TEST_F(CallbackQueueTest, StatusRewrite) {
    struct Case {
        const char* name;
        RequestStatus status;
        bool save;
        RequestStatusCode code;
        int count;  // -1: none
        std::string caller;
        std::size_t valueCount;
    };
    // Already carries a caller. The stamp replaces it, so the case expects "Fn" and still one
    // value, not two.
    RequestStatus earlierCaller(RequestStatusCode::HttpOK);
    earlierCaller.SetValue(RequestStatus::VALUE_CALLER_KEY, std::string("Earlier"));
    // The last number counts the values on arrival: count and caller make 2, caller alone makes 1.
    // With the flag cleared just the count is left, again 1.
    const std::vector<Case> cases = {
        {"success with a value", WithCount(static_cast<RequestStatusCode>(604), 3), true, RequestStatusCode::HttpOK, 3,
         "Fn", 2},
        {"success without values", RequestStatus(static_cast<RequestStatusCode>(604)), true,
         static_cast<RequestStatusCode>(604), -1, "Fn", 1},
        {"failure with a value", WithCount(RequestStatusCode::InsufficientCash, 5), true,
         RequestStatusCode::InsufficientCash, 5, "Fn", 2},
        {"earlier caller", earlierCaller, true, RequestStatusCode::HttpOK, -1, "Fn", 1},
        {"flag cleared", WithCount(static_cast<RequestStatusCode>(604), 3), false, static_cast<RequestStatusCode>(604),
         3, "<none>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        CallbackQueue::SetSaveCallingFunction(c.save);
        // This copy shares its value map with c.status. Stamping in place would therefore show up
        // in both, which the last two checks of the loop would catch.
        const RequestStatus producer = c.status;
        // Taken before Enqueue, since a size read afterwards could already include an added
        // caller.
        const std::size_t producerValues = ValueCount(producer);
        CallbackQueue::Enqueue(Keep(), "Fn", std::pair{producer, 1});
        CallbackQueue::RunQueuedCallbacks();
        // ASSERT, because the checks below index statuses[0].
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0].Code(), c.code);
        EXPECT_EQ(Count(statuses[0]), c.count);
        EXPECT_EQ(CallerOf(statuses[0]), c.caller);
        EXPECT_EQ(ValueCount(statuses[0]), c.valueCount);
        EXPECT_EQ(ValueCount(producer), producerValues) << "the producer's status changed";
        EXPECT_EQ(ValueCount(c.status), producerValues);
    }
}

// SUCCESS combined with NotFound gives NotFound, whichever result the failure belongs to. Both
// results still arrive, so a callback has to look at the status before it uses them.
TEST_F(CallbackQueueTest, TwoPairFormDeliversTheFailure) {
    std::vector<std::string> got;
    std::function<void(RequestStatus, int, std::string)> callback = [&](RequestStatus status, int a, std::string b) {
        EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
        EXPECT_EQ(CallerOf(status), "Both");
        got.push_back(std::to_string(a) + b);
    };
    CallbackQueue::Enqueue(callback, "Both", std::pair{RequestStatus::SUCCESS, 1},
                           std::pair{RequestStatus(RequestStatusCode::NotFound), std::string("x")});
    CallbackQueue::RunQueuedCallbacks();
    // Also proves that the callback ran; the checks inside it would be skipped silently if it had
    // not.
    EXPECT_EQ(got, std::vector<std::string>{"1x"});
}

// Runs the plain forms with zero to four values and the tuple forms with two and three results.
// Each callback turns its arguments into text, so a lost or swapped argument changes the string.
TEST_F(CallbackQueueTest, EveryFormDeliversItsArgumentsInOrder) {
    std::vector<std::string> got;
    CallbackQueue::Enqueue(std::function<void()>([&] { got.push_back("none"); }), "F0");
    CallbackQueue::Enqueue(std::function<void(int)>([&](int a) { got.push_back(std::to_string(a)); }), "F1", 1);
    // The literal "b" is accepted because the value types come from the callback alone and are not
    // deduced from the arguments.
    CallbackQueue::Enqueue(std::function<void(int, std::string)>([&](int a, std::string b) {
                               got.push_back(std::to_string(a) + b);
                           }),
                           "F2", 2, "b");
    // A const reference parameter is stored as a string of its own, so the reference the callback
    // gets points into the entry and not at a temporary of this call.
    CallbackQueue::Enqueue(std::function<void(int, int, const std::string&)>([&](int a, int b, const std::string& c) {
                               got.push_back(std::to_string(a) + std::to_string(b) + c);
                           }),
                           "F3", 3, 4, "c");
    // Each value gets its own decimal place: 1000 + 200 + 30 + 4 = 1234, so swapping two of them
    // gives another number.
    CallbackQueue::Enqueue(std::function<void(int, int, int, int)>([&](int a, int b, int c, int d) {
                               got.push_back(std::to_string(a * 1000 + b * 100 + c * 10 + d));
                           }),
                           "F4", 1, 2, 3, 4);
    CallbackQueue::Enqueue(std::function<void(RequestStatus, int, std::string)>(
                               [&](RequestStatus s, int a, std::string b) {
                                   got.push_back(CallerOf(s) + std::to_string(a) + b);
                               }),
                           "T2", std::tuple{RequestStatus::SUCCESS, 5, std::string("e")});
    CallbackQueue::Enqueue(std::function<void(RequestStatus, int, int, bool)>([&](RequestStatus s, int a, int b, bool c) {
                               got.push_back(CallerOf(s) + std::to_string(a + b) + (c ? "t" : "f"));
                           }),
                           "T3", std::tuple{RequestStatus::SUCCESS, 6, 1, true});
    // Just the T2 and T3 entries have a status as their first argument; the five plain ones add
    // nothing here.
    EXPECT_EQ(CallbackQueue::GetRequestStatuses().size(), 2u);
    CallbackQueue::RunQueuedCallbacks();
    // "T25e" is caller "T2", then 5 and "e". "T37t" is caller "T3", then 6 + 1 = 7 and "t" for
    // true.
    EXPECT_EQ(got, (std::vector<std::string>{"none", "1", "2b", "34c", "1234", "T25e", "T37t"}));
}

// The default of 7 is not zero on purpose of the check below: it shows that a default record is
// built with its member initialisers and not just zeroed.
struct Record {
    int a = 7;
};

TEST_F(CallbackQueueTest, EnqueueDefaultBuildsEveryArgument) {
    bool called = false;
    std::function<void(RequestStatus, int, std::optional<std::string>)> counted =
        [&](RequestStatus status, int count, std::optional<std::string> text) {
            called = true;
            EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
            EXPECT_EQ(CallerOf(status), "RequestCount");
            // The one value is the caller: FAIL has no values of its own and the queue adds that
            // entry.
            EXPECT_EQ(ValueCount(status), 1u);
            EXPECT_EQ(count, 0);
            // An optional text defaults to absent, unlike the optional int further down, which is
            // present and 0.
            EXPECT_FALSE(text.has_value());
        };
    CallbackQueue::EnqueueDefault(counted, RequestStatus::FAIL, "RequestCount");

    // Both status parameters receive the given status, but just the first argument is stamped, so
    // the caller is checked on the first alone.
    std::function<void(const RequestStatus&, MatchConnectStatus, RequestStatus)> connect =
        [&](const RequestStatus& first, MatchConnectStatus connectStatus, RequestStatus second) {
            EXPECT_EQ(first.Code(), RequestStatusCode::HttpForbidden);
            EXPECT_EQ(CallerOf(first), "Connect");
            EXPECT_EQ(connectStatus, MatchConnectStatus::DISCONNECT_FAILED_CONNECT);
            // Fixes the number as well as the name, so renumbering the enumeration fails here.
            EXPECT_EQ(static_cast<int>(connectStatus), 151);
            EXPECT_EQ(second.Code(), RequestStatusCode::HttpForbidden);
        };
    CallbackQueue::EnqueueDefault(connect, RequestStatus(RequestStatusCode::HttpForbidden), "Connect");

    // Covers the general rule, a value-initialised argument for each type: a null pointer, empty
    // text and list, zero times and false.
    std::function<void(RequestStatus, std::optional<int>, std::shared_ptr<Record>, std::string, std::vector<int>,
                       platform::time::DateTime, platform::time::TimeSpan, Record, bool)>
        rest = [&](RequestStatus, std::optional<int> optionalCount, std::shared_ptr<Record> record, std::string text,
                   std::vector<int> list, platform::time::DateTime time, platform::time::TimeSpan span, Record value,
                   bool flag) {
            ASSERT_TRUE(optionalCount.has_value());
            EXPECT_EQ(*optionalCount, 0);
            EXPECT_EQ(record, nullptr);
            EXPECT_TRUE(text.empty());
            EXPECT_TRUE(list.empty());
            EXPECT_EQ(time, platform::time::DateTime());
            EXPECT_EQ(span, platform::time::TimeSpan::Zero());
            EXPECT_EQ(value.a, 7);
            EXPECT_FALSE(flag);
        };
    CallbackQueue::EnqueueDefault(rest, RequestStatus::FAIL, "Rest");

    // EnqueueDefault returns early for an empty callback, so three statuses are queued and not
    // four. Plain Enqueue does queue such an entry, as GetRequestStatusesReadsWithoutRemoving
    // shows.
    CallbackQueue::EnqueueDefault(std::function<void(RequestStatus)>(), RequestStatus::FAIL, "Empty");
    EXPECT_EQ(CallbackQueue::GetRequestStatuses().size(), 3u);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_TRUE(called);
}

// The first callback enqueues while its own batch runs. That entry goes to the live queue, not to
// the batch, so the first run yields three names and the second run the fourth.
TEST_F(CallbackQueueTest, EntriesRunInQueueOrderAndLaterOnesWaitForTheNextBatch) {
    CallbackQueue::Enqueue(std::function<void()>([this] {
                               order.push_back("first");
                               CallbackQueue::Enqueue(Mark("queued by first"), "Inner");
                           }),
                           "A");
    CallbackQueue::Enqueue(Mark("second"), "B");
    CallbackQueue::Enqueue(Mark("third"), "C");
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order.back(), "queued by first");
}

// When the first callback runs, "still runs" has already left the queue with the batch, so
// clearing cannot reach it. "dropped" is in the live queue and is removed.
TEST_F(CallbackQueueTest, ClearDuringABatchEmptiesTheQueueButTheBatchGoesOn) {
    CallbackQueue::Enqueue(std::function<void()>([this] {
                               order.push_back("clearing");
                               CallbackQueue::Enqueue(Mark("dropped"), "Inner");
                               CallbackQueue::ClearQueuedCallbacks();
                           }),
                           "A");
    CallbackQueue::Enqueue(Mark("still runs"), "B");
    CallbackQueue::RunQueuedCallbacks();
    // The second run would execute "dropped" if the clear had missed it.
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order, (std::vector<std::string>{"clearing", "still runs"}));
}

// The exception must not leave RunQueuedCallbacks: "after" still runs, and one error is logged.
TEST_F(CallbackQueueTest, ThrowingCallbackIsLoggedAndTheBatchGoesOn) {
    CallbackQueue::Enqueue(std::function<void()>([] { throw std::runtime_error("callback failed"); }), "A");
    CallbackQueue::Enqueue(Mark("after"), "B");
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order, std::vector<std::string>{"after"});
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the queue method and carry the exception's own text, which is what
    // makes a failed callback traceable.
    EXPECT_NE(errors[0].find("RunQueuedCallbacks caught exception"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("callback failed"), std::string::npos) << errors[0];
    // The queue stays usable after an exception, with the mutex free and new entries accepted.
    CallbackQueue::Enqueue(Mark("next step"), "C");
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order.back(), "next step");
}

TEST_F(CallbackQueueTest, GetRequestStatusesReadsWithoutRemoving) {
    EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
    CallbackQueue::RunQueuedCallbacks();  // an empty queue runs nothing

    // Has a status, but as its second argument. Just the first argument is looked at, so this
    // entry is not reported.
    CallbackQueue::Enqueue(std::function<void(int, RequestStatus)>([this](int, RequestStatus) {
                               order.push_back("no status first");
                           }),
                           "A", 1, RequestStatus::FAIL);
    // An entry without a callback still reports its status; RunQueuedCallbacks later skips it.
    CallbackQueue::Enqueue(std::function<void(RequestStatus, int)>(), "NoCallback",
                           std::pair{RequestStatus(RequestStatusCode::HttpUnauthorized), 0});
    CallbackQueue::Enqueue(Keep(), "Kept", std::pair{RequestStatus(RequestStatusCode::NotFound), 2});
    CallbackQueue::Enqueue(Mark("no arguments"), "B");

    // The second pass gets the same two statuses, which shows that the first one removed nothing.
    for (int pass = 0; pass < 2; ++pass) {
        const auto read = CallbackQueue::GetRequestStatuses();
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].Code(), RequestStatusCode::HttpUnauthorized);
        EXPECT_EQ(CallerOf(read[0]), "NoCallback");
        EXPECT_EQ(read[1].Code(), RequestStatusCode::NotFound);
    }
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(order, (std::vector<std::string>{"no status first", "no arguments"}));
    // Just the "Kept" entry delivers a value; the 0 queued without a callback reaches nobody.
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
}

// Producers enqueue while the test thread drains: every entry runs once, and
// each producer's entries in its own order.
TEST(CallbackQueueConcurrency, EveryEntryRunsOnceInItsProducersOrder) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    // A plain TEST has no fixture to drop entries left by earlier tests.
    CallbackQueue::ClearQueuedCallbacks();
    std::vector<std::vector<int>> seen(kProducers);  // written on the test thread only
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        // p is captured by value because the loop goes on changing it while the threads run.
        producers.emplace_back([&, p] {
            // Runs on the test thread, not on the producer, so seen needs no lock of its own.
            std::function<void(RequestStatus, int)> callback = [&seen, p](RequestStatus, int i) {
                seen[p].push_back(i);
            };
            for (int i = 0; i < kPerProducer; ++i) CallbackQueue::Enqueue(callback, "P", std::pair{RequestStatus::SUCCESS, i});
            // Counted down after the producer's last Enqueue, so once the loop below reads 0, all
            // entries have been queued.
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0) {
        // The result is unused; the call adds a reader that competes with the producers for the
        // mutex.
        CallbackQueue::GetRequestStatuses();
        CallbackQueue::RunQueuedCallbacks();
    }
    for (auto& producer : producers) producer.join();
    // Picks up entries that were queued after the loop's last drain and before the count reached
    // 0.
    CallbackQueue::RunQueuedCallbacks();
    for (int p = 0; p < kProducers; ++p) {
        // A lost or doubled entry changes the size from 2000. ASSERT also keeps the indexing below
        // in range.
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kPerProducer)) << "producer " << p;
        // Entry i must hold the value i, so the producer's own order is checked, whatever the mix
        // between producers was.
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

}  // namespace
}  // namespace client_data::callbacks

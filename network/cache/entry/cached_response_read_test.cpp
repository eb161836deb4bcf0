// The read side of the entry: shared reads, fetch outcomes, errors after a
// fetch has started, the external-request pair and patches. One manual
// executor stands in for the pool, so every step runs on the test thread
// when the test drains it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/entry/entry_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/message/network_request.h"
#include "network/core/message/patch_operation.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/cache/bounded_wait.h"
#include "testing/logging/log_capture.h"

namespace network::cache::entry::test {
namespace {

using conditions::CachedConditionStatic;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::PatchOperation;
using network::core::time::ServerTime;
using platform::async::TaskCompletionSource;
using platform::time::DateTime;
using platform::time::ManualClock;
using platform::time::ScopedClockOverride;
using platform::time::TimeSpan;
using test_kit::cache::WaitFor;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Result = TestEntry::Result;
using ConditionTask = TestEntry::ConditionTask;

// Gives an already completed condition task with a fixed verdict. A read that finds `Holds(false)`
// has to fetch, while `Holds(true)` lets the held response be served. Nothing about the verdict
// waits for the pool.
ConditionTask Holds(bool valid) {
    return ConditionTask::FromResult(std::make_shared<CachedConditionStatic<TestResponse>>(valid));
}

class CachedResponseReadTest : public EntryTest {
public:
    // Hands the entry the means to build a request, which it calls only when it starts a fetch
    // itself. `BuildCount()` therefore counts the reads that started a fetch, and a read that
    // joined one or was served from the cache leaves it unchanged.
    Task<Result> Read() { return entry_->GetResponseAsync(fetch_.Function()); }
    // Runs what is queued and gives the read's result; fails when it is still running.
    Result Finish(const Task<Result>& read) {
        // The pool has to be drained first, because queued work runs only on this thread.
        // Completion is then tested before `Get()`, so an unfinished read gives a failed
        // expectation and an empty `Result`.
        pool_.RunAll();
        EXPECT_TRUE(read.IsCompleted());
        return read.IsCompleted() ? read.Get() : Result();
    }
    // The entry CACHED with `response`, its condition computed.
    void Cache(std::shared_ptr<TestResponse> response, RequestStatus status = RequestStatus::SUCCESS) {
        // Storing a response queues the computation of its condition. Draining the pool here means
        // the next read finds the condition ready, unless the test supplies one that is still
        // pending. Set `createCondition` before calling this, since a condition already computed
        // is not affected by a later change.
        entry_->SetCache(std::move(response), std::move(status));
        pool_.RunAll();
    }

    // Outlives the entries: loops that replace `entry_` keep this object and its counts, so a test
    // that counts builds across cases has to compare with an earlier reading.
    FetchSource fetch_;
};

// --- shared reads -----------------------------------------------------------------

TEST_F(CachedResponseReadTest, ConcurrentReadsOfANewEntryShareOneRequest) {
    // Keeps the request unanswered, so the second and third reads arrive while the entry is still
    // WAITING. An immediate answer would let them be served from the cache and prove nothing about
    // joining.
    fetch_.Hold();
    const Task<Result> reads[] = {Read(), Read(), Read()};
    EXPECT_EQ(fetch_.BuildCount(), 1u);
    EXPECT_EQ(fetch_.SendCount(), 1u);
    EXPECT_EQ(entry_->State(), ResponseState::WAITING);
    const auto answer = At(TimeSpan::Zero());
    fetch_.Push(Answer::One(answer));
    fetch_.ReleaseAll();
    // The readers get the very object that was fetched, compared by pointer, and not equal copies
    // of it.
    for (const auto& read : reads) {
        const Result result = Finish(read);
        EXPECT_EQ(result.first.Code(), RequestStatusCode::OK);
        EXPECT_EQ(result.second, answer);
    }
    EXPECT_EQ(entry_->State(), ResponseState::CACHED);
}

TEST_F(CachedResponseReadTest, CachedEntryWithTheBaseConditionIsServedWithItsStatus) {
    const auto held = At(TimeSpan::Zero());
    // NoChange differs from the usual success code, so the check below tells a status kept with
    // the response from a fixed OK returned for any cached read.
    Cache(held, RequestStatus(RequestStatusCode::NoChange));
    const Task<Result> read = Read();
    EXPECT_TRUE(read.IsCompleted());  // the condition was ready: no coroutine
    EXPECT_EQ(read.Get().first.Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(read.Get().second, held);
    EXPECT_EQ(fetch_.BuildCount(), 0u);
}

TEST_F(CachedResponseReadTest, ExpiredConditionCausesOneFetchThatASecondReaderJoins) {
    // Set before the store, because the condition is made for the response being stored. The entry
    // is then CACHED but its response no longer counts as usable.
    entry_->createCondition = [](auto) { return Holds(false); };
    Cache(At(TimeSpan::Zero()));
    fetch_.Hold();
    const Task<Result> first = Read();
    // The first read has already moved the entry to fetching, so this one must wait for that
    // answer instead of judging the expired response again and building a second request.
    const Task<Result> second = Read();
    EXPECT_EQ(fetch_.BuildCount(), 1u);
    const auto answer = At(TimeSpan::FromSeconds(1));
    fetch_.Push(Answer::One(answer));
    fetch_.ReleaseAll();
    EXPECT_EQ(Finish(first).second, answer);
    EXPECT_EQ(Finish(second).second, answer);
    EXPECT_EQ(fetch_.SendCount(), 1u);
}

TEST_F(CachedResponseReadTest, ConditionReplacedDuringItsCheckIsCheckedAgain) {
    // A condition that stays pending even after the pool is drained, which keeps the read in the
    // middle of its check while the entry changes underneath it.
    TaskCompletionSource<TestEntry::ConditionPtr> slow;
    entry_->createCondition = [&](auto) { return slow.GetTask(); };
    Cache(At(TimeSpan::Zero()));
    const Task<Result> read = Read();  // waits for the slow condition
    EXPECT_FALSE(read.IsCompleted());

    // Replaced before the second store, so the newer response gets a ready, true condition while
    // the read still waits for the old one.
    entry_->createCondition = [](auto) { return Holds(true); };
    const auto newer = At(TimeSpan::FromSeconds(1));
    Cache(newer);
    // The old condition ends with false. A read that acted on it would start a fetch; it must
    // notice that the condition was replaced, check the new one and serve `newer`, which is why no
    // request is built.
    slow.SetResult(std::make_shared<CachedConditionStatic<TestResponse>>(false));
    const Result result = Finish(read);
    EXPECT_EQ(result.second, newer);
    EXPECT_EQ(fetch_.BuildCount(), 0u);
}

// --- fetch outcomes -------------------------------------------------------------------

TEST_F(CachedResponseReadTest, FailedFetchDropsTheHeldResponse) {
    // The false condition forces a fetch although a response is held, so the test can show that a
    // failure discards that response instead of falling back to it.
    entry_->createCondition = [](auto) { return Holds(false); };
    Cache(At(TimeSpan::Zero()));
    const auto listener = Listener::Make();
    entry_->AddListener(listener, false);
    fetch_.Push(Answer::NoList(RequestStatus::FAIL));
    const Result result = Finish(Read());
    EXPECT_EQ(result.first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(result.second, nullptr);
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(entry_->Response(), nullptr);
    // Counts from the moment the listener was made, so neither adding it with `false` while a
    // response is held nor the failed fetch may call it.
    EXPECT_EQ(listener->CallCount(), 0u);
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Could not get a response from OpenEntry (code: RequestStatus: Fail (status code Fail))"});
    // The failure is not remembered as an answer: the next read starts over, giving 1 + 1 = 2
    // builds. It comes after the log check so that the expected warning is that of the first fetch
    // alone.
    Finish(Read());
    EXPECT_EQ(fetch_.BuildCount(), 2u);
}

// A successful status does not promise a response: both the starter and the joined reader get OK
// with a null pointer, and the entry goes back to NO_RESPONSE. Callers have to test the pointer as
// well as the code.
TEST_F(CachedResponseReadTest, SuccessWithoutExactlyOneResponse) {
    const char* const kCount =
        "Received more or less responses than expected (expected one response) from service OpenEntry";
    struct Case {
        const char* name;
        Answer answer;
        const char* warning;
    };
    const Case cases[] = {
        {"no list", Answer::NoList(RequestStatus::SUCCESS), "Got successful status without responses"},
        {"empty list", Answer::With(RequestStatus::SUCCESS, {}), kCount},
        {"two responses", Answer::With(RequestStatus::SUCCESS, {At(TimeSpan::Zero()), At(TimeSpan::Zero())}), kCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The captured log is shared between cases, and each case expects exactly one warning
        // although two readers receive the outcome.
        LogCapture::Instance().Clear();
        entry_ = MakeEntry<TestEntry>();
        fetch_.Hold();
        const Task<Result> first = Read();
        const Task<Result> joined = Read();
        fetch_.Push(c.answer);
        fetch_.StopHolding();
        for (const auto& read : {first, joined}) {
            const Result result = Finish(read);
            EXPECT_EQ(result.first.Code(), RequestStatusCode::OK);
            EXPECT_EQ(result.second, nullptr);
        }
        EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
    }
}

// The held response is stamped 10 s and the answer 9 s, so the store is refused. The entry must
// still leave WAITING, and both readers get the held response with its own status instead of the
// rejected answer.
TEST_F(CachedResponseReadTest, AnswerOlderThanTheHeldOneEndsWaiting) {
    struct Case {
        const char* name;
        RequestStatus heldStatus;
        ResponseState after;
    };
    const Case cases[] = {
        {"held response valid", RequestStatus::SUCCESS, ResponseState::CACHED},
        {"held response not valid", RequestStatus(RequestStatusCode::NotFound), ResponseState::NO_RESPONSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::Instance().Clear();
        entry_ = MakeEntry<TestEntry>();
        // Decides where the entry lands after the refusal. With SUCCESS the held pair passes and
        // the state is CACHED; with NotFound it does not and the state is NO_RESPONSE, yet
        // `Response()` still gives the held object in both cases.
        entry_->isResponseValid = [](const auto& r, const RequestStatus& s) {
            return r != nullptr && s.Code() != RequestStatusCode::NotFound;
        };
        entry_->createCondition = [](auto) { return Holds(false); };
        const auto held = At(TimeSpan::FromSeconds(10));
        Cache(held, c.heldStatus);
        fetch_.Hold();
        const Task<Result> first = Read();
        const Task<Result> joined = Read();
        fetch_.Push(Answer::One(At(TimeSpan::FromSeconds(9))));
        fetch_.StopHolding();
        for (const auto& read : {first, joined}) {
            const Result result = Finish(read);
            EXPECT_EQ(result.first.Code(), c.heldStatus.Code());
            EXPECT_EQ(result.second, held);
        }
        EXPECT_EQ(entry_->State(), c.after);
        EXPECT_EQ(entry_->Response(), held);
        // Must stop the test when the log is empty, since the next line indexes the first warning.
        ASSERT_EQ(Warnings().size(), 1u);
        // `rfind` with position 0 can match only at the start, so this is a prefix test that
        // leaves the timestamps in the rest of the message unchecked.
        EXPECT_EQ(Warnings()[0].rfind("Rejecting TrySetCache because timestamp is older than current: ", 0), 0u);
    }
}

// Readers that were waiting when the entry was cleared still get the answer, but it is not stored.
// Its timestamp does not save it: what counts is that the clear came after the fetch had started.
TEST_F(CachedResponseReadTest, ClearDuringAFetchDropsItsAnswer) {
    clock_.Advance(TimeSpan::FromHours(3));
    fetch_.Hold();
    const Task<Result> first = Read();
    const Task<Result> joined = Read();
    entry_->ClearCache();  // at 03:00:00 on the server clock
    clock_.Advance(TimeSpan::FromHours(1));
    entry_->ClearCache();  // already NO_RESPONSE: the time of the last clear stays
    const auto answer = At(TimeSpan::FromHours(5));  // newer than either clear
    fetch_.Push(Answer::One(answer));
    fetch_.ReleaseAll();
    for (const auto& read : {first, joined}) {
        const Result result = Finish(read);
        EXPECT_EQ(result.first.Code(), RequestStatusCode::OK);
        EXPECT_EQ(result.second, answer);
    }
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(entry_->Response(), nullptr);
    // The old time is that of the first clear: 3 h - 5 h = -2 h, or -7200000 ms. Had the second
    // clear moved it to 04:00:00, the difference would be -3600000 ms.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"OpenEntry response timestamp is outdated: old ts 03:00:00, new "
                                                   "ts: 05:00:00 (diff: -7200000ms) (ServerTime offset is 0ms"});
}

// The same rule reached through the manager instead of the entry: an answer to a fetch that was
// running when the caches were cleared is not kept, even though it is a day newer than the
// response that was dropped.
TEST_F(CachedResponseReadTest, ClearAllCachesDuringAFetchServesNothingOfIt) {
    entry_->createCondition = [](auto) { return Holds(false); };
    Cache(At(TimeSpan::Zero()));
    fetch_.Hold();
    const Task<Result> read = Read();
    registry::CacheManager::ClearAllCaches();
    fetch_.Push(Answer::One(At(TimeSpan::FromDays(1))));
    fetch_.StopHolding();
    Finish(read);
    std::shared_ptr<TestResponse> held;
    EXPECT_FALSE(entry_->TryGetCachedResponse(held));
    EXPECT_EQ(held, nullptr) << "the cleared response is forgotten";
    fetch_.Push(Answer::One(At(TimeSpan::FromDays(2))));
    // The entry stays usable after the clear: a new fetch, the second build, delivers its own
    // answer and not the one from the first day.
    EXPECT_EQ(Finish(Read()).second->Timestamp, start_ + TimeSpan::FromDays(2));
    EXPECT_EQ(fetch_.BuildCount(), 2u);
}

// --- errors after a fetch has started -----------------------------------------------------

TEST_F(CachedResponseReadTest, ErrorAfterTheFetchStartedFailsTheReadAndReleasesTheOthers) {
    // Each case makes a different step of the fetch throw. `arrange` gets the fixture as an
    // argument because the table's functions capture nothing, and `after` is the state the entry
    // must be left in.
    struct Case {
        const char* name;
        std::function<void(CachedResponseReadTest&)> arrange;
        ResponseState after;
    };
    const Case cases[] = {
        {"createRequest",
         [](CachedResponseReadTest& t) {
             t.fetch_.FailNextBuild(std::make_exception_ptr(platform::errors::FormatError("boom")));
         },
         ResponseState::NO_RESPONSE},
        {"send",
         [](CachedResponseReadTest& t) {
             t.fetch_.FailNextSend(std::make_exception_ptr(platform::errors::FormatError("boom")));
         },
         ResponseState::NO_RESPONSE},
        {"listener",
         [](CachedResponseReadTest& t) {
             // The answer is stored before listeners are told of it, so an exception from a
             // listener leaves the entry CACHED, unlike the two cases that fail before an answer
             // exists.
             t.fetch_.Push(Answer::One(t.At(TimeSpan::Zero())));
             auto thrown = std::make_shared<bool>(false);
             t.entry_->AddListener(Listener::Make({},
                                                  [thrown](auto&, const auto&) {
                                                      // `exchange` returns the old flag, so the first call
                                                      // throws and later ones do not. The same listener is
                                                      // still attached for the final read, which has to
                                                      // succeed.
                                                      if (!std::exchange(*thrown, true))
                                                          throw platform::errors::FormatError("boom");
                                                  }),
                                   false);
         },
         ResponseState::CACHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry_ = MakeEntry<TestEntry>();
        c.arrange(*this);
        std::vector<Task<Result>> joined;
        // Readers that come while the starter builds its request join its fetch.
        const std::function<std::shared_ptr<TestEntry::RequestType>()> create = [&] {
            // These reads re-enter the entry from inside its own call to the request function.
            // They can join only if the entry is already WAITING by then; otherwise each would
            // build a request of its own.
            joined.push_back(Read());
            joined.push_back(Read());
            return fetch_.Build();
        };
        // Read after `arrange` and before the starter, because `fetch_` carries its count over
        // from the earlier cases.
        const std::size_t builds = fetch_.BuildCount();
        const Task<Result> starter = entry_->GetResponseAsync(create);
        pool_.RunAll();
        ASSERT_TRUE(starter.IsCompleted());
        // Only the reader that started the fetch sees the exception. Those that joined get an
        // ordinary Fail result with no response, in the listener case too, where the answer had
        // been stored.
        EXPECT_THROW(starter.Get(), platform::errors::FormatError);
        ASSERT_EQ(joined.size(), 2u);
        for (const auto& read : joined) {
            // Checked before `Get()`, so a reader that was never released fails the test here
            // instead of blocking it.
            ASSERT_TRUE(WaitFor(read));
            EXPECT_EQ(read.Get().first.Code(), RequestStatusCode::Fail);
            EXPECT_EQ(read.Get().second, nullptr);
        }
        EXPECT_EQ(entry_->State(), c.after);
        fetch_.Push(Answer::One(At(TimeSpan::Zero())));
        Finish(Read());
        // One build by the starter, counted even when it threw, and one by the last read. A joined
        // reader that built for itself would raise the sum above 2.
        EXPECT_EQ(fetch_.BuildCount(), builds + 2);
    }
}

// --- the external-request pair --------------------------------------------------------------

TEST_F(CachedResponseReadTest, ExternalReadInEachState) {
    // Leaves the entry WAITING with nobody finishing the request. The external read does not join
    // it: it returns at once with a connection error and no source, so the caller knows that it
    // has nothing to finish.
    const auto waiting = entry_->StartExternalRequest();
    auto [cached, status, response, source] = entry_->GetResponseOrStartExternalRequestAsync().Get();
    EXPECT_FALSE(cached);
    EXPECT_EQ(status.Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(response, nullptr);
    EXPECT_FALSE(source.has_value());

    // Clearing ends the WAITING state although the first source was never completed, so the next
    // external read may start a request of its own.
    entry_->ClearCache();
    std::tie(cached, status, response, source) = entry_->GetResponseOrStartExternalRequestAsync().Get();
    EXPECT_FALSE(cached);
    EXPECT_EQ(status.Code(), RequestStatusCode::CriticalConnectionError);
    // A source in the result hands the caller the duty to finish the request. Until then the entry
    // stays WAITING and readers that join it have no answer.
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(entry_->State(), ResponseState::WAITING);

    const auto held = At(TimeSpan::Zero());
    // Completes the source obtained above. The pool is drained so that the condition of the stored
    // response is ready when the next call checks it.
    entry_->FinishExternalRequest(*source, held, RequestStatus(RequestStatusCode::NoChange));
    pool_.RunAll();
    std::tie(cached, status, response, source) = entry_->GetResponseOrStartExternalRequestAsync().Get();
    EXPECT_TRUE(cached);
    EXPECT_EQ(status.Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(response, held);
    EXPECT_FALSE(source.has_value());

    // The condition already computed for `held` would stay true, so the same response is stored
    // again to get a false one. The next call then reports nothing cached and hands out a new
    // source.
    entry_->createCondition = [](auto) { return Holds(false); };
    Cache(held);
    std::tie(cached, status, response, source) = entry_->GetResponseOrStartExternalRequestAsync().Get();
    EXPECT_FALSE(cached);
    EXPECT_TRUE(source.has_value());
}

TEST_F(CachedResponseReadTest, FinishExternalRequest) {
    const auto held = At(TimeSpan::FromSeconds(10));
    struct Case {
        const char* name;
        std::function<void(TestEntry&)> beforeFinish;
        std::shared_ptr<TestResponse> answer;
        RequestStatus status;
        Result expected;
        ResponseState after;
        std::size_t warnings;
    };
    // Stands in for `newer` when the entry stores it, through the hook set in the loop. The first
    // case expects `newer` from the source, so completing the source with the hook's result would
    // fail it.
    const auto replaced = At(TimeSpan::FromSeconds(20));
    const auto newer = At(TimeSpan::FromSeconds(11));
    // With 10 s held, 11 s is stored and 9 s is refused with one warning, the source then getting
    // the held response. After a clear the source still gets the given answer, but the entry stays
    // empty and, unlike a fetch of its own, logs nothing.
    const Case cases[] = {
        {"stored: the source gets the given pair", {}, newer, RequestStatus(RequestStatusCode::NoChange),
         Result(RequestStatusCode::NoChange, newer), ResponseState::CACHED, 0},
        {"failure", {}, nullptr, RequestStatus::FAIL, Result(RequestStatus::FAIL, nullptr), ResponseState::NO_RESPONSE,
         0},
        {"older than the held one", {}, At(TimeSpan::FromSeconds(9)), RequestStatus::SUCCESS,
         Result(RequestStatus::SUCCESS, held), ResponseState::CACHED, 1},
        {"after a clear: the answer, not stored", [](TestEntry& e) { e.ClearCache(); }, newer, RequestStatus::SUCCESS,
         Result(RequestStatus::SUCCESS, newer), ResponseState::NO_RESPONSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::Instance().Clear();
        entry_ = MakeEntry<TestEntry>();
        Cache(held);
        entry_->onCacheResponse = [&](const auto&, const auto& r) { return r == newer ? replaced : r; };
        const auto source = entry_->StartExternalRequest();
        // Most cases leave this function empty, and calling an empty `std::function` throws.
        if (c.beforeFinish) c.beforeFinish(*entry_);
        entry_->FinishExternalRequest(source, c.answer, c.status);
        // Read without draining the pool: the source is already completed when
        // `FinishExternalRequest` returns.
        const Result result = source.GetTask().Get();
        EXPECT_EQ(result.first.Code(), c.expected.first.Code());
        EXPECT_EQ(result.second, c.expected.second);
        EXPECT_EQ(entry_->State(), c.after);
        EXPECT_EQ(Warnings().size(), c.warnings);
        // A source can be finished once. The second attempt throws whatever the first one led to,
        // including a failure or a refused answer.
        EXPECT_THROW(entry_->FinishExternalRequest(source, c.answer, c.status),
                     platform::errors::InvalidOperationError);
    }
}

TEST_F(CachedResponseReadTest, SettlingAnExternalFetchReleasesItsReaders) {
    const auto source = entry_->StartExternalRequest();
    const Task<Result> joined = Read();
    // Ends the external fetch without an answer. The joined reader gets Fail instead of waiting
    // for ever, and the entry returns to NO_RESPONSE. Unlike finishing, settling may be repeated
    // on a completed source.
    entry_->SettleFetch(source);
    const Result result = Finish(joined);
    EXPECT_EQ(result.first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    entry_->SettleFetch(source);  // completed already: nothing
}

// --- patches ----------------------------------------------------------------------------------

class PatchTest : public CachedResponseReadTest {
protected:
    using Requests = std::shared_ptr<std::vector<std::shared_ptr<NetworkDatabaseRequest>>>;

    // Captures the request list that the entry passes to the send function, so tests can inspect
    // what was sent, and takes the answer from `fetch_` like the reads do. An absent field list
    // asks for no operations of that kind.
    Task<RequestStatus> Patch(std::shared_ptr<NetworkDatabaseRequest> request,
                              std::optional<std::vector<std::string>> setFields,
                              std::optional<std::vector<std::string>> incrementFields) {
        return entry_->PatchAsync<NetworkDatabaseRequest>(
            [this](Requests requests) {
                sent_ = requests;
                return fetch_.Build();
            },
            std::move(request), std::move(setFields), std::move(incrementFields));
    }
    // (type, member name) of each patch operation of the one request sent.
    std::vector<std::pair<PatchOperation::OperationType, std::string>> Operations() const {
        std::vector<std::pair<PatchOperation::OperationType, std::string>> ops;
        // Gives an empty list when nothing was sent, when the number of requests is not one, or
        // when the request has no operations. The order matters, as each test guards the access in
        // the next.
        if (!sent_ || sent_->size() != 1 || !sent_->front()->PatchOperations) return ops;
        for (const auto& op : *sent_->front()->PatchOperations) {
            ops.emplace_back(op->OType, op->RootSelection->DataMemberName.value_or(""));
        }
        return ops;
    }

    Requests sent_;
};

// Without a held response the request keeps its own identifier; with one, the held response's
// identifier replaces it. The answers are failures so that neither patch stores anything that
// could affect the checks.
TEST_F(PatchTest, IdentifierAndOperations) {
    using Type = PatchOperation::OperationType;
    auto request = std::make_shared<NetworkDatabaseRequest>();
    request->Identifier = "own";
    fetch_.Push(Answer::NoList(RequestStatus::FAIL));
    EXPECT_EQ(Patch(request, std::nullopt, std::nullopt).Get().Code(), RequestStatusCode::Fail);
    EXPECT_EQ(request->Identifier, std::optional<std::string>("own"));
    EXPECT_FALSE(request->PatchOperations);

    Cache(At(TimeSpan::Zero(), "p-9"));
    request = std::make_shared<NetworkDatabaseRequest>();
    request->Identifier = "own";
    fetch_.Push(Answer::NoList(RequestStatus::FAIL));
    Patch(request, std::vector<std::string>{"energy", "morale"}, std::vector<std::string>{"goals"}).Get();
    EXPECT_EQ(request->Identifier, std::optional<std::string>("p-9"));
    ASSERT_TRUE(sent_);
    // The entry sends the caller's own request object and changes it in place, so a request must
    // not be reused as if it were untouched.
    EXPECT_EQ(sent_->front(), request);
    // Fields to set come before fields to increment, each group in the order given.
    EXPECT_EQ(Operations(), (std::vector<std::pair<Type, std::string>>{
                                {Type::SET, "energy"}, {Type::SET, "morale"}, {Type::INCREMENT, "goals"}}));
}

TEST_F(PatchTest, StoresOnlyASuccessWithOneResponse) {
    struct Case {
        const char* name;
        Answer answer;
        bool stored;
    };
    // Five seconds newer than the held response, so a case that stores nothing does so because of
    // its status or response count and not because the answer is too old.
    const auto answer = At(TimeSpan::FromSeconds(5));
    const Case cases[] = {
        {"failure", Answer::With(RequestStatus::FAIL, {answer}), false},
        {"no list", Answer::NoList(RequestStatus::SUCCESS), false},
        {"two responses", Answer::With(RequestStatus::SUCCESS, {answer, answer}), false},
        {"one response", Answer::With(RequestStatus(RequestStatusCode::NoChange), {answer}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry_ = MakeEntry<TestEntry>();
        const auto held = At(TimeSpan::Zero());
        Cache(held);
        fetch_.Push(c.answer);
        const RequestStatus status = Patch(std::make_shared<NetworkDatabaseRequest>(), {}, {}).Get();
        EXPECT_EQ(status.Code(), c.answer.status.Code());
        // A patch that is not stored leaves both the held response and its OK status in place,
        // unlike a failed fetch, which drops them. The caller gets the answer's status in either
        // case.
        EXPECT_EQ(entry_->Response(), c.stored ? answer : held);
        EXPECT_EQ(entry_->HeldStatus().Code(), c.stored ? RequestStatusCode::NoChange : RequestStatusCode::OK);
        const Task<Result> wait = entry_->WaitResponse();
        EXPECT_EQ(wait.IsCompleted(), c.stored);  // never fetched: empty unless the patch stored
        // Only a completed wait may be read here; in the other cases nothing would ever complete
        // it.
        if (c.stored) {
            EXPECT_EQ(wait.Get().first.Code(), RequestStatusCode::NoChange);
            EXPECT_EQ(wait.Get().second, answer);
        }
    }
}

TEST_F(PatchTest, PatchOfAnEntryClearedMeanwhileStoresNothing) {
    const auto held = At(TimeSpan::Zero());
    Cache(held);
    // Keeps the patch in flight, so the clear falls between sending it and receiving its answer.
    fetch_.Hold();
    const Task<RequestStatus> patch = Patch(std::make_shared<NetworkDatabaseRequest>(), {}, {});
    entry_->ClearCache();
    fetch_.Push(Answer::One(At(TimeSpan::FromDays(1))));
    fetch_.ReleaseAll();
    // The patch did succeed, so its caller is told OK, but the answer must not refill the cleared
    // entry even though it is a day newer than the response held before.
    EXPECT_EQ(patch.Get().Code(), RequestStatusCode::OK);
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(entry_->Response(), nullptr);
}

}  // namespace
}  // namespace network::cache::entry::test

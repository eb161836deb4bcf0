/*
 * Drives ConfigCache with a fetch function that the test answers by hand, then checks the results,
 * raised events, error lines and number of fetches. A read of an empty cache calls the function
 * from ScriptedFetch, which queues an open call; Answer, Fault or Drop then ends the oldest one.
 * The reader that started the fetch completes inside Answer, while readers that joined it complete
 * once the pool is drained. A refresh needs more steps: a read past the interval returns the old
 * value, draining the pool starts the fetch, and Answer supplies the new value. Fixture tests move
 * time with a manual clock; the last test uses real threads and has no fixture.
 */
#include "network/config/framework/config_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/config/framework/sample_document.h"
#include "platform/async/executor.h"
#include "platform/async/flow_local.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"

namespace network::config::framework {
namespace {

using common::logging::LogLevel;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::time::DateTime;
using platform::time::TimeSpan;
using Request = ::Sample::Config::SampleConfigRequest;
using Response = ::Sample::Config::SampleConfigResponse;
using Cache = ConfigCache<Request, Response>;
using ResponseResult = Cache::ResponseResult;

// RefreshRules writes this interval out as Minutes(5) in its rows, so a change of the default has
// to be carried over to those ages.
constexpr std::int32_t kInterval = ConfigCacheConstants::DEFAULT_BACKGROUND_UPDATE_INTERVAL_MINUTES;
// The longest interval the parameter can hold, 2,147,483,647 minutes. The RefreshRules row that
// uses it advances 60 * 24 * 365 * 100 = 52,560,000 minutes, which is still far below it.
constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();
// Two tests repeat this name inside literal strings, the handler error line and the serialized
// stopwatch tree, so renaming it means editing those too.
const std::string kName = "Config.Sample";
// Both the manual clock's start and the base of the response time stamps. Being fixed, it lets
// "one second later" or "one minute older" be written as plain offsets from it.
const DateTime kStart = DateTime::FromCivil(2024, 3, 4, 5, 6, 7, 0, platform::time::DateTimeKind::Utc);

TimeSpan Minutes(std::int64_t m) { return TimeSpan(m * TimeSpan::kTicksPerMinute); }
TimeSpan Seconds(std::int64_t s) { return TimeSpan(s * TimeSpan::kTicksPerSecond); }

// Writes through Limits right after construction, so it relies on a default-constructed Response
// already owning a Limits object. The default limit of 3 differs from the 7, 8 and 9 that tests
// set, so a limit lost on the way shows up.
std::shared_ptr<Response> MakeResponse(std::string title, DateTime ts, std::int32_t limit = 3) {
    auto response = std::make_shared<Response>();
    response->Title = std::move(title);
    response->Timestamp = ts;
    response->Limits->Limit = limit;
    return response;
}

// A fetch function whose calls the test answers in order; thread-safe.
class ScriptedFetch {
public:
    // The returned function holds a plain pointer to this object, so the ScriptedFetch must
    // outlive every call the cache can still make. Tests that build their own declare it ahead of
    // the cache that is constructed with it.
    Cache::GetConfigResponse Function() {
        return [this]() -> Task<ResponseResult> {
            std::lock_guard lock(mutex_);
            // Counted before the throw below, so a call that throws is included in Calls(). After
            // one throwing and one normal call the count is 2, but only one call is open.
            ++calls_;
            if (throwNext_) {
                // Reset before throwing, so one ThrowOnNextCall breaks exactly one call and the
                // following call opens normally.
                throwNext_ = false;
                throw std::runtime_error("fetch broke");
            }
            // Calls are queued in arrival order, which is what lets Answer, Fault and Drop work on
            // the oldest. The task is taken while the lock is still held, before another thread
            // could move the entry out.
            pending_.emplace_back();
            return pending_.back().GetTask();
        };
    }
    // Makes the function itself throw, before any task exists. Fault covers the other path, where
    // the caller already has a task and that task completes with an exception.
    void ThrowOnNextCall() {
        std::lock_guard lock(mutex_);
        throwNext_ = true;
    }
    // Completes the oldest open call.
    void Answer(RequestStatus status, std::shared_ptr<Response> response) {
        // The source is moved out first so that the mutex is free again when SetResult runs.
        // Completing the task can run the cache's continuation and its event handlers on this
        // thread, and a call back into this object from there would deadlock if the lock were
        // still held.
        TaskCompletionSource<ResponseResult> call = TakeOldest();
        call.SetResult(ResponseResult(status, std::move(response)));
    }
    void Fault() { TakeOldest().SetException(std::make_exception_ptr(std::runtime_error("fetch faulted"))); }
    // Drops the oldest open call without completing it: its task never completes.
    void Drop() { TakeOldest(); }
    int Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Precondition: at least one call is open, meaning it was made, did not throw and has not been
    // answered, faulted or dropped yet. Background refreshes open their call only when the pool
    // runs, so the pool has to be drained before they can be answered.
    TaskCompletionSource<ResponseResult> TakeOldest() {
        std::lock_guard lock(mutex_);
        EXPECT_FALSE(pending_.empty());
        TaskCompletionSource<ResponseResult> call = std::move(pending_.front());
        pending_.pop_front();
        return call;
    }

    mutable std::mutex mutex_;
    std::deque<TaskCompletionSource<ResponseResult>> pending_;
    int calls_ = 0;
    bool throwNext_ = false;
};

// Every value an event was raised with.
struct EventLog {
    std::mutex mutex;
    std::vector<std::shared_ptr<const Response>> values;

    // The handler keeps a pointer to this log, so the log must exist for as long as the cache can
    // still raise the event. It stores the shared_ptr itself, which lets tests compare identity
    // and not just content.
    Cache::ConfigUpdate Handler() {
        return [this](const std::shared_ptr<const Response>& value) {
            std::lock_guard lock(mutex);
            values.push_back(value);
        };
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return values.size();
    }
};

// A manual clock and a manual default pool: waiters of a shared fetch and
// background refreshes run when the test drains the pool.
class ConfigCacheTest : public testing::Test {
protected:
    // The log capture is one shared instance, so lines left by an earlier test would otherwise
    // count towards this one's Errors().
    ConfigCacheTest() { logs.Clear(); }

    // A null `initial` selects the constructor without a starting value, so the first read has to
    // fetch. `store` is passed as it is at this moment; a test that wants a store function must
    // assign it before calling this.
    std::unique_ptr<Cache> MakeCache(std::int32_t interval = kInterval,
                                     std::shared_ptr<const Response> initial = nullptr) {
        if (initial) return std::make_unique<Cache>(kName, fetch.Function(), store, initial, interval);
        return std::make_unique<Cache>(kName, fetch.Function(), store, interval);
    }
    // A cache holding `response`, fetched by a first read.
    std::unique_ptr<Cache> HoldingCache(const std::shared_ptr<Response>& response, std::int32_t interval = kInterval) {
        // Needs no pool drain because the first reader is the one that fetches, and it completes
        // inside Answer. The fetch counter is 1 afterwards, so tests that build on this expect
        // their own next fetch to be number 2.
        auto cache = MakeCache(interval);
        Task<Cache::Result> read = cache->GetCached();
        fetch.Answer(RequestStatus::SUCCESS, response);
        EXPECT_TRUE(read.IsCompletedSuccessfully());
        return cache;
    }
    // The held value; the read must answer at once.
    std::shared_ptr<const Response> Held(Cache& cache) {
        // This is a real read with its side effects: past the interval it also queues a background
        // refresh, which starts at the next pool.RunAll(). RefreshRules uses it for exactly that.
        // An unfinished read is reported as a failure and gives null, without calling Get() on it.
        Task<Cache::Result> read = cache.GetCached();
        EXPECT_TRUE(read.IsCompleted());
        return read.IsCompleted() ? read.Get().second : nullptr;
    }
    std::vector<std::string> Errors() const { return logs.At(LogLevel::ERROR); }
    static std::string FailureLine(RequestStatus status) {
        return "Failed to get config cache for " + kName + ": " + status.ToString();
    }
    // Counts lines that contain the message, so any prefix or suffix added by the logger does not
    // matter. Tests use the count to show that a failed fetch is logged once, not once per waiter.
    std::size_t FailureLines(RequestStatus status) const {
        std::size_t n = 0;
        for (const std::string& line : Errors())
            if (line.find(FailureLine(status)) != std::string::npos) ++n;
        return n;
    }

    // Member order matters: each override refers to the object declared before it, and members are
    // destroyed in reverse order, so an override ends before its clock or pool goes away. The
    // overrides are also in place before a test body can build a cache.
    platform::time::ManualClock clock{kStart};
    platform::time::ScopedClockOverride clockOverride{clock};
    platform::async::ManualExecutor pool;
    platform::async::ScopedDefaultThreadPool poolOverride{pool};
    platform::async::FlowContextScope flow{platform::async::FlowContext()};
    test_kit::logging::LogCapture& logs = test_kit::logging::LogCapture::Instance();
    ScriptedFetch fetch;
    // Empty unless a test assigns it, and FinishUpdateWithoutAStoreFunctionFails depends on that.
    Cache::SetConfigRequest store;
};

TEST_F(ConfigCacheTest, ReadersOfAnEmptyCacheShareOneFetch) {
    auto cache = MakeCache();
    EventLog set;
    cache->OnConfigCacheSet().Add(set.Handler());

    Task<Cache::Result> first = cache->GetCached();
    Task<Cache::Result> second = cache->GetCached();
    EXPECT_EQ(fetch.Calls(), 1);
    EXPECT_FALSE(first.IsCompleted());

    auto response = MakeResponse("one", kStart);
    fetch.Answer(RequestStatus(RequestStatusCode::HttpOK), response);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());  // waiters resume on the pool, not on the fetcher's thread
    pool.RunAll();
    ASSERT_TRUE(second.IsCompleted());

    EXPECT_EQ(first.Get().first, RequestStatusCode::HttpOK);
    EXPECT_EQ(second.Get().first, RequestStatusCode::HttpOK);
    EXPECT_EQ(first.Get().second, response);
    EXPECT_EQ(second.Get().second, response);
    // Two readers shared the fetch, yet the event was raised once, with the very object the fetch
    // returned.
    EXPECT_EQ(set.values, std::vector<std::shared_ptr<const Response>>{response});

    EXPECT_EQ(Held(*cache), response);
    EXPECT_EQ(fetch.Calls(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConfigCacheTest, AFailedFetchReachesEveryWaiterAndTheNextReadFetchesAgain) {
    auto cache = MakeCache();
    EventLog set;
    cache->OnConfigCacheSet().Add(set.Handler());
    const RequestStatus failure(RequestStatusCode::BadResponse);

    Task<Cache::Result> first = cache->GetCached();
    Task<Cache::Result> second = cache->GetCached();
    fetch.Answer(failure, nullptr);
    pool.RunAll();
    for (const Task<Cache::Result>& read : {first, second}) {
        ASSERT_TRUE(read.IsCompleted());
        EXPECT_EQ(read.Get().first, failure);
        EXPECT_EQ(read.Get().second, nullptr);
    }
    // One error line for the one fetch, although two readers received the failure. No set event is
    // raised either, since nothing was stored.
    EXPECT_EQ(FailureLines(failure), 1u);
    EXPECT_EQ(set.Count(), 0u);

    // The failure is not kept as the cache's state: with no value held and no fetch running, this
    // read opens call number 2.
    Task<Cache::Result> third = cache->GetCached();
    EXPECT_EQ(fetch.Calls(), 2);
    auto response = MakeResponse("two", kStart);
    fetch.Answer(RequestStatus::SUCCESS, response);
    EXPECT_EQ(third.Get().second, response);
}

// A fetch that throws, faults or can never complete ends as FAIL for the
// fetcher and every waiter, and leaves the cache able to fetch again.
TEST_F(ConfigCacheTest, AFetchThatBreaksReleasesEveryWaiter) {
    enum class Break { ThrowsAtOnce, Faults, NeverCompletes };
    struct Case {
        const char* name;
        Break how;
        // Whether an exception line is expected ahead of the failure line. A dropped call has no
        // exception to report, so its row expects none.
        bool logsException;
    };
    const Case cases[] = {
        {"throws at once", Break::ThrowsAtOnce, true},
        {"task faults", Break::Faults, true},
        {"task never completes", Break::NeverCompletes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        ScriptedFetch local;
        Cache cache(kName, local.Function(), nullptr, kInterval);
        if (c.how == Break::ThrowsAtOnce) local.ThrowOnNextCall();
        Task<Cache::Result> first = cache.GetCached();
        // A fetch that throws at once is over before anyone could wait for it.
        Task<Cache::Result> second = c.how == Break::ThrowsAtOnce ? first : cache.GetCached();
        if (c.how == Break::Faults) local.Fault();
        if (c.how == Break::NeverCompletes) local.Drop();
        // Runs the waiters of the ended fetch. In the throwing row `second` is merely another
        // handle to the first read's task, which is already complete.
        pool.RunAll();

        ASSERT_TRUE(second.IsCompleted());
        EXPECT_EQ(second.Get().first, RequestStatusCode::Fail);
        EXPECT_EQ(second.Get().second, nullptr);
        if (c.how != Break::NeverCompletes) {
            // A fetcher whose own fetch can never complete cannot complete either.
            ASSERT_TRUE(first.IsCompleted());
            EXPECT_EQ(first.Get().first, RequestStatusCode::Fail);
            EXPECT_EQ(FailureLines(RequestStatus::FAIL), 1u);
        }
        const std::vector<std::string> errors = Errors();
        const bool exceptionLogged = !errors.empty() && errors.front().find("ConfigCache caught exception") != std::string::npos;
        EXPECT_EQ(exceptionLogged, c.logsException);

        Task<Cache::Result> again = cache.GetCached();
        // Call 1 was the broken one, including the row where it threw at once. A count of 2 shows
        // that the cache did not stay attached to the dead fetch.
        EXPECT_EQ(local.Calls(), 2);
        auto response = MakeResponse("again", kStart);
        local.Answer(RequestStatus::SUCCESS, response);
        EXPECT_EQ(again.Get().second, response);
    }
}

// The throwing handler sits between two recording ones, so the test shows both that later handlers
// still run and that the fetch result is unaffected. The value reaches both readers and stays
// held, and the error line names the event, the cache and the exception's text.
TEST_F(ConfigCacheTest, AThrowingHandlerIsLoggedAndSkipped) {
    auto cache = MakeCache();
    EventLog before, after;
    cache->OnConfigCacheSet().Add(before.Handler());
    cache->OnConfigCacheSet().Add([](const std::shared_ptr<const Response>&) { throw std::runtime_error("handler"); });
    cache->OnConfigCacheSet().Add(after.Handler());

    Task<Cache::Result> first = cache->GetCached();
    Task<Cache::Result> second = cache->GetCached();
    auto response = MakeResponse("one", kStart);
    fetch.Answer(RequestStatus::SUCCESS, response);
    pool.RunAll();

    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Get().second, response);
    EXPECT_EQ(second.Get().second, response);
    EXPECT_EQ(before.Count(), 1u);
    EXPECT_EQ(after.Count(), 1u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("OnConfigCacheSet of config cache Config.Sample"), std::string::npos);
    EXPECT_NE(Errors()[0].find("handler"), std::string::npos);
    EXPECT_EQ(Held(*cache), response);
    EXPECT_EQ(fetch.Calls(), 1);
}

TEST_F(ConfigCacheTest, RemovedHandlersAreNotCalled) {
    auto cache = MakeCache();
    EventLog kept, removed;
    cache->OnConfigCacheClear().Add(kept.Handler());
    const auto id = cache->OnConfigCacheClear().Add(removed.Handler());
    EXPECT_TRUE(cache->OnConfigCacheClear().Remove(id));
    // Removing the same id a second time returns false and leaves the other handler registered, as
    // the counts below confirm.
    EXPECT_FALSE(cache->OnConfigCacheClear().Remove(id));

    Task<Cache::Result> read = cache->GetCached();
    fetch.Answer(RequestStatus::SUCCESS, MakeResponse("one", kStart));
    cache->Clear();
    EXPECT_EQ(kept.Count(), 1u);
    EXPECT_EQ(removed.Count(), 0u);
}

// The background refresh of a held value, by its age and the refresh's answer.
TEST_F(ConfigCacheTest, RefreshRules) {
    // None means that no refresh is expected to start. SameTs and LaterTs succeed with a time
    // stamp equal to the held one or one second later; only the later one may replace the value.
    enum class Answer { None, SameTs, LaterTs, Fails, Throws };
    struct Case {
        const char* name;
        std::int32_t interval;
        TimeSpan age;
        Answer answer;
        bool replaced;
        bool logged;
        // True for refreshes that fail or throw: they do not use up the interval, so the next read
        // may try again immediately. A successful refresh restarts the wait even if its answer was
        // not newer and was discarded.
        bool startsAgainAtOnce;  // else only once another interval has passed
    };
    const Case cases[] = {
        {"younger than the interval", kInterval, Minutes(5) - Seconds(1), Answer::None, false, false, false},
        {"exactly the interval, same ts", kInterval, Minutes(5), Answer::SameTs, false, false, false},
        {"much older, same ts", kInterval, Minutes(90), Answer::SameTs, false, false, false},
        {"exactly the interval, later ts", kInterval, Minutes(5), Answer::LaterTs, true, false, false},
        {"much older, later ts", kInterval, Minutes(90), Answer::LaterTs, true, false, false},
        {"failing refresh", kInterval, Minutes(5), Answer::Fails, false, false, true},
        {"throwing refresh", kInterval, Minutes(5), Answer::Throws, false, true, true},
        {"never refreshed", kNever, Minutes(60LL * 24 * 365 * 100), Answer::None, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        ScriptedFetch local;
        const auto initial = MakeResponse("initial", kStart);
        Cache cache(kName, local.Function(), nullptr, initial, c.interval);
        EventLog set;
        cache.OnConfigCacheSet().Add(set.Handler());

        // The fixture's clock runs on through all rows and is not set back. A row's age is
        // therefore the time since its own cache was built, not the time since kStart.
        clock.Advance(c.age);
        if (c.answer == Answer::Throws) local.ThrowOnNextCall();
        EXPECT_EQ(Held(cache), initial);  // the old value at once, whatever the age
        pool.RunAll();
        const bool starts = c.answer != Answer::None;
        // Still 0 or 1 after the drain, because the read only queues the refresh and the pool runs
        // it. In the throwing row the single call has already failed here, so there is nothing
        // left to answer.
        EXPECT_EQ(local.Calls(), starts ? 1 : 0);
        if (!starts) {
            EXPECT_EQ(Held(cache), initial);
            pool.RunAll();
            EXPECT_EQ(local.Calls(), 0);
            continue;
        }
        if (c.answer != Answer::Throws) {
            EXPECT_EQ(Held(cache), initial);  // a read during the refresh starts none
            pool.RunAll();
            EXPECT_EQ(local.Calls(), 1);
            // The held value carries kStart. An answer with kStart is not later and is dropped;
            // kStart plus one second replaces it and raises the set event once.
            const DateTime ts = c.answer == Answer::LaterTs ? kStart + Seconds(1) : kStart;
            local.Answer(c.answer == Answer::Fails ? RequestStatus::FAIL : RequestStatus::SUCCESS,
                         MakeResponse("refreshed", ts));
        }
        pool.RunAll();
        // Taken before the next read, which can queue another refresh itself. For the failing row
        // this is 1, and the drain after that read brings the count to 2.
        const int callsAfterRefresh = local.Calls();

        const std::shared_ptr<const Response> held = Held(cache);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(*held->Title, c.replaced ? "refreshed" : "initial");
        EXPECT_EQ(set.Count(), c.replaced ? 1u : 0u);
        EXPECT_EQ(!Errors().empty(), c.logged);

        pool.RunAll();
        EXPECT_EQ(local.Calls(), callsAfterRefresh + (c.startsAgainAtOnce ? 1 : 0));
        if (!c.startsAgainAtOnce) {
            // Checks both sides of the boundary. With a 5 minute interval, 4:59 after the refresh
            // a read starts nothing, and one second later a read does. The 90 minute rows pass the
            // same check, so the wait is counted from the refresh and not from the age of the
            // value.
            clock.Advance(Minutes(c.interval) - Seconds(1));
            EXPECT_EQ(Held(cache), held);
            pool.RunAll();
            EXPECT_EQ(local.Calls(), callsAfterRefresh);
            clock.Advance(Seconds(1));
            EXPECT_EQ(Held(cache), held);
            pool.RunAll();
            EXPECT_EQ(local.Calls(), callsAfterRefresh + 1);
        }
    }
}

TEST_F(ConfigCacheTest, ClearDropsTheValueAndTheNextReadFetches) {
    auto cache = MakeCache();
    EventLog cleared;
    cache->OnConfigCacheClear().Add(cleared.Handler());

    // Clearing an empty cache raises no event, since there is no value to hand to the handlers.
    cache->Clear();
    EXPECT_EQ(cleared.Count(), 0u);

    Task<Cache::Result> read = cache->GetCached();
    auto response = MakeResponse("one", kStart);
    fetch.Answer(RequestStatus::SUCCESS, response);
    cache->Clear();
    // The clear event carries the value that was dropped, and the earlier clear of the empty cache
    // added nothing to the log.
    EXPECT_EQ(cleared.values, std::vector<std::shared_ptr<const Response>>{response});

    Task<Cache::Result> next = cache->GetCached();
    EXPECT_EQ(fetch.Calls(), 2);
    EXPECT_FALSE(next.IsCompleted());
}

// A reload does not start a second fetch beside a running one. It waits like any other reader, so
// it needs the pool drain before it completes, and both tasks end with the same object.
TEST_F(ConfigCacheTest, ReloadDuringARunningFetchJoinsIt) {
    auto cache = MakeCache();
    Task<Cache::Result> read = cache->GetCached();
    Task<Cache::Result> reload = cache->Reload();
    EXPECT_EQ(fetch.Calls(), 1);
    auto response = MakeResponse("one", kStart);
    fetch.Answer(RequestStatus::SUCCESS, response);
    pool.RunAll();
    ASSERT_TRUE(reload.IsCompleted());
    EXPECT_EQ(reload.Get().second, response);
    EXPECT_EQ(read.Get().second, response);
}

// Both responses carry the time stamp kStart. Unlike a background refresh, a reload returns the
// fetched response even though it is not later than the held one.
TEST_F(ConfigCacheTest, ReloadOfAHeldValueFetchesAgain) {
    auto cache = HoldingCache(MakeResponse("one", kStart));
    Task<Cache::Result> reload = cache->Reload();
    EXPECT_EQ(fetch.Calls(), 2);
    auto response = MakeResponse("two", kStart);
    fetch.Answer(RequestStatus::SUCCESS, response);
    EXPECT_EQ(reload.Get().second, response);
}

// Callers edit the returned object, while other readers share the held one. The nested Limits
// object must therefore be copied as well; a shallow copy would let the edit to 8 show up in the
// held value.
TEST_F(ConfigCacheTest, StartUpdateReturnsAnIndependentCopy) {
    auto original = MakeResponse("one", kStart, 7);
    original->Identifier = "SampleConfig";
    auto cache = HoldingCache(original);

    Task<ResponseResult> started = cache->StartUpdate();
    ASSERT_TRUE(started.IsCompleted());
    const auto [status, copy] = started.Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_NE(copy->Limits, original->Limits);
    EXPECT_EQ(copy->Title, "one");
    EXPECT_EQ(copy->Identifier, "SampleConfig");
    EXPECT_EQ(copy->Timestamp, kStart);
    EXPECT_EQ(copy->Limits->Limit, 7);

    copy->Title = "edited";
    copy->Limits->Limit = 8;
    EXPECT_EQ(original->Title, "one");
    EXPECT_EQ(original->Limits->Limit, 7);
}

// StartUpdate reads the cache first, so on an empty one it triggers a fetch. If that fails, the
// caller gets the fetch's own status and a null copy.
TEST_F(ConfigCacheTest, StartUpdatePassesAFailedReadOn) {
    auto cache = MakeCache();
    Task<ResponseResult> started = cache->StartUpdate();
    fetch.Answer(RequestStatus(RequestStatusCode::BadResponse), nullptr);
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_EQ(started.Get().first, RequestStatusCode::BadResponse);
    EXPECT_EQ(started.Get().second, nullptr);
}

TEST_F(ConfigCacheTest, FinishUpdateStoresWhatTheStoreFunctionAccepts) {
    enum class Store { Succeeds, Fails, Throws };
    struct Case {
        const char* name;
        Store how;
        RequestStatusCode expected;
    };
    const Case cases[] = {
        {"store succeeds", Store::Succeeds, RequestStatusCode::HttpOK},
        {"store fails", Store::Fails, RequestStatusCode::BadResponse},
        {"store throws", Store::Throws, RequestStatusCode::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Request>> sent;
        store = [&sent, how = c.how](std::shared_ptr<Request> request) -> Task<RequestStatus> {
            // Recorded before the throw, so every row can check that the edit was sent exactly
            // once. `how` is captured by value, while `sent` is captured by reference and outlives
            // the row's cache.
            sent.push_back(std::move(request));
            if (how == Store::Throws) throw std::runtime_error("store broke");
            return Task<RequestStatus>::FromResult(
                RequestStatus(how == Store::Succeeds ? RequestStatusCode::HttpOK : RequestStatusCode::BadResponse));
        };
        auto original = MakeResponse("one", kStart);
        auto cache = HoldingCache(original);
        EventLog set;
        // Registered after the first fetch, so the log holds events from FinishUpdate alone.
        cache->OnConfigCacheSet().Add(set.Handler());

        // An older time stamp than the held one: the edit is stored all the same.
        auto edited = MakeResponse("edited", kStart - Minutes(1), 9);
        Task<RequestStatus> finished = cache->FinishUpdate(edited);
        ASSERT_TRUE(finished.IsCompleted());
        EXPECT_EQ(finished.Get(), c.expected);

        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->Title, "edited");
        EXPECT_EQ(sent[0]->Limits->Limit, 9);
        // Only an accepted store changes the cache. When the store function reports failure or
        // throws, the original object stays held and no set event is raised; the throw reaches the
        // caller as a Fail status, not as a faulted task.
        const std::shared_ptr<const Response> held = Held(*cache);
        if (c.how == Store::Succeeds) {
            EXPECT_NE(held, edited);  // the stored form is read back from the edit
            EXPECT_EQ(held->Title, "edited");
            EXPECT_EQ(held->Timestamp, kStart - Minutes(1));
            EXPECT_EQ(set.values, std::vector<std::shared_ptr<const Response>>{held});
        } else {
            EXPECT_EQ(held, original);
            EXPECT_EQ(set.Count(), 0u);
        }
    }
}

// A missing store function is reported through a faulted task, in contrast to a store function
// that throws. The inner try checks the message and rethrows, so that EXPECT_THROW can still check
// the type. The held value is left as it was.
TEST_F(ConfigCacheTest, FinishUpdateWithoutAStoreFunctionFails) {
    auto cache = HoldingCache(MakeResponse("one", kStart));
    Task<RequestStatus> finished = cache->FinishUpdate(MakeResponse("edited", kStart));
    ASSERT_TRUE(finished.IsFaulted());
    EXPECT_THROW(
        {
            try {
                finished.Get();
            } catch (const platform::errors::InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "Cannot apply update: no update method has been set");
                throw;
            }
        },
        platform::errors::InvalidOperationError);
    EXPECT_EQ(Held(*cache)->Title, "one");
}

TEST_F(ConfigCacheTest, ReplacedFunctionsServeWhatStartsAfterwards) {
    auto cache = MakeCache();
    ScriptedFetch other;
    bool ran = false;
    cache->InLock([&ran] { ran = true; });
    // A null action is accepted and ignored.
    cache->InLock(nullptr);
    EXPECT_TRUE(ran);

    cache->GetMethod(other.Function());
    Task<Cache::Result> read = cache->GetCached();
    // The function given at construction is not called at all, as it was replaced before the first
    // read.
    EXPECT_EQ(fetch.Calls(), 0);
    EXPECT_EQ(other.Calls(), 1);
    other.Answer(RequestStatus::SUCCESS, MakeResponse("one", kStart));

    int stores = 0;
    cache->SetMethod([&stores](std::shared_ptr<Request>) {
        ++stores;
        return Task<RequestStatus>::FromResult(RequestStatus::SUCCESS);
    });
    EXPECT_TRUE(cache->FinishUpdate(MakeResponse("edited", kStart)).Get().IsSuccess());
    EXPECT_EQ(stores, 1);
}

// The three-parameter form: callers get converted values, editing goes back
// through the response, and refreshes compare the value's time stamp.
struct SampleValue {
    std::string Title;
    DateTime Stamp;
};
using ValueCache = ConfigCache<Request, Response, SampleValue>;

TEST_F(ConfigCacheTest, ValueFormConvertsBothWays) {
    // The three conversions come in a fixed order: value to time stamp, value to response,
    // response to value. The first decides whether a refresh is newer, the second feeds
    // StartUpdate and the third turns each fetched response into what readers get.
    ValueCache cache(
        kName, fetch.Function(), nullptr, [](const SampleValue& v) { return v.Stamp; },
        [](const std::shared_ptr<const SampleValue>& v) {
            auto response = std::make_shared<Response>();
            response->Title = v->Title;
            response->Timestamp = v->Stamp;
            return std::shared_ptr<const Response>(response);
        },
        [](const std::shared_ptr<const Response>& r) {
            // Title is dereferenced without a check, so each response given to this cache must
            // have one set. MakeResponse does that.
            return std::make_shared<const SampleValue>(SampleValue{*r->Title, r->Timestamp});
        },
        kInterval);

    Task<ValueCache::Result> read = cache.GetCached();
    fetch.Answer(RequestStatus::SUCCESS, MakeResponse("one", kStart));
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_EQ(read.Get().second->Title, "one");

    const auto copy = cache.StartUpdate().Get().second;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Title, "one");
    EXPECT_EQ(copy->Timestamp, kStart);

    // The read at exactly one interval still returns "one" and queues the refresh, and the drain
    // opens its fetch. The answer is one second later than the held stamp, so "two" is in place as
    // soon as Answer returns.
    clock.Advance(Minutes(kInterval));
    EXPECT_EQ(cache.GetCached().Get().second->Title, "one");
    pool.RunAll();
    fetch.Answer(RequestStatus::SUCCESS, MakeResponse("two", kStart + Seconds(1)));
    EXPECT_EQ(cache.GetCached().Get().second->Title, "two");
}

TEST_F(ConfigCacheTest, TheFetchIsTimedInTheCallersTreeAndTheRefreshIsNot) {
    auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
    ScriptedFetch inner;
    // A fetch that times itself, so the tree shows where it ran.
    auto timed = [&inner]() -> Task<ResponseResult> {
        // The section ends when this function returns its task, so it measures starting the fetch
        // and not the wait for the answer.
        auto section = common::diagnostics::StopwatchHierarchy::Current()->NewDisposable("Fetch");
        return inner.Function()();
    };
    Cache cache(kName, timed, nullptr, kInterval);

    Task<Cache::Result> read = cache.GetCached();
    clock.Advance(Seconds(2));
    inner.Answer(RequestStatus::SUCCESS, MakeResponse("one", kStart));
    ASSERT_TRUE(read.IsCompleted());
    const std::string before = tree->Serialize();
    // The clock moved 2 seconds while the read was open, so the outer section shows 2000. Fetch
    // shows 0 because it had already closed before the advance, and its place under the outer
    // section shows that the fetch ran in the caller's tree.
    EXPECT_EQ(before, "ConfigCacheGetGlobalCachedConfig.Sample!2000:Fetch!0;");

    clock.Advance(Minutes(kInterval));
    EXPECT_EQ(Held(cache)->Title, "one");
    pool.RunAll();
    inner.Answer(RequestStatus::SUCCESS, MakeResponse("two", kStart + Seconds(1)));
    // The refresh calls the same timed function, but from the pool and outside this caller's tree,
    // so the serialized text has not changed.
    EXPECT_EQ(tree->Serialize(), before);
    EXPECT_EQ(Held(cache)->Title, "two");
}

// Real threads: many readers of an empty cache, one fetch, one outcome for all.
TEST(ConfigCacheConcurrentTest, ConcurrentReadersOfAnEmptyCacheShareOneFetch) {
    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case c : {Case{"fetch answers", false}, Case{"fetch throws", true}}) {
        SCOPED_TRACE(c.name);
        constexpr int kReaders = 8;
        ScriptedFetch fetch;
        Cache cache(kName, fetch.Function(), nullptr, kInterval);

        // Sized up front so that each thread assigns its own element and the vector does not
        // reallocate. Joining the threads makes those writes visible to the checks below.
        std::vector<Task<Cache::Result>> reads(kReaders);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kReaders; ++i) {
            threads.emplace_back([&, i] {
                // Holds every thread until all eight have started, so that their reads really
                // compete for the empty cache.
                ready.fetch_add(1);
                while (ready.load() < kReaders) std::this_thread::yield();
                reads[i] = cache.GetCached();
            });
        }
        for (std::thread& t : threads) t.join();
        // No answer has been given yet, so all eight reads happened while the fetch was open. The
        // count is therefore exact, whichever thread came first.
        EXPECT_EQ(fetch.Calls(), 1);

        auto response = MakeResponse("one", kStart);
        if (c.throws) {
            fetch.Fault();
        } else {
            fetch.Answer(RequestStatus::SUCCESS, response);
        }
        for (const Task<Cache::Result>& read : reads) {
            // Bounded: a waiter left behind fails the test instead of hanging it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!read.IsCompleted() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_TRUE(read.IsCompleted());
            EXPECT_EQ(read.Get().first, c.throws ? RequestStatusCode::Fail : RequestStatusCode::HttpOK);
            EXPECT_EQ(read.Get().second, c.throws ? nullptr : response);
        }

        Task<Cache::Result> next = cache.GetCached();
        // After success the value is held and the count stays at 1. After the fault nothing is
        // held, so this read opens call 2, which the next line answers.
        EXPECT_EQ(fetch.Calls(), c.throws ? 2 : 1);
        if (c.throws) fetch.Answer(RequestStatus::SUCCESS, response);
        EXPECT_EQ(next.Get().second, response);
    }
}

}  // namespace
}  // namespace network::config::framework

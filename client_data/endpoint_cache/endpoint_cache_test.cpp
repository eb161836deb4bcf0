/*
 * Drives the keyed and the single-key cache through requests that stay open until the test settles
 * them, so the order of events is chosen by the test and not by timing. A test calls Get, settles
 * a request by its build index with Answer or Fault, then calls RunWorkers before it checks what
 * the waiting callers received. Expiry is stepped with the frame's Advance. Request counts tell a
 * Get served from the stored entry from one that fetched again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/endpoint_cache/endpoint_cache.h"
#include "client_data/endpoint_cache/held_endpoint_cache.h"
#include "testing/client_data/frame_environment.h"

namespace client_data::endpoint_cache {
namespace {

using platform::async::Task;
using platform::time::TimeSpan;
using testing::HeldCache;
using testing::HeldSingleCache;
using testing::Many;
using testing::RequestStatus;
using testing::RequestStatusCode;

const RequestStatus kOk = RequestStatus::SUCCESS;

// Turns a null answer list into an empty vector, so a missing list shows up as a failed comparison
// instead of a null dereference.
std::vector<int> ValuesOf(const Task<std::shared_ptr<Many>>& get) {
    const auto responses = get.Get()->Responses();
    return responses == nullptr ? std::vector<int>{} : *responses;
}

class EndpointCacheTest : public ::testing::Test {
protected:
    // Declared before the cache, so the frame is set up first and destroyed last, and the cache
    // lives wholly inside it.
    test_kit::client_data::FrameEnvironment frame;
    HeldCache cache;

    // Get of a key whose request the test answers at once.
    std::shared_ptr<Many> GetAnswered(const std::string& key, RequestStatus status, std::vector<int> values) {
        // Read before Get, because the request that Get builds takes this position: after one
        // earlier request Count() is 1 and the new one sits at index 1. The key must have no
        // usable entry. Otherwise Get builds nothing and Answer throws from the out-of-range
        // index.
        const std::size_t index = cache.requests.Count();
        Task<std::shared_ptr<Many>> get = cache.Get(key);
        cache.requests.Answer(index, status, std::move(values));
        frame.RunWorkers();
        EXPECT_TRUE(get.IsCompleted());
        return get.Get();
    }
};

TEST_F(EndpointCacheTest, ConcurrentGetsOfOneKeyShareOneFetch) {
    Task<std::shared_ptr<Many>> first = cache.Get("a");
    Task<std::shared_ptr<Many>> second = cache.Get("a");
    frame.RunWorkers();
    // Checked while both tasks are still open: the second Get must wait on the first one's fetch,
    // not send a request that is discarded later.
    EXPECT_EQ(cache.requests.Sent(), 1u);
    EXPECT_EQ(cache.requests.Argument(0), "arg:a");
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());

    cache.requests.Answer(0, kOk, {1, 2});
    frame.RunWorkers();
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    // Compares pointers, not values: both callers must receive the same stored object.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(ValuesOf(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(cache.requests.Count(), 1u);

    // Fresh: served without a request.
    Task<std::shared_ptr<Many>> third = cache.Get("a");
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Get(), first.Get());
    EXPECT_EQ(cache.requests.Count(), 1u);
}

TEST_F(EndpointCacheTest, DifferentKeysFetchInParallel) {
    Task<std::shared_ptr<Many>> a = cache.Get("a");
    Task<std::shared_ptr<Many>> b = cache.Get("b");
    EXPECT_EQ(cache.requests.Sent(), 2u);
    EXPECT_EQ(cache.requests.Argument(1), "arg:b");

    // Answered in reverse order of sending, so b can complete first only if it does not wait
    // behind a.
    cache.requests.Answer(1, kOk, {2});
    frame.RunWorkers();
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_FALSE(a.IsCompleted());
    cache.requests.Answer(0, kOk, {1});
    frame.RunWorkers();
    EXPECT_EQ(ValuesOf(a), std::vector<int>{1});
    EXPECT_EQ(ValuesOf(b), std::vector<int>{2});
}

TEST_F(EndpointCacheTest, FailedAnswerIsReturnedButNotStored) {
    const std::shared_ptr<Many> failed = GetAnswered("a", RequestStatusCode::NotFound, {});
    EXPECT_EQ(failed->Code().Code(), RequestStatusCode::NotFound);

    // Needs a second request at index 1. Had the NotFound answer been stored, this Get would have
    // been served from it and the helper's Answer would throw.
    const std::shared_ptr<Many> next = GetAnswered("a", kOk, {5});
    EXPECT_EQ(cache.requests.Count(), 2u);
    EXPECT_NE(next, failed);
    EXPECT_TRUE(next->Success());
}

TEST_F(EndpointCacheTest, WaitersOfAFailedFetchSendAgain) {
    Task<std::shared_ptr<Many>> first = cache.Get("a");
    Task<std::shared_ptr<Many>> second = cache.Get("a");
    // Only request 0 is settled here. The first caller takes this failure as its own result, while
    // the second must not inherit it.
    cache.requests.Answer(0, RequestStatusCode::Fail, {});
    frame.RunWorkers();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Get()->Fail());
    // The waiter found nothing stored and sent its own request.
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_EQ(cache.requests.Count(), 2u);
    cache.requests.Answer(1, kOk, {3});
    frame.RunWorkers();
    EXPECT_EQ(ValuesOf(second), std::vector<int>{3});
}

TEST_F(EndpointCacheTest, EntryIsStaleFromExactlyCacheDuration) {
    const std::shared_ptr<Many> stored = GetAnswered("a", kOk, {1});

    // One tick short of the fixture's one-minute duration, the last moment at which the entry
    // still counts as fresh.
    frame.Advance(TimeSpan::FromMinutes(1) - TimeSpan::FromTicks(1));
    Task<std::shared_ptr<Many>> fresh = cache.Get("a");
    ASSERT_TRUE(fresh.IsCompleted());
    EXPECT_EQ(fresh.Get(), stored);

    // The age is now exactly one minute, which already counts as stale, so the helper finds a new
    // request to answer.
    frame.Advance(TimeSpan::FromTicks(1));
    const std::shared_ptr<Many> refetched = GetAnswered("a", kOk, {2});
    EXPECT_EQ(cache.requests.Count(), 2u);
    EXPECT_EQ(*refetched->Responses(), std::vector<int>{2});

    // The new answer is kept from its own store time.
    frame.Advance(TimeSpan::FromSeconds(59));
    // The first answer was stored 1 minute 59 seconds ago, the second 59 seconds ago, so a hit
    // here proves that the refetch restarted the period.
    EXPECT_EQ(cache.Get("a").Get(), refetched);
    frame.Advance(TimeSpan::FromSeconds(1));
    Task<std::shared_ptr<Many>> stale = cache.Get("a");
    EXPECT_FALSE(stale.IsCompleted());
    EXPECT_EQ(cache.requests.Count(), 3u);
}

TEST(EndpointCacheDurationTest, TheLongestDurationDoesNotOverflow) {
    test_kit::client_data::FrameEnvironment frame;
    frame.Advance(TimeSpan::FromDays(1));  // a stored time above zero
    // With a stored time above zero, stored time plus MaxValue lies beyond the range of TimeSpan.
    // An expiry that wrapped round would look long past and cause a second request.
    HeldCache cache(TimeSpan::MaxValue());
    Task<std::shared_ptr<Many>> first = cache.Get("a");
    cache.requests.Answer(0, kOk, {1});
    frame.RunWorkers();
    frame.Advance(TimeSpan::FromDays(3650));
    EXPECT_EQ(cache.Get("a").Get(), first.Get());
    EXPECT_EQ(cache.requests.Count(), 1u);
}

TEST_F(EndpointCacheTest, DeviceClockChangesDoNotMoveTheExpiry) {
    for (const TimeSpan jump : {TimeSpan::FromDays(-1), TimeSpan::FromDays(1)}) {
        SCOPED_TRACE(jump.Ticks());
        // A new cache for each jump starts without an entry, so request 0 is its own first fetch
        // and nothing carries over from the previous pass.
        HeldCache local;
        Task<std::shared_ptr<Many>> get = local.Get("a");
        local.requests.Answer(0, kOk, {1});
        frame.RunWorkers();
        const std::shared_ptr<Many> stored = get.Get();

        // Moves only the UTC reading by a day, not the elapsed time. The entry must then still
        // last 59 seconds and go stale at 60, whichever way the clock jumped.
        frame.Clock().SetUtcNow(frame.UtcNow() + jump);
        EXPECT_EQ(local.Get("a").Get(), stored);
        frame.Advance(TimeSpan::FromSeconds(59));
        EXPECT_EQ(local.Get("a").Get(), stored);
        frame.Advance(TimeSpan::FromSeconds(1));
        EXPECT_FALSE(local.Get("a").IsCompleted());
        EXPECT_EQ(local.requests.Count(), 2u);
    }
}

TEST_F(EndpointCacheTest, InvalidateDropsTheEntry) {
    GetAnswered("a", kOk, {1});
    GetAnswered("b", kOk, {2});
    cache.Invalidate("a");
    EXPECT_FALSE(cache.Get("a").IsCompleted());
    EXPECT_TRUE(cache.Get("b").IsCompleted());
    // Two requests filled the entries and one came from the Get of "a" after its invalidation; "b"
    // added none.
    EXPECT_EQ(cache.requests.Count(), 3u);
}

TEST_F(EndpointCacheTest, InvalidateOfAKeyWithoutEntryMakesItsSemaphore) {
    EXPECT_FALSE(cache.HasSemaphore("a"));
    cache.Invalidate("a");
    EXPECT_TRUE(cache.HasSemaphore("a"));
    // A count of 1 means the semaphore is free again, so the Get below can enter instead of
    // waiting forever.
    EXPECT_EQ(cache.GetSemaphore("a").CurrentCount(), 1);
    EXPECT_EQ(cache.requests.Count(), 0u);
    EXPECT_EQ(*GetAnswered("a", kOk, {1})->Responses(), std::vector<int>{1});
}

TEST_F(EndpointCacheTest, ThrowingBuilderReleasesTheKey) {
    // Must be set before Get, which builds the request inside the call. The throwing build records
    // no entry, so Count() stays 0 and the later GetAnswered works with index 0.
    cache.requests.ThrowOnNextBuild();
    Task<std::shared_ptr<Many>> broken = cache.Get("a");
    // No RunWorkers is needed: the error ends the task before Get returns, and it surfaces only
    // when the result is read.
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_THROW(broken.Get(), std::runtime_error);
    EXPECT_EQ(cache.GetSemaphore("a").CurrentCount(), 1);

    EXPECT_EQ(*GetAnswered("a", kOk, {4})->Responses(), std::vector<int>{4});
}

TEST_F(EndpointCacheTest, FailingSendReleasesTheKey) {
    Task<std::shared_ptr<Many>> broken = cache.Get("a");
    Task<std::shared_ptr<Many>> waiter = cache.Get("a");
    // Fails the send itself, unlike an answer with a failing status: the first task ends faulted
    // and carries no response.
    cache.requests.Fault(0, "send failed");
    frame.RunWorkers();
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_TRUE(broken.IsFaulted());
    // The waiter went on to its own fetch.
    ASSERT_EQ(cache.requests.Count(), 2u);
    cache.requests.Answer(1, kOk, {6});
    frame.RunWorkers();
    EXPECT_EQ(ValuesOf(waiter), std::vector<int>{6});
}

TEST(SingleEndpointCacheTest, UsesTheEmptyKeyAndTheSingleRequest) {
    test_kit::client_data::FrameEnvironment frame;
    HeldSingleCache cache;
    Task<std::shared_ptr<HeldSingleCache::Response>> first = cache.Get();
    EXPECT_TRUE(cache.HasSemaphore(""));
    ASSERT_EQ(cache.requests.Count(), 1u);
    EXPECT_EQ(cache.requests.Argument(0), "single");
    cache.requests.Answer(0, kOk, {9});
    frame.RunWorkers();

    // The keyed Get of the empty text reads the same entry.
    EXPECT_EQ(cache.Get(std::string()).Get(), first.Get());
    EXPECT_EQ(cache.Get().Get(), first.Get());
    EXPECT_EQ(cache.requests.Count(), 1u);
}

}  // namespace
}  // namespace client_data::endpoint_cache

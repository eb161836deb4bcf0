/*
 * Checks permit counting, first-in-first-out order, the thread a waiter resumes on, re-entry from
 * a continuation, argument errors and destruction with a waiter still queued. Most scenarios run
 * on one thread: a coroutine runs up to its first unfinished await when called, and Release
 * resumes it before returning. Results can therefore be checked right after a call, without
 * sleeping or polling.
 */
#include "platform/async/async_semaphore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/errors/errors.h"

namespace platform::async {
namespace {

// Both references are kept in the coroutine frame, so `entered` has to outlive a holder that may
// still be resumed.
Task<> Hold(AsyncSemaphore& semaphore, int id, std::vector<int>& entered) {
    co_await semaphore.WaitAsync();
    entered.push_back(id);
}

TEST(AsyncSemaphoreTest, AThirdWaiterWaitsForAPermit) {
    // The first two waits take the count from 2 to 1 to 0; the third finds none and is queued.
    AsyncSemaphore semaphore(2, 2);
    Task<> first = semaphore.WaitAsync();
    Task<> second = semaphore.WaitAsync();
    Task<> third = semaphore.WaitAsync();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(third.IsCompleted());
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    EXPECT_EQ(semaphore.Release(), 0);
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(semaphore.CurrentCount(), 0);  // the permit went to the waiter
    semaphore.Release(2);
    EXPECT_EQ(semaphore.CurrentCount(), 2);
}

TEST(AsyncSemaphoreTest, WaitersEnterFirstInFirstOut) {
    AsyncSemaphore semaphore(0);
    std::vector<int> entered;
    std::vector<Task<>> holders;
    for (int id = 1; id <= 4; ++id) holders.push_back(Hold(semaphore, id, entered));
    EXPECT_TRUE(entered.empty());

    semaphore.Release();
    EXPECT_EQ(entered, std::vector<int>{1});
    semaphore.Release(2);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3}));
    // A newcomer does not overtake a waiter even when a permit is free later.
    Task<> newcomer = semaphore.WaitAsync();
    // Waiter 4 is still queued, so the next permit goes to it and only the one after that to the
    // newcomer.
    EXPECT_FALSE(newcomer.IsCompleted());
    semaphore.Release();
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(newcomer.IsCompleted());
    semaphore.Release();
    EXPECT_TRUE(newcomer.IsCompleted());
}

TEST(AsyncSemaphoreTest, ReleaseFromAnotherThreadResumesTheWaiterThere) {
    AsyncSemaphore semaphore(0, 1);
    auto waiter = [](AsyncSemaphore& s) -> Task<std::thread::id> {
        co_await s.WaitAsync();
        co_return std::this_thread::get_id();
    };
    Task<std::thread::id> task = waiter(semaphore);
    std::thread::id releaser;
    std::thread([&] {
        releaser = std::this_thread::get_id();
        semaphore.Release();
    }).join();
    // The coroutine reports the thread it continued on; join has already ordered the write to
    // `releaser` before this read.
    EXPECT_EQ(task.Get(), releaser);
}

// A continuation that runs under the semaphore's lock would deadlock here:
// the resumed waiter uses the semaphore again inside Release.
TEST(AsyncSemaphoreTest, NoContinuationRunsUnderTheLock) {
    // With a maximum of 1, the inner Release succeeds only because the outer one handed its permit
    // over without raising the count. The count then goes 0, 1, 0 and back to 1.
    AsyncSemaphore semaphore(0, 1);
    auto reenter = [](AsyncSemaphore& s) -> Task<int> {
        co_await s.WaitAsync();
        const int count = s.CurrentCount();
        s.Release();
        co_await s.WaitAsync();
        s.Release();
        co_return count;
    };
    Task<int> task = reenter(semaphore);
    semaphore.Release();
    EXPECT_EQ(task.Get(), 0);
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AsyncSemaphoreTest, MisuseRaises) {
    EXPECT_THROW(AsyncSemaphore(3, 2), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(AsyncSemaphore(-1, 2), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(AsyncSemaphore(0, 0), errors::ArgumentOutOfRangeError);
    AsyncSemaphore semaphore(1, 2);
    EXPECT_THROW(semaphore.Release(0), errors::ArgumentOutOfRangeError);
    // One permit is free of at most 2, so there is room for 1 and not 2; the failed call must
    // leave the count at 1.
    EXPECT_THROW(semaphore.Release(2), errors::InvalidOperationError);
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AsyncSemaphoreTest, DroppingItFreesTheCoroutinesThatWait) {
    std::vector<int> entered;
    // Declared outside the block so that the task outlives the semaphore and its queue. Get must
    // then raise rather than block, and the code after the await must not have run.
    Task<> holder;
    {
        AsyncSemaphore semaphore(0);
        holder = Hold(semaphore, 1, entered);
    }
    EXPECT_THROW(holder.Get(), errors::InvalidOperationError);
    EXPECT_TRUE(entered.empty());
}

}  // namespace
}  // namespace platform::async

/*
 * Counts free permits and queues a task completion source for a caller that finds none. Release
 * pops sources under the mutex and completes them after unlocking, so a permit passes straight to
 * a waiter without entering count_. While anyone is queued, count_ is therefore 0.
 */
#include "platform/async/async_semaphore.h"

#include <vector>

#include "platform/errors/errors.h"

namespace platform::async {

AsyncSemaphore::AsyncSemaphore(int initial, int maximum) : count_(initial), maximum_(maximum) {
    if (maximum <= 0) throw errors::MakeArgumentOutOfRangeError("maximum");
    if (initial < 0 || initial > maximum) throw errors::MakeArgumentOutOfRangeError("initial");
}

Task<> AsyncSemaphore::WaitAsync() {
    std::lock_guard lock(mutex_);
    if (count_ > 0 && waiters_.empty()) {
        --count_;
        return Task<>::CompletedTask();
    }
    return waiters_.emplace_back().GetTask();
}

int AsyncSemaphore::Release(int count) {
    if (count < 1) throw errors::MakeArgumentOutOfRangeError("count");
    std::vector<TaskCompletionSource<>> released;
    int previous;
    {
        std::lock_guard lock(mutex_);
        previous = count_;
        // Subtracting avoids overflow: with count_ 1 and a maximum of INT_MAX, count_ + INT_MAX
        // would not fit an int. A throw here leaves count and queue untouched.
        if (count > maximum_ - count_) {
            throw errors::InvalidOperationError(
                "Adding the specified count to the semaphore would cause it to exceed its maximum count.");
        }
        while (count > 0 && !waiters_.empty()) {
            released.push_back(std::move(waiters_.front()));
            waiters_.pop_front();
            --count;
        }
        // Only what no waiter took is added: Release(3) with one waiter queued adds 2.
        count_ += count;
    }
    // Outside the lock: these run the waiters' continuations.
    for (TaskCompletionSource<>& waiter : released) waiter.SetResult();
    return previous;
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(mutex_);
    return count_;
}

}  // namespace platform::async

#pragma once
// A counting semaphore whose waiters wait asynchronously.

#include <cstddef>
#include <deque>
#include <limits>
#include <mutex>

#include "platform/async/task.h"

namespace platform::async {

// Waiters are served first in first out. A released waiter's continuation
// runs on the releasing thread after the semaphore's lock has been let go, so
// it may use the semaphore again at once.
class AsyncSemaphore {
public:
    // `initial` permits available of at most `maximum`; ArgumentOutOfRangeError
    // unless 0 <= initial <= maximum and maximum > 0.
    explicit AsyncSemaphore(int initial, int maximum = std::numeric_limits<int>::max());
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Completes once a permit is taken: at once when one is free and nobody
    // waits before this caller, otherwise after the earlier waiters.
    Task<> WaitAsync();
    // Returns `count` permits, handing them to the oldest waiters first; returns
    // the count before the call. ArgumentOutOfRangeError for count < 1,
    // InvalidOperationError when the count would pass the maximum.
    int Release(int count = 1);
    int CurrentCount() const;

private:
    mutable std::mutex mutex_;
    int count_;
    const int maximum_;
    std::deque<TaskCompletionSource<>> waiters_;
};

}  // namespace platform::async

/*
 * Builds cancellation on a std::stop_source held in shared state together with at most one armed
 * timer. Tokens observe the stop state, and both Cancel and the timer end in request_stop. The
 * mutex covers the timer fields only, since the stop source does its own synchronisation.
 */
#include "platform/async/cancellation.h"

#include <mutex>

#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"

namespace platform::async {

struct CancellationTokenSource::Shared {
    std::stop_source source;
    std::mutex mutex;  // guards the timer
    TimerQueue* queue = nullptr;
    TimerQueue::TimerId timer = 0;

    // Call with the mutex held. The id is zeroed as it is handed over, so a second call does not
    // cancel the same timer again; 0 means none is armed.
    void DisarmLocked() {
        if (timer != 0) queue->Cancel(std::exchange(timer, 0));
    }
};

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw errors::OperationCanceledError("The operation was canceled.");
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!token_.stop_possible()) return {};
    // On the heap because std::stop_callback can be neither copied nor moved, while the
    // registration is returned and moved about.
    return CancellationRegistration(std::make_unique<CancellationRegistration::Callback>(token_, std::move(callback)));
}

CancellationTokenSource::CancellationTokenSource() : shared_(std::make_shared<Shared>()) {}

// Delegating first creates shared_, which CancelAfter dereferences.
CancellationTokenSource::CancellationTokenSource(time::TimeSpan delay) : CancellationTokenSource() {
    CancelAfter(delay);
}

CancellationToken CancellationTokenSource::Token() const noexcept {
    return CancellationToken(shared_->source.get_token());
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return shared_->source.stop_requested(); }

void CancellationTokenSource::Cancel() noexcept {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->DisarmLocked();
    }
    // Outside the lock because callbacks run inside this call, and one that calls Cancel or
    // CancelAfter on the same source would lock the mutex again.
    shared_->source.request_stop();
}

void CancellationTokenSource::CancelAfter(time::TimeSpan delay) {
    // -1 ms passes as the infinite time-out, while -2 ms raises, even if the source is already
    // cancelled.
    if (delay < time::TimeSpan::Zero() && delay != kInfiniteTimeout) {
        throw errors::MakeArgumentOutOfRangeError("delay");
    }
    TimerQueue& queue = DefaultTimerQueue();
    std::lock_guard lock(shared_->mutex);
    if (shared_->source.stop_requested()) return;
    // Disarming comes before the infinite check, so an infinite delay still removes the earlier
    // timer. With 1 s followed by 5 s, only the 5 s timer stays.
    shared_->DisarmLocked();
    if (delay == kInfiniteTimeout) return;
    // Set before the timer id, because DisarmLocked uses the queue whenever the id is not 0.
    shared_->queue = &queue;
    // The timer keeps the source alive: tokens expect the cancellation even
    // when every copy of the source is gone.
    shared_->timer = queue.Schedule(delay, [shared = shared_] { shared->source.request_stop(); });
}

}  // namespace platform::async

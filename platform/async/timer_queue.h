#pragma once
// Timers: every delayed or timed action waits here, never on a pool thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/async/cancellation.h"
#include "platform/async/executor.h"
#include "platform/async/task.h"
#include "platform/time/time_span.h"

namespace platform::time {
class ManualClock;
}

namespace platform::async {

// Runs callbacks at points of the queue's own monotonic time. A callback runs
// with the flow-local values its scheduler had when it scheduled it.
class TimerQueue {
public:
    using TimerId = std::uint64_t;  // never 0

    virtual ~TimerQueue() = default;

    // The queue's current time.
    virtual time::TimeSpan Now() const = 0;

    // Runs `callback` once the queue's time has reached `due` (at once, in the
    // queue's own way, when it already has). Returns the timer's id for Cancel.
    TimerId ScheduleAt(time::TimeSpan due, Job callback);
    // ScheduleAt(Now() + delay), saturating.
    TimerId Schedule(time::TimeSpan delay, Job callback);

    // Removes a pending timer; true when its callback will not run. False for a
    // timer that has run, is running or was cancelled.
    virtual bool Cancel(TimerId id) = 0;

protected:
    virtual TimerId Add(time::TimeSpan due, Job callback) = 0;
};

namespace detail {

// Pending timers in due order, ties in scheduling order.
class TimerSet {
public:
    TimerQueue::TimerId Add(time::TimeSpan due, Job callback);
    // Moves a pending timer's callback out, for the caller to drop outside its lock.
    bool Remove(TimerQueue::TimerId id, Job& callback);
    // The earliest timer when it is due at or before `limit`.
    bool PopDue(time::TimeSpan limit, time::TimeSpan& due, Job& callback);
    bool Empty() const noexcept { return timers_.empty(); }
    time::TimeSpan EarliestDue() const noexcept { return time::TimeSpan(timers_.begin()->first.first); }
    std::size_t Size() const noexcept { return timers_.size(); }
    void Clear() noexcept;

private:
    std::map<std::pair<std::int64_t, TimerQueue::TimerId>, Job> timers_;
    std::unordered_map<TimerQueue::TimerId, std::int64_t> due_of_;
    TimerQueue::TimerId next_id_ = 1;
};

}  // namespace detail

// The real queue: one thread sleeps until the next timer is due and posts due
// callbacks to an executor (the default pool when none is given), so slow
// callbacks never hold up other timers. Time is the system's monotonic clock.
// Destruction stops the thread and drops the timers still pending.
class ThreadTimerQueue final : public TimerQueue {
public:
    explicit ThreadTimerQueue(Executor* executor = nullptr);
    ~ThreadTimerQueue() override;
    ThreadTimerQueue(const ThreadTimerQueue&) = delete;
    ThreadTimerQueue& operator=(const ThreadTimerQueue&) = delete;

    time::TimeSpan Now() const override;
    bool Cancel(TimerId id) override;

protected:
    TimerId Add(time::TimeSpan due, Job callback) override;

private:
    void Loop();

    Executor* executor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    detail::TimerSet timers_;
    bool stopping_ = false;
    std::thread thread_;
};

// Virtual time for tests: time starts at zero and moves only in Advance, which
// runs the due callbacks on the calling thread. Schedule and Cancel may be
// called from any thread, Advance from one at a time. Dropping the queue drops
// the timers still pending.
class VirtualTimerQueue final : public TimerQueue {
public:
    VirtualTimerQueue() noexcept = default;
    // Advance also moves `clock` by the same spans, each timer's callback seeing
    // the clock at its due time.
    explicit VirtualTimerQueue(time::ManualClock& clock) noexcept : clock_(&clock) {}
    VirtualTimerQueue(const VirtualTimerQueue&) = delete;
    VirtualTimerQueue& operator=(const VirtualTimerQueue&) = delete;

    time::TimeSpan Now() const override;
    bool Cancel(TimerId id) override;

    // Moves time forward by `span`, running every timer that falls due, in due
    // order (ties in scheduling order), each at its own due time; timers that
    // callbacks schedule within the span run too. A callback's error leaves
    // Advance (time stays at that callback's due time). A negative span raises
    // ArgumentOutOfRangeError.
    void Advance(time::TimeSpan span);
    // Runs what is due now: Advance(0).
    void RunDue() { Advance(time::TimeSpan::Zero()); }
    std::size_t PendingCount() const;
    // Runs on Advance's thread each time before time moves on (none: nothing),
    // so that work outside the queue (a loopback service reading the clock)
    // can end at the time it began.
    void SetBeforeTimeMoves(std::function<void()> hook);

protected:
    TimerId Add(time::TimeSpan due, Job callback) override;

private:
    void MoveTo(time::TimeSpan when);

    time::ManualClock* clock_ = nullptr;
    mutable std::mutex mutex_;
    detail::TimerSet timers_;
    time::TimeSpan now_;
    std::shared_ptr<const std::function<void()>> beforeMove_;  // guarded by mutex_, run outside it
};

// The process-wide timer queue (a ThreadTimerQueue posting to the default
// pool; made on first use and never destroyed), or the one a test installed.
TimerQueue& DefaultTimerQueue();

// Changes whenever a test installs or restores a default queue. A holder of a
// pending timer compares it before cancelling: a queue replaced since then may
// be gone (its pending timers went with it).
std::uint64_t DefaultTimerQueueGeneration();

// Makes `queue` the default timer queue for the guard's lifetime (tests only).
class ScopedDefaultTimerQueue {
public:
    explicit ScopedDefaultTimerQueue(TimerQueue& queue);
    ~ScopedDefaultTimerQueue();
    ScopedDefaultTimerQueue(const ScopedDefaultTimerQueue&) = delete;
    ScopedDefaultTimerQueue& operator=(const ScopedDefaultTimerQueue&) = delete;

private:
    TimerQueue* previous_;
};

// A task that completes after `delay` on `queue` (the default queue). Zero
// gives a completed task, kInfiniteTimeout waits until cancelled. Cancelling
// `token` cancels the task at once. A negative delay other than
// kInfiniteTimeout raises ArgumentOutOfRangeError. The continuation runs where
// the queue runs its callbacks. A delay whose queue is dropped is abandoned
// (see task.h); so is an infinite one without a token that can be cancelled.
Task<> Delay(time::TimeSpan delay, CancellationToken token = {});
Task<> Delay(TimerQueue& queue, time::TimeSpan delay, CancellationToken token = {});

}  // namespace platform::async

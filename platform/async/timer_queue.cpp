/*
 * Runs callbacks at chosen points of monotonic or virtual time and builds the awaitable Delay on
 * top of them. A delay is turned into a due time, the callback is wrapped with the caller's flow
 * context, and the queue's Add stores it in a TimerSet, from which due timers are popped in order.
 * Both queues guard their set with their own mutex and let go of it before a callback is posted or
 * run, so callbacks may schedule and cancel timers themselves.
 */
#include "platform/async/timer_queue.h"

#include <atomic>
#include <chrono>
#include <limits>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace platform::async {

namespace {

using time::TimeSpan;

// An int64 sum overflows only when both operands have the same sign, so the sign of `b` gives the
// direction: 5 ticks plus the largest int64 gives MaxValue, not a negative time.
TimeSpan SaturatingAdd(TimeSpan a, TimeSpan b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a.Ticks(), b.Ticks(), &sum)) {
        return b > TimeSpan::Zero() ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan(sum);
}

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::atomic<TimerQueue*> g_timer_override{nullptr};
std::atomic<std::uint64_t> g_timer_generation{0};

}  // namespace

TimerQueue::TimerId TimerQueue::ScheduleAt(TimeSpan due, Job callback) {
    return Add(due, Job([context = FlowContext::Capture(), callback = std::move(callback)]() mutable {
        FlowContextScope scope(context);
        callback();
    }));
}

TimerQueue::TimerId TimerQueue::Schedule(TimeSpan delay, Job callback) {
    return ScheduleAt(SaturatingAdd(Now(), delay), std::move(callback));
}

namespace detail {

// Keeps two maps in step: `timers_` is sorted by due time and id, `due_of_` finds the due time for
// an id. Ids only grow, so (50, 1) pops before (50, 2). There is no lock here; the queue holds its
// own.
TimerQueue::TimerId TimerSet::Add(TimeSpan due, Job callback) {
    const TimerQueue::TimerId id = next_id_++;
    timers_.emplace(std::pair(due.Ticks(), id), std::move(callback));
    due_of_.emplace(id, due.Ticks());
    return id;
}

bool TimerSet::Remove(TimerQueue::TimerId id, Job& callback) {
    const auto it = due_of_.find(id);
    if (it == due_of_.end()) return false;
    const auto timer = timers_.find(std::pair(it->second, id));
    callback = std::move(timer->second);
    timers_.erase(timer);
    due_of_.erase(it);
    return true;
}

// The limit is inclusive: a timer due at 50 pops at limit 50 but not at 49.
bool TimerSet::PopDue(TimeSpan limit, TimeSpan& due, Job& callback) {
    if (timers_.empty() || timers_.begin()->first.first > limit.Ticks()) return false;
    const auto first = timers_.begin();
    due = TimeSpan(first->first.first);
    callback = std::move(first->second);
    due_of_.erase(first->first.second);
    timers_.erase(first);
    return true;
}

void TimerSet::Clear() noexcept {
    timers_.clear();
    due_of_.clear();
}

}  // namespace detail

// `thread_` is the last member declared, so Loop starts only when the mutex, the condition
// variable and the timers exist.
ThreadTimerQueue::ThreadTimerQueue(Executor* executor) : executor_(executor), thread_([this] { Loop(); }) {}

ThreadTimerQueue::~ThreadTimerQueue() {
    {
        // Under the mutex, so the change cannot fall between the loop's check of `stopping_` and
        // its wait, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    timers_.Clear();
}

TimeSpan ThreadTimerQueue::Now() const {
    return TimeSpan(std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

TimerQueue::TimerId ThreadTimerQueue::Add(TimeSpan due, Job callback) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = timers_.Add(due, std::move(callback));
    }
    // The new timer may be due before the one the loop sleeps for, so the loop has to look again.
    wake_.notify_one();
    return id;
}

bool ThreadTimerQueue::Cancel(TimerId id) {
    Job dropped;  // destroyed after the lock is released
    std::lock_guard lock(mutex_);
    return timers_.Remove(id, dropped);
}

void ThreadTimerQueue::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (timers_.Empty()) {
            wake_.wait(lock);
            continue;
        }
        TimeSpan due;
        Job callback;
        const TimeSpan now = Now();
        if (timers_.PopDue(now, due, callback)) {
            // An executor that runs jobs inside Post could otherwise block on this mutex when the
            // callback adds or cancels a timer.
            lock.unlock();
            (executor_ != nullptr ? *executor_ : DefaultThreadPool()).Post(std::move(callback));
            lock.lock();
            continue;
        }
        // Bounded, so far-off (or saturated) times never overflow the clock's range.
        const TimeSpan wait = std::min(timers_.EarliestDue() - now, TimeSpan(TimeSpan::kTicksPerHour));
        wake_.wait_for(lock, Ticks(wait.Ticks()));
    }
}

TimeSpan VirtualTimerQueue::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

TimerQueue::TimerId VirtualTimerQueue::Add(TimeSpan due, Job callback) {
    std::lock_guard lock(mutex_);
    return timers_.Add(due, std::move(callback));
}

bool VirtualTimerQueue::Cancel(TimerId id) {
    Job dropped;
    std::lock_guard lock(mutex_);
    return timers_.Remove(id, dropped);
}

std::size_t VirtualTimerQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return timers_.Size();
}

// From time 0, Advance(10) with timers at 3 and 7 moves to 3, runs the first, moves to 7, runs the
// second, and ends at 10.
void VirtualTimerQueue::Advance(TimeSpan span) {
    if (span < TimeSpan::Zero()) throw errors::MakeArgumentOutOfRangeError("span", "Time cannot move back.");
    TimeSpan target;
    {
        std::lock_guard lock(mutex_);
        target = SaturatingAdd(now_, span);
    }
    for (;;) {
        TimeSpan due;
        Job callback;
        {
            std::lock_guard lock(mutex_);
            if (!timers_.PopDue(target, due, callback)) break;
        }
        MoveTo(due);
        callback();
    }
    MoveTo(target);
}

void VirtualTimerQueue::SetBeforeTimeMoves(std::function<void()> hook) {
    std::shared_ptr<const std::function<void()>> installed =
        hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
    std::lock_guard lock(mutex_);
    beforeMove_.swap(installed);
}

void VirtualTimerQueue::MoveTo(TimeSpan when) {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        // RunDue and timers with a due time in the past end here, with neither hook nor clock
        // touched.
        if (when <= now_) return;
        hook = beforeMove_;
    }
    // The hook still sees the old time, and may call Now() because the mutex is free.
    if (hook) (*hook)();
    TimeSpan step;
    {
        std::lock_guard lock(mutex_);
        step = when - now_;
        now_ = when;
    }
    if (clock_ != nullptr) clock_->Advance(step);
}

TimerQueue& DefaultTimerQueue() {
    if (TimerQueue* installed = g_timer_override.load(std::memory_order_acquire)) return *installed;
    static ThreadTimerQueue* const queue = new ThreadTimerQueue();  // never destroyed, like the pool
    return *queue;
}

std::uint64_t DefaultTimerQueueGeneration() { return g_timer_generation.load(std::memory_order_acquire); }

// exchange returns the queue in force before, or null for the built-in one, so guards nest when
// they end in reverse order.
ScopedDefaultTimerQueue::ScopedDefaultTimerQueue(TimerQueue& queue)
    : previous_(g_timer_override.exchange(&queue, std::memory_order_acq_rel)) {
    g_timer_generation.fetch_add(1, std::memory_order_acq_rel);
}

ScopedDefaultTimerQueue::~ScopedDefaultTimerQueue() {
    g_timer_override.store(previous_, std::memory_order_release);
    g_timer_generation.fetch_add(1, std::memory_order_acq_rel);
}

Task<> Delay(TimeSpan delay, CancellationToken token) { return Delay(DefaultTimerQueue(), delay, std::move(token)); }

Task<> Delay(TimerQueue& queue, TimeSpan delay, CancellationToken token) {
    if (delay < TimeSpan::Zero() && delay != kInfiniteTimeout) {
        throw errors::MakeArgumentOutOfRangeError(
            "delay", "The value needs to be either -1 (signifying an infinite timeout), 0 or a positive integer.");
    }
    // Comes before the zero check, so a cancelled token gives a cancelled task even for a zero
    // delay.
    if (token.IsCancellationRequested()) return Task<>::Canceled();
    if (delay == TimeSpan::Zero()) return Task<>::CompletedTask();

    struct Pending {
        explicit Pending(TimerQueue& q) : queue(q) {}
        TaskCompletionSource<> done;
        TimerQueue& queue;
        std::atomic<TimerQueue::TimerId> timer{0};
        CancellationRegistration registration;
    };
    // The timer owns a finite delay; the registration owns an infinite one
    // until it runs. A dropped timer (its queue gone) thus frees the delay,
    // and the waiters with it.
    struct OnCancel {
        std::weak_ptr<Pending> pending;
        std::shared_ptr<Pending> owned;
        void operator()() {
            std::shared_ptr<Pending> p = owned != nullptr ? std::move(owned) : pending.lock();
            if (p == nullptr) return;
            // An id of 0 means an infinite delay or a timer not stored yet; the task is cancelled
            // either way.
            if (const TimerQueue::TimerId id = p->timer.load(std::memory_order_acquire)) p->queue.Cancel(id);
            p->done.TrySetCanceled();
        }
    };

    auto pending = std::make_shared<Pending>(queue);
    Task<> task = pending->done.GetTask();
    const bool infinite = delay == kInfiniteTimeout;
    if (token.CanBeCanceled()) {
        pending->registration = token.Register(OnCancel{pending, infinite ? pending : nullptr});
        if (task.IsCompleted()) return task;  // cancelled meanwhile
    }
    if (!infinite) {
        // Timer and cancellation both use Try calls, so the first to arrive decides the outcome
        // and the other changes nothing.
        pending->timer.store(queue.Schedule(delay,
                                            [pending] {
                                                pending->done.TrySetResult();
                                                pending->registration.Reset();
                                            }),
                             std::memory_order_release);
    }
    return task;
}

}  // namespace platform::async

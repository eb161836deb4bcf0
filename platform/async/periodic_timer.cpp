#include "platform/async/periodic_timer.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/errors/errors.h"

namespace platform::async {

struct PeriodicTimer::State : std::enable_shared_from_this<State> {
    State(TimerQueue& queue, Executor& executor, time::TimeSpan period, std::function<void()> tick)
        : queue(queue), executor(executor), period(period), tick(std::move(tick)), start(queue.Now()) {}

    void Post() {
        executor.Post([self = shared_from_this()] { self->Run(); });
    }

    void Run() {
        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            timer = 0;
        }
        // The next tick is scheduled even when this one throws; the error
        // still reaches the executor.
        struct Next {
            State& state;
            ~Next() { state.ScheduleNext(); }
        } next{*this};
        tick();
    }

    void ScheduleNext() {
        std::lock_guard lock(mutex);
        if (stopped) return;
        const std::int64_t periodTicks = period.Ticks();
        const std::int64_t elapsed = (queue.Now() - start).Ticks();
        // The first boundary at or after now, but never one already taken.
        const std::int64_t reached = elapsed <= 0 ? 0 : (elapsed + periodTicks - 1) / periodTicks;
        taken = std::max(taken + 1, reached);
        const time::TimeSpan due = start + time::TimeSpan(taken * periodTicks);
        // Scheduling under the lock keeps Stop from missing the new id; the
        // queue never runs a callback inside ScheduleAt.
        timer = queue.ScheduleAt(due, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->Post();
        });
    }

    TimerQueue& queue;
    Executor& executor;
    const time::TimeSpan period;
    const std::function<void()> tick;
    const time::TimeSpan start;

    mutable std::mutex mutex;
    bool stopped = false;
    std::int64_t taken = 0;  // the boundary of the last tick scheduled
    TimerQueue::TimerId timer = 0;
};

PeriodicTimer::PeriodicTimer(TimerQueue& queue, Executor& executor, time::TimeSpan period,
                             std::function<void()> tick) {
    if (period <= time::TimeSpan::Zero()) throw errors::MakeArgumentOutOfRangeError("period", "The period must be positive.");
    if (!tick) throw errors::MakeArgumentNullError("tick");
    state_ = std::make_shared<State>(queue, executor, period, std::move(tick));
    state_->Post();
}

PeriodicTimer::~PeriodicTimer() { Stop(); }

void PeriodicTimer::Stop() {
    TimerQueue::TimerId timer = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopped) return;
        state_->stopped = true;
        timer = std::exchange(state_->timer, 0);
    }
    if (timer != 0) state_->queue.Cancel(timer);
}

bool PeriodicTimer::IsStopped() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
}

}  // namespace platform::async

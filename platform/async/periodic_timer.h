#pragma once
// A timer that runs one function regularly on an executor, timed by a timer
// queue. The first tick is posted at once; each later one is scheduled when
// the running tick ends, for the first period boundary (counted from the
// start) that the last tick has not already taken and that has not passed, so
// ticks never overlap and a slow tick is followed by one tick, never a burst.
//
// Stop may come from any thread, the ticking function included: the pending
// tick is cancelled and Stop returns at once; a tick under way runs to its
// end and schedules nothing. The queue and the executor must outlive the
// timer's pending work.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/async/executor.h"
#include "platform/async/timer_queue.h"
#include "platform/time/time_span.h"

namespace platform::async {

class PeriodicTimer {
public:
    // Starts at once. A non-positive period raises ArgumentOutOfRangeError,
    // an empty function ArgumentNullError.
    PeriodicTimer(TimerQueue& queue, Executor& executor, time::TimeSpan period, std::function<void()> tick);
    // Stops.
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    void Stop();
    bool IsStopped() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::async

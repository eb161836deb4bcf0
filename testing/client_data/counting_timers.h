#pragma once
// The headless loop's virtual timers with every wait counted by its length,
// whatever thread starts it: a test learns that a body has begun a wait (a
// retry's pause, say) before it moves virtual time on. Installed as the
// default timer queue while it lives.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/async/timer_queue.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"

namespace test_kit::client_data {

class CountingTimers final : public platform::async::TimerQueue {
public:
    explicit CountingTimers(HeadlessLoop& loop) : inner_(loop.Environment().Timers()), install_(*this) {}
    CountingTimers(const CountingTimers&) = delete;
    CountingTimers& operator=(const CountingTimers&) = delete;

    platform::time::TimeSpan Now() const override { return inner_.Now(); }
    bool Cancel(TimerId id) override { return inner_.Cancel(id); }

    // How many waits of exactly `length` were started so far.
    std::size_t WaitsOf(platform::time::TimeSpan length) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count(lengths_.begin(), lengths_.end(), length));
    }

protected:
    TimerId Add(platform::time::TimeSpan due, platform::async::Job callback) override {
        {
            std::lock_guard lock(mutex_);
            lengths_.push_back(due - inner_.Now());
        }
        return inner_.ScheduleAt(due, std::move(callback));
    }

private:
    platform::async::VirtualTimerQueue& inner_;
    mutable std::mutex mutex_;
    std::vector<platform::time::TimeSpan> lengths_;
    platform::async::ScopedDefaultTimerQueue install_;
};

}  // namespace test_kit::client_data

#pragma once
// The logger's reporter: runs the report once at a settable point in time, on
// the default timer queue. Setting a new time replaces the pending run; a
// time that is due runs the report on the calling thread before the setter
// returns. Internal to the logger.

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/async/timer_queue.h"
#include "platform/time/date_time.h"

namespace common::logging {

class LogReporter {
public:
    explicit LogReporter(std::function<void()> executeAction) : executeAction_(std::move(executeAction)) {}
    LogReporter(const LogReporter&) = delete;
    LogReporter& operator=(const LogReporter&) = delete;

    // The report 5 seconds from now, replacing the pending one.
    void UpdateReportTime();
    // The report now, on this thread; the pending one is cancelled.
    void TriggerReport();

    platform::time::DateTime ExecutionTime() const;
    // DateTime::MaxValue() means "never" (a pending run stays pending).
    void SetExecutionTime(platform::time::DateTime time);

private:
    void Run(std::uint64_t generation);

    const std::function<void()> executeAction_;
    mutable std::mutex executionLock_;
    platform::time::DateTime executionTime_ = platform::time::DateTime::MaxValue();
    // The pending run: its timer and the generation that tells it from later ones.
    platform::async::TimerQueue* queue_ = nullptr;
    platform::async::TimerQueue::TimerId timer_ = 0;
    std::uint64_t queueGeneration_ = 0;  // DefaultTimerQueueGeneration() when scheduled
    std::uint64_t pending_ = 0;  // generation of the pending run, 0 when none
    std::uint64_t generation_ = 0;
};

}  // namespace common::logging

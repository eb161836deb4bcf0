#include "common/logging/log_reporter.h"

#include <algorithm>
#include <limits>

#include "common/logging/logger.h"

namespace common::logging {

using platform::time::DateTime;
using platform::time::TimeSpan;

void LogReporter::UpdateReportTime() {
    SetExecutionTime(DateTime::UtcNow() + TimeSpan::FromSeconds(Logger::REPORT_DELAY_SECONDS));
}

void LogReporter::TriggerReport() { SetExecutionTime(DateTime::UtcNow()); }

DateTime LogReporter::ExecutionTime() const {
    std::lock_guard lock(executionLock_);
    return executionTime_;
}

void LogReporter::SetExecutionTime(DateTime time) {
    std::uint64_t runNow = 0;
    {
        std::lock_guard lock(executionLock_);
        // A run left on a replaced queue (tests only) is not pending here.
        const bool sameQueue = queueGeneration_ == platform::async::DefaultTimerQueueGeneration();
        if (time == executionTime_ && pending_ != 0 && sameQueue) return;
        executionTime_ = time;
        if (time == DateTime::MaxValue()) return;

        // The pending run is replaced while the lock is held, so racing
        // setters leave exactly one run pending.
        if (pending_ != 0) {
            // A replaced queue may be gone; a stale run left on it gives way
            // by its generation.
            if (sameQueue) queue_->Cancel(timer_);
            pending_ = 0;
        }
        // Whole milliseconds, truncated, within the 32-bit range.
        const std::int64_t delayMs = std::clamp<std::int64_t>(
            (time - DateTime::UtcNow()).Ticks() / TimeSpan::kTicksPerMillisecond, 0,
            std::numeric_limits<std::int32_t>::max());
        const std::uint64_t generation = ++generation_;
        if (delayMs == 0) {
            runNow = generation;
        } else {
            queueGeneration_ = platform::async::DefaultTimerQueueGeneration();
            queue_ = &platform::async::DefaultTimerQueue();
            pending_ = generation;
            timer_ = queue_->Schedule(TimeSpan(delayMs * TimeSpan::kTicksPerMillisecond),
                                      [this, generation] { Run(generation); });
        }
    }
    if (runNow != 0) executeAction_();
}

void LogReporter::Run(std::uint64_t generation) {
    {
        std::lock_guard lock(executionLock_);
        // A run replaced while its timer was already firing gives way to
        // its replacement.
        if (pending_ != generation) return;
        pending_ = 0;
    }
    executeAction_();
}

}  // namespace common::logging

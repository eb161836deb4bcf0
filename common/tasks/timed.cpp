#include "common/tasks/timed.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>

#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "common/tasks/debug_text.h"
#include "platform/async/flow_local.h"

namespace common::tasks {

namespace {

using common::logging::Logger;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;

// (time - now) in whole milliseconds, truncated towards zero, within 32 bits.
int DelayUntil(DateTime time) {
    const std::int64_t ms = (time - DateTime::UtcNow()).Ticks() / TimeSpan::kTicksPerMillisecond;
    return static_cast<int>(
        std::clamp<std::int64_t>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

DateTime TimedExecutionActionBase::ExecutionTime() const {
    std::lock_guard lock(executionLock);
    return _executionTime;
}

void TimedExecutionActionBase::SetExecutionTime(DateTime time) {
    std::unique_lock lock(executionLock);
    SetLocked(time, lock);
}

void TimedExecutionActionBase::SetExecutionTimeIfEarlier(DateTime time) {
    std::unique_lock lock(executionLock);
    if (!currentCancellationTokenSource || time < _executionTime) SetLocked(time, lock);
}

void TimedExecutionActionBase::SetLocked(DateTime time, std::unique_lock<std::mutex>& lock) {
    if (time == _executionTime && currentCancellationTokenSource) return;
    _executionTime = time;
    if (time == DateTime::MaxValue()) return;

    const int delay = DelayUntil(time);
    const std::uint64_t generation = ++generation_;
    if (delay > 0) {
        if (logDebug) Logger::LogDebug("Scheduling action for execution at {0}", detail::DateTimeText(time));
        DelayedAction::RunDelayed(delay, [this, generation] { Run(generation); }, currentCancellationTokenSource,
                                  logDebug);
        return;
    }

    if (logDebug) Logger::LogDebug("Running scheduled action immediately");
    // The pending run is replaced under the lock; the action itself runs
    // after releasing it, on this thread, its failure reaching the caller.
    if (currentCancellationTokenSource) {
        if (logDebug) Logger::LogDebug("Cancelling previous action");
        currentCancellationTokenSource->Cancel();
        currentCancellationTokenSource.reset();
    }
    const bool debugLogs = logDebug;
    lock.unlock();
    CancellationSlot none;
    DelayedAction::RunDelayed(0, [this] { ExecuteAction(); }, none, debugLogs);
}

void TimedExecutionActionBase::Run(std::uint64_t generation) {
    {
        std::lock_guard lock(executionLock);
        // A run replaced while it was already starting gives way to its replacement.
        if (generation != generation_) return;
        currentCancellationTokenSource.reset();
    }
    ExecuteAction();
}

DateTime TimedExecutionTaskBase::ExecutionTime() const {
    std::lock_guard lock(executionLock);
    return _executionTime;
}

void TimedExecutionTaskBase::SetExecutionTime(DateTime time) {
    std::lock_guard lock(executionLock);
    SetLocked(time);
}

void TimedExecutionTaskBase::SetExecutionTimeIfEarlier(DateTime time) {
    std::lock_guard lock(executionLock);
    if (!currentCancellationTokenSource || time < _executionTime) SetLocked(time);
}

void TimedExecutionTaskBase::SetLocked(DateTime time) {
    if (time == _executionTime && currentCancellationTokenSource) return;
    _executionTime = time;
    if (time == DateTime::MaxValue()) return;
    // A past time gives a negative delay: the run starts at once, on a worker,
    // so holding the lock here is safe.
    const std::uint64_t generation = ++generation_;
    DelayedTask::RunDelayed(DelayUntil(time), [this, generation] { return Run(generation); },
                            currentCancellationTokenSource, LogDebug());
}

Task<> TimedExecutionTaskBase::Run(std::uint64_t generation) {
    const std::string name = containers::TypeFullName(typeid(*this));
    bool aborted = false;
    {
        std::lock_guard lock(executionLock);
        if (generation != generation_) co_return;  // replaced while starting
        currentCancellationTokenSource.reset();
        aborted = !ExecuteIfCurrentlyExecuting() && isExecuting;
        if (!aborted) isExecuting = true;
    }
    if (aborted) {
        Logger::LogError("{0} is aborting execution because previous ExecuteTask is still running", name);
        co_return;
    }

    std::optional<DateTime> next;
    std::exception_ptr failure;
    try {
        Task<std::optional<DateTime>> work;
        {
            // The work starts as a flow of its own, without this one's values.
            platform::async::FlowContextScope clean{platform::async::FlowContext()};
            work = ExecuteTask();
        }
        next = co_await work;
    } catch (...) {
        failure = std::current_exception();
    }

    {
        std::lock_guard lock(executionLock);
        isExecuting = false;
    }
    if (next && !failure) {
        Logger::LogInfo("{0} got new ExecutionTime: {1} from ExecuteTask()", name, detail::DateTimeText(*next));
        SetExecutionTime(*next);
    } else {
        Logger::LogInfo("{0} got no new ExecutionTime from ExecuteTask(). Waiting until a new time is manually set "
                        "again...",
                        name);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace common::tasks

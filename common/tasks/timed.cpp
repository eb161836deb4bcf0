#include "common/tasks/timed.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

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

    // Decided under the lock; logged and handed to the delay runner after it,
    // since the logger's outputs may set this action's time themselves. The
    // pending run leaves the slot with the lock held, and the replacement goes
    // back only while this call's generation is the newest, so racing setters
    // still leave one run pending.
    const int delay = std::max(DelayUntil(time), 0);
    const std::uint64_t generation = ++generation_;
    CancellationSlot slot = std::exchange(currentCancellationTokenSource, std::nullopt);
    const bool debugLogs = logDebug;
    lock.unlock();

    if (delay > 0) {
        if (debugLogs) Logger::LogDebug("Scheduling action for execution at {0}", detail::DateTimeText(time));
        DelayedAction::RunDelayed(delay, [this, generation] { Run(generation); }, slot, debugLogs);
        lock.lock();
        if (generation == generation_ && started_ != generation) {
            currentCancellationTokenSource = std::move(slot);
        } else if (slot) {
            slot->Cancel();  // replaced meanwhile, or already running
        }
        return;
    }
    if (debugLogs) Logger::LogDebug("Running scheduled action immediately");
    // Cancels the run that was pending; the action runs on this thread, its
    // failure reaching the caller.
    DelayedAction::RunDelayed(0, [this] { ExecuteAction(); }, slot, debugLogs);
}

void TimedExecutionActionBase::Run(std::uint64_t generation) {
    {
        std::lock_guard lock(executionLock);
        // A run replaced while it was already starting gives way to its replacement.
        if (generation != generation_) return;
        started_ = generation;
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

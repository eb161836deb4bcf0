#pragma once
// Process-wide objects that run their work at a settable point in time.
//
// TimedExecutionAction<T> runs T's ExecuteAction once the execution time is
// reached: on the calling thread before the setter returns when the time is
// due, otherwise where the timer queue runs its callbacks. Setting a new time
// replaces the pending run, so racing setters leave one run pending. Its
// DEBUG lines and the delay runner come after the lock is released: a logger
// output may set the time of the action that is logging.
//
// TimedExecutionTask<T> runs T's asynchronous ExecuteTask at the execution
// time (always on a worker) and reschedules itself from the time that the
// task returns; none stops it until a time is set again. Unless T allows
// overlapping runs, a run that finds the previous one still executing is
// dropped with an ERROR line.
//
// T derives from the template over itself and has a parameterless
// constructor that the template can reach (make the template a friend).
// DateTime::MaxValue() means "never"; setting it leaves a pending run pending.

#include <cstdint>
#include <mutex>
#include <optional>

#include "common/tasks/delayed.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace common::tasks {

class TimedExecutionActionBase {
public:
    TimedExecutionActionBase(const TimedExecutionActionBase&) = delete;
    TimedExecutionActionBase& operator=(const TimedExecutionActionBase&) = delete;

    platform::time::DateTime ExecutionTime() const;
    void SetExecutionTime(platform::time::DateTime time);
    // Sets the time when no run is pending or when it is earlier than the current one.
    void SetExecutionTimeIfEarlier(platform::time::DateTime time);

protected:
    TimedExecutionActionBase() = default;
    virtual ~TimedExecutionActionBase() = default;
    virtual void ExecuteAction() = 0;

    // Whether scheduling writes DEBUG lines; a derived constructor may turn it off.
    bool logDebug = true;

private:
    void SetLocked(platform::time::DateTime time, std::unique_lock<std::mutex>& lock);
    void Run(std::uint64_t generation);

    mutable std::mutex executionLock;
    platform::time::DateTime _executionTime = platform::time::DateTime::MaxValue();
    CancellationSlot currentCancellationTokenSource;
    std::uint64_t generation_ = 0;  // of the run the slot belongs to
    std::uint64_t started_ = 0;     // generation of the latest run that started
};

template <class T>
class TimedExecutionAction : public TimedExecutionActionBase {
public:
    // The one instance of T, made on first use; it lives as long as the process.
    static T& Instance() {
        static T* const instance = new T();
        return *instance;
    }
};

class TimedExecutionTaskBase {
public:
    TimedExecutionTaskBase(const TimedExecutionTaskBase&) = delete;
    TimedExecutionTaskBase& operator=(const TimedExecutionTaskBase&) = delete;

    platform::time::DateTime ExecutionTime() const;
    void SetExecutionTime(platform::time::DateTime time);
    void SetExecutionTimeIfEarlier(platform::time::DateTime time);

protected:
    TimedExecutionTaskBase() = default;
    virtual ~TimedExecutionTaskBase() = default;

    // Whether the delay runner writes its DEBUG lines.
    virtual bool LogDebug() const = 0;
    // Whether a run may start while the previous one still executes.
    virtual bool ExecuteIfCurrentlyExecuting() const = 0;
    // The work; its result is the next execution time, or none.
    virtual platform::async::Task<std::optional<platform::time::DateTime>> ExecuteTask() = 0;

private:
    void SetLocked(platform::time::DateTime time);
    platform::async::Task<> Run(std::uint64_t generation);

    mutable std::mutex executionLock;
    platform::time::DateTime _executionTime = platform::time::DateTime::MaxValue();
    CancellationSlot currentCancellationTokenSource;
    std::uint64_t generation_ = 0;
    bool isExecuting = false;
};

template <class T>
class TimedExecutionTask : public TimedExecutionTaskBase {
public:
    static T& Instance() {
        static T* const instance = new T();
        return *instance;
    }
};

}  // namespace common::tasks

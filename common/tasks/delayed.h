#pragma once
// Run a piece of work once, later, replacing the run pending in the caller's
// slot. Waits go through the default timer queue; no thread sleeps.
//
// The slot is the caller's (one per kind of work): RunDelayed cancels the
// source in it and, for a delayed run, stores a new one. A cancelled run
// never starts its work. Failures of the work are logged at ERROR and
// rethrown: to the caller for an immediate DelayedAction, otherwise into the
// worker task, where nobody observes them.

#include <functional>
#include <optional>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace common::tasks {

using CancellationSlot = std::optional<platform::async::CancellationTokenSource>;

struct DelayedAction {
    // Below 1 ms the action runs now, on the calling thread; otherwise where
    // the timer queue runs its callbacks, after the delay. `debugLogs`
    // switches the DEBUG lines on. Returns true.
    static bool RunDelayed(int delayMilliseconds, std::function<void()> action,
                           CancellationSlot& cancellationTokenSource, bool debugLogs);
};

struct DelayedTask {
    // As DelayedAction, but `task` starts asynchronous work and returns it;
    // below 1 ms it starts on the default pool and the caller does not wait.
    static bool RunDelayed(int delayMilliseconds, std::function<platform::async::Task<>()> task,
                           CancellationSlot& cancellationTokenSource, bool debugLogs);
};

}  // namespace common::tasks

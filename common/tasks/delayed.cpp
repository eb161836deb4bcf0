/*
 * Schedules work by pairing a detached coroutine with a cancellation source held in the caller's
 * slot. Both runners first go through Replace, whose result decides the path: no token means run
 * without delay, a token means wait on the timer and then run. The work itself passes through
 * RunSafely on either path, so a failure is logged before it travels on. The slot is touched only
 * during the call and without a lock, so calls sharing a slot must not overlap.
 */
#include "common/tasks/delayed.h"

#include <exception>
#include <string>
#include <utility>

#include "common/logging/logger.h"
#include "common/tasks/debug_text.h"
#include "platform/async/run.h"
#include "platform/async/timer_queue.h"

namespace common::tasks {

namespace {

using common::logging::Logger;
using common::logging::LogLevel;
using platform::async::CancellationToken;
using platform::async::CancellationTokenSource;
using platform::async::Task;
using platform::time::TimeSpan;

// Widened before the multiplication, so large delays do not overflow int.
TimeSpan Milliseconds(int ms) { return TimeSpan(std::int64_t{ms} * TimeSpan::kTicksPerMillisecond); }

void RunSafely(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Logger::LogException(std::current_exception(), "Rethrowing exception thrown in DelayedAction", LogLevel::ERROR,
                             "RunSafely");
        throw;
    }
}

// The function is taken by value so that it lives in the coroutine frame until the awaited work
// ends.
Task<> RunSafely(std::function<Task<>()> task) {
    try {
        co_await task();
    } catch (...) {
        Logger::LogException(std::current_exception(), "Rethrowing exception thrown in DelayedTask", LogLevel::ERROR,
                             "RunSafely");
        throw;
    }
}

// A cancelled token ends the wait at once (and frees its timer); the work is
// then never started.
Task<> WaitThenRun(TimeSpan delay, CancellationToken token, std::function<void()> action) {
    co_await platform::async::Delay(delay, token);
    // Checked once more after the wait, so a cancel arriving between the timer and this step still
    // keeps the work from starting.
    token.ThrowIfCancellationRequested();
    RunSafely(action);
}

Task<> WaitThenRun(TimeSpan delay, CancellationToken token, std::function<Task<>()> task) {
    co_await platform::async::Delay(delay, token);
    token.ThrowIfCancellationRequested();
    co_await RunSafely(std::move(task));
}

// Steps shared by both runners: cancel the pending run; for a delay, store
// a new source and log the start. Returns the new source's token, or none
// for a run without delay.
std::optional<CancellationToken> Replace(int delayMilliseconds, CancellationSlot& slot, bool debugLogs,
                                         const char* kind) {
    // The slot stays filled after a run has finished, so the line and the cancel also occur then,
    // without effect on that run. Work already started is not interrupted either, as it never
    // receives the token.
    if (slot) {
        if (debugLogs) Logger::LogDebug(std::string("Cancelling previous ") + kind);
        slot->Cancel();
    }
    if (delayMilliseconds < 1) {
        if (debugLogs) Logger::LogDebug(std::string("Starting ") + kind + " without delay");
        return std::nullopt;  // the slot keeps the cancelled source
    }
    if (debugLogs) {
        Logger::LogDebug(std::string("Starting ") + kind + " with " +
                         detail::GeneralShortText(Milliseconds(delayMilliseconds)) +
                         " delay");
    }
    // The cancel above has to come first: emplace destroys the old source, and a run still waiting
    // on its token could then no longer be stopped from here.
    slot.emplace();
    return slot->Token();
}

}  // namespace

bool DelayedAction::RunDelayed(int delayMilliseconds, std::function<void()> action, CancellationSlot& cancellationTokenSource,
                               bool debugLogs) {
    auto token = Replace(delayMilliseconds, cancellationTokenSource, debugLogs, "action");
    if (!token) {
        // An exception from the action leaves RunDelayed here, after the previous run has been
        // cancelled.
        RunSafely(action);
        return true;
    }
    (void)WaitThenRun(Milliseconds(delayMilliseconds), *token, std::move(action));
    return true;
}

bool DelayedTask::RunDelayed(int delayMilliseconds, std::function<Task<>()> task, CancellationSlot& cancellationTokenSource,
                             bool debugLogs) {
    auto token = Replace(delayMilliseconds, cancellationTokenSource, debugLogs, "task");
    // Without a token the work still goes to the pool, so even the synchronous part of the task
    // function runs off this call.
    if (!token) {
        (void)platform::async::Run([task = std::move(task)]() { return RunSafely(task); });
        return true;
    }
    (void)WaitThenRun(Milliseconds(delayMilliseconds), *token, std::move(task));
    return true;
}

}  // namespace common::tasks

/*
 * Runs coroutines through the frame loop by filing each suspended one in the list of the step that
 * resumes it. A co_await on a wait only records that wait and the innermost frame in the shared
 * RoutineState; control then returns to Resume, which files the state by wait kind or ends it.
 * Nested routines share the state of the outermost one and pass control to each other directly, so
 * a whole chain is one scheduler entry.
 */
#include "engine/loop/routine.h"

#include <cmath>
#include <limits>

#include "common/logging/logger.h"
#include "engine/loop/frame_loop.h"
#include "platform/errors/errors.h"

namespace engine {

using platform::time::TimeSpan;

WaitSeconds::WaitSeconds(double seconds) {
    constexpr double kMaxSeconds = double(std::numeric_limits<std::int64_t>::max() / TimeSpan::kTicksPerSecond);
    // The negated test sends NaN, which fails every comparison, to zero. The cap below catches
    // infinity and other values too large for llround to turn into a 64-bit tick count.
    if (!(seconds > 0)) {
        span_ = TimeSpan::Zero();
    } else if (seconds >= kMaxSeconds) {
        span_ = TimeSpan::MaxValue();
    } else {
        span_ = TimeSpan::FromTicks(std::llround(seconds * double(TimeSpan::kTicksPerSecond)));
    }
}

WaitSeconds::WaitSeconds(TimeSpan span) noexcept : span_(span < TimeSpan::Zero() ? TimeSpan::Zero() : span) {}

namespace detail {

// Runs inside the awaiting routine, so the error for an empty child is thrown at its co_await. A
// borrowed child that has already ended skips suspension, and await_resume then rethrows its
// stored error, if there is one.
bool ChildRoutineAwaiter::await_ready() {
    Routine& child = Child();
    if (child.IsEmpty()) {
        throw platform::errors::InvalidOperationError("co_await on an empty Routine (already started or moved from)");
    }
    return child.handle_.done();
}

std::coroutine_handle<> ChildRoutineAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
    auto child = Child().handle_;
    RoutinePromise& promise = child.promise();
    // The child needs the shared state before it runs, because its waits and its final suspend go
    // through promise.state. With leaf on the child, the next Resume enters the child and not the
    // parent.
    promise.state = parent.promise().state;
    promise.continuation = parent;
    promise.state->leaf = child;
    return child;
}

void ChildRoutineAwaiter::await_resume() {
    if (std::exception_ptr error = Child().handle_.promise().error) std::rethrow_exception(error);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
    RoutineState& state = *handle.promise().state;
    state.leaf = handle;
    state.wait = std::move(wait);
}

// The ended frame stays suspended, not destroyed, because its promise still holds the error that
// await_resume or Resume reads next. A nested routine hands the leaf back to its parent before the
// parent continues; for the root, the no-op handle returns control to Resume.
std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
    RoutinePromise& promise = handle.promise();
    if (promise.continuation) {
        promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    promise.state->finished = true;
    return std::noop_coroutine();
}

}  // namespace detail

bool RoutineHandle::IsRunning() const noexcept {
    std::shared_ptr<detail::RoutineState> state = state_.lock();
    return state && !state->finished && !state->stopped;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&fixedTickWaits_, &frameWaits_, &endOfFrameWaits_}) {
        // The list is emptied before its frames are destroyed, as destructors in them may call the
        // scheduler and change the member list during the loop.
        std::vector<StatePtr> states = std::exchange(*list, {});
        for (const StatePtr& state : states) End(*state);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<EngineObject> host) {
    if (routine.IsEmpty()) {
        throw platform::errors::InvalidOperationError("StartRoutine: the routine is empty (already started or moved from)");
    }
    auto state = std::make_shared<detail::RoutineState>();
    // Takes the frame out of the Routine, whose destructor would otherwise destroy it.
    state->root = std::exchange(routine.handle_, {});
    state->root.promise().state = state.get();
    state->leaf = state->root;
    state->host = std::move(host);
    RoutineHandle handle;
    handle.state_ = state;
    Resume(state);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    StatePtr state = handle.state_.lock();
    if (!state || state->finished || state->stopped) return;
    // The state stays in its wait list for now; the resume steps skip stopped entries and so drop
    // them.
    state->stopped = true;
    // A running routine cannot lose its frames under its feet: it ends when
    // it next suspends (see Resume).
    if (!state->running) End(*state);
}

void RoutineScheduler::Resume(const StatePtr& state) {
    std::shared_ptr<EngineObject> host = LockAlive(state->host);
    if (!host) {
        state->stopped = true;
        End(*state);
        return;
    }
    state->running = true;
    state->wait = {};
    state->leaf.resume();
    state->running = false;
    if (state->finished) {
        // Copied before End destroys the promise that holds it. Finished is tested before stopped,
        // so a routine that stops itself and then throws still has its error logged.
        std::exception_ptr error = state->root.promise().error;
        End(*state);
        if (error) LogError(error, state->host);
        return;
    }
    if (state->stopped) {
        End(*state);
        return;
    }
    File(state);
}

void RoutineScheduler::File(const StatePtr& state) {
    switch (state->wait.kind) {
        case detail::WaitKind::kFixedTick:
            state->waitTick = loop_.FixedTickCount();
            fixedTickWaits_.push_back(state);
            return;
        case detail::WaitKind::kEndOfFrame:
            endOfFrameWaits_.push_back(state);
            return;
        case detail::WaitKind::kSeconds: {
            const TimeSpan now = loop_.TimeSinceStart();
            const TimeSpan span = state->wait.span;
            // Compares with the room left so that now + span cannot overflow: at 10 s a 5 s wait
            // ends at 15 s, while a MaxValue span stays MaxValue. The fallthrough stamps
            // waitFrame, so even a zero wait lasts until a later frame.
            state->resumeAt = span > TimeSpan::MaxValue() - now ? TimeSpan::MaxValue() : now + span;
            [[fallthrough]];
        }
        case detail::WaitKind::kNextFrame:
        case detail::WaitKind::kObject:
            state->waitFrame = loop_.FrameCount();
            frameWaits_.push_back(state);
            return;
        case detail::WaitKind::kNone:
            break;
    }
    // Only the waits above can be awaited, so this is not reached.
    state->stopped = true;
    End(*state);
}

void RoutineScheduler::End(detail::RoutineState& state) noexcept {
    state.leaf = {};
    state.wait = {};
    // Destroying the frames runs the routine's destructors, which may start or
    // stop routines: nothing of `state` is touched afterwards.
    if (auto root = std::exchange(state.root, {})) root.destroy();
}

void RoutineScheduler::LogError(const std::exception_ptr& error, const std::weak_ptr<EngineObject>& host) {
    std::shared_ptr<EngineObject> alive = host.lock();
    common::logging::Logger::LogException(error, alive ? alive->DescribeForLog() : std::string("a released host"),
                                          common::logging::LogLevel::ERROR, "Routine");
}

void RoutineScheduler::ResumeFixedTick() {
    const std::int64_t tick = loop_.FixedTickCount();
    std::vector<StatePtr> batch = std::exchange(fixedTickWaits_, {});
    for (const StatePtr& state : batch) {
        if (state->stopped || state->finished) continue;
        // A wait begun at tick 7 is kept while the count is 7 and resumes at 8. Routines that wait
        // again go to the emptied member list, not into this batch.
        if (state->waitTick >= tick) {
            fixedTickWaits_.push_back(state);
        } else {
            Resume(state);
        }
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::int64_t frame = loop_.FrameCount();
    std::vector<StatePtr> batch = std::exchange(frameWaits_, {});
    for (const StatePtr& state : batch) {
        if (state->stopped || state->finished) continue;
        bool ready = false;
        if (state->waitFrame < frame) {
            switch (state->wait.kind) {
                case detail::WaitKind::kSeconds:
                    ready = loop_.TimeSinceStart() >= state->resumeAt;
                    break;
                case detail::WaitKind::kObject:
                    try {
                        ready = !state->wait.object->KeepWaiting();
                    } catch (...) {
                        // A throwing test ends the routine: the error is logged, not thrown into
                        // the coroutine.
                        state->stopped = true;
                        End(*state);
                        LogError(std::current_exception(), state->host);
                        continue;
                    }
                    // The test may have stopped this very routine.
                    if (state->stopped) continue;
                    break;
                default:
                    ready = true;
                    break;
            }
        }
        if (ready) {
            Resume(state);
        } else {
            frameWaits_.push_back(state);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // No frame stamp is needed here, since a routine that waits again during the loop lands in the
    // new list and resumes at the next call.
    std::vector<StatePtr> batch = std::exchange(endOfFrameWaits_, {});
    for (const StatePtr& state : batch) {
        if (!state->stopped && !state->finished) Resume(state);
    }
}

}  // namespace engine

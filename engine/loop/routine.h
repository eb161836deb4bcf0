#pragma once
// Frame-driven routines: C++20 coroutines that the frame loop resumes at
// fixed steps of its frame.
//
// A Routine is inert until started (a component's StartRoutine, which hands
// it to the loop's RoutineScheduler); it then runs at once, synchronously,
// up to its first wait. The waits, and the frame step that resumes them:
//   co_await FixedTick{}        the next fixed tick, after its OnFixedTick (step 5)
//   co_await NextFrame{}        the next frame, after OnUpdate (step 7)
//   co_await WaitSeconds(s)     the first frame at least s seconds of frame
//                               time later (step 7)
//   co_await WaitUntil(pred)    the first frame at which pred() holds, asked
//                               once per frame from the next frame on (step 7)
//   co_await waitObject         the same with a WaitObject's KeepWaiting()
//   co_await EndOfFrame{}       the end of this frame (step 10), or of the next
//                               one when already there
//   co_await OtherRoutine()     runs the other routine at once, as part of this
//                               one; this one resumes the moment it ends, and
//                               an error it ends with is thrown here
// Nothing else can be awaited (a routine never waits on other threads).
//
// A routine stops at its current wait when stopped (StopRoutine) or when its
// host goes (see the scene's components); its coroutine frames are destroyed
// then, releasing its locals. An error escaping a routine ends it and is
// logged at ERROR with the host's path. While a routine runs, its host is kept
// alive, so a routine that destroys its own host finishes its step safely.
//
// Main-thread values. Coroutines take their arguments by value; never
// co_await a conditional expression (GCC 12 destroys its temporary twice).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/engine_object.h"
#include "platform/time/time_span.h"

namespace engine {

class FrameLoop;
class RoutineScheduler;

// Something a routine waits on: the engine asks KeepWaiting() once per
// frame (step 7) and resumes the routine in the frame it answers false.
class WaitObject {
public:
    virtual ~WaitObject() = default;
    virtual bool KeepWaiting() = 0;
};

struct NextFrame {};
struct FixedTick {};
struct EndOfFrame {};

// Waits for an amount of frame time; negative and NaN read as zero (the next
// frame).
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds);
    explicit WaitSeconds(platform::time::TimeSpan span) noexcept;
    platform::time::TimeSpan Span() const noexcept { return span_; }

private:
    platform::time::TimeSpan span_;
};

// Waits until a predicate holds.
class WaitUntil final : public WaitObject {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

namespace detail {

struct ChildRoutineAwaiter;
struct RoutinePromise;
struct RoutineState;

enum class WaitKind { kNone, kNextFrame, kSeconds, kFixedTick, kEndOfFrame, kObject };

struct Wait {
    WaitKind kind = WaitKind::kNone;
    platform::time::TimeSpan span{};
    WaitObject* object = nullptr;
    std::shared_ptr<WaitObject> held;  // keeps a shared wait object alive while waited on

    static Wait For(WaitKind kind, platform::time::TimeSpan span = {}, WaitObject* object = nullptr,
                    std::shared_ptr<WaitObject> held = nullptr) {
        return Wait{kind, span, object, std::move(held)};
    }
};

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // True once started or moved from (or default-made).
    bool IsEmpty() const noexcept { return !handle_; }

private:
    friend struct detail::ChildRoutineAwaiter;
    friend struct detail::RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
    void Reset() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

// Awaits a nested routine (see the header comment).
struct ChildRoutineAwaiter {
    Routine owned;
    Routine* borrowed = nullptr;

    Routine& Child() noexcept { return borrowed != nullptr ? *borrowed : owned; }
    bool await_ready();
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume();
};

struct WaitAwaiter {
    Wait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept;
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineState* state = nullptr;           // the started routine this frame belongs to
    std::coroutine_handle<> continuation;    // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() noexcept {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame) const noexcept { return {Wait::For(WaitKind::kNextFrame)}; }
    WaitAwaiter await_transform(FixedTick) const noexcept { return {Wait::For(WaitKind::kFixedTick)}; }
    WaitAwaiter await_transform(EndOfFrame) const noexcept { return {Wait::For(WaitKind::kEndOfFrame)}; }
    WaitAwaiter await_transform(WaitSeconds wait) const noexcept {
        return {Wait::For(WaitKind::kSeconds, wait.Span())};
    }
    // A wait object by reference (a temporary lives to the end of the
    // co_await expression, so it outlives the wait).
    template <class W>
        requires std::is_base_of_v<WaitObject, std::remove_cvref_t<W>>
    WaitAwaiter await_transform(W&& object) const noexcept {
        return {Wait::For(WaitKind::kObject, {}, &static_cast<WaitObject&>(object))};
    }
    template <class W>
        requires std::is_base_of_v<WaitObject, W>
    WaitAwaiter await_transform(std::shared_ptr<W> object) const noexcept {
        WaitObject* raw = object.get();
        return {Wait::For(WaitKind::kObject, {}, raw, std::move(object))};
    }
    ChildRoutineAwaiter await_transform(Routine&& child) const noexcept { return {std::move(child)}; }
    ChildRoutineAwaiter await_transform(Routine& child) const noexcept { return {Routine(), &child}; }
};

// One started routine, with the routines nested in it.
struct RoutineState {
    std::coroutine_handle<RoutinePromise> root;  // owned; nested frames are owned by their awaiters
    std::coroutine_handle<> leaf;                // the innermost frame, the one to resume
    std::weak_ptr<EngineObject> host;
    Wait wait;
    std::int64_t waitFrame = 0;  // the frame / fixed tick in which the wait began
    std::int64_t waitTick = 0;
    platform::time::TimeSpan resumeAt{};   // frame time at which a seconds wait ends
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

}  // namespace detail

// Names a started routine; never keeps it alive.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const noexcept;
    bool operator==(const RoutineHandle& other) const noexcept {
        return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
    }

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> state_;
};

// Owns the started routines of one frame loop and resumes them in its steps.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameLoop& loop) noexcept : loop_(loop) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts `routine` for `host` and runs it up to its first wait. The
    // routine ends, without running further, once its host is released or
    // marked destroyed. InvalidOperationError for an empty routine.
    RoutineHandle Start(Routine routine, std::weak_ptr<EngineObject> host);
    // Ends the routine at its current wait (a running one at its next one).
    // A finished or stopped routine, or an empty handle, is left alone.
    void Stop(const RoutineHandle& handle);

    // The frame loop's steps.
    void ResumeFixedTick();
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

private:
    using StatePtr = std::shared_ptr<detail::RoutineState>;

    void Resume(const StatePtr& state);
    void File(const StatePtr& state);
    static void End(detail::RoutineState& state) noexcept;
    static void LogError(const std::exception_ptr& error, const std::weak_ptr<EngineObject>& host);

    const FrameLoop& loop_;
    std::vector<StatePtr> fixedTickWaits_;
    std::vector<StatePtr> frameWaits_;
    std::vector<StatePtr> endOfFrameWaits_;
};

}  // namespace engine

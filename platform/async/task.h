#pragma once
// Tasks: the outcome of asynchronous work (a value, an error or cancelled),
// and the coroutines and completion sources that produce it.
//
// Task<T> is a copyable handle to one shared state: copies compare equal, any
// number of awaiters may wait on it, and it is hot: a Task coroutine runs
// synchronously until its first suspension. An exception that leaves a Task
// coroutine is stored in its task (an OperationCanceledError makes the task
// cancelled, any other error faulted); it never ends the process.
//
// Continuations run on the thread that completes the awaited task, inside the
// call that completes it, never back on the awaiting thread; only an await made
// under AsyncPump posts its continuation to the pump. Chains of continuations
// that complete each other inline are cut after a few dozen levels by posting
// the next one to the default pool, so the stack stays shallow.
//
// Lifetime: a coroutine frame is freed when the coroutine ends. When the last
// producer of a task (every copy of its TaskCompletionSource, or its coroutine)
// is gone without completing it, the task can never complete: the coroutines
// waiting on it are destroyed (their locals' destructors run), and Get raises
// InvalidOperationError. Nothing is leaked.
//
// Rules: hold no lock across co_await and never complete a task while holding
// a lock that its continuations might take. A coroutine lambda's captures die
// with the lambda object: pass state as parameters (Run keeps its function
// alive until the work ends). Blocking Wait/Get only in tests and main.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/executor.h"
#include "platform/async/flow_local.h"

namespace platform::async {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

enum class TaskCompletionOptions : std::uint8_t {
    None,
    // Continuations are posted to the default pool instead of running inside
    // the call that completes the task.
    RunContinuationsOnPool,
};

namespace detail {

// Where awaits made on a thread send their continuations; set only by
// AsyncPump, for the thread inside its Run.
class DispatchContext : public std::enable_shared_from_this<DispatchContext> {
public:
    virtual ~DispatchContext() = default;
    virtual void Post(Job job) = 0;
};

inline thread_local DispatchContext* tl_dispatch = nullptr;

// Something waiting for a task, linked into the task's list.
class Continuation {
public:
    virtual void Run() noexcept = 0;      // the task has completed
    virtual void Abandon() noexcept = 0;  // it never will

    Continuation* next = nullptr;
    bool always_inline = false;  // never posted (blocking waits, bookkeeping)

protected:
    ~Continuation() = default;
};

enum class TaskState : std::uint8_t { Pending, Completing, Succeeded, Faulted, Canceled, Abandoned };

// The state shared by a task's handles, its producers and its awaiters.
class StateBase {
public:
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // Task handles are counted too: with one handle and no completion source
    // left, nobody but that handle's holder can ever read the value.
    void AddHandle() const noexcept { handles_.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseHandle() const noexcept { handles_.fetch_sub(1, std::memory_order_release); }
    bool SoleReader() const noexcept {
        return handles_.load(std::memory_order_acquire) == 1 && producers_.load(std::memory_order_acquire) == 0;
    }
    // Producers are counted for completion sources; a coroutine, the only
    // producer of its task, abandons it directly.
    void AddProducer() noexcept { producers_.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseProducer() noexcept {
        if (producers_.fetch_sub(1, std::memory_order_acq_rel) == 1) Abandon();
    }
    // Marks a pending task as never to complete and frees its waiters.
    void Abandon() noexcept;

    TaskState Status() const noexcept { return state_.load(std::memory_order_acquire); }
    bool IsDone() const noexcept {
        const TaskState s = Status();
        return s >= TaskState::Succeeded && s <= TaskState::Canceled;
    }

    // Links `c`; false when the task has already completed or been abandoned
    // (then `c` is not kept).
    bool AddContinuation(Continuation* c) noexcept;

    // Claims the right to complete a pending task (needed where producers may race).
    bool BeginCompletion() noexcept;
    // Publishes the outcome written before and runs the continuations. The
    // caller keeps the state alive for the call.
    void EndCompletion(TaskState outcome) noexcept;

    void SetError(std::exception_ptr error) noexcept { error_ = std::move(error); }
    const std::exception_ptr& Error() const noexcept { return error_; }
    void SetContinuationsOnPool() noexcept { continuations_on_pool_ = true; }

    // Blocks until the task has completed or been abandoned.
    void Wait() noexcept;
    // Raises the stored error, or InvalidOperationError when the task was
    // abandoned or has not completed.
    void ThrowIfNotSucceeded() const {
        if (Status() != TaskState::Succeeded) ThrowFailure();
    }

protected:
    StateBase() = default;
    virtual ~StateBase() = default;

private:
    [[noreturn]] void ThrowFailure() const;

    mutable std::atomic<std::uint32_t> refs_{1};
    mutable std::atomic<std::uint32_t> handles_{0};
    std::atomic<std::uint32_t> producers_{0};
    std::atomic<TaskState> state_{TaskState::Pending};
    bool continuations_on_pool_ = false;
    std::atomic<Continuation*> continuations_{nullptr};
    std::exception_ptr error_;
};

template <class T>
class State final : public StateBase {
public:
    template <class U>
    void SetValue(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    T Result() const {
        ThrowIfNotSucceeded();
        return *value_;
    }
    // The value itself, for the only reader left (SoleReader).
    T Take() {
        ThrowIfNotSucceeded();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class State<void> final : public StateBase {
public:
    void Result() const { ThrowIfNotSucceeded(); }
};

// Keeps a state alive for a scope.
class StateHold {
public:
    explicit StateHold(const StateBase* state) noexcept : state_(state) { state_->AddRef(); }
    ~StateHold() { state_->Release(); }
    StateHold(const StateHold&) = delete;
    StateHold& operator=(const StateHold&) = delete;

private:
    const StateBase* state_;
};

// Lets a reference go at the end of a scope.
template <class S>
struct StateRelease {
    S* state;
    ~StateRelease() { state->Release(); }
};
template <class S>
StateRelease(S*) -> StateRelease<S>;

// Cancelled for an OperationCanceledError, faulted for anything else.
TaskState OutcomeOf(const std::exception_ptr& error) noexcept;
std::exception_ptr MakeCanceledError();
[[noreturn]] void ThrowEmptyTask();
[[noreturn]] void ThrowAlreadyCompleted();
[[noreturn]] void ThrowNullException();
// The one completed Task<void> state.
State<void>* CompletedVoidState() noexcept;

template <class T>
State<T>* NewCompletedState(TaskState outcome, std::exception_ptr error) {
    auto* state = new State<T>;
    state->SetError(std::move(error));
    state->EndCompletion(outcome);
    return state;
}

// Runs `f` once the task has completed or been abandoned, on the thread that
// did it.
template <class F>
void WhenFinished(StateBase* state, F f) {
    struct Node final : Continuation {
        explicit Node(F g) : f(std::move(g)) { always_inline = true; }
        void Run() noexcept override {
            f();
            delete this;
        }
        void Abandon() noexcept override { Run(); }
        F f;
    };
    auto* node = new Node(std::move(f));
    if (!state->AddContinuation(node)) node->Run();
}

// The awaiter of a Task; it is the continuation itself, living in the
// awaiting coroutine's frame, so awaiting allocates nothing. Awaiting a task
// handle that is about to go (an rvalue) moves the value out when that handle
// is the task's last reader; otherwise the value is copied.
template <class T>
class TaskAwaiter final : public Continuation {
public:
    TaskAwaiter(State<T>* state, bool mayTake) noexcept : state_(state), may_take_(mayTake) {}

    bool await_ready() const noexcept { return state_ == nullptr || state_->IsDone(); }

    bool await_suspend(std::coroutine_handle<> handle) noexcept {
        handle_ = handle;
        if (DispatchContext* dispatch = tl_dispatch) dispatch_ = dispatch->shared_from_this();
        if (state_->AddContinuation(this)) return true;
        if (state_->IsDone()) {
            dispatch_.reset();
            return false;
        }
        handle.destroy();  // abandoned: nothing can ever resume this coroutine
        return true;
    }

    T await_resume() const {
        if (state_ == nullptr) ThrowEmptyTask();
        if constexpr (!std::is_void_v<T>) {
            if (may_take_ && state_->SoleReader()) return state_->Take();
        }
        return state_->Result();
    }

    void Run() noexcept override {
        if (dispatch_ != nullptr) {
            std::shared_ptr<DispatchContext> dispatch = std::move(dispatch_);
            dispatch->Post(Job::Resume(handle_));
        } else {
            handle_.resume();
        }
    }
    void Abandon() noexcept override { handle_.destroy(); }

private:
    State<T>* state_;
    bool may_take_;
    std::coroutine_handle<> handle_;
    std::shared_ptr<DispatchContext> dispatch_;
};

// Awaits only the completion of a task, whatever its outcome.
class CompletionAwaiter final : public Continuation {
public:
    explicit CompletionAwaiter(StateBase* state) noexcept : state_(state) {}
    bool await_ready() const noexcept { return state_->IsDone(); }
    bool await_suspend(std::coroutine_handle<> handle) noexcept {
        handle_ = handle;
        if (state_->AddContinuation(this)) return true;
        if (state_->IsDone()) return false;
        handle.destroy();
        return true;
    }
    void await_resume() const noexcept {}
    void Run() noexcept override { handle_.resume(); }
    void Abandon() noexcept override { handle_.destroy(); }

private:
    StateBase* state_;
    std::coroutine_handle<> handle_;
};

// The flow-local values of a running Task coroutine: it starts with its
// caller's, swaps its own in on every resume and the outer ones back on every
// suspension and at its end. Ownership moves, so a swap costs no counting.
class PromiseFlow {
public:
    PromiseFlow() noexcept : outer_(RetainFlowValues(tl_flow_values)) {}
    ~PromiseFlow() {
        ReleaseFlowValues(own_);
        ReleaseFlowValues(outer_);
    }
    PromiseFlow(const PromiseFlow&) = delete;
    PromiseFlow& operator=(const PromiseFlow&) = delete;

    void Suspend() noexcept { own_ = ExchangeFlowValues(std::exchange(outer_, nullptr)); }
    void Resume() noexcept { outer_ = ExchangeFlowValues(std::exchange(own_, nullptr)); }
    void End() noexcept { ReleaseFlowValues(ExchangeFlowValues(std::exchange(outer_, nullptr))); }

private:
    FlowValues* own_ = nullptr;  // the coroutine's values while it is suspended
    FlowValues* outer_;          // what the thread had before, while it runs
};

template <class A>
decltype(auto) GetAwaiter(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
        return std::forward<A>(awaitable).operator co_await();
    } else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); }) {
        return operator co_await(std::forward<A>(awaitable));
    } else {
        return std::forward<A>(awaitable);
    }
}

// Wraps every awaiter of a Task coroutine to move its flow-local values.
// `Inner` is a value, or a reference to an awaiter that outlives the await.
template <class Inner>
class FlowAwaiter {
public:
    template <class I>
    FlowAwaiter(I&& inner, PromiseFlow& flow) : inner_(std::forward<I>(inner)), flow_(flow) {}

    bool await_ready() { return inner_.await_ready(); }

    template <class P>
    auto await_suspend(std::coroutine_handle<P> handle) {
        // Done before the handle is handed on: once it is, the coroutine may be
        // resumed, or destroyed, on another thread.
        suspended_ = true;
        flow_.Suspend();
        try {
            return inner_.await_suspend(handle);
        } catch (...) {
            flow_.Resume();
            throw;
        }
    }

    decltype(auto) await_resume() {
        if (suspended_) flow_.Resume();
        return inner_.await_resume();
    }

private:
    Inner inner_;
    PromiseFlow& flow_;
    bool suspended_ = false;
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(new State<T>) {}
    ~TaskPromiseBase() {
        if (state_ != nullptr) {  // destroyed before the end: the task is abandoned
            state_->Abandon();
            state_->Release();
        }
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) const noexcept {
            TaskPromiseBase& promise = handle.promise();
            State<T>* state = std::exchange(promise.state_, nullptr);
            const TaskState outcome = promise.outcome_;
            promise.flow_.End();
            handle.destroy();  // frees the frame before the continuations run
            state->EndCompletion(outcome);
            state->Release();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept {
        std::exception_ptr error = std::current_exception();
        outcome_ = OutcomeOf(error);
        state_->SetError(std::move(error));
    }

    template <class A>
    auto await_transform(A&& awaitable) {
        using Inner = decltype(GetAwaiter(std::forward<A>(awaitable)));
        return FlowAwaiter<Inner>(GetAwaiter(std::forward<A>(awaitable)), flow_);
    }

protected:
    State<T>* state_;

private:
    TaskState outcome_ = TaskState::Succeeded;
    PromiseFlow flow_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    template <class U = T>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->state_->SetValue(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() const noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using value_type = T;
    using promise_type = detail::TaskPromise<T>;

    // An empty handle: no task. Awaiting it, Wait and Get raise InvalidOperationError.
    Task() noexcept = default;
    Task(const Task& other) noexcept : state_(other.state_) {
        if (state_ != nullptr) {
            state_->AddRef();
            state_->AddHandle();
        }
    }
    Task(Task&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Task() {
        if (state_ != nullptr) {
            state_->ReleaseHandle();
            state_->Release();
        }
    }

    // Already completed tasks.
    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    static Task FromResult(U&& value) {
        auto* state = new detail::State<T>;
        state->SetValue(std::forward<U>(value));
        state->EndCompletion(detail::TaskState::Succeeded);
        return Task(state);
    }
    static Task CompletedTask() noexcept
        requires std::is_void_v<T>
    {
        detail::State<void>* state = detail::CompletedVoidState();
        state->AddRef();
        return Task(state);
    }
    // Faulted with `error` (whatever its kind); a null error raises ArgumentNullError.
    static Task FromException(std::exception_ptr error) {
        if (error == nullptr) detail::ThrowNullException();
        return Task(detail::NewCompletedState<T>(detail::TaskState::Faulted, std::move(error)));
    }
    // Cancelled; awaiting it raises OperationCanceledError.
    static Task Canceled() {
        return Task(detail::NewCompletedState<T>(detail::TaskState::Canceled, detail::MakeCanceledError()));
    }

    explicit operator bool() const noexcept { return state_ != nullptr; }

    // Completed in any way.
    bool IsCompleted() const noexcept { return state_ != nullptr && state_->IsDone(); }
    bool IsCompletedSuccessfully() const noexcept { return Is(detail::TaskState::Succeeded); }
    bool IsFaulted() const noexcept { return Is(detail::TaskState::Faulted); }
    bool IsCanceled() const noexcept { return Is(detail::TaskState::Canceled); }
    // The error of a faulted task; null otherwise.
    std::exception_ptr Exception() const noexcept { return IsFaulted() ? state_->Error() : nullptr; }

    // Blocks until the task has completed (tests and main only).
    void Wait() const {
        if (state_ == nullptr) detail::ThrowEmptyTask();
        state_->Wait();
    }
    // Waits, then yields the value or raises the stored error unchanged
    // (OperationCanceledError for a cancelled task).
    T Get() const {
        Wait();
        return state_->Result();
    }

    // Identity: two handles are equal when they refer to the same task.
    friend bool operator==(const Task& a, const Task& b) noexcept { return a.state_ == b.state_; }

    detail::TaskAwaiter<T> operator co_await() const& noexcept { return detail::TaskAwaiter<T>(state_, false); }
    detail::TaskAwaiter<T> operator co_await() && noexcept { return detail::TaskAwaiter<T>(state_, true); }

private:
    friend class detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;
    template <class U>
    friend detail::StateBase* StateOf(const Task<U>& task) noexcept;
    template <class U, class S, class F>
    friend Task<U> Then(const Task<S>& task, F convert);

    explicit Task(detail::State<T>* state) noexcept : state_(state) {  // adopts one reference
        state_->AddHandle();
    }
    bool Is(detail::TaskState s) const noexcept { return state_ != nullptr && state_->Status() == s; }

    detail::State<T>* state_ = nullptr;
};

// The shared state behind a task, for the facility's own helpers.
template <class U>
detail::StateBase* StateOf(const Task<U>& task) noexcept {
    return task.state_;
}

// A task that ends when `task` ends: with convert(value) when it succeeds
// (an exception of `convert` is the outcome then), with the same error when
// it faults or is cancelled, and never when it is abandoned. `convert` runs on
// the thread that completes `task`, inside that call. Unlike a coroutine that
// awaits `task`, it adds no step: nothing is posted, also under AsyncPump.
template <class U, class S, class F>
Task<U> Then(const Task<S>& task, F convert) {
    if (!task) detail::ThrowEmptyTask();
    auto* state = new detail::State<U>;
    state->AddRef();  // the second reference is the continuation's
    detail::WhenFinished(StateOf(task), [task, state, convert = std::move(convert)]() mutable {
        const detail::TaskState status = StateOf(task)->Status();
        if (status == detail::TaskState::Succeeded) {
            try {
                state->SetValue(convert(task.Get()));
                state->EndCompletion(detail::TaskState::Succeeded);
            } catch (...) {
                std::exception_ptr error = std::current_exception();
                const detail::TaskState outcome = detail::OutcomeOf(error);
                state->SetError(std::move(error));
                state->EndCompletion(outcome);
            }
        } else if (status == detail::TaskState::Abandoned) {
            state->Abandon();
        } else {
            state->SetError(StateOf(task)->Error());
            state->EndCompletion(status);
        }
        state->Release();
    });
    return Task<U>(state);
}

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() noexcept {
    state_->AddRef();
    return Task<T>(state_);
}

// The producer side of a task that other code completes. Copies share the
// task; when every copy is gone and the task was never completed, the task is
// abandoned (see above). Completing a completed task raises
// InvalidOperationError; the Try forms return false instead.
template <class T>
class TaskCompletionSource {
public:
    explicit TaskCompletionSource(TaskCompletionOptions options = TaskCompletionOptions::None)
        : state_(new detail::State<T>) {
        state_->AddProducer();
        if (options == TaskCompletionOptions::RunContinuationsOnPool) state_->SetContinuationsOnPool();
    }
    TaskCompletionSource(const TaskCompletionSource& other) noexcept : state_(other.state_) {
        state_->AddRef();
        state_->AddProducer();
    }
    // A moved-from source is empty: only destruction and assignment are left.
    TaskCompletionSource(TaskCompletionSource&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    TaskCompletionSource& operator=(const TaskCompletionSource& other) noexcept {
        TaskCompletionSource copy(other);
        std::swap(state_, copy.state_);
        return *this;
    }
    ~TaskCompletionSource() {
        if (state_ != nullptr) {
            state_->ReleaseProducer();
            state_->Release();
        }
    }

    Task<T> GetTask() const noexcept {
        state_->AddRef();
        return Task<T>(state_);
    }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    bool TrySetResult(U&& value) {
        if (!state_->BeginCompletion()) return false;
        detail::StateHold hold(state_);
        try {
            state_->SetValue(std::forward<U>(value));
        } catch (...) {
            state_->SetError(std::current_exception());
            state_->EndCompletion(detail::TaskState::Faulted);
            throw;
        }
        state_->EndCompletion(detail::TaskState::Succeeded);
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Complete(detail::TaskState::Succeeded, nullptr);
    }
    bool TrySetException(std::exception_ptr error) {
        if (error == nullptr) detail::ThrowNullException();
        return Complete(detail::TaskState::Faulted, std::move(error));
    }
    bool TrySetCanceled() { return Complete(detail::TaskState::Canceled, detail::MakeCanceledError()); }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) detail::ThrowAlreadyCompleted();
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) detail::ThrowAlreadyCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) detail::ThrowAlreadyCompleted();
    }

    // SetResult that also gives this source up (it is empty afterwards), so
    // that the task's one awaiter, when no copy of the source is left, takes
    // the value instead of copying it.
    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    void SetResultAndRelease(U&& value) {
        if (!state_->BeginCompletion()) detail::ThrowAlreadyCompleted();
        // This source's reference keeps the state to the end of the call.
        const detail::StateRelease release{std::exchange(state_, nullptr)};
        detail::State<T>* state = release.state;
        try {
            state->SetValue(std::forward<U>(value));
        } catch (...) {
            state->SetError(std::current_exception());
            state->ReleaseProducer();
            state->EndCompletion(detail::TaskState::Faulted);
            throw;
        }
        // Completing already: losing the last producer abandons nothing.
        state->ReleaseProducer();
        state->EndCompletion(detail::TaskState::Succeeded);
    }
    void SetCanceled() {
        if (!TrySetCanceled()) detail::ThrowAlreadyCompleted();
    }

private:
    bool Complete(detail::TaskState outcome, std::exception_ptr error) {
        if (!state_->BeginCompletion()) return false;
        detail::StateHold hold(state_);  // a continuation may destroy this source
        state_->SetError(std::move(error));
        state_->EndCompletion(outcome);
        return true;
    }

    detail::State<T>* state_;
};

}  // namespace platform::async

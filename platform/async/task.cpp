#include "platform/async/task.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/errors/errors.h"

namespace platform::async::detail {

namespace {

// The list head once no continuation may join any more.
Continuation* const kClosed = reinterpret_cast<Continuation*>(std::uintptr_t{1});

// Continuations run inline this many levels deep at most; deeper ones go to the pool.
constexpr int kMaxInlineDepth = 48;
thread_local int tl_inline_depth = 0;

// A continuation handed to the pool; abandoned if the job is dropped unrun.
struct PostedContinuation {
    explicit PostedContinuation(Continuation* c) noexcept : continuation(c) {}
    PostedContinuation(PostedContinuation&& other) noexcept : continuation(std::exchange(other.continuation, nullptr)) {}
    PostedContinuation(const PostedContinuation&) = delete;
    ~PostedContinuation() {
        if (continuation != nullptr) continuation->Abandon();
    }
    void operator()() noexcept { std::exchange(continuation, nullptr)->Run(); }
    Continuation* continuation;
};

void Dispatch(Continuation* c, bool on_pool) noexcept {
    if (!c->always_inline && (on_pool || tl_inline_depth >= kMaxInlineDepth)) {
        DefaultThreadPool().Post(Job(PostedContinuation(c)));
        return;
    }
    ++tl_inline_depth;
    c->Run();
    --tl_inline_depth;
}

// The list is pushed at the front; run it in the order of arrival.
Continuation* Reverse(Continuation* list) noexcept {
    Continuation* reversed = nullptr;
    while (list != nullptr) {
        Continuation* next = list->next;
        list->next = reversed;
        reversed = list;
        list = next;
    }
    return reversed;
}

}  // namespace

bool StateBase::AddContinuation(Continuation* c) noexcept {
    Continuation* head = continuations_.load(std::memory_order_acquire);
    do {
        if (head == kClosed) return false;
        c->next = head;
    } while (!continuations_.compare_exchange_weak(head, c, std::memory_order_release, std::memory_order_acquire));
    return true;
}

bool StateBase::BeginCompletion() noexcept {
    TaskState expected = TaskState::Pending;
    return state_.compare_exchange_strong(expected, TaskState::Completing, std::memory_order_acq_rel,
                                          std::memory_order_relaxed);
}

void StateBase::EndCompletion(TaskState outcome) noexcept {
    const bool on_pool = continuations_on_pool_;
    state_.store(outcome, std::memory_order_release);
    Continuation* c = Reverse(continuations_.exchange(kClosed, std::memory_order_acq_rel));
    while (c != nullptr) {
        Continuation* next = c->next;  // read first: running `c` may free it
        Dispatch(c, on_pool);
        c = next;
    }
}

void StateBase::Abandon() noexcept {
    TaskState expected = TaskState::Pending;
    if (!state_.compare_exchange_strong(expected, TaskState::Abandoned, std::memory_order_acq_rel)) return;
    StateHold hold(this);
    Continuation* c = Reverse(continuations_.exchange(kClosed, std::memory_order_acq_rel));
    while (c != nullptr) {
        Continuation* next = c->next;
        c->Abandon();
        c = next;
    }
}

void StateBase::Wait() noexcept {
    if (Status() >= TaskState::Succeeded) return;
    // A futex word, not a lock and condition: the completing thread neither
    // holds a lock the woken waiter must take next, nor touches the waiter
    // after setting the word (a wake of a futex nobody waits on does nothing).
    struct Waiter final : Continuation {
        Waiter() { always_inline = true; }
        void Run() noexcept override {
            std::atomic<std::uint32_t>* const word = &done;
            word->store(1, std::memory_order_release);
            syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
        }
        void Abandon() noexcept override { Run(); }
        std::atomic<std::uint32_t> done{0};
    } waiter;
    if (!AddContinuation(&waiter)) return;
    while (waiter.done.load(std::memory_order_acquire) == 0) {
        syscall(SYS_futex, &waiter.done, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
    }
}

void StateBase::ThrowFailure() const {
    switch (Status()) {
        case TaskState::Faulted:
        case TaskState::Canceled:
            std::rethrow_exception(error_);
        case TaskState::Abandoned:
            throw errors::InvalidOperationError("The task can never complete: nothing is left to complete it.");
        default:
            throw errors::InvalidOperationError("The task has not completed yet.");
    }
}

TaskState OutcomeOf(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const errors::OperationCanceledError&) {
        return TaskState::Canceled;
    } catch (...) {
        return TaskState::Faulted;
    }
}

std::exception_ptr MakeCanceledError() {
    return std::make_exception_ptr(errors::OperationCanceledError("A task was canceled."));
}

void ThrowEmptyTask() { throw errors::InvalidOperationError("The task is empty."); }

void ThrowAlreadyCompleted() {
    throw errors::InvalidOperationError(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

void ThrowNullException() { throw errors::MakeArgumentNullError("exception"); }

State<void>* CompletedVoidState() noexcept {
    // Never freed: its count only ever returns to the reference held here.
    static State<void>* const state = [] {
        auto* s = new State<void>;
        s->EndCompletion(TaskState::Succeeded);
        return s;
    }();
    return state;
}

}  // namespace platform::async::detail

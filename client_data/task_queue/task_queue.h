#pragma once
// The task queue: an optional mode in which request bodies run one at a time,
// in the order handed over, paced by the main-thread pump. Nothing switches it
// on by default; while it is off the queue stays empty.
//
// Names: the value-less entry over a function returning Task<> is
// TaskQueueEntryTask, its generic twin over Task<T> is
// TypedTaskQueueEntryTask<T> (as RequestBase and TypedRequestBase), and the
// entry over a plain action is TaskQueueEntryAction.
//
// Entries are held by std::shared_ptr: a started entry's work keeps its entry
// alive until it has finished.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/async/run.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::task_queue {

// An entry only moves forward: CREATED, STARTED, FINISHED.
enum class TaskQueueEntryState : std::int32_t { CREATED = 0, STARTED = 1, FINISHED = 2 };

class TaskQueueEntryBase : public std::enable_shared_from_this<TaskQueueEntryBase> {
public:
    explicit TaskQueueEntryBase(std::string name) : Name(std::move(name)) {}
    virtual ~TaskQueueEntryBase() = default;
    TaskQueueEntryBase(const TaskQueueEntryBase&) = delete;
    TaskQueueEntryBase& operator=(const TaskQueueEntryBase&) = delete;

    const std::string Name;

    TaskQueueEntryState State() const noexcept {
        return static_cast<TaskQueueEntryState>(state_.load(std::memory_order_acquire));
    }
    // CREATED to STARTED, then OnStart; false (and nothing done) in any other state.
    bool Start();

protected:
    // STARTED to FINISHED, then OnFinish; false (and nothing done) otherwise.
    bool Finish();

    virtual void OnStart() {}
    virtual void OnFinish() {}

private:
    bool Move(TaskQueueEntryState from, TaskQueueEntryState to) noexcept;

    std::atomic<std::int32_t> state_{static_cast<std::int32_t>(TaskQueueEntryState::CREATED)};
};

namespace detail {

// What the entry classes share: a starter whose work yields T, and the
// completion source behind the entry's Task.
template <class T, class Starter>
class StarterEntry : public TaskQueueEntryBase {
public:
    StarterEntry(std::string name, Starter taskStarter)
        : TaskQueueEntryBase(std::move(name)), starter_(std::move(taskStarter)) {}

    // Completes, faults or is cancelled as the work did; its continuations run
    // on the pool, never inside the finishing call.
    platform::async::Task<T> Task() const noexcept { return source_.GetTask(); }

protected:
    // Runs the starter on the default pool; once its work has ended, on the
    // worker that ended it, the entry's Task takes the same outcome and the
    // entry finishes, whatever the outcome.
    void OnStart() override {
        auto self = std::static_pointer_cast<StarterEntry>(shared_from_this());
        platform::async::Task<> forwarding = ForwardOutcome(std::move(self), platform::async::Run(starter_));
        (void)forwarding;  // lives on by itself until the work ends
    }

private:
    static platform::async::Task<> ForwardOutcome(std::shared_ptr<StarterEntry> entry, platform::async::Task<T> work) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await work;
                entry->source_.TrySetResult();
            } else {
                entry->source_.TrySetResult(co_await work);
            }
        } catch (const platform::errors::OperationCanceledError&) {
            entry->source_.TrySetCanceled();
        } catch (...) {
            entry->source_.TrySetException(std::current_exception());
        }
        entry->Finish();
    }

    Starter starter_;
    platform::async::TaskCompletionSource<T> source_{platform::async::TaskCompletionOptions::RunContinuationsOnPool};
};

}  // namespace detail

// Over a function returning Task<>.
class TaskQueueEntryTask final : public detail::StarterEntry<void, std::function<platform::async::Task<>()>> {
public:
    using StarterEntry::StarterEntry;
};

// Over a function returning Task<T>.
template <class T>
class TypedTaskQueueEntryTask final : public detail::StarterEntry<T, std::function<platform::async::Task<T>()>> {
public:
    using detail::StarterEntry<T, std::function<platform::async::Task<T>()>>::StarterEntry;
};

// Over an action, run as the pool's work item.
class TaskQueueEntryAction final : public detail::StarterEntry<void, std::function<void()>> {
public:
    using StarterEntry::StarterEntry;
};

// The process-wide queue, first in first out. Runners append on any thread;
// the pump (main thread) looks at the head and starts it outside the lock.
class TaskQueue {
public:
    TaskQueue() = delete;

    // Off at start; read without a lock, so a runner reading it while it
    // changes may take either path.
    static bool Enabled() noexcept;
    static void SetEnabled(bool enabled) noexcept;

    // Appends `entry` at the tail and returns it; a null entry is an
    // ArgumentNullError (it would stop the pump).
    template <class E>
        requires std::derived_from<E, TaskQueueEntryBase>
    static std::shared_ptr<E> Enqueue(std::shared_ptr<E> entry) {
        Append(entry);
        return entry;
    }

    // Off or empty: false with (CREATED, null, 0). Otherwise true with the
    // head and its state; a FINISHED head is removed, and the count is of the
    // entries left after that.
    static bool TryGetNext(TaskQueueEntryState& state, std::shared_ptr<TaskQueueEntryBase>& entry,
                           std::int32_t& remainingTasksInQueue);

private:
    static void Append(std::shared_ptr<TaskQueueEntryBase> entry);
};

}  // namespace client_data::task_queue

#include "client_data/task_queue/task_queue.h"

#include <deque>
#include <mutex>

namespace client_data::task_queue {

namespace {

struct QueueState {
    std::mutex mutex;
    std::deque<std::shared_ptr<TaskQueueEntryBase>> entries;
};

QueueState& Queue() {
    static QueueState* queue = new QueueState;  // outlives every worker
    return *queue;
}

std::atomic<bool> g_enabled{false};

}  // namespace

bool TaskQueueEntryBase::Move(TaskQueueEntryState from, TaskQueueEntryState to) noexcept {
    std::int32_t expected = static_cast<std::int32_t>(from);
    return state_.compare_exchange_strong(expected, static_cast<std::int32_t>(to), std::memory_order_acq_rel);
}

bool TaskQueueEntryBase::Start() {
    if (!Move(TaskQueueEntryState::CREATED, TaskQueueEntryState::STARTED)) return false;
    OnStart();
    return true;
}

bool TaskQueueEntryBase::Finish() {
    if (!Move(TaskQueueEntryState::STARTED, TaskQueueEntryState::FINISHED)) return false;
    OnFinish();
    return true;
}

bool TaskQueue::Enabled() noexcept { return g_enabled.load(std::memory_order_relaxed); }

void TaskQueue::SetEnabled(bool enabled) noexcept { g_enabled.store(enabled, std::memory_order_relaxed); }

void TaskQueue::Append(std::shared_ptr<TaskQueueEntryBase> entry) {
    if (entry == nullptr) throw platform::errors::MakeArgumentNullError("entry");
    QueueState& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.entries.push_back(std::move(entry));
}

bool TaskQueue::TryGetNext(TaskQueueEntryState& state, std::shared_ptr<TaskQueueEntryBase>& entry,
                           std::int32_t& remainingTasksInQueue) {
    state = TaskQueueEntryState::CREATED;
    entry = nullptr;
    remainingTasksInQueue = 0;
    if (!Enabled()) return false;
    QueueState& queue = Queue();
    std::lock_guard lock(queue.mutex);
    if (queue.entries.empty()) return false;
    entry = queue.entries.front();
    state = entry->State();
    if (state == TaskQueueEntryState::FINISHED) queue.entries.pop_front();
    remainingTasksInQueue = static_cast<std::int32_t>(queue.entries.size());
    return true;
}

}  // namespace client_data::task_queue

/*
 * Keeps one process-wide vector of entries behind one mutex. Producers on any thread stamp the
 * status and append; the main thread swaps the whole vector out and runs it with the mutex
 * released. Reading and clearing take the same mutex.
 */
#include "client_data/callbacks/callback_queue.h"

#include <exception>
#include <mutex>

#include "common/logging/logger.h"

namespace client_data::callbacks {

namespace {

struct State {
    std::mutex lock;
    std::vector<CallbackQueue::CallbackObject> queue;
};

State& Queue() {
    // Never destroyed: producers may queue until the process ends.
    static State* const state = new State();
    return *state;
}

}  // namespace

void CallbackQueue::LockCheckQueue(CallbackObject entry, std::string_view callingFunction) {
    const bool save = SaveCallingFunction();
    if (RequestStatus* status = entry.Status(); save && status != nullptr) {
        // A fresh value map either way: copies of a status share theirs, and
        // the producer's status must stay as it was.
        RequestStatus stamped = status->HasValues() ? *status + RequestStatus::SUCCESS
                                                    : RequestStatus::FromCode(status->Code());
        stamped.SetValue(RequestStatus::VALUE_CALLER_KEY, std::string(callingFunction));
        *status = std::move(stamped);
    }
    // The stamping above works on this call's own entry, so the lock covers just the append.
    State& state = Queue();
    std::lock_guard lock(state.lock);
    state.queue.push_back(std::move(entry));
}

std::vector<RequestStatus> CallbackQueue::GetRequestStatuses() {
    std::vector<RequestStatus> statuses;
    State& state = Queue();
    std::lock_guard lock(state.lock);
    for (const CallbackObject& entry : state.queue) {
        if (const RequestStatus* status = entry.Status()) statuses.push_back(*status);
    }
    return statuses;
}

void CallbackQueue::RunQueuedCallbacks() {
    std::vector<CallbackObject> batch;
    {
        State& state = Queue();
        std::lock_guard lock(state.lock);
        if (state.queue.empty()) return;
        batch.swap(state.queue);
    }
    // The mutex is free again here. It is not recursive, so a callback that enqueues or clears
    // would otherwise lock it twice. What a callback enqueues lands in the now empty queue and
    // waits for the next run.
    for (CallbackObject& entry : batch) {
        if (!entry.HasCallback()) continue;
        // The try sits inside the loop, so an exception ends one entry and not the batch.
        try {
            entry.Invoke();
        } catch (...) {
            common::logging::Logger::LogException(std::current_exception(), {}, common::logging::LogLevel::ERROR,
                                                  "RunQueuedCallbacks");
        }
    }
}

void CallbackQueue::ClearQueuedCallbacks() {
    std::vector<CallbackObject> dropped;  // destroyed outside the lock
    State& state = Queue();
    std::lock_guard lock(state.lock);
    dropped.swap(state.queue);
}

}  // namespace client_data::callbacks

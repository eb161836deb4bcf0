/*
 * Passes the three static calls to one Binding for the queue type, so that Post and Bound see what
 * Bind has stored.
 */
#include "game/framework/core/app_events/main_thread_dispatcher.h"

#include <utility>

#include "common/singleton/binding.h"

namespace game::framework::core::app_events {

using engine::MainThreadQueue;
using Queues = common::singleton::Binding<MainThreadQueue>;

bool MainThreadDispatcher::Post(std::function<void()> job) {
    // Keeps a reference of its own, so the queue outlives this call even if the main thread
    // unbinds it meanwhile.
    const std::shared_ptr<MainThreadQueue> queue = Queues::Get();
    return queue != nullptr && queue->Post(std::move(job));
}

std::shared_ptr<MainThreadQueue> MainThreadDispatcher::Bind(std::shared_ptr<MainThreadQueue> queue) {
    return Queues::Bind(std::move(queue));
}

std::shared_ptr<MainThreadQueue> MainThreadDispatcher::Bound() { return Queues::Get(); }

}  // namespace game::framework::core::app_events

#pragma once
// MainThreadDispatcher: how code on other threads hands work to the main
// thread. It is the engine's main-thread queue (no second queue) under the
// name the client uses; the event manager binds its loop's queue while it is
// the instance.
//
//   MainThreadDispatcher::Post([weak] { if (auto view = weak.Get()) view->Refresh(); });

#include <functional>
#include <memory>

#include "engine/loop/main_thread_queue.h"

namespace game::framework::core::app_events {

class MainThreadDispatcher {
public:
    MainThreadDispatcher() = delete;

    // Any thread. Queues `job` for the main thread, where it runs early in the
    // next frame, after the jobs posted before it. Answers false, and drops the
    // job, when no queue is bound or its loop is gone.
    static bool Post(std::function<void()> job);

    // Binds the queue of the app's frame loop (none unbinds); answers what was
    // bound before.
    static std::shared_ptr<engine::MainThreadQueue> Bind(
        std::shared_ptr<engine::MainThreadQueue> queue);
    // The bound queue; none when nothing is bound.
    static std::shared_ptr<engine::MainThreadQueue> Bound();
};

}  // namespace game::framework::core::app_events

/*
 * Drives the data layer from the frame loop: RunFrame decides by the monotonic clock whether to
 * Tick, then delivers the request tracking events in every frame. The queues it empties are shared
 * static ones; the pump itself keeps only its status step, interval and last tick time.
 */
#include "client_data/pump/data_layer_pump.h"

#include <cstdint>
#include <memory>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/task_queue/task_queue.h"
#include "client_data/tracker/request_tracker.h"
#include "platform/time/clock.h"

namespace client_data::pump {

using callbacks::CallbackQueue;
using events::SubscribableEventManager;
using task_queue::TaskQueue;
using task_queue::TaskQueueEntryBase;
using task_queue::TaskQueueEntryState;

void DataLayerPump::Tick() {
    // Runs before the task queue, so it does not see callbacks queued later in this tick.
    if (statusStep_ && !statusStep_(CallbackQueue::GetRequestStatuses())) return;
    RunTaskQueue();
    tracker::RequestTracker::RemoveTimeoutRequests();
    CallbackQueue::RunQueuedCallbacks();
    SubscribableEventManager::TriggerQueuedEvents();
}

void DataLayerPump::AfterFrame() {
    SubscribableEventManager::OnRequestTriggered().TriggerQueuedEvents();
    SubscribableEventManager::OnRequestFinished().TriggerQueuedEvents();
    SubscribableEventManager::OnRequestTimeout().TriggerQueuedEvents();
}

void DataLayerPump::RunFrame() {
    const platform::time::TimeSpan now = platform::time::CurrentClock().Monotonic();
    // With a 100 ms interval, a frame 250 ms after the last tick ticks once, and the next tick is
    // due 100 ms after that frame.
    if (!lastTick_.has_value() || now - *lastTick_ >= tickInterval_) {
        // From now, not from when the tick was due: a long frame gives one tick.
        lastTick_ = now;
        Tick();
    }
    AfterFrame();
}

void DataLayerPump::RunTaskQueue() {
    TaskQueueEntryState state;
    std::shared_ptr<TaskQueueEntryBase> head;
    std::int32_t remaining;
    // A finished head matches neither test below, so the loop asks for the next one.
    while (TaskQueue::TryGetNext(state, head, remaining)) {
        if (state == TaskQueueEntryState::STARTED) return;
        if (state == TaskQueueEntryState::CREATED) {
            head->Start();
            return;
        }
    }
}

}  // namespace client_data::pump

#pragma once
// Counts the deliveries of one of the data layer's no-argument events
// (OnUserUpdated, OnTutorialRefresh, ...) while it lives. Deliveries happen
// where the event's queue is delivered (the pump's tick, or
// SubscribableEventManager::TriggerQueuedEvents); a raise made before the
// counter existed is not counted.

#include <atomic>
#include <memory>

#include "client_data/events/subscribable_event.h"

namespace test_kit::client_data {

class EventCounter {
public:
    explicit EventCounter(::client_data::events::SubscribableEvent<>& event) : event_(event) {
        event_.Subscribe(sink_, &Sink::On);
    }
    ~EventCounter() { event_.Desubscribe(sink_, &Sink::On); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count() const { return sink_->count.load(); }

private:
    struct Sink {
        void On() { ++count; }
        std::atomic<int> count{0};
    };

    ::client_data::events::SubscribableEvent<>& event_;
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace test_kit::client_data

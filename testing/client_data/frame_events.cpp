/*
 * Turns the deliveries of three request events into text lines, kept in order of arrival in one
 * sink. The constructor subscribes the sink's handlers and the destructor desubscribes the same
 * pairs; in between, Deliver flushes the event queues into the sink and takes out the lines.
 */
#include "testing/client_data/frame_events.h"

#include <utility>

#include "client_data/events/subscribable_event_manager.h"

namespace test_kit::client_data {

namespace {

using ::client_data::events::SubscribableEventManager;

const char* FlagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

void FrameEventRecorder::Sink::OnTriggered(const std::string& name, const bool& discrete) {
    std::lock_guard lock(mutex);
    lines.push_back("triggered " + name + " " + FlagText(discrete));
}

void FrameEventRecorder::Sink::OnFinished(const bool& discrete) {
    std::lock_guard lock(mutex);
    lines.push_back(std::string("finished ") + FlagText(discrete));
}

void FrameEventRecorder::Sink::OnTimeout() {
    std::lock_guard lock(mutex);
    lines.push_back("timeout");
}

FrameEventRecorder::FrameEventRecorder() : sink_(std::make_shared<Sink>()) {
    SubscribableEventManager::OnRequestTriggered().Subscribe(sink_, &Sink::OnTriggered);
    SubscribableEventManager::OnRequestFinished().Subscribe(sink_, &Sink::OnFinished);
    SubscribableEventManager::OnRequestTimeout().Subscribe(sink_, &Sink::OnTimeout);
}

FrameEventRecorder::~FrameEventRecorder() {
    SubscribableEventManager::OnRequestTriggered().Desubscribe(sink_, &Sink::OnTriggered);
    SubscribableEventManager::OnRequestFinished().Desubscribe(sink_, &Sink::OnFinished);
    SubscribableEventManager::OnRequestTimeout().Desubscribe(sink_, &Sink::OnTimeout);
}

std::vector<std::string> FrameEventRecorder::Deliver() {
    SubscribableEventManager::OnRequestTriggered().TriggerQueuedEvents();
    SubscribableEventManager::OnRequestFinished().TriggerQueuedEvents();
    SubscribableEventManager::OnRequestTimeout().TriggerQueuedEvents();
    // Locked only after the three flushes, because handlers running inside them take this same
    // non-recursive mutex.
    std::lock_guard lock(sink_->mutex);
    // Leaves an empty list behind, so the next call starts afresh.
    return std::exchange(sink_->lines, {});
}

}  // namespace test_kit::client_data

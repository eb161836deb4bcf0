/*
 * Keeps one process-wide list of running requests behind a lock and turns its changes into queued
 * events. Starts append and finishes erase, but the indicator hears of it only when the list stops
 * being empty, when its oldest record leaves while others remain, or when it becomes empty. The
 * time-out pass walks the same list and sends expired records through the ordinary finish, so the
 * indicator follows both ways out alike. The limit itself is an atomic outside the lock.
 */
#include "client_data/tracker/request_tracker.h"
#include "client_data/tracker/running_requests.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "common/logging/logger.h"
#include "platform/time/clock.h"
#include "platform/time/date_text.h"

namespace client_data::tracker {

namespace {

using client_data::events::SubscribableEventManager;

struct TrackerState {
    // Re-entrant: RemoveTimeoutRequests finishes records while holding it.
    std::recursive_mutex mutex;
    std::vector<RequestTracker::Request> requests;  // oldest first
};

TrackerState& State() {
    static TrackerState* state = new TrackerState;  // outlives every worker
    return *state;
}

std::atomic<float> g_timeoutSeconds{RequestTracker::DEFAULT_TIMEOUT_SECONDS};

}  // namespace

RequestTracker::Request::Request(std::string name, std::string id)
    : Name(std::move(name)),
      ID(std::move(id)),
      StartTime(platform::time::CurrentClock().UtcNow()),
      MonotonicStartTime(platform::time::CurrentClock().Monotonic()) {}

std::size_t RequestTracker::Request::GetHashCode() const noexcept {
    return std::hash<std::string>{}(Name) ^ std::hash<std::string>{}(ID);
}

std::size_t RunningRequestCount() {
    TrackerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.requests.size();
}

void RequestTracker::TriggerRequest(std::string_view name, std::string_view id, bool isDiscrete) {
    TrackerState& state = State();
    std::lock_guard lock(state.mutex);
    state.requests.emplace_back(std::string(name), std::string(id));
    if (state.requests.size() == 1) {
        SubscribableEventManager::OnRequestFinished().RemoveUntriggeredEvents();
        SubscribableEventManager::OnRequestTriggered().TriggerEvent(std::string(name), isDiscrete);
    }
}

void RequestTracker::FinishRequest(std::string_view name, std::string_view id, bool isDiscrete) {
    FinishRequest(Request(std::string(name), std::string(id)), isDiscrete);
}

void RequestTracker::FinishRequest(const Request& request, bool isDiscrete) {
    TrackerState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<Request>& requests = state.requests;
    if (requests.empty()) return;
    // Runs before the erase, while the successor is still at index 1. With A, B and C running,
    // finishing A announces B, whereas finishing B or C announces nothing.
    if (requests.size() > 1 && requests.front() == request) {
        SubscribableEventManager::OnRequestFinished().RemoveUntriggeredEvents();
        SubscribableEventManager::OnRequestTriggered().TriggerEvent(requests[1].Name, isDiscrete);
    }
    const auto found = std::find(requests.begin(), requests.end(), request);
    if (found != requests.end()) requests.erase(found);
    if (requests.empty()) {
        SubscribableEventManager::OnRequestTriggered().RemoveUntriggeredEvents();
        SubscribableEventManager::OnRequestFinished().TriggerEvent(isDiscrete);
    }
}

void RequestTracker::RemoveTimeoutRequests() {
    TrackerState& state = State();
    std::lock_guard lock(state.mutex);
    // Read once, so a limit changed during the pass counts from the next pass on.
    const double timeout = static_cast<double>(TimeoutSeconds());
    // Each finish removes one record at most, so index i - 1 is always inside
    // the list; with equal twins the newer one moves down and is seen again.
    for (std::size_t i = state.requests.size(); i-- > 0;) {
        const platform::time::TimeSpan age =
            platform::time::CurrentClock().Monotonic() - state.requests[i].MonotonicStartTime;
        // An age equal to the limit stays: at 20 s, a record aged 20.0 s is kept and one aged 20.5
        // s goes. A NaN limit drops nothing.
        if (!(age.TotalSeconds() > timeout)) continue;
        // A copy, because the finish erases from the vector while the warning still needs the
        // name, ID and start time.
        const Request timedOut = state.requests[i];
        SubscribableEventManager::OnRequestTimeout().TriggerEvent();
        FinishRequest(timedOut, false);
        std::string warning = timedOut.Name;
        warning += " request with ID ";
        warning += timedOut.ID;
        warning += " started at ";
        platform::time::AppendLongTime(warning, timedOut.StartTime);
        warning += " timed out";
        common::logging::Logger::LogWarning(warning);
    }
}

// Relaxed order is enough, as no other data is published together with this value.
float RequestTracker::TimeoutSeconds() noexcept { return g_timeoutSeconds.load(std::memory_order_relaxed); }

void RequestTracker::SetTimeoutSeconds(float seconds) noexcept {
    g_timeoutSeconds.store(seconds, std::memory_order_relaxed);
}

}  // namespace client_data::tracker

#pragma once
// The data-layer requests running now, oldest first: they drive the loading
// indicator through OnRequestTriggered and OnRequestFinished and are dropped,
// with OnRequestTimeout, once older than TimeoutSeconds. A time-out only
// forgets the record; the request itself runs on.
//
// Any thread may call every operation. The tracker's lock is re-entrant and
// is taken before an event's own lock, never after it; the events only queue,
// so no subscriber runs under it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::tracker {

class RequestTracker {
public:
    // One tracked request. Records of equal Name and ID are interchangeable:
    // equality and hash ignore the times.
    struct Request {
        // Stamps both start times with CurrentClock() now.
        Request(std::string name, std::string id);

        std::string Name;
        std::string ID;
        // The UTC time it was made, for the time-out warning.
        platform::time::DateTime StartTime;
        // The monotonic time it was made, for the age test: a change of the
        // device clock neither times requests out at once nor keeps them.
        platform::time::TimeSpan MonotonicStartTime;

        friend bool operator==(const Request& a, const Request& b) noexcept {
            return a.Name == b.Name && a.ID == b.ID;
        }
        std::size_t GetHashCode() const noexcept;
    };

    RequestTracker() = delete;

    static constexpr float DEFAULT_TIMEOUT_SECONDS = 20.0f;

    // Appends a record; the first one raises OnRequestTriggered (name, flag)
    // after dropping the undelivered OnRequestFinished deliveries.
    static void TriggerRequest(std::string_view name, std::string_view id, bool isDiscrete);
    // Removes the first record equal to (name, id); nothing when none is.
    // The oldest finishing while others remain raises OnRequestTriggered with
    // the next one's name; the last raises OnRequestFinished, each after
    // dropping the undelivered deliveries of the other.
    static void FinishRequest(std::string_view name, std::string_view id, bool isDiscrete);
    static void FinishRequest(const Request& request, bool isDiscrete);
    // Drops every record whose monotonic age is strictly above
    // TimeoutSeconds, newest first, each with OnRequestTimeout, a finish that
    // reports "not discrete" and a warning line.
    static void RemoveTimeoutRequests();

    static float TimeoutSeconds() noexcept;
    static void SetTimeoutSeconds(float seconds) noexcept;
};

}  // namespace client_data::tracker

template <>
struct std::hash<client_data::tracker::RequestTracker::Request> {
    std::size_t operator()(const client_data::tracker::RequestTracker::Request& request) const noexcept {
        return request.GetHashCode();
    }
};

#pragma once
// The main thread's pump of the data layer. A windowed client's frame loop and
// a headless test drive it alike: RunFrame once per frame.
//
// Not thread-safe: one thread, the main thread, drives it. Every callback and
// every queued event handler runs inside its calls.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/time/time_span.h"

namespace client_data::pump {

class DataLayerPump {
public:
    // Receives the statuses of the queued callbacks, oldest first, and answers
    // whether the tick goes on (the client services end it on 426 and 503).
    using StatusStep = std::function<bool(const std::vector<network::core::status::RequestStatus>&)>;

    static constexpr platform::time::TimeSpan DEFAULT_TICK_INTERVAL =
        platform::time::TimeSpan(100 * platform::time::TimeSpan::kTicksPerMillisecond);

    // Installs the status step; an empty one removes it.
    void SetStatusStep(StatusStep statusStep) { statusStep_ = std::move(statusStep); }
    // The least time between two ticks of RunFrame.
    platform::time::TimeSpan TickInterval() const noexcept { return tickInterval_; }
    void SetTickInterval(platform::time::TimeSpan interval) noexcept { tickInterval_ = interval; }

    // One network tick: the status step, then the task queue, the request
    // time-outs, the queued callbacks and the queued global events. A status
    // step that answers false ends the tick before the task queue.
    void Tick();
    // Delivers OnRequestTriggered, OnRequestFinished and OnRequestTimeout, in
    // that order.
    void AfterFrame();
    // Once per frame: ticks when the interval has passed since the last tick
    // on the monotonic clock (the first call always ticks), at most once and
    // without catching up missed ticks; then AfterFrame.
    void RunFrame();

    // Advances the task queue: drops finished heads, stops at a started one,
    // starts a created one and stops.
    static void RunTaskQueue();

private:
    StatusStep statusStep_;
    platform::time::TimeSpan tickInterval_ = DEFAULT_TICK_INTERVAL;
    std::optional<platform::time::TimeSpan> lastTick_;
};

}  // namespace client_data::pump

#pragma once
// WaitForRequests: the recorder of one screen load. Every request that the
// scene's controllers start during the load (and from the callbacks of its
// answers) is counted on it and every answer recorded with its status; the
// shell's load routine waits on it as on an engine wait object (the engine
// asks KeepWaiting once per frame) and then reads FinishedSuccessfully.
//
// The wait ends once as many statuses are recorded as requests were started
// (or more), or 30 seconds after the last start or finish, on the device's
// local clock. A recorder is never reset: each load makes a new one, and
// answers that arrive after the wait still change its lists.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "network/core/status/request_status.h"
#include "engine/loop/routine.h"
#include "platform/time/date_time.h"

namespace game::framework::core::controllers {

using network::core::status::RequestStatus;

class WaitForRequests final : public engine::WaitObject {
public:
    // Seconds without a start or finish after which the wait gives up.
    static constexpr double TIMEOUT_SECONDS = 30.0;

    void RequestStarted();
    void RequestFinished(RequestStatus requestStatus);

    // True while the load is to be waited for.
    bool KeepWaiting() override;
    // Every started request finished, and all with success. True for a load
    // without requests.
    bool FinishedSuccessfully() const;

    std::int32_t TotalRequestCount() const noexcept { return totalRequestCount_; }
    const std::vector<RequestStatus>& FinishedRequestStatuses() const noexcept {
        return finishedRequestStatuses_;
    }

private:
    std::int64_t FinishedCount() const noexcept {
        return static_cast<std::int64_t>(finishedRequestStatuses_.size());
    }

    // The earliest time until the first start.
    platform::time::DateTime lastUpdateTime_ = platform::time::DateTime::MinValue();
    std::int32_t totalRequestCount_ = 0;
    std::vector<RequestStatus> finishedRequestStatuses_;
};

}  // namespace game::framework::core::controllers

/*
 * Starts raise a counter, finishes append a status, and both move the time from which the timeout
 * is measured.
 */
#include "game/framework/core/controllers/wait_for_requests.h"

#include <algorithm>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "platform/time/time_span.h"

namespace game::framework::core::controllers {

void WaitForRequests::RequestStarted() {
    lastUpdateTime_ = engine::FrameLoop::LocalNow();
    ++totalRequestCount_;
}

void WaitForRequests::RequestFinished(RequestStatus requestStatus) {
    lastUpdateTime_ = engine::FrameLoop::LocalNow();
    finishedRequestStatuses_.push_back(std::move(requestStatus));
}

bool WaitForRequests::KeepWaiting() {
    // Tested before the clock, so a recorder without starts (0 >= 0) ends at once, whatever its
    // initial time.
    if (FinishedCount() >= totalRequestCount_) return false;
    return engine::FrameLoop::LocalNow() <
           lastUpdateTime_ + platform::time::TimeSpan::FromSeconds(TIMEOUT_SECONDS);
}

bool WaitForRequests::FinishedSuccessfully() const {
    if (FinishedCount() < totalRequestCount_) return false;
    // The count check comes first because all_of sees recorded statuses only and would pass over
    // missing answers.
    return std::all_of(finishedRequestStatuses_.begin(), finishedRequestStatuses_.end(),
                       [](const RequestStatus& status) { return status.IsSuccess(); });
}

}  // namespace game::framework::core::controllers

#include "game/framework/core/requests/request_group.h"

#include <utility>

#include "common/containers/type_name.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "platform/text/format.h"

namespace game::framework::core::requests {

namespace {

std::string JoinedShortNames(const std::vector<const std::type_info*>& types) {
    std::string joined;
    for (const std::type_info* type : types) {
        if (!joined.empty()) joined += ',';
        joined += common::containers::TypeShortName(*type);
    }
    return joined;
}

std::string JoinedShortNames(const std::vector<std::any>& values) {
    std::string joined;
    for (const std::any& value : values) {
        if (!joined.empty()) joined += ',';
        joined += common::containers::BoxedTypeShortName(value);
    }
    return joined;
}

}  // namespace

void RequestGroup::StartRequestsBase(FinishCallback callback, bool handleResponseCode,
                                     bool returnResponseInCallback) {
    if (started_) return;
    // The owner may let go of the group from inside the start (from the
    // callback, OnFinished or OnStarted), with no answer callback left to
    // hold it.
    const std::shared_ptr<RequestGroup> self = shared_from_this();
    queueFinishedCallback_ = std::move(callback);
    started_ = true;
    handleResponseCode_ = handleResponseCode;
    returnResponseInCallback_ = returnResponseInCallback;
    finishedRequests_ = 0;
    // The starters run once; dropping them here also drops what they hold of
    // the request functions, which may hold this group's answer callbacks.
    const auto starters = std::move(groupedRequests_);
    groupedRequests_.clear();
    for (const auto& starter : starters) starter();
    // Each handler is raised once and let go of then: one that holds the group
    // would otherwise keep it alive.
    if (const auto onStarted = std::exchange(OnStarted, nullptr)) onStarted();
}

void RequestGroup::HandleResponse(std::int32_t requestIndex, RequestStatus requestStatus, std::any data) {
    RequestObject& entry = receivedObjects_.at(requestIndex);
    entry.receivedObject = std::move(data);
    entry.requestStatus = std::move(requestStatus);
    // Counting a repeated answer would finish the group before the others answered.
    if (answered_[static_cast<std::size_t>(requestIndex)]) return;
    answered_[static_cast<std::size_t>(requestIndex)] = true;
    ++finishedRequests_;
    if (static_cast<std::size_t>(finishedRequests_) >= receivedObjects_.size()) OnRequestGroupFinished();
}

void RequestGroup::OnRequestGroupFinished() {
    // Taken out, so that what the callback holds is released with the finish.
    const FinishCallback callback = std::move(queueFinishedCallback_);
    const RequestStatus combined = CombinedRequestStatus();
    const RequestStatus finished = handleResponseCode_ ? combined : RequestStatus::SUCCESS;
    if (handleResponseCode_ && !status_policy::HandleRequestStatus(combined, {})) {
        RaiseFinished(combined);
        return;
    }
    if (!callback.invoke) {
        RaiseFinished(finished);
        return;
    }

    std::vector<std::any> values;
    if (returnResponseInCallback_) {
        if (!handleResponseCode_) values.emplace_back(combined);
        for (const auto& [index, entry] : receivedObjects_) values.push_back(entry.receivedObject);
    }
    bool fits = values.size() == callback.fits.size();
    for (std::size_t i = 0; fits && i < values.size(); ++i) fits = callback.fits[i](values[i]);
    if (fits) {
        callback.invoke(values);
    } else {
        framework::core::debug::DebugWrapper::LogError(platform::text::Format(
            "RequestGroup inside {0} failed to invoke callback({1}) with parameters({2})", ownerName_,
            JoinedShortNames(callback.parameterTypes), JoinedShortNames(values)));
    }
    RaiseFinished(finished);
}

void RequestGroup::RaiseFinished(const RequestStatus& status) {
    if (const auto onFinished = std::exchange(OnFinished, nullptr)) onFinished(status);
}

RequestStatus RequestGroup::CombinedRequestStatus() const {
    RequestStatus combined = RequestStatus::SUCCESS;
    for (const auto& [index, entry] : receivedObjects_) {
        if (!entry.IsTolerated()) combined = combined + entry.requestStatus;
    }
    return combined;
}

void RequestGroup::RunMultiple(std::function<void()> callback,
                               std::vector<std::shared_ptr<RequestGroup>> requestGroups) {
    std::erase(requestGroups, nullptr);
    if (requestGroups.empty()) {
        if (callback) callback();
        return;
    }
    struct Progress {
        std::size_t finishedGroups = 0;
        bool finished = false;
    };
    auto counting = [progress = std::make_shared<Progress>(), total = requestGroups.size(),
                     callback = std::move(callback)] {
        if (progress->finished) return;
        if (++progress->finishedGroups == total) {
            if (callback) callback();
            progress->finished = true;
        }
    };
    for (const auto& group : requestGroups) group->StartRequestsWithoutResponse(counting);
}

}  // namespace game::framework::core::requests

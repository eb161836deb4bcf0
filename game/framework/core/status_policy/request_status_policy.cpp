/*
 * Routes a request's status to the bound policy or, when none is bound, to a local fallback. Both
 * overloads look the binding up anew on each call, so binding or unbinding a policy takes effect
 * with the next status.
 */
#include "game/framework/core/status_policy/request_status_policy.h"

#include <algorithm>
#include <utility>

#include "game/framework/core/debug/debug_wrapper.h"

namespace game::framework::core::status_policy {

namespace {
// Logs refused statuses only; a tolerated failure passes without a trace.
bool HandleUnbound(const RequestStatus& requestStatus, const std::vector<RequestStatusCode>& exceptions) {
    if (IsAccepted(requestStatus, exceptions)) return true;
    framework::core::debug::DebugWrapper::LogError("Request failed: " + requestStatus.ToString());
    return false;
}
}  // namespace

bool IsAccepted(const RequestStatus& requestStatus, const std::vector<RequestStatusCode>& exceptions) {
    // Success is tested first, so the exceptions matter only for a failed status.
    return requestStatus.IsSuccess() ||
           std::find(exceptions.begin(), exceptions.end(), requestStatus.Code()) != exceptions.end();
}

bool HandleRequestStatus(const RequestStatus& requestStatus,
                         const std::vector<RequestStatusCode>& exceptions) {
    const auto policy = RequestStatusPolicyBinding::Get();
    return policy ? policy->HandleRequestStatus(requestStatus, exceptions)
                  : HandleUnbound(requestStatus, exceptions);
}

bool HandleRequestStatus(const RequestStatus& requestStatus,
                         std::function<void()> instantCashExchangeCallback,
                         const std::vector<RequestStatusCode>& exceptions) {
    const auto policy = RequestStatusPolicyBinding::Get();
    // The exchange callback goes to a bound policy alone; the fallback drops it without running
    // it.
    return policy ? policy->HandleRequestStatus(requestStatus, std::move(instantCashExchangeCallback),
                                                exceptions)
                  : HandleUnbound(requestStatus, exceptions);
}

}  // namespace game::framework::core::status_policy

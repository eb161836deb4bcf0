#pragma once
// The seam to the central status policy. The policy belongs to the network
// manager, which sits above the screen framework and binds itself here when
// it starts; the framework asks through HandleRequestStatus below.

#include <functional>
#include <vector>

#include "common/singleton/binding.h"
#include "network/core/status/request_status.h"

namespace game::framework::core::status_policy {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

class RequestStatusPolicy {
public:
    virtual ~RequestStatusPolicy() = default;

    // True when `requestStatus` succeeds or its code is one of `exceptions`.
    // Otherwise the policy logs it, tells the user where that applies, and
    // answers false.
    virtual bool HandleRequestStatus(const RequestStatus& requestStatus,
                                     const std::vector<RequestStatusCode>& exceptions) = 0;
    // The same; `instantCashExchangeCallback` is the step that the currency
    // popup repeats after an instant currency exchange.
    virtual bool HandleRequestStatus(const RequestStatus& requestStatus,
                                     std::function<void()> instantCashExchangeCallback,
                                     const std::vector<RequestStatusCode>& exceptions) = 0;
};

using RequestStatusPolicyBinding = common::singleton::Binding<RequestStatusPolicy>;

// Success, or a code among `exceptions`.
bool IsAccepted(const RequestStatus& requestStatus, const std::vector<RequestStatusCode>& exceptions);

// Through the bound policy. Without one, the plain rule: IsAccepted, and a
// refused status is logged as an error ("Request failed: <status>").
bool HandleRequestStatus(const RequestStatus& requestStatus,
                         const std::vector<RequestStatusCode>& exceptions);
bool HandleRequestStatus(const RequestStatus& requestStatus,
                         std::function<void()> instantCashExchangeCallback,
                         const std::vector<RequestStatusCode>& exceptions);

}  // namespace game::framework::core::status_policy

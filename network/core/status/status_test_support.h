#pragma once
// Helpers the status tests share.

#include "network/core/status/request_status.h"

namespace network::core::status::test_support {

// The status of a raw code, as the tables write it.
inline RequestStatus S(int code) { return RequestStatus(static_cast<RequestStatusCode>(code)); }

}  // namespace network::core::status::test_support

#pragma once
// The loopback service that the default routings address, one per process.
// A default routing chooses its host once per process, so tests that reach
// the default routings and run one after another in one process (run
// together, or repeated) must all meet the same double. The first call
// points KLD_PROD_CLUSTER_URI at it, so it must come before any default
// routing is read; every call resets it (no routes, no recorded requests).

#include <string_view>
#include <vector>

#include "testing/http/service_double.h"

namespace test_kit::routing {

http::ServiceDouble& DefaultRoutingService();

// The requests `service` read at `path` (the target without its query), in order.
std::vector<http::RecordedRequest> RequestsAt(const http::ServiceDouble& service, std::string_view path);

}  // namespace test_kit::routing

// The club service's routing: every call's row and the paths of its
// one-id POSTs.

#include "network/routing/services/club_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"

namespace network::routing {
namespace {

namespace C = ::Message::Services::Club;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using Code = RequestStatusCode;

TEST(ClubRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<ClubRouting>(
        test_kit::routing::ClubRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

}  // namespace
}  // namespace network::routing

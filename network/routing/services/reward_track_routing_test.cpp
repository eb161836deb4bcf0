// The reward-track service's routing: every call's row, and the season-pass
// buy-out's bare database request.

#include "network/routing/services/reward_track_routing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace RT = ::Message::Services::RewardTrack;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using Code = RequestStatusCode;

TEST(RewardTrackRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<RewardTrackRouting>(
        test_kit::routing::RewardTrackRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

using RewardTrackRoutingTest = test_kit::routing::RoutingTest;

TEST_F(RewardTrackRoutingTest, TheBuyOutSendsTheBareDatabaseRequest) {
    service.SetDefault(Envelope(R"([{"id":"track-1"}])"));
    const RewardTrackRouting routing(communication);
    auto request = std::make_shared<core::message::NetworkDatabaseRequest>();
    request->Identifier = "track-1";
    const auto [status, track] = routing.BuyoutSeasonPassLevel(request)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(track, nullptr);
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 1u);
    // One object: the identifier and nothing the base does not carry.
    EXPECT_EQ(sent[0].body.rfind(R"({"c":[{"id":"track-1"}],)", 0), 0u) << sent[0].body;
}

}  // namespace
}  // namespace network::routing

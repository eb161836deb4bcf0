// The reward-track service's routing: every call's row, and the season-pass
// buy-out's bare database request.

#include "network/routing/services/reward_track_routing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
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
    using R = RewardTrackRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto track = ClassOf<RT::RewardTrackResponse>();
    const auto spinner = ClassOf<RT::RewardSpinnerResponse>();
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    const std::vector<ConformanceRow<R>> rows = {
        {"GetRewardTrack", call([](const R& r) { return r.GetRewardTrack(Ids({"r1", "r%2"})); }), "GET",
         "/api/rewardtrack/getrewardtrack/r1,r%252", none, B, ResultKind::Many, {}, true, true, true, nullptr, track},
        {"GetRewardTrackByOwner", call([](const R& r) { return r.GetRewardTrackByOwner(std::optional<std::string>("o1")); }),
         "GET", "/api/rewardtrack/getrewardtrackbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         track},
        {"BuyoutSeasonPassLevel",
         call([](const R& r) { return r.BuyoutSeasonPassLevel(std::make_shared<core::message::NetworkDatabaseRequest>()); }),
         "POST", "/api/rewardtrack/buyoutseasonpasslevel", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<core::message::NetworkDatabaseRequest>(), track},
        {"AbortRewardTrack",
         call([](const R& r) { return r.AbortRewardTrack(std::make_shared<RT::RewardTrackAbortPaymentRequest>()); }),
         "POST", "/api/rewardtrack/abortrewardtrack", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<RT::RewardTrackAbortPaymentRequest>(), track},
        {"GetManagerLevelProgress", call([](const R& r) { return r.GetManagerLevelProgress(Ids({"u1", "u2"})); }), "GET",
         "/api/rewardtrack/getmanagerlevelprogress/u1,u2", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<RT::ManagerLevelProgressResponse>()},
        {"ClaimReward", call([](const R& r) { return r.ClaimReward(std::make_shared<RT::RewardClaimRequest>()); }), "POST",
         "/api/rewardtrack/claimreward", 1, B, ResultKind::One, {Code::InsufficientSpace}, true, true, true,
         ClassOf<RT::RewardClaimRequest>(), ClassOf<RT::RewardClaimResponse>()},
        {"GetRewardSpinner", call([](const R& r) { return r.GetRewardSpinner(Ids({"s1"})); }), "GET",
         "/api/rewardtrack/getrewardspinner/s1", none, B, ResultKind::Many, {}, true, true, true, nullptr, spinner},
        {"GetRewardSpinnerByOwner", call([](const R& r) { return r.GetRewardSpinnerByOwner(Ids({"o 1"})); }), "GET",
         "/api/rewardtrack/getrewardspinnerbyowner/o%201", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         spinner},
        {"DebugResetRewardTrack", call([](const R& r) { return r.DebugResetRewardTrack("r1"); }), "POST",
         "/api/rewardtrack/debugresetrewardtrack/r1", none, B, ResultKind::One, {Code::NotFound}, true, true, true,
         nullptr, track},
        {"DebugResetRewardSpinner", call([](const R& r) { return r.DebugResetRewardSpinner("s,1"); }), "POST",
         "/api/rewardtrack/debugresetrewardspinner/s%2C1", none, B, ResultKind::One, {Code::NotFound}, true, true,
         true, nullptr, spinner},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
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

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
    using Row = ConformanceRow<ClubRouting>;
    const auto call = [](auto make) { return Invoke<ClubRouting>(make); };
    const auto club = ClassOf<C::ClubResponse>();
    const auto auction = ClassOf<C::PlayerTransferAuctionResponse>();
    const auto loan = ClassOf<C::PlayerTransferLoanResponse>();
    const auto bid = ClassOf<C::TransferPlaceBidResponse>();
    const std::vector<Code> money = {Code::InsufficientCash, Code::InsufficientCoins};
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    const std::vector<Row> rows = {
        // club and facilities
        {"GetClub", call([](const ClubRouting& r) { return r.GetClub(Ids({"a", "b"}), true); }), "GET",
         "/api/club/getclub/a,b?nomodifications=true", none, B, ResultKind::Many, {}, true, true, true, nullptr, club},
        {"StartFacilityUpgrade",
         call([](const ClubRouting& r) { return r.StartFacilityUpgrade(std::make_shared<C::UpgradeFacilityRequest>()); }),
         "POST", "/api/club/startfacilityupgrade", 1, B, ResultKind::One,
         {Code::AlreadyExists, Code::InsufficientSpace, Code::InsufficientCash, Code::InsufficientCoins}, true, true,
         true, ClassOf<C::UpgradeFacilityRequest>(), club},
        // 604 is a success code in the list.
        {"FinishFacilityUpgrade", call([](const ClubRouting& r) { return r.FinishFacilityUpgrade("c/1"); }), "POST",
         "/api/club/finishfacilityupgrade/c%2F1", none, B, ResultKind::One,
         {Code::NoChange, Code::InsufficientCash, Code::InsufficientCoins}, true, true, true, nullptr, club},
        {"ResetFacility",
         call([](const ClubRouting& r) { return r.ResetFacility(std::make_shared<C::FacilityLevelRequest>()); }), "POST",
         "/api/club/resetfacility", 1, B, ResultKind::One, {}, true, true, true, ClassOf<C::FacilityLevelRequest>(),
         club},
        {"RenameArena", call([](const ClubRouting& r) { return r.RenameArena(std::make_shared<C::ArenaRenameRequest>()); }),
         "POST", "/api/club/renamearena", 1, B, ResultKind::One,
         {Code::NoChange, Code::InsufficientCash, Code::InsufficientCoins, Code::HttpForbidden}, true, true, true,
         ClassOf<C::ArenaRenameRequest>(), club},
        {"PerformTraining",
         call([](const ClubRouting& r) { return r.PerformTraining(std::make_shared<C::TrainRequest>()); }), "POST",
         "/api/club/performtraining", 1, B, ResultKind::One, {}, true, true, true, ClassOf<C::TrainRequest>(),
         ClassOf<C::TrainResponse>()},
        // auctions
        {"GetPlayerAuction", call([](const ClubRouting& r) { return r.GetPlayerAuction(Ids({"u1", "u,2"})); }), "GET",
         "/api/club/getplayerauction/u1,u%2C2", none, B, ResultKind::Many, {}, true, true, true, nullptr, auction},
        {"GetPlayerAuctionByOwner",
         call([](const ClubRouting& r) { return r.GetPlayerAuctionByOwner(std::optional<std::string>("o1")); }), "GET",
         "/api/club/getplayerauctionbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr, auction},
        {"GetPlayerAuctionByBidder", call([](const ClubRouting& r) { return r.GetPlayerAuctionByBidder(Ids({"b1"})); }),
         "GET", "/api/club/getplayerauctionbybidder/b1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         auction},
        {"GetPlayerAuctionByFilter",
         call([](const ClubRouting& r) {
             return r.GetPlayerAuctionByFilter(std::make_shared<C::TransferFilterRequest>());
         }),
         "POST", "/api/club/getplayerauctionbyfilter", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<C::TransferFilterRequest>(), ClassOf<C::TransferFilterResponse>()},
        {"PlacePlayerAuctionBid",
         call([](const ClubRouting& r) {
             return r.PlacePlayerAuctionBid(std::make_shared<C::TransferPlaceBidRequest>());
         }),
         "POST", "/api/club/placeplayerauctionbid", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::TransferPlaceBidRequest>(), bid},
        {"BuyPlayerAuctionNow",
         call([](const ClubRouting& r) { return r.BuyPlayerAuctionNow(std::make_shared<C::TransferBuyNowRequest>()); }),
         "POST", "/api/club/buyplayerauctionnow", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::TransferBuyNowRequest>(), bid},
        {"CreatePlayerAuction",
         call([](const ClubRouting& r) {
             return r.CreatePlayerAuction(std::make_shared<C::PlayerTransferAuctionCreateRequest>());
         }),
         "POST", "/api/club/createplayerauction", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferAuctionCreateRequest>(), ClassOf<C::PlayerTransferAuctionCreateResponse>()},
        // loans
        {"GetPlayerLoan", call([](const ClubRouting& r) { return r.GetPlayerLoan(Ids({"l1", "l2"})); }), "GET",
         "/api/club/getplayerloan/l1,l2", none, B, ResultKind::Many, {}, true, true, true, nullptr, loan},
        {"GetPlayerLoanByOwner", call([](const ClubRouting& r) { return r.GetPlayerLoanByOwner(Ids({"o1"})); }), "GET",
         "/api/club/getplayerloanbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr, loan},
        {"SignPlayerLoan",
         call([](const ClubRouting& r) { return r.SignPlayerLoan(std::make_shared<C::PlayerTransferLoanSignRequest>()); }),
         "POST", "/api/club/signplayerloan", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferLoanSignRequest>(), ClassOf<C::PlayerTransferLoanSignResponse>()},
        {"CreatePlayerLoan",
         call([](const ClubRouting& r) {
             return r.CreatePlayerLoan(std::make_shared<C::PlayerTransferLoanCreateRequest>());
         }),
         "POST", "/api/club/createplayerloan", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferLoanCreateRequest>(), ClassOf<C::PlayerTransferLoanCreateResponse>()},
        {"DebugResetTraining", call([](const ClubRouting& r) { return r.DebugResetTraining("c1"); }), "POST",
         "/api/club/debugresettraining/c1", none, B, ResultKind::One, {}, true, true, true, nullptr, club},
    };
    test_kit::routing::CheckRoutingConformance<ClubRouting>(rows);
}

}  // namespace
}  // namespace network::routing

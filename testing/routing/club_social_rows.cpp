// The conformance rows of the club, social and social-league services.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/routing/conformance_rows.h"
#include "testing/routing/row_vocabulary.h"

namespace test_kit::routing {
using namespace rows;

std::vector<ConformanceRow<services::ClubRouting>> ClubRoutingRows(const SampleIds& ids) {
    namespace C = ::Message::Services::Club;
    using R = services::ClubRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto club = ClassOf<C::ClubResponse>();
    const auto auction = ClassOf<C::PlayerTransferAuctionResponse>();
    const auto loan = ClassOf<C::PlayerTransferLoanResponse>();
    const auto bid = ClassOf<C::TransferPlaceBidResponse>();
    const std::vector<Code> money = {Code::InsufficientCash, Code::InsufficientCoins};
    return {
        // club and facilities
        {"GetClub", call([ids](const R& r) { return r.GetClub(ids.List({"a", "b"}), true); }), "GET",
         "/api/club/getclub/" + ids.Path({"a", "b"}) + "?nomodifications=true", none, B, ResultKind::Many, {}, true,
         true, true, nullptr, club},
        {"StartFacilityUpgrade",
         call([](const R& r) { return r.StartFacilityUpgrade(std::make_shared<C::UpgradeFacilityRequest>()); }), "POST",
         "/api/club/startfacilityupgrade", 1, B, ResultKind::One,
         {Code::AlreadyExists, Code::InsufficientSpace, Code::InsufficientCash, Code::InsufficientCoins}, true, true,
         true, ClassOf<C::UpgradeFacilityRequest>(), club},
        // 604 is a success code in the list.
        {"FinishFacilityUpgrade", call([ids](const R& r) { return r.FinishFacilityUpgrade(ids("c/1")); }), "POST",
         "/api/club/finishfacilityupgrade/" + ids.Path("c/1"), none, B, ResultKind::One,
         {Code::NoChange, Code::InsufficientCash, Code::InsufficientCoins}, true, true, true, nullptr, club},
        {"ResetFacility", call([](const R& r) { return r.ResetFacility(std::make_shared<C::FacilityLevelRequest>()); }),
         "POST", "/api/club/resetfacility", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<C::FacilityLevelRequest>(), club},
        {"RenameArena", call([](const R& r) { return r.RenameArena(std::make_shared<C::ArenaRenameRequest>()); }), "POST",
         "/api/club/renamearena", 1, B, ResultKind::One,
         {Code::NoChange, Code::InsufficientCash, Code::InsufficientCoins, Code::HttpForbidden}, true, true, true,
         ClassOf<C::ArenaRenameRequest>(), club},
        {"PerformTraining", call([](const R& r) { return r.PerformTraining(std::make_shared<C::TrainRequest>()); }),
         "POST", "/api/club/performtraining", 1, B, ResultKind::One, {}, true, true, true, ClassOf<C::TrainRequest>(),
         ClassOf<C::TrainResponse>()},
        // auctions
        {"GetPlayerAuction", call([ids](const R& r) { return r.GetPlayerAuction(ids.List({"u1", "u,2"})); }), "GET",
         "/api/club/getplayerauction/" + ids.Path({"u1", "u,2"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, auction},
        {"GetPlayerAuctionByOwner", call([ids](const R& r) { return r.GetPlayerAuctionByOwner(ids.One("o1")); }), "GET",
         "/api/club/getplayerauctionbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, auction},
        {"GetPlayerAuctionByBidder", call([ids](const R& r) { return r.GetPlayerAuctionByBidder(ids.List({"b1"})); }),
         "GET", "/api/club/getplayerauctionbybidder/" + ids.Path("b1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, auction},
        {"GetPlayerAuctionByFilter",
         call([](const R& r) { return r.GetPlayerAuctionByFilter(std::make_shared<C::TransferFilterRequest>()); }),
         "POST", "/api/club/getplayerauctionbyfilter", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<C::TransferFilterRequest>(), ClassOf<C::TransferFilterResponse>()},
        {"PlacePlayerAuctionBid",
         call([](const R& r) { return r.PlacePlayerAuctionBid(std::make_shared<C::TransferPlaceBidRequest>()); }),
         "POST", "/api/club/placeplayerauctionbid", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::TransferPlaceBidRequest>(), bid},
        {"BuyPlayerAuctionNow",
         call([](const R& r) { return r.BuyPlayerAuctionNow(std::make_shared<C::TransferBuyNowRequest>()); }), "POST",
         "/api/club/buyplayerauctionnow", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::TransferBuyNowRequest>(), bid},
        {"CreatePlayerAuction",
         call([](const R& r) { return r.CreatePlayerAuction(std::make_shared<C::PlayerTransferAuctionCreateRequest>()); }),
         "POST", "/api/club/createplayerauction", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferAuctionCreateRequest>(), ClassOf<C::PlayerTransferAuctionCreateResponse>()},
        // loans
        {"GetPlayerLoan", call([ids](const R& r) { return r.GetPlayerLoan(ids.List({"l1", "l2"})); }), "GET",
         "/api/club/getplayerloan/" + ids.Path({"l1", "l2"}), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         loan},
        {"GetPlayerLoanByOwner", call([ids](const R& r) { return r.GetPlayerLoanByOwner(ids.List({"o1"})); }), "GET",
         "/api/club/getplayerloanbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         loan},
        {"SignPlayerLoan",
         call([](const R& r) { return r.SignPlayerLoan(std::make_shared<C::PlayerTransferLoanSignRequest>()); }), "POST",
         "/api/club/signplayerloan", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferLoanSignRequest>(), ClassOf<C::PlayerTransferLoanSignResponse>()},
        {"CreatePlayerLoan",
         call([](const R& r) { return r.CreatePlayerLoan(std::make_shared<C::PlayerTransferLoanCreateRequest>()); }),
         "POST", "/api/club/createplayerloan", 1, B, ResultKind::One, money, true, true, true,
         ClassOf<C::PlayerTransferLoanCreateRequest>(), ClassOf<C::PlayerTransferLoanCreateResponse>()},
        {"DebugResetTraining", call([ids](const R& r) { return r.DebugResetTraining(ids("c1")); }), "POST",
         "/api/club/debugresettraining/" + ids.Path("c1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         club},
    };
}

std::vector<ConformanceRow<services::SocialRouting>> SocialRoutingRows(const SampleIds& ids) {
    namespace S = ::Message::Services::Social;
    using R = services::SocialRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto message = ClassOf<S::ChatMessageResponse>();
    const auto decision = ClassOf<S::FriendRequestDecisionRequest>();
    return {
        // chats
        {"GetChat", call([ids](const R& r) { return r.GetChat(ids.List({"c1", "c2"})); }), "GET",
         "/api/social/getchat/" + ids.Path({"c1", "c2"}), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<S::ChatResponse>()},
        {"SendChatMessage",
         call([](const R& r) { return r.SendChatMessage(std::make_shared<S::ChatMessageCreateRequest>()); }), "POST",
         "/api/social/sendchatmessage", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<S::ChatMessageCreateRequest>(), message},
        {"UpdateChatMessage",
         call([](const R& r) { return r.UpdateChatMessage(std::make_shared<S::ChatMessageUpdateRequest>()); }), "PATCH",
         "/api/social/updatechatmessage", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<S::ChatMessageUpdateRequest>(), message},
        {"DeleteChatMessage", call([ids](const R& r) { return r.DeleteChatMessage(ids("m?1")); }), "DELETE",
         "/api/social/deletechatmessage/" + ids.Path("m?1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         message},
        {"GetChatHistory", call([](const R& r) { return r.GetChatHistory(std::make_shared<S::ChatHistoryRequest>()); }),
         "POST", "/api/social/getchathistory", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<S::ChatHistoryRequest>(), ClassOf<S::ChatHistoryResponse>()},
        {"ChangeUserInChat", call([](const R& r) { return r.ChangeUserInChat(std::make_shared<S::ChatAndUserRequest>()); }),
         "PATCH", "/api/social/changeuserinchat", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<S::ChatAndUserRequest>()},
        // friends and friend requests
        {"GetFriendByUser", call([ids](const R& r) { return r.GetFriendByUser(ids.One("u1")); }), "GET",
         "/api/social/getfriendbyuser/" + ids.Path("u1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<S::FriendResponse>()},
        {"RemoveFriend", call([ids](const R& r) { return r.RemoveFriend(ids.List({"f1", "f/2"})); }), "DELETE",
         "/api/social/removefriend/" + ids.Path({"f1", "f/2"}), none, B, ResultKind::Status},
        {"GetFriendRequestByUser",
         call([ids](const R& r) { return r.GetFriendRequestByUser(ids.List({"u1"}), true, true); }), "GET",
         "/api/social/getfriendrequestbyuser/" + ids.Path("u1") + "?incomingrequests=true&outgoingrequests=true", none,
         B, ResultKind::Many, {}, true, true, true, nullptr, ClassOf<S::FriendRequestResponse>()},
        {"CreateFriendRequest",
         call([](const R& r) {
             auto requests = std::make_shared<std::list<std::shared_ptr<S::FriendRequestCreateRequest>>>();
             requests->push_back(std::make_shared<S::FriendRequestCreateRequest>());
             requests->push_back(std::make_shared<S::FriendRequestCreateRequest>());
             return r.CreateFriendRequest(requests);
         }),
         "POST", "/api/social/createfriendrequest", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<S::FriendRequestCreateRequest>(), ClassOf<S::FriendRequestResponse>()},
        {"RemoveFriendRequest", call([ids](const R& r) { return r.RemoveFriendRequest(ids.List({"q1"})); }), "DELETE",
         "/api/social/removefriendrequest/" + ids.Path("q1"), none, B, ResultKind::Status},
        {"RespondToFriendRequest",
         call([](const R& r) { return r.RespondToFriendRequest(std::make_shared<S::FriendRequestDecisionRequest>()); }),
         "POST", "/api/social/respondtofriendrequest", 1, B, ResultKind::Status, {}, true, true, true, decision},
        // friend match requests
        {"GetFriendMatchRequestByUser",
         call([ids](const R& r) { return r.GetFriendMatchRequestByUser(ids.List({"u1", "u2"}), false, true); }), "GET",
         "/api/social/getfriendmatchrequestbyuser/" + ids.Path({"u1", "u2"}) + "?outgoingrequests=true", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, ClassOf<S::FriendMatchRequestResponse>()},
        {"CreateFriendMatchRequest",
         call([](const R& r) {
             return r.CreateFriendMatchRequest(std::make_shared<S::FriendMatchRequestCreateRequest>());
         }),
         "POST", "/api/social/createfriendmatchrequest", 1, B, ResultKind::Many, {Code::InsufficientCoins}, true, true,
         true, ClassOf<S::FriendMatchRequestCreateRequest>(), ClassOf<S::FriendMatchRequestResponse>()},
        {"RemoveFriendMatchRequest", call([ids](const R& r) { return r.RemoveFriendMatchRequest(ids.One("x1")); }),
         "DELETE", "/api/social/removefriendmatchrequest/" + ids.Path("x1"), none, B, ResultKind::Status},
        {"RespondToFriendMatchRequest",
         call([](const R& r) {
             return r.RespondToFriendMatchRequest(std::make_shared<S::FriendRequestDecisionRequest>());
         }),
         "POST", "/api/social/respondtofriendmatchrequest", 1, B, ResultKind::Status, {Code::InsufficientCoins}, true,
         true, true, decision},
    };
}

std::vector<ConformanceRow<services::SocialLeagueRouting>> SocialLeagueRoutingRows(const SampleIds& ids) {
    namespace L = ::Message::Services::SocialLeague;
    using R = services::SocialLeagueRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto group = ClassOf<L::SocialGroupResponse>();
    const auto invite = ClassOf<L::SocialGroupInviteResponse>();
    const auto summary = ClassOf<L::SocialLeagueSummaryResponse>();
    const auto member = ClassOf<L::SocialGroupAndUserRequest>();
    return {
        {"GetSocialGroupUser", call([ids](const R& r) { return r.GetSocialGroupUser(ids.List({"u1", "u2"})); }), "GET",
         "/api/socialleague/getsocialgroupuser/" + ids.Path({"u1", "u2"}), none, B, ResultKind::Many, {}, true, true,
         true, nullptr, ClassOf<L::SocialGroupUserResponse>()},
        {"GetSocialGroup", call([ids](const R& r) { return r.GetSocialGroup(ids.One("g1")); }), "GET",
         "/api/socialleague/getsocialgroup/" + ids.Path("g1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         group},
        {"GetSocialGroupByUser", call([ids](const R& r) { return r.GetSocialGroupByUser(ids.List({"u1"})); }), "GET",
         "/api/socialleague/getsocialgroupbyuser/" + ids.Path("u1"), none, B, ResultKind::Many, {Code::NotFound}, true,
         true, true, nullptr, group},
        {"GetSocialGroupRecommendByUser",
         call([ids](const R& r) { return r.GetSocialGroupRecommendByUser(ids.List({"u1"}), 5); }), "GET",
         "/api/socialleague/getsocialgrouprecommendbyuser/" + ids.Path("u1") + "?maxcount=5", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, group},
        {"SearchSocialGroupByName", call([](const R& r) { return r.SearchSocialGroupByName("club name", 0); }), "GET",
         "/api/socialleague/searchsocialgroupbyname/club%20name", none, B, ResultKind::Many, {}, true, true, true,
         nullptr, group},
        {"CreateSocialGroup",
         call([](const R& r) { return r.CreateSocialGroup(std::make_shared<L::SocialGroupCreateRequest>()); }), "POST",
         "/api/socialleague/createsocialgroup", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<L::SocialGroupCreateRequest>(), group},
        {"RemoveUserFromSocialGroup",
         call([](const R& r) { return r.RemoveUserFromSocialGroup(std::make_shared<L::SocialGroupAndUserRequest>()); }),
         "DELETE", "/api/socialleague/removeuserfromsocialgroup", 1, B, ResultKind::One, {}, true, true, true, member,
         group},
        {"PatchSocialGroup",
         call([](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<L::SocialGroupUpdateRequest>>>();
             requests->push_back(std::make_shared<L::SocialGroupUpdateRequest>());
             requests->push_back(std::make_shared<L::SocialGroupUpdateRequest>());
             return r.PatchSocialGroup(requests);
         }),
         "PATCH", "/api/socialleague/patchsocialgroup", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<L::SocialGroupUpdateRequest>(), group},
        {"SetSocialGroupAdmin",
         call([](const R& r) { return r.SetSocialGroupAdmin(std::make_shared<L::SocialGroupAdminSetRequest>()); }),
         "PATCH", "/api/socialleague/setsocialgroupadmin", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<L::SocialGroupAdminSetRequest>(), group},
        {"JoinSocialGroup",
         call([](const R& r) { return r.JoinSocialGroup(std::make_shared<L::SocialGroupAndUserRequest>()); }), "POST",
         "/api/socialleague/joinsocialgroup", 1, B, ResultKind::One, {}, true, true, true, member, group},
        {"GetSocialGroupInviteByUser",
         call([ids](const R& r) { return r.GetSocialGroupInviteByUser(ids.List({"u1"}), true, false); }), "GET",
         "/api/socialleague/getsocialgroupinvitebyuser/" + ids.Path("u1") + "?incomingrequests=true", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, invite},
        {"CreateSocialGroupInvite",
         call([](const R& r) { return r.CreateSocialGroupInvite(std::make_shared<L::SocialGroupInviteCreateRequest>()); }),
         "POST", "/api/socialleague/createsocialgroupinvite", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<L::SocialGroupInviteCreateRequest>(), invite},
        {"RemoveSocialGroupInvite", call([ids](const R& r) { return r.RemoveSocialGroupInvite(ids.List({"i1", "i2"})); }),
         "DELETE", "/api/socialleague/removesocialgroupinvite/" + ids.Path({"i1", "i2"}), none, B, ResultKind::Status},
        {"RespondToSocialGroupInvite",
         call([](const R& r) {
             return r.RespondToSocialGroupInvite(std::make_shared<::Message::Services::Social::FriendRequestDecisionRequest>());
         }),
         "POST", "/api/socialleague/respondtosocialgroupinvite", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<::Message::Services::Social::FriendRequestDecisionRequest>()},
        {"ClaimSocialLeaguePack", call([ids](const R& r) { return r.ClaimSocialLeaguePack(ids("su1")); }), "POST",
         "/api/socialleague/claimsocialleaguepack/" + ids.Path("su1"), none, B, ResultKind::One,
         {Code::InsufficientSpace}, true, true, true, nullptr,
         ClassOf<::Message::Services::InventoryItem::PackOpenResponse>()},
        {"GetSocialLeagueSummary",
         call([](const R& r) {
             return r.GetSocialLeagueSummary(std::make_shared<::Message::Services::Match::SeasonMatchesRequest>());
         }),
         "POST", "/api/socialleague/getsocialleaguesummary", 1, B, ResultKind::Many, {Code::NotFound}, true, true, true,
         ClassOf<::Message::Services::Match::SeasonMatchesRequest>(), summary},
        {"GetSocialLeagueSummaryByGroup", call([ids](const R& r) { return r.GetSocialLeagueSummaryByGroup(ids("g1")); }),
         "GET", "/api/socialleague/getsocialleaguesummarybygroup/" + ids.Path("g1"), none, B, ResultKind::Many, {},
         true, true, true, nullptr, summary},
    };
}

}  // namespace test_kit::routing

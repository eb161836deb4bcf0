// The social service's routing: every call's row, and 703 expected by the
// friend-match calls alone.

#include "network/routing/services/social_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace network::routing {
namespace {

namespace S = ::Message::Services::Social;
using test_kit::http::Reply;
using test_kit::http::ServiceDouble;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Ids;
using test_kit::routing::FakeAccessTokenSource;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using common::logging::LogLevel;
using Code = RequestStatusCode;
using Row = ConformanceRow<SocialRouting>;

std::vector<Row> Rows() {
    const auto call = [](auto make) { return Invoke<SocialRouting>(make); };
    const auto message = ClassOf<S::ChatMessageResponse>();
    const auto decision = ClassOf<S::FriendRequestDecisionRequest>();
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    return {
        // chats
        {"GetChat", call([](const SocialRouting& r) { return r.GetChat(Ids({"c1", "c2"})); }), "GET",
         "/api/social/getchat/c1,c2", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<S::ChatResponse>()},
        {"SendChatMessage",
         call([](const SocialRouting& r) { return r.SendChatMessage(std::make_shared<S::ChatMessageCreateRequest>()); }),
         "POST", "/api/social/sendchatmessage", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<S::ChatMessageCreateRequest>(), message},
        {"UpdateChatMessage",
         call([](const SocialRouting& r) { return r.UpdateChatMessage(std::make_shared<S::ChatMessageUpdateRequest>()); }),
         "PATCH", "/api/social/updatechatmessage", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<S::ChatMessageUpdateRequest>(), message},
        {"DeleteChatMessage", call([](const SocialRouting& r) { return r.DeleteChatMessage("m?1"); }), "DELETE",
         "/api/social/deletechatmessage/m%3F1", none, B, ResultKind::One, {}, true, true, true, nullptr, message},
        {"GetChatHistory",
         call([](const SocialRouting& r) { return r.GetChatHistory(std::make_shared<S::ChatHistoryRequest>()); }), "POST",
         "/api/social/getchathistory", 1, B, ResultKind::One, {}, true, true, true, ClassOf<S::ChatHistoryRequest>(),
         ClassOf<S::ChatHistoryResponse>()},
        {"ChangeUserInChat",
         call([](const SocialRouting& r) { return r.ChangeUserInChat(std::make_shared<S::ChatAndUserRequest>()); }),
         "PATCH", "/api/social/changeuserinchat", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<S::ChatAndUserRequest>()},
        // friends and friend requests
        {"GetFriendByUser", call([](const SocialRouting& r) { return r.GetFriendByUser(std::optional<std::string>("u1")); }),
         "GET", "/api/social/getfriendbyuser/u1", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<S::FriendResponse>()},
        {"RemoveFriend", call([](const SocialRouting& r) { return r.RemoveFriend(Ids({"f1", "f/2"})); }), "DELETE",
         "/api/social/removefriend/f1,f%2F2", none, B, ResultKind::Status},
        {"GetFriendRequestByUser",
         call([](const SocialRouting& r) { return r.GetFriendRequestByUser(Ids({"u1"}), true, true); }), "GET",
         "/api/social/getfriendrequestbyuser/u1?incomingrequests=true&outgoingrequests=true", none, B, ResultKind::Many,
         {}, true, true, true, nullptr, ClassOf<S::FriendRequestResponse>()},
        {"CreateFriendRequest",
         call([](const SocialRouting& r) {
             auto requests = std::make_shared<std::list<std::shared_ptr<S::FriendRequestCreateRequest>>>();
             requests->push_back(std::make_shared<S::FriendRequestCreateRequest>());
             requests->push_back(std::make_shared<S::FriendRequestCreateRequest>());
             return r.CreateFriendRequest(requests);
         }),
         "POST", "/api/social/createfriendrequest", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<S::FriendRequestCreateRequest>(), ClassOf<S::FriendRequestResponse>()},
        {"RemoveFriendRequest", call([](const SocialRouting& r) { return r.RemoveFriendRequest(Ids({"q1"})); }),
         "DELETE", "/api/social/removefriendrequest/q1", none, B, ResultKind::Status},
        {"RespondToFriendRequest",
         call([](const SocialRouting& r) {
             return r.RespondToFriendRequest(std::make_shared<S::FriendRequestDecisionRequest>());
         }),
         "POST", "/api/social/respondtofriendrequest", 1, B, ResultKind::Status, {}, true, true, true, decision},
        // friend match requests
        {"GetFriendMatchRequestByUser",
         call([](const SocialRouting& r) { return r.GetFriendMatchRequestByUser(Ids({"u1", "u2"}), false, true); }),
         "GET", "/api/social/getfriendmatchrequestbyuser/u1,u2?outgoingrequests=true", none, B, ResultKind::Many, {},
         true, true, true, nullptr, ClassOf<S::FriendMatchRequestResponse>()},
        {"CreateFriendMatchRequest",
         call([](const SocialRouting& r) {
             return r.CreateFriendMatchRequest(std::make_shared<S::FriendMatchRequestCreateRequest>());
         }),
         "POST", "/api/social/createfriendmatchrequest", 1, B, ResultKind::Many, {Code::InsufficientCoins}, true, true,
         true, ClassOf<S::FriendMatchRequestCreateRequest>(), ClassOf<S::FriendMatchRequestResponse>()},
        {"RemoveFriendMatchRequest",
         call([](const SocialRouting& r) { return r.RemoveFriendMatchRequest(std::optional<std::string>("x1")); }),
         "DELETE", "/api/social/removefriendmatchrequest/x1", none, B, ResultKind::Status},
        {"RespondToFriendMatchRequest",
         call([](const SocialRouting& r) {
             return r.RespondToFriendMatchRequest(std::make_shared<S::FriendRequestDecisionRequest>());
         }),
         "POST", "/api/social/respondtofriendmatchrequest", 1, B, ResultKind::Status, {Code::InsufficientCoins}, true,
         true, true, decision},
    };
}

TEST(SocialRoutingConformance, EveryRow) { test_kit::routing::CheckRoutingConformance<SocialRouting>(Rows()); }

// The conformance rows show 703 expected by the two friend-match calls; to
// every other call it is a failure the transport reports.
TEST(SocialRoutingConformance, InsufficientCoinsIsUnexpectedElsewhere) {
    ServiceDouble service;
    service.SetDefault(Reply{.status = 200, .headers = {{"KLD-Status", "703"}}});
    const auto token = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "social-token", "t1"});
    const SocialRouting routing(std::make_shared<const core::transport::ServiceCommunication>(service.Url("/")));
    std::size_t others = 0;
    for (const Row& row : Rows()) {
        if (!row.expected.empty()) continue;
        SCOPED_TRACE("Rpc " + row.call);
        ++others;
        LogCapture::Instance().Clear();
        const auto sent = row.invoke(routing)();
        EXPECT_EQ(sent.status.Code(), Code::InsufficientCoins);
        EXPECT_EQ(sent.count, -1);
        std::size_t unsuccessful = 0;
        for (const auto& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            if (line.starts_with("Unsuccessful status code")) ++unsuccessful;
        }
        EXPECT_EQ(unsuccessful, 1u);
    }
    EXPECT_EQ(others, 14u);
    token->Unbind();
}

}  // namespace
}  // namespace network::routing

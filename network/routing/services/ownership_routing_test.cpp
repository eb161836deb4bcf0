// Ownership deletion: the table of owned-type codes and the outcomes of a
// delete.

#include "network/routing/services/ownership_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {

class OwnershipRoutingTestPeer {
public:
    static std::vector<std::string> Codes() {
        std::vector<std::string> out;
        for (const auto& entry : OwnershipRouting::OwnedDestruction()) out.emplace_back(entry.first);
        return out;
    }
    static core::status::RequestStatus DeleteOwned(std::string ownedType, std::optional<std::string> ownerId) {
        return OwnershipRouting::DeleteOwned(std::move(ownedType), std::move(ownerId)).Get();
    }
};

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using common::logging::LogLevel;
using core::status::RequestStatus;
using core::status::RequestStatusCode;
using Code = RequestStatusCode;
using Peer = OwnershipRoutingTestPeer;

class OwnershipRoutingTest : public test_kit::routing::RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        // Each test runs in its own process: every default instance addresses the double.
        setenv("KLD_PROD_CLUSTER_URI", service.Url("/").c_str(), 1);
        service.SetDefault(Reply{.status = 200});
        token->SetAnswer({RequestStatus::SUCCESS, "owner-token", "t1"});
    }

    // No ERROR or WARNING line at all: the deletion writes none of its own.
    void ExpectQuietLog() const {
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), IsEmpty());
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
    }
};

TEST_F(OwnershipRoutingTest, EachCodeDeletesInItsService) {
    const struct {
        const char *code, *target;
    } rows[] = {
        {"UyPN", "/api/club/deleteownedplayertransferbid/o1"},
        {"1IiF", "/api/club/deleteownedplayertransferloan/o1"},
        {"_XJL", "/api/inventoryitem/deleteownedcard/o1"},
        {"0KjC", "/api/inventoryitem/deleteownedpack/o1"},
        {"-3xD", "/api/leaguematchmaker/deleteownedtrackedvoidleague/o1"},
        {"WmFS", "/api/player/deleteownedplayer/o1"},
        {"YqNp", "/api/player/deleteownedplayerscout/o1"},
        {"fAg6", "/api/rewardtrack/deleteownedrewardtrack/o1"},
        {"JD98", "/api/rewardtrack/deleteownedrewardspinner/o1"},
        {"jgoy", "/api/social/deleteownedfriend/o1"},
        {"AreZ", "/api/social/deleteownedfriendrequest/o1"},
        {"3Ee1", "/api/social/deleteownedfriendmatchrequest/o1"},
        {"GOJU", "/api/socialleague/deleteownedsocialgroupinvite/o1"},
    };
    std::vector<std::string> codes;
    for (const auto& row : rows) codes.emplace_back(row.code);
    EXPECT_EQ(Peer::Codes(), codes);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const std::size_t before = service.RequestCount();
        EXPECT_EQ(Peer::DeleteOwned(row.code, "o1").Code(), Code::HttpOK);
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const auto& sent = requests.back();
        EXPECT_EQ(sent.method, "DELETE");
        EXPECT_EQ(sent.target, row.target);
        EXPECT_THAT(sent.Values("Authorization"), ElementsAre("Bearer owner-token"));
        EXPECT_FALSE(sent.Has("KLD-AB-Tags"));
        EXPECT_EQ(sent.body, "");
    }
    EXPECT_EQ(token->accessTokenCalls, 13);
    EXPECT_EQ(token->tokenCalls, 0);
    ExpectQuietLog();
}

TEST_F(OwnershipRoutingTest, Outcomes) {
    const struct {
        const char* what;
        std::string code;
        std::optional<std::string> owner;
        std::optional<RequestStatus> tokenFails;
        Reply reply;
        Code status;
        const char* target;  // nullptr: nothing is sent
    } cases[] = {
        {"an unknown code", "abcd", "o1", {}, {.status = 200}, Code::NotFound, nullptr},
        {"an empty code", "", "o1", {}, {.status = 200}, Code::NotFound, nullptr},
        {"a known code in another case", "wmfs", "o1", {}, {.status = 200}, Code::NotFound, nullptr},
        {"an absent owner", "WmFS", std::nullopt, {}, {.status = 200}, Code::HttpBadRequest, nullptr},
        {"an empty owner", "WmFS", "", {}, {.status = 200}, Code::HttpBadRequest, nullptr},
        {"a failing token read", "WmFS", "o1", RequestStatus(Code::HttpUnauthorized), {.status = 200},
         Code::HttpUnauthorized, nullptr},
        {"HTTP 404 without a status header", "WmFS", "o1", {}, {.status = 404}, Code::HttpNotFound,
         "/api/player/deleteownedplayer/o1"},
        {"a status header", "WmFS", "o1", {}, {.status = 200, .headers = {{"KLD-Status", "704"}}}, Code::NotFound,
         "/api/player/deleteownedplayer/o1"},
        {"HTTP 200", "WmFS", "o1", {}, {.status = 200}, Code::HttpOK, "/api/player/deleteownedplayer/o1"},
        {"an owner with a slash and a question mark", "WmFS", "a/b?c", {}, {.status = 200}, Code::HttpOK,
         "/api/player/deleteownedplayer/a%2Fb%3Fc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        token->SetAnswer({c.tokenFails.value_or(RequestStatus::SUCCESS), "owner-token", "t1"});
        service.SetDefault(c.reply);
        const std::size_t before = service.RequestCount();
        EXPECT_EQ(Peer::DeleteOwned(c.code, c.owner).Code(), c.status);
        const auto requests = service.Requests();
        if (c.target) {
            ASSERT_EQ(requests.size(), before + 1);
            EXPECT_EQ(requests.back().target, c.target);
        } else {
            EXPECT_EQ(requests.size(), before);
        }
        ExpectQuietLog();
    }
}

}  // namespace
}  // namespace network::routing

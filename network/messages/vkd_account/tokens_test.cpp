// The token messages through the test kit's per-class checks, and their
// credential marks.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/vkd_account/tokens.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::VKDAccount {
namespace {

using Message::Shared::TokenResponse;
using network::core::message::NetworkResponse;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::WithPair;

// Responses carry "ts" first and once more at the end, as the landed writer gives them.

std::shared_ptr<TokenAndTagsResponse> Access(std::string token, std::optional<std::string> tags) {
    auto access = std::make_shared<TokenAndTagsResponse>();
    access->Token = std::move(token);
    access->ABTags = std::move(tags);
    return access;
}

std::shared_ptr<TokenResponse> Refresh(std::string token) {
    auto refresh = std::make_shared<TokenResponse>();
    refresh->Token = std::move(token);
    return refresh;
}

std::vector<MessageRow> TokenMessagesRows() {
    std::vector<MessageRow> rows;
    // The tags come after "ts" and "token".
    rows.push_back(Row<TokenAndTagsResponse, TokenResponse>(
        "TokenAndTagsResponse",
        [](auto& m) {
            m.Token = "a.b.c";
            m.ABTags = "shop_b,league_a";
        },
        "{" TS "," TS "}", "{" TS R"(,"token":"a.b.c","abtags":"shop_b,league_a",)" TS "}"));
    rows.push_back(WithPair(Row<TokensResponse, NetworkResponse>(
                                "TokensResponse",
                                [](auto& m) {
                                    m.AccessToken = Access("a.b.c", "t1");
                                    m.RefreshToken = Refresh("r.s.t");
                                },
                                "{" TS "," TS "}",
                                "{" TS R"(,"accesstoken":{)" TS R"(,"token":"a.b.c","abtags":"t1",)" TS "},"
                                R"("refreshtoken":{)" TS R"(,"token":"r.s.t",)" TS "}," TS "}"),
                            &TokensResponse::AccessToken, &TokensResponse::RefreshToken, Access("x.y.z", std::nullopt),
                            std::shared_ptr<TokenResponse>()));
    // Without a refresh token only the timestamp and the access token.
    rows.push_back(Row<TokensResponse, NetworkResponse>(
        "TokensResponseWithoutRefreshToken", [](auto& m) { m.AccessToken = Access("a.b.c", std::nullopt); },
        "{" TS "," TS "}", "{" TS R"(,"accesstoken":{)" TS R"(,"token":"a.b.c",)" TS "}," TS "}"));
    return rows;
}

class TokenMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TokenMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TokenMessages, TokenMessageRowTest, ::testing::ValuesIn(TokenMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// Both classes hold a token, which is marked where it is declared.
TEST(TokenMessagesTest, HoldSecrets) {
    EXPECT_TRUE(common::reflection::HoldsSecrets(TokenAndTagsResponse::Desc()));
    EXPECT_TRUE(common::reflection::HoldsSecrets(TokensResponse::Desc()));
}

}  // namespace
}  // namespace Message::Services::VKDAccount

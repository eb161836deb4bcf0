#include "network/cache/token/access_token_key.h"

#include <gtest/gtest.h>

#include "network/cache/token/client_access_token_requester.h"
#include "platform/errors/errors.h"

namespace network::cache::token {
namespace {

TEST(AccessTokenKeyTest, RequestCopiesTheMembersAndTheAnswerMakesNoKey) {
    const auto empty = AccessTokenKey{}.ToRequest();
    EXPECT_FALSE(empty->ClientVersion.has_value());
    EXPECT_FALSE(empty->IpAddress.has_value());
    const AccessTokenKey key{"1.2", "::1"};
    const auto request = key.ToRequest();
    EXPECT_EQ(request->ClientVersion, "1.2");
    EXPECT_EQ(request->IpAddress, "::1");
    EXPECT_NE(key.ToRequest(), request);  // a new message per call
    EXPECT_TRUE(key.Valid());

    AccessTokenKey filled;
    try {
        filled.FromResponse(nullptr);
        FAIL() << "no error";
    } catch (const platform::errors::NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "AccessTokenKey cannot be created from response");
    }
}

struct NoRequester : IClientAccessTokenRequester {
    std::shared_ptr<TokensRequest> RequestClientAccessToken(
        std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest>) override {
        return nullptr;
    }
};

TEST(ClientAccessTokenRequesterTest, BindReturnsThePreviousAndUnboundIsAWiringFault) {
    const auto saved = ClientAccessTokenRequester::Bind(nullptr);
    EXPECT_THROW(ClientAccessTokenRequester::Bound(), platform::errors::InvalidOperationError);
    const auto first = std::make_shared<NoRequester>();
    EXPECT_EQ(ClientAccessTokenRequester::Bind(first), nullptr);
    EXPECT_EQ(ClientAccessTokenRequester::Bound(), first);
    EXPECT_EQ(ClientAccessTokenRequester::Bind(saved), first);
}

}  // namespace
}  // namespace network::cache::token

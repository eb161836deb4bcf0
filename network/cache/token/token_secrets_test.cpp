// No token text reaches a log line or the console, whatever the cache does
// with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_test_support.h"

namespace network::cache::token::test {
namespace {

using TokenSecretsTest = TokenCacheTest;

TEST_F(TokenSecretsTest, PlantedTokensReachNoLogLineAndNoConsoleLine) {
    test_kit::logging::ConsoleCapture console;
    const std::string readable = TokenExpiringIn(60, "PLANTED-SUBJECT");
    const std::string refreshed = TokenExpiringIn(3600, "PLANTED-SUBJECT-2");
    const std::vector<std::string> secrets{readable, refreshed, "PLANTED-ACCESS-unreadable", "PLANTED-REFRESH-1",
                                           "PLANTED-REFRESH-2"};

    Access().SetFailedResponseCallback([](const RequestStatus&) {});
    Access().AddConstantABTag("green");
    requester_.Push(Requester::Success(Requester::MakeTokens("PLANTED-ACCESS-unreadable", "red", "PLANTED-REFRESH-1")));
    (void)Finish(Access().GetAccessTokenAndTagsAsync());
    (void)Finish(Access().GetTagsAsync());
    tokens_->SetTokenCaches(Requester::MakeTokens(readable, "red", "PLANTED-REFRESH-2"));
    Settle();
    // An older refresh token is refused with a warning.
    auto older = Requester::MakeTokens(std::nullopt, std::nullopt, "PLANTED-REFRESH-1");
    older->AccessToken = nullptr;
    older->RefreshToken->Timestamp = older->RefreshToken->Timestamp - Seconds(600);
    tokens_->SetTokenCaches(older);
    requester_.Push(Requester::Success(Requester::MakeTokens(refreshed, "red")));
    Advance(Seconds(53));  // the scheduled refresh
    EXPECT_EQ(requester_.CallCount(), 2u);
    registry::CacheManager::ClearAllCaches();
    requester_.SetDefault(Requester::Failure(RequestStatusCode::HttpUnauthorized));
    (void)Finish(Access().GetAccessTokenAndTagsAsync());
    (void)Finish(Access().GetTagsAsync());
    (void)tokens_->RefreshToken->CachedToken();
    (void)Access().GetConstantTags();

    std::vector<std::string> lines = test_kit::logging::LogCapture::Instance().All();
    const std::vector<std::string> consoleLines = console.Lines();
    lines.insert(lines.end(), consoleLines.begin(), consoleLines.end());
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("PLANTED"), std::string::npos) << line;
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace network::cache::token::test

// The match rules that read match messages.

#include <gtest/gtest.h>

#include <memory>

#include "network/message_rules/match/match_extensions.h"
#include "platform/errors/errors.h"

namespace Config {
namespace {

using Enum::Services::Match::MatchType;
using Message::Services::Match::MatchRequest;

TEST(MatchMessageRulesTest, OnlyLeagueMatchesGetAPrematchChat) {
    auto request = std::make_shared<MatchRequest>();
    request->Type = MatchType::LEAGUE;
    EXPECT_TRUE(MatchExtensions::ShouldGetPrematchChat(request));
    // The same request object is reused, so the changed type is the sole cause of the different
    // answer.
    request->Type = MatchType::CHALLENGE;
    EXPECT_FALSE(MatchExtensions::ShouldGetPrematchChat(request));
    // The null check comes before the type is read, so this raises instead of dereferencing null.
    EXPECT_THROW(MatchExtensions::ShouldGetPrematchChat(nullptr), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config

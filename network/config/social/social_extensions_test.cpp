// The social-league leaderboard identifier.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "network/config/social/social_extensions.h"
#include "platform/errors/errors.h"

namespace Config {
namespace {

TEST(SocialExtensionsTest, LeaderboardIdAppendsTheSuffix) {
    struct Case {
        std::optional<std::string> id;
        std::optional<std::string> suffix;
        std::string expected;
    };
    for (const Case& c : {
             Case{"blitz-7", "_groups", "blitz-7_groups"},
             Case{"blitz-7", "", "blitz-7"},
             Case{"blitz-7", std::nullopt, "blitz-7"},
             Case{std::nullopt, "_groups", "_groups"},
             Case{std::nullopt, std::nullopt, ""},
         }) {
        auto config = std::make_shared<SocialLeagueChallenge>();
        config->LeaderboardIdSuffix = c.suffix;
        EXPECT_EQ(SocialExtensions::LeaderboardId(config, c.id), c.expected);
    }
    EXPECT_THROW(SocialExtensions::LeaderboardId(nullptr, "blitz-7"), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config

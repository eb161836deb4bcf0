#pragma once
// The social-league leaderboard's identifier.

#include <memory>
#include <optional>
#include <string>

#include "network/config/challenge/social_league_challenge.h"

namespace Config::SocialExtensions {

// challengeLeaderboardId followed directly by the section's
// LeaderboardIdSuffix, an absent one counting as empty. An absent config
// raises ArgumentNullError.
std::string LeaderboardId(const std::shared_ptr<const SocialLeagueChallenge>& config,
                          const std::optional<std::string>& challengeLeaderboardId);

}  // namespace Config::SocialExtensions

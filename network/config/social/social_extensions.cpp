#include "network/config/social/social_extensions.h"

#include "platform/errors/errors.h"

namespace Config::SocialExtensions {

std::string LeaderboardId(const std::shared_ptr<const SocialLeagueChallenge>& config,
                          const std::optional<std::string>& challengeLeaderboardId) {
    if (!config) throw ::platform::errors::MakeArgumentNullError("config");
    return challengeLeaderboardId.value_or("") + config->LeaderboardIdSuffix.value_or("");
}

}  // namespace Config::SocialExtensions

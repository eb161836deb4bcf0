/*
 * Finds a trophy entry's definition by a linear search of the social document and orders two
 * entries by the sort values found that way. The comparison looks up both entries through the same
 * search, so its errors pass straight to the caller.
 */
#include "network/message_rules/social_league/social_league_trophy_data_extensions.h"

#include <string>

#include "platform/errors/errors.h"

namespace Message::Services::SocialLeague::SocialLeagueTrophyDataExtensions {

std::shared_ptr<::Config::SocialLeagueTrophy> Config(const SocialLeagueTrophyData& trophy,
                                                     const SocialConfigPtr& config) {
    if (!config) throw ::platform::errors::MakeArgumentNullError("config");
    if (config->SocialLeague && config->SocialLeague->Trophies) {
        for (const auto& definition : *config->SocialLeague->Trophies) {
            // Null entries are skipped, and the first match wins over later duplicates.
            if (definition && definition->Identifier == trophy.Identifier) return definition;
        }
    }
    throw ::platform::errors::InvalidOperationError("No social-league trophy definition with identifier '" +
                                                    trophy.Identifier.value_or("") + "'");
}

std::int32_t CompareTo(const SocialLeagueTrophyData& trophy, const SocialConfigPtr& config,
                       const SocialLeagueTrophyData* other) {
    if (!other) return 1;
    const std::uint32_t mine = Config(trophy, config)->SortValue;
    const std::uint32_t theirs = Config(*other, config)->SortValue;
    // Compares instead of subtracting, because unsigned 2 - 3 would wrap to 4294967295.
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

}  // namespace Message::Services::SocialLeague::SocialLeagueTrophyDataExtensions

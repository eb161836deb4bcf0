#pragma once
// The trophy rules that read the social configuration: a trophy entry's
// definition and the order of two entries by their definitions' sort values.
// `config` is the social document, or a Swizzle that holds it once (read
// through its picker).

#include <cstdint>
#include <memory>

#include "network/config/social/social.h"
#include "network/config/social/social_document.h"
#include "network/messages/social_league/social_league_data.h"

namespace Message::Services::SocialLeague::SocialLeagueTrophyDataExtensions {

using SocialConfigPtr = std::shared_ptr<const ::Config::SocialConfig>;

// The first definition in SocialLeague.Trophies whose Identifier equals the
// entry's (ordinal, case-sensitive). None raises InvalidOperationError naming
// the identifier; an absent document ArgumentNullError.
std::shared_ptr<::Config::SocialLeagueTrophy> Config(const SocialLeagueTrophyData& trophy,
                                                     const SocialConfigPtr& config);
template <class Values>
std::shared_ptr<::Config::SocialLeagueTrophy> Config(const SocialLeagueTrophyData& trophy, const Values& config) {
    return Config(trophy, SocialConfigPtr(::Config::SocialConfigExtensions::SocialConfig(config)));
}

// -1, 0 or 1 as the entry's SortValue is below, equal to or above the
// other's; 1 for an absent `other` without a look-up. A missing definition
// raises as Config does.
std::int32_t CompareTo(const SocialLeagueTrophyData& trophy, const SocialConfigPtr& config,
                       const SocialLeagueTrophyData* other);
template <class Values>
std::int32_t CompareTo(const SocialLeagueTrophyData& trophy, const Values& config, const SocialLeagueTrophyData* other) {
    if (!other) return 1;
    return CompareTo(trophy, SocialConfigPtr(::Config::SocialConfigExtensions::SocialConfig(config)), other);
}

}  // namespace Message::Services::SocialLeague::SocialLeagueTrophyDataExtensions

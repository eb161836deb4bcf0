#pragma once
// The team rules that read configuration, as companions of the team records
// (the message library reads no document): the records made from their
// configuration twins, unlocking every value of a tactics type, the
// promotion trophies a bot shows, and a trophy's definition and order.
//
// Documents come in as one-value Swizzles. An absent record, document or
// section that a rule reads raises ArgumentNullError naming it. Identifiers
// compare exactly; two absent identifiers are equal.

#include <cstdint>
#include <memory>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/reward_track/feature_unlock.h"
#include "network/config/team/team_document.h"
#include "network/config/values/shared_values.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_response.h"
#include "network/messages/team/trophy_data.h"

namespace Message::Services::Team {

using LeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
using TeamConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>>;
using Trophies = ::common::reflection::List<std::shared_ptr<TrophyData>>;

namespace GenericTacticsDataExtensions {

// Type and Current copied; Unlocked is the configuration's own list.
std::shared_ptr<GenericTacticsData> Create(const std::shared_ptr<const ::Config::Team::GenericTacticsData>& config);
// Unlocked becomes a new list of every value of Type's enumeration,
// ascending; a Type outside the table raises ArgumentOutOfRangeError and
// changes nothing. Current is not changed.
void UnlockAll(const std::shared_ptr<GenericTacticsData>& tactics);

}  // namespace GenericTacticsDataExtensions

namespace TacticsFeatureUnlockDataExtensions {

// One new setting per entry of the configuration's GenericTactics, in order
// (an absent entry stays absent); no list raises ArgumentNullError.
std::shared_ptr<TacticsFeatureUnlockData> Create(
    const std::shared_ptr<const ::Config::Team::TacticsFeatureUnlockData>& config);

}  // namespace TacticsFeatureUnlockDataExtensions

namespace MatchCardFeatureUnlockDataExtensions {

// AdditionalMatchCardSlots copied.
std::shared_ptr<MatchCardFeatureUnlockData> Create(
    const std::shared_ptr<const ::Config::Team::MatchCardFeatureUnlockData>& config);

}  // namespace MatchCardFeatureUnlockDataExtensions

namespace TeamResponseExtensions {

using Team = std::shared_ptr<const TeamResponse>;

// Appends the promotion trophy of the league's entry in Leagues (when it
// names one and `trophies` lacks it); whether the league is the team's
// current league (a team without League data has none).
bool AddPromotionTrophy(const Team& team, const LeagueRecord& config,
                        const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& league,
                        const Trophies& trophies);
// For a bot: the promotion trophies of the void leagues and then the group
// leagues, each walked from the last entry, up to and including its current
// league; a current league found in neither logs a warning and gives none.
// Empty for a user team.
Trophies BotPromotionTrophies(const Team& team, const LeagueRecord& config);
// The stored Trophies when the bot has no promotion trophies (every user
// team); else a new list of the stored trophies and then the promotion
// trophies, the first of each identifier kept.
::common::reflection::Array<std::shared_ptr<TrophyData>> RealAndFakeBotTrophies(const Team& team,
                                                                              const LeagueRecord& config);

}  // namespace TeamResponseExtensions

namespace TrophyDataExtensions {

// The first definition of TeamConfig.Trophy.Trophies with the trophy's
// Identifier; none raises InvalidOperationError.
std::shared_ptr<::Config::Trophy> Config(const std::shared_ptr<const TrophyData>& trophy, const TeamConfigRecord& config);
// 1 for an absent other; different identifiers by their definitions'
// SortValue (0 when either is missing); the same identifier by season (a
// missing League counts as season 0), then by EarnTime.
std::int32_t CompareTo(const std::shared_ptr<const TrophyData>& trophy, const TeamConfigRecord& config,
                       const std::shared_ptr<const TrophyData>& other);

}  // namespace TrophyDataExtensions

}  // namespace Message::Services::Team

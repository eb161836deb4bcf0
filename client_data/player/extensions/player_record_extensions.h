#pragma once
// The player's records that read caches above the player data, as
// companions of PlayerData: the statistics of every season with the teams
// the player played for, and the rating history over the owner's recent
// matches.
//
// Each reads the player record first; a failed read, or one without
// response, answers its status and no records.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/player/containers/stat_data_container.h"
#include "client_data/player/data/player_data.h"
#include "client_data/player/extensions/player_rules_extensions.h"

namespace client_data::player::extensions {

using SeasonStatConfigs = containers::PlayerContainerConfigs;
using RatingHistoryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// One statistics record per season group of the player, in record order,
// over its league and challenge records together with the exact
// main-position average; a group numbered 0 is labelled with the current
// season. With `getOwner` each names the teams of the player's contracts in
// that season, newest first and without repeating the team before it; the
// owners are fetched in one bulk read, whose failure answers its status and
// no records. A record without season records, or an owner the fetch did
// not bring, raises InvalidOperationError.
Read<std::vector<containers::PlayerStatDataContainer>> GetAllSeasonalPlayerStatDataContainersAsync(
    std::shared_ptr<data::PlayerData> player, SeasonStatConfigs config, bool getOwner);

// One entry per match of the owner's recent history, in its order, from the
// start of the player's oldest contract with the owner on (not only the
// latest run of contracts): the opponent and the player's rating entry of
// that match (none: not taking part). A player without owner answers
// SUCCESS and no entries; any failing read answers its status and the empty
// record, whatever entries came before.
Read<containers::PlayerRatingHistoryDataContainer> GetPlayerRatingHistoryDataContainerAsync(
    std::shared_ptr<data::PlayerData> player, RatingHistoryConfigs config);

}  // namespace client_data::player::extensions

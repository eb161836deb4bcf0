#pragma once
// The player's records that read caches above the player data, as
// companions of PlayerData: the statistics of every season with the teams
// the player played for.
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

}  // namespace client_data::player::extensions

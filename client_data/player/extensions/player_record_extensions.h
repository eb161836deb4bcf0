#pragma once
// The player's records that read caches above the player data, or that
// other areas define, as companions of PlayerData: the statistics of every
// season with the teams the player played for, the rating history over the
// owner's recent matches, the transfer details and the two academy records.
//
// Each reads the player record first; a failed read, or one without
// response, answers its status and no records.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/player/data/player_data.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/transfer/containers/transfer_player_details_data_container.h"

namespace client_data::player::extensions {

using SeasonStatConfigs = containers::PlayerContainerConfigs;
using RatingHistoryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
using AcademyEntryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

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

// The transfer-market view of the player. A failed read, or one without
// response, answers its status and the empty record.
Read<transfer::TransferPlayerDetailsDataContainer> GetTransferPlayerDetailsDataContainerAsync(
    std::shared_ptr<data::PlayerData> player, transfer::TransferDetailsConfigs config);

// The player as an academy slot shows him: his good positions and his main
// position's average truncated to a whole number. A failed read, or one
// without response, answers its status and the empty record.
Read<facilities::AcademyEntryDataContainer> GetAcademyEntryDataContainerAsync(std::shared_ptr<data::PlayerData> player,
                                                                              AcademyEntryConfigs config);

// The player as a recruit, with his oldest contract and the name of the team
// owning it (none without contract), answered with SUCCESS. A failed player
// read, or one without response, answers its status and the empty record;
// so does a failed read of the owning team.
Read<facilities::AcademyRecruitDataContainer> GetAcademyRecruitDataContainerAsync(
    std::shared_ptr<data::PlayerData> player, facilities::AcademyRecruitConfigs config);

}  // namespace client_data::player::extensions

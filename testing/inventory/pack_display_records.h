#pragma once
// Display records of card packs for the tests of the records that carry them.

#include <optional>
#include <string>
#include <utility>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/player_data/player_config.h"

namespace test_kit::inventory {

// The pack "Gold pack" of `guid` with these card groups and currency ranges,
// and no players.
client_data::inventory::CardPackDataContainer DisplayPack(
    std::string guid, const client_data::inventory::CardPackDataContainer::PackCardsList& cards,
    client_data::values::VKDRange cash = {}, client_data::values::VKDRange coins = {});

// The pack "Gold pack" of `guid` with no cards, currencies or players.
client_data::inventory::CardPackDataContainer DisplayPack(std::string guid);

}  // namespace test_kit::inventory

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
inline client_data::inventory::CardPackDataContainer DisplayPack(
    std::string guid, const client_data::inventory::CardPackDataContainer::PackCardsList& cards,
    client_data::values::VKDRange cash = {}, client_data::values::VKDRange coins = {}) {
    using client_data::inventory::CardPackDataContainer;
    const CardPackDataContainer::Configs configs{PackDocument(), player_data::ContainerPlayerConfig(),
                                                 player_data::TranslationMap({})};
    return CardPackDataContainer(configs, std::move(guid), "Gold pack", "", {}, {}, {}, {}, {},
                                 CardPackDataContainer::PackBackgroundPattern::NONE,
                                 CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0, cards, cash, coins,
                                 nullptr, nullptr, nullptr, 50, 60, CardPackDataContainer::Nationality::ENGLAND, false,
                                 {});
}

// The pack "Gold pack" of `guid` with no cards, currencies or players.
inline client_data::inventory::CardPackDataContainer DisplayPack(std::string guid) {
    return DisplayPack(std::move(guid), nullptr);
}

}  // namespace test_kit::inventory

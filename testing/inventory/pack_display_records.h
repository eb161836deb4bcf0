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
::client_data::inventory::CardPackDataContainer DisplayPack(
    std::string guid, const ::client_data::inventory::CardPackDataContainer::PackCardsList& cards,
    ::client_data::values::VKDRange cash = {}, ::client_data::values::VKDRange coins = {});

// The pack "Gold pack" of `guid` with no cards, currencies or players.
::client_data::inventory::CardPackDataContainer DisplayPack(std::string guid);

// The look and contents of a pack for the tests of the views that draw it.
struct PackDesign {
    using Pack = ::client_data::inventory::CardPackDataContainer;

    std::string guid = "pack-1";
    std::string name = "Gold pack";
    std::string description = "Gold cards";
    // Asset paths; none for no picture.
    std::optional<std::string> icon2D;
    std::optional<std::string> icon3D;
    std::optional<std::string> front;
    ::client_data::values::RotatedGradient backgroundGradient;
    ::client_data::values::RotatedGradient iconGradient;
    Pack::PackBackgroundPattern pattern = Pack::PackBackgroundPattern::NONE;
    Pack::PackDecoration decoration = Pack::PackDecoration::NONE;
    std::optional<std::string> decorationColor;
    Pack::PackCardsList cards;
    ::client_data::values::VKDRange cash;
    ::client_data::values::VKDRange coins;
    // Pack players of the team's skill.
    int players = 0;
    ::client_data::endpoint_cache::ExternalData external;
};

::client_data::inventory::CardPackDataContainer DesignedPack(const PackDesign& design);

}  // namespace test_kit::inventory

/*
 * Makes display containers for card packs directly from values, without going through a pack
 * record of the service. Both builders give the container a pack document with the default cap, a
 * player config and an empty translation map. DisplayPack fixes the look and varies the contents,
 * while DesignedPack takes both from a PackDesign.
 */
#include "testing/inventory/pack_display_records.h"

namespace test_kit::inventory {

client_data::inventory::CardPackDataContainer DisplayPack(
    std::string guid, const client_data::inventory::CardPackDataContainer::PackCardsList& cards,
    client_data::values::VKDRange cash, client_data::values::VKDRange coins) {
    using client_data::inventory::CardPackDataContainer;
    const CardPackDataContainer::Configs configs{
        PackDocument(), player_data::ContainerPlayerConfig(), player_data::TranslationMap({})};
    // The arguments go by position. The last of the three null pointers is the player list, where
    // DesignedPack passes its players.
    return CardPackDataContainer(configs, std::move(guid), "Gold pack", "", {}, {}, {}, {}, {},
                                 CardPackDataContainer::PackBackgroundPattern::NONE,
                                 CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0,
                                 cards, cash, coins, nullptr, nullptr, nullptr, 50, 60,
                                 CardPackDataContainer::Nationality::ENGLAND, false, {});
}

client_data::inventory::CardPackDataContainer DesignedPack(const PackDesign& design) {
    using client_data::asset_links::AssetLinkDataContainer;
    using client_data::inventory::CardPackDataContainer;
    const CardPackDataContainer::Configs configs{
        PackDocument(), player_data::ContainerPlayerConfig(), player_data::TranslationMap({})};
    // Stays null when the design asks for no players, so the container gets the same value as from
    // DisplayPack and not an empty list.
    CardPackDataContainer::PackPlayerList players;
    if (design.players > 0) {
        players = std::make_shared<std::vector<std::shared_ptr<PackPlayer>>>();
        // Each turn makes a separate player with default skills, so a count of 3 gives three equal
        // records that can be changed one by one.
        for (int i = 0; i < design.players; ++i) players->push_back(Player());
    }
    return CardPackDataContainer(configs, design.guid, design.name, design.description,
                                 AssetLinkDataContainer(design.icon2D), AssetLinkDataContainer(design.icon3D),
                                 AssetLinkDataContainer(design.front), design.backgroundGradient, design.iconGradient,
                                 design.pattern, design.decoration, design.decorationColor, 0, 0, design.cards,
                                 design.cash, design.coins, nullptr, nullptr, players, 50, 60,
                                 CardPackDataContainer::Nationality::ENGLAND, false, design.external);
}

client_data::inventory::CardPackDataContainer DisplayPack(std::string guid) {
    // The null card list also picks the longer overload, whose defaults leave cash and coins
    // empty.
    return DisplayPack(std::move(guid), nullptr);
}

}  // namespace test_kit::inventory

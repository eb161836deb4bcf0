#include "testing/inventory/pack_display_records.h"

namespace test_kit::inventory {

client_data::inventory::CardPackDataContainer DisplayPack(
    std::string guid, const client_data::inventory::CardPackDataContainer::PackCardsList& cards,
    client_data::values::VKDRange cash, client_data::values::VKDRange coins) {
    using client_data::inventory::CardPackDataContainer;
    const CardPackDataContainer::Configs configs{
        PackDocument(), player_data::ContainerPlayerConfig(), player_data::TranslationMap({})};
    return CardPackDataContainer(configs, std::move(guid), "Gold pack", "", {}, {}, {}, {}, {},
                                 CardPackDataContainer::PackBackgroundPattern::NONE,
                                 CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0,
                                 cards, cash, coins, nullptr, nullptr, nullptr, 50, 60,
                                 CardPackDataContainer::Nationality::ENGLAND, false, {});
}

client_data::inventory::CardPackDataContainer DisplayPack(std::string guid) {
    return DisplayPack(std::move(guid), nullptr);
}

}  // namespace test_kit::inventory

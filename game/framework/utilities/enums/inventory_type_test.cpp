/*
 * Checks both overloads of GetInventoryType against tables: entries built from a card type and a
 * booster type, and packs built with different contents. The pack test also depends on how
 * CardPackDataContainer works out its own pack type, because the rows give contents and never set
 * that type directly.
 */
#include "game/framework/utilities/enums/inventory_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "network/core/enums/enum_extensions.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"

namespace game::framework::utilities::enums {
namespace {

using client_data::inventory::CardPackDataContainer;
using Kind = VKDExtensions::InventoryCardType;
using CardType = ::Enum::Services::InventoryItem::CardType;
using Booster = ::Enum::Services::InventoryItem::BoosterCardType;
using network::core::enums::EnumExtensions;

// Builds an entry in which only the card type and booster type matter to these tests; the other
// arguments are filler. The booster defaults to DEFAULT so that rows for other card types can
// leave it out.
CardPackDataContainer::Card Entry(CardType type, Booster booster = Booster::DEFAULT) {
    return CardPackDataContainer::Card(1, 1, type, booster, {}, {},
                                       ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT, {}, {},
                                       client_data::inventory::EMPTY_ROLE_LIST);
}

// The ENERGY fallback is reached in several ways: a booster of type DEFAULT or of the unlisted
// number 42, the card types DRAFT and DEFAULT, and the unlisted card type 99.
TEST(InventoryTypeTest, APackEntryReadsAsTheKindOfItsCards) {
    const struct {
        CardPackDataContainer::Card entry;
        Kind kind;
    } cases[] = {
        {Entry(CardType::BOOSTER, Booster::ENERGY), Kind::ENERGY},
        {Entry(CardType::BOOSTER, Booster::MORALE), Kind::MORALE},
        {Entry(CardType::BOOSTER, Booster::HEALING), Kind::HEALING},
        {Entry(CardType::BOOSTER, Booster::DEFAULT), Kind::ENERGY},
        {Entry(CardType::BOOSTER, static_cast<Booster>(42)), Kind::ENERGY},
        {Entry(CardType::MATCH), Kind::MATCH},
        {Entry(CardType::TRAINING), Kind::TRAINING},
        {Entry(CardType::SPECIAL_ABILITY_ASSIGN), Kind::SPECIALABILITYASSIGN},
        {Entry(CardType::SPECIAL_ABILITY_UPGRADE), Kind::SPECIALABILITYUPGRADE},
        {Entry(CardType::DRAFT), Kind::ENERGY},
        {Entry(CardType::DEFAULT), Kind::ENERGY},
        {Entry(static_cast<CardType>(99)), Kind::ENERGY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VKDExtensions::GetInventoryType(c.entry), c.kind)
            << EnumExtensions::MemberName(c.entry.Type()) << " / " << EnumExtensions::MemberName(c.entry.BoosterType());
    }
}

// The kind follows from the contents: cash or coins alone give their own kind, a group of one card
// kind gives that card's kind, and a pack with nothing in it still reads as PACK.
TEST(InventoryTypeTest, APackReadsAsHowItShows) {
    namespace inv = test_kit::inventory;
    // Wraps a list of groups in the shared vector that the pack constructors take.
    const auto groups = [](std::vector<std::shared_ptr<inv::PackCards>> list) {
        return std::make_shared<std::vector<std::shared_ptr<inv::PackCards>>>(std::move(list));
    };
    auto morale = inv::Group(2, 2);
    inv::AddBooster(*morale, Booster::MORALE, 2);
    // An energy booster and upgrades in the same group, so no single card kind can stand for the
    // pack.
    auto mixed = inv::Group(3, 3);
    inv::AddBooster(*mixed, Booster::ENERGY, 1);
    inv::AddUpgrade(*mixed, 2);
    const CardPackDataContainer::Configs configs{inv::PackDocument(), test_kit::player_data::ContainerPlayerConfig(),
                                                 test_kit::player_data::TranslationMap({})};
    using client_data::asset_links::AssetLinkDataContainer;
    // Holds the same morale group as the "card" row, which reads as MORALE. This one must read as
    // PACK, so the result depends on more than the cards inside.
    const CardPackDataContainer designed(
        configs, "designed", "Gold pack", "", AssetLinkDataContainer("icon2d.png"),
        AssetLinkDataContainer("icon3d.png"), {}, {}, {}, CardPackDataContainer::PackBackgroundPattern::NONE,
        CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0, groups({morale}), {}, {}, nullptr, nullptr,
        nullptr, 50, 60, CardPackDataContainer::Nationality::ENGLAND, false, {});
    const struct {
        const char* name;
        CardPackDataContainer pack;
        Kind kind;
    } cases[] = {
        {"a designed pack", designed, Kind::PACK},
        {"several kinds", inv::DisplayPack("mixed", groups({mixed})), Kind::PACK},
        {"cash alone", inv::DisplayPack("cash", nullptr, {10, 20}, {}), Kind::CASH},
        {"coins alone", inv::DisplayPack("coins", nullptr, {}, {5, 9}), Kind::COINS},
        {"one kind of card", inv::DisplayPack("card", groups({morale})), Kind::MORALE},
        {"nothing", inv::DisplayPack("empty"), Kind::PACK},
    };
    for (const auto& c : cases) EXPECT_EQ(VKDExtensions::GetInventoryType(c.pack), c.kind) << c.name;
}

}  // namespace
}  // namespace game::framework::utilities::enums

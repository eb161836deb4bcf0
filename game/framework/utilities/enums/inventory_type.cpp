/*
 * Picks the view kind through two overloads: the pack one answers PACK, CASH and COINS itself and
 * hands a CARD pack's single card to the entry one, which decides by card type and, for boosters,
 * by booster type.
 */
#include "game/framework/utilities/enums/inventory_type.h"

namespace game::framework::utilities::enums::VKDExtensions {

using client_data::inventory::CardPackDataContainer;
using CardType = ::Enum::Services::InventoryItem::CardType;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;

InventoryCardType GetInventoryType(const CardPackDataContainer::Card& packEntry) {
    switch (packEntry.Type()) {
        case CardType::BOOSTER:
            switch (packEntry.BoosterType()) {
                case BoosterCardType::MORALE:
                    return InventoryCardType::MORALE;
                case BoosterCardType::HEALING:
                    return InventoryCardType::HEALING;
                // ENERGY boosters land here together with DEFAULT and unlisted numbers. With this
                // default each path of the inner switch returns, so none falls through into MATCH.
                default:
                    return InventoryCardType::ENERGY;
            }
        case CardType::MATCH:
            return InventoryCardType::MATCH;
        case CardType::TRAINING:
            return InventoryCardType::TRAINING;
        case CardType::SPECIAL_ABILITY_ASSIGN:
            return InventoryCardType::SPECIALABILITYASSIGN;
        case CardType::SPECIAL_ABILITY_UPGRADE:
            return InventoryCardType::SPECIALABILITYUPGRADE;
        default:
            return InventoryCardType::ENERGY;
    }
}

InventoryCardType GetInventoryType(const CardPackDataContainer& pack) {
    switch (pack.Type()) {
        case CardPackDataContainer::PackType::PACK:
            return InventoryCardType::PACK;
        case CardPackDataContainer::PackType::CASH:
            return InventoryCardType::CASH;
        case CardPackDataContainer::PackType::COINS:
            return InventoryCardType::COINS;
        case CardPackDataContainer::PackType::CARD:
            // The single card is read only for this pack type; a lone morale booster thus gives
            // MORALE.
            return GetInventoryType(pack.SingleCard());
    }
    // Reached only when the pack type holds a number outside the cases above.
    return InventoryCardType::ENERGY;
}

}  // namespace game::framework::utilities::enums::VKDExtensions

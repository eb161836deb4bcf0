/*
 * Finds a card's effect by two nested linear searches, first for the type and then for the rarity;
 * one template serves match and training cards, and the public functions only fix its types.
 */
#include "network/messages/inventory_item/card_effects.h"

namespace Message::Services::InventoryItem {
namespace {

// The two effect answers differ only in their types.
template <class Response, class Type>
auto FindEffect(const std::vector<std::shared_ptr<Response>>& responses, Type type,
                Enum::Services::InventoryItem::CardRarity rarity)
    -> typename decltype(Response::Rarities)::element_type::value_type {
    for (const auto& response : responses) {
        if (!response || response->Type != type)
            continue;
        if (response->Rarities) {
            for (const auto& entry : *response->Rarities) {
                if (entry && entry->Rarity == rarity && entry->Effect)
                    return entry;
            }
        }
        // The first response of the type settles the answer. If it lacks the rarity, a second
        // response of the same type that has it is not looked at, and the result is null.
        return nullptr;
    }
    // Reached when no response has the type, or the list is empty.
    return nullptr;
}

}  // namespace

std::shared_ptr<MatchCardEffectRarity> FindMatchCardEffect(
    const std::vector<std::shared_ptr<MatchCardEffectResponse>>& responses,
    Enum::Services::InventoryItem::MatchCardType type,
    Enum::Services::InventoryItem::CardRarity rarity) {
    return FindEffect(responses, type, rarity);
}

std::shared_ptr<TrainingCardEffectRarity> FindTrainingCardEffect(
    const std::vector<std::shared_ptr<TrainingCardEffectResponse>>& responses,
    Enum::Services::InventoryItem::TrainingCardType type,
    Enum::Services::InventoryItem::CardRarity rarity) {
    return FindEffect(responses, type, rarity);
}

}  // namespace Message::Services::InventoryItem

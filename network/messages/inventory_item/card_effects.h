#pragma once
// The effect of a card of a given type and rarity, looked up in the effect
// answers of the inventory service, as the client's card views and the match
// start set-up read them.

#include <memory>
#include <vector>

#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"

namespace Message::Services::InventoryItem {

// In the first response of `type`, the first rarity entry of `rarity` that
// holds an Effect; entries without one are passed over. Null when there is
// none. Absent responses and an absent rarity list hold nothing.
std::shared_ptr<MatchCardEffectRarity> FindMatchCardEffect(
    const std::vector<std::shared_ptr<MatchCardEffectResponse>>& responses,
    Enum::Services::InventoryItem::MatchCardType type,
    Enum::Services::InventoryItem::CardRarity rarity);

std::shared_ptr<TrainingCardEffectRarity> FindTrainingCardEffect(
    const std::vector<std::shared_ptr<TrainingCardEffectResponse>>& responses,
    Enum::Services::InventoryItem::TrainingCardType type,
    Enum::Services::InventoryItem::CardRarity rarity);

}  // namespace Message::Services::InventoryItem

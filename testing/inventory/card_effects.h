#pragma once
// Card effect answers as the inventory-item service sends them, and the
// paths of their reads.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/core/enums/inventory_item.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"

namespace test_kit::inventory {

inline const std::string GET_MATCH_CARD_EFFECT_PATH = "/api/inventoryitem/getmatchcardeffect";
inline const std::string GET_TRAINING_CARD_EFFECT_PATH = "/api/inventoryitem/gettrainingcardeffect";

using MatchCardEffectValues = ::Message::Services::InventoryItem::MatchCardEffectValues;
using TrainingCardEffectValues = ::Message::Services::InventoryItem::TrainingCardEffectValues;

// Effect values showing `displayValue`, used `useCount` times.
std::shared_ptr<MatchCardEffectValues> MatchEffect(double displayValue,
                                                          std::int32_t useCount = 1);

namespace detail {
// The answer for cards of `type`: one entry per (rarity, effect or none), in order.
template <class Response, class Type, class Values>
std::shared_ptr<Response> Effects(
    Type type,
    std::vector<std::pair<::Enum::Services::InventoryItem::CardRarity, std::shared_ptr<Values>>>
        rarities) {
    using Entry = typename decltype(Response::Rarities)::element_type::value_type::element_type;
    auto response = std::make_shared<Response>();
    response->Type = type;
    response->Rarities = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    for (auto& rarity : rarities) {
        auto entry = std::make_shared<Entry>();
        entry->Rarity = rarity.first;
        entry->Effect = std::move(rarity.second);
        response->Rarities->push_back(std::move(entry));
    }
    return response;
}
}  // namespace detail

// The answer for match cards of `type`: one entry per (rarity, effect or none), in order.
std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectResponse> MatchEffects(
    ::Enum::Services::InventoryItem::MatchCardType type,
    std::vector<std::pair<::Enum::Services::InventoryItem::CardRarity,
                          std::shared_ptr<MatchCardEffectValues>>>
        rarities);

// Effect values spreading `points` skill points.
std::shared_ptr<TrainingCardEffectValues> TrainingEffect(double points);

std::shared_ptr<::Message::Services::InventoryItem::TrainingCardEffectResponse>
TrainingEffects(::Enum::Services::InventoryItem::TrainingCardType type,
                std::vector<std::pair<::Enum::Services::InventoryItem::CardRarity,
                                      std::shared_ptr<TrainingCardEffectValues>>>
                    rarities);

}  // namespace test_kit::inventory

/*
 * Builds effect answers in two steps: MatchEffect and TrainingEffect make the values, and
 * MatchEffects and TrainingEffects pair them with rarities through the shared template
 * detail::Effects.
 */
#include "testing/inventory/card_effects.h"

namespace test_kit::inventory {

std::shared_ptr<MatchCardEffectValues> MatchEffect(double displayValue, std::int32_t useCount) {
    auto effect = std::make_shared<MatchCardEffectValues>();
    effect->DisplayValue = displayValue;
    effect->UseCount = useCount;
    return effect;
}

std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectResponse> MatchEffects(
    ::Enum::Services::InventoryItem::MatchCardType type,
    std::vector<std::pair<::Enum::Services::InventoryItem::CardRarity,
                          std::shared_ptr<MatchCardEffectValues>>>
        rarities) {
    // The template keeps each pair as given: a null effect still yields an entry, with its Effect
    // null, and a rarity listed twice yields two entries.
    return detail::Effects<::Message::Services::InventoryItem::MatchCardEffectResponse>(
        type, std::move(rarities));
}

std::shared_ptr<TrainingCardEffectValues> TrainingEffect(double points) {
    auto effect = std::make_shared<TrainingCardEffectValues>();
    effect->SkillPointsToDistribute = points;
    return effect;
}

std::shared_ptr<::Message::Services::InventoryItem::TrainingCardEffectResponse> TrainingEffects(
    ::Enum::Services::InventoryItem::TrainingCardType type,
    std::vector<std::pair<::Enum::Services::InventoryItem::CardRarity,
                          std::shared_ptr<TrainingCardEffectValues>>>
        rarities) {
    // The list was taken by value, so moving it on leaves the caller's own vector untouched unless
    // the caller moved it in.
    return detail::Effects<::Message::Services::InventoryItem::TrainingCardEffectResponse>(
        type, std::move(rarities));
}

}  // namespace test_kit::inventory

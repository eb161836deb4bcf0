#pragma once
// Pack definitions as the inventory-item service sends them: groups of
// weighted card selections with their amounts, rarity upgrades and
// conditions, and the players a pack generates, with the pack document that
// caps their skill.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "network/config/economy/pack_document.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/inventory_item/training_card_effects.h"

namespace test_kit::inventory {

using PackCards = ::Message::Services::InventoryItem::PackCards;

// A group giving `min` to `max` cards, without selections.
std::shared_ptr<PackCards> Group(std::uint32_t min, std::uint32_t max);

namespace detail {
template <class Selection, class List>
Selection& Append(List& list) {
    if (!list) list = std::make_shared<typename List::element_type>();
    list->push_back(std::make_shared<Selection>());
    list->back()->Weight = 1;
    return *list->back();
}
}  // namespace detail

void AddBooster(PackCards& group, ::Enum::Services::InventoryItem::BoosterCardType type, std::uint32_t minimum);
void AddMatch(PackCards& group, ::Enum::Services::InventoryItem::MatchCardType type, std::uint32_t minimum);
void AddTraining(PackCards& group, ::Enum::Services::InventoryItem::TrainingCardType type, std::uint32_t minimum);
void AddDraft(PackCards& group, std::uint32_t minimum);
void AddAssign(PackCards& group, ::Enum::Services::Player::SpecialAbilityType type, std::uint32_t minimum);
void AddUpgrade(PackCards& group, std::uint32_t minimum);
void AddRarityUpgrade(PackCards& group, ::Enum::Services::InventoryItem::CardRarity rarity,
                             ::Enum::Services::InventoryItem::CardType type);
// One condition, so the group may not be given.
void AddCondition(PackCards& group);

using PackPlayer = ::Message::Services::InventoryItem::PackPlayer;
using PackPlayerSkill = ::Message::Services::InventoryItem::PackPlayerSkill;

// A pack document capping a pack player's skill at `maxPackPlayerSkill`.
std::shared_ptr<const ::Config::PackConfig> PackDocument(std::uint32_t maxPackPlayerSkill = 100);

// A skill whose base comes from `source` within `min` to `max`, plus `added`.
std::shared_ptr<PackPlayerSkill> PackSkill(::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource source,
                                                  std::int32_t min, std::int32_t max, std::int32_t added = 0);

// A player of 18 to 30 years with a two-season contract, a random
// nationality and no positions; both skills are the team's skill (within 0
// to 100) unless given.
std::shared_ptr<PackPlayer> Player(std::shared_ptr<PackPlayerSkill> start = nullptr,
                                          std::shared_ptr<PackPlayerSkill> potential = nullptr);

// The positions the player may get and the preferred sides.
void SetPositions(PackPlayer& player, std::vector<::Enum::Services::Player::PlayingPosition> positions,
                         std::vector<::Enum::Services::Player::SidePreference> sides = {});

}  // namespace test_kit::inventory

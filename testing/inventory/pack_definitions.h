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
inline std::shared_ptr<PackCards> Group(std::uint32_t min, std::uint32_t max) {
    auto group = std::make_shared<PackCards>();
    group->CardAmount = std::make_shared<::Message::Shared::RangeUInt>();
    group->CardAmount->Min = min;
    group->CardAmount->Max = max;
    return group;
}

namespace detail {
template <class Selection, class List>
Selection& Append(List& list) {
    if (!list) list = std::make_shared<typename List::element_type>();
    list->push_back(std::make_shared<Selection>());
    list->back()->Weight = 1;
    return *list->back();
}
}  // namespace detail

inline void AddBooster(PackCards& group, ::Enum::Services::InventoryItem::BoosterCardType type, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::BoosterCardSelection>(group.BoosterCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}
inline void AddMatch(PackCards& group, ::Enum::Services::InventoryItem::MatchCardType type, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::MatchCardSelection>(group.MatchCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}
inline void AddTraining(PackCards& group, ::Enum::Services::InventoryItem::TrainingCardType type, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::TrainingCardSelection>(group.TrainingCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}
inline void AddDraft(PackCards& group, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::DraftCardSelection>(group.DraftCardSelection);
    s.Type = ::Enum::Services::InventoryItem::DraftCardType::DEFAULT;
    s.Minimum = minimum;
}
inline void AddAssign(PackCards& group, ::Enum::Services::Player::SpecialAbilityType type, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::SpecialAbilityAssignCardSelection>(
        group.SpecialAbilityAssignCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}
inline void AddUpgrade(PackCards& group, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::SpecialAbilityUpgradeCardSelection>(
        group.SpecialAbilityUpgradeCardSelection);
    s.Minimum = minimum;
}
inline void AddRarityUpgrade(PackCards& group, ::Enum::Services::InventoryItem::CardRarity rarity,
                             ::Enum::Services::InventoryItem::CardType type) {
    if (!group.RarityUpgrades) group.RarityUpgrades = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::RarityUpgrade>>>();
    auto upgrade = std::make_shared<::Message::Services::InventoryItem::RarityUpgrade>();
    upgrade->Rarity = rarity;
    upgrade->Type = type;
    upgrade->Chance = 1;
    group.RarityUpgrades->push_back(std::move(upgrade));
}
// One condition, so the group may not be given.
inline void AddCondition(PackCards& group) {
    if (!group.Conditions) group.Conditions = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::GeneralCondition>>>();
    group.Conditions->push_back(std::make_shared<::Message::Shared::GeneralCondition>());
}

using PackPlayer = ::Message::Services::InventoryItem::PackPlayer;
using PackPlayerSkill = ::Message::Services::InventoryItem::PackPlayerSkill;

// A pack document capping a pack player's skill at `maxPackPlayerSkill`.
inline std::shared_ptr<const ::Config::PackConfig> PackDocument(std::uint32_t maxPackPlayerSkill = 100) {
    auto pack = std::make_shared<::Config::PackConfig>();
    pack->Player = std::make_shared<::Config::PackPlayerValues>();
    pack->Player->MaxPackPlayerSkill = maxPackPlayerSkill;
    return pack;
}

// A skill whose base comes from `source` within `min` to `max`, plus `added`.
inline std::shared_ptr<PackPlayerSkill> PackSkill(::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource source,
                                                  std::int32_t min, std::int32_t max, std::int32_t added = 0) {
    auto skill = std::make_shared<PackPlayerSkill>();
    skill->BaseSkillValueSource = source;
    skill->BaseSkillRange = std::make_shared<::Message::Shared::RangeInt>();
    skill->BaseSkillRange->Min = min;
    skill->BaseSkillRange->Max = max;
    skill->AddedSkillValue = added;
    return skill;
}

// A player of 18 to 30 years with a two-season contract, a random
// nationality and no positions; both skills are the team's skill (within 0
// to 100) unless given.
inline std::shared_ptr<PackPlayer> Player(std::shared_ptr<PackPlayerSkill> start = nullptr,
                                          std::shared_ptr<PackPlayerSkill> potential = nullptr) {
    using Source = ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
    auto player = std::make_shared<PackPlayer>();
    player->Age = std::make_shared<::Message::Shared::RangeUInt>();
    player->Age->Min = 18;
    player->Age->Max = 30;
    player->ContractDurationSeasons = 2;
    player->Nationality = ::Enum::Services::InventoryItem::PackPlayerNationality::RANDOM;
    player->SkillStart = start ? std::move(start) : PackSkill(Source::TEAM_SKILL, 0, 100);
    player->SkillPotential = potential ? std::move(potential) : PackSkill(Source::TEAM_SKILL, 0, 100);
    return player;
}

// The positions the player may get and the preferred sides.
inline void SetPositions(PackPlayer& player, std::vector<::Enum::Services::Player::PlayingPosition> positions,
                         std::vector<::Enum::Services::Player::SidePreference> sides = {}) {
    player.PossiblePlayingPositions =
        std::make_shared<std::vector<::Enum::Services::Player::PlayingPosition>>(std::move(positions));
    player.PossiblePreferredSides =
        std::make_shared<std::vector<::Enum::Services::Player::SidePreference>>(std::move(sides));
}

}  // namespace test_kit::inventory

/*
 * Builds pack definitions piece by piece: Group makes the amount range, the Add functions append
 * to that group, and PackSkill supplies the two skills of a Player. The lists of a group stay null
 * until the first Add that needs them, so an untouched group has absent lists, not empty ones.
 * Selections get their weight of 1 from detail::Append, which leaves type and minimum for these
 * functions to set.
 */
#include "testing/inventory/pack_definitions.h"

#include "network/core/messages/shared.h"

namespace test_kit::inventory {

std::shared_ptr<PackCards> Group(std::uint32_t min, std::uint32_t max) {
    // `min` and `max` are stored as given, without a check of their order. Group(2, 2) asks for
    // exactly two cards.
    auto group = std::make_shared<PackCards>();
    group->CardAmount = std::make_shared<::Message::Shared::RangeUInt>();
    group->CardAmount->Min = min;
    group->CardAmount->Max = max;
    return group;
}

void AddBooster(PackCards& group, ::Enum::Services::InventoryItem::BoosterCardType type,
                std::uint32_t minimum) {
    // Append returns the selection itself, which the list holds by pointer, so the reference stays
    // good even if the list grows.
    auto& s = detail::Append<::Message::Services::InventoryItem::BoosterCardSelection>(
        group.BoosterCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}

void AddMatch(PackCards& group, ::Enum::Services::InventoryItem::MatchCardType type,
              std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::MatchCardSelection>(
        group.MatchCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}

void AddTraining(PackCards& group, ::Enum::Services::InventoryItem::TrainingCardType type,
                 std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::TrainingCardSelection>(
        group.TrainingCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}

void AddDraft(PackCards& group, std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::DraftCardSelection>(
        group.DraftCardSelection);
    // A draft selection takes no type from the caller, so repeated calls differ only in their
    // minimum.
    s.Type = ::Enum::Services::InventoryItem::DraftCardType::DEFAULT;
    s.Minimum = minimum;
}

void AddAssign(PackCards& group, ::Enum::Services::Player::SpecialAbilityType type,
               std::uint32_t minimum) {
    auto& s = detail::Append<::Message::Services::InventoryItem::SpecialAbilityAssignCardSelection>(
        group.SpecialAbilityAssignCardSelection);
    s.Type = type;
    s.Minimum = minimum;
}

void AddUpgrade(PackCards& group, std::uint32_t minimum) {
    auto& s =
        detail::Append<::Message::Services::InventoryItem::SpecialAbilityUpgradeCardSelection>(
            group.SpecialAbilityUpgradeCardSelection);
    // Only the minimum is set on top of the weight; nothing else about the selection can be chosen
    // here.
    s.Minimum = minimum;
}

void AddRarityUpgrade(PackCards& group, ::Enum::Services::InventoryItem::CardRarity rarity,
                      ::Enum::Services::InventoryItem::CardType type) {
    // The first upgrade creates the list and later ones join it, so two calls leave two entries in
    // call order.
    if (!group.RarityUpgrades)
        group.RarityUpgrades = std::make_shared<
            std::vector<std::shared_ptr<::Message::Services::InventoryItem::RarityUpgrade>>>();
    auto upgrade = std::make_shared<::Message::Services::InventoryItem::RarityUpgrade>();
    upgrade->Rarity = rarity;
    upgrade->Type = type;
    // Chance is the same for each upgrade added here; a test that needs another value has to
    // change the entry in the list.
    upgrade->Chance = 1;
    group.RarityUpgrades->push_back(std::move(upgrade));
}

void AddCondition(PackCards& group) {
    if (!group.Conditions)
        group.Conditions =
            std::make_shared<std::vector<std::shared_ptr<::Message::Shared::GeneralCondition>>>();
    // The condition is left as constructed, so it is its presence in the list that counts, not its
    // contents. A second call adds a second one.
    group.Conditions->push_back(std::make_shared<::Message::Shared::GeneralCondition>());
}

std::shared_ptr<const ::Config::PackConfig> PackDocument(std::uint32_t maxPackPlayerSkill) {
    auto pack = std::make_shared<::Config::PackConfig>();
    pack->Player = std::make_shared<::Config::PackPlayerValues>();
    // Only the skill cap is filled in; the rest of the document keeps its defaults.
    pack->Player->MaxPackPlayerSkill = maxPackPlayerSkill;
    return pack;
}

std::shared_ptr<PackPlayerSkill> PackSkill(
    ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource source, std::int32_t min,
    std::int32_t max, std::int32_t added) {
    auto skill = std::make_shared<PackPlayerSkill>();
    skill->BaseSkillValueSource = source;
    skill->BaseSkillRange = std::make_shared<::Message::Shared::RangeInt>();
    skill->BaseSkillRange->Min = min;
    skill->BaseSkillRange->Max = max;
    // The added value is kept beside the range and not worked into it: a range of 0 to 100 with 5
    // added stays 0 to 100 here, and the sum is left to the reader of the record.
    skill->AddedSkillValue = added;
    return skill;
}

std::shared_ptr<PackPlayer> Player(std::shared_ptr<PackPlayerSkill> start,
                                   std::shared_ptr<PackPlayerSkill> potential) {
    using Source = ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
    auto player = std::make_shared<PackPlayer>();
    player->Age = std::make_shared<::Message::Shared::RangeUInt>();
    player->Age->Min = 18;
    player->Age->Max = 30;
    player->ContractDurationSeasons = 2;
    player->Nationality = ::Enum::Services::InventoryItem::PackPlayerNationality::RANDOM;
    // Each default is a record of its own, so changing the start skill of such a player leaves the
    // potential alone. A caller who passes one pointer for both makes them share it.
    player->SkillStart = start ? std::move(start) : PackSkill(Source::TEAM_SKILL, 0, 100);
    player->SkillPotential =
        potential ? std::move(potential) : PackSkill(Source::TEAM_SKILL, 0, 100);
    return player;
}

void SetPositions(PackPlayer& player,
                  std::vector<::Enum::Services::Player::PlayingPosition> positions,
                  std::vector<::Enum::Services::Player::SidePreference> sides) {
    // Both lists are replaced, not extended. Leaving out `sides` sets an empty list of sides,
    // which differs from the unset list that Player leaves.
    player.PossiblePlayingPositions =
        std::make_shared<std::vector<::Enum::Services::Player::PlayingPosition>>(
            std::move(positions));
    player.PossiblePreferredSides =
        std::make_shared<std::vector<::Enum::Services::Player::SidePreference>>(std::move(sides));
}

}  // namespace test_kit::inventory

/*
 * Builds the slot records of a player from the player's ability data and the configuration. Each
 * slot either compares the player's skill with the required one or looks up the claimed ability's
 * definition and builds its levels. Level numbers are zero-based indexes into the configured list,
 * so the level checks run before a list entry is read. Configuration that doesn't fit the claim
 * raises an error instead of giving a partial record.
 */
#include "client_data/player/containers/ability_slot_data_container.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "client_data/values/value_converter.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::player::containers {

namespace {

using ConfigLevel = ::Config::SpecialAbilityLevelValues;

// Checks only for a null entry, not the range: callers must pass an index below levels.size().
const ConfigLevel& LevelAt(const std::vector<std::shared_ptr<ConfigLevel>>& levels, std::size_t index) {
    if (!levels[index]) throw platform::errors::InvalidOperationError("PlayerConfig has an absent ability level");
    return *levels[index];
}

}  // namespace

// The list returned is never empty, which lets callers read index 0 without a check. It is a
// reference into the document, so the document must outlive its use.
const std::vector<std::shared_ptr<ConfigLevel>>& ConfiguredAbilityLevels(const ::Config::PlayerConfig& document) {
    const auto& section = detail::Section(document.SpecialAbility, "SpecialAbility");
    if (!section.Levels || section.Levels->empty()) detail::ThrowMissingSection("SpecialAbility.Levels");
    return *section.Levels;
}

// With 4 configured levels, 0 to 3 pass and 4 throws.
const ConfigLevel& ConfiguredAbilityLevel(const ::Config::PlayerConfig& document, std::uint32_t level) {
    const auto& levels = ConfiguredAbilityLevels(document);
    if (level >= levels.size()) {
        throw platform::errors::InvalidOperationError(platform::text::Format(
            "Claimed level {0} is beyond the {1} configured ability levels", level, levels.size()));
    }
    return LevelAt(levels, level);
}

// The multiplier is narrowed to float before the product; multiplying in double could land on the
// other side of a rounding boundary.
MatchAbilityDataContainer::MatchAbilityDataContainer(float baseTriggerChance, const ConfigLevel& level)
    : triggerChance_(values::ValueConverter::ToIntRange100Round(
          static_cast<float>(static_cast<float>(level.TriggerChanceMultiplier) * baseTriggerChance))) {}

// Points are capped before the signed conversion, so 3000000000 becomes 2147483647 rather than a
// negative bonus.
SkillBonusAbilityDataContainer::SkillBonusAbilityDataContainer(SkillType skillType, const ConfigLevel& level)
    : skillType_(skillType),
      skillBonus_(static_cast<std::int32_t>(std::min<std::uint32_t>(level.BonusSkillPoints, INT32_MAX))) {}

SpecialAbilityLevelDataContainer::SpecialAbilityLevelDataContainer(
    const PlayerConfigs& config, const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig,
    const ConfigLevel& configLevel)
    : display_(TranslationConfig(config.Value1()), configLevel) {
    // The configuration's class decides which part is filled; the other keeps its defaults.
    if (const auto* match = dynamic_cast<const ::Config::MatchSpecialAbility*>(abilityConfig.get())) {
        matchAbility_ = MatchAbilityDataContainer(static_cast<float>(match->TriggerChance), configLevel);
    }
    if (const auto* bonus = dynamic_cast<const ::Config::SkillBonusSpecialAbility*>(abilityConfig.get())) {
        skillBonusAbility_ = SkillBonusAbilityDataContainer(bonus->Skill, configLevel);
    }
}

// ---- claimed ----

SpecialAbilityDataContainer::ClaimedDataContainer::ClaimedDataContainer(
    const PlayerConfigs& config, const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig,
    const ::Message::Services::Player::SpecialAbilityClaimData& claimData)
    : display_(config, abilityConfig) {
    // Must come before the CanUpgrade test, which reads abilityType_. A claim without an ability
    // leaves the type at EMPTY_SLOT.
    if (claimData.ClaimedAbility) {
        abilityType_ = claimData.ClaimedAbility->Type;
        abilityIdentifier_ = claimData.ClaimedAbility->Identifier;
    }
    const ::Config::PlayerConfig& document = detail::PlayerDocumentOf(config);
    const auto& configured = ConfiguredAbilityLevels(document);
    auto levels = std::make_shared<std::vector<SpecialAbilityLevelDataContainer>>();
    // The number of levels depends on the type in the claim, while each level's contents depend on
    // the class of abilityConfig.
    if (network::rules::PlayerUtils::CanUpgrade(abilityType_)) {
        // Checked before any level is built.
        ConfiguredAbilityLevel(document, claimData.Level);
        levels->reserve(configured.size());
        // Keeps the configured order, so a level's position equals its number, as LevelData
        // expects. One null entry makes the whole construction throw.
        for (std::size_t i = 0; i < configured.size(); ++i) levels->emplace_back(config, abilityConfig, LevelAt(configured, i));
        level_ = static_cast<std::int32_t>(claimData.Level);
    } else {
        // The claimed level is ignored here: a claim at level 2 still gives level 0.
        levels->emplace_back(config, abilityConfig, LevelAt(configured, 0));
        level_ = 0;
    }
    // From here the list is read-only, and copies of this record share it.
    levels_ = std::move(levels);
}

// Returns a copy. With 4 levels, -1 and 4 both give a record with an empty name and zero values.
SpecialAbilityLevelDataContainer SpecialAbilityDataContainer::ClaimedDataContainer::LevelData(std::int32_t level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= levels_->size()) return {};
    return (*levels_)[static_cast<std::size_t>(level)];
}

// For an ability holding a single level, each rarity above DEFAULT gives the default record.
SpecialAbilityLevelDataContainer SpecialAbilityDataContainer::ClaimedDataContainer::LevelData(
    ::Enum::Services::InventoryItem::CardRarity upgradeCardRarity) const {
    return LevelData(static_cast<std::int32_t>(upgradeCardRarity));
}

// ---- slot ----

SpecialAbilityDataContainer::SpecialAbilityDataContainer(const PlayerConfigs& config,
                                                         const ::Message::Services::Player::SpecialAbilityData& abilityData,
                                                         std::int32_t currentPlayerSkill, std::int32_t slotIndex)
    : slotIndex_(slotIndex) {
    if (!abilityData.ClaimData) {
        // Capped like the bonus points, so a huge requirement can't turn negative and make the
        // slot claimable.
        const auto required = static_cast<std::int32_t>(std::min<std::uint32_t>(abilityData.PlayerSkillRequiredToClaim, INT32_MAX));
        unclaimedData_ = UnclaimedDataContainer(required, currentPlayerSkill);
        return;
    }
    isClaimed_ = true;
    const ::Config::PlayerConfig& document = detail::PlayerDocumentOf(config);
    const auto& section = detail::Section(document.SpecialAbility, "SpecialAbility");
    const std::shared_ptr<const ::Config::BaseSpecialAbility> definition =
        ::Config::PlayerExtensions::GetAbility(section.Definitions, abilityData.ClaimData->ClaimedAbility);
    // Without a definition the level checks don't run, and the default record has an empty list:
    // HasLevels and AtMaxLevel are both false and OneBasedLevel is 1.
    if (definition) claimedData_ = ClaimedDataContainer(config, definition, *abilityData.ClaimData);
}

std::shared_ptr<const std::vector<SpecialAbilityDataContainer>> CreateSpecialAbilities(
    const PlayerConfigs& config,
    const common::reflection::Array<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>& abilities,
    std::int32_t currentPlayerSkill) {
    auto made = std::make_shared<std::vector<SpecialAbilityDataContainer>>();
    if (!abilities) return made;
    made->reserve(abilities->size());
    std::int32_t slot = 0;
    for (const auto& ability : *abilities) {
        // Throwing instead of skipping keeps each SlotIndex equal to the record's position in the
        // list.
        if (!ability) throw platform::errors::MakeArgumentError("The player record has an absent ability slot", "response");
        made->emplace_back(config, *ability, currentPlayerSkill, slot++);
    }
    return made;
}

}  // namespace client_data::player::containers

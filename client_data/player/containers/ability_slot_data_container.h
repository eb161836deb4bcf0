#pragma once
// One special-ability slot of a player: unclaimed (what it takes to claim it)
// or claimed (the ability with its levels and displays), and the records of
// one ability level.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/player/containers/ability_display_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "common/reflection/type_info.h"
#include "network/config/player/special_abilities.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/player/ability_slot_data.h"
#include "network/messages/player/ability_kinds.h"

namespace client_data::player::containers {

using SpecialAbilityType = ::Enum::Services::Player::SpecialAbilityType;

// The trigger chance of a match ability at one level, in whole percent.
class MatchAbilityDataContainer {
public:
    MatchAbilityDataContainer() = default;
    // TriggerChanceMultiplier x baseTriggerChance in single precision, as a
    // whole percentage rounded half to even.
    MatchAbilityDataContainer(float baseTriggerChance, const ::Config::SpecialAbilityLevelValues& level);

    std::int32_t TriggerChance() const noexcept { return triggerChance_; }

private:
    std::int32_t triggerChance_ = 0;
};

// The points a skill-bonus ability adds to its skill at one level.
class SkillBonusAbilityDataContainer {
public:
    SkillBonusAbilityDataContainer() = default;
    SkillBonusAbilityDataContainer(SkillType skillType, const ::Config::SpecialAbilityLevelValues& level);

    SkillType GetSkillType() const noexcept { return skillType_; }
    std::int32_t SkillBonus() const noexcept { return skillBonus_; }

private:
    SkillType skillType_ = SkillType::STAMINA;
    std::int32_t skillBonus_ = 0;
};

// One level of an ability: its look and what it does.
class SpecialAbilityLevelDataContainer {
public:
    SpecialAbilityLevelDataContainer() = default;
    // A match ability gets its trigger chance, a skill-bonus ability its
    // bonus; any other (or none) 0 and (STAMINA, 0).
    SpecialAbilityLevelDataContainer(const PlayerConfigs& config,
                                     const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig,
                                     const ::Config::SpecialAbilityLevelValues& configLevel);

    const SpecialAbilityLevelDisplayDataContainer& Display() const noexcept { return display_; }
    const MatchAbilityDataContainer& MatchAbility() const noexcept { return matchAbility_; }
    const SkillBonusAbilityDataContainer& SkillBonusAbility() const noexcept { return skillBonusAbility_; }

private:
    SpecialAbilityLevelDisplayDataContainer display_;
    MatchAbilityDataContainer matchAbility_;
    SkillBonusAbilityDataContainer skillBonusAbility_;
};

class SpecialAbilityDataContainer {
public:
    // What an unclaimed slot asks of the player.
    class UnclaimedDataContainer {
    public:
        UnclaimedDataContainer() = default;
        UnclaimedDataContainer(std::int32_t requiredSkill, std::int32_t playerSkill)
            : claimable_(playerSkill >= requiredSkill), requiredPlayerSkill_(requiredSkill) {}

        bool Claimable() const noexcept { return claimable_; }
        std::int32_t RequiredPlayerSkill() const noexcept { return requiredPlayerSkill_; }

    private:
        bool claimable_ = false;
        std::int32_t requiredPlayerSkill_ = 0;
    };

    // The ability a claimed slot holds.
    class ClaimedDataContainer {
    public:
        using Levels = std::shared_ptr<const std::vector<SpecialAbilityLevelDataContainer>>;

        ClaimedDataContainer() = default;
        // An upgradable ability (match, skill bonus) gets every configured
        // level and the claimed one; any other only the first level, at 0.
        // Without configured levels, or with a claimed level beyond them,
        // InvalidOperationError.
        ClaimedDataContainer(const PlayerConfigs& config,
                             const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig,
                             const ::Message::Services::Player::SpecialAbilityClaimData& claimData);

        const SpecialAbilityDisplayDataContainer& Display() const noexcept { return display_; }
        // Never null.
        const Levels& GetLevels() const noexcept { return levels_; }
        std::int32_t Level() const noexcept { return level_; }
        SpecialAbilityType AbilityType() const noexcept { return abilityType_; }
        const std::optional<std::string>& AbilityIdentifier() const noexcept { return abilityIdentifier_; }

        std::int32_t OneBasedLevel() const noexcept { return level_ + 1; }
        bool HasLevels() const noexcept { return levels_->size() > 1; }
        bool AtMaxLevel() const noexcept { return static_cast<std::int64_t>(levels_->size()) == std::int64_t{level_} + 1; }
        // The level at that index; the default record outside the list.
        SpecialAbilityLevelDataContainer LevelData(std::int32_t level) const;
        // LevelData of the rarity's number (DEFAULT 0 to EPIC 3).
        SpecialAbilityLevelDataContainer LevelData(::Enum::Services::InventoryItem::CardRarity upgradeCardRarity) const;
        SpecialAbilityLevelDataContainer CurrentLevel() const { return LevelData(level_); }

    private:
        SpecialAbilityDisplayDataContainer display_;
        Levels levels_ = std::make_shared<const std::vector<SpecialAbilityLevelDataContainer>>();
        std::int32_t level_ = 0;
        SpecialAbilityType abilityType_ = SpecialAbilityType::EMPTY_SLOT;
        std::optional<std::string> abilityIdentifier_;
    };

    SpecialAbilityDataContainer() = default;
    // A claimed ability missing from the definitions keeps IsClaimed with a
    // default ClaimedData.
    SpecialAbilityDataContainer(const PlayerConfigs& config, const ::Message::Services::Player::SpecialAbilityData& abilityData,
                                std::int32_t currentPlayerSkill, std::int32_t slotIndex);

    std::int32_t SlotIndex() const noexcept { return slotIndex_; }
    bool IsClaimed() const noexcept { return isClaimed_; }
    const UnclaimedDataContainer& UnclaimedData() const noexcept { return unclaimedData_; }
    const ClaimedDataContainer& ClaimedData() const noexcept { return claimedData_; }

private:
    std::int32_t slotIndex_ = 0;
    bool isClaimed_ = false;
    UnclaimedDataContainer unclaimedData_;
    ClaimedDataContainer claimedData_;
};

// One record per slot of `abilities`, numbered 0, 1, 2, ... in order, at
// `currentPlayerSkill`; an empty list for none. An absent slot raises
// ArgumentError.
std::shared_ptr<const std::vector<SpecialAbilityDataContainer>> CreateSpecialAbilities(
    const PlayerConfigs& config,
    const common::reflection::Array<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>& abilities,
    std::int32_t currentPlayerSkill);

// The configured ability levels; InvalidOperationError without them.
const std::vector<std::shared_ptr<::Config::SpecialAbilityLevelValues>>& ConfiguredAbilityLevels(
    const ::Config::PlayerConfig& document);
// The configured level at a claimed level's index; InvalidOperationError
// "Claimed level {0} is beyond the {1} configured ability levels" beyond them.
const ::Config::SpecialAbilityLevelValues& ConfiguredAbilityLevel(const ::Config::PlayerConfig& document,
                                                                   std::uint32_t level);

}  // namespace client_data::player::containers

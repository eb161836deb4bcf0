#pragma once
// The skill records: one skill of a player with the display data of the
// ability that adds to it, the skill categories, an average skill split into
// whole points and steps, the profile colours of a skill level and a
// potential range.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/ability_display_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/values/display_records.h"
#include "common/reflection/type_info.h"
#include "network/config/player/skills.h"
#include "network/core/enums/player.h"
#include "network/messages/player/skill.h"
#include "network/rules/salary/player_utils.h"

namespace client_data::player::containers {

using SkillCategory = ::Enum::Services::Player::SkillCategory;
using SkillTierValuesList = common::reflection::Array<std::shared_ptr<::Config::SkillTierValues>>;

// The profile colours of a skill level: those of the first configured tier
// (in configured order, highest first) whose threshold is at or below the
// skill; the default record (no gradient, no border) when none is.
class SkillTierDataContainer {
public:
    SkillTierDataContainer() = default;
    SkillTierDataContainer(const SkillTierValuesList& skillTierValues, double currentSkill);

    const values::RotatedGradient& BackgroundGradient() const noexcept { return backgroundGradient_; }
    const std::optional<std::string>& BorderColor() const noexcept { return borderColor_; }

private:
    values::RotatedGradient backgroundGradient_;
    std::optional<std::string> borderColor_;
};

// An average skill as whole points and the steps towards the next point.
class AverageSkillDataContainer {
public:
    static constexpr std::int32_t DEFAULT_STEPS = 100;

    // 0 points, 0 steps of DEFAULT_STEPS.
    AverageSkillDataContainer() = default;
    // A step count below 1 is logged as a warning and taken as 1.
    AverageSkillDataContainer(std::int32_t achievedSteps, std::int32_t stepsRequired);
    // Whole hundredths of `skillAverage` (truncated toward zero, saturated at
    // the int range, NaN giving 0), the exact average kept.
    explicit AverageSkillDataContainer(double skillAverage);

    std::int32_t AchievedSkill() const noexcept { return achievedSkill_; }
    // Has the sign of the achieved steps.
    std::int32_t ProgressToNextSkill() const noexcept { return progressToNextSkill_; }
    double UnconvertedSkillAverage() const noexcept { return unconvertedSkillAverage_; }
    std::int32_t StepsRequiredForSkillup() const noexcept { return stepsRequiredForSkillup_; }

    // Points and progress in single precision (63 and 47 of 100 give 63.47).
    float FloatValue() const noexcept;
    SkillTierDataContainer GetSkillTier(const SkillTierValuesList& skillTierValues) const {
        return SkillTierDataContainer(skillTierValues, unconvertedSkillAverage_);
    }

private:
    std::int32_t achievedSkill_ = 0;
    std::int32_t progressToNextSkill_ = 0;
    double unconvertedSkillAverage_ = 0;
    std::int32_t stepsRequiredForSkillup_ = DEFAULT_STEPS;
};

class PlayerPotentialDataContainer {
public:
    PlayerPotentialDataContainer() = default;
    PlayerPotentialDataContainer(bool show, std::int32_t potential) : show_(show), potential_(potential) {}

    bool Show() const noexcept { return show_; }
    std::int32_t Potential() const noexcept { return potential_; }

private:
    bool show_ = false;
    std::int32_t potential_ = 0;
};

// Both ends of a potential range, shown.
class PlayerPotentialRangeDataContainer {
public:
    PlayerPotentialRangeDataContainer() = default;
    PlayerPotentialRangeDataContainer(std::int32_t min, std::int32_t max) : min_(true, min), max_(true, max) {}
    // Each end through FloorToInt.
    PlayerPotentialRangeDataContainer(double min, double max) : PlayerPotentialRangeDataContainer(FloorToInt(min), FloorToInt(max)) {}
    explicit PlayerPotentialRangeDataContainer(const std::pair<double, double>& range)
        : PlayerPotentialRangeDataContainer(range.first, range.second) {}

    // `d` rounded to three places (half to even), then truncated toward zero;
    // saturated at the int range, NaN giving 0. 54.9996 gives 55.
    static std::int32_t FloorToInt(double d) noexcept;

    const PlayerPotentialDataContainer& Min() const noexcept { return min_; }
    const PlayerPotentialDataContainer& Max() const noexcept { return max_; }

private:
    PlayerPotentialDataContainer min_;
    PlayerPotentialDataContainer max_;
};

class SkillDataContainer {
public:
    using BonusSkillAbility = network::rules::PlayerUtils::BonusSkillAbility;
    using SkillMessage = ::Message::Services::Player::Skill;

    // The displays of the ability that adds to a skill; shared by the copies
    // of the skill record.
    class SpecialAbilityDisplayDataContainers {
    public:
        SpecialAbilityDisplayDataContainers(SpecialAbilityDisplayDataContainer display,
                                            SpecialAbilityLevelDisplayDataContainer levelDisplay)
            : display_(std::move(display)), levelDisplay_(std::move(levelDisplay)) {}

        const SpecialAbilityDisplayDataContainer& Display() const noexcept { return display_; }
        const SpecialAbilityLevelDisplayDataContainer& LevelDisplay() const noexcept { return levelDisplay_; }

    private:
        SpecialAbilityDisplayDataContainer display_;
        SpecialAbilityLevelDisplayDataContainer levelDisplay_;
    };

    // The categories in order, each with its four skills in order; every
    // skill type is in exactly one. A constant table.
    using SkillDictionaryTable = std::vector<std::pair<SkillCategory, std::vector<SkillType>>>;
    static const SkillDictionaryTable& SkillDictionary();

    SkillDataContainer() = default;
    explicit SkillDataContainer(const SkillMessage& skill);
    // With the displays of the first pair whose ability adds to this skill
    // (pairs without a definition are passed over). A claimed level beyond
    // the configured levels raises InvalidOperationError.
    SkillDataContainer(const PlayerConfigs& config, const SkillMessage& skill,
                       const std::vector<BonusSkillAbility>& bonusAbilities);

    SkillType GetSkillType() const noexcept { return skillType_; }
    float FloatValue() const noexcept { return floatValue_; }
    // The maximum is known and lies less than 0.01 above the value.
    bool AtMaximum() const noexcept { return atMaximum_; }
    bool Analysed() const noexcept { return analysed_; }
    std::int32_t AnalysedPotential() const noexcept { return analysedPotential_; }

    // FloatValue truncated toward zero.
    std::int32_t Value() const noexcept;
    // The hundredths of FloatValue in single precision, truncated: 0 to 99.
    std::int32_t ProgressToNextSkillLevel() const noexcept;
    bool HasBonusSkill() const noexcept { return specialAbilityData_ != nullptr; }
    // The held displays, or default records without ability data.
    SpecialAbilityDisplayDataContainer SpecialAbilityDisplay() const;
    SpecialAbilityLevelDisplayDataContainer SpecialAbilityLevelDisplay() const;
    SkillCategory Category() const noexcept { return GetSkillCategory(skillType_); }

    // The first category holding the type; FITNESS for a type in none.
    static SkillCategory GetSkillCategory(SkillType type) noexcept;
    // The category's skills; null for a category the table lacks.
    static const std::vector<SkillType>* GetSkillsInCategory(SkillCategory category) noexcept;

private:
    SkillType skillType_ = SkillType::STAMINA;
    float floatValue_ = 0;
    bool atMaximum_ = false;
    bool analysed_ = false;
    std::int32_t analysedPotential_ = 0;
    std::shared_ptr<const SpecialAbilityDisplayDataContainers> specialAbilityData_;
};

}  // namespace client_data::player::containers

#include "client_data/player/containers/skill_data_container.h"

#include <cmath>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/values/value_converter.h"
#include "common/logging/logger.h"
#include "network/config/values/shared_values.h"
#include "network/messages/player/ability_kinds.h"

namespace client_data::player::containers {

namespace {

using ST = SkillType;
using SC = SkillCategory;

}  // namespace


// ---- tiers ----

SkillTierDataContainer::SkillTierDataContainer(const SkillTierValuesList& skillTierValues, double currentSkill) {
    if (!skillTierValues) return;
    for (const auto& tier : *skillTierValues) {
        if (!tier || !(tier->SkillThreshold <= currentSkill)) continue;
        backgroundGradient_ = values::RotatedGradient(tier->ProfileBackgroundColor);
        borderColor_ = tier->ProfileBorderColor;
        return;
    }
}

// ---- average skill ----

AverageSkillDataContainer::AverageSkillDataContainer(std::int32_t achievedSteps, std::int32_t stepsRequired) {
    if (stepsRequired < 1) {
        common::logging::Logger::LogWarning("AverageSkillDataContainer ctor got invalid stepsRequired {0}, defaulting to 1",
                                            stepsRequired);
        stepsRequired = 1;
    }
    stepsRequiredForSkillup_ = stepsRequired;
    unconvertedSkillAverage_ = static_cast<double>(achievedSteps) / stepsRequired;
    achievedSkill_ = achievedSteps / stepsRequired;
    progressToNextSkill_ = achievedSteps % stepsRequired;
}

AverageSkillDataContainer::AverageSkillDataContainer(double skillAverage)
    : AverageSkillDataContainer(detail::TruncateToInt(skillAverage * 100.0), DEFAULT_STEPS) {
    unconvertedSkillAverage_ = skillAverage;
}

float AverageSkillDataContainer::FloatValue() const noexcept {
    return static_cast<float>(static_cast<float>(progressToNextSkill_) / static_cast<float>(stepsRequiredForSkillup_)) +
           static_cast<float>(achievedSkill_);
}

// ---- potential ----

std::int32_t PlayerPotentialRangeDataContainer::FloorToInt(double d) noexcept {
    return detail::TruncateToInt(values::ValueConverter::RoundHalfEven(d, 3));
}

// ---- skill ----

const SkillDataContainer::SkillDictionaryTable& SkillDataContainer::SkillDictionary() {
    static const SkillDictionaryTable table{
        {SC::GENERAL, {ST::CREATIVITY, ST::POSITIONING, ST::PASSING, ST::TECHNIQUE}},
        {SC::ATTACKING, {ST::DRIBBLING, ST::HEADING, ST::FINISHING, ST::SHOOTING}},
        {SC::DEFENDING, {ST::GOALKEEPING, ST::JUMPING, ST::MARKING, ST::TACKLING}},
        {SC::FITNESS, {ST::SPEED, ST::STAMINA, ST::STRENGTH, ST::WORK_RATE}},
        {SC::MENTALITY, {ST::CONCENTRATION, ST::DECISIONS, ST::LEADERSHIP, ST::DISCIPLINE}},
    };
    return table;
}

SkillDataContainer::SkillDataContainer(const SkillMessage& skill)
    : skillType_(skill.SkillType),
      floatValue_(static_cast<float>(skill.Value)),
      atMaximum_(skill.AtMaximum(true)),
      analysed_(skill.MaximumKnown),
      analysedPotential_(skill.Maximum) {}

SkillDataContainer::SkillDataContainer(const PlayerConfigs& config, const SkillMessage& skill,
                                       const std::vector<BonusSkillAbility>& bonusAbilities)
    : SkillDataContainer(skill) {
    for (const auto& [ability, definition] : bonusAbilities) {
        if (!definition || definition->Skill != skillType_) continue;
        const std::uint32_t level = ability && ability->ClaimData ? ability->ClaimData->Level : 0;
        const ::Config::SpecialAbilityLevelValues& configLevel =
            ConfiguredAbilityLevel(detail::PlayerDocumentOf(config), level);
        specialAbilityData_ = std::make_shared<const SpecialAbilityDisplayDataContainers>(
            SpecialAbilityDisplayDataContainer(config, definition),
            SpecialAbilityLevelDisplayDataContainer(TranslationConfig(config.Value1()), configLevel));
        return;
    }
}

std::int32_t SkillDataContainer::Value() const noexcept { return detail::TruncateToInt(floatValue_); }

std::int32_t SkillDataContainer::ProgressToNextSkillLevel() const noexcept {
    const float fraction = static_cast<float>(floatValue_ - std::trunc(floatValue_));
    return detail::TruncateToInt(static_cast<float>(fraction * 100.0f));
}

SpecialAbilityDisplayDataContainer SkillDataContainer::SpecialAbilityDisplay() const {
    return specialAbilityData_ ? specialAbilityData_->Display() : SpecialAbilityDisplayDataContainer();
}

SpecialAbilityLevelDisplayDataContainer SkillDataContainer::SpecialAbilityLevelDisplay() const {
    return specialAbilityData_ ? specialAbilityData_->LevelDisplay() : SpecialAbilityLevelDisplayDataContainer();
}

SkillCategory SkillDataContainer::GetSkillCategory(SkillType type) noexcept {
    for (const auto& [category, skills] : SkillDictionary()) {
        for (const SkillType skill : skills) {
            if (skill == type) return category;
        }
    }
    return SC::FITNESS;
}

const std::vector<SkillType>* SkillDataContainer::GetSkillsInCategory(SkillCategory category) noexcept {
    for (const auto& [listed, skills] : SkillDictionary()) {
        if (listed == category) return &skills;
    }
    return nullptr;
}

}  // namespace client_data::player::containers

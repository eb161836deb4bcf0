#include "testing/rules/rule_fixtures.h"

namespace test_kit::rules {

std::shared_ptr<::Config::SkillWeights> WeightsEntry(
    PlayingPosition position, const std::vector<std::pair<SkillType, std::int32_t>>& weights) {
    auto entry = std::make_shared<::Config::SkillWeights>();
    entry->Position = position;
    entry->Weights = std::make_shared<std::vector<std::shared_ptr<::Config::SkillWeight>>>();
    for (const auto& [skill, weight] : weights) {
        auto w = std::make_shared<::Config::SkillWeight>();
        w->Skill = skill;
        w->Weight = weight;
        entry->Weights->push_back(std::move(w));
    }
    return entry;
}

std::shared_ptr<::Config::ComfortLevelThreshold> Band(ComfortLevel level, std::int32_t maxPositions,
                                                      std::uint32_t autopickPenalty,
                                                      double maxDistance) {
    auto band = std::make_shared<::Config::ComfortLevelThreshold>();
    band->Level = level;
    band->MaxPositions = maxPositions;
    band->AutopickPenalty = autopickPenalty;
    band->MaxDistance = std::make_shared<::Config::ConfigSegmentedLinear>();
    band->MaxDistance->StartY = maxDistance;
    return band;
}

SkillType ProfileSkill(PlayingPosition position) {
    return static_cast<SkillType>(position);
}

std::shared_ptr<::Config::PlayerConfig> EmptyConfig() {
    auto config = std::make_shared<::Config::PlayerConfig>();
    config->Skills = std::make_shared<::Config::SkillValues>();
    config->Position = std::make_shared<::Config::PlayingPositionValues>();
    return config;
}

std::shared_ptr<::Config::PlayerConfig> OneSkillConfig() {
    auto config = EmptyConfig();
    config->Skills->SkillWeights =
        std::make_shared<std::vector<std::shared_ptr<::Config::SkillWeights>>>();
    for (std::int32_t p = 1; p <= 10; ++p) {
        const auto position = static_cast<PlayingPosition>(p);
        config->Skills->SkillWeights->push_back(
            WeightsEntry(position, {{ProfileSkill(position), 1}}));
    }
    config->Position->ComfortLevelSkillDifferenceThresholds =
        std::make_shared<std::vector<std::shared_ptr<::Config::ComfortLevelThreshold>>>(
            std::vector<std::shared_ptr<::Config::ComfortLevelThreshold>>{
                Band(ComfortLevel::GOOD, 2, 0, 3), Band(ComfortLevel::NEUTRAL, 3, 10, 8),
                Band(ComfortLevel::BAD, 10, 25, 100)});
    config->Position->WrongSidePenalty = 5;
    return config;
}

SkillArray Skills(const std::vector<std::pair<SkillType, double>>& values) {
    auto skills =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    for (const auto& [type, value] : values) {
        auto skill = std::make_shared<::Message::Services::Player::Skill>();
        skill->SkillType = type;
        skill->Value = value;
        skills->push_back(std::move(skill));
    }
    return skills;
}

SkillArray SkillsForAverages(const std::array<double, 10>& averages) {
    std::vector<std::pair<SkillType, double>> values;
    for (std::int32_t p = 1; p <= 10; ++p)
        values.emplace_back(ProfileSkill(static_cast<PlayingPosition>(p)), averages[p - 1]);
    return Skills(values);
}

}  // namespace test_kit::rules

/*
 * Answers which skills matter where, from the weights in the player configuration, and picks
 * positions out of a comfort array. The weight lookup finds the position's entry and then the
 * skill in it; relevance compares that weight with the configured threshold, and the lists of
 * positions and roles repeat that test over the enum values. Role versions build on the position
 * versions. Nothing is cached, so a changed document takes effect on the next call, and missing
 * sections give zero weights or empty lists, not errors.
 */
#include "network/rules/skill/player_utils.h"

#include <cstdint>

#include "network/config/player/skills.h"
#include "network/rules/positions/player_utils.h"

namespace network::rules::PlayerUtils {

namespace {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::PlayingPositionExtensions;
using ::Enum::Services::Player::Role;
using ::Enum::Services::Player::RoleExtensions;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Player::SkillType;

// The first matching entry wins and null entries are skipped. The pointer refers into `config`, so
// it must not outlive it.
const ::Config::SkillWeights* FindEntry(const ::Config::PlayerConfig& config, PlayingPosition position) {
    if (!config.Skills || !config.Skills->SkillWeights) return nullptr;
    for (const auto& entry : *config.Skills->SkillWeights) {
        if (entry && entry->Position == position) return entry.get();
    }
    return nullptr;
}

// Without a skills section the threshold is 0, and so is every weight; since IsRelevant needs more
// than the threshold, nothing is relevant then.
std::uint32_t Threshold(const ::Config::PlayerConfig& config) {
    return config.Skills ? config.Skills->RelevantSkillWeightThreshold : 0;
}

}  // namespace

std::vector<PlayingPosition> GetPlayingPositions(
    const std::shared_ptr<const PlayingPositionComforts::ComfortArray>& ppComforts, ComfortLevel level) {
    std::vector<PlayingPosition> result;
    if (!ppComforts) return result;
    for (const auto& comfort : *ppComforts) {
        if (comfort && comfort->Comfort == level) result.push_back(comfort->Position);
    }
    return result;
}

std::vector<SidedPlayingPosition> GetSidedPlayingPositions(
    const std::shared_ptr<const PlayingPositionComforts::ComfortArray>& ppComforts, ComfortLevel level,
    SidePreference foot) {
    std::vector<SidedPlayingPosition> result;
    // One position may add several sided ones; they stay together, in the order of the comfort
    // array.
    for (PlayingPosition position : GetPlayingPositions(ppComforts, level)) {
        const auto sided = ToSidedPlayingPositions(position, foot);
        result.insert(result.end(), sided.begin(), sided.end());
    }
    return result;
}

double GetWeight(SkillType skillType, const ::Config::PlayerConfig& config, PlayingPosition position) {
    const auto* entry = FindEntry(config, position);
    if (!entry || !entry->Weights) return 0;
    for (const auto& weight : *entry->Weights) {
        if (weight && weight->Skill == skillType) return static_cast<double>(weight->Weight);
    }
    return 0;
}

double GetWeight(SkillType skillType, const ::Config::PlayerConfig& config, Role role) {
    const auto positions = ToPlayingPositions(role);
    // Keeps an empty role from dividing zero by zero.
    if (positions.empty()) return 0;
    double sum = 0;
    for (PlayingPosition position : positions) sum += GetWeight(skillType, config, position);
    // Positions without the skill still count in the divisor: 6 at two of five positions gives 12
    // / 5 = 2.4.
    return sum / static_cast<double>(positions.size());
}

bool IsRelevant(SkillType skillType, const ::Config::PlayerConfig& config, PlayingPosition position) {
    return GetWeight(skillType, config, position) > static_cast<double>(Threshold(config));
}

bool IsRelevant(SkillType skillType, const ::Config::PlayerConfig& config, Role role) {
    // The mean is compared, so a role can fail although some of its positions pass: with a
    // threshold of 5, that 2.4 is not relevant even though each 6 is.
    return GetWeight(skillType, config, role) > static_cast<double>(Threshold(config));
}

std::vector<SkillType> GetRelevantSkills(PlayingPosition position, const ::Config::PlayerConfig& config) {
    std::vector<SkillType> result;
    const auto* entry = FindEntry(config, position);
    if (!entry || !entry->Weights) return result;
    // Both sides are compared as signed 64-bit values, so no 32-bit weight or threshold changes
    // its value through a mix of signed and unsigned.
    const auto threshold = static_cast<std::int64_t>(Threshold(config));
    for (const auto& weight : *entry->Weights) {
        // Only listed weights are looked at, so a skill missing from the entry is not returned
        // even with a threshold of 0.
        if (weight && static_cast<std::int64_t>(weight->Weight) >= threshold) result.push_back(weight->Skill);
    }
    return result;
}

std::vector<SkillType> GetRelevantSkills(Role role, const ::Config::PlayerConfig& config) {
    std::vector<SkillType> result;
    for (PlayingPosition position : ToPlayingPositions(role)) {
        // The threshold is applied at each position and not to the role's mean, so this can list a
        // skill that IsRelevant denies for the same role.
        const auto skills = GetRelevantSkills(position, config);
        result.insert(result.end(), skills.begin(), skills.end());
    }
    return result;
}

std::vector<PlayingPosition> GetRelevantPositions(SkillType skillType, const ::Config::PlayerConfig& config) {
    std::vector<PlayingPosition> result;
    for (PlayingPosition position : PlayingPositionExtensions::Values) {
        if (position != PlayingPosition::DEFAULT && IsRelevant(skillType, config, position)) result.push_back(position);
    }
    return result;
}

std::vector<Role> GetRelevantRoles(SkillType skillType, const ::Config::PlayerConfig& config) {
    std::vector<Role> result;
    for (Role role : RoleExtensions::Values) {
        // DEFAULT has to be left out by hand: its mean can be above the threshold like that of any
        // other role.
        if (role != Role::DEFAULT && IsRelevant(skillType, config, role)) result.push_back(role);
    }
    return result;
}

}  // namespace network::rules::PlayerUtils

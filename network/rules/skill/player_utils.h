#pragma once
// The skill part of PlayerUtils: positions by comfort level, and the
// relevance of a skill to positions and roles by its configured weight.

#include <memory>
#include <vector>

#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/rules/skill/playing_position_comforts.h"

namespace network::rules::PlayerUtils {

// The positions whose comfort is `level`, in order; an absent array gives none.
std::vector<::Enum::Services::Player::PlayingPosition> GetPlayingPositions(
    const std::shared_ptr<const PlayingPositionComforts::ComfortArray>& ppComforts,
    ::Enum::Services::Player::ComfortLevel level);
// ToSidedPlayingPositions(position, foot) over GetPlayingPositions.
std::vector<::Enum::Services::Player::SidedPlayingPosition> GetSidedPlayingPositions(
    const std::shared_ptr<const PlayingPositionComforts::ComfortArray>& ppComforts,
    ::Enum::Services::Player::ComfortLevel level, ::Enum::Services::Player::SidePreference foot);

// The configured weight of the skill at the position (the first entry of
// each), 0 when either is missing; by role the mean over the role's positions.
double GetWeight(::Enum::Services::Player::SkillType skillType, const ::Config::PlayerConfig& config,
                 ::Enum::Services::Player::PlayingPosition position);
double GetWeight(::Enum::Services::Player::SkillType skillType, const ::Config::PlayerConfig& config,
                 ::Enum::Services::Player::Role role);
// GetWeight strictly above RelevantSkillWeightThreshold.
bool IsRelevant(::Enum::Services::Player::SkillType skillType, const ::Config::PlayerConfig& config,
                ::Enum::Services::Player::PlayingPosition position);
bool IsRelevant(::Enum::Services::Player::SkillType skillType, const ::Config::PlayerConfig& config,
                ::Enum::Services::Player::Role role);
// The skills of the position's entry weighing at least the threshold (unlike
// IsRelevant, equal counts), in configuration order; by role concatenated
// over its positions, repeats kept.
std::vector<::Enum::Services::Player::SkillType> GetRelevantSkills(::Enum::Services::Player::PlayingPosition position,
                                                                   const ::Config::PlayerConfig& config);
std::vector<::Enum::Services::Player::SkillType> GetRelevantSkills(::Enum::Services::Player::Role role,
                                                                   const ::Config::PlayerConfig& config);
// Every position (role) but DEFAULT, in value order, where IsRelevant holds.
std::vector<::Enum::Services::Player::PlayingPosition> GetRelevantPositions(
    ::Enum::Services::Player::SkillType skillType, const ::Config::PlayerConfig& config);
std::vector<::Enum::Services::Player::Role> GetRelevantRoles(::Enum::Services::Player::SkillType skillType,
                                                             const ::Config::PlayerConfig& config);

}  // namespace network::rules::PlayerUtils

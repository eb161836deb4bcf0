#pragma once
// Player documents and skill arrays for the rule tests.
//
// The one-skill profile weighs only skill p (SkillType value p) at position p
// (PlayingPosition value p, 1 to 10), so a player's average at a position is
// that one skill's value and a test sets the averages directly.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "network/config/player/player_document.h"
#include "network/config/player/positions.h"
#include "network/config/player/skills.h"
#include "network/config/values/curves.h"
#include "network/core/enums/player.h"
#include "network/messages/player/skill.h"

namespace test_kit::rules {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SkillType;
using SkillArray = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>>;

std::shared_ptr<::Config::SkillWeights> WeightsEntry(
    PlayingPosition position, const std::vector<std::pair<SkillType, std::int32_t>>& weights);

// A band whose MaxDistance is the constant `maxDistance`.
std::shared_ptr<::Config::ComfortLevelThreshold> Band(ComfortLevel level, std::int32_t maxPositions,
                                                            std::uint32_t autopickPenalty, double maxDistance);

SkillType ProfileSkill(PlayingPosition position);

// One-skill profiles for the ten positions (DEFAULT has none); bands GOOD (2
// positions, distance 3, penalty 0), NEUTRAL (3, 8, 10), BAD (10, 100, 25);
// WrongSidePenalty 5.
// A document with empty skill and position sections (a document value,
// unlike a response, starts without sections).
std::shared_ptr<::Config::PlayerConfig> EmptyConfig();

std::shared_ptr<::Config::PlayerConfig> OneSkillConfig();

SkillArray Skills(const std::vector<std::pair<SkillType, double>>& values);

// Under OneSkillConfig: averages[p - 1] at position p.
SkillArray SkillsForAverages(const std::array<double, 10>& averages);

}  // namespace test_kit::rules

#pragma once
// Player and team developments as the development pages read them: every
// skill of a player at one value after its gains, and the team's record of
// those players with the squad's skills afterwards.

#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/player/containers/development_data_container.h"

namespace test_kit::player_data {

using SkillGains = std::vector<std::pair<::Enum::Services::Player::SkillType, double>>;

// Every skill at `value` after `changes` (type, gain) were applied.
::client_data::player::containers::PlayerDevelopmentDataContainer Development(const std::string& guid, double value,
                                                                              const SkillGains& changes,
                                                                              const std::string& lastName = "Lee");

// Every skill with the same gain.
SkillGains EverySkill(double gain);
// The first skills, in the skill dictionary's order, with these gains.
SkillGains FirstSkills(const std::vector<double>& gains);

// The squad's skills after the development: `skills` by id, 60 for each
// developed player without one.
::client_data::facilities::TeamDevelopmentDataContainer TeamDevelopment(
    std::vector<::client_data::player::containers::PlayerDevelopmentDataContainer> players,
    std::vector<std::pair<std::string, int>> skills = {});

}  // namespace test_kit::player_data

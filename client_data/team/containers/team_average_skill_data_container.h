#pragma once
// A team's average skill with the colours of that skill's tier.

#include <utility>

#include "client_data/player/containers/skill_data_container.h"

namespace client_data::team::containers {

struct TeamAverageSkillDataContainer {
    player::containers::AverageSkillDataContainer AverageSkill;
    player::containers::SkillTierDataContainer SkillTier;

    TeamAverageSkillDataContainer() = default;
    TeamAverageSkillDataContainer(player::containers::AverageSkillDataContainer averageSkill,
                                  player::containers::SkillTierDataContainer skillTier)
        : AverageSkill(std::move(averageSkill)), SkillTier(std::move(skillTier)) {}
};

}  // namespace client_data::team::containers

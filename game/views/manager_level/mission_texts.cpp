/*
 * Builds a mission's display text, returning the description untouched when there are no copy
 * parameters.
 */
#include "game/views/manager_level/mission_texts.h"

#include <vector>

#include "client_data/rewards/records/reward_track_data_container.h"
#include "game/toolkit/basics/string_extensions.h"

namespace game::views::manager_level {

std::string MissionDescription(const client_data::rewards::records::RewardTrackDataContainer& mission) {
    if (mission.CopyParameters().empty()) return mission.Description();
    std::vector<std::string> parameters;
    // A parameter without a value becomes an empty string instead of being skipped, so later
    // parameters keep their positions.
    for (const auto& parameter : mission.CopyParameters()) parameters.push_back(parameter.value_or(""));
    return toolkit::basics::StringExtensions::InsertParameters(mission.Description(), parameters);
}

}  // namespace game::views::manager_level

#pragma once
// The texts of a mission as every mission view shows them.

#include <string>

namespace client_data::rewards::records {
class RewardTrackDataContainer;
}

namespace game::views::manager_level {

// The description with the mission's copy parameters inserted, when it has any.
std::string MissionDescription(const client_data::rewards::records::RewardTrackDataContainer& mission);

}  // namespace game::views::manager_level

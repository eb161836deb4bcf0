#pragma once
// The development records of a whole training session. They need the player
// map and the player's builders, so they live here rather than beside the
// development record (client_data/player/containers/development_data_container.h).

#include <memory>
#include <utility>
#include <vector>

#include "client_data/player/data/player_data.h"

namespace client_data::player::data {

using TrainingDevelopments = std::shared_ptr<const std::vector<PlayerDevelopmentDataContainer>>;

// One record per trained player, in the session's order: each player is
// looked up or made in the player map, and all records are built at once.
// The first failing player's status gives no list; a record that cannot be
// built counts as FAIL.
Task<std::pair<RequestStatus, TrainingDevelopments>> FromTrainingAsync(PlayerData::PlayerConfigs config,
                                                                      std::shared_ptr<const TrainingSessionSnapshot> session);

}  // namespace client_data::player::data

#pragma once
// The estimated strength of a cached team, and its preview when one player
// would take another's place: companions of TeamData.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/data/team_data.h"
#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::team::extensions {

using StrengthConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>,
                                                 std::shared_ptr<const ::Config::PlayerConfig>>;
using StrengthRead =
    platform::async::Task<std::pair<network::core::status::RequestStatus, containers::EstimatedTeamStrengthDataContainer>>;
using IncludeFilter = std::function<bool(const ::Message::Services::Player::PlayerResponse&)>;
using EditPlayerResponses = std::function<void(std::vector<data::TeamData::PlayerResponseEditable>&)>;

// The players in the formation, and those `additionalIncludeFilter` takes,
// each at its slot (after `editPlayerResponses` when given) with its average
// skill for that slot's position; a player off the field counts with his
// main position's. A player whose record cannot be had is left out. The
// first failed read of the team or its list answers its status and (0, 0);
// tactics without one of the four kinds the strength reads fail the task.
StrengthRead GetEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<data::TeamData> team, StrengthConfigs config);
StrengthRead GetEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<data::TeamData> team, StrengthConfigs config,
                                                        IncludeFilter additionalIncludeFilter,
                                                        EditPlayerResponses editPlayerResponses);
// `incomingPlayerId` in the slot of `outgoingPlayerId`, who leaves the
// formation if the incoming one came from off the field. An id that names
// no player of the team fails the task before any slot changes.
StrengthRead GetSwapEstimatedTeamStrengthDataContainerAsync(std::shared_ptr<data::TeamData> team, StrengthConfigs config,
                                                            std::string incomingPlayerId, std::string outgoingPlayerId);

}  // namespace client_data::team::extensions

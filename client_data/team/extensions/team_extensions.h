#pragma once
// Operations of a team that read the caches of areas above the team cache,
// as companions of TeamData.

#include <memory>
#include <utility>

#include "client_data/team/data/team_data.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::team::extensions {

using PreparationConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClientConfig>,
                                                    std::shared_ptr<const ::Config::ClubConfig>,
                                                    std::shared_ptr<const ::Config::PlayerConfig>,
                                                    std::shared_ptr<const ::Config::SimulatorConfig>>;

// The team's preparation, weighed by ClientConfig.Preparation: effective
// energy and morale of the line-up, no injured field player, and the senior
// trainings of the current training cycle of the club keyed by the team's id
// (one gives the free-training share, two the extra one too). A bot reads no
// club: its training share is 1 - EnergyPercent - MoralePercent. The first
// failing step answers its status with 0, as does a club read that fails;
// a club without a training facility answers success and 0.
platform::async::Task<std::pair<network::core::status::RequestStatus, float>> GetPreparation(
    std::shared_ptr<data::TeamData> team, PreparationConfigs config);

}  // namespace client_data::team::extensions

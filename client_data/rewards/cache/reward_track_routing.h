#pragma once
// What the reward caches' sources share: the default reward-track routing
// (raising when no host is set) and the id of the document's manager-level
// definition.

#include <memory>
#include <optional>
#include <string>

#include "client_data/rewards/cache/reward_configs.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/routing/services/reward_track_routing.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::cache::detail {

inline std::shared_ptr<network::routing::RewardTrackRouting> Routing() {
    std::shared_ptr<network::routing::RewardTrackRouting> routing = network::routing::RewardTrackRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the reward-track service");
    return routing;
}

// None without a manager-level definition.
inline std::optional<std::string> ManagerLevelId(const RewardTrackRecord& config) {
    const ::Config::RewardTrackExtensions::Definitions definitions = ::Config::RewardTrackExtensions::DefinitionsOf(config);
    if (!definitions->ManagerLevelTrack) return std::nullopt;
    return definitions->ManagerLevelTrack->Identifier;
}

}  // namespace client_data::rewards::cache::detail

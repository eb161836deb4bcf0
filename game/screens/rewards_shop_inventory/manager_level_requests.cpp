/*
 * Fills the set of request functions with the data layer's own static functions and hands out
 * either a bound replacement or that default set.
 */
#include "game/screens/rewards_shop_inventory/manager_level_requests.h"

namespace game::screens::rewards {

// Assigns every field of the struct: a std::function left empty throws std::bad_function_call when
// called, so a new field needs its line here.
ManagerLevelRequests ManagerLevelRequests::DataLayer() {
    ManagerLevelRequests requests;
    requests.RequestGetManagerLevelTrack = &Rewards::RequestGetManagerLevelTrack;
    requests.RequestGetMyManagerLevelProgress = &Rewards::RequestGetMyManagerLevelProgress;
    requests.RequestGetCurrentMissions = &Rewards::RequestGetCurrentMissions;
    requests.RequestGetTeamJersey = &client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey;
    requests.RequestTeamEmblem = &client_data::team::requests::TeamEmblemRequests::RequestTeamEmblem;
    requests.RequestClaimFirstReward = &Rewards::RequestClaimFirstReward;
    requests.RequestClaimSpecificReward = &Rewards::RequestClaimSpecificReward;
    requests.RequestGetAbortRewardTrackInfo = &Rewards::RequestGetAbortRewardTrackInfo;
    requests.RequestAbortRewardTrack = &Rewards::RequestAbortRewardTrack;
    return requests;
}

std::shared_ptr<const ManagerLevelRequests> ManagerLevelRequests::Current() {
    // The binding is asked on each call, so a set bound later still takes effect; the static
    // default is built once, on the first unbound call.
    if (auto bound = ManagerLevelRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const ManagerLevelRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards

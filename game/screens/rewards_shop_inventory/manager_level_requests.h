#pragma once
// The manager level screen's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct ManagerLevelRequests {
    using Rewards = client_data::rewards::requests::RewardRequests;
    using Abort = client_data::user::RewardTrackAbortDataContainer;
    using ClaimReference = client_data::rewards::records::ClaimReferenceDataContainer;

    std::function<void(Rewards::ManagerLevelTrackCallback)> RequestGetManagerLevelTrack;
    std::function<void(Rewards::ProgressCallback)> RequestGetMyManagerLevelProgress;
    std::function<void(Rewards::MissionsCallback)> RequestGetCurrentMissions;
    std::function<void(client_data::team::requests::TeamInfoRequests::JerseyCallback)> RequestGetTeamJersey;
    std::function<void(client_data::team::requests::TeamEmblemRequests::EmblemCallback)> RequestTeamEmblem;
    std::function<void(std::string, Rewards::ContentCallback)> RequestClaimFirstReward;
    std::function<void(ClaimReference, Rewards::ContentCallback)> RequestClaimSpecificReward;
    std::function<void(Rewards::AbortCallback)> RequestGetAbortRewardTrackInfo;
    std::function<void(std::string, Abort, Rewards::StatusCallback)> RequestAbortRewardTrack;

    static ManagerLevelRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ManagerLevelRequests> Current();
};

using ManagerLevelRequestsBinding = common::singleton::Binding<const ManagerLevelRequests>;

}  // namespace game::screens::rewards

/*
 * Fills a set of replaceable request functions with the data layer's own static requests and
 * decides which set callers get. Current() hands out the set bound through RewardRequestsBinding
 * when there is one, and otherwise a single shared default that DataLayer() builds.
 */
#include "game/shell/game_requests/reward_requests.h"

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"

namespace game::shell::game_requests {

RewardRequests RewardRequests::DataLayer() {
    using client_data::challenge::requests::ChallengeRequests;
    using client_data::team::requests::TeamInfoRequests;
    using client_data::transfer::TransferRequests;
    RewardRequests requests;
    requests.RequestGetCurrentLevelUpgradedConfigValues =
        &client_data::facilities::FacilityRequests::RequestGetCurrentLevelUpgradedConfigValues;
    requests.RequestGetTeamName = &TeamInfoRequests::RequestGetTeamName;
    requests.RequestGetTeamNameInTeam = &TeamInfoRequests::RequestGetTeamNameInTeam;
    requests.RequestGetTeamAverageSkill = &TeamInfoRequests::RequestGetTeamAverageSkill;
    // Wrapped in a lambda, unlike the other entries: the request is called with the callback
    // alone, and the callback is moved on rather than copied.
    requests.RequestGetLastFinishedRewardedChallenge = [](Answer<ChallengeInfo> callback) {
        ChallengeRequests::RequestGetLastFinishedRewardedChallenge(std::move(callback));
    };
    requests.RequestGetMyChallengeBracketPlacementAndReward =
        &ChallengeRequests::RequestGetMyChallengeBracketPlacementAndReward;
    requests.RequestGetMyChallengeLeaderboardEntry = &ChallengeRequests::RequestGetMyChallengeLeaderboardEntry;
    requests.RequestGetAuction = &TransferRequests::RequestGetAuction;
    requests.RequestGetMySignedScoutResultData = &TransferRequests::RequestGetMySignedScoutResultData;
    requests.RequestGetTrainingResult = &client_data::facilities::TrainingRequests::RequestGetTrainingResult;
    requests.RequestGetTeamDevelopment = &client_data::match::requests::MatchSummaryRequests::RequestGetTeamDevelopment;
    return requests;
}

std::shared_ptr<const RewardRequests> RewardRequests::Current() {
    // The binding is asked on every call, so a set bound or removed later shows at the next call.
    if (auto bound = RewardRequestsBinding::Get()) return bound;
    // Built once, by the first call that finds nothing bound, and shared by later unbound calls;
    // being const, it cannot be altered by one caller for the rest.
    static const auto dataLayer = std::make_shared<const RewardRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::shell::game_requests

#pragma once
// The reward popup's page requests as scripted requests, bound in place of
// the data layer's while this lives (the set it replaced comes back when it
// goes). The bracket placement answers its three values as one Placement.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/shell/game_requests/reward_requests.h"
#include "testing/game/scripted_request.h"

namespace test_kit::game {

class ScriptedRewardRequests {
public:
    using RewardRequests = ::game::shell::game_requests::RewardRequests;
    using Id = RewardRequests::Id;
    struct Placement {
        std::int32_t placement = 0;
        RewardRequests::ChallengeRewardType type{};
        std::int32_t amount = 0;
    };

    ScriptedRewardRequests();
    ~ScriptedRewardRequests();
    ScriptedRewardRequests(const ScriptedRewardRequests&) = delete;
    ScriptedRewardRequests& operator=(const ScriptedRewardRequests&) = delete;

    ScriptedRequest<RewardRequests::ConfigValues, RewardRequests::FacilityType> upgradedConfigValues{
        "RequestGetCurrentLevelUpgradedConfigValues"};
    ScriptedRequest<Id> teamName{"RequestGetTeamName"};
    ScriptedRequest<Id, Id> teamNameInTeam{"RequestGetTeamNameInTeam"};
    ScriptedRequest<RewardRequests::TeamAverageSkill> teamAverageSkill{"RequestGetTeamAverageSkill"};
    ScriptedRequest<RewardRequests::ChallengeInfo> lastFinishedChallenge{"RequestGetLastFinishedRewardedChallenge"};
    ScriptedRequest<Placement, std::string> bracketPlacement{"RequestGetMyChallengeBracketPlacementAndReward"};
    ScriptedRequest<RewardRequests::LeaderboardEntry, std::string> leaderboardEntry{
        "RequestGetMyChallengeLeaderboardEntry"};
    ScriptedRequest<RewardRequests::TransferPlayer, std::string> auction{"RequestGetAuction"};
    ScriptedRequest<RewardRequests::TransferPlayer, std::string> signedScoutResult{
        "RequestGetMySignedScoutResultData"};
    ScriptedRequest<RewardRequests::TeamDevelopment, std::int32_t> trainingResult{"RequestGetTrainingResult"};
    ScriptedRequest<RewardRequests::TeamDevelopment, Id> teamDevelopment{"RequestGetTeamDevelopment"};

private:
    std::shared_ptr<const RewardRequests> previous_;
};

}  // namespace test_kit::game

/*
 * Binds a set of scripted reward requests and puts the replaced set back on destruction. The slots
 * take copies that share their members' records; the bracket placement alone goes through an
 * adapter, since its callback takes three values where a scripted request answers with one.
 */
#include "testing/game/scripted_reward_requests.h"

#include <utility>

namespace test_kit::game {

using ::game::shell::game_requests::RewardRequestsBinding;

ScriptedRewardRequests::ScriptedRewardRequests() {
    auto requests = std::make_shared<RewardRequests>();
    requests->RequestGetCurrentLevelUpgradedConfigValues = upgradedConfigValues;
    requests->RequestGetTeamName = teamName;
    requests->RequestGetTeamNameInTeam = teamNameInTeam;
    requests->RequestGetTeamAverageSkill = teamAverageSkill;
    requests->RequestGetLastFinishedRewardedChallenge = lastFinishedChallenge;
    requests->RequestGetMyChallengeBracketPlacementAndReward =
        [scripted = bracketPlacement](std::string trackerId,
                                      RewardRequests::Answer<std::int32_t, RewardRequests::ChallengeRewardType,
                                                             std::int32_t> callback) {
            scripted(std::move(trackerId), [callback = std::move(callback)](network::core::status::RequestStatus status,
                                                                            Placement placement) {
                // Unpacks the single answer: a Placement of 3, some type and 50 arrives as
                // `callback(status, 3, type, 50)`.
                callback(std::move(status), placement.placement, placement.type, placement.amount);
            });
        };
    requests->RequestGetMyChallengeLeaderboardEntry = leaderboardEntry;
    requests->RequestGetAuction = auction;
    requests->RequestGetMySignedScoutResultData = signedScoutResult;
    requests->RequestGetTrainingResult = trainingResult;
    requests->RequestGetTeamDevelopment = teamDevelopment;
    previous_ = RewardRequestsBinding::Bind(std::move(requests));
}

ScriptedRewardRequests::~ScriptedRewardRequests() { RewardRequestsBinding::Bind(std::move(previous_)); }

}  // namespace test_kit::game

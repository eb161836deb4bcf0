#pragma once
// RewardRequests: the data-layer requests that the reward popup's event and
// skill pages send, as one set of replaceable functions, as GameRequests is
// for the shared steps (kept apart so that its users do not read these
// records' headers). Unbound, each is the data layer's own request; a test
// binds scripted ones in their place.
//
// Main thread only, like the pages that send them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/values/facility_config_values.h"
#include "client_data/team/containers/team_average_skill_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "common/singleton/binding.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"

namespace game::shell::game_requests {

struct RewardRequests {
    using RequestStatus = ::network::core::status::RequestStatus;
    using FacilityType = ::Enum::Services::Club::FacilityType;
    using ConfigValues = client_data::facilities::FacilityConfigValueDataContainerList;
    using ChallengeInfo = client_data::challenge::records::ChallengeInfoDataContainer;
    using LeaderboardEntry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
    using ChallengeRewardType = client_data::challenge::rewards::ChallengeRewardType;
    using TransferPlayer = client_data::transfer::TransferPlayerDataContainer;
    using TeamAverageSkill = client_data::team::containers::TeamAverageSkillDataContainer;
    using TeamDevelopment = client_data::facilities::TeamDevelopmentDataContainer;
    using Id = std::optional<std::string>;
    template <class... R>
    using Answer = std::function<void(RequestStatus, R...)>;

    // FacilityRequests: what reaching the facility's current level changed.
    std::function<void(FacilityType, Answer<ConfigValues>)> RequestGetCurrentLevelUpgradedConfigValues;
    // TeamInfoRequests.
    std::function<void(Answer<Id>)> RequestGetTeamName;
    std::function<void(Id, Answer<Id>)> RequestGetTeamNameInTeam;
    std::function<void(Answer<TeamAverageSkill>)> RequestGetTeamAverageSkill;
    // ChallengeRequests; the placement comes with its reward type and amount.
    std::function<void(Answer<ChallengeInfo>)> RequestGetLastFinishedRewardedChallenge;
    std::function<void(std::string, Answer<std::int32_t, ChallengeRewardType, std::int32_t>)>
        RequestGetMyChallengeBracketPlacementAndReward;
    std::function<void(std::string, Answer<LeaderboardEntry>)> RequestGetMyChallengeLeaderboardEntry;
    // TransferRequests.
    std::function<void(std::string, Answer<TransferPlayer>)> RequestGetAuction;
    std::function<void(std::string, Answer<TransferPlayer>)> RequestGetMySignedScoutResultData;
    // TrainingRequests and MatchSummaryRequests: a past training, a match's development.
    std::function<void(std::int32_t, Answer<TeamDevelopment>)> RequestGetTrainingResult;
    std::function<void(Id, Answer<TeamDevelopment>)> RequestGetTeamDevelopment;

    // The data layer's requests.
    static RewardRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const RewardRequests> Current();
};

using RewardRequestsBinding = common::singleton::Binding<const RewardRequests>;

}  // namespace game::shell::game_requests

#pragma once
// The reward-track service as the loopback double serves it: the paths the
// reward-track routing reaches, and the answers of a claim.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::reward_data {

inline const std::string GET_REWARD_TRACK_PATH = "/api/rewardtrack/getrewardtrack/";
inline const std::string GET_REWARD_TRACK_BY_OWNER_PATH = "/api/rewardtrack/getrewardtrackbyowner/";
inline const std::string GET_REWARD_SPINNER_PATH = "/api/rewardtrack/getrewardspinner/";
inline const std::string GET_REWARD_SPINNER_BY_OWNER_PATH = "/api/rewardtrack/getrewardspinnerbyowner/";
inline const std::string CLAIM_REWARD_PATH = "/api/rewardtrack/claimreward";
inline const std::string BUYOUT_SEASON_PASS_LEVEL_PATH = "/api/rewardtrack/buyoutseasonpasslevel";
inline const std::string ABORT_REWARD_TRACK_PATH = "/api/rewardtrack/abortrewardtrack";

// The track reads of `ids` in one call / of the tracks of `owner`.
inline std::string GetRewardTrackPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_REWARD_TRACK_PATH, ids);
}
inline std::string GetRewardTrackByOwnerPath(const std::string& owner) { return GET_REWARD_TRACK_BY_OWNER_PATH + owner; }
// The spinner reads of `ids` in one call / of the spinners of `owner`.
inline std::string GetRewardSpinnerPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_REWARD_SPINNER_PATH, ids);
}
inline std::string GetRewardSpinnerByOwnerPath(const std::string& owner) {
    return GET_REWARD_SPINNER_BY_OWNER_PATH + owner;
}

// A spinner record of `owner` on `definitionId`.
inline std::shared_ptr<::Message::Services::RewardTrack::RewardSpinnerResponse> SpinnerRecord(
    std::string identifier, std::string owner, std::string definitionId, platform::time::DateTime lastSpinTime,
    std::int32_t streak) {
    auto spinner = std::make_shared<::Message::Services::RewardTrack::RewardSpinnerResponse>();
    spinner->Identifier = std::move(identifier);
    spinner->Owner = std::move(owner);
    spinner->DefinitionId = std::move(definitionId);
    spinner->LastSpinTime = lastSpinTime;
    spinner->Streak = streak;
    return spinner;
}

// What a claim brings back; absent parts stay absent.
struct ClaimAnswerValues {
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> updatedTrack = nullptr;
    // None: no list.
    std::optional<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>> newOrUpdated =
        std::nullopt;
    std::shared_ptr<::Message::Services::RewardTrack::RewardSpinnerResponse> spunSpinner = nullptr;
    std::int32_t segmentIndex = 0;
    std::shared_ptr<::Message::Services::Team::TeamResponse> team = nullptr;
    std::shared_ptr<::Message::Services::Club::ClubResponse> club = nullptr;
    std::int32_t coins = 0;
};

inline std::shared_ptr<::Message::Services::RewardTrack::RewardClaimResponse> ClaimAnswer(
    const ClaimAnswerValues& values) {
    namespace RT = ::Message::Services::RewardTrack;
    auto answer = std::make_shared<RT::RewardClaimResponse>();
    answer->UpdatedRewardTrack = values.updatedTrack;
    if (values.newOrUpdated) {
        answer->NewOrUpdatedRewardTracks =
            std::make_shared<std::vector<std::shared_ptr<RT::RewardTrackResponse>>>(*values.newOrUpdated);
    }
    if (values.spunSpinner) {
        answer->Spin = std::make_shared<RT::RewardSpinResponse>();
        answer->Spin->UpdatedRewardSpinner = values.spunSpinner;
        answer->Spin->SegmentIndex = values.segmentIndex;
    }
    answer->UpdatedTeam = values.team;
    answer->UpdatedClub = values.club;
    answer->Coins = values.coins;
    return answer;
}

}  // namespace test_kit::reward_data

#pragma once
// RewardRequests: the user's reward tracks as the screens read and act on
// them: a mission, the manager-level track and progress, the current
// missions and their two flags, claims, the look-up of one reward, mission
// aborts and promo codes.
//
// - Every request fetches its bundle of documents as one group first; a
//   failed bundle answers its code and nothing is sent. The body runs as a
//   tracked task under the request's name (discrete only for
//   RequestGetMyManagerLevelProgressAsync) and answers once, on the main
//   thread, with a status first.
// - A validated step's failure answers its code alone; a step handed on as
//   is keeps the status's named values. An error in a body answers FAIL.
// - The own-track requests that do not check the sign-in answer FAIL while
//   nobody is signed in.
// - A claim or a promo code answers what was won; an opened pack shows as
//   its cards, then cash, then coins, then its players.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/records/manager_level_track_data_container.h"
#include "client_data/rewards/records/reward_content_data_container.h"
#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/rewards/records/reward_track_activation_set_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/user/data/data_containers.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace Message::Services::RewardTrack {
class RewardClaimResponse;
}
namespace Message::Services::InventoryItem {
class PackOpenResponse;
}

namespace client_data::rewards::requests {

using network::core::status::RequestStatus;

class RewardRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    using TrackCallback = std::function<void(RequestStatus, records::RewardTrackDataContainer)>;
    using ManagerLevelTrackCallback = std::function<void(RequestStatus, records::ManagerLevelTrackDataContainer)>;
    using ProgressCallback = std::function<void(RequestStatus, progress::ManagerLevelProgressDataContainer)>;
    using MissionsCallback =
        std::function<void(RequestStatus, std::vector<records::RewardTrackActivationSetDataContainer>)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using ContentCallback = std::function<void(RequestStatus, records::RewardContentDataContainer)>;
    using RewardCallback = std::function<void(RequestStatus, records::RewardDataContainer)>;
    using AbortCallback = std::function<void(RequestStatus, user::RewardTrackAbortDataContainer)>;

    // The translation map, the player, league, team and pack documents.
    using ContentConfigs = inventory::CardPackData::Configs;
    using Content = std::pair<RequestStatus, records::RewardContentDataContainer>;

    RewardRequests() = delete;

    // Any track by id, its entry made when missing; no check of the id.
    static void RequestGetMission(std::string rewardTrackId, TrackCallback callback);
    static void RequestGetManagerLevelTrack(ManagerLevelTrackCallback callback);
    // 401 under "My" while nobody is signed in.
    static void RequestGetMyManagerLevelProgress(ProgressCallback callback);
    static void RequestGetMyManagerLevelProgressAsync(ProgressCallback callback);
    // Any team's progress; its owner group is made when missing.
    static void RequestGetManagerLevelProgress(std::string teamId, ProgressCallback callback);
    // The missions by activation set, without the season pass, the
    // onboarding sets apart while they are unfinished.
    static void RequestGetCurrentMissions(MissionsCallback callback);
    // Some listed track has a claimable reward.
    static void RequestGetCurrentMissionRewardAvailable(BoolCallback callback);
    // No onboarding set is listed.
    static void RequestGetIsOnboardingMissionsCompleted(BoolCallback callback);
    // Level 0, reward 0 of the track, under "RequestClaimSpecificReward".
    static void RequestClaimFirstReward(std::string rewardTrackId, ContentCallback callback);
    // Raises the tutorial refresh when the answer carries a club.
    static void RequestClaimSpecificReward(records::ClaimReferenceDataContainer claimReference,
                                           ContentCallback callback);
    // The code is sent trimmed of white space; 401 while nobody is signed in.
    static void RequestRedeemPromoCode(std::string promoCode, ContentCallback callback);
    // 400 for an empty track id, then 401 signed out, 704 for no reward at
    // the reference.
    static void RequestGetRewardByClaimReference(records::ClaimReferenceDataContainer claimReference,
                                                 RewardCallback callback);
    // Pays with the offer's free use or its coin cost.
    static void RequestAbortRewardTrack(std::string rewardTrackId, user::RewardTrackAbortDataContainer abortData,
                                        StatusCallback callback);
    static void RequestGetAbortRewardTrackInfo(AbortCallback callback);

private:
    struct Bodies;
    friend struct Bodies;

    static platform::async::Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::RewardTrack::RewardClaimResponse>>>
    TryClaimSpecificRewardInRewardTrack(records::ClaimReferenceDataContainer claimReference);
    // An opened pack shows as the pack (a spin beside it is not shown);
    // otherwise the spin or nothing, at once.
    static platform::async::Task<Content> GetRewardContent(
        ContentConfigs config, std::shared_ptr<const ::Message::Services::RewardTrack::RewardClaimResponse> response);
    // The pack's record and what it gave. A failed pack, card or player read
    // answers its status and nothing; a card whose record fails is left out;
    // the first failing player ends the list with its status.
    static platform::async::Task<Content> GetRewardContent(
        ContentConfigs config, std::shared_ptr<const ::Message::Services::InventoryItem::PackOpenResponse> response);
};

}  // namespace client_data::rewards::requests

#pragma once
// RewardTrackData: the cached record of one reward track of a user (a
// mission, an onboarding mission, the manager-level track or a season pass),
// keyed by the track id. The track's rules come from the reward-track
// document; the record holds the count, the expiry and, per level, its
// unlock time and unclaimed rewards.
//
// - Fetch: GetRewardTrack of the default reward-track routing; one comm
//   shared by every record.
// - Validity, on the server clock: until the track's expiry, or the end of
//   the current reset period of an unlocked resetting level when earlier;
//   stale at once when such a level was unlocked before its current period.
//   The document is fetched only when some level was unlocked; a failed
//   fetch or a definition it cannot resolve keeps the record ten seconds.
//   The configured "RewardTrackData" expiry joins it.
// - Claim, buyout and abort store the service's answers through the store
//   guard (nothing is stored once a logout's clearing pass began) and the
//   timestamp rule; they answer the call's status either way. The abort's
//   clears are not stores and run whatever the guard says.
// - The look-ups and display records answer a failed read's status with an
//   empty result.
//
// The class name stays "RewardTrackData": the configured data expirations
// look records up by it. Records are made through MakeEntry, in practice by
// RewardManager::RewardTracks().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/rewards/cache/reward_configs.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/enums/reward_track.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_track_response.h"

namespace client_data::rewards::cache {

using RewardTrackResponse = ::Message::Services::RewardTrack::RewardTrackResponse;
using RewardClaimResponse = ::Message::Services::RewardTrack::RewardClaimResponse;
using ActivationSetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;

class RewardTrackData final : public network::cache::dynamic_data::DynamicDataId<RewardTrackResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<RewardTrackResponse>;

public:
    using Definition = std::shared_ptr<const ::Config::RewardTrackDefinition>;
    using ActivationSet = std::shared_ptr<const ::Config::RewardTrackActivationSet>;
    using ClaimResult = std::pair<RequestStatus, std::shared_ptr<RewardClaimResponse>>;

    // Keyed by the track id, empty.
    RewardTrackData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);

    // Claims the one reward at the reference's level and index of this track
    // (its track id is not read). On success stores, in this order, the
    // updated track here, the new or updated tracks and the spun spinner in
    // their maps, the team and the club.
    platform::async::Task<ClaimResult> ClaimReward(records::ClaimReferenceDataContainer claimReference);
    // Buys the next season-pass level and stores the answer here.
    platform::async::Task<RequestStatus> BuyoutLevel();
    // Aborts the track, paying `coins` unless `useFree`. On success stores the
    // answer here and clears the owner's track list and game account where
    // they exist; on failure clears this record.
    platform::async::Task<RequestStatus> AbortTrack(bool useFree, std::uint32_t coins);

    // The track's definition; success with none when the document has none.
    Read<Definition> GetDefinition(RewardTrackRecord config);
    // The read's status whatever it is, and the record's set id.
    Read<std::optional<std::string>> GetActivationSetId();
    // The document's set of the record; NotFound (704) when it has none.
    Read<ActivationSet> GetActivationSet(RewardTrackRecord config);
    // Whether the record's set is of `type`; false for the manager-level
    // track; a missing set logs an error and counts as DEFAULT.
    Read<bool> HasActivationSetWithType(RewardTrackRecord config, ActivationSetType type);
    Read<bool> HasDefinitionId(std::string definitionId);

    // The manager level reached by the record's count.
    Read<progress::ManagerLevelProgressDataContainer> GetManagerLevelProgressDataContainerAsync(
        RewardTrackRecord config);
    // The track's display record, its salary-based rewards paid at the base
    // salary of the owner's current league; InvalidData (902) when the
    // definition cannot be resolved.
    Read<records::RewardTrackDataContainer> GetRewardTrackDataContainerAsync(TrackConfigs config);

protected:
    GetResponseByRequestData DefaultComm() const override;
    platform::async::Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<RewardTrackResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<RewardTrackData> Self();
};

}  // namespace client_data::rewards::cache

KLD_CACHE_ID_DATA(extern, ::client_data::rewards::cache::RewardTrackResponse);

#pragma once
// OwnedRewardTrackData: the list of one owner's reward tracks (the owner is
// a game account, whose id is also its team's), over
// RewardManager::RewardTracks(), and what the list answers: the owner's
// season pass and manager-level track, the missions screen's tracks by
// activation set, and whether the onboarding missions are done.
//
// - Fill: GetRewardTrackByOwner with the owner id; a track belongs when its
//   record's Owner is the owner id. An abort clears the list.
// - Every step over the tracks is awaited one after another.
// - The operations take the reward-track document alone or any bundle that
//   holds it (the five-document track bundle converts).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/cache/reward_track_data.h"
#include "client_data/rewards/records/reward_track_activation_set_data_container.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"

namespace client_data::rewards::cache {

class OwnedRewardTrackData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<RewardTrackData, RewardTrackResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<RewardTrackData, RewardTrackResponse>;

public:
    using Track = std::shared_ptr<RewardTrackData>;
    // None: the owner's list could not be read.
    using ActivationSets = std::optional<std::vector<records::RewardTrackActivationSetDataContainer>>;

    // Made by RewardManager::OwnedRewardTracks() with the owner id alone.
    OwnedRewardTrackData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

    // The one track in a season-pass set: NotFound (704) without one,
    // AlreadyExists (706) with more, both without a track.
    Read<Track> GetSeasonPassAsync(RewardTrackRecord config);
    // The track of the document's manager-level definition, as above.
    Read<Track> GetManagerLevelAsync(RewardTrackRecord config);
    // The owner's tracks as display records grouped by the document's
    // activation sets, in its order, each set's tracks claimable first, then
    // in progress, then completed (equal states keep the list's order); sets
    // without tracks are left out, a season-pass set unless
    // `includeSeasonPass`, and the manager-level track always. With
    // `separateOnboardingMissions` only the onboarding sets while one of
    // their tracks is unfinished, else every set but those. The first
    // failing track ends it with its status and the sets as built so far
    // (NotFound, 704, for a track whose set the document lacks, InvalidData,
    // 902, for one whose definition it lacks).
    Read<ActivationSets> GetManyRewardTrackDataContainersAsync(TrackConfigs config, bool separateOnboardingMissions,
                                                               bool includeSeasonPass);
    // False while some track of an onboarding set is not completed, and with
    // every failure; true for an owner without onboarding tracks.
    Read<bool> IsOnboardingMissionsCompleted(RewardTrackRecord config);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    using TrackTest = std::function<Read<bool>(const Track&)>;
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<OwnedRewardTrackData> Self();
    // The one owned track the test accepts; the owned records are read in one
    // bulk request first.
    Read<Track> GetSingleTrackAsync(TrackTest filterAsync);
};

}  // namespace client_data::rewards::cache

KLD_CACHE_OWNER_GROUP(extern, ::client_data::rewards::cache::RewardTrackData, ::client_data::rewards::cache::RewardTrackResponse);

#pragma once
// RewardSpinnerData: the cached record of one reward spinner of a user (a
// wheel a reward claim can spin, with the last spin and the streak), keyed by
// the spinner id; OwnedRewardSpinnerData: one user's spinners.
//
// - Fetch: GetRewardSpinner of the default reward-track routing; one comm
//   shared by every record. A claim's spin refreshes the record through
//   RewardManager::RewardSpinners().
// - Validity: until the next boundary of the definition's streak periods on
//   the server clock, the moment the streak may lapse. A failed document
//   fetch keeps the record ten seconds, as does a definition the document
//   lacks (NotFound). A streak period below one minute never lapses: no
//   condition of its own. The configured "RewardSpinnerData" expiry joins it.
// - The streak is judged on the server clock unless a time is given: the
//   last spin time is the service's.
//
// The class name stays "RewardSpinnerData": the configured data expirations
// look records up by it. Records are made through MakeEntry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/rewards/cache/reward_configs.h"
#include "client_data/rewards/records/reward_spinner_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/messages/reward_track/reward_response.h"
#include "platform/time/date_time.h"

namespace client_data::rewards::cache {

using RewardSpinnerResponse = ::Message::Services::RewardTrack::RewardSpinnerResponse;

class RewardSpinnerData final : public network::cache::dynamic_data::DynamicDataId<RewardSpinnerResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<RewardSpinnerResponse>;

public:
    using Definition = std::shared_ptr<const ::Config::RewardSpinnerDefinition>;

    // Keyed by the spinner id, empty.
    RewardSpinnerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);

    // The display record at the current league of `userId`'s team; that
    // league's failure is answered without reading the spinner.
    Read<records::RewardSpinnerDataContainer> GetRewardSpinnerDataContainerFromUserIdAsync(SpinnerConfigs config,
                                                                                          std::string userId);
    // The display record at `leagueId` and the current streak; NotFound (704)
    // and the empty record when the document lacks the definition.
    Read<records::RewardSpinnerDataContainer> GetRewardSpinnerDataContainerFromLeagueIdAsync(
        SpinnerConfigs config, std::optional<std::string> leagueId);
    // The read's status whatever it is, and the record's definition id.
    Read<std::optional<std::string>> GetDefinitionId();
    // The document's definition of the record; NotFound (704) when it has none.
    Read<Definition> GetDefinition(RewardTrackRecord config);
    // The streak now on the server clock, or at `now`; 0 with a failed read
    // and, with NotFound (704), when the document lacks the definition.
    Read<std::int32_t> GetStreak(RewardTrackRecord config);
    Read<std::int32_t> GetStreak(RewardTrackRecord config, platform::time::DateTime now);

protected:
    GetResponseByRequestData DefaultComm() const override;
    platform::async::Task<ConditionData> CreateUpdatedConditionData(
        std::shared_ptr<RewardSpinnerResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<RewardSpinnerData> Self();
};

// One user's spinners over RewardManager::RewardSpinners(): filled by
// GetRewardSpinnerByOwner with the owner id; a spinner belongs when its
// record's Owner is the owner id. No map holds these groups: whoever needs a
// user's spinners makes the group (MakeEntry with the owner id).
class OwnedRewardSpinnerData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<RewardSpinnerData, RewardSpinnerResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<RewardSpinnerData, RewardSpinnerResponse>;

public:
    OwnedRewardSpinnerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::rewards::cache

KLD_CACHE_ID_DATA(extern, ::client_data::rewards::cache::RewardSpinnerResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::rewards::cache::RewardSpinnerData, ::client_data::rewards::cache::RewardSpinnerResponse);

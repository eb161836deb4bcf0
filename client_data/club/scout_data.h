#pragma once
// The scouting caches. A club sends a scout into a region; once its time has
// passed (device clock) the club claims it, which finds one player reserved
// for the club until a time on the server clock, or nobody. The club may sign
// a reserved player, which leaves a signed-result record behind. The service
// decides every step; the client mirrors them in three kinds of entries, each
// in its map of TransferManager for the life of the process:
//
// - ScoutData: one scout, keyed by scout id (GetScouts).
// - ScoutResultData: one scouted player, keyed by the player's id
//   (GetScoutResults). Valid until its reservation ends on the server clock.
//   While its record carries a reservation (for whichever club) the player's
//   record links to it (PlayerData::ScoutReservation); a record without one
//   takes the entry out of the map and clears the link.
// - SignedScoutResultData: one signing, keyed by its id
//   (GetSignedScoutResults through the alias step).
//
// A club's three groups list its scouts (Owner), the players reserved for it
// (Reservation.UserId; a record without reservation never belongs) and its
// signings (PlayerSnapshot.Owner); texts compare exactly. Each asks only for
// its own owner. The reserved list lapses at its earliest reservation end on
// the server clock; an empty one never lapses. The club record makes all
// three for every club.
//
// Lock order of the store hook of ScoutResultData: it runs under the entry's
// lock, takes the player map's lock (look-up, made when absent) and then the
// player's scout lock (set or clear the link). Deregister then takes the
// ScoutResults map's lock, under which the map tells its groups. A store
// through ScoutResults()->AddOrRefreshData reaches the hook with that map lock
// already held on the same thread, so the removal re-enters it. The scout lock
// is the player record's own and no cache lock is ever taken under it. Today
// entry, map and group locks are the one re-entrant cache lock.
//
// Stores after a logout: a claim or a signing notes the clearing generation
// when it starts and removes, stores, deregisters and clears only through the
// store guard; after a logout it answers the call's status and an empty
// result. Two claims of one scout may both reach the service, which decides.
//
// The class names stay as they are: the configured data expirations look
// records up by them.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/data/player_data.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/scouting.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::club {

using network::core::status::RequestStatus;
using platform::async::Task;
using PlayerScoutResponse = ::Message::Services::Player::PlayerScoutResponse;
using ScoutablePlayerResponse = ::Message::Services::Player::ScoutablePlayerResponse;
using SignedScoutResultResponse = ::Message::Services::Player::SignedScoutResultResponse;

class ScoutResultData;

class ScoutData final : public network::cache::dynamic_data::DynamicDataId<PlayerScoutResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<PlayerScoutResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    ScoutData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
              bool requestImmediately = false);
    // Keyed by the record's Identifier, holding it.
    ScoutData(const network::cache::entry::EntryConstruction& c, std::shared_ptr<PlayerScoutResponse> response);

    // The scout's record; the empty one with a failing read. A region the
    // document lacks raises InvalidOperationError.
    Read<transfer::ScoutDataContainer> GetDataContainerAsync(transfer::ScoutConfigs config, bool inProgress);
    // Whether the end time is at or before the device's now.
    Read<bool> CanClaimAsync();
    // Before the end on the device clock: 400, nothing sent. A failure other
    // than NoEffect leaves the scout listed: (its code, null). Otherwise the
    // scout leaves Scouts() (its club's list with it) and keeps its record;
    // NoEffect (nobody found) answers (that status, null); success stores the
    // found player's result through ScoutResults(), clears the player's record
    // and answers the result's entry.
    Read<std::shared_ptr<ScoutResultData>> ClaimAsync();

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<ScoutData> Self();
};

class ScoutResultData final : public network::cache::dynamic_data::DynamicDataId<ScoutablePlayerResponse>,
                              public player::data::IScoutReservation {
    using Base = network::cache::dynamic_data::DynamicDataId<ScoutablePlayerResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    ScoutResultData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                    bool requestImmediately = false);
    ScoutResultData(const network::cache::entry::EntryConstruction& c, std::shared_ptr<ScoutablePlayerResponse> response);

    // The reservation's read status, for the player's record.
    Task<RequestStatus> HasResponseAsync() override { return Base::HasResponseAsync(); }

    // The reserved player on offer, from his player record (loaded when
    // needed); a failing read of either answers its status and the empty
    // record, and so does a record without reservation (FAIL).
    Read<transfer::TransferPlayerDataContainer> GetPlayerTransferDataContainerAsync(transfer::TransferAuctionConfigs config);
    // Signs the player without reading this record first. On success the
    // answered (aliased) player is stored, this entry deregisters, the
    // signed-in club's signed list is cleared, and the stored player's record
    // is answered; a failure changes no cache and answers its code.
    Read<player::containers::PlayerDataContainer> SignPlayerAsync(player::containers::PlayerContainerConfigs config);
    // The reservation's end (server clock); the smallest date-time for a
    // record without one or a failing read.
    Read<platform::time::DateTime> TryGetReservationEndTime();

    // Leaves ScoutResults() and clears the player's link. A map that has
    // since filed another entry under this key, or a link to another entry,
    // is left alone.
    void Deregister();

protected:
    std::shared_ptr<ScoutablePlayerResponse> OnCacheResponse(const std::shared_ptr<ScoutablePlayerResponse>& oldResponse,
                                                             const std::shared_ptr<ScoutablePlayerResponse>& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<ScoutablePlayerResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<ScoutResultData> Self();
};

class SignedScoutResultData final : public network::cache::dynamic_data::DynamicDataId<SignedScoutResultResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<SignedScoutResultResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    SignedScoutResultData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                          bool requestImmediately = false);
    SignedScoutResultData(const network::cache::entry::EntryConstruction& c,
                          std::shared_ptr<SignedScoutResultResponse> response);

    // The signed player as the market shows him; the empty record with a failing read.
    Read<transfer::TransferPlayerDataContainer> GetPlayerTransferAuctionDataContainerAsync(
        transfer::TransferAuctionConfigs config);

protected:
    GetResponseByRequestData DefaultComm() const override;
};

// The scouts club `ownerId` sent.
class OwnedScoutData final : public network::cache::owner_group::DynamicDataOwnerGroup<ScoutData, PlayerScoutResponse> {
public:
    OwnedScoutData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

// The scouted players reserved for club `ownerId`.
class OwnedScoutResultData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<ScoutResultData, ScoutablePlayerResponse> {
public:
    OwnedScoutResultData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    Task<ConditionData> CreateUpdatedConditionData(OwnerResponsePtr response) override;
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

// The signings of club `ownerId`.
class OwnedSignedScoutResultData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<SignedScoutResultData, SignedScoutResultResponse> {
public:
    OwnedSignedScoutResultData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::club

KLD_CACHE_ID_DATA(extern, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_ID_DATA(extern, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_ID_DATA(extern, ::client_data::club::SignedScoutResultResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::club::ScoutData, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::club::ScoutResultData, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::club::SignedScoutResultData, ::client_data::club::SignedScoutResultResponse);

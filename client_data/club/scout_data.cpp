/*
 * Mirrors the steps of scouting in the caches: claiming a finished scout turns it into a result
 * entry, and signing a result turns it into a stored player. The coroutines in the Bodies structs
 * call the service first and change the caches afterwards, inside a store guard that skips the
 * change when everything was cleared meanwhile. The store hook of ScoutResultData keeps the result
 * map and the player's link in step with each stored record. The owner groups at the end pick
 * their members from the same maps by testing the records.
 */
#include "client_data/club/scout_data.h"

#include <algorithm>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_lock.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/player_routing.h"
#include "platform/errors/errors.h"
#include "network/core/time/server_time.h"

namespace client_data::club {

namespace {

using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::routing::PlayerRouting;
using platform::time::DateTime;
using player::data::PlayerManager;
using Aliases = team::aliases::TeamAliasCollectionData;
template <class T>
using Many = network::core::requests::RequestMany<std::shared_ptr<T>>;
using Ids = std::vector<std::string>;

// Asks for the routing at every request instead of keeping it, so a missing host surfaces as an
// error when a request is made, not when the entries are built.
std::shared_ptr<PlayerRouting> ScoutRouting() {
    std::shared_ptr<PlayerRouting> routing = PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the player service");
    return routing;
}

std::shared_ptr<Many<PlayerScoutResponse>> FetchScouts(const Ids& ids) {
    return ScoutRouting()->GetScouts(std::make_shared<Ids>(ids));
}
std::shared_ptr<Many<ScoutablePlayerResponse>> FetchScoutResults(const Ids& ids) {
    return ScoutRouting()->GetScoutResults(std::make_shared<Ids>(ids));
}
std::shared_ptr<Many<SignedScoutResultResponse>> FetchSignedScoutResults(const Ids& ids) {
    return Aliases::PlayerDataSignedScoutResultResponseThen(ScoutRouting()->GetSignedScoutResults(std::make_shared<Ids>(ids)));
}

// A group asks for its own owner only: the first id.
std::shared_ptr<Many<PlayerScoutResponse>> FetchOwnedScouts(const Ids& ownerIds) {
    // at() throws std::out_of_range for an empty id list, where operator[] would be undefined
    // behaviour.
    return ScoutRouting()->GetScoutsByOwner(ownerIds.at(0));
}
std::shared_ptr<Many<ScoutablePlayerResponse>> FetchOwnedScoutResults(const Ids& ownerIds) {
    return ScoutRouting()->GetScoutResultsByOwner(ownerIds.at(0));
}
std::shared_ptr<Many<SignedScoutResultResponse>> FetchOwnedSignedScoutResults(const Ids& ownerIds) {
    return Aliases::PlayerDataSignedScoutResultResponseThen(ScoutRouting()->GetSignedScoutResultsByOwner(ownerIds.at(0)));
}

// T is deduced from the value, so an empty answer has to be passed as a typed one such as
// Answer(); a bare nullptr would give a pair of the wrong type.
template <class T>
std::pair<RequestStatus, T> With(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

}  // namespace

// ---- ScoutData ----

struct ScoutData::Bodies {
    // Takes the entry as a shared_ptr by value: the coroutine frame then owns it across every
    // suspension, even after the scout has left its map.
    static Task<std::pair<RequestStatus, std::shared_ptr<ScoutResultData>>> Claim(std::shared_ptr<ScoutData> self) {
        using Answer = std::shared_ptr<ScoutResultData>;
        // Noted before the first await. Taken any later, a clearing during the read or the call
        // would go unnoticed and old data would be stored after it.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetResponseAsync();
        Result read = co_await reading;
        if (read.first.IsFail()) co_return With(std::move(read.first), Answer());
        if (!read.second) co_return With(RequestStatus::FAIL, Answer());
        // An end time equal to now passes, which agrees with the <= in CanClaimAsync; change both
        // together, or the button state and the claim disagree at the boundary.
        if (read.second->Endtime > network::core::time::ServerTime::UtcNow()) co_return With(RequestStatus(RequestStatusCode::HttpBadRequest), Answer());

        const auto request = ScoutRouting()->ClaimFinishedScout(self->Key());
        auto [status, found] = co_await request->SendUnwrapAsync();
        // NoEffect means the claim went through and found nobody. It is exempt from both checks
        // below, as it has no player to bring, and goes on to remove the scout.
        const bool nobody = status.Code() == RequestStatusCode::NoEffect;
        if (status.IsFail() && !nobody) co_return With(RequestStatus(status.Code()), Answer());
        if (!nobody && !found) co_return With(RequestStatus(RequestStatusCode::BadResponse), Answer());

        Answer result;
        // The init-capture gives the lambda a reference to the structured binding, which cannot be
        // captured directly in every language mode. If the guard skips the lambda, result stays
        // null while the status still reports how the call went.
        CacheManager::StoreUnlessClearedSince(generation, [&self, &found = found, nobody, &result] {
            TransferManager::Scouts()->TryRemove(self);
            if (nobody) return;
            result = TransferManager::ScoutResults()->AddOrRefreshData(found);
            // A new entry meets its store hook before the map files it, so a
            // record without reservation leaves only now.
            if (!found->Reservation) result->Deregister();
            // The player's record may have been cached before the claim, so it is cleared once the
            // result is stored.
            PlayerManager::Players()->GetOrCreate(found->Identifier)->ClearCache();
        });
        co_return With(std::move(status), std::move(result));
    }
};

ScoutData::ScoutData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                     bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// The response is passed on by copy: moving it in the same argument list could empty it before its
// Identifier is read, since the order of evaluation is not fixed. A null response gives an entry
// without a key.
ScoutData::ScoutData(const network::cache::entry::EntryConstruction& c, std::shared_ptr<PlayerScoutResponse> response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()) {}

// Works only once a shared_ptr owns the entry, so it must not be called from a constructor.
std::shared_ptr<ScoutData> ScoutData::Self() { return std::static_pointer_cast<ScoutData>(shared_from_this()); }

ScoutData::GetResponseByRequestData ScoutData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchScouts);
    return comm;
}

auto ScoutData::GetDataContainerAsync(transfer::ScoutConfigs config, bool inProgress) -> Read<transfer::ScoutDataContainer> {
    // The lambda owns its copy of the configuration, because the read may finish long after this
    // method has returned.
    return GetResponseFieldAsync([config = std::move(config), inProgress](const ResponsePtr& scout) {
        if (!scout) return transfer::ScoutDataContainer();
        return transfer::ScoutDataContainer(config, *scout, inProgress);
    });
}

auto ScoutData::CanClaimAsync() -> Read<bool> {
    return GetResponseFieldAsync([](const ResponsePtr& scout) { return scout && scout->Endtime <= network::core::time::ServerTime::UtcNow(); });
}

auto ScoutData::ClaimAsync() -> Read<std::shared_ptr<ScoutResultData>> { return Bodies::Claim(Self()); }

// ---- ScoutResultData ----

struct ScoutResultData::Bodies {
    // Takes the id apart from the entry, because the store hook may run before the entry has a key
    // of its own.
    static void Deregister(ScoutResultData& entry, const std::optional<std::string>& id);

    // Reads twice in a row, first the scout result and then the player it names; the first read
    // without success or without a usable record ends the offer with an empty container.
    static Task<std::pair<RequestStatus, transfer::TransferPlayerDataContainer>> Offer(
        std::shared_ptr<ScoutResultData> self, transfer::TransferAuctionConfigs config) {
        using Record = transfer::TransferPlayerDataContainer;
        Task<Result> reading = self->GetResponseAsync();
        Result read = co_await reading;
        if (read.first.IsFail()) co_return With(std::move(read.first), Record());
        // A deregistered entry keeps its record, which may have lost the reservation the offer is built from.
        if (!read.second || !read.second->Reservation) co_return With(RequestStatus::FAIL, Record());
        const auto player = PlayerManager::Players()->GetOrCreate(read.second->Identifier);
        // The transfer view of the full player record (as the player
        // extensions build it, which sit above this library).
        Task<player::data::PlayerData::Result> playerReading =
            player->GetResponseFieldAsync([](const player::data::PlayerData::ResponsePtr& response) { return response; });
        const player::data::PlayerData::Result details = co_await playerReading;
        if (details.first.IsFail()) co_return With(details.first, Record());
        if (!details.second) co_return With(RequestStatus::FAIL, Record());
        transfer::TransferPlayerDetailsDataContainer view(transfer::TransferDetailsConfigs(config), details.second);
        co_return With(RequestStatus::SUCCESS, Record(transfer::LeagueConfigs(config), *read.second, std::move(view)));
    }

    static Task<std::pair<RequestStatus, player::containers::PlayerDataContainer>> Sign(
        std::shared_ptr<ScoutResultData> self, player::containers::PlayerContainerConfigs config) {
        using Record = player::containers::PlayerDataContainer;
        // Noted before the request goes out, for the same reason as in Claim.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const auto request = Aliases::PlayerDataPlayerResponseThen(ScoutRouting()->SignScoutedPlayer(self->Key()));
        auto [status, signedPlayer] = co_await request->SendUnwrapAsync();
        if (status.IsFail()) co_return With(RequestStatus(status.Code()), Record());
        if (!signedPlayer) co_return With(RequestStatus(RequestStatusCode::BadResponse), Record());
        std::shared_ptr<player::data::PlayerData> stored;
        CacheManager::StoreUnlessClearedSince(generation, [&self, &signedPlayer = signedPlayer, &stored] {
            stored = PlayerManager::Players()->AddOrRefreshData(signedPlayer);
            // Signing stores nothing into this entry, so its record still carries the reservation
            // and the store hook would not take it out. It has to leave explicitly.
            self->Deregister();
            if (const std::shared_ptr<ClubData> mine = ClubManager::MyClub()) mine->SignedScoutResults()->ClearCache();
        });
        // Null here means the guard skipped the store: the signing succeeded at the service, but
        // the caches were cleared meanwhile.
        if (!stored) co_return With(std::move(status), Record());
        Task<std::pair<RequestStatus, Record>> building = stored->GetPlayerDataContainerAsync(std::move(config));
        // From here on the caller gets the status of building the container, not that of the
        // signing; a failure at this point does not undo the signing or the cache changes.
        co_return co_await building;
    }
};

ScoutResultData::ScoutResultData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                                 bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

ScoutResultData::ScoutResultData(const network::cache::entry::EntryConstruction& c,
                                 std::shared_ptr<ScoutablePlayerResponse> response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()) {}

std::shared_ptr<ScoutResultData> ScoutResultData::Self() {
    return std::static_pointer_cast<ScoutResultData>(shared_from_this());
}

ScoutResultData::GetResponseByRequestData ScoutResultData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchScoutResults);
    return comm;
}

std::shared_ptr<ScoutablePlayerResponse> ScoutResultData::OnCacheResponse(
    const std::shared_ptr<ScoutablePlayerResponse>& oldResponse,
    const std::shared_ptr<ScoutablePlayerResponse>& newResponse) {
    // The choice below goes by the record the base returns, not by newResponse, so link and map
    // follow what the entry really holds.
    std::shared_ptr<ScoutablePlayerResponse> stored = Base::OnCacheResponse(oldResponse, newResponse);
    // Under the entry's lock; the order of the header: player map, then the player's scout lock.
    if (stored && stored->Reservation) {
        PlayerManager::Players()->GetOrCreate(stored->Identifier)->SetScoutReservation(Self());
    } else {
        // The record names the player while an entry made from it has no key yet.
        Bodies::Deregister(*this, stored && stored->Identifier ? stored->Identifier : GetIdentifier());
    }
    return stored;
}

void ScoutResultData::Deregister() { Bodies::Deregister(*this, GetIdentifier()); }

// Undoes both registrations of an entry, each only if it is still this entry's own. If entry A was
// replaced by B for the same player, a late call for A finds B in the map and B in the link and
// leaves both as they are.
void ScoutResultData::Bodies::Deregister(ScoutResultData& entry, const std::optional<std::string>& id) {
    if (!id) return;
    // Keeps the entry alive while the map drops its reference, which may be the last other one.
    // Declared before the guard, it is also released after the lock.
    const std::shared_ptr<ScoutResultData> self = entry.Self();
    // Test and change under the cache lock, which every writer of the link holds.
    network::cache::registry::CacheLock lock;
    network::cache::registry::CacheLockGuard guard(lock);
    const auto& results = TransferManager::ScoutResults();
    std::shared_ptr<ScoutResultData> filed;
    if (results->TryGet(*id, filed) && filed == self) results->TryRemove(std::vector<std::string>{*id});
    const auto player = PlayerManager::Players()->GetOrCreate(*id);
    const std::shared_ptr<player::data::IScoutReservation> link = player->ScoutReservation();
    // The cast yields the address of the IScoutReservation part, which may differ from that of the
    // entry itself as the class has two bases.
    if (!link || link.get() == static_cast<player::data::IScoutReservation*>(&entry)) player->SetScoutReservation(nullptr);
}

// A reserved record is valid exactly until its reservation ends; one without a reservation falls
// back to the base's condition.
auto ScoutResultData::CreateUpdatedConditionData(std::shared_ptr<ScoutablePlayerResponse> response) -> Task<ConditionData> {
    if (!response || !response->Reservation) return Base::CreateUpdatedConditionData(std::move(response));
    using Expiry = network::cache::conditions::CachedConditionDateTime<ScoutablePlayerResponse>;
    return ConditionData::Create(
               Expiry::ExpirationTime(response->Reservation->ReservationEndtime, CachedConditionDateTimeType::SERVER_UTC_NOW),
               false)
        .AsTask();
}

auto ScoutResultData::GetPlayerTransferDataContainerAsync(transfer::TransferAuctionConfigs config)
    -> Read<transfer::TransferPlayerDataContainer> {
    return Bodies::Offer(Self(), std::move(config));
}

auto ScoutResultData::SignPlayerAsync(player::containers::PlayerContainerConfigs config)
    -> Read<player::containers::PlayerDataContainer> {
    return Bodies::Sign(Self(), std::move(config));
}

auto ScoutResultData::TryGetReservationEndTime() -> Read<DateTime> {
    return GetResponseFieldAsync([](const ResponsePtr& result) {
        // The smallest date-time stands for no reservation, so a caller comparing it with now sees
        // it as already over.
        return result && result->Reservation ? result->Reservation->ReservationEndtime : DateTime::MinValue();
    });
}

// ---- SignedScoutResultData ----

SignedScoutResultData::SignedScoutResultData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> identifier, bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

SignedScoutResultData::SignedScoutResultData(const network::cache::entry::EntryConstruction& c,
                                             std::shared_ptr<SignedScoutResultResponse> response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()) {}

SignedScoutResultData::GetResponseByRequestData SignedScoutResultData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchSignedScoutResults);
    return comm;
}

auto SignedScoutResultData::GetPlayerTransferAuctionDataContainerAsync(transfer::TransferAuctionConfigs config)
    -> Read<transfer::TransferPlayerDataContainer> {
    return GetResponseFieldAsync([config = std::move(config)](const ResponsePtr& signing) {
        if (!signing) return transfer::TransferPlayerDataContainer();
        return transfer::TransferPlayerDataContainer(transfer::TransferDetailsConfigs(config), *signing);
    });
}

// ---- a club's three groups ----

OwnedScoutData::OwnedScoutData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId)
    : DynamicDataOwnerGroup(c, std::move(ownerId), GroupComm::Of(&FetchOwnedScouts), TransferManager::Scouts()) {}

// The test looks at the record alone: an entry that is already listed has to pass it just like a
// new one.
bool OwnedScoutData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    return response && response->Owner == Key();
}

OwnedScoutResultData::OwnedScoutResultData(const network::cache::entry::EntryConstruction& c,
                                           std::optional<std::string> ownerId)
    : DynamicDataOwnerGroup(c, std::move(ownerId), GroupComm::Of(&FetchOwnedScoutResults), TransferManager::ScoutResults()) {}

// The list lapses as soon as the first of its reservations ends, since from then on at least one
// member is out of date. With ends at 14:00, 12:30 and 18:00 it is valid until 12:30.
auto OwnedScoutResultData::CreateUpdatedConditionData(OwnerResponsePtr response) -> Task<ConditionData> {
    // Starting at the largest date-time lets min() work without a special case, and leaves a list
    // without reservations with an end that is never reached.
    DateTime earliest = DateTime::MaxValue();
    if (response && response->owned) {
        for (const EntryPtr& entry : *response->owned) {
            if (!entry) continue;
            // The callback writes to a local by reference, so it must run before this call
            // returns. A record without a reservation leaves the minimum untouched.
            entry->TryUseCachedResponse([&earliest](const ItemResponsePtr& result) {
                if (result && result->Reservation) earliest = std::min(earliest, result->Reservation->ReservationEndtime);
            });
        }
    }
    using Expiry = network::cache::conditions::CachedConditionDateTime<OwnerResponse>;
    return ConditionData::Create(Expiry::ExpirationTime(earliest, CachedConditionDateTimeType::SERVER_UTC_NOW), false)
        .AsTask();
}

bool OwnedScoutResultData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // The order of the tests matters: a record may lack its reservation, which must be ruled out
    // before UserId is read.
    return response && response->Reservation && response->Reservation->UserId == Key();
}

OwnedSignedScoutResultData::OwnedSignedScoutResultData(const network::cache::entry::EntryConstruction& c,
                                                       std::optional<std::string> ownerId)
    : DynamicDataOwnerGroup(c, std::move(ownerId), GroupComm::Of(&FetchOwnedSignedScoutResults),
                            TransferManager::SignedScoutResults()) {}

bool OwnedSignedScoutResultData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                      bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // The owner comes from the snapshot of the player inside the record, so a signing without a
    // snapshot belongs to no club's list.
    return response && response->PlayerSnapshot && response->PlayerSnapshot->Owner == Key();
}

}  // namespace client_data::club

// Counterparts of the extern lines in the header, kept in this one source file. A record or entry
// type added there needs its line here too, outside the namespace and with its full name.
KLD_CACHE_ID_DATA(, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_ID_DATA(, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_ID_DATA(, ::client_data::club::SignedScoutResultResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::club::ScoutData, ::client_data::club::PlayerScoutResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::club::ScoutResultData, ::client_data::club::ScoutablePlayerResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::club::SignedScoutResultData, ::client_data::club::SignedScoutResultResponse);

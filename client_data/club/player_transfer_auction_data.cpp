/*
 * Loads, bids on and buys player auctions, and keeps cached squads and players in step with a
 * sale. The public methods hand a shared pointer to their own entry to the coroutines in Bodies,
 * which read the record or call the club service and answer a status with a value. Auctions pass
 * the alias step before they are stored, whether a fetch or a bid answer brought them. Bid and
 * purchase note the cache generation before their first wait, and their store depends on it.
 * OnCacheResponse reacts when a stored auction ends, and the two groups judge membership from the
 * auction records.
 */
#include "client_data/club/player_transfer_auction_data.h"

#include <functional>

#include "client_data/club/club_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/facilities.h"
#include "network/messages/player/marketplace.h"
#include "network/routing/services/club_routing.h"
#include "platform/errors/errors.h"

namespace client_data::club {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::routing::ClubRouting;
using AuctionsRequest = network::core::requests::RequestMany<std::shared_ptr<PlayerTransferAuctionResponse>>;
using BidRequest = network::core::requests::Request<std::shared_ptr<::Message::Services::Club::TransferPlaceBidResponse>>;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using Aliases = team::aliases::TeamAliasCollectionData;
using team::data::TeamManager;
namespace Club = ::Message::Services::Club;

// Raises instead of returning null, so callers chain a call straight onto the result. The
// temporary pointer keeps the routing alive until the full expression with that call ends.
std::shared_ptr<ClubRouting> AuctionRouting() {
    std::shared_ptr<ClubRouting> routing = ClubRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}

// The ids are copied into a shared vector, so the request does not depend on the caller's list
// staying alive.
std::shared_ptr<AuctionsRequest> FetchAuctions(const std::vector<std::string>& ids) {
    return Aliases::PlayerDataPlayerTransferAuctionResponseThen(
        AuctionRouting()->GetPlayerAuction(std::make_shared<std::vector<std::string>>(ids)));
}

// A group asks for its own owner only: the first id.
std::shared_ptr<AuctionsRequest> FetchOwned(const std::vector<std::string>& ownerIds) {
    // The vector is built as one copy of the first id: owner ids {"a", "b"} ask for {"a"}. An
    // empty list raises std::out_of_range from at(0) before anything is sent.
    return Aliases::PlayerDataPlayerTransferAuctionResponseThen(
        AuctionRouting()->GetPlayerAuctionByOwner(std::make_shared<std::vector<std::string>>(1, ownerIds.at(0))));
}
// Same shape as FetchOwned, with the same rule for an empty list, but the service is asked by
// bidder.
std::shared_ptr<AuctionsRequest> FetchBidOn(const std::vector<std::string>& ownerIds) {
    return Aliases::PlayerDataPlayerTransferAuctionResponseThen(
        AuctionRouting()->GetPlayerAuctionByBidder(std::make_shared<std::vector<std::string>>(1, ownerIds.at(0))));
}

// Clears the squad of team `teamId` when the team map holds it.
void ClearSquadOf(const std::optional<std::string>& teamId) {
    // Records may lack an owner or a bidder id, so callers pass the optional on without testing it
    // first.
    if (!teamId) return;
    std::shared_ptr<team::data::TeamData> team;
    if (TeamManager::Teams()->TryGet(*teamId, team) && team) team->Players()->ClearCache();
}

// A missing answer reads as NONE, so callers can report a code without testing the pointer
// themselves.
TransferBidAuctionResponseCode CodeOf(const std::shared_ptr<Club::TransferPlaceBidResponse>& answer) {
    return answer ? answer->Code : TransferBidAuctionResponseCode::NONE;
}

}  // namespace

// The coroutines take `self` by value: the copy in the coroutine frame keeps the entry alive
// across each wait, even if the caller drops its own pointer. File takes references because it
// never suspends.
struct PlayerTransferAuctionData::Bodies {
    // Stores `auction` in `self` with the timestamp rule and offers it to the
    // groups bound to the map. The map watches an entry only until its first
    // record, so a later store in the entry alone would reach no group: the
    // map's own refresh stores and offers when `self` is its entry.
    static void File(const std::shared_ptr<PlayerTransferAuctionData>& self, const AuctionPtr& auction) {
        const std::shared_ptr<TransferManager::AuctionMap>& auctions = TransferManager::Auctions();
        std::shared_ptr<PlayerTransferAuctionData> filed;
        // The pointer comparison matters as well as the key: an entry with this key that is not
        // the very object in the map must store for itself, or the record would land in the other
        // object and `self` would stay stale.
        if (auction->Identifier == self->Key() && auctions->TryGet(self->Key(), filed) && filed == self) {
            auctions->AddOrRefreshData(auction);
        } else {
            self->TrySetCache(auction);
        }
    }

    // Sends the built call and stores a SUCCESS answer's aliased auction
    // unless a logout has cleared the caches since `generation`; the stored
    // auction (when the guard let it through) in `stored`.
    static Task<BidAnswer> Send(std::shared_ptr<PlayerTransferAuctionData> self, std::shared_ptr<BidRequest> request,
                                std::uint64_t generation, AuctionPtr* stored) {
        // `self` and `request` are parameters held by the frame, so both outlast this wait.
        auto [status, answer] = co_await request->SendUnwrapAsync();
        const TransferBidAuctionResponseCode code = CodeOf(answer);
        // Both levels have to agree: the call's status and the server's own code. A call that
        // succeeds with a refusal code stores nothing, yet the caller still receives that code.
        // The code is tested before `answer->Auction`, so a missing answer, which reads as NONE,
        // is not dereferenced.
        if (status.IsSuccess() && code == TransferBidAuctionResponseCode::SUCCESS && answer->Auction) {
            Task<AuctionPtr> aliasing =
                Aliases::PlayerData(TeamManager::Aliases(), answer->Auction, Aliases::PlayerDataPlayerTransferAuctionResponse);
            AuctionPtr auction = co_await aliasing;
            if (auction) {
                // Aliasing is a second wait in which a logout can happen, so the generation is
                // checked here, at the store, and not when the answer arrives.
                const bool ran = CacheManager::StoreUnlessClearedSince(generation, [&self, &auction] { File(self, auction); });
                // `stored` is filled only if File ran. It stays null after a skipped store, which
                // is how BuyNow learns that there is nothing to reload.
                if (stored && ran) *stored = auction;
            }
        }
        // The status and code describe the call alone; a store that was skipped does not turn them
        // into a failure.
        co_return BidAnswer(std::move(status), code);
    }

    static Task<BidAnswer> PlaceBid(std::shared_ptr<PlayerTransferAuctionData> self, std::uint32_t expectedBidIndex,
                                    std::uint32_t bidAmount) {
        // Taken before the read, not just before the send. Taken later, a logout during the read
        // would go unnoticed and the answer could be stored into caches cleared for the next user.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetSafeResponseAsync();
        Result read = co_await reading;
        if (read.first.IsFail()) co_return BidAnswer(std::move(read.first), TransferBidAuctionResponseCode::NONE);
        // Looked up after the read, because the signed-in team can change while the coroutine
        // waits.
        const std::shared_ptr<team::data::TeamData> me = TeamManager::MyTeam();
        if (!me) co_return BidAnswer(RequestStatus::FAIL, TransferBidAuctionResponseCode::NONE);
        auto body = std::make_shared<Club::TransferPlaceBidRequest>();
        body->AuctionId = self->Key();
        // The bidder is the team's key; BidderPlayerTransferAuctionData compares the same field of
        // a bid with its own key.
        body->UserId = me->Key();
        body->ExpectedBidIndex = expectedBidIndex;
        body->BidAmount = bidAmount;
        // Null for `stored`: a bid has no follow-up reload, so the filed auction is not needed
        // here.
        Task<BidAnswer> sending = Send(self, AuctionRouting()->PlacePlayerAuctionBid(std::move(body)), generation, nullptr);
        co_return co_await sending;
    }

    // Without a read first there is one wait less than in PlaceBid, but the generation is still
    // taken at the top so that it covers the whole call.
    static Task<BidAnswer> BuyNow(std::shared_ptr<PlayerTransferAuctionData> self) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const std::shared_ptr<team::data::TeamData> me = TeamManager::MyTeam();
        if (!me) co_return BidAnswer(RequestStatus::FAIL, TransferBidAuctionResponseCode::NONE);
        auto body = std::make_shared<Club::TransferBuyNowRequest>();
        body->AuctionId = self->Key();
        body->UserId = me->Key();
        // Send writes through this address after its own waits. That works because this frame
        // stays suspended, with the local in it, until Send is done.
        AuctionPtr stored;
        Task<BidAnswer> sending = Send(self, AuctionRouting()->BuyPlayerAuctionNow(std::move(body)), generation, &stored);
        BidAnswer answer = co_await sending;
        // Runs after File, so the store hook has already done its clearing. If the held record was
        // running and the answer is finished, the hook clears the seller's squad, the latest
        // bidder's squad and the player; the lines below then load the buyer's squad and the
        // player again.
        if (stored) {
            // The player changed hands at once: the buyer's squad and the player reload.
            me->Players()->RefreshCache();
            const std::optional<std::string> playerId = stored->Player ? stored->Player->Identifier : std::nullopt;
            std::shared_ptr<player::data::PlayerData> player;
            // Only a player already in the map is reloaded; one that nobody has looked at is not
            // created for this.
            if (playerId && player::data::PlayerManager::Players()->TryGet(*playerId, player) && player) {
                player->RefreshCache();
            }
        }
        co_return answer;
    }

    // The read's status and `select` of a held record, else `fallback`.
    template <class T>
    static Task<std::pair<RequestStatus, T>> Field(std::shared_ptr<PlayerTransferAuctionData> self, T fallback,
                                                   std::function<T(const PlayerTransferAuctionResponse&)> select) {
        // A read can succeed and still bring no record. The caller then gets the read's own status
        // with the fallback, so GetFinishedAsync can answer a success with false although no
        // auction was seen. `select` runs only on a present record and needs no null test for it.
        Task<Result> reading = self->GetResponseAsync();
        Result read = co_await reading;
        if (read.first.IsFail() || !read.second) co_return std::pair<RequestStatus, T>(std::move(read.first), fallback);
        co_return std::pair<RequestStatus, T>(std::move(read.first), select(*read.second));
    }

    // The steps run from the auction to the viewer's club to its facility, and each failure ends
    // the chain with a default container, so a failed auction read never asks for the facility.
    static Task<std::pair<RequestStatus, TransferPlayerDataContainer>> Container(
        std::shared_ptr<PlayerTransferAuctionData> self, TransferAuctionConfigs config) {
        using Answer = std::pair<RequestStatus, TransferPlayerDataContainer>;
        Task<Result> reading = self->GetResponseAsync();
        Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer(std::move(read.first), TransferPlayerDataContainer());
        // Unlike Field, a successful read without a record becomes FAIL here: the container is
        // built from the record and has no meaningful fallback.
        if (!read.second) co_return Answer(RequestStatus::FAIL, TransferPlayerDataContainer());
        // The viewer's facility, not the seller's.
        const std::shared_ptr<ClubData> mine = ClubManager::MyClub();
        if (!mine) co_return Answer(RequestStatus::FAIL, TransferPlayerDataContainer());
        Task<std::pair<RequestStatus, ClubData::TransferFacility>> facilityReading = mine->GetTransferFacility();
        auto [status, facility] = co_await facilityReading;
        if (status.IsFail()) co_return Answer(std::move(status), TransferPlayerDataContainer());
        // Reached only after a successful facility read, so 403 means "not unlocked" and not
        // "could not be loaded". Level 0 is refused, level 1 is the first that passes.
        if (!facility || facility->FacilityLevel == 0) {
            co_return Answer(RequestStatus(RequestStatusCode::HttpForbidden), TransferPlayerDataContainer());
        }
        co_return Answer(RequestStatus::SUCCESS, TransferPlayerDataContainer(config, *read.second, facility->FacilityLevel));
    }

    static Task<std::pair<RequestStatus, std::vector<TransferPlayerDataContainer>>> Many(
        TransferAuctionConfigs config, std::vector<std::shared_ptr<PlayerTransferAuctionData>> entries) {
        using Answer = std::pair<RequestStatus, std::vector<TransferPlayerDataContainer>>;
        // An empty list skips the loop and answers SUCCESS with an empty vector, so callers must
        // use the status, not the size, to detect failure.
        std::vector<TransferPlayerDataContainer> built;
        built.reserve(entries.size());
        for (const std::shared_ptr<PlayerTransferAuctionData>& entry : entries) {
            // Checked when the loop gets there, not up front. With {good, failing, null} the
            // second entry's status is returned and the null is never reached; with {good, null}
            // the first entry is read and then this raises.
            if (!entry) throw platform::errors::MakeArgumentNullError("entries");
            Task<std::pair<RequestStatus, TransferPlayerDataContainer>> building = Container(entry, config);
            auto [status, container] = co_await building;
            if (status.IsFail()) co_return Answer(std::move(status), std::vector<TransferPlayerDataContainer>());
            built.push_back(std::move(container));
        }
        co_return Answer(RequestStatus::SUCCESS, std::move(built));
    }
};

PlayerTransferAuctionData::PlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c,
                                                     std::optional<std::string> identifier, bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// shared_from_this needs a shared pointer that already owns the entry, so this must not be called
// from the constructor. The static cast is valid because the object is this final class.
std::shared_ptr<PlayerTransferAuctionData> PlayerTransferAuctionData::Self() {
    return std::static_pointer_cast<PlayerTransferAuctionData>(shared_from_this());
}

PlayerTransferAuctionData::GetResponseByRequestData PlayerTransferAuctionData::DefaultComm() const {
    // Built once, on the first call, and copied out to each caller afterwards.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchAuctions);
    return comm;
}

// Runs as part of a store and returns the record to keep. Work added here happens under the
// entry's lock, so it must stay short and must not wait.
std::shared_ptr<PlayerTransferAuctionResponse> PlayerTransferAuctionData::OnCacheResponse(
    const std::shared_ptr<PlayerTransferAuctionResponse>& oldResponse,
    const std::shared_ptr<PlayerTransferAuctionResponse>& newResponse) {
    // The base decides first which record is kept, and the tests below use its result, not
    // `newResponse`. If it keeps the old record, old and stored have the same Finished value, so
    // the next line returns without clearing anything.
    std::shared_ptr<PlayerTransferAuctionResponse> stored = Base::OnCacheResponse(oldResponse, newResponse);
    if (!oldResponse || !stored || oldResponse->Finished || !stored->Finished) return stored;
    // Under the entry's lock; the order of the header: seller, latest bidder, player.
    if (stored->Player) ClearSquadOf(stored->Player->Owner);
    // The emptiness test has to come before front(), which is undefined on an empty vector. The
    // first element can itself be null, hence the third test. An auction that ends without bids
    // clears only the seller's squad and the player.
    if (stored->BidHistory && !stored->BidHistory->empty() && stored->BidHistory->front()) {
        ClearSquadOf(stored->BidHistory->front()->UserId);
    }
    if (stored->Player && stored->Player->Identifier) {
        std::shared_ptr<player::data::PlayerData> player;
        if (player::data::PlayerManager::Players()->TryGet(*stored->Player->Identifier, player) && player) {
            player->ClearCache();
        }
    }
    // The clearing touches other entries only; the record the base chose is returned unchanged.
    return stored;
}

auto PlayerTransferAuctionData::PlaceBid(std::uint32_t expectedBidIndex, std::uint32_t bidAmount) -> Task<BidAnswer> {
    return Bodies::PlaceBid(Self(), expectedBidIndex, bidAmount);
}

auto PlayerTransferAuctionData::BuyNow() -> Task<BidAnswer> { return Bodies::BuyNow(Self()); }

auto PlayerTransferAuctionData::GetPlayerTransferAuctionDataContainerAsync(TransferAuctionConfigs config)
    -> Read<TransferPlayerDataContainer> {
    return Bodies::Container(Self(), std::move(config));
}

auto PlayerTransferAuctionData::GetManyPlayerTransferAuctionDataContainersAsync(
    TransferAuctionConfigs config, std::vector<std::shared_ptr<PlayerTransferAuctionData>> entries)
    -> Read<std::vector<TransferPlayerDataContainer>> {
    return Bodies::Many(std::move(config), std::move(entries));
}

// The false fallback also covers a failed read, so check the status before taking false to mean
// that the auction is still running.
auto PlayerTransferAuctionData::GetFinishedAsync() -> Read<bool> {
    return Bodies::Field<bool>(Self(), false, [](const PlayerTransferAuctionResponse& r) { return r.Finished; });
}

auto PlayerTransferAuctionData::GetTypeAsync() -> Read<TransferAuctionType> {
    return Bodies::Field<TransferAuctionType>(Self(), TransferAuctionType::BID,
                                              [](const PlayerTransferAuctionResponse& r) { return r.Type; });
}

auto PlayerTransferAuctionData::GetPlayerIdentifierAsync() -> Read<std::optional<std::string>> {
    return Bodies::Field<std::optional<std::string>>(
        Self(), std::nullopt, [](const PlayerTransferAuctionResponse& r) -> std::optional<std::string> {
            return r.Player ? r.Player->Identifier : std::nullopt;
        });
}

auto PlayerTransferAuctionData::GetLatestBidAsync() -> Read<Bid> {
    return Bodies::Field<Bid>(Self(), nullptr, [](const PlayerTransferAuctionResponse& r) -> Bid {
        return r.BidHistory && !r.BidHistory->empty() ? r.BidHistory->front() : nullptr;
    });
}

auto PlayerTransferAuctionData::GetLatestBidByUserAsync(std::string userId) -> Read<Bid> {
    // The id is moved into the lambda, which owns it while the read is pending; a reference to the
    // parameter would dangle once this method returned.
    return Bodies::Field<Bid>(Self(), nullptr, [userId = std::move(userId)](const PlayerTransferAuctionResponse& r) -> Bid {
        if (!r.BidHistory) return nullptr;
        // The history runs from newest to oldest, so the first match is the team's latest bid.
        // With bids u2: 300, u1: 250, u1: 200, asking for u1 gives the 250 bid. Null elements are
        // skipped.
        for (const Bid& bid : *r.BidHistory) {
            if (bid && bid->UserId == userId) return bid;
        }
        return nullptr;
    });
}

// ---- a club's two groups ----

OwnerPlayerTransferAuctionData::OwnerPlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c,
                                                               std::optional<std::string> ownerId)
    : AuctionGroupBase(c, std::move(ownerId), GroupComm::Of(&FetchOwned), TransferManager::Auctions()) {}

// Judges the response alone: an auction already in the group passes the same test as a new one. A
// record without its player snapshot names no seller and does not match.
bool OwnerPlayerTransferAuctionData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                          bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    return response && response->Player && response->Player->Owner == Key();
}

BidderPlayerTransferAuctionData::BidderPlayerTransferAuctionData(const network::cache::entry::EntryConstruction& c,
                                                                 std::optional<std::string> ownerId)
    : AuctionGroupBase(c, std::move(ownerId), GroupComm::Of(&FetchBidOn), TransferManager::Auctions()) {}

bool BidderPlayerTransferAuctionData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                           bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    if (!response || !response->BidHistory) return false;
    // One bid anywhere in the history is enough, not just the newest. With bids from u2 and then,
    // older, u1, the group of u1 still matches although u2 leads, so an outbid club keeps the
    // auction in its list.
    for (const PlayerTransferAuctionData::Bid& bid : *response->BidHistory) {
        if (bid && bid->UserId == Key()) return true;
    }
    return false;
}

}  // namespace client_data::club

// These two lines pair with the extern lines at the end of the header; the types named have to
// stay the same in both places.
KLD_CACHE_ID_DATA(, ::client_data::club::PlayerTransferAuctionResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::club::PlayerTransferAuctionData, ::client_data::club::PlayerTransferAuctionResponse);

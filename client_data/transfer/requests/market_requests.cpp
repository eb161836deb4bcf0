// The market members of TransferRequests.

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "client_data/transfer/requests/request_parts.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/translation/translation_manager.h"
#include "network/core/status_tasks/request_status_task_group.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/config/values/curves.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "network/routing/services/club_routing.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::transfer {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using club::ClubManager;
using club::TransferManager;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::errors::Need;
using player::data::PlayerManager;
using team::data::TeamManager;
using R = TransferRequests;
using parts::Entries;
using parts::MarketSettings;
using parts::Shared;
using RequestStatus = R::RequestStatus;
using Aliases = team::aliases::TeamAliasCollectionData;
using ListResult = std::pair<RequestStatus, TransferPlayerList>;
using RecordResult = std::pair<RequestStatus, TransferPlayerDataContainer>;
namespace Club = ::Message::Services::Club;

using ListingConfigs = player::extensions::ListingConfigs;
using parts::ClubOnly;
using parts::ClubService;
using parts::ClubSettings;

// Answers the market requests: each public request packs its arguments into a body and hands it to
// runner::RunRequest, with the settings the body needs, if any. The body reads through the shared
// caches of clubs, players and auctions, and its result goes to the callback through CallbackQueue
// under the request's tag. A check by Validator that fails delivers the failure itself, so the
// code after it just returns. Lists of auctions come together in GetAuction, which turns cached
// entries into records for display. Listing a player also compares the cache generation, so that
// an answer arriving after a logout is not stored.
constexpr std::string_view SEARCH = "RequestSearchTransferMarket";
constexpr std::string_view OWNED_AUCTIONS = "RequestGetOwnedAuctions";
constexpr std::string_view AUCTIONS_BY_OWNER = "RequestGetAuctionsByOwner";
constexpr std::string_view AUCTION_BIDS = "RequestGetAuctionBids";
constexpr std::string_view AUCTIONS_BY_BIDDER = "RequestGetAuctionsByBidder";
constexpr std::string_view GET_AUCTION = "RequestGetAuction";
constexpr std::string_view TRANSFER_PLAYER = "RequestGetTransferPlayerData";
constexpr std::string_view CREATE_AUCTION = "RequestCreatePlayerAuction";
constexpr std::string_view CAN_LIST = "RequestCanListPlayer";
constexpr std::string_view PLACE_BID = "RequestPlaceAuctionBid";
constexpr std::string_view BUY_NOW = "RequestAuctionBuyNow";
constexpr std::string_view HOURS_OPTIONS = "RequestGetTransferHoursOptions";
constexpr std::string_view DAYS_RANGE = "RequestGetTransferDaysRange";
constexpr std::string_view CONTRACT_LENGTH = "RequestGetConfigDefaultTransferContractLength";

// ---- the settings ----

auto ListingSettings() {
    // The three documents that the listing rule needs, loaded together. Their order has to match
    // ListingConfigs, the type in which the body of RequestCanListPlayer receives them.
    return RequestFactory::Swizzle::Create(::Config::AccountConfig::Request(), ::Config::ClubConfig::Request(),
                                           ::Config::TeamConfig::Request());
}

// The result refers into the configuration document and not to a copy, so the document must
// outlive its use. The text given to Need names the section concerned.
const ::Config::TransferFacilityValues& TransferSection(const ClubDocument& config) {
    return Need(Need(config, "ClubConfig").TransferFacility, "ClubConfig.TransferFacility");
}
// The path is checked level by level, because each of these sections may be absent by itself.
const ::Config::ConfigMinMaxUInt& DurationHours(const ClubDocument& config) {
    return Need(Need(TransferSection(config).Auction, "ClubConfig.TransferFacility.Auction").DurationHours,
                "ClubConfig.TransferFacility.Auction.DurationHours");
}

// ---- the market search ----

Task<> Search(R::Callback<R::MarketResult> callback, TransferAuctionConfigs config, std::string ownerGUID) {
    // The arguments are taken by value because this is a coroutine: they then live in its frame
    // and outlast the waits below, while the body that started it holds only a reference to the
    // settings.
    const std::shared_ptr<club::ClubData> club = ClubManager::Clubs()->GetOrCreate(ownerGUID);
    Task<std::pair<RequestStatus, club::ClubData::TransferFacility>> facilityReading = club->GetTransferFacility();
    const std::pair<RequestStatus, club::ClubData::TransferFacility> facility = co_await facilityReading;
    if (!Validator::Validate(facility.first, callback, SEARCH)) co_return;
    // The market is open to a club that has a transfer facility of level 1 or higher. No facility
    // and level 0 both count as locked and end in a bad request. The status is checked first, so a
    // failed read keeps its own status.
    const bool unlocked = facility.second && facility.second->FacilityLevel != 0;
    if (!Validator::Validate(unlocked, callback, RequestStatusCode::HttpBadRequest, SEARCH)) co_return;

    // The filter is shared state, set elsewhere and read at the moment of sending. The search
    // writes the total count back to the same place further down.
    const FilterDataContainer filter = TransferFilterRequests::CurrentFilter();
    const auto request = ClubService()->GetPlayerAuctionByFilter(filter.AsRequest());
    auto [status, response] = co_await request->SendUnwrapAsync();
    if (!Validator::Validate(status, callback, SEARCH)) co_return;
    // A call can succeed and still bring no message. That is reported as a bad response, since the
    // lines below read the response without a further check.
    if (!Validator::Validate(response != nullptr, callback, RequestStatusCode::BadResponse, SEARCH)) co_return;

    // A missing list becomes an empty one, so a search without hits goes through the same steps
    // and is not taken for a failure.
    auto auctions = response->Auctions ? response->Auctions
                                       : std::make_shared<std::vector<std::shared_ptr<PlayerTransferAuctionResponse>>>();
    Task<decltype(auctions)> aliasing =
        Aliases::PlayerData(TeamManager::Aliases(), auctions, Aliases::PlayerDataPlayerTransferAuctionResponse);
    // The aliased records replace the received ones before GetAuction puts them in the shared
    // auction cache. In the other order the cache would hold them without aliases.
    auctions = co_await aliasing;
    // The page count is a signed figure; a larger count stays at its maximum.
    const std::uint32_t total = response->TotalAuctionCount;
    // A total of 3000000000, for example, is kept as 2147483647. The total must be set before the
    // result is queued, because the paged variant of the request works out its page numbers from
    // the filter when the callback runs.
    TransferFilterRequests::SetTotalAuctions(
        static_cast<std::int32_t>(std::min<std::uint32_t>(total, std::numeric_limits<std::int32_t>::max())));

    Task<ListResult> filtering = R::GetAuction(config, Entries(auctions));
    // Besides building the records, this stores the auctions found in the shared cache, so they
    // stay known even if the recommended part below fails.
    const ListResult filterResults = co_await filtering;
    if (!Validator::Validate(filterResults.first, callback, SEARCH)) co_return;

    // The club document is the second of the market settings, hence Value2. The limit decides how
    // many recommended auctions are asked for.
    const std::uint32_t limit =
        Need(TransferSection(config.Value2()).RecommendedAuction, "ClubConfig.TransferFacility.RecommendedAuction")
            .NumberOfRecommendedAuctions;
    const auto recommended = TransferManager::RecommendedAuctions()->GetOrCreate(ownerGUID, limit);
    Task<club::RecommendedTransferPlayersData::ItemsResult> recommending = recommended->GetItemsAsync(false, true);
    const club::RecommendedTransferPlayersData::ItemsResult items = co_await recommending;
    // The search has one result for both lists, so a failure among the recommended auctions fails
    // the whole request, although the auctions found are ready by now.
    if (!Validator::Validate(items.first, callback, SEARCH)) co_return;

    Task<ListResult> building = R::GetAuction(config, Entries(items.second));
    const ListResult recommendedResults = co_await building;
    if (!Validator::Validate(recommendedResults.first, callback, SEARCH)) co_return;
    // Both lists travel in one shared read-only container, so the callback runs once and cannot
    // see one list without the other.
    CallbackQueue::Enqueue(callback, SEARCH, RequestStatus::SUCCESS,
                           std::make_shared<const TransferMarketDataContainer>(filterResults.second,
                                                                               recommendedResults.second));
}

// ---- the group reads ----

Task<> OwnedAuctions(R::Callback<TransferPlayerList> callback, std::string_view tag, TransferAuctionConfigs config,
                     std::shared_ptr<R::AuctionGroup> group) {
    // Awaiting the shared member gives a status and a list together, and the pair is queued as it
    // is. On a failed read the callback therefore receives that status with a null list.
    Task<ListResult> reading = R::GetOwnedAuctions(std::move(config), std::move(group));
    CallbackQueue::Enqueue(callback, tag, co_await reading);
}

// The group is passed as a function, so it is looked up when the body runs, after the settings
// have been loaded, and not at the time of the request.
void RunOwnedAuctions(R::Callback<TransferPlayerList> callback, std::string_view tag,
                      std::function<std::shared_ptr<R::AuctionGroup>()> group) {
    // The body takes a copy of the callback, because the original is moved into the runner below.
    // Both are needed: the body reports results, and the runner can report settings that fail to
    // load before the body starts.
    auto body = [callback, tag, group = std::move(group)](const TransferAuctionConfigs& config) {
        return OwnedAuctions(callback, tag, config, group());
    };
    runner::RunRequest(std::move(callback), tag, MarketSettings(), std::move(body));
}

// Reads the group like OwnedAuctions but delivers it differently. A failure goes through
// Validator, and on success a null list is replaced by an empty one, so the callback of a
// successful bid request can read the list without a null check.
Task<> AuctionBids(R::Callback<TransferPlayerList> callback, std::string_view tag, TransferAuctionConfigs config,
                   std::shared_ptr<R::AuctionGroup> group) {
    Task<ListResult> reading = R::GetOwnedAuctions(std::move(config), std::move(group));
    auto tasks = network::core::status_tasks::RequestStatusTaskGroup::Create();
    // The reading is added before the group is sent, since SendAsync waits for the tasks it has
    // been given and reduces them to one status.
    tasks.Add(reading);
    Task<RequestStatus> waiting = tasks.SendAsync();
    const RequestStatus status = co_await waiting;
    if (!Validator::Validate(status, callback, tag)) co_return;
    // The task has finished by now, so its result can be taken without waiting again. The status
    // was checked above, which leaves the list.
    const TransferPlayerList& list = reading.Get().second;
    CallbackQueue::Enqueue(callback, tag, RequestStatus::SUCCESS,
                           Shared(list ? *list : std::vector<TransferPlayerDataContainer>{}));
}

// The same arrangement as RunOwnedAuctions, with the delivery of AuctionBids.
void RunAuctionBids(R::Callback<TransferPlayerList> callback, std::string_view tag,
                    std::function<std::shared_ptr<R::AuctionGroup>()> group) {
    auto body = [callback, tag, group = std::move(group)](const TransferAuctionConfigs& config) {
        return AuctionBids(callback, tag, config, group());
    };
    runner::RunRequest(std::move(callback), tag, MarketSettings(), std::move(body));
}

// Returns a lookup and not the group itself. The club entry is created or found at the time of the
// call, so a club that is not cached yet needs no preparation by the caller.
std::function<std::shared_ptr<R::AuctionGroup>()> OwnedGroupOf(std::string ownerGUID) {
    return [ownerGUID = std::move(ownerGUID)]() -> std::shared_ptr<R::AuctionGroup> {
        return ClubManager::Clubs()->GetOrCreate(ownerGUID)->OwnedAuctions();
    };
}
// The counterpart for bids: the group comes from the bidder's club entry, so it holds the auctions
// he bid on and not those he owns.
std::function<std::shared_ptr<R::AuctionGroup>()> BidGroupOf(std::string bidderGUID) {
    return [bidderGUID = std::move(bidderGUID)]() -> std::shared_ptr<R::AuctionGroup> {
        return ClubManager::Clubs()->GetOrCreate(bidderGUID)->BidAuctions();
    };
}

// ---- one auction and the market view of a player ----

Task<> TransferPlayer(R::Callback<TransferPlayerDataContainer> callback, TransferAuctionConfigs config,
                      std::string playerGUID) {
    using Contract = std::shared_ptr<::Message::Services::Player::PlayerContract>;
    // The player's data can come from two places: the auction in which he is listed, or the
    // scouting results of the user's own club. The contract decides, so it is read first.
    const auto player = PlayerManager::Players()->GetOrCreate(playerGUID);
    // Reads one field of the player's response. A missing response gives a null contract, which
    // the code below treats like a player who is not listed.
    Task<std::pair<RequestStatus, Contract>> contractReading = player->GetResponseFieldAsync(
        [](const player::data::PlayerData::ResponsePtr& response) { return response ? response->Contract : Contract(); });
    const std::pair<RequestStatus, Contract> contract = co_await contractReading;
    if (!Validator::Validate(contract.first, callback, TRANSFER_PLAYER)) co_return;
    // A listed player is shown from his auction, found by the identifier in the contract. This
    // case ends here, so the scouting results are not read for him.
    if (contract.second && contract.second->HasTransferAuctionListing()) {
        const auto auction = TransferManager::Auctions()->GetOrCreate(contract.second->TransferAuction);
        Task<RecordResult> building = auction->GetPlayerTransferAuctionDataContainerAsync(config);
        CallbackQueue::Enqueue(callback, TRANSFER_PLAYER, co_await building);
        co_return;
    }
    // Reached for a player without a contract or without a listing. The results belong to the
    // signed-in user's club, so the answer depends on who asks.
    const std::shared_ptr<club::ClubData> mine = club::RequireMyClub();
    Task<club::OwnedScoutResultData::ItemsResult> reading = mine->ScoutResults()->GetItemsAsync(false, true);
    const club::OwnedScoutResultData::ItemsResult results = co_await reading;
    if (!Validator::Validate(results.first, callback, TRANSFER_PLAYER)) co_return;
    for (const auto& result : Entries(results.second)) {
        // Empty entries are passed over before their key is read. The first result for the player
        // is used, and the search ends with it.
        if (!result || result->Key() != playerGUID) continue;
        Task<RecordResult> building = result->GetPlayerTransferDataContainerAsync(config);
        CallbackQueue::Enqueue(callback, TRANSFER_PLAYER, co_await building);
        co_return;
    }
    // Neither source knows the player. The reads themselves worked, so this needs a status of its
    // own, and the callback gets an empty record with it.
    CallbackQueue::Enqueue(callback, TRANSFER_PLAYER, RequestStatus(RequestStatusCode::NotFound),
                           TransferPlayerDataContainer());
}

// ---- listing ----

Task<> CreateAuction(R::CreateAuctionCallback callback, TransferAuctionConfigs config, std::string playerGUID,
                     TransferAuctionType type, std::uint32_t startingPrice, std::uint32_t durationHours) {
    using Code = R::TransferCreateAuctionResponseCode;
    // This must be read before the request is sent. Taken after the answer, it would already
    // include a logout that happened during the call, and the late answer would be stored for the
    // next session.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto body = std::make_shared<Club::PlayerTransferAuctionCreateRequest>();
    body->PlayerId = playerGUID;
    body->DurationHours = durationHours;
    body->StartingPrice = startingPrice;
    body->Type = type;
    const auto request = ClubService()->CreatePlayerAuction(std::move(body));
    auto [status, answer] = co_await request->SendUnwrapAsync();
    if (!Validator::Validate(status, callback, CREATE_AUCTION)) co_return;
    // A successful call without a message counts as code NONE, which takes the same way out as a
    // refusal.
    const Code code = answer ? answer->Code : Code::NONE;
    if (code != Code::SUCCESS) {
        // A refusal such as FAIL_MAX_AUCTIONS is not a failed call. The callback gets the
        // successful status together with the code, and must look at the code to learn that
        // nothing was listed.
        CallbackQueue::Enqueue(callback, CREATE_AUCTION, status, code, TransferPlayerDataContainer());
        co_return;
    }
    // The service reported success but sent no auction, so there is nothing to store or show. Past
    // this check the auction can be used for aliasing.
    if (!Validator::Validate(answer->Auction != nullptr, callback, RequestStatusCode::BadResponse, CREATE_AUCTION)) {
        co_return;
    }
    Task<std::shared_ptr<PlayerTransferAuctionResponse>> aliasing =
        Aliases::PlayerData(TeamManager::Aliases(), answer->Auction, Aliases::PlayerDataPlayerTransferAuctionResponse);
    // Aliasing comes before the storing below, so the cached auction already carries the aliases.
    const std::shared_ptr<PlayerTransferAuctionResponse> auction = co_await aliasing;

    // The listed player and his owner's squad load again in the background.
    const std::optional<std::string> playerId = auction && auction->Player ? auction->Player->Identifier : std::nullopt;
    // The identifier is empty if the auction names no player. The generation goes along, so the
    // refresh too is tied to the time before the call.
    Task<> refreshing = parts::RefreshPlayerAndSquad(generation, playerId);
    co_await refreshing;

    // Stays null if the caches were cleared since the request began, because the function below is
    // then not run. The null entry is how the rest of the method learns of the logout.
    R::AuctionEntry entry;
    CacheManager::StoreUnlessClearedSince(generation, [&entry, &auction] {
        entry = TransferManager::Auctions()->AddOrRefreshData(auction);
    });
    // The listing did take place, so status and code are still reported as successful. The record
    // is left empty, since building one needs the stored entry.
    if (!entry) {
        CallbackQueue::Enqueue(callback, CREATE_AUCTION, status, code, TransferPlayerDataContainer());
        co_return;
    }
    Task<RecordResult> building = entry->GetPlayerTransferAuctionDataContainerAsync(config);
    RecordResult built = co_await building;
    // The status is now that of building the record, while the code is still the service's
    // SUCCESS. A listing can thus be accepted and yet arrive with a failed status, so a caller has
    // to read both.
    CallbackQueue::Enqueue(callback, CREATE_AUCTION, std::move(built.first), code, std::move(built.second));
}

}  // namespace

// ---- the shared members ----

auto R::GetOwnedAuctions(TransferAuctionConfigs config, std::shared_ptr<AuctionGroup> group) -> Read<TransferPlayerList> {
    // A null group is a mistake of the caller and throws, whereas a failed read is an ordinary
    // outcome and comes back as a status.
    if (!group) throw platform::errors::MakeArgumentNullError("group");
    Task<AuctionGroup::ItemsResult> reading = group->GetItemsAsync(false, true);
    const AuctionGroup::ItemsResult items = co_await reading;
    // A failed read returns its status with a null list, and GetAuction is not entered, so no
    // cached player is dropped because of it.
    if (items.first.IsFail()) co_return ListResult(items.first, nullptr);
    Task<ListResult> building = GetAuction(std::move(config), Entries(items.second));
    co_return co_await building;
}

auto R::GetAuction(TransferAuctionConfigs config, AuctionRecords auctions) -> Read<TransferPlayerList> {
    // Received records are put in the shared cache first, and the returned entries go to the other
    // overload. Later requests for these auctions then find the same entries.
    std::vector<AuctionEntry> entries = TransferManager::Auctions()->AddOrRefreshData(auctions);
    Task<ListResult> building = GetAuction(std::move(config), std::move(entries));
    co_return co_await building;
}

auto R::GetAuction(TransferAuctionConfigs config, std::vector<AuctionEntry> auctions) -> Read<TransferPlayerList> {
    // Building the list needs the user's own squad, so it cannot run without a sign-in. Callers
    // get an exception here and not a status.
    const std::shared_ptr<team::data::TeamData> me = TeamManager::MyTeam();
    if (!me) throw platform::errors::InvalidOperationError("Nobody is signed in");
    Task<player::data::OwnedPlayerData::ItemsResult> squadReading = me->Players()->GetItemsAsync(true, false);
    const player::data::OwnedPlayerData::ItemsResult squad = co_await squadReading;
    std::set<std::string> own;
    // A failed squad read does not end the method. The set stays empty, so the loop below treats
    // the auctions as other teams' and drops more cached players than needed, which costs extra
    // reads but leaves no outdated player behind.
    if (squad.first.IsSuccess()) {
        for (const auto& player : Entries(squad.second)) {
            if (player) own.insert(player->Key());
        }
    }
    // A record shown for another team's player is read afresh next time.
    for (const AuctionEntry& auction : auctions) {
        // The auction's key is compared with the keys of the squad's players and then looked up in
        // the player map, so a player is found when he is stored under the same identifier. An
        // auction whose key belongs to the user's squad is left alone.
        if (!auction || own.contains(auction->Key())) continue;
        std::shared_ptr<player::data::PlayerData> player;
        // TryGet finds existing entries and adds none, so auctions without a cached player leave
        // the player map unchanged. Clearing drops the cached response while the entry itself
        // stays in the map.
        if (PlayerManager::Players()->TryGet(auction->Key(), player) && player) player->ClearCache();
    }
    Task<std::pair<RequestStatus, std::vector<TransferPlayerDataContainer>>> building =
        club::PlayerTransferAuctionData::GetManyPlayerTransferAuctionDataContainersAsync(std::move(config),
                                                                                         std::move(auctions));
    // The entries are moved into this call after the loop above has finished with them. They must
    // not be read again below.
    auto built = co_await building;
    co_return ListResult(std::move(built.first), Shared(std::move(built.second)));
}

// ---- the requests ----

void R::RequestSearchTransferMarket(std::string ownerGUID, Callback<MarketResult> callback) {
    // The body copies the callback because the original is moved into the runner afterwards. It
    // hands the settings to Search, which takes them by value and so keeps its own copy while it
    // waits.
    auto body = [callback, ownerGUID = std::move(ownerGUID)](const TransferAuctionConfigs& config) {
        return Search(callback, config, ownerGUID);
    };
    runner::RunRequest(std::move(callback), SEARCH, MarketSettings(), std::move(body));
}

void R::RequestSearchTransferMarket(std::string ownerGUID, PagedMarketCallback callback) {
    // Runs on the main thread, where the page numbers are read.
    Callback<MarketResult> delivered = [callback = std::move(callback)](RequestStatus status, MarketResult result) {
        // The filter is read again on delivery, after the search has stored the new total, so the
        // page count fits the result. On a failure the callback still receives page numbers,
        // namely those the filter holds at that moment.
        const FilterDataContainer filter = TransferFilterRequests::CurrentFilter();
        if (callback) callback(std::move(status), filter.CurrentPage(), filter.TotalPages(), std::move(result));
    };
    // The wrapped callback has the type of the plain variant, which selects that overload. Passing
    // the paged callback here would call this method again.
    RequestSearchTransferMarket(std::move(ownerGUID), std::move(delivered));
}

void R::RequestSearchMyTransferMarket(PagedMarketCallback callback) {
    // The request has two overloads, so the cast is needed to name the paged one. RequestUtils::My
    // supplies the user's identifier as the first argument.
    RequestUtils::My(static_cast<void (*)(std::string, PagedMarketCallback)>(&R::RequestSearchTransferMarket),
                     std::move(callback));
}

void R::RequestGetOwnedAuctions(std::shared_ptr<AuctionGroup> group, Callback<TransferPlayerList> callback) {
    // The caller has already chosen the group, so the lookup just returns it. Capturing the shared
    // pointer keeps the group alive until the settings are loaded and the body runs.
    RunOwnedAuctions(std::move(callback), OWNED_AUCTIONS, [group = std::move(group)] { return group; });
}

void R::RequestGetAuctionsByOwner(std::string ownerGUID, Callback<TransferPlayerList> callback) {
    // Differs from RequestGetOwnedAuctions in its tag and in finding the group by the owner's
    // identifier when the body runs.
    RunOwnedAuctions(std::move(callback), AUCTIONS_BY_OWNER, OwnedGroupOf(std::move(ownerGUID)));
}

void R::RequestGetMyAuctionsByOwner(Callback<TransferPlayerList> callback) {
    RequestUtils::My(&R::RequestGetAuctionsByOwner, std::move(callback));
}

void R::RequestGetAuctionBids(std::string ownerGUID, std::shared_ptr<AuctionGroup> group,
                              Callback<TransferPlayerList> callback) {
    (void)ownerGUID;
    // The group alone decides which auctions are read. The owner's identifier is accepted but has
    // no influence on the result.
    RunAuctionBids(std::move(callback), AUCTION_BIDS, [group = std::move(group)] { return group; });
}

void R::RequestGetAuctionsByBidder(std::string bidderGUID, Callback<TransferPlayerList> callback) {
    // Goes through RunAuctionBids, so a bidder without auctions receives an empty list and not a
    // null one.
    RunAuctionBids(std::move(callback), AUCTIONS_BY_BIDDER, BidGroupOf(std::move(bidderGUID)));
}

void R::RequestGetMyAuctionsByBidder(Callback<TransferPlayerList> callback) {
    RequestUtils::My(&R::RequestGetAuctionsByBidder, std::move(callback));
}

void R::RequestGetAuction(std::string auctionGUID, Callback<TransferPlayerDataContainer> callback) {
    // An invalid identifier is refused before the settings are loaded and before an entry for it
    // could be created in the auction cache.
    if (!Validator::ValidIdentifier(auctionGUID, callback, RequestStatusCode::HttpBadRequest, GET_AUCTION)) return;
    // This lambda is itself a coroutine. Its captures live in the lambda object and not in the
    // coroutine frame, so the runner has to keep the body until the returned task has ended.
    auto body = [callback, auctionGUID = std::move(auctionGUID)](const TransferAuctionConfigs& config) -> Task<> {
        const auto auction = TransferManager::Auctions()->GetOrCreate(auctionGUID);
        Task<RecordResult> building = auction->GetPlayerTransferAuctionDataContainerAsync(config);
        CallbackQueue::Enqueue(callback, GET_AUCTION, co_await building);
    };
    runner::RunRequest(std::move(callback), GET_AUCTION, MarketSettings(), std::move(body));
}

void R::RequestGetTransferPlayerData(std::string playerGUID, Callback<TransferPlayerDataContainer> callback) {
    // The identifier is not checked here, unlike in RequestGetAuction. The lambda is no coroutine:
    // it copies its captures into TransferPlayer, whose frame then holds them.
    auto body = [callback, playerGUID = std::move(playerGUID)](const TransferAuctionConfigs& config) {
        return TransferPlayer(callback, config, playerGUID);
    };
    runner::RunRequest(std::move(callback), TRANSFER_PLAYER, MarketSettings(), std::move(body));
}

void R::RequestCreatePlayerAuction(std::string playerGUID, TransferAuctionType type, std::uint32_t startingPrice,
                                   std::uint32_t durationHours, CreateAuctionCallback callback) {
    // Price, duration and type are captured by value and sent as given. Nothing is checked on this
    // side, so limits such as the number of auctions come back as a code from the service.
    auto body = [callback, playerGUID = std::move(playerGUID), type, startingPrice,
                 durationHours](const TransferAuctionConfigs& config) {
        return CreateAuction(callback, config, playerGUID, type, startingPrice, durationHours);
    };
    runner::RunRequest(std::move(callback), CREATE_AUCTION, MarketSettings(), std::move(body));
}

void R::RequestCanListPlayer(std::string playerGUID, Callback<bool> callback) {
    std::optional<std::string> me;
    // The sign-in is checked at once, before the runner starts, and a missing one is reported as
    // 401. The identifier is captured then, so the answer is for the user who asked, even if the
    // session changes while the settings load.
    if (!Validator::IsLoggedIn(me, callback, CAN_LIST)) return;
    auto body = [callback, me = *me, playerGUID = std::move(playerGUID)](const ListingConfigs& config) -> Task<> {
        const auto player = PlayerManager::Players()->GetOrCreate(playerGUID);
        // The rule gives a pair of status and answer, and both are passed on: a successful status
        // with false means that the player may not be listed.
        Task<std::pair<RequestStatus, bool>> asking = player::extensions::CanListPlayer(player, config, me);
        CallbackQueue::Enqueue(callback, CAN_LIST, co_await asking);
    };
    runner::RunRequest(std::move(callback), CAN_LIST, ListingSettings(), std::move(body));
}

void R::RequestPlaceAuctionBid(std::string auctionGUID, std::uint32_t expectedBidIndex, std::int64_t bidAmount,
                               Callback<TransferBidAuctionResponseCode> callback) {
    // The message carries an unsigned 32-bit amount; another amount than the chosen one is never sent.
    const bool carried = bidAmount >= 0 && bidAmount <= std::int64_t{std::numeric_limits<std::uint32_t>::max()};
    // Both ends are checked in 64 bits before the amount is narrowed. -1 and 4294967296 end here
    // with a bad request, while 4294967295 is the largest amount that is sent. Without the check
    // 4294967296 would turn into a bid of 0.
    if (!Validator::Validate(carried, callback, RequestStatusCode::HttpBadRequest, PLACE_BID)) return;
    auto body = [callback, auctionGUID = std::move(auctionGUID), expectedBidIndex, bidAmount]() -> Task<> {
        // The body needs no settings, so this uses the form of RunRequest without them and a bid
        // does not wait for configuration.
        const auto auction = TransferManager::Auctions()->GetOrCreate(auctionGUID);
        // The expected bid index goes along with the amount, and the service can refuse a bid
        // whose index no longer matches. The cast cannot change the amount, because its range was
        // checked above.
        Task<club::PlayerTransferAuctionData::BidAnswer> bidding =
            auction->PlaceBid(expectedBidIndex, static_cast<std::uint32_t>(bidAmount));
        CallbackQueue::Enqueue(callback, PLACE_BID, co_await bidding);
    };
    runner::RunRequest(std::move(callback), PLACE_BID, std::move(body));
}

void R::RequestAuctionBuyNow(std::string auctionGUID, Callback<TransferBidAuctionResponseCode> callback) {
    auto body = [callback, auctionGUID = std::move(auctionGUID)]() -> Task<> {
        const auto auction = TransferManager::Auctions()->GetOrCreate(auctionGUID);
        // Takes no price or index from the caller. The answer has the same form as that of a bid,
        // so a refusal arrives as a code with a successful status.
        Task<club::PlayerTransferAuctionData::BidAnswer> buying = auction->BuyNow();
        CallbackQueue::Enqueue(callback, BUY_NOW, co_await buying);
    };
    runner::RunRequest(std::move(callback), BUY_NOW, std::move(body));
}

void R::RequestGetTransferHoursOptions(Callback<HoursOptions> callback) {
    auto body = [callback](const ClubOnly& config) {
        // Refers into the settings, which is enough here because the body does not wait: the
        // options are queued before it returns.
        const ::Config::ConfigMinMaxUInt& hours = DurationHours(config.Value1());
        HoursOptions options;
        // The candidates are fixed and the configuration merely narrows them, with both limits
        // included. Limits of 12 and 30 leave 16 and 24, and 49 to 72 leave nothing, which is
        // still a success with an empty list. Comparing in signed 64 bits avoids mixing signed and
        // unsigned values.
        for (const std::int64_t candidate : {8, 16, 24, 48}) {
            if (std::int64_t{hours.Min} <= candidate && candidate <= std::int64_t{hours.Max}) options.push_back(candidate);
        }
        CallbackQueue::Enqueue(callback, HOURS_OPTIONS, RequestStatus::SUCCESS, std::move(options));
    };
    runner::RunRequest(std::move(callback), HOURS_OPTIONS, ClubSettings(), std::move(body));
}

void R::RequestGetTransferDaysRange(Callback<values::VKDRange> callback) {
    auto body = [callback](const ClubOnly& config) {
        const ::Config::ConfigMinMaxUInt& hours = DurationHours(config.Value1());
        // Whole days, rounded down: 8 to 48 hours gives 0 raised to 1, up to 2, and 49 to 72 gives
        // 2 to 3. The lower limit is raised so that a listing of 0 days is not offered as the
        // minimum.
        const values::VKDRange days{std::max<std::int64_t>(1, hours.Min / 24), std::int64_t{hours.Max / 24}};
        CallbackQueue::Enqueue(callback, DAYS_RANGE, RequestStatus::SUCCESS, days);
    };
    runner::RunRequest(std::move(callback), DAYS_RANGE, ClubSettings(), std::move(body));
}

void R::RequestGetConfigDefaultTransferContractLength(Callback<std::int32_t> callback) {
    auto body = [callback](const ClubOnly& config) {
        // The auction section is required, so a configuration without it does not yield a length
        // of 0 with a successful status.
        const auto& auction = Need(TransferSection(config.Value1()).Auction, "ClubConfig.TransferFacility.Auction");
        CallbackQueue::Enqueue(callback, CONTRACT_LENGTH, RequestStatus::SUCCESS,
                               static_cast<std::int32_t>(auction.TrialContractDurationDays));
    };
    // The club configuration is the one document loaded for this request. If it cannot be read,
    // the body does not run and the callback receives the failure with 0.
    runner::RunRequest(std::move(callback), CONTRACT_LENGTH, ClubSettings(), std::move(body));
}

}  // namespace client_data::transfer

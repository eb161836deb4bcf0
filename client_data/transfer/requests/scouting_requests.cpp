// The scouting members of TransferRequests.

#include <optional>
#include <span>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/requests/request_parts.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_extensions.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/player_routing.h"
#include "network/rules/positions/player_utils.h"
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
using network::routing::PlayerRouting;
using platform::async::Task;
using platform::errors::Need;
using team::data::TeamManager;
using R = TransferRequests;
using parts::Entries;
using parts::MarketSettings;
using parts::Shared;
using RequestStatus = R::RequestStatus;
using ScoutResult = std::pair<RequestStatus, ScoutDataContainer>;
using ListResult = std::pair<RequestStatus, TransferPlayerList>;
using RecordResult = std::pair<RequestStatus, TransferPlayerDataContainer>;
using Nationality = ::Enum::Services::Player::Nationality;
using ScoutEntry = std::shared_ptr<club::ScoutData>;
namespace Player = ::Message::Services::Player;
namespace Regions = ::Config::RegionExtensions;

using parts::ClubOnly;
using parts::ClubSettings;
using SigningConfigs = common::swizzle::Swizzle<TranslationMap, LeagueDocument, PlayerDocument>;

// The tags under which answers are queued. The Validator calls of a request use the same tag as
// its result, so a refusal and a result differ by status, not by tag. Both RequestSendScout
// overloads share SEND_SCOUT.
constexpr std::string_view MAX_ACTIVE_SCOUTS = "RequestGetMaxActiveScouts";
constexpr std::string_view SCOUTING_REGIONS = "RequestGetScoutingRegions";
constexpr std::string_view ACTIVE_SCOUTS = "RequestGetActiveScouts";
constexpr std::string_view ACTIVE_SCOUT = "RequestGetActiveScout";
constexpr std::string_view SEND_SCOUT = "RequestSendScout";
constexpr std::string_view FINISH_SCOUT = "RequestFinishScout";
constexpr std::string_view CLAIM_SCOUT = "RequestClaimFinishedScout";
constexpr std::string_view CLAIM_ALL = "RequestClaimAllFinishedScouts";
constexpr std::string_view SCOUT_RESULTS = "RequestGetScoutResults";
constexpr std::string_view SIGN_SCOUTED = "RequestSignScoutedPlayer";
constexpr std::string_view SIGNED_RESULT = "RequestGetSignedScoutResultData";

// ---- the settings ----

auto ScoutSettings() {
    // The order of the arguments fixes the numbering in ScoutConfigs: translations are Value1,
    // ClubConfig Value2 and RegionConfig Value3. The region lookups below read Value3, so moving
    // an argument would move those reads to another document.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::ClubConfig::Request(), ::Config::RegionConfig::Request());
}
// Must list its documents in the order SigningConfigs declares them: translations, leagues,
// players.
auto SigningSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request());
}

// Called only from inside request bodies, so an unset host fails that request instead of throwing
// at the caller of the public method.
std::shared_ptr<PlayerRouting> Routing() {
    std::shared_ptr<PlayerRouting> routing = PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the player service");
    return routing;
}

// Not a coroutine: a missing team throws at the call itself, before there is a task to await. A
// failed team read is different: it comes back as a failing status beside the nationality an
// unread team gives, which is 0 in the tests. Callers choose whether to go on with that.
Task<std::pair<RequestStatus, Nationality>> MyNationality() {
    const std::shared_ptr<team::data::TeamData> team = TeamManager::MyTeam();
    if (!team) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return team->GetNationality();
}

// ---- sending ----

// The scout the service created for team `myId`, in progress.
Task<ScoutResult> SendScout(ScoutConfigs config, std::string myId, R::SidedPositions positions,
                            std::shared_ptr<NationalityRegionSettings> region) {
    // Read before the order goes out. Taken after the answer, it would already count a logout that
    // happened during the call, and the store below could then put the old user's scout into the
    // cleared cache.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto order = std::make_shared<Player::PlayerScoutCreateRequest>();
    order->Owner = std::move(myId);
    order->PlayingPositions = std::make_shared<std::vector<SidedPlayingPosition>>(std::move(positions));
    order->Region = std::move(region);
    const auto request = Routing()->SendScout(std::move(order))->First();
    auto [status, scout] = co_await request->SendUnwrapAsync();
    if (status.IsFail()) co_return ScoutResult(std::move(status), ScoutDataContainer());
    // A success without a scout has nothing to store or build from, so it becomes BadResponse
    // rather than a success with an empty record.
    if (!scout) co_return ScoutResult(RequestStatus(RequestStatusCode::BadResponse), ScoutDataContainer());
    ScoutEntry entry;
    // The lambda runs only while the generation still holds, so a filled entry is also the sign
    // that the store took place.
    CacheManager::StoreUnlessClearedSince(generation, [&entry, &scout = scout] {
        entry = TransferManager::Scouts()->AddOrRefreshData(scout);
    });
    // The entry stays null when a logout cleared the caches during the call. The service did
    // create the scout, so the caller still gets the successful status, but with an empty record.
    if (!entry) co_return ScoutResult(std::move(status), ScoutDataContainer());
    // The true argument makes the record report itself as in progress, which the tests check on a
    // sent scout.
    Task<ScoutResult> building = entry->GetDataContainerAsync(std::move(config), true);
    co_return co_await building;
}

// Works in a fixed sequence: nationality, the region that holds it at the asked level, positions,
// and last the send. Either lookup can end the request, and by then nothing has reached the
// service. The parameters are taken by value because the coroutine still uses them after its
// awaits.
Task<> SendForRole(R::Callback<ScoutDataContainer> callback, ScoutConfigs config, std::string me, R::PlayerRole role,
                   SidedPlayingPosition playingPosition, NationalityRegionLevel regionLevel) {
    Task<std::pair<RequestStatus, Nationality>> reading = MyNationality();
    const std::pair<RequestStatus, Nationality> nationality = co_await reading;
    // Validate answers the callback itself when it refuses, so a bare co_return is enough here and
    // after the other Validate calls. An extra Enqueue would answer twice.
    if (!Validator::Validate(nationality.first, callback, SEND_SCOUT)) co_return;
    // For nationality 3 at MULTIPLE_NATIONALITIES the test settings give the region "north".
    // Without a match the result is null, which the next check answers with Fail (800).
    const Regions::Region found = Regions::GetRegion(nationality.second, Regions::RegionRecord(config.Value3()), regionLevel);
    if (!Validator::Validate(found != nullptr, callback, RequestStatusCode::Fail, SEND_SCOUT)) co_return;
    auto region = std::make_shared<NationalityRegionSettings>();
    region->Identifier = found->Identifier;
    region->Level = regionLevel;
    // DEFAULT stands for no particular position and takes the role's positions. Another value wins
    // over the role: ATTACKER with CENTER_BACK sends CENTER_BACK alone.
    R::SidedPositions positions = playingPosition != SidedPlayingPosition::DEFAULT
                                      ? R::SidedPositions{playingPosition}
                                      : network::rules::PlayerUtils::ToSidedPlayingPositions(role);
    Task<ScoutResult> sending = SendScout(config, std::move(me), std::move(positions), std::move(region));
    CallbackQueue::Enqueue(callback, SEND_SCOUT, co_await sending);
}

// ---- the user's scouts ----

// The user's scouts, safe and in one call, built in progress in parallel:
// the combined status and the records.
Task<std::pair<RequestStatus, std::vector<ScoutDataContainer>>> MyScouts(ScoutConfigs config) {
    const std::shared_ptr<club::ClubData> mine = club::RequireMyClub();
    Task<club::OwnedScoutData::ItemsResult> reading = mine->Scouts()->GetItemsAsync(true, true);
    const club::OwnedScoutData::ItemsResult items = co_await reading;
    // The copy gives the span below one contiguous array that stays the same during the awaits,
    // whatever happens to the cached list.
    const std::vector<ScoutEntry> scouts = Entries(items.second);
    // The span and the captured reference point at locals of this coroutine, which live on while
    // it waits for building. Handing building out without awaiting it here would leave both
    // dangling.
    Task<std::pair<RequestStatus, std::vector<ScoutDataContainer>>> building = club::ScoutData::GetValuesParallelAsync(
        std::span<const ScoutEntry>(scouts), [&config](const ScoutEntry& scout) {
            // An empty entry counts as an error here, while ClaimAll skips it.
            if (!scout) throw platform::errors::MakeArgumentNullError("scout");
            return scout->GetDataContainerAsync(config, true);
        });
    auto built = co_await building;
    // The list's status is not checked before building. After a failed list read the records of
    // whatever it returned are still built, and the sum of both statuses carries the failure
    // along.
    co_return std::pair<RequestStatus, std::vector<ScoutDataContainer>>(items.first + built.first,
                                                                        std::move(built.second));
}

// Gathers only the scouts that found nobody. The first failure ends the walk with its status and
// no list. Claims made before it are not undone, so a repeated call meets only the scouts still on
// the list.
Task<> ClaimAll(R::Callback<R::ScoutList> callback, ScoutConfigs config) {
    const std::shared_ptr<club::ClubData> mine = club::RequireMyClub();
    Task<club::OwnedScoutData::ItemsResult> reading = mine->Scouts()->GetItemsAsync(false, true);
    const club::OwnedScoutData::ItemsResult items = co_await reading;
    if (!Validator::Validate(items.first, callback, CLAIM_ALL)) co_return;
    // A claim takes its scout off the list, so the list is walked as it was read.
    const std::vector<ScoutEntry> scouts = Entries(items.second);
    std::vector<ScoutDataContainer> notFound;
    for (const ScoutEntry& scout : scouts) {
        if (!scout) continue;
        // A scout still running is passed over without a claim. A failed check, unlike a plain no,
        // ends the whole request.
        Task<std::pair<RequestStatus, bool>> asking = scout->CanClaimAsync();
        const std::pair<RequestStatus, bool> claimable = co_await asking;
        if (!Validator::Validate(claimable.first, callback, CLAIM_ALL)) co_return;
        if (!claimable.second) continue;
        Task<std::pair<RequestStatus, std::shared_ptr<club::ScoutResultData>>> claiming = scout->ClaimAsync();
        const auto claim = co_await claiming;
        // NoEffect says the scout found nobody, which is a regular outcome here, so it must not
        // reach Validate like other statuses. A claim that found a player adds nothing to the
        // answer.
        if (claim.first.Code() != RequestStatusCode::NoEffect) {
            if (!Validator::Validate(claim.first, callback, CLAIM_ALL)) co_return;
            continue;
        }
        // The shared pointer in the copied list keeps the entry alive even though the claim has
        // taken the scout off the cached list. False builds the record as no longer in progress.
        Task<ScoutResult> building = scout->GetDataContainerAsync(config, false);
        ScoutResult record = co_await building;
        if (!Validator::Validate(record.first, callback, CLAIM_ALL)) co_return;
        notFound.push_back(std::move(record.second));
    }
    // If no claim came back without a player, the list is present but empty. A null list goes with
    // a failure.
    CallbackQueue::Enqueue(callback, CLAIM_ALL, RequestStatus::SUCCESS, Shared(std::move(notFound)));
}

// ---- reserved and signed players ----

Task<ListResult> GetReservedScoutResults(TransferAuctionConfigs config, std::string scoutOwnerGUID) {
    // The owner need not be the user. An owner without an entry gets one here, and the read that
    // follows fills it.
    const auto owner = ClubManager::Clubs()->GetOrCreate(scoutOwnerGUID);
    Task<club::OwnedScoutResultData::ItemsResult> reading = owner->ScoutResults()->GetItemsAsync(false, true);
    const club::OwnedScoutResultData::ItemsResult items = co_await reading;
    // Unlike MyScouts, this stops at a failed list read and answers a null list, not an empty one.
    if (items.first.IsFail()) co_return ListResult(items.first, nullptr);
    using Entry = std::shared_ptr<club::ScoutResultData>;
    const std::vector<Entry> results = Entries(items.second);
    // The records keep the order of the owner's list: r2 before r1 stays r2 before r1. If the
    // combined status fails, the records already built are dropped.
    Task<std::pair<RequestStatus, std::vector<TransferPlayerDataContainer>>> building =
        club::ScoutResultData::GetValuesParallelAsync(std::span<const Entry>(results), [&config](const Entry& result) {
            if (!result) throw platform::errors::MakeArgumentNullError("result");
            return result->GetPlayerTransferDataContainerAsync(config);
        });
    auto built = co_await building;
    if (built.first.IsFail()) co_return ListResult(std::move(built.first), nullptr);
    co_return ListResult(RequestStatus::SUCCESS, Shared(std::move(built.second)));
}

// Finds the owner's latest signing of one player. The player's id is read from the built record,
// so a signing has to be built before it can be passed over, and a failure on another player's
// signing fails the request too.
Task<> SignedResult(R::Callback<TransferPlayerDataContainer> callback, TransferAuctionConfigs config,
                    std::string ownerGUID, std::string playerGUID) {
    const auto owner = ClubManager::Clubs()->GetOrCreate(ownerGUID);
    Task<club::OwnedSignedScoutResultData::ItemsResult> reading = owner->SignedScoutResults()->GetItemsAsync(false, true);
    const club::OwnedSignedScoutResultData::ItemsResult items = co_await reading;
    if (!Validator::Validate(items.first, callback, SIGNED_RESULT)) co_return;
    std::optional<TransferPlayerDataContainer> candidate;
    // The vector returned by Entries lives until the loop ends, so the awaits in the body can't
    // outlast the list being walked.
    for (const auto& signing : Entries(items.second)) {
        if (!signing) continue;
        Task<RecordResult> building = signing->GetPlayerTransferAuctionDataContainerAsync(config);
        RecordResult record = co_await building;
        if (!Validator::Validate(record.first, callback, SIGNED_RESULT)) co_return;
        if (record.second.PlayerDetails().GUID() != playerGUID) continue;
        // Only a strictly later end time replaces the candidate, so of two equal ones the first in
        // the list stays. With signings two days and one day old, the one-day-old signing wins.
        // The move comes last, after the comparisons have read the record.
        if (!candidate || record.second.EndTime() > candidate->EndTime()) candidate = std::move(record.second);
    }
    // No signing of this player is a regular outcome with its own status, NotFound (704), and an
    // empty record.
    if (!candidate) {
        CallbackQueue::Enqueue(callback, SIGNED_RESULT, RequestStatus(RequestStatusCode::NotFound),
                               TransferPlayerDataContainer());
        co_return;
    }
    CallbackQueue::Enqueue(callback, SIGNED_RESULT, RequestStatus(RequestStatusCode::HttpOK), std::move(*candidate));
}

}  // namespace

void R::RequestGetMaxActiveScouts(Callback<std::int32_t> callback) {
    // A plain function, not a coroutine: the loaded ClubConfig is all it needs, so there is
    // nothing to await.
    auto body = [callback](const ClubOnly& config) {
        const auto& transfer = Need(Need(config.Value1(), "ClubConfig").TransferFacility, "ClubConfig.TransferFacility");
        const auto& scout = Need(transfer.Scout, "ClubConfig.TransferFacility.Scout");
        CallbackQueue::Enqueue(callback, MAX_ACTIVE_SCOUTS, RequestStatus::SUCCESS,
                               static_cast<std::int32_t>(scout.MaxActiveScouts));
    };
    // The body took its own copy of callback when it was built, so moving callback away here
    // leaves that copy intact. The other requests depend on the same order.
    runner::RunRequest(std::move(callback), MAX_ACTIVE_SCOUTS, ClubSettings(), std::move(body));
}

void R::RequestGetScoutingRegions(Callback<ScoutRegionList> callback) {
    auto body = [callback](const ScoutConfigs& config) -> Task<> {
        Task<std::pair<RequestStatus, Nationality>> reading = MyNationality();
        const std::pair<RequestStatus, Nationality> nationality = co_await reading;
        // The status is not checked first. After a failed team read the list is still built, from
        // the nationality that came with the failure, and goes out with the failing status: in the
        // tests a 500 arrives together with three regions. SendForRole is stricter and stops.
        const Regions::RegionArray regions =
            Regions::GetRegions(nationality.second, Regions::RegionRecord(config.Value3()));
        std::vector<ScoutRegionDataContainer> records;
        const std::vector<Regions::Region> levels = Entries(regions);
        // The index is also the level's value, so the array has to be in level order: index 1
        // becomes the level whose value is 1.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // One level without a region for the nationality fails the whole request, with 800 in
            // the tests, so a returned list has a record for each level.
            if (!levels[i]) throw platform::errors::InvalidOperationError("No scouting region of this level holds the nationality");
            records.emplace_back(ScoutRegionConfigs(config), *levels[i], static_cast<NationalityRegionLevel>(i));
        }
        CallbackQueue::Enqueue(callback, SCOUTING_REGIONS, nationality.first, Shared(std::move(records)));
    };
    runner::RunRequest(std::move(callback), SCOUTING_REGIONS, ScoutSettings(), std::move(body));
}

void R::RequestGetActiveScouts(Callback<ScoutList> callback) {
    // A coroutine lambda still reads callback through its closure object after an await, so the
    // runner must keep that object until the task ends. The same goes for the other coroutine
    // bodies here.
    auto body = [callback](const ScoutConfigs& config) -> Task<> {
        Task<std::pair<RequestStatus, std::vector<ScoutDataContainer>>> reading = MyScouts(config);
        auto scouts = co_await reading;
        CallbackQueue::Enqueue(callback, ACTIVE_SCOUTS, std::move(scouts.first), Shared(std::move(scouts.second)));
    };
    runner::RunRequest(std::move(callback), ACTIVE_SCOUTS, ScoutSettings(), std::move(body));
}

// Searches the list of the user's scouts instead of asking for the single id, so a scout of
// another owner, or one already claimed, answers NotFound.
void R::RequestGetActiveScout(std::string scoutGUID, Callback<ScoutDataContainer> callback) {
    auto body = [callback, scoutGUID = std::move(scoutGUID)](const ScoutConfigs& config) -> Task<> {
        Task<std::pair<RequestStatus, std::vector<ScoutDataContainer>>> reading = MyScouts(config);
        auto scouts = co_await reading;
        for (ScoutDataContainer& scout : scouts.second) {
            if (scout.GUID() != scoutGUID) continue;
            // Both moves leave the result used up, which is fine only because the return follows
            // at once.
            CallbackQueue::Enqueue(callback, ACTIVE_SCOUT, std::move(scouts.first), std::move(scout));
            co_return;
        }
        CallbackQueue::Enqueue(callback, ACTIVE_SCOUT, RequestStatus(RequestStatusCode::NotFound), ScoutDataContainer());
    };
    runner::RunRequest(std::move(callback), ACTIVE_SCOUT, ScoutSettings(), std::move(body));
}

void R::RequestSendScout(PlayerRole role, SidedPlayingPosition playingPosition, NationalityRegionLevel regionLevel,
                         Callback<ScoutDataContainer> callback) {
    std::optional<std::string> me;
    // Comes before RunRequest, so a signed-out caller gets 401 and nothing is sent. Once it
    // passes, me holds a value and can be dereferenced below.
    if (!Validator::IsLoggedIn(me, callback, SEND_SCOUT)) return;
    // The owner is the user at the time of the call, copied now and not looked up again when the
    // body runs.
    auto body = [callback, me = *me, role, playingPosition, regionLevel](const ScoutConfigs& config) {
        // Hands back SendForRole's task directly. Its arguments are passed by value, so that task
        // does not depend on this closure.
        return SendForRole(callback, config, me, role, playingPosition, regionLevel);
    };
    runner::RunRequest(std::move(callback), SEND_SCOUT, ScoutSettings(), std::move(body));
}

// Sends positions and region as given, without reading the nationality or checking the region
// settings. The region object stays shared with the caller, not copied, so it must not be changed
// after the call.
void R::RequestSendScout(SidedPositions playingPositions, std::shared_ptr<NationalityRegionSettings> region,
                         Callback<ScoutDataContainer> callback) {
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, SEND_SCOUT)) return;
    auto body = [callback, me = *me, playingPositions = std::move(playingPositions),
                 region = std::move(region)](const ScoutConfigs& config) -> Task<> {
        Task<ScoutResult> sending = SendScout(config, me, playingPositions, region);
        CallbackQueue::Enqueue(callback, SEND_SCOUT, co_await sending);
    };
    runner::RunRequest(std::move(callback), SEND_SCOUT, ScoutSettings(), std::move(body));
}

void R::RequestFinishScout(std::string scoutGUID, Callback<ScoutDataContainer> callback) {
    auto body = [callback, scoutGUID = std::move(scoutGUID)](const ScoutConfigs& config) -> Task<> {
        // Read before the call, as in SendScout, so that a logout during it is noticed.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const auto request = Routing()->FinishScout(scoutGUID);
        auto [status, scout] = co_await request->SendUnwrapAsync();
        bool stored = false;
        if (status.IsSuccess() && scout) {
            stored = CacheManager::StoreUnlessClearedSince(
                generation, [&scout = scout] { TransferManager::Scouts()->AddOrRefreshData(scout); });
        }
        // scout is dereferenced only when stored is true, which implies it is not null. A failed
        // call or a logout leaves stored false and gives an empty record with the call's own
        // status. True marks the record as in progress although the scout has finished, for it has
        // yet to be claimed.
        ScoutDataContainer record = stored ? ScoutDataContainer(config, *scout, true) : ScoutDataContainer();
        CallbackQueue::Enqueue(callback, FINISH_SCOUT, std::move(status), std::move(record));
    };
    runner::RunRequest(std::move(callback), FINISH_SCOUT, ScoutSettings(), std::move(body));
}

void R::RequestClaimFinishedScout(std::string scoutGUID, Callback<ScoutDataContainer> callback) {
    auto body = [callback, scoutGUID = std::move(scoutGUID)](const ScoutConfigs& config) -> Task<> {
        // The scout need not be cached, since GetOrCreate gives an entry for its id. ClaimAsync
        // decides whether it can be claimed: in the tests a running scout answers 400 without a
        // claim call.
        const ScoutEntry scout = TransferManager::Scouts()->GetOrCreate(scoutGUID);
        Task<std::pair<RequestStatus, std::shared_ptr<club::ScoutResultData>>> claiming = scout->ClaimAsync();
        const auto claim = co_await claiming;
        // Success with an empty record is the neutral start: when the claim found a player or
        // failed, the sum below is the claim's own status.
        ScoutResult second(RequestStatus::SUCCESS, ScoutDataContainer());
        if (claim.first.Code() == RequestStatusCode::NoEffect) {
            // The claimed scout keeps its record: the suggestion is built from it.
            Task<ScoutResult> building = scout->GetDataContainerAsync(config, false);
            second = co_await building;
        }
        // For a scout that found nobody, NoEffect plus the success of building stays NoEffect
        // (707), and the scout's record goes with it.
        CallbackQueue::Enqueue(callback, CLAIM_SCOUT, claim.first + second.first, std::move(second.second));
    };
    runner::RunRequest(std::move(callback), CLAIM_SCOUT, ScoutSettings(), std::move(body));
}

void R::RequestClaimAllFinishedScouts(Callback<ScoutList> callback) {
    auto body = [callback](const ScoutConfigs& config) { return ClaimAll(callback, config); };
    runner::RunRequest(std::move(callback), CLAIM_ALL, ScoutSettings(), std::move(body));
}

void R::RequestGetScoutResults(std::string ownerGUID, Callback<TransferPlayerList> callback) {
    // An empty owner id is refused with 400 at once, before settings or lists are asked for.
    if (!Validator::ValidIdentifier(ownerGUID, callback, RequestStatusCode::HttpBadRequest, SCOUT_RESULTS)) return;
    auto body = [callback, ownerGUID = std::move(ownerGUID)](const TransferAuctionConfigs& config) -> Task<> {
        Task<ListResult> reading = GetReservedScoutResults(config, ownerGUID);
        CallbackQueue::Enqueue(callback, SCOUT_RESULTS, co_await reading);
    };
    runner::RunRequest(std::move(callback), SCOUT_RESULTS, MarketSettings(), std::move(body));
}

void R::RequestGetMyScoutResults(Callback<TransferPlayerList> callback) {
    // My supplies the user's id as the first argument, which is why ownerGUID has to come first in
    // the target. When nobody is signed in, My answers 401 itself.
    RequestUtils::My(&R::RequestGetScoutResults, std::move(callback));
}

void R::RequestSignScoutedPlayer(std::string guid, Callback<player::containers::PlayerDataContainer> callback) {
    auto body = [callback, guid = std::move(guid)](const SigningConfigs& config) -> Task<> {
        const auto result = TransferManager::ScoutResults()->GetOrCreate(guid);
        Task<std::pair<RequestStatus, player::containers::PlayerDataContainer>> signing =
            result->SignPlayerAsync(player::containers::PlayerContainerConfigs(config));
        auto signedPlayer = co_await signing;
        // A failed signing is answered here and leaves the body, so no event is raised for it.
        if (!Validator::Validate(signedPlayer.first, callback, SIGN_SCOUTED)) co_return;
        // The answer is queued before the event is raised, as the tests expect the caller's
        // callback first and the event second.
        CallbackQueue::Enqueue(callback, SIGN_SCOUTED, std::move(signedPlayer));
        // Subscribers get a list that is present but empty, not a null pointer.
        events::SubscribableEventManager::OnPlayerTransferAuctionChange().TriggerEvent(
            std::make_shared<const std::vector<std::string>>());
    };
    runner::RunRequest(std::move(callback), SIGN_SCOUTED, SigningSettings(), std::move(body));
}

void R::RequestGetSignedScoutResultData(std::string ownerGUID, std::string playerGUID,
                                        Callback<TransferPlayerDataContainer> callback) {
    auto body = [callback, ownerGUID = std::move(ownerGUID),
                 playerGUID = std::move(playerGUID)](const TransferAuctionConfigs& config) {
        return SignedResult(callback, config, ownerGUID, playerGUID);
    };
    runner::RunRequest(std::move(callback), SIGNED_RESULT, MarketSettings(), std::move(body));
}

void R::RequestGetMySignedScoutResultData(std::string playerGUID, Callback<TransferPlayerDataContainer> callback) {
    // The player's id follows the user's id that My puts in front, matching the parameter order of
    // the target.
    RequestUtils::My(&R::RequestGetSignedScoutResultData, std::move(playerGUID), std::move(callback));
}

}  // namespace client_data::transfer

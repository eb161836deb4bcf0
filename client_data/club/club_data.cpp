/*
 * Serves one club as a cached entry: its facilities are read from the cached response, and calls
 * that change the club put their answer back into the same entry. Reads load the club by its id
 * through the club service; the changing calls share one coroutine that sends the request, stores
 * a present answer and returns the call's status. Both kinds of request pass through the same
 * alias step. A store can also clear the signed-in user's recruitable players, and a running
 * facility upgrade decides when the stored club expires. The groups for scouts and auctions are
 * created with the club, under its identifier.
 */
#include "client_data/club/club_data.h"

#include <functional>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/scout_data.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/messages/club/facility_base.h"
#include "network/messages/club/facilities.h"
#include "network/routing/services/club_routing.h"
#include "platform/errors/errors.h"

namespace client_data::club {

namespace {

using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::registry::CacheManager;
using network::routing::ClubRouting;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<ClubResponse>;
using ClubRequest = network::core::requests::Request<std::shared_ptr<ClubResponse>>;
using ClubsRequest = network::core::requests::RequestMany<std::shared_ptr<ClubResponse>>;
using Aliases = team::aliases::TeamAliasCollectionData;
namespace Club = ::Message::Services::Club;

// Asked for on each use and not kept, so a routing set later is picked up. The null check turns an
// unset host into a clear error before anything is dereferenced.
std::shared_ptr<ClubRouting> Routing() {
    std::shared_ptr<ClubRouting> routing = ClubRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}

// Takes a list because clubs are requested many at a time. The ids are copied into a shared list
// that the request can hold after the caller's vector is gone.
std::shared_ptr<ClubsRequest> FetchClubs(const std::vector<std::string>& ids) {
    return Aliases::PlayerDataClubThen(Routing()->GetClub(std::make_shared<std::vector<std::string>>(ids), false));
}

// The type of `facility` by identity with the club's members; DEFAULT for
// none (or an object the club does not hold).
FacilityType TypeOf(const ClubResponse& club, const ClubData::Facility& facility) {
    // Must come first: a null facility would otherwise equal the first member the club lacks, and
    // a club without an arena would report ARENA when nothing is being upgraded.
    if (!facility) return FacilityType::DEFAULT;
    if (facility == club.ArenaFacility) return FacilityType::ARENA;
    if (facility == club.TrainingFacility) return FacilityType::TRAINING;
    if (facility == club.AcademyFacility) return FacilityType::ACADEMY;
    if (facility == club.BoardroomFacility) return FacilityType::BOARDROOM;
    if (facility == club.TransferFacility) return FacilityType::TRANSFER;
    return FacilityType::DEFAULT;
}

// Whether storing `next` over `previous` raises the academy level of the
// signed-in user's own club.
bool RaisesMyAcademy(const std::shared_ptr<ClubResponse>& previous, const std::shared_ptr<ClubResponse>& next,
                     const std::string& me) {
    // A first store has nothing to compare with and so never counts as a raise, nor does a club
    // without an academy on either side.
    if (!previous || !next || !previous->AcademyFacility || !next->AcademyFacility) return false;
    // Strictly greater: going from level 2 to 3 counts, while 3 to 3 or a reset from 3 to 1 does
    // not.
    return next->Identifier == me && next->AcademyFacility->FacilityLevel > previous->AcademyFacility->FacilityLevel;
}

}  // namespace

// The coroutines take the club as a shared pointer by value, so their frame keeps it alive across
// each wait even if the caller lets go of it.
struct ClubData::Bodies {
    // Builds the call for the club (after noting the clearing generation),
    // sends it through the alias step and stores a present answer unless a
    // logout has cleared the caches since. The call's status either way.
    static Task<RequestStatus> Change(std::shared_ptr<ClubData> self,
                                      std::function<std::shared_ptr<ClubRequest>(const ClubRouting&, std::string)> build,
                                      bool storeAsSuccess) {
        // Has to be read before the request is sent. Read after the wait, it would already include
        // a logout that happened during the call, and the old session's club would be stored.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const std::shared_ptr<ClubRequest> request = Aliases::PlayerDataClubThen(build(*Routing(), self->Key()));
        auto [status, answer] = co_await request->SendUnwrapAsync();
        if (status.IsSuccess() && answer) {
            // Only the stored status can be replaced; the caller still gets the call's own status
            // below.
            const RequestStatus stored = storeAsSuccess ? RequestStatus::SUCCESS : status;
            // The lambda refers to locals of this frame, so it has to run before the call returns.
            CacheManager::StoreUnlessClearedSince(generation, [&self, &answered = answer, stored] { self->TrySetCache(answered, stored); });
        }
        // A structured binding is not moved implicitly on return, so the move is spelled out to
        // spare a copy.
        co_return std::move(status);
    }

    // Takes all facilities from one response, so they belong to the same state of the club;
    // separate reads could straddle a store. The response must not be null here. Only the status
    // is moved out, so the club stays valid while its members are copied.
    static Task<AllFacilities> All(std::shared_ptr<ClubData> self) {
        Result read = co_await self->GetSafeResponseAsync();
        const ClubResponse& club = *read.second;
        co_return AllFacilities(std::move(read.first), club.ArenaFacility, club.TransferFacility, club.BoardroomFacility,
                                club.TrainingFacility, club.AcademyFacility);
    }

    static Task<ActiveUpgrade> Active(std::shared_ptr<ClubData> self) {
        Result read = co_await self->GetSafeResponseAsync();
        const ClubResponse& club = *read.second;
        Facility facility = club.GetActiveUpgradeFacility();
        // Worked out before the facility is moved into the result, since the comparison needs the
        // pointer. With no upgrade running the result holds DEFAULT and a null facility.
        const FacilityType type = TypeOf(club, facility);
        co_return ActiveUpgrade(std::move(read.first), type, std::move(facility));
    }
};

// The identifier is copied and not moved into the base, because the five groups are built from it
// afterwards.
ClubData::ClubData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                   bool requestImmediately)
    : Base(c, identifier, requestImmediately),
      scouts_(network::cache::entry::MakeEntry<OwnedScoutData>(identifier)),
      scoutResults_(network::cache::entry::MakeEntry<OwnedScoutResultData>(identifier)),
      signedScoutResults_(network::cache::entry::MakeEntry<OwnedSignedScoutResultData>(identifier)),
      ownedAuctions_(network::cache::entry::MakeEntry<OwnerPlayerTransferAuctionData>(identifier)),
      bidAuctions_(network::cache::entry::MakeEntry<BidderPlayerTransferAuctionData>(identifier)) {}

// Needs a club already owned by a shared pointer, so it cannot be used from the constructor.
std::shared_ptr<ClubData> ClubData::Self() { return std::static_pointer_cast<ClubData>(shared_from_this()); }

// Built once, on first use, and shared by all clubs; each call returns a copy.
ClubData::GetResponseByRequestData ClubData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchClubs);
    return comm;
}

// Compares the old and new response before handing both to the base. A raised academy clears the
// user's recruitable players, so that the list cached for the lower level is not served on. With
// no user signed in, or an empty id, the step is skipped.
std::shared_ptr<ClubResponse> ClubData::OnCacheResponse(const std::shared_ptr<ClubResponse>& oldResponse,
                                                        const std::shared_ptr<ClubResponse>& newResponse) {
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // Under the cache lock: the team map and the group's clear take it again on this thread.
    if (me && !me->empty() && RaisesMyAcademy(oldResponse, newResponse, *me)) {
        team::data::TeamManager::Teams()->GetOrCreate(*me)->RecruitablePlayer()->ClearCache();
    }
    return Base::OnCacheResponse(oldResponse, newResponse);
}

// While a facility is being upgraded the stored club expires when that upgrade ends, measured
// against server time: an upgrade ending at 12:30 makes the club stale at 12:30, so a later read
// can fetch the finished level. A null response or a club without an upgrade keeps the base's
// rule.
auto ClubData::CreateUpdatedConditionData(std::shared_ptr<ClubResponse> response) -> Task<ConditionData> {
    const Facility upgrading = response ? response->GetActiveUpgradeFacility() : nullptr;
    if (!upgrading) return Base::CreateUpdatedConditionData(std::move(response));
    return ConditionData::Create(
               ExpiryTime::ExpirationTime(upgrading->ActiveUpgradeEnd, CachedConditionDateTimeType::SERVER_UTC_NOW),
               false)
        .AsTask();
}

// ---- the facilities ----

auto ClubData::GetArenaFacility() -> Read<ArenaFacility> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& club) { return club->ArenaFacility; });
}
auto ClubData::GetTrainingFacility() -> Read<TrainingFacility> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& club) { return club->TrainingFacility; });
}
auto ClubData::GetAcademyFacility() -> Read<AcademyFacility> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& club) { return club->AcademyFacility; });
}
auto ClubData::GetBoardroomFacility() -> Read<BoardroomFacility> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& club) { return club->BoardroomFacility; });
}
auto ClubData::GetTransferFacility() -> Read<TransferFacility> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& club) { return club->TransferFacility; });
}
auto ClubData::GetAllFacilities() -> Task<AllFacilities> { return Bodies::All(Self()); }

auto ClubData::GetFacilityDataBase(FacilityType facilityType) -> Read<Facility> {
    // The return type is spelled out because the branches yield different pointer types and a
    // null, from which none could be deduced.
    return GetSafeResponseFieldAsync([facilityType](const ResponsePtr& club) -> Facility {
        switch (facilityType) {
            // The reverse of the mapping in TypeOf; a new facility type has to be added to both.
            // DEFAULT and unlisted values give null.
            case FacilityType::ARENA: return club->ArenaFacility;
            case FacilityType::TRAINING: return club->TrainingFacility;
            case FacilityType::ACADEMY: return club->AcademyFacility;
            case FacilityType::BOARDROOM: return club->BoardroomFacility;
            case FacilityType::TRANSFER: return club->TransferFacility;
            default: return nullptr;
        }
    });
}

auto ClubData::GetActiveUpgradeFacility() -> Task<ActiveUpgrade> { return Bodies::Active(Self()); }

// ---- the club-changing calls ----

Task<RequestStatus> ClubData::StartFacilityUpgrade(FacilityType facilityType, std::int32_t subUpgradeIndex) {
    return Bodies::Change(
        Self(),
        [facilityType, subUpgradeIndex](const ClubRouting& routing, std::string id) {
            auto request = std::make_shared<Club::UpgradeFacilityRequest>();
            request->Identifier = std::move(id);
            request->Facility = facilityType;
            request->SubUpgradeIndex = subUpgradeIndex;
            return routing.StartFacilityUpgrade(std::move(request));
        },
        false);
}

// Names no facility: the request carries just the club's id.
Task<RequestStatus> ClubData::FinishActiveFacilityUpgrade() {
    return Bodies::Change(
        Self(), [](const ClubRouting& routing, std::string id) { return routing.FinishFacilityUpgrade(std::move(id)); },
        false);
}

Task<RequestStatus> ClubData::ResetFacilityLevelAsync(FacilityType facilityType, std::int32_t level) {
    // The wire value is unsigned: a negative level would arrive as a huge one.
    if (level < 0) throw platform::errors::MakeArgumentOutOfRangeError("level", "A facility level is never negative");
    return Bodies::Change(
        Self(),
        [facilityType, level](const ClubRouting& routing, std::string id) {
            auto request = std::make_shared<Club::FacilityLevelRequest>();
            request->Identifier = std::move(id);
            request->Facility = facilityType;
            request->FacilityLevel = static_cast<std::uint32_t>(level);
            return routing.ResetFacility(std::move(request));
        },
        true);
}

Task<RequestStatus> ClubData::RenameArena(std::string newName) {
    return Bodies::Change(
        Self(),
        [newName = std::move(newName)](const ClubRouting& routing, std::string id) {
            auto request = std::make_shared<Club::ArenaRenameRequest>();
            request->Identifier = std::move(id);
            // Copied and not moved: the lambda is not mutable, so its captured name is const and
            // remains intact if the builder is called again.
            request->NewArenaName = newName;
            return routing.RenameArena(std::move(request));
        },
        false);
}

// ---- the configuration ----

facilities::FacilityConfigValueList ClubData::UpgradedFacilityConfigs(const facilities::ClubConfigs& config,
                                                                      FacilityType facilityType,
                                                                      std::int32_t levelIndex) const {
    return facilities::UpgradedFacilityConfigs(config, facilityType, levelIndex);
}

facilities::FacilityConfigValueDataContainer ClubData::GetFacilityConfigValue(
    const facilities::TranslationsAndClubConfigs& config, facilities::FacilityConfigValue facilityConfigValue,
    std::int32_t levelIndex) const {
    return facilities::GetFacilityConfigValue(config, facilityConfigValue, levelIndex);
}

std::pair<RequestStatus, facilities::FacilityConfigValueDataContainerList> ClubData::GetUpgradedFacilityConfigValues(
    const facilities::TranslationsAndClubConfigs& config, FacilityType facilityType, std::uint32_t levelNumber) const {
    return facilities::GetUpgradedFacilityConfigValues(config, facilityType, levelNumber);
}

}  // namespace client_data::club

// Stands outside the namespace, so the type is named in full from the global scope.
KLD_CACHE_ID_DATA(, ::client_data::club::ClubResponse);

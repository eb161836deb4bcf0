#pragma once
// ClubData: the cached copy of one club's record (its five facilities, each
// with its level, its one possible running upgrade and the sub-upgrades it
// has finished), keyed by the club's id, which is also its team's id and, for
// the user's own club, the signed-in identifier.
//
// - Fetch: GetClub (no modifications) through the alias step of the club's
//   training history; one comm shared by every record.
// - Validity: while an upgrade runs, until its end on the server clock, so
//   the first read at that time fetches the finished club; joined by the
//   configured "ClubData" expiry. Without an upgrade, the configured expiry
//   alone.
// - Store hook: the user's own club whose academy level rises clears the
//   recruit lists of the user's team (made when absent), so their next read
//   fetches them. A first record, another club's, a level that stays or
//   falls, or a record without an academy on either side clears nothing.
//   It runs under the cache lock and only clears.
// - The four club-changing calls store their answer in this record through
//   the store guard (nothing is stored after a logout's clearing pass began)
//   and the timestamp rule (an older answer is refused with a warning); they
//   answer the call's own status either way. The service alone judges costs,
//   levels and names.
//
// Getters read through the safe read: after a failed read they answer its
// status with absent records (GetActiveUpgradeFacility: DEFAULT and none).
// An absent facility counts as not upgrading.
//
// The record makes the club's five groups with itself, for every club, in
// this order: its scouts, the scouted players reserved for it, its signed
// scout results (client_data/club/scout_data.h), the auctions it listed and
// those it bid on. Its own operations never read them.
//
// The three configuration members read only the documents they are given
// (client_data/facilities/values), so any record answers the same.
//
// The class name stays "ClubData": the configured data expirations and the
// cache registry look records up by it. Records are made through MakeEntry,
// in practice by ClubManager::Clubs().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "client_data/facilities/values/facility_config_values.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"
#include "network/messages/club/club_response.h"
#include "platform/async/task.h"

namespace client_data::club {

class OwnerPlayerTransferAuctionData;
class BidderPlayerTransferAuctionData;
class OwnedScoutData;
class OwnedScoutResultData;
class OwnedSignedScoutResultData;

using network::core::status::RequestStatus;
using platform::async::Task;
using ClubResponse = ::Message::Services::Club::ClubResponse;
using FacilityType = ::Enum::Services::Club::FacilityType;

class ClubData final : public network::cache::dynamic_data::DynamicDataId<ClubResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<ClubResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    using Facility = std::shared_ptr<::Message::Services::Club::FacilityDataBase>;
    using ArenaFacility = std::shared_ptr<::Message::Services::Club::ArenaFacilityData>;
    using TrainingFacility = std::shared_ptr<::Message::Services::Club::TrainingFacilityData>;
    using AcademyFacility = std::shared_ptr<::Message::Services::Club::AcademyFacilityData>;
    using BoardroomFacility = std::shared_ptr<::Message::Services::Club::BoardroomFacilityData>;
    using TransferFacility = std::shared_ptr<::Message::Services::Club::TransferFacilityData>;
    // The read's status and the five facilities in this order.
    using AllFacilities =
        std::tuple<RequestStatus, ArenaFacility, TransferFacility, BoardroomFacility, TrainingFacility, AcademyFacility>;
    using ActiveUpgrade = std::tuple<RequestStatus, FacilityType, Facility>;

    // Keyed by `identifier`, empty; with `requestImmediately` it starts
    // fetching once made, without anyone awaiting it.
    ClubData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
             bool requestImmediately = false);

    // ---- the club's groups, made with the record ----

    const std::shared_ptr<OwnedScoutData>& Scouts() const noexcept { return scouts_; }
    const std::shared_ptr<OwnedScoutResultData>& ScoutResults() const noexcept { return scoutResults_; }
    const std::shared_ptr<OwnedSignedScoutResultData>& SignedScoutResults() const noexcept { return signedScoutResults_; }

    // The auctions it listed / bid on (client_data/club/player_transfer_auction_data.h).
    const std::shared_ptr<OwnerPlayerTransferAuctionData>& OwnedAuctions() const noexcept { return ownedAuctions_; }
    const std::shared_ptr<BidderPlayerTransferAuctionData>& BidAuctions() const noexcept { return bidAuctions_; }

    // ---- the facilities, as the record holds them ----

    Read<ArenaFacility> GetArenaFacility();
    Read<TrainingFacility> GetTrainingFacility();
    Read<AcademyFacility> GetAcademyFacility();
    Read<BoardroomFacility> GetBoardroomFacility();
    Read<TransferFacility> GetTransferFacility();
    Task<AllFacilities> GetAllFacilities();
    // The facility of `facilityType`; none for DEFAULT or any other number
    // (with the read's status, success included).
    Read<Facility> GetFacilityDataBase(FacilityType facilityType);
    // The first upgrading facility in the order arena, training, academy,
    // boardroom, transfer, and its type; DEFAULT and none when none upgrades.
    Task<ActiveUpgrade> GetActiveUpgradeFacility();

    // ---- the club-changing calls ----

    Task<RequestStatus> StartFacilityUpgrade(FacilityType facilityType, std::int32_t subUpgradeIndex);
    Task<RequestStatus> FinishActiveFacilityUpgrade();
    // The tutorial reset; stores the answer with SUCCESS. A negative level
    // raises ArgumentOutOfRangeError and sends nothing.
    Task<RequestStatus> ResetFacilityLevelAsync(FacilityType facilityType, std::int32_t level);
    Task<RequestStatus> RenameArena(std::string newName);

    // ---- the configuration (client_data::facilities) ----

    facilities::FacilityConfigValueList UpgradedFacilityConfigs(const facilities::ClubConfigs& config,
                                                                FacilityType facilityType,
                                                                std::int32_t levelIndex) const;
    facilities::FacilityConfigValueDataContainer GetFacilityConfigValue(
        const facilities::TranslationsAndClubConfigs& config, facilities::FacilityConfigValue facilityConfigValue,
        std::int32_t levelIndex) const;
    std::pair<RequestStatus, facilities::FacilityConfigValueDataContainerList> GetUpgradedFacilityConfigValues(
        const facilities::TranslationsAndClubConfigs& config, FacilityType facilityType,
        std::uint32_t levelNumber) const;

protected:
    GetResponseByRequestData DefaultComm() const override;
    std::shared_ptr<ClubResponse> OnCacheResponse(const std::shared_ptr<ClubResponse>& oldResponse,
                                                  const std::shared_ptr<ClubResponse>& newResponse) override;
    Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<ClubResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<ClubData> Self();

    std::shared_ptr<OwnedScoutData> scouts_;
    std::shared_ptr<OwnedScoutResultData> scoutResults_;
    std::shared_ptr<OwnedSignedScoutResultData> signedScoutResults_;
    std::shared_ptr<OwnerPlayerTransferAuctionData> ownedAuctions_;
    std::shared_ptr<BidderPlayerTransferAuctionData> bidAuctions_;
};

}  // namespace client_data::club

KLD_CACHE_ID_DATA(extern, ::client_data::club::ClubResponse);

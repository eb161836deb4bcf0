#pragma once
// The academy, boardroom and transfer facility rules that read the club
// configuration, and the facility unlock made from its configuration twin,
// as companions of the facility records. A level entry of these facilities
// holds positions in its section's value arrays; the rules resolve them.
//
// These rules never read outside an array: a level past the table uses the
// top level's entry (as the recruit lists clamp), and a position outside its
// value array gives the rule's "not set up" or no-entry answer (-1, an empty
// lists record, DefaultInventoryCardsMax, 0, 4294967295, an empty list). An
// absent record, document or section that a rule reads raises
// ArgumentNullError naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/club.h"
#include "network/messages/club/facility_data.h"
#include "network/messages/club/facility_records.h"
#include "network/message_rules/club/facility_rules.h"

namespace Message::Services::Club {

namespace FacilityFeatureUnlockDataExtensions {

// A record over the configuration's own UnlockedFacilities list (not a copy:
// no rule changes a list in place).
std::shared_ptr<FacilityFeatureUnlockData> Create(
    const std::shared_ptr<const ::Config::Club::FacilityFeatureUnlockData>& config);

}  // namespace FacilityFeatureUnlockDataExtensions

namespace AcademyFacilityDataExtensions {

using Academy = std::shared_ptr<const AcademyFacilityData>;
using LeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
using Picks = ::common::reflection::List<std::shared_ptr<PickSnapshot>>;

// MaxAcademyPlayers (MaxAcademyPlayerPicks) is present, not empty, and its
// first element is 0 or more.
bool IsSetupWithSlots(const Academy& academy, const ClubRecord& config);
bool IsSetupWithPicks(const Academy& academy, const ClubRecord& config);
// -1 when not set up; 0 at level 0; else the value array at the position of
// the level's entry.
std::int32_t MaxSlots(const Academy& academy, const ClubRecord& config);
std::int32_t MaxPicks(const Academy& academy, const ClubRecord& config);
// UnlockedListUpgrades at the position of the entry of the level held in 1
// to the number of entries; a new empty record without one.
std::shared_ptr<::Config::AcademyFacilityUnlockedLists> UnlockedRecruitListsAtLevel(const ClubRecord& config,
                                                                                  std::uint32_t facilityLevel);
std::shared_ptr<::Config::AcademyFacilityUnlockedLists> UnlockedRecruitLists(const Academy& academy,
                                                                           const ClubRecord& config);
// The first level from 1 to the highest whose lists hold listIndex; false
// with the highest level + 1 when none does.
bool TryGetUnlockLevel(const Academy& academy, const ClubRecord& config, std::uint32_t listIndex,
                       std::uint32_t& unlockLevel);
// The picks at the front of PickHistory made after the start of the current
// league season (on the server clock), up to the first that is not.
Picks GetPicksInCurrentCycle(const Academy& academy, const LeagueRecord& config);
// Puts the pick first; with n = MaxPicks and more than n picks, keeps n - 1.
// A limit below 1 trims nothing.
void AddPick(const std::shared_ptr<AcademyFacilityData>& academy, const ClubRecord& config,
             std::shared_ptr<PickSnapshot> pick);

}  // namespace AcademyFacilityDataExtensions

namespace BoardroomFacilityDataExtensions {

using Boardroom = std::shared_ptr<const BoardroomFacilityData>;

// The current level's InventoryCardsMax value, or DefaultInventoryCardsMax.
std::uint32_t GetInventoryCardsMax(const Boardroom& boardroom, const ClubRecord& config);
// The current level's DailySpinnerCashBoost value, or 0.
double GetSpinnerJackpotCashBoostAmount(const Boardroom& boardroom, const ClubRecord& config);

}  // namespace BoardroomFacilityDataExtensions

namespace TransferFacilityDataExtensions {

using Transfer = std::shared_ptr<const TransferFacilityData>;

// The current level's value, or 0 / 4294967295 / an empty list.
std::uint32_t GetNumberOfAuctionsMax(const Transfer& transfer, const ClubRecord& config);
std::uint32_t GetBuyNowCoinCost(const Transfer& transfer, const ClubRecord& config);
::common::reflection::List<::Enum::Services::Club::TransferUpgradeFeature> GetUpgradeFeatures(
    const Transfer& transfer, const ClubRecord& config);

}  // namespace TransferFacilityDataExtensions

}  // namespace Message::Services::Club

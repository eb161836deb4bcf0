#pragma once
// Rules that turn the club document into game numbers: the per-level values
// of the boardroom and transfer facility, the arena's upgrade values, fan
// happiness and attendance, the validity of a transfer generation entry, and
// the expiry and cost of a player loan.
//
// A level record's index members (InventoryCardsMax, DailySpinnerCashBoost,
// NumberOfAuctionsMax, BuyNowCoinCost, UpgradeFeatures) hold a position in
// the facility section's array of that quantity, which the rule resolves.
//
// The document is taken as complete and no default is substituted: an index
// at or beyond the length of the array it selects (or a negative type
// number) raises IndexOutOfRangeError naming the array, and an absent
// document, section, array or record met on the way raises ArgumentNullError
// naming it. Nothing is read past an array. Arguments that only select an
// overload (FromType's array, FanHappiness's values) are not read. Returned
// elements are the document's own objects.

#include <cstdint>
#include <memory>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_document.h"
#include "network/config/transfer/transfer.h"
#include "platform/time/date_time.h"

namespace Config::ClubExtensions {

using ArenaUpgradeType = Enum::Services::Club::ArenaUpgradeType;
using ArenaUpgradeCapacityType = Enum::Services::Club::ArenaUpgradeCapacityType;
using ArenaUpgradeRevenueType = Enum::Services::Club::ArenaUpgradeRevenueType;
using TransferUpgradeFeature = Enum::Services::Club::TransferUpgradeFeature;
using DateTime = platform::time::DateTime;
template <class E>
using Array = common::reflection::Array<E>;
template <class E>
using List = common::reflection::List<E>;
using ClubRecord = common::swizzle::Swizzle<std::shared_ptr<const ClubConfig>>;
using LeagueRecord = common::swizzle::Swizzle<std::shared_ptr<const LeagueConfig>>;

// ---- boardroom ----

// max(0, DailySpinnerCashBoostAmount + 1).
double JackpotMultiplier(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord, const ClubRecord& config);
// BoardroomFacility.InventoryCardsMax at the record's index.
std::uint32_t InventoryCardsMaxValue(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord,
                                     const ClubRecord& config);
// BoardroomFacility.DailySpinnerCashBoost at the record's index.
double DailySpinnerCashBoostAmount(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord,
                                   const ClubRecord& config);

// ---- arena ----

// The finished value of the sub-upgrades of `type`: every one of levels[0]
// to levels[arenaLevel - 1], and of levels[arenaLevel] (the level under
// construction) those whose position is in finishedSubUpgradeIndices (which
// may be absent). 0 for an empty array.
double TotalUpgradeValue(const Array<std::shared_ptr<ArenaFacilityLevels>>& levels, const ClubRecord& config,
                         ArenaUpgradeType type, std::uint32_t arenaLevel,
                         const Array<std::int32_t>& finishedSubUpgradeIndices);
// The upgrade's AddValue plus the base value of its Type.
double TotalValue(const std::shared_ptr<const ArenaFacilityUpgrade>& upgrade, const ClubRecord& config);

// The element at the type's number of the document's arena UpgradeBaseValues,
// TicketCashPrices or IncomeCashPrices; the element's own Type is not read.
std::shared_ptr<ArenaFacilityLevelBaseValues> FromType(const Array<std::shared_ptr<ArenaFacilityLevelBaseValues>>& values,
                                                       const ClubRecord& config, ArenaUpgradeType type);
std::shared_ptr<ArenaFacilityTicketPrice> FromType(const Array<std::shared_ptr<ArenaFacilityTicketPrice>>& values,
                                                   const ClubRecord& config, ArenaUpgradeCapacityType type);
std::shared_ptr<ArenaFacilityIncomePrice> FromType(const Array<std::shared_ptr<ArenaFacilityIncomePrice>>& values,
                                                   const ClubRecord& config, ArenaUpgradeRevenueType type);

// recentWins / ArenaFacility.Happiness.MatchCount of the document, held in 0
// to 1; a quotient that is not a number (0 / 0) stays so.
double FanHappiness(const std::shared_ptr<const ArenaFacilityHappinessValues>& values, const ClubRecord& config,
                    std::int32_t recentWins);
// AttendanceBounds.Min + (Max - Min) x fanHappiness, unbounded.
double Attendance(const std::shared_ptr<const ArenaFacilityHappinessValues>& values, double fanHappiness);
// The same of FanHappiness: the bounds from `values`, the match count from
// the document.
double Attendance(const std::shared_ptr<const ArenaFacilityHappinessValues>& values, const ClubRecord& config,
                  std::int32_t recentWins);

// ---- transfer facility ----

// TransferFacility.Auction.NumberOfAuctionsMax at the record's index.
std::uint32_t NumberOfAuctionsMaxValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                       const ClubRecord& config);
// TransferFacility.Auction.BuyNowCoinCost at the record's index.
std::uint32_t BuyNowCoinCostValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                  const ClubRecord& config);
// A new list of the features of TransferFacility.Auction.UpgradeFeatures[0]
// up to and including the record's index, NONE left out; on a failure part
// way no list.
List<TransferUpgradeFeature> UpgradeFeaturesValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                                  const ClubRecord& config);

// The ranges are ordered and start at 1 (the skill range above 0) and the
// three counts are not 0; tested in that order, stopping at the first
// failure.
bool IsTransferGenerateEntryValid(const std::shared_ptr<const TransferGenerationEntry>& entry);

// ---- loans ----

// From one reading of the server clock, with cutoff = the current season's
// end - LeagueSeasonEndPaddingHours: false and both times zero from the
// cutoff on; else true, expireTime = now + ExpireHours (ExpireHours 0, or
// past the cutoff: the cutoff) and endTime = the season's end.
bool GetLoanImportantTimes(const std::shared_ptr<const TransferLoanValues>& values, const LeagueRecord& config,
                           DateTime& expireTime, DateTime& endTime);
// (endTime - createTime) in days x dailySalary x SignDailyCashMultiplier,
// negative for a reversed span.
double GetLoanCost(const std::shared_ptr<const TransferLoanValues>& values, std::int32_t dailySalary,
                   DateTime createTime, DateTime endTime);

}  // namespace Config::ClubExtensions

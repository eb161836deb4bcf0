#pragma once
// The facility rules that read the club configuration, as companions of the
// facility records (the message library reads no document). The club
// document comes in as a one-value Swizzle; the income also takes the league
// document, as a two-value Swizzle.
//
// FacilityDataBaseExtensions dispatches by the record's run-time kind: the
// arena's forms for an ArenaFacilityData, the base forms over that
// facility's own level table for the training facility, academy, boardroom
// and transfer facility. A level without an entry in its table (an absent
// table or entry counts as none) gives the sentinels: 4294967295 cash, the
// largest duration, no sub-upgrades. An absent record, document or section
// that a rule reads raises ArgumentNullError naming it. Upgrade times count
// on the server clock, read once per call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/core/enums/club.h"
#include "network/messages/club/facility_data.h"
#include "network/messages/club/facility_records.h"
#include "platform/time/time_span.h"

namespace Message::Services::Club {

using ClubRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;
using ClubAndLeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>,
                                                       std::shared_ptr<const ::Config::LeagueConfig>>;
using SubUpgradeArray = ::common::reflection::Array<std::shared_ptr<::Config::ArenaFacilityUpgrade>>;

namespace FacilityDataBaseExtensions {

using Facility = std::shared_ptr<const FacilityDataBase>;

// Coins to finish the running upgrade now: 0 when no time is left; else the
// hours left x Upgrades.FinishUpgradeHourCost, truncated (saturating), then
// at most FinishUpgradeCostRange.Max and at least its Min (Min wins). The
// arena first gives 4294967295 without a level being built and 0 for a
// FreeUpgrade level.
std::uint32_t GetActiveUpgradeFinishCost(const Facility& facility, const ClubRecord& config);
// The length of the facility's level table.
std::uint32_t GetMaxFacilityLevel(const Facility& facility, const ClubRecord& config);
// The arena: the level's StartSubUpgrades below its sub-upgrade count (empty
// without an entry); the others: none.
::common::reflection::Array<std::int32_t> GetStartSubUpgrades(const Facility& facility, const ClubRecord& config,
                                                              std::uint32_t facilityLevel);
// The arena: 0 <= index < its sub-upgrade count; the others: index 0 only.
bool HasSubUpgradeIndex(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel,
                        std::int32_t subUpgradeIndex);
// The arena: the level's sub-upgrade count (0 without an entry); the others: 1.
std::int32_t GetNumSubUpgradeIndices(const Facility& facility, const ClubRecord& config,
                                     std::uint32_t facilityLevel);
// The arena: 0 for a FreeUpgrade level, else the sub-upgrade's
// UpgradeCashCost (4294967295 for an index outside the level); the others:
// the level's UpgradeCashCost, the index ignored.
std::uint32_t GetUpgradeCost(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel,
                             std::int32_t subUpgradeIndex);
// UpgradeTimeMinutes of the sub-upgrade (the arena) or of the level (the
// others); FreeUpgrade does not shorten it.
::platform::time::TimeSpan GetUpgradeDuration(const Facility& facility, const ClubRecord& config,
                                              std::uint32_t facilityLevel, std::int32_t subUpgradeIndex);
// min(FacilityLevel + 1, GetMaxFacilityLevel).
std::uint32_t GetNextFacilityLevel(const Facility& facility, const ClubRecord& config);
// FacilityLevel >= GetMaxFacilityLevel.
bool IsFacilityMaxLevel(const Facility& facility, const ClubRecord& config);
// The sum of GetUpgradeCost over the level's sub-upgrade indices, wrapping
// in 32 bits; 0 without any.
std::uint32_t GetTotalUpgradeCost(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel);

}  // namespace FacilityDataBaseExtensions

namespace ArenaFacilityDataExtensions {

using Arena = std::shared_ptr<const ArenaFacilityData>;
using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
using ArenaUpgradeCategory = ::Enum::Services::Club::ArenaUpgradeCategory;

// The one empty sub-upgrade array handed out for a level without an entry.
extern const SubUpgradeArray EMPTY_UPGRADES;

// The SubUpgrades of the level's entry, or EMPTY_UPGRADES.
SubUpgradeArray GetSubupgradesAtLevel(const ClubRecord& config, std::uint32_t level);
// The SubUpgrades of the level being built, or EMPTY_UPGRADES when the arena
// is locked or at the top level.
SubUpgradeArray GetSubupgradesToNextLevel(const Arena& arena, const ClubRecord& config);
// Its element at `index`, or null outside it.
std::shared_ptr<::Config::ArenaFacilityUpgrade> GetSubUpgradeToNextLevel(const Arena& arena, const ClubRecord& config,
                                                                        std::int32_t index);

// ClubExtensions::TotalUpgradeValue over the arena's level and finished
// sub-upgrades; by category the sum over the category's types.
double GetTotalUpgradeValue(const Arena& arena, const ClubRecord& config, ArenaUpgradeType type);
double GetTotalUpgradeValue(const Arena& arena, const ClubRecord& config, ArenaUpgradeCategory category);
// Those rounded once, half to even, saturated to 32 bits.
std::int32_t GetTotalUpgradeValueWhole(const Arena& arena, const ClubRecord& config, ArenaUpgradeType type);
std::int32_t GetTotalUpgradeValueWhole(const Arena& arena, const ClubRecord& config, ArenaUpgradeCategory category);
// The whole CAPACITY and REVENUE values; the COMFORT and SUPPORT values.
std::int32_t GetTotalCapacity(const Arena& arena, const ClubRecord& config);
std::int32_t GetTotalRevenue(const Arena& arena, const ClubRecord& config);
double GetArenaComfort(const Arena& arena, const ClubRecord& config);
double GetSupporterEndorsements(const Arena& arena, const ClubRecord& config);

// BoardroomFacility.ClientFanHappinesWins / ArenaFacility.Happiness.MatchCount,
// a match count of 0 counting as 1.
double GetMatchIncomeEstimatedWinRate(const Arena& arena, const ClubRecord& config);
// GetMatchIncomeInternal without a record, at the estimated win rate and a
// multiplier of 1.
std::uint32_t GetMatchIncomeEstimate(const Arena& arena, const ClubAndLeagueRecord& configs,
                                     const std::optional<std::string>& leagueId, bool includeRandomVariance);
// A new initialised record filled by GetMatchIncomeInternal.
std::shared_ptr<MatchEarnings> GetMatchIncomeBreakdown(const Arena& arena, const ClubAndLeagueRecord& configs,
                                                       const std::optional<std::string>& leagueId, double winRate,
                                                       bool includeRandomVariance, double incomeMultiplier);
// The cash of one home match in the league (0 for an unknown league, the
// record untouched, nothing logged): tickets per capacity type from the
// attendance, the arena's comfort and support and an optional random spread
// of AttendanceRandom either way, then revenue per revenue type per ticket.
// A given record receives the parts; arrays it lacks or holds too short are
// first replaced by zeros of the needed length. Prices missing from a short
// price table count 0. Logs the two information lines of the computation.
std::uint32_t GetMatchIncomeInternal(const Arena& arena, const std::shared_ptr<MatchEarnings>& earnings,
                                     const ClubAndLeagueRecord& configs, const std::optional<std::string>& leagueId,
                                     double winRate, bool includeRandomVariance, double incomeMultiplier);

}  // namespace ArenaFacilityDataExtensions

}  // namespace Message::Services::Club

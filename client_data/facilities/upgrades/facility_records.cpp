/*
 * Turns a facility record and the club document into the plain values shown on the facility
 * screens. The level rules come from FacilityDataBaseExtensions; the code here clamps their
 * numbers, guards against absent facilities and converts server times to the device's clock.
 * Create and CreateMany decide whether a sub-upgrade exists before the private constructor runs,
 * since that constructor reads the facility without checks. After construction only
 * UpgradeTimeLeft still depends on the moment of the call.
 */
#include "client_data/facilities/upgrades/facility_records.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "network/core/time/server_time.h"
#include "network/message_rules/club/facility_rules.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

namespace Rules = ::Message::Services::Club::FacilityDataBaseExtensions;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;

// Clamps instead of casting straight: 3000000000 becomes 2147483647, where a plain cast would give
// a negative level.
std::int32_t Saturated(std::uint32_t value) noexcept {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

FacilityDataContainer::FacilityDataContainer(const ClubConfigs& config, FacilityType facilityType,
                                             const FacilityRecord& facility,
                                             ManagerLevelUnlockRecord managerLevelUnlock)
    : facility_type_(facilityType), manager_level_unlock_(std::move(managerLevelUnlock)) {
    // Must come before the reads below, which all dereference the facility.
    if (!facility) throw platform::errors::MakeArgumentNullError("facility");
    is_upgrading_ = facility->ActiveUpgrade;
    level_ = std::max(1, Saturated(facility->FacilityLevel));
    max_level_ = Saturated(Rules::GetMaxFacilityLevel(facility, config));
    // At the largest 32-bit value, level_ + 1 would overflow, so that case takes the maximum level
    // directly. Otherwise level 4 of 10 gives 5, and level 10 of 10 stays 10. Needs level_ and
    // max_level_ to be set already.
    next_level_ = level_ == std::numeric_limits<std::int32_t>::max() ? max_level_ : std::min(level_ + 1, max_level_);
    // Without a list of finished sub-upgrades the flag keeps its default, false.
    if (facility->FinishedSubUpgradeIndices) {
        // A next level below 1 names no level entry; it has no sub-upgrades then.
        const std::int64_t subUpgrades =
            next_level_ < 0 ? 0 : Rules::GetNumSubUpgradeIndices(facility, config, static_cast<std::uint32_t>(next_level_));
        // With 3 sub-upgrades, 2 finished ones give 2 >= 2 and the flag is set, while 1 finished
        // gives 1 >= 2 and it is not. The signed 64-bit type lets a count of 0 become -1 instead
        // of wrapping round.
        is_last_sub_upgrade_ =
            static_cast<std::int64_t>(facility->FinishedSubUpgradeIndices->size()) >= subUpgrades - 1;
    }
}

// Expects a facility that is present, below its maximum level and has this sub-upgrade in its next
// level. Create and CreateMany test that first.
FacilityUpgradeDataContainer::FacilityUpgradeDataContainer(const ClubConfigs& config, FacilityType facilityType,
                                                           std::int32_t subUpgradeIndex, const FacilityRecord& facility)
    : facility_type_(facilityType), sub_upgrade_index_(subUpgradeIndex) {
    const std::uint32_t nextLevel = Rules::GetNextFacilityLevel(facility, config);
    // Both times are moved from server time to the device's clock because UpgradeTimeLeft compares
    // the end with the device's own now.
    start_time_ = ServerTime::ToLocalUtc(facility->ActiveUpgradeStart);
    end_time_ = ServerTime::ToLocalUtc(facility->ActiveUpgradeEnd);
    total_upgrade_time_ = Rules::GetUpgradeDuration(facility, config, nextLevel, subUpgradeIndex);
    upgrade_cost_ = Rules::GetUpgradeCost(facility, config, nextLevel, subUpgradeIndex);
    is_upgrading_ = subUpgradeIndex == facility->GetActiveSubUpgradeIndex();
    // The finish cost belongs to the running upgrade as a whole, so only the record whose index is
    // the active one carries it.
    finish_cost_ = is_upgrading_ ? std::int64_t{Rules::GetActiveUpgradeFinishCost(facility, config)} : 0;
    upgrade_finished_ = facility->HasFinishedSubUpgradeIndex(subUpgradeIndex);
}

FacilityUpgradeDataContainer FacilityUpgradeDataContainer::Create(const ClubConfigs& config,
                                                                  FacilityType facilityType,
                                                                  std::int32_t subUpgradeIndex,
                                                                  const FacilityRecord& facility) {
    // The null test stands first so that the rules are not asked about an absent facility.
    if (!facility || Rules::IsFacilityMaxLevel(facility, config)) return {};
    if (!Rules::HasSubUpgradeIndex(facility, config, Rules::GetNextFacilityLevel(facility, config), subUpgradeIndex))
        return {};
    return FacilityUpgradeDataContainer(config, facilityType, subUpgradeIndex, facility);
}

std::vector<FacilityUpgradeDataContainer> FacilityUpgradeDataContainer::CreateMany(const ClubConfigs& config,
                                                                                   FacilityType facilityType,
                                                                                   const FacilityRecord& facility) {
    std::vector<FacilityUpgradeDataContainer> upgrades;
    if (!facility || Rules::IsFacilityMaxLevel(facility, config)) return upgrades;
    const std::uint32_t nextLevel = Rules::GetNextFacilityLevel(facility, config);
    const std::int32_t count = Rules::GetNumSubUpgradeIndices(facility, config, nextLevel);
    for (std::int32_t index = 0; index < count; ++index) {
        // An index the level lacks is skipped, so a record's place in the result need not equal
        // its SubUpgradeIndex.
        if (Rules::HasSubUpgradeIndex(facility, config, nextLevel, index))
            upgrades.push_back(FacilityUpgradeDataContainer(config, facilityType, index, facility));
    }
    return upgrades;
}

TimeSpan FacilityUpgradeDataContainer::UpgradeTimeLeft() const {
    // The clock is read once, so the comparison and the subtraction use the same instant and the
    // result cannot be negative.
    const DateTime now = DateTime::UtcNow();
    if (now >= end_time_) return TimeSpan();
    return end_time_ - now;
}

}  // namespace client_data::facilities

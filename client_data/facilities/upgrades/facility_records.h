#pragma once
// The two records of the facility screens: a facility's level state with its
// manager-level lock, and one sub-upgrade of its next level with its cost,
// duration, the running upgrade's times and the cost of finishing it now.
// Both are plain values computed once from the club document and the
// facility record they were made from.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/facilities/values/facility_config_values.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "network/messages/club/facility_data.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::facilities {

using FacilityRecord = std::shared_ptr<const ::Message::Services::Club::FacilityDataBase>;
using ManagerLevelUnlockRecord = rewards::progress::ManagerLevelUnlockDataContainer;

class FacilityDataContainer {
public:
    FacilityDataContainer() = default;
    // A locked facility (level 0) shows level 1. Levels above the 32-bit
    // signed range count as its maximum. A null facility raises
    // ArgumentNullError.
    FacilityDataContainer(const ClubConfigs& config, FacilityType facilityType, const FacilityRecord& facility,
                          ManagerLevelUnlockRecord managerLevelUnlock);

    FacilityType Type() const noexcept { return facility_type_; }
    bool IsUpgrading() const noexcept { return is_upgrading_; }
    std::int32_t Level() const noexcept { return level_; }
    std::int32_t NextLevel() const noexcept { return next_level_; }
    std::int32_t MaxLevel() const noexcept { return max_level_; }
    // The finished sub-upgrades leave at most one of the next level to build.
    bool IsLastSubUpgrade() const noexcept { return is_last_sub_upgrade_; }
    const ManagerLevelUnlockRecord& ManagerLevelUnlock() const noexcept { return manager_level_unlock_; }

    friend bool operator==(const FacilityDataContainer&, const FacilityDataContainer&) = default;

private:
    FacilityType facility_type_ = FacilityType::DEFAULT;
    bool is_upgrading_ = false;
    std::int32_t level_ = 0;
    std::int32_t next_level_ = 0;
    std::int32_t max_level_ = 0;
    bool is_last_sub_upgrade_ = false;
    ManagerLevelUnlockRecord manager_level_unlock_;
};

class FacilityUpgradeDataContainer {
public:
    // The empty record: nothing to build.
    FacilityUpgradeDataContainer() = default;

    // The record of sub-upgrade `subUpgradeIndex` of the facility's next
    // level; the empty record without a facility, at its maximum level or
    // for an index the next level lacks.
    static FacilityUpgradeDataContainer Create(const ClubConfigs& config, FacilityType facilityType,
                                               std::int32_t subUpgradeIndex, const FacilityRecord& facility);
    // Every sub-upgrade of the next level in index order; none without a
    // facility or at its maximum level.
    static std::vector<FacilityUpgradeDataContainer> CreateMany(const ClubConfigs& config, FacilityType facilityType,
                                                                const FacilityRecord& facility);

    FacilityType Type() const noexcept { return facility_type_; }
    // The running upgrade's start and end on the device's clock, whichever
    // sub-upgrade this record describes.
    platform::time::DateTime StartTime() const noexcept { return start_time_; }
    platform::time::DateTime EndTime() const noexcept { return end_time_; }
    platform::time::TimeSpan TotalUpgradeTime() const noexcept { return total_upgrade_time_; }
    std::int64_t UpgradeCost() const noexcept { return upgrade_cost_; }
    // Coins to finish it now while it is the running one; else 0.
    std::int64_t FinishCost() const noexcept { return finish_cost_; }
    bool IsUpgrading() const noexcept { return is_upgrading_; }
    bool UpgradeFinished() const noexcept { return upgrade_finished_; }
    // What the start request sends back to the service.
    std::int32_t SubUpgradeIndex() const noexcept { return sub_upgrade_index_; }
    // EndTime minus the device's now, zero once that has passed.
    platform::time::TimeSpan UpgradeTimeLeft() const;

    friend bool operator==(const FacilityUpgradeDataContainer&, const FacilityUpgradeDataContainer&) = default;

private:
    FacilityUpgradeDataContainer(const ClubConfigs& config, FacilityType facilityType, std::int32_t subUpgradeIndex,
                                 const FacilityRecord& facility);

    FacilityType facility_type_ = FacilityType::DEFAULT;
    platform::time::DateTime start_time_;
    platform::time::DateTime end_time_;
    platform::time::TimeSpan total_upgrade_time_;
    std::int64_t upgrade_cost_ = 0;
    std::int64_t finish_cost_ = 0;
    bool is_upgrading_ = false;
    bool upgrade_finished_ = false;
    std::int32_t sub_upgrade_index_ = 0;
};

}  // namespace client_data::facilities

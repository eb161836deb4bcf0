/*
 * Answers about a facility's running upgrade come from the ActiveUpgrade flag and the stored start
 * and end times, measured against the server clock. The flag is tested before the times are read,
 * so left-over times have no effect once it is cleared. Time spent and time left each read the
 * clock for themselves, so two successive calls need not add up to the full duration. The feature
 * unlock merges facility lists without repeats.
 */
#include "network/messages/club/facility_data.h"

#include <algorithm>

#include "network/core/time/server_time.h"
#include "network/messages/hand_written_desc.h"

namespace Message::Services::Club {

using ::network::core::time::ServerTime;
using ::platform::time::TimeSpan;

bool FacilityDataBase::HasActiveUpgradeEnded() const {
    // The end instant itself counts as ended; at that moment the time left is zero.
    return ActiveUpgrade && ServerTime::UtcNow() >= ActiveUpgradeEnd;
}

TimeSpan FacilityDataBase::GetActiveUpgradeDuration() const {
    return ActiveUpgrade ? ActiveUpgradeEnd - ActiveUpgradeStart : TimeSpan::Zero();
}

TimeSpan FacilityDataBase::GetActiveUpgradeDurationSpent() const {
    return ActiveUpgrade ? ServerTime::UtcNow() - ActiveUpgradeStart : TimeSpan::Zero();
}

TimeSpan FacilityDataBase::GetActiveUpgradeDurationLeft() const {
    return ActiveUpgrade ? ActiveUpgradeEnd - ServerTime::UtcNow() : TimeSpan::Zero();
}

bool FacilityDataBase::HasFinishedSubUpgradeIndex(std::int32_t subUpgradeIndex) const {
    return FinishedSubUpgradeIndices &&
           std::find(FinishedSubUpgradeIndices->begin(), FinishedSubUpgradeIndices->end(), subUpgradeIndex) !=
               FinishedSubUpgradeIndices->end();
}

const ::common::reflection::ClassDesc& FacilityDataBase::Desc() {
    return ::network::messages::HandWrittenDesc<FacilityDataBase, FacilityDataBaseBase>(
        "FacilityDataBase");
}

void FacilityFeatureUnlockData::Add(const FacilityFeatureUnlockData& other) {
    if (!other.UnlockedFacilities) return;
    // A new vector is filled, so both lists stay unchanged while they are read, even when other is
    // this record.
    auto facilities = std::make_shared<std::vector<::Enum::Services::Club::FacilityType>>();
    using List = ::common::reflection::Array<::Enum::Services::Club::FacilityType>;
    for (const List* list : {static_cast<const List*>(&UnlockedFacilities), &other.UnlockedFacilities}) {
        if (!*list) continue;
        for (const auto facility : **list) {
            // [A, B, A] here and [B, C] in other give [A, B, C].
            if (std::find(facilities->begin(), facilities->end(), facility) == facilities->end()) {
                facilities->push_back(facility);
            }
        }
    }
    UnlockedFacilities = std::move(facilities);
}

const ::common::reflection::ClassDesc& FacilityFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<FacilityFeatureUnlockData,
                                                FacilityFeatureUnlockDataBase>(
        "FacilityFeatureUnlockData");
}

}  // namespace Message::Services::Club

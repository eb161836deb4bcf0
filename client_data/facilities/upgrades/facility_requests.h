#pragma once
// The facility screens' requests: a facility's level state with its
// manager-level lock, the sub-upgrades of its next level, starting and
// finishing an upgrade, the allowed level difference between facilities and
// the configured values of a level. Everything but the start and the finish
// is derived on the client from the cached club record and the club document.
//
// Each request runs its body as a tracked task named after it, after the
// documents it names, and answers once on the main thread with a status
// first. A failed read answers its status code alone (its named values are
// dropped) with default results. All requests but the team form work on the
// signed-in user's club: with nobody signed in, or for a value of a type
// without a facility (DEFAULT), the body raises and the answer is FAIL.
//
// Nothing is tested before a start or a finish: the club service decides
// whether the club can pay, whether another upgrade runs and whether the
// level difference allows it, and its refusal (701, 702, 703) is answered as
// it comes. A start refused with 701 is when the screens ask for the allowed
// level difference.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/facilities/values/facility_config_value_data_container.h"
#include "client_data/facilities/values/facility_config_values.h"
#include "network/core/status/request_status.h"

namespace client_data::facilities {

class FacilityRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class... T>
    using Callback = std::function<void(RequestStatus, T...)>;
    using StatusCallback = Callback<>;
    using Upgrades = std::vector<FacilityUpgradeDataContainer>;

    FacilityRequests() = delete;

    // The signed-in user's facility; 401 signed out.
    static void RequestGetFacilityInMyTeam(FacilityType facilityType, Callback<FacilityDataContainer> callback);
    // A team's facility with its unlock by the signed-in user's manager level
    // (also for another team's facility); a bot team shows the user's own.
    // 401 signed out and 400 for an empty team id, before the task starts.
    static void RequestGetFacilityInTeam(std::string teamGUID, FacilityType facilityType,
                                         Callback<FacilityDataContainer> callback);

    // Sub-upgrade 0 / every sub-upgrade of the facility's next level.
    static void RequestGetFacilityUpgrade(FacilityType facilityType, Callback<FacilityUpgradeDataContainer> callback);
    static void RequestGetFacilityUpgrades(FacilityType facilityType, Callback<Upgrades> callback);
    // The club service's answer; the club it returns is stored before the callback runs.
    static void RequestStartFacilityUpgrade(FacilityUpgradeDataContainer facilityUpgrade, StatusCallback callback);
    // The running sub-upgrade; the empty record when none runs.
    static void RequestGetActiveFacilityUpgrade(Callback<FacilityUpgradeDataContainer> callback);
    static void RequestFinishActiveFacilityUpgrade(StatusCallback callback);
    static void RequestGetMaxFacilityLevelDifference(Callback<std::int64_t> callback);

    // What reaching the next / the current level changed.
    static void RequestGetNextLevelUpgradedConfigValues(FacilityType facilityType,
                                                        Callback<FacilityConfigValueDataContainerList> callback);
    static void RequestGetCurrentLevelUpgradedConfigValues(FacilityType facilityType,
                                                           Callback<FacilityConfigValueDataContainerList> callback);
    // What reaching level number `level` changes; reads no club record.
    static void RequestGetUpgradedConfigValues(FacilityType facilityType, std::int32_t level,
                                               Callback<FacilityConfigValueDataContainerList> callback);
    // A value at its facility's current level; 400 while the facility is locked.
    static void RequestGetConfigValue(FacilityConfigValue facilityConfigValue,
                                      Callback<FacilityConfigValueDataContainer> callback);
    // A value at level number `levelNumber`, from 2 on as its rise over the
    // level before; the facility's own level and lock are not read.
    static void RequestGetConfigValueDifference(FacilityConfigValue facilityConfigValue, std::int32_t levelNumber,
                                                Callback<FacilityConfigValueDataContainer> callback);
};

}  // namespace client_data::facilities

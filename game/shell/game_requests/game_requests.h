#pragma once
// GameRequests: the data-layer requests that the shared game steps send (the
// facility upgrade flow and the instant currency exchange), as one set of
// replaceable functions. Unbound, each is the data layer's own request; a
// test binds scripted ones in their place.
//
// Main thread only, like the steps that send them.

#include <cstdint>
#include <functional>
#include <memory>

#include "client_data/facilities/upgrades/facility_records.h"
#include "common/singleton/binding.h"
#include "network/core/status/request_status.h"

namespace game::shell::game_requests {

using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityType;
using client_data::facilities::FacilityUpgradeDataContainer;
using ::network::core::status::RequestStatus;

struct GameRequests {
    using StatusCallback = std::function<void(RequestStatus)>;

    // FacilityRequests.
    std::function<void(FacilityUpgradeDataContainer, StatusCallback)> RequestStartFacilityUpgrade;
    std::function<void(StatusCallback)> RequestFinishActiveFacilityUpgrade;
    std::function<void(std::function<void(RequestStatus, std::int64_t)>)>
        RequestGetMaxFacilityLevelDifference;
    std::function<void(FacilityType, std::function<void(RequestStatus, FacilityDataContainer)>)>
        RequestGetFacilityInMyTeam;
    // ShopRequests.
    std::function<void(std::uint32_t, std::function<void(RequestStatus, std::uint32_t)>)>
        RequestPreviewCoinToCash;
    std::function<void(std::uint32_t, std::uint32_t, StatusCallback)> RequestExchangeCoinToCash;

    // The data layer's requests.
    static GameRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const GameRequests> Current();
};

using GameRequestsBinding = common::singleton::Binding<const GameRequests>;

}  // namespace game::shell::game_requests

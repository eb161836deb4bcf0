#pragma once
// The data-layer requests of pack opening and of the daily login reward as
// sets of replaceable functions. Unbound, each is the data layer's own
// request; a test binds scripted ones in their place. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/onboarding/requests/registration_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct PackOpeningRequests {
    using Inventory = client_data::inventory::InventoryRequests;

    std::function<void(std::string, Inventory::PackCallback)> RequestGetCardPackInformation;
    std::function<void(std::string, Inventory::OpenCallback)> RequestOpenCardPack;

    static PackOpeningRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const PackOpeningRequests> Current();
};

using PackOpeningRequestsBinding = common::singleton::Binding<const PackOpeningRequests>;

struct DailyLoginRewardRequests {
    using Registration = client_data::onboarding::RegistrationRequests;

    std::function<void(Registration::DailyRewardCallback)> RequestGetDailyLoginReward;
    std::function<void(Registration::ClaimCallback)> RequestClaimDailyLoginReward;

    static DailyLoginRewardRequests DataLayer();
    static std::shared_ptr<const DailyLoginRewardRequests> Current();
};

using DailyLoginRewardRequestsBinding = common::singleton::Binding<const DailyLoginRewardRequests>;

}  // namespace game::screens::rewards

/*
 * Fills the two request sets with the data layer's own functions and chooses between that default
 * and a bound set each time Current is called.
 */
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"

namespace game::screens::rewards {

PackOpeningRequests PackOpeningRequests::DataLayer() {
    PackOpeningRequests requests;
    requests.RequestGetCardPackInformation = &Inventory::RequestGetCardPackInformation;
    requests.RequestOpenCardPack = &Inventory::RequestOpenCardPack;
    return requests;
}

std::shared_ptr<const PackOpeningRequests> PackOpeningRequests::Current() {
    // Looked up on each call, so a set bound after the default was built still takes effect.
    if (auto bound = PackOpeningRequestsBinding::Get()) return bound;
    // Built on the first unbound call and then shared.
    static const auto dataLayer = std::make_shared<const PackOpeningRequests>(DataLayer());
    return dataLayer;
}

DailyLoginRewardRequests DailyLoginRewardRequests::DataLayer() {
    DailyLoginRewardRequests requests;
    requests.RequestGetDailyLoginReward = &Registration::RequestGetDailyLoginReward;
    requests.RequestClaimDailyLoginReward = &Registration::RequestClaimDailyLoginReward;
    return requests;
}

std::shared_ptr<const DailyLoginRewardRequests> DailyLoginRewardRequests::Current() {
    // This binding is separate, so replacing the pack requests leaves these alone.
    if (auto bound = DailyLoginRewardRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const DailyLoginRewardRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards

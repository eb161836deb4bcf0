/*
 * Gathers the data-layer calls of the season pass screen into one set of functions, and hands out
 * a bound replacement set when there is one.
 */
#include "game/screens/rewards_shop_inventory/season_pass_requests.h"

namespace game::screens::rewards {

SeasonPassScreenRequests SeasonPassScreenRequests::DataLayer() {
    SeasonPassScreenRequests requests;
    // The cast picks the overload that takes just the callback; std::function cannot choose from
    // an overload set.
    requests.RequestGetSeasonPass = static_cast<void (*)(SeasonPass::SeasonPassCallback)>(&SeasonPass::RequestGetSeasonPass);
    requests.RequestGetSeasonPassConfig = &SeasonPass::RequestGetSeasonPassConfig;
    requests.RequestCreateRewardSummaryFromSeasonPass = &SeasonPass::RequestCreateRewardSummaryFromSeasonPass;
    requests.RequestSkipSeasonPassLevel = &SeasonPass::RequestSkipSeasonPassLevel;
    requests.RequestClaimSpecificReward = &Rewards::RequestClaimSpecificReward;
    requests.RequestGetRewardByClaimReference = &Rewards::RequestGetRewardByClaimReference;
    requests.RequestGetShopSeasonPass = &Shop::RequestGetSeasonPass;
    return requests;
}

std::shared_ptr<const SeasonPassScreenRequests> SeasonPassScreenRequests::Current() {
    // Looked up at every call, so a later binding takes effect at once.
    if (auto bound = SeasonPassScreenRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const SeasonPassScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards

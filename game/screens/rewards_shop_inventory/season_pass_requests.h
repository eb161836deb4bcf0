#pragma once
// The data-layer requests of the season pass screen and of its details
// popup as one set of replaceable functions. Unbound, each is the data
// layer's own; a test binds scripted ones in their place. The claim
// window's pack requests are pack opening's (pack_opening_requests.h).
// Main thread only.

#include <functional>
#include <memory>

#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::rewards {

struct SeasonPassScreenRequests {
    using SeasonPass = client_data::rewards::requests::SeasonPassRequests;
    using Rewards = client_data::rewards::requests::RewardRequests;
    using Shop = client_data::shop::ShopRequests;
    using ClaimReference = client_data::rewards::records::ClaimReferenceDataContainer;

    std::function<void(SeasonPass::SeasonPassCallback)> RequestGetSeasonPass;
    std::function<void(SeasonPass::ConfigCallback)> RequestGetSeasonPassConfig;
    std::function<void(SeasonPass::SummaryCallback)> RequestCreateRewardSummaryFromSeasonPass;
    std::function<void(SeasonPass::StatusCallback)> RequestSkipSeasonPassLevel;
    std::function<void(ClaimReference, Rewards::ContentCallback)> RequestClaimSpecificReward;
    std::function<void(ClaimReference, Rewards::RewardCallback)> RequestGetRewardByClaimReference;
    // The premium pass as a shop item.
    std::function<void(Shop::ItemCallback)> RequestGetShopSeasonPass;

    static SeasonPassScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const SeasonPassScreenRequests> Current();
};

using SeasonPassScreenRequestsBinding = common::singleton::Binding<const SeasonPassScreenRequests>;

}  // namespace game::screens::rewards

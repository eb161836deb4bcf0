/*
 * Looks up the bound video service afresh on each call and passes the request on, or answers for
 * it when there is none or it has no video ready.
 */
#include "game/services/ads/ad_manager.h"

#include <utility>

namespace game::services::ads {

bool AdManager::IsRewardedAdAvailable() {
    const auto service = RewardedVideoServiceBinding::Get();
    return service && service->IsRewardedAdAvailable();
}

void AdManager::ShowAd(const std::string& placement, RewardedVideoService::Finished finished) {
    const auto service = RewardedVideoServiceBinding::Get();
    if (!service || !service->IsRewardedAdAvailable()) {
        if (finished) finished(false, false);
        return;
    }
    service->ShowAd(placement, std::move(finished));
}

}  // namespace game::services::ads

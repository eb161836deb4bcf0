/*
 * Decides whether a reward controller takes up the popup's context, and resets the shared
 * particles and page when the scene is disabled. LoadContent runs all its checks before it touches
 * anything shared, and calls StateLoaded last. The shared references are looked up on first use
 * and may be missing; the methods then skip what depends on them.
 */
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"

#include "game/framework/core/identifiers/data_context_identifiers.h"

namespace game::screens::rewards {

using framework::core::identifiers::DataContextIdentifiers;

rewards::GenericRewardReferences* RewardDataControllerBase::GenericRewardReferences() {
    if (genericRewardReferences_.Get() == nullptr) {
        // A failed lookup is not cached, so the next call tries again.
        if (auto* found = GetComponent<rewards::GenericRewardReferences>()) genericRewardReferences_ = *found;
    }
    return genericRewardReferences_.Get();
}

void RewardDataControllerBase::LoadContent() {
    rewards::RewardType rewardType{};
    if (!DataContext()->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), rewardType)) return;
    // Must come before the shared parts are touched, or a controller of another kind would switch
    // the page.
    if (rewardType != RewardType()) return;
    if (!ExtraStateLoadedRequirements()) return;
    auto* references = GenericRewardReferences();
    if (references != nullptr) {
        if (engine::SceneObject* particles = references->ParticleRoot()) particles->SetActive(true);
        engine::SceneObject* page = contentPage.Get();
        if (auto* pages = references->ContentPageRoot(); pages != nullptr && page != nullptr) pages->SetPage(*page);
    }
    // Runs even when the shared references are missing.
    StateLoaded();
}

void RewardDataControllerBase::OkButtonClicked() {
    auto* references = GenericRewardReferences();
    if (references == nullptr) return;
    if (shell::popups::PopupDialog* dialog = references->PopupDialog()) dialog->BackgroundClicked();
}

void RewardDataControllerBase::SceneDisabled() {
    auto* references = GenericRewardReferences();
    if (references == nullptr) return;
    if (engine::SceneObject* particles = references->ParticleRoot()) particles->SetActive(false);
    // The next opening starts with no page chosen.
    if (auto* pages = references->ContentPageRoot()) pages->SetToStartPage();
}

}  // namespace game::screens::rewards

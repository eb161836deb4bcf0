#pragma once
// SeasonPassDetailsDataController: the season pass details popup
// (SEASON_PASS_DETAILS), one scene of five windows of which the context's
// WINDOW shows one: the tier unlocked (closing itself after a while unless
// a transition runs), the tier skip for coins, the premium summary selling
// the pass, a reward's bonus wheel, and the cards of a claimed pack.
//
// - Without a window, or a wheel without its claim reference, the popup
//   logs and closes.
// - The premium purchase starts once per display, and only for a shop item
//   with an identifier; the shop refresh that ends it closes the popup. The
//   wait ends with the display too, so a later refresh closes nothing.
// - The wheel spins to the segment the server chose; with an index outside
//   its segments it does not spin, unfreezes the top bar and offers to
//   close. A failed claim unfreezes the top bar and lets the user try again.
// - A full inventory or an empty card list replace the popup by their error
//   popup. A click anywhere flies the claimed cards to the top bar.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/rewards/records/reward_spinner_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::views::cards {
class InventoryCardBase;
class InventoryCardObjectPools;
}  // namespace game::views::cards
namespace game::views::season_pass {
class SeasonPassEmblemWidget;
}
namespace game::views::spin_wheel::DailySpin {
class RewardSpinner;
}

namespace game::screens::rewards {

class SeasonPassDetailsDataController final : public framework::core::controllers::DataController {
public:
    using SeasonPassDetailsWindow = screens::rewards_shop_inventory::SeasonPassDetailsWindow;
    using Config = client_data::rewards::records::SeasonPassConfigDataContainer;
    using Summaries = client_data::rewards::records::SeasonPassRewardSummaryDataContainer::Summaries;
    using RewardDataContainer = client_data::rewards::records::RewardDataContainer;
    using Segment = client_data::rewards::records::RewardSpinnerDataContainer::Segment;
    using ShopItem = client_data::shop::ShopItemDataContainer;
    using CardList = client_data::inventory::InventoryRequests::CardList;
    using CardView = views::cards::InventoryCardBase;

    static constexpr double AUTO_CLOSE_TIER_UNLOCKED_POPUP_DELAY = 2.25;
    static constexpr const char* MISSING_WINDOW_ERROR = "Tried to open SeasonPassDetails without specifying window!";
    static constexpr const char* MISSING_CLAIM_REFERENCE_ERROR =
        "Tried to open SeasonPassDetails:BonusWheel without specifying claim reference!";
    static constexpr const char* SPIN_TERM = "missions/spin_wheel";
    static constexpr const char* CLOSE_TERM = "general/close";
    static constexpr const char* FLASH_FLAG = "Flash";
    static constexpr const char* NOT_ENOUGH_SPACE_TITLE_TERM = "error/header/not_enough_space";
    static constexpr const char* NOT_ENOUGH_SPACE_TEXT_TERM = "error/content/sell_cards";
    static constexpr const char* ERROR_TITLE_TERM = "error/header/something_went_wrong";
    static constexpr const char* ERROR_TEXT_TERM = "error/content/please_try_again";

    // Scene data: the windows.
    engine::Handle<engine::SceneObject> tierUnlockedWindowContainer;
    engine::Handle<engine::SceneObject> tierSkipWindowContainer;
    engine::Handle<engine::SceneObject> rewardSummaryWindowContainer;
    engine::Handle<engine::SceneObject> rewardWheelWindowContainer;
    engine::Handle<engine::SceneObject> rewardClaimWindowContainer;
    // Tier skip.
    engine::Handle<engine::TextLabel> tierSkipHeaderText;
    engine::Handle<engine::TextLabel> tierSkipInfoText;
    engine::Handle<toolkit::gradient::GradientEffect> tierSkipBackgroundGradient;
    engine::Handle<engine::Image> confirmSkipTierButtonImage;
    engine::Handle<engine::TextLabel> confirmSkipTierButtonText;
    // Tier unlocked.
    engine::Handle<engine::TextLabel> tierUnlockedText;
    engine::Handle<toolkit::gradient::GradientEffect> tierUnlockedBackgroundGradient;
    // Summary.
    engine::Handle<views::season_pass::SeasonPassEmblemWidget> seasonPassEmblem;
    engine::Handle<engine::TextLabel> rewardSummaryHeaderText;
    engine::Handle<toolkit::gradient::GradientEffect> rewardSummaryBackgroundGradient;
    engine::Handle<toolkit::gradient::GradientEffect> buySeasonPassBigButtonGradient;
    engine::Handle<engine::Image> buySeasonPassButtonImage;
    engine::Handle<engine::TextLabel> buySeasonPassBigButtonText;
    engine::Handle<engine::TextLabel> buySeasonPassButtonText;
    engine::Handle<engine::Image> closeButtonImage;
    engine::Handle<engine::SceneObject> summaryTemplate;
    engine::Handle<engine::SceneObject> summaryRoot;
    // Wheel.
    engine::Handle<engine::TextLabel> rewardWheelHeaderText;
    engine::Handle<engine::TextLabel> rewardWheelInfoText;
    engine::Handle<toolkit::gradient::GradientEffect> rewardWheelBackgroundGradient;
    engine::Handle<engine::Image> spinRewardWheelButtonImage;
    engine::Handle<views::spin_wheel::DailySpin::RewardSpinner> rewardSpinner;
    engine::Handle<engine::TextLabel> spinRewardWheelButtonText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> spinRewardWheelButton;
    engine::Handle<engine::TextLabel> youWonText;
    engine::Handle<engine::TextLabel> winningsAmountText;
    engine::Handle<engine::Animator> spinRewardWheelAnimator;
    std::string rewardAnimationTrigger = "Reward";
    // Reward claim.
    engine::Handle<engine::Button> clickAnywhereButton;
    engine::Handle<engine::Animator> claimEffectAnimator;
    engine::Handle<engine::SceneObject> cardStackContainer;
    engine::Handle<engine::TextLabel> cardDescriptionText;
    engine::Handle<views::cards::InventoryCardObjectPools> bigCardObjectPools;

    void PurchaseSkipTier();
    void PurchaseSeasonPassPremium();
    void PremiumPurchaseFinished();
    void BonusWheelSpinFinished(const Segment& reward);
    void SetupPackAndCards(const CardList& cardList);

    // The window shown, none before a set-up.
    bool IsWindowShown(SeasonPassDetailsWindow window) const;
    // The claimed cards' views, the first card last.
    std::vector<CardView*> InventoryCards() const;
    bool TriedToPurchasePremium() const noexcept { return triedToPurchasePremium; }

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    engine::SceneObject* WindowContainer(SeasonPassDetailsWindow window) const;
    void DisableWindows();
    void EnableWindow(SeasonPassDetailsWindow window);
    void SetupTierUnlockedWindow(const Config& config);
    void SetupTierSkipWindow(const Config& config);
    void SetupSeasonPassRewardSummaryWindow(const Config& config, const Summaries& summaries, const ShopItem& shopItem);
    void SetupBonusWheelWindow(const Config& config, const RewardDataContainer& spinnerReward);
    void SetupClaimRewardWindow();
    void Spin();
    // The wheel is done (or cannot spin): the button closes the popup.
    void OfferClose();
    void ClaimClicked();
    void ClosePopup();
    void StopWaitingForPurchase();

    toolkit::pools::ObjectPool seasonPassRewardSummaryObjectPool;
    std::vector<engine::Handle<CardView>> inventoryCards;
    bool triedToPurchasePremium = false;
    client_data::rewards::records::ClaimReferenceDataContainer spinnerClaimReference_;
    std::vector<Segment> wheelSegments_;
    std::uint64_t loadNumber_ = 0;
};

}  // namespace game::screens::rewards

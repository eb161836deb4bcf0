#pragma once
// The season-pass views: the entry widget with its emblem and main progress
// bar, the level badge, a reward-summary row, and one tier row per level
// with its two reward boxes. Every view is coloured from the season's colour
// table (game/toolkit/styling/color_table_extensions.h) and rewrites what it
// shows on each set-up; a widget the scene leaves out is skipped.
//
// - The main bar's maximum is the first level's need; a track without
//   levels keeps the maximum it had and hides both badges. The football
//   marks a track whose achieved level is below tier 1, which includes a
//   track with no level reached.
// - A reward box acts on its reward's state at the time of the tap, so a
//   new set-up changes what the next tap does. It destroys and re-creates
//   its card views on every set-up; SMALL rewards take the medium layout.
// - A reward box without pack or wheel hides itself; one set up again with
//   either shows itself again.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/records/level_data_container.h"
#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/spin_wheel/daily_spin.h"

namespace game::views::season_pass {

using client_data::rewards::records::ClaimReferenceDataContainer;
using client_data::rewards::records::LevelDataContainer;
using client_data::rewards::records::RewardDataContainer;
using client_data::rewards::records::SeasonPassConfigDataContainer;
using client_data::rewards::records::SeasonPassDataContainer;
using client_data::rewards::records::SeasonPassSingleRewardSummaryDataContainer;
using TemplateType = ::game::shell::references::TemplateType;

// The term of the reset timer's text, with the time left inserted.
inline constexpr const char* RESETS_IN_TIME_TERM = "season_pass/resets_in_time";

class SeasonPassEmblemWidget final : public engine::CopyableComponent<SeasonPassEmblemWidget> {
public:
    engine::Handle<toolkit::gradient::GradientEffect> backplate;
    engine::Handle<toolkit::gradient::GradientEffect> borders;
    engine::Handle<toolkit::gradient::GradientEffect> accent;
    engine::Handle<engine::TextLabel> numberText;
    engine::Handle<engine::Image> emblemImage;
    engine::Handle<engine::GroupVisibility> groupAlpha;

    void Setup(const SeasonPassConfigDataContainer& config);
    engine::GroupVisibility* GroupAlpha() const noexcept { return groupAlpha.Get(); }
};

class SeasonPassTierLevel final : public engine::CopyableComponent<SeasonPassTierLevel> {
public:
    engine::Handle<engine::Image> outerBorderLeft;
    engine::Handle<engine::Image> outerBorderRight;
    engine::Handle<engine::Image> innerBorderLeft;
    engine::Handle<engine::Image> innerBorderRight;
    engine::Handle<engine::Image> fillLeft;
    engine::Handle<engine::Image> fillRight;
    engine::Handle<engine::TextLabel> levelText;

    // Left parts take the end colours, right parts the start colours.
    void Setup(const LevelDataContainer& level, const SeasonPassConfigDataContainer& config);
};

class SeasonPassMainProgressBar final : public engine::CopyableComponent<SeasonPassMainProgressBar> {
public:
    static constexpr float FADED_ALPHA = 0.1F;

    engine::Handle<toolkit::progress::ProgressBarSegmented> progressBar;
    engine::Handle<SeasonPassTierLevel> currentLevel;
    engine::Handle<SeasonPassTierLevel> nextLevel;
    engine::Handle<engine::GroupVisibility> groupAlpha;
    engine::Handle<toolkit::timer_display::TimerDisplay> resetTimer;
    engine::Handle<engine::SceneObject> football;

    void Setup(const SeasonPassDataContainer& seasonPass);
};

class SeasonPassButtonWidget final : public engine::CopyableComponent<SeasonPassButtonWidget> {
public:
    engine::Handle<SeasonPassEmblemWidget> emblemWidget;
    engine::Handle<engine::TextLabel> seasonPassText;
    engine::Handle<engine::TextLabel> claimText;
    engine::Handle<SeasonPassMainProgressBar> mainProgressBar;
    engine::Handle<engine::SceneObject> claimContainer;

    void Refresh(const SeasonPassDataContainer& seasonPass);
};

class SeasonPassRewardSummaryObject final : public engine::CopyableComponent<SeasonPassRewardSummaryObject> {
public:
    using RewardType = SeasonPassSingleRewardSummaryDataContainer::SeasonPassRewardType;

    engine::Handle<engine::SceneObject> cashContainer;
    engine::Handle<engine::SceneObject> coinsContainer;
    engine::Handle<engine::SceneObject> boostersContainer;
    engine::Handle<engine::SceneObject> matchCardsContainer;
    engine::Handle<engine::SceneObject> trainingCardsContainer;
    engine::Handle<engine::SceneObject> specialAbilityCardsContainer;
    engine::Handle<engine::SceneObject> wheelSpinsContainer;
    engine::Handle<engine::TextLabel> amountText;
    engine::Handle<toolkit::gradient::GradientEffect> background;
    engine::Handle<toolkit::gradient::GradientEffect> border;

    void Setup(const SeasonPassSingleRewardSummaryDataContainer& summary, const SeasonPassConfigDataContainer& config);
};

class SeasonPassTierRewardContainer final : public engine::CopyableComponent<SeasonPassTierRewardContainer> {
public:
    using RewardState = RewardDataContainer::RewardState;
    using ClaimCallback = std::function<void(const ClaimReferenceDataContainer& claimReference)>;
    using Callback = std::function<void()>;

    static constexpr float SMALL_TEMPLATE_OFFSET = -100.0F;
    static constexpr float DEFAULT_TEMPLATE_OFFSET = -120.0F;
    // The box animator's flag and trigger.
    static constexpr const char* CLAIMED_FLAG = "Claimed";
    static constexpr const char* CLAIM_TRIGGER = "Claim";

    engine::Handle<engine::LayoutSize> layoutEmpty;
    engine::Handle<engine::LayoutSize> layoutSmall;
    engine::Handle<engine::LayoutSize> layoutMedium;
    engine::Handle<engine::LayoutSize> layoutLarge;
    engine::Handle<toolkit::gradient::GradientEffect> fill;
    engine::Handle<engine::Image> lockIcon;
    engine::Handle<engine::Image> claimedIcon;
    engine::Handle<engine::LayoutRect> contentRoot;
    engine::Handle<spin_wheel::DailySpin::RewardSpinner> rewardSpinner;
    engine::Handle<engine::SceneObject> claimIconObject;
    engine::Handle<engine::TextLabel> claimText;
    engine::Handle<engine::SceneObject> claimBackdropObject;
    engine::Handle<engine::SceneObject> claimShineObject;
    engine::Handle<engine::SceneObject> cardAmountWrapper;
    engine::Handle<engine::TextLabel> cardAmountText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> claimButton;
    engine::Handle<engine::Animator> boxAnimator;

    SeasonPassTierRewardContainer() = default;
    // A copy has the scene data, no state and no cards.
    SeasonPassTierRewardContainer(const SeasonPassTierRewardContainer& other);

    void Setup(const RewardDataContainer& reward, const SeasonPassConfigDataContainer& config,
               ClaimCallback claimCallback, Callback playMatchesCallback, Callback getPremiumCallback);
    void SetupVisuals(const RewardDataContainer& reward, const SeasonPassConfigDataContainer& config);
    void SetupCards(const client_data::inventory::CardPackDataContainer& pack, TemplateType templateSize);
    void ResetCards();

    RewardState CurrentState() const noexcept { return currentState; }
    const std::vector<engine::Handle<cards::InventoryCardBase>>& InventoryCards() const noexcept {
        return inventoryCards;
    }

protected:
    void OnEnabled() override;

private:
    void OnClaimClicked();
    cards::InventoryCardBase* CreateCard(cards::InventoryCardType kind, TemplateType templateSize);

    RewardState currentState = RewardState::CLAIMABLE;
    std::vector<engine::Handle<cards::InventoryCardBase>> inventoryCards;
    ClaimReferenceDataContainer claimReference_;
    ClaimCallback claimCallback_;
    Callback playMatchesCallback_;
    Callback getPremiumCallback_;
};

class SeasonPassTier final : public engine::CopyableComponent<SeasonPassTier> {
public:
    using ClaimCallback = SeasonPassTierRewardContainer::ClaimCallback;
    using Callback = SeasonPassTierRewardContainer::Callback;

    engine::Handle<engine::Image> fadeBackground;
    engine::Handle<SeasonPassTierRewardContainer> leftContainer;
    engine::Handle<SeasonPassTierRewardContainer> rightContainer;
    engine::Handle<SeasonPassTierLevel> levelBadge;

    // The pass reward goes left, the free reward right (without the
    // get-premium callback); a wheel reward claims through
    // rewardSpinnerCallback.
    void Setup(const LevelDataContainer& level, const SeasonPassConfigDataContainer& config, bool showFadeBackground,
               const ClaimCallback& rewardClaimCallback, const ClaimCallback& rewardSpinnerCallback,
               const Callback& playMatchesCallback, const Callback& getPremiumCallback);

    std::int32_t Level() const noexcept { return level_; }

private:
    std::int32_t level_ = 0;
};

}  // namespace game::views::season_pass

#pragma once
// SeasonPassDataController: the season pass screen (SEASON_PASS). A header
// with the pass emblem, the time left, the main progress and the premium
// button; the tiers from the highest down, each claiming its rewards here
// and opening the details popup for wheels and the premium summary; the
// daily (resetting) reward with its wheel; and a line at the newest
// unlocked tier that slides up to it when tiers were reached since the
// last visit (the tier it was last shown at is kept as a preference, which
// a logout removes).
//
// - The first load places the line once the tiers are laid out: at the next
//   size change of the scroll content, or after the next layout pass when
//   the size stayed (a later visit with as many tiers). Later loads place
//   it at once.
// - The line's close runs as a global timed action holding a checked
//   handle, so a screen left meanwhile is not touched.
// - A claim without a pack logs and reloads; one with a pack continues in
//   the details popup, which leaves this screen as it is.
// - A failed load keeps what was shown.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::toolkit::basics {
class SizeChangeDetector;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::scroll {
class ScrollView;
class VKDTargetScroll;
}  // namespace game::toolkit::scroll
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::season_pass {
class SeasonPassEmblemWidget;
class SeasonPassMainProgressBar;
class SeasonPassTier;
class SeasonPassTierRewardContainer;
}  // namespace game::views::season_pass
namespace game::views::spin_wheel::DailySpin {
class RewardSpinner;
}

namespace game::screens::rewards {

class SeasonPassDataController final : public framework::core::controllers::DataController {
public:
    using ClaimReference = client_data::rewards::records::ClaimReferenceDataContainer;
    using SeasonPassDataContainer = client_data::rewards::records::SeasonPassDataContainer;
    using Tier = views::season_pass::SeasonPassTier;

    static constexpr float SCROLL_CONTAINER_ANIMATION_OFFSET_MIN = 100.0F;
    static constexpr float SCROLL_CONTAINER_ANIMATION_OFFSET_MAX = 500.0F;
    static constexpr float EMBLEM_CONTAINER_HEIGHT_MIN = 50.0F;
    static constexpr float EMBLEM_CONTAINER_HEIGHT_MAX = 376.0F;
    static constexpr double OPEN_TIER_UNLOCKED_POPUP_DELAY = 2.0;
    static constexpr double CLOSE_ANIMATION_ADDITIONAL_DELAY = 2.15;
    // Seconds the line takes to slide to the newest tier.
    static constexpr float TIER_LINE_ANIMATION_DURATION = 0.3F;
    static constexpr const char* ENDS_IN_TIME_TERM = "season_pass/ends_in_time";
    static constexpr const char* DAILY_BONUS_INFO_TERM = "season_pass/rewards/daily_bonus_info";

    // Scene data.
    engine::Handle<views::season_pass::SeasonPassEmblemWidget> seasonPassEmblem;
    engine::Handle<engine::LayoutSize> seasonPassEmblemContainer;
    engine::Handle<engine::TextLabel> seasonPassHeader;
    engine::Handle<engine::TextLabel> playMatchesText;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<views::season_pass::SeasonPassMainProgressBar> progressBar;
    engine::Handle<engine::Image> topBackground;
    engine::Handle<toolkit::scroll::VKDTargetScroll> targetScroll;
    engine::Handle<toolkit::scroll::ScrollView> scrollView;
    // On the scroll content.
    engine::Handle<toolkit::basics::SizeChangeDetector> contentSizeChangeDetector;
    engine::Handle<engine::LayoutRect> tierLine;
    engine::Handle<engine::Animator> tierLineAnimator;
    std::string openAnimTrigger = "Open";
    std::string closeAnimTrigger = "Close";
    engine::Handle<toolkit::gradient::GradientEffect> topGradient;
    engine::Handle<toolkit::gradient::GradientEffect> bottomGradient;
    engine::Handle<views::season_pass::SeasonPassTierRewardContainer> repeatableDailyReward;
    engine::Handle<engine::SceneObject> dailyRewardToolTip;
    engine::Handle<engine::TextLabel> dailyRewardToolTipText;
    engine::Handle<views::spin_wheel::DailySpin::RewardSpinner> dailyRewardSpinner;
    engine::Handle<engine::Image> dailyRewardFadeImage;
    engine::Handle<toolkit::timer_display::TimerDisplay> dailyRewardResetTimer;
    engine::Handle<engine::SceneObject> tierTemplate;
    engine::Handle<engine::SceneObject> tierRoot;
    engine::Handle<toolkit::gradient::GradientEffect> premiumGradientFill;
    engine::Handle<toolkit::gradient::GradientEffect> premiumGradientBorder;
    engine::Handle<engine::TextLabel> premiumText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> premiumButton;
    engine::Handle<engine::SceneObject> premiumActivateTip;
    engine::Handle<engine::TextLabel> freeText;

    void Refresh();
    void ClaimReward(const ClaimReference& rewardClaimReference, std::int32_t level);
    void OpenTierUnlocked();
    void OpenSkipTierPrompt();
    void OpenRewardSummary();
    void OpenRewardSpinner(const ClaimReference& claimRef);
    void UpdateCurrentTier(engine::Handle<Tier> currentLevel, engine::Handle<Tier> nextLevel, bool notAtMax);

    // The header follows the content's offset (see the constants).
    void OnScroll();

    const std::string& CurrentTrackIdentifier() const noexcept { return currentTrackIdentifier; }
    bool IsFirstLoad() const noexcept { return isFirstLoad; }
    // The tier widgets shown, from the top.
    std::vector<Tier*> Tiers() const;

protected:
    void OnWake() override;
    void OnDestroyed() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void Setup(const SeasonPassDataContainer& seasonPass);
    void SetupDailyReward(const SeasonPassDataContainer& seasonPass);
    // Runs the first load's placing once: at the content's size change or
    // after the layout pass, whichever comes first.
    void PlaceWhenLaidOut(engine::Handle<Tier> currentLevel, engine::Handle<Tier> nextLevel, bool notAtMax);
    void PlaceTierLine(engine::Handle<Tier> currentLevel, engine::Handle<Tier> nextLevel, bool notAtMax);
    void SlideTierLine(engine::Handle<Tier> nextLevel);
    float TierLineY(const Tier& tier) const;
    engine::Routine TierLineAnimation(float startPosition, float endPosition);
    void OnLogOut();
    void OpenDetails(std::int32_t window, const ClaimReference* claimRef);

    toolkit::pools::ObjectPool tierObjectPool;
    std::string currentTrackIdentifier;
    bool isFirstLoad = true;
    std::uint64_t loadNumber_ = 0;
    // The first load's pending placing, dropped by the next load.
    std::uint64_t pendingPlacement_ = 0;
    std::uint64_t sizeChangeToken_ = 0;
    engine::RoutineHandle lineAnimation_;
    std::uint64_t scrollFinishedToken_ = 0;
};

}  // namespace game::screens::rewards

#pragma once
// The mission panel of the manager-level screen.
//
// ManagerMissionTypeContainer: the header of one mission set: its name and,
// when the set expires, a countdown.
//
// ManagerMissionController: one mission card: title, description, rewards,
// progress bars and one action: claim the reward, or go to the screen where
// the mission is done; a card of a set that can refresh is swiped to its
// refresh page (page 0) to ask for another mission and slides back to its
// resting page (page 2). The screen sends the claim and refresh requests
// through the callbacks it hands over.
//
// MissionProgressBar: one segment of a mission's progress.
//
// MissionRoot: the panel, slid open and closed over the track list.
//
// Cards are pooled; every Refresh rewrites what the card shows. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/records/reward_track_activation_set_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/animation/tweener.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_scroll_conflict_manager.h"
#include "game/toolkit/shapes/mirror_effect.h"
#include "game/toolkit/styling/color_styler.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/manager_level/manager_level_widget.h"

namespace game::views::manager_level {

using RewardTrackDataContainer = client_data::rewards::records::RewardTrackDataContainer;
using RewardTrackActivationSetDataContainer = client_data::rewards::records::RewardTrackActivationSetDataContainer;
using MissionCallback = std::function<void(const RewardTrackDataContainer& mission)>;

class MissionProgressBar final : public engine::CopyableComponent<MissionProgressBar> {
public:
    static constexpr float DISABLED_ALPHA_BACKGROUND = 0.2F;

    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Image> background;

    // Clamped to 0..1; the background is opaque only for a full bar.
    void SetupProgress(float progress);
};

class ManagerMissionTypeContainer final : public engine::CopyableComponent<ManagerMissionTypeContainer> {
public:
    engine::Handle<engine::TextLabel> titleText;
    engine::Handle<toolkit::timer_display::TimerDisplay> missionTimer;

    void Initialize(const RewardTrackActivationSetDataContainer& missionsData);

protected:
    void OnDisabled() override;
};

class ManagerMissionController final : public engine::CopyableComponent<ManagerMissionController> {
public:
    // The content's offset at which the reveal panel starts to show.
    static constexpr float START_OFFSET = 1034.0F;
    static constexpr int REFRESH_PAGE = 0;
    static constexpr int RESTING_PAGE = 2;
    // More steps than this show as one bar.
    static constexpr std::int32_t MAX_STEP_BARS = 4;

    // Scene data.
    engine::Handle<engine::GroupVisibility> canvasGroup;
    engine::Handle<toolkit::scroll::ScrollView> scroll;
    engine::Handle<toolkit::scroll::VKDScrollConflictManager> scrollConflictManager;
    engine::Handle<toolkit::scroll::ScrollSnap> scrollSnap;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> refreshButton;
    engine::Handle<toolkit::styling::ColorStyler> colorStyler;
    engine::Handle<engine::SceneObject> claimGlow;
    engine::Handle<engine::SceneObject> xpRewardContainer;
    engine::Handle<engine::SceneObject> coinRewardContainer;
    engine::Handle<engine::SceneObject> cashRewardContainer;
    engine::Handle<engine::TextLabel> xpRewardText;
    engine::Handle<engine::TextLabel> coinRewardText;
    engine::Handle<engine::TextLabel> cashRewardText;
    engine::Handle<engine::SceneObject> rewardBoxCompleted;
    engine::Handle<engine::TextLabel> titleText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::SceneObject> completedContainerObject;
    engine::Handle<engine::SceneObject> claimContainerObject;
    // The pool of MissionProgressBar under its own object (the bars' parent).
    engine::Handle<toolkit::pools::ObjectPoolComponent> progressBarObjectPool;

    ManagerMissionController() = default;
    // A copy has the scene data, at rest.
    ManagerMissionController(const ManagerMissionController& other);

    float CurrentOffset() const noexcept { return currentOffset_; }
    // The bars of a mission's progress: one bar of the capped share above
    // MAX_STEP_BARS steps, else one bar a step (one for none), full when done.
    static std::vector<float> BarProgress(std::int32_t maxCount, std::int32_t totalProgress);

    void SetupColor(const ManagerLevelTier& tier);
    // The mission at `missionIndex` of the set; an index outside the set
    // resets the card and logs a WARNING.
    void Refresh(const RewardTrackActivationSetDataContainer& categoryData, std::int32_t missionIndex,
                 MissionCallback claimCallback, MissionCallback refreshCallback);
    void ResetState();
    void SetButtonToClaim(const RewardTrackDataContainer& mission, MissionCallback claimCallback);
    void SetButtonToTransition(const std::string& sceneName, std::int32_t pageNum);

protected:
    void OnWake() override;

private:
    // Follows the card's scroll view from the first call with one set.
    void Listen();
    void ScrollMoved();
    void SnapToRestingPage();
    void SetSwipeLocked(bool locked);
    void ShowRewards(std::int32_t xp, std::int32_t coins, std::int32_t cash);
    void ShowProgress(const RewardTrackDataContainer& mission);

    float currentOffset_ = 0.0F;
    bool listening_ = false;
};

class MissionRoot final : public engine::CopyableComponent<MissionRoot> {
public:
    static constexpr float OPENED_OFFSET = 750.0F;
    static constexpr float CLOSED_OFFSET = 90.0F;

    // Scene data. The tweener's action is OpenTween (bound when the panel wakes).
    engine::Handle<toolkit::shapes::MirrorEffect> arrow;
    framework::utilities::animation::Tweener tweener;
    engine::Handle<toolkit::scroll::ScrollView> scrollRect;
    engine::Handle<toolkit::scroll::ScrollView> managerLevelScrollRect;

    MissionRoot() = default;
    // A copy has the scene data, closed.
    MissionRoot(const MissionRoot& other);

    bool Opened() const noexcept { return opened_; }

    void ResetState();
    void SetStateInstant(bool opened);
    void ToggleOpen();
    void ToggleOpen(bool opened, std::function<void()> onComplete);
    // The panel's x from -CLOSED_OFFSET (0) to -OPENED_OFFSET (1).
    void OpenTween(float value);

protected:
    void OnWake() override;
    void OnEnabled() override;

private:
    void MirrorArrow(bool mirrored);
    void ResetScroll();

    bool opened_ = false;
};

}  // namespace game::views::manager_level

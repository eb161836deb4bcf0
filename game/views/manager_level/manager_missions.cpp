/*
 * Fills the mission cards of the manager-level screen and moves the panel that holds them. Refresh
 * takes one mission of a set, resets the card and then turns on what the mission's state needs: a
 * claim, a completed mark, or rewards with progress bars. The same button claims a finished
 * mission or opens the scene linked to an unfinished one, and swiping the card to its refresh page
 * asks for another mission. MissionRoot keeps the open state and lets its tweener slide the panel
 * between two offsets.
 */
#include "game/views/manager_level/manager_missions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/manager_level/mission_texts.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::manager_level {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using common::logging::Logger;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using toolkit::basics::UiEventExtensions;
using client_data::rewards::records::RewardState;

// Does nothing without a transition manager. A negative page means the scene is opened without
// one.
void OpenScene(SceneType scene, std::int32_t page) {
    const auto transitions = TransitionManager::Instance();
    if (!transitions) return;
    // The training facility gets its page through a data context: page 2 travels that way, while
    // page 0 falls through to the last branch and is passed as an argument.
    if (scene == SceneType::TRAINING_FACILITY && page > 0) {
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), page);
        transitions->TransitionToScene(scene, std::move(context));
    } else if (page < 0) {
        transitions->TransitionToScene(scene);
    } else {
        transitions->TransitionToScene(scene, page);
    }
}

}  // namespace

// ---- MissionProgressBar ----

void MissionProgressBar::SetupProgress(float progress) {
    // std::clamp hands a NaN back unchanged, so it is turned into 0 first.
    const float clamped = std::isnan(progress) ? 0.0F : std::clamp(progress, 0.0F, 1.0F);
    if (engine::Image* image = background.Get()) {
        // The background takes full alpha only for a finished bar; at 0.99 it still has the
        // disabled alpha.
        image->SetColor(image->GetColor().WithAlpha(clamped == 1.0F ? 1.0F : DISABLED_ALPHA_BACKGROUND));
    }
    toolkit::progress::ImageFill::Set(fill.Get(), clamped);
}

// ---- ManagerMissionTypeContainer ----

void ManagerMissionTypeContainer::Initialize(const RewardTrackActivationSetDataContainer& missionsData) {
    SetText(titleText, missionsData.TranslatedName());
    toolkit::timer_display::TimerDisplay* timer = missionTimer.Get();
    if (timer == nullptr) return;
    // Set both ways, so a container reused for a set without an end hides the timer of the set
    // before.
    timer->Object().SetActive(missionsData.HasExpirationTime());
    // The set's end is on the device clock; the timer counts on the server's.
    if (missionsData.HasExpirationTime()) {
        timer->StartTimer(network::core::time::ServerTime::ToServerUtc(missionsData.ExpirationTime()));
    }
}

// Initialize is what starts the timer, so a container that was disabled needs another call to
// count again.
void ManagerMissionTypeContainer::OnDisabled() {
    if (toolkit::timer_display::TimerDisplay* timer = missionTimer.Get()) timer->StopTimer();
}

// ---- ManagerMissionController ----

ManagerMissionController::ManagerMissionController(const ManagerMissionController& other)
    : CopyableComponent(other),
      canvasGroup(other.canvasGroup),
      scroll(other.scroll),
      scrollConflictManager(other.scrollConflictManager),
      scrollSnap(other.scrollSnap),
      claimButton(other.claimButton),
      refreshButton(other.refreshButton),
      colorStyler(other.colorStyler),
      claimGlow(other.claimGlow),
      xpRewardContainer(other.xpRewardContainer),
      coinRewardContainer(other.coinRewardContainer),
      cashRewardContainer(other.cashRewardContainer),
      xpRewardText(other.xpRewardText),
      coinRewardText(other.coinRewardText),
      cashRewardText(other.cashRewardText),
      rewardBoxCompleted(other.rewardBoxCompleted),
      titleText(other.titleText),
      descriptionText(other.descriptionText),
      completedContainerObject(other.completedContainerObject),
      claimContainerObject(other.claimContainerObject),
      progressBarObjectPool(other.progressBarObjectPool) {}

void ManagerMissionController::OnWake() { Listen(); }

// Called on wake and again from Refresh, and the flag keeps the second call from adding a second
// listener. The copy constructor does not carry the flag over, so a copied controller subscribes
// for itself.
void ManagerMissionController::Listen() {
    if (listening_) return;
    if (toolkit::scroll::ScrollView* view = scroll.Get()) {
        // Set only once a scroll view is there; without one, a later call tries again.
        listening_ = true;
        view->OnValueChanged.Add(*this, [this](engine::Vector2) { ScrollMoved(); });
    }
}

// Fades the group in as the content moves to the right, measured against the group's own width.
void ManagerMissionController::ScrollMoved() {
    engine::GroupVisibility* group = canvasGroup.Get();
    const toolkit::scroll::ScrollView* view = scroll.Get();
    const engine::LayoutRect* content = view != nullptr ? view->content.Get() : nullptr;
    const engine::LayoutRect* reveal = group != nullptr ? group->GetComponent<engine::LayoutRect>() : nullptr;
    // The width is the divisor below, so a group that has no size yet is left alone.
    if (content == nullptr || reveal == nullptr || reveal->Width() <= 0.0F) return;
    const float width = reveal->Width();
    // The content's lower-left x in the viewport, from its anchored position
    // (the layout pass may not have run since the move).
    const engine::LayoutRect* viewport = content->ParentLayout();
    // Without a parent the anchor adds nothing and the position and pivot alone give the edge.
    const float parentWidth = viewport != nullptr ? viewport->Width() : 0.0F;
    const float lowerLeft =
        content->AnchorMin().x * parentWidth + content->AnchoredPosition().x - content->Pivot().x * content->Width();
    // With a width of 200 the opacity is 0 while the edge plus START_OFFSET is at most 200, 0.5 at
    // 300 and 1 from 400 on.
    currentOffset_ = std::clamp((lowerLeft + START_OFFSET - width) / width, 0.0F, 1.0F);
    group->SetOpacity(currentOffset_);
}

// Refresh puts the claim theme over this one when a mission can be claimed, so a call after
// Refresh would paint over it. ResetState does not touch the theme.
void ManagerMissionController::SetupColor(const ManagerLevelTier& tier) {
    if (toolkit::styling::ColorStyler* styler = colorStyler.Get()) styler->ApplyTheme(tier);
}

void ManagerMissionController::SnapToRestingPage() {
    if (toolkit::scroll::ScrollSnap* snap = scrollSnap.Get()) {
        snap->SetTarget(RESTING_PAGE, false);
        snap->SnapToTarget(false);
    }
}

void ManagerMissionController::SetSwipeLocked(bool locked) {
    if (toolkit::scroll::VKDScrollConflictManager* conflicts = scrollConflictManager.Get()) {
        conflicts->DisableThisScroll = locked;
    }
}

// An index outside the set, or a set without tracks, is logged and leaves the card reset.
// Otherwise the order is: listeners and texts, reset, then the parts of the mission's state.
void ManagerMissionController::Refresh(const RewardTrackActivationSetDataContainer& categoryData,
                                       std::int32_t missionIndex, MissionCallback claimCallback,
                                       MissionCallback refreshCallback) {
    const auto& tracks = categoryData.RewardTracks();
    if (!tracks || missionIndex < 0 || static_cast<std::size_t>(missionIndex) >= tracks->size()) {
        Logger::LogWarning("Manager Mission - No mission {0} in a set of {1}", missionIndex,
                           tracks ? tracks->size() : 0);
        ResetState();
        return;
    }
    // A copy, because the listeners below keep the mission after this call has returned.
    const RewardTrackDataContainer mission = (*tracks)[static_cast<std::size_t>(missionIndex)];
    Listen();
    SnapToRestingPage();
    if (toolkit::scroll::ScrollSnap* snap = scrollSnap.Get()) {
        UiEventExtensions::RefreshListener(snap->OnSnappedToIndex, [this, mission, refreshCallback](int index) {
            // Other pages are ignored. After the callback the card goes back to its resting page,
            // ready for another swipe.
            if (index != REFRESH_PAGE) return;
            if (refreshCallback) refreshCallback(mission);
            SnapToRestingPage();
        });
    }
    if (toolkit::buttons::PressReleasableAnimatedButton* button = refreshButton.Get()) {
        UiEventExtensions::RefreshListener(button->buttonCallback, [mission, refreshCallback] {
            if (refreshCallback) refreshCallback(mission);
        });
    }
    SetText(titleText, mission.Name());
    SetText(descriptionText, MissionDescription(mission));
    // Has to come before the switch, which for the most part only turns things on. Run after it,
    // this would disable the button and hide the rewards again.
    ResetState();

    // The first level's rewards; a mission without levels gives nothing.
    std::int32_t xp = 0;
    std::int32_t coins = 0;
    std::int32_t cash = 0;
    if (!mission.AllLevels().empty()) {
        for (const auto& reward : mission.AllLevels().front().Rewards()) {
            // Takes the first positive amount of each kind, not the sum: rewards of 0, 5 and 20
            // coins show 5.
            if (xp == 0 && reward.ManagerExperience() > 0) xp = reward.ManagerExperience();
            if (coins == 0 && reward.Coins() > 0) coins = reward.Coins();
            if (cash == 0 && reward.Cash() > 0) cash = reward.Cash();
        }
    }
    // Written even when the amount is 0; ShowRewards decides whether the container is seen.
    SetText(xpRewardText, std::to_string(xp));
    SetText(coinRewardText, std::to_string(coins));
    SetText(cashRewardText, std::to_string(cash));

    // A state not listed here leaves the card as ResetState made it, with its parts hidden and the
    // swipe free.
    switch (mission.State()) {
        case RewardState::REWARD_AVAILABLE:
            // A reward waiting to be claimed must not be swiped away to the refresh page.
            SetSwipeLocked(true);
            if (toolkit::styling::ColorStyler* styler = colorStyler.Get()) {
                styler->ApplyTheme(toolkit::color::ColorDefinitions::ManagerLevelClaim, engine::Color{},
                                   engine::Color{});
            }
            Show(claimGlow, true);
            ShowRewards(xp, coins, cash);
            Show(claimContainerObject, true);
            SetButtonToClaim(mission, std::move(claimCallback));
            break;
        case RewardState::COMPLETED:
            // A completed mission cannot be exchanged either. Its reward containers stay hidden
            // and the button stays disabled.
            SetSwipeLocked(true);
            Show(rewardBoxCompleted, true);
            Show(completedContainerObject, true);
            break;
        case RewardState::IN_PROGRESS:
            // The button leads to the linked scene only in a set that cannot refresh. In one that
            // can, the button stays disabled and the swipe is left free instead.
            if (!categoryData.CanRefresh()) {
                SetButtonToTransition(mission.LinkedSceneName().value_or(""), mission.LinkedScenePageNumber());
            }
            SetSwipeLocked(!categoryData.CanRefresh());
            ShowRewards(xp, coins, cash);
            ShowProgress(mission);
            break;
    }
}

void ManagerMissionController::ShowRewards(std::int32_t xp, std::int32_t coins, std::int32_t cash) {
    Show(xpRewardContainer, xp > 0);
    Show(coinRewardContainer, coins > 0);
    Show(cashRewardContainer, cash > 0);
}

void ManagerMissionController::ShowProgress(const RewardTrackDataContainer& mission) {
    toolkit::pools::ObjectPoolComponent* component = progressBarObjectPool.Get();
    if (component == nullptr) return;
    component->Object().SetActive(true);
    // The pool may not have been created yet, so it is set up on first use, after its object has
    // been activated.
    if (component->ObjectPool() == nullptr) component->Setup();
    toolkit::pools::ObjectPool* pool = component->ObjectPool();
    if (pool == nullptr) return;
    // Gives back the bars of the mission before, so that the number shown is that of this mission.
    pool->ResetPooledObjects();
    for (const float progress : BarProgress(mission.MaxCount(), mission.TotalProgress())) {
        if (MissionProgressBar* bar = pool->GetPooledObject<MissionProgressBar>()) bar->SetupProgress(progress);
    }
}

// Up to MAX_STEP_BARS there is one bar per step, full or empty: 2 of 3 gives 1, 1, 0. Above that a
// single bar shows the share done, so 25 of 100 would give 0.25, and progress past the goal is cut
// to 1. A count of 0 still gives one bar, which is full once the progress is at least 1.
std::vector<float> ManagerMissionController::BarProgress(std::int32_t maxCount, std::int32_t totalProgress) {
    if (maxCount > MAX_STEP_BARS) {
        return {static_cast<float>(std::min(totalProgress, maxCount)) / static_cast<float>(maxCount)};
    }
    std::vector<float> bars;
    for (std::int32_t i = 0; i < std::max(maxCount, 1); ++i) bars.push_back(i < totalProgress ? 1.0F : 0.0F);
    return bars;
}

// The common starting point of the states: button disabled, optional parts hidden, swipe free.
// Texts, theme and listeners are left as they are.
void ManagerMissionController::ResetState() {
    if (engine::Button* button = claimButton.Get()) button->SetEnabled(false);
    Show(claimGlow, false);
    Show(xpRewardContainer, false);
    Show(coinRewardContainer, false);
    Show(cashRewardContainer, false);
    Show(claimContainerObject, false);
    if (toolkit::pools::ObjectPoolComponent* pool = progressBarObjectPool.Get()) pool->Object().SetActive(false);
    Show(rewardBoxCompleted, false);
    Show(completedContainerObject, false);
    SetSwipeLocked(false);
}

void ManagerMissionController::SetButtonToClaim(const RewardTrackDataContainer& mission,
                                                MissionCallback claimCallback) {
    engine::Button* button = claimButton.Get();
    if (button == nullptr) return;
    // The listener owns its copy of the mission and the callback, so neither has to outlive
    // Refresh. An empty callback makes the click do nothing.
    UiEventExtensions::RefreshListener(button->OnClick(), [mission, claimCallback = std::move(claimCallback)] {
        if (claimCallback) claimCallback(mission);
    });
    // Enabled last, once the button has its claim listener.
    button->SetEnabled(true);
}

void ManagerMissionController::SetButtonToTransition(const std::string& sceneName, std::int32_t pageNum) {
    SceneType scene = SceneType::TEMPLATE;
    // A name that is empty or matches no scene leaves the button disabled, as ResetState set it.
    // TEMPLATE is just the starting value and is not opened from here on a failed lookup.
    if (sceneName.empty() || !SceneHandlingManager::TryGetSceneType(sceneName, scene)) return;
    engine::Button* button = claimButton.Get();
    if (button == nullptr) return;
    UiEventExtensions::RefreshListener(button->OnClick(), [scene, pageNum] { OpenScene(scene, pageNum); });
    button->SetEnabled(true);
}

// ---- MissionRoot ----

MissionRoot::MissionRoot(const MissionRoot& other)
    : CopyableComponent(other),
      arrow(other.arrow),
      tweener(other.tweener),
      scrollRect(other.scrollRect),
      managerLevelScrollRect(other.managerLevelScrollRect) {}

// Binds the tweener to this object. The copy constructor copies the tweener as well, so a copied
// panel must set the owner and the listener again to move itself and not its source.
void MissionRoot::OnWake() {
    tweener.owner = engine::Handle<engine::Component>(*this);
    tweener.TweenAction().ReplaceSlotListener([this](float value) { OpenTween(value); });
}

void MissionRoot::OnEnabled() { tweener.Initiate(1.0F); }

// Maps 0 to -CLOSED_OFFSET and 1 to -OPENED_OFFSET, with 0.5 halfway between. The height of the
// panel is kept, and a NaN counts as closed.
void MissionRoot::OpenTween(float value) {
    const float clamped = std::isnan(value) ? 0.0F : std::clamp(value, 0.0F, 1.0F);
    engine::LayoutRect& rect = engine::LayoutRect::On(Object());
    const engine::Vector2 position = rect.AnchoredPosition();
    rect.SetAnchoredPosition({-(CLOSED_OFFSET + (OPENED_OFFSET - CLOSED_OFFSET) * clamped), position.y});
}

// The arrow is mirrored while the panel is closed, so callers pass the opposite of the open state.
void MissionRoot::MirrorArrow(bool mirrored) {
    if (toolkit::shapes::MirrorEffect* effect = arrow.Get()) effect->SetHorizontal(mirrored);
}

void MissionRoot::ResetScroll() {
    toolkit::scroll::ScrollView* view = scrollRect.Get();
    if (engine::LayoutRect* content = view != nullptr ? view->content.Get() : nullptr) {
        content->SetAnchoredPosition({0.0F, 0.0F});
    }
}

// Has the same effect as SetStateInstant(false).
void MissionRoot::ResetState() {
    opened_ = false;
    MirrorArrow(true);
    tweener.Set(0.0F);
    ResetScroll();
}

// Jumps to the state without a run of the tween and puts the list back to its start, which
// ToggleOpen does not do.
void MissionRoot::SetStateInstant(bool opened) {
    opened_ = opened;
    MirrorArrow(!opened);
    tweener.Set(opened ? 1.0F : 0.0F);
    ResetScroll();
}

void MissionRoot::ToggleOpen() { ToggleOpen(!opened_, nullptr); }

void MissionRoot::ToggleOpen(bool opened, std::function<void()> onComplete) {
    // Already in that state, or on the way to it: no new tween starts, but the callback still
    // runs, at once, so a caller can rely on it.
    if (opened_ == opened) {
        if (onComplete) onComplete();
        return;
    }
    // Stops the level list first, so that it does not go on gliding while the panel moves.
    if (toolkit::scroll::ScrollView* main = managerLevelScrollRect.Get()) main->StopMovement();
    // Changed at the start of the tween and not at its end, so a second toggle during the move
    // turns the panel back.
    opened_ = opened;
    MirrorArrow(!opened);
    tweener.Run(opened ? 1.0F : 0.0F, std::move(onComplete));
}

}  // namespace game::views::manager_level

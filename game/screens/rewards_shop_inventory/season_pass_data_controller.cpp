/*
 * Turns a loaded season pass into the screen's header, tier list, daily reward and tier line.
 * Refresh requests the data and hands only the newest answer to Setup, which refills the pooled
 * tiers and picks two of them: the tier the line starts at and the one it should reach. Both
 * travel as handles through UpdateCurrentTier to PlaceTierLine, which runs at the end of a frame
 * because it reads positions the layout must have set. When the two tiers differ, SlideTierLine
 * scrolls first and moves the line after that. The last seen tier is stored only once the line's
 * target is reached, and a claim that completes here starts again at Refresh.
 */
#include "game/screens/rewards_shop_inventory/season_pass_data_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/rewards_shop_inventory/season_pass_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/size_change_detector.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/styling/color_table_extensions.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/season_pass/season_pass_views.h"
#include "game/views/spin_wheel/daily_spin.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;

namespace {

using client_data::rewards::records::RewardSpinnerDataContainer;
using client_data::rewards::records::SeasonPassColorType;
using framework::core::identifiers::AnalyticsIdentifiers;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using toolkit::scroll::VKDTargetScroll;
using toolkit::styling::ImageExtensions;
using toolkit::styling::TextWidgetExtensions;
using Window = screens::rewards_shop_inventory::SeasonPassDetailsWindow;
using TierHandle = engine::Handle<SeasonPassDataController::Tier>;
using RequestStatus = network::core::status::RequestStatus;

// Passes a missing tier or a tier without a rect on as null, so callers can hand over a handle's
// result directly.
const engine::LayoutRect* RectOf(SeasonPassDataController::Tier* tier) {
    return tier != nullptr ? tier->Object().GetComponent<engine::LayoutRect>() : nullptr;
}

// Pads to at least two digits and never cuts: 5 gives "05", 100 stays "100". The caller has to
// keep the value from being negative, since "-5" already counts as two characters.
std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// "hh mm ss", the hours running past a day.
std::string ResetTimeText(platform::time::TimeSpan remaining) {
    // Rounding up keeps the last part of a second visible as "00 00 01", and the clamp turns a
    // time already past into zeros. For example, 90061.2 seconds become 90062, which reads "25 01
    // 02".
    const auto seconds = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(remaining.TotalSeconds())));
    return TwoDigits(seconds / 3600) + " " + TwoDigits(seconds / 60 % 60) + " " + TwoDigits(seconds % 60);
}

// Walks depth first, starting with the object's own images. Inactive children are not filtered
// out, so parts that are hidden at the moment are collected as well.
void CollectImages(engine::SceneObject& object, std::vector<engine::Image*>& images) {
    for (engine::Image* image : object.GetComponents<engine::Image>()) images.push_back(image);
    for (engine::SceneObject* child : object.Children()) CollectImages(*child, images);
}

}  // namespace

// The pool is built once and only when there is a template. Without one it stays undefined, and
// Setup then shows no tiers while the rest of the screen is still filled.
void SeasonPassDataController::OnWake() {
    if (tierTemplate.Get() != nullptr && !tierObjectPool.IsDefined()) {
        tierObjectPool = toolkit::pools::ObjectPool(tierTemplate.Get(), tierRoot.Get());
    }
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnLogOut.Subscribe(framework::core::events::Handler<>::Of(*this, &SeasonPassDataController::OnLogOut));
    }
    if (toolkit::scroll::ScrollView* view = scrollView.Get()) {
        // The listener holds a handle instead of a bare pointer, so a scroll event that arrives
        // after the controller is gone does nothing.
        view->OnValueChanged.Add(*this, [self = engine::Handle<SeasonPassDataController>(*this)](engine::Vector2) {
            if (SeasonPassDataController* live = self.Get()) live->OnScroll();
        });
    }
}

void SeasonPassDataController::OnDestroyed() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        // The handler is built from the same object and method as in OnWake, which is what lets it
        // stand for that subscription.
        events->OnLogOut.Unsubscribe(framework::core::events::Handler<>::Of(*this, &SeasonPassDataController::OnLogOut));
    }
}

// Without the stored tier the next Setup finds nothing seen, so the line is placed at the highest
// unlocked tier without a slide instead of starting from the previous account's progress.
void SeasonPassDataController::OnLogOut() {
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL());
}

// The identifier stays empty until Setup has run. A Refresh after a claim does not pass through
// here and so keeps the current one.
void SeasonPassDataController::LoadContent() {
    currentTrackIdentifier.clear();
    Refresh();
}

// Makes the next load count as a first one again. Clearing the pending number turns placements
// still waiting into no-ops, because load numbers start at 1 and 0 never matches one.
void SeasonPassDataController::SceneDisabled() {
    isFirstLoad = true;
    pendingPlacement_ = 0;
    if (lineAnimation_.IsRunning()) StopRoutine(lineAnimation_);
}

std::vector<SeasonPassDataController::Tier*> SeasonPassDataController::Tiers() const {
    std::vector<Tier*> tiers;
    engine::SceneObject* root = tierRoot.Get();
    if (root == nullptr) return tiers;
    for (engine::SceneObject* child : root->Children()) {
        auto* tier = child->GetComponent<Tier>();
        // Inactive children are skipped, so the result holds just the tiers on display, in the
        // order of the root's children.
        if (tier != nullptr && child->IsActiveSelf()) tiers.push_back(tier);
    }
    return tiers;
}

void SeasonPassDataController::Refresh() {
    // Each request carries its own number. If load 3 starts while load 2 is still out, the answer
    // to 2 finds loadNumber_ at 3 and is dropped, so an older answer cannot overwrite a newer one.
    const std::uint64_t load = ++loadNumber_;
    const engine::Handle<SeasonPassDataController> self(*this);
    DataRequest(
        SeasonPassScreenRequests::Current()->RequestGetSeasonPass,
        [self, load](SeasonPassDataContainer seasonPass) {
            SeasonPassDataController* live = self.Get();
            if (live == nullptr || live->loadNumber_ != load) return;
            live->Setup(seasonPass);
        },
        {});
}

// Runs for first and later loads alike, so whatever depends on the pass has to be set in both
// directions, as with the premium button and its tip. The tiers must be filled before the line is
// handled, since its start and target are chosen in that loop.
void SeasonPassDataController::Setup(const SeasonPassDataContainer& seasonPass) {
    const auto& config = seasonPass.Config();
    const auto& track = seasonPass.Track();
    currentTrackIdentifier = track.TrackIdentifier();

    toolkit::extensions::VKDExtensions::UpdateImage(config.BackgroundImage(), topBackground.Get(), 0, false, true);
    ImageExtensions::Apply(topGradient.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(bottomGradient.Get(), SeasonPassColorType::PRIMARY, config, false);
    if (auto* emblem = seasonPassEmblem.Get()) emblem->Setup(config);
    TextWidgetExtensions::Apply(seasonPassHeader.Get(), SeasonPassColorType::TERTIARY, config, false);
    TextWidgetExtensions::Apply(playMatchesText.Get(), SeasonPassColorType::TERTIARY, config, false, true);

    if (auto* display = timer.Get()) {
        TextWidgetExtensions::Apply(display->TextElement.Get(), SeasonPassColorType::TERTIARY, config, false, true);
        // The function captures nothing and looks the term up on each call, so it does not depend
        // on this controller's lifetime.
        display->FormatFunction = [](platform::time::TimeSpan remaining) {
            return toolkit::basics::StringExtensions::InsertParameters(
                LocalizationManager::Term(ENDS_IN_TIME_TERM),
                shell::text::StringUtilities::GetTimeSpanString(remaining, false, ":"));
        };
        // Without a tertiary colour in the configuration the timer's images are not touched and
        // keep the look they had.
        if (config.Colors().contains(SeasonPassColorType::TERTIARY)) {
            std::vector<engine::Image*> images;
            CollectImages(display->Object(), images);
            for (engine::Image* image : images) {
                ImageExtensions::Apply(image, SeasonPassColorType::TERTIARY, config, false, true);
            }
        }
        // The record keeps the expiry on the device clock; the display counts
        // on the server-corrected one, so both sides go back to the server's.
        display->StartTimer(network::core::time::ServerTime::ToServerUtc(track.ExpirationTime()));
    }

    if (auto* bar = progressBar.Get()) bar->Setup(seasonPass);
    ImageExtensions::Apply(premiumGradientFill.Get(), SeasonPassColorType::SECONDARY, config, false);
    ImageExtensions::Apply(premiumGradientBorder.Get(), SeasonPassColorType::SECONDARY, config, true);
    TextWidgetExtensions::Apply(premiumText.Get(), SeasonPassColorType::TERTIARY, config, false);
    if (auto* button = premiumButton.Get()) {
        // Interaction and tip follow the same flag: a bought pass disables the button and hides
        // the tip.
        if (engine::Button* engineButton = button->EngineButton()) engineButton->SetInteractable(!track.BoughtPass());
    }
    Show(premiumActivateTip.Get(), !track.BoughtPass());
    TextWidgetExtensions::Apply(freeText.Get(), SeasonPassColorType::SECONDARY, config, false);

    // The tiers, highest on top.
    const engine::Handle<SeasonPassDataController> self(*this);
    // The widgets of the previous load go back to the pool before the loop takes them again, so a
    // reload reuses them instead of adding a second list.
    if (tierObjectPool.IsDefined()) tierObjectPool.ResetPooledObjects();
    TierHandle currentLevel;
    TierHandle nextLevel;
    // lastSeen counts only together with hasSeen, so the value read when nothing is stored cannot
    // be mistaken for a real tier.
    const bool hasSeen = PreferenceUtilities::IsPreferenceInitiated(
        PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL());
    const std::int32_t lastSeen =
        PreferenceUtilities::GetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL());
    const auto& levels = track.NonResettingLevels();
    bool showFadeBackground = false;
    // Walking backwards makes the first unlocked level met the highest one, given levels stored in
    // ascending order. With tiers 1 to 5, 3 unlocked and 2 last seen, tiers 5 and 4 are skipped, 3
    // becomes nextLevel and 2 becomes currentLevel.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        Tier* tier = tierObjectPool.IsDefined() ? tierObjectPool.GetPooledObject<Tier>() : nullptr;
        if (tier == nullptr) continue;
        const std::int32_t tierNumber = level->Tier();
        tier->Setup(
            *level, config, showFadeBackground,
            [self, tierNumber](const ClaimReference& reference) {
                if (SeasonPassDataController* live = self.Get()) live->ClaimReward(reference, tierNumber);
            },
            [self](const ClaimReference& reference) {
                if (SeasonPassDataController* live = self.Get()) live->OpenRewardSpinner(reference);
            },
            nullptr,
            [self] {
                if (SeasonPassDataController* live = self.Get()) live->OpenRewardSummary();
            });
        // Toggled before the unlocked check, so the backgrounds keep alternating through the
        // locked tiers too.
        showFadeBackground = !showFadeBackground;
        if (!level->Unlocked()) continue;
        if (!nextLevel.Get()) nextLevel = TierHandle(*tier);
        if (hasSeen && tierNumber == lastSeen && !currentLevel.Get()) currentLevel = TierHandle(*tier);
    }
    // Applies when nothing was stored or the stored tier is not among the unlocked ones. Both
    // handles then name the same tier, which PlaceTierLine takes as nothing to slide. With no tier
    // unlocked both stay empty.
    if (!currentLevel.Get()) currentLevel = nextLevel;
    TriggerHierarchyRefresh();

    SetupDailyReward(seasonPass);

    // The line shows only when a tier is unlocked and progress is still below the maximum. The
    // flag is passed on because it also decides whether the closing animation is scheduled.
    const bool notAtMax = currentLevel.Get() != nullptr && nextLevel.Get() != nullptr &&
                          track.TotalProgress() < track.MaxCount();
    if (engine::LayoutRect* line = tierLine.Get()) line->Object().SetActive(notAtMax);

    if (!isFirstLoad) {
        UpdateCurrentTier(currentLevel, nextLevel, notAtMax);
        return;
    }
    PlaceWhenLaidOut(currentLevel, nextLevel, notAtMax);
}

// Only the first reward of the resetting level is shown. Without such a level, or with no rewards
// in it, the method returns early and leaves the daily widgets as they were.
void SeasonPassDataController::SetupDailyReward(const SeasonPassDataContainer& seasonPass) {
    const auto& config = seasonPass.Config();
    const auto& resetting = seasonPass.Track().ResettingLevel();
    if (!resetting || resetting->Level().Rewards().empty()) return;
    const auto& reward = resetting->Level().Rewards().front();
    const engine::Handle<SeasonPassDataController> self(*this);
    if (auto* container = repeatableDailyReward.Get()) {
        container->Setup(
            reward, config,
            [self](const ClaimReference& reference) {
                if (SeasonPassDataController* live = self.Get()) live->OpenRewardSpinner(reference);
            },
            nullptr, nullptr);
    }
    RewardSpinnerDataContainer wheel;
    // The wheel is filled by the call and is used only when the reward really has a spinner.
    if (reward.TryGetSpinner(wheel)) {
        if (auto* spinner = dailyRewardSpinner.Get()) spinner->Setup(wheel);
    }
    // Fade and timer are switched off first and come back only in the claimed branch below.
    // Otherwise a reward that can be claimed again would keep the look of the claimed one.
    if (engine::Image* fade = dailyRewardFadeImage.Get()) fade->Object().SetActive(false);
    if (auto* reset = dailyRewardResetTimer.Get()) reset->Object().SetActive(false);

    using Keys = PreferenceIdentifiers::SeasonPass;
    // The default of -1 lies below any season number from 0 up, so the tip shows when nothing is
    // stored. With 4 stored and season 5 running it shows as well. Once 5 is stored, 5 < 5 fails
    // and it stays hidden for that season.
    const std::int32_t seenSeason = PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_MAX_TIER(), -1);
    Show(dailyRewardToolTip.Get(), seenSeason < config.SeasonPassNumber());
    if (engine::TextLabel* text = dailyRewardToolTipText.Get()) {
        text->SetText(toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(DAILY_BONUS_INFO_TERM), seasonPass.Track().MaxLevel()));
    }
    if (reward.State() != client_data::rewards::records::RewardDataContainer::RewardState::CLAIMED) return;

    // Claiming the reward is what marks the season as seen. The tip was already decided from the
    // older value above, so it has to be hidden here explicitly for this load.
    PreferenceUtilities::SetPreference(Keys::LAST_SEEN_SEASON_MAX_TIER(), config.SeasonPassNumber());
    Show(dailyRewardToolTip.Get(), false);
    if (engine::Image* fade = dailyRewardFadeImage.Get()) {
        fade->Object().SetActive(true);
        ImageExtensions::Apply(fade, SeasonPassColorType::PRIMARY, config, false, false);
    }
    if (auto* reset = dailyRewardResetTimer.Get()) {
        reset->Object().SetActive(true);
        reset->FormatFunction = ResetTimeText;
        // A server time, as the display counts.
        reset->StartTimer(resetting->NextResetTime());
    }
}

// Hands the same action to two triggers and lets the first one win. The handles belong to the
// tiers of this load, so a newer load has to replace the pending number before an older action can
// run.
void SeasonPassDataController::PlaceWhenLaidOut(TierHandle currentLevel, TierHandle nextLevel, bool notAtMax) {
    // The tiers are placed by the next layout pass. When it changes the
    // content's size the detector tells; when the size stays (as many tiers
    // as before) the end of that frame does.
    const std::uint64_t placement = loadNumber_;
    pendingPlacement_ = placement;
    const engine::Handle<SeasonPassDataController> self(*this);
    auto place = [self, placement, currentLevel, nextLevel, notAtMax] {
        SeasonPassDataController* live = self.Get();
        if (live == nullptr || live->pendingPlacement_ != placement) return;
        // Cleared before anything else, so the second trigger fails the comparison above and the
        // placement runs once.
        live->pendingPlacement_ = 0;
        if (auto* detector = live->contentSizeChangeDetector.Get()) {
            detector->OnSizeChange().Remove(live->sizeChangeToken_);
        }
        live->sizeChangeToken_ = 0;
        live->UpdateCurrentTier(currentLevel, nextLevel, notAtMax);
    };
    if (auto* detector = contentSizeChangeDetector.Get()) {
        // A token may be left from a load whose placement never ran, for example because the
        // screen was disabled first. Its listener is removed before the token is overwritten.
        if (sizeChangeToken_ != 0) detector->OnSizeChange().Remove(sizeChangeToken_);
        sizeChangeToken_ = detector->OnSizeChange().Add(*this, place);
    }
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->InvokeEndOfFrame(place);
    }
}

// Both tiers are required, so a pass with nothing unlocked ends here and isFirstLoad stays true.
// The work is put off to the end of the frame, and PlaceTierLine checks the handles again because
// the tiers may be gone by then.
void SeasonPassDataController::UpdateCurrentTier(TierHandle currentLevel, TierHandle nextLevel, bool notAtMax) {
    if (!currentLevel.Get() || !nextLevel.Get()) return;
    const engine::Handle<SeasonPassDataController> self(*this);
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    events->InvokeEndOfFrame([self, currentLevel, nextLevel, notAtMax] {
        if (SeasonPassDataController* live = self.Get()) live->PlaceTierLine(currentLevel, nextLevel, notAtMax);
    });
}

// Gives the height of the tier's pivot within its parent, which is only meaningful after layout.
// For an offset of 200, a height of 80 and a pivot of 0.5 the result is 240. A tier without a rect
// gives 0.
float SeasonPassDataController::TierLineY(const Tier& tier) const {
    const auto* rect = tier.Object().GetComponent<engine::LayoutRect>();
    if (rect == nullptr) return 0.0F;
    return rect->OffsetInParent().y + rect->Height() * rect->Pivot().y;
}

void SeasonPassDataController::PlaceTierLine(TierHandle currentLevel, TierHandle nextLevel, bool notAtMax) {
    Tier* current = currentLevel.Get();
    Tier* next = nextLevel.Get();
    if (current == nullptr || next == nullptr) return;
    VKDTargetScroll* scroll = targetScroll.Get();
    if (isFirstLoad) {
        if (scroll != nullptr) scroll->GoToTarget(RectOf(current), VKDTargetScroll::TargetType::BOTTOM, false);
        // The flag falls here and not in Setup, so a load whose placement was dropped leaves the
        // next one to be treated as the first.
        isFirstLoad = false;
    } else if (current != next && scroll != nullptr) {
        scroll->GoToTarget(RectOf(current), VKDTargetScroll::TargetType::BOTTOM, true);
    }
    if (engine::LayoutRect* line = tierLine.Get()) {
        const engine::Vector2 position = line->AnchoredPosition();
        // The line always starts at the current tier, even when it is about to slide, and keeps
        // its own x.
        line->SetAnchoredPosition({position.x, TierLineY(*current)});
    }
    // Nothing new was reached, so the tier is stored at once. This is also how the preference gets
    // its first value, since Setup makes both tiers equal when nothing was stored.
    if (current == next) {
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL(),
                                           current->Level());
        return;
    }
    const engine::Handle<SeasonPassDataController> self(*this);
    AnimationWrapper([self, nextLevel, notAtMax] {
        SeasonPassDataController* live = self.Get();
        if (live == nullptr) return;
        if (engine::Animator* animator = live->tierLineAnimator.Get()) animator->SetTrigger(live->openAnimTrigger);
        // At the maximum Setup has hidden the line, so no close is scheduled. Otherwise it follows
        // after both delays together, 2.0 + 2.15 = 4.15.
        if (notAtMax) {
            if (const auto events = framework::core::app_events::EventManager::Instance()) {
                // A global action outlives the screen; the handle finds the line gone.
                events->InvokeGlobalAction(
                    [animator = live->tierLineAnimator, trigger = live->closeAnimTrigger] {
                        if (engine::Animator* line = animator.Get()) line->SetTrigger(trigger);
                    },
                    OPEN_TIER_UNLOCKED_POPUP_DELAY + CLOSE_ANIMATION_ADDITIONAL_DELAY);
            }
        }
        live->SlideTierLine(nextLevel);
    });
}

// Scrolls to the newest tier and starts the line's own movement only when the scroll reports its
// end. Without a scroll or a target nothing moves and nothing is stored.
void SeasonPassDataController::SlideTierLine(TierHandle nextLevel) {
    VKDTargetScroll* scroll = targetScroll.Get();
    Tier* next = nextLevel.Get();
    if (scroll == nullptr || next == nullptr) return;
    // Drops the listener of a slide that has not finished, so one scroll end cannot start two line
    // animations or store an outdated tier.
    if (scrollFinishedToken_ != 0) scroll->OnFullAnimationFinished().Remove(scrollFinishedToken_);
    const engine::Handle<SeasonPassDataController> self(*this);
    scrollFinishedToken_ = scroll->OnFullAnimationFinished().Add(*this, [self, nextLevel] {
        SeasonPassDataController* live = self.Get();
        if (live == nullptr) return;
        if (VKDTargetScroll* view = live->targetScroll.Get()) {
            // Makes the listener a one-time one. Left in place, it would run again at the end of
            // every later scroll animation.
            view->OnFullAnimationFinished().Remove(live->scrollFinishedToken_);
        }
        live->scrollFinishedToken_ = 0;
        Tier* reached = nextLevel.Get();
        engine::LayoutRect* line = live->tierLine.Get();
        if (reached == nullptr) return;
        // Stored on arrival and not at the start: if the screen goes away during the scroll, the
        // older tier remains stored and the slide can play on the next visit.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL(),
                                           reached->Level());
        if (line == nullptr) return;
        // Two running routines would both write the line's position in each frame, so the earlier
        // one is stopped first.
        if (live->lineAnimation_.IsRunning()) live->StopRoutine(live->lineAnimation_);
        live->lineAnimation_ =
            live->StartRoutine(live->TierLineAnimation(line->AnchoredPosition().y, live->TierLineY(*reached)));
    });
    // Called after the listener is added, so an end reported immediately would still be heard.
    scroll->GoToTarget(RectOf(next), VKDTargetScroll::TargetType::BOTTOM, true);
}

// Interpolates linearly by frame time. From 100 to 400 with frames of 0.12 seconds, progress runs
// 0.4, 0.8, 1.2 and the line stands at 220, 340 and 400. The clamp keeps the last step from
// overshooting, whatever the frame length.
engine::Routine SeasonPassDataController::TierLineAnimation(float startPosition, float endPosition) {
    float progress = 0.0F;
    while (progress < 1.0F) {
        progress += static_cast<float>(Loop().FrameTime().TotalSeconds()) / TIER_LINE_ANIMATION_DURATION;
        // Looked up anew in every frame, because the line can disappear while the routine is
        // suspended.
        if (engine::LayoutRect* line = tierLine.Get()) {
            const engine::Vector2 position = line->AnchoredPosition();
            line->SetAnchoredPosition(
                {position.x, startPosition + std::clamp(progress, 0.0F, 1.0F) * (endPosition - startPosition)});
        }
        co_await engine::NextFrame{};
    }
}

void SeasonPassDataController::OnScroll() {
    toolkit::scroll::ScrollView* view = scrollView.Get();
    const engine::LayoutRect* content = view != nullptr ? view->content.Get() : nullptr;
    if (content == nullptr) return;
    // Only the distance from the origin matters, so the sign of the content's offset has no
    // effect.
    const float offset = std::abs(content->AnchoredPosition().y);
    // t falls from 1 at an offset of 100 to 0 at 500 and stays at those ends outside the range. At
    // 300 it is 1 - 200 / 400 = 0.5, which gives a container height of 50 + 326 * 0.5 = 213 and an
    // emblem at half opacity.
    const float t = offset < SCROLL_CONTAINER_ANIMATION_OFFSET_MIN
                        ? 1.0F
                        : 1.0F - (std::min(offset, SCROLL_CONTAINER_ANIMATION_OFFSET_MAX) -
                                  SCROLL_CONTAINER_ANIMATION_OFFSET_MIN) /
                                     (SCROLL_CONTAINER_ANIMATION_OFFSET_MAX - SCROLL_CONTAINER_ANIMATION_OFFSET_MIN);
    if (engine::LayoutSize* container = seasonPassEmblemContainer.Get()) {
        container->SetMinHeight(EMBLEM_CONTAINER_HEIGHT_MIN +
                                (EMBLEM_CONTAINER_HEIGHT_MAX - EMBLEM_CONTAINER_HEIGHT_MIN) * t);
    }
    if (auto* emblem = seasonPassEmblem.Get()) {
        if (engine::GroupVisibility* group = emblem->GroupAlpha()) group->SetOpacity(t);
    }
}

// The answer goes through HandleClaimReward, and logging and reloading happen only if that runs
// the continuation. The event is logged even when the screen has gone meanwhile, since only the
// reload needs the live controller.
void SeasonPassDataController::ClaimReward(const ClaimReference& rewardClaimReference, std::int32_t level) {
    const engine::Handle<SeasonPassDataController> self(*this);
    SeasonPassScreenRequests::Current()->RequestClaimSpecificReward(
        rewardClaimReference,
        [self, level](RequestStatus status, client_data::rewards::records::RewardContentDataContainer content) {
            services::network::NetworkManager::HandleClaimReward(status, content, [self, level] {
                using SeasonPass = AnalyticsIdentifiers::SeasonPass;
                services::analytics::AnalyticsManager::LogEvent(SeasonPass::CLAIM(),
                                                                SeasonPass::Parameters::LEVEL().Parameter(level));
                if (SeasonPassDataController* live = self.Get()) live->Refresh();
            });
        });
}

// window carries the numeric value of a Window entry and is cast back for the context. A null
// claimRef leaves the CLAIM_REF key out altogether, so the popup's reader must not expect it for
// every window.
void SeasonPassDataController::OpenDetails(std::int32_t window, const ClaimReference* claimRef) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (!transitions) return;
    auto context = std::make_shared<Context>();
    context->Add(DataContextIdentifiers::SeasonPassDetails::WINDOW(), static_cast<Window>(window));
    if (claimRef != nullptr) context->Add(DataContextIdentifiers::SeasonPassDetails::CLAIM_REF(), *claimRef);
    transitions->OpenPopup(SceneType::SEASON_PASS_DETAILS, std::move(context));
}

void SeasonPassDataController::OpenTierUnlocked() {
    OpenDetails(static_cast<std::int32_t>(Window::TIER_UNLOCKED), nullptr);
}
void SeasonPassDataController::OpenSkipTierPrompt() {
    OpenDetails(static_cast<std::int32_t>(Window::SKIP_TIER_PROMPT), nullptr);
}
void SeasonPassDataController::OpenRewardSummary() {
    OpenDetails(static_cast<std::int32_t>(Window::SEASON_PASS_SUMMARY), nullptr);
}
// The only one of these openers that passes a claim reference, because the wheel belongs to one
// particular reward.
void SeasonPassDataController::OpenRewardSpinner(const ClaimReference& claimRef) {
    OpenDetails(static_cast<std::int32_t>(Window::BONUS_WHEEL), &claimRef);
}

}  // namespace game::screens::rewards

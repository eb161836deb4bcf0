/*
 * Turns facility and upgrade records into what the facility views show: pictures, names, levels,
 * prices, timers, locks and progress arcs. Data flows one way, from a record through a set-up
 * method into the widgets behind the handles, while presses leave as popups through the
 * TransitionManager. UpgradeButtonWithTimer keeps a copy of the last facility and upgrade pair, so
 * a local action scheduled for the upgrade's end can run the same set-up again. FacilityItem
 * writes what the record holds at once and fills in the arena's name and arcs when its requests
 * answer. FacilityItem::Apply also stores the popup scene that a later press opens.
 */
#include "game/views/facilities/facility_views.h"

#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::facilities {

namespace {

using framework::core::app_events::EventManager;
using shell::localization::LocalizationManager;
using shell::references::ImageReferenceManager;
using shell::references::TranslationReferenceManager;
using toolkit::basics::StringExtensions;
using toolkit::extensions::VKDExtensions;
using toolkit::progress::ImageFill;
using ArenaUpgradeCategory = client_data::facilities::ArenaUpgradeCategory;

using game::toolkit::basics::SetText;

// Takes a handle to an object or to a component; a component is switched through the object that
// carries it. `if constexpr` compiles only the matching branch, so a component type needs no
// SetActive of its own.
template <class T>
void SetActive(const engine::Handle<T>& handle, bool active) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        if (engine::SceneObject* object = handle.Get()) object->SetActive(active);
    } else {
        if (T* component = handle.Get()) component->Object().SetActive(active);
    }
}

// Switches the component alone and leaves its object's active state as it is, unlike SetActive
// above.
template <class T>
void EnableComponent(const engine::Handle<T>& handle, bool enabled) {
    if (T* component = handle.Get()) component->SetEnabled(enabled);
}

// Works for each enum the TranslationReferenceManager can name; here facility types and arena
// upgrade types. Without a manager the name is empty.
template <class E>
std::string Name(E value) {
    const auto manager = TranslationReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetString(value);
}

// The picture depends on type and level together, so a level change needs a new call. Without a
// manager the sprite name is empty.
std::string FacilityPicture(FacilityType type, int level) {
    const auto manager = ImageReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetImage(type, level);
}

void SetSprite(const engine::Handle<engine::Image>& image, std::string sprite) {
    if (engine::Image* shown = image.Get()) shown->SetSpriteName(std::move(sprite));
}

void SetFill(const engine::Handle<engine::Image>& image, float fill) { ImageFill::Set(image.Get(), fill); }

}  // namespace

// Builds the whole text from the stored fields, so a caller sets `parameter` or `suffix` first and
// then calls this; changing a field alone leaves the label as it was. The text "Level {[level]}"
// with parameter "2" gives "Level 2", and "Level" with suffix " 1" gives "Level 1".
void LocalizedLabel::Localize() {
    engine::TextLabel* shown = label.Get();
    if (shown == nullptr) return;
    std::string text = LocalizationManager::Term(term);
    if (parameter) text = StringExtensions::InsertParameters(text, *parameter);
    shown->SetText(text + suffix);
}

// ---------------------------------------------------------------------------

void UpgradeButtonWithTimer::SetupFacilityItem(const FacilityData& facility, const FacilityUpgradeData& upgrade) {
    // Kept for Refresh, which repeats this set-up with the same pair. The pair is a copy, so the
    // caller's records need not outlive the call.
    shownFacility_.emplace(facility, upgrade);
    if (AnimatedButton* shown = button.Get()) {
        // The listener captures only the facility type, by value, so it depends neither on the
        // records nor on this button.
        toolkit::basics::UiEventExtensions::RefreshListener(shown->buttonCallback,
                                                            [type = facility.Type()] { OpenUpgradeDialogue(type); });
    }
    const auto events = EventManager::Instance();
    // Drops the refresh an earlier set-up may have scheduled; otherwise it would still come due at
    // the end time of an upgrade this button no longer shows.
    if (!events.IsEmpty()) events.Get()->TryCancelInvokeLocalAction(engine::ActionKey::Of(*this, &UpgradeButtonWithTimer::Refresh));

    if (facility.IsUpgrading()) {
        ShowTimer(upgrade);
        // Switched on explicitly, because an earlier set-up at the maximum level may have hidden
        // the button.
        SetActive(button, true);
        SetGradient(true);
        SetText(VKDExtensions::ToCoin(upgrade.FinishCost()), inProgressTextColor);
        // The upgrade's end is on the device's clock, as the local actions are.
        if (!events.IsEmpty()) {
            // Scheduled only while an upgrade runs. Without an EventManager the button keeps the
            // running form until someone sets it up again.
            events.Get()->InvokeLocalAction(engine::ActionKey::Bind(*this, &UpgradeButtonWithTimer::Refresh),
                                            upgrade.EndTime());
        }
        return;
    }
    // Comes before the maximum check, so a timer left from a running upgrade also disappears when
    // the button itself is hidden.
    HideTimer();
    const bool atMaximum = facility.Level() >= facility.MaxLevel();
    SetActive(button, !atMaximum);
    // Text and gradient keep their old values behind the hidden button; a later set-up that shows
    // the button writes both again.
    if (atMaximum) return;
    SetGradient(false);
    SetText(LocalizationManager::Term(UPGRADE_TERM), upgradableTextColor);
}

// The facility type travels to the popup in a DataContext under the FACILITY_TYPE key. Being
// static, the method can serve the press listener without a pointer to the button.
void UpgradeButtonWithTimer::OpenUpgradeDialogue(FacilityType facilityType) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (transitions.IsEmpty()) return;
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(framework::core::identifiers::DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE(), facilityType);
    transitions.Get()->OpenPopup(SceneType::FACILITY_UPGRADE, std::move(context));
}

// Unlike the facility form, this one sets the background's alpha and leaves the button's active
// state alone; ArenaUpgradeItem::SetupFacility decides that.
void UpgradeButtonWithTimer::SetupArenaUpgrade(const FacilityUpgradeData& upgrade) {
    // Clearing the pair turns a refresh still pending from the facility form into a no-op, since
    // Refresh returns when nothing is held. Otherwise it would write the facility form over this
    // arena step.
    shownFacility_.reset();
    // The facility form's listener opens the upgrade dialogue, which does not belong to an arena
    // step, so this form hands over an empty one.
    if (AnimatedButton* shown = button.Get()) toolkit::basics::UiEventExtensions::RefreshListener(shown->buttonCallback, {});
    if (upgrade.IsUpgrading()) {
        ShowTimer(upgrade);
        SetGradient(true);
        SetText(VKDExtensions::ToCoin(upgrade.FinishCost()), inProgressTextColor);
        SetBackgroundAlpha(UPGRADING_BACKGROUND_ALPHA);
        return;
    }
    HideTimer();
    SetGradient(false);
    // An idle step shows its upgrade cost in cash, a running one its finish cost in coins, each
    // with its own text colour.
    SetText(VKDExtensions::ToCash(upgrade.UpgradeCost()), cashTextColor);
    SetBackgroundAlpha(IDLE_BACKGROUND_ALPHA);
}

void UpgradeButtonWithTimer::Refresh() {
    // Nothing is held before the first facility set-up or after an arena one; the button then
    // stays as it is.
    if (!shownFacility_) return;
    // This must be a copy: SetupFacilityItem calls emplace on shownFacility_, which destroys the
    // held pair before building the new one, so references into it would dangle.
    const auto shown = *shownFacility_;
    SetupFacilityItem(shown.first, shown.second);
}

void UpgradeButtonWithTimer::ShowTimer(const FacilityUpgradeData& upgrade) {
    toolkit::timer_display::TimerDisplay* display = timer.Get();
    // Only the countdown is lost without a timer; the callers still go on to show price and
    // gradient.
    if (display == nullptr) return;
    display->Object().SetActive(true);
    // The record keeps its times on the device's clock; the timer counts on the server's.
    display->StartTimer(network::core::time::ServerTime::ToServerUtc(upgrade.StartTime()),
                        network::core::time::ServerTime::ToServerUtc(upgrade.EndTime()));
}

void UpgradeButtonWithTimer::HideTimer() {
    if (toolkit::timer_display::TimerDisplay* display = timer.Get()) {
        // Stopped as well as hidden, so the display does not go on counting for an upgrade that is
        // no longer shown.
        display->StopTimer();
        display->Object().SetActive(false);
    }
}

// Inside the class this member hides the free SetText used elsewhere here. Text and colour are
// written together because one label serves forms with different colours.
void UpgradeButtonWithTimer::SetText(const std::string& text, const engine::Color& color) {
    if (engine::TextLabel* shown = buttonText.Get()) {
        shown->SetText(text);
        shown->SetColor(color);
    }
}

void UpgradeButtonWithTimer::SetGradient(bool shown) {
    if (toolkit::gradient::GradientEffect* effect = gradient.Get()) effect->SetEnabled(shown);
}

// Replaces the alpha alone, so the red, green and blue set in the scene survive each change
// between the running and the idle value.
void UpgradeButtonWithTimer::SetBackgroundAlpha(float alpha) {
    if (engine::Image* image = background.Get()) {
        engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

// ---------------------------------------------------------------------------

void FacilityHeader::Setup(const FacilityData& facility, const FacilityUpgradeData& upgrade) {
    SetSprite(facilityImage, FacilityPicture(facility.Type(), facility.Level()));
    SetText(nameText, Name(facility.Type()));
    if (LocalizedLabel* level = levelLocalize.Get()) {
        // Here the level fills the term's placeholder, whereas FacilityItem appends it as a
        // suffix. It has to be set before Localize, which reads it.
        level->parameter = std::to_string(facility.Level());
        level->Localize();
    }
    if (UpgradeButtonWithTimer* shown = button.Get()) shown->SetupFacilityItem(facility, upgrade);
}

// ---------------------------------------------------------------------------

SceneType FacilityItem::TargetPopupScene(FacilityType facilityType) {
    switch (facilityType) {
        case FacilityType::ARENA: return SceneType::ARENA;
        case FacilityType::TRAINING: return SceneType::TRAINING_FACILITY;
        case FacilityType::ACADEMY: return SceneType::ACADEMY_FACILITY;
        case FacilityType::BOARDROOM: return SceneType::BOARDROOM_FACILITY;
        case FacilityType::TRANSFER: return SceneType::TRANSFER_FACILITY;
        // A type without a case here gets TEMPLATE, the value targetSceneType also starts with.
        default: return SceneType::TEMPLATE;
    }
}

void FacilityItem::OnWake() {
    if (AnimatedButton* shown = interactButton.Get()) {
        // The listener goes through OnClick, which reads targetSceneType at the moment of the
        // press, so Apply can change the target without binding again.
        toolkit::basics::UiEventExtensions::RefreshListener(shown->buttonCallback, [this] { OnClick(); });
    }
}

void FacilityItem::SetNewlyUnlocked(bool newlyUnlocked) {
    // Worked out before the flag changes; the other way round the effect would never show. A first
    // call with true shows it, a second call with true hides it, and a call with false hides it
    // but leaves the flag.
    const bool show = newlyUnlocked && !hasBeenUnlocked;
    if (newlyUnlocked) hasBeenUnlocked = true;
    SetActive(unlockedParticleSystem, show);
}

// Hides the object without stopping the timer; ApplyUpgrade shows it again for a running upgrade.
void FacilityItem::DisableUpgrade() { SetActive(upgradingObject, false); }

// Leaves upgradingObject and the timer alone, so a reused item also needs ApplyUpgrade or
// DisableUpgrade. For an arena, the previous name and fills stay visible until the requests
// answer.
void FacilityItem::Apply(const FacilityData& facility, IFacilityItemRequests& requests) {
    // Hidden until the steps arrive. Other facility types request no steps, so an item reused
    // after an arena would otherwise keep the mask.
    SetActive(arenaFillArcUpgradingAnimationMask, false);
    SetSprite(facilityImage, FacilityPicture(facility.Type(), facility.Level()));
    UpdateLockedState(facility);

    if (!nameText.IsEmpty()) {
        if (facility.Type() == FacilityType::ARENA) {
            requests.RequestArenaAndTeamName(
                [self = engine::Handle<FacilityItem>(*this)](RequestStatus status, std::optional<std::string> arenaName,
                                                              std::optional<std::string> teamName) {
                    // The status policy is asked before the item is looked up, so it hears of the
                    // result even if the item is gone. A false answer leaves the name as it was.
                    if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
                    FacilityItem* item = self.Get();
                    if (item == nullptr) return;
                    // A missing or empty arena name falls back to the team's: "Rovers" with the
                    // type name "Arena" gives "Rovers Arena".
                    SetText(item->nameText, arenaName && !arenaName->empty()
                                                ? *arenaName
                                                : teamName.value_or("") + " " + Name(FacilityType::ARENA));
                });
        } else {
            SetText(nameText, Name(facility.Type()));
        }
    }
    if (LocalizedLabel* level = levelLocalize.Get()) {
        level->suffix = " " + std::to_string(facility.Level());
        level->Localize();
    }
    if (facility.Type() == FacilityType::ARENA) SetupArenaFacilityItem(facility, requests);
    targetSceneType = TargetPopupScene(facility.Type());
}

void FacilityItem::ApplyUpgrade(const FacilityUpgradeData& upgrade) {
    SetActive(upgradingObject, upgrade.IsUpgrading());
    if (toolkit::timer_display::TimerDisplay* display = timer.Get()) {
        display->StartTimer(network::core::time::ServerTime::ToServerUtc(upgrade.StartTime()),
                            network::core::time::ServerTime::ToServerUtc(upgrade.EndTime()));
    }
}

// Chooses between three looks: open, locked with the manager level badge, and force-locked. With
// manager level 8, a requirement of 12 shows the badge, while a requirement of 8 that is still
// locked shows forceLockImage.
void FacilityItem::UpdateLockedState(const FacilityData& facility) {
    const auto& unlock = facility.ManagerLevelUnlock();
    const bool locked = unlock.IsLocked();
    // The label is disabled, not emptied: Apply still writes its text afterwards, ready for when
    // the facility opens.
    EnableComponent(nameText, !locked);
    if (LocalizedLabel* level = levelLocalize.Get()) EnableComponent(level->label, !locked);
    if (AnimatedButton* shown = interactButton.Get()) shown->SetEnabled(!locked);
    // Both cases write the full colour, so an item that was dimmed while locked returns to full
    // alpha when it opens.
    if (engine::Image* image = facilityImage.Get()) image->SetColor({1.0F, 1.0F, 1.0F, locked ? LOCKED_ALPHA : 1.0F});
    if (!locked) {
        SetActive(forceLockImage, false);
        SetActive(lockedContentContainer, false);
        return;
    }
    const bool forced = unlock.IsForceLock();
    SetActive(lockedContentContainer, !forced);
    SetActive(forceLockImage, forced);
    if (!forced) {
        if (manager_level::ManagerLevelWidget* widget = managerLevelWidget.Get()) widget->SetManagerLevel(unlock);
    }
}

void FacilityItem::SetupArenaFacilityItem(const FacilityData& facility, IFacilityItemRequests& requests) {
    SetText(arenaLevelText, std::to_string(facility.Level()));
    SetText(arenaNextLevelText, std::to_string(facility.Level() + 1));
    // The next level is written above even at the maximum and hidden here; at level 3 of 3 the "4"
    // is never seen.
    SetActive(arenaNextLevelText, facility.Level() < facility.MaxLevel());
    // Copied out now because `facility` is a reference and the answer may come after the record is
    // gone.
    const bool upgrading = facility.IsUpgrading();
    requests.RequestFacilityUpgrades(
        FacilityType::ARENA, [self = engine::Handle<FacilityItem>(*this), upgrading](
                                 RequestStatus status, std::vector<FacilityUpgradeData> upgrades) {
            FacilityItem* item = self.Get();
            // A failed read leaves the arcs at their last values.
            if (item == nullptr || !status.IsSuccess()) return;
            // No steps means nothing is left to build, so the arcs are shown full. Returning here
            // also keeps the division below from dividing by zero.
            if (upgrades.empty()) {
                SetFill(item->arenaFillArcCurrentUpgrades, FULL_ARC);
                SetFill(item->arenaFillArcUpgrading, FULL_ARC);
                SetFill(item->arenaFillArcUpgradingAnimationMask, FULL_ARC);
                SetActive(item->arenaFillArcUpgradingAnimationMask, false);
                return;
            }
            const auto steps = static_cast<float>(upgrades.size());
            float finished = 0;
            for (const FacilityUpgradeData& upgrade : upgrades) {
                if (upgrade.UpgradeFinished()) ++finished;
            }
            // Scales the finished share to the half circle: one of three steps gives 1 / 3 * 0.5,
            // about 0.167.
            const float current = finished / steps * FULL_ARC;
            // Counts the running step as if done: one finished and one running of three give 2 / 3
            // * 0.5, about 0.333. With nothing running both arcs are equal. The result stays
            // within FULL_ARC as long as the running step is not already counted as finished.
            const float running = upgrading ? (finished + 1) / steps * FULL_ARC : current;
            SetFill(item->arenaFillArcCurrentUpgrades, current);
            SetFill(item->arenaFillArcUpgrading, running);
            SetFill(item->arenaFillArcUpgradingAnimationMask, running);
            SetActive(item->arenaFillArcUpgradingAnimationMask, true);
        });
}

void FacilityItem::OnClick() {
    // Called before the manager check, so the notification is finished even when no popup can
    // open.
    if (finishNotification) finishNotification();
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (transitions.IsEmpty()) return;
    transitions.Get()->OpenPopup(targetSceneType, nullptr, false);
    // The callback finds the item through a handle, as the item may be gone by the time it runs.
    transitions.Get()->CheckTransition([self = engine::Handle<FacilityItem>(*this)] {
        if (FacilityItem* item = self.Get()) SetActive(item->unlockedParticleSystem, false);
    });
}

// ---------------------------------------------------------------------------

void ArenaLevelBackground::Refresh() {
    auto* image = Object().GetComponent<engine::Image>();
    if (image == nullptr) return;
    // Level 0 stands in when no level has been remembered.
    const std::int32_t level =
        services::preferences::PreferenceUtilities::GetPreference(framework::core::identifiers::PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), 0);
    const auto manager = ImageReferenceManager::Instance();
    std::string sprite = manager.IsEmpty() ? std::string() : manager.Get()->GetImageFromArenaLevel(level);
    // Without a picture the image would cover the screen in its plain colour.
    image->SetEnabled(!sprite.empty());
    // Moved only after the test for empty above, since a moved-from string has no specified
    // content.
    image->SetSpriteName(std::move(sprite));
}

// ---------------------------------------------------------------------------

AnimatedButton* ArenaUpgradeItem::UpgradeButton() const {
    // Null if either the container or its button is missing, so callers need one check.
    UpgradeButtonWithTimer* container = buttonContainer.Get();
    return container != nullptr ? container->UpgradeButton() : nullptr;
}

void ArenaUpgradeItem::SetupFacility(const FacilityUpgradeData& upgrade) {
    // A finished step has nothing left to buy, so its button is hidden. This happens here because
    // the container's arena set-up does not touch the active state.
    if (AnimatedButton* shown = UpgradeButton()) shown->Object().SetActive(!upgrade.UpgradeFinished());
    if (UpgradeButtonWithTimer* container = buttonContainer.Get()) container->SetupArenaUpgrade(upgrade);
}

void ArenaUpgradeItem::SetupArenaUpgrade(const ArenaUpgradeData& arenaUpgrade) {
    SetText(upgradeNameText, Name(arenaUpgrade.Type()));
    switch (arenaUpgrade.Category()) {
        case ArenaUpgradeCategory::COMFORT:
            SetColorOnImage(upgradeValueBackground.Get(), arenaComfortColor);
            SetColorOnImage(upgradeBackground.Get(), arenaComfortColor);
            break;
        case ArenaUpgradeCategory::SUPPORT:
            SetColorOnImage(upgradeValueBackground.Get(), supporterEndorsementsColor);
            SetColorOnImage(upgradeBackground.Get(), supporterEndorsementsColor);
            break;
        // Both categories share capacityColor on the value's background and leave the row's own
        // background white.
        case ArenaUpgradeCategory::REVENUE:
        case ArenaUpgradeCategory::CAPACITY:
            SetColorOnImage(upgradeValueBackground.Get(), capacityColor);
            SetColorOnImage(upgradeBackground.Get(), {1.0F, 1.0F, 1.0F, 1.0F});
            break;
        default: break;
    }
    // Values below 1 are shares, shown as a rounded percentage: 0.15 gives "+15%". Rounding
    // matters because 0.29 * 100 falls just under 29 in floating point. From 1 upwards the
    // fraction is cut off, so 3.7 gives "+3" and exactly 1 gives "+1".
    const double value = arenaUpgrade.Value();
    SetText(upgradeValueText,
            value < 1 ? "+" + std::to_string(std::lround(value * 100)) + "%"
                      : "+" + std::to_string(static_cast<std::int64_t>(std::trunc(value))));
}

// Accepts null because the callers pass a handle's Get() straight in. Green on an image with alpha
// 0.5 ends as green with alpha 0.5.
void ArenaUpgradeItem::SetColorOnImage(engine::Image* image, const engine::Color& color) {
    if (image == nullptr) return;
    engine::Color shown = color;
    shown.a = image->GetColor().a;
    image->SetColor(shown);
}

// ---------------------------------------------------------------------------

void ArenaUpgradeConsumable::Initilize(const std::string& name, bool active, std::int32_t duration, std::int32_t cost,
                                       std::int32_t reward) {
    SetText(titleText, name);
    SetText(descriptionText, "cost[" + std::to_string(cost) + "] gives you [" + std::to_string(reward) + "] for " +
                                 std::to_string(duration) + " hours.");
    // The two containers get opposite states, so a repeated call swaps them.
    SetActive(activeContainer, active);
    SetActive(buttonContainer, !active);
    if (active) {
        SetText(buttonText, shell::text::StringUtilities::GetCurrencyString(
                                ::Enum::Services::GameAccount::GameCurrencyType::COIN, cost));
    }
}

}  // namespace game::views::facilities

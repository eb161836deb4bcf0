/*
 * Fills the academy's views from data containers and wires their buttons. Each state method of a
 * slot first shows one of three content objects and hides the others, then replaces the button's
 * listener and interactable flag, so the states can follow one another in any order. A recruit on
 * offer takes two calls: Initialize writes the texts and the preview listener, then SetAvailable
 * or SetUnavailable decides what is visible and clickable. Clicks that show a player end in
 * OpenPlayer, which hands the GUID and an optional list to the player popup.
 */
#include "game/views/facilities/academy_views.h"

#include <utility>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::facilities {

namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using shell::text::StringUtilities;
using toolkit::basics::UiEventExtensions;

using game::toolkit::basics::SetText;

// Takes a raw pointer so that both ShowState methods can pass on whatever their handles gave, null
// included.
void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Listener and flag change together. With the listener alone, a button disabled by SetLocked would
// stay disabled in the next state; with the flag alone, a click would still run the former state's
// action. An empty action, as SetLocked passes, just drops the former one.
void SetButton(const engine::Handle<engine::Button>& button, std::function<void()> action, bool interactable) {
    engine::Button* shown = button.Get();
    if (shown == nullptr) return;
    UiEventExtensions::RefreshListener(shown->OnClick(), std::move(action));
    shown->SetInteractable(interactable);
}

// The leading space parts the number from the translated term: level 4 after "Unlocks at" reads
// "Unlocks at 4". The suffix has to be in place before Localize, which refreshes the shown text.
void SetSuffix(const engine::Handle<LocalizedLabel>& localize, std::int32_t level) {
    if (LocalizedLabel* shown = localize.Get()) {
        shown->suffix = " " + std::to_string(level);
        shown->Localize();
    }
}

}  // namespace

// The strict comparison also covers a reversed pair: 70 and 55 read "70", not "70-55".
std::string PotentialText(const client_data::player::containers::PlayerPotentialRangeDataContainer& range) {
    const std::int32_t low = range.Min().Potential();
    const std::int32_t high = range.Max().Potential();
    return low < high ? std::to_string(low) + "-" + std::to_string(high) : std::to_string(low);
}

// Does nothing while there is no transition manager. A null list is left out of the context, so a
// reader finds no entry instead of a null one; a list that is passed is shared with the caller,
// not copied.
void OpenPlayer(const std::string& playerGUID, const PlayerGUIDs& playerGUIDs) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (transitions.IsEmpty()) return;
    auto context = std::make_shared<DataContext>(playerGUID);
    if (playerGUIDs != nullptr) context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), playerGUIDs);
    transitions->OpenPopup(framework::core::scene_type::SceneType::PLAYER, std::move(context));
}

// ---------------------------------------------------------------------------

void AcademyCurrentRecruit::ShowState(engine::SceneObject* shown) {
    // The choice is by pointer, so `shown` must be one of these three objects. If it is null, the
    // objects that do exist are all hidden.
    for (engine::SceneObject* object : {activeObject.Get(), inactiveObject.Get(), lockedObject.Get()}) {
        SetActive(object, object == shown);
    }
}

void AcademyCurrentRecruit::SetAcademyPlayer(const AcademyEntry& entry, const TeamJerseyData& jersey,
                                             PlayerGUIDs academyEntryGUIDs) {
    ShowState(activeObject.Get());
    SetText(flagText, StringUtilities::NationalitySpriteString(entry.GetNationality()));
    SetText(nameText, StringUtilities::ShortName(entry.FirstName(), entry.LastName()));
    SetText(ageText, std::to_string(entry.Age()));
    if (team::TeamJersey* shown = teamJersey.Get()) shown->ApplyJersey(jersey);
    SetText(skillRatingsText, PotentialText(entry.PotentialSkillRange()));
    // The contract's end is a server time, as the timer counts.
    if (toolkit::timer_display::TimerDisplay* display = timer.Get()) display->StartTimer(entry.EndDate());
    // The click comes long after this call, so the closure owns a copy of the GUID and a share of
    // the list and keeps no reference to `entry`.
    SetButton(button, [guid = entry.GUID(), guids = std::move(academyEntryGUIDs)] { OpenPlayer(guid, guids); }, true);
}

// Passing true matters after SetLocked, which leaves the button disabled.
void AcademyCurrentRecruit::SetSignable(std::function<void()> buttonCallback) {
    ShowState(inactiveObject.Get());
    SetButton(button, std::move(buttonCallback), true);
}

// The button is shared by the three states, so it is emptied and disabled here; otherwise a click
// could still sign or open a player from the state before.
void AcademyCurrentRecruit::SetLocked(const AcademySlotData& slot) {
    ShowState(lockedObject.Get());
    SetSuffix(unlocksLocalize, slot.UnlockLevel());
    SetButton(button, {}, false);
}

// ---------------------------------------------------------------------------

void AcademyPotentialRecruit::Initialize(const AcademyRecruit& recruit, const TeamJerseyData& jersey,
                                         PlayerGUIDs availableRecruits) {
    // The full name, "Ann Lee", where the slots show the short form "A. Lee".
    SetText(nameText, recruit.FirstName() + " " + recruit.LastName());
    SetText(flagText, StringUtilities::NationalitySpriteString(recruit.GetNationality()));
    SetText(skillRatingsText, PotentialText(recruit.PotentialSkillRange()));
    if (player::PlayerEmblem* emblem = playerEmblem.Get()) emblem->Setup(recruit, jersey);
    SetText(ageText, std::to_string(recruit.Age()));
    SetText(viewCountText, std::to_string(recruit.ViewCount()));
    SetText(buttonText, toolkit::extensions::VKDExtensions::ToCoin(recruit.Cost()));
    // Only the text is written here; whether the label is visible is left to SetAvailable and
    // SetUnavailable. With the term "Signed by {[team]}" and the owner "Rivals" it reads "Signed
    // by Rivals".
    if (!recruit.NewOwnerName().empty()) {
        SetText(recruitedByText, toolkit::basics::StringExtensions::InsertParameters(
                                     shell::localization::LocalizationManager::Term(SIGNED_BY_TERM),
                                     recruit.NewOwnerName()));
    }
    // Only the listener is set; the interactable flag belongs to SetAvailable and SetUnavailable,
    // which keep this listener.
    if (engine::Button* preview = previewPlayerButton.Get()) {
        UiEventExtensions::RefreshListener(preview->OnClick(), [guid = recruit.GUID(), guids = std::move(availableRecruits)] {
            OpenPlayer(guid, guids);
        });
    }
}

// Undoes each change of SetUnavailable, so a view can go from one to the other without a new
// Initialize. The two differ in that only this one sets the recruit callback.
void AcademyPotentialRecruit::SetAvailable(const toolkit::color::VKDGradient& colors,
                                           std::function<void()> buttonCallback) {
    if (toolkit::gradient::GradientEffect* gradient = backgroundGradient.Get()) gradient->SetGradient(colors);
    if (engine::Button* preview = previewPlayerButton.Get()) preview->SetInteractable(true);
    if (engine::TextLabel* recruited = recruitedByText.Get()) recruited->Object().SetActive(false);
    if (AnimatedButton* recruit = recruitButton.Get()) {
        recruit->Object().SetActive(true);
        UiEventExtensions::RefreshListener(recruit->buttonCallback, std::move(buttonCallback));
    }
}

// The recruit button is hidden with its callback still attached; the next SetAvailable replaces
// it.
void AcademyPotentialRecruit::SetUnavailable(const toolkit::color::VKDGradient& colors) {
    if (toolkit::gradient::GradientEffect* gradient = backgroundGradient.Get()) gradient->SetGradient(colors);
    if (engine::Button* preview = previewPlayerButton.Get()) preview->SetInteractable(false);
    if (engine::TextLabel* recruited = recruitedByText.Get()) recruited->Object().SetActive(true);
    if (AnimatedButton* recruit = recruitButton.Get()) recruit->Object().SetActive(false);
}

// ---------------------------------------------------------------------------

void AcademySlot::ShowState(engine::SceneObject* shown, float alpha) {
    for (engine::SceneObject* object :
         {academyPlayerContentContainer.Get(), signableContentContainer.Get(), lockedContentContainer.Get()}) {
        SetActive(object, object == shown);
    }
    // Written in every state, so the fade of a locked slot goes away when the slot is filled or
    // opened for signing.
    if (engine::GroupVisibility* group = canvasGroup.Get()) group->SetOpacity(alpha);
}

void AcademySlot::SetAcademyPlayer(const AcademyEntry& entry, PlayerGUIDs academyEntryGUIDs) {
    ShowState(academyPlayerContentContainer.Get(), 1.0F);
    const auto& positions = entry.PlayingPositions();
    // The positions may be null, and the label then holds the flag and the space alone.
    SetText(flagAndPositionText, StringUtilities::NationalitySpriteString(entry.GetNationality()) + " " +
                                     (positions != nullptr ? StringUtilities::PlayingPositionsToShortString(positions)
                                                           : std::string()));
    SetText(skillAverageText, "<sprite name=\"Star academy\"> " + std::to_string(entry.AverageSkill().AchievedSkill()));
    SetText(nameText, StringUtilities::ShortName(entry.FirstName(), entry.LastName()));
    SetText(skillsGainedAmountText, SKILLS_GAINED_TEXT);
    // Both on the server's clock.
    const auto left = entry.EndDate() - network::core::time::ServerTime::UtcNow();
    // The cast drops the fraction toward zero: 3 days and 12 hours are 3.5 days and show "3", and
    // the last 24 hours show "0". The text is written once and does not count down by itself.
    SetText(daysLeftAmountText, std::to_string(static_cast<std::int64_t>(left.TotalDays())));
    SetButton(button, [guid = entry.GUID(), guids = std::move(academyEntryGUIDs)] { OpenPlayer(guid, guids); }, true);
}

void AcademySlot::SetSignable(std::function<void()> buttonCallback) {
    ShowState(signableContentContainer.Get(), 1.0F);
    SetButton(button, std::move(buttonCallback), true);
}

// Same button rule as the current slot, but the whole group is also dimmed to ALPHA_FADED.
void AcademySlot::SetLocked(const AcademySlotData& slot) {
    ShowState(lockedContentContainer.Get(), ALPHA_FADED);
    SetSuffix(unlocksLocalize, slot.UnlockLevel());
    SetButton(button, {}, false);
}

}  // namespace game::views::facilities

/*
 * Fills the plates that name players, special abilities, referee decisions and substitutions
 * during a match, and hides the timed ones again through delayed calls. The player plates share
 * one path: text is written, the plate is moved to the home or away side, and HideAfter schedules
 * HidePlate. The referee plate has no timer here and changes with each event. The substitution
 * plate runs a small pool of entries, each with its own timer, and hides itself when the last
 * active entry goes. A per-entry counter lets a timer recognise that its entry has since been
 * reset or reused.
 */
#include "game/views/match/plates/name_plates.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/match/plates/timed_steps.h"
#include "platform/text/format.h"

namespace game::views::match::plates {

namespace {

std::string L(std::string_view key) { return shell::localization::LocalizationManager::Term(key); }

void SetShown(const engine::Handle<engine::SceneObject>& part, bool shown) {
    if (engine::SceneObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------
// Player plates.

engine::SceneObject& MatchPlayerNamePlate::PlateObject() {
    // Falls back to the component's own object when no separate plate is assigned, so callers
    // always get an object to move or hide.
    engine::SceneObject* object = plate.Get();
    return object != nullptr ? *object : Object();
}

void MatchPlayerNamePlate::SetPlateText(std::string value) {
    if (engine::TextLabel* label = text.Get()) label->SetText(std::move(value));
}

void MatchPlayerNamePlate::ShowPlate(const std::string& lastName, std::int32_t jerseyNumber, bool onHomeTeam) {
    SetPlateText(platform::text::Format("<b>{0}.</b> {1}", jerseyNumber, lastName));
    SetPosition(onHomeTeam);
}

void MatchPlayerNamePlate::SetText(const std::string& lastName) { SetPlateText(lastName); }

// The same distance is used on both sides: with a plateOffsetY of 40, true gives y = -40 and false
// gives y = 40. The horizontal position is reset to 0 each time. Callers pass onHomeTeam, so home
// plates sit below.
void MatchPlayerNamePlate::SetPosition(bool below) {
    const float offset = float(plateOffsetY);
    engine::LayoutRect::On(PlateObject()).SetAnchoredPosition({0.0F, below ? -offset : offset});
}

void MatchPlayerNamePlate::HidePlate() { PlateObject().SetActive(false); }

void MatchPlayerNamePlate::HideAfter(double seconds) {
    InvokeGlobalLater(*this, seconds, [](MatchPlayerNamePlate& view) { view.HidePlate(); });
}

// Common path of the event plates. It fills and places the plate and starts the hide timer, but
// does not activate the plate object, which has to be active already for the text to be seen.
void MatchPlayerEventNamePlate::Show(std::string copy, bool showIcon, bool onHomeTeam) {
    SetShown(iconHolder, showIcon);
    SetPlateText(std::move(copy));
    SetPosition(onHomeTeam);
    HideAfter(EVENT_DURATION);
}

void MatchPlayerEventNamePlate::ShowAssist(bool onHomeTeam) { Show(L("match/assist"), false, onHomeTeam); }
void MatchPlayerEventNamePlate::ShowTackle(bool onHomeTeam) {
    Show(L("team/player/skill/tackling"), false, onHomeTeam);
}
void MatchPlayerEventNamePlate::ShowHeading(bool onHomeTeam) {
    Show(L("team/player/skill/heading"), false, onHomeTeam);
}
void MatchPlayerEventNamePlate::ShowDribbling(bool onHomeTeam) {
    Show(L("team/player/skill/dribbling"), false, onHomeTeam);
}
void MatchPlayerEventNamePlate::ShowSave(bool onHomeTeam) { Show(L("general/save"), false, onHomeTeam); }
void MatchPlayerEventNamePlate::ShowJumping(bool onHomeTeam) {
    Show(L("team/player/skill/jumping"), false, onHomeTeam);
}

// Show switches the icon holder on first; the sprite is then set on the image. Events without an
// icon call Show directly with false, which hides a holder left on by an earlier event.
void MatchPlayerEventNamePlate::ShowWithIcon(const char* term, const std::string& sprite, bool onHomeTeam) {
    Show(L(term), true, onHomeTeam);
    if (engine::Image* picture = icon.Get()) picture->SetSpriteName(sprite);
}

void MatchPlayerEventNamePlate::ShowInjury(bool onHomeTeam) { ShowWithIcon("general/injury", injuryIcon, onHomeTeam); }
void MatchPlayerEventNamePlate::ShowYellowCard(bool onHomeTeam) {
    ShowWithIcon("match/yellow_card", yellowCardIcon, onHomeTeam);
}
void MatchPlayerEventNamePlate::ShowRedCard(bool onHomeTeam) {
    ShowWithIcon("match/red_card", redCardIcon, onHomeTeam);
}

void MatchPlayerGoalNamePlate::ShowGoal(std::int32_t goals, bool onHomeTeam) {
    SetPlateText(L(goalTerm));
    SetPosition(onHomeTeam);
    framework::core::debug::DebugWrapper::Log(
        platform::text::Format("Match Player Name Plate - Goals made by player : {0}", goals));
    // Lights one icon per goal from the front: with 3 icons, 2 goals show the first two. More
    // goals than icons light them all, and zero or fewer hide them all. The index is cast to a
    // signed type so that a negative count compares correctly.
    for (std::size_t i = 0; i < goalIcons.size(); ++i) SetShown(goalIcons[i], std::int64_t(i) < goals);
    HideAfter(EVENT_DURATION);
}

void MatchPlayerSpecialAbilityNamePlate::ShowSpecialAbility(const SpecialAbilityDataContainer& specialAbility,
                                                            bool onHomeTeam) {
    // Unlike the other player plates, this one activates its own object before filling it.
    PlateObject().SetActive(true);
    const auto& display = specialAbility.ClaimedData().Display();
    SetPlateText(display.Name());
    SetPosition(onHomeTeam);
    framework::core::debug::DebugWrapper::Log("Match Name Plate - Special Ability " + display.Name());
    toolkit::extensions::VKDExtensions::UpdateImage(display.Icon2DResource(), icon.Get(), 0, true);
    // The text and icon start in the flash colour, and the delayed call below returns both to
    // textColor.
    SetColor(textFlashColor);
    InvokeGlobalLater(*this, TEXT_FLASH_DURATION,
                      [](MatchPlayerSpecialAbilityNamePlate& view) { view.SetColor(view.textColor); });
    HideAfter(SPECIAL_ABILITY_DURATION);
}

void MatchPlayerSpecialAbilityNamePlate::SetColor(const engine::Color& color) {
    if (engine::TextLabel* label = text.Get()) label->SetColor(color);
    if (engine::Image* picture = icon.Get()) picture->SetColor(color);
}

// ---------------------------------------------------------------------------
// Referee.

void MatchRefereePlate::ShowEvent(MatchEvent matchEvent) {
    // Hidden up front so that an icon from an earlier card does not stay beside a set piece's
    // text. The card cases switch it on again through ShowIcon.
    if (engine::Image* picture = icon.Get()) picture->Object().SetActive(false);
    const auto say = [this](std::string_view key) {
        if (engine::TextLabel* label = text.Get()) label->SetText(L(key));
    };
    switch (matchEvent) {
        case MatchEvent::CORNER_KICK:
            say("match/set_piece/corner_kick");
            break;
        case MatchEvent::PENALTY_KICK:
            say("match/set_piece/penalty");
            break;
        case MatchEvent::FREE_KICK:
            say("match/set_piece/free_kick");
            break;
        case MatchEvent::THROWIN:
            say("match/set_piece/throwin");
            break;
        // Cards are shown by icon alone; the label keeps the text it had.
        case MatchEvent::YELLOW_CARD:
            ShowYellowCard();
            break;
        case MatchEvent::RED_CARD:
            ShowRedCard();
            break;
        default:
            // Other events change no text and leave the icon hidden.
            break;
    }
}

void MatchRefereePlate::ShowIcon(const std::string& sprite) {
    engine::Image* picture = icon.Get();
    if (picture == nullptr) return;
    picture->Object().SetActive(true);
    picture->SetSpriteName(sprite);
}

void MatchRefereePlate::ShowYellowCard() { ShowIcon(yellowCardIcon); }
void MatchRefereePlate::ShowRedCard() { ShowIcon(redCardIcon); }

// ---------------------------------------------------------------------------
// Substitutions.

engine::SceneObject& MatchSubstitutionNamePlate::PlateObject() {
    engine::SceneObject* object = plate.Get();
    return object != nullptr ? *object : Object();
}

void MatchSubstitutionNamePlate::ResetPlate() {
    activeSwaps_ = 0;
    showings_.resize(swapEntries.size());
    for (std::size_t i = 0; i < swapEntries.size(); ++i) {
        // Raising the counter makes any hide still pending for this entry stale, so it cannot
        // close a substitution shown after the reset.
        ++showings_[i];
        SetShown(swapEntries[i].object, false);
    }
    PlateObject().SetActive(false);
}

// Puts the substitution into the first inactive entry. When every entry is in use, nothing is
// shown and nothing is queued. The plate object itself is not activated here.
void MatchSubstitutionNamePlate::Show(const std::string& firstPlayerName, std::int32_t firstPlayerJerseyNumber,
                                      const std::string& secondPlayerName, std::int32_t secondPlayerJerseyNumber) {
    showings_.resize(swapEntries.size());
    for (std::size_t i = 0; i < swapEntries.size(); ++i) {
        engine::SceneObject* entry = swapEntries[i].object.Get();
        if (entry == nullptr || entry->IsActiveSelf()) continue;
        if (engine::TextLabel* label = swapEntries[i].text.Get()) {
            label->SetText(platform::text::Format("{0}. {1}\n{2}. {3}", firstPlayerJerseyNumber, firstPlayerName,
                                                  secondPlayerJerseyNumber, secondPlayerName));
        }
        entry->SetActive(true);
        ++activeSwaps_;
        // The number identifies this one showing. If an entry is shown as 1, reset to 2 and shown
        // again as 3, the first timer still holds 1, finds 3 and does nothing; only the later
        // timer hides the entry.
        const std::uint64_t showing = ++showings_[i];
        InvokeGlobalLater(*this, SWAP_DURATION, [i, showing](MatchSubstitutionNamePlate& view) {
            // The size is checked first because showings_ is resized to match swapEntries and may
            // have become shorter since the call was scheduled.
            if (i < view.showings_.size() && view.showings_[i] == showing) view.HideSwap(i);
        });
        return;
    }
}

void MatchSubstitutionNamePlate::HideSwap(std::size_t index) {
    if (index >= swapEntries.size()) return;
    engine::SceneObject* entry = swapEntries[index].object.Get();
    // An entry already hidden is not counted twice.
    if (entry == nullptr || !entry->IsActiveSelf()) return;
    entry->SetActive(false);
    // The plate stays up while other entries are still running: with two active, the first hide
    // leaves 1 and the second reaches 0 and hides the plate.
    if (--activeSwaps_ <= 0) {
        activeSwaps_ = 0;
        PlateObject().SetActive(false);
    }
}

}  // namespace game::views::match::plates

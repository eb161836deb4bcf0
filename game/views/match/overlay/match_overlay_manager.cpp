/*
 * Keeps track of which player is selected or holds the focus, event, goal or special-ability role,
 * and shows the plates and timed elements that go with them. Showing an event, goal or
 * special-ability plate records the role, then hides that player's plates for the other roles.
 * OnLateUpdate reads the same role handles to move the plates along with their dots and to settle
 * whether the ball or the focus dot is drawn on top. Scene objects are held through handles that
 * are checked on use, since an object may be gone by then.
 */
#include "game/views/match/overlay/match_overlay_manager.h"

#include <algorithm>
#include <limits>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "engine/layout/layout_rect.h"
#include "game/shell/components/gu_object.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/match/plates/timed_steps.h"
#include "network/core/enums/match.h"

namespace game::views::match::overlay {

namespace {

using engine::LayoutRect;
using engine::SceneObject;

// Drawn above its siblings.
void ToFront(SceneObject& object) { object.SetIndexInParent(std::numeric_limits<std::size_t>::max()); }

// Under `parent`, where it was on the screen.
void MoveOnScreen(SceneObject& object, SceneObject* parent) {
    // With no parent to move to, the object stays where it is.
    if (parent == nullptr) return;
    LayoutRect& rect = LayoutRect::On(object);
    // Has to be read before SetParent: the same layout values can mean another place under a new
    // parent. Writing the position back afterwards keeps the object from jumping.
    const engine::Vector2 onScreen = rect.PivotWorldPosition();
    object.SetParent(parent);
    rect.SetPivotWorldPosition(onScreen);
}

void Hide(plates::MatchPlayerNamePlate* plate) {
    if (plate != nullptr) plate->HidePlate();
}

}  // namespace

// ---------------------------------------------------------------------------
// The views.

MatchPlayer* MatchOverlayManager::SelectedPlayer() const { return selectedPlayer_.Get(); }
MatchPlayer* MatchOverlayManager::FocusPlayer() const { return focusPlayer_.Get(); }
MatchPlayer* MatchOverlayManager::EventFocusPlayer() const { return eventFocusPlayer_.Get(); }
MatchPlayer* MatchOverlayManager::GoalFocusPlayer() const { return goalFocusPlayer_.Get(); }
MatchPlayer* MatchOverlayManager::SpecialAbilityFocusPlayer() const { return specialAbilityFocusPlayer_.Get(); }

// The setters take references but store handles, so later code fetches the object with Get and
// must cope with null.
void MatchOverlayManager::SetRefereePlate(plates::MatchRefereePlate& plate) { refereePlate_ = plate; }
void MatchOverlayManager::SetOffsidePlate(SceneObject& plate) { offsidePlate_ = plate; }
void MatchOverlayManager::SetFocusPlayerNamePlate(plates::MatchPlayerNamePlate& plate) { focusPlayerNamePlate_ = plate; }
void MatchOverlayManager::SetEventFocusPlayerNamePlate(plates::MatchPlayerEventNamePlate& plate) {
    eventFocusPlayerNamePlate_ = plate;
}
void MatchOverlayManager::SetGoalFocusPlayerNamePlate(plates::MatchPlayerGoalNamePlate& plate) {
    goalFocusPlayerNamePlate_ = plate;
}
void MatchOverlayManager::SetSpecialAbilityFocusPlayerNamePlate(plates::MatchPlayerSpecialAbilityNamePlate& plate) {
    specialAbilityFocusPlayerNamePlate_ = plate;
}
void MatchOverlayManager::SetMatchBall(SceneObject& ball) { matchBall_ = ball; }
void MatchOverlayManager::SetSelectedPlayerInfoParent(SceneObject& parent) { selectedPlayerInfoParent_ = parent; }
void MatchOverlayManager::SetCardEffectParent(SceneObject& parent) { cardEffectParent_ = parent; }
void MatchOverlayManager::SetStarParent(SceneObject& parent) { starParent_ = parent; }

// ---------------------------------------------------------------------------
// Timed and competing elements.

void MatchOverlayManager::ShowOverlayElement(CompetingOverlayElementType elementType, SceneObject& element) {
    // A competing element pushes out the recorded one of its own type. NO_COMPETITION skips this
    // step and so replaces nothing.
    if (elementType != CompetingOverlayElementType::NO_COMPETITION) {
        const auto same = std::find_if(currentOverlayElements_.begin(), currentOverlayElements_.end(),
                                       [elementType](const CompetingOverlayElement& entry) {
                                           return entry.ElementType == elementType;
                                       });
        if (same != currentOverlayElements_.end()) {
            // If the same object is shown again, it is switched off here and on again at the end
            // of the method.
            if (SceneObject* earlier = same->ElementObject.Get()) earlier->SetActive(false);
            currentOverlayElements_.erase(same);
        }
    }
    // Entries whose object is gone do not count. The new element joins the list only when no
    // recorded object is left, but it is switched on either way.
    const bool anyAlive = std::any_of(currentOverlayElements_.begin(), currentOverlayElements_.end(),
                                      [](const CompetingOverlayElement& entry) { return !entry.ElementObject.IsEmpty(); });
    if (!anyAlive) currentOverlayElements_.emplace_back(elementType, element);
    element.SetActive(true);
}

void MatchOverlayManager::ShowOverlayElementForDuration(CompetingOverlayElementType elementType, SceneObject& element,
                                                        double duration) {
    ShowOverlayElement(elementType, element);
    // The lambda keeps a handle instead of the reference, because the element may be destroyed
    // before the delay is over.
    plates::InvokeGlobalLater(*this, duration, [shown = engine::Handle<SceneObject>(element)](MatchOverlayManager& self) {
        // Matches by object, not by type: by now another element of the same type may have taken
        // the entry, and that one must stay.
        std::erase_if(self.currentOverlayElements_,
                      [&shown](const CompetingOverlayElement& entry) { return entry.ElementObject == shown; });
        if (SceneObject* alive = shown.Get()) alive->SetActive(false);
    });
}

void MatchOverlayManager::LockAndHideAll() {
    // ShowRefereeEvent, ShowOffsidePlate and ShowLowEnergyPlayer test this flag before they do
    // anything. ShowOverlayElement and the name plate methods do not look at it.
    allowOverlayElements_ = false;
    for (const CompetingOverlayElement& entry : currentOverlayElements_) {
        if (SceneObject* shown = entry.ElementObject.Get()) shown->SetActive(false);
    }
    // The list goes only after its objects have been switched off, as it is what the loop uses to
    // find them.
    currentOverlayElements_.clear();
}

// ---------------------------------------------------------------------------
// Plates beside a dot.

void MatchOverlayManager::ShowRefereeEvent(MatchEvent matchEvent, const shell::components::GUObject& player) {
    if (!allowOverlayElements_) return;
    plates::MatchRefereePlate* plate = refereePlate_.Get();
    if (plate == nullptr) return;
    ShowOverlayElementForDuration(CompetingOverlayElementType::NO_COMPETITION, plate->Object(),
                                  REFEREE_AND_OFFSIDE_PLATE_DURATION);
    plate->ShowEvent(matchEvent);
    const LayoutRect& dot = LayoutRect::On(player.Object());
    // Keeps the plate's horizontal anchors within the edge limits: an x below PLATE_EDGE_MIN
    // becomes PLATE_EDGE_MIN, one above PLATE_EDGE_MAX becomes PLATE_EDGE_MAX, and one between
    // them is kept. The vertical anchors are taken from the dot unchanged.
    const auto inside = [](float x) { return std::clamp(x, PLATE_EDGE_MIN, PLATE_EDGE_MAX); };
    LayoutRect::On(plate->Object())
        .SetAnchors({inside(dot.AnchorMin().x), dot.AnchorMin().y}, {inside(dot.AnchorMax().x), dot.AnchorMax().y});
}

void MatchOverlayManager::ShowOffsidePlate(const shell::components::GUObject& player) {
    if (!allowOverlayElements_) return;
    SceneObject* plate = offsidePlate_.Get();
    if (plate == nullptr) return;
    ShowOverlayElementForDuration(CompetingOverlayElementType::NO_COMPETITION, *plate,
                                  REFEREE_AND_OFFSIDE_PLATE_DURATION);
    const LayoutRect& dot = LayoutRect::On(player.Object());
    LayoutRect& rect = LayoutRect::On(*plate);
    // Only the height follows the dot; the plate keeps its own horizontal anchors, so no clamping
    // is needed.
    rect.SetAnchors({rect.AnchorMin().x, dot.AnchorMin().y}, {rect.AnchorMax().x, dot.AnchorMax().y});
}

void MatchOverlayManager::ShowLowEnergyPlayer(MatchPlayer& player) {
    if (!allowOverlayElements_) return;
    player.LowEnergyPop();
    // GOAL is left out, so a goal plate on this player stays visible.
    HidePlatesOf(player, FOCUS | EVENT | SPECIAL_ABILITY);
    // The delayed call is scheduled on the player, not on this manager, and the lambda gets that
    // player back as its argument.
    plates::InvokeGlobalLater(player, LOW_ENERGY_POP_DURATION, [](MatchPlayer& dot) { dot.DeselectPlayerIfPop(); });
}

// ---------------------------------------------------------------------------
// Name plates.

void MatchOverlayManager::HidePlatesOf(const MatchPlayer& player, unsigned roles) {
    // An empty role gives null, which never equals the player's address, so it hides nothing.
    const auto on = [&player](const engine::Handle<MatchPlayer>& role) { return role.Get() == &player; };
    // Each role needs both its bit in the mask and this very player in the handle. For a player
    // who holds only the event role, FOCUS | EVENT hides the event plate and leaves another
    // player's focus plate alone. The role itself stays set.
    if ((roles & FOCUS) != 0 && on(focusPlayer_)) Hide(focusPlayerNamePlate_.Get());
    if ((roles & EVENT) != 0 && on(eventFocusPlayer_)) Hide(eventFocusPlayerNamePlate_.Get());
    if ((roles & GOAL) != 0 && on(goalFocusPlayer_)) Hide(goalFocusPlayerNamePlate_.Get());
    if ((roles & SPECIAL_ABILITY) != 0 && on(specialAbilityFocusPlayer_)) Hide(specialAbilityFocusPlayerNamePlate_.Get());
}

void MatchOverlayManager::ShowPlateOn(plates::MatchPlayerNamePlate* plate) {
    if (plate == nullptr) return;
    // The outer object and the plate inside it are separate scene objects, and both have to be
    // active for the plate to show.
    plate->Object().SetActive(true);
    plate->PlateObject().SetActive(true);
}

void MatchOverlayManager::SetFocusPlayer(MatchPlayer& focusOn) {
    ToFront(focusOn.Object());
    // A player who already holds the event or special-ability role comes to the front but does not
    // take the focus role, so the earlier focus player and plate stay as they were.
    if (eventFocusPlayer_.Get() == &focusOn || specialAbilityFocusPlayer_.Get() == &focusOn) return;
    focusPlayer_ = focusOn;
    plates::MatchPlayerNamePlate* plate = focusPlayerNamePlate_.Get();
    if (plate == nullptr) return;
    ShowPlateOn(plate);
    plate->ShowPlate(focusOn.LastName, focusOn.JerseyNumber, focusOn.OnHomeTeam);
}

void MatchOverlayManager::ShowEventFocusPlayerNamePlate(MatchPlayer& focusOn, MatchEvent matchEvent) {
    // The role is recorded even when there is no plate, so EventFocusPlayer still answers and the
    // hiding at the end still applies.
    eventFocusPlayer_ = focusOn;
    if (plates::MatchPlayerEventNamePlate* plate = eventFocusPlayerNamePlate_.Get()) {
        ShowPlateOn(plate);
        const bool home = focusOn.OnHomeTeam;
        switch (matchEvent) {
            case MatchEvent::TACKLE:
                plate->ShowTackle(home);
                break;
            // On this plate a goal event stands for the assist; the goal count has its own plate
            // in ShowGoalFocusPlayerNamePlate.
            case MatchEvent::GOAL:
                plate->ShowAssist(home);
                break;
            case MatchEvent::SAVE:
                plate->ShowSave(home);
                break;
            case MatchEvent::HEAVY_INJURY:
                plate->ShowInjury(home);
                break;
            case MatchEvent::YELLOW_CARD:
                plate->ShowYellowCard(home);
                break;
            case MatchEvent::RED_CARD:
                plate->ShowRedCard(home);
                break;
            case MatchEvent::HEADING:
                plate->ShowHeading(home);
                break;
            case MatchEvent::DRIBBLING:
                plate->ShowDribbling(home);
                break;
            case MatchEvent::JUMPING:
                plate->ShowJumping(home);
                break;
            default:
                break;
        }
    }
    // Names every role except EVENT, so the plate just shown survives. If this player was showing
    // a goal plate, that plate is hidden while the goal role remains.
    HidePlatesOf(focusOn, FOCUS | GOAL | SPECIAL_ABILITY);
}

void MatchOverlayManager::ShowGoalFocusPlayerNamePlate(MatchPlayer& focusOn, std::int32_t goals) {
    goalFocusPlayer_ = focusOn;
    if (plates::MatchPlayerGoalNamePlate* plate = goalFocusPlayerNamePlate_.Get()) {
        ShowPlateOn(plate);
        plate->ShowGoal(goals, focusOn.OnHomeTeam);
    }
    // Leaves out GOAL, the role just given; otherwise this call would hide the new plate at once.
    HidePlatesOf(focusOn, FOCUS | EVENT | SPECIAL_ABILITY);
}

void MatchOverlayManager::ShowSpecialAbilityFocusPlayerNamePlate(MatchPlayer& focusOn,
                                                                 const SpecialAbilityDataContainer& specialAbility) {
    specialAbilityFocusPlayer_ = focusOn;
    if (plates::MatchPlayerSpecialAbilityNamePlate* plate = specialAbilityFocusPlayerNamePlate_.Get()) {
        ShowPlateOn(plate);
        plate->ShowSpecialAbility(specialAbility, focusOn.OnHomeTeam);
    }
    // The same rule with SPECIAL_ABILITY left out of the mask.
    HidePlatesOf(focusOn, FOCUS | EVENT | GOAL);
}

void MatchOverlayManager::ClearFocusPlayerAndHideNamePlate() {
    focusPlayer_.Reset();
    HideFocusPlayerNamePlate();
    // The focus dot may have been drawn above the ball; with the focus gone, the ball goes back on
    // top without waiting for the next late update.
    if (SceneObject* ball = matchBall_.Get()) ToFront(*ball);
}

void MatchOverlayManager::ClearEventFocusPlayerAndHideNamePlate() {
    eventFocusPlayer_.Reset();
    HideEventFocusPlayerNamePlate();
}

void MatchOverlayManager::ClearGoalFocusPlayerAndHideNamePlate() {
    goalFocusPlayer_.Reset();
    HideGoalFocusPlayerNamePlate();
}

void MatchOverlayManager::ClearSpecialAbilityFocusPlayerAndHideNamePlate() {
    specialAbilityFocusPlayer_.Reset();
    HideSpecialAbilityFocusPlayerNamePlate();
}

void MatchOverlayManager::ClearAllFocusPlayersAndHideNamePlates() {
    ClearFocusPlayerAndHideNamePlate();
    ClearEventFocusPlayerAndHideNamePlate();
    ClearGoalFocusPlayerAndHideNamePlate();
    ClearSpecialAbilityFocusPlayerAndHideNamePlate();
}

// These hide the plate but keep the role, so the player accessors go on answering; the Clear
// methods drop both.
void MatchOverlayManager::HideFocusPlayerNamePlate() { Hide(focusPlayerNamePlate_.Get()); }
void MatchOverlayManager::HideEventFocusPlayerNamePlate() { Hide(eventFocusPlayerNamePlate_.Get()); }
void MatchOverlayManager::HideGoalFocusPlayerNamePlate() { Hide(goalFocusPlayerNamePlate_.Get()); }
void MatchOverlayManager::HideSpecialAbilityFocusPlayerNamePlate() { Hide(specialAbilityFocusPlayerNamePlate_.Get()); }

// ---------------------------------------------------------------------------
// Selection.

void MatchOverlayManager::SelectPlayer(MatchPlayer& player) {
    // Deselecting comes first. When the same player is selected again, the order ends with
    // SelectPlayer, so the player stays selected.
    if (MatchPlayer* previous = selectedPlayer_.Get()) previous->DeselectPlayer();
    selectedPlayer_ = player;
    player.SelectPlayer();
    // As with low energy, a goal plate is not hidden by the selection.
    HidePlatesOf(player, FOCUS | EVENT | SPECIAL_ABILITY);
}

void MatchOverlayManager::ClearSelectedPlayer() {
    if (MatchPlayer* previous = selectedPlayer_.Get()) previous->DeselectPlayer();
    selectedPlayer_.Reset();
}

// ---------------------------------------------------------------------------
// Per-player objects and the frame.

void MatchOverlayManager::OrganiseSelectedPlayerInfo(SceneObject& object) {
    // Plain reparenting: the position on the screen is not restored here, unlike for card effects
    // and stars.
    if (SceneObject* parent = selectedPlayerInfoParent_.Get()) object.SetParent(parent);
}

void MatchOverlayManager::OrganiseCardEffect(SceneObject& object) { MoveOnScreen(object, cardEffectParent_.Get()); }

void MatchOverlayManager::OrganiseStar(SceneObject& object) { MoveOnScreen(object, starParent_.Get()); }

void MatchOverlayManager::ResetManager() {
    // Forgets the roles only. Unlike the Clear methods, it neither calls DeselectPlayer nor hides
    // a plate.
    selectedPlayer_.Reset();
    focusPlayer_.Reset();
    eventFocusPlayer_.Reset();
    goalFocusPlayer_.Reset();
    specialAbilityFocusPlayer_.Reset();
}

void MatchOverlayManager::OnLateUpdate() {
    SceneObject* ball = matchBall_.Get();
    // The ball goes to the front first, as the default. The focus dot may then be put above it; in
    // the opposite order the ball would always win.
    if (ball != nullptr) ToFront(*ball);
    if (MatchPlayer* focus = focusPlayer_.Get()) {
        if (plates::MatchPlayerNamePlate* plate = focusPlayerNamePlate_.Get()) pitch::FollowDot(&plate->Object(), focus->Object());
        // The dot goes over the ball when the ball's anchor is at least as high. With the ball at
        // 0.6 and the dot at 0.5 the dot ends on top; with the ball at 0.4 it stays below. Equal
        // heights favour the dot.
        if (ball != nullptr && LayoutRect::On(*ball).AnchorMin().y >= LayoutRect::On(focus->Object()).AnchorMin().y) {
            ToFront(focus->Object());
        }
    }
    // The parameter is auto because the three plate handles have different types. A missing player
    // or plate is skipped, and these dots, unlike the focus dot, are not reordered.
    const auto follow = [](auto& plate, const engine::Handle<MatchPlayer>& role) {
        MatchPlayer* player = role.Get();
        auto* shown = plate.Get();
        if (player != nullptr && shown != nullptr) pitch::FollowDot(&shown->Object(), player->Object());
    };
    follow(eventFocusPlayerNamePlate_, eventFocusPlayer_);
    follow(goalFocusPlayerNamePlate_, goalFocusPlayer_);
    follow(specialAbilityFocusPlayerNamePlate_, specialAbilityFocusPlayer_);
}

}  // namespace game::views::match::overlay

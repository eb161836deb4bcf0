#pragma once
// MatchOverlayManager: what is drawn over the live pitch. A SceneSingleton
// on the base scene's managers object.
//
// It arbitrates the notices of the two benches (an element of a bench side
// replaces the earlier one of that side), times notices out, can be locked
// so that no plate or pop appears (the element operations themselves do not
// check the lock), shows the referee and offside plates beside a dot, keeps
// the four name-plate roles (focus, event, goal, special ability; a newer
// role hides the older plates of the same player, the plain focus plate
// gives way to all others), the dot the user selected, and the drawing
// order of the ball and the focused dot.
//
// The live scene's controllers hand it their views when their content
// loads; it holds them as checked handles, so once the live scene is closed
// they read as empty and every operation on them is skipped. Delays are
// global timed actions of the event manager; without one they never come.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/singleton/scene_singleton.h"

namespace Enum::Services::Match {
enum class MatchEvent : std::int32_t;
}
namespace client_data::player::containers {
class SpecialAbilityDataContainer;
}
namespace game::shell::components {
class GUObject;
}
namespace game::views::match::pitch {
class MatchPlayer;
}
namespace game::views::match::plates {
class MatchPlayerEventNamePlate;
class MatchPlayerGoalNamePlate;
class MatchPlayerNamePlate;
class MatchPlayerSpecialAbilityNamePlate;
class MatchRefereePlate;
}  // namespace game::views::match::plates

namespace game::views::match::overlay {

using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchPlayer = pitch::MatchPlayer;
using SpecialAbilityDataContainer = client_data::player::containers::SpecialAbilityDataContainer;

enum class CompetingOverlayElementType : std::int32_t { NO_COMPETITION = 0, HOME_TEAM_BENCH = 1, AWAY_TEAM_BENCH = 2 };

struct CompetingOverlayElement {
    CompetingOverlayElement(CompetingOverlayElementType elementType, engine::SceneObject& elementObject)
        : ElementType(elementType), ElementObject(elementObject) {}

    CompetingOverlayElementType ElementType;
    engine::Handle<engine::SceneObject> ElementObject;
};

class MatchOverlayManager final : public framework::core::singleton::SceneSingleton<MatchOverlayManager> {
public:
    static constexpr double REFEREE_AND_OFFSIDE_PLATE_DURATION = 3.0;
    static constexpr double LOW_ENERGY_POP_DURATION = 3.0;
    // How close to the side edges the referee plate may come.
    static constexpr float PLATE_EDGE_MIN = 0.05F;
    static constexpr float PLATE_EDGE_MAX = 0.95F;

    bool AllowOverlayElements() const noexcept { return allowOverlayElements_; }
    const std::vector<CompetingOverlayElement>& CurrentOverlayElements() const noexcept { return currentOverlayElements_; }
    // Null when none (or when it is gone).
    MatchPlayer* SelectedPlayer() const;
    MatchPlayer* FocusPlayer() const;
    MatchPlayer* EventFocusPlayer() const;
    MatchPlayer* GoalFocusPlayer() const;
    MatchPlayer* SpecialAbilityFocusPlayer() const;

    // The live scene's views.
    void SetRefereePlate(plates::MatchRefereePlate& plate);
    void SetOffsidePlate(engine::SceneObject& plate);
    void SetFocusPlayerNamePlate(plates::MatchPlayerNamePlate& plate);
    void SetEventFocusPlayerNamePlate(plates::MatchPlayerEventNamePlate& plate);
    void SetGoalFocusPlayerNamePlate(plates::MatchPlayerGoalNamePlate& plate);
    void SetSpecialAbilityFocusPlayerNamePlate(plates::MatchPlayerSpecialAbilityNamePlate& plate);
    void SetMatchBall(engine::SceneObject& ball);
    void SetSelectedPlayerInfoParent(engine::SceneObject& parent);
    void SetCardEffectParent(engine::SceneObject& parent);
    void SetStarParent(engine::SceneObject& parent);

    // Shows `element`, replacing the tracked element of the same bench side;
    // it is tracked only while no tracked element is alive.
    void ShowOverlayElement(CompetingOverlayElementType elementType, engine::SceneObject& element);
    // The same, hidden and forgotten after `duration` seconds.
    void ShowOverlayElementForDuration(CompetingOverlayElementType elementType, engine::SceneObject& element,
                                       double duration);
    void Lock() noexcept { allowOverlayElements_ = false; }
    void Unlock() noexcept { allowOverlayElements_ = true; }
    void LockAndHideAll();

    // The referee plate beside the dot, kept off the side edges, for 3 s.
    void ShowRefereeEvent(MatchEvent matchEvent, const shell::components::GUObject& player);
    // The offside plate at the dot's height for 3 s.
    void ShowOffsidePlate(const shell::components::GUObject& player);
    // The dot's card for 3 s, unless the user opened it.
    void ShowLowEnergyPlayer(MatchPlayer& player);

    void SetFocusPlayer(MatchPlayer& focusOn);
    void ShowEventFocusPlayerNamePlate(MatchPlayer& focusOn, MatchEvent matchEvent);
    void ShowGoalFocusPlayerNamePlate(MatchPlayer& focusOn, std::int32_t goals);
    void ShowSpecialAbilityFocusPlayerNamePlate(MatchPlayer& focusOn, const SpecialAbilityDataContainer& specialAbility);
    void ClearFocusPlayerAndHideNamePlate();
    void ClearEventFocusPlayerAndHideNamePlate();
    void ClearGoalFocusPlayerAndHideNamePlate();
    void ClearSpecialAbilityFocusPlayerAndHideNamePlate();
    void ClearAllFocusPlayersAndHideNamePlates();
    void HideFocusPlayerNamePlate();
    void HideEventFocusPlayerNamePlate();
    void HideGoalFocusPlayerNamePlate();
    void HideSpecialAbilityFocusPlayerNamePlate();

    // The user's selection: the previous dot deselected first.
    void SelectPlayer(MatchPlayer& player);
    void ClearSelectedPlayer();

    // Per-player objects lifted under their parents, so that they draw over
    // every dot.
    void OrganiseSelectedPlayerInfo(engine::SceneObject& object);
    void OrganiseCardEffect(engine::SceneObject& object);
    void OrganiseStar(engine::SceneObject& object);

    // Forgets the selected player and the four focus players; no plate is hidden.
    void ResetManager();

protected:
    void Initiated() override {}
    void OnLateUpdate() override;

private:
    // Hides the plates of those roles that point at `player`.
    enum Role : unsigned { FOCUS = 1, EVENT = 2, GOAL = 4, SPECIAL_ABILITY = 8 };
    void HidePlatesOf(const MatchPlayer& player, unsigned roles);
    void ShowPlateOn(plates::MatchPlayerNamePlate* plate);

    bool allowOverlayElements_ = false;
    std::vector<CompetingOverlayElement> currentOverlayElements_;

    engine::Handle<plates::MatchRefereePlate> refereePlate_;
    engine::Handle<engine::SceneObject> offsidePlate_;
    engine::Handle<plates::MatchPlayerNamePlate> focusPlayerNamePlate_;
    engine::Handle<plates::MatchPlayerEventNamePlate> eventFocusPlayerNamePlate_;
    engine::Handle<plates::MatchPlayerGoalNamePlate> goalFocusPlayerNamePlate_;
    engine::Handle<plates::MatchPlayerSpecialAbilityNamePlate> specialAbilityFocusPlayerNamePlate_;
    engine::Handle<engine::SceneObject> matchBall_;
    engine::Handle<engine::SceneObject> selectedPlayerInfoParent_;
    engine::Handle<engine::SceneObject> cardEffectParent_;
    engine::Handle<engine::SceneObject> starParent_;

    engine::Handle<MatchPlayer> selectedPlayer_;
    engine::Handle<MatchPlayer> focusPlayer_;
    engine::Handle<MatchPlayer> eventFocusPlayer_;
    engine::Handle<MatchPlayer> goalFocusPlayer_;
    engine::Handle<MatchPlayer> specialAbilityFocusPlayer_;
};

}  // namespace game::views::match::overlay

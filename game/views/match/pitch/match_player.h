#pragma once
// The player dot of the live pitch (MatchPlayer) and the small read-only
// player card it opens (SelectedPlayerInfo).
//
// A dot, its halo, its star and its card are placed by a point anchor (both
// anchor corners at one fraction of the pitch) and keep their own size. The
// live players controller writes the dot's anchors every frame; in its late
// update the dot makes its card, halo and star follow (the overlay manager
// lifts those out of the dot so that they draw over every dot), refreshes
// the open card's energy and hides a dot that walked off past the left edge.
//
// The star fades are routines of the dot. A fade's handle is held until the
// opposite call, not until the fade ends: a second ShowStar without a
// HideStar between them changes nothing.
//
// Delays (the star after a card, the special ability's halo) are global
// timed actions of the event manager; without one they never come. A tap on
// the dot calls its focus callback. Parts left out of the scene are skipped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/pointer_events.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Enum::Services::Player {
enum class FormationSlot : std::int32_t;
}
namespace Enum::Services::Team {
enum class JerseyPattern : std::int32_t;
}
namespace client_data::match::live {
class LivePlayerDataContainer;
}
namespace client_data::team::containers {
struct TeamEmblemDataContainer;
struct TeamJerseyDataContainer;
}  // namespace client_data::team::containers
namespace engine {
class Image;
class TextLabel;
struct Color;
}  // namespace engine
namespace game::shell::components {
class GUObject;
}
namespace game::toolkit::animation {
class AnimationBase;
}
namespace game::views::team {
class TeamJersey;
}
namespace game::views::team::draggable {
class DraggablePlayer;
}

namespace game::views::match::pitch {

using LivePlayerDataContainer = client_data::match::live::LivePlayerDataContainer;
using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using JerseyPattern = ::Enum::Services::Team::JerseyPattern;

// Both anchor corners of `object` (when there is one) at the dot's: how the
// card, the halo, the star and the plates follow a dot.
void FollowDot(engine::SceneObject* object, engine::SceneObject& dot);

class SelectedPlayerInfo final : public engine::CopyableComponent<SelectedPlayerInfo> {
public:
    // Scene data.
    engine::Handle<team::draggable::DraggablePlayer> draggablePlayer;

    // The card's one click action; a later call replaces it.
    void SetupOnClick(std::function<void()> action);
    // The live record with its side's jersey (or the player's own picture)
    // and emblem, as a card that cannot be dragged.
    void ApplyPlayer(const LivePlayerDataContainer& player, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem);
};

class MatchPlayer final : public engine::CopyableComponent<MatchPlayer>, public engine::PointerClickHandler {
public:
    enum class SelectionState : std::int32_t { NotSelected = 0, Selected = 1, NotificationPop = 2 };
    using FocusCallback = std::function<void(MatchPlayer&)>;

    static constexpr double CARD_STAR_DURATION = 3.0;
    static constexpr double SPECIAL_ABILITY_EFFECT_DURATION = 2.0;
    static constexpr double STAR_FADE_TIME = 0.125;

    // Scene data.
    engine::Handle<shell::components::GUObject> guObject;
    engine::Handle<team::TeamJersey> jersey;
    engine::Handle<engine::SceneObject> cardEffectObject;
    engine::Handle<engine::Image> cardEffectImage;
    engine::Handle<toolkit::animation::AnimationBase> cardEffectAnimation;
    engine::Handle<engine::Image> injuryIcon;
    engine::Handle<engine::Image> heavyInjuryIcon;
    engine::Handle<engine::Image> starIcon;
    engine::Handle<engine::TextLabel> skillAverageText;
    engine::Handle<SelectedPlayerInfo> selectedPlayerInfo;

    std::string LastName;
    std::int32_t JerseyNumber = 0;
    ::Enum::Services::Player::FormationSlot FormationSlot{};
    bool OnHomeTeam = false;
    // Walking off (heavy injury or red card).
    bool LeavingField = false;

    MatchPlayer() = default;
    // A copy has the scene data, not the binding or the effects.
    MatchPlayer(const MatchPlayer& other);

    // Null when the part is missing.
    shell::components::GUObject* GUObject() const;
    engine::SceneObject* CardEffectObject() const { return cardEffectObject.Get(); }
    engine::SceneObject* StarObject() const;
    engine::SceneObject* SelectedPlayerInfoObject() const;
    // The card is shown.
    bool IsSelected() const;
    float SkillAverage() const noexcept { return skillAverage_; }
    SelectionState CurrentSelectionState() const noexcept { return selectionState_; }
    std::int32_t CardBonus() const noexcept { return cardBonus_; }
    std::int32_t ActiveCardEffects() const noexcept { return activeCardEffects_; }

    void SetPlayer(const LivePlayerDataContainer& playerStruct, FocusCallback setFocusCallback);
    // On the home side: the user's side when `myTeam` and the user plays at
    // home, or neither.
    void SetTeam(bool myTeam);
    void SetJersey(const TeamJerseyDataContainer& teamJersey);
    void SetPrimaryColor(const engine::Color& color);
    void SetSecondaryColor(const engine::Color& color);
    void SetTertiaryColor(const engine::Color& color);
    void SetPattern(JerseyPattern jerseyPattern);
    // Exactly one of the two injury marks.
    void SetInjuried(bool heavyInjury);
    void SetFocus();

    void ShowStar();
    void HideStar();

    // A match card's halo and bonus on the star, the star hidden again after
    // CARD_STAR_DURATION.
    void AddCardEffect(std::int32_t bonus);
    void RemoveCardEffect(std::int32_t bonus);
    // Halo and star hidden at once, no bonus.
    void RemoveAllCardEffects();
    // A yellow halo for SPECIAL_ABILITY_EFFECT_DURATION.
    void ShowSpecialAbilityEffect();

    // The card shown and filled from the live record.
    void SelectPlayer();
    void LowEnergyPop();
    void DeselectPlayer();
    // Only a card the low-energy pop opened.
    void DeselectPlayerIfPop();

    void OnPointerClick(const engine::PointerEventData& pointer) override;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    enum class Fade { IN, OUT };

    void ShowCard(SelectionState state);
    void FillCard();
    void ShowHalo();
    void HideHalo();
    void SetStarText(float value);
    void SetStarAlpha(float alpha);
    void HideStarNow();
    // Starts the fade as a routine of the dot; a dot outside the active
    // hierarchy takes the fade's end at once.
    engine::RoutineHandle StartFade(Fade fade);
    static engine::Routine FadeStar(MatchPlayer* self, Fade fade);

    SelectionState selectionState_ = SelectionState::NotSelected;
    float skillAverage_ = 0.0F;
    std::int32_t cardBonus_ = 0;
    std::int32_t activeCardEffects_ = 0;
    FocusCallback onSetFocus_;
    std::optional<engine::RoutineHandle> fadeInRoutine_;
    std::optional<engine::RoutineHandle> fadeOutRoutine_;
};

}  // namespace game::views::match::pitch

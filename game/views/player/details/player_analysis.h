#pragma once
// What a player's analysis reveals: a trait with its analysis state and the
// cover that fades away to reveal its value, a trait's name on its colour,
// the potential range as remembered counters, the five-step analysis bar,
// one analysis step, and the squad-list row that marks a player under
// analysis. Optional parts left out of the scene are skipped. Main thread
// only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/team/lists/stat_list_views.h"

namespace client_data::player::containers {
class PlayerTraitLevelDataContainer;
enum class AnalysisState : std::int32_t;
}  // namespace client_data::player::containers

namespace game::views::player {

using PlayerTraitLevel = client_data::player::containers::PlayerTraitLevelDataContainer;
using AnalysisState = client_data::player::containers::AnalysisState;

class PlayerTrait final : public engine::CopyableComponent<PlayerTrait> {
public:
    // Scene data.
    engine::Handle<engine::Image> valueBackground;
    engine::Handle<engine::TextLabel> traitNameText;
    engine::Handle<engine::TextLabel> traitValueText;
    engine::Handle<engine::SceneObject> activatedContainer;
    engine::Handle<engine::SceneObject> unlockedContainer;
    engine::Handle<engine::SceneObject> lockedContainer;
    engine::Handle<engine::SceneObject> currentlyAnalyzingContainer;
    engine::Handle<engine::SceneObject> finishedAnalyzingContainer;
    // The cover over the value.
    engine::Handle<engine::GroupVisibility> revealContainer;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> openDialogButton;
    // Cover opacity per second.
    float revealSpeed = 1.0F;

    // A claimed trait shows its value, under a fading cover when animated.
    void Setup(const PlayerTraitLevel& trait, bool animateTraitReveal);
    // The cover at full opacity, lowered at the end of every frame (this
    // one first) until gone; an inactive trait shows its value at once.
    void AnimateTraitReveal();
    // Replaces the action set before.
    void SetOnClickCallback(std::function<void()> action);

private:
    // activated, unlocked, locked, analysing, finished.
    void ShowContainers(bool activated, bool unlocked, bool locked, bool analysing, bool finished);
    engine::Routine Reveal();

    engine::RoutineHandle reveal_;
};

class PlayerTraitValue final : public engine::CopyableComponent<PlayerTraitValue> {
public:
    engine::Handle<engine::Image> nameBackground;
    engine::Handle<engine::TextLabel> traitNameText;
    // Not written here.
    engine::Handle<engine::Image> valueBackground;
    engine::Handle<engine::TextLabel> traitValueText;

    void SetTrait(const PlayerTraitLevel& trait);
};

class PlayerPotentialWidget final : public engine::CopyableComponent<PlayerPotentialWidget> {
public:
    engine::Handle<engine::SceneObject> currentlyAnalyzingContainer;
    engine::Handle<engine::SceneObject> finishedAnalyzingContainer;
    engine::Handle<shell::liminal::LiminalText> potentialMinAmountText;
    engine::Handle<shell::liminal::LiminalText> potentialMaxAmountText;
    engine::Handle<engine::TextLabel> lineText;

    // The minimum and the dash show only for a range; each counter counts
    // from the value last seen for this player.
    void SetPotential(const std::string& playerGUID, std::pair<std::int32_t, std::int32_t> potential);
    void SetNeutral();
    void SetCurrentlyAnalyzing();
    void SetFinishedAnalyzing();
};

class AnalysisProgressWidget final : public engine::CopyableComponent<AnalysisProgressWidget> {
public:
    static constexpr std::int32_t STEPS = 5;

    engine::Handle<engine::Slider> progressBar;
    // Five numbers of steps not yet done, four markers between done steps.
    std::vector<engine::Handle<engine::SceneObject>> incompleteStepNumbers;
    std::vector<engine::Handle<engine::SceneObject>> completedStepMarkers;
    engine::Handle<engine::SceneObject> lastCompletedStepMarker;

    void SetTotalSteps(std::int32_t steps);
    // Steps beyond 0 to 5 are read as the nearest end (for the marks and
    // the bar).
    void SetCompletedSteps(std::int32_t steps);
    void SetCurrentStepProgress(std::int32_t completedSteps, float progress);
};

class PlayerAnalysisStepObject final : public engine::CopyableComponent<PlayerAnalysisStepObject> {
public:
    engine::Handle<engine::SceneObject> currentlyAnalyzingContainer;
    engine::Handle<engine::SceneObject> finishedAnalyzingContainer;
    engine::Handle<engine::SceneObject> completedAnalysisContainer;
    engine::Handle<engine::TextLabel> analysisStepText;
    engine::Color unclaimedAnalysisStepTextColor;
    engine::Color claimedAnalysisStepTextColor;

    void Setup(AnalysisState state, std::int32_t step);
};

// A statistics row that marks a player under analysis: a bar while the
// analysis runs, the claim gradient once it can be claimed.
class PlayerListElement final : public engine::CopyableComponent<PlayerListElement, team::lists::StatListElement> {
public:
    engine::Handle<engine::SceneObject> currentlyAnalysingBar;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;
    engine::Color defaultColor;
    engine::Color claimColor1;
    engine::Color claimColor2;

    PlayerListElement() = default;
    PlayerListElement(const PlayerListElement&) = default;

    void SetCurrentlyAnalysing(bool currentlyAnalysing, bool claimable);
};

}  // namespace game::views::player

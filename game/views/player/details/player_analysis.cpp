/*
 * Puts the state of a player's analysis on screen: single traits, the potential range, the
 * progress steps and the player's entry in a list. The caller passes the state to each widget,
 * which writes it straight to its linked parts; the widgets do not call one another. Parts that
 * are not linked are skipped, so a layout may leave some out. The trait widget alone runs
 * something over time, a cover that fades from a newly shown value.
 */
#include "game/views/player/details/player_analysis.h"

#include <algorithm>

#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/trait_data_container.h"
#include "engine/loop/frame_loop.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/views/team/jersey/view_colors.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::player {

using game::toolkit::basics::Show;

namespace {

using game::toolkit::basics::SetText;

void SetColor(const engine::Handle<engine::Image>& image, const std::optional<std::string>& hex) {
    if (engine::Image* shown = image.Get()) shown->SetColor(team::ReadViewColor(hex));
}

}  // namespace

// ---------------------------------------------------------------------------

void PlayerTrait::Setup(const PlayerTraitLevel& trait, bool animateTraitReveal) {
    SetColor(valueBackground, trait.Color());
    SetText(traitNameText, trait.CategoryName());
    switch (trait.GetAnalysisState()) {
        case AnalysisState::NOT_STARTED:
            // The flags stand for activated, unlocked, locked, analysing and finished, in that
            // order.
            ShowContainers(false, false, true, false, false);
            break;
        case AnalysisState::IN_PROGRESS:
            ShowContainers(true, false, true, true, false);
            break;
        case AnalysisState::CLAIMABLE:
            ShowContainers(true, false, true, false, true);
            break;
        case AnalysisState::CLAIMED:
            SetText(traitValueText, trait.Name());
            // Clears the cover first, so the value is visible when no animation is asked for. This
            // also ends a fade still running, because Reveal stops once the opacity is zero.
            if (engine::GroupVisibility* cover = revealContainer.Get()) cover->SetOpacity(0.0F);
            ShowContainers(true, true, false, false, false);
            if (animateTraitReveal) AnimateTraitReveal();
            break;
        default:
            // An unknown state keeps the containers as they were, although the colour and category
            // name have already changed.
            break;
    }
}

void PlayerTrait::ShowContainers(bool activated, bool unlocked, bool locked, bool analysing, bool finished) {
    Show(activatedContainer, activated);
    Show(unlockedContainer, unlocked);
    Show(lockedContainer, locked);
    Show(currentlyAnalyzingContainer, analysing);
    Show(finishedAnalyzingContainer, finished);
}

void PlayerTrait::AnimateTraitReveal() {
    engine::GroupVisibility* cover = revealContainer.Get();
    if (cover == nullptr) return;
    // Without this, two routines would lower the same cover and the fade would run at double
    // speed.
    StopRoutine(reveal_);
    // Routines run only on an active object: a hidden trait shows its value
    // rather than keep the cover over it.
    if (!Object().IsActiveInHierarchy()) {
        cover->SetOpacity(0.0F);
        return;
    }
    cover->SetOpacity(1.0F);
    reveal_ = StartRoutine(Reveal());
}

// Lowers the opacity by revealSpeed times the frame's seconds, so a full fade takes about 1 /
// revealSpeed seconds. At speed 2 and frames of 0.1 seconds it goes 1, 0.8, 0.6 and so on. The
// speed must be positive for the loop to reach its end.
engine::Routine PlayerTrait::Reveal() {
    while (true) {
        co_await engine::EndOfFrame{};
        // Looked up again after each wait, since the cover may have gone in the meantime.
        engine::GroupVisibility* cover = revealContainer.Get();
        if (cover == nullptr || cover->Opacity() <= 0.0F) co_return;
        cover->SetOpacity(cover->Opacity() - revealSpeed * static_cast<float>(Loop().FrameTime().TotalSeconds()));
        if (cover->Opacity() <= 0.0F) co_return;
    }
}

void PlayerTrait::SetOnClickCallback(std::function<void()> action) {
    if (auto* button = openDialogButton.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, std::move(action));
    }
}

// ---------------------------------------------------------------------------

void PlayerTraitValue::SetTrait(const PlayerTraitLevel& trait) {
    SetColor(nameBackground, trait.Color());
    SetText(traitNameText, trait.Name());
}

// ---------------------------------------------------------------------------

void PlayerPotentialWidget::SetPotential(const std::string& playerGUID,
                                         std::pair<std::int32_t, std::int32_t> potential) {
    // (60, 75) shows both numbers and the line. (75, 75) shows the maximum alone.
    const bool range = potential.first < potential.second;
    if (auto* minimum = potentialMinAmountText.Get()) minimum->Object().SetActive(range);
    if (auto* line = lineText.Get()) line->Object().SetActive(range);
    const std::pair<shell::liminal::LiminalText*, std::int32_t> counters[] = {
        {potentialMinAmountText.Get(), potential.first}, {potentialMaxAmountText.Get(), potential.second}};
    for (const auto& [counter, value] : counters) {
        if (counter == nullptr) continue;
        counter->SetGuid(playerGUID);
        counter->SetUpcomingValue(static_cast<float>(value));
        counter->Run(true, 0.0);
    }
}

void PlayerPotentialWidget::SetNeutral() {
    Show(currentlyAnalyzingContainer, false);
    Show(finishedAnalyzingContainer, false);
}

void PlayerPotentialWidget::SetCurrentlyAnalyzing() {
    Show(currentlyAnalyzingContainer, true);
    Show(finishedAnalyzingContainer, false);
}

void PlayerPotentialWidget::SetFinishedAnalyzing() {
    Show(currentlyAnalyzingContainer, false);
    Show(finishedAnalyzingContainer, true);
}

// ---------------------------------------------------------------------------

void AnalysisProgressWidget::SetTotalSteps(std::int32_t steps) {
    if (engine::Slider* bar = progressBar.Get()) bar->SetMaxValue(static_cast<float>(steps));
}

void AnalysisProgressWidget::SetCompletedSteps(std::int32_t steps) {
    // Keeps the count within the number of steps. With 3 completed, numbers 0 to 2 give way,
    // markers 0 and 1 appear, and the separate last marker stands for the third step.
    const std::int32_t completed = std::clamp(steps, 0, STEPS);
    for (std::size_t i = 0; i < incompleteStepNumbers.size(); ++i) {
        Show(incompleteStepNumbers[i], static_cast<std::int32_t>(i) >= completed);
    }
    for (std::size_t i = 0; i < completedStepMarkers.size(); ++i) {
        // The comparison is signed because completed - 1 is -1 when nothing is done; as an
        // unsigned value it would show every marker.
        Show(completedStepMarkers[i], static_cast<std::int32_t>(i) < completed - 1);
    }
    Show(lastCompletedStepMarker, steps > 0);
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(static_cast<float>(completed));
}

void AnalysisProgressWidget::SetCurrentStepProgress(std::int32_t completedSteps, float progress) {
    // Two completed steps and a progress of 0.5 put the bar at 2.5. SetCompletedSteps writes whole
    // steps to the same bar, so call it first.
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(static_cast<float>(completedSteps) + progress);
}

// ---------------------------------------------------------------------------

void PlayerAnalysisStepObject::Setup(AnalysisState state, std::int32_t step) {
    engine::TextLabel* text = analysisStepText.Get();
    if (text != nullptr) {
        text->SetText(std::to_string(step));
        // Resets the colour, so an object reused after a claimed step does not keep the claimed
        // one.
        text->SetColor(unclaimedAnalysisStepTextColor);
    }
    Show(currentlyAnalyzingContainer, state == AnalysisState::IN_PROGRESS);
    Show(finishedAnalyzingContainer, state == AnalysisState::CLAIMABLE);
    Show(completedAnalysisContainer, state == AnalysisState::CLAIMED);
    if (state == AnalysisState::CLAIMED && text != nullptr) text->SetColor(claimedAnalysisStepTextColor);
}

// ---------------------------------------------------------------------------

void PlayerListElement::SetCurrentlyAnalysing(bool currentlyAnalysing, bool claimable) {
    // A claimable analysis hides the bar and colours the background instead.
    Show(currentlyAnalysingBar, currentlyAnalysing && !claimable);
    toolkit::gradient::GradientEffect* gradient = backgroundGradient.Get();
    if (gradient == nullptr) return;
    const bool claim = currentlyAnalysing && claimable;
    // The default uses one colour at both ends, which makes the background flat.
    gradient->SetColor1(claim ? claimColor2 : defaultColor);
    gradient->SetColor2(claim ? claimColor1 : defaultColor);
}

}  // namespace game::views::player

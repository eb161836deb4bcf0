#pragma once
// MatchTutorialDataController: the user's first match as a guided one. It
// follows the tutorial loop EXPLAIN_FIRST_MATCH: the screen's first refresh
// marks the match as scripted; at minute 20 it pauses the simulated match so
// that the tutorial points at the first card in hand, waits for the card to
// be played and shows the players it affects; at minute 40 it pauses again,
// suggests the tired player's quick substitution and points at that control;
// each explanation done, the match resumes.
//
// The script is given up, and the match tutorial loops put back at their
// start, when the match cannot be paused reliably or the user does not
// react: joining a running match, a first ball in a match that does not
// qualify (no card selected, pausing not allowed, not marked), a refused
// pause, a reconnect while pausing is allowed, 15 s paused without a
// highlight outside the wait for the card, 90 s paused in one step. Once
// given up it stays so until the scene is disabled.
//
// It finds the screen's card and overlay controllers beside it on the
// screen's root, and binds its IsTutorialMatch to the overlay controller.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::screens::match::tutorial {

class MatchTutorialDataController final : public framework::core::controllers::DataController {
public:
    using Identifier = framework::core::identifiers::UniqueIdentifier<>;

    // Match minutes of the two timed steps.
    static constexpr std::int32_t TIME_CARD = 20;
    static constexpr std::int32_t TIME_QUICK_SUBSTITUTION_1 = 40;
    // Seconds paused.
    static constexpr double TUTORIAL_PAUSE_TIMEOUT_LENGTH = 15.0;
    static constexpr double TUTORIAL_AFK_TIMEOUT_LENGTH = 90.0;
    static constexpr int NO_TUTORIAL = -1;
    static constexpr int TUTORIAL_DISABLED = -2;
    static constexpr const char* DRAG_AND_DROP_TERM = "tutorial/new/explain_first_match/drag_and_drop";
    static constexpr const char* AFFECTED_PLAYERS_TERM = "tutorial/new/explain_first_match/affected_players";
    static constexpr const char* QUICK_SUBSTITUTION_TERM = "tutorial/new/explain_first_match/quick_substitution";

    // Scene data: the header's team statistics areas, the quick substitution control.
    engine::Handle<engine::SceneObject> homeStatsContainer;
    engine::Handle<engine::SceneObject> awayStatsContainer;
    engine::Handle<engine::SceneObject> substitutionContainer;

    MatchTutorialDataController();
    ~MatchTutorialDataController() override;

    bool IsTutorialMatch() const;
    int CurrentMatchTutorial() const noexcept { return currentMatchTutorial_; }
    int NumberOfCardsAtStart() const noexcept { return numberOfCardsAtStart_; }
    bool MatchHasStarted() const noexcept { return matchStarted_; }

    // The first ball; the user's team played a card.
    void MatchStarted();
    void MatchCardPlayed();
    // Each pauses and, once paused, finishes the idle step.
    void StartCardTutorial();
    void StartGenericTutorial();
    void StartTacticsTutorial();
    void StartFormationTutorial();
    // Pauses and, once paused, suggests the quick substitution and finishes the idle step.
    void ShowQuickSubTutorial();
    void ShowQuickSub();
    void DisableTutorial();

protected:
    void LoadContent() override;
    void TutorialStateRefreshed() override;
    void SceneDisabled() override;
    void OnWake() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void OnReconnectAttempt();
    void BindOverlay();
    void PauseAndFinishIdle(bool suggestSubstitution);
    void TryFinishIdleStates();
    void RegisterStatsTutorialObject();
    void CheckTimeout(double frameSeconds);
    // Fires the step at `minute` once; true when it fired now.
    bool TryTimedStep(std::int32_t minute, void (MatchTutorialDataController::*action)());

    int currentMatchTutorial_ = NO_TUTORIAL;
    int numberOfCardsAtStart_ = 0;
    double currentTimeoutCounter_ = 0.0;
    bool matchStarted_ = false;
    std::int32_t lastTriggeredTime_ = -1;
    Identifier lastSubState_;
    bool isTutorialMatch_ = false;
    bool subscribed_ = false;
    std::uint64_t load_ = 0;
};

}  // namespace game::screens::match::tutorial

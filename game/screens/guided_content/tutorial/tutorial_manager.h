#pragma once
// TutorialManager: the tutorial loops of the signed-in user and the one
// active among them. A SceneSingleton of the base scene's managers, woken
// after the event and transition managers; it is the tutorial objects'
// source of the active loop, the transition manager's tutorial refresh and
// the status policy's ResetActiveTutorials and the shop purchase's tutorial
// step while it lives.
//
// The server decides which loops exist and in which state; the client walks
// the steps of one loop at a time. At sign-in the manager loads the loops
// (the central status policy handles a failure, which leaves the user
// without loops until the next reload) and listens to the data layer's
// OnTutorialRefresh, which reloads them; sign-out stops listening, closes
// the highlight and drops every loop. The position inside a loop lives in
// memory only: every sign-in starts each loop at its first step.
//
// The active loop: among the active loops (activated, and ACTIVE or
// FORCED_ACTIVE) those that override on trigger first, then the lowest
// priority (the earliest in the server's list).
//
// Screens take part through their controllers' TutorialStateRefreshed hook:
// they offer each step they can show to TryTriggerTutorialState, whose
// callback (run only when that step becomes the active loop's current one)
// highlights their target; closing the highlight finishes the step. A step
// that no loop owns, a loop that may not start now, or a step that is not
// current does nothing, silently.
//
// A reload of the loops is one request at a time. Its answer always ends
// it; a failure goes through the central status policy and keeps the loops
// as they were without refreshing the screens. An EXPLAIN_PROMOTION loop in
// progress ignores an answer that makes it INACTIVE, so the server cannot
// stop it half-way.
//
// Main thread only, like every manager.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_data_container.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/screens/guided_content/tutorial/active_tutorial_source.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/services/shop/shop_purchase.h"

namespace game::screens::guided_content::tutorial {

using client_data::onboarding::TutorialLoopDataContainer;

class TutorialManager final : public framework::core::singleton::SceneSingleton<TutorialManager>,
                              public ActiveTutorialSource {
public:
    using Callback = std::function<void()>;

    // Activates the loop owning `subState` when it may start now (below) and
    // `subState` is its current step, then calls the callback. Another
    // active loop blocks it, unless this loop overrides on trigger, the
    // active one does not, and the active one is still at its first step.
    // The loop must be ACTIVE or FORCED_ACTIVE, and FORCED_ACTIVE for an
    // optional step unless it overrides on trigger. Optional steps right
    // before `subState` are skipped first.
    void TryTriggerTutorialState(const Identifier& subState, Callback callback = {});
    // Finishes `subState` when it is the active loop's current step (a loop
    // that overrides on trigger is triggered first), calls the callback and
    // logs "Finished SubState <name>". A loop now FINISHED reloads the loops;
    // otherwise the screens are refreshed when no transition runs (during
    // one nothing is queued: its end refreshes them anyway).
    void TryFinishTutorialState(const Identifier& subState, Callback callback = {});

    bool TryGetActiveTutorialState(const TutorialState*& state) const override;
    // The active loop; null when there is none. Pointers into the loops stay
    // valid until sign-out.
    TutorialState* GetActiveTutorialState();
    const TutorialState* GetActiveTutorialState() const;
    bool TryGetTutorialState(TutorialLoopType type, TutorialState*& state);
    // The first loop, in type order, whose steps hold `subState`.
    bool TryGetTutorialState(const Identifier& subState, TutorialState*& state);
    // Every loop, in type order.
    std::vector<TutorialState*> GetTutorialStates();

    // Asks the top scene's controllers to run their tutorial hook once no
    // transition runs (every controller present without a scene handling
    // manager), then raises the event manager's OnTutorialRefresh. Nothing
    // while a refresh waits, a reload runs or the highlight shows.
    void TriggerTutorialStateRefresh();
    // Reloads the loops from the server, then refreshes the screens; nothing
    // while a reload runs.
    void RefreshTutorials();

    // Closes the highlight without finishing its step, deactivates those of
    // the loops that exist and puts them back at their first step, then
    // refreshes the screens; nothing when none of them exists.
    void ResetTutorialStates(const std::vector<TutorialLoopType>& types);
    void ResetTutorialState(TutorialLoopType type) { ResetTutorialStates({type}); }
    // The active loop's reset; nothing without one.
    void ResetCurrentState();
    // Every ACTIVE or FORCED_ACTIVE loop back at its first step (still
    // activated), and the server asked to reset the tutorial objects.
    void ResetActiveTutorials();

    // Asks the server to finish every loop type but the unskippable ones,
    // then logs "tutorial_skip" with "skipLocation" the active loop's type
    // name (empty without one) and reloads the loops.
    void ForceFinishSkippableTutorials();
    // Asks the server to finish the loop, then reloads the loops.
    void ForceFinishTutorial(TutorialLoopType type);
    // A loop owns `subState` and may be skipped.
    bool IsSkippable(const Identifier& subState) const;
    // "No active tutorial", or "<type> | <current step>".
    void LogCurrentState() const;

    // Sets a loop up from the server's list; a type the client cannot play
    // is ignored. A new loop starts at its first step, not activated; every
    // call sets the type, availability, override flag and priority, and a
    // FORCED_ACTIVE one is activated.
    void SetupState(TutorialLoopType type, TutorialLoopState state, bool overrideOnTrigger, int priority);
    void SetupState(const TutorialLoopDataContainer& loop, int priority);
    // A developer's preset of every loop, not used by the game.
    void SetupDebugTutorialStates();

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    class Hooks;
    class ShopHooks;

    void OnLogIn();
    void OnLogOut();
    static void OnDataLayerTutorialRefresh();
    void SetupStates(const std::shared_ptr<std::vector<TutorialLoopDataContainer>>& loops, bool keepPromotion);
    void RunTutorialStateRefresh();
    const TutorialState* Owner(const Identifier& subState) const;
    TutorialState* Owner(const Identifier& subState);

    std::map<TutorialLoopType, TutorialState> tutorialStates_;
    std::set<TutorialLoopType> unskippableTutorialLoops_;
    const std::set<TutorialLoopType> fullyLoggedTypes_{TutorialLoopType::EXPLAIN_HOME,
                                                       TutorialLoopType::EXPLAIN_FIRST_MATCH};
    // A screen refresh waits for the end of a transition.
    bool queuedCheck_ = false;
    // A reload of the loops is in flight.
    bool queuedRefresh_ = false;
    bool listening_ = false;
    ActiveTutorialSource* previousSource_ = nullptr;
    services::network::StatusPolicyHooksScope hooks_;
    services::shop::ShopPurchaseHooksScope shopHooks_;
};

}  // namespace game::screens::guided_content::tutorial

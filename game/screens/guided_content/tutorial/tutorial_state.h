#pragma once
// TutorialState: the runtime state of one tutorial loop, a plain value that
// the tutorial manager keeps per loop type: its steps (sub-states), its
// position among them, the availability the server gave, and the rule that
// finishes a step.
//
// The steps are the optional navigation steps followed by the required
// ones, a step listed twice kept at its first place. The availability reads
// FINISHED once the position has passed the last step (a loop without steps
// is FINISHED as soon as it is ACTIVE or FORCED_ACTIVE); INACTIVE and
// FINISHED read as stored.
//
// Finishing a step logs the analytics events "tsf_<step name>" (only when
// LogSubStates) and, when the loop becomes FINISHED, "tsf_<loop type name>",
// both with "date" the device's UTC now, and then tells the server that the
// loop is finished, without a callback: a failure of that request changes
// nothing here, the next reload of the loops shows the server's view.
//
// Main thread only.

#include "game/framework/core/identifiers/unique_identifier.h"
#include "game/screens/guided_content/tutorial/tutorial_loop_classes.h"

namespace game::screens::guided_content::tutorial {

using Identifier = framework::core::identifiers::UniqueIdentifier<>;

class TutorialState {
public:
    TutorialLoopType Type{};
    // The loop may interrupt another loop.
    bool OverrideOnTrigger = false;
    // The loop's place in the server's list; lower wins.
    int Priority = 0;
    SubStateList OptionalSubStates;
    SubStateList RequiredSubStates;
    // Every finished step goes to analytics.
    bool LogSubStates = false;
    // The position in SubStates(), from 0.
    int SubStateIndex = 0;

    // Optional then required steps, duplicates removed keeping the first.
    SubStateList SubStates() const;
    // The step at SubStateIndex, the last one past the end; DEFAULT for a
    // negative index or a loop without steps. NextSubState: the same at the
    // next position.
    Identifier SubState() const { return SubStateAt(SubStateIndex); }
    Identifier NextSubState() const { return SubStateAt(SubStateIndex + 1); }

    TutorialLoopState Availability() const;
    void SetAvailability(TutorialLoopState availability) noexcept { startAvailability_ = availability; }
    // Activated, and ACTIVE or FORCED_ACTIVE.
    bool IsActive() const;
    bool IsAtFirstSubState() const noexcept { return SubStateIndex == 0; }
    // Past the first step and not past the last.
    bool IsInProgress() const;

    void Activate() noexcept { activated_ = true; }
    void Deactivate() noexcept { activated_ = false; }

    // The step's place in SubStates(); -1 when it is not there.
    int GetIndexOfSubState(const Identifier& subState) const;
    bool IsOptional(const Identifier& subState) const;
    // Among the steps, and before the position or the loop is FINISHED.
    bool IsFinished(const Identifier& subState) const;

    // Finishes `finishedSubState` when the loop is ACTIVE or FORCED_ACTIVE and
    // it is the current step (see the top); false otherwise.
    bool TryFinishSubState(const Identifier& finishedSubState);
    // One step on, without checks or events.
    void FinishCurrentSubState() noexcept { ++SubStateIndex; }
    // For an unfinished step right after an optional one: moves on until it
    // is current (or the loop is FINISHED), skipping the "go to" steps of a
    // user already where they lead.
    void FinishPreviousOptionalSubStates(const Identifier& upcomingSubState);
    void ResetSubState() noexcept { SubStateIndex = 0; }

private:
    Identifier SubStateAt(int index) const;
    static bool IsActiveAvailability(TutorialLoopState availability) noexcept;

    TutorialLoopState startAvailability_ = TutorialLoopState::INACTIVE;
    bool activated_ = false;
};

}  // namespace game::screens::guided_content::tutorial

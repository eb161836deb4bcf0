#pragma once
// The seam through which tutorial objects read the active tutorial loop:
// the tutorial manager implements it and makes itself current while it
// lives, so the objects need not know the manager.
//
// Main thread only: Current is a plain static.

namespace game::screens::guided_content::tutorial {

class TutorialState;

class ActiveTutorialSource {
public:
    // The active loop: true and the loop, or false and null. The loop stays
    // valid until the source's loops next change.
    virtual bool TryGetActiveTutorialState(const TutorialState*& state) const = 0;

    // The current source; null without one.
    static ActiveTutorialSource* Current() noexcept;
    // Makes `source` current (null: none) and returns the one before.
    static ActiveTutorialSource* SetCurrent(ActiveTutorialSource* source) noexcept;

protected:
    ActiveTutorialSource() = default;
    ~ActiveTutorialSource() = default;
};

}  // namespace game::screens::guided_content::tutorial

#pragma once
// ToggleRow: the pooled toggles of a row of options under one parent, in one
// group of their owner's object in which exactly one is on, for the widgets
// that build such rows (ToggleButtons, the option toggle bar).
//
// Build hides the row's toggles, takes one pooled copy of the template per
// option, lets `fill` label it, registers it in the group and gives it the
// row's one listener, then switches the selected option's toggle on without
// callbacks. A press on another option's toggle calls `chosen` with its
// index; a press on the selected one does nothing. A rebuild reuses the
// pooled copies, each with one listener of the row.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "game/toolkit/pools/object_pool.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::toggles {

class PressReleasableAnimatedToggle;
class PressReleasableAnimatedToggleGroup;

class ToggleRow {
public:
    using Fill = std::function<void(std::size_t index, PressReleasableAnimatedToggle& toggle)>;
    using Chosen = std::function<void(std::size_t index)>;

    // The group on `owner` (added when missing); the copies of `toggleTemplate`
    // (which carries a toggle on an animated button) go under `parent`. The
    // pool is made at the first build; false, with nothing built, without a
    // template then. `selected` outside the options selects none.
    bool Build(engine::SceneObject& owner, engine::SceneObject* toggleTemplate,
               engine::SceneObject& parent, std::size_t count, std::optional<std::size_t> selected,
               const Fill& fill, Chosen chosen);

    // The toggles of the last build, in option order (null for a copy without one).
    std::vector<PressReleasableAnimatedToggle*> Toggles() const;

private:
    std::optional<pools::ObjectPool> pool_;
    std::vector<engine::Handle<PressReleasableAnimatedToggle>> toggles_;
};

}  // namespace game::toolkit::toggles

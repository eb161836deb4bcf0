/*
 * Gives a button its layout rect on waking and raises onClick_ only while the button itself, its
 * scene state and its effective group visibility all allow it.
 */
#include "platform/engine/widgets/button.h"

#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/scene/group_visibility.h"

namespace platform::engine {

void Button::OnWake() { LayoutRect::On(Object()); }

bool Button::CanBeClicked() const {
    return interactable_ && IsActiveInScene() && GroupVisibility::Effective(Object()).interactable;
}

bool Button::Click() {
    // A refused click reports false and raises nothing, so callers need not check first.
    if (!CanBeClicked()) return false;
    onClick_.Raise();
    return true;
}

}  // namespace platform::engine

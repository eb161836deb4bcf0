/*
 * Pointer clicks and direct calls share one gate: Click tests CanBeClicked at that moment, then
 * raises the event.
 */
#include "engine/widgets/button.h"

#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"

namespace engine {

void Button::OnWake() { LayoutRect::On(Object()); }

bool Button::CanBeClicked() const {
    return interactable_ && IsActiveInScene() && GroupVisibility::Effective(Object()).interactable;
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    onClick_.Raise();
    // True even when no listener is registered.
    return true;
}

}  // namespace engine

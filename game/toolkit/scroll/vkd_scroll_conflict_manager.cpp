/*
 * Picks the scroll view a starting drag belongs to, from the nearest scroll view above and the
 * pointer's offset since the press; it returns the choice and moves nothing itself.
 */
#include "game/toolkit/scroll/vkd_scroll_conflict_manager.h"

#include <cmath>

#include "game/toolkit/scroll/scroll_view.h"

namespace game::toolkit::scroll {


ScrollView* VKDScrollConflictManager::ParentScrollView() const {
    engine::SceneObject* parent = Object().Parent();
    return parent != nullptr ? parent->GetComponentInParent<ScrollView>() : nullptr;
}

ScrollView* VKDScrollConflictManager::PassTarget(const engine::PointerEventData& pointer) const {
    ScrollView* outer = ParentScrollView();
    if (outer == nullptr || DisableThisScroll) return outer;
    const engine::Vector2 move = pointer.position - pointer.pressPosition;
    // A tie, such as no move at all, counts as vertical.
    const bool mainlyAcross = std::abs(move.x) > std::abs(move.y);
    const bool alongOuter = mainlyAcross ? outer->horizontal : outer->vertical;
    return alongOuter ? outer : nullptr;
}

}  // namespace game::toolkit::scroll

#pragma once
// VKDScrollConflictManager: on a scroll view nested in another (a swipeable
// card in a list), it decides at the start of each drag which of the two
// takes it. With DisableThisScroll every drag goes to the outer scroll view;
// otherwise a drag whose first move is mainly along an axis the outer one
// scrolls goes there, as a player swiping a list over a card expects, and
// the rest stay with the inner one.
//
// Main thread only.

#include "engine/input/pointer_events.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::scroll {

class ScrollView;

class VKDScrollConflictManager final : public engine::CopyableComponent<VKDScrollConflictManager> {
public:
    // Scene field.
    bool DisableThisScroll = false;

    // The nearest scroll view above its object; none when it is not nested.
    ScrollView* ParentScrollView() const;
    // The scroll view that takes a drag beginning so; none keeps it here.
    ScrollView* PassTarget(const engine::PointerEventData& pointer) const;
};

}  // namespace game::toolkit::scroll

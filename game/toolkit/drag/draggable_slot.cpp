/*
 * Finds a slot's item by walking the tree below its draggable root on each call, so no stored
 * reference has to follow the items as they are reparented.
 */
#include "game/toolkit/drag/draggable_slot.h"

#include "engine/scene/group_visibility.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/drag/draggable.h"

namespace game::toolkit::drag {

namespace {

// Depth first, parent before children. An inactive object ends its branch, while an item at zero
// opacity is passed over and its children are still searched.
Draggable* FirstShown(const engine::SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (Draggable* item = object.GetComponent<Draggable>()) {
        const auto* group = object.GetComponent<engine::GroupVisibility>();
        if (group == nullptr || group->Opacity() != 0.0F) return item;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Draggable* item = FirstShown(object.Child(i))) return item;
    }
    return nullptr;
}

}  // namespace

engine::SceneObject& DraggableSlot::DraggableRoot() const {
    engine::SceneObject* root = draggableRoot.Get();
    return root != nullptr ? *root : Object();
}

Draggable* DraggableSlot::CurrentDraggable() const { return FirstShown(DraggableRoot()); }

void DraggableSlot::OnDrop(const engine::PointerEventData& /*pointer*/) {
    if (DragRoot* root = DragRoot::Of(Object())) root->TriggerOnSlotDrop(*this);
}

void DraggableSlot::UpdateVisuals() {
    // Counts what is in the tree now, so callers reparent the item first.
    if (engine::SceneObject* visual = visualRoot.Get()) visual->SetActive(CurrentDraggable() == nullptr);
}

}  // namespace game::toolkit::drag

#pragma once
// DragRoot: the parent of the item being dragged and of the items flying
// back to their slots, one per scene that drags (a second in the same scene
// destroys itself when it wakes). Items and slots find the one of their own
// scene, so scenes loaded side by side each drag on their own.
//
// While any drag root lives it answers the toolkit's drag state
// (game/toolkit/animation/drag_state.h), unless another state was bound.
//
// Main thread only.

#include <type_traits>
#include <typeinfo>

#include "engine/scene/scene_object.h"
#include "game/toolkit/drag/draggable.h"

namespace game::toolkit::drag {

class DraggableSlot;

class DragRoot final : public engine::CopyableComponent<DragRoot> {
public:
    DragRoot() = default;
    DragRoot(const DragRoot& other) : CopyableComponent(other) {}

    // The drag root of the object's scene; null when it has none.
    static DragRoot* Of(const engine::SceneObject& object);

    // Calls OnSlotDrop(slot) on every item now under the drag root.
    void TriggerOnSlotDrop(DraggableSlot& slot);
    // The item of the first child when it is being dragged; null otherwise.
    Draggable* CurrentDraggable() const;
    // The same, only when the item's exact type is T.
    template <class T>
        requires std::is_base_of_v<Draggable, T>
    T* CurrentDraggable() const {
        Draggable* item = CurrentDraggable();
        return item != nullptr && typeid(*item) == typeid(T) ? static_cast<T*>(item) : nullptr;
    }
    // Whether any object is under the drag root (dragged or flying back).
    bool HoldsObject() const;
    // Destroys every object under the drag root.
    void ClearDraggables();

protected:
    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace game::toolkit::drag

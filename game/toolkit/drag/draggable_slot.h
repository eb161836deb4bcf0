#pragma once
// DraggableSlot: a place a Draggable (draggable.h) belongs to. Its item lives
// under the draggable root (the slot's own object unless set); the optional
// visual root is shown only while the slot is empty (the base UpdateVisuals,
// which the items call when they leave or enter). A drop on the slot is
// handed to the scene's drag root, which passes the slot to every item under
// it.
//
// Main thread only.

#include "engine/input/pointer_events.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::drag {

class Draggable;

class DraggableSlot : public engine::Component, public engine::DropHandler {
public:
    // Scene fields.
    engine::Handle<engine::SceneObject> draggableRoot;
    engine::Handle<engine::SceneObject> visualRoot;

    ~DraggableSlot() override = default;

    engine::SceneObject& DraggableRoot() const;
    // The first item at or below the draggable root that is active and whose
    // own group, if it has one, is not fully transparent (a pooled item hidden
    // either way does not count); null for none.
    Draggable* CurrentDraggable() const;

    void OnDrop(const engine::PointerEventData& pointer) override;
    virtual void UpdateVisuals();

protected:
    DraggableSlot() = default;
    DraggableSlot(const DraggableSlot&) = default;
};

}  // namespace game::toolkit::drag

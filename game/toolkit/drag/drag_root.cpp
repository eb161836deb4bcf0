/*
 * Keeps one process-wide list pairing each scene with its live drag root, and finds a root by
 * scene through it. Waking adds a root and destruction prunes the list; a waking root also binds a
 * shared drag state if none is bound, and the last root to go unbinds it. The item methods work on
 * the root's children, so being parented there is what makes an object count as dragged or flying.
 */
#include "game/toolkit/drag/drag_root.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/toolkit/animation/drag_state.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"

namespace game::toolkit::drag {

namespace {

struct Registered {
    // Only compared, never dereferenced.
    const engine::Scene* scene;
    engine::Handle<DragRoot> root;
};

std::vector<Registered>& Roots() {
    static std::vector<Registered> roots;
    return roots;
}

void DropGone() {
    std::erase_if(Roots(), [](const Registered& entry) { return entry.root.IsEmpty(); });
}

// Whether any live drag root has an item being dragged.
class RootsDragState final : public animation::DragState {
public:
    bool IsDragging() const override {
        return std::any_of(Roots().begin(), Roots().end(), [](const Registered& entry) {
            const DragRoot* root = entry.root.Get();
            return root != nullptr && root->CurrentDraggable() != nullptr;
        });
    }
};

const std::shared_ptr<RootsDragState>& State() {
    static const auto state = std::make_shared<RootsDragState>();
    return state;
}

}  // namespace

DragRoot* DragRoot::Of(const engine::SceneObject& object) {
    const engine::Scene* scene = &object.GetScene();
    for (const Registered& entry : Roots()) {
        if (entry.scene == scene) {
            if (DragRoot* root = entry.root.Get()) return root;
        }
    }
    return nullptr;
}

void DragRoot::OnWake() {
    DropGone();
    // Asked before this root is added to the list, or it would find itself and be destroyed.
    if (Of(Object()) != nullptr) {
        engine::DestroyNow(*this);
        return;
    }
    Roots().push_back({&Object().GetScene(), engine::Handle<DragRoot>(*this)});
    if (animation::DragStateBinding::Get() == nullptr) animation::DragStateBinding::Bind(State());
}

void DragRoot::OnDestroyed() {
    DropGone();
    // The list can be empty here only if this root's own handle already reads empty when
    // OnDestroyed runs. A state bound by others is left in place.
    if (Roots().empty() && animation::DragStateBinding::Get() == State()) animation::DragStateBinding::Bind(nullptr);
}

void DragRoot::TriggerOnSlotDrop(DraggableSlot& slot) {
    // A call to OnSlotDrop may destroy the slot, the item or its neighbours, so the handles are
    // checked again before each call.
    const engine::Handle<DraggableSlot> target(slot);
    for (engine::SceneObject* child : Object().Children()) {
        const engine::Handle<engine::SceneObject> item(child);
        if (item.IsEmpty()) continue;
        for (Draggable* draggable : item->GetComponents<Draggable>()) {
            const engine::Handle<Draggable> alive(draggable);
            DraggableSlot* now = target.Get();
            if (now == nullptr) return;
            if (alive) alive->OnSlotDrop(*now);
        }
    }
}

Draggable* DragRoot::CurrentDraggable() const {
    // Looks at the first child only; an item that is there but flying back is not dragged and
    // gives null.
    if (Object().ChildCount() == 0) return nullptr;
    Draggable* item = Object().Child(0).GetComponent<Draggable>();
    return item != nullptr && item->IsDragged() ? item : nullptr;
}

bool DragRoot::HoldsObject() const {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        // A destroyed object can still be listed as a child; counting it would keep the root
        // looking occupied.
        if (!Object().Child(i).IsDestroyed()) return true;
    }
    return false;
}

void DragRoot::ClearDraggables() {
    for (engine::SceneObject* child : Object().Children()) engine::Destroy(*child);
}

}  // namespace game::toolkit::drag

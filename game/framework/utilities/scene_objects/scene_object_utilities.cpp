/*
 * Implements the null-tolerant helpers for destroying, reparenting, copying and laying out scene
 * objects, plus two waiting routines. The destroy functions funnel into DestroyObject, which holds
 * the null check and the choice between immediate and deferred.
 */
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"

namespace game::framework::utilities::scene_objects {

using engine::LayoutRect;
using engine::Routine;

void SceneObjectUtilities::DestroyObjects(std::span<SceneObject* const> objects, bool immediate) {
    for (SceneObject* object : objects) DestroyObject(object, immediate);
}

void SceneObjectUtilities::DestroyObject(SceneObject* object, bool immediate) {
    if (object == nullptr) return;
    if (immediate) {
        engine::DestroyNow(*object);
    } else {
        engine::Destroy(*object);
    }
}

void SceneObjectUtilities::DestroyChildren(SceneObject* parent, bool immediate) {
    if (parent == nullptr) return;
    const std::vector<SceneObject*> children = parent->Children();
    DestroyObjects(children, immediate);
}

void SceneObjectUtilities::SetParentAndResetLocal(SceneObject& child, SceneObject* parent) {
    // The move comes first, so the reset below has the last word on position and scale.
    child.SetParent(parent);
    if (auto* rect = child.GetComponent<LayoutRect>()) {
        rect->SetAnchoredPosition({0.0F, 0.0F});
        rect->SetLocalScale({1.0F, 1.0F});
    }
}

SceneObject* SceneObjectUtilities::InstantiateTemplate(const SceneObject* original, SceneObject& parent) {
    if (original == nullptr) return nullptr;
    return engine::Instantiate(*original, parent);
}

// The callback is taken by value, so the suspended routine owns it; a reference could dangle
// before the routine resumes.
Routine SceneObjectUtilities::EndOfFrame(std::function<void()> callback) {
    co_await engine::EndOfFrame{};
    // Calling an empty std::function would throw.
    if (callback) callback();
}

Routine SceneObjectUtilities::WaitForSeconds(double seconds, std::function<void()> callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}

void SceneObjectUtilities::RefreshLayoutGroupHierarchy(SceneObject* target) {
    if (target == nullptr) return;
    SceneObject* current = target;
    // It is the parent that needs the stack, not the current object: an entry in a stack inside
    // another stack climbs to the outer one.
    while (current->Parent() != nullptr && current->Parent()->GetComponent<engine::StackLayout>() != nullptr) {
        current = current->Parent();
    }
    if (auto* rect = current->GetComponent<LayoutRect>()) engine::RebuildNow(*rect);
}

}  // namespace game::framework::utilities::scene_objects

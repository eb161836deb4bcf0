#pragma once
// SceneObjectUtilities: the small operations on scene objects and their
// components that the screens repeat. Missing inputs (a null object, parent,
// template, target or callback) do nothing.
//
//   SceneObjectUtilities::DestroyChildren(&list, false);
//   StartRoutine(SceneObjectUtilities::WaitForSeconds(2.0, [this] { Close(); }));
//
// The two waits are routines that the caller starts on a component of its
// choice (they stop with that component).
//
// Main thread only; no state.

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"

namespace game::framework::utilities::scene_objects {

using engine::Component;
using engine::SceneObject;

struct SceneObjectUtilities {
    // Destroys each object at once when `immediate`, else at the end of the
    // current frame.
    static void DestroyObjects(std::span<SceneObject* const> objects, bool immediate);
    static void DestroyObject(SceneObject* object, bool immediate);
    // Takes the list of the children first, so that none is skipped.
    static void DestroyChildren(SceneObject* parent, bool immediate);

    // Moves `child` under `parent` (the roots for none), then sets its local
    // position to (0, 0) and its local scale to (1, 1) when it has a
    // rectangle.
    static void SetParentAndResetLocal(SceneObject& child, SceneObject* parent);

    // A copy of the template as the last child of `parent`; null without a
    // template (or when the copy destroyed itself while waking).
    static SceneObject* InstantiateTemplate(const SceneObject* original, SceneObject& parent);
    // The same for a component's object, answering the copy's matching
    // component.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* InstantiateTemplate(const T* original, SceneObject& parent) {
        if (original == nullptr) return nullptr;
        const std::vector<T*> ownKind = original->Object().template GetComponents<T>();
        std::size_t index = 0;
        while (index < ownKind.size() && ownKind[index] != original) ++index;
        SceneObject* copy = InstantiateTemplate(&original->Object(), parent);
        if (copy == nullptr) return nullptr;
        const std::vector<T*> copies = copy->GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }

    // A routine that waits for the end of the current frame, after drawing,
    // then calls the callback.
    static engine::Routine EndOfFrame(std::function<void()> callback);
    // A routine that waits `seconds` of frame time, then calls the callback.
    static engine::Routine WaitForSeconds(double seconds, std::function<void()> callback);

    // Climbs from the target while the parent carries a layout group, then
    // rebuilds the layout of the object reached now, when it has a rectangle.
    static void RefreshLayoutGroupHierarchy(SceneObject* target);

    // The first T on the target or, walking up, on the nearest ancestor.
    template <class T>
    static T* GetComponentInParents(const SceneObject* target) {
        return target != nullptr ? target->GetComponentInParent<T>() : nullptr;
    }
    // One T from each object on the way from the target up to its root that
    // has one, the target's own first.
    template <class T>
    static std::vector<T*> GetComponentsInParents(const SceneObject* target) {
        std::vector<T*> found;
        for (const SceneObject* object = target; object != nullptr; object = object->Parent()) {
            if (T* component = object->GetComponent<T>()) found.push_back(component);
        }
        return found;
    }
    // The object's T, or a new one added to it.
    template <class T>
    static T* GetOrCreateComponent(SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
    // Schedules the destruction of the object's T, when it has one.
    template <class T>
    static bool TryRemoveComponent(SceneObject& object) {
        T* found = object.GetComponent<T>();
        if (found == nullptr) return false;
        engine::Destroy(*found);
        return true;
    }
};

}  // namespace game::framework::utilities::scene_objects

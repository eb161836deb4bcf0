#pragma once
// A view's parts in tests: adding one, and whether one is shown.

#include <type_traits>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace test_kit::engine {

// A new child `name` of `parent` carrying a new T.
template <class T>
T* Add(::engine::SceneObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<T>();
}

// The handle names a live object (or a component's object) that is active
// itself.
template <class T>
bool Shown(const ::engine::Handle<T>& part) {
    if constexpr (std::is_same_v<T, ::engine::SceneObject>) {
        return part.Get() != nullptr && part.Get()->IsActiveSelf();
    } else {
        return part.Get() != nullptr && part.Get()->Object().IsActiveSelf();
    }
}

}  // namespace test_kit::engine

#pragma once
// Parts a scene may leave out, reached through their handles: each call does
// nothing once the part is gone (or was never given).
//
// Main thread only.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::basics {

inline void Show(engine::SceneObject* part, bool shown) {
    if (part != nullptr) part->SetActive(shown);
}

template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    T* object = part.Get();
    if (object == nullptr) return;
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        object->SetActive(shown);
    } else {
        object->Object().SetActive(shown);
    }
}

inline void SetText(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace game::toolkit::basics

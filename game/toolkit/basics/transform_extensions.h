#pragma once
// The children of a scene object as handles, taken once: the list does not
// follow later changes, and a child destroyed since reads empty.

#include <vector>

#include "platform/engine/scene/handle.h"
#include "platform/engine/scene/scene_object.h"

namespace game::toolkit::basics {

struct TransformExtensions {
    static std::vector<platform::engine::Handle<platform::engine::SceneObject>> GetChildArray(
        const platform::engine::SceneObject& parent);
};

}  // namespace game::toolkit::basics

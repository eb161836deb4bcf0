#pragma once
// The children of a scene object as handles, taken once: the list does not
// follow later changes, and a child destroyed since reads empty.

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::basics {

struct TransformExtensions {
    static std::vector<engine::Handle<engine::SceneObject>> GetChildArray(
        const engine::SceneObject& parent);
};

}  // namespace game::toolkit::basics

#include "game/toolkit/basics/transform_extensions.h"

namespace game::toolkit::basics {

std::vector<platform::engine::Handle<platform::engine::SceneObject>> TransformExtensions::GetChildArray(
    const platform::engine::SceneObject& parent) {
    std::vector<platform::engine::Handle<platform::engine::SceneObject>> children;
    children.reserve(parent.ChildCount());
    for (platform::engine::SceneObject* child : parent.Children()) children.emplace_back(*child);
    return children;
}

}  // namespace game::toolkit::basics

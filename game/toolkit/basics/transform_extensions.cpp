/*
 * Copies what Children() yields into a vector of handles, in that order, with room for
 * ChildCount() reserved up front.
 */
#include "game/toolkit/basics/transform_extensions.h"

namespace game::toolkit::basics {

std::vector<engine::Handle<engine::SceneObject>> TransformExtensions::GetChildArray(
    const engine::SceneObject& parent) {
    std::vector<engine::Handle<engine::SceneObject>> children;
    children.reserve(parent.ChildCount());
    for (engine::SceneObject* child : parent.Children()) children.emplace_back(*child);
    return children;
}

}  // namespace game::toolkit::basics

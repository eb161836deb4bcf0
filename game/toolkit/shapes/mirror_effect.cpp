/*
 * Reflects vertices in place, and marks them dirty only when the flag really changes.
 */
#include "game/toolkit/shapes/mirror_effect.h"

namespace game::toolkit::shapes {

void MirrorEffect::SetHorizontal(bool horizontal) {
    if (horizontal_ == horizontal) return;
    horizontal_ = horizontal;
    SetVerticesDirty();
}

void MirrorEffect::ModifyMesh(engine::Mesh& mesh, const engine::Rect& rect) {
    if (!horizontal_) return;
    // For a centre of 30, x = 35 becomes 60 - 35 = 25.
    const float doubleCenter = 2 * rect.Center().x;
    for (engine::MeshVertex& vertex : mesh.vertices) vertex.position.x = doubleCenter - vertex.position.x;
}

}  // namespace game::toolkit::shapes

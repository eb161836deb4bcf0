/*
 * Reflects vertices across the rectangle's horizontal midline.
 */
#include "game/toolkit/shapes/vertical_flip_effect.h"

namespace game::toolkit::shapes {

void VerticalFlipEffect::ModifyMesh(engine::Mesh& mesh, const engine::Rect& rect) {
    // Bottom plus top edge: 20 + 60 = 80 sends y = 20 to 60.
    const float sum = 2.0F * rect.y + rect.height;
    for (engine::MeshVertex& vertex : mesh.vertices) vertex.position.y = sum - vertex.position.y;
}

}  // namespace game::toolkit::shapes

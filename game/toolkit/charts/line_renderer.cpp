/*
 * Stores the line as fractions and turns it into quads only when the mesh is populated, using the
 * rectangle passed in at that moment. The setters mark the vertices dirty only on a real change,
 * so setting equal points again costs no rebuild.
 */
#include "game/toolkit/charts/line_renderer.h"

#include <cmath>
#include <utility>

namespace game::toolkit::charts {

using engine::MeshVertex;
using engine::Vector2;

void LineRenderer::SetPoints(std::vector<Vector2> points) {
    if (points_ == points) return;
    points_ = std::move(points);
    SetVerticesDirty();
}

void LineRenderer::SetThickness(float thickness) {
    // Written as a negation because NaN compares false with everything and so lands on 0 too.
    if (!(thickness > 0.0F)) thickness = 0.0F;
    if (thickness_ == thickness) return;
    thickness_ = thickness;
    SetVerticesDirty();
}

void LineRenderer::AppendDrawEntries(engine::DrawContext& context) const { AppendMesh(context); }

void LineRenderer::PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const {
    if (points_.size() < 2) return;
    const Vector2 size{rect.Width(), rect.Height()};
    // Point (0, 0) at the rectangle's lower-left corner.
    const Vector2 origin = LocalRect(rect).Min();
    const auto vertex = [&](Vector2 local, float u, float v) {
        MeshVertex made;
        made.position = origin + local;
        made.color = GetColor();
        made.uv0 = {u, v, 0.0F, 0.0F};
        return made;
    };
    const float half = thickness_ / 2;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // Scaling comes before the direction is taken, so the thickness stays even and square to
        // the line in a rectangle that isn't square.
        const Vector2 from = points_[i - 1] * size;
        const Vector2 to = points_[i] * size;
        const Vector2 along = to - from;
        const float length = std::hypot(along.x, along.y);
        if (!(length > 0.0F)) continue;
        // To the left of the direction of travel.
        const Vector2 left{-along.y / length * half, along.x / length * half};
        // For travel (0, -100) and half 2, left is (2, 0).
        mesh.AddQuad(vertex(from - left, 0, 0), vertex(from + left, 0, 1), vertex(to + left, 1, 1),
                     vertex(to - left, 1, 0));
    }
}

}  // namespace game::toolkit::charts

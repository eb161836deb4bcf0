#pragma once
// The base of the gradient effects: a mesh modifier that runs a hook before
// its loop over the graphic's vertices and a hook per vertex, with the
// gradient arithmetic its kinds share.
//
// Gradient space: GradientMatrix(rect, rotation) maps a position (of the
// space `rect` is in: a graphic's local space in the hooks) to (u, v). u
// runs along the gradient's axis, which points right at rotation 0 and
// turns counter-clockwise by `rotation` degrees; v runs along the axis
// turned a further 90 degrees. Both are 0 at the rectangle's corner that lies
// furthest back along their axis and 1 at the one furthest ahead, so the
// extreme corners take exactly the end colours at every angle. A rectangle
// without extent along an axis gives 0 there.
//
// Main thread only.

#include "engine/layout/geometry.h"
#include "engine/widgets/color.h"
#include "engine/widgets/mesh.h"
#include "engine/widgets/mesh_modifier.h"

namespace game::toolkit::gradient {

using engine::Color;
using engine::MeshVertex;
using engine::Rect;
using engine::Vector2;

// An affine map of the plane: (u, v) = (m00 x + m01 y + m02, m10 x + m11 y + m12).
// Doubles, so the extreme corners land on 0 and 1 to well below a colour step.
struct GradientMatrix2x3 {
    double m00 = 1.0;
    double m01 = 0.0;
    double m02 = 0.0;
    double m10 = 0.0;
    double m11 = 1.0;
    double m12 = 0.0;

    Vector2 operator*(Vector2 position) const noexcept;
};

class GradientMeshEffect : public engine::MeshModifier {
public:
    // The map from positions into the gradient space of `rect` under
    // `rotation` degrees (see above).
    static GradientMatrix2x3 GradientMatrix(const Rect& rect, float rotation) noexcept;
    // The colour at `position`: its gradient coordinates under `matrix`,
    // scaled by `vector` and clamped to 0..1, mix the four colours
    // bilinearly, the corners taken column by column from the axis's start:
    // c0 at (0, 1), c1 at (0, 0), c2 at (1, 1) and c3 at (1, 0). So
    // (top, bottom, top, bottom) runs from top to bottom across the axis
    // (down the rectangle at rotation 0), and (first, first, second, second)
    // from first to second along it.
    static Color VertexColor(const GradientMatrix2x3& matrix, const Color& c0, const Color& c1, const Color& c2,
                             const Color& c3, Vector2 vector, Vector2 position) noexcept;

    // BeforeVertexLoop with the graphic's rectangle, then ModifyVertex for
    // each vertex in order (both in the graphic's local space).
    void ModifyMesh(engine::Mesh& mesh, const Rect& rect) final;

protected:
    GradientMeshEffect() = default;
    GradientMeshEffect(const GradientMeshEffect&) = default;

    virtual void BeforeVertexLoop(const Rect& rect) { (void)rect; }
    virtual void ModifyVertex(MeshVertex& vertex) { (void)vertex; }
};

}  // namespace game::toolkit::gradient

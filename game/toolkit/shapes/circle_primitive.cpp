/*
 * Builds a circle as a strip of separate quads, each joining the previous pair of outer and inner
 * corners to the next pair. The setters store a value and mark the vertices dirty only when it
 * really changes; PopulateMesh later reads the settings and leaves the geometry to BuildSegments.
 * That has two ways round the circle: whole segments of fixed size, or a fixed number of segments
 * that shrink with the fill percent.
 */
#include "game/toolkit/shapes/circle_primitive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::toolkit::shapes {

using engine::Mesh;
using engine::MeshVertex;
using engine::Vector2;

void CirclePrimitive::SetSegmentCount(int segments) {
    if (segments_ == segments) return;
    segments_ = segments;
    SetVerticesDirty();
}

void CirclePrimitive::SetFillPercent(int percent) {
    // Clamped before the comparison, so setting 150 on a full circle changes nothing and causes no
    // redraw.
    percent = std::clamp(percent, 0, 100);
    if (fillPercent_ == percent) return;
    fillPercent_ = percent;
    SetVerticesDirty();
}

void CirclePrimitive::SetFixedToSegments(bool fixed) {
    if (fixedToSegments_ == fixed) return;
    fixedToSegments_ = fixed;
    SetVerticesDirty();
}

void CirclePrimitive::SetFill(bool fill) {
    if (fill_ == fill) return;
    fill_ = fill;
    SetVerticesDirty();
}

void CirclePrimitive::SetThickness(float thickness) {
    // Written as a negated test so that NaN, for which every comparison is false, also becomes 0.
    if (!(thickness > 0.0F)) thickness = 0.0F;
    if (thickness_ == thickness) return;
    thickness_ = thickness;
    SetVerticesDirty();
}

void CirclePrimitive::AppendDrawEntries(engine::DrawContext& context) const { AppendMesh(context); }

void CirclePrimitive::PopulateMesh(Mesh& mesh, const engine::LayoutRect& rect) const {
    BuildSegments(mesh, rect, std::max(segments_, MIN_SEGMENTS));
}

void CirclePrimitive::BuildSegments(Mesh& mesh, const engine::LayoutRect& rect, int n) const {
    // A count below 1 must stop here, before 360 is divided by it.
    if (fillPercent_ <= 0 || n < 1) return;
    const float width = rect.Width();
    const float height = rect.Height();
    // Both radii are kept negative and points() flips the signs: a centred rectangle 100 wide with
    // thickness 5 gives -50 and -45. Height plays no part, so a 100 x 50 rectangle still gets a
    // radius of 50.
    const float outer = -rect.Pivot().x * width;
    const float inner = thickness_ - rect.Pivot().x * width;
    const engine::Color color = GetColor();
    const double segment = 360.0 / n;
    const auto vertex = [&](Vector2 local, Vector2 uv) {
        MeshVertex made;
        made.position = local;
        made.color = color;
        made.uv0 = {uv.x, uv.y, 0.0F, 0.0F};
        return made;
    };
    // The texture coordinates of a corner spread over the rectangle.
    const auto spread = [&](Vector2 local) {
        return Vector2{width != 0.0F ? local.x / width + 0.5F : 0.5F, height != 0.0F ? local.y / height + 0.5F : 0.5F};
    };
    const auto points = [&](double u, double v, Vector2& outerPoint, Vector2& innerPoint) {
        outerPoint = {float(-outer * u), float(outer * v)};
        // Filled, both inner corners meet at the centre; the quad becomes a wedge but keeps its
        // four vertices.
        innerPoint = fill_ ? Vector2{} : Vector2{float(-inner * u), float(inner * v)};
    };
    Vector2 previousOuter;
    Vector2 previousInner;
    if (fixedToSegments_) {
        // Steps are corner pairs, one more than the quads, and the division rounds down: with n =
        // 36, 100 percent gives 37 steps and 36 quads, 50 percent 18 and 17, and 2 percent none.
        const int steps = fillPercent_ * (n + 1) / 100;
        for (int i = 0; i < steps; ++i) {
            // Half a segment is taken off so that the first quad is centred straight above: with n
            // = 4 it runs from upper left to upper right.
            const double radians = (i * segment - (segment * 0.5 + 90.0)) * std::numbers::pi / 180.0;
            Vector2 nextOuter;
            Vector2 nextInner;
            points(std::cos(radians), std::sin(radians), nextOuter, nextInner);
            if (i > 0) {
                mesh.AddQuad(vertex(previousOuter, {0, 1}), vertex(nextOuter, {1, 1}), vertex(nextInner, {1, 0}),
                             vertex(previousInner, {0, 0}));
            }
            previousOuter = nextOuter;
            previousInner = nextInner;
        }
        return;
    }
    const double start = -(segment * 0.5 + 90.0) * std::numbers::pi / 180.0;
    // The fill shrinks the step, not the count: 50 percent with n = 36 gives 36 quads of 5
    // degrees. The start above does not depend on the fill.
    const double step = fillPercent_ / 100.0 * 2.0 * std::numbers::pi / n;
    // Runs to n inclusive, since n quads need n + 1 corner pairs; the first pass only sets the
    // previous pair.
    for (int i = 0; i <= n; ++i) {
        const double radians = start + i * step;
        Vector2 nextOuter;
        Vector2 nextInner;
        points(-std::cos(radians), -std::sin(radians), nextOuter, nextInner);
        if (i > 0) {
            mesh.AddQuad(vertex(previousOuter, spread(previousOuter)), vertex(nextOuter, spread(nextOuter)),
                         vertex(nextInner, spread(nextInner)), vertex(previousInner, spread(previousInner)));
        }
        previousOuter = nextOuter;
        previousInner = nextInner;
    }
}

}  // namespace game::toolkit::shapes

/*
 * Turns a rectangle and an angle into a map onto gradient coordinates, and mixes four colours at a
 * mapped position. Direction gives the axis and Row fits it to the rectangle, once along and once
 * across. ModifyMesh runs the hooks that use these results.
 */
#include "game/toolkit/gradient/gradient_mesh_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::toolkit::gradient {

namespace {

struct Axis {
    double x;
    double y;
};

// Whole quarter turns exactly, so an unrotated or upright gradient has no
// stray cross term.
Axis Direction(double degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here, which hits the exact case below.
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    if (turned == 0.0) return {1, 0};
    if (turned == 90.0) return {0, 1};
    if (turned == 180.0) return {-1, 0};
    if (turned == 270.0) return {0, -1};
    const double radians = turned * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// The row mapping positions onto 0..1 along `axis` over the rectangle.
void Row(const Rect& rect, Axis axis, double& mx, double& my, double& offset) {
    const double cx = double(rect.x) + double(rect.width) / 2;
    const double cy = double(rect.y) + double(rect.height) / 2;
    // Half the rectangle's extent along the axis: 100 by 40 gives 50 at 0 degrees and 20 at 90.
    const double reach = std::abs(axis.x) * double(rect.width) / 2 + std::abs(axis.y) * double(rect.height) / 2;
    // Written as a negation so that NaN is caught along with zero, before the divisions.
    if (!(reach > 0.0)) {
        mx = my = offset = 0.0;
        return;
    }
    mx = axis.x / (2 * reach);
    my = axis.y / (2 * reach);
    // Puts the rectangle's centre at 0.5.
    offset = 0.5 - (cx * axis.x + cy * axis.y) / (2 * reach);
}

Color Mix(const Color& a, const Color& b, float t) noexcept {
    return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t), std::lerp(a.a, b.a, t)};
}

}  // namespace

Vector2 GradientMatrix2x3::operator*(Vector2 position) const noexcept {
    const double x = position.x;
    const double y = position.y;
    return {float(m00 * x + m01 * y + m02), float(m10 * x + m11 * y + m12)};
}

GradientMatrix2x3 GradientMeshEffect::GradientMatrix(const Rect& rect, float rotation) noexcept {
    const Axis along = Direction(rotation);
    const Axis across{-along.y, along.x};
    GradientMatrix2x3 matrix;
    Row(rect, along, matrix.m00, matrix.m01, matrix.m02);
    Row(rect, across, matrix.m10, matrix.m11, matrix.m12);
    return matrix;
}

Color GradientMeshEffect::VertexColor(const GradientMatrix2x3& matrix, const Color& c0, const Color& c1,
                                      const Color& c2, const Color& c3, Vector2 vector, Vector2 position) noexcept {
    const Vector2 at = matrix * position;
    // Positions outside the rectangle take the colour of its edge.
    const float u = std::clamp(at.x * vector.x, 0.0F, 1.0F);
    const float v = std::clamp(at.y * vector.y, 0.0F, 1.0F);
    return Mix(Mix(c1, c0, v), Mix(c3, c2, v), u);
}

void GradientMeshEffect::ModifyMesh(engine::Mesh& mesh, const Rect& rect) {
    // Must run first: a derived effect may prepare here what its ModifyVertex reads, as
    // GradientEffect does with its matrix.
    BeforeVertexLoop(rect);
    for (MeshVertex& vertex : mesh.vertices) ModifyVertex(vertex);
}

}  // namespace game::toolkit::gradient

/*
 * Funnels changes of colour and rotation into one SetGradient, which marks the mesh dirty; the
 * rebuild then computes the matrix once and tints each vertex with it.
 */
#include "game/toolkit/gradient/gradient_effect.h"

#include "client_data/values/display_records.h"

namespace game::toolkit::gradient {

void GradientEffect::SetColor1(const Color& color) { SetGradient(VKDGradient(color, gradient_.Color2, Rotation())); }

void GradientEffect::SetColor2(const Color& color) { SetGradient(VKDGradient(gradient_.Color1, color, Rotation())); }

void GradientEffect::SetRotation(float degrees) {
    SetGradient(VKDGradient(gradient_.Color1, gradient_.Color2, degrees));
}

void GradientEffect::SetGradient(const VKDGradient& gradient) {
    // Setting an equal gradient again costs no mesh rebuild.
    if (gradient_ == gradient) return;
    gradient_ = gradient;
    SetVerticesDirty();
}

void GradientEffect::SetGradient(const client_data::values::RotatedGradient& gradient) {
    SetGradient(VKDGradient(gradient));
}

void GradientEffect::BeforeVertexLoop(const Rect& rect) { matrix_ = GradientMatrix(rect, gradient_.Rotation); }

void GradientEffect::ModifyVertex(MeshVertex& vertex) {
    const Color& c1 = gradient_.Color1;
    const Color& c2 = gradient_.Color2;
    // Passing each colour twice cancels the coordinate across the axis, so only the position along
    // it matters.
    vertex.color = vertex.color * VertexColor(matrix_, c1, c1, c2, c2, {1.0F, 1.0F}, vertex.position);
}

}  // namespace game::toolkit::gradient

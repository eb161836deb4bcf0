#pragma once
// The two-colour gradient effect of a graphic: Color1 at the start of the
// gradient's axis, Color2 at its end, the axis turned counter-clockwise by
// Rotation degrees from pointing right (gradient_mesh_effect.h). Each vertex
// takes the graphic's colour times the gradient's colour there.
//
// Enabled means shown: a disabled effect leaves the graphic drawing as it
// does without one. Changing a colour or the rotation redraws the graphic
// in the next frame.
//
// Main thread only.

#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_mesh_effect.h"
#include "engine/scene/scene_object.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::toolkit::gradient {

using toolkit::color::VKDGradient;

class GradientEffect : public engine::CopyableComponent<GradientEffect, GradientMeshEffect> {
public:
    GradientEffect() = default;
    GradientEffect(const GradientEffect&) = default;

    // White to white, unrotated, until set.
    const Color& Color1() const noexcept { return gradient_.Color1; }
    void SetColor1(const Color& color);
    const Color& Color2() const noexcept { return gradient_.Color2; }
    void SetColor2(const Color& color);
    float Rotation() const noexcept { return gradient_.Rotation; }
    void SetRotation(float degrees);
    const VKDGradient& Gradient() const noexcept { return gradient_; }
    // Both colours and the rotation.
    void SetGradient(const VKDGradient& gradient);
    // The same from the data layer's gradient; a missing colour is white.
    void SetGradient(const client_data::values::RotatedGradient& gradient);

protected:
    void BeforeVertexLoop(const Rect& rect) override;
    void ModifyVertex(MeshVertex& vertex) override;

private:
    VKDGradient gradient_;
    GradientMatrix2x3 matrix_;
};

}  // namespace game::toolkit::gradient

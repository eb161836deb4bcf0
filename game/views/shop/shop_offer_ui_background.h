#pragma once
// ShopOfferUIBackground: the background of an offer or a group that blends
// two further gradients over itself. It leaves each vertex's position,
// colour and first texture coordinates as they are and hands the material
// the blends: the first blend's colour in the normal, the second's in the
// tangent, and the blend coordinates in the second texture channel (the
// vertex's place in the graphic's rectangle, or a copy of the first channel
// without independent blend coordinates).
//
// Main thread only.

#include "engine/layout/geometry.h"
#include "engine/widgets/color.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_mesh_effect.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::views::shop {

class ShopOfferUIBackground final
    : public engine::CopyableComponent<ShopOfferUIBackground, toolkit::gradient::GradientMeshEffect> {
public:
    using Color = engine::Color;
    using Rect = engine::Rect;

    // Scene data.
    bool useIndependentBlendUVs = true;
    Color topColor1{1.0F, 1.0F, 1.0F, 1.0F};
    Color bottomColor1{1.0F, 1.0F, 1.0F, 1.0F};
    Rect relativeRect1{0.0F, 0.0F, 1.0F, 1.0F};
    float blendGradientRotation1 = 0.0F;
    Color topColor2{1.0F, 1.0F, 1.0F, 1.0F};
    Color bottomColor2{1.0F, 1.0F, 1.0F, 1.0F};
    Rect relativeRect2{0.0F, 0.0F, 1.0F, 1.0F};
    float blendGradientRotation2 = 0.0F;

    ShopOfferUIBackground() = default;
    ShopOfferUIBackground(const ShopOfferUIBackground&) = default;

    // Top colour = the gradient's first colour, bottom = its second; the
    // rotation is not used.
    void ApplyFirstBlendGradient(const client_data::values::RotatedGradient& gradient);
    void ApplyFirstBlendGradient(const toolkit::color::VKDGradient& gradient);
    void ApplySecondBlendGradient(const client_data::values::RotatedGradient& gradient);
    void ApplySecondBlendGradient(const toolkit::color::VKDGradient& gradient);

    // The rectangle of a blend within the graphic's rectangle.
    static Rect BlendRect(const Rect& graphic, const Rect& relative) noexcept;

protected:
    void BeforeVertexLoop(const Rect& rect) override;
    void ModifyVertex(engine::MeshVertex& vertex) override;

private:
    Rect rect_;
    toolkit::gradient::GradientMatrix2x3 localMatrix1_;
    toolkit::gradient::GradientMatrix2x3 localMatrix2_;
};

}  // namespace game::views::shop

/*
 * Works out two gradient colours for each vertex of a graphic and stores them in spare mesh
 * channels. The apply methods copy a gradient's two colours and mark the vertices dirty. In a mesh
 * pass BeforeVertexLoop has to run first, because it sets the rectangle and the two matrices that
 * ModifyVertex reads.
 */
#include "game/views/shop/shop_offer_ui_background.h"

#include "engine/widgets/mesh.h"

namespace game::views::shop {

using toolkit::color::VKDGradient;

void ShopOfferUIBackground::ApplyFirstBlendGradient(const client_data::values::RotatedGradient& gradient) {
    ApplyFirstBlendGradient(VKDGradient(gradient));
}

void ShopOfferUIBackground::ApplyFirstBlendGradient(const VKDGradient& gradient) {
    topColor1 = gradient.Color1;
    bottomColor1 = gradient.Color2;
    // Without this mark a mesh that is already built would keep the old colours.
    SetVerticesDirty();
}

void ShopOfferUIBackground::ApplySecondBlendGradient(const client_data::values::RotatedGradient& gradient) {
    ApplySecondBlendGradient(VKDGradient(gradient));
}

void ShopOfferUIBackground::ApplySecondBlendGradient(const VKDGradient& gradient) {
    topColor2 = gradient.Color1;
    bottomColor2 = gradient.Color2;
    SetVerticesDirty();
}

engine::Rect ShopOfferUIBackground::BlendRect(const Rect& graphic, const Rect& relative) noexcept {
    // The graphic's origin is scaled along with its size: x 10 with a relative width of 0.5 and
    // offset 5 gives 10, not 15.
    return Rect{graphic.x * relative.width + relative.x, graphic.y * relative.height + relative.y,
                graphic.width * relative.width, graphic.height * relative.height};
}

void ShopOfferUIBackground::BeforeVertexLoop(const Rect& rect) {
    rect_ = rect;
    localMatrix1_ = GradientMatrix(BlendRect(rect, relativeRect1), blendGradientRotation1);
    localMatrix2_ = GradientMatrix(BlendRect(rect, relativeRect2), blendGradientRotation2);
}

void ShopOfferUIBackground::ModifyVertex(engine::MeshVertex& vertex) {
    // The same top and bottom pair is passed twice, so without rotation the colour changes with
    // height only.
    const Color c1 =
        VertexColor(localMatrix1_, topColor1, bottomColor1, topColor1, bottomColor1, {1.0F, 1.0F}, vertex.position);
    const Color c2 =
        VertexColor(localMatrix2_, topColor2, bottomColor2, topColor2, bottomColor2, {1.0F, 1.0F}, vertex.position);
    vertex.normal = engine::Vector3{c1.r, c1.g, c1.b};
    vertex.tangent = engine::Vector4{c2.r, c2.g, c2.b, 1.0F};
    if (useIndependentBlendUVs) {
        // A rectangle without extent has no place within it: 0 there.
        const float u = rect_.width != 0.0F ? (vertex.position.x - rect_.x) / rect_.width : 0.0F;
        const float v = rect_.height != 0.0F ? (vertex.position.y - rect_.y) / rect_.height : 0.0F;
        vertex.uv1 = engine::Vector4{u, v, 0.0F, 0.0F};
    } else {
        vertex.uv1 = vertex.uv0;
    }
}

}  // namespace game::views::shop

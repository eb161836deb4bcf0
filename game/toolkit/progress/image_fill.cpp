/*
 * Keeps the share in the right anchor of the image's layout rect, with no copy elsewhere, so Get
 * reads back what Set wrote.
 */
#include "game/toolkit/progress/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"

namespace game::toolkit::progress {

void ImageFill::Set(engine::Image* image, float share) {
    if (image == nullptr) return;
    // NaN is tested first because std::clamp would return it unchanged, its comparisons all being
    // false.
    const float fill = std::isnan(share) ? 0.0F : std::clamp(share, 0.0F, 1.0F);
    engine::LayoutRect& rect = engine::LayoutRect::On(image->Object());
    rect.SetAnchors({0.0F, rect.AnchorMin().y}, {fill, rect.AnchorMax().y});
}

float ImageFill::Get(const engine::Image* image) {
    if (image == nullptr) return 0.0F;
    const engine::LayoutRect* rect = image->Object().GetComponent<engine::LayoutRect>();
    return rect != nullptr ? rect->AnchorMax().x : 0.0F;
}

}  // namespace game::toolkit::progress

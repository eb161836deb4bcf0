/*
 * Reuses or adds the object's gradient effect, then sets and enables it.
 */
#include "game/toolkit/gradient/gradient_painter.h"

#include "engine/widgets/image.h"

namespace game::toolkit::gradient {

void GradientPainter::SetGradient(const VKDGradient& gradient) {
    engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) return;
    GradientEffect* effect = GetComponent<GradientEffect>();
    if (effect == nullptr) effect = AddComponent<GradientEffect>();
    if (effect == nullptr) return;
    effect->SetGradient(gradient);
    effect->SetEnabled(true);
    // The effect multiplies the image's colour, so white leaves the gradient's colours exactly as
    // given.
    image->SetColor(Color{1.0F, 1.0F, 1.0F, 1.0F});
}

}  // namespace game::toolkit::gradient

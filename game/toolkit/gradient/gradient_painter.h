#pragma once
// Paints a gradient on the image of its object, unchanged by the image's
// own colour: SetGradient gives the object's GradientEffect (added when
// missing) the gradient and shows it, and makes the image opaque white.
//
// Main thread only.

#include "game/toolkit/gradient/gradient_effect.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::gradient {

class GradientPainter final : public engine::CopyableComponent<GradientPainter> {
public:
    // Nothing on an object without an image.
    void SetGradient(const VKDGradient& gradient);
};

}  // namespace game::toolkit::gradient

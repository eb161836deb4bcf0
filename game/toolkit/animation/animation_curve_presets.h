#pragma once
// Curves on 0 to 1 that the screens' animations share.

#include "engine/widgets/easing_curve.h"

namespace game::toolkit::animation {

struct AnimationCurvePresets {
    // From (0, 0) to (1, 1), flat at both ends.
    static engine::EasingCurve UnitEaseInOut();
    // From (0, 0) to (1, 1), flat at 0 and steepest at 1 (t squared).
    static engine::EasingCurve UnitEaseIn();
};

}  // namespace game::toolkit::animation

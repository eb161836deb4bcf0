#include "game/toolkit/animation/animation_curve_presets.h"

namespace game::toolkit::animation {

using engine::EasingCurve;

EasingCurve AnimationCurvePresets::UnitEaseInOut() { return EasingCurve::EaseInOut(); }

// A Hermite segment with slope 0 at 0 and 2 at 1 is exactly t squared.
EasingCurve AnimationCurvePresets::UnitEaseIn() { return EasingCurve({{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 2.0F, 0.0F}}); }

}  // namespace game::toolkit::animation

#pragma once
// Linear steps between two values that land exactly on the end at t = 1
// (std::lerp's guarantee), so an animation's last frame is its end value.

#include <cmath>

#include "engine/layout/geometry.h"

namespace game::toolkit::animation {

inline float Lerp(float from, float to, float t) noexcept { return std::lerp(from, to, t); }

inline engine::Vector2 Lerp(engine::Vector2 from, engine::Vector2 to, float t) noexcept {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

}  // namespace game::toolkit::animation

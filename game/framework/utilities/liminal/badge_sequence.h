#pragma once
// The change badge of the counting displays: it slides in from below its
// place, holds half a second and slides out above it, then the count runs.

#include <functional>

#include "platform/engine/layout/geometry.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/loop/routine.h"
#include "platform/engine/scene/handle.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/easing_curve.h"

namespace game::framework::utilities::liminal {

inline constexpr double BADGE_HOLD_SECONDS = 0.5;
inline constexpr float BADGE_MOVE_SECONDS = 0.5F;

// Moves the rectangle vertically to target.y along the curve: the first
// frame records where it starts and moves nothing; each later one adds the
// frame time to t and sets (0, y0 + curve(2t) * d); it ends after the frame
// on which t passes half a second. The horizontal position is always 0.
platform::engine::Routine MoveElement(platform::engine::Handle<platform::engine::LayoutRect> rect,
                                      platform::engine::Vector2 target, platform::engine::EasingCurve curve);

// With a badge: placed at (0, -h) (h its own height) and shown, moved to
// (0, 0), held, moved to (0, h) and hidden. Without one: the hold alone.
// Then the routine `count` makes runs as part of this one.
platform::engine::Routine BadgeThenCount(platform::engine::Handle<platform::engine::SceneObject> badge,
                                         platform::engine::EasingCurve curve,
                                         std::function<platform::engine::Routine()> count);

}  // namespace game::framework::utilities::liminal

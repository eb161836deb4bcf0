#pragma once
// The change badge of the counting displays: it slides in from below its
// place, holds half a second and slides out above it, then the count runs.

#include <functional>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"

namespace game::shell::liminal {

inline constexpr double BADGE_HOLD_SECONDS = 0.5;
inline constexpr float BADGE_MOVE_SECONDS = 0.5F;

// Moves the rectangle vertically to target.y along the curve: the first
// frame records where it starts and moves nothing; each later one adds the
// frame time to t and sets (0, y0 + curve(2t) * d); it ends after the frame
// on which t passes half a second. The horizontal position is always 0.
engine::Routine MoveElement(engine::Handle<engine::LayoutRect> rect,
                                      engine::Vector2 target, engine::EasingCurve curve);

// With a badge: placed at (0, -h) (h its own height) and shown, moved to
// (0, 0), held, moved to (0, h) and hidden. Without one: the hold alone.
// Then the routine `count` makes runs as part of this one.
engine::Routine BadgeThenCount(engine::Handle<engine::SceneObject> badge,
                                         engine::EasingCurve curve,
                                         std::function<engine::Routine()> count);

}  // namespace game::shell::liminal

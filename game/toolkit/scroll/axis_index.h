#pragma once
// The component of a position or size that runs along a layout axis.

#include "engine/layout/geometry.h"

namespace game::toolkit::scroll {

inline int AxisIndex(engine::LayoutAxis axis) { return static_cast<int>(axis); }

}  // namespace game::toolkit::scroll

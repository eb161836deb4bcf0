#pragma once
// Plain colours the widget tests tint with.

#include "engine/widgets/color.h"

namespace engine::test_support {

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

}  // namespace engine::test_support

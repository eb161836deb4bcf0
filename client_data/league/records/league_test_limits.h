#pragma once
// The saturation bound the league record tests check against.

#include <cstdint>
#include <limits>

namespace client_data::league {

inline constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace client_data::league

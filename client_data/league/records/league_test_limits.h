#pragma once
// The bound the league record tests check against: where sums saturate and
// where the top tier's range ends.

#include <cstdint>
#include <limits>

namespace client_data::league {

inline constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace client_data::league

#include "game/framework/utilities/animation/number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game::framework::utilities::animation {

std::string TruncatedNumberText(float value) {
    if (std::isnan(value)) return "0";
    // 2^63 as a float; anything at or beyond it prints the range's end.
    constexpr float kLimit = 9223372036854775808.0F;
    if (value >= kLimit) return std::to_string(std::numeric_limits<std::int64_t>::max());
    if (value <= -kLimit) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

}  // namespace game::framework::utilities::animation

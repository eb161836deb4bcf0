#pragma once
// Conversions that clamp to the target's range instead of wrapping or being
// undefined: an integer to another width, and a floating-point value
// truncated toward zero (not-a-number gives 0). Rules that form a 32-bit
// result in wider arithmetic end with one of these.

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace common::extensions {

// value held within the range of To.
template <std::integral To, std::integral From>
constexpr To SaturateCast(From value) noexcept {
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

// value truncated toward zero and held within the range of To; NaN gives 0,
// infinities the nearer end.
template <std::integral To, std::floating_point From>
To TruncateSaturate(From value) noexcept {
    if (std::isnan(value)) return 0;
    // Both ends are powers of two (or 0), so exact in any floating type: the
    // lowest value and the first one above the highest.
    constexpr From lowest = static_cast<From>(std::numeric_limits<To>::min());
    constexpr From aboveHighest = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * From(2);
    const From whole = std::trunc(value);
    if (whole < lowest) return std::numeric_limits<To>::min();
    if (whole >= aboveHighest) return std::numeric_limits<To>::max();
    return static_cast<To>(whole);
}

}  // namespace common::extensions

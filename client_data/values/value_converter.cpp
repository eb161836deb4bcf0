/*
 * Turns fractions and plain numbers into 32-bit integers, and picks a display format for
 * configured values. The conversions scale first where needed, then settle the fraction by
 * RoundEven or Truncate, and both finish in Saturate, which makes the narrowing cast defined for
 * every input. The pair forms convert the number and hand the status on without looking at it.
 * DisplayFormat builds its percentages on the same rounding.
 */
#include "client_data/values/value_converter.h"

#include <cmath>
#include <limits>

namespace client_data::values {

namespace {

using Int = std::int32_t;

// An integral double (or an infinity) clamped into the 32-bit range; a plain
// cast outside it would be undefined.
Int Saturate(double integral) noexcept {
    // Both limits are exact in a double, so the comparisons below have no rounding error of their
    // own.
    constexpr double kLow = std::numeric_limits<Int>::min();
    constexpr double kHigh = std::numeric_limits<Int>::max();
    // Not-a-number compares false with both limits and would otherwise reach the cast.
    if (std::isnan(integral))
        return 0;
    if (integral <= kLow)
        return std::numeric_limits<Int>::min();
    if (integral >= kHigh)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(integral);
}

// Nearest integer, halves to the even one, whatever the rounding mode.
Int RoundEven(double value) noexcept {
    if (!std::isfinite(value))
        return Saturate(value);
    // floor goes down for negatives too: -2.5 gives low -3 and rest 0.5, and since -3 is odd the
    // result is -2.
    const double low = std::floor(value);
    const double rest = value - low;  // exact
    double rounded = low;
    // fmod keeps the sign of low, so an odd negative gives -1; hence the test against 0 and not
    // against 1.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(low, 2.0) != 0.0))
        rounded = low + 1.0;
    return Saturate(rounded);
}

Int Truncate(double value) noexcept { return Saturate(std::trunc(value)); }

// The cast rounds to single precision even where floats are computed wider.
float Times100(float value) noexcept { return static_cast<float>(value * 100.0f); }

}  // namespace

Int ValueConverter::ToIntRange100Round(double value) noexcept { return RoundEven(value * 100.0); }
Int ValueConverter::ToIntRange100Round(float value) noexcept { return RoundEven(Times100(value)); }
ValueConverter::StatusInt ValueConverter::ToIntRange100Round(const StatusValue& value) {
    return {value.first, ToIntRange100Round(value.second)};
}

Int ValueConverter::ToIntRange100Floor(double value) noexcept { return Truncate(value * 100.0); }
Int ValueConverter::ToIntRange100Floor(float value) noexcept { return Truncate(Times100(value)); }
// The second member is a float, so the call picks the single-precision overload: 0.29 gives 29
// here, while the double form gives 28.
ValueConverter::StatusInt ValueConverter::ToIntRange100Floor(const StatusValue& value) {
    return {value.first, ToIntRange100Floor(value.second)};
}

ValueConverter::StatusInt ValueConverter::ToIntRound(const StatusValue& value) {
    return {value.first, RoundEven(value.second)};
}
// Scales, rounds to a whole number and scales back: 54.9996 to three places becomes 54999.6, then
// 55000, then 55.
double ValueConverter::RoundHalfEven(double value, int digits) noexcept {
    const double scale = std::pow(10.0, digits);
    // nearbyint rounds halves to even in the default rounding mode, which the process never changes.
    return std::nearbyint(value * scale) / scale;
}

ValueConverter::StatusInt ValueConverter::ToIntFloor(const StatusValue& value) {
    return {value.first, Truncate(value.second)};
}

DisplayFormatType DisplayFormat::ToDisplayFormatType(FormattingValueType type) noexcept {
    switch (type) {
        case FormattingValueType::FRACTION:
            return DisplayFormatType::PERCENTAGE;
        case FormattingValueType::FIXED:
            return DisplayFormatType::STAR;
        // A MULTIPLIER also lands here and gives NONE, although ToDisplayFormatTypeValue shows it
        // as a percentage; the two methods don't agree on that type.
        default:
            return DisplayFormatType::NONE;
    }
}

std::pair<DisplayFormatType, float> DisplayFormat::ToDisplayFormatTypeValue(FormattingValueType type,
                                                                            float value) noexcept {
    switch (type) {
        case FormattingValueType::MULTIPLIER:
            // The subtraction comes before scaling, so a multiplier below 1 gives a negative
            // percentage: 0.5 becomes -0.5, then -50.
            return {DisplayFormatType::PERCENTAGE,
                    static_cast<float>(ValueConverter::ToIntRange100Round(static_cast<float>(value - 1.0f)))};
        case FormattingValueType::FRACTION:
            return {DisplayFormatType::PERCENTAGE, static_cast<float>(ValueConverter::ToIntRange100Round(value))};
        case FormattingValueType::FIXED:
            return {DisplayFormatType::STAR, value};
        default:
            return {DisplayFormatType::NONE, value};
    }
}

}  // namespace client_data::values

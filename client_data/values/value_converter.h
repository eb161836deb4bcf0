#pragma once
// Fractions (0 to 1) as whole percentages, and the display format of
// configured values.
//
// Every result is a signed 32-bit integer, and no input is undefined: a
// scaled value beyond the range saturates at its ends and not-a-number gives
// 0. Rounding takes halves to the even neighbour on the product as computed
// (the double product of 0.145 is 14.499999999999998 and gives 14); the
// single-precision forms multiply in single precision first.

#include <cstdint>
#include <utility>

#include "network/core/enums/shared.h"
#include "network/core/status/request_status.h"

namespace client_data::values {

class ValueConverter {
public:
    using StatusValue = std::pair<network::core::status::RequestStatus, float>;
    using StatusInt = std::pair<network::core::status::RequestStatus, std::int32_t>;

    ValueConverter() = delete;

    // value x 100, rounded.
    static std::int32_t ToIntRange100Round(double value) noexcept;
    static std::int32_t ToIntRange100Round(float value) noexcept;
    static StatusInt ToIntRange100Round(const StatusValue& value);
    // value x 100, truncated toward zero.
    static std::int32_t ToIntRange100Floor(double value) noexcept;
    static std::int32_t ToIntRange100Floor(float value) noexcept;
    static StatusInt ToIntRange100Floor(const StatusValue& value);
    // The value itself, rounded or truncated toward zero.
    static StatusInt ToIntRound(const StatusValue& value);
    static StatusInt ToIntFloor(const StatusValue& value);
    // `value` rounded to `digits` decimal places, halves to even on the
    // scaled product (7.25 to one place is 7.2, 7.75 is 7.8). Not-a-number
    // and infinities stay as they are.
    static double RoundHalfEven(double value, int digits) noexcept;
};

enum class DisplayFormatType : std::int32_t {
    NONE = 0,
    STAR = 1,
    PERCENTAGE = 2,
    HIDDEN = 3,
};

class DisplayFormat {
public:
    using FormattingValueType = Enum::Shared::FormattingValueType;

    DisplayFormat() = delete;

    // FRACTION: PERCENTAGE, FIXED: STAR, anything else: NONE.
    static DisplayFormatType ToDisplayFormatType(FormattingValueType type) noexcept;
    // A multiplier as the percentage it adds (1.25 is 25), a fraction as a
    // percentage (0.25 is 25), a fixed value as stars; anything else
    // unchanged without a format.
    static std::pair<DisplayFormatType, float> ToDisplayFormatTypeValue(FormattingValueType type,
                                                                        float value) noexcept;
};

}  // namespace client_data::values

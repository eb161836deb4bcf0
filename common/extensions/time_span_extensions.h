#pragma once
// Multiplying and dividing time spans by whole and real factors, and their
// sum checked against the range.

#include <cstdint>

#include "platform/time/time_span.h"

namespace common::extensions {

// ticks * factor as a 64-bit product, wrapping on overflow.
platform::time::TimeSpan Multiply(platform::time::TimeSpan timeSpan, std::int64_t factor);
// ticks * factor rounded to the nearest tick, halves to even. A result
// outside the range of a time span, or NaN, raises ArgumentOutOfRangeError.
platform::time::TimeSpan Multiply(platform::time::TimeSpan timeSpan, double factor);
// ticks / factor truncated toward zero; a factor of 0 gives the zero span.
// The one quotient that does not fit (the minimum span over -1) wraps, as
// Multiply does.
platform::time::TimeSpan Divide(platform::time::TimeSpan timeSpan, std::int64_t factor);
// ticks / factor rounded to the nearest tick, halves to even; out of range,
// NaN or division by 0 raises ArgumentOutOfRangeError.
platform::time::TimeSpan Divide(platform::time::TimeSpan timeSpan, double factor);
// a + b; a sum outside the range of a time span raises
// ArgumentOutOfRangeError instead of wrapping.
platform::time::TimeSpan CheckedAdd(platform::time::TimeSpan a, platform::time::TimeSpan b);

}  // namespace common::extensions

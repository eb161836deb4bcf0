#pragma once
// Unix-time conversions. A Local value is converted to UTC first; Utc and
// Unspecified values are taken as they are (unspecified counts as UTC, as on
// the wire).

#include <cstdint>

#include "platform/time/date_time.h"

namespace platform::time {

// Seconds since 1970-01-01, rounded to nearest with midpoints to even.
std::int64_t ToUnixSeconds(DateTime value);
// Milliseconds since 1970-01-01, rounded to nearest with midpoints to even;
// instants before the epoch give 0.
std::uint64_t ToUnixMilliseconds(DateTime value);
// The instant `seconds` after 1970-01-01, kind Utc; raises
// ArgumentOutOfRangeError outside the DateTime range.
DateTime FromUnixSeconds(std::int64_t seconds);

}  // namespace platform::time

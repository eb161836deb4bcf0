#pragma once
// Rounding of times for the interface.

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::toolkit::basics {

struct DateTimeExtensions {
    // The first whole multiple of `span` at or after `date` (an exact
    // multiple stays), of the same kind; a span of zero or below, and a
    // result beyond the range, give `date` back.
    static platform::time::DateTime RoundUp(platform::time::DateTime date, platform::time::TimeSpan span);
};

}  // namespace game::toolkit::basics

/*
 * Rounds a time up by adding the ticks its remainder lacks to a full span.
 */
#include "game/toolkit/basics/date_time_extensions.h"

#include <cstdint>

namespace game::toolkit::basics {

using platform::time::DateTime;

DateTime DateTimeExtensions::RoundUp(DateTime date, platform::time::TimeSpan span) {
    const std::int64_t step = span.Ticks();
    if (step <= 0) return date;
    const std::int64_t remainder = date.Ticks() % step;
    if (remainder == 0) return date;
    const std::int64_t up = step - remainder;
    // Compared by subtraction, because adding first could go past the largest tick count.
    if (date.Ticks() > DateTime::kMaxTicks - up) return date;
    return DateTime(date.Ticks() + up, date.Kind());
}

}  // namespace game::toolkit::basics

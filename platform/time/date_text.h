#pragma once
// The compact 17-digit date text "MMddyyyyHHmmssfff" that the wire uses for
// instants (always UTC on the wire), and the invariant time of day of log lines.

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"

namespace platform::time {

// Appends the 17 digits, truncated to the millisecond. A Local value is
// converted to UTC first; Utc and Unspecified values are written as they are.
void AppendCompactUtc(std::string& out, DateTime value);
std::string FormatCompactUtc(DateTime value);

// Exact parse: 17 ASCII digits forming a valid civil date and time; kind Utc.
// Anything else (length, blanks, non-digits, month 13, 30 February, hour 24) -> nullopt.
std::optional<DateTime> ParseCompactUtc(std::string_view text);

// The invariant long time of day "HH:mm:ss" of the value as it is (no kind
// conversion), never a device culture's form.
void AppendLongTime(std::string& out, DateTime value);
std::string FormatLongTime(DateTime value);

}  // namespace platform::time

#pragma once
// The ISO 8601 round-trip text of a date-time, as query documents write
// instants; implemented beside the compact date text (date_text.cpp).

#include <string>

#include "platform/time/date_time.h"

namespace platform::time {

// The value as it is, never converted: "yyyy-MM-ddTHH:mm:ss.fffffff", then
// "Z" for a UTC value, the zone's offset at that instant ("+hh:mm" or
// "-hh:mm") for a local value, and nothing for an unspecified one.
void AppendRoundTrip(std::string& out, DateTime value);
std::string FormatRoundTrip(DateTime value);

}  // namespace platform::time

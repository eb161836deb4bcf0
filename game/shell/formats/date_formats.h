#pragma once
// The date and time patterns the screens show, as the invariant culture
// writes them, with English month and day names: the desktop client has no
// culture setting beyond the interface language.
//
//   "g"  GeneralShort  MM/dd/yyyy HH:mm     03/07/2024 09:05
//   "M"  MonthDay      MMMM dd              March 07
//   "t"  ShortTime     HH:mm                09:05
//   "d"  ShortDate     MM/dd/yyyy           03/07/2024
//   "D"  LongDate      dddd, dd MMMM yyyy   Thursday, 07 March 2024
//
// Each writes the value as it is, whatever its kind: a screen that shows a
// server time as local time converts it first (DateTime::ToLocalTime, the
// device's time zone).

#include <string>

#include "platform/time/date_time.h"

namespace game::shell::formats {

using platform::time::DateTime;

struct DateFormats {
    static std::string GeneralShort(DateTime value);
    static std::string MonthDay(DateTime value);
    static std::string ShortTime(DateTime value);
    static std::string ShortDate(DateTime value);
    static std::string LongDate(DateTime value);
};

}  // namespace game::shell::formats

#pragma once
// A UTC instant spelled out by its civil parts, for tests that name dates.

#include "platform/time/date_time.h"

namespace test_kit::time {

inline platform::time::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                    int millisecond = 0) {
    return platform::time::DateTime::FromCivil(year, month, day, hour, minute, second, millisecond,
                                               platform::time::DateTimeKind::Utc);
}

}  // namespace test_kit::time

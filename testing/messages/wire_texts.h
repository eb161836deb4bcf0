#pragma once
// Wire texts that message tests spell out again and again: the time stamp a
// response writes under MessageRowTest's standing clock, and the least
// date-time. Token-identical to the definitions some tests keep of their own.
// Beside them, the standing clock for a test of its own and sample dates that
// differ by their day only.

#include "platform/time/clock.h"
#include "platform/time/date_time.h"

#define TS "\"ts\":\"01012024000000000\""
#define ZERO_DATE "\"01010001000000000\""

namespace test_kit::messages {

// The clock of MessageRowTest for a test of its own: while it lives, every
// new response has the "ts" of TS.
struct StandingClock {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride use{clock};
};

// 2024-03-<day> 09:15:30.125 UTC, written "03<day>2024091530125".
inline platform::time::DateTime MarchDay(int day) {
    return platform::time::DateTime::FromCivil(2024, 3, day, 9, 15, 30, 125,
                                               platform::time::DateTimeKind::Utc);
}

}  // namespace test_kit::messages

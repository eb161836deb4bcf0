#pragma once
// Sample dates beside MarchDay (wire_texts.h) that differ by their day only.

#include "platform/time/date_time.h"

namespace test_kit::messages {

// 2025-05-<day> 08:30:00.250 UTC, written "05<day>2025083000250".
inline platform::time::DateTime MayDay(int day) {
    return platform::time::DateTime::FromCivil(2025, 5, day, 8, 30, 0, 250, platform::time::DateTimeKind::Utc);
}

// 2025-06-<day> 18:05:09.007 UTC, written "06<day>2025180509007".
inline platform::time::DateTime JuneDay(int day) {
    return platform::time::DateTime::FromCivil(2025, 6, day, 18, 5, 9, 7, platform::time::DateTimeKind::Utc);
}

}  // namespace test_kit::messages

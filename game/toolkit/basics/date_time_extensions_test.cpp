/*
 * Checks rounding to whole minutes around a fixed local time, then the inputs that must come back
 * unchanged.
 */
#include "game/toolkit/basics/date_time_extensions.h"

#include <gtest/gtest.h>

namespace game::toolkit::basics {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

DateTime At(int minute, int second, int millisecond = 0) {
    return DateTime::FromCivil(2026, 5, 1, 12, minute, second, millisecond, DateTimeKind::Local);
}

TEST(DateTimeExtensionsTest, RoundsUpToTheNextWholeSpanAndKeepsAnExactOne) {
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    const struct {
        DateTime date;
        DateTime rounded;
    } cases[] = {
        {At(0, 10), At(1, 0)},
        {At(0, 59, 999), At(1, 0)},
        {At(1, 0), At(1, 0)},
        {At(1, 0, 1), At(2, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeExtensions::RoundUp(c.date, minute), c.rounded);
        // Asserted apart from the value, so a result rebuilt without its kind fails here whatever
        // equality compares.
        EXPECT_EQ(DateTimeExtensions::RoundUp(c.date, minute).Kind(), DateTimeKind::Local);
    }
    EXPECT_EQ(DateTimeExtensions::RoundUp(At(0, 10), TimeSpan()), At(0, 10)) << "no span";
    // The next whole minute would lie beyond the last representable time, so the date itself is
    // returned.
    EXPECT_EQ(DateTimeExtensions::RoundUp(DateTime::MaxValue(), minute), DateTime::MaxValue()) << "past the range";
    // The smallest time is already a whole multiple and takes the zero-remainder return.
    EXPECT_EQ(DateTimeExtensions::RoundUp(DateTime::MinValue(), minute), DateTime::MinValue());
}

}  // namespace
}  // namespace game::toolkit::basics

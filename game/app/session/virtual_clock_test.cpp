/*
 * Drives a virtual clock from a manual one, so that the expected times are exact and no test has
 * to wait.
 */
#include "game/app/session/virtual_clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/errors/errors.h"

namespace game::app::session {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::ManualClock;
using platform::time::TimeSpan;

TEST(VirtualClockTest, RunsItsSpeedTimesAsFastFromWhereItWasMade) {
    ManualClock base(DateTime::FromCivil(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    // Gives the base a reading other than zero before the clock is made: only time after that may
    // be scaled, so these 7 seconds must stay 7.
    base.Advance(TimeSpan::FromSeconds(7));
    const VirtualClock clock(base, 60);
    EXPECT_EQ(clock.Monotonic(), base.Monotonic());
    EXPECT_EQ(clock.UtcNow(), base.UtcNow());
    base.Advance(TimeSpan::FromSeconds(2));
    // 2 s of base time at 60x is 120 s; added to the start at 12:00:07, that gives 12:02:07 below.
    EXPECT_EQ(clock.Elapsed(), TimeSpan::FromMinutes(2));
    EXPECT_EQ(clock.Monotonic(), TimeSpan::FromSeconds(7) + TimeSpan::FromMinutes(2));
    EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2026, 5, 1, 12, 2, 7, 0, DateTimeKind::Utc));
}

TEST(VirtualClockTest, RefusesASpeedBelowOne) {
    const ManualClock base;
    for (const double speed : {0.5, 0.0, -2.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(VirtualClock(base, speed), platform::errors::ArgumentOutOfRangeError) << speed;
    }
    EXPECT_NO_THROW(VirtualClock(base, 1));
}

}  // namespace
}  // namespace game::app::session

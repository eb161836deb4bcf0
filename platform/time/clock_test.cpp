/*
 * Exercises the manual clock, the nesting of overrides and the system clock, then runs readers and
 * writers against one shared clock. DateTime::UtcNow goes through the current clock, so the tests
 * that install an override also show that calendar reads follow it. Each override ends with its
 * scope, which puts the earlier clock back before the next test.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/errors/errors.h"

namespace platform::time {
namespace {

const DateTime kStart = DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(kStart);
    EXPECT_EQ(clock.UtcNow(), kStart);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.Monotonic(), TimeSpan::Zero());

    clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(clock.UtcNow(), kStart + TimeSpan::FromSeconds(90));
    EXPECT_EQ(clock.Monotonic(), TimeSpan::FromSeconds(90));

    // Setting the wall clock (even backwards) leaves the monotonic time alone.
    clock.SetUtcNow(kStart - TimeSpan::FromDays(1));
    EXPECT_EQ(clock.UtcNow(), kStart - TimeSpan::FromDays(1));
    EXPECT_EQ(clock.Monotonic(), TimeSpan::FromSeconds(90));
}

TEST(ClockTest, ManualClockRefusesToGoBackOrLeaveTheRange) {
    // Five ticks below the maximum, so a step of 6 leaves the range and a step of 5 lands exactly
    // on its end.
    ManualClock clock(DateTime::MaxValue() - TimeSpan(5));
    EXPECT_THROW(clock.Advance(TimeSpan(-1)), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(clock.Advance(TimeSpan(6)), errors::ArgumentOutOfRangeError);
    EXPECT_EQ(clock.Monotonic(), TimeSpan::Zero());
    clock.Advance(TimeSpan(5));
    EXPECT_EQ(clock.UtcNow().Ticks(), DateTime::kMaxTicks);
}

TEST(ClockTest, OverridesNestAndRestore) {
    // Remembered by address, so the test need not assume which clock is in force when it starts.
    Clock* const system = &CurrentClock();
    ManualClock outer(kStart);
    ManualClock inner(kStart + TimeSpan::FromDays(1));
    {
        ScopedClockOverride use_outer(outer);
        EXPECT_EQ(&CurrentClock(), &outer);
        EXPECT_EQ(DateTime::UtcNow(), kStart);
        {
            ScopedClockOverride use_inner(inner);
            EXPECT_EQ(DateTime::UtcNow(), kStart + TimeSpan::FromDays(1));
        }
        EXPECT_EQ(&CurrentClock(), &outer);
    }
    EXPECT_EQ(&CurrentClock(), system);
}

TEST(ClockTest, SystemClockIsNearTheCalendarAndMonotonic) {
    SystemClock clock;
    const DateTime now = clock.UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.Year(), 2024);
    const TimeSpan a = clock.Monotonic();
    // Two quick readings may fall in the same tick, so equal values must pass.
    EXPECT_LE(a, clock.Monotonic());
}

TEST(ClockTest, ManualClockIsSafeToShareBetweenThreads) {
    ManualClock clock(kStart);
    // Declared after the clock and so destroyed first: the global pointer is put back before the
    // clock goes away.
    ScopedClockOverride use(clock);
    constexpr int kSteps = 2000;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([] {
            TimeSpan last = TimeSpan::Zero();
            DateTime last_now = kStart;
            for (int n = 0; n < kSteps; ++n) {
                const TimeSpan m = CurrentClock().Monotonic();
                const DateTime now = DateTime::UtcNow();
                // Time may stand still between two reads but must not drop. The two readings are
                // not compared with each other, because Advance updates them in two steps.
                EXPECT_GE(m, last);
                EXPECT_GE(now, last_now);
                last = m;
                last_now = now;
            }
        });
    }
    std::thread writer([&] {
        for (int n = 0; n < kSteps; ++n) clock.Advance(TimeSpan(1));
    });
    std::thread writer2([&] {
        for (int n = 0; n < kSteps; ++n) clock.Advance(TimeSpan(2));
    });
    // The joins must come before the totals are read and before the guard and the clock leave
    // scope.
    for (auto& t : readers) t.join();
    writer.join();
    writer2.join();
    // A lost update would show here: 2000 steps of 1 tick and 2000 of 2 must add up to 6000.
    EXPECT_EQ(clock.UtcNow().Ticks(), kStart.Ticks() + 3 * kSteps);
    EXPECT_EQ(clock.Monotonic().Ticks(), 3 * kSteps);
}

}  // namespace
}  // namespace platform::time

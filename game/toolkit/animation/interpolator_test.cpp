/*
 * Checks the positions an Interpolator gives back against a clock the tests move by hand. The
 * fixture puts that clock in place of the device's, so update times and the moment read share one
 * time base. One test runs a table of queues with the clock standing still; the other moves it on
 * and counts what stays queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/animation/interpolator.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::toolkit::animation {
namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;

class InterpolatorTest : public ::testing::Test {
public:
    platform::time::ManualClock clock;
    // Declared after the clock it refers to: members are built in order and destroyed in reverse,
    // so the override ends before its clock does.
    platform::time::ScopedClockOverride clockOverride{clock};

    // A time `seconds` from now on the device clock.
    DateTime At(double seconds) const { return clock.UtcNow() + TimeSpan::FromSeconds(seconds); }
};

TEST_F(InterpolatorTest, PositionsTrailTheirArrivalByTheDelay) {
    struct Add {
        Vector3 position;
        double seconds;  // from now
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        Vector3 expected;  // at now - 1 s
    };
    const Vector3 origin{0, 0, 0};
    // Limits (0.1, 0.07, 1): the live pitch's player dots.
    const Case cases[] = {
        {"empty queue", {}, origin},
        {"one entry, whenever", {{{3, 4, 5}, 10}}, {3, 4, 5}},
        {"halfway between two", {{origin, -1.5}, {{0.08F, 0.06F, 0.8F}, -0.5}}, {0.04F, 0.03F, 0.4F}},
        {"a quarter of the way", {{origin, -1.25}, {{0.08F, 0, 0}, -0.25}}, {0.02F, 0, 0}},
        {"a jump on x alone", {{origin, -1.5}, {{0.2F, 0, 0}, -0.5}}, origin},
        {"a jump on y alone", {{origin, -1.5}, {{0, 0.1F, 0}, -0.5}}, origin},
        {"a jump on z alone", {{origin, -1.5}, {{0, 0, 2}, -0.5}}, origin},
        {"a jump is made once its time comes", {{origin, -2}, {{0.2F, 0, 0}, -1.5}}, {0.2F, 0, 0}},
        {"every entry later than the moment", {{{1, 0, 0}, -0.5}, {{1.05F, 0, 0}, 0}}, {1, 0, 0}},
        {"additions out of order", {{{0.08F, 0, 0}, -0.5}, {origin, -1.5}}, {0.04F, 0, 0}},
        {"past the newest", {{origin, -3}, {{0.05F, 0, 0}, -2}}, {0.05F, 0, 0}},
        {"two at one time before the moment", {{origin, -2}, {{0.05F, 0, 0}, -1.5}, {{0.02F, 0, 0}, -1.5}},
         {0.02F, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new one for each case, since queued entries would otherwise carry over into the next.
        Interpolator interpolator(0.1F, 0.07F, 1.0F);
        // In the jump on x, 0.2 is over the limit of 0.1, so the origin is queued again at -0.5 s
        // and the reading at -1 s runs from origin to origin.
        for (const Add& add : c.adds) interpolator.AddNewTargetPosition(add.position, At(add.seconds));
        const Vector3 position = interpolator.GetCurrentPosition();
        EXPECT_NEAR(position.x, c.expected.x, 1e-6) << c.name;
        EXPECT_NEAR(position.y, c.expected.y, 1e-6) << c.name;
        EXPECT_NEAR(position.z, c.expected.z, 1e-6) << c.name;
    }
    EXPECT_EQ(Interpolator::GetDelay(), 1.0);
}

TEST_F(InterpolatorTest, EntriesOlderThanTheOneInUseAreDroppedAndClearingEmptiesTheQueue) {
    Interpolator interpolator(0.25F, 0.17F, 100.0F);
    for (int i = 0; i < 10; ++i) interpolator.AddNewTargetPosition({0.01F * float(i), 0, 0}, At(0.1 * i));
    // The moment read is now 0.45 s, halfway between the entries at 0.4 s (x 0.04) and 0.5 s (x
    // 0.05).
    clock.Advance(TimeSpan::FromSeconds(1.45));
    const Vector3 position = interpolator.GetCurrentPosition();
    EXPECT_NEAR(position.x, 0.045F, 1e-6);
    EXPECT_EQ(interpolator.QueuedCount(), 6U);  // from the entry at 0.4 s on
    // The moment is now past every entry, yet the newest stays queued to give the position.
    clock.Advance(TimeSpan::FromSeconds(10));
    EXPECT_NEAR(interpolator.GetCurrentPosition().x, 0.09F, 1e-6);
    EXPECT_EQ(interpolator.QueuedCount(), 1U);
    interpolator.ClearQueuedPositions();
    EXPECT_EQ(interpolator.GetCurrentPosition(), (Vector3{}));
}

}  // namespace
}  // namespace game::toolkit::animation

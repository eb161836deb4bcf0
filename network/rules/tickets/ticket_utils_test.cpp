// The ticket timing rule on a manual clock, in server time.

#include <gtest/gtest.h>

#include <cstdint>

#include "network/core/time/server_time.h"
#include "network/rules/tickets/ticket_utils.h"
#include "platform/time/clock.h"

namespace network::rules {
namespace {

using core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

TimeSpan Minutes(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMinute); }

class TicketUtilsTest : public ::testing::Test {
protected:
    // The server offset is static state that outlives a test, so it goes back to zero for
    // whichever test runs next.
    ~TicketUtilsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    static inline const DateTime kNow = DateTime::FromCivil(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);

    // Must stay declared before useClock_: members are destroyed in reverse order, so the clock
    // exists for as long as the override built from it.
    platform::time::ManualClock clock_{kNow};
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(TicketUtilsTest, FinishedInItsReminderWindowOrNeither) {
    struct Case {
        const char* name;
        TimeSpan offset;    // server clock minus device clock
        TimeSpan endsIn;    // after the device's now
        double reminderHours;
        bool result;
        bool finished;
        bool inProgress;
    };
    const TimeSpan none;
    for (const Case& c : {
             Case{"ending exactly now", none, none, 3, true, true, false},
             Case{"ended a tick ago", none, TimeSpan(-1), 3, true, true, false},
             Case{"3 hours left, 3 hours window", none, Minutes(180), 3, true, false, true},
             Case{"3 hours left, 2.5 hours window", none, Minutes(180), 2.5, false, false, false},
             Case{"a tick left, no window", none, TimeSpan(1), 0, false, false, false},
             // The server is 2 hours ahead: 1 hour is left, or the end has passed.
             Case{"the server clock decides the window", Minutes(120), Minutes(180), 1.5, true, false, true},
             Case{"the server clock decides the end", Minutes(120), Minutes(60), 0.5, true, true, false},
             Case{"a server behind shows more time left", -Minutes(60), Minutes(150), 3, false, false, false},
         }) {
        // With the device at 12:00 and an offset of 2 hours the server reads 14:00. An end at
        // 15:00 leaves 1 hour, inside the 1.5 hour window, and an end at 13:00 has passed. An
        // offset of -1 hour reads 11:00, so an end at 14:30 is 3.5 hours away and misses the 3
        // hour window.
        ServerTime::SetServerOffset(c.offset);
        Config::TicketValues config;
        config.ReminderPopRemainingTimeHours = c.reminderHours;
        // Both flags start as the opposite of what is expected, so a match proves that the call
        // wrote them, false values included.
        bool finished = !c.finished;
        bool inProgress = !c.inProgress;
        EXPECT_EQ(TicketUtils::ProgressTickets(config, kNow + c.endsIn, finished, inProgress), c.result) << c.name;
        EXPECT_EQ(finished, c.finished) << c.name;
        EXPECT_EQ(inProgress, c.inProgress) << c.name;
    }
}

}  // namespace
}  // namespace network::rules

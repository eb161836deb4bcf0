/*
 * Checks which events and warnings come out of the static request tracker as requests start,
 * finish and time out on a clock that the test moves by hand. A fixture test triggers or finishes
 * requests, advances the clock where age matters, runs RemoveTimeoutRequests and compares what
 * Deliver returns with the expected lines. Deliver also empties what it returns, so a bare call
 * discards earlier events before the step under test. The tracked requests are shared static
 * state, so the order of the calls decides which request is the oldest, and that one alone is
 * announced as running.
 */
#include "client_data/tracker/request_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "client_data/tracker/running_requests.h"
#include "platform/time/date_text.h"
#include "testing/client_data/frame_environment.h"
#include "testing/client_data/frame_events.h"
#include "testing/logging/log_capture.h"

namespace client_data::tracker {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Lines = std::vector<std::string>;
using T = RequestTracker;

class RequestTrackerTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so clearing the process-wide log here also drops
    // whatever was logged while they were set up.
    RequestTrackerTest() { LogCapture::Instance().Clear(); }

    Lines Warnings() const { return LogCapture::Instance().At(LogLevel::WARNING); }

    // Declared before the recorder, so it is destroyed after it. The start time is the one that
    // the expected warnings print as 12:00:00.
    test_kit::client_data::FrameEnvironment frame{DateTime::FromCivil(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc)};
    test_kit::client_data::FrameEventRecorder events;
};

// Works without the fixture and makes its own environment, because a Request takes both of its
// start times from the current clock when it is built.
TEST(RequestTrackerRecord, EqualityAndHashIgnoreTheTimes) {
    test_kit::client_data::FrameEnvironment frame;
    const T::Request a("RequestGetTickets", "7");
    frame.Advance(TimeSpan::FromSeconds(5));
    const T::Request later("RequestGetTickets", "7");
    EXPECT_EQ(a, later);
    EXPECT_EQ(std::hash<T::Request>{}(a), std::hash<T::Request>{}(later));
    EXPECT_EQ(later.StartTime, a.StartTime + TimeSpan::FromSeconds(5));
    EXPECT_EQ(later.MonotonicStartTime - a.MonotonicStartTime, TimeSpan::FromSeconds(5));
    EXPECT_NE(a, T::Request("RequestGetTickets", "8"));
    EXPECT_NE(a, T::Request("requestGetTickets", "7"));  // ordinal
    // The exclusive or is symmetric: swapping name and ID gives the same hash, and a name equal to
    // its ID hashes to 0. Such collisions are left to equality to resolve.
    EXPECT_EQ(a.GetHashCode(), std::hash<std::string>{}("RequestGetTickets") ^ std::hash<std::string>{}("7"));
    std::unordered_set<T::Request> set{a, later};
    EXPECT_EQ(set.size(), 1u);
}

TEST_F(RequestTrackerTest, OldestFinishingHandsTheIndicatorToTheNext) {
    T::TriggerRequest("A", "", false);
    EXPECT_EQ(events.Deliver(), (Lines{"triggered A false"}));
    // A is still the oldest when B starts, so B raises nothing now and is announced only when A
    // goes.
    T::TriggerRequest("B", "", true);
    EXPECT_EQ(events.Deliver(), Lines{});
    T::FinishRequest("A", "", true);
    EXPECT_EQ(events.Deliver(), (Lines{"triggered B true"}));
    // B was triggered with true and is finished with false; the event carries the flag of the
    // finish call.
    T::FinishRequest("B", "", false);
    EXPECT_EQ(events.Deliver(), (Lines{"finished false"}));
}

TEST_F(RequestTrackerTest, NewerFinishingFirstRaisesNothing) {
    T::TriggerRequest("A", "", false);
    T::TriggerRequest("B", "", false);
    EXPECT_EQ(events.Deliver(), (Lines{"triggered A false"}));
    T::FinishRequest("B", "", false);
    EXPECT_EQ(events.Deliver(), Lines{});
    T::FinishRequest("A", "", true);
    EXPECT_EQ(events.Deliver(), (Lines{"finished true"}));
}

TEST_F(RequestTrackerTest, OneFrameDeliversOnlyTheLatestOfStartAndFinish) {
    // Started and finished between two frames: only the finish.
    T::TriggerRequest("A", "", false);
    T::FinishRequest("A", "", false);
    EXPECT_EQ(events.Deliver(), (Lines{"finished false"}));
    // Started right after the list emptied: only the start.
    T::TriggerRequest("B", "", false);
    T::FinishRequest("B", "", false);
    // B's finish and C's start are pending in the same frame. The later one replaces the earlier,
    // so B leaves no line at all.
    T::TriggerRequest("C", "", true);
    EXPECT_EQ(events.Deliver(), (Lines{"triggered C true"}));
}

TEST_F(RequestTrackerTest, UntrackedFinishChangesAndRaisesNothing) {
    T::FinishRequest("A", "", false);  // empty tracker
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), Lines{});

    T::TriggerRequest("A", "1", false);
    events.Deliver();
    // Same name with another ID, then same ID with another name: a finish must match on both
    // parts.
    T::FinishRequest("A", "2", false);
    T::FinishRequest("B", "1", false);
    EXPECT_EQ(events.Deliver(), Lines{});
    EXPECT_EQ(RunningRequestCount(), 1U);
    // A still tracked: its own finish empties the list.
    T::FinishRequest("A", "1", false);
    EXPECT_EQ(events.Deliver(), (Lines{"finished false"}));
    EXPECT_EQ(RunningRequestCount(), 0U);
}

TEST_F(RequestTrackerTest, EqualTwinsAreInterchangeable) {
    T::TriggerRequest("A", "", false);
    frame.Advance(TimeSpan::FromSeconds(10));
    // This twin starts at 12:00:10. The finish below leaves it as the oldest, which raises a
    // second start line; no finish event was raised, so both start lines are delivered.
    T::TriggerRequest("A", "", false);
    T::FinishRequest("A", "", false);  // the older record goes; the oldest is A again
    EXPECT_EQ(events.Deliver(), (Lines{"triggered A false", "triggered A false"}));
    // The remaining record is the newer one: 15 s later it is 15 s old.
    frame.Advance(TimeSpan::FromSeconds(15));
    // The default limit is 20 s. Had the finish removed the newer twin instead, the one left would
    // be 25 s old here and would time out.
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), Lines{});
}

TEST_F(RequestTrackerTest, TimeOutOnlyStrictlyAfterTheTimeout) {
    T::SetTimeoutSeconds(20.0f);
    T::TriggerRequest("RequestGetTickets", "", false);
    events.Deliver();
    // An age of exactly 20 s is still within the limit. The comparison is strict, so it takes one
    // more tick to time out.
    frame.Advance(TimeSpan::FromSeconds(20));
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), Lines{});

    EXPECT_EQ(RunningRequestCount(), 1U);
    frame.Advance(TimeSpan::FromTicks(1));
    T::RemoveTimeoutRequests();
    // The timed-out request is finished first and reported second, which fixes the order of the
    // two lines.
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout"}));
    EXPECT_EQ(RunningRequestCount(), 0U);
    // The empty ID leaves two spaces in a row in the text.
    EXPECT_EQ(Warnings(), (Lines{"RequestGetTickets request with ID  started at 12:00:00 timed out"}));

    // The request's own finish comes later and finds nothing.
    T::FinishRequest("RequestGetTickets", "", false);
    EXPECT_EQ(events.Deliver(), Lines{});
}

TEST_F(RequestTrackerTest, TimeOutOfOneOfSeveral) {
    T::SetTimeoutSeconds(20.0f);
    T::TriggerRequest("Old", "1", false);
    frame.Advance(TimeSpan::FromSeconds(15));
    T::TriggerRequest("New", "2", false);
    events.Deliver();
    // Old is now 25 s of age and New is 10 s. Removing Old hands the indicator to New, so a start
    // line comes before the timeout and no finish line appears.
    frame.Advance(TimeSpan::FromSeconds(10));
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), (Lines{"triggered New false", "timeout"}));
    EXPECT_EQ(Warnings(), (Lines{"Old request with ID 1 started at 12:00:00 timed out"}));
}

// The true given at the start is not carried into the finish that a timeout raises.
TEST_F(RequestTrackerTest, DiscreteRequestTimingOutAloneReportsNotDiscrete) {
    T::TriggerRequest("A", "", true);
    EXPECT_EQ(events.Deliver(), (Lines{"triggered A true"}));
    frame.Advance(TimeSpan::FromSeconds(21));
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout"}));
}

TEST_F(RequestTrackerTest, TimedOutTwinsGiveTwoTimeOuts) {
    T::TriggerRequest("A", "x", false);
    frame.Advance(TimeSpan::FromSeconds(1));
    T::TriggerRequest("A", "x", false);
    events.Deliver();
    // The twins are now 31 s and 30 s old, both past the limit. Both timeout lines survive, while
    // the start and finish events of the frame shrink to one.
    frame.Advance(TimeSpan::FromSeconds(30));
    T::RemoveTimeoutRequests();
    // The newer twin is looked at twice: the first finish removes the older
    // record; the hand-over to the twin is dropped by the second finish.
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout", "timeout"}));
    EXPECT_EQ(Warnings(), (Lines{"A request with ID x started at 12:00:01 timed out",
                                 "A request with ID x started at 12:00:01 timed out"}));
}

TEST_F(RequestTrackerTest, DeviceClockChangesDoNotTimeOut) {
    // The second round relies on the first having timed its request out, so that the list is empty
    // again.
    for (const int hours : {1, -1}) {
        SCOPED_TRACE(hours);
        T::TriggerRequest("A", "", false);
        events.Deliver();
        // Without this the second round would still see the warning of the first.
        LogCapture::Instance().Clear();
        const DateTime started = frame.UtcNow();
        // Moves the wall clock alone. Age is measured on the monotonic time, so an hour either way
        // leaves the request brand new.
        frame.Clock().SetUtcNow(started + TimeSpan::FromHours(hours));
        T::RemoveTimeoutRequests();
        EXPECT_EQ(events.Deliver(), Lines{});

        frame.Advance(TimeSpan::FromSeconds(20));
        T::RemoveTimeoutRequests();
        EXPECT_EQ(events.Deliver(), Lines{});
        frame.Advance(TimeSpan::FromMilliseconds(1));
        T::RemoveTimeoutRequests();
        EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout"}));
        // The warning names the UTC time the request started at.
        EXPECT_EQ(Warnings(), (Lines{"A request with ID  started at " + platform::time::FormatLongTime(started) +
                                     " timed out"}));
    }
}

TEST_F(RequestTrackerTest, TimeoutSecondsIsReadOnEveryPass) {
    // Holds only if a limit set by another test is back at 20 when this one begins.
    EXPECT_EQ(T::TimeoutSeconds(), 20.0f);
    T::SetTimeoutSeconds(2.5f);
    EXPECT_EQ(T::TimeoutSeconds(), 2.5f);
    T::TriggerRequest("A", "", false);
    events.Deliver();
    // 2.5 has an exact float value, so this lands precisely on the limit and not beside it.
    frame.Advance(TimeSpan::FromSeconds(2.5));
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), Lines{});
    EXPECT_EQ(RunningRequestCount(), 1U);
    frame.Advance(TimeSpan::FromTicks(1));
    T::RemoveTimeoutRequests();
    EXPECT_EQ(events.Deliver(), (Lines{"finished false", "timeout"}));
    EXPECT_EQ(RunningRequestCount(), 0U);
}

}  // namespace
}  // namespace client_data::tracker

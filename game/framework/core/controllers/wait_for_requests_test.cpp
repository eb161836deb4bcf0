// The load recorder's wait, asked as the engine asks it, on a manual clock.

#include "game/framework/core/controllers/wait_for_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/time_span.h"

namespace game::framework::core::controllers {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;

// One action of a case's script. The builders below fill the members by position, so reordering
// the members breaks them.
struct Step {
    enum Kind { kStart, kFinish, kAdvance, kMoveClock, kTest } kind;
    double seconds = 0;                             // kAdvance, kMoveClock
    RequestStatus status = RequestStatus::SUCCESS;  // kFinish
    bool keepWaiting = false;                       // kTest
};

Step Start() {
    return {Step::kStart};
}
Step Finish(RequestStatus status = RequestStatus::SUCCESS) {
    return {Step::kFinish, 0, status};
}
// Frame time and the device clocks move on together.
Step Advance(double seconds) {
    return {Step::kAdvance, seconds};
}
// Only the device's clock moves (the user sets it).
Step MoveClock(double seconds) {
    return {Step::kMoveClock, seconds};
}
// seconds and status are fillers here, needed only to reach keepWaiting by position; a kTest step
// reads neither.
Step Ask(bool keepWaiting) {
    return {Step::kTest, 0, RequestStatus::SUCCESS, keepWaiting};
}

// successful is compared once, after the last step, so it describes the recorder at the end of the
// script and not at each Ask.
struct Case {
    const char* name;
    std::vector<Step> steps;
    bool successful;
};

// In the case with answers at 5 s and 15 s the deadline is 15 + 30 = 45 s: at 44.9 s the wait goes
// on, and the last 0.1 s reaches 45 s, where the strict < in KeepWaiting turns false.
TEST(WaitForRequestsTest, WhenTheWaitEndsAndWhetherTheLoadSucceeded) {
    // A refused answer still counts as finished, so with two of two recorded the verdict rests on
    // this status alone.
    const RequestStatus refused(RequestStatusCode::Fail);
    const Case cases[] = {
        {"no request ends at the first test", {Ask(false)}, true},
        {"three successes end at the first test after the third",
         {Start(), Start(), Start(), Ask(true), Finish(), Advance(1), Finish(), Ask(true), Finish(),
          Ask(false)},
         true},
        {"one of three never answering ends 30 s after the last answer",
         {Start(), Start(), Start(), Advance(5), Finish(), Advance(10), Finish(), Advance(29.9),
          Ask(true), Advance(0.1), Ask(false)},
         false},
        {"or 30 s after the last start, when that came later",
         {Start(), Finish(), Advance(10), Start(), Advance(29.9), Ask(true), Advance(0.1),
          Ask(false)},
         false},
        {"an answer at 29 s restarts the 30 s",
         {Start(), Start(), Advance(29), Ask(true), Finish(), Advance(29.9), Ask(true),
          Advance(0.1), Ask(false)},
         false},
        {"a refused status ends the wait with the last answer",
         {Start(), Start(), Finish(refused), Ask(true), Finish(), Ask(false)},
         false},
        {"more statuses than starts end the wait as equal counts do",
         {Start(), Finish(), Finish(), Ask(false)},
         true},
        {"the device's clock moved 31 s forward ends the wait at the next test",
         {Start(), Ask(true), MoveClock(31), Ask(false)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no time carries over. The override is declared after the
        // clock and is therefore destroyed before it.
        platform::time::ManualClock clock;
        platform::time::ScopedClockOverride clockOverride(clock);
        WaitForRequests recorder;
        int index = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::kStart:
                    recorder.RequestStarted();
                    break;
                case Step::kFinish:
                    recorder.RequestFinished(step.status);
                    break;
                case Step::kAdvance:
                    clock.Advance(TimeSpan::FromSeconds(step.seconds));
                    break;
                case Step::kMoveClock:
                    // Shifts the wall time without Advance. The recorder's deadline follows that
                    // clock, so 31 s against a limit of 30 s ends the wait though no frame time
                    // has passed.
                    clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromSeconds(step.seconds));
                    break;
                case Step::kTest:
                    // The index counts steps of every kind from 0, so a failure points at the
                    // exact Ask in the script.
                    EXPECT_EQ(recorder.KeepWaiting(), step.keepWaiting) << "step " << index;
                    break;
            }
            ++index;
        }
        EXPECT_EQ(recorder.FinishedSuccessfully(), c.successful);
    }
}

// The wait gives up at 31 s with 0 of 1 answers; the late one makes it 1 of 1, so
// FinishedSuccessfully depends on when it is read.
TEST(WaitForRequestsTest, AnswersAfterTheWaitStillChangeTheLists) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    WaitForRequests recorder;
    recorder.RequestStarted();
    clock.Advance(TimeSpan::FromSeconds(31));
    // An ASSERT, since the answer below is a late one only if the wait has already ended.
    ASSERT_FALSE(recorder.KeepWaiting());

    recorder.RequestFinished(RequestStatus::SUCCESS);

    EXPECT_EQ(recorder.TotalRequestCount(), 1);
    EXPECT_EQ(recorder.FinishedRequestStatuses().size(), 1u);
    EXPECT_TRUE(recorder.FinishedSuccessfully());
}

}  // namespace
}  // namespace game::framework::core::controllers

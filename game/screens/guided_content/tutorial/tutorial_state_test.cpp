// The runtime state of one tutorial loop: its derived values, finishing a
// step with its analytics and the finish request (sent through the real
// routing to the loopback services), and skipping optional steps.

#include "game/screens/guided_content/tutorial/tutorial_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "platform/time/date_time.h"
#include "platform/time/round_trip_text.h"
#include "testing/http/service_double.h"
#include "testing/session/request_test.h"

namespace game::screens::guided_content::tutorial {
namespace {

using framework::core::identifiers::TutorialStateIdentifiers;
using services::analytics::AnalyticsEvent;
using services::analytics::AnalyticsRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = TutorialLoopType;
using S = TutorialLoopState;
using Steps = TutorialStateIdentifiers;

// The loop of `type` with its steps, as the manager makes it.
TutorialState LoopOf(T type, S availability, bool logSubStates = false) {
    TutorialState state;
    state.Type = type;
    // The result is used without a null check, so `type` has to be one that the catalogue knows.
    const CatalogueClass* identifiers = TutorialLoopClasses::Find(type);
    state.OptionalSubStates = TutorialLoopClasses::OptionalSubStates(*identifiers);
    state.RequiredSubStates = TutorialLoopClasses::RequiredSubStates(*identifiers);
    state.LogSubStates = logSubStates;
    // The loop is not activated. Finishing and skipping steps look only at the availability and
    // the position, so IsActive() would be false here while TryFinishSubState works.
    state.SetAvailability(availability);
    return state;
}

TEST(TutorialState, DerivedValuesFollowThePositionAndTheAvailability) {
    // The rows tell the steps apart by comparing identifiers, so these three must differ from each
    // other and from DEFAULT.
    const Identifier a = Identifier::New();
    const Identifier b = Identifier::New();
    const Identifier c = Identifier::New();
    const Identifier none = Steps::DEFAULT();
    struct Row {
        const char* name;
        int index;
        S availability;
        bool withSteps;
        bool activated;
        Identifier subState;
        Identifier next;
        S derived;
        bool active;
        bool atFirst;
        bool inProgress;
    };
    for (const Row& row : {
             // With steps a, b, c the valid positions are 0 to 2. At 2 the next step is looked up
             // at 3 and clamped back to c, so `subState` and `next` agree. At -1 the current step
             // is DEFAULT but the next one, at 0, is a, and the loop still counts as active
             // because -1 is below 3. Without steps position 0 is already past the end, which
             // turns ACTIVE and FORCED_ACTIVE into FINISHED and leaves INACTIVE as it is.
             Row{"first step", 0, S::ACTIVE, true, true, a, b, S::ACTIVE, true, true, false},
             Row{"second step, forced", 1, S::FORCED_ACTIVE, true, true, b, c, S::FORCED_ACTIVE, true, false, true},
             Row{"last step", 2, S::ACTIVE, true, true, c, c, S::ACTIVE, true, false, true},
             Row{"one past the end", 3, S::ACTIVE, true, true, c, c, S::FINISHED, false, false, false},
             Row{"far past the end", 7, S::FORCED_ACTIVE, true, true, c, c, S::FINISHED, false, false, false},
             Row{"a negative index", -1, S::ACTIVE, true, true, none, a, S::ACTIVE, true, false, false},
             Row{"not activated", 1, S::ACTIVE, true, false, b, c, S::ACTIVE, false, false, true},
             Row{"inactive keeps its availability", 3, S::INACTIVE, true, true, c, c, S::INACTIVE, false, false, false},
             Row{"finished at its first step", 0, S::FINISHED, true, true, a, b, S::FINISHED, false, true, false},
             Row{"no steps, active", 0, S::ACTIVE, false, true, none, none, S::FINISHED, false, true, false},
             Row{"no steps, forced", 0, S::FORCED_ACTIVE, false, true, none, none, S::FINISHED, false, true, false},
             Row{"no steps, inactive", 0, S::INACTIVE, false, true, none, none, S::INACTIVE, false, true, false},
         }) {
        SCOPED_TRACE(row.name);
        TutorialState state;
        // b is listed twice: the second one is dropped.
        if (row.withSteps) {
            state.OptionalSubStates = {a, b};
            state.RequiredSubStates = {b, c};
        }
        // Stored without a check or clamp, which is how the rows with -1 and 7 reach the getters.
        state.SubStateIndex = row.index;
        state.SetAvailability(row.availability);
        if (row.activated) state.Activate();
        // Three, not four, although the two lists hold four entries together.
        EXPECT_EQ(state.SubStates().size(), row.withSteps ? 3U : 0U);
        EXPECT_EQ(state.SubState(), row.subState);
        EXPECT_EQ(state.NextSubState(), row.next);
        EXPECT_EQ(state.Availability(), row.derived);
        EXPECT_EQ(state.IsActive(), row.active);
        // Compares the position with 0 and nothing else, so it is also true for a loop without
        // steps.
        EXPECT_EQ(state.IsAtFirstSubState(), row.atFirst);
        EXPECT_EQ(state.IsInProgress(), row.inProgress);
    }
}

TEST(TutorialState, PreviousOptionalStepsAreSkippedOnlyRightAfterAnOptionalStep) {
    using P = Steps::AnalyzePlayer;
    struct Row {
        const char* name;
        int index;
        S availability;
        Identifier upcoming;
        int after;
    };
    for (const Row& row : {
             // In this loop the optional steps take 0 to 2, from GO_TO_TEAM to GO_TO_PLAYER, and
             // PLAYER_GENERAL is at 3. Asking for PLAYER_GENERAL finds an optional step at 2 and
             // moves from 0 or 1 to 3. START_ANALYSIS follows a required step, so nothing moves,
             // not even from 0. Steps that are not in the loop have index -1, and a FINISHED loop
             // counts each of its steps as finished; both return before any move.
             Row{"a required step after optional ones", 0, S::ACTIVE, P::PLAYER_GENERAL(), 3},
             Row{"from the middle of the optional ones", 1, S::ACTIVE, P::PLAYER_GENERAL(), 3},
             Row{"an optional step after optional ones", 0, S::ACTIVE, P::Optional::GO_TO_PLAYER(), 2},
             Row{"a required step after a required one", 3, S::ACTIVE, P::START_ANALYSIS(), 3},
             Row{"the same from the start", 0, S::ACTIVE, P::START_ANALYSIS(), 0},
             Row{"the first step", 0, S::ACTIVE, P::Optional::GO_TO_TEAM(), 0},
             Row{"a step of another loop", 0, S::ACTIVE, Steps::ClaimSpecialAbility::CLAIM_TO_UNVEIL(), 0},
             Row{"an unknown step", 0, S::ACTIVE, Identifier::New(), 0},
             Row{"a step already passed", 4, S::ACTIVE, P::PLAYER_GENERAL(), 4},
             Row{"a finished loop", 0, S::FINISHED, P::PLAYER_GENERAL(), 0},
             Row{"an inactive loop still moves", 0, S::INACTIVE, P::PLAYER_GENERAL(), 3},
         }) {
        SCOPED_TRACE(row.name);
        TutorialState state = LoopOf(T::ANALYZE_PLAYER, row.availability);
        state.SubStateIndex = row.index;
        // Returns nothing, so the position afterwards is the only sign of whether steps were
        // skipped.
        state.FinishPreviousOptionalSubStates(row.upcoming);
        EXPECT_EQ(state.SubStateIndex, row.after);
    }
}

TEST(TutorialState, IndexOptionalAndFinishedSteps) {
    using L = Steps::ExplainTeamPreparation;
    TutorialState state = LoopOf(T::EXPLAIN_TEAM_PREPARATION, S::ACTIVE);
    // Position 1 means that the step at 0 is done and PREPARATION_GENERIC is the current one, so
    // not yet finished.
    state.SubStateIndex = 1;
    EXPECT_EQ(state.GetIndexOfSubState(L::Optional::GO_TO_PREPARATION()), 0);
    EXPECT_EQ(state.GetIndexOfSubState(L::GO_TO_TRAINING()), 2);
    // Another loop's step with the same member name is a different identifier and is not found.
    EXPECT_EQ(state.GetIndexOfSubState(Steps::PerformTeamTraining::Optional::GO_TO_TRAINING()), -1);
    EXPECT_TRUE(state.IsOptional(L::Optional::GO_TO_PREPARATION()));
    EXPECT_FALSE(state.IsOptional(L::PREPARATION_GENERIC()));
    EXPECT_TRUE(state.IsFinished(L::Optional::GO_TO_PREPARATION()));
    EXPECT_FALSE(state.IsFinished(L::PREPARATION_GENERIC()));
    EXPECT_FALSE(state.IsFinished(Identifier::New()));
    // A stored FINISHED overrides the position: GO_TO_TRAINING at 2 reads finished although the
    // position is still 1.
    state.SetAvailability(S::FINISHED);
    EXPECT_TRUE(state.IsFinished(L::GO_TO_TRAINING()));
    // Moves on even in a finished loop, since it checks nothing.
    state.FinishCurrentSubState();
    EXPECT_EQ(state.SubStateIndex, 2);
    state.ResetSubState();
    EXPECT_EQ(state.SubStateIndex, 0);
}

// Signed in against the loopback services, with the analytics recorded.
class TutorialStateFinishTest : public test_kit::session::RequestTest {
protected:
    void SetUp() override {
        SignIn("me");
        // Keeps only the answers to finish requests, so other requests of the session do not
        // count. The name compared is the plural RequestFinishTutorialLoops, not the
        // RequestFinishTutorialLoop that TryFinishSubState calls.
        loop.Pump().SetStatusStep([this](const std::vector<RequestStatus>& statuses) {
            for (const RequestStatus& status : statuses) {
                if (test_kit::session::CallerOf(status) == "RequestFinishTutorialLoops") finishAnswers.push_back(status);
            }
            return true;
        });
    }
    // The step captures the fixture, so it is replaced by an empty one before the fixture and its
    // `finishAnswers` go away.
    void TearDown() override { loop.Pump().SetStatusStep({}); }

    // The two-parameter event as the recorder keeps it, dated now.
    static AnalyticsEvent Finished(const std::string& suffix) {
        // The time is read anew here, so a match with the recorded event needs the clock to give
        // the same text at both reads.
        return {"tsf_" + suffix, {{"date", platform::time::FormatRoundTrip(platform::time::DateTime::UtcNow())}}};
    }
    // Ticks until `count` finish requests have answered.
    void WaitForFinishAnswers(std::size_t count) {
        // ASSERT_TRUE leaves only this helper when the wait fails; the calling test goes on.
        ASSERT_TRUE(loop.WaitUntil([&] { return finishAnswers.size() >= count; }));
    }

    AnalyticsRecorder analytics;
    // The statuses the finish requests answered with, in order.
    std::vector<RequestStatus> finishAnswers;
};

TEST_F(TutorialStateFinishTest, ALoggedLoopLogsEachStepThenTheLoopAndSendsTheFinishOnce) {
    using H = Steps::ExplainHome;
    // HOME_GENERIC is this loop's only step, so finishing it also finishes the loop. It starts
    // INACTIVE to show first that the right step alone is not enough.
    TutorialState state = LoopOf(T::EXPLAIN_HOME, S::INACTIVE, true);
    EXPECT_FALSE(state.TryFinishSubState(H::HOME_GENERIC())) << "not active";
    state.SetAvailability(S::ACTIVE);
    EXPECT_FALSE(state.TryFinishSubState(Steps::ExplainPromotion::LEAGUE())) << "not its step";
    EXPECT_EQ(state.SubStateIndex, 0);
    // Neither refused call logged anything: the check comes before the events.
    EXPECT_THAT(analytics.Events(), IsEmpty());

    EXPECT_TRUE(state.TryFinishSubState(H::HOME_GENERIC()));
    EXPECT_EQ(state.SubStateIndex, 1);
    EXPECT_EQ(state.Availability(), S::FINISHED);
    // The order matters: the step is logged before the position moves, the loop only once the new
    // position reads FINISHED.
    EXPECT_THAT(analytics.Events(), ElementsAre(Finished("HOME_GENERIC"), Finished("EXPLAIN_HOME")));
    // SubState() still returns HOME_GENERIC at position 1, so the step matches and only the
    // FINISHED availability refuses the second call.
    EXPECT_FALSE(state.TryFinishSubState(H::HOME_GENERIC())) << "finished";

    WaitForFinishAnswers(1);
    // A single write with a single loop in it: the refused call above sent no further one.
    EXPECT_EQ(services.LoopWrites(), (std::vector<test_kit::session::LoopEdits>{{{T::EXPLAIN_HOME, S::FINISHED}}}));
}

TEST_F(TutorialStateFinishTest, ALoopThatLogsNoStepsLogsOnlyItsEndAndSendsNothingBefore) {
    using L = Steps::ExplainTeamPreparation;
    // FORCED_ACTIVE finishes steps just as ACTIVE does. Step logging is left off, and the loop has
    // three steps.
    TutorialState state = LoopOf(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE);
    // The step is in the loop, but at 1 while the position is 0: finishing never skips the
    // optional step in front.
    EXPECT_FALSE(state.TryFinishSubState(L::PREPARATION_GENERIC())) << "not the current step";
    EXPECT_TRUE(state.TryFinishSubState(L::Optional::GO_TO_PREPARATION()));
    EXPECT_TRUE(state.TryFinishSubState(L::PREPARATION_GENERIC()));
    // Two of three steps are done, so position 2 is still inside the list and the stored value
    // shows.
    EXPECT_EQ(state.Availability(), S::FORCED_ACTIVE);
    EXPECT_THAT(analytics.Events(), IsEmpty());
    // Gives a request sent too early some frames to be answered, so that the empty list below
    // means something.
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_THAT(finishAnswers, IsEmpty());

    // Takes the position to 3, past the last step, which logs the loop and sends the request.
    EXPECT_TRUE(state.TryFinishSubState(L::GO_TO_TRAINING()));
    EXPECT_THAT(analytics.Events(), ElementsAre(Finished("EXPLAIN_TEAM_PREPARATION")));
    WaitForFinishAnswers(1);
    EXPECT_EQ(services.LoopWrites(),
              (std::vector<test_kit::session::LoopEdits>{{{T::EXPLAIN_TEAM_PREPARATION, S::FINISHED}}}));
}

TEST_F(TutorialStateFinishTest, AFailedFinishRequestChangesNothingHere) {
    // Makes the service answer the write with status 500; the route has to be set before the step
    // is finished.
    services.Cluster().Route(test_kit::session::kSetTutorialLoop, test_kit::http::Reply{.status = 500});
    TutorialState state = LoopOf(T::OPEN_PACK, S::ACTIVE);
    // OPEN_PACK is at 1 and is the last step, so finishing it ends the loop without going through
    // the first one.
    state.SubStateIndex = 1;
    // True although the request will fail: the result tells only that the step was finished here,
    // before any answer.
    EXPECT_TRUE(state.TryFinishSubState(Steps::OpenStartPack::OPEN_PACK()));
    WaitForFinishAnswers(1);
    EXPECT_EQ(finishAnswers.front().Code(), network::core::status::RequestStatusCode::HttpInternalServerError);
    // Still 2 after the failed answer: the position is not moved back, and FINISHED, being derived
    // from it, stays too.
    EXPECT_EQ(state.SubStateIndex, 2);
    EXPECT_EQ(state.Availability(), S::FINISHED);
    // The failed write is recorded as well, and no second one has followed it.
    EXPECT_EQ(services.LoopWrites().size(), 1U);
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial

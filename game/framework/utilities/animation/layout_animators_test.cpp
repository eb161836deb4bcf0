// The list entry that opens by its minimum height and the rectangle followers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/utilities/animation/layout_followers.h"
#include "game/framework/utilities/animation/layout_min_height_animator.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"

namespace game::framework::utilities::animation {
namespace {

using engine::LayoutSize;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;
using ::testing::ElementsAre;

// At 0.05 s a frame and a speed of 10, each step covers half the remaining distance plus 0.05.
constexpr TimeSpan kTwentieth = TimeSpan(TimeSpan::kTicksPerSecond / 20);

class MinHeightTest : public test_kit::engine::EngineTest {
public:
    SceneObject& entry = scene.CreateObject("Entry");
    SceneObject& content = entry.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    LayoutSize& element = *entry.AddComponent<LayoutSize>();
    LayoutMinHeightAnimator& animator = *entry.AddComponent<LayoutMinHeightAnimator>();

    MinHeightTest() {
        // The open height is the 100 of this size; the width plays no part.
        contentRect.SetSizeDelta({200.0F, 100.0F});
        animator.targetTransform = contentRect;
    }
    // A minimum height that was never set reads as 0, the same as a closed entry.
    float Height() const { return element.MinHeight().value_or(0.0F); }
    LayoutMinHeightAnimator::Callback Note(std::string text) {
        // The text is captured by value because the callback may run many frames after Note
        // returns.
        return [this, text] { recorder->Record(text); };
    }
    // Frames until the animation ends; -1 past 200.
    int FramesToFinish() {
        for (int frames = 0; frames <= 200; ++frames) {
            // Tested before the frame runs, so 0 means the animation was already over; the tests
            // expect more than 0 to show that it really took frames.
            if (!animator.IsAnimating()) return frames;
            engine.Frame(kTwentieth);
        }
        return -1;
    }
};

TEST_F(MinHeightTest, StepsByTheRemainingDistanceAndLandsExactlyOnTheTarget) {
    // The first step is taken inside StartAnimate and uses the loop's current frame time, so a
    // frame must have set that to 0.05 s beforehand.
    engine.Frame(kTwentieth);
    animator.StartAnimate(true, Note("start"), Note("finished"));
    // The first step comes in the frame of the call: |100 - 0| * 0.05 * 10 + 0.05.
    EXPECT_FLOAT_EQ(Height(), 50.05F);
    engine.Frame(kTwentieth);
    // The remaining 49.95 gives a step of 25.025, so the height becomes 75.075.
    EXPECT_FLOAT_EQ(Height(), 50.05F + (100.0F - 50.05F) * 0.5F + 0.05F);
    EXPECT_GT(FramesToFinish(), 0);
    // Halving alone would never arrive. Once the distance is about 0.1 or less the step covers it,
    // and the target itself is assigned, so exact comparison is right here.
    EXPECT_EQ(Height(), 100.0F);
    EXPECT_THAT(recorder->Texts(), ElementsAre("start", "finished"));

    // Closing goes back to exactly 0.
    animator.StartAnimate(false);
    EXPECT_GT(FramesToFinish(), 0);
    EXPECT_EQ(Height(), 0.0F);
}

TEST_F(MinHeightTest, FollowsATargetThatChangesSize) {
    engine.Frame(kTwentieth);
    animator.StartAnimate(true);
    engine.Frame(kTwentieth);
    // The height is now 75.075, above the new target, so the next step goes down: 15.075 * 0.5 +
    // 0.05 = 7.5875, to 67.4875.
    contentRect.SetSizeDelta({200.0F, 60.0F});
    EXPECT_GT(FramesToFinish(), 0);
    EXPECT_EQ(Height(), 60.0F);
}

// Each request made during the opening overwrites the one waiting, and the callbacks of the
// overwritten ones never run.
TEST_F(MinHeightTest, OnlyTheLastRequestMadeWhileAnimatingIsQueuedAndStartsWhenItEnds) {
    engine.Frame(kTwentieth);
    animator.StartAnimate(true, Note("open start"), Note("open finished"));
    animator.StartAnimate(false, Note("first start"), Note("first finished"));
    animator.StartAnimate(true, Note("second start"), Note("second finished"));
    animator.StartAnimate(false, Note("third start"), Note("third finished"));
    EXPECT_TRUE(animator.HasQueuedAnimation());

    // The queued close starts in the same resumption that ends the opening, so no frame boundary
    // shows the animator idle and this wait spans both animations.
    EXPECT_GT(FramesToFinish(), 0);
    EXPECT_EQ(Height(), 0.0F);
    EXPECT_FALSE(animator.HasQueuedAnimation());
    EXPECT_THAT(recorder->Texts(), ElementsAre("open start", "open finished", "third start", "third finished"));
}

// The queued open finds height and target equal, so its loop ends before the first wait and both
// its callbacks run inside the call that started it. The queue is emptied before that call; a
// request left there would be found again and restarted without end.
TEST_F(MinHeightTest, AQueuedRequestAlreadyAtItsTargetFinishesOnceInItsStartFrame) {
    engine.Frame(kTwentieth);
    animator.StartAnimate(true, nullptr, Note("open finished"));
    // A second open while opening: once the first ends, it is there already.
    animator.StartAnimate(true, Note("again start"), Note("again finished"));
    EXPECT_GT(FramesToFinish(), 0);
    EXPECT_EQ(Height(), 100.0F);
    EXPECT_FALSE(animator.HasQueuedAnimation());
    EXPECT_THAT(recorder->Texts(), ElementsAre("open finished", "again start", "again finished"));
}

TEST_F(MinHeightTest, DisablingStopsAnAnimationStartedByTheFinishedCallbackOfOneThatEndedInItsCall) {
    engine.Frame(kTwentieth);
    // Closing an entry already closed ends in the call; its queued open runs.
    animator.StartAnimate(false, nullptr, [this] { animator.StartAnimate(true, nullptr, Note("open finished")); });
    // The close from 0 to 0 ended inside the call and its finished callback began an opening. The
    // handle kept must be that of the opening, not of the routine that has ended, or disabling
    // would have nothing to stop.
    EXPECT_TRUE(animator.IsAnimating());
    animator.SetEnabled(false);
    EXPECT_EQ(Height(), 100.0F);
    // A height of its own as a probe: an opening still running would pull it from 30 towards 100
    // in the next frames.
    element.SetMinHeight(30.0F);
    engine.RunFrames(5, kTwentieth);
    EXPECT_EQ(Height(), 30.0F);
    // The opening was cut short by disabling, so its finished callback stays silent.
    EXPECT_TRUE(recorder->Texts().empty());
}

// Disabling settles the height in the call itself and does not start the waiting close. The five
// frames after it show that nothing resumes: the height stays at 100 and neither callback is
// heard.
TEST_F(MinHeightTest, DisabledWhileAnimatingJumpsToTheTargetAndKeepsTheQueue) {
    engine.Frame(kTwentieth);
    animator.StartAnimate(true, nullptr, Note("finished"));
    animator.StartAnimate(false, Note("queued start"));
    animator.SetEnabled(false);
    EXPECT_EQ(Height(), 100.0F);
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_TRUE(animator.HasQueuedAnimation());
    engine.RunFrames(5, kTwentieth);
    EXPECT_EQ(Height(), 100.0F);
    EXPECT_TRUE(recorder->Texts().empty());
}

TEST_F(MinHeightTest, OnAnInactiveObjectOnlyTheStartCallbackRuns) {
    entry.SetActive(false);
    animator.StartAnimate(true, Note("start"), Note("finished"));
    // The animating flag is up only while the start callback runs and is taken down again in the
    // same call.
    EXPECT_FALSE(animator.IsAnimating());
    engine.RunFrames(5, kTwentieth);
    EXPECT_THAT(recorder->Texts(), ElementsAre("start"));
    EXPECT_EQ(Height(), 0.0F);
}

TEST_F(MinHeightTest, CloseInstantAndReset) {
    // Set by hand with no animation running, to show that closing instantly needs none.
    element.SetMinHeight(80.0F);
    animator.CloseInstant();
    EXPECT_EQ(Height(), 0.0F);
    animator.StartAnimate(true);
    // The opening is still running, so this close goes into the queue, giving the reset both
    // states to clear.
    animator.StartAnimate(false);
    animator.ResetAnimator();
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_FALSE(animator.HasQueuedAnimation());
}

class FollowerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& targetObject = root.CreateChild("Target");
    LayoutRect& target = LayoutRect::On(targetObject);
    SceneObject& follower = root.CreateChild("Follower");
    LayoutRect& followerRect = LayoutRect::On(follower);

    FollowerTest() {
        root.AddComponent<engine::Canvas>();
        LayoutRect::On(root);
        // Position and size differ from the follower's, so the rectangles can match only through
        // the component's work.
        target.SetSizeDelta({80.0F, 40.0F});
        target.SetAnchoredPosition({10.0F, 20.0F});
        // Anchored elsewhere; the pivot is the target's, so the rectangles meet.
        followerRect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    }
};

TEST_F(FollowerTest, SyncFollowsATargetThatMovesInTheSameFrame) {
    auto* sync = follower.AddComponent<SyncLayoutRect>();
    sync->targetRect = target;
    engine.Frame();
    EXPECT_EQ(followerRect.WorldRect(), target.WorldRect());

    // Moved by another component's update: followed in that frame.
    auto* mover = Record(root, "Mover");
    // The move happens during updates and the sync in the late update after them. The target is
    // then changed but not yet laid out, so the sync has to resolve it before reading.
    mover->On("Update", [this](auto&) { target.SetAnchoredPosition({-30.0F, 5.0F}); });
    engine.Frame();
    // Half the width of 80 and the offset of -30 are taken from 180, which leaves 110.
    EXPECT_EQ(target.WorldRect().x, 180.0F - 40.0F - 30.0F);
    EXPECT_EQ(followerRect.WorldRect(), target.WorldRect());
}

TEST_F(FollowerTest, SyncOnlyWhenAskedWithoutEveryFrameAndNothingWithoutATarget) {
    auto* sync = follower.AddComponent<SyncLayoutRect>();
    sync->syncEveryFrame = false;
    engine.Frame();
    const engine::Rect before = followerRect.WorldRect();
    // With no target even an explicit sync returns before touching the rectangle.
    sync->Sync();
    engine.Frame();
    EXPECT_EQ(followerRect.WorldRect(), before);

    // Setting the target syncs at once, whatever syncEveryFrame says.
    sync->SetTargetRect(&target);
    engine.Frame();
    EXPECT_EQ(followerRect.WorldRect(), target.WorldRect());
    target.SetAnchoredPosition({0.0F, 0.0F});
    engine.Frame();
    // Nothing asked for a sync after this move, so the follower keeps the old place.
    EXPECT_NE(followerRect.WorldRect(), target.WorldRect());
}

TEST_F(FollowerTest, ScalerSizesItselfFromTheRatioOnStartAndEnable) {
    auto* scaler = follower.AddComponent<LayoutRectScaler>();
    scaler->targetTransform = target;
    scaler->sizeRatioToTargetTransform = {0.5F, 2.0F};
    // The scaler was added before it had a target, so the sizing comes from its start in this
    // frame: 80 * 0.5 = 40 and 40 * 2 = 80.
    engine.Frame();
    EXPECT_EQ(followerRect.SizeDelta(), (Vector2{40.0F, 80.0F}));

    target.SetSizeDelta({100.0F, 10.0F});
    engine.Frame();
    // There is no per-frame sizing, so the target's new size goes unnoticed until the next enable.
    EXPECT_EQ(followerRect.SizeDelta(), (Vector2{40.0F, 80.0F}));
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    // Enabling resizes in the call, with no frame between: 100 * 0.5 = 50 and 10 * 2 = 20.
    EXPECT_EQ(followerRect.SizeDelta(), (Vector2{50.0F, 20.0F}));
}

}  // namespace
}  // namespace game::framework::utilities::animation

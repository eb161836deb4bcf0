/*
 * Drives a PivotAnimatedFooter frame by frame and compares its pivot, its visibility and the order
 * of its callbacks. The fixture builds a canvas with the closed footer and a button, and the
 * footer's two finish callbacks write to one shared log, which the tests read to see which moves
 * ended and when. Input blocking, drag-only calls and instant calls are tested on the same setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/animation/drag_state.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"
#include "testing/engine/scoped_binding.h"

namespace game::toolkit::animation {
namespace {

using engine::Canvas;
using engine::Image;
using engine::LayoutRect;
using engine::PointerInput;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;

// A drag state whose answer the test sets; the footer's drag calls read it through the binding.
class FakeDragState final : public DragState {
public:
    bool dragging = false;
    bool IsDragging() const override { return dragging; }
};

class PivotAnimatorTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& bar = root.CreateChild("Footer");
    PivotAnimatedFooter* footer = nullptr;
    std::vector<std::string> calls;

    // A footer along the bottom of the canvas, closed, and a button at the top.
    PivotAnimatorTest() {
        root.AddComponent<Canvas>();
        LayoutRect& rect = LayoutRect::On(bar);
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetSizeDelta({0, 100});
        bar.AddComponent<Image>();
        footer = bar.AddComponent<PivotAnimatedFooter>();
        footer->OnOpenFinished = [this] { calls.push_back("open finished"); };
        footer->OnCloseFinished = [this] { calls.push_back("close finished"); };
        SceneObject& button = root.CreateChild("Button");
        LayoutRect::On(button).SetAnchors({0.5F, 1}, {0.5F, 1});
        LayoutRect::On(button).SetAnchoredPosition({0, -60});
        button.AddComponent<Image>();
        engine.Frame();
    }
    Vector2 Pivot() const { return bar.GetComponent<LayoutRect>()->Pivot(); }
    // Waits out a queued request too: Finish starts it in the same call that ends the move before,
    // so no frame falls between the two.
    void FinishMoving() {
        engine.RunUntil([this] { return !footer->IsAnimating(); });
    }
};

TEST_F(PivotAnimatorTest, TheFooterWakesByStartOpenAndOpensShownAndClosesHidden) {
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
    bar.SetActive(false);
    // The start callback shows the bar before StartAnimate looks at the hierarchy, so the pivot
    // moves over frames instead of jumping.
    footer->Open();
    EXPECT_TRUE(bar.IsActiveSelf());
    // (distance + 0.05) x frame time x 10: 1.05 x 0.02 x 10 of the way in a 50th of a second.
    engine.Frame(TimeSpan::FromMilliseconds(20));
    EXPECT_FLOAT_EQ(Pivot().y, 1.0F - 0.21F);
    // A frame of no length gives a step of zero, so the pivot stays where it was.
    engine.Frame(TimeSpan{});
    EXPECT_FLOAT_EQ(Pivot().y, 1.0F - 0.21F);
    FinishMoving();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished"}));

    footer->Close();
    engine.Frame();
    // Closing hides the bar in its finished callback only, so it stays in view while it slides.
    EXPECT_TRUE(bar.IsActiveSelf());
    FinishMoving();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
    EXPECT_FALSE(bar.IsActiveSelf());
    // Hiding the bar from that callback does not finish the close a second time: Finish has
    // cleared the animating flag before it runs the callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished", "close finished"}));

    SceneObject& other = root.CreateChild("Open footer");
    // Hidden before the component is added, so that startOpen is set by the time the bar wakes and
    // reads it.
    other.SetActive(false);
    auto* opened = other.AddComponent<PivotAnimatedFooter>();
    opened->startOpen = true;
    other.SetActive(true);
    EXPECT_EQ(other.GetComponent<LayoutRect>()->Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
}

TEST_F(PivotAnimatorTest, StartAnimateRunsBothCallbacksAndQueuesOneRequest) {
    footer->StartAnimate({0, 0.5F}, [this] { calls.push_back("start"); }, [this] { calls.push_back("done"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // Waits in the queue until the next request takes its place; its start callback would run only
    // on leaving the queue, so it never does.
    footer->StartAnimate({0, 0.2F}, [this] { calls.push_back("replaced start"); });
    footer->StartAnimate({0, 0.3F}, [this] { calls.push_back("queued start"); }, [this] { calls.push_back("queued done"); });
    EXPECT_TRUE(footer->HasQueuedAnimation());
    engine.RunUntil([this] { return calls.size() == 3; });
    // The third call came from the queued request, started inside the first one's Finish. Its move
    // waits for the next frame before its first step, so the pivot is still at the first target.
    EXPECT_EQ(Pivot(), (Vector2{0, 0.5F}));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done", "queued start"}));
    FinishMoving();
    EXPECT_EQ(Pivot(), (Vector2{0, 0.3F}));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done", "queued start", "queued done"}));
}

TEST_F(PivotAnimatorTest, ACloseAskedWhileOpeningRunsRightAfterTheOpen) {
    footer->Open();
    engine.RunFrames(2);
    footer->Close();
    engine.RunUntil([this] { return !calls.empty(); });
    // The queued close has already started here but has not yet moved the pivot.
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    EXPECT_TRUE(footer->IsAnimating());
    FinishMoving();
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished", "close finished"}));
    EXPECT_FALSE(bar.IsActiveSelf());

    // Two requests during a move: the later one is kept.
    footer->Open();
    engine.RunFrames(2);
    footer->Close();
    // Replaces the queued close. When the first open ends, this one finds the pivot at its target
    // and finishes without moving, which gives the second "open finished" in a row.
    footer->Open();
    FinishMoving();
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished", "close finished", "open finished", "open finished"}));
    EXPECT_TRUE(bar.IsActiveSelf());
}

TEST_F(PivotAnimatorTest, AHiddenBarJumpsAndHidingAMoveFinishesItAtItsTarget) {
    SceneObject& holder = root.CreateChild("Holder");
    bar.SetParent(&holder);
    holder.SetActive(false);
    // The start callback makes the bar itself active, but its parent is still hidden, so
    // StartAnimate sets the pivot and finishes within this call.
    footer->Open();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished"}));

    holder.SetActive(true);
    footer->Close();
    engine.RunFrames(2);
    // The bar is disabled through its parent: OnDisabled stops the routine, then Finish sets the
    // target pivot and runs the callback.
    holder.SetActive(false);
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
    EXPECT_FALSE(footer->IsAnimating());
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished", "close finished"}));
}

TEST_F(PivotAnimatorTest, InputIsBlockedOnlyWhileMovingAndNeverLeftBlocked) {
    auto* taps = root.Find("Button")->AddComponent<test_kit::engine::PointerRecorder>(recorder);
    test_kit::engine::Pointer pointer(engine);
    PointerInput& input = PointerInput::Of(engine.Engine());
    footer->DisableInputWhileMoving = true;
    footer->Open();
    // No frame has run yet: the move takes its block before it first waits for one.
    EXPECT_TRUE(input.IsBlocked());
    pointer.Tap("Canvas/Button");
    EXPECT_TRUE(taps->Names().empty());
    FinishMoving();
    EXPECT_FALSE(input.IsBlocked());
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(taps->Names(), (std::vector<std::string>{"Down", "Up", "Click"}));

    footer->Close();
    engine.RunFrames(2);
    // The block lives in the routine's frame, so stopping the routine releases it.
    bar.SetActive(false);  // hiding finishes the move
    EXPECT_FALSE(input.IsBlocked());

    footer->Open();
    engine.RunFrames(2);
    EXPECT_TRUE(input.IsBlocked());
    // Destroying stops the routine as well, without its callbacks. Neither the bar nor the footer
    // may be used after this.
    DestroyNow(bar);
    EXPECT_FALSE(input.IsBlocked());
}

TEST_F(PivotAnimatorTest, DragOpenAndCloseActOnlyWhileSomethingIsDragged) {
    // With no drag state bound, the call counts as not dragging and does nothing.
    footer->DragOpen();
    FinishMoving();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
    {
        // Bound until the closing brace; the DragClose after it runs without a drag state again.
        test_kit::engine::ScopedBinding<DragState, FakeDragState> drag;
        footer->DragOpen();
        FinishMoving();
        EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
        drag->dragging = true;
        footer->DragOpen();
        FinishMoving();
        EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
        drag->dragging = false;
        footer->DragClose();
        FinishMoving();
        EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    }
    footer->DragClose();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    // Of the five drag calls only the one made while dragging was true started a move.
    EXPECT_EQ(calls, (std::vector<std::string>{"open finished"}));
}

TEST_F(PivotAnimatorTest, InstantCallsDropARunningMove) {
    footer->Open();
    engine.RunFrames(2);
    // The move is halted before the bar is hidden, so OnDisabled finds nothing to finish and no
    // callback runs.
    footer->CloseInstant();
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::CLOSED_PIVOT);
    EXPECT_FALSE(bar.IsActiveSelf());
    footer->OpenInstant();
    // Enough frames for a move left running to show itself. The first open would end at this same
    // pivot, so it is the empty log below that tells it was dropped.
    engine.RunFrames(30);
    EXPECT_EQ(Pivot(), PivotAnimatedFooter::OPEN_PIVOT);
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game::toolkit::animation

/*
 * Checks hit-testing and gesture dispatch on a real scene with image boxes at known canvas
 * positions. Hit tests call HitTest directly on one shared arrangement, with one parameter per
 * point. Gesture tests drive a test pointer and compare the recorded events as ordered lists, so a
 * changed order fails as surely as a missing event. The last group uses handlers that destroy
 * objects while events are being sent. A frame must run after boxes are made and before they are
 * hit, because layout places them and the targets are gathered once per frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace engine {
namespace {

using test_kit::engine::Pointer;
using test_kit::engine::PointerRecorder;
using Texts = std::vector<std::string>;

class PointerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    PointerInput& input = PointerInput::Of(engine.Engine());

    PointerTest() { root.AddComponent<Canvas>(); }

    // An image at `place` (canvas units), optionally recording its pointer events.
    SceneObject& Box(SceneObject& parent, const std::string& name, Rect place, bool record = false) {
        SceneObject& object = parent.CreateChild(name);
        object.AddComponent<Image>();
        LayoutRect& rect = *object.GetComponent<LayoutRect>();
        // With anchors and pivot at the parent's lower left corner, the anchored position is the
        // box's lower left corner and the size delta its size. A place is therefore relative to
        // the parent: {0, 0, 50, 50} under a box at (200, 200) covers 200 to 250 on both axes.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(place.Min());
        rect.SetSizeDelta(place.Size());
        if (record) object.AddComponent<PointerRecorder>(recorder, name);
        return object;
    }
    // Only for boxes made with `record` set; the component is dereferenced without a test.
    PointerRecorder& Events(SceneObject& object) { return *object.GetComponent<PointerRecorder>(); }
};

struct HitCase {
    const char* name;
    Vector2 point;
    const char* hit;
    bool interactable;
};

class HitTestTest : public PointerTest, public ::testing::WithParamInterface<HitCase> {
public:
    HitTestTest() {
        // Covers every point the cases use, so a skipped object shows as a hit on Back and not as
        // no hit.
        Box(root, "Back", {0, 0, 360, 640});
        SceneObject& panel = Box(root, "Panel", {0, 0, 200, 200});
        Box(panel, "Child", {50, 50, 50, 50});
        // Lies wholly outside its 200 by 200 parent, so it is found only if the parent's bounds
        // take in its children.
        Box(panel, "Beyond", {100, 600, 30, 30});
        Box(root, "Left", {0, 300, 100, 100});
        // Overlaps Left from x 50 to 100 and is drawn after it.
        Box(root, "Right", {50, 300, 100, 100});
        Box(root, "Hidden", {200, 0, 100, 100}).SetActive(false);
        Box(root, "Passive", {200, 100, 100, 100}).AddComponent<GroupVisibility>()->SetBlocksInput(false);
        SceneObject& locked = Box(root, "Locked", {200, 200, 100, 100});
        locked.AddComponent<GroupVisibility>()->SetInteractable(false);
        Box(locked, "UnderLocked", {0, 0, 50, 50});
        // The viewport carries no image, so it clips without being a target itself.
        SceneObject& viewport = LayoutRect::On(root.CreateChild("Viewport")).Object();
        LayoutRect& mask = *viewport.GetComponent<LayoutRect>();
        mask.SetAnchors({0, 0}, {0, 0});
        mask.SetPivot({0, 0});
        mask.SetAnchoredPosition({0, 450});
        mask.SetSizeDelta({100, 50});
        viewport.AddComponent<ClipRect>();
        // Reaches from y 450 to 600 while the mask ends at 500. The point at y 470 hits it, and
        // the one at y 550 falls through to Back.
        Box(viewport, "Overflow", {0, 0, 100, 150});
        Box(root, "Refused", {250, 500, 50, 50});
        Box(root, "NotATarget", {300, 0, 50, 50}).GetComponent<Image>()->SetHitTarget(false);
        input.SetFilter([](const SceneObject& object, Vector2) { return object.Name() != "Refused"; });
        // Runs the layout, so the rectangles are in place when the first hit-test gathers them.
        engine.Frame();
    }
};

TEST_P(HitTestTest, TopmostTargetThatTakesThePoint) {
    const PointerHit hit = input.HitTest(GetParam().point);
    // Stops the case here, since the next line dereferences the object.
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->Name(), GetParam().hit);
    EXPECT_EQ(hit.interactable, GetParam().interactable);
}

// Each name becomes part of a test name, so it must be unique and free of spaces. At (75, 350)
// both Left and Right hold the point and the later one wins; at (25, 350) only Left does.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    ::testing::Values(HitCase{"TopmostSiblingWins", {75, 350}, "Right", true},
                      HitCase{"LowerSiblingWhereOnlyItLies", {25, 350}, "Left", true},
                      HitCase{"ChildOverItsParent", {60, 60}, "Child", true},
                      HitCase{"ParentAroundItsChild", {10, 10}, "Panel", true},
                      HitCase{"ChildBeyondItsParent", {115, 615}, "Beyond", true},
                      HitCase{"InactiveIsSkipped", {250, 50}, "Back", true},
                      HitCase{"NotCatchingInputIsSkipped", {250, 150}, "Back", true},
                      HitCase{"NotInteractableStillTakesThePoint", {275, 275}, "Locked", false},
                      HitCase{"ItsChildrenTooTakeNoEvents", {210, 210}, "UnderLocked", false},
                      HitCase{"InsideTheMask", {50, 470}, "Overflow", true},
                      HitCase{"OutsideTheMaskIsSkipped", {50, 550}, "Back", true},
                      HitCase{"FilterRefuses", {275, 525}, "Back", true},
                      HitCase{"NotAHitTarget", {325, 25}, "Back", true}),
    [](const auto& info) { return std::string(info.param.name); });

class GestureTest : public PointerTest {
public:
    // Three boxes side by side with centres at (50, 50), (150, 50) and (250, 50). C lies between A
    // and B, so a drag from A to B crosses it.
    SceneObject& a = Box(root, "A", {0, 0, 100, 100}, true);
    SceneObject& c = Box(root, "C", {100, 0, 100, 100}, true);
    SceneObject& b = Box(root, "B", {200, 0, 100, 100}, true);
    Pointer pointer{engine};

    GestureTest() { engine.Frame(); }
};

// At equal sort orders the later scene is on top. Raising the overlay's order reverses that, which
// HitTest must notice through the canvas order version, as the tree stays the same.
TEST_F(PointerTest, ACanvasOfAHigherSortOrderTakesThePointAboveLaterScenes) {
    SceneObject& overlay = scene.CreateObject("Overlay");
    Canvas& canvas = *overlay.AddComponent<Canvas>();
    Box(overlay, "Front", {0, 0, 100, 100});
    engine.Engine().RegisterScene("Screen", [this](Scene& screen) {
        SceneObject& screenRoot = screen.CreateObject("ScreenRoot");
        screenRoot.AddComponent<Canvas>();
        Box(screenRoot, "Screen", {0, 0, 100, 100});
    });
    engine.Engine().LoadSceneAdditive("Screen");
    engine.Frame();
    EXPECT_EQ(input.HitTest({50, 50}).object->Name(), "Screen");

    // The order changes the hit without any change to the tree.
    canvas.SetSortOrder(5);
    // HitTest gathers at most once per frame, so the new order counts from the next frame.
    engine.Frame();
    EXPECT_EQ(input.HitTest({50, 50}).object->Name(), "Front");
}

TEST_F(GestureTest, TapGivesDownUpClick) {
    pointer.Tap("Canvas/A");
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(GestureTest, SmallMoveIsNoDragAndStillClicks) {
    pointer.Press("Canvas/A");
    // Half the default threshold of 10.
    pointer.MoveBy({5, 0});
    pointer.Release();
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(GestureTest, DragPastTheThresholdDropsOnWhatIsUnderThePointer) {
    pointer.Press("Canvas/A");
    pointer.MoveBy({30, 0});
    pointer.Release();
    // One move of 30 passes the threshold and gives both BeginDrag and Drag. The pointer is still
    // over A, so A is also the object entered, dropped on and exited.
    EXPECT_EQ(Events(a).Names(), (Texts{"Down", "BeginDrag", "Drag", "Enter", "Up", "Drop", "EndDrag", "Exit"}));
    // Index 2 is the first Drag: the press at the centre (50, 50) moved by (30, 0).
    EXPECT_EQ(Events(a).Events()[2].position, (Vector2{80, 50}));
}

TEST_F(GestureTest, DragCrossingAThirdObjectEntersAndExitsIt) {
    // The four steps put x at 100, 150, 200 and 250. C is entered at 100, where it begins, and B
    // takes over at 200, so each boundary belongs to the box on its right. Each Drag comes before
    // the hover change of the same step.
    pointer.Drag("Canvas/A", "Canvas/B", 4);
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.BeginDrag", "A.Drag", "C.Enter", "A.Drag", "A.Drag", "C.Exit",
                                        "B.Enter", "A.Drag", "A.Up", "B.Drop", "A.EndDrag", "B.Exit"}));
}

TEST_F(GestureTest, HoldGivesDownAndUpAtTheirFrames) {
    pointer.Hold("Canvas/A", platform::time::TimeSpan::FromMilliseconds(300));
    ASSERT_EQ(Events(a).Names(), (Texts{"Down", "Up", "Click"}));
    const std::int64_t frames = Events(a).Events()[1].frame - Events(a).Events()[0].frame;
    const platform::time::TimeSpan frame = test_kit::engine::HeadlessEngine::DEFAULT_FRAME;
    const platform::time::TimeSpan held = platform::time::TimeSpan::FromTicks(frame.Ticks() * frames);
    // The hold lasts whole frames, so it may overshoot by less than one. With frames of 16 ms, 19
    // of them would give 304 ms.
    EXPECT_GE(held, platform::time::TimeSpan::FromMilliseconds(300));
    EXPECT_LT(held, platform::time::TimeSpan::FromMilliseconds(300) + frame);
}

TEST_F(GestureTest, ASecondPointerIsIgnoredUntilTheFirstLifts) {
    Pointer second(engine, 1);
    pointer.Press("Canvas/A");
    // The gesture of the first pointer is still held, so this press is dropped, and the release
    // after it is ignored for its different id.
    second.Press("Canvas/B");
    second.Release();
    pointer.Release();
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(GestureTest, PressesWhileBlockedAreIgnoredForTheirWholeGesture) {
    InputBlock block = input.BlockInput();
    pointer.Tap("Canvas/A");
    pointer.Press("Canvas/A");
    // The block ends in the middle of the gesture. The move and the release that follow must still
    // give nothing, because the gesture was marked at the press.
    block.Release();
    EXPECT_FALSE(input.IsBlocked());
    pointer.MoveBy({30, 0});
    pointer.Release();
    EXPECT_TRUE(recorder->Texts().empty());
    // Shows that the ignored gesture was cleared at its release and does not hold up the next one.
    pointer.Tap("Canvas/A");
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(GestureTest, BlockTakenMidDragLetsThatDragEnd) {
    pointer.Press("Canvas/A");
    pointer.MoveBy({30, 0});
    {
        InputBlock first = input.BlockInput();
        InputBlock second = input.BlockInput();
        first.Release();
        // Two blocks were taken and one released, so the count is 1. The second ends with the
        // scope, and the first block's destructor must not count down again for the total to reach
        // 0.
        EXPECT_TRUE(input.IsBlocked());
        pointer.MoveBy({10, 0});
        pointer.Release();
    }
    EXPECT_FALSE(input.IsBlocked());
    EXPECT_EQ(Events(a).Names(),
              (Texts{"Down", "BeginDrag", "Drag", "Enter", "Drag", "Up", "Drop", "EndDrag", "Exit"}));
}

TEST_F(GestureTest, DestroyedDraggedObjectGetsNothingMoreAndNothingIsDropped) {
    pointer.Press("Canvas/A");
    pointer.MoveBy({30, 0});
    DestroyNow(a);
    // Drops the events recorded before the destruction, so the next comparison covers only what
    // follows it.
    recorder->Clear();
    // The move finds the dragged handle empty and marks the drag as ended. That rules out a drop
    // on B and keeps the gesture from starting another drag.
    pointer.MoveTo(pointer.CenterOf("Canvas/B"));
    pointer.Release();
    EXPECT_EQ(recorder->Texts(), Texts{});
    pointer.Tap("Canvas/B");
    EXPECT_EQ(recorder->Texts(), (Texts{"B.Down", "B.Up", "B.Click"}));
}

TEST_F(GestureTest, ReleasedElsewhereGivesNoClick) {
    // Far more than the 200 units moved, so no drag begins. The missing click is then due to the
    // release over B, whose click handler is not the pressed one.
    input.SetDragThreshold(1000);
    pointer.Press("Canvas/A");
    pointer.MoveTo(pointer.CenterOf("Canvas/B"));
    pointer.Release();
    EXPECT_EQ(recorder->Texts(), (Texts{"A.Down", "A.Up"}));
}

TEST_F(GestureTest, ButtonIsClickedThroughWhatItCarries) {
    SceneObject& buttonObject = Box(root, "Button", {0, 200, 100, 50});
    auto* button = buttonObject.AddComponent<Button>();
    Box(buttonObject, "Label", {10, 10, 80, 30});
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    engine.Frame();
    // The label is hit but handles no click, so the search climbs to the button.
    pointer.Tap("Canvas/Button/Label");
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 2);
    // The button still takes the point but receives no events, so the count stays at 2.
    buttonObject.AddComponent<GroupVisibility>()->SetInteractable(false);
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 2);
}


// Runs an action when its object gets a pointer up, a click or an exit.
struct Acts final : Component, PointerUpHandler, PointerClickHandler, PointerExitHandler {
    std::function<void()> onUp;
    std::function<void()> onClick;
    std::function<void()> onExit;
    void OnPointerUp(const PointerEventData&) override {
        // Calling an empty std::function throws, so an action left unset is skipped.
        if (onUp) onUp();
    }
    void OnPointerClick(const PointerEventData&) override {
        if (onClick) onClick();
    }
    void OnPointerExit(const PointerEventData&) override {
        if (onExit) onExit();
    }
};

// Handlers that destroy objects at once: what comes after reads none of them.
class DestroyingHandlerTest : public PointerTest {
public:
    // No boxes are made here: each test builds its own and runs a frame before pressing.
    Pointer pointer{engine};
};

TEST_F(DestroyingHandlerTest, ClickThatDestroysItsObjectLeavesItsOtherHandlersOut) {
    SceneObject& box = Box(root, "Box", {0, 0, 100, 100});
    box.AddComponent<Acts>()->onClick = [&box] { DestroyNow(box); };
    // Added after Acts, so its turn for the click comes once the box is gone. Sending must skip it
    // then, which leaves Box.Click out of the list.
    box.AddComponent<PointerRecorder>(recorder, "Box");
    engine.Frame();
    pointer.Tap("Canvas/Box");
    EXPECT_EQ(recorder->Texts(), (Texts{"Box.Down", "Box.Up"}));
}

TEST_F(DestroyingHandlerTest, UpThatDestroysTheObjectUnderThePointerGivesNoClick) {
    SceneObject& panel = Box(root, "Panel", {0, 0, 200, 200});
    SceneObject& inside = Box(panel, "Inside", {50, 50, 50, 50});
    // Inside has no handlers, so the press and the up climb to Panel. The up destroys the object
    // the release was over, and the click search then starts from an empty handle, although Panel
    // itself is still there.
    panel.AddComponent<Acts>()->onUp = [&inside] { DestroyNow(inside); };
    panel.AddComponent<PointerRecorder>(recorder, "Panel");
    engine.Frame();
    pointer.Tap("Canvas/Panel/Inside");
    EXPECT_EQ(recorder->Texts(), (Texts{"Panel.Down", "Panel.Up"}));
}

TEST_F(DestroyingHandlerTest, ExitThatDestroysTheObjectEnteredEntersNothing) {
    Box(root, "Item", {0, 0, 100, 100}, true);
    SceneObject& first = Box(root, "First", {100, 0, 100, 100}, true);
    SceneObject& second = Box(root, "Second", {200, 0, 100, 100}, true);
    first.AddComponent<Acts>()->onExit = [&second] { DestroyNow(second); };
    engine.Frame();
    // Two steps put x at 150 and 250. The second leaves First, whose exit destroys Second before
    // it is entered. With nothing left under the pointer there is no enter and no drop, but Item
    // still gets its end of drag.
    pointer.Drag("Canvas/Item", "Canvas/Second", 2);
    EXPECT_EQ(recorder->Texts(), (Texts{"Item.Down", "Item.BeginDrag", "Item.Drag", "First.Enter", "Item.Drag",
                                        "First.Exit", "Item.Up", "Item.EndDrag"}));
}

}  // namespace
}  // namespace engine

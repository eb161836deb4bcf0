// Drag and drop through the test kit's pointer: clicks and holds, the drag
// root's one item at a time, drops that swap slots, the flight back to the
// slot frame by frame with its input block, and the drag root of each scene.
//
// The scene: a 360 x 640 canvas with the drag root over all of it, slots
// "A" and "B" (100 x 100, each with an item of 50 x 50 at its lower-left
// corner) and an empty slot "C"; every rectangle is placed by its lower-left
// corner, so an item's pivot sits on its slot's when it is home.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "game/toolkit/animation/drag_state.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::drag {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::PointerInput;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;

// An item whose accepted slot kinds a test can set; with types empty it takes a slot of another
// kind too.
class Item final : public engine::CopyableComponent<Item, Draggable> {
public:
    SlotTypes types;
    SlotTypes InteractableSlotTypes() const override { return types; }
};
// Serves only as a type that no item in the scene has, for the typed CurrentDraggable.
class OtherItem final : public engine::CopyableComponent<OtherItem, Draggable> {};
class Slot final : public engine::CopyableComponent<Slot, DraggableSlot> {};
class OtherSlot final : public engine::CopyableComponent<OtherSlot, DraggableSlot> {};

// The base fixture: canvas, drag root and pointer, with a log of the items' events. Members are
// initialised in declaration order, so canvas must stay above dragObject, which is created as its
// child. The drag root is added in the constructor, before a derived fixture makes slots or items.
class DragTest : public test_kit::engine::EngineTest {
public:
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& dragObject = canvas.CreateChild("Drag");
    DragRoot* dragRoot = nullptr;
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::string> events;

    DragTest() {
        canvas.AddComponent<engine::Canvas>();
        LayoutRect::On(dragObject).FillParent();
        dragRoot = dragObject.AddComponent<DragRoot>();
    }

    template <class S = Slot>
    S& MakeSlot(const char* name, engine::Rect place) {
        SceneObject& object = canvas.CreateChild(name);
        test_kit::engine::PlaceAt(object, place);
        object.AddComponent<engine::Image>();
        S& slot = *object.AddComponent<S>();
        SceneObject& visual = object.CreateChild("Empty");
        test_kit::engine::PlaceAt(visual, {0, 0, 10, 10});
        slot.visualRoot = visual;
        // The drag root draws above the slots.
        dragObject.SetIndexInParent(canvas.ChildCount());
        return slot;
    }
    Item& MakeItem(DraggableSlot& slot, const char* name) {
        Item& item = *test_kit::engine::AddImage(slot.Object(), name, Color{}, {0, 0, 50, 50})
                          .Object()
                          .AddComponent<Item>();
        // The listeners keep their own copy of the name, so they do not depend on the caller's
        // pointer, and they append to the fixture's events in the order raised.
        const std::string label = name;
        item.OnClicked.Add([this, label] { events.push_back(label + " clicked"); });
        item.OnStartDrag.Add([this, label] { events.push_back(label + " start drag"); });
        item.OnReturnedToSlot.Add([this, label] { events.push_back(label + " returned"); });
        item.OnStartHold.Add([this, label] { events.push_back(label + " start hold"); });
        item.OnEndHold.Add([this, label] { events.push_back(label + " end hold"); });
        return item;
    }
    Vector2 PivotOf(const engine::Component& component) const {
        return component.Object().GetComponent<LayoutRect>()->PivotWorldPosition();
    }
    // A flying item stays under the drag root until it lands in its slot, so an empty root means
    // the moves are over.
    void FinishMoves() {
        engine.RunUntil([this] { return !dragRoot->HoldsObject(); });
    }
};

// Items are made from the slots declared above them, so this order has to stay. A and B start
// occupied and C empty.
struct Scene : DragTest {
    Slot& a = MakeSlot("A", {0, 0, 100, 100});
    Slot& b = MakeSlot("B", {200, 0, 100, 100});
    Slot& c = MakeSlot("C", {0, 300, 100, 100});
    Item& first = MakeItem(a, "first");
    Item& second = MakeItem(b, "second");

    Scene() { engine.Frame(); }
};
using DraggableTest = Scene;

TEST_F(DraggableTest, ItemsFindTheirSlotsAndTheSlotsShowWhetherTheyAreEmpty) {
    EXPECT_EQ(first.CurrentSlot(), &a);
    EXPECT_EQ(second.CurrentSlot(), &b);
    EXPECT_EQ(a.CurrentDraggable(), &first);
    EXPECT_EQ(c.CurrentDraggable(), nullptr);
    EXPECT_FALSE(a.visualRoot->IsActiveSelf());
    c.UpdateVisuals();
    EXPECT_TRUE(c.visualRoot->IsActiveSelf());
}

// Opacity is back at 0.5 when the object is switched off, so the last check rejects the item for
// being inactive alone.
TEST_F(DraggableTest, ASlotCountsOnlyAnItemThatIsShown) {
    first.Object().AddComponent<engine::GroupVisibility>()->SetOpacity(0.0F);
    EXPECT_EQ(a.CurrentDraggable(), nullptr);
    first.Object().GetComponent<engine::GroupVisibility>()->SetOpacity(0.5F);
    EXPECT_EQ(a.CurrentDraggable(), &first);
    first.Object().SetActive(false);
    EXPECT_EQ(a.CurrentDraggable(), nullptr);
}

// The hold threshold lies between the 150 and 400 ms of the rows. Past it a holdable item reports
// the start and end of the hold and no click on release; an item that is not holdable still clicks
// after 400 ms.
TEST_F(DraggableTest, ATapClicksAndAHoldPastTheThresholdHoldsInstead) {
    struct Row {
        const char* name;
        bool holdable;
        TimeSpan pressed;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"tap", true, TimeSpan(), {"first clicked"}},
        {"short hold", true, TimeSpan::FromMilliseconds(150), {"first clicked"}},
        {"long hold", true, TimeSpan::FromMilliseconds(400), {"first start hold", "first end hold"}},
        {"long hold, not holdable", false, TimeSpan::FromMilliseconds(400), {"first clicked"}},
    };
    for (const Row& row : rows) {
        events.clear();
        first.IsHoldable = row.holdable;
        if (row.pressed == TimeSpan()) {
            pointer.Tap("Canvas/A/first");
        } else {
            pointer.Hold("Canvas/A/first", row.pressed);
        }
        EXPECT_EQ(events, row.events) << row.name;
        EXPECT_FALSE(first.IsHeld()) << row.name;
    }
    events.clear();
    // IsHoldable is still false from the last row, so neither a click nor a hold is left to
    // report.
    first.IsClickable = false;
    pointer.Tap("Canvas/A/first");
    EXPECT_TRUE(events.empty());
}

// Follows one drag from press to landing. The move takes the item out of its slot and under the
// drag root; release ends IsDragged at once, but the item is back under its slot, with the
// returned event raised, only after the flight.
TEST_F(DraggableTest, ADragMovesTheItemUnderTheDragRootAndItFollowsThePointer) {
    pointer.Press("Canvas/A/first");
    pointer.MoveTo({100, 200});
    EXPECT_TRUE(first.IsDragged());
    EXPECT_EQ(first.Object().Parent(), &dragObject);
    EXPECT_EQ(dragRoot->CurrentDraggable(), &first);
    EXPECT_EQ(dragRoot->CurrentDraggable<Item>(), &first);
    EXPECT_EQ(dragRoot->CurrentDraggable<OtherItem>(), nullptr);
    EXPECT_TRUE(animation::IsDraggingUnderDragRoot());
    // The slot it left shows itself empty.
    EXPECT_TRUE(a.visualRoot->IsActiveSelf());
    pointer.MoveTo({150, 250});
    const Vector2 at = PivotOf(first);
    EXPECT_FLOAT_EQ(at.x, 150);
    EXPECT_FLOAT_EQ(at.y, 250);
    // The point (150, 250) lies over no slot, so the item goes back to A.
    pointer.Release();
    EXPECT_FALSE(first.IsDragged());
    FinishMoves();
    EXPECT_EQ(events, (std::vector<std::string>{"first start drag", "first returned"}));
    EXPECT_EQ(first.Object().Parent(), &a.Object());
    EXPECT_FALSE(a.visualRoot->IsActiveSelf());
    EXPECT_FALSE(animation::IsDraggingUnderDragRoot());
}

// The drag root takes one item at a time, and an item in flight still occupies it. The first
// attempt on second is therefore ignored and leaves no event, so its start drag appears only once,
// after first has returned.
TEST_F(DraggableTest, ASecondDragWaitsUntilTheDragRootHoldsNothing) {
    pointer.Drag("Canvas/A/first", "Canvas/C", 4);
    ASSERT_TRUE(first.IsMovingToCurrentSlot());
    // The first item flies back to C over the drag root: the second stays.
    pointer.Drag("Canvas/B/second", "Canvas/A", 4);
    EXPECT_FALSE(second.IsDragged());
    EXPECT_EQ(second.Object().Parent(), &b.Object());
    FinishMoves();
    pointer.Drag("Canvas/B/second", "Canvas/A", 4);
    FinishMoves();
    EXPECT_EQ(events, (std::vector<std::string>{"first start drag", "first returned", "second start drag",
                                                "second returned"}));
    EXPECT_EQ(first.CurrentSlot(), &c);
    EXPECT_EQ(second.CurrentSlot(), &a);
}

// Repeats the move's arithmetic beside the real one. Home is A's pivot at (0, 0), so the distance
// left is the length of the expected position: 500 at the start, from (300, 400). Each step is
// (left + 10) * frame * MOVE_SPEED, so the item slows as it nears; the added 10 keeps the steps
// from shrinking to nothing, so the flight ends.
TEST_F(DraggableTest, TheFlightBackStepsByTheDistanceLeftAndSnapsIntoTheSlot) {
    pointer.Press("Canvas/A/first");
    pointer.MoveTo({100, 200});
    pointer.MoveTo({300, 400});
    pointer.Release();
    const float frame = float(test_kit::engine::HeadlessEngine::DEFAULT_FRAME.TotalSeconds());
    Vector2 expected{300, 400};
    int frames = 0;
    while (first.IsMovingToCurrentSlot()) {
        ASSERT_TRUE(events.size() == 1) << "returned before the item arrived";
        const float left = std::hypot(expected.x, expected.y);
        const float step = (left + 10.0F) * frame * Draggable::MOVE_SPEED;
        // A step that covers the distance left lands on zero instead of passing the slot;
        // otherwise the position shrinks along the same line.
        expected = step >= left ? Vector2{} : expected - expected * (step / left);
        engine.Frame();
        const Vector2 at = PivotOf(first);
        EXPECT_NEAR(at.x, expected.x, 0.01F) << "frame " << frames;
        EXPECT_NEAR(at.y, expected.y, 0.01F) << "frame " << frames;
        ASSERT_LT(++frames, 100);
    }
    EXPECT_GT(frames, 3);
    // Compared exactly, unlike the frames before: the last step must set the position, not just
    // come close.
    EXPECT_EQ(PivotOf(first).x, 0.0F);
    EXPECT_EQ(PivotOf(first).y, 0.0F);
    EXPECT_EQ(first.Object().Parent(), &a.Object());
    EXPECT_EQ(events, (std::vector<std::string>{"first start drag", "first returned"}));
}

// Each round ends with the item back in A, so both settings start from the same layout. The block,
// when asked for, must hold during the flight and be gone after it.
TEST_F(DraggableTest, InputIsBlockedWhileTheItemFliesBackOnlyWhenAsked) {
    for (const bool block : {false, true}) {
        first.DisableInputWhileMovingToCurrentSlot = block;
        pointer.Drag("Canvas/A/first", "Canvas/C", 4);
        ASSERT_TRUE(first.IsMovingToCurrentSlot());
        EXPECT_EQ(PointerInput::Of(engine.Engine()).IsBlocked(), block);
        FinishMoves();
        EXPECT_FALSE(PointerInput::Of(engine.Engine()).IsBlocked());
        pointer.Drag("Canvas/C/first", "Canvas/A", 4);
        FinishMoves();
    }
}

// The move cannot finish normally once its item is destroyed, so the block must be lifted without
// a returned event. The test does not touch first after ClearDraggables, as the object is gone.
TEST_F(DraggableTest, AnItemDestroyedOnItsWayEndsTheMoveAndItsInputBlock) {
    first.DisableInputWhileMovingToCurrentSlot = true;
    pointer.Drag("Canvas/A/first", "Canvas/C", 4);
    ASSERT_TRUE(PointerInput::Of(engine.Engine()).IsBlocked());
    dragRoot->ClearDraggables();
    engine.RunFrames(3);
    EXPECT_FALSE(PointerInput::Of(engine.Engine()).IsBlocked());
    EXPECT_FALSE(dragRoot->HoldsObject());
    EXPECT_EQ(events, (std::vector<std::string>{"first start drag"}));
}

// The slots swap at the drop, the parents only when each item lands. The second item was not
// dragged itself, so it raises returned without start drag.
TEST_F(DraggableTest, ADropOnAnotherSlotSwapsTheItemsAndEachFliesToItsNewSlot) {
    pointer.Drag("Canvas/A/first", "Canvas/B", 4);
    EXPECT_EQ(first.CurrentSlot(), &b);
    EXPECT_EQ(second.CurrentSlot(), &a);
    FinishMoves();
    EXPECT_EQ(first.Object().Parent(), &b.Object());
    EXPECT_EQ(second.Object().Parent(), &a.Object());
    // Sorted because the order in which the two land is not part of the check.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"first returned", "first start drag", "second returned"}));
}

// A refused drop ends like a drop on nothing: the item returns to A. With types cleared the same
// slot is accepted.
TEST_F(DraggableTest, ADropOnASlotOfAKindTheItemDoesNotTakeIsRefused) {
    OtherSlot& other = MakeSlot<OtherSlot>("Other", {200, 300, 100, 100});
    engine.Frame();
    first.types = {typeid(Slot)};
    EXPECT_TRUE(first.CheckInteractableWith(c));
    EXPECT_FALSE(first.CheckInteractableWith(other));
    pointer.Drag("Canvas/A/first", "Canvas/Other", 4);
    FinishMoves();
    EXPECT_EQ(first.CurrentSlot(), &a);
    first.types.clear();
    EXPECT_TRUE(first.CheckInteractableWith(other));
}

// Uses the fixture without slots or items. The second root destroys itself while waking, so
// AddComponent gives null; Of still finds the first root from the second object, as it searches by
// scene.
TEST_F(DragTest, EachSceneHasOneDragRoot) {
    SceneObject& again = canvas.CreateChild("Again");
    EXPECT_EQ(again.AddComponent<DragRoot>(), nullptr);
    EXPECT_EQ(DragRoot::Of(again), dragRoot);
    engine.Engine().RegisterScene("Other", [](engine::Scene& other) {
        other.CreateObject("Drag").AddComponent<DragRoot>();
    });
    engine.Engine().LoadSceneAdditive("Other");
    // Frames are run until the scene can be found, so the test does not rely on the load being
    // done when the call returns.
    engine.RunUntil([&] { return engine.Engine().FindScene("Other") != nullptr; });
    engine::Scene* other = engine.Engine().FindScene("Other");
    ASSERT_NE(other, nullptr);
    SceneObject* otherRoot = other->Find("Drag");
    ASSERT_NE(otherRoot, nullptr);
    EXPECT_EQ(DragRoot::Of(*otherRoot), otherRoot->GetComponent<DragRoot>());
    EXPECT_NE(DragRoot::Of(*otherRoot), nullptr);
    EXPECT_EQ(DragRoot::Of(canvas), dragRoot);
}

}  // namespace
}  // namespace game::toolkit::drag

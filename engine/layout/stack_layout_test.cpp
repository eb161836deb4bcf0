/*
 * Checks stack groups through whole frames on a real engine fixture: placement, measuring, change
 * notices, immediate rebuilds, and moving, copying or destroying children. Each test builds a
 * group under a canvas root with MakeGroup, fills it with Entry and runs a frame or RebuildNow
 * before reading rectangles. Expected tops count down from the group's height, because y grows
 * upward in the parent's space. Tests about notices compare the fixture's recorder, so the order
 * of its texts matters as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

// Notes each size change of its object.
class SizeNote final : public Component, public RectSizeObserver {
public:
    explicit SizeNote(std::shared_ptr<test_kit::engine::HookRecorder> recorder) : recorder_(std::move(recorder)) {}
    // Records the object's name, so one recorder shared by several objects shows who was told and
    // in which order.
    void OnRectSizeChanged() override { recorder_->Record(Object().Name() + " resized"); }

private:
    std::shared_ptr<test_kit::engine::HookRecorder> recorder_;
};

// Destroys its object at once when the size changes.
class DestroyOnResize final : public Component, public RectSizeObserver {
public:
    // Runs inside the notification loop, which holds a shared pointer to this component, so the
    // object can go while its own callback is still running.
    void OnRectSizeChanged() override { DestroyNow(Object()); }
};

class StackLayoutTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");

    // With the canvas on the root object, the root rectangle takes the canvas's size instead of
    // being resolved from anchors.
    StackLayoutTest() { root.AddComponent<Canvas>(); }

    // A group of `size` at the canvas's upper-left corner.
    template <class Group>
    Group& MakeGroup(SceneObject& parent, const std::string& name, Vector2 size) {
        LayoutRect& rect = LayoutRect::On(parent.CreateChild(name));
        // Both anchors on one point make the group's size exactly its SizeDelta, whatever the
        // canvas measures.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(size);
        return *rect.Object().AddComponent<Group>();
    }
    // A child whose preferred height (or width) is `preferred`.
    LayoutRect& Entry(StackLayout& group, const std::string& name, float preferred, float min = 0) {
        SceneObject& object = group.Object().CreateChild(name);
        LayoutSize& size = *object.AddComponent<LayoutSize>();
        // Only the stacking axis gets sizes. Across it the entry has no preferred size, so tests
        // that look at the other axis set up expansion or a SizeDelta themselves.
        if (group.StackingAxis() == LayoutAxis::VERTICAL) {
            size.SetPreferredHeight(preferred);
            size.SetMinHeight(min);
        } else {
            size.SetPreferredWidth(preferred);
            size.SetMinWidth(min);
        }
        // Dereferenced without a check: the helper counts on the object having a rectangle once
        // LayoutSize is added.
        return *object.GetComponent<LayoutRect>();
    }
    // Tops of the children, in the group's space.
    static std::vector<float> Tops(const std::vector<LayoutRect*>& rects) {
        std::vector<float> tops;
        // YMax is measured from the parent's bottom edge, so the first child of an unpadded group
        // 400 high has its top at 400.
        for (const LayoutRect* rect : rects) tops.push_back(rect->ParentRect().YMax());
        return tops;
    }
};

TEST_F(StackLayoutTest, VerticalGroupStacksWithPaddingAndSpacing) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    // The order is left, right, top, bottom, so 10 is the top padding and the sides take 16
    // together.
    group.SetPadding({8, 8, 10, 5});
    group.SetSpacing(4);
    group.SetExpandsChildWidth(true);
    LayoutRect& a = Entry(group, "A", 40);
    LayoutRect& b = Entry(group, "B", 60);
    LayoutRect& c = Entry(group, "C", 80);
    engine.Frame();
    // The first top is 400 - 10 = 390, then 390 - 40 - 4 = 346 and 346 - 60 - 4 = 282.
    EXPECT_EQ(Tops({&a, &b, &c}), (std::vector<float>{390, 346, 282}));
    EXPECT_FLOAT_EQ(c.Height(), 80);
    EXPECT_FLOAT_EQ(b.ParentRect().x, 8);
    // Expansion fills the width inside the padding: 200 - 16 = 184.
    EXPECT_FLOAT_EQ(b.Width(), 184);
    // The list's upper-left corner is the canvas's.
    EXPECT_FLOAT_EQ(a.WorldRect().YMax(), 630);
}

TEST_F(StackLayoutTest, ByScaleAChildTakesItsScaledRoomAndAtTheHiddenScaleNoneWithTheSpacing) {
    // Spacing 4, a 40 high spacer between two rows; the hidden scale gives
    // -0.005 - 4 / 40 = -0.105, rounded -0.1: room of -4, the spacing taken back.
    const struct {
        bool byScale;
        float scale;
        std::vector<float> tops;
    } cases[] = {
        {true, 1.0F, {400, 312}},
        {true, 0.5F, {400, 332}},
        {true, -0.1F, {400, 356}},
        {true, 0.0F, {400, 352}},
        // Other stacks keep the unscaled room.
        {false, 0.5F, {400, 312}},
        {false, -0.1F, {400, 312}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.byScale << " " << c.scale);
        // Groups from earlier cases stay in the scene. The root has no group of its own, so they
        // do not push each other around.
        auto& group = MakeGroup<VerticalStack>(root, "List" + std::to_string(index++), {200, 400});
        group.SetSpacing(4);
        group.SetSizesChildrenByScale(c.byScale);
        LayoutRect& a = Entry(group, "A", 40);
        LayoutRect& spacer = Entry(group, "Spacer", 40);
        LayoutRect& b = Entry(group, "B", 40);
        // Only y is scaled, the stacking axis of a vertical group.
        spacer.SetLocalScale({1.0F, c.scale});
        engine.Frame();
        // The spacer's cell starts at 400 - 40 - 4 = 356, and B's top is 356 - 40 * scale - 4.
        // Scale 0.5 gives 332 and scale -0.1 gives 356 + 4 - 4 = 356.
        EXPECT_EQ(Tops({&a, &b}), c.tops);
        // The spacer keeps its size; drawn scaled, it starts where its cell does.
        EXPECT_FLOAT_EQ(spacer.Height(), 40);
        // Left out for zero and negative scales: a negative one flips the rectangle, so its upper
        // edge is no longer the cell's start.
        if (c.byScale && c.scale > 0.0F) {
            EXPECT_FLOAT_EQ(spacer.WorldRect().YMax(), a.WorldRect().y - 4);
        }
    }
}

TEST_F(StackLayoutTest, IgnoredAndInactiveChildrenTakeNoRoomAndRejoinWhenShown) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    LayoutRect& a = Entry(group, "A", 40);
    LayoutRect& ignored = Entry(group, "Ignored", 30);
    LayoutRect& hidden = Entry(group, "Hidden", 20);
    LayoutRect& b = Entry(group, "B", 60);
    ignored.Object().GetComponent<LayoutSize>()->SetIgnoreLayout(true);
    // Pinned to the lower-left corner, so a y of 0 shows that the group did not drive it.
    ignored.SetAnchors({0, 0}, {0, 0});
    ignored.SetPivot({0, 0});
    ignored.SetSizeDelta({10, 10});
    hidden.Object().SetActive(false);
    engine.Frame();
    // B follows A directly at 400 - 40 = 360, though two objects lie between them.
    EXPECT_EQ(Tops({&a, &b}), (std::vector<float>{400, 360}));
    EXPECT_FLOAT_EQ(ignored.ParentRect().y, 0);  // by its own anchors

    // Nothing is marked dirty by hand here; activating the object has to bring about the new
    // layout.
    hidden.Object().SetActive(true);
    engine.Frame();
    EXPECT_EQ(Tops({&a, &hidden, &b}), (std::vector<float>{400, 360, 340}));
    ignored.Object().GetComponent<LayoutSize>()->SetIgnoreLayout(false);
    engine.Frame();
    // Each child is back in its sibling position, and the rejoined one takes its preferred 30 in
    // place of the SizeDelta of 10.
    EXPECT_EQ(Tops({&a, &ignored, &hidden, &b}), (std::vector<float>{400, 360, 330, 310}));
}

TEST_F(StackLayoutTest, SizesAskedBetweenPassesCountTheChildrenShownNow) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    Entry(group, "A", 40);
    LayoutRect& b = Entry(group, "B", 60);
    engine.Frame();
    const LayoutRect& own = *group.Object().GetComponent<LayoutRect>();
    EXPECT_FLOAT_EQ(group.NaturalSizes(LayoutAxis::VERTICAL, own).preferred, 100);
    b.Object().SetActive(false);
    // No frame ran since B was hidden. With no resolution under way, the group asks each child for
    // its current state instead of a remembered one, so only A's 40 remains.
    EXPECT_FLOAT_EQ(group.NaturalSizes(LayoutAxis::VERTICAL, own).preferred, 40);
}

TEST_F(StackLayoutTest, HorizontalGroupNeverSqueezesBelowTheMinimum) {
    struct Case {
        float width;
        std::vector<float> widths;
    };
    // The minimums sum to 300 and the preferred sizes to 480. At 250 both stay at the minimum, at
    // 400 they go (400 - 300) / 180 = 5/9 of the way, and at 600 they stop at preferred because
    // neither is flexible.
    for (const Case& c : {Case{250, {200, 100}}, Case{400, {200 + 120 * 5.0F / 9, 100 + 60 * 5.0F / 9}},
                          Case{600, {320, 160}}}) {
        auto& group = MakeGroup<HorizontalStack>(root, "Row", {c.width, 50});
        LayoutRect& wide = Entry(group, "Wide", 320, 200);
        LayoutRect& narrow = Entry(group, "Narrow", 160, 100);
        engine.Frame();
        EXPECT_FLOAT_EQ(wide.Width(), c.widths[0]) << c.width;
        EXPECT_FLOAT_EQ(narrow.Width(), c.widths[1]) << c.width;
        // Without spacing or padding, the second child starts where the first one ends, even past
        // the group's edge.
        EXPECT_FLOAT_EQ(narrow.ParentRect().x, c.widths[0]) << c.width;
        DestroyNow(group.Object());
    }
}

TEST_F(StackLayoutTest, NestedGroupReportsItsChildrensSummedMinimumAndIsPlacedByIt) {
    auto& outer = MakeGroup<VerticalStack>(root, "Outer", {200, 50});
    SceneObject& innerObject = outer.Object().CreateChild("Inner");
    auto& inner = *innerObject.AddComponent<VerticalStack>();
    inner.SetSpacing(5);
    inner.SetPadding({0, 0, 2, 3});
    Entry(inner, "A", 40, 30);
    Entry(inner, "B", 60, 50);
    LayoutRect& after = Entry(outer, "After", 10);
    LayoutRect& innerRect = *innerObject.GetComponent<LayoutRect>();
    // Asked before any frame has run, so the sizes come from the components alone and need no
    // resolved rectangle.
    const AxisSizes sizes = LayoutSystem::Of(engine.Engine()).Sizes(innerRect, LayoutAxis::VERTICAL);
    // The minimum is 30 + 50 + 5 spacing + 5 padding = 90, the preferred size 40 + 60 + 10 = 110.
    EXPECT_EQ(sizes, (AxisSizes{90, 110, 0}));
    engine.Frame();
    // The outer group is too small: the inner one keeps its minimum and the next child goes past the edge.
    EXPECT_FLOAT_EQ(innerRect.Height(), 90);
    // The inner group starts at the outer top of 50 and takes 90, so the next child begins at 50 -
    // 90 = -40.
    EXPECT_FLOAT_EQ(after.ParentRect().YMax(), -40);
}

TEST_F(StackLayoutTest, MinimumHeightChangeMovesTheFollowingSiblingsInThatFramesPass) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    std::vector<LayoutRect*> entries;
    for (const char* name : {"A", "B", "C"}) {
        // A preferred size of 0 is raised to the minimum of 20, which makes each entry 20 high.
        entries.push_back(&Entry(group, name, 0, 20));
        entries.back()->Object().AddComponent<SizeNote>(recorder);
    }
    group.Object().AddComponent<SizeNote>(recorder);
    engine.Frame();
    // Place notes a parent before its children and siblings in order, which fixes this sequence.
    EXPECT_EQ(recorder->Texts(), (Texts{"List resized", "A resized", "B resized", "C resized"}));
    recorder->Clear();

    entries[0]->Object().GetComponent<LayoutSize>()->SetMinHeight(50);
    engine.Frame();
    EXPECT_EQ(Tops(entries), (std::vector<float>{400, 350, 330}));
    // B and C moved by 30 but kept their size, so they are not told.
    EXPECT_EQ(recorder->Texts(), (Texts{"A resized"}));
    engine.Frame();
    // The recorder was not cleared in between: the same single text shows that a frame without
    // changes tells nobody.
    EXPECT_EQ(recorder->Texts(), (Texts{"A resized"}));
}

TEST_F(StackLayoutTest, RebuildNowPlacesAFreshlyFilledListBeforeThePass) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    // Settles the empty list first, so the rows are added to a layout that is already clean.
    engine.Frame();
    std::vector<LayoutRect*> rows;
    for (const char* name : {"A", "B", "C"}) rows.push_back(&Entry(group, name, 30));
    LayoutRect& list = *group.GetComponent<LayoutRect>();
    RebuildNow(list);
    // Kept as a copy, to compare with the rectangle after the regular pass.
    const Rect placed = rows[2]->WorldRect();
    // Two rows of 30 lie above the third one, in a canvas 640 high.
    EXPECT_FLOAT_EQ(placed.YMax(), 640 - 60);
    EXPECT_FLOAT_EQ(placed.height, 30);
    engine.Frame();
    // The pass that follows must arrive at the same place, so an early rebuild gives no
    // provisional result.
    EXPECT_EQ(rows[2]->WorldRect(), placed);
}

TEST_F(StackLayoutTest, RebuildNowOnAChildLaysOutItsGroup) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    LayoutRect& a = Entry(group, "A", 30);
    LayoutRect& b = Entry(group, "B", 30);
    engine.Frame();
    a.Object().GetComponent<LayoutSize>()->SetPreferredHeight(70);
    // A changed, but the rebuild is asked for B. TopToResolve climbs to the group that places B,
    // which lays out A as well and puts B at 400 - 70 = 330.
    RebuildNow(b);
    EXPECT_FLOAT_EQ(b.ParentRect().YMax(), 330);
}

TEST_F(StackLayoutTest, MovingAChildBetweenGroupsLaysOutBoth) {
    auto& first = MakeGroup<VerticalStack>(root, "First", {100, 400});
    auto& second = MakeGroup<VerticalStack>(root, "Second", {100, 400});
    LayoutRect& a = Entry(first, "A", 30);
    LayoutRect& moving = Entry(first, "Moving", 40);
    LayoutRect& b = Entry(first, "B", 30);
    LayoutRect& c = Entry(second, "C", 20);
    engine.Frame();
    // The moved child goes last in its new group: C takes 20, so it starts at 380. In the old
    // group B closes the gap at 370.
    moving.Object().SetParent(&second.Object());
    engine.Frame();
    EXPECT_EQ(Tops({&a, &b}), (std::vector<float>{400, 370}));
    EXPECT_EQ(Tops({&c, &moving}), (std::vector<float>{400, 380}));
    // Reordering alone must also lead to a new layout; C then starts below the 40 of the moved
    // child.
    moving.Object().SetIndexInParent(0);
    engine.Frame();
    EXPECT_EQ(Tops({&moving, &c}), (std::vector<float>{400, 360}));
}

TEST_F(StackLayoutTest, InstantiatedRowsArePlacedByTheGroup) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    LayoutRect& row = Entry(group, "Row", 25);
    engine.Frame();
    SceneObject* first = Instantiate(row.Object(), group.Object());
    // Copied after the first new row was added, so the copy holds two rows and Child(1) below
    // exists.
    SceneObject* nested = Instantiate(group.Object(), root);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(nested, nullptr);
    engine.Frame();
    // The new row comes after the original one of 25, so its top is 400 - 25 = 375.
    EXPECT_FLOAT_EQ(first->GetComponent<LayoutRect>()->ParentRect().YMax(), 375);
    EXPECT_FLOAT_EQ(first->GetComponent<LayoutRect>()->Height(), 25);
    // The copied group lays out its own copied rows.
    EXPECT_FLOAT_EQ(nested->Child(1).GetComponent<LayoutRect>()->ParentRect().YMax(), 375);
}

TEST_F(StackLayoutTest, AlignmentPlacesRoomLeftOverAndUncontrolledSizesStay) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 100});
    // Gives an alignment factor of 1 on both axes, so all room left over goes before the child.
    group.SetAlignment(ChildAlignment::LOWER_RIGHT);
    group.SetControlsChildWidth(false);
    LayoutRect& a = Entry(group, "A", 30);
    // Only the 50 counts. The height is still controlled by the group and comes from the preferred
    // 30.
    a.SetSizeDelta({50, 0});
    engine.Frame();
    // x is 200 - 50 = 150. The 70 left over in height lies above the child, which puts its lower
    // edge at 0.
    EXPECT_EQ(a.ParentRect(), (Rect{150, 0, 50, 30}));
}

TEST_F(StackLayoutTest, ObserverThatDestroysItsObjectLeavesTheOtherObserversOut) {
    auto& group = MakeGroup<VerticalStack>(root, "List", {200, 400});
    LayoutRect& row = Entry(group, "Row", 40);
    // Added before the SizeNote on the same object, so the object is already destroyed when the
    // note's turn comes.
    row.Object().AddComponent<DestroyOnResize>();
    row.Object().AddComponent<SizeNote>(recorder);
    Entry(group, "Next", 40).Object().AddComponent<SizeNote>(recorder);
    engine.Frame();
    // The row's own note is skipped, while the sibling's entry in the same round of notices is
    // still delivered.
    EXPECT_EQ(recorder->Texts(), Texts{"Next resized"});
    EXPECT_EQ(group.Object().ChildCount(), 1U);
}

}  // namespace
}  // namespace engine

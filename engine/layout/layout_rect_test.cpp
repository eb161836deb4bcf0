/*
 * Checks how rectangles resolve on a canvas of 360 by 640 units. The tests set fields, run
 * engine.Frame() to resolve them, and compare the results in world space. The parameterised cases
 * cover anchors, margins, pivots and scale, each building its own objects under the fixture's
 * canvas root. The remaining tests cover canvas metrics, edge points, masks, the delay between
 * setting a field and seeing its effect, and objects that are activated or moved to another
 * parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    // Compared field by field with a float tolerance, since Rect's own equality is exact.
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class LayoutRectTest : public test_kit::engine::EngineTest {
public:
    // Members initialise in declaration order, so root must stay above rootRect, which attaches to
    // it. The Canvas is added last, in the constructor body.
    SceneObject& root = scene.CreateObject("Canvas");
    LayoutRect& rootRect = LayoutRect::On(root);

    LayoutRectTest() { root.AddComponent<Canvas>(); }

    LayoutRect& Child(SceneObject& parent, const std::string& name) { return LayoutRect::On(parent.CreateChild(name)); }
};

struct ResolveCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters that
    // gtest accepts there.
    const char* name;
    // Sets up a parent under the canvas and a child under it; returns the child.
    std::function<LayoutRect&(LayoutRectTest&)> build;
    Rect world;
    Vector2 pivotWorld;
};

class ResolveTest : public LayoutRectTest, public ::testing::WithParamInterface<ResolveCase> {};

LayoutRect& Stretched(LayoutRectTest& t, SceneObject& parent, const std::string& name) {
    // Margins: 10 left and right, 20 below and above.
    LayoutRect& rect = t.Child(parent, name);
    rect.SetAnchors({0, 0}, {1, 1});
    // A negative delta makes the rectangle smaller than the anchors' span: 360 - 20 = 340 wide and
    // 640 - 40 = 600 high. The default centred pivot splits the difference evenly between opposite
    // sides.
    rect.SetSizeDelta({-20, -40});
    return rect;
}

TEST_P(ResolveTest, WorldRectangleAndPivot) {
    LayoutRect& child = GetParam().build(*this);
    engine.Frame();
    ExpectRect(child.WorldRect(), GetParam().world);
    EXPECT_FLOAT_EQ(child.PivotWorldPosition().x, GetParam().pivotWorld.x);
    EXPECT_FLOAT_EQ(child.PivotWorldPosition().y, GetParam().pivotWorld.y);
    // Resolving must also clear the flag that the setters raised.
    EXPECT_FALSE(child.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(
        ResolveCase{"StretchedWithMargins",
                    [](LayoutRectTest& t) -> LayoutRect& { return Stretched(t, t.root, "Panel"); },
                    {10, 20, 340, 600},
                    {180, 320}},
        ResolveCase{"StretchedMovedByItsPosition",
                    [](LayoutRectTest& t) -> LayoutRect& {
                        LayoutRect& rect = Stretched(t, t.root, "Panel");
                        // With stretched anchors the position shifts the whole rectangle, so the
                        // corner goes from (10, 20) to (15, 15) and the size stays.
                        rect.SetAnchoredPosition({5, -5});
                        return rect;
                    },
                    {15, 15, 340, 600},
                    {185, 315}},
        ResolveCase{"PointAnchorOnAPitch",
                    [](LayoutRectTest& t) -> LayoutRect& {
                        // A 200 x 300 pitch whose lower-left corner is at (80, 170).
                        LayoutRect& pitch = t.Child(t.root, "Pitch");
                        pitch.SetAnchors({0, 0}, {0, 0});
                        pitch.SetPivot({0, 0});
                        pitch.SetAnchoredPosition({80, 170});
                        pitch.SetSizeDelta({200, 300});
                        LayoutRect& dot = t.Child(pitch.Object(), "Dot");
                        // Both anchors meet at (0.25 * 200, 0.75 * 300) = (50, 225) inside the
                        // pitch, which is (130, 395) in the world. That is the dot's pivot; half
                        // of its size of 20 less gives the corner (120, 385).
                        dot.SetAnchors({0.25F, 0.75F}, {0.25F, 0.75F});
                        dot.SetSizeDelta({20, 20});
                        return dot;
                    },
                    {120, 385, 20, 20},
                    {130, 395}},
        ResolveCase{"UnderAScaledParent",
                    [](LayoutRectTest& t) -> LayoutRect& {
                        // 200 x 100 around the canvas's centre, scaled (2, 0.5).
                        LayoutRect& panel = t.Child(t.root, "Panel");
                        panel.SetSizeDelta({200, 100});
                        // Scaling works around the pivot at (180, 320). The panel covers 400 x 50
                        // in the world, with its corner at (180 - 200, 320 - 25) = (-20, 295).
                        panel.SetLocalScale({2, 0.5F});
                        LayoutRect& item = t.Child(panel.Object(), "Item");
                        item.SetAnchors({0, 0}, {0, 0});
                        item.SetPivot({0, 0});
                        // The parent's scale applies to the offset as well as the size: (-20 + 10
                        // * 2, 295 + 10 * 0.5) = (0, 300), and 20 x 20 becomes 40 x 10.
                        item.SetAnchoredPosition({10, 10});
                        item.SetSizeDelta({20, 20});
                        return item;
                    },
                    {0, 300, 40, 10},
                    {0, 300}},
        ResolveCase{"ChildOfAStretchedChild",
                    [](LayoutRectTest& t) -> LayoutRect& {
                        LayoutRect& panel = Stretched(t, t.root, "Panel");
                        LayoutRect& half = t.Child(panel.Object(), "RightHalf");
                        // The panel is 340 wide and starts at 10, so its right half starts at 10 +
                        // 170 = 180 and its pivot is at 180 + 85 = 265.
                        half.SetAnchors({0.5F, 0}, {1, 1});
                        half.SetSizeDelta({0, 0});
                        return half;
                    },
                    {180, 20, 170, 600},
                    {265, 320}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutRectTest, CanvasRootIsTheWholeCanvasWhateverItsFields) {
    // These values would move and shrink an ordinary rectangle; on the canvas root they must have
    // no effect.
    rootRect.SetSizeDelta({5, 5});
    rootRect.SetAnchoredPosition({100, 100});
    engine.Frame();
    ExpectRect(rootRect.WorldRect(), {0, 0, 360, 640});
    EXPECT_FLOAT_EQ(root.GetComponent<Canvas>()->ScaleFactor(), 1.0F);
}

TEST(CanvasMetricsTest, KeepsTheReferenceWidth) {
    struct Case {
        Vector2 output;
        float scale;
        Vector2 size;
    };
    // The width stays at 360 units, so an output 720 wide has scale 2. In the last case 1600 / 2
    // leaves 800 units of height: a taller output gains units and keeps its scale.
    for (const Case& c : {Case{{360, 640}, 1, {360, 640}}, Case{{720, 1280}, 2, {360, 640}},
                          Case{{1080, 1920}, 3, {360, 640}}, Case{{720, 1600}, 2, {360, 800}}}) {
        const CanvasMetrics metrics = CanvasMetrics::For(Canvas::DEFAULT_REFERENCE_SIZE, c.output);
        EXPECT_FLOAT_EQ(metrics.scale, c.scale) << c.output.x;
        EXPECT_FLOAT_EQ(metrics.size.x, c.size.x) << c.output.x;
        EXPECT_FLOAT_EQ(metrics.size.y, c.size.y) << c.output.x;
    }
}

TEST_F(LayoutRectTest, ContainsWorldPointIncludesTheLowerEdgesOnly) {
    LayoutRect& box = Child(root, "Box");
    box.SetAnchors({0, 0}, {0, 0});
    box.SetPivot({0, 0});
    box.SetAnchoredPosition({10, 20});
    box.SetSizeDelta({100, 50});
    engine.Frame();
    EXPECT_TRUE(box.ContainsWorldPoint({10, 20}));
    EXPECT_TRUE(box.ContainsWorldPoint({109.9F, 69.9F}));
    // The box spans 10 to 110 across and 20 to 70 up. A point exactly on 110 or on 70 is already
    // outside.
    EXPECT_FALSE(box.ContainsWorldPoint({110, 30}));
    EXPECT_FALSE(box.ContainsWorldPoint({50, 70}));
    EXPECT_FALSE(box.ContainsWorldPoint({9.9F, 30}));
    EXPECT_EQ(box.OffsetInParent(), (Vector2{10, 20}));
}

TEST_F(LayoutRectTest, PointUnderAMaskButOutsideItIsClippedOut) {
    LayoutRect& viewport = Child(root, "Viewport");
    viewport.SetAnchors({0, 0}, {0, 0});
    viewport.SetPivot({0, 0});
    viewport.SetSizeDelta({100, 100});
    viewport.Object().AddComponent<ClipRect>();
    LayoutRect& content = Child(viewport.Object(), "Content");
    content.SetAnchors({0, 0}, {0, 0});
    content.SetPivot({0, 0});
    // The content shares the viewport's lower-left corner but is 300 high against 100, so (50,
    // 150) is inside the content and above the mask.
    content.SetSizeDelta({100, 300});
    engine.Frame();
    SceneObject& object = content.Object();
    EXPECT_TRUE(content.ContainsWorldPoint({50, 150}));
    EXPECT_TRUE(IsClippedOut(object, {50, 150}));
    EXPECT_FALSE(IsClippedOut(object, {50, 50}));
    // No frame is needed after this, because IsClippedOut reads the enabled state when it is
    // called.
    viewport.Object().GetComponent<ClipRect>()->SetEnabled(false);
    EXPECT_FALSE(IsClippedOut(object, {50, 150}));
}

TEST_F(LayoutRectTest, SettingAFieldResolvesTheSubtreeInTheNextPassOnly) {
    LayoutRect& panel = Child(root, "Panel");
    panel.SetSizeDelta({100, 100});
    LayoutRect& item = Child(panel.Object(), "Item");
    item.SetSizeDelta({10, 10});
    engine.Frame();
    panel.SetAnchoredPosition({50, 0});
    EXPECT_TRUE(panel.IsDirty());
    // No pass has run since the change, so the old value still reads: the centre at 180 less half
    // the item's width of 10. The next frame adds the panel's shift of 50.
    EXPECT_FLOAT_EQ(item.WorldRect().x, 175);
    engine.Frame();
    EXPECT_FLOAT_EQ(item.WorldRect().x, 225);
}

TEST_F(LayoutRectTest, SettersKeepingTheAnchorsAndThePivot) {
    LayoutRect& panel = Child(root, "Panel");
    panel.SetAnchors({0, 0}, {0.5F, 1});
    // Both setters below read the parent's resolved size, so a frame must come first.
    engine.Frame();
    panel.SetSizeWithCurrentAnchors(LayoutAxis::HORIZONTAL, 100);
    // The pivot's place does not depend on SizeDelta, so no frame is needed after the resize. The
    // reference point is (90, 320), which makes the position (-30, -250).
    panel.SetPivotWorldPosition({60, 70});
    engine.Frame();
    EXPECT_FLOAT_EQ(panel.Width(), 100);
    EXPECT_FLOAT_EQ(panel.PivotWorldPosition().x, 60);
    EXPECT_FLOAT_EQ(panel.PivotWorldPosition().y, 70);
    EXPECT_EQ(panel.AnchorMax(), (Vector2{0.5F, 1}));
}

TEST_F(LayoutRectTest, ActivatedAndMovedObjectsAreResolvedWhereTheyAre) {
    LayoutRect& left = Child(root, "Left");
    left.SetAnchors({0, 0}, {0, 0});
    left.SetPivot({0, 0});
    LayoutRect& right = Child(root, "Right");
    right.SetAnchors({1, 0}, {1, 0});
    right.SetPivot({1, 0});
    LayoutRect& item = Child(left.Object(), "Item");
    item.SetAnchors({0, 0}, {0, 0});
    item.SetPivot({0, 0});
    // Inactive during the first frame, so the item joins a tree that has already been laid out.
    item.Object().SetActive(false);
    engine.Frame();
    item.Object().SetActive(true);
    engine.Frame();
    EXPECT_FLOAT_EQ(item.WorldRect().x, 0);
    item.Object().SetParent(&right.Object());
    engine.Frame();
    // Right keeps the default width of 100 and ends at 360, so its left edge, where the item now
    // sits, is at 260.
    EXPECT_FLOAT_EQ(item.WorldRect().x, 260);
}

}  // namespace
}  // namespace engine

/*
 * Checks the builder pieces on a real canvas: the rects they end up with after a frame, and
 * whether a tap gets through decorations to a button beneath. Each test builds under a "Board"
 * child that covers the whole canvas.
 */
#include "game/toolkit/scene_building/scene_building.h"

#include <gtest/gtest.h>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::scene_building {
namespace {

class SceneBuildingTest : public test_kit::engine::EngineTest {
public:
    // root is declared further down, yet it is ready here because member initialisers run before
    // the constructor's body.
    SceneBuildingTest() {
        root.AddComponent<engine::Canvas>();
        Area(root, "Board", {0.0F, 0.0F}, {1.0F, 1.0F});
    }
    engine::Rect RectOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::LayoutRect>()->WorldRect();
    }

    engine::SceneObject& root = scene.CreateObject("Canvas");
};

TEST_F(SceneBuildingTest, PartsTakeTheirShareOfTheParentOrTheirOwnSizeAtItsCentre) {
    engine::SceneObject& board = *root.FindChild("Board");
    // The corners span 1 - 0.5 of the width and 0.75 - 0.25 of the height, so both sides are half
    // the board's.
    engine::SceneObject& right = Area(board, "Right", {0.5F, 0.25F}, {1.0F, 0.75F});
    engine::SceneObject& badge = Sized(right, "Badge", {20.0F, 10.0F});
    // Rects are read only after a frame, once layout has run.
    engine.Frame();
    const engine::Rect whole = RectOf(board);
    const engine::Rect half = RectOf(right);
    EXPECT_FLOAT_EQ(half.width, whole.width / 2);
    EXPECT_FLOAT_EQ(half.height, whole.height / 2);
    EXPECT_FLOAT_EQ(half.x, whole.x + whole.width / 2);
    const engine::Rect small = RectOf(badge);
    EXPECT_FLOAT_EQ(small.width, 20.0F);
    EXPECT_FLOAT_EQ(small.height, 10.0F);
    EXPECT_FLOAT_EQ(small.Center().x, half.Center().x);
    EXPECT_FLOAT_EQ(small.Center().y, half.Center().y);
}

TEST_F(SceneBuildingTest, ARowCentresItsChildrenAtTheirOwnSizesWithTheSpacing) {
    engine::SceneObject& row = Row(*root.FindChild("Board"), "Row", {0.0F, 0.0F}, {1.0F, 1.0F}, 4.0F);
    Sized(row, "A", {30.0F, 10.0F});
    Sized(row, "B", {30.0F, 10.0F});
    engine.Frame();
    const engine::Rect a = RectOf(*row.FindChild("A"));
    const engine::Rect b = RectOf(*row.FindChild("B"));
    EXPECT_FLOAT_EQ(a.width, 30.0F);
    EXPECT_FLOAT_EQ(b.x - a.XMax(), 4.0F);
    // The two children and the gap take up 30 + 4 + 30 = 64, and the middle of that stretch has to
    // fall on the row's middle.
    EXPECT_FLOAT_EQ((a.x + b.XMax()) / 2, RectOf(row).Center().x);
}

TEST_F(SceneBuildingTest, AColourOrATextOverAButtonLeavesTheTapToTheButton) {
    engine::SceneObject& board = *root.FindChild("Board");
    int clicks = 0;
    engine::SceneObject& target = Area(board, "Button", {0.0F, 0.0F}, {1.0F, 1.0F});
    target.AddComponent<engine::Image>();
    auto* button = target.AddComponent<engine::Button>();
    button->OnClick().Add([&] { ++clicks; });
    // The shade and the label come after the button among the board's children and cover the same
    // area, so either would take the tap if it were a hit target.
    Fill(Area(board, "Shade", {0.0F, 0.0F}, {1.0F, 1.0F}), engine::Color{0.0F, 0.0F, 0.0F, 0.5F});
    Text(board, "Label", {0.0F, 0.0F}, {1.0F, 1.0F})->SetText("Play");
    engine.Frame();
    test_kit::engine::Pointer(engine).Tap(*board.FindChild("Button"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::toolkit::scene_building

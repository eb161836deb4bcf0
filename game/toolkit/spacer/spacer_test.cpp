/*
 * Places a spacer between two 50-unit entries of a vertical stack and measures the distance
 * between them after each SetSize. Both the LayoutSize values and the resulting positions are
 * checked, so the test covers the stack's use of the height as well.
 */
#include "game/toolkit/spacer/spacer.h"

#include <gtest/gtest.h>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::spacer {
namespace {


using SpacerTest = test_kit::engine::EngineTest;

TEST_F(SpacerTest, ASpacerInAVerticalGroupTakesItsSizeAndANegativeSizeReadsAsZero) {
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    engine::SceneObject& column = root.CreateChild("Column");
    column.AddComponent<engine::VerticalStack>();
    engine::LayoutRect::On(column).SetSizeDelta({200.0F, 400.0F});
    const auto entry = [&](const char* name) -> engine::SceneObject& {
        engine::SceneObject& object = column.CreateChild(name);
        object.AddComponent<engine::LayoutSize>()->SetPreferredHeight(50.0F);
        return object;
    };
    entry("Title");
    auto* spacer = column.CreateChild("Spacer").AddComponent<Spacer>();
    engine::SceneObject& text = entry("Text");

    const struct {
        float size;
        float gap;
    } cases[] = {{24.0F, 24.0F}, {0.0F, 0.0F}, {-5.0F, 0.0F}, {70.0F, 70.0F}};
    // One spacer goes through the sizes in turn, so the gap has to shrink to 0 and grow again to
    // 70.
    for (const auto& c : cases) {
        spacer->SetSize(c.size);
        // The stack places its children during a frame, so the rectangles are read after one.
        engine.Frame();
        const auto* size = spacer->GetComponent<engine::LayoutSize>();
        EXPECT_EQ(size->MinHeight(), c.gap) << c.size;
        EXPECT_EQ(size->PreferredHeight(), c.gap) << c.size;
        // World y grows upwards: the title's lower edge is its y, and the text's upper edge is its
        // YMax.
        const float titleBottom = column.Child(0).GetComponent<engine::LayoutRect>()->WorldRect().y;
        const float textTop = text.GetComponent<engine::LayoutRect>()->WorldRect().YMax();
        EXPECT_FLOAT_EQ(titleBottom - textTop, c.gap) << c.size;
    }
}

}  // namespace
}  // namespace game::toolkit::spacer

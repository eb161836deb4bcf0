// The size-change detector raises once per layout pass that changed its
// object's size, and not for a pass that kept it.

#include "game/toolkit/basics/size_change_detector.h"

#include <gtest/gtest.h>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::basics {
namespace {

class SizeChangeDetectorTest : public test_kit::engine::EngineTest {};

TEST_F(SizeChangeDetectorTest, RaisesAfterAPassThatChangedTheSizeOnly) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(canvas).FillParent();
    engine::SceneObject& content = canvas.CreateChild("Content");
    engine::LayoutRect& rect = engine::LayoutRect::On(content);
    rect.SetSizeDelta({100.0F, 100.0F});
    auto& detector = *content.AddComponent<SizeChangeDetector>();
    engine.Frame();

    int raised = 0;
    detector.OnSizeChange().Add([&] { ++raised; });
    // A pass that moves the object keeps its size.
    rect.SetAnchoredPosition({5.0F, 5.0F});
    engine.Frame();
    EXPECT_EQ(raised, 0);

    rect.SetSizeDelta({100.0F, 240.0F});
    engine.Frame();
    EXPECT_EQ(raised, 1);
    engine.Frame();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game::toolkit::basics

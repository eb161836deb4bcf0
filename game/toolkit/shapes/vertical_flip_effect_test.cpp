// The flip as drawn: corners swap top and bottom, and only while enabled.

#include "game/toolkit/shapes/vertical_flip_effect.h"

#include <gtest/gtest.h>

#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::shapes {
namespace {

class VerticalFlipEffectTest : public test_kit::engine::EngineTest {};

TEST_F(VerticalFlipEffectTest, MirrorsTheQuadInItsRectangleWhileEnabled) {
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    engine::Image& arrow = test_kit::engine::AddImage(root, "Arrow", engine::Color{}, {10, 20, 30, 40});
    auto* flip = arrow.Object().AddComponent<VerticalFlipEffect>();
    // Draws a frame before reading, so a change made just before the call shows in the result.
    // Without a mesh the list is empty, which is why its size is asserted before the corners are
    // indexed.
    const auto drawnYs = [&] {
        engine.Frame();
        const auto mesh = test_kit::engine::MeshOf(engine.LastDrawList(), arrow.Object());
        std::vector<float> ys;
        if (mesh) for (const auto& position : mesh->positions) ys.push_back(position.y);
        return ys;
    };
    const std::vector<float> flipped = drawnYs();
    ASSERT_EQ(flipped.size(), 4U);
    flip->SetEnabled(false);
    engine.Frame();
    // The draw list gives a plain image no mesh of its own, so an empty result here means that the
    // disabled flip no longer takes part in drawing.
    EXPECT_FALSE(test_kit::engine::MeshOf(engine.LastDrawList(), arrow.Object())) << "an image without a modifier";
    flip->SetEnabled(true);
    const std::vector<float> again = drawnYs();
    EXPECT_EQ(again, flipped);
    // Lower-left, upper-left, upper-right, lower-right: the lower corners now on top.
    EXPECT_GT(flipped[0], flipped[1]);
    EXPECT_GT(flipped[3], flipped[2]);
    // The distance between the swapped corners is still the image's full height, so the flip
    // neither moves the quad out of its rectangle nor scales it.
    EXPECT_FLOAT_EQ(flipped[0] - flipped[1], 40.0F);
}

}  // namespace
}  // namespace game::toolkit::shapes

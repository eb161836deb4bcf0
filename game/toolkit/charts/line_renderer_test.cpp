/*
 * Runs whole frames and reads the drawn mesh back from the draw list, so the positions checked are
 * the ones after layout. Most expectations compare the centre line of the quads, which does not
 * depend on the thickness; the thickness is checked on raw corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/toolkit/charts/line_renderer.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::charts {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using Points = std::vector<Vector2>;
using test_kit::engine::MeshOf;

class LineRendererTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    LineRenderer* line = nullptr;
    LayoutRect* rect = nullptr;

    LineRendererTest() {
        root.AddComponent<engine::Canvas>();
        SceneObject& object = root.CreateChild("Chart");
        line = object.AddComponent<LineRenderer>();
        line->SetColor({0, 1, 0, 1});
        line->SetThickness(4);
        // The numbers are x, y, width and height: the corners are (20, 40) and (220, 140).
        rect = &test_kit::engine::PlaceAt(object, {20, 40, 200, 100});
    }

    // The middle of each quad's start and end edges: where the line runs.
    Points Drawn() {
        // No mesh means nothing was drawn and gives an empty list.
        const auto mesh = MeshOf(engine.LastDrawList(), line->Object());
        if (!mesh) return {};
        Points centre;
        for (std::size_t quad = 0; quad * 4 < mesh->positions.size(); ++quad) {
            const auto middle = [&](std::size_t a, std::size_t b) {
                const Vector2 p = mesh->positions[quad * 4 + a];
                const Vector2 q = mesh->positions[quad * 4 + b];
                // The two corners lie equally far on either side of the line, so their mean
                // cancels the thickness. Rounding to thousandths lets the results be compared
                // exactly despite float error.
                return Vector2{std::round((p.x + q.x) / 2 * 1000) / 1000, std::round((p.y + q.y) / 2 * 1000) / 1000};
            };
            centre.push_back(middle(0, 1));
            centre.push_back(middle(2, 3));
        }
        return centre;
    }
};

TEST_F(LineRendererTest, PointsAtTheCornersLandOnTheRectanglesCornersAtTheThickness) {
    line->SetPoints({{0, 0}, {1, 1}, {1, 0}});
    engine.Frame();
    // Each segment gives its own start and end, so the shared corner (220, 140) appears twice.
    EXPECT_EQ(Drawn(), (Points{{20, 40}, {220, 140}, {220, 140}, {220, 40}}));
    const auto mesh = MeshOf(engine.LastDrawList(), line->Object());
    ASSERT_TRUE(mesh.has_value());
    // Two quads make four triangles and eight vertices.
    EXPECT_EQ(mesh->triangles, 4U);
    EXPECT_EQ(mesh->colors, (std::vector<Color>(8, Color{0, 1, 0, 1})));
    // The downward segment: its start's right side lies west, its left side east.
    EXPECT_NEAR(mesh->positions[4].x, 218, 1e-4F);
    // Vertex 5 is the second quad's start left corner: 220 plus half the thickness of 4.
    EXPECT_NEAR(mesh->positions[5].x, 222, 1e-4F);
    EXPECT_NEAR(std::hypot(mesh->positions[1].x - mesh->positions[0].x, mesh->positions[1].y - mesh->positions[0].y),
                4, 1e-4F);
}

TEST_F(LineRendererTest, TooFewPointsDrawNothingAndAnEmptyListClears) {
    for (const Points& points : {Points{}, Points{{0.5F, 0.5F}}}) {
        line->SetPoints(points);
        engine.Frame();
        EXPECT_FALSE(MeshOf(engine.LastDrawList(), line->Object()).has_value()) << points.size();
    }
    line->SetPoints({{0, 0}, {1, 1}});
    engine.Frame();
    ASSERT_TRUE(MeshOf(engine.LastDrawList(), line->Object()).has_value());
    line->SetPoints({});
    engine.Frame();
    EXPECT_FALSE(MeshOf(engine.LastDrawList(), line->Object()).has_value());
}

TEST_F(LineRendererTest, TheLineFollowsItsRectangleAndDrawsPointsOutsideWhereTheyFall) {
    // The repeated first point makes a segment of no length. The last point falls at (20 + 1.5 *
    // 200, 40 - 0.5 * 100) = (320, -10).
    line->SetPoints({{0, 0}, {0, 0}, {1, 1}, {1.5F, -0.5F}});
    engine.Frame();
    // The segment of no length is left out.
    EXPECT_EQ(Drawn(), (Points{{20, 40}, {220, 140}, {220, 140}, {320, -10}}));
    // The points are not set again; only the rectangle changes. With the pivot in the middle, the
    // lower-left corner becomes (20 - 50, 40 - 25) = (-30, 15).
    rect->SetSizeDelta({100, 50});
    rect->SetPivot({0.5F, 0.5F});
    engine.Frame();
    EXPECT_EQ(Drawn(), (Points{{-30, 15}, {70, 65}, {70, 65}, {120, -10}}));
}

}  // namespace
}  // namespace game::toolkit::charts

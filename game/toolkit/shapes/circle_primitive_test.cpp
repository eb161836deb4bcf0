/*
 * Renders circles and reads their meshes back from the engine's draw list to check shape, texture
 * coordinates, colours and redraws. CircleTest supplies a canvas and a circle of known centre and
 * radius, so expected corners follow from kCentre and kRadius. The checks lean on one vertex
 * layout: four vertices a quad, the two outer corners first, then the two inner ones. Settings go
 * in before engine.Frame(), because the list read afterwards is that of the last frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/toolkit/shapes/circle_primitive.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::shapes {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::Mesh;
using engine::SceneObject;
using engine::Vector2;
using test_kit::engine::MeshOf;

constexpr Vector2 kCentre{200, 300};
constexpr float kRadius = 50;

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The direction from the centre to the middle of a quad's outer edge, in
// degrees counter-clockwise from pointing right, in (-180, 180].
float OuterAngle(const std::vector<Vector2>& positions, std::size_t quad) {
    const Vector2 a = positions[quad * 4];
    const Vector2 b = positions[quad * 4 + 1];
    const Vector2 middle{(a.x + b.x) / 2 - kCentre.x, (a.y + b.y) / 2 - kCentre.y};
    return float(std::atan2(middle.y, middle.x) * 180 / std::numbers::pi);
}

// Brings an angle into (-180, 180] so that directions a whole turn apart compare equal. std::fmod
// keeps the sign and leaves a magnitude below 360, so one correction is enough: 359.9999 becomes
// -0.0001, which a near-zero check accepts.
float Turned(float degrees) {
    float turned = std::fmod(degrees, 360.0F);
    if (turned <= -180) turned += 360;
    if (turned > 180) turned -= 360;
    return turned;
}

// Colours each segment's outer corners and inner corners, and counts the builds.
class Wheel final : public engine::CopyableComponent<Wheel, CirclePrimitive> {
public:
    std::vector<std::pair<Color, Color>> segments;
    mutable int builds = 0;

protected:
    void PopulateMesh(Mesh& mesh, const LayoutRect& rect) const override {
        ++builds;
        // The base call comes first, as it makes the vertices that the loop tints. Multiplying
        // instead of assigning keeps the tint and alpha from SetColor. A segment past the end of
        // the list is multiplied by zero and turns fully transparent.
        CirclePrimitive::PopulateMesh(mesh, rect);
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            const std::size_t segment = v / 4;
            const Color colour = segment < segments.size() ? (v % 4 < 2 ? segments[segment].first
                                                                         : segments[segment].second)
                                                           : Color{0, 0, 0, 0};
            mesh.vertices[v].color = mesh.vertices[v].color * colour;
        }
    }
};

class CircleTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");

    CircleTest() { root.AddComponent<engine::Canvas>(); }

    template <class T = CirclePrimitive>
    T& Circle() {
        SceneObject& object = root.CreateChild("Circle");
        T& circle = *object.AddComponent<T>();
        LayoutRect& rect = *object.GetComponent<LayoutRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(kCentre);
        // With both anchors on one point the size delta is the whole size: a 100 by 100 square,
        // which holds a circle of radius 50.
        rect.SetSizeDelta({2 * kRadius, 2 * kRadius});
        return circle;
    }
};

struct CircleCase {
    const char* name;
    int segments;
    int percent;
    bool fixed;
    bool fill;
    float thickness;
    std::size_t quads;
    // Where the first quad's outer edge points, and how far each next one turns.
    float firstAngle;
    float turn;
};

class CircleShapeTest : public CircleTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleShapeTest, SegmentQuadsGoClockwiseFromTheirStart) {
    const CircleCase& c = GetParam();
    CirclePrimitive& circle = Circle();
    circle.SetSegmentCount(c.segments);
    circle.SetFillPercent(c.percent);
    circle.SetFixedToSegments(c.fixed);
    circle.SetFill(c.fill);
    circle.SetThickness(c.thickness);
    engine.Frame();
    const auto mesh = MeshOf(engine.LastDrawList(), circle.Object());
    // A circle with nothing to draw must be absent from the draw list, not present with an empty
    // mesh.
    if (c.quads == 0) {
        EXPECT_FALSE(mesh.has_value());
        return;
    }
    ASSERT_TRUE(mesh.has_value());
    ASSERT_EQ(mesh->positions.size(), 4 * c.quads);
    EXPECT_EQ(mesh->triangles, 2 * c.quads);
    // A filled shape has its inner corners at the centre. A ring's lie the thickness further in,
    // 50 - 10 = 40, and a negative thickness counts as zero, which leaves them on the outer
    // radius.
    const float inner = c.fill ? 0 : kRadius - std::max(c.thickness, 0.0F);
    for (std::size_t v = 0; v < mesh->positions.size(); ++v) {
        EXPECT_NEAR(Distance(mesh->positions[v], kCentre), v % 4 < 2 ? kRadius : inner, 1e-3F) << "vertex " << v;
    }
    for (std::size_t quad = 0; quad < c.quads; ++quad) {
        // Clockwise means falling angles. In FullRing, quad 3 is expected at -90 - 3 x 45 = -225
        // while atan2 reports 135; the difference of 360 turns into 0.
        EXPECT_NEAR(Turned(OuterAngle(mesh->positions, quad) - (c.firstAngle - float(quad) * c.turn)), 0, 1e-3F)
            << "quad " << quad;
    }
}

// In HalfFilled a full first segment would span -45 to -135, so the first half-width quad covers
// -45 to -90 and points to -67.5. In the fixed cases n steps bound n - 1 quads: 50 percent of 6
// segments gives 350 / 100 = 3 steps and 2 quads, 20 percent gives 1 step and none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleShapeTest,
    ::testing::Values(
        // Full: each quad a segment, the first centred straight below.
        CircleCase{"FullRing", 8, 100, false, false, 10, 8, -90, 45},
        CircleCase{"FullDisc", 8, 100, false, true, 10, 8, -90, 45},
        CircleCase{"FewerThanThreeDrawThree", 2, 100, false, true, 0, 3, -90, 120},
        // Half: each quad spans half a segment, from where the full first segment starts.
        CircleCase{"HalfFilled", 4, 50, false, false, 5, 4, -67.5F, 45},
        CircleCase{"NothingFilled", 8, 0, false, true, 5, 0, 0, 0},
        CircleCase{"PercentAboveAHundredIsFull", 6, 150, false, true, 5, 6, -90, 60},
        CircleCase{"NegativeThicknessIsNone", 6, 100, false, false, -4, 6, -90, 60},
        // Whole segments starting straight above: (percent x (n + 1)) / 100 steps.
        CircleCase{"FixedFull", 6, 100, true, false, 10, 6, 90, 60},
        CircleCase{"FixedHalf", 6, 50, true, true, 10, 2, 90, 60},
        CircleCase{"FixedTooLittleForTwoSteps", 6, 20, true, true, 10, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return info.param.name; });

TEST_F(CircleTest, TextureCoordinatesSpreadOverTheRectangleOrSpanEachFixedQuad) {
    CirclePrimitive& circle = Circle();
    circle.SetSegmentCount(4);
    engine.Frame();
    const auto spread = MeshOf(engine.LastDrawList(), circle.Object());
    ASSERT_TRUE(spread.has_value());
    const auto& vertices = spread->entry->mesh->vertices;
    for (const auto& vertex : vertices) {
        // The rectangle's left edge at x = 150 maps to 0, the centre to 0.5 and x = 250 to 1.
        EXPECT_NEAR(vertex.uv0.x, (vertex.position.x - kCentre.x) / (2 * kRadius) + 0.5F, 1e-5F);
        EXPECT_NEAR(vertex.uv0.y, (vertex.position.y - kCentre.y) / (2 * kRadius) + 0.5F, 1e-5F);
    }
    circle.SetFixedToSegments(true);
    engine.Frame();
    const auto fixed = MeshOf(engine.LastDrawList(), circle.Object());
    ASSERT_TRUE(fixed.has_value());
    const auto& quad = fixed->entry->mesh->vertices;
    EXPECT_EQ(quad[0].uv0, (engine::Vector4{0, 1, 0, 0}));
    EXPECT_EQ(quad[1].uv0, (engine::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(quad[2].uv0, (engine::Vector4{1, 0, 0, 0}));
    // Vertex 7 closes the second quad, so its (0, 0) shows the coordinates starting over there
    // instead of running on round the circle.
    EXPECT_EQ(quad[7].uv0, (engine::Vector4{0, 0, 0, 0}));
}

TEST_F(CircleTest, ASubclassColoursEachSegmentAndOnlyAChangedSettingRedraws) {
    Wheel& wheel = Circle<Wheel>();
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Color green{0, 1, 0, 1};
    wheel.segments = {{red, blue}, {green, red}};
    wheel.SetColor({1, 1, 1, 0.5F});
    wheel.SetSegmentCount(3);
    engine.RunFrames(3);
    // These repeat the values already in force, for the last two the defaults, so the count must
    // still be 1 after four frames.
    wheel.SetSegmentCount(3);
    wheel.SetFillPercent(100);
    wheel.SetThickness(5);
    engine.Frame();
    EXPECT_EQ(wheel.builds, 1);
    const auto mesh = MeshOf(engine.LastDrawList(), wheel.Object());
    ASSERT_TRUE(mesh.has_value());
    ASSERT_EQ(mesh->colors.size(), 12U);
    EXPECT_EQ(mesh->colors[0], red.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[1], red.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[2], blue.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[3], blue.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[4], green.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[6], red.WithAlpha(0.5F));
    EXPECT_EQ(mesh->colors[8], (Color{0, 0, 0, 0}));

    struct Change {
        const char* name;
        void (*apply)(Wheel&);
    };
    const Change changes[] = {
        {"segments", [](Wheel& w) { w.SetSegmentCount(5); }},
        {"percent", [](Wheel& w) { w.SetFillPercent(60); }},
        {"fixed", [](Wheel& w) { w.SetFixedToSegments(true); }},
        {"fill", [](Wheel& w) { w.SetFill(false); }},
        {"thickness", [](Wheel& w) { w.SetThickness(8); }},
        {"colour", [](Wheel& w) { w.SetColor({1, 1, 1, 1}); }},
    };
    // The changes build up on one wheel, so each must differ from the state the earlier ones left.
    // The first frame makes the one rebuild; the second shows that it is not repeated.
    for (const Change& change : changes) {
        const int before = wheel.builds;
        change.apply(wheel);
        engine.Frame();
        engine.Frame();
        EXPECT_EQ(wheel.builds, before + 1) << change.name;
    }
}

}  // namespace
}  // namespace game::toolkit::shapes

/*
 * Checks how two-colour gradients reach the drawn mesh of an image, from the bare matrix
 * arithmetic up to the component that sets a gradient on an image. The scene tests place an image,
 * attach an effect, run a frame and read the result from the last draw list, so a change has to be
 * followed by a frame before its colours can be checked. The matrix tests call static functions
 * directly and need no scene. Expected corner colours rely on the order lower left, upper left,
 * upper right, lower right.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "client_data/values/display_records.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/gradient/gradient_mesh_effect.h"
#include "game/toolkit/gradient/gradient_painter.h"
#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::gradient {
namespace {

using engine::DrawEntry;
using engine::Graphic;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using test_kit::engine::EntriesOf;
using test_kit::engine::MeshOf;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kTolerance = 1e-5F;

// Blends all four channels linearly, alpha included, and does not clamp t: Mix(kRed, kBlue, 1/3)
// is (2/3, 0, 1/3, 1).
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Compares within kTolerance because blended channels such as 1/3 are not exact in float. The
// checks are non-fatal, so one failure reports every channel that is off, each labelled with
// `what`.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, kTolerance) << what;
}

// Gives the scene tests a canvas to draw under. The root is made by a member initializer, so it
// exists by the time the constructor body adds the Canvas to it.
class GradientTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");

    GradientTest() { root.AddComponent<engine::Canvas>(); }

    Image& Place(SceneObject& parent, const std::string& name, Rect place, Color color = kWhite) {
        return test_kit::engine::AddImage(parent, name, color, place);
    }
    // The drawn colours of the object's mesh, in corner order.
    std::vector<Color> Corners(const SceneObject& object) {
        const auto mesh = MeshOf(engine.LastDrawList(), object);
        // No mesh gives an empty list, so callers assert a size of 4 before they index a corner.
        if (!mesh) return {};
        return mesh->colors;
    }
};

// One row of the rotation table. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct RotationCase {
    const char* name;
    Rect rect;
    float rotation;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Color, 4> corners;
};

class GradientRotationTest : public GradientTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(GradientRotationTest, TheCornersTakeTheGradientsColours) {
    const RotationCase& c = GetParam();
    Image& image = Place(root, "Card", c.rect);
    image.AddComponent<GradientEffect>()->SetGradient(VKDGradient(kRed, kBlue, c.rotation));
    engine.Frame();
    const auto mesh = MeshOf(engine.LastDrawList(), image.Object());
    // Fatal, because the lines below dereference the mesh and index its four colours.
    ASSERT_TRUE(mesh.has_value());
    ASSERT_EQ(mesh->colors.size(), 4U);
    EXPECT_EQ(mesh->triangles, 2U);
    // One entry means that the gradient's mesh takes the place of the image's plain rectangle and
    // is not drawn on top of it.
    EXPECT_EQ(EntriesOf(engine.LastDrawList(), image.Object()).size(), 1U);
    for (int corner = 0; corner < 4; ++corner) {
        ExpectColor(mesh->colors[corner], c.corners[corner], "corner " + std::to_string(corner));
    }
}

// A corner's share of the second colour is its distance along the turned axis, divided by the
// rectangle's whole extent on that axis. At 45 degrees on 100 by 50, the extent is in proportion
// to 100 + 50 = 150, so the upper left corner lies at 50/150 = 1/3 and the lower right at 100/150
// = 2/3. On a square both lie at 1/2. 450 degrees is 360 + 90 and must match the 90 degree row.
INSTANTIATE_TEST_SUITE_P(
    Rotations, GradientRotationTest,
    ::testing::Values(
        RotationCase{"LeftToRight", {10, 20, 100, 50}, 0, {kRed, kRed, kBlue, kBlue}},
        RotationCase{"BottomToTop", {10, 20, 100, 50}, 90, {kRed, kBlue, kBlue, kRed}},
        RotationCase{"RightToLeft", {10, 20, 100, 50}, 180, {kBlue, kBlue, kRed, kRed}},
        RotationCase{"DiagonalOfASquare", {10, 20, 60, 60}, 45,
                     {kRed, Mix(kRed, kBlue, 0.5F), kBlue, Mix(kRed, kBlue, 0.5F)}},
        // The far corners still take the two colours; the others lie a third of the way in.
        RotationCase{"DiagonalOfAWideRectangle", {10, 20, 100, 50}, 45,
                     {kRed, Mix(kRed, kBlue, 1.0F / 3), kBlue, Mix(kRed, kBlue, 2.0F / 3)}},
        RotationCase{"AFullTurnMore", {10, 20, 100, 50}, 450, {kRed, kBlue, kBlue, kRed}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

TEST_F(GradientTest, TheGraphicsColourOpacityAndClipApplyAndDisabledIsThePlainImage) {
    SceneObject& viewport = root.CreateChild("Viewport");
    viewport.AddComponent<engine::ClipRect>();
    // The viewport is 50 wide and the image 100, so the clip cuts the image in half. The mesh
    // still keeps its full width and the end colour at its far corners; only the entry's clip
    // narrows what shows.
    test_kit::engine::PlaceAt(viewport, {0, 0, 50, 200});
    viewport.AddComponent<engine::GroupVisibility>()->SetOpacity(0.5F);
    Image& image = Place(viewport, "Card", {0, 0, 100, 50}, Color{0.5F, 1, 1, 0.8F});
    auto* effect = image.AddComponent<GradientEffect>();
    effect->SetColor1(kRed);
    effect->SetColor2(kBlue.WithAlpha(0.5F));
    engine.Frame();
    const std::vector<Color> corners = Corners(image.Object());
    ASSERT_EQ(corners.size(), 4U);
    // Each channel is the image's colour times the gradient's, and alpha also takes the group's
    // opacity. The start is red 0.5 * 1 and alpha 0.8 * 0.5 * 1 = 0.4; the end is blue 1 * 1 and
    // alpha 0.8 * 0.5 * 0.5 = 0.2.
    ExpectColor(corners[Graphic::LOWER_LEFT], {0.5F, 0, 0, 0.4F}, "start");
    ExpectColor(corners[Graphic::UPPER_RIGHT], {0, 0, 1, 0.2F}, "end");
    EXPECT_EQ(MeshOf(engine.LastDrawList(), image.Object())->entry->clip, (Rect{0, 0, 50, 200}));

    // Disabling the effect must bring back a plain RECT entry with the image's own colour, still
    // under the group's opacity: alpha 0.8 * 0.5 = 0.4.
    effect->SetEnabled(false);
    engine.Frame();
    const auto entries = EntriesOf(engine.LastDrawList(), image.Object());
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]->kind, DrawEntry::Kind::RECT);
    EXPECT_EQ(entries[0]->color, (Color{0.5F, 1, 1, 0.4F}));
}

TEST_F(GradientTest, ADataLayerGradientWithAMissingColourGivesWhite) {
    Image& image = Place(root, "Card", {0, 0, 100, 50});
    auto* effect = image.AddComponent<GradientEffect>();
    effect->SetGradient(client_data::values::RotatedGradient(std::nullopt, "0000FF", 90));
    EXPECT_EQ(effect->Color1(), kWhite);
    EXPECT_EQ(effect->Color2(), kBlue);
    EXPECT_FLOAT_EQ(effect->Rotation(), 90);
    // The second gradient replaces the first whole, rotation included: at 0 degrees the lower
    // right corner is at the end, so it shows the white that stands in for the missing colour. Had
    // the 90 stayed, that corner would be red.
    effect->SetGradient(client_data::values::RotatedGradient("FF0000", std::nullopt, 0));
    engine.Frame();
    const std::vector<Color> corners = Corners(image.Object());
    ASSERT_EQ(corners.size(), 4U);
    ExpectColor(corners[Graphic::LOWER_LEFT], kRed, "start");
    ExpectColor(corners[Graphic::LOWER_RIGHT], kWhite, "end");
}

// Notes its hooks and writes the channels a material would read.
class BlendRecorder final : public GradientMeshEffect {
public:
    int loops = 0;
    int vertices = 0;
    Rect lastRect;

protected:
    // Runs before the vertices of the same rebuild. ModifyVertex reads both the rectangle and the
    // matrix kept here, so they have to be set first.
    void BeforeVertexLoop(const Rect& rect) override {
        ++loops;
        lastRect = rect;
        matrix_ = GradientMatrix(rect, 90);
    }
    void ModifyVertex(MeshVertex& vertex) override {
        ++vertices;
        // At 90 degrees the matrix's first coordinate runs up the rectangle. The first two colours
        // belong to its start and the last two to its end, so the lower corners get red and the
        // upper ones blue.
        const Color c = VertexColor(matrix_, kRed, kRed, kBlue, kBlue, {1, 1}, vertex.position);
        vertex.normal = {c.r, c.g, c.b};
        vertex.tangent = {0, 1, 0, 1};
        vertex.uv1 = {(vertex.position.x - lastRect.x) / lastRect.width, 0.25F, 0, 0};
    }

private:
    GradientMatrix2x3 matrix_;
};

TEST_F(GradientTest, HooksRunOncePerRebuildAndOncePerVertexAndTheirChannelsReachTheEntry) {
    Image& image = Place(root, "Card", {10, 20, 100, 50}, kBlue);
    // A centred pivot puts the graphic's own origin in the middle, so a 100 by 50 rectangle starts
    // at (-50, -25) wherever the image is placed.
    image.GetComponent<LayoutRect>()->SetPivot({0.5F, 0.5F});
    auto* recorder = image.AddComponent<BlendRecorder>();
    // Three frames without a change must cost one rebuild: one loop over four vertices.
    engine.RunFrames(3);
    EXPECT_EQ(recorder->loops, 1);
    EXPECT_EQ(recorder->vertices, 4);
    // The rectangle in the graphic's own space, its pivot the origin.
    EXPECT_EQ(recorder->lastRect, (Rect{-50, -25, 100, 50}));

    // Moving the image makes one more rebuild, which takes the totals to 2 loops and 8 vertices.
    image.GetComponent<LayoutRect>()->SetAnchoredPosition({30, 20});
    engine.Frame();
    EXPECT_EQ(recorder->loops, 2);
    EXPECT_EQ(recorder->vertices, 8);

    const auto mesh = MeshOf(engine.LastDrawList(), image.Object());
    ASSERT_TRUE(mesh.has_value());
    const std::vector<MeshVertex>& vertices = mesh->entry->mesh->vertices;
    // Position, colour and first coordinates are kept.
    EXPECT_EQ(mesh->colors, (std::vector<Color>(4, kBlue)));
    EXPECT_EQ(vertices[Graphic::UPPER_RIGHT].uv0, (engine::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(vertices[Graphic::LOWER_LEFT].normal, (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(vertices[Graphic::UPPER_LEFT].normal, (engine::Vector3{0, 0, 1}));
    EXPECT_EQ(vertices[Graphic::UPPER_LEFT].tangent, (engine::Vector4{0, 1, 0, 1}));
    // The lower right corner lies at the full width, so its x is (50 - -50) / 100 = 1.
    EXPECT_EQ(vertices[Graphic::LOWER_RIGHT].uv1, (engine::Vector4{1, 0.25F, 0, 0}));
}

struct MatrixCase {
    const char* name;
    Rect rect;
    float rotation;
    Vector2 position;
    Vector2 expected;
};

TEST(GradientMatrixTest, MapsTheRectangleOntoTheUnitSquareAlongTheTurnedAxes) {
    // The first coordinate runs along the gradient and the second across it, a quarter turn
    // anticlockwise. At 90 degrees on this rectangle, along is (y - 20) / 50 and across is (110 -
    // x) / 100, so (10, 70) maps to (1, 1). Points outside are not clamped: x = 160 gives (160 -
    // 10) / 100 = 1.5. A rectangle without width must give 0 on that axis, not a division by zero.
    const Rect wide{10, 20, 100, 50};
    const std::vector<MatrixCase> cases{
        {"unrotated lower left", wide, 0, {10, 20}, {0, 0}},
        {"unrotated upper right", wide, 0, {110, 70}, {1, 1}},
        {"unrotated centre", wide, 0, {60, 45}, {0.5F, 0.5F}},
        {"upright: along runs up, across runs left", wide, 90, {110, 20}, {0, 0}},
        {"upright upper left", wide, 90, {10, 70}, {1, 1}},
        {"reversed upper left", wide, 180, {10, 70}, {1, 0}},
        {"turned back a quarter", wide, -90, {10, 70}, {0, 0}},
        {"diagonal lower left", {0, 0, 10, 10}, 45, {0, 0}, {0, 0.5F}},
        {"diagonal lower right", {0, 0, 10, 10}, 45, {10, 0}, {0.5F, 0}},
        {"beyond the rectangle", wide, 0, {160, 45}, {1.5F, 0.5F}},
        {"no width", {5, 5, 0, 10}, 0, {5, 15}, {0, 1}},
    };
    for (const MatrixCase& c : cases) {
        const Vector2 at = GradientMeshEffect::GradientMatrix(c.rect, c.rotation) * c.position;
        EXPECT_NEAR(at.x, c.expected.x, kTolerance) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, kTolerance) << c.name;
    }
}

TEST(GradientMatrixTest, VertexColourMixesFourColoursOverTheScaledClampedCoordinates) {
    const Color c0{1, 0, 0, 1};
    const Color c1{0, 1, 0, 1};
    const Color c2{0, 0, 1, 1};
    const Color c3{1, 1, 1, 0};
    // An unrotated 100 by 100 square makes each coordinate the position divided by 100, which
    // keeps the cases below easy to follow.
    const GradientMatrix2x3 matrix = GradientMeshEffect::GradientMatrix({0, 0, 100, 100}, 0);
    struct Case {
        const char* name;
        Vector2 vector;
        Vector2 position;
        Color expected;
    };
    // The coordinates are multiplied by the vector, then clamped to 0..1, then used to blend the
    // four corners. With {2, 1}, (50, 0) becomes (0.5, 0), then (1, 0), which is the lower right
    // colour. (-50, 300) becomes (-0.5, 3) and clamps to (0, 1), the upper left. The centre is the
    // plain average, so alpha is (1 + 1 + 1 + 0) / 4 = 0.75.
    const std::vector<Case> cases{
        {"upper left", {1, 1}, {0, 100}, c0},
        {"lower left", {1, 1}, {0, 0}, c1},
        {"upper right", {1, 1}, {100, 100}, c2},
        {"lower right", {1, 1}, {100, 0}, c3},
        {"centre", {1, 1}, {50, 50}, {0.5F, 0.5F, 0.5F, 0.75F}},
        {"a doubled axis reaches the far colours half-way", {2, 1}, {50, 0}, c3},
        {"outside clamps", {1, 1}, {-50, 300}, c0},
    };
    for (const Case& c : cases) {
        ExpectColor(GradientMeshEffect::VertexColor(matrix, c0, c1, c2, c3, c.vector, c.position), c.expected,
                    c.name);
    }
    // Two colours given top, bottom, top, bottom shade the rectangle from its upper edge down.
    const auto topDown = [&](Vector2 position) {
        return GradientMeshEffect::VertexColor(matrix, kRed, kBlue, kRed, kBlue, {1, 1}, position);
    };
    ExpectColor(topDown({30, 100}), kRed, "upper edge");
    ExpectColor(topDown({80, 0}), kBlue, "lower edge");
    ExpectColor(topDown({0, 25}), Mix(kBlue, kRed, 0.25F), "a quarter up");
}

TEST_F(GradientTest, ThePainterShowsTheGradientUnchangedOnAnOpaqueWhiteImage) {
    // The image starts tinted and half transparent, and its effect starts disabled. The painter
    // has to undo both: the drawn colour is the product of image and gradient, so any tint but
    // opaque white would change the gradient.
    Image& image = Place(root, "Header", {0, 0, 100, 50}, Color{0.2F, 0.3F, 0.4F, 0.5F});
    image.AddComponent<GradientEffect>()->SetEnabled(false);
    auto* painter = image.AddComponent<GradientPainter>();
    const VKDGradient gradient(Color{0.1F, 0.6F, 0.3F, 1}, Color{0.9F, 0.2F, 0.5F, 0.7F}, 0);
    painter->SetGradient(gradient);
    EXPECT_EQ(image.GetColor(), kWhite);
    const auto* effect = image.GetComponent<GradientEffect>();
    EXPECT_TRUE(effect->IsEnabled());
    EXPECT_EQ(effect->Gradient(), gradient);
    engine.Frame();
    const std::vector<Color> corners = Corners(image.Object());
    ASSERT_EQ(corners.size(), 4U);
    ExpectColor(corners[Graphic::LOWER_LEFT], gradient.Color1, "start");
    ExpectColor(corners[Graphic::UPPER_RIGHT], gradient.Color2, "end");

    // Without an effect of its own the image gets one.
    Image& plain = Place(root, "Button", {0, 0, 100, 50}, kRed);
    plain.AddComponent<GradientPainter>()->SetGradient(gradient);
    ASSERT_NE(plain.GetComponent<GradientEffect>(), nullptr);
    EXPECT_EQ(plain.GetComponent<GradientEffect>()->Gradient(), gradient);
}

}  // namespace
}  // namespace game::toolkit::gradient

/*
 * Runs whole frames of a small canvas scene and reads the resulting draw list, to pin down how
 * vertex modifiers and label gradients reach what is drawn. The fixture supplies one canvas root
 * and one call log; a test hangs images or labels under the root and may attach tinting modifiers
 * that write to the log. A change shows only in the list of a later frame, so a check has to come
 * after the frame that follows the change. Expected colours are products of the graphic's colour,
 * the tint or gradient, and the group's opacity, which acts on alpha alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mesh_modifier.h"
#include "engine/widgets/sprite_registry.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/widget_test_colors.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace engine {
namespace {

using test_kit::engine::AddImage;
using test_kit::engine::EntriesOf;
using test_kit::engine::MeshOf;
using test_kit::engine::PlaceAt;
using Texts = std::vector<std::string>;

using test_support::kBlue;
using test_support::kRed;

// Multiplies vertex i by tints[i % 4], writes the extra channels, and notes each call.
class Tinter final : public MeshModifier {
public:
    Tinter(std::string name, std::vector<Color> tints, Texts& calls)
        : name_(std::move(name)), tints_(std::move(tints)), calls_(calls) {}

    void SetTints(std::vector<Color> tints) {
        tints_ = std::move(tints);
        // The mesh is kept between frames, so without this call the image would go on drawing the
        // old tints.
        SetVerticesDirty();
    }
    void ModifyMesh(Mesh& mesh, const Rect& rect) override {
        // An entry is the name, the vertex count and the width cut to an integer: "first 4 80" is
        // one call for a quad 80 units wide.
        calls_.push_back(name_ + " " + std::to_string(mesh.vertices.size()) + " " + std::to_string(int(rect.width)));
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            MeshVertex& vertex = mesh.vertices[i];
            // The index wraps at the list's length, so a single tint serves all four corners. The
            // list must hold at least one tint, because its size is the divisor.
            vertex.color = vertex.color * tints_[i % tints_.size()];
            vertex.normal = {float(i), 1, 2};
            vertex.tangent = {3, 4, 5, 1};
            vertex.uv1 = vertex.uv0;
        }
    }

private:
    std::string name_;
    std::vector<Color> tints_;
    // One log shared by the tinters of a test, so its order is the order of calls across
    // modifiers.
    Texts& calls_;
};

class MeshTest : public test_kit::engine::EngineTest {
public:
    // The scene comes from the base fixture, which is constructed before this member.
    SceneObject& root = scene.CreateObject("Canvas");
    Texts calls;

    MeshTest() { root.AddComponent<Canvas>(); }

    Tinter& Tint(SceneObject& object, std::string name, std::vector<Color> tints) {
        return *object.AddComponent<Tinter>(std::move(name), std::move(tints), calls);
    }
};

TEST_F(MeshTest, AModifiedImageDrawsItsQuadAsAMeshWithOpacityAndClip) {
    SceneObject& viewport = root.CreateChild("Viewport");
    viewport.AddComponent<ClipRect>();
    PlaceAt(viewport, {0, 0, 60, 300});
    viewport.AddComponent<GroupVisibility>()->SetOpacity(0.5F);
    Image& image = AddImage(viewport, "Card", Color{0.5F, 1, 1, 1}, {10, 20, 100, 50});
    // Corners run lower left, upper left, upper right, lower right, so red lands on the lower
    // left. Color{} is opaque white and leaves the last corner's colour as it was.
    Tint(image.Object(), "tint", {kRed, kBlue, Color{1, 1, 1, 0.5F}, Color{}});
    engine.Frame();

    const auto mesh = MeshOf(engine.LastDrawList(), image.Object());
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(EntriesOf(engine.LastDrawList(), image.Object()).size(), 1U);
    EXPECT_EQ(mesh->triangles, 2U);
    EXPECT_EQ(mesh->positions, (std::vector<Vector2>{{10, 20}, {10, 70}, {110, 70}, {110, 20}}));
    // The upper-right corner: image (0.5, 1, 1, 1) times tint (1, 1, 1, 0.5) gives alpha 0.5, and
    // the group's opacity of 0.5 halves it to 0.25.
    EXPECT_EQ(mesh->colors, (std::vector<Color>{{0.5F, 0, 0, 0.5F}, {0, 0, 1, 0.5F}, {0.5F, 1, 1, 0.25F},
                                                {0.5F, 1, 1, 0.5F}}));
    EXPECT_EQ(mesh->entry->rect, (Rect{10, 20, 100, 50}));
    // The clip travels beside the mesh and does not cut it: the corners still reach x = 110
    // although the clip ends at 60.
    EXPECT_EQ(mesh->entry->clip, (Rect{0, 0, 60, 300}));
    const std::vector<MeshVertex>& vertices = mesh->entry->mesh->vertices;
    EXPECT_EQ(vertices[Graphic::UPPER_RIGHT].uv0, (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(vertices[Graphic::LOWER_RIGHT].uv0, (Vector4{1, 0, 0, 0}));
    // The channels a material would read arrive as the modifier wrote them.
    EXPECT_EQ(vertices[Graphic::UPPER_LEFT].normal, (Vector3{1, 1, 2}));
    EXPECT_EQ(vertices[Graphic::UPPER_LEFT].tangent, (Vector4{3, 4, 5, 1}));
    EXPECT_EQ(vertices[Graphic::UPPER_LEFT].uv1, (Vector4{0, 1, 0, 0}));
    EXPECT_FALSE(mesh->entry->image);

    // A sprite textures the mesh; without an enabled modifier the image is plain again.
    auto sprite = std::make_shared<SpriteImage>(SpriteImage{1, 1, {255, 255, 255, 255}});
    SpriteRegistry::Of(engine.Engine()).Add("Card", sprite);
    image.SetSpriteName("Card");
    engine.Frame();
    ASSERT_TRUE(MeshOf(engine.LastDrawList(), image.Object()).has_value());
    EXPECT_EQ(MeshOf(engine.LastDrawList(), image.Object())->entry->image, sprite);
    image.GetComponent<Tinter>()->SetEnabled(false);
    engine.Frame();
    const auto entries = EntriesOf(engine.LastDrawList(), image.Object());
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]->kind, DrawEntry::Kind::IMAGE);
    // The tints are gone with the mesh; the alpha of 0.5 is the group's opacity alone.
    EXPECT_EQ(entries[0]->color, (Color{0.5F, 1, 1, 0.5F}));
    // So it is once the modifier is gone.
    image.GetComponent<Tinter>()->SetEnabled(true);
    engine.Frame();
    ASSERT_TRUE(MeshOf(engine.LastDrawList(), image.Object()).has_value());
    DestroyNow(*image.GetComponent<Tinter>());
    engine.Frame();
    EXPECT_EQ(EntriesOf(engine.LastDrawList(), image.Object())[0]->kind, DrawEntry::Kind::IMAGE);
}

TEST_F(MeshTest, TheMeshIsBuiltAgainOnlyAfterAChange) {
    Image& image = AddImage(root, "Card", kRed, {0, 0, 100, 50});
    Tinter& first = Tint(image.Object(), "first", {Color{}});
    engine.RunFrames(2);
    image.SetColor(kRed);
    engine.Frame();
    // Three frames but one build: the second frame changed nothing, and setting the colour the
    // image already has is not a change.
    EXPECT_EQ(calls, (Texts{"first 4 100"}));

    // What the last frame drew stays as it was.
    const DrawList before = engine.LastDrawList();
    calls.clear();
    image.SetColor(kBlue);
    engine.Frame();
    image.GetComponent<LayoutRect>()->SetSizeDelta({80, 50});
    engine.Frame();
    first.SetTints({Color{1, 1, 1, 0.5F}});
    engine.Frame();
    Tinter& second = Tint(image.Object(), "second", {Color{}});
    engine.Frame();
    second.SetEnabled(false);
    engine.Frame();
    image.SetVerticesDirty();
    engine.Frame();
    engine.Frame();
    // In order: new colour, new width, new tints, second modifier added (both run, in component
    // order), second disabled, image marked dirty. The last frame adds no entry.
    EXPECT_EQ(calls, (Texts{"first 4 100", "first 4 80", "first 4 80", "first 4 80", "second 4 80", "first 4 80",
                            "first 4 80"}));
    EXPECT_EQ(MeshOf(before, image.Object())->colors[0], kRed);
    EXPECT_EQ(MeshOf(engine.LastDrawList(), image.Object())->colors[0], kBlue.WithAlpha(0.5F));

    // Built around the pivot, then placed and scaled as the rectangle is.
    SceneObject& scaled = root.CreateChild("Scaled");
    PlaceAt(scaled, {100, 100, 10, 10}).SetLocalScale({2, 3});
    Image& inner = AddImage(scaled, "Inner", kRed, {1, 2, 4, 5});
    inner.GetComponent<LayoutRect>()->SetPivot({0.5F, 0.5F});
    Tint(inner.Object(), "inner", {Color{}});
    engine.Frame();
    // With the pivot at its centre the 4 by 5 rectangle lies around (1, 2), from (-1, -0.5) to (3,
    // 4.5). Scaling by (2, 3) and moving by (100, 100) gives (98, 98.5) to (106, 113.5).
    EXPECT_EQ(MeshOf(engine.LastDrawList(), inner.Object())->positions,
              (std::vector<Vector2>{{98, 98.5F}, {98, 113.5F}, {106, 113.5F}, {106, 98.5F}}));

    // A mesh with no visible vertex draws nothing.
    first.SetTints({Color{1, 1, 1, 0}});
    engine.Frame();
    EXPECT_TRUE(EntriesOf(engine.LastDrawList(), image.Object()).empty());
}

TEST_F(MeshTest, TextRunsCarryTheLabelsVerticalGradient) {
    SceneObject& object = root.CreateChild("Label");
    object.AddComponent<GroupVisibility>()->SetOpacity(0.5F);
    auto* label = object.AddComponent<TextLabel>();
    label->SetText("a <color=#ffff00>b</color>");
    label->SetColor(Color{1, 1, 1, 0.5F});
    // Setting the colours does not switch the gradient on, which the loop below checks before it
    // is enabled.
    label->SetVertexGradient(kRed, kBlue);
    engine.Frame();
    for (const DrawEntry* entry : EntriesOf(engine.LastDrawList(), object)) EXPECT_FALSE(entry->gradient);

    label->SetVertexGradientEnabled(true);
    engine.Frame();
    const auto entries = EntriesOf(engine.LastDrawList(), object);
    ASSERT_GE(entries.size(), 2U);
    // Alpha is 0.5 from the label times 0.5 from the group.
    EXPECT_EQ(entries.front()->gradient, (VerticalGradient{{1, 0, 0, 0.25F}, {0, 0, 1, 0.25F}}));
    // A run's own colour takes the label's place under the gradient.
    EXPECT_EQ(entries.back()->text, "b");
    // Yellow times red stays red, while yellow times blue is black. The label's alpha still
    // counts, although its colour is replaced.
    EXPECT_EQ(entries.back()->gradient, (VerticalGradient{{1, 0, 0, 0.25F}, {0, 0, 0, 0.25F}}));
    EXPECT_EQ(entries.back()->color, (Color{1, 1, 0, 0.25F}));

    // A copy keeps it.
    SceneObject* copy = Instantiate(object, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<TextLabel>()->IsVertexGradientEnabled());
    EXPECT_EQ(copy->GetComponent<TextLabel>()->VertexGradient(), (VerticalGradient{kRed, kBlue}));
}

}  // namespace
}  // namespace engine

/*
 * Builds small widget trees under a canvas, runs a frame and checks the draw list the backend
 * kept: its order, colours, clips, rectangles and sprites. The fixture gives every scene test a
 * canvas with a blue background, which is why "Background" comes first in the expected names.
 * Changes to the tree show up in the list only after the next engine.Frame(). The last test calls
 * ToPixels directly and needs no engine.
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
#include "engine/widgets/sprite_registry.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/widget_test_colors.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;
using test_kit::engine::ColorOf;
using test_kit::engine::EntryAt;
using test_kit::engine::TextsDrawn;

using test_support::kBlue;
using test_support::kRed;

class DrawListTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");

    DrawListTest() {
        root.AddComponent<Canvas>();
        Fill(root, "Background", kBlue).SetAnchors({0, 0}, {1, 1});
    }

    // A child with a filled image of `color`, placed at (x, y) with `size`.
    LayoutRect& Fill(SceneObject& parent, const std::string& name, Color color, Rect place = {0, 0, 100, 100}) {
        // Adding the Image wakes it, and Graphic::OnWake gives the object its LayoutRect, so the
        // lookup below can be dereferenced. With anchors and pivot at (0, 0), the place is the
        // offset from the parent's lower-left corner.
        SceneObject& object = parent.CreateChild(name);
        object.AddComponent<Image>()->SetColor(color);
        LayoutRect& rect = *object.GetComponent<LayoutRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({place.x, place.y});
        rect.SetSizeDelta({place.width, place.height});
        return rect;
    }
    Texts ObjectsDrawn() const {
        Texts names;
        for (const DrawEntry& entry : engine.LastDrawList().entries) names.push_back(entry.object->Name());
        return names;
    }
};

TEST_F(DrawListTest, PaintersOrderParentsBeforeChildrenSiblingsInOrder) {
    SceneObject& panel = Fill(root, "Panel", kRed).Object();
    Fill(panel, "A", kRed);
    // "Group" has no graphic and so gives no entry, yet its child still draws between A and C.
    Fill(panel.CreateChild("Group"), "B", kRed);
    Fill(panel, "C", kRed);
    Fill(root, "Top", kRed);
    engine.Frame();
    EXPECT_EQ(ObjectsDrawn(), (Texts{"Background", "Panel", "A", "B", "C", "Top"}));
    // The red images share the default 100 x 100 square, so at (50, 50) the last one drawn wins;
    // (200, 300) lies outside that square and finds the background.
    EXPECT_EQ(EntryAt(engine.LastDrawList(), {50, 50})->object->Name(), "Top");
    EXPECT_EQ(EntryAt(engine.LastDrawList(), {200, 300})->object->Name(), "Background");
}

TEST_F(DrawListTest, ACanvasOfAHigherSortOrderDrawsAboveLaterScenes) {
    // An overlay on the base scene, then a scene loaded over it.
    SceneObject& overlay = scene.CreateObject("Overlay");
    Canvas& overlayCanvas = *overlay.AddComponent<Canvas>();
    Fill(overlay, "Front", kRed);
    // The callback fills the scene when it is loaded. Its canvas keeps the default sort order, so
    // at first the loading order alone puts "Screen" above "Front".
    engine.Engine().RegisterScene("Screen", [this](Scene& screen) {
        SceneObject& screenRoot = screen.CreateObject("ScreenRoot");
        screenRoot.AddComponent<Canvas>();
        Fill(screenRoot, "Screen", kBlue);
    });
    engine.Engine().LoadSceneAdditive("Screen");
    engine.Frame();
    EXPECT_EQ(ObjectsDrawn(), (Texts{"Background", "Front", "Screen"}));

    // Order 10 beats the default of the other two canvases, so "Front" moves last although its
    // scene was loaded first.
    overlayCanvas.SetSortOrder(10);
    engine.Frame();
    EXPECT_EQ(ObjectsDrawn(), (Texts{"Background", "Screen", "Front"}));
    // A disabled canvas counts as 0 again.
    overlayCanvas.SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(ObjectsDrawn(), (Texts{"Background", "Front", "Screen"}));
}

TEST_F(DrawListTest, GroupOpacityIsMultipliedIntoTheColours) {
    SceneObject& panel = Fill(root, "Panel", kRed).Object();
    panel.AddComponent<GroupVisibility>()->SetOpacity(0.5F);
    SceneObject& inner = Fill(panel, "Inner", kRed.WithAlpha(0.5F)).Object();
    inner.AddComponent<GroupVisibility>()->SetOpacity(0.5F);
    engine.Frame();
    // The panel gets 1 * 0.5. The inner image multiplies its own alpha 0.5 by both groups: 0.5 *
    // 0.5 * 0.5 = 0.125. These are powers of two, so comparing the floats exactly works.
    EXPECT_EQ(ColorOf(engine.LastDrawList(), panel), kRed.WithAlpha(0.5F));
    EXPECT_EQ(ColorOf(engine.LastDrawList(), inner), kRed.WithAlpha(0.125F));
}

// The objects leave the drawing path at different points: the inactive one and the faded one, with
// its child, in Visit before any graphic is asked; the disabled image at the check of the graphic;
// the transparent one in DrawContext::Add; and the one with an unknown sprite in Image itself.
TEST_F(DrawListTest, HiddenFadedAndDisabledDrawNothing) {
    Fill(root, "Inactive", kRed).Object().SetActive(false);
    SceneObject& faded = Fill(root, "Faded", kRed).Object();
    faded.AddComponent<GroupVisibility>()->SetOpacity(0);
    Fill(faded, "UnderFaded", kRed);
    Fill(root, "Disabled", kRed).Object().GetComponent<Image>()->SetEnabled(false);
    Fill(root, "Transparent", kRed.WithAlpha(0));
    Fill(root, "UnknownSprite", kRed).Object().GetComponent<Image>()->SetSpriteName("Missing");
    engine.Frame();
    EXPECT_EQ(ObjectsDrawn(), (Texts{"Background"}));
}

TEST_F(DrawListTest, MaskedChildCarriesTheMasksRectangle) {
    SceneObject& viewport = Fill(root, "Viewport", kBlue, {10, 20, 100, 50}).Object();
    viewport.AddComponent<ClipRect>();
    SceneObject& content = Fill(viewport, "Content", kRed, {0, 0, 100, 300}).Object();
    SceneObject& inner = Fill(content, "Inner", kRed, {0, 0, 50, 50}).Object();
    inner.AddComponent<ClipRect>();
    SceneObject& deep = Fill(inner, "Deep", kRed, {25, 25, 50, 50}).Object();
    engine.Frame();
    const auto& entries = engine.LastDrawList().entries;
    // The background is a sibling of the viewport, not below it, so no mask reaches it.
    EXPECT_FALSE(entries[0].clip.has_value());
    const auto clipOf = [&](const SceneObject& object) {
        return test_kit::engine::EntriesOf(engine.LastDrawList(), object)[0]->clip;
    };
    EXPECT_EQ(clipOf(content), (Rect{10, 20, 100, 50}));
    // "Inner" covers (10, 20) to (60, 70) in world space, wholly inside the viewport, so the
    // common part is its own rectangle. "Deep" starts at (35, 45) and reaches beyond it, but keeps
    // its full rectangle and carries the clip separately.
    EXPECT_EQ(clipOf(deep), (Rect{10, 20, 50, 50}));
    // Drawn outside the mask is not drawn there.
    EXPECT_EQ(EntryAt(engine.LastDrawList(), {50, 200})->object->Name(), "Background");
}

TEST_F(DrawListTest, ImagesAndTextsCarryWhatTheBackendNeeds) {
    auto sprite = std::make_shared<SpriteImage>(SpriteImage{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}});
    SpriteRegistry::Of(engine.Engine()).Add("Coin", sprite);
    LayoutRect& picture = Fill(root, "Picture", Color{}, {0, 0, 40, 20});
    picture.Object().GetComponent<Image>()->SetSpriteName("Coin");
    SceneObject& labelObject = root.CreateChild("Label");
    auto* label = labelObject.AddComponent<TextLabel>();
    // Gives four runs: bold "Hi", a plain space, a coloured "5" and the inline sprite. The entries
    // below are indexed in that order.
    label->SetText("<b>Hi</b> <color=#f04040>5</color><sprite name=\"Coin\">");
    label->SetFontSize(20);
    label->SetColor(kBlue.WithAlpha(0.5F));
    LayoutRect& rect = *labelObject.GetComponent<LayoutRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 100});
    rect.SetSizeDelta({200, 100});
    engine.Frame();
    const DrawList& list = engine.LastDrawList();
    EXPECT_EQ(TextsDrawn(list), (Texts{"Hi", " ", "5"}));
    const auto entries = test_kit::engine::EntriesOf(list, labelObject);
    ASSERT_EQ(entries.size(), 4U);
    EXPECT_TRUE(entries[0]->font.bold);
    // The label's top edge is at 100 + 100 = 200 and the line is 24 high, hence y 176. The two
    // letters are 10 wide each.
    EXPECT_EQ(entries[0]->rect, (Rect{100, 176, 20, 24}));  // top-left aligned
    // The tag replaces red, green and blue, while the alpha 0.5 still comes from the label's
    // colour.
    EXPECT_EQ(entries[2]->color, (Color{240.0F / 255, 64.0F / 255, 64.0F / 255, 0.5F}));
    EXPECT_EQ(entries[3]->kind, DrawEntry::Kind::SPRITE);
    // Three characters of 10 come before it, so x is 140. The 20 high sprite sits in the middle of
    // the 24 high line, 2 above its bottom.
    EXPECT_EQ(entries[3]->rect, (Rect{140, 178, 20, 20}));
    EXPECT_EQ(entries[3]->image, sprite);
    const auto pictureEntries = test_kit::engine::EntriesOf(list, picture.Object());
    EXPECT_EQ(pictureEntries[0]->kind, DrawEntry::Kind::IMAGE);
    EXPECT_EQ(pictureEntries[0]->image, sprite);
    EXPECT_EQ(pictureEntries[0]->spriteName, "Coin");
}

TEST_F(DrawListTest, LargerOutputScalesThePixelsNotTheCanvas) {
    // Twice the default 360 x 640 output, so the scale is 2 while world rectangles stay as they
    // were.
    engine.Backend().SetOutputSize({720, 1280});
    LayoutRect& box = Fill(root, "Box", kRed, {10.2F, 20, 100, 50});
    engine.Frame();
    const DrawEntry& entry = *test_kit::engine::EntriesOf(engine.LastDrawList(), box.Object())[0];
    EXPECT_EQ(entry.rect, (Rect{10.2F, 20, 100, 50}));
    EXPECT_FLOAT_EQ(entry.pixelScale, 2);
    // The left edge 20.4 rounds to 20 and the right edge 220.4 to 220. The top is 1280 - 70 * 2 =
    // 1140.
    EXPECT_EQ(ToPixels(entry.rect, entry.pixelScale, 1280), (PixelRect{20, 1140, 200, 100}));
    EXPECT_EQ(root.GetComponent<LayoutRect>()->WorldRect(), (Rect{0, 0, 360, 640}));
    engine.Backend().SetOutputSize({1080, 2400});
    engine.Frame();
    // The width gives a scale of 1080 / 360 = 3, and the taller output makes the canvas 2400 / 3 =
    // 800 units high.
    EXPECT_EQ(root.GetComponent<LayoutRect>()->WorldRect(), (Rect{0, 0, 360, 800}));
}

TEST(PixelRectTest, EdgesRoundSoNeighboursMeet) {
    // The edges are 20.8 and 220.8 across, 1138.8 and 1238.8 down; each rounds up, so the size
    // stays 200 x 100.
    EXPECT_EQ(ToPixels({10.4F, 20.6F, 100, 50}, 2, 1280), (PixelRect{21, 1139, 200, 100}));
    const PixelRect left = ToPixels({0, 0, 10.3F, 10}, 1, 100);
    const PixelRect right = ToPixels({10.3F, 0, 10.3F, 10}, 1, 100);
    // Both rectangles round the shared edge 10.3 to 10, which leaves neither a gap nor an overlap.
    EXPECT_EQ(left.x + left.width, right.x);
}

}  // namespace
}  // namespace engine

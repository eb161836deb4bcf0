/*
 * Builds the loading screen's object tree in code and hands its widgets to the controller that
 * drives them. The root is created inactive, the bar and the two text lines are laid out as strips
 * anchored to the canvas's lower edge, and the controller then receives handles to them together
 * with the tip keys. Activating the root comes last, because that wakes the controller, which must
 * find its settings in place.
 */
#include "game/screens/account/loader/loader_scene.h"

#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/loader/loader_data_controller.h"

namespace game::screens::account::loader {
namespace {

using engine::LayoutRect;
using engine::SceneObject;

constexpr float kMargin = 24.0F;
constexpr float kBarHeight = 16.0F;
constexpr float kBarBottom = 96.0F;
constexpr float kTextFontSize = 14.0F;
constexpr float kTipFontSize = 16.0F;

// A full-width strip `height` high whose lower edge is `bottom` above the
// canvas's lower edge.
LayoutRect& Strip(SceneObject& parent, std::string name, float bottom, float height) {
    // The strip stretches with its parent and stays kMargin clear of both sides: on a canvas 1080
    // wide the size delta of -48 gives 1032. The pivot on the lower edge makes `bottom` the
    // distance to that edge, whatever the height.
    LayoutRect& rect = LayoutRect::On(parent.CreateChild(std::move(name)));
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    rect.SetPivot({0.5F, 0.0F});
    rect.SetSizeDelta({-2.0F * kMargin, height});
    rect.SetAnchoredPosition({0.0F, bottom});
    return rect;
}

engine::TextLabel& AddText(LayoutRect& rect, float fontSize) {
    auto& text = *rect.Object().AddComponent<engine::TextLabel>();
    text.SetFontSize(fontSize);
    // With rich text off, markup characters in a tip show as plain characters.
    text.SetRichText(false);
    text.SetWrapping(true);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

}  // namespace

void BuildLoaderScene(engine::Scene& scene, std::vector<std::string> tipTerms) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(root).SetSizeDelta({0.0F, 0.0F});

    LayoutRect& barRect = Strip(root, "LoadingBar", kBarBottom, kBarHeight);
    barRect.Object().AddComponent<engine::Image>()->SetColor({0.15F, 0.15F, 0.2F, 1.0F});
    LayoutRect& fill = LayoutRect::On(barRect.Object().CreateChild("Fill"));
    // The fill starts with no width at the bar's left edge and takes the bar's full height; the
    // slider gets it as its fill rect below.
    fill.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    fill.SetSizeDelta({0.0F, 0.0F});
    fill.Object().AddComponent<engine::Image>()->SetColor({0.24F, 0.79F, 0.49F, 1.0F});
    auto& bar = *barRect.Object().AddComponent<engine::Slider>();
    bar.SetFillRect(&fill);
    bar.SetMinValue(0.0F);
    bar.SetMaxValue(100.0F);
    bar.SetWholeNumbers(true);

    // The line ends where the bar begins: its lower edge is 96 - 28 = 68 and its height 28, so its
    // top is at 96. The tip starts one margin above the bar, at 96 + 16 + 24 = 136.
    engine::TextLabel& loadingText = AddText(Strip(root, "LoadingText", kBarBottom - 2.0F * kTextFontSize,
                                                   2.0F * kTextFontSize), kTextFontSize);
    engine::TextLabel& tipText =
        AddText(Strip(root, "LoaderTip", kBarBottom + kBarHeight + kMargin, 4.0F * kTipFontSize), kTipFontSize);

    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    sceneRoot.loadStallsTransition = false;
    auto& controller = *root.AddComponent<LoaderDataController>();
    controller.loadingText = engine::Handle<engine::TextLabel>(loadingText);
    controller.loadingBarSlider = engine::Handle<engine::Slider>(bar);
    controller.loaderTipText = engine::Handle<engine::TextLabel>(tipText);
    controller.loaderTipsLocalizedStrings = std::move(tipTerms);
    root.SetActive(true);
}

}  // namespace game::screens::account::loader

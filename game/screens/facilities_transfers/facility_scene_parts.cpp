/*
 * Builds the pieces of the facility scenes in code, each helper creating a child object, laying it
 * out and returning the part its caller has to wire up. AddPart is the base: texts, images,
 * sliders and timers are all placed by it and then get their component. A popup starts with
 * AddPopupRoot, then AddPopupPanel, and the caller activates the root once its own wiring is done.
 */
#include "game/screens/facilities_transfers/facility_scene_parts.h"

#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"

namespace game::screens::facilities_transfers {
namespace {

constexpr float kFontSize = 16.0F;

}  // namespace

engine::SceneObject& AddPopupRoot(engine::Scene& scene, int sortOrder) {
    engine::SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    return root;
}

engine::SceneObject& AddPopupPanel(engine::SceneObject& root, float width, float height) {
    // Default anchors run from 0 to 1 on both axes, so the black image at 60 percent opacity
    // covers the whole root.
    AddImage(root, "Background", {}).SetColor({0.0F, 0.0F, 0.0F, 0.6F});
    engine::SceneObject& panel = root.CreateChild("Panel");
    engine::LayoutRect& rect = engine::LayoutRect::On(panel);
    // Both anchors are the same centre point and span nothing, so the size delta below is the
    // panel's full size.
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetSizeDelta({width, height});
    panel.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});
    return panel;
}

engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name, Anchors anchors) {
    engine::SceneObject& part = parent.CreateChild(std::move(name));
    engine::LayoutRect& rect = engine::LayoutRect::On(part);
    rect.SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    // With no extra size the part is exactly the span of its anchors: from 0.25 to 0.75 of a
    // parent 320 wide gives 160.
    rect.SetSizeDelta({0.0F, 0.0F});
    return part;
}

engine::TextLabel& AddText(engine::SceneObject& parent, std::string name, Anchors anchors) {
    auto& text = *AddPart(parent, std::move(name), anchors).AddComponent<engine::TextLabel>();
    text.SetFontSize(kFontSize);
    text.SetWrapping(true);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    // Texts and images take no hits, so a press on one that lies over a button is not caught by
    // it.
    text.SetHitTarget(false);
    return text;
}

engine::Image& AddImage(engine::SceneObject& parent, std::string name, Anchors anchors) {
    auto& image = *AddPart(parent, std::move(name), anchors).AddComponent<engine::Image>();
    image.SetHitTarget(false);
    return image;
}

engine::Slider& AddSlider(engine::SceneObject& parent, std::string name, Anchors anchors) {
    engine::SceneObject& object = AddPart(parent, std::move(name), anchors);
    auto& slider = *object.AddComponent<engine::Slider>();
    // The fill is an ordinary image stretched over the slider's object; the slider needs its
    // layout rect to size it by value.
    slider.SetFillRect(&engine::LayoutRect::On(AddImage(object, "Fill", {}).Object()));
    return slider;
}

toolkit::timer_display::TimerDisplay& AddTimerText(engine::SceneObject& parent, std::string name, Anchors anchors) {
    auto& timer = *AddText(parent, std::move(name), anchors).Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    // The display and the label sit on the same object, but the display still has to be given the
    // label it writes to.
    timer.TextElement = *timer.Object().GetComponent<engine::TextLabel>();
    return timer;
}

void AddPopupCloseButton(engine::SceneObject& panel) {
    auto& close = *toolkit::buttons::BuildGenericRoundedButton(panel, "CloseButton", "X");
    engine::LayoutRect::On(close.Object()).SetAnchors({0.88F, 0.94F}, {1.0F, 1.0F});
    // Captures nothing and looks the transition manager up at the press, so the callback cannot
    // hold on to an object that is gone.
    close.buttonCallback.Add([] {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
}

// Splits its area in two, the timer in the upper half and the button in the lower, over a
// background that fills both. The returned view holds handles to all of them, which its owner uses
// to set it up.
views::facilities::UpgradeButtonWithTimer& AddUpgradeButtonWithTimer(engine::SceneObject& parent, std::string name,
                                                                      Anchors anchors) {
    engine::SceneObject& object = AddPart(parent, std::move(name), anchors);
    auto& container = *object.AddComponent<views::facilities::UpgradeButtonWithTimer>();
    container.background = AddImage(object, "Background", {});
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(object, "Button", "");
    engine::LayoutRect::On(button.Object()).SetAnchors({0.0F, 0.0F}, {1.0F, 0.5F});
    container.button = button;
    // The label is looked up by its name inside the built button; if there is none, buttonText
    // stays unset.
    if (engine::SceneObject* label = button.Object().FindChild("Label")) {
        container.buttonText = *label->GetComponent<engine::TextLabel>();
    }
    container.gradient = *button.Object().AddComponent<toolkit::gradient::GradientEffect>();
    container.timer = AddTimerText(object, "Timer", {0.0F, 0.5F, 1.0F, 1.0F});
    return container;
}

}  // namespace game::screens::facilities_transfers

/*
 * Builds the popup's object tree in code and gives the GenericPopupDataController handles to the
 * parts it works with. Construction runs from top to bottom: background, panel, header, content,
 * footer, then the hidden templates, which come last because the pools need both a template and
 * the finished content column. The root stays inactive throughout and is switched on in the final
 * step, so a field the controller reads on waking has to be set before that. Two helpers give rows
 * their height and labels their common look.
 */
#include "game/screens/account/generic_popup/generic_popup_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/generic_popup/generic_popup_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_painter.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/spacer/spacer.h"

namespace game::screens::account::generic_popup {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using toolkit::pools::ChildHierarchyModifier;
using toolkit::pools::ObjectPool;

// Header and footer have fixed heights, so of the panel's 440 the content column gets 440 - 96 -
// 72 = 272, before any spacing between the rows.
constexpr float kPanelWidth = 320.0F;
constexpr float kPanelHeight = 440.0F;
constexpr float kHeaderHeight = 96.0F;
constexpr float kFooterHeight = 72.0F;
constexpr float kButtonHeight = 48.0F;
constexpr float kPadding = 16.0F;
constexpr float kTitleFontSize = 22.0F;
constexpr float kTextFontSize = 18.0F;

// Minimum and preferred height are set to the same value so a stack has no smaller size to fall
// back to. The component is returned so that a caller can go on setting it, as the content row
// does.
engine::LayoutSize& Height(SceneObject& object, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
    return size;
}

// The title and the text template share this setup, so a change here alters both; they differ in
// font size and in the title's weight.
engine::TextLabel& Text(SceneObject& object, float fontSize) {
    auto& text = *object.AddComponent<engine::TextLabel>();
    text.SetFontSize(fontSize);
    text.SetWrapping(true);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

}  // namespace

void BuildGenericPopupScene(engine::Scene& scene, std::size_t buttonCount) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(GENERIC_POPUP_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    sceneRoot.keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<GenericPopupDataController>();
    // The same 18 the text template is built with; keep the two equal so pooled labels start at
    // the controller's default.
    controller.defaultFontSize = kTextFontSize;

    SceneObject& background = root.CreateChild("BackgroundButton");
    LayoutRect::On(background).FillParent();
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});
    controller.backgroundButton = Handle<engine::Button>(*background.AddComponent<engine::Button>());

    SceneObject& panel = root.CreateChild("Panel");
    LayoutRect& panelRect = LayoutRect::On(panel);
    // Both anchors sit on the centre, so the size delta is the panel's whole size, 320 by 440,
    // whatever the screen measures.
    panelRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    panelRect.SetSizeDelta({kPanelWidth, kPanelHeight});
    panel.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 1.0F});
    auto& column = *panel.AddComponent<engine::VerticalStack>();
    column.SetExpandsChildWidth(true);

    SceneObject& header = panel.CreateChild("Header");
    Height(header, kHeaderHeight);
    header.AddComponent<engine::Image>();
    controller.topGradient = Handle<toolkit::gradient::GradientPainter>(
        *header.AddComponent<toolkit::gradient::GradientPainter>());
    SceneObject& topContentRoot = header.CreateChild("TopContentRoot");
    LayoutRect::On(topContentRoot).FillParent();
    controller.header = Handle<SceneObject>(header);
    controller.topContentRoot = Handle<SceneObject>(topContentRoot);

    SceneObject& content = panel.CreateChild("Content");
    // Asks for no height of its own and takes what the header and footer leave over.
    Height(content, 0.0F).SetFlexibleHeight(1.0F);
    auto& entries = *content.AddComponent<engine::VerticalStack>();
    entries.SetPadding({kPadding, kPadding, kPadding, kPadding});
    entries.SetSpacing(8.0F);
    entries.SetExpandsChildWidth(true);
    controller.content = Handle<SceneObject>(content);
    SceneObject& title = content.CreateChild("TitleText");
    controller.titleText = Handle<engine::TextLabel>(Text(title, kTitleFontSize));
    title.GetComponent<engine::TextLabel>()->SetFontWeight(700);
    SceneObject& over = content.CreateChild("BackgroundContentOverrideButton");
    // Left out of the column's layout, the button can cover the whole content area instead of
    // taking a row beneath the title.
    over.AddComponent<engine::LayoutSize>()->SetIgnoreLayout(true);
    LayoutRect::On(over).FillParent();
    // Clear: it only catches the taps on the content.
    over.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    controller.backgroundContentOverrideButton = Handle<engine::Button>(*over.AddComponent<engine::Button>());
    over.SetActive(false);

    SceneObject& footer = panel.CreateChild("Footer");
    Height(footer, kFooterHeight);
    auto& row = *footer.AddComponent<engine::HorizontalStack>();
    // The 12 above and below leave 72 - 12 - 12 = 48, exactly kButtonHeight. Change these
    // together.
    row.SetPadding({kPadding, kPadding, 12.0F, 12.0F});
    row.SetSpacing(8.0F);
    row.SetExpandsChildWidth(true);
    // The row spreads the widths but leaves heights alone, which is why each button below sets its
    // own height and a width of 0.
    row.SetControlsChildHeight(false);
    for (std::size_t index = 0; index < buttonCount; ++index) {
        toolkit::buttons::PressReleasableAnimatedButton* button =
            toolkit::buttons::BuildGenericRoundedButton(footer, "Button" + std::to_string(index), "");
        LayoutRect::On(button->Object()).SetSizeDelta({0.0F, kButtonHeight});
        button->Object().AddComponent<toolkit::gradient::GradientPainter>();
        // Handles are added in index order, so buttons[i] is the object named "Button" + i. A
        // count of 0 leaves the list and the footer empty.
        controller.buttons.emplace_back(*button);
    }
    controller.footer = Handle<SceneObject>(footer);

    // The pools' templates, never shown themselves.
    SceneObject& templates = panel.CreateChild("Templates");
    templates.AddComponent<engine::LayoutSize>()->SetIgnoreLayout(true);
    // Switching off the parent hides all three templates while their own active flags stay
    // untouched.
    templates.SetActive(false);
    SceneObject& textTemplate = templates.CreateChild("TextTemplate");
    Text(textTemplate, kTextFontSize);
    SceneObject& spacerTemplate = templates.CreateChild("SpacerTemplate");
    spacerTemplate.AddComponent<toolkit::spacer::Spacer>();
    SceneObject& holderTemplate = templates.CreateChild("TemplateHolder");
    holderTemplate.AddComponent<engine::VerticalStack>()->SetExpandsChildWidth(true);
    controller.TextContentObjectPool = ObjectPool(&textTemplate, &content, 0, ChildHierarchyModifier::ORDERED);
    controller.SpacerContentObjectPool = ObjectPool(&spacerTemplate, &content, 0, ChildHierarchyModifier::ORDERED);
    controller.TemplateContentObjectPool = ObjectPool(&holderTemplate, &content, 0, ChildHierarchyModifier::ORDERED);

    root.SetActive(true);
}

}  // namespace game::screens::account::generic_popup

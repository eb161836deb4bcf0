/*
 * Builds the popup's objects in code and hands the controller a handle to each part it drives. The
 * root is switched off first and on again as the last step, so components and handles added in
 * between are in place before the controller runs. The five card views and the pack front share
 * one spot in the content, so they rely on the controller to show no more than one at a time.
 * Texts and the slider's range are left open here, because they depend on the item.
 */
#include "game/screens/rewards_shop_inventory/item_viewer_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/item_viewer_data_controller.h"
#include "game/screens/rewards_shop_inventory/reward_scene_parts.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/popups/popup_dialog.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/cards/card_templates.h"
#include "game/views/packs/pack_templates.h"

namespace game::screens::rewards {

namespace {

using engine::LayoutRect;
using engine::SceneObject;
using scene_parts::Filled;
using scene_parts::Placed;
using views::cards::InventoryCardBase;
using views::cards::TemplateType;

// A large card view of `kind`, centred in the upper part of the content.
engine::Handle<InventoryCardBase> CardView(SceneObject& content, const std::string& name, InventoryCardType kind) {
    InventoryCardBase* view = views::cards::BuildCardTemplate(content, name, kind, TemplateType::LARGE);
    // A null view turns into an empty handle, so the controller's field for this card stays unset.
    if (view == nullptr) return {};
    LayoutRect& rect = LayoutRect::On(view->Object());
    // With both anchors on the centre point the view keeps its own size instead of stretching with
    // the content, and the position below is an offset from that centre.
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetAnchoredPosition({0.0F, 60.0F});
    return *view;
}

}  // namespace

void BuildItemViewerScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(ITEM_VIEWER_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<ItemViewerDataController>();
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    auto& dialog = *root.AddComponent<shell::popups::PopupDialog>();
    dialog.panel = panel;

    SceneObject& background = Filled(root, "BackgroundButton");
    // Black at 60 percent opacity. The image and the button sit on the same object, so the dimmed
    // area is also the area that takes the tap.
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});
    dialog.backgroundButton = *background.AddComponent<engine::Button>();

    SceneObject& content = Placed(root, "Content", 0.0F, 0.0F, 360.0F, 640.0F);

    views::packs::CardPackFront& front = views::packs::BuildCardPackFront(content, "cardPackFront");
    LayoutRect& frontRect = LayoutRect::On(front.Object());
    frontRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    frontRect.SetAnchoredPosition({0.0F, 60.0F});
    controller.cardPackFront = front;

    // The booster view is built from the energy template but also serves morale and healing cards.
    // Pack, currency, player and coin items get no card view.
    controller.boosterCard = CardView(content, "boosterCard", InventoryCardType::ENERGY);
    controller.trainingCard = CardView(content, "trainingCard", InventoryCardType::TRAINING);
    controller.matchCard = CardView(content, "matchCard", InventoryCardType::MATCH);
    controller.specialAbilityAssignCard =
        CardView(content, "specialAbilityAssignCard", InventoryCardType::SPECIALABILITYASSIGN);
    controller.specialAbilityUpgradeCard =
        CardView(content, "specialAbilityUpgradeCard", InventoryCardType::SPECIALABILITYUPGRADE);

    SceneObject& roles = Placed(content, "RoleExplanationContainer", 0.0F, -170.0F, 320.0F, 48.0F);
    SceneObject& rolesTextObject = Filled(roles, "Text");
    auto& rolesText = *rolesTextObject.AddComponent<engine::TextLabel>();
    rolesText.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    auto& rolesTerm = *rolesTextObject.AddComponent<shell::localization::LocalizedTermText>();
    // The term component writes the translated text into this label, so no text is set directly.
    rolesTerm.label = rolesText;
    rolesTerm.term = ROLE_EXPLANATION_TERM;
    controller.RoleExplanationContainer = roles;

    SceneObject& sell = Placed(content, "sellCardContainer", 0.0F, -220.0F, 280.0F, 24.0F);
    SceneObject& sliderObject = Filled(sell, "sellCardSlider");
    sliderObject.AddComponent<engine::Image>()->SetColor({0.2F, 0.2F, 0.2F, 1.0F});
    auto& slider = *sliderObject.AddComponent<engine::Slider>();
    SceneObject& fill = Filled(sliderObject, "Fill");
    fill.AddComponent<engine::Image>()->SetColor({0.239F, 0.792F, 0.486F, 1.0F});
    slider.SetFillRect(&LayoutRect::On(fill));
    // Keeps the value a card count: on a range of 1 to 4, a point 60 percent along is 2.8 and
    // becomes 3.
    slider.SetWholeNumbers(true);
    controller.sellCardSlider = slider;
    controller.sellCardContainer = sell;

    toolkit::buttons::PressReleasableAnimatedButton* button =
        toolkit::buttons::BuildGenericRoundedButton(content, "sellButton", "");
    LayoutRect& buttonRect = LayoutRect::On(button->Object());
    // Both anchors lie on the middle of the bottom edge, so the size delta below is the button's
    // full size, 220 by 56.
    buttonRect.SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});
    buttonRect.SetAnchoredPosition({0.0F, 40.0F});
    buttonRect.SetSizeDelta({220.0F, 56.0F});
    controller.sellButton = *button;
    // Found by name: if the button's child were called anything else, sellText would stay unset
    // and nothing here would report it.
    if (SceneObject* label = button->Object().FindChild("Label")) {
        controller.sellText = *label->GetComponent<engine::TextLabel>();
    }
    root.SetActive(true);
}

}  // namespace game::screens::rewards

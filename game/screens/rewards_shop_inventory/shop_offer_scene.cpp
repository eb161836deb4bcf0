/*
 * Builds the special offer popup in code and wires its parts into the data controller on the root.
 * The root stays inactive while the children are created and the controller's references are
 * filled in, and activating it is the last step, so the controller starts with a complete set. Two
 * small helpers position children by fractions of their parent and create the price labels.
 */
#include "game/screens/rewards_shop_inventory/shop_offer_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/shop_offer_data_controller.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/shop/shop_offer_ui_background.h"
#include "game/views/shop/shop_templates.h"

namespace game::screens::rewards {

namespace {

using engine::LayoutRect;
using engine::SceneObject;

// With the size delta and position at zero the anchors alone decide the rectangle. Anchors of
// {0.1, 0.05} and {0.9, 0.95}, for example, cover 80% of the parent's width and 90% of its height
// at whatever size the screen has.
LayoutRect& Place(SceneObject& object, engine::Vector2 min, engine::Vector2 max) {
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    rect.SetAnchoredPosition({0.0F, 0.0F});
    return rect;
}

engine::TextLabel& Text(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, min, max);
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(28.0F);
    // Price labels take no presses, so they cannot block a control they overlap.
    label.SetHitTarget(false);
    return label;
}

}  // namespace

void BuildShopOfferScene(engine::Scene& scene) {
    using Controller = ShopOfferDataController;
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(SHOP_OFFER_POPUP_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    root.AddComponent<shell::popups::PopupPanel>();
    auto& controller = *root.AddComponent<Controller>();

    SceneObject& dim = root.CreateChild("Background");
    LayoutRect::On(dim).FillParent();
    dim.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});

    SceneObject& background = root.CreateChild("OfferBackground");
    Place(background, {0.1F, 0.05F}, {0.9F, 0.95F});
    background.AddComponent<engine::Image>();
    controller.shopOfferUIBackground = *background.AddComponent<views::shop::ShopOfferUIBackground>();

    views::shop::ShopListOffer& offer = views::shop::BuildShopListOffer(root, "ShopListOffer");
    Place(offer.Object(), {0.15F, 0.2F}, {0.85F, 0.9F});
    controller.shopListOffer = offer;
    // This is the label inside the offer view's own button, not a new one, so text the controller
    // writes here appears on that button.
    controller.buyButtonText = offer.buyButtonText;

    controller.previousPriceText = Text(root, "PreviousPriceText", {0.15F, 0.13F}, {0.85F, 0.18F});
    controller.currentPriceText = Text(root, "CurrentPriceText", {0.15F, 0.07F}, {0.85F, 0.13F});

    auto& close = *toolkit::buttons::BuildGenericRoundedButton(root, "CloseButton", "X");
    Place(close.Object(), {0.82F, 0.9F}, {0.9F, 0.95F});
    // A button without an image leaves closeButtonImage unset.
    if (auto* image = close.Object().GetComponent<engine::Image>()) controller.closeButtonImage = *image;
    // The callback holds a handle rather than a reference, so a press that arrives after the
    // controller is gone finds null and does nothing.
    close.buttonCallback.Add([self = engine::Handle<Controller>(controller)] {
        if (Controller* live = self.Get()) live->CloseButtonClicked();
    });

    root.SetActive(true);
}

}  // namespace game::screens::rewards

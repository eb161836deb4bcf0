#include "game/views/shop/shop_templates.h"

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/template_parts.h"
#include "game/views/packs/pack_templates.h"

namespace game::views::shop {
namespace {

using cards::AddImage;
using cards::AddText;
using cards::Part;
using engine::SceneObject;
using engine::Vector2;

// Inactive while it is built, so its views wake with every field set.
SceneObject& Root(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& root = parent.CreateChild(name);
    root.SetActive(false);
    engine::LayoutRect::On(root).SetSizeDelta(size);
    return root;
}

struct BuyParts {
    engine::Handle<ShopBuyButton> button;
    engine::Handle<toolkit::styling::ButtonStyler> styler;
    engine::Handle<engine::TextLabel> text;
};

BuyParts AddBuyButton(SceneObject& root) {
    ShopBuyButton& button = *toolkit::buttons::BuildGenericRoundedButton(root, "buyButton", "");
    SceneObject& object = button.Object();
    engine::LayoutRect::On(object).SetSizeDelta({160.0F, 48.0F});
    auto& styler = *object.AddComponent<toolkit::styling::ButtonStyler>();
    engine::TextLabel* label = object.FindChild("Label")->GetComponent<engine::TextLabel>();
    styler.textGraphics = {engine::Handle<engine::Graphic>(*label)};
    if (button.background.Get() != nullptr) styler.backgroundGraphics = {button.background};
    if (engine::Button* engineButton = object.GetComponent<engine::Button>()) styler.button = *engineButton;
    return BuyParts{button, styler, *label};
}

}  // namespace

ShopGroup& BuildShopGroup(SceneObject& parent, const std::string& name, SceneObject& slotTemplate,
                          int preInitiatedObjects) {
    SceneObject& root = Root(parent, name, {900.0F, 400.0F});
    auto& group = *root.AddComponent<ShopGroup>();
    group.backgroundGradient = *AddImage(root, "backgroundGradient", {0.0F, 0.0F}, {1.0F, 1.0F})
                                    .Object()
                                    .AddComponent<toolkit::gradient::GradientEffect>();
    SceneObject& list = Part(root, "shopListRoot", {0.0F, 0.0F}, {1.0F, 1.0F});
    group.shopListRoot = list;
    SceneObject& lock = AddImage(list, "lockObject", {0.0F, 0.0F}, {1.0F, 1.0F}).Object();
    lock.SetActive(false);
    group.lockObject = lock;
    slotTemplate.SetActive(false);
    group.shopListItemTemplate = slotTemplate;
    group.preInitiatedObjects = preInitiatedObjects;
    root.SetActive(true);
    return group;
}

ShopListCardBox& BuildShopListCardBox(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300.0F, 420.0F});
    root.AddComponent<engine::LayoutSize>();
    auto& item = *root.AddComponent<ShopListCardBox>();
    item.nameText = AddText(root, "nameText", {0.05F, 0.85F}, {0.95F, 0.98F}, 24.0F);
    item.cardBox = packs::BuildCardBoxVariant(root, "cardBox");
    const BuyParts buy = AddBuyButton(root);
    item.buyButton = buy.button;
    item.buyButtonStyler = buy.styler;
    item.buyButtonText = buy.text;
    root.SetActive(true);
    return item;
}

ShopListCurrency& BuildShopListCurrency(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {240.0F, 320.0F});
    root.AddComponent<engine::LayoutSize>();
    auto& item = *root.AddComponent<ShopListCurrency>();
    item.iconImage = AddImage(root, "iconImage", {0.15F, 0.35F}, {0.85F, 0.9F});
    item.currencyReward = AddText(root, "currencyReward", {0.05F, 0.2F}, {0.95F, 0.33F}, 24.0F);
    const BuyParts buy = AddBuyButton(root);
    item.buyButton = buy.button;
    item.buyButtonStyler = buy.styler;
    item.buyButtonText = buy.text;
    root.SetActive(true);
    return item;
}

ShopListDaily& BuildShopListDaily(SceneObject& parent, const std::string& name, bool withTimer) {
    SceneObject& root = Root(parent, name, {240.0F, 360.0F});
    root.AddComponent<engine::LayoutSize>();
    auto& item = *root.AddComponent<ShopListDaily>();
    SceneObject& cardsRoot = Part(root, "cards", {0.05F, 0.25F}, {0.95F, 0.9F});
    using cards::InventoryCardType;
    using cards::TemplateType;
    item.boosterCard = *cards::BuildCardTemplate(cardsRoot, "boosterCard", InventoryCardType::ENERGY, TemplateType::SMALL);
    item.matchCard = *cards::BuildCardTemplate(cardsRoot, "matchCard", InventoryCardType::MATCH, TemplateType::SMALL);
    item.trainingCard =
        *cards::BuildCardTemplate(cardsRoot, "trainingCard", InventoryCardType::TRAINING, TemplateType::SMALL);
    item.specialAbilityAssignCard = *cards::BuildCardTemplate(cardsRoot, "specialAbilityAssignCard",
                                                              InventoryCardType::SPECIALABILITYASSIGN, TemplateType::SMALL);
    item.specialAbilityUpgradeCard = *cards::BuildCardTemplate(
        cardsRoot, "specialAbilityUpgradeCard", InventoryCardType::SPECIALABILITYUPGRADE, TemplateType::SMALL);
    item.packCard = packs::BuildCardPackFront(cardsRoot, "packCard");
    if (withTimer) {
        SceneObject& timer = Part(root, "timerDisplay", {0.05F, 0.9F}, {0.95F, 1.0F});
        auto& display = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
        display.TextElement = AddText(timer, "timerText", {0.0F, 0.0F}, {1.0F, 1.0F}, 18.0F);
        item.timerDisplay = display;
    }
    const BuyParts buy = AddBuyButton(root);
    item.buyButton = buy.button;
    item.buyButtonStyler = buy.styler;
    item.buyButtonText = buy.text;
    SceneObject& ad = AddImage(root, "adObject", {0.3F, 0.02F}, {0.7F, 0.18F}).Object();
    ad.SetActive(false);
    item.adObject = ad;
    root.SetActive(true);
    return item;
}

TalvikProduct& BuildTalvikProduct(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300.0F, 360.0F});
    auto& product = *root.AddComponent<TalvikProduct>();
    product.image = AddImage(root, "image", {0.05F, 0.3F}, {0.95F, 0.95F});
    product.title = AddText(root, "title", {0.05F, 0.18F}, {0.95F, 0.3F}, 22.0F);
    product.button = *toolkit::buttons::BuildGenericRoundedButton(root, "button", "");
    root.SetActive(true);
    return product;
}

}  // namespace game::views::shop

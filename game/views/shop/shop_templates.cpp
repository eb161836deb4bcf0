/*
 * Assembles the shop's widgets in code as trees of scene objects and wires the handles their view
 * components read. Each public builder follows one path: Root makes an inactive object, the view
 * component is added, child parts are created and stored in its fields, and the final
 * SetActive(true) lets it wake fully wired. The list items and the offer share AddBuyButton, which
 * returns its pieces in a BuyParts for copying into the view. Parts are placed by two corners
 * given as fractions of their parent, so they scale with the size passed to Root. The builders
 * fill in no shop data.
 */
#include "game/views/shop/shop_templates.h"

#include "engine/layout/canvas.h"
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
    // The object is switched off before the caller adds a component, which is what delays waking.
    // The caller must therefore end with SetActive(true); a builder that returned without it would
    // leave its view hidden and never woken.
    SceneObject& root = parent.CreateChild(name);
    root.SetActive(false);
    engine::LayoutRect::On(root).SetSizeDelta(size);
    return root;
}

// Carries the results of AddBuyButton to the calling builder, which copies them into its view's
// buyButton, buyButtonStyler and buyButtonText. It holds handles only; the objects belong to the
// scene.
struct BuyParts {
    engine::Handle<ShopBuyButton> button;
    engine::Handle<toolkit::styling::ButtonStyler> styler;
    engine::Handle<engine::TextLabel> text;
};

// Call it while `root` is still inactive: the styler's lists are filled after AddComponent, and
// under an active root it would wake before they are set.
BuyParts AddBuyButton(SceneObject& root) {
    ShopBuyButton& button = *toolkit::buttons::BuildGenericRoundedButton(root, "buyButton", "");
    SceneObject& object = button.Object();
    engine::LayoutRect::On(object).SetSizeDelta({160.0F, 48.0F});
    auto& styler = *object.AddComponent<toolkit::styling::ButtonStyler>();
    // The lookup depends on the rounded button having a text child named exactly "Label". Renaming
    // that child in the button's builder breaks every item that has a buy button.
    engine::TextLabel* label = object.FindChild("Label")->GetComponent<engine::TextLabel>();
    // The styler works on graphics in general, so the label is wrapped in a handle of its base
    // type.
    styler.textGraphics = {engine::Handle<engine::Graphic>(*label)};
    // Background and engine button are optional: when either is absent, the styler's field keeps
    // its initial value and the rest of the wiring still holds.
    if (button.background.Get() != nullptr) styler.backgroundGraphics = {button.background};
    if (engine::Button* engineButton = object.GetComponent<engine::Button>()) styler.button = *engineButton;
    return BuyParts{button, styler, *label};
}

}  // namespace

// `slotTemplate` is changed by this call: it is switched off and stays off after the return. The
// group only stores a handle to it and does not move it under its own root, so the template has to
// stay in the scene for as long as slots are copied from it.
ShopGroup& BuildShopGroup(SceneObject& parent, const std::string& name, SceneObject& slotTemplate,
                          int preInitiatedObjects) {
    SceneObject& root = Root(parent, name, {900.0F, 400.0F});
    auto& group = *root.AddComponent<ShopGroup>();
    // The gradient effect sits on the same object as the image. That object is created before the
    // list, so it precedes the slots among the root's children.
    group.backgroundGradient = *AddImage(root, "backgroundGradient", {0.0F, 0.0F}, {1.0F, 1.0F})
                                    .Object()
                                    .AddComponent<toolkit::gradient::GradientEffect>();
    SceneObject& list = Part(root, "shopListRoot", {0.0F, 0.0F}, {1.0F, 1.0F});
    group.shopListRoot = list;
    // The lock is a child of the list root and not of the group's root, so it shares the slots'
    // parent and is found at "shopListRoot/lockObject". Code that walks the list root's children
    // meets it among the slots.
    SceneObject& lock = AddImage(list, "lockObject", {0.0F, 0.0F}, {1.0F, 1.0F}).Object();
    lock.SetActive(false);
    group.lockObject = lock;
    slotTemplate.SetActive(false);
    group.shopListItemTemplate = slotTemplate;
    // Set before the root is activated, like the template above, so both are already in place when
    // the group wakes.
    group.preInitiatedObjects = preInitiatedObjects;
    root.SetActive(true);
    return group;
}

// The box fills the item's "cardBox" child through the packs builder, while the name and the buy
// button are direct children of the root.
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

// Icon and reward text occupy separate bands: the text ends at 0.33 of the height and the icon
// starts at 0.35, which leaves 0.02 * 320 = 6.4 units between them.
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
    // The card widgets share this area instead of the whole item. With the 240 by 360 root it
    // measures 0.9 * 240 = 216 by 0.65 * 360 = 234 units.
    SceneObject& cardsRoot = Part(root, "cards", {0.05F, 0.25F}, {0.95F, 0.9F});
    using cards::InventoryCardType;
    using cards::TemplateType;
    // One widget is built for each kind of content the item can hold, all under the same parent.
    // This builder switches none of them off, so choosing which one is seen is left to the code
    // that sets up the item.
    item.boosterCard = *cards::BuildCardTemplate(cardsRoot, "boosterCard", InventoryCardType::ENERGY, TemplateType::SMALL);
    item.matchCard = *cards::BuildCardTemplate(cardsRoot, "matchCard", InventoryCardType::MATCH, TemplateType::SMALL);
    item.trainingCard =
        *cards::BuildCardTemplate(cardsRoot, "trainingCard", InventoryCardType::TRAINING, TemplateType::SMALL);
    item.specialAbilityAssignCard = *cards::BuildCardTemplate(cardsRoot, "specialAbilityAssignCard",
                                                              InventoryCardType::SPECIALABILITYASSIGN, TemplateType::SMALL);
    item.specialAbilityUpgradeCard = *cards::BuildCardTemplate(
        cardsRoot, "specialAbilityUpgradeCard", InventoryCardType::SPECIALABILITYUPGRADE, TemplateType::SMALL);
    item.packCard = packs::BuildCardPackFront(cardsRoot, "packCard");
    // Without a timer neither the "timerDisplay" object nor its text exists and the item's handle
    // is left as it was, so code using a daily item must allow for an empty timerDisplay.
    if (withTimer) {
        SceneObject& timer = Part(root, "timerDisplay", {0.05F, 0.9F}, {0.95F, 1.0F});
        auto& display = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
        // The text hangs below the timer object and fills it, so hiding the timer hides its text
        // as well.
        display.TextElement = AddText(timer, "timerText", {0.0F, 0.0F}, {1.0F, 1.0F}, 18.0F);
        item.timerDisplay = display;
    }
    const BuyParts buy = AddBuyButton(root);
    item.buyButton = buy.button;
    item.buyButtonStyler = buy.styler;
    item.buyButtonText = buy.text;
    SceneObject& ad = AddImage(root, "adObject", {0.3F, 0.02F}, {0.7F, 0.18F}).Object();
    // Starts hidden; the view reaches it through the handle, which stays usable while the object
    // is inactive.
    ad.SetActive(false);
    item.adObject = ad;
    root.SetActive(true);
    return item;
}

// Unlike the list items, the product takes its button straight from the button builder: it gets no
// ButtonStyler, no separate label handle and not the 160 by 48 size that AddBuyButton sets.
TalvikProduct& BuildTalvikProduct(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300.0F, 360.0F});
    auto& product = *root.AddComponent<TalvikProduct>();
    product.image = AddImage(root, "image", {0.05F, 0.3F}, {0.95F, 0.95F});
    product.title = AddText(root, "title", {0.05F, 0.18F}, {0.95F, 0.3F}, 22.0F);
    product.button = *toolkit::buttons::BuildGenericRoundedButton(root, "button", "");
    root.SetActive(true);
    return product;
}

namespace {

// Starts from Part, not Root, so it does not switch itself off. It relies on the caller's root
// being inactive, as in BuildShopListOffer, to keep the container and emblem from waking before
// their fields are set.
ShopOfferSpecialPlayerContainer& BuildSpecialPlayerContainer(SceneObject& parent, const char* name) {
    SceneObject& root = Part(parent, name, {0.1F, 0.3F}, {0.9F, 0.9F});
    auto& container = *root.AddComponent<ShopOfferSpecialPlayerContainer>();
    SceneObject& emblemObject = Part(root, "playerEmblem", {0.2F, 0.4F}, {0.8F, 1.0F});
    auto& emblem = *emblemObject.AddComponent<player::PlayerEmblem>();
    // The emblem has a "nameText" of its own, at "playerEmblem/nameText"; the container's lies
    // directly under its root. A search by name alone could hit either one.
    emblem.nameText = AddText(emblemObject, "nameText", {0.0F, 0.0F}, {1.0F, 0.15F}, 18.0F);
    container.playerEmblem = emblem;
    container.nameText = AddText(root, "nameText", {0.0F, 0.3F}, {1.0F, 0.4F}, 24.0F);
    container.currentSkillValueText = AddText(root, "currentSkillValueText", {0.0F, 0.2F}, {0.5F, 0.3F}, 20.0F);
    container.potentialSkillValueText = AddText(root, "potentialSkillValueText", {0.5F, 0.2F}, {1.0F, 0.3F}, 20.0F);
    container.nationalityText = AddText(root, "nationalityText", {0.0F, 0.1F}, {0.3F, 0.2F}, 18.0F);
    container.ageText = AddText(root, "ageText", {0.3F, 0.1F}, {0.6F, 0.2F}, 18.0F);
    container.positionsText = AddText(root, "positionsText", {0.6F, 0.1F}, {1.0F, 0.2F}, 18.0F);
    // The field is a list, here with a single gradient. It covers the same band as the two skill
    // values, 0.2 to 0.3 of the height.
    container.skillTierGradients = {cards::AddGradient(root, "skillTierGradient", {0.0F, 0.2F}, {1.0F, 0.3F})};
    // The list keeps creation order, so index 0 is "rainbow1" and index 1 is "rainbow2". Both
    // start hidden and fill the container.
    for (const char* rainbow : {"rainbow1", "rainbow2"}) {
        SceneObject& object = AddImage(root, rainbow, {0.0F, 0.0F}, {1.0F, 1.0F}).Object();
        object.SetActive(false);
        container.rainbowGradients.emplace_back(object);
    }
    return container;
}

}  // namespace

ShopListOffer& BuildShopListOffer(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {600.0F, 800.0F});
    root.AddComponent<engine::LayoutSize>();
    auto& offer = *root.AddComponent<ShopListOffer>();
    offer.canvas = *root.AddComponent<engine::Canvas>();
    offer.uniqueBackground = AddImage(root, "uniqueBackground", {0.0F, 0.0F}, {1.0F, 1.0F});
    // The pack graphic and the two player containers below are given the same rectangle, 0.8 * 600
    // = 480 by 0.6 * 800 = 480 units. They are alternatives in one place, and none is hidden here,
    // so set-up has to pick which to show.
    offer.packOfferGraphic = Part(root, "packOfferGraphic", {0.1F, 0.3F}, {0.9F, 0.9F});
    // The handle was filled on the line before, so it can be dereferenced without a check. The box
    // becomes a child of the graphic and is shown or hidden along with it.
    offer.cardBox = packs::BuildCardBoxVariant(*offer.packOfferGraphic.Get(), "cardBox");
    // Both containers get identical parts, the name texts included; only the object's name
    // differs.
    offer.playerCard = BuildSpecialPlayerContainer(root, "playerCard");
    offer.namelessPlayerCard = BuildSpecialPlayerContainer(root, "namelessPlayerCard");
    offer.offerNameText = AddText(root, "offerNameText", {0.05F, 0.92F}, {0.95F, 0.98F}, 30.0F);
    offer.offerTypeText = AddText(root, "offerTypeText", {0.05F, 0.88F}, {0.95F, 0.92F}, 18.0F);
    offer.offerDescriptionText = AddText(root, "offerDescriptionText", {0.05F, 0.25F}, {0.95F, 0.3F}, 18.0F);
    SceneObject& currency = Part(root, "currencyRoot", {0.05F, 0.18F}, {0.95F, 0.25F});
    offer.currencyRoot = currency;
    // Cash takes the left half of the currency row and coins the right. Each amount is nested in
    // its container, so hiding a container removes its amount too, but the other half does not
    // widen to fill the gap.
    offer.cashContainer = Part(currency, "cashContainer", {0.0F, 0.0F}, {0.5F, 1.0F});
    offer.cashAmount = AddText(*offer.cashContainer.Get(), "cashAmount", {0.0F, 0.0F}, {1.0F, 1.0F}, 20.0F);
    offer.coinContainer = Part(currency, "coinContainer", {0.5F, 0.0F}, {1.0F, 1.0F});
    offer.coinAmount = AddText(*offer.coinContainer.Get(), "coinAmount", {0.0F, 0.0F}, {1.0F, 1.0F}, 20.0F);
    SceneObject& content = Part(root, "packContent", {0.05F, 0.1F}, {0.95F, 0.18F});
    offer.packContent = content;
    // packContent, cardContainer and cardRoot are nested and the inner two fill their parent, so a
    // card under cardRoot is visible only while all three are active.
    offer.cardContainer = Part(content, "cardContainer", {0.0F, 0.0F}, {1.0F, 1.0F});
    offer.cardRoot = Part(*offer.cardContainer.Get(), "cardRoot", {0.0F, 0.0F}, {1.0F, 1.0F});
    SceneObject& timer = Part(root, "timerDisplay", {0.6F, 0.84F}, {0.95F, 0.88F});
    auto& display = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
    display.TextElement = AddText(timer, "timerText", {0.0F, 0.0F}, {1.0F, 1.0F}, 18.0F);
    auto& timerStyler = *timer.AddComponent<toolkit::styling::TimerStyler>();
    // The styler must refer to the same label the display writes to, hence the handle is taken
    // from TextElement.
    timerStyler.textGraphics = {engine::Handle<engine::Graphic>(*display.TextElement.Get())};
    offer.timerDisplay = display;
    SceneObject& best = AddImage(root, "bestValue", {0.7F, 0.9F}, {1.0F, 1.0F}).Object();
    best.SetActive(false);
    offer.bestValue = best;
    // Created before the buy button, so it stands earlier among the root's children; keep that
    // order when adding parts.
    offer.anywhereButton = *toolkit::buttons::BuildGenericRoundedButton(root, "anywhereButton", "");
    const BuyParts buy = AddBuyButton(root);
    offer.buyButton = buy.button;
    offer.buyButtonStyler = buy.styler;
    offer.buyButtonText = buy.text;
    root.SetActive(true);
    return offer;
}

ShopOfferPlayerContainer& BuildShopOfferPlayerContainer(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300.0F, 400.0F});
    auto& container = *root.AddComponent<ShopOfferPlayerContainer>();
    container.potentialHeaderText = AddText(root, "potentialHeaderText", {0.5F, 0.3F}, {1.0F, 0.4F}, 16.0F);
    container.potentialSkillValueText = AddText(root, "potentialSkillValueText", {0.5F, 0.2F}, {1.0F, 0.3F}, 20.0F);
    container.currentSkillValueText = AddText(root, "currentSkillValueText", {0.0F, 0.2F}, {0.5F, 0.3F}, 20.0F);
    container.jersey = *Part(root, "jersey", {0.2F, 0.4F}, {0.8F, 1.0F}).AddComponent<team::TeamJersey>();
    // Nationality and positions are placed relative to this strip, not the root. The strip is 300
    // by 0.2 * 400 = 80 units, so the nationality text gets 0.4 * 300 = 120 units of width and
    // positions the other 180.
    SceneObject& info = Part(root, "infoContainer", {0.0F, 0.0F}, {1.0F, 0.2F});
    container.infoContainer = info;
    container.nationalityText = AddText(info, "nationalityText", {0.0F, 0.0F}, {0.4F, 1.0F}, 18.0F);
    container.positionsText = AddText(info, "positionsText", {0.4F, 0.0F}, {1.0F, 1.0F}, 18.0F);
    root.SetActive(true);
    return container;
}

}  // namespace game::views::shop

/*
 * Assembles the object trees of the pack views in code. Each builder creates an inactive root,
 * adds the view and its parts, stores the parts in the view's fields and activates the root as its
 * last step. Taps reach a view through the root's button, whose listener holds a handle to the
 * view. The builders only lay out and wire; the views fill in texts, sprites and colours later
 * from pack data.
 */
#include "game/views/packs/pack_templates.h"

#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/gu_object.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/template_parts.h"

namespace game::views::packs {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;
using cards::AddGradient;
using cards::AddImage;
using cards::AddText;
using cards::Part;
using toolkit::basics::UiEventExtensions;

// The root of a template, inactive while it is built so that its views
// wake and enable with every field set.
SceneObject& Root(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& root = parent.CreateChild(name);
    // This has to come before the first component is added, and each builder must end with
    // SetActive(true), or its view stays inactive.
    root.SetActive(false);
    engine::LayoutRect::On(root).SetSizeDelta(size);
    return root;
}

// A background that catches the root's clicks and the root's button.
engine::Button& AddClickArea(SceneObject& root) {
    // The callers add this area before their other parts, so it comes first among the root's
    // children.
    AddImage(root, "clickArea", {0.0F, 0.0F}, {1.0F, 1.0F}).SetHitTarget(true);
    return *root.AddComponent<engine::Button>();
}

// Adds what both opening cards share and leaves the root inactive, so that the caller can add its
// own parts before activating it. The animator must sit on the root itself, because CardAnimator
// looks for it on the card's own object.
template <class Card>
Card& BuildFlipCard(SceneObject& root) {
    root.AddComponent<engine::Animator>();
    engine::Button& button = AddClickArea(root);
    Card& card = *root.AddComponent<Card>();
    // The handle is resolved at each tap, so a tap that arrives after the card is gone does
    // nothing. A player card's own OnClick runs here, with its fade gate; the returned flag is not
    // needed.
    UiEventExtensions::RefreshListener(button.OnClick(), [self = engine::Handle<Card>(card)] {
        if (Card* view = self.Get()) view->OnClick();
    });
    return card;
}

}  // namespace

CardPackFront& BuildCardPackFront(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {400.0F, 560.0F});
    // This animator belongs to the front as a whole and is not stored in a field. The fan has a
    // separate one on previewRoot, so opening or closing the fan leaves this one alone.
    root.AddComponent<engine::Animator>();
    auto& front = *root.AddComponent<CardPackFront>();
    front.frontGradient = AddGradient(root, "frontGradient", {0.0F, 0.0F}, {1.0F, 1.0F});
    front.gridOverlayImage = AddImage(root, "gridOverlayImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    // The shadow has the icon's size, 0.6 by 0.4, but is shifted by 0.02 on both axes: x starts at
    // 0.22 instead of 0.2, y at 0.38 instead of 0.4. Move both together to keep the offset.
    front.iconShadowImage = AddImage(root, "iconShadowImage", {0.22F, 0.38F}, {0.82F, 0.78F});
    Image& icon = AddImage(root, "iconImage", {0.2F, 0.4F}, {0.8F, 0.8F});
    front.iconImage = icon;
    // The effect goes on the icon's own object, not on a child, so that it works on the icon
    // image.
    front.iconGradient = *icon.Object().AddComponent<GradientEffect>();
    // The field keeps the scene object instead of the image, because the icon is switched through
    // its active state.
    front.talvikIcon = AddImage(root, "talvikIcon", {0.35F, 0.45F}, {0.65F, 0.75F}).Object();
    front.bannerImage = AddImage(root, "bannerImage", {0.0F, 0.82F}, {1.0F, 0.92F});
    front.bannerSprites = BANNER_SPRITES;
    front.nameText = AddText(root, "nameText", {0.05F, 0.28F}, {0.95F, 0.38F}, 30.0F);
    front.descriptionText = AddText(root, "descriptionText", {0.05F, 0.18F}, {0.95F, 0.28F}, 18.0F);
    front.cardAmountText = AddText(root, "cardAmountText", {0.75F, 0.88F}, {0.97F, 0.98F}, 24.0F);
    front.cardAmountLocalizedText = AddText(root, "cardAmountLocalizedText", {0.05F, 0.1F}, {0.95F, 0.18F}, 18.0F);
    front.previewContentText = AddText(root, "previewContentText", {0.05F, 0.02F}, {0.95F, 0.1F}, 16.0F);
    // This part starts empty; setting up a design puts the preview cards under it and replaces
    // those of the design before.
    SceneObject& previews = Part(root, "previewRoot", {0.1F, 0.4F}, {0.9F, 0.9F});
    front.previewRoot = previews;
    front.fanAnimator = *previews.AddComponent<engine::Animator>();
    SceneObject& open = Part(root, "openButton", {0.3F, -0.1F}, {0.7F, 0.0F});
    open.AddComponent<Image>();
    // No listener is attached here, so the button does nothing until one is added.
    front.openButton = *open.AddComponent<engine::Button>();
    // Activation enables the front, which opens the fan and sets its flag on fanAnimator, so that
    // field must be filled by now.
    root.SetActive(true);
    return front;
}

PackOpeningCard& BuildPackOpeningCard(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {360.0F, 500.0F});
    auto& card = BuildFlipCard<PackOpeningCard>(root);
    root.SetActive(true);
    return card;
}

PackOpeningPlayerCard& BuildPackOpeningPlayerCard(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {360.0F, 500.0F});
    auto& card = BuildFlipCard<PackOpeningPlayerCard>(root);
    SceneObject& front = Part(root, "cardFront", {0.0F, 0.0F}, {1.0F, 1.0F});
    // The front starts invisible and stays so until a tap runs the fade on the same object.
    front.AddComponent<engine::GroupVisibility>()->SetOpacity(0.0F);
    AddImage(front, "frontImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& fade = *front.AddComponent<toolkit::animation::VKDFade>();
    // This is what opens the card's gate. Without it finishedFade_ would stay false, and each tap
    // would run the fade again without ever flipping the card.
    fade.OnAnimationFinished().Add([self = engine::Handle<PackOpeningPlayerCard>(card)] {
        if (PackOpeningPlayerCard* view = self.Get()) view->FrontFinishedFading();
    });
    // OnClick starts the fade through this field; left empty, the gate could not be opened by
    // tapping.
    card.cardFront = fade;
    root.SetActive(true);
    return card;
}

LoginRewardItem& BuildLoginRewardItem(SceneObject& parent, const std::string& name, cards::TemplateType cardSize) {
    SceneObject& root = Root(parent, name, {200.0F, 300.0F});
    auto& item = *root.AddComponent<LoginRewardItem>();
    item.groupAlpha = *root.AddComponent<engine::GroupVisibility>();
    item.cardButton = AddClickArea(root);
    // The four card views are built up front under one part, and the item's setup chooses which of
    // them shows.
    SceneObject& cardsRoot = Part(root, "cards", {0.05F, 0.2F}, {0.95F, 0.9F});
    // The ENERGY template serves for boosters in general: the item also shows a healing booster in
    // this view.
    item.boosterCard = *cards::BuildCardTemplate(cardsRoot, "boosterCard", cards::InventoryCardType::ENERGY, cardSize);
    item.matchCard = *cards::BuildCardTemplate(cardsRoot, "matchCard", cards::InventoryCardType::MATCH, cardSize);
    item.trainingCard = *cards::BuildCardTemplate(cardsRoot, "trainingCard", cards::InventoryCardType::TRAINING, cardSize);
    // The field needs the concrete currency type, so this relies on the CURRENCY template's view
    // being a CurrencyInventoryCard for the given cardSize.
    item.currencyCard = *dynamic_cast<cards::CurrencyInventoryCard*>(
        cards::BuildCardTemplate(cardsRoot, "currencyCard", cards::InventoryCardType::CURRENCY, cardSize));
    item.dayText = AddText(root, "dayText", {0.05F, 0.02F}, {0.95F, 0.18F}, 20.0F);
    // The claim button takes the same strip as the day text, 0.02 to 0.18 in height. They do not
    // clash, because the filter below lists them under different states.
    SceneObject& claim = Part(root, "claimButton", {0.1F, 0.02F}, {0.9F, 0.18F});
    claim.AddComponent<Image>();
    item.claimButton = claim;
    SceneObject& claimed = AddImage(root, "claimedCheck", {0.6F, 0.75F}, {0.95F, 0.98F}).Object();
    SceneObject& highlight = AddImage(root, "claimableHighlight", {0.0F, 0.0F}, {1.0F, 1.0F}).Object();
    auto& filter = *root.AddComponent<DailyLoginRewardFilter>();
    // Each row pairs an object with the states that show it. CLAIMED gives the check and the day
    // text, CLAIMABLE the highlight and the claim button, UPCOMING the day text alone. A new state
    // has to be added to the rows that should show in it.
    filter.elements = {{claimed, {DailyLoginRewardState::CLAIMED}},
                       {highlight, {DailyLoginRewardState::CLAIMABLE}},
                       {claim, {DailyLoginRewardState::CLAIMABLE}},
                       {item.dayText.Get()->Object(), {DailyLoginRewardState::CLAIMED, DailyLoginRewardState::UPCOMING}}};
    item.stateFilter = filter;
    root.SetActive(true);
    return item;
}

CardBox& BuildCardBox(SceneObject& parent, const std::string& name, bool withPop,
                      const std::vector<std::string>& bannerImages) {
    SceneObject& root = Root(parent, name, {300.0F, 300.0F});
    auto& box = *root.AddComponent<CardBox>();
    box.guObject = *root.AddComponent<shell::components::GUObject>();
    engine::Button& button = AddClickArea(root);
    UiEventExtensions::RefreshListener(button.OnClick(), [self = engine::Handle<CardBox>(box)] {
        if (CardBox* view = self.Get()) view->BoxClicked();
    });
    // The gradient, the pattern and the custom front cover the same rectangle and are added in
    // this order; change their corners together.
    box.backgroundGradient = AddGradient(root, "backgroundGradient", {0.05F, 0.05F}, {0.95F, 0.8F});
    box.pattern = AddImage(root, "pattern", {0.05F, 0.05F}, {0.95F, 0.8F});
    box.customFront = AddImage(root, "customFront", {0.05F, 0.05F}, {0.95F, 0.8F});
    Image& icon = AddImage(root, "icon", {0.25F, 0.25F}, {0.75F, 0.7F});
    box.icon = icon;
    box.iconGradient = *icon.Object().AddComponent<GradientEffect>();
    box.banner = AddImage(root, "banner", {0.0F, 0.6F}, {1.0F, 0.72F});
    box.bannerImages = bannerImages;
    box.coins = AddImage(root, "coins", {0.05F, 0.05F}, {0.35F, 0.3F});
    box.cash = AddImage(root, "cash", {0.65F, 0.05F}, {0.95F, 0.3F});
    // From left to right the three images run coins, cashSecond, cash: 0.05 to 0.35, 0.35 to 0.65
    // and 0.65 to 0.95. The second cash image fills the gap in the middle.
    box.cashSecond = AddImage(root, "cashSecond", {0.35F, 0.05F}, {0.65F, 0.3F});
    SceneObject& shirtObject = Part(root, "jersey", {0.3F, 0.3F}, {0.7F, 0.75F});
    auto& shirt = *shirtObject.AddComponent<team::TeamJersey>();
    shirt.kitImage = AddImage(shirtObject, "kitImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    shirt.mannequinImage = AddImage(shirtObject, "mannequinImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    shirt.externalImage = AddImage(shirtObject, "externalImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    box.jersey = shirt;
    box.packNameText = AddText(root, "packNameText", {0.05F, 0.85F}, {0.95F, 0.97F}, 24.0F);
    box.packDescriptionText = AddText(root, "packDescriptionText", {0.05F, 0.8F}, {0.95F, 0.85F}, 16.0F);
    // Without the pop part, cardPopAnimated keeps its default value.
    if (withPop) {
        SceneObject& popObject = Part(root, "cardPopAnimated", {0.1F, 0.7F}, {0.9F, 1.0F});
        auto& pop = *popObject.AddComponent<CardPopAnimated>();
        for (int i = 0; i < POP_CARD_COUNT; ++i) {
            const std::string cardName = "card" + std::to_string(i);
            // The cards tile the strip without gaps: card 0 spans 0.0 to 0.2 and card 4 spans 0.8
            // to 1.0. The width 0.2 is one fifth, so it has to change along with POP_CARD_COUNT.
            const float left = 0.2F * static_cast<float>(i);
            pop.cards.emplace_back(AddImage(popObject, cardName.c_str(), {left, 0.0F}, {left + 0.2F, 1.0F}));
        }
        box.cardPopAnimated = pop;
    }
    root.SetActive(true);
    return box;
}

CardBoxVariant& BuildCardBoxVariant(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300.0F, 360.0F});
    auto& box = *root.AddComponent<CardBoxVariant>();
    box.guObject = *root.AddComponent<shell::components::GUObject>();
    engine::Button& button = AddClickArea(root);
    UiEventExtensions::RefreshListener(button.OnClick(), [self = engine::Handle<CardBoxVariant>(box)] {
        if (CardBoxVariant* view = self.Get()) view->BoxClicked();
    });
    for (int i = 0; i < VARIANT_CARD_COUNT; ++i) {
        const std::string cardName = "cardBackground" + std::to_string(i);
        // Each card is shifted by 0.05 on both axes from the one before. Card 0 spans 0.1 to 0.8
        // in x and 0.2 to 0.8 in y; card 2 spans 0.2 to 0.9 and 0.3 to 0.9.
        const float offset = 0.05F * static_cast<float>(i);
        GradientEffect& gradient = AddGradient(root, cardName.c_str(), {0.1F + offset, 0.2F + offset},
                                               {0.8F + offset, 0.8F + offset});
        // The border is a child of its gradient, so it follows that card's offset without one of
        // its own.
        Image& border = AddImage(gradient.Object(), "border", {0.0F, 0.0F}, {1.0F, 1.0F});
        box.cardBackgrounds.push_back({gradient, border});
    }
    box.bannerBackground = AddImage(root, "bannerBackground", {0.0F, 0.05F}, {1.0F, 0.2F});
    // The border reaches 0.01 beyond the banner at both ends of its height: 0.04 to 0.21 around
    // 0.05 to 0.2.
    box.bannerBorder = AddImage(root, "bannerBorder", {0.0F, 0.04F}, {1.0F, 0.21F});
    box.icon = AddImage(root, "icon", {0.3F, 0.35F}, {0.7F, 0.7F});
    box.packNameText = AddText(root, "packNameText", {0.05F, 0.85F}, {0.95F, 0.97F}, 24.0F);
    box.packDescriptionText = AddText(root, "packDescriptionText", {0.05F, 0.05F}, {0.95F, 0.2F}, 16.0F);
    root.SetActive(true);
    return box;
}

}  // namespace game::views::packs

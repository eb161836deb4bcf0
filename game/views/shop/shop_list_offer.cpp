/*
 * Fills one shop offer from two sources: FillInfo takes the pack for the player or card box,
 * texts, currencies and card previews, and SetupShopItem takes the shop item for timer, price,
 * button and colours. SetupPopup is the shorter form of the latter, without a countdown, and both
 * end in UpdateColors. In PLAYER mode FillInfo passes the first preview to one of two special
 * player containers, depending on whether the player has a name. The offer keeps the card previews
 * it makes and destroys them when the next pack is filled in.
 */
#include "game/views/shop/shop_list_offer.h"

#include <string>

#include "engine/layout/layout_rect.h"
#include "game/framework/utilities/enums/inventory_type.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/styling/color_extensions.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/team/jersey/view_colors.h"
#include "game/views/shop/shop_item_styling.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::shop {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;
namespace {

using client_data::shop::CurrencyType;
using framework::utilities::scene_objects::SceneObjectUtilities;
using shell::text::StringUtilities;

void SetColor(const engine::Handle<engine::TextLabel>& target, const engine::Color& color) {
    if (engine::TextLabel* label = target.Get()) label->SetColor(color);
}

// "min-max" when the range spans values, else "min".
std::string RangeText(std::int64_t min, std::int64_t max) {
    // 70 to 75 gives "70-75" and 70 to 70 gives "70"; a range whose max lies below its min also
    // shows the min alone.
    return min < max ? std::to_string(min) + "-" + std::to_string(max) : std::to_string(min);
}

}  // namespace

// Joins the short names in the preview's order: A and B read "A/B" when the positions depend on
// the foot, otherwise "A B". No positions give an empty string.
std::string GuaranteedPositionsText(const PlayerPreview& preview) {
    const char* separator = preview.PlayingPositionsDependOnFoot() ? "/" : " ";
    std::string text;
    for (const auto position : preview.GuaranteedSidedPlayingPositions()) {
        if (!text.empty()) text += separator;
        text += StringUtilities::PlayingPositionToShortString(position);
    }
    return text;
}

// ---- the special player container ----

void ShopOfferSpecialPlayerContainer::Setup(const PlayerPreview& preview, const TeamJerseyDataContainer& jersey,
                                            const TeamEmblemDataContainer& emblem) {
    // Missing name parts count as empty. FillInfo makes the same call to choose the container, so
    // the nameless one gets an empty text here.
    const std::string shortName =
        StringUtilities::ShortName(preview.FirstName().value_or(""), preview.LastName().value_or(""));
    if (player::PlayerEmblem* emblemView = playerEmblem.Get()) {
        emblemView->Setup(preview, jersey, emblem);
        // Written after the emblem's own Setup, so the short name is what remains in its label.
        SetText(emblemView->nameText, shortName);
    }
    SetText(nameText, shortName);
    SetText(currentSkillValueText, RangeText(preview.CurrentSkillRange().Min, preview.CurrentSkillRange().Max));
    SetText(potentialSkillValueText, RangeText(preview.PotentialSkillRange().Min, preview.PotentialSkillRange().Max));
    // An unspecific nationality writes an empty text instead of skipping the label, so the
    // previous player's sprite does not stay.
    SetText(nationalityText, preview.NationalityIsSpecific()
                                 ? StringUtilities::NationalitySpriteString(preview.NationalitySpecific())
                                 : std::string());
    SetText(ageText, RangeText(preview.Age().Min, preview.Age().Max));
    const bool hasPositions = !preview.GuaranteedSidedPlayingPositions().empty();
    // Without positions the label is hidden and keeps its old text, which the next player with
    // positions overwrites.
    Show(positionsText, hasPositions);
    if (hasPositions) SetText(positionsText, GuaranteedPositionsText(preview));
    // The tier's colours come from the server's document: one that is not a
    // colour draws white rather than failing the whole offer.
    const toolkit::color::VKDGradient tier = team::ReadViewGradient(preview.CurrentSkillTier().BackgroundGradient());
    for (const auto& gradient : skillTierGradients) {
        if (toolkit::gradient::GradientEffect* effect = gradient.Get()) effect->SetGradient(tier);
    }
    CheckEvendId(preview.EventPlayerDefinitionId());
}

// Switches the rainbows off as well as on: no id, or a different one, hides those an earlier
// player had shown.
void ShopOfferSpecialPlayerContainer::CheckEvendId(const std::optional<std::string>& id) {
    const bool worldCup = id.has_value() && *id == WORLD_CUP_EVENT_ID;
    for (const auto& rainbow : rainbowGradients) Show(rainbow, worldCup);
}

// ---- the simpler player container ----

void ShopOfferPlayerContainer::Setup(const PlayerPreview& preview, const TeamJerseyDataContainer& teamJersey,
                                     const TeamEmblemDataContainer& emblem) {
    const auto& current = preview.CurrentSkillRange();
    SetText(currentSkillValueText, std::string(STAR_SPRITE) + " " + RangeText(current.Min, current.Max));
    const auto& potential = preview.PotentialSkillRange();
    // Only the lower bound is written here: 70 to 80 gives "70+" and 70 to 70 gives "70", where
    // the special container would write "70-80" for the first.
    SetText(potentialSkillValueText,
            potential.Min < potential.Max ? std::to_string(potential.Min) + "+" : std::to_string(potential.Min));
    if (team::TeamJersey* view = jersey.Get()) {
        view->ApplyJersey(teamJersey);
        view->ApplyEmblem(emblem);
    }
    const bool hasPositions = !preview.GuaranteedSidedPlayingPositions().empty();
    // A specific nationality is enough to keep the container, even when the positions label is
    // hidden.
    Show(infoContainer, hasPositions || preview.NationalityIsSpecific());
    Show(positionsText, hasPositions);
    if (hasPositions) SetText(positionsText, GuaranteedPositionsText(preview));
}

void ShopOfferPlayerContainer::SetTextColor(const engine::Color& color) {
    // The loop runs over pointers, so the handles are not copied into the list.
    for (const auto* text : {&potentialHeaderText, &potentialSkillValueText, &currentSkillValueText, &positionsText}) {
        SetColor(*text, color);
    }
}

// ---- the offer ----

ShopListOffer::ShopListOffer(const ShopListOffer& other)
    : CopyableComponent(other),
      canvas(other.canvas),
      packOfferGraphic(other.packOfferGraphic),
      playerCard(other.playerCard),
      namelessPlayerCard(other.namelessPlayerCard),
      anywhereButton(other.anywhereButton),
      buyButton(other.buyButton),
      buyButtonStyler(other.buyButtonStyler),
      buyButtonText(other.buyButtonText),
      offerNameText(other.offerNameText),
      offerTypeText(other.offerTypeText),
      offerDescriptionText(other.offerDescriptionText),
      cashAmount(other.cashAmount),
      coinAmount(other.coinAmount),
      cashContainer(other.cashContainer),
      coinContainer(other.coinContainer),
      currencyRoot(other.currencyRoot),
      timerDisplay(other.timerDisplay),
      bestValue(other.bestValue),
      uniqueBackground(other.uniqueBackground),
      cardBox(other.cardBox),
      packContent(other.packContent),
      cardContainer(other.cardContainer),
      cardRoot(other.cardRoot),
      Gradient(other.Gradient) {}

// Only the canvas is switched; the offer's object and its contents stay as they are.
void ShopListOffer::ShowOffer(bool show) {
    if (engine::Canvas* own = canvas.Get()) own->SetEnabled(show);
}

// The mode decides only which graphic is shown. Texts, currencies and cards are filled for every
// mode, and a mode other than PLAYER or PACK leaves the graphics as they were.
void ShopListOffer::FillInfo(DisplayMode displayMode, const CardPackDataContainer& pack, int priority) {
    if (displayMode == DisplayMode::PLAYER) {
        Show(packOfferGraphic, false);
        Show(uniqueBackground, true);
        // The pack comes from the server: without a preview neither container shows.
        const PlayerPreview* preview = pack.PlayerPreviews().empty() ? nullptr : &pack.PlayerPreviews().front();
        // The null test comes first, so the names are read only when there is a preview.
        const bool named = preview != nullptr &&
                           !StringUtilities::ShortName(preview->FirstName().value_or(""), preview->LastName().value_or(""))
                                .empty();
        Show(playerCard, preview != nullptr && named);
        Show(namelessPlayerCard, preview != nullptr && !named);
        // Without a preview `named` is false and this picks the nameless container, which was
        // hidden above; the preview test in the next line keeps it from being filled.
        const auto& shown = named ? playerCard : namelessPlayerCard;
        if (ShopOfferSpecialPlayerContainer* container = shown.Get(); container != nullptr && preview != nullptr) {
            container->Setup(*preview, pack.TeamJersey(), pack.TeamEmblem());
        }
    } else if (displayMode == DisplayMode::PACK) {
        Show(packOfferGraphic, true);
        Show(playerCard, false);
        Show(namelessPlayerCard, false);
        Show(uniqueBackground, false);
        if (packs::CardBoxVariant* box = cardBox.Get()) box->SetupDesign(pack, priority);
    }

    SetText(offerNameText, pack.CardPackName());
    SetText(offerDescriptionText, pack.CardPackDescription());
    const bool cash = pack.ContainsCash();
    const bool coins = pack.ContainsCoins();
    Show(cashContainer, cash);
    Show(coinContainer, coins);
    Show(currencyRoot, cash || coins);
    // The amount shown is the lower bound of the range, so a pack with 10 to 20 cash reads as 10.
    if (cash) SetText(cashAmount, toolkit::extensions::VKDExtensions::ToCash(pack.Cash().Min));
    if (coins) SetText(coinAmount, toolkit::extensions::VKDExtensions::ToCoin(pack.Coins().Min));

    UpdateCards(pack.Cards());
}

// Rebuilds the previews from nothing. instantiatedTemplates_ lists the copies this offer made, and
// the copy constructor does not take that list over, so a copied offer never destroys the previews
// of its source.
void ShopListOffer::UpdateCards(const std::vector<CardPackDataContainer::Card>& cards) {
    for (const auto& made : instantiatedTemplates_) SceneObjectUtilities::DestroyObject(made.Get(), true);
    instantiatedTemplates_.clear();
    Show(cardContainer, !cards.empty());

    engine::SceneObject* root = cardRoot.Get();
    const auto templates = shell::references::TemplateReferenceManager::Instance();
    // The old previews are already gone at this point, so without a root or templates the list
    // stays empty rather than out of date.
    if (root == nullptr || !templates) return;
    for (const auto& card : cards) {
        const cards::InventoryCardType kind = framework::utilities::enums::VKDExtensions::GetInventoryType(card);
        shell::references::TemplateHandle original;
        // A card whose kind has no PREVIEW template is left out, and the cards after it are still
        // made.
        if (!templates->TryGetTemplate(kind, cards::TemplateType::PREVIEW, original)) continue;
        engine::SceneObject* copy = SceneObjectUtilities::InstantiateTemplate(original.Get(), *root);
        if (copy == nullptr) continue;
        auto& rect = engine::LayoutRect::On(*copy);
        const engine::Vector2 scale = rect.LocalScale();
        // The factor multiplies the scale the copy came with, so a template at 2 ends at 2 *
        // CARD_PREVIEW_SCALE. Each copy is new, so the factor is applied once.
        rect.SetLocalScale({scale.x * CARD_PREVIEW_SCALE, scale.y * CARD_PREVIEW_SCALE});
        if (cards::InventoryCardBase* view = copy->GetComponent<cards::InventoryCardBase>()) view->Setup(card);
        // Recorded even when the copy has no card component, because the next call has to destroy
        // it all the same.
        instantiatedTemplates_.emplace_back(*copy);
    }
}

void ShopListOffer::SetupShopItem(const ShopItemDataContainer& shopItem) {
    if (toolkit::timer_display::TimerDisplay* timer = timerDisplay.Get()) ShopItemStyling::ShopItemUpdate(*timer, shopItem);
    if (toolkit::styling::ButtonStyler* styler = buyButtonStyler.Get()) ShopItemStyling::ShopItemUpdate(*styler, shopItem);
    // Written after the styler's update, so this text replaces any that the update put in the
    // label.
    SetText(buyButtonText, StringUtilities::GetCurrencyString(shopItem));
    Show(bestValue, shopItem.IsPromoted());
    // The colours come last, because ToggleDark works on the button after ShopItemUpdate has
    // chosen its scheme.
    UpdateColors(shopItem, toolkit::styling::ColorExtensions::IsDark(shopItem.BackgroundGradient()));
}

void ShopListOffer::UpdateColors(const ShopItemDataContainer& shopItem, bool isDark) {
    if (toolkit::timer_display::TimerDisplay* timer = timerDisplay.Get()) {
        if (auto* styler = timer->GetComponent<toolkit::styling::TimerStyler>()) styler->ShopItemUpdate(isDark);
    }
    // Free and watch-ad items keep the free scheme; ToggleDark would put the dark or light one in
    // its place.
    const bool ownScheme = shopItem.IsFree() || shopItem.PurchaseCurrencyType() == CurrencyType::WATCH_AD;
    if (toolkit::styling::ButtonStyler* styler = buyButtonStyler.Get(); styler != nullptr && !ownScheme) {
        styler->ToggleDark(isDark);
    }
    // White on a dark gradient, the default text colour on a light one.
    const engine::Color text =
        isDark ? engine::Color{1.0F, 1.0F, 1.0F, 1.0F} : toolkit::color::ColorUtilities::GetDefaultTextColor();
    for (const auto* label : {&offerNameText, &offerTypeText, &offerDescriptionText}) SetColor(*label, text);
    toolkit::extensions::VKDExtensions::UpdateImage(shopItem.BackgroundImage(), uniqueBackground.Get(), 0, true);
}

// ShopItemUpdate is run for neither timer nor button here: the timer is just hidden, and the
// button gets at most the dark or light scheme from UpdateColors.
void ShopListOffer::SetupPopup(const ShopItemDataContainer& shopItem) {
    Show(timerDisplay, false);
    Show(bestValue, shopItem.IsPromoted());
    UpdateColors(shopItem, toolkit::styling::ColorExtensions::IsDark(shopItem.BackgroundGradient()));
}

}  // namespace game::views::shop

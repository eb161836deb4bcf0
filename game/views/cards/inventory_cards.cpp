/*
 * Fills the card views for boosters, currency, special abilities and training from an inventory
 * record, a pack entry or another card. A record set-up casts the container to the class its card
 * understands and returns without changes when the cast fails. The filling itself sits in a helper
 * (ApplyType, ApplyLevel or Fill) that the pack-entry and direct forms use too, so the forms of
 * one kind stay alike. Copies run the base copy first and then add the parts that belong to the
 * kind. Handles to scene parts may be empty, since templates differ in what they contain, so the
 * colour and marker code tests them before use.
 */
#include "game/views/cards/inventory_cards.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/cards/card_references.h"
#include "game/views/team/jersey/view_colors.h"
#include "platform/text/case.h"

namespace game::views::cards {

namespace {

using client_data::inventory::Role;

// The first character of a UTF-8 text, upper-cased.
std::string FirstLetterUpper(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells how long the character is: below 0x80 one byte, 110xxxxx two, 1110xxxx
    // three, anything else four. "days" starts with 0x64, so one byte is cut and the result is
    // "D"; a lead of 0xC3 takes two, which keeps an accented letter whole. The minimum holds the
    // cut inside a text that ends mid-character.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return platform::text::ToUpperInvariant(std::string_view(text).substr(0, std::min(length, text.size())));
}

// Null is tested before the list is read, so a card without a list and one with an empty list give
// the same answer.
bool Holds(const RoleList& roles, Role role) {
    return roles != nullptr && std::find(roles->begin(), roles->end(), role) != roles->end();
}

void SetMarker(const engine::Handle<engine::SceneObject>& marker, bool active) {
    if (engine::SceneObject* shown = marker.Get()) shown->SetActive(active);
}

// A level without the colour keeps the template's.
void SetLevelColor(const engine::Handle<engine::Image>& image, const std::optional<std::string>& color) {
    engine::Image* shown = image.Get();
    if (shown == nullptr || !color || color->empty()) return;
    shown->SetColor(team::ReadViewColor(*color));
}

// Reads the source's own flag and not its visibility in the scene, so a bar under a hidden parent
// still hands over its roles. A source without the marker leaves this one as it was.
void CopyMarker(const engine::Handle<engine::SceneObject>& marker, const engine::Handle<engine::SceneObject>& source) {
    if (const engine::SceneObject* other = source.Get()) SetMarker(marker, other->IsActiveSelf());
}

}  // namespace

// ---------------------------------------------------------------------------
// Boosters.

void BoosterInventoryCard::ApplyType(BoosterCardType type) {
    // Stays null for a type without colours, which selects the white branch below. The arrays are
    // ordered start, end, border and stand outside the switch because the pointer is read after
    // it.
    const engine::Color* colors = nullptr;
    const engine::Color energy[] = {energyStartColor, energyEndColor, energyBorderColor};
    const engine::Color morale[] = {moraleStartColor, moraleEndColor, moraleBorderColor};
    const engine::Color healing[] = {healingStartColor, healingEndColor, healingBorderColor};
    switch (type) {
        case BoosterCardType::ENERGY:
            colors = energy;
            break;
        case BoosterCardType::MORALE:
            colors = morale;
            break;
        case BoosterCardType::HEALING:
            colors = healing;
            break;
        default:
            break;
    }
    if (colors != nullptr) {
        SetGradient(backgroundGradient, colors[0], colors[1]);
        if (engine::Image* border = borderImage.Get()) border->SetColor(colors[2]);
    } else {
        SetGradient(backgroundGradient, engine::Color{}, engine::Color{});
    }
    // Runs for an unknown type as well, so the icon follows the type even where the colours have
    // no entry.
    SetSprite(iconImage, references::Sprite(type));
}

void BoosterInventoryCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* booster = dynamic_cast<const client_data::inventory::IBoosterDataContainer*>(&cardDataContainer);
    if (booster == nullptr) return;
    const BoosterCardType type = booster->GetBoosterType();
    const std::string amount = std::to_string(booster->BoostAmount());
    // Healing counts days, the other two a percentage. On a tiny card the word for days shrinks to
    // its first letter, so 2 reads "2 D" instead of "2 days". A type outside the three leaves the
    // value text unchanged.
    if (type == BoosterCardType::HEALING) {
        const std::string days = references::Term(DAYS_TERM);
        SetText(valueText, amount + " " + (cardSize == CardSize::TINY ? FirstLetterUpper(days) : days));
    } else if (type == BoosterCardType::MORALE || type == BoosterCardType::ENERGY) {
        SetText(valueText, amount + "%");
    }
    // A preview of this view hid the value.
    SetActive(valueText, true);
    ApplyType(type);
    SetText(categoryText, references::Name(type));
    // An empty description leaves the label alone, so the text a template brought stays.
    if (std::string description = references::Description(type); !description.empty()) {
        SetText(descriptionText, std::move(description));
    }
}

void BoosterInventoryCard::SetupCard(const CardPackDataContainer::Card& card) {
    ApplyType(card.BoosterType());
    // A preview has no amount to show, so the type's name goes into the description instead of the
    // category, which is left untouched.
    SetText(descriptionText, references::Name(card.BoosterType()));
    SetActive(valueText, false);
}

// ---------------------------------------------------------------------------
// Currency.

bool CurrencyInventoryCard::IsUnset(const engine::Color& color) noexcept {
    // Alpha counts like the other channels: opaque black sums to 1 and is a set colour,
    // transparent black sums to 0 and is not.
    return color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a < 1e-10F;
}

void CurrencyInventoryCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* currency = dynamic_cast<const client_data::inventory::CurrencyCardDataContainer*>(&cardDataContainer);
    if (currency == nullptr) return;
    // A currency template without a value text is a builder's mistake.
    assert(valueText.Get() != nullptr);
    Fill(currency->CurrencyCardType(), currency->Amount(), false);
}

void CurrencyInventoryCard::Setup(GameCurrencyType currencyType, std::int64_t amount, bool useCounter) {
    // The record overrides leave BeginSetup out; this direct form calls it itself. The counter is
    // hidden here because Fill touches it in the counter form alone.
    BeginSetup();
    if (!useCounter) ShowCounter(false);
    Fill(currencyType, amount, useCounter);
}

void CurrencyInventoryCard::Fill(GameCurrencyType currencyType, std::int64_t amount, bool useCounter) {
    const bool coins = currencyType == GameCurrencyType::COIN;
    // Narrows the kind to the currency. The record set-up of the base gives CURRENCY for either,
    // so this has to run after it.
    DetailedInventoryCardType = coins ? InventoryCardType::COINS : InventoryCardType::CASH;
    SetText(categoryText, references::Name(currencyType));
    SetSprite(iconImage, references::Sprite(currencyType));
    // The amount appears in one place, so the value text is emptied when the counter carries it.
    // The counter shows from 1 on here, while a record set-up hides it at 1.
    if (useCounter) {
        SetText(valueText, {});
        ShowCounter(amount > 0);
        SetAmountText(amount);
        return;
    }
    SetText(valueText, toolkit::basics::NumericExtensions::ToKMB(amount));
    // Both colours are required although one is used. With a single one set, a view reused for the
    // other currency would keep the first currency's colour.
    if (engine::TextLabel* value = valueText.Get(); value != nullptr && ColorsSet()) {
        value->SetColor(coins ? coinTextColor : cashTextColor);
    }
}

void CurrencyInventoryCard::Copy(const InventoryCardBase& source) {
    InventoryCardBase::Copy(source);
    const engine::TextLabel* sourceValue = source.ValueText();
    engine::TextLabel* value = valueText.Get();
    // The colour comes from the source's label and is not chosen again by currency, so a source of
    // another kind works too. A card with an unset colour keeps its own.
    if (ColorsSet() && value != nullptr && sourceValue != nullptr) value->SetColor(sourceValue->GetColor());
}

// ---------------------------------------------------------------------------
// Special abilities.

void SpecialAbilityCardBase::ApplyLevel(const LevelDisplay& display) const {
    // Level colours come from the server's configuration: a malformed one is
    // drawn white with a warning, as every view draws data colours.
    if (auto* left = leftRankGradient.Get()) left->SetGradient(team::ReadViewGradient(display.BackgroundGradientLeft()));
    if (auto* right = rightRankGradient.Get()) {
        right->SetGradient(team::ReadViewGradient(display.BackgroundGradientRight()));
    }
    SetLevelColor(rankBackplateImage, display.ColorBorder());
    // The shadow borrows the right gradient's end. When that text is missing or empty the shadow
    // keeps its colour, while the gradient itself turns white at that end.
    SetLevelColor(rankDropShadowImage, display.BackgroundGradientRight().ColorEnd());
}

// Const because it changes widgets through handles and not the card's own fields. A part is copied
// when both cards have it, so nothing is cleared for lack of a source.
void SpecialAbilityCardBase::CopyRank(const SpecialAbilityCardBase& source) const {
    const auto copyGradient = [](const engine::Handle<toolkit::gradient::GradientEffect>& to,
                                 const engine::Handle<toolkit::gradient::GradientEffect>& from) {
        if (auto* target = to.Get(); target != nullptr && from.Get() != nullptr) {
            target->SetGradient(from.Get()->Gradient());
        }
    };
    copyGradient(leftRankGradient, source.leftRankGradient);
    copyGradient(rightRankGradient, source.rightRankGradient);
    if (engine::Image* backplate = rankBackplateImage.Get(); backplate != nullptr && source.rankBackplateImage.Get()) {
        backplate->SetColor(source.rankBackplateImage.Get()->GetColor());
    }
    if (engine::Image* shadow = rankDropShadowImage.Get(); shadow != nullptr && source.rankDropShadowImage.Get()) {
        shadow->SetColor(source.rankDropShadowImage.Get()->GetColor());
    }
}

void SpecialAbilityAssignCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* card =
        dynamic_cast<const client_data::inventory::SpecialAbilityAssignCardDataContainer*>(&cardDataContainer);
    if (card == nullptr) return;
    // Two displays are read here: the level's for the rank colours, the ability's for the icon and
    // texts.
    ApplyLevel(card->Level().Display());
    toolkit::extensions::VKDExtensions::UpdateImage(card->Display().Icon2DResource(), iconImage.Get(), 0, true);
    SetText(valueText, card->Display().Name());
    SetText(descriptionText, card->Display().Description());
}

void SpecialAbilityAssignCard::Copy(const InventoryCardBase& source) {
    InventoryCardBase::Copy(source);
    // An upgrade card fails this cast although it has rank parts too, and passes on just the base
    // state.
    if (const auto* same = dynamic_cast<const SpecialAbilityAssignCard*>(&source)) CopyRank(*same);
}

void SpecialAbilityUpgradeCard::Fill(const LevelDisplay& display) const {
    ApplyLevel(display);
    // The term has a place for the level's name, so a level called "Silver" gives "Level Silver".
    SetText(valueText,
            toolkit::basics::StringExtensions::InsertParameters(references::Term(UPGRADE_TERM), display.Name()));
}

void SpecialAbilityUpgradeCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* card =
        dynamic_cast<const client_data::inventory::SpecialAbilityUpgradeCardDataContainer*>(&cardDataContainer);
    if (card != nullptr) Fill(card->Display());
}

void SpecialAbilityUpgradeCard::SetupCard(const CardPackDataContainer::Card& card) {
    Fill(card.SpecialAbilityLevelDisplayDataContainer());
}

void SpecialAbilityUpgradeCard::Copy(const InventoryCardBase& source) {
    InventoryCardBase::Copy(source);
    if (const auto* same = dynamic_cast<const SpecialAbilityUpgradeCard*>(&source)) CopyRank(*same);
}

// ---------------------------------------------------------------------------
// Training.

void TrainingCardRolesBar::SetBars(const RoleList& roles) const {
    // The four markers are written on or off, so roles left from an earlier set-up of the same
    // view disappear.
    SetMarker(attackerMarker, Holds(roles, Role::ATTACKER));
    SetMarker(midfielderMarker, Holds(roles, Role::MIDFIELDER));
    SetMarker(defenderMarker, Holds(roles, Role::DEFENDER));
    SetMarker(goalkeeperMarker, Holds(roles, Role::GOALKEEPER));
}

void TrainingCardRolesBar::Copy(const TrainingCardRolesBar& bars) const {
    CopyMarker(attackerMarker, bars.attackerMarker);
    CopyMarker(midfielderMarker, bars.midfielderMarker);
    CopyMarker(defenderMarker, bars.defenderMarker);
    CopyMarker(goalkeeperMarker, bars.goalkeeperMarker);
}

void TrainingInventoryCard::Fill(TrainingCardType type, const RoleList& roles) const {
    if (const TrainingCardRolesBar* bars = trainingCardRolesBar.Get()) bars->SetBars(roles);
    SetText(valueText, references::Name(type));
    SetSprite(iconImage, references::Sprite(type));
}

void TrainingInventoryCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* card = dynamic_cast<const client_data::inventory::TrainingCardDataContainer*>(&cardDataContainer);
    if (card != nullptr) Fill(card->GetTrainingCardType(), card->TrainedRoles());
}

void TrainingInventoryCard::SetupCard(const CardPackDataContainer::Card& card) {
    Fill(card.TrainingType(), card.TrainingRoles());
}

void TrainingInventoryCard::SetupTrainingCardType(TrainingCardType type) {
    BeginSetup();
    // A bare type brings no roles; the null list switches the four markers off.
    Fill(type, nullptr);
}

void TrainingInventoryCard::Copy(const InventoryCardBase& source) {
    InventoryCardBase::Copy(source);
    const auto* training = dynamic_cast<const TrainingInventoryCard*>(&source);
    if (training == nullptr) return;
    const TrainingCardRolesBar* own = trainingCardRolesBar.Get();
    const TrainingCardRolesBar* other = training->trainingCardRolesBar.Get();
    // Needs a bar on both cards. A source of another kind has already returned above, which leaves
    // the markers as they were.
    if (own != nullptr && other != nullptr) own->Copy(*other);
}

}  // namespace game::views::cards

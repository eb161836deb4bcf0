/*
 * Fills the widgets of a player card and a match card in two steps: what the record or effect
 * already holds is written at once, and jerseys and requested effects follow in callbacks. A
 * callback that belongs to one set-up carries the set-up number read when the request started and
 * compares it with the view's current number before touching a widget. Copying a player card takes
 * over the texts the source shows instead of reading a record again. The age is kept as a suffix
 * apart from its localized term, so set-up, copying and a language change all rebuild that text
 * through one method.
 */
#include "game/views/cards/player_match_cards.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/requests/inventory_requests.h"
#include "game/framework/core/requests/request_function.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/cards/card_references.h"
#include "platform/text/number_text.h"

namespace game::views::cards {

namespace {

using client_data::team::containers::TeamJerseyDataContainer;
using shell::generic_requests::GenericRequestManager;

// The star sprite tag, a space and the number, so 87 shows as the star followed by 87.
std::string StarText(std::int64_t value) { return std::string(STAR_OVERALL_SPRITE) + " " + std::to_string(value); }

// The jersey views under `object` that are active now.
void CollectActiveJerseys(engine::SceneObject& object, std::vector<team::TeamJersey*>& jerseys) {
    // An inactive object ends the descent here, so nothing below it is visited, even children that
    // are switched on themselves.
    if (!object.IsActiveInHierarchy()) return;
    object.ForEachComponent<team::TeamJersey>([&](team::TeamJersey& jersey) {
        // An active object can still carry a disabled jersey component, which is left out.
        if (jersey.IsEnabled()) jerseys.push_back(&jersey);
    });
    for (engine::SceneObject* child : object.Children()) CollectActiveJerseys(*child, jerseys);
}

void SetObjectActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* shown = object.Get()) shown->SetActive(active);
}

// A missing label reads as empty text, so copying from it blanks the target instead of leaving old
// text there.
std::string TextOf(const engine::Handle<engine::TextLabel>& text) {
    const engine::TextLabel* label = text.Get();
    return label != nullptr ? label->Text() : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// Player cards.

PlayerInventoryCard::PlayerInventoryCard(const PlayerInventoryCard& other)
    : CopyableComponent(other),
      skillNameTexts(other.skillNameTexts),
      skillValueTexts(other.skillValueTexts),
      roleText(other.roleText),
      nationalityText(other.nationalityText),
      positionText(other.positionText),
      ageText(other.ageText),
      ageTerm(other.ageTerm),
      textSpinner(other.textSpinner),
      teamJersey(other.teamJersey),
      EnableWhenExternalObject(other.EnableWhenExternalObject),
      disableWhenExternalObject(other.disableWhenExternalObject) {}

// Pairs with OnDisabled, which builds its handler from the same object and method; change both
// together, or the subscription will no longer be matched on removal.
void PlayerInventoryCard::OnEnabled() {
    if (const auto manager = shell::localization::LocalizationManager::Instance(); !manager.IsEmpty()) {
        manager.Get()->OnLanguageChanged.Subscribe(
            framework::core::events::Handler<>::Of(*this, &PlayerInventoryCard::OnLanguageChanged));
    }
}

void PlayerInventoryCard::OnDisabled() {
    if (const auto manager = shell::localization::LocalizationManager::Instance(); !manager.IsEmpty()) {
        manager.Get()->OnLanguageChanged.Unsubscribe(
            framework::core::events::Handler<>::Of(*this, &PlayerInventoryCard::OnLanguageChanged));
    }
}

void PlayerInventoryCard::OnStart() {
    // Only the big form uses the spinner; the other sizes put the rating in the value text.
    if (cardSize != CardSize::BIG) return;
    if (const auto* spinner = textSpinner.Get(); spinner != nullptr && spinner->OriginalText() != nullptr) {
        spinner->OriginalText()->SetText({});
    }
}

void PlayerInventoryCard::Setup(const ICardDataContainer& cardDataContainer) {
    // A record of another kind leaves the card exactly as it was.
    const auto* card = dynamic_cast<const client_data::inventory::PlayerCardDataContainer*>(&cardDataContainer);
    if (card == nullptr) return;
    const auto& player = card->Player();
    // Kept for Copy, which uses it to choose between this image and a jersey request.
    externalImagePath = player.ExternalImage();

    // The record form takes the jersey whatever the answer's status.
    auto request = shell::game_requests::GameRequests::Current()->RequestGetTeamJersey;
    // The callback owns a copy of the player, because the record passed in may be gone by the time
    // the answer comes. The set-up number is read now and compared later.
    framework::core::requests::StartUnhandledRequest(
        engine::Handle<PlayerInventoryCard>(*this), request,
        [self = engine::Handle<PlayerInventoryCard>(*this), number = SetupNumber(), player](
            network::core::status::RequestStatus, TeamJerseyDataContainer jersey) {
            PlayerInventoryCard* view = self.Get();
            if (view == nullptr || view->SetupNumber() != number) return;
            if (team::TeamJersey* shirt = view->teamJersey.Get()) shirt->ApplyPlayer(player, jersey);
        },
        framework::core::requests::PlainAnswer{});

    const std::int32_t skill = player.AverageSkill().AchievedSkill();
    // Smaller cards end here with just the star and the rating; names, role, age, skills and the
    // external-object switches below are for the big form.
    if (cardSize != CardSize::BIG) {
        SetText(valueText, StarText(skill));
        return;
    }
    SetText(categoryText, player.FirstName() + " " + player.LastName());
    SetText(roleText, references::Name(player.PreferredRole()));
    SetText(nationalityText, shell::text::StringUtilities::NationalitySpriteString(player.GetNationality()));
    SetText(positionText, shell::text::StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
    // Stored without the term, so a language change can rebuild the text with no player at hand:
    // age 24 gives a space and 24.
    ageTermSuffix_ = " " + std::to_string(player.Age());
    LocalizeAge();
    if (auto* spinner = textSpinner.Get()) {
        // Emptied first so that the previous player's rating is gone before the new one is
        // animated in.
        if (spinner->OriginalText() != nullptr) spinner->OriginalText()->SetText({});
        spinner->SetAndAnimateText(StarText(skill));
    }

    std::vector<const client_data::player::containers::SkillDataContainer*> skills;
    for (const auto& [type, value] : card->Skills()) skills.push_back(&value);
    // Highest value first, with equal values keeping the order in which the record lists them: 70,
    // 85, 70 becomes 85, 70, 70 with the first 70 still ahead. If there are more skills than rows,
    // the lowest ones are not shown.
    std::stable_sort(skills.begin(), skills.end(), [](const auto* a, const auto* b) { return a->Value() > b->Value(); });
    // Rows without a skill are emptied: a pooled card showed another player.
    for (std::size_t row = 0; row < skillNameTexts.size(); ++row) {
        // With three skills and five rows, rows 0 to 2 are filled and rows 3 and 4 get empty
        // texts.
        const bool filled = row < skills.size();
        SetText(skillNameTexts[row], filled ? references::Name(skills[row]->GetSkillType()) : std::string());
        // The two label lists are scene data and may differ in length, so the value list is
        // checked separately.
        if (row < skillValueTexts.size()) {
            SetText(skillValueTexts[row], filled ? std::to_string(skills[row]->Value()) + "+" : std::string());
        }
    }

    // The external reference decides here, not the external image path. The two lists always
    // receive opposite states.
    const bool external = !player.ExternalRef().empty();
    for (const auto& object : EnableWhenExternalObject) SetObjectActive(object, external);
    for (const auto& object : disableWhenExternalObject) SetObjectActive(object, !external);
}

void PlayerInventoryCard::Setup(const std::vector<PlayerPreview>& playerPreview) {
    // Must come before RequestJersey, which captures the set-up number that its answer is later
    // checked against.
    BeginSetup();
    RequestJersey();
    if (playerPreview.empty()) {
        SetText(valueText, {});
        ShowCounter(false);
        return;
    }
    const auto& range = playerPreview.front().CurrentSkillRange();
    // A range of 70 to 80 shows the star and 70-80. When both ends are equal, or the maximum is
    // the lower one, the minimum stands alone.
    SetText(valueText, range.Min < range.Max ? StarText(range.Min) + "-" + std::to_string(range.Max)
                                             : StarText(range.Min));
    // One preview hides the counter and three show it with an amount of 3; the amount is written
    // in either case.
    ShowCounter(playerPreview.size() > 1);
    SetAmountText(static_cast<std::int64_t>(playerPreview.size()));
}

void PlayerInventoryCard::Copy(const InventoryCardBase& source) {
    InventoryCardBase::Copy(source);
    const auto* other = dynamic_cast<const PlayerInventoryCard*>(&source);
    // A source of another card type passes on only what the base class copies.
    if (other == nullptr) return;
    externalImagePath = other->externalImagePath;
    // Without an external image the jersey is requested anew instead of being taken from the
    // source's view, so it may appear later than the copied texts.
    if (externalImagePath.empty()) {
        RequestJersey();
    } else if (team::TeamJersey* shirt = teamJersey.Get()) {
        shirt->ApplyExternalImage(externalImagePath);
    }
    if (cardSize != CardSize::BIG) return;
    // The big form shows its rating in the spinner, so the plain value text is blanked after the
    // base copy.
    SetText(valueText, {});
    SetText(roleText, TextOf(other->roleText));
    SetText(nationalityText, TextOf(other->nationalityText));
    SetText(positionText, TextOf(other->positionText));
    // Only the suffix is copied; the term in front of it is this card's own.
    ageTermSuffix_ = other->ageTermSuffix_;
    LocalizeAge();
    if (auto* spinner = textSpinner.Get()) {
        const auto* otherSpinner = other->textSpinner.Get();
        // Taken as a separate string before this card's spinner is cleared, so the clearing below
        // cannot affect it. A source without a spinner or original text gives an empty target.
        std::string target = otherSpinner != nullptr && otherSpinner->OriginalText() != nullptr
                                 ? otherSpinner->OriginalText()->Text()
                                 : std::string();
        if (spinner->OriginalText() != nullptr) spinner->OriginalText()->SetText({});
        spinner->SetAndAnimateText(std::move(target));
    }
    for (std::size_t row = 0; row < skillNameTexts.size(); ++row) {
        // Rows are matched by position, and those beyond the source's list are blanked.
        SetText(skillNameTexts[row], row < other->skillNameTexts.size() ? TextOf(other->skillNameTexts[row]) : "");
        if (row < skillValueTexts.size()) {
            SetText(skillValueTexts[row], row < other->skillValueTexts.size() ? TextOf(other->skillValueTexts[row]) : "");
        }
    }
}

void PlayerInventoryCard::LocalizeAge() const {
    // The term is looked up again on each call, which is what lets a language change take effect.
    if (engine::TextLabel* age = ageText.Get()) age->SetText(references::Term(ageTerm) + ageTermSuffix_);
}

void PlayerInventoryCard::RequestJersey() {
    const auto manager = GenericRequestManager::Instance();
    // With no manager nothing is requested and the jersey view keeps what it shows.
    if (manager.IsEmpty()) return;
    manager.Get()->RequestGetTeamJersey(
        [self = engine::Handle<PlayerInventoryCard>(*this), number = SetupNumber()](TeamJerseyDataContainer jersey) {
            PlayerInventoryCard* view = self.Get();
            if (view == nullptr || view->SetupNumber() != number) return;
            // Applies the plain team jersey, since no player is known on this path, unlike the
            // record form, which passes the player along.
            if (team::TeamJersey* shirt = view->teamJersey.Get()) shirt->ApplyJersey(jersey);
        });
}

// ---------------------------------------------------------------------------
// Match cards.

void MatchInventoryCard::Setup(const ICardDataContainer& cardDataContainer) {
    const auto* card = dynamic_cast<const client_data::inventory::MatchCardDataContainer*>(&cardDataContainer);
    if (card == nullptr) return;
    MatchCardType type = card->GetMatchCardType();
    CardRarity rarity = card->Rarity();
    // Name, icon and description depend on the type alone, so they appear without waiting for the
    // effect.
    SetupMatchCardType(type);
    ShowDuration();
    auto request = &client_data::inventory::InventoryRequests::RequestGetMatchCardEffect;
    framework::core::requests::StartUnhandledRequest(
        engine::Handle<MatchInventoryCard>(*this), request,
        [self = engine::Handle<MatchInventoryCard>(*this), number = SetupNumber()](
            network::core::status::RequestStatus status,
            const std::shared_ptr<const MatchCardEffectDataContainer>& effect) {
            MatchInventoryCard* view = self.Get();
            if (view == nullptr || view->SetupNumber() != number) return;
            // A successful status with no effect attached is treated like a failure.
            if (status.IsSuccess() && effect != nullptr) {
                view->SetupEffect(*effect);
            } else {
                view->ClearEffect();
            }
        },
        framework::core::requests::PlainAnswer{}, type, rarity);
    // Each set-up leaves the card unselected. This touches just the border and scale, which the
    // effect answer does not change, so their order does not matter.
    SelectPreviewCard(false);
}

void MatchInventoryCard::Setup(const MatchCardEffectDataContainer& effect) {
    // Starts a new set-up although nothing is requested here, so that a pending answer to an
    // earlier one fails the number check and cannot overwrite this effect.
    BeginSetup();
    SetupMatchCardType(effect.MatchCardType());
    ShowDuration();
    SetupEffect(effect);
    SelectPreviewCard(false);
}

// The pack form sets icon and name only; it requests no effect and leaves the description alone.
void MatchInventoryCard::SetupCard(const CardPackDataContainer::Card& card) {
    SetSprite(iconImage, references::Sprite(card.MatchType()));
    SetText(valueText, references::Name(card.MatchType()));
}

void MatchInventoryCard::SetupMatchCardType(MatchCardType type) {
    SetText(valueText, references::Name(type));
    SetSprite(iconImage, references::Sprite(type));
    SetText(descriptionText, references::Description(type));
    // HideIcon may have switched the icon's object off on an earlier use, and setting a sprite
    // does not switch it on again here.
    if (engine::Image* icon = iconImage.Get()) icon->Object().SetActive(true);
}

void MatchInventoryCard::SetupEffect(const MatchCardEffectDataContainer& effect) {
    SetText(skillsTargetText, references::Target(effect.MatchCardType()));
    SetText(displayValueText, std::to_string(effect.DisplayValue()));
    // Exactly one of the two icons is on: energy for the energy boost, the star for every other
    // type.
    const bool energy = effect.MatchCardType() == MatchCardType::ENERGY_BOOST;
    SetObjectActive(energyIcon, energy);
    SetObjectActive(starIcon, !energy);
    // ClearEffect hides the duration label, and this method can also be called on its own, so the
    // label is shown again here.
    ShowDuration();
    SetText(durationText, std::string(CLOCK_SPRITE) + " " + platform::text::FormatFloat(effect.Duration()));
}

void MatchInventoryCard::ClearEffect() const {
    SetText(skillsTargetText, {});
    SetText(displayValueText, {});
    SetObjectActive(energyIcon, false);
    SetObjectActive(starIcon, false);
    SetText(durationText, {});
    // Hidden as well as emptied; ShowDuration is the counterpart that brings it back.
    SetActive(durationText, false);
}

// Changes the icon alone; texts, border and effect stay as they were.
void MatchInventoryCard::SetupTiny(MatchCardType type) {
    SetSprite(iconImage, references::Sprite(type));
    if (engine::Image* icon = iconImage.Get()) icon->Object().SetActive(true);
}

void MatchInventoryCard::SelectPreviewCard(bool select) {
    // Colours and scales are scene data. With the default scales a selected card shrinks to 0.8 of
    // its size and returns to 1.0 when deselected.
    if (engine::Image* border = borderImage.Get()) border->SetColor(select ? selectedBorderColor : unselectedBorderColor);
    if (engine::LayoutRect* root = rootTransform.Get()) root->SetLocalScale(select ? selectedScale : unselectedScale);
}

void MatchInventoryCard::SetValue(std::int32_t value) {
    engine::TextLabel* text = valueText.Get();
    if (text == nullptr) return;
    // Undoes HideValue, so a value set after hiding is visible. The number replaces the type name
    // that set-up writes into the same label.
    text->Object().SetActive(true);
    text->SetText(std::to_string(value));
    // Only the alpha changes, the colour stays: 0 is shown at half alpha, while 3 leaves the
    // colour untouched.
    if (value <= 0) text->SetColor(text->GetColor().WithAlpha(DISABLED_TEXT_ALPHA));
}

void MatchInventoryCard::HideValue() { SetActive(valueText, false); }

// Lasts until SetupMatchCardType or SetupTiny switches the icon on again.
void MatchInventoryCard::HideIcon() {
    if (engine::Image* icon = iconImage.Get()) icon->Object().SetActive(false);
}

void MatchInventoryCard::ApplyTeamJersey(engine::SceneObject& reference) {
    const auto manager = GenericRequestManager::Instance();
    if (manager.IsEmpty()) return;
    // No set-up number is captured, so setting this card up again does not cancel the answer; it
    // is dropped only when the card or the reference object no longer exists.
    manager.Get()->RequestGetTeamJersey(
        [self = engine::Handle<MatchInventoryCard>(*this),
         target = engine::Handle<engine::SceneObject>(reference)](TeamJerseyDataContainer jersey) {
            engine::SceneObject* root = target.Get();
            if (self.IsEmpty() || root == nullptr) return;
            std::vector<team::TeamJersey*> jerseys;
            // Collected when the answer arrives, not when it is requested, so views activated in
            // between get the jersey and those switched off by then do not. The plain pointers are
            // used up within this callback.
            CollectActiveJerseys(*root, jerseys);
            for (team::TeamJersey* shirt : jerseys) shirt->ApplyJersey(jersey);
        });
}

// Switches the label on without changing its text, which SetupEffect fills in.
void MatchInventoryCard::ShowDuration() const { SetActive(durationText, true); }

}  // namespace game::views::cards

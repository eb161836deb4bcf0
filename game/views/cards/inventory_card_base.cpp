/*
 * Fills a pooled card view from an owned record, from a pack entry or from another view. Each of
 * these ways starts with BeginSetup, so late answers for the former card can be told apart, and
 * then writes the counter and its text. The kind's own parts follow through the virtual Setup or
 * SetupCard, or through an override of Copy. SetAmount, SetRarity and FadeCounterObject change one
 * part of a filled view and take no new number.
 */
#include "game/views/cards/inventory_card_base.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/graphic.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/basics/ui_event_extensions.h"

namespace game::views::cards {

namespace {

using shell::references::ImageReferenceManager;

// BIG leaves the switch and shares the final return with values outside the enum, so an unexpected
// size from scene data still gets a badge size.
TemplateType BadgeSize(InventoryCardBase::CardSize size) {
    switch (size) {
        case InventoryCardBase::CardSize::SMALL:
            return TemplateType::SMALL;
        case InventoryCardBase::CardSize::TINY:
            return TemplateType::TINY;
        case InventoryCardBase::CardSize::BIG:
            break;
    }
    return TemplateType::BIG;
}

// Goes depth first: an object's own graphics come before those of its children. Handles are
// stored, not pointers, because a fade uses the list over later frames.
void CollectGraphics(const engine::SceneObject& object, std::vector<engine::Handle<engine::Graphic>>& graphics) {
    object.ForEachComponent<engine::Graphic>([&](engine::Graphic& graphic) { graphics.emplace_back(graphic); });
    for (const engine::SceneObject* child : object.Children()) CollectGraphics(*child, graphics);
}

}  // namespace

// setupNumber_ and counterFade_ are left out of the list on purpose, so they start at 0 and empty;
// a copied routine handle would let the copy stop the template's fade. A new scene field must be
// added here too, or instances silently get its default.
InventoryCardBase::InventoryCardBase(const InventoryCardBase& other)
    : Component(other),
      cardSize(other.cardSize),
      rarityImage(other.rarityImage),
      counterObject(other.counterObject),
      amountText(other.amountText),
      iconImage(other.iconImage),
      backgroundGradient(other.backgroundGradient),
      borderImage(other.borderImage),
      categoryText(other.categoryText),
      valueText(other.valueText),
      descriptionText(other.descriptionText),
      button(other.button),
      DetailedInventoryCardType(other.DetailedInventoryCardType),
      Amount(other.Amount) {}

void InventoryCardBase::Setup(const Card& cardDataContainer, std::int32_t amount, const Settings& settings) {
    if (cardDataContainer == nullptr) return;
    // Comes after the null test, so a null card does not outdate answers still awaited for the
    // card on show.
    BeginSetup();
    Amount = amount;
    ShowCounter(amount > 1);
    SetAmountText(amount);
    SetRarity(cardDataContainer->Rarity());
    // When the record has no kind, the view keeps the kind it had before.
    InventoryCardType kind{};
    if (shell::game_utilities::VKDUtilities::TryGetInventoryType(*cardDataContainer, kind)) {
        DetailedInventoryCardType = kind;
    }
    if (engine::Button* clickable = button.Get()) {
        engine::UiEvent<>::Listener listener;
        if (settings.OnClickedCallback) {
            // The listener outlives this call, so it owns what it needs: a handle that is tested
            // at the click in case the view is gone, a copy of the callback, and a share of the
            // record.
            listener = [self = engine::Handle<InventoryCardBase>(*this), callback = settings.OnClickedCallback,
                        cardDataContainer] {
                if (InventoryCardBase* view = self.Get()) callback(*view, cardDataContainer);
            };
        }
        toolkit::basics::UiEventExtensions::RefreshListener(clickable->OnClick(), std::move(listener));
    }
    // The dereferenced record selects the protected virtual overload. It runs after the common
    // parts, so a kind can read Amount and replace what was written above, and OnSetupCallback
    // then sees the finished view.
    Setup(*cardDataContainer);
    if (settings.OnSetupCallback) settings.OnSetupCallback(*this, cardDataContainer);
}

void InventoryCardBase::Setup(const Card& cardDataContainer, std::int32_t amount) {
    Setup(cardDataContainer, amount, Settings{});
}

void InventoryCardBase::Setup(const CardPackDataContainer::Card& card) {
    BeginSetup();
    // The text is written even while the counter is hidden. A defined entry of 5 shows "5"; an
    // undefined one of 5, or a defined one of 1, hides the counter.
    ShowCounter(card.IsDefined() && card.Count() > 1);
    SetAmountText(card.Count());
    SetupCard(card);
}

void InventoryCardBase::Setup(const CardPackDataContainer::Card& card, std::int32_t customAmount) {
    BeginSetup();
    // The custom amount replaces the entry's count, but the entry must still be defined: 4 on an
    // undefined entry stays hidden.
    ShowCounter(customAmount > 1 && card.IsDefined());
    SetAmountText(customAmount);
    SetupCard(card);
}

void InventoryCardBase::Setup(const CardPackDataContainer& cardPackDataContainer) {
    Setup(cardPackDataContainer.SingleCard());
}

void InventoryCardBase::SetupCard(const CardPackDataContainer::Card&) {}

void InventoryCardBase::SetAmount(std::int32_t amount, bool showCounterRegardless) {
    Amount = amount;
    // With showCounterRegardless an amount of 1, or even 0, is shown as well.
    ShowCounter(amount > 1 || showCounterRegardless);
    SetAmountText(amount);
}

void InventoryCardBase::SetRarity(CardRarity rarity) {
    engine::Image* image = rarityImage.Get();
    if (image == nullptr) return;
    std::string sprite;
    if (const auto images = ImageReferenceManager::Instance(); const ImageReferenceManager* manager = images.Get()) {
        sprite = manager->GetImage(rarity, BadgeSize(cardSize));
    }
    // The sprite is empty when there is no manager or it returned no name. The image is then
    // switched off, so the badge of the view's former card does not stay.
    if (sprite.empty()) {
        image->SetEnabled(false);
        return;
    }
    image->SetSpriteName(std::move(sprite));
    // Needed on reused views: an earlier rarity without a sprite, or a Copy, may have switched the
    // image off.
    image->SetEnabled(true);
}

void InventoryCardBase::FadeCounterObject(bool fade, bool instant) {
    const engine::SceneObject* counter = counterObject.Get();
    if (counter == nullptr) return;
    // Two running fades would both write the alpha on each frame, so the old one ends before the
    // start values are read.
    if (counterFade_.IsRunning()) StopRoutine(counterFade_);
    std::vector<engine::Handle<engine::Graphic>> graphics;
    CollectGraphics(*counter, graphics);
    const float target = fade ? 0.0F : 1.0F;
    // The fade routine is started on this view, so a view inactive in the hierarchy takes the
    // target alpha at once.
    if (instant || !Object().IsActiveInHierarchy()) {
        for (const auto& graphic : graphics) {
            if (engine::Graphic* shown = graphic.Get()) shown->SetColor(shown->GetColor().WithAlpha(target));
        }
        return;
    }
    // Each graphic fades from its own alpha.
    std::vector<float> starts;
    for (const auto& graphic : graphics) starts.push_back(graphic.Get()->GetColor().a);
    counterFade_ = StartRoutine(toolkit::animation::FrameAnimations::AnimateLinear(
        Loop(), COUNTER_FADE_SECONDS, 0.0F, 1.0F,
        [graphics = std::move(graphics), starts = std::move(starts), target](float t) {
            for (std::size_t at = 0; at < graphics.size(); ++at) {
                // A graphic destroyed during the fade is skipped, while the shared index keeps the
                // others paired with their start. From 0.4 to 1, half way gives 0.4 + 0.6 * 0.5 =
                // 0.7. The colour is read anew on each step, so a change of its other channels
                // survives.
                if (engine::Graphic* shown = graphics[at].Get()) {
                    shown->SetColor(shown->GetColor().WithAlpha(starts[at] + (target - starts[at]) * t));
                }
            }
        }));
}

void InventoryCardBase::Copy(const InventoryCardBase& source) {
    BeginSetup();
    DetailedInventoryCardType = source.DetailedInventoryCardType;
    Amount = source.Amount;
    ShowCounter(Amount > 1);
    SetAmountText(Amount);
    // A label missing in the source gives an empty string, which clears the text left from this
    // view's former card.
    const auto textOf = [](const engine::Handle<engine::TextLabel>& text) {
        const engine::TextLabel* label = text.Get();
        return label != nullptr ? label->Text() : std::string();
    };
    SetText(descriptionText, textOf(source.descriptionText));
    SetText(valueText, textOf(source.valueText));
    SetText(categoryText, textOf(source.categoryText));
    const engine::Image* sourceIcon = source.iconImage.Get();
    SetSprite(iconImage, sourceIcon != nullptr ? sourceIcon->SpriteName() : std::string());
    // The badge is not taken over; it stays off until SetRarity finds a sprite.
    if (engine::Image* rarity = rarityImage.Get()) rarity->SetEnabled(false);
    if (engine::Image* border = borderImage.Get()) {
        const engine::Image* sourceBorder = source.borderImage.Get();
        border->SetColor(sourceBorder != nullptr ? sourceBorder->GetColor() : engine::Color{0.0F, 0.0F, 0.0F, 0.0F});
    }
    // Unlike the border, which turns transparent, the gradient keeps its present colours when the
    // source has none.
    if (const toolkit::gradient::GradientEffect* gradient = source.backgroundGradient.Get()) {
        SetGradient(backgroundGradient, gradient->Color1(), gradient->Color2());
    }
}

// Switches the object's active state and leaves alone the alpha that FadeCounterObject sets.
void InventoryCardBase::ShowCounter(bool shown) const {
    if (engine::SceneObject* counter = counterObject.Get()) counter->SetActive(shown);
}

void InventoryCardBase::SetAmountText(std::int64_t amount) const { SetText(amountText, std::to_string(amount)); }

void InventoryCardBase::SetText(const engine::Handle<engine::TextLabel>& text, std::string value) {
    if (engine::TextLabel* label = text.Get()) label->SetText(std::move(value));
}

// Switches the whole object that holds the label, so its children go with it.
void InventoryCardBase::SetActive(const engine::Handle<engine::TextLabel>& text, bool active) {
    if (engine::TextLabel* label = text.Get()) label->Object().SetActive(active);
}

void InventoryCardBase::SetSprite(const engine::Handle<engine::Image>& image, std::string sprite) {
    if (engine::Image* shown = image.Get()) shown->SetSpriteName(std::move(sprite));
}

void InventoryCardBase::SetGradient(const engine::Handle<toolkit::gradient::GradientEffect>& gradient,
                                    const engine::Color& start, const engine::Color& end) {
    if (toolkit::gradient::GradientEffect* effect = gradient.Get()) {
        effect->SetColor1(start);
        effect->SetColor2(end);
    }
}

}  // namespace game::views::cards

/*
 * Draws a card pack as a shop box, writing the pack's data into whichever labels, images and
 * gradients the box has. SetupDesign stores the pack's identifier in the box's tag, and BoxClicked
 * later reads it from there to open the item viewer. CardBox also requests the user's jersey,
 * which arrives through a callback, and passes the pack to its card pop, whose Pop works from the
 * flags set then. CardBoxVariant derives its border and banner colours from the pack's background
 * gradient and lets a caller replace its click.
 */
#include "game/views/packs/card_boxes.h"

#include <cstdint>
#include <memory>

#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::packs {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using client_data::inventory::BoosterCardType;
using client_data::inventory::CardType;
using shell::scenes::SceneType;
using shell::scenes::TransitionManager;
using toolkit::extensions::VKDExtensions;
using Decoration = CardPackDataContainer::PackDecoration;

void ColorText(const engine::Handle<engine::TextLabel>& text, const engine::Color& color) {
    if (engine::TextLabel* label = text.Get()) label->SetColor(color);
}

// The item viewer for the pack a box's identifier names; nothing for none.
void OpenItemViewer(const engine::Handle<shell::components::GUObject>& guObject) {
    const shell::components::GUObject* tag = guObject.Get();
    if (tag == nullptr || tag->GUID.empty()) return;
    // Without a transition manager the click has no effect.
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::ITEM_VIEWER,
                               std::make_shared<framework::core::identifiers::DataContext>(tag->GUID), false);
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void CardPopAnimated::Setup(const CardPackDataContainer& pack) {
    // Set even for a pack without cards; Pop then stops at its empty colour list.
    setupFinished_ = true;
    for (const CardPackDataContainer::Card& card : pack.Cards()) {
        if (card.Type() != CardType::BOOSTER) {
            containsOther_ = true;
            break;
        }
        switch (card.BoosterType()) {
            case BoosterCardType::ENERGY:
                containsEnergy_ = true;
                break;
            case BoosterCardType::MORALE:
                containsMorale_ = true;
                break;
            case BoosterCardType::HEALING:
                containsHealing_ = true;
                break;
            // Other booster types set no flag, so a pack of these alone leaves the images' colours
            // as they are.
            default:
                break;
        }
    }
}

void CardPopAnimated::Pop() {
    if (!setupFinished_) return;
    std::vector<engine::Color> colors;
    if (containsEnergy_) colors.push_back(energyColor);
    if (containsMorale_) colors.push_back(moraleColor);
    if (containsHealing_) colors.push_back(healingColor);
    if (containsOther_) colors.push_back(otherColor);
    // The draws below need at least one colour to choose from.
    if (colors.empty()) return;

    using common::random::RandomGenerator;
    // Colours are dealt without repeats while unused ones remain, and freely after that. With two
    // kinds and three images, the first two images get one colour each and the third gets either.
    std::vector<bool> used(colors.size(), false);
    std::int32_t unused = static_cast<std::int32_t>(colors.size());
    for (const auto& card : cards) {
        engine::Image* image = card.Get();
        // Skipped before a draw, so a missing image uses up no colour.
        if (image == nullptr) continue;
        std::size_t picked = 0;
        // The loop passes used colours without counting and lowers n on unused ones. With the
        // first of three used and n = 1, it passes index 0, counts index 1 and stops at index 2.
        // As n is below `unused`, it stops inside the list.
        if (unused > 0) {
            // The n-th colour not used yet.
            std::int32_t n = RandomGenerator::NextExclusive(0, unused);
            while (used[picked] || n-- > 0) ++picked;
            used[picked] = true;
            --unused;
        } else {
            picked = static_cast<std::size_t>(RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(colors.size())));
        }
        image->SetColor(colors[picked]);
    }
}

// ---------------------------------------------------------------------------

void CardBox::OnStart() { SetFlipped(startFlipped); }

// Sets the scale outright instead of toggling it, so repeated calls with the same value change
// nothing. If the jersey sits under the box's object it is mirrored twice, and -1 times -1 lets it
// read the right way round.
void CardBox::SetFlipped(bool flipped) {
    const engine::Vector2 scale{flipped ? -1.0F : 1.0F, 1.0F};
    engine::LayoutRect::On(Object()).SetLocalScale(scale);
    if (team::TeamJersey* shirt = jersey.Get()) engine::LayoutRect::On(shirt->Object()).SetLocalScale(scale);
}

void CardBox::SetTextColor(const engine::Color& color) {
    ColorText(packNameText, color);
    ColorText(packDescriptionText, color);
}

void CardBox::SetupDesign(const CardPackDataContainer& pack, int priority) {
    FirstTimeSetup = true;
    // BoxClicked takes the pack from this tag, so a reused box opens the pack set up last.
    if (shell::components::GUObject* tag = guObject.Get()) tag->GUID = pack.GUID();
    SetText(packNameText, pack.CardPackName());
    SetText(packDescriptionText, pack.CardPackDescription());

    if (GradientEffect* gradient = backgroundGradient.Get()) gradient->SetGradient(pack.BackgroundGradient());
    VKDExtensions::UpdateImage(pack.Icon3DResource(), icon.Get(), priority, true);
    if (GradientEffect* gradient = iconGradient.Get()) gradient->SetGradient(pack.IconGradient());
    VKDExtensions::UpdateImage(pack.FrontResource(), customFront.Get(), priority, true);

    Show(pattern, pack.BackgroundPattern() == CardPackDataContainer::PackBackgroundPattern::HEX);

    if (engine::Image* image = banner.Get()) {
        // Read first: a colour text that does not parse leaves the banner as it was.
        const engine::Color color = toolkit::color::ColorUtilities::HexToColor(pack.DecorationColor().value_or(""));
        // Shown again first, because an earlier pack without stripes may have hidden it; the
        // branch below hides it if this pack has none either.
        image->Object().SetActive(true);
        image->SetColor(color);
        const auto decoration = pack.DecorationType();
        const bool striped = decoration == Decoration::STRIPES_1 || decoration == Decoration::STRIPES_2 ||
                             decoration == Decoration::STRIPES_3;
        // The decoration's number less one is the sprite's index. A decoration numbered 0 would
        // wrap round to the largest size_t, which both tests below turn away. A sprite list that
        // is too short hides the banner.
        const auto index = static_cast<std::size_t>(decoration) - 1;
        if (striped && index < bannerImages.size()) {
            image->SetSpriteName(bannerImages[index]);
        } else {
            image->Object().SetActive(false);
        }
    }

    // All three go off first, since a reused box may still show those of its last pack. Coins
    // alone show `coins`; coins with cash add `cashSecond`, unless the pack has a player; cash
    // without coins shows `cash`. So `cash` and `cashSecond` are not shown together.
    Show(coins, false);
    Show(cash, false);
    Show(cashSecond, false);
    if (pack.ContainsCoins()) {
        Show(coins, true);
        if (pack.ContainsCash() && !pack.ContainsPlayer()) Show(cashSecond, true);
    } else if (pack.ContainsCash()) {
        Show(cash, true);
    }

    if (team::TeamJersey* shirt = jersey.Get()) {
        // With ignorePlayer set the jersey is hidden and no request is made.
        const bool shown = pack.ContainsPlayer() && !ignorePlayer;
        shirt->Object().SetActive(shown);
        const auto manager = shell::generic_requests::GenericRequestManager::Instance();
        // If there is no manager, the jersey is still shown, with what it already wears.
        if (shown && !manager.IsEmpty()) {
            manager.Get()->RequestGetTeamJerseyAndEmblem(
                [target = jersey](client_data::team::containers::TeamJerseyDataContainer teamJersey,
                                  client_data::team::containers::TeamEmblemDataContainer emblem) {
                    team::TeamJersey* view = target.Get();
                    if (view == nullptr) return;
                    view->ApplyJersey(teamJersey);
                    view->ApplyEmblem(emblem);
                });
        }
    }

    if (CardPopAnimated* pop = cardPopAnimated.Get()) pop->Setup(pack);
}

void CardBox::BoxClicked() { OpenItemViewer(guObject); }

// ---------------------------------------------------------------------------

void CardBoxVariant::SetTextColor(const engine::Color& color) {
    ColorText(packNameText, color);
    ColorText(packDescriptionText, color);
}

void CardBoxVariant::SetupDesign(const CardPackDataContainer& pack, int priority) {
    if (shell::components::GUObject* tag = guObject.Get()) tag->GUID = pack.GUID();
    SetText(packNameText, pack.CardPackName());
    SetText(packDescriptionText, pack.CardPackDescription());

    // Works on a gradient of its own, so the fixed rotation does not reach the pack's; the two
    // colours are kept.
    toolkit::color::VKDGradient gradient(pack.BackgroundGradient());
    gradient.Rotation = GRADIENT_ROTATION;
    Gradient = gradient;

    // The tints start from the midpoint of the two colours. Reds of 0.2 and 0.6 give 0.4, so the
    // card border gets 0.7, the banner's background 0.5 and its border 0.68. The gradient's own
    // alphas play no part.
    const engine::Color mean{(gradient.Color1.r + gradient.Color2.r) / 2.0F,
                             (gradient.Color1.g + gradient.Color2.g) / 2.0F,
                             (gradient.Color1.b + gradient.Color2.b) / 2.0F, 1.0F};
    // Nothing is clamped here: a mean of 0.8 times 1.75 is passed on as 1.4.
    const auto scaled = [&](float factor) {
        return engine::Color{mean.r * factor, mean.g * factor, mean.b * factor, 1.0F};
    };
    for (const CardBackground& background : cardBackgrounds) {
        if (GradientEffect* effect = background.gradient.Get()) effect->SetGradient(Gradient);
        if (engine::Image* border = background.border.Get()) border->SetColor(scaled(BORDER_SCALE));
    }
    if (engine::Image* image = bannerBackground.Get()) image->SetColor(scaled(BANNER_BACKGROUND_SCALE));
    if (engine::Image* image = bannerBorder.Get()) image->SetColor(scaled(BANNER_BORDER_SCALE));

    VKDExtensions::UpdateImage(pack.Icon2DResource(), icon.Get(), priority, true);
}

// A larger scale gives a darker colour, the reverse of the factors in SetupDesign: 1.25 becomes
// 0.75 and turns a red of 0.8 into 0.6. A scale above 2 would make the channels negative.
engine::Color CardBoxVariant::GetColor(const engine::Color& baseColor, float scale) {
    const float factor = 2.0F - scale;
    return engine::Color{baseColor.r * factor, baseColor.g * factor, baseColor.b * factor, 1.0F};
}

void CardBoxVariant::BoxClicked() {
    // The override replaces the whole click, the check for an empty identifier included, so it
    // also runs on a box without a pack.
    if (onBoxClickedOverride) {
        onBoxClickedOverride();
        return;
    }
    OpenItemViewer(guObject);
}

}  // namespace game::views::packs

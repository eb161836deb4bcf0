/*
 * Fills the face of a pack from its data and runs the fan of preview cards. SetupDesign first
 * picks between an external pack's look and the pack's own design, then has BuildPreviews replace
 * the preview views, and last sets the counters on the new views. The list of preview handles is
 * the state shared with ToggleFan, which fades the counters of whatever the last set-up built.
 * Enabling the object resets the fan and opens it through ToggleFan.
 */
#include "game/views/packs/card_pack_front.h"

#include <cmath>
#include <ranges>
#include <string>

#include "game/framework/utilities/enums/inventory_type.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::packs {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using cards::InventoryCardType;
using framework::utilities::scene_objects::SceneObjectUtilities;
using toolkit::color::VKDGradient;

// The gradient's colours with its rotation cut to a whole number.
VKDGradient Truncated(const client_data::values::RotatedGradient& gradient) {
    // The cut goes towards zero: 12.9 becomes 12 and -12.9 becomes -12. The colours stay as they
    // are.
    VKDGradient colors(gradient);
    colors.Rotation = std::trunc(gradient.Rotation());
    return colors;
}

}  // namespace

void CardPackFront::SetupDesign(const CardPackDataContainer& pack, int priority) {
    SetText(cardAmountText, std::to_string(pack.TotalCardAmount()));

    const auto& external = pack.ExternalData();
    // An external pack makes no icon request, so `priority` has no effect on it, and the icon's
    // gradient is left alone.
    if (external.IsExternal()) {
        if (engine::Image* image = iconImage.Get()) image->SetEnabled(false);
        if (engine::Image* image = iconShadowImage.Get()) image->SetEnabled(false);
        Show(gridOverlayImage, true);
        Show(talvikIcon.Get(), true);
        if (GradientEffect* gradient = frontGradient.Get()) {
            // The same colour at both ends gives an even fill; the rotation already on the effect
            // is kept.
            gradient->SetGradient(VKDGradient(toolkit::color::ColorDefinitions::Talvik,
                                              toolkit::color::ColorDefinitions::Talvik, gradient->Rotation()));
        }
        SetText(nameText, external.Name.value_or(""));
    } else {
        Show(gridOverlayImage, false);
        Show(talvikIcon.Get(), false);
        if (GradientEffect* gradient = frontGradient.Get()) gradient->SetGradient(Truncated(pack.BackgroundGradient()));
        SetText(nameText, pack.CardPackName());
        toolkit::extensions::VKDExtensions::UpdateImage(pack.Icon2DResource(), iconImage.Get(), priority, true);
        toolkit::extensions::VKDExtensions::UpdateImage(pack.Icon2DResource(), iconShadowImage.Get(), priority, true);
        if (GradientEffect* gradient = iconGradient.Get()) gradient->SetGradient(Truncated(pack.IconGradient()));
    }

    Show(bannerImage, false);
    // Must run before the counter loop at the end, which walks the views created here.
    BuildPreviews(pack);

    if (engine::TextLabel* text = cardAmountLocalizedText.Get()) {
        text->SetText(toolkit::basics::StringExtensions::InsertParameters(
            shell::localization::LocalizationManager::Term(cardAmountTerm), pack.TotalCardAmount()));
    }
    Show(previewContentText, pack.IsFullyDefined());
    SetText(descriptionText, external.IsExternal() ? external.Description.value_or("") : pack.CardPackDescription());

    // Passing false first matches what ToggleFan passes for an open fan, so new previews start
    // with that counter state even if the fan is closed.
    for (const auto& card : inventoryCards_) {
        if (InventoryCardBase* view = card.Get()) view->FadeCounterObject(false, true);
    }
}

void CardPackFront::BuildPreviews(const CardPackDataContainer& pack) {
    // Without a root the method leaves everything as it was, including the handles from an earlier
    // set-up.
    engine::SceneObject* root = previewRoot.Get();
    if (root == nullptr) return;
    // The handles go before the views they point to are destroyed, so the list holds views of the
    // current pack only.
    inventoryCards_.clear();
    SceneObjectUtilities::DestroyChildren(root, false);

    const auto templates = shell::references::TemplateReferenceManager::Instance();
    // A view of the kind's XL template under the root; null without one.
    auto create = [&](InventoryCardType kind) -> InventoryCardBase* {
        shell::references::TemplateHandle original;
        if (templates.IsEmpty() || !templates.Get()->TryGetTemplate(kind, cards::TemplateType::XL, original)) {
            return nullptr;
        }
        engine::SceneObject* copy = SceneObjectUtilities::InstantiateTemplate(original.Get(), *root);
        InventoryCardBase* view = copy != nullptr ? copy->GetComponent<InventoryCardBase>() : nullptr;
        if (view != nullptr) inventoryCards_.emplace_back(*view);
        return view;
    };

    // Creation order is also the order of inventoryCards_: cash, coins, the cards from last to
    // first, then the player. A pack with cash, cards A and B and a player gives cash, B, A,
    // player. A missing template yields null, which the casts pass on, so that preview is skipped.
    if (pack.ContainsCash()) {
        if (auto* view = dynamic_cast<cards::CurrencyInventoryCard*>(create(InventoryCardType::CURRENCY))) {
            view->Setup(cards::GameCurrencyType::CASH, pack.Cash().Min, false);
        }
    }
    if (pack.ContainsCoins()) {
        if (auto* view = dynamic_cast<cards::CurrencyInventoryCard*>(create(InventoryCardType::CURRENCY))) {
            view->Setup(cards::GameCurrencyType::COIN, pack.Coins().Min, false);
        }
    }
    for (const CardPackDataContainer::Card& entry : std::views::reverse(pack.Cards())) {
        const InventoryCardType kind = framework::utilities::enums::VKDExtensions::GetInventoryType(entry);
        if (InventoryCardBase* view = create(kind)) view->Setup(entry);
    }
    // One card stands for all the pack's players and receives the whole set of player previews.
    if (pack.ContainsPlayer()) {
        if (auto* view = dynamic_cast<cards::PlayerInventoryCard*>(create(InventoryCardType::PLAYER))) {
            view->Setup(pack.PlayerPreviews());
        }
    }
}

void CardPackFront::ToggleFan() {
    engine::Animator* fan = fanAnimator.Get();
    // Returns before the flag flips, so FanOpened() stays unchanged when there is no animator.
    if (fan == nullptr) return;
    fanOpened_ = !fanOpened_;
    fan->SetBool(FAN_TOGGLED, fanOpened_);
    for (const auto& card : inventoryCards_) {
        if (InventoryCardBase* view = card.Get()) view->FadeCounterObject(!fanOpened_, false);
    }
}

void CardPackFront::OnEnabled() {
    // Starting from false makes the single ToggleFan call below end with the fan open, whatever
    // its state was before. That call comes last so that the flag is set on an animator already
    // rebound.
    fanOpened_ = false;
    if (auto* own = Object().GetComponent<engine::Animator>()) own->Rebind();
    if (engine::Animator* fan = fanAnimator.Get()) fan->Rebind();
    ToggleFan();
}

}  // namespace game::views::packs

#pragma once
// CardPackFront: the face of a card pack in the inventory and on the
// pack-opening screen: its name, colours and icon, the number of cards it
// gives and a fan of preview cards of what it holds. An outside collection's
// pack shows the brand's colour and icon in place of its own design.
//
// Every SetupDesign rebuilds the previews from the card templates (no
// pooling). Enabling the front opens its fan.
//
// Main thread only.

#include <string>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/cards/inventory_card_base.h"

namespace game::views::packs {

using CardPackDataContainer = client_data::inventory::CardPackDataContainer;
using cards::InventoryCardBase;
using toolkit::gradient::GradientEffect;

class CardPackFront final : public engine::CopyableComponent<CardPackFront> {
public:
    // The fan animator's flag: the fan is open.
    static constexpr const char* FAN_TOGGLED = "FanToggled";
    // The term of the card amount's localised text ("{[amount]} cards").
    static constexpr const char* CARD_AMOUNT_TERM = "inventory/pack/card_amount";

    // Scene data.
    engine::Handle<GradientEffect> frontGradient;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Image> iconShadowImage;
    engine::Handle<GradientEffect> iconGradient;
    engine::Handle<engine::Image> bannerImage;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> cardAmountText;
    engine::Handle<engine::Image> gridOverlayImage;
    // The account platform's brand icon, shown for outside packs.
    engine::Handle<engine::SceneObject> talvikIcon;
    // Not read by the code.
    std::vector<std::string> bannerSprites;
    engine::Handle<engine::SceneObject> previewRoot;
    engine::Handle<engine::TextLabel> previewContentText;
    engine::Handle<engine::Button> openButton;
    engine::Handle<engine::TextLabel> cardAmountLocalizedText;
    std::string cardAmountTerm = CARD_AMOUNT_TERM;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::Animator> fanAnimator;

    // `priority`: the icon download's.
    void SetupDesign(const CardPackDataContainer& pack, int priority = 0);
    // Opens or closes the fan and fades the previews' counters in or out;
    // nothing without a fan animator.
    void ToggleFan();

    engine::Button* OpenButton() const { return openButton.Get(); }
    engine::TextLabel* CardAmountText() const { return cardAmountText.Get(); }
    // The preview views of the last set-up, in their order.
    const std::vector<engine::Handle<InventoryCardBase>>& InventoryCards() const noexcept { return inventoryCards_; }
    bool FanOpened() const noexcept { return fanOpened_; }

protected:
    void OnEnabled() override;

private:
    void BuildPreviews(const CardPackDataContainer& pack);

    std::vector<engine::Handle<InventoryCardBase>> inventoryCards_;
    bool fanOpened_ = false;
};

}  // namespace game::views::packs

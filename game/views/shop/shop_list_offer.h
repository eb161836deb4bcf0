#pragma once
// ShopListOffer: the big shop card of an offer, a pack or a player shown
// large with its name, description, contents, price, timer and best-value
// mark, tinted by the offer's gradient. It serves as a slot of the offers
// carousel and as the body of the special-offer popup. The two player
// containers show a player preview: the special one with the player emblem,
// the simpler one (for nameless previews) with the team jersey.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/records/player_preview.h"
#include "engine/layout/canvas.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/packs/card_boxes.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/shop/shop_list_items.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::shop {

using client_data::inventory::PlayerPreview;
using client_data::team::containers::TeamEmblemDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;

// The short names of the preview's guaranteed positions, joined by "/" when
// they depend on the foot and by a blank otherwise.
std::string GuaranteedPositionsText(const PlayerPreview& preview);

class ShopOfferSpecialPlayerContainer final : public engine::CopyableComponent<ShopOfferSpecialPlayerContainer> {
public:
    static constexpr const char* WORLD_CUP_EVENT_ID = "world_cup_2022_event_player";

    // Scene data.
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> potentialSkillValueText;
    engine::Handle<engine::TextLabel> currentSkillValueText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> positionsText;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> skillTierGradients;
    std::vector<engine::Handle<engine::SceneObject>> rainbowGradients;

    void Setup(const PlayerPreview& preview, const TeamJerseyDataContainer& jersey,
               const TeamEmblemDataContainer& emblem);
    // The rainbow objects show for the world cup's event players only.
    void CheckEvendId(const std::optional<std::string>& id);
};

class ShopOfferPlayerContainer final : public engine::CopyableComponent<ShopOfferPlayerContainer> {
public:
    static constexpr const char* STAR_SPRITE = "<sprite name=\"Star overall\">";

    // Scene data.
    engine::Handle<engine::TextLabel> potentialHeaderText;
    engine::Handle<engine::TextLabel> potentialSkillValueText;
    engine::Handle<engine::TextLabel> currentSkillValueText;
    engine::Handle<team::TeamJersey> jersey;
    engine::Handle<engine::SceneObject> infoContainer;
    // Keeps the template's content.
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> positionsText;

    void Setup(const PlayerPreview& preview, const TeamJerseyDataContainer& teamJersey,
               const TeamEmblemDataContainer& emblem);
    void SetTextColor(const engine::Color& color);
};

class ShopListOffer final : public engine::CopyableComponent<ShopListOffer>, public IShopListItem {
public:
    enum class DisplayMode : std::int32_t { NONE = 0, PACK = 1, PLAYER = 2 };

    // The scale of a contained card's preview (the single-precision value
    // nearest 80/97).
    static constexpr float CARD_PREVIEW_SCALE = 0.82474226F;

    // Scene data.
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::SceneObject> packOfferGraphic;
    engine::Handle<ShopOfferSpecialPlayerContainer> playerCard;
    engine::Handle<ShopOfferSpecialPlayerContainer> namelessPlayerCard;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> anywhereButton;
    engine::Handle<ShopBuyButton> buyButton;
    engine::Handle<toolkit::styling::ButtonStyler> buyButtonStyler;
    engine::Handle<engine::TextLabel> buyButtonText;
    engine::Handle<engine::TextLabel> offerNameText;
    engine::Handle<engine::TextLabel> offerTypeText;
    engine::Handle<engine::TextLabel> offerDescriptionText;
    engine::Handle<engine::TextLabel> cashAmount;
    engine::Handle<engine::TextLabel> coinAmount;
    engine::Handle<engine::SceneObject> cashContainer;
    engine::Handle<engine::SceneObject> coinContainer;
    engine::Handle<engine::SceneObject> currencyRoot;
    engine::Handle<toolkit::timer_display::TimerDisplay> timerDisplay;
    engine::Handle<engine::SceneObject> bestValue;
    engine::Handle<engine::Image> uniqueBackground;
    engine::Handle<packs::CardBoxVariant> cardBox;
    engine::Handle<engine::SceneObject> packContent;
    engine::Handle<engine::SceneObject> cardContainer;
    engine::Handle<engine::SceneObject> cardRoot;

    // The offer's gradient; the callers set it and colour the group with it.
    toolkit::color::VKDGradient Gradient;

    ShopListOffer() = default;
    // A copy has the scene data and the gradient, not the previews.
    ShopListOffer(const ShopListOffer& other);

    toolkit::buttons::PressReleasableAnimatedButton* AnywhereButton() const noexcept { return anywhereButton.Get(); }
    ShopBuyButton* BuyButton() const override { return buyButton.Get(); }
    packs::CardBoxVariant* CardBox() const noexcept { return cardBox.Get(); }
    engine::SceneObject* PackContent() const noexcept { return packContent.Get(); }
    // The previews the last fill made.
    const std::vector<engine::Handle<engine::SceneObject>>& InstantiatedTemplates() const noexcept {
        return instantiatedTemplates_;
    }

    void ShowOffer(bool show);
    void FillInfo(DisplayMode displayMode, const CardPackDataContainer& pack, int priority);
    void UpdateCards(const std::vector<CardPackDataContainer::Card>& cards);
    void SetupShopItem(const ShopItemDataContainer& shopItem) override;
    void UpdateColors(const ShopItemDataContainer& shopItem, bool isDark);
    void SetupPopup(const ShopItemDataContainer& shopItem);

private:
    std::vector<engine::Handle<engine::SceneObject>> instantiatedTemplates_;
};

}  // namespace game::views::shop

#pragma once
// InventoryCardBase: the one family of card views (boosters, currency,
// players, match, training and special-ability cards) that every screen
// showing cards fills: the inventory, the shop, rewards, pack opening, the
// season pass, manager-level rewards, match-card selection and home tickets.
//
// A view is filled from an owned card record with its stacked amount, or
// from one entry of a card pack as a preview. Views are pooled, so every
// set-up rewrites what it owns; a widget the template lacks is skipped.
//
// Each set-up takes a new set-up number (SetupNumber). The kinds that wait
// for an answer (the player card's jersey, the match card's effect) keep the
// number of the set-up that asked and drop an answer for an older one, so a
// pooled view never shows another card's jersey or effect.
//
// Kinds derive as CopyableComponent<Kind, InventoryCardBase>, so templates
// can be instantiated. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/records/player_preview.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/enums/inventory_card_type.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "game/toolkit/gradient/gradient_effect.h"

namespace game::views::cards {

using InventoryCardType = ::game::screens::club_views::InventoryCardType;
using TemplateType = ::game::shell::references::TemplateType;
using ICardDataContainer = client_data::inventory::ICardDataContainer;
using CardPackDataContainer = client_data::inventory::CardPackDataContainer;
using CardRarity = client_data::inventory::CardRarity;
using Card = std::shared_ptr<const ICardDataContainer>;

class InventoryCardBase : public engine::Component {
public:
    enum class CardSize : std::int32_t { BIG = 0, SMALL = 1, TINY = 2 };

    static constexpr float COUNTER_FADE_SECONDS = 0.25F;

    using CardCallback = std::function<void(InventoryCardBase& view, const Card& card)>;

    // Options of a record set-up, made by the caller.
    struct Settings {
        // Carried for callers; the base view does not read them.
        std::int64_t Cash = 0;
        std::int64_t Coins = 0;
        std::vector<CardPackDataContainer::PlayerPreview> PlayerPreviews;
        // A click on the view's button calls it.
        CardCallback OnClickedCallback;
        // Called at the end of every record set-up.
        CardCallback OnSetupCallback;
    };

    // Scene data.
    CardSize cardSize = CardSize::BIG;
    engine::Handle<engine::Image> rarityImage;
    engine::Handle<engine::SceneObject> counterObject;
    engine::Handle<engine::TextLabel> amountText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<engine::TextLabel> categoryText;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::Button> button;

    InventoryCardType DetailedInventoryCardType = InventoryCardType::ENERGY;
    std::int32_t Amount = 0;

    // The record set-up: amount, counter, rarity, kind, click listener, the
    // kind's own filling, then the settings' OnSetupCallback. A null card
    // changes nothing.
    void Setup(const Card& cardDataContainer, std::int32_t amount, const Settings& settings);
    void Setup(const Card& cardDataContainer, std::int32_t amount);
    // Pack entries: the counter shows only for a fixed entry (Count equals
    // MaxCount) of more than one; Amount stays.
    void Setup(const CardPackDataContainer::Card& card);
    void Setup(const CardPackDataContainer::Card& card, std::int32_t customAmount);
    // The pack's single entry.
    void Setup(const CardPackDataContainer& cardPackDataContainer);

    void SetAmount(std::int32_t amount, bool showCounterRegardless);
    // The badge of the rarity in this card's size; none hides the badge.
    void SetRarity(CardRarity rarity);
    // Every graphic under the counter (inactive ones too) fades its alpha to
    // 0 (fade) or 1 over COUNTER_FADE_SECONDS, or at once.
    void FadeCounterObject(bool fade, bool instant);

    // Takes over the visible state of `source` (a fly-in copy). The kinds
    // add their own parts when the source is of their kind.
    virtual void Copy(const InventoryCardBase& source);

    engine::Image* IconImage() const { return iconImage.Get(); }
    toolkit::gradient::GradientEffect* BackgroundGradient() const { return backgroundGradient.Get(); }
    engine::Image* BorderImage() const { return borderImage.Get(); }
    engine::TextLabel* CategoryText() const { return categoryText.Get(); }
    engine::TextLabel* ValueText() const { return valueText.Get(); }
    engine::TextLabel* DescriptionText() const { return descriptionText.Get(); }
    engine::Button* Button() const { return button.Get(); }

    // The number of the latest set-up or copy.
    std::uint64_t SetupNumber() const noexcept { return setupNumber_; }

protected:
    InventoryCardBase() = default;
    // A copy (for Instantiate) has the template's fields, no set-up and no fade.
    InventoryCardBase(const InventoryCardBase& other);

    // The kind's filling from a record of its class; a record of another
    // class leaves the kind's parts as they are.
    virtual void Setup(const ICardDataContainer& cardDataContainer) = 0;
    // The kind's preview of a pack entry; none in the base.
    virtual void SetupCard(const CardPackDataContainer::Card& card);

    // Starts a set-up: the next number, which the kinds keep for answers.
    std::uint64_t BeginSetup() noexcept { return ++setupNumber_; }
    void ShowCounter(bool shown) const;
    void SetAmountText(std::int64_t amount) const;

    // Small helpers for the kinds: each skips a missing widget.
    static void SetText(const engine::Handle<engine::TextLabel>& text, std::string value);
    static void SetActive(const engine::Handle<engine::TextLabel>& text, bool active);
    static void SetSprite(const engine::Handle<engine::Image>& image, std::string sprite);
    static void SetGradient(const engine::Handle<toolkit::gradient::GradientEffect>& gradient,
                            const engine::Color& start, const engine::Color& end);

private:
    std::uint64_t setupNumber_ = 0;
    engine::RoutineHandle counterFade_;
};

}  // namespace game::views::cards

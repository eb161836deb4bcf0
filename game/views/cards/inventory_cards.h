#pragma once
// The simpler kinds of card view: boosters, currency, special-ability
// assign and upgrade cards, training cards with their roles bar. Each fills
// from its own record class (another class leaves its parts alone) and from
// a pack entry where the kind has a preview.
//
// Names, descriptions and sprites of game values come from the reference
// managers (none without a manager); hex colours are read as the views read
// data colours (team::ReadViewColor). Main thread only.

#include <cstdint>
#include <string>

#include "client_data/player/containers/ability_display_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/views/cards/inventory_card_base.h"

namespace game::views::cards {

using BoosterCardType = client_data::inventory::BoosterCardType;
using GameCurrencyType = client_data::inventory::GameCurrencyType;
using TrainingCardType = client_data::inventory::TrainingCardType;
using RoleList = client_data::inventory::RoleList;

class BoosterInventoryCard final : public engine::CopyableComponent<BoosterInventoryCard, InventoryCardBase> {
public:
    static constexpr const char* DAYS_TERM = "general/days";

    // Scene data: each booster type's gradient and border colours.
    engine::Color energyStartColor;
    engine::Color energyEndColor;
    engine::Color energyBorderColor;
    engine::Color moraleStartColor;
    engine::Color moraleEndColor;
    engine::Color moraleBorderColor;
    engine::Color healingStartColor;
    engine::Color healingEndColor;
    engine::Color healingBorderColor;

    using InventoryCardBase::Setup;

protected:
    void Setup(const ICardDataContainer& cardDataContainer) override;
    void SetupCard(const CardPackDataContainer::Card& card) override;

private:
    // The type's gradient and border colours and its icon; another type
    // turns the gradient white and leaves the border.
    void ApplyType(BoosterCardType type);
};

class CurrencyInventoryCard final : public engine::CopyableComponent<CurrencyInventoryCard, InventoryCardBase> {
public:
    // Scene data; all zero is unset.
    engine::Color cashTextColor{0.0F, 0.0F, 0.0F, 0.0F};
    engine::Color coinTextColor{0.0F, 0.0F, 0.0F, 0.0F};

    using InventoryCardBase::Setup;
    // The kind is COINS for COIN, else CASH. With the counter the value text
    // is empty and the counter shows the amount; without it the value text
    // shows the short amount (and the counter of an earlier counter set-up
    // goes), coloured by currency when both colours are set.
    void Setup(GameCurrencyType currencyType, std::int64_t amount, bool useCounter);

    void Copy(const InventoryCardBase& source) override;

    // A colour whose four channels' squares sum below 1e-10.
    static bool IsUnset(const engine::Color& color) noexcept;

protected:
    // The record's value text must be there (an assertion in debug builds).
    void Setup(const ICardDataContainer& cardDataContainer) override;

private:
    void Fill(GameCurrencyType currencyType, std::int64_t amount, bool useCounter);
    bool ColorsSet() const noexcept { return !IsUnset(cashTextColor) && !IsUnset(coinTextColor); }
};

// What the assign and upgrade cards share: the rank gradients, backplate
// and drop shadow of an ability level.
class SpecialAbilityCardBase : public InventoryCardBase {
public:
    using LevelDisplay = client_data::player::containers::SpecialAbilityLevelDisplayDataContainer;

    // Scene data.
    engine::Handle<toolkit::gradient::GradientEffect> leftRankGradient;
    engine::Handle<toolkit::gradient::GradientEffect> rightRankGradient;
    engine::Handle<engine::Image> rankBackplateImage;
    engine::Handle<engine::Image> rankDropShadowImage;

protected:
    SpecialAbilityCardBase() = default;
    SpecialAbilityCardBase(const SpecialAbilityCardBase&) = default;

    // Both rank gradients, the backplate (the border colour) and the drop
    // shadow (the right gradient's end). A malformed colour is drawn white
    // with a warning; a missing or empty backplate or shadow colour leaves
    // the template's.
    void ApplyLevel(const LevelDisplay& display) const;
    // Both rank gradients, the backplate colour and, when both have one,
    // the drop shadow's.
    void CopyRank(const SpecialAbilityCardBase& source) const;
};

class SpecialAbilityAssignCard final
    : public engine::CopyableComponent<SpecialAbilityAssignCard, SpecialAbilityCardBase> {
public:
    using InventoryCardBase::Setup;
    void Copy(const InventoryCardBase& source) override;

protected:
    void Setup(const ICardDataContainer& cardDataContainer) override;
};

class SpecialAbilityUpgradeCard final
    : public engine::CopyableComponent<SpecialAbilityUpgradeCard, SpecialAbilityCardBase> {
public:
    static constexpr const char* UPGRADE_TERM = "inventory/cards/special_ability_upgrade";

    using InventoryCardBase::Setup;
    void Copy(const InventoryCardBase& source) override;

protected:
    void Setup(const ICardDataContainer& cardDataContainer) override;
    void SetupCard(const CardPackDataContainer::Card& card) override;

private:
    void Fill(const LevelDisplay& display) const;
};

// Four markers, one per role a training card trains.
class TrainingCardRolesBar final : public engine::CopyableComponent<TrainingCardRolesBar> {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> attackerMarker;
    engine::Handle<engine::SceneObject> midfielderMarker;
    engine::Handle<engine::SceneObject> defenderMarker;
    engine::Handle<engine::SceneObject> goalkeeperMarker;

    // Each marker shows exactly when the list holds its role; null is none.
    void SetBars(const RoleList& roles) const;
    // Each marker takes the other bar's marker's own active state.
    void Copy(const TrainingCardRolesBar& bars) const;
};

class TrainingInventoryCard final : public engine::CopyableComponent<TrainingInventoryCard, InventoryCardBase> {
public:
    // Scene data.
    engine::Handle<TrainingCardRolesBar> trainingCardRolesBar;

    using InventoryCardBase::Setup;
    // No role; icon and value text of the type.
    void SetupTrainingCardType(TrainingCardType type);
    void Copy(const InventoryCardBase& source) override;

protected:
    void Setup(const ICardDataContainer& cardDataContainer) override;
    void SetupCard(const CardPackDataContainer::Card& card) override;

private:
    void Fill(TrainingCardType type, const RoleList& roles) const;
};

}  // namespace game::views::cards

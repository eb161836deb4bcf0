#pragma once
// The two card views that wait for answers: the player card (an owned
// player card, or the players a pack promises) with its jersey, ratings and
// skills, and the match card with the effect the server reports for its
// type and rarity and the selected state of match-card selection.
//
// Answers arrive later on the main thread through checked handles: a view
// destroyed meanwhile is not touched, and an answer for an earlier set-up
// (the view pooled and set up again) changes nothing. The player card's
// record form applies the jersey whatever the answer's status; the other
// jersey requests go through the generic request manager, which calls back
// only when the central status policy accepts. A failed effect request
// clears the effect part, so no earlier card's effect stays.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/inventory/records/match_card_records.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/toolkit/text_spinner/vkd_text_spinner.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::cards {

using MatchCardType = client_data::inventory::MatchCardType;
using MatchCardEffectDataContainer = client_data::inventory::MatchCardEffectDataContainer;
using PlayerPreview = client_data::inventory::PlayerPreview;

inline constexpr const char* STAR_OVERALL_SPRITE = "<sprite name=\"Star overall\">";

class PlayerInventoryCard final : public engine::CopyableComponent<PlayerInventoryCard, InventoryCardBase> {
public:
    // Scene data.
    std::vector<engine::Handle<engine::TextLabel>> skillNameTexts;
    std::vector<engine::Handle<engine::TextLabel>> skillValueTexts;
    engine::Handle<engine::TextLabel> roleText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> positionText;
    // The age text shows the term's text followed by its suffix.
    engine::Handle<engine::TextLabel> ageText;
    std::string ageTerm;
    engine::Handle<toolkit::text_spinner::VKDTextSpinner> textSpinner;
    engine::Handle<team::TeamJersey> teamJersey;
    std::vector<engine::Handle<engine::SceneObject>> EnableWhenExternalObject;
    std::vector<engine::Handle<engine::SceneObject>> disableWhenExternalObject;

    // The external image of the player last set up or copied.
    std::string externalImagePath;

    PlayerInventoryCard() = default;
    // A copy has not shown a player.
    PlayerInventoryCard(const PlayerInventoryCard& other);

    using InventoryCardBase::Setup;
    // A pack's player previews: the rating range of the first, the counter
    // for more than one; no previews empty the value text and hide the
    // counter.
    void Setup(const std::vector<PlayerPreview>& playerPreview);
    void Copy(const InventoryCardBase& source) override;

    // What follows the age term's text (" <age>").
    const std::string& AgeTermSuffix() const noexcept { return ageTermSuffix_; }

protected:
    // While enabled the age text follows the interface language.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void Setup(const ICardDataContainer& cardDataContainer) override;

private:
    void LocalizeAge() const;
    void OnLanguageChanged() { LocalizeAge(); }
    // The user's team jersey through the generic request manager, for this
    // set-up only.
    void RequestJersey();

    std::string ageTermSuffix_;
};

// Open for the live match's effect timer, which shows the tiny form.
class MatchInventoryCard : public engine::CopyableComponent<MatchInventoryCard, InventoryCardBase> {
public:
    static constexpr float DISABLED_TEXT_ALPHA = 0.5F;
    static constexpr const char* CLOCK_SPRITE = "<sprite name=\"Clock\" color=\"#3A3A3A\">";

    // Scene data.
    engine::Handle<engine::TextLabel> skillsTargetText;
    engine::Handle<engine::TextLabel> displayValueText;
    engine::Handle<engine::TextLabel> durationText;
    engine::Handle<engine::SceneObject> removeButton;
    engine::Handle<engine::SceneObject> starIcon;
    engine::Handle<engine::SceneObject> energyIcon;
    engine::Handle<engine::LayoutRect> rootTransform;
    engine::Color unselectedBorderColor;
    engine::Color selectedBorderColor;
    engine::Vector2 unselectedScale{1.0F, 1.0F};
    engine::Vector2 selectedScale{0.8F, 0.8F};

    engine::SceneObject* RemoveButton() const { return removeButton.Get(); }

    using InventoryCardBase::Setup;
    void Setup(const MatchCardEffectDataContainer& effect);
    void SetupMatchCardType(MatchCardType type);
    void SetupEffect(const MatchCardEffectDataContainer& effect);
    void SetupTiny(MatchCardType type);
    void SelectPreviewCard(bool select);
    // A value of 0 or less dims the value text; a later positive one keeps
    // the alpha it finds.
    void SetValue(std::int32_t value);
    void HideValue();
    void HideIcon();
    // The user's team jersey on every active jersey view under `reference`.
    void ApplyTeamJersey(engine::SceneObject& reference);

protected:
    // Asks for the effect of the card's type and rarity.
    void Setup(const ICardDataContainer& cardDataContainer) override;
    void SetupCard(const CardPackDataContainer::Card& card) override;

private:
    void ShowDuration() const;
    void ClearEffect() const;
};

}  // namespace game::views::cards

/*
 * Turns the ability data of a slot into what a plate and the details header show. The plate's
 * Setup picks one of four states, from unclaimed to assigned, and each goes through the same
 * private steps for colours, reset and content. A plate can be set up again for another ability,
 * because the reset clears what the previous state showed. The header fills its own plate through
 * the SetupSimple functions, which bind no action, and writes rank and amount itself.
 */
#include "game/views/player/details/player_abilities.h"

#include <memory>
#include <utility>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/values/display_records.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/player/details/player_details_window.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/team/jersey/view_colors.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::player {

namespace {

using engine::Color;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;
using SpecialAbilityType = client_data::player::containers::SpecialAbilityType;

using game::toolkit::basics::SetText;

void SetColor(const engine::Handle<engine::Image>& image, const Color& color) {
    if (engine::Image* shown = image.Get()) shown->SetColor(color);
}

// Writes the same colour to both ends, so the effect shows one flat colour and neither end of an
// earlier gradient remains.
void SetSolid(const engine::Handle<toolkit::gradient::GradientEffect>& gradient, const Color& color) {
    if (auto* shown = gradient.Get()) {
        shown->SetColor1(color);
        shown->SetColor2(color);
    }
}

std::string Percent(std::int32_t value) { return std::to_string(value) + "%"; }

std::string SkillBonusText(std::int32_t bonus) {
    return std::string(SkillContainer::OVERALL_STAR) + " " + std::to_string(bonus);
}

}  // namespace

// ---------------------------------------------------------------------------

void PlayerSpecialAbilityObject::Setup(bool isMyPlayer, const SpecialAbility& specialAbility,
                                       const std::string& playerGUID, bool showUpgradeImage,
                                       std::function<void()> claimCallback) {
    // Set before the early returns below, so every state gets it. ResetSlot leaves this flag
    // alone, so for the user's own player this line also re-enables a plate that SetDisabled
    // switched off.
    if (auto* button = specialAbilityButton.Get()) button->SetEnabled(isMyPlayer);
    const std::int32_t slot = specialAbility.SlotIndex();

    if (!specialAbility.IsClaimed()) {
        const auto& unclaimed = specialAbility.UnclaimedData();
        if (unclaimed.Claimable()) {
            PaintSolid(claimLeftHalfColor, claimRightHalfColor, claimBackplateColor, claimDropShadowColor);
            ResetSlot();
            Show(claimContainer, std::string(), std::move(claimCallback));
        } else {
            PaintSolid(lockedLeftHalfColor, lockedRightHalfColor, lockedBackplateColor, lockedDropShadowColor);
            ResetSlot();
            // The skill the player has to reach is inserted into the localised term; the null
            // action leaves the button with nothing to run.
            Show(lockedContainer,
                 StringExtensions::InsertParameters(LocalizationManager::Term(UNLOCKS_AT_TERM),
                                                    unclaimed.RequiredPlayerSkill()),
                 nullptr);
        }
        return;
    }

    const auto& claimed = specialAbility.ClaimedData();
    // An empty slot counts as claimed: it has claimed data whose type says that no ability is
    // assigned yet, so it is caught before level, name and icon are read.
    if (claimed.AbilityType() == SpecialAbilityType::EMPTY_SLOT) {
        PaintSolid(assignableLeftHalfColor, assignableRightHalfColor, assignableBackplateColor,
                   assignableDropShadowColor);
        ResetSlot();
        Show(assignableContainer, LocalizationManager::Term(ASSIGN_TERM), OpenDetails(playerGUID, slot));
        return;
    }

    // The colours come from the current level, while name and icon come from the ability, so
    // another level repaints the plate but keeps both.
    const auto level = claimed.CurrentLevel();
    PaintGradients(level.Display().BackgroundGradientLeft(), level.Display().BackgroundGradientRight(),
                   level.Display().ColorBorder());
    ResetSlot();
    Show(assignedContainer, claimed.Display().Name(), OpenDetails(playerGUID, slot));
    toolkit::extensions::VKDExtensions::UpdateImage(claimed.Display().Icon2DResource(), specialAbilityImage.Get(), 0,
                                                    true, false);
    if (claimed.HasLevels()) {
        toolkit::basics::Show(specialAbilityLevelBar, true);
        // The bar takes the one-based level, so the first level gives 1 rather than 0.
        if (auto* bar = specialAbilityLevelBar.Get()) bar->SetValue(static_cast<float>(claimed.OneBasedLevel()));
        // The upgrade mark needs both the caller's request and a level left to gain: at the
        // maximum it stays hidden even with showUpgradeImage set.
        toolkit::basics::Show(upgradeContainer, showUpgradeImage && !claimed.AtMaxLevel());
    } else {
        toolkit::basics::Show(upgradeContainer, false);
        toolkit::basics::Show(specialAbilityLevelBar, false);
    }
}

// Draws an assigned plate from display data alone, without player or slot, so a press has nothing
// to open. Level bar and upgrade mark stay hidden after ResetSlot.
void PlayerSpecialAbilityObject::SetupSimple(
    const client_data::player::containers::SpecialAbilityDisplayDataContainer& display,
    const client_data::player::containers::SpecialAbilityLevelDisplayDataContainer& levelDisplay) {
    PaintGradients(levelDisplay.BackgroundGradientLeft(), levelDisplay.BackgroundGradientRight(),
                   levelDisplay.ColorBorder());
    ResetSlot();
    Show(assignedContainer, display.Name(), nullptr);
    toolkit::extensions::VKDExtensions::UpdateImage(display.Icon2DResource(), specialAbilityImage.Get(), 0, true,
                                                    false);
}

void PlayerSpecialAbilityObject::SetupSimpleAssignable() {
    PaintSolid(assignableLeftHalfColor, assignableRightHalfColor, assignableBackplateColor, assignableDropShadowColor);
    ResetSlot();
    Show(assignableContainer, std::string(), nullptr);
}

// Reuses the locked container with an empty text and its own colours. The button then stays
// disabled until Setup runs for the user's own player; the SetupSimple functions do not enable it.
void PlayerSpecialAbilityObject::SetDisabled() {
    ResetSlot();
    PaintSolid(disabledLeftHalfColor, disabledRightHalfColor, disabledBackplateColor, disabledDropShadowColor);
    Show(lockedContainer, std::string(), nullptr);
    if (auto* button = specialAbilityButton.Get()) button->SetEnabled(false);
}

// The accent has no colour parameter of its own and follows the right half.
void PlayerSpecialAbilityObject::PaintSolid(const Color& left, const Color& right, const Color& backplate,
                                            const Color& shadow) {
    SetSolid(leftHalfGradient, left);
    SetSolid(rightHalfGradient, right);
    SetColor(backplateImage, backplate);
    SetColor(dropShadowImage, shadow);
    SetColor(accentImage, right);
}

void PlayerSpecialAbilityObject::PaintGradients(const client_data::values::RotatedGradient& left,
                                                const client_data::values::RotatedGradient& right,
                                                const std::optional<std::string>& border) {
    const toolkit::color::VKDGradient leftGradient = team::ReadViewGradient(left);
    if (auto* half = leftHalfGradient.Get()) half->SetGradient(leftGradient);
    if (auto* half = rightHalfGradient.Get()) half->SetGradient(team::ReadViewGradient(right));
    SetColor(backplateImage, team::ReadViewColor(border));
    SetColor(dropShadowImage, leftGradient.Color2);
    SetColor(accentImage, leftGradient.Color2);
}

// Clears what an earlier state may have left, so each state only has to switch on its own parts.
// The button's enabled flag, the colours and the icon are not touched.
void PlayerSpecialAbilityObject::ResetSlot() {
    for (const auto* container :
         {&assignableContainer, &lockedContainer, &assignedContainer, &upgradeContainer, &claimContainer}) {
        // The qualified name is needed: inside this class plain Show means the member with three
        // parameters.
        toolkit::basics::Show(*container, false);
    }
    // Only an assigned ability shows its level; a reused plate drops it.
    toolkit::basics::Show(specialAbilityLevelBar, false);
    if (auto* button = specialAbilityButton.Get()) UiEventExtensions::RefreshListener(button->buttonCallback, nullptr);
    SetText(specialAbilityText, std::string());
}

void PlayerSpecialAbilityObject::Show(const engine::Handle<engine::SceneObject>& container, const std::string& text,
                                      std::function<void()> action) {
    toolkit::basics::Show(container, true);
    SetText(specialAbilityText, text);
    // Returning here leaves the button without an action only because ResetSlot has already
    // removed the old one, so Show must come after it.
    if (!action) return;
    if (auto* button = specialAbilityButton.Get()) {
        UiEventExtensions::RefreshListener(button->buttonCallback, std::move(action));
    }
}

std::function<void()> PlayerSpecialAbilityObject::OpenDetails(std::string playerGUID, std::int32_t slotIndex) {
    // Id and slot are captured by value because the press comes after Setup has returned, when the
    // string it was given may be gone. The plate itself is not captured.
    return [playerGUID = std::move(playerGUID), slotIndex] {
        const auto transitions = shell::scenes::TransitionManager::Instance();
        // The manager is looked up at press time; without one the press does nothing.
        if (transitions.IsEmpty()) return;
        auto context = std::make_shared<DataContext>(playerGUID);
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), PlayerDetailsWindow::SPECIAL_ABILITY_DETAILS);
        context->Add(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), slotIndex);
        transitions->OpenPopup(framework::core::scene_type::SceneType::PLAYER_DETAILS, std::move(context), false);
    };
}

// ---------------------------------------------------------------------------

void PlayerAbilityHeaderWidget::Setup(const SpecialAbility& specialAbility) {
    // Read without asking IsClaimed, so callers must pass a claimed ability.
    const auto& claimed = specialAbility.ClaimedData();
    float opacity = 1.0F;
    switch (claimed.AbilityType()) {
        case SpecialAbilityType::AMBIDEXTROUS:
            opacity = 0.0F;
            break;
        case SpecialAbilityType::SKILL_BONUS:
            SetText(upgradeAmountHeaderText, LocalizationManager::Term(SKILL_INCREASE_TERM));
            break;
        case SpecialAbilityType::EMPTY_SLOT:
        case SpecialAbilityType::MATCH_ABILITY:
            SetText(upgradeAmountHeaderText, LocalizationManager::Term(TRIGGER_CHANCE_TERM));
            break;
        default:
            break;
    }
    // Written for every type, so a header that hid its groups for an ambidextrous ability shows
    // them again for the next one.
    for (const auto* group : {&upgradeRankGroup, &upgradeAmountGroup}) {
        if (engine::GroupVisibility* shown = group->Get()) shown->SetOpacity(opacity);
    }
    if (auto* plate = playerSpecialAbilityObject.Get()) plate->SetupSimple(claimed.Display(), claimed.CurrentLevel().Display());
}

// Changes the two values only; plate, amount header and opacity stay as earlier calls left them.
void PlayerAbilityHeaderWidget::SetupNotUpgradable() { SetValues("-", "-"); }

void PlayerAbilityHeaderWidget::SetupUpgrade(
    const SpecialAbility& ability,
    const client_data::inventory::SpecialAbilityUpgradeCardDataContainer& upgradeCard) {
    const auto& claimed = ability.ClaimedData();
    const auto current = claimed.CurrentLevel();
    // The card's rarity selects the level to compare with. A trigger chance of 10 now and 15 at
    // that level gives "10% > 15%".
    const auto target = claimed.LevelData(upgradeCard.Rarity());
    std::string amount;
    switch (claimed.AbilityType()) {
        case SpecialAbilityType::SKILL_BONUS:
            amount = SkillBonusText(current.SkillBonusAbility().SkillBonus()) + " > " +
                     SkillBonusText(target.SkillBonusAbility().SkillBonus());
            break;
        case SpecialAbilityType::MATCH_ABILITY:
            amount = Percent(current.MatchAbility().TriggerChance()) + " > " +
                     Percent(target.MatchAbility().TriggerChance());
            break;
        default:
            break;
    }
    // Also runs with an empty amount, which wipes the value of an earlier ability.
    SetValues(upgradeCard.Display().Name(), amount);
}

void PlayerAbilityHeaderWidget::SetupAssignable() {
    if (auto* plate = playerSpecialAbilityObject.Get()) plate->SetupSimpleAssignable();
    SetValues("-", "-");
}

void PlayerAbilityHeaderWidget::SetupAssigned(
    const client_data::inventory::SpecialAbilityAssignCardDataContainer& assignCard) {
    if (auto* plate = playerSpecialAbilityObject.Get()) plate->SetupSimple(assignCard.Display(), assignCard.Level().Display());
    // The rank is the name of the level on the card, and a trigger chance of 25 reads "25%". The
    // amount header above it is not set here.
    SetValues(assignCard.Level().Display().Name(), Percent(assignCard.Level().MatchAbility().TriggerChance()));
}

void PlayerAbilityHeaderWidget::SetValues(const std::string& rank, const std::string& amount) {
    SetText(upgradeRankValueText, rank);
    SetText(upgradeAmountValueText, amount);
}

}  // namespace game::views::player

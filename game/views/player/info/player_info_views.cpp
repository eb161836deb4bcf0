/*
 * Writes a player's data into the labels, sliders, images and shirts of several player panels.
 * Data flows one way, from the containers through small formatting helpers into scene handles, and
 * handles fetched here are checked for null so that a scene may leave parts out. The methods store
 * nothing of their own: a panel keeps what was last written until it is filled again. The header's
 * overloads for a player meet in one private Setup, which shares its last step with the overload
 * for academy recruits.
 */
#include "game/views/player/info/player_info_views.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_size.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/views/team/jersey/view_colors.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::player {

namespace {

using client_data::player::containers::IPlayerData;
using client_data::player::containers::PlayerRatingHistoryEntryDataContainer;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;

using game::toolkit::basics::SetText;

// For a component handle, the object that carries the component is switched, and with it
// everything else on that object. Only the branch that fits T is compiled, so a type needs just
// the calls of its own branch.
template <class T>
void SetActive(const engine::Handle<T>& part, bool active) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        if (engine::SceneObject* shown = part.Get()) shown->SetActive(active);
    } else {
        if (T* shown = part.Get()) shown->Object().SetActive(active);
    }
}

// Passes the number on as it is; no range is enforced here.
void SetSlider(const engine::Handle<engine::Slider>& slider, int value) {
    if (engine::Slider* shown = slider.Get()) shown->SetValue(static_cast<float>(value));
}

// The invariant fixed-point text with halves away from zero, as the
// screens' "0" and "0.0" formats round.
std::string Fixed(float value, int decimals) {
    // Rounds before printing because printf settles exact ties to the even digit. 6.25 with one
    // decimal becomes 62.5, then 63, then "6.3", where printf alone would usually give "6.2";
    // likewise 0.5 with no decimals gives "1", not "0".
    const double scale = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    const double rounded = std::round(static_cast<double>(value) * scale) / scale;
    // Room enough for any finite float at the 0 or 1 decimals used here: 39 digits, sign, point,
    // one decimal and the terminator make 43. snprintf would cut a longer text, not overrun the
    // array.
    char formatted[48];
    // Adding 0.0 turns a negative zero into a plain one: -0.3 with no decimals rounds to -0.0 and
    // would otherwise print as "-0".
    std::snprintf(formatted, sizeof formatted, "%.*f", decimals, rounded + 0.0);
    return formatted;
}

std::string FullName(const IPlayerData& player) { return player.FirstName() + " " + player.LastName(); }

}  // namespace

// ---------------------------------------------------------------------------

void PlayerContainer::SetupPlayer(const PlayerData& player) {
    SetText(fullNameText, FullName(player));
    SetText(firstNameText, player.FirstName());
    SetText(lastNameText, player.LastName());
    // The star in front of the number tells an academy player's skill from an overall one; the
    // number itself is read the same way for both.
    SetText(averageSkillValueText,
            std::string(player.IsAcademyPlayer() ? SkillContainer::ACADEMY_STAR : SkillContainer::OVERALL_STAR) + " " +
                std::to_string(player.AverageSkill().AchievedSkill()));
    SetText(nationalityText, StringUtilities::NationalitySpriteString(player.GetNationality()));
    // The units are fixed text and nothing is converted. Halves round up, so 72.5 shows as "73
    // kg".
    SetText(weightText, Fixed(player.Weight(), 0) + " kg");
    SetText(heightText, Fixed(player.Height(), 0) + " cm");
    SetText(ageText, std::to_string(player.Age()));
    SetEnergy(player.Energy());
    SetMorale(player.Morale());
    // Sets only the number. The shirt's design comes from SetJersey, so a panel that shows both
    // needs both calls.
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyJerseyNumber(player.JerseyNumber());
    SetText(playingPositionText, StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
}

void PlayerContainer::SetEnergy(int energy) { SetSlider(energyBarSlider, energy); }

void PlayerContainer::SetMorale(int morale) { SetSlider(moraleBarSlider, morale); }

void PlayerContainer::SetJersey(const TeamJerseyData& jerseyData) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyJersey(jerseyData);
}

void PlayerContainer::SetNextButtonCallback(std::function<void()> callback) {
    if (engine::Button* button = nextButton.Get()) {
        // The callback is handed on only if the scene has this button; without one it is dropped
        // when the call returns.
        toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), std::move(callback));
    }
}

void PlayerContainer::SetPreviousButtonCallback(std::function<void()> callback) {
    if (engine::Button* button = previousButton.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), std::move(callback));
    }
}

// Hides or shows the buttons' whole objects instead of greying them out. The click listeners are
// not touched here.
void PlayerContainer::EnablePlayerListButtons(bool enabled) {
    SetActive(nextButton, enabled);
    SetActive(previousButton, enabled);
}

// ---------------------------------------------------------------------------

void PlayerInfoContainer::UpdateInfo(const PlayerData& player) {
    SetText(playerNationalityText, StringUtilities::NationalitySpriteString(player.GetNationality()));
    SetText(playerJerseyNumberText, std::to_string(player.JerseyNumber()));
    SetText(playerNameText, FullName(player));
    SetText(playerPositionText, StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
    SetText(playerAgeText, std::to_string(player.Age()));
}

// ---------------------------------------------------------------------------

void PlayerDetailsHeaderWidget::Setup(const PlayerData& player, const TeamJerseyData& jerseyData) {
    // The trait type is only a filler here: with useTrait false, the lookup that would compare it
    // is skipped.
    Setup(player, jerseyData, false, PlayerTraitType{});
}

void PlayerDetailsHeaderWidget::Setup(const PlayerData& player, const TeamJerseyData& jerseyData,
                                      PlayerTraitType playerTraitType) {
    Setup(player, jerseyData, true, playerTraitType);
}

void PlayerDetailsHeaderWidget::Setup(const client_data::facilities::AcademyRecruitDataContainer& player,
                                      const TeamJerseyData& jerseyData) {
    // A recruit gets only the shared parts. Trait, nationality and skill box are not touched and
    // keep what they showed before.
    SetupCommon(player, jerseyData);
}

void PlayerDetailsHeaderWidget::Setup(const PlayerData& player, const TeamJerseyData& jerseyData, bool useTrait,
                                      PlayerTraitType traitType) {
    const PlayerTraitLevel* trait = nullptr;
    // The list of traits may be absent, so it is tested before it is dereferenced.
    if (useTrait && player.PlayerTraits()) {
        for (const PlayerTraitLevel& held : *player.PlayerTraits()) {
            // The first trait of the wanted type wins. If the player holds none, the header falls
            // back to the nationality, as if no trait had been asked for.
            if (held.TraitType() == traitType) {
                trait = &held;
                break;
            }
        }
    }
    if (trait != nullptr) {
        // No reveal animation in the header: a claimed trait shows its value at once.
        if (PlayerTrait* shown = playerTrait.Get()) shown->Setup(*trait, false);
        // Trait and nationality exclude each other. Both branches set both flags, so a header
        // reused for another player does not keep the part shown for the last one.
        SetActive(nationalityText, false);
        SetActive(playerTrait, true);
    } else {
        SetText(nationalityText, StringUtilities::NationalitySpriteString(player.GetNationality()));
        SetActive(playerTrait, false);
        SetActive(nationalityText, true);
    }
    if (SkillContainer* box = skill.Get()) {
        box->Apply(player.AverageSkill(), player.SkillTier(), player.IsInjured(), player.IsAcademyPlayer(), false,
                   nullptr);
    }
    SetupCommon(player, jerseyData);
}

// The accent, positions and shirt, in that order around the trait and box.
void PlayerDetailsHeaderWidget::SetupCommon(const IPlayerData& player, const TeamJerseyData& jerseyData) {
    if (engine::Image* accent = accentImage.Get()) {
        // Takes only the end colour of the skill tier's gradient, as the accent is a single flat
        // colour.
        accent->SetColor(team::ReadViewColor(player.SkillTier().BackgroundGradient().ColorEnd()));
    }
    SetText(playingPositionsText, StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyPlayer(player, jerseyData);
}

// ---------------------------------------------------------------------------

void PlayerBackground::ApplyPlayer(const IPlayerData& playerData) {
    // Converted once and given to each of the gradients, so they all match.
    const toolkit::color::VKDGradient gradient = team::ReadViewGradient(playerData.SkillTier().BackgroundGradient());
    for (const auto& effect : skillColoredGradients) {
        if (auto* shown = effect.Get()) shown->SetGradient(gradient);
    }
    // These two are exact opposites, so one of them is on for any player. The third background is
    // switched off whoever the player is.
    SetActive(defaultBackground, !playerData.IsExternalPlayer());
    SetActive(NFTBackground, playerData.IsExternalPlayer());
    SetActive(originHeroBackground, false);
}

// ---------------------------------------------------------------------------

void PlayerFootingFoot::ToggleFoot(bool toggle) {
    engine::Image* foot = footImage.Get();
    if (foot == nullptr) return;
    // Reads the current colour back and changes only its alpha, so the image keeps its tint
    // however often it is toggled.
    engine::Color color = foot->GetColor();
    // toggledAlpha applies when `toggle` is false; true means fully opaque.
    color.a = toggle ? 1.0F : toggledAlpha;
    foot->SetColor(color);
}

// ---------------------------------------------------------------------------

void PlayerRecentRatingsEntry::SetEntry(const PlayerRatingHistoryEntryDataContainer& entry) {
    if (auto* versus = versusLocalize.Get()) versus->SetParameter(entry.OpposingTeamName());
    if (engine::Image* background = backgroundImage.Get()) background->SetColor(team::ReadViewColor(entry.Color()));
    using EntryType = PlayerRatingHistoryEntryDataContainer::EntryType;
    // Only a RATED entry shows a number, with one decimal; the other two show a translated term in
    // the same label. A type outside these three leaves the label's earlier text in place.
    switch (entry.Type()) {
        case EntryType::NOT_PARTICIPATING:
            SetText(ratingText, LocalizationManager::Term(NOT_INCLUDED_TERM));
            break;
        case EntryType::BENCHED:
            SetText(ratingText, LocalizationManager::Term(SUBSTITUTE_TERM));
            break;
        case EntryType::RATED:
            SetText(ratingText, Fixed(entry.Rating(), 1));
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------

void PlayerRolesBar::SetupRolesBar(float attackerRatio, float midfiederRatio, float defenderRatio,
                                   float goalkeeperRatio) {
    // Pairs each segment with its own ratio. All four ratios are plain floats, so the compiler
    // would not notice two of them swapped here or by a caller.
    const std::pair<const engine::Handle<engine::LayoutSize>*, float> segments[] = {
        {&attackerSegment, attackerRatio},
        {&midfielderSegment, midfiederRatio},
        {&defenderSegment, defenderRatio},
        {&goalkeeperSegment, goalkeeperRatio}};
    for (const auto& [segment, ratio] : segments) {
        // The ratios go to the layout unchanged; they are not scaled to a common sum here.
        if (engine::LayoutSize* shown = segment->Get()) shown->SetFlexibleWidth(ratio);
    }
}

}  // namespace game::views::player

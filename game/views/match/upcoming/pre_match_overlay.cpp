/*
 * Copies the live match's home and away teams into the scene widgets, one side at a time. Each
 * side's background colour is worked out first, because the colour of the name and of both value
 * indicators is derived from it. Widgets are reached through handles tested just before use, so a
 * side with a missing widget still gets the rest. The value format has to be in place before
 * numbers are sent to the indicators.
 */
#include "game/views/match/upcoming/pre_match_overlay.h"

#include <cstdio>
#include <string>

#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/styling/color_extensions.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/team/jersey/team_emblem.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"

namespace game::views::match {

namespace {

using live_match::match::LiveMatch;

// Bold with one decimal.
std::string BoldOneDecimal(float value) {
    char formatted[64];
    // Adding 0.0 turns a negative zero into plain zero, so it prints as 0.0 without a sign. 7.26
    // gives 7.3 between the bold tags. Even the largest finite float, 39 digits before the point,
    // fits the buffer.
    std::snprintf(formatted, sizeof formatted, "<b>%.1f</b>", double(value) + 0.0);
    return formatted;
}

}  // namespace

void PreMatchOverlay::OnWake() { ApplyValueFormat(); }

void PreMatchOverlay::ApplyValueFormat() const {
    for (const Side* side : {&home, &away}) {
        for (const auto* indicator : {&side->attackIndicator, &side->defenceIndicator}) {
            if (auto* alive = indicator->Get()) alive->SetValueFormatFunc(&BoldOneDecimal);
        }
    }
}

engine::Color PreMatchOverlay::TextColorOn(const engine::Color& background) const noexcept {
    // The comparison is strict: a luminance of exactly 0.9 still gets the bright text.
    return toolkit::styling::ColorExtensions::Luminance(background) > BACKGROUND_COLOR_BRIGHTNESS_LIMIT
               ? darkTextColor
               : brightTextColor;
}

void PreMatchOverlay::Setup() {
    // A hidden overlay wakes only when first shown, after its first set-up.
    ApplyValueFormat();
    SetupSide(home, LiveMatch::HomeTeam());
    SetupSide(away, LiveMatch::AwayTeam());
}

void PreMatchOverlay::SetupSide(const Side& side, const live_match::team::LiveTeam& team) const {
    const engine::Color background =
        toolkit::color::ColorUtilities::HexToColor(team.Jersey().PrimaryColor.value_or(""));
    const engine::Color text = TextColorOn(background);
    if (auto* image = side.background.Get()) image->SetColor(background);
    if (auto* name = side.teamNameText.Get()) {
        name->SetText(team.Name());
        name->SetColor(text);
    }
    if (auto* emblem = side.teamEmblem.Get()) emblem->ApplyEmblem(team.Emblem());
    const auto start = team.StartingTeamValues();
    if (auto* attack = side.attackIndicator.Get()) {
        attack->SetVariableColor(text);
        // The starting value is passed as both numbers, so the indicator is given no change to
        // present.
        attack->UpdateValue(start.AttackersValue(), start.AttackersValue(), false);
    }
    if (auto* defence = side.defenceIndicator.Get()) {
        defence->SetVariableColor(text);
        defence->UpdateValue(start.DefendersValue(), start.DefendersValue(), false);
    }
}

void PreMatchOverlay::OnOverlayClosed() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->RemoveSceneFromStack(framework::core::scene_type::SceneType::UPCOMING_MATCH, true);
    }
}

}  // namespace game::views::match

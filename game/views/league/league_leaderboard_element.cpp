/*
 * Fills one row of the standings from a leaderboard entry and binds its tap. Setup writes the
 * whole row and can run again on the same row for another entry; SetStanding later changes just
 * the placement number and its colour. Images, flip effect and button are resolved from their
 * handles on use, and a null one is passed over.
 */
#include "game/views/league/league_leaderboard_element.h"

#include <memory>
#include <string>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "platform/text/format.h"

namespace game::views::league {

using toolkit::basics::TextWidgetExtensions;

void LeagueLeaderboardElement::Setup(const Entry& entry, const engine::Color& leagueColor,
                                     const engine::Color& placementColor, const engine::Color& placementChangeColor) {
    if (engine::Image* highlight = highlightImage.Get()) {
        highlight->Object().SetActive(entry.IsMyTeam());
        // The image's own alpha is read back, so the transparency given in the scene survives
        // repeated calls while r, g and b follow the league.
        highlight->SetColor({leagueColor.r, leagueColor.g, leagueColor.b, highlight->GetColor().a});
    }
    if (engine::Image* placement = placementImage.Get()) placement->SetColor(placementColor);
    TextWidgetExtensions::SetText(placementText.Get(), platform::text::ToText(entry.Placement()));
    TextWidgetExtensions::SetText(nationalityText.Get(),
                                  shell::text::StringUtilities::NationalitySpriteString(entry.Nationality()));
    TextWidgetExtensions::SetText(teamNameText.Get(), entry.TeamName().value_or(""));
    TextWidgetExtensions::SetText(winsText.Get(), platform::text::ToText(entry.WonMatches()));
    TextWidgetExtensions::SetText(lossesText.Get(), platform::text::ToText(entry.LostMatches()));
    TextWidgetExtensions::SetText(drawsText.Get(), platform::text::ToText(entry.DrawMatches()));
    TextWidgetExtensions::SetText(goalDifferenceText.Get(), platform::text::ToText(entry.GamePointsDifference()));
    TextWidgetExtensions::SetText(pointsText.Get(), platform::text::ToText(entry.Points()));

    // Positive means a fall: going from 3 to 4 shows the arrow flipped, 6 to 4 shows it upright,
    // and 4 to 4 hides it.
    const std::int32_t difference = entry.LeagueRankDifference();
    if (engine::Image* change = changeImage.Get()) {
        change->SetColor(placementChangeColor);
        if (engine::SceneObject* parent = change->Object().Parent()) parent->SetActive(difference != 0);
    }
    // A larger placement number is a fall.
    if (auto* flip = changeFlip.Get()) flip->SetEnabled(difference > 0);

    if (engine::Button* tap = button.Get()) {
        // The listener is replaced, not added, because rows are reused. It holds its own copy of
        // the id, so the entry need not outlive this call.
        toolkit::basics::UiEventExtensions::RefreshListener(tap->OnClick(), [userId = entry.UserGUID().value_or("")] {
            if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                manager->OpenPopup(framework::core::scene_type::SceneType::PROFILE,
                                   std::make_shared<framework::core::identifiers::DataContext>(userId));
            }
        });
    }
}

// Position 0 shows "1", whereas Setup prints the entry's placement unshifted. Arrow, highlight and
// tap target stay as the last Setup left them.
void LeagueLeaderboardElement::SetStanding(std::int32_t position, const engine::Color& placementColor) {
    TextWidgetExtensions::SetText(placementText.Get(), platform::text::ToText(position + 1));
    if (engine::Image* placement = placementImage.Get()) placement->SetColor(placementColor);
}

}  // namespace game::views::league

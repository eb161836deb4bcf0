/*
 * Colours the commentary bar, writes the score and switches the parts of the bottom menu by
 * setting active flags on scene objects. The bar's text colour is derived from the bar's own
 * brightness. The menu stores no current page: its state is the flags themselves, and an operation
 * leaves alone the flags it does not name, so the screen can depend on what ran before.
 */
#include "game/views/match/header/match_header.h"

#include <string>

#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/color/color_utilities.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"

namespace game::views::match::header {

namespace {

using toolkit::buttons::MatchBarButton;

// The weights sum to 1, so a grey gives its own level; alpha plays no part.
float Luminance(const engine::Color& color) { return 0.299F * color.r + 0.587F * color.g + 0.114F * color.b; }

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* made = object.Get()) made->SetActive(shown);
}

// Hides or shows the whole object that carries the button, which is separate from enabling it.
void Show(const engine::Handle<MatchBarButton>& button, bool shown) {
    if (MatchBarButton* made = button.Get()) made->Object().SetActive(shown);
}

}  // namespace

void MatchHeader::ResetCommentaryBarColor() {
    if (engine::Image* bar = commentaryBar.Get()) bar->SetColor(engine::Color{});
    if (engine::TextLabel* text = commentaryBarText.Get()) text->SetColor(textColorDark);
}

void MatchHeader::UpdateCommentaryBarColor(bool forHomeTeam) {
    const auto& team = forHomeTeam ? live_match::match::LiveMatch::HomeTeam() : live_match::match::LiveMatch::AwayTeam();
    const std::string primary = team.Jersey().PrimaryColor.value_or(std::string());
    SetBarColor(toolkit::color::ColorUtilities::HexToColor(primary));
}

void MatchHeader::SetBarColor(const engine::Color& color) {
    if (engine::Image* bar = commentaryBar.Get()) bar->SetColor(color);
    if (engine::TextLabel* text = commentaryBarText.Get()) {
        // The comparison is strict: a luminance equal to the limit takes textColor.
        text->SetColor(Luminance(color) > DARK_TEXT_LUMINOSITY_LIMIT ? textColorDark : textColor);
    }
}

void MatchHeader::RefreshStandings(std::int32_t homeTeamScore, std::int32_t awayTeamScore, bool /*animate*/) {
    if (engine::TextLabel* text = homeScoreText.Get()) text->SetText(std::to_string(homeTeamScore));
    if (engine::TextLabel* text = awayScoreText.Get()) text->SetText(std::to_string(awayTeamScore));
}

void MatchMenu::SetButtons(bool enabled) {
    for (const auto* button : {&lineupButton, &tacticsButton}) {
        // Disabling the menu still shows both buttons; only their response changes.
        Show(*button, true);
        if (MatchBarButton* made = button->Get()) enabled ? made->EnableButton() : made->DisableButton();
    }
    Show(closeTacticsButton, false);
}

void MatchMenu::OnOpenLineup() {
    CloseTactics();
    Show(tacticsButton, true);
    Show(closeTacticsButton, false);
    Show(commentaryBarParent, true);
    Show(namePlatesParent, false);
}

void MatchMenu::OnCloseLineup() {
    Show(lineupButton, true);
    Show(commentaryBarParent, false);
    Show(namePlatesParent, true);
}

void MatchMenu::OpenTactics() {
    // Sets the line-up button, bar and plates; the tactics and close buttons are left for the
    // lines below.
    OnCloseLineup();
    Show(lineupButton, true);
    Show(tacticsButton, false);
    Show(closeTacticsButton, true);
    Show(commentaryBarParent, false);
    Show(namePlatesParent, true);
}

// The bar and the name plates stay as OpenTactics left them.
void MatchMenu::CloseTactics() {
    Show(tacticsButton, true);
    Show(closeTacticsButton, false);
}

}  // namespace game::views::match::header

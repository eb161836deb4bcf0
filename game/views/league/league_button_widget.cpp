/*
 * Writes a league's colours, name, badge, round and the user's record onto the home screen's
 * league button. RefreshLeagueInfo does the main work and takes a shorter path for a qualification
 * league, whose round text is left to SetQualificationData. Because that path never touches the
 * round text, the two calls may come in either order. ZoneColor turns the position into one of
 * three scene colours, and SetButtonEnabled works independently of the league data.
 */
#include "game/views/league/league_button_widget.h"

#include <string>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "common/logging/logger.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/views/team/jersey/view_colors.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::league {

using client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using team::ReadViewColor;

namespace {

using game::toolkit::basics::SetText;

void SetShown(const engine::Handle<engine::TextLabel>& label, bool shown) {
    if (engine::TextLabel* text = label.Get()) text->Object().SetActive(shown);
}

}  // namespace

void LeagueButtonWidget::RefreshLeagueInfo(const client_data::league::LeagueDataContainer& league,
                                           std::int32_t leaguePosition,
                                           const client_data::league::LeagueLeaderboardDataContainer& leagueLeaderboard) {
    const engine::Color primary = ReadViewColor(league.LeaguePrimaryColorHex());
    if (engine::Image* background = backgroundImage.Get()) {
        // Only red, green and blue come from the league; the image keeps its own alpha, so a
        // translucent background stays translucent.
        background->SetColor({primary.r, primary.g, primary.b, background->GetColor().a});
    }
    if (engine::Image* border = borderImage.Get())
        border->SetColor(ReadViewColor(league.LeagueSecondaryColorHex()));

    if (LeagueEmblem* emblem = leagueEmblem.Get()) {
        emblem->Object().SetActive(!league.IsQualificationLeague());
        emblem->Setup(league);
    }
    SetText(leagueNameText, league.LeagueName().value_or(""));
    common::logging::Logger::LogDebug("qualification match {0} of {1}", league.CurrentRound(), league.MaxRounds());

    const bool record = !league.IsQualificationLeague();
    // The labels are switched in both directions, so an ordinary league shown after a
    // qualification league gets its record back. The zone image is not among them and keeps its
    // last colour.
    for (const auto* text : {&positionText, &winsText, &lossesText, &drawsText, &pointsText}) SetShown(*text, record);
    if (!record) return;

    SetText(roundText, StringExtensions::InsertParameters(
                           LocalizationManager::Term("match/full_round_x_of_y"),
                           {platform::text::ToText(league.CurrentRound()), platform::text::ToText(league.MaxRounds())}));
    // Stays at its default when there is no table or no row of the user, and the record then reads
    // as zeros. The first row marked as the user's wins.
    LeaderboardEntryDataContainer mine;
    if (const auto& entries = leagueLeaderboard.Entries()) {
        for (const LeaderboardEntryDataContainer& entry : *entries) {
            if (entry.IsMyTeam()) {
                mine = entry;
                break;
            }
        }
    }
    // The position comes from the caller, not from the user's row, so it is right even when the
    // table lacks that row.
    SetText(positionText, platform::text::Format("{0}", leaguePosition));
    SetText(winsText, platform::text::Format("{0}", mine.WonMatches()));
    SetText(lossesText, platform::text::Format("{0}", mine.LostMatches()));
    SetText(drawsText, platform::text::Format("{0}", mine.DrawMatches()));
    SetText(pointsText, platform::text::Format("{0}", mine.Points()));
    if (engine::Image* zone = zoneImage.Get()) zone->SetColor(ZoneColor(league, leaguePosition));
}

engine::Color LeagueButtonWidget::ZoneColor(const client_data::league::LeagueDataContainer& league,
                                            std::int32_t leaguePosition) const {
    // With a group of 10, 3 promoted and 2 relegated, places 1 to 3 are promotion, 4 to 8 neutral,
    // and 9 and 10 demotion, being greater than 10 - 2 = 8. Promotion is tested first and wins if
    // the zones overlap.
    const auto& grouped = league.LeagueGrouped();
    if (leaguePosition <= grouped.PromotionAmount()) return promotionColor;
    if (leaguePosition > grouped.GroupSize() - grouped.RelegationAmount()) return demotionColor;
    return neutralColor;
}

// A later RefreshLeagueInfo with an ordinary league replaces this text.
void LeagueButtonWidget::SetQualificationData(std::int32_t qualificationRoundNumber,
                                              std::int32_t maxQualificationRounds) {
    SetText(roundText, StringExtensions::InsertParameters(
                           LocalizationManager::Term("match/qualification_game_x_of_y"),
                           {platform::text::ToText(qualificationRoundNumber),
                            platform::text::ToText(maxQualificationRounds)}));
}

void LeagueButtonWidget::SetButtonEnabled(bool enabled) {
    toolkit::buttons::PressReleasableAnimatedButton* own = button.Get();
    // The component found on the widget's object is not stored, so it is looked up on each call
    // while the handle is unset.
    if (own == nullptr) own = Object().GetComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    if (own != nullptr) own->SetEnabled(enabled);
}

}  // namespace game::views::league

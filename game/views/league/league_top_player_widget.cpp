/*
 * Fills one row of a player list from a single call to SetTopPlayer, which reads the entry record,
 * turns its values into display text and pushes the results into the scene parts held by the
 * widget's handles. Nothing is kept between calls, so a row can be given another player at any
 * time.
 */
#include "game/views/league/league_top_player_widget.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace game::views::league {

using shell::text::StringUtilities;
using toolkit::basics::TextWidgetExtensions;

namespace {

// Up to two decimals, without trailing zeros ("0.##").
std::string TwoDecimals(float value) {
    // Scaling by 100, rounding and scaling back drops the further digits before formatting: 7.456
    // becomes 745.6, then 746, then 7.46, while 7.5 stays 7.5. Halves round away from zero.
    return platform::text::FormatDouble(std::round(static_cast<double>(value) * 100.0) / 100.0);
}

}  // namespace

void LeagueTopPlayerWidget::SetTopPlayer(const client_data::league::LeagueTopPlayerEntryDataContainer& topPlayerData,
                                         std::int32_t leaderboardPosition, std::int32_t coinReward) {
    if (player::PlayerEmblem* emblem = playerEmblem.Get()) emblem->Setup(topPlayerData);
    TextWidgetExtensions::SetText(positionText.Get(), platform::text::ToText(leaderboardPosition));
    TextWidgetExtensions::SetText(nameText.Get(), StringUtilities::ShortName(topPlayerData.FirstName().value_or(""),
                                                                             topPlayerData.LastName().value_or("")));
    TextWidgetExtensions::SetText(teamNameText.Get(), topPlayerData.TeamName().value_or(""));
    TextWidgetExtensions::SetText(nationalityText.Get(),
                                  StringUtilities::NationalitySpriteString(topPlayerData.PlayerNationality()));
    TextWidgetExtensions::SetText(
        playingPositionsText.Get(),
        StringUtilities::PlayingPositionsToShortString(
            std::make_shared<const std::vector<StringUtilities::SidedPlayingPosition>>(topPlayerData.PlayingPositions())));
    TextWidgetExtensions::SetText(valueText.Get(), TwoDecimals(topPlayerData.TopPlayerValue()));
    // The label is written for other places too, so a row reused from first place loses its old
    // reward: position 2 with a coinReward of 500 gets an empty text.
    TextWidgetExtensions::SetText(
        rewardText.Get(), leaderboardPosition == 1
                              ? StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN, coinReward)
                              : std::string());
}

}  // namespace game::views::league

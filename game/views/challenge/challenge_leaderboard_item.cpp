/*
 * Fills one leaderboard row from an entry: texts first, then colours chosen by whether the row is
 * the user's and carries a reward, then the prize, and last which parts show. The group form runs
 * the plain form and adds the member count. Setup leaves the prize shown and the circle hidden;
 * the toggle then swaps the two, reading the current mode from the prize's own active flag, so no
 * separate mode is stored.
 */
#include "game/views/challenge/challenge_leaderboard_item.h"

#include <string>

#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/views/challenge/challenge_reward_display.h"
#include "platform/text/format.h"
#include "game/views/challenge/challenge_colors.h"

namespace game::views::challenge {

using toolkit::basics::TextWidgetExtensions;

namespace {

engine::Color WithAlpha(const engine::Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }

void SetShown(const engine::Component* part, bool shown) {
    if (part != nullptr) part->Object().SetActive(shown);
}

}  // namespace

void ChallengeLeaderboardItem::Setup(const Entry& entry, const engine::Color& /*headerColor*/,
                                     const engine::Color& contentColor) {
    const bool first = entry.Placement() == 1;
    // The weight is chosen by naming a text style around the team name: placement 1 gets the bold
    // one, 2 and below the demi-bold. A missing name leaves the style tags with nothing between
    // them.
    TextWidgetExtensions::SetText(nameText.Get(), platform::text::Format("<style=\"{0}\">{1}</style>",
                                                                         first ? FIRST_POSITION_STYLE
                                                                               : OTHER_POSITION_STYLE,
                                                                         entry.TeamName().value_or("")));
    TextWidgetExtensions::SetText(pointsText.Get(), platform::text::ToText(entry.Points()));
    TextWidgetExtensions::SetText(placementText.Get(), platform::text::ToText(entry.Placement()));
    // The played label decides for the whole group: without it the goal difference is not filled
    // and the position-change icon is left as it was.
    if (engine::TextLabel* played = playedText.Get()) {
        played->SetText(platform::text::ToText(entry.PlayedGames()));
        TextWidgetExtensions::SetText(goalDifferenceText.Get(), platform::text::ToText(entry.GamePointsDifference()));
        SetShown(positionChangeIcon.Get(), false);
    }

    // A value of 1 or more counts as a reward; at 0 the circle fades to 0.2 alpha.
    const bool rewarded = entry.PlacementReward().Value >= 1;
    engine::TextLabel* placement = placementText.Get();
    engine::Image* trophy = trophyIcon.Get();
    engine::Image* circle = finalPositionCircle.Get();
    engine::Color textColor = WHITE;
    if (entry.IsMyTeam()) {
        SetShown(backgroundImage.Get(), true);
        // The circle is coloured here although it ends Setup hidden, so it is ready when the
        // toggle shows it.
        if (circle != nullptr) circle->SetColor(WithAlpha(contentColor, rewarded ? 1.0F : FADED_ALPHA));
        if (!rewarded) {
            TextWidgetExtensions::SetColor(placement, contentColor);
        } else {
            TextWidgetExtensions::SetColor(placement, WHITE);
            if (trophy != nullptr) trophy->SetColor(WHITE);
        }
        textColor = contentColor;
    } else {
        SetShown(backgroundImage.Get(), false);
        if (circle != nullptr) circle->SetColor(rewarded ? WHITE : WithAlpha(WHITE, FADED_ALPHA));
        if (!rewarded) {
            TextWidgetExtensions::SetColor(placement, WHITE);
        } else {
            // Only the red, green and blue change here; the alpha the number already has is kept,
            // as is the trophy's below.
            if (placement != nullptr) placement->SetColor(WithAlpha(contentColor, placement->GetColor().a));
            if (trophy != nullptr) trophy->SetColor(WithAlpha(contentColor, trophy->GetColor().a));
        }
    }
    TextWidgetExtensions::SetColor(pointsText.Get(), textColor);
    TextWidgetExtensions::SetColor(prizeText.Get(), textColor);
    TextWidgetExtensions::SetColor(nameText.Get(), textColor);
    // Read back after the name was coloured, so the played and goal-difference texts match it; a
    // row with no name label uses the chosen text colour.
    const engine::Color nameColor = nameText.Get() != nullptr ? nameText.Get()->GetColor() : textColor;
    TextWidgetExtensions::SetColor(playedText.Get(), nameColor);
    TextWidgetExtensions::SetColor(goalDifferenceText.Get(), nameColor);

    ChallengeRewardDisplay::Apply(entry.PlacementReward(), prizeText.Get(), prizeImage.Get());

    if (onlineIcon.Get() != nullptr || offlineIcon.Get() != nullptr) {
        // The user's own row counts as online whatever the entry says.
        const bool online = entry.IsOnline() || entry.IsMyTeam();
        SetShown(onlineIcon.Get(), online);
        SetShown(offlineIcon.Get(), !online);
    }
    // The trophy and the placement number exclude each other: placement 1 shows the trophy, any
    // other the number.
    SetShown(trophy, first);
    SetShown(placement, !first);

    // Every row starts in reward mode.
    SetShown(prizeText.Get(), true);
    SetShown(circle, false);
}

void ChallengeLeaderboardItem::Setup(const GroupEntry& groupEntry, const engine::Color& headerColor,
                                     const engine::Color& contentColor) {
    // This has to resolve to the plain form, which sets everything but the member count, such as
    // 7/10.
    Setup(groupEntry.ChallengeEntry(), headerColor, contentColor);
    TextWidgetExtensions::SetText(playersText.Get(), platform::text::Format("{0}/{1}", groupEntry.CurrentMembers(),
                                                                            groupEntry.MaxMembers()));
}

void ChallengeLeaderboardItem::TogglePlacementRewards() {
    engine::TextLabel* prize = prizeText.Get();
    // Without a prize label there is no mode to read, so the circle stays as Setup left it.
    if (prize == nullptr) return;
    const bool shown = !prize->Object().IsActiveSelf();
    prize->Object().SetActive(shown);
    SetShown(finalPositionCircle.Get(), !shown);
}

}  // namespace game::views::challenge

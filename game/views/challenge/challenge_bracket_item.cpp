/*
 * Fills the two seats of one cup matchup, either while the cup waits to start or once it runs.
 * SetNotStarted and SetStarted are the two entry points; each reads the matchup record and passes
 * the seats to small helpers that do nothing for a null team. SetStarted splits again on whether
 * the matchup has a winner. Each of these paths sets the look, emblem, name, goals and reward of a
 * seat, so an item can be filled again in another state.
 */
#include "game/views/challenge/challenge_bracket_item.h"

#include <limits>

#include "client_data/asset_links/sprite_strings.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "platform/text/format.h"
#include "game/views/challenge/challenge_colors.h"

namespace game::views::challenge {

using client_data::asset_links::SpriteStrings;
using client_data::challenge::rewards::ChallengeRewardType;
using shell::localization::LocalizationManager;
using toolkit::basics::TextWidgetExtensions;

namespace {

// Switches the label's object and leaves its text alone, so a hidden reward keeps its old text
// until SetReward writes a new one.
void ShowReward(match::ChallengeTeamContainer* team, bool shown) {
    if (team == nullptr) return;
    if (engine::TextLabel* reward = team->RewardText()) reward->Object().SetActive(shown);
}

void SetName(match::ChallengeTeamContainer* team, std::string name) {
    if (team != nullptr) TextWidgetExtensions::SetText(team->NameText(), std::move(name));
}

// The smallest int32 marks a missing result, because 0 is a real score: 0 shows "0", while the
// minimum shows "-".
void SetGoals(match::ChallengeTeamContainer* team, std::int32_t goals) {
    if (team == nullptr) return;
    TextWidgetExtensions::SetText(team->GoalsText(), goals == std::numeric_limits<std::int32_t>::min()
                                                         ? std::string(ChallengeBracketItem::NO_GOALS)
                                                         : platform::text::ToText(goals));
}

}  // namespace

// Any state other than VICTORY or LOSS gets the neutral look. With the default alphas a winner's
// background is opaque, a loser's is at 0.2 and a neutral one at 0.3.
void ChallengeBracketItem::SetBracketItemVisuals(BracketItemState state, TeamContainer* team) const {
    if (team == nullptr) return;
    const float alpha = state == BracketItemState::VICTORY ? alphaVictory
                        : state == BracketItemState::LOSS  ? alphaLoss
                                                           : alphaNeutral;
    if (engine::Image* background = team->BackgroundImage()) background->SetColor({1.0F, 1.0F, 1.0F, alpha});
    if (engine::Image* result = team->ResultImage()) {
        result->SetColor(state == BracketItemState::VICTORY ? victoryColor
                         : state == BracketItemState::LOSS  ? lossColor
                                                            : neutralColor);
    }
    // Only a winner's name is coloured. Writing white in the other states takes the colour off a
    // seat that won in an earlier fill.
    TextWidgetExtensions::SetColor(team->NameText(), state == BracketItemState::VICTORY ? textVictoryColor : WHITE);
}

// The two last arguments exclude each other: the text is used only for a free seat, the emblem
// data only for an occupied one.
void ChallengeBracketItem::SetEmblem(TeamContainer* container, bool occupied, const std::string& emblemText,
                                     const client_data::team::containers::TeamEmblemDataContainer& emblemData) const {
    if (container == nullptr) return;
    if (!occupied) {
        container->SetEmblemActive(false);
        TextWidgetExtensions::SetText(container->EmblemText(), emblemText);
    } else {
        container->SetEmblem(emblemData);
    }
}

void ChallengeBracketItem::SetNotStarted(const Matchup& bracketData, std::int32_t matchupNumber, bool topTeamIsMe,
                                         bool bottomTeamIsMe) {
    // The name and the emblem are held by reference, so this table must not outlive the call.
    struct Seat {
        TeamContainer* team;
        bool occupied;
        bool isMe;
        const std::optional<std::string>& name;
        const client_data::team::containers::TeamEmblemDataContainer& emblem;
        std::int32_t number;
    };
    // Seat numbers follow from the matchup's index: matchup 0 holds seats 1 and 2, matchup 3 holds
    // 7 and 8.
    const Seat seats[] = {
        {topTeam.Get(), bracketData.FirstTeamOccupied(), topTeamIsMe, bracketData.FirstTeamName(),
         bracketData.FirstTeamEmblem(), matchupNumber * 2 + 1},
        {bottomTeam.Get(), bracketData.SecondTeamOccupied(), bottomTeamIsMe, bracketData.SecondTeamName(),
         bracketData.SecondTeamEmblem(), matchupNumber * 2 + 2},
    };
    for (const Seat& seat : seats) {
        // A seat left out of the scene is skipped and the other one is still filled.
        if (seat.team == nullptr) continue;
        ShowReward(seat.team, false);
        TextWidgetExtensions::SetText(seat.team->GoalsText(), NO_GOALS);
        SetBracketItemVisuals(BracketItemState::NEUTRAL, seat.team);
        if (seat.occupied) {
            // Other teams stay anonymous until the cup starts.
            SetName(seat.team, seat.isMe ? seat.name.value_or("") : LocalizationManager::Term("challenge/seat_taken"));
            // The text is empty because an occupied seat does not use it.
            SetEmblem(seat.team, true, "", seat.emblem);
        } else {
            SetEmblem(seat.team, false, platform::text::ToText(seat.number), seat.emblem);
            SetName(seat.team, LocalizationManager::Term("challenge/empty_seat"));
        }
    }
}

void ChallengeBracketItem::SetStarted(const Matchup& bracketData, ChallengeRewardType rewardType,
                                      std::int32_t winnerRewardAmount, std::int32_t loserRewardAmount) {
    TeamContainer* top = topTeam.Get();
    TeamContainer* bottom = bottomTeam.Get();
    // A missing winner and an empty one both become "", and both mean undecided.
    const std::string winner = bracketData.WinnerGUID().value_or("");
    if (winner.empty()) {
        const struct {
            TeamContainer* team;
            const std::optional<std::string>& id;
            const std::optional<std::string>& name;
            const client_data::team::containers::TeamEmblemDataContainer& emblem;
        } seats[] = {
            {top, bracketData.FirstTeamGUID(), bracketData.FirstTeamName(), bracketData.FirstTeamEmblem()},
            {bottom, bracketData.SecondTeamGUID(), bracketData.SecondTeamName(), bracketData.SecondTeamEmblem()},
        };
        for (const auto& seat : seats) {
            if (seat.team == nullptr) continue;
            SetBracketItemVisuals(BracketItemState::NEUTRAL, seat.team);
            ShowReward(seat.team, false);
            TextWidgetExtensions::SetText(seat.team->GoalsText(), NO_GOALS);
            // A seat counts as known by its team's id here, not by the occupied flags that
            // SetNotStarted reads. An unknown seat gets "?" and an empty name, which also clears
            // an earlier team's name.
            const bool known = !seat.id.value_or("").empty();
            SetEmblem(seat.team, known, "?", seat.emblem);
            SetName(seat.team, known ? seat.name.value_or("") : std::string());
        }
        // The reward type and both amounts play no part while there is no winner.
        return;
    }

    // Only the first team's id is compared, and any other winner id counts as the bottom team.
    // With teams "a" and "b" and winner "b" this is false, so the bottom seat has won.
    const bool topWon = winner == bracketData.FirstTeamGUID().value_or("");
    TeamContainer* won = topWon ? top : bottom;
    TeamContainer* lost = topWon ? bottom : top;
    SetBracketItemVisuals(BracketItemState::VICTORY, won);
    SetBracketItemVisuals(BracketItemState::LOSS, lost);
    SetEmblem(top, true, "", bracketData.FirstTeamEmblem());
    SetEmblem(bottom, true, "", bracketData.SecondTeamEmblem());
    // Any reward type other than COINS shows the cards sprite.
    const std::string sprite(rewardType == ChallengeRewardType::COINS ? SpriteStrings::COIN : SpriteStrings::CARDS);
    SetReward(won, sprite, winnerRewardAmount, textVictoryColor);
    SetReward(lost, sprite, loserRewardAmount, WHITE);
    SetName(top, bracketData.FirstTeamName().value_or(""));
    SetName(bottom, bracketData.SecondTeamName().value_or(""));
    // Goals stay with the top and bottom seats, whichever of them won.
    SetGoals(top, bracketData.FirstTeamGamePoints());
    SetGoals(bottom, bracketData.SecondTeamGamePoints());
}

// An amount of 0 hides the label and ends there. Any other amount shows it again, which matters
// after an earlier fill hid it, and writes the sprite, a space and the number.
void ChallengeBracketItem::SetReward(TeamContainer* team, const std::string& sprite, std::int32_t amount,
                                     const engine::Color& color) const {
    if (team == nullptr) return;
    ShowReward(team, amount != 0);
    if (amount == 0) return;
    TextWidgetExtensions::SetText(team->RewardText(), platform::text::Format("{0} {1}", sprite, amount));
    TextWidgetExtensions::SetColor(team->RewardText(), color);
}

}  // namespace game::views::challenge

#pragma once
// ChallengeBracketItem: one matchup of a cup bracket, a top and a bottom
// seat. Before the cup starts a seat shows its number when free and stays
// anonymous when another team took it; once it runs both teams show, and a
// decided matchup marks the winner and the loser with their rewards.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>

#include "client_data/challenge/records/challenge_bracket_data_container.h"
#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/views/match/team_value/challenge_team_container.h"

namespace game::views::challenge {

class ChallengeBracketItem final : public engine::CopyableComponent<ChallengeBracketItem> {
public:
    using Matchup = client_data::challenge::records::ChallengeBracketMatchupDataContainer;
    using TeamContainer = match::ChallengeTeamContainer;

    enum class BracketItemState : std::int32_t { VICTORY = 0, NEUTRAL = 1, LOSS = 2 };

    // The goals of a seat without a result.
    static constexpr const char* NO_GOALS = "-";

    // Scene data.
    engine::Handle<TeamContainer> topTeam;
    engine::Handle<TeamContainer> bottomTeam;
    engine::Color victoryColor;
    engine::Color lossColor;
    engine::Color neutralColor;
    engine::Color textVictoryColor;
    float alphaVictory = 1.0F;
    float alphaLoss = 0.2F;
    float alphaNeutral = 0.3F;

    // `matchupNumber` counts from 0: matchup n holds seats 2n + 1 and 2n + 2.
    void SetNotStarted(const Matchup& bracketData, std::int32_t matchupNumber, bool topTeamIsMe, bool bottomTeamIsMe);
    void SetStarted(const Matchup& bracketData, client_data::challenge::rewards::ChallengeRewardType rewardType,
                    std::int32_t winnerRewardAmount, std::int32_t loserRewardAmount);

    void SetBracketItemVisuals(BracketItemState state, TeamContainer* team) const;
    void SetEmblem(TeamContainer* container, bool occupied, const std::string& emblemText,
                   const client_data::team::containers::TeamEmblemDataContainer& emblemData) const;

private:
    void SetReward(TeamContainer* team, const std::string& sprite, std::int32_t amount,
                   const engine::Color& color) const;
};

}  // namespace game::views::challenge

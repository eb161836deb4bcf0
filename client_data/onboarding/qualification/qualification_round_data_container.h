#pragma once
// One qualification round as the home screen shows it: the onboarding
// league's name, the opponent's summary and emblem, the round's state, the
// reward its pack gives and the round's match result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/records/team_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"

namespace client_data::onboarding {

enum class QualificationRoundState : std::int32_t {
    FUTURE = 0,                  // after the current round, not claimed
    CURRENT = 1,                 // the current round, its match not won yet
    FINISHED_AND_CLAIMABLE = 2,  // the current round, won, reward not claimed
    FINISHED_AND_CLAIMED = 3,
};

enum class QualificationRoundRewardType : std::int32_t {
    DEFAULT = 0,  // no reward shown
    COINS = 1,
    CASH = 2,
    ENERGY_CARDS = 3,
};

// The game points of the round's match; 0 to 0 while there is none.
struct MatchResult {
    std::int32_t GamePointsScored = 0;
    std::int32_t GamePointsConceded = 0;

    friend bool operator==(const MatchResult&, const MatchResult&) = default;
};

class QualificationRoundDataContainer {
public:
    using LeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;

    QualificationRoundDataContainer() = default;
    // The reward comes from a resource list of exactly one entry, else from a
    // card list of exactly one entry (its smallest count), else none. A
    // resource list of more than one entry raises InvalidOperationError; a
    // daily-salary resource logs an error and shows no reward.
    QualificationRoundDataContainer(const LeagueConfigs& config, team::records::TeamSummaryDataContainer opponentSummary,
                                    team::containers::TeamEmblemDataContainer opponentEmblem, bool rewardClaimable,
                                    bool rewardClaimed, const inventory::PackResourcesList& resources,
                                    const inventory::PackCardsList& cards, bool isCurrent, std::int32_t scored,
                                    std::int32_t conceded);

    // The Name of the configuration's first onboarding league; none without one.
    const std::optional<std::string>& OnboardingLeagueName() const noexcept { return onboardingLeagueName_; }
    const team::records::TeamSummaryDataContainer& OpponentSummary() const noexcept { return opponentSummary_; }
    const team::containers::TeamEmblemDataContainer& OpponentEmblem() const noexcept { return opponentEmblem_; }
    QualificationRoundState State() const noexcept { return state_; }
    QualificationRoundRewardType RewardType() const noexcept { return rewardType_; }
    std::int32_t RewardAmount() const noexcept { return rewardAmount_; }
    const MatchResult& VictoryResult() const noexcept { return victoryResult_; }

private:
    std::optional<std::string> onboardingLeagueName_;
    team::records::TeamSummaryDataContainer opponentSummary_;
    team::containers::TeamEmblemDataContainer opponentEmblem_;
    QualificationRoundState state_ = QualificationRoundState::FUTURE;
    QualificationRoundRewardType rewardType_ = QualificationRoundRewardType::DEFAULT;
    std::int32_t rewardAmount_ = 0;
    MatchResult victoryResult_;
};

}  // namespace client_data::onboarding

#pragma once
// All eight tactics settings of a team with their manager-level gates, as the
// tactics panel shows them.

#include <memory>

#include "client_data/team/containers/generic_tactics_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/team.h"

namespace Message::Services::Team {
class TacticsData;
}

namespace client_data::team::containers {

class TeamTacticsDataContainer {
public:
    using RewardTrackConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>>;

    // Every setting empty: what a failed request answers.
    TeamTacticsDataContainer() = default;
    // Each setting from its entry of `tactics`, gated by the manager-level
    // track. A record without one of the eight entries raises
    // InvalidOperationError naming it; an absent record or document section
    // raises ArgumentNullError.
    TeamTacticsDataContainer(const RewardTrackConfigs& config,
                             const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics,
                             const ManagerLevelProgressDataContainer& managerLevelProgress);

    const GenericTacticsDataContainer<::Enum::Services::Team::TeamFormation>& TeamFormation() const noexcept {
        return teamFormation_;
    }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyMentality>& Mentality() const noexcept {
        return mentality_;
    }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyTackle>& Tackle() const noexcept { return tackle_; }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyPass>& Pass() const noexcept { return pass_; }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyPassingTempo>& PassingTempo() const noexcept {
        return passingTempo_;
    }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyLongShoot>& LongShoot() const noexcept {
        return longShoot_;
    }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyLongPass>& LongPass() const noexcept {
        return longPass_;
    }
    const GenericTacticsDataContainer<::Enum::Services::Team::StrategyPressure>& Pressure() const noexcept {
        return pressure_;
    }

private:
    GenericTacticsDataContainer<::Enum::Services::Team::TeamFormation> teamFormation_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyMentality> mentality_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyTackle> tackle_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyPass> pass_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyPassingTempo> passingTempo_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyLongShoot> longShoot_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyLongPass> longPass_;
    GenericTacticsDataContainer<::Enum::Services::Team::StrategyPressure> pressure_;
};

}  // namespace client_data::team::containers

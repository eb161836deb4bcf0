#pragma once
// RewardTrophyView: the trophy view a manager-level reward preview shows a
// trophy in, implemented by the profile views' trophy row.

#include "engine/scene/scene_object.h"

namespace client_data::team::containers {
class TeamTrophyDataContainer;
}

namespace game::views::manager_level {

class RewardTrophyView : public engine::Component {
public:
    virtual void SetupTrophy(const client_data::team::containers::TeamTrophyDataContainer& trophy) = 0;

protected:
    RewardTrophyView() = default;
    RewardTrophyView(const RewardTrophyView&) = default;
};

}  // namespace game::views::manager_level

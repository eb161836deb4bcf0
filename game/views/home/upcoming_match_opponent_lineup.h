#pragma once
// UpcomingMatchOpponentLineup: the opponent's line-up of the next match on a
// small pitch, once the opponent is analysed. When it wakes it drops the
// scene's own slots (the pitch makes its own), makes its token pool under
// its own object (11 tokens in advance) and hides the pitch. Each set-up
// places one locked token per pitch player; bench players get none, and a
// player whose slot the formation lacks is only logged. The home screen asks
// IsSetupFor before setting up the same opponent again.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/team.h"

namespace client_data::player::containers {
class PlayerDataContainer;
}
namespace client_data::team::containers {
class TeamEmblemDataContainer;
class TeamJerseyDataContainer;
}  // namespace client_data::team::containers
namespace game::views::team::formation {
class PlayerFormationRoot;
}
namespace game::views::team::draggable {
class DraggablePlayer;
}

namespace game::views::home {

class UpcomingMatchOpponentLineup final : public engine::CopyableComponent<UpcomingMatchOpponentLineup> {
public:
    using TeamFormation = ::Enum::Services::Team::TeamFormation;

    static constexpr std::int32_t PRE_INITIATED_PLAYERS = 11;

    // Scene data.
    engine::Handle<team::formation::PlayerFormationRoot> playerFormationRoot;
    engine::Handle<engine::SceneObject> draggablePlayerTemplate;

    // The tokens placed by the last set-up, in player order.
    std::vector<engine::Handle<team::draggable::DraggablePlayer>> draggablePlayers;
    toolkit::pools::ObjectPool playerPool;
    // The opponent of the last set-up; empty before the first.
    std::string IsSetupFor;

    void SetupLineup(const std::string& opponentGUID, TeamFormation formation,
                     const std::vector<client_data::player::containers::PlayerDataContainer>& allPlayers,
                     const client_data::team::containers::TeamJerseyDataContainer& teamJersey,
                     const client_data::team::containers::TeamEmblemDataContainer& teamEmblem);
    void ShowLineup(bool show);

protected:
    void OnWake() override;
};

}  // namespace game::views::home

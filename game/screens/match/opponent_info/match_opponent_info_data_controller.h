#pragma once
// MatchOpponentInfoDataController: the popup before kick-off that shows the
// live match's opponent team: its name, its manager and level, a short
// description of its formation and mentality, and its starting line-up on a
// formation board. Everything is read from the opponent's live team when
// the scene is enabled; the manager comes from plain requests whose failure
// only means a team without a manager account.
//
// Main thread only.

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace live_match::team {
class LiveTeam;
}
namespace game::views::team::draggable {
class DraggablePlayer;
}
namespace game::views::team::formation {
class PlayerFormationRoot;
}

namespace game::screens::match::opponent_info {

class MatchOpponentInfoDataController final : public framework::core::controllers::DataController {
public:
    static constexpr int PRE_INITIATED_PLAYERS = 11;
    static constexpr const char* DESCRIPTION_TERM = "match/opponent_info";

    // Scene data.
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> managerNameText;
    engine::Handle<engine::TextLabel> managerLevelText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::Image> experienceProgressFillImage;
    engine::Handle<views::team::formation::PlayerFormationRoot> playerFormationRoot;
    engine::Handle<engine::SceneObject> draggablePlayerTemplate;

    // The players placed by the last line-up, in the team's order.
    std::vector<engine::Handle<views::team::draggable::DraggablePlayer>> draggablePlayers;
    toolkit::pools::ObjectPool playerPool;

    void ClosePopup();

protected:
    void OnWake() override { Prepare(); }
    void LoadContent() override {}
    void SceneEnabled() override;
    void TransitionedTo() override;

private:
    // The wake's work, once: the shell may enable a popup before its
    // objects wake.
    void Prepare();
    void SetupInfo(const live_match::team::LiveTeam& team);
    void SetupDescription(const live_match::team::LiveTeam& team);
    void SetupLineup(const live_match::team::LiveTeam& team);
    void SetupJerseys(const live_match::team::LiveTeam& team);
    void SetManager(const std::string& name, int level, float progress);

    bool prepared_ = false;
    // Counts the set-ups, so that an answer of an earlier one changes nothing.
    unsigned setups_ = 0;
};

}  // namespace game::screens::match::opponent_info

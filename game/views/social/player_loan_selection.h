#pragma once
// PlayerLoanSelection: a player of the loan offer screen's list: the player
// with the jersey, whether the player is loaned in or out, and a highlight
// that grows the player towards the list's centre and lifts its dimming, for
// players that can be loaned out only; one that cannot stays dimmed.
//
// Parts left out of the scene are skipped. Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Button;
class GroupVisibility;
class Image;
}  // namespace engine
namespace client_data::player::containers {
class PlayerDataContainer;
}
namespace client_data::team::containers {
struct TeamJerseyDataContainer;
}
namespace game::views::player {
class PlayerContainer;
class PlayerEmblem;
}  // namespace game::views::player

namespace game::views::social {

class PlayerLoanSelection final : public engine::CopyableComponent<PlayerLoanSelection> {
public:
    // Scene data.
    engine::Handle<player::PlayerContainer> playerContainer;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::Image> transferInImage;
    engine::Handle<engine::Image> transferOutImage;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GroupVisibility> dimming;
    float minScale = 0.8F;
    float maxScale = 1.0F;
    float minDimming = 0.0F;
    float maxDimming = 0.5F;

    engine::Button* Button() const { return button.Get(); }
    bool CanTransfer() const noexcept { return canTransfer_; }

    void SetupPlayer(const client_data::player::containers::PlayerDataContainer& player,
                     const client_data::team::containers::TeamJerseyDataContainer& teamJersey);
    // 0 at the list's edge, 1 at its centre; clamped to [0, 1].
    void SetHighlighting(float highlightAmount);

private:
    bool canTransfer_ = true;
};

}  // namespace game::views::social

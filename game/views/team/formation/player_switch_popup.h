#pragma once
// PlayerSwitchPopup: while one token is dragged over another on the pitch,
// both players' cards and how the team's attack and defence would change if
// they swapped. It stands over the hovered token, pushed inwards near the
// edges of its parent by as much room as is missing, and its arrow shifted
// back so that it keeps pointing at the token.
//
// Placement is in its parent's units from the parent's lower-left corner
// (the popup is anchored there), by the tokens' centres. Main thread only.

#include "engine/layout/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/views/team/lineup/lineup_views.h"

namespace game::views::player {
class PlayerEmblem;
}
namespace game::views::match {
class MatchTeamValueIndicator;
}

namespace game::views::team::formation {

class PlayerSwitchPopup final : public engine::CopyableComponent<PlayerSwitchPopup, lineup::ISwapPreview> {
public:
    // The part of a token's height by which the popup stands above its centre.
    static constexpr float POPUP_HEIGHT_OFFSET_PERCENTAGE = 0.5F;

    // Scene fields.
    engine::Handle<player::PlayerEmblem> leftCard;
    engine::Handle<player::PlayerEmblem> rightCard;
    engine::Handle<match::MatchTeamValueIndicator> attackIndicator;
    engine::Handle<match::MatchTeamValueIndicator> defenceIndicator;
    engine::Handle<engine::SceneObject> arrow;
    float horizontalPadding = 0.0F;

    // The token followed every frame, none by default, and the offset from it.
    engine::Handle<lineup::ILineupToken> target;
    engine::Vector2 offset{};

    PlayerSwitchPopup() = default;
    PlayerSwitchPopup(const PlayerSwitchPopup&) = default;

    // The same token twice changes nothing; a hovered token off the pitch
    // (bench, reserve, special role) hides the popup.
    void PreviewSwap(lineup::ILineupToken& draggedPlayer, lineup::ILineupToken& hoveredPlayer, float currentAttack,
                     float currentDefence, float swappedAttack, float swappedDefence) override;
    void ShowPopup(bool show) override;
    // Follows the token with its card on the left; none hides the popup and
    // stops following.
    void SetDraggedPlayer(lineup::ILineupToken* draggedPlayer);

protected:
    void OnUpdate() override;
};

}  // namespace game::views::team::formation

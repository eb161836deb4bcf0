#pragma once
// TeamDataController: the controller base that the squad's team screen and
// the live match's line-up page share. While the user drags a token, the
// pitch's field slots glow by how well the dragged player fits them and the
// other field tokens turn see-through; a token hovered over another one
// previews the team's estimated strength before and after the swap.
//
// Its set-up, when its object wakes, makes the token pool from the token
// template under its own object (20 made in advance) and sends the formation
// dropdown's choices to ChangeTeamFormation. A screen overrides the set-up
// (calling this one), ChangeTeamFormation and OnSlotSwap, and calls
// OnPlayerDragStart and OnPlayerDragEnd from its tokens' events.
//
// Swap previews: only the latest pair asked is shown. An answer for an
// earlier pair, or one that arrives after a clear (a pair with a token
// missing), after the drag ended or once a token or the controller is gone,
// is dropped. A refused strength request goes through the central status
// policy and shows nothing.
//
// A token whose slot is gone (a pooled token between builds) is skipped by
// the drag operations. Main thread only.

#include <cstdint>
#include <vector>

#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/team/lineup/lineup_views.h"
#include "engine/scene/handle.h"
#include "network/core/enums/team.h"

namespace game::views::team::lineup {

class TeamDataController : public framework::core::controllers::DataController {
public:
    using TeamFormation = ::Enum::Services::Team::TeamFormation;

    static constexpr std::int32_t PRE_INITIATED_PLAYERS = 20;

    // Scene fields.
    engine::Handle<ILineupPitch> playerFormationRoot;
    engine::Handle<toolkit::dropdown::DropdownButton<TeamFormation>> playerFormationDropdown;
    engine::Handle<engine::SceneObject> draggablePlayerTemplate;
    engine::Handle<ISwapPreview> playerSwitchPopup;

    // Made at set-up.
    toolkit::pools::ObjectPool playerPool;
    // The tokens placed by the last line-up build, in player order.
    std::vector<engine::Handle<ILineupToken>> draggablePlayers;

    // Every field slot glows GOOD for one of the dragged player's playing
    // positions, MEDIOCRE for a suboptimal one, WRONG otherwise (special,
    // bench and reserve slots keep theirs); every other token in a field
    // slot turns see-through.
    void OnPlayerDragStart(ILineupToken& draggedPlayer);
    // Clears the glows of the slots and the see-through state of the tokens
    // outside special and bench slots, and hides the swap popup.
    void OnPlayerDragEnd();
    // With either token missing, hides the swap popup. Otherwise asks the
    // user's estimated strength now and with the dragged player in for the
    // hovered one, in one request group, and shows both in the popup.
    void OnPreviewSwap(ILineupToken* draggedPlayer, ILineupToken* hoveredPlayer);

protected:
    TeamDataController() = default;

    // The set-up; an override calls this one.
    void OnWake() override;
    // The dropdown's choice. Nothing here.
    virtual void ChangeTeamFormation(TeamFormation teamFormation);
    // A token dropped from `slot1` on `slot2`. Nothing here.
    virtual void OnSlotSwap(ILineupToken& droppedPlayer, ILineupSlot& slot1, ILineupSlot& slot2);

    void ShowSwapPopup(bool show);
    // The token's start of a drag or hold runs OnPlayerDragStart, its return
    // to its slot and the end of a hold OnPlayerDragEnd (replacing what
    // those four events ran before).
    void ListenToDrags(ILineupToken& token);
    // Sends the event manager's drops to OnSlotSwap and its hovers to
    // OnPreviewSwap until UnsubscribeSwapEvents; a screen calls them when its
    // scene is enabled and disabled.
    void SubscribeSwapEvents();
    void UnsubscribeSwapEvents();

private:
    framework::core::events::SubscriptionToken slotSwapToken_;
    framework::core::events::SubscriptionToken previewSwapToken_;
    // Counts the previews asked and cleared; an answer for an older one is dropped.
    std::uint64_t swapPreview_ = 0;
};

}  // namespace game::views::team::lineup

#pragma once
// PlayerFormationRoot: the line-up board of one formation. Each rebuild
// (ApplyFormation) lays the formation's slots out line by line, from the
// forwards down to the goalkeeper, with spacers keeping each line's places,
// then the bench and the four special-role places. Slots and spacers come
// from pools under the board's own object and are only hidden and reused,
// so slots of an earlier formation stay as hidden children of their roots.
// The owning screen puts the tokens into the slots; reserve places are its
// to add again (CreateReserveSlot) after each rebuild.
//
// Every root and line object is the scene's; a missing one is skipped. Main
// thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/team/lineup/lineup_views.h"
#include "network/core/enums/team.h"

namespace game::views::team::draggable {
class DraggablePlayerSlot;
}

namespace game::views::team::formation {

class PlayerFormationRoot final : public engine::CopyableComponent<PlayerFormationRoot, lineup::ILineupPitch> {
public:
    using TeamFormation = ::Enum::Services::Team::TeamFormation;
    using SceneHandle = engine::Handle<engine::SceneObject>;

    // Scene fields: the templates (the slot templates carry a DraggablePlayerSlot).
    SceneHandle slotTemplate;
    SceneHandle spacerTemplate;
    SceneHandle specialSlotTemplate;
    std::vector<SceneHandle> squadDecorations;
    // Per outfield line the object shown or hidden as a whole and the root
    // that lays its slots out from left to right.
    SceneHandle forwardLine, forwardSlotRoot;
    SceneHandle attackingMidfieldLine, attackingMidfieldSlotRoot;
    SceneHandle midfieldLine, midfieldSlotRoot;
    SceneHandle defendingMidfieldLine, defendingMidfieldSlotRoot;
    SceneHandle backLine, backSlotRoot;
    // Also the goalkeeper line's object.
    SceneHandle goalkeeperSlotRoot;
    SceneHandle benchSlotRoot;
    SceneHandle reserveSlotRoot;
    SceneHandle specialSlotRoot;

    // Bench slots each rebuild makes.
    std::int32_t BenchSlots = 0;

    PlayerFormationRoot() = default;
    // A copy has the fields, not the pools: its slots are its own.
    PlayerFormationRoot(const PlayerFormationRoot& other);

    void ApplyFormation(TeamFormation formation);
    // Rebuilds for the stored formation.
    void ApplyFormation();
    TeamFormation GetTeamFormation() const noexcept { return teamFormation_; }

    // The line roots' slots (forwards to goalkeeper), the bench's, then on
    // request the reserves'; each root's direct children with a slot, in
    // child order, hidden ones included.
    std::vector<lineup::ILineupSlot*> GetAllSlots(bool includeReserves) override;
    std::vector<draggable::DraggablePlayerSlot*> GetAllSpecialSlots() const;
    // Shows the squad decorations and adds one NONE slot under the reserve
    // root; null without a slot template or reserve root.
    draggable::DraggablePlayerSlot* CreateReserveSlot();
    void EnableSquadVisuals(bool enable);

    toolkit::pools::ObjectPool& SlotPool() { return Pool(slotPool_, slotTemplate); }
    toolkit::pools::ObjectPool& SpecialSlotPool() { return Pool(specialSlotPool_, specialSlotTemplate); }
    toolkit::pools::ObjectPool& SlotSpacerPool() { return Pool(slotSpacerPool_, spacerTemplate); }

private:
    toolkit::pools::ObjectPool& Pool(toolkit::pools::ObjectPool& pool, const SceneHandle& objectTemplate);
    // A pooled slot moved under `root`; null without template or root.
    draggable::DraggablePlayerSlot* TakeSlot(toolkit::pools::ObjectPool& pool, engine::SceneObject* root);

    TeamFormation teamFormation_{};
    toolkit::pools::ObjectPool slotPool_;
    toolkit::pools::ObjectPool specialSlotPool_;
    toolkit::pools::ObjectPool slotSpacerPool_;
};

}  // namespace game::views::team::formation

#pragma once
// What the line-up's controller base (TeamDataController) needs of the views
// it drives: a slot of the pitch, a player token, the pitch and the swap
// preview popup. The slot and the token are the toolkit's drag-and-drop slot
// and item; the views (the draggable slot and token in
// game/views/team/draggable, the formation root and the player-switch popup)
// implement these; the base names nothing above itself.
//
// Each is a component, so the controller holds them as checked handles: a
// view destroyed meanwhile reads empty.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "network/core/enums/player.h"

namespace game::views::team::lineup {

// How well the dragged player fits a slot; the slot view's glow.
enum class SlotGlowColor : std::int32_t {
    NONE = 0,
    EMPTY = 1,
    WRONG = 2,
    MEDIOCRE = 3,
    GOOD = 4,
};

// One slot of the pitch: a field slot (values 102 to 124), a bench slot
// (BENCH), a reserve slot (NONE) or a special-role slot (IsSpecialSlot, its
// slot value staying NONE).
class ILineupSlot : public toolkit::drag::DraggableSlot {
public:
    using FormationSlot = ::Enum::Services::Player::FormationSlot;

    virtual FormationSlot TeamFormationSlot() const = 0;
    virtual bool IsSpecialSlot() const = 0;
    virtual void SetHighlightColor(SlotGlowColor glow) = 0;

    // A value of 2 or more: a position of the formation.
    static bool IsFieldSlot(FormationSlot slot) noexcept { return static_cast<std::int32_t>(slot) >= 2; }

protected:
    ILineupSlot() = default;
    ILineupSlot(const ILineupSlot&) = default;
};

// How well a player fits a field slot, the one rule of tokens, slots and
// screens: GOOD when the slot's position is among the player's playing
// positions, MEDIOCRE when among the suboptimal ones, else WRONG (also for
// a slot off the field).
SlotGlowColor PositionFit(const std::vector<::Enum::Services::Player::SidedPlayingPosition>& available,
                          const std::vector<::Enum::Services::Player::SidedPlayingPosition>& suboptimal,
                          ::Enum::Services::Player::FormationSlot slot);

// One player's token.
class ILineupToken : public toolkit::drag::Draggable {
public:
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;

    // The player shown; set when the token is filled.
    std::string playerGUID;

    virtual const std::vector<SidedPlayingPosition>& AvailablePlayingPositions() const = 0;
    virtual const std::vector<SidedPlayingPosition>& SuboptimalPlayingPositions() const = 0;
    // The line-up slot the token belongs to; null when there is none, it is
    // gone or it is another kind of slot.
    ILineupSlot* LineupSlot() const { return dynamic_cast<ILineupSlot*>(CurrentSlot()); }
    virtual bool IsDragTransparent() const = 0;
    virtual void SetDragTransparent(bool transparent) = 0;

protected:
    ILineupToken() = default;
    ILineupToken(const ILineupToken&) = default;
};

// The pitch.
class ILineupPitch : public engine::Component {
public:
    // Line by line from the forwards to the goalkeeper, then the bench, then,
    // when asked, the reserves; pooled slots left hidden by an earlier build
    // included.
    virtual std::vector<ILineupSlot*> GetAllSlots(bool includeReserves) = 0;

protected:
    ILineupPitch() = default;
    ILineupPitch(const ILineupPitch&) = default;
};

// The popup that shows the team's strength before and after a swap.
class ISwapPreview : public engine::Component {
public:
    virtual void ShowPopup(bool show) = 0;
    // Shows the popup with the two players and both pairs of values.
    virtual void PreviewSwap(ILineupToken& draggedPlayer, ILineupToken& hoveredPlayer, float currentAttack,
                             float currentDefence, float swappedAttack, float swappedDefence) = 0;

protected:
    ISwapPreview() = default;
    ISwapPreview(const ISwapPreview&) = default;
};

}  // namespace game::views::team::lineup

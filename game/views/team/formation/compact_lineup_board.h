#pragma once
// A small line-up board for screens that only show a team's eleven (the
// opponent info popup, the home screen's analysed opponent): a green pitch
// with a row per line, the goalkeeper's row and a bench row, the slot
// templates the board makes its slots from, and a locked token template.
// Main thread only.

#include <cstdint>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"

namespace game::views::team::formation {

class PlayerFormationRoot;

struct CompactLineupBoard {
    static constexpr float SLOT_SIZE = 40.0F;
    static constexpr float TOKEN_SIZE = 36.0F;
};

// The board "Board" stretched over the part of `parent` between the corners
// `min` and `max` (fractions of it), with `benchSlots` bench slots.
PlayerFormationRoot& AddCompactLineupBoard(engine::SceneObject& parent, engine::Vector2 min, engine::Vector2 max,
                                           std::int32_t benchSlots);
// An inactive, locked token template "TokenTemplate" (card, name, rating and
// shirt) under `parent`.
engine::SceneObject& AddCompactTokenTemplate(engine::SceneObject& parent);

}  // namespace game::views::team::formation

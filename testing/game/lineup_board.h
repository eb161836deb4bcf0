#pragma once
// The line-up's real views as a scene sets them up, for tests of the board
// and the screens over it: a formation board with a row per line (each a
// horizontal stack of 50 x 50 slots), the bench, reserve and special rows;
// a player token template with every part of a card; and the swap popup.
// Every object is named so that a test can reach it by path.
// Main thread only.

#include <string>

#include "engine/scene/scene_object.h"

namespace game::views::team::formation {
class PlayerFormationRoot;
class PlayerSwitchPopup;
}  // namespace game::views::team::formation

namespace test_kit::game {

struct LineupBoard {
    // Row heights from the top of a 360 x 640 parent: lines, bench, reserve, special.
    static constexpr float SLOT_SIZE = 50.0F;

    // The board filling `parent`, with its three templates (inactive) under it.
    static ::game::views::team::formation::PlayerFormationRoot& AddBoard(::engine::SceneObject& parent);
    // An inactive token template (a DraggablePlayer with its card, bars and
    // markers) under `parent`.
    static ::engine::SceneObject& AddTokenTemplate(::engine::SceneObject& parent);
    // A 120 x 60 popup with both cards, both indicators and its arrow.
    static ::game::views::team::formation::PlayerSwitchPopup& AddSwitchPopup(::engine::SceneObject& parent);
};

}  // namespace test_kit::game

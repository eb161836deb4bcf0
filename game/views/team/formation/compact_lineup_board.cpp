/*
 * Builds, in code, the scene objects of a small line-up board and of the token shown on it. The
 * board function creates the templates and the rows and stores them in the handles of a
 * PlayerFormationRoot, but places no slots itself. Those appear when ApplyFormation runs on the
 * returned board, which copies the inactive templates into the rows. The token function is
 * independent of the board and wires one card, player view and jersey together for later copying.
 */
#include "game/views/team/formation/compact_lineup_board.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/toolkit/scene_building/scene_building.h"

namespace game::views::team::formation {
namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Row;
using toolkit::scene_building::Sized;
using toolkit::scene_building::Text;

// The object is inactive so that the template itself never shows as a slot. Its faint white fill
// doubles as the slot's glow graphic.
SceneObject& SlotTemplate(SceneObject& board, const char* name) {
    const float size = CompactLineupBoard::SLOT_SIZE;
    SceneObject& object = Sized(board, name, {size, size});
    object.SetActive(false);
    auto* slot = object.AddComponent<draggable::DraggablePlayerSlot>();
    slot->glowGraphics.emplace_back(*Fill(object, Color{1, 1, 1, 0.15F}));
    // The negative lower corner hangs the label below the square: 0.3 of 40 is a strip 12 high.
    slot->label = Text(object, "Label", {0.0F, -0.3F}, {1.0F, 0.0F}, 8.0F);
    slot->EmptyColor = Color{1.0F, 1.0F, 1.0F, 0.25F};
    return object;
}

}  // namespace

PlayerFormationRoot& AddCompactLineupBoard(SceneObject& parent, Vector2 min, Vector2 max, std::int32_t benchSlots) {
    SceneObject& object = Area(parent, "Board", min, max);
    Fill(object, Color{0.16F, 0.45F, 0.24F, 1.0F});
    auto& board = *object.AddComponent<PlayerFormationRoot>();
    board.slotTemplate = SlotTemplate(object, "SlotTemplate");
    board.specialSlotTemplate = SlotTemplate(object, "SpecialSlotTemplate");
    const float size = CompactLineupBoard::SLOT_SIZE;
    // As large as a slot, so an empty place takes the same room in a row as a filled one.
    SceneObject& spacer = Sized(object, "SpacerTemplate", {size, size});
    spacer.SetActive(false);
    board.spacerTemplate = spacer;
    // Pairs a row's name with the two board handles it fills: the line that is shown or hidden,
    // and the slot root inside it.
    struct Line {
        const char* name;
        Handle<SceneObject>* line;
        Handle<SceneObject>* root;
    };
    const Line lines[] = {{"Forwards", &board.forwardLine, &board.forwardSlotRoot},
                          {"AttackingMidfield", &board.attackingMidfieldLine, &board.attackingMidfieldSlotRoot},
                          {"Midfield", &board.midfieldLine, &board.midfieldSlotRoot},
                          {"DefendingMidfield", &board.defendingMidfieldLine, &board.defendingMidfieldSlotRoot},
                          {"Backs", &board.backLine, &board.backSlotRoot}};
    // Seven equal rows: five lines, the goalkeeper and the bench. The loop steps down from 1 to
    // 2/7, the goalkeeper takes 1/7 to 2/7 and the bench 0 to 1/7.
    constexpr float ROW = 1.0F / 7.0F;
    float top = 1.0F;
    for (const Line& line : lines) {
        SceneObject& lineObject = Area(object, line.name, {0.0F, top - ROW}, {1.0F, top});
        *line.line = lineObject;
        *line.root = Row(lineObject, "Slots", {0, 0}, {1, 1});
        top -= ROW;
    }
    board.goalkeeperSlotRoot = Row(object, "Goalkeeper", {0.0F, top - ROW}, {1.0F, top});
    // An area without size, yet the root must exist: without one the board makes no special slots.
    // The reserve root below follows the same rule.
    board.specialSlotRoot = Row(object, "Special", {0.0F, 0.0F}, {0.0F, 0.0F});
    board.benchSlotRoot = Row(object, "Bench", {0.0F, 0.0F}, {1.0F, ROW});
    board.BenchSlots = benchSlots;
    board.reserveSlotRoot = Row(object, "Reserve", {0.0F, 0.0F}, {0.0F, 0.0F});
    return board;
}

SceneObject& AddCompactTokenTemplate(SceneObject& parent) {
    const float size = CompactLineupBoard::TOKEN_SIZE;
    SceneObject& object = Sized(parent, "TokenTemplate", {size, size});
    object.SetActive(false);
    auto& token = *object.AddComponent<draggable::DraggablePlayer>();
    token.IsDraggable = false;
    // The card fills the token; within it the name has the lower 0.3 and the player view starts
    // above that.
    token.contentContainer = Area(object, "Content", {0, 0}, {1, 1});
    SceneObject& cardObject = Area(*token.contentContainer, "Card", {0, 0}, {1, 1});
    auto& card = *cardObject.AddComponent<player::PlayerEmblem>();
    SceneObject& viewObject = Area(cardObject, "Player", {0.1F, 0.3F}, {0.9F, 1.0F});
    auto& view = *viewObject.AddComponent<player::SimplePlayer>();
    SceneObject& jerseyObject = Area(viewObject, "Jersey", {0, 0}, {1, 1});
    Fill(jerseyObject, Color{0.9F, 0.9F, 0.9F, 1.0F});
    auto& jersey = *jerseyObject.AddComponent<TeamJersey>();
    view.teamJersey = jersey;
    view.ratingText = Text(viewObject, "Rating", {0.0F, 0.0F}, {0.5F, 0.3F}, 8.0F);
    card.simplePlayer = view;
    card.nameText = Text(cardObject, "Name", {0, 0}, {1, 0.3F}, 9.0F);
    token.playerCard = card;
    // The same jersey the player view holds, so both handles lead to one object.
    token.shirt = jersey;
    return object;
}

}  // namespace game::views::team::formation

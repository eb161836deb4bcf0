/*
 * Builds in code the object trees for line-up tests: a board with its rows and templates, a player
 * token template and a switch popup. Small helpers make placed parts, labels, rows and slot
 * templates; the three builders attach the components and fill in their handles. Parents are made
 * before their children, and a part before the handle that refers to it. The objects hang under
 * the parent given, and the references returned point to them there.
 */
#include "testing/game/lineup_board.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/formation/player_switch_popup.h"
#include "testing/engine/place.h"

namespace test_kit::game {

namespace {

using ::engine::Color;
using ::engine::SceneObject;
using namespace ::game::views;

// The default place suits parts whose position does not matter to a test; they overlap in the same
// corner of their parent.
SceneObject& Part(SceneObject& at, const char* name, ::engine::Rect place = {0, 0, 10, 10}) {
    SceneObject& part = at.CreateChild(name);
    test_kit::engine::PlaceAt(part, place);
    return part;
}

::engine::TextLabel& Label(SceneObject& at, const char* name) {
    auto* label = Part(at, name).AddComponent<::engine::TextLabel>();
    // A label lies over the part that carries it, so it must not take the pointer from that part.
    label->SetHitTarget(false);
    return *label;
}

// A row of the board `fromTop` below the parent's top edge, laying its slots out from the left.
SceneObject& Row(SceneObject& board, const char* name, float fromTop) {
    // The place counts up from the bottom of a 640 high parent, so the distance from the top is
    // turned round. With fromTop 380 the row's upper edge is at 640 - 380 = 260, and its lower
    // edge one slot size below that.
    SceneObject& row = Part(board, name, {0, 640.0F - fromTop - LineupBoard::SLOT_SIZE, 360, LineupBoard::SLOT_SIZE});
    auto* stack = row.AddComponent<::engine::HorizontalStack>();
    // The stack only positions its children; with both controls off, the slots keep the size their
    // template gave them.
    stack->SetControlsChildWidth(false);
    stack->SetControlsChildHeight(false);
    return row;
}

SceneObject& SlotTemplate(SceneObject& board, const char* name) {
    SceneObject& object = Part(board, name, {0, 0, LineupBoard::SLOT_SIZE, LineupBoard::SLOT_SIZE});
    // A template is there to be copied, so it stays inactive and does not show up as a slot of its
    // own.
    object.SetActive(false);
    object.AddComponent<::engine::Image>();
    auto* slot = object.AddComponent<team::draggable::DraggablePlayerSlot>();
    slot->label = Label(object, "Label");
    slot->EmptyColor = Color{0.1F, 0.1F, 0.1F, 1.0F};
    return object;
}

// A line's object holding its row.
SceneObject& Line(SceneObject& board, const char* name, float fromTop, ::engine::Handle<SceneObject>& line,
                  ::engine::Handle<SceneObject>& root) {
    // The line covers the whole 360 by 640 board, so a row inside it uses the same coordinates as
    // a row placed directly on the board. Both handles are output parameters: line gets this outer
    // object and root the row within it.
    SceneObject& object = board.CreateChild(name);
    test_kit::engine::PlaceAt(object, {0, 0, 360, 640});
    line = object;
    SceneObject& row = Row(object, "Slots", fromTop);
    root = row;
    return row;
}

}  // namespace

team::formation::PlayerFormationRoot& LineupBoard::AddBoard(SceneObject& parent) {
    SceneObject& object = Part(parent, "Board", {0, 0, 360, 640});
    auto& board = *object.AddComponent<team::formation::PlayerFormationRoot>();
    board.slotTemplate = SlotTemplate(object, "SlotTemplate");
    SceneObject& spacer = Part(object, "SpacerTemplate", {0, 0, SLOT_SIZE, SLOT_SIZE});
    spacer.SetActive(false);
    board.spacerTemplate = spacer;
    board.specialSlotTemplate = SlotTemplate(object, "SpecialSlotTemplate");
    // The five lines step down by 60, which puts their upper edges at 640, 580, 520, 460 and 400.
    Line(object, "Forwards", 0, board.forwardLine, board.forwardSlotRoot);
    Line(object, "AttackingMidfield", 60, board.attackingMidfieldLine, board.attackingMidfieldSlotRoot);
    Line(object, "Midfield", 120, board.midfieldLine, board.midfieldSlotRoot);
    Line(object, "DefendingMidfield", 180, board.defendingMidfieldLine, board.defendingMidfieldSlotRoot);
    Line(object, "Backs", 240, board.backLine, board.backSlotRoot);
    // These four rows sit directly on the board and have no line object. The bench starts 80 below
    // the goalkeeper instead of 60, which sets it apart from the field.
    board.goalkeeperSlotRoot = Row(object, "Goalkeeper", 300);
    board.benchSlotRoot = Row(object, "Bench", 380);
    board.reserveSlotRoot = Row(object, "Reserve", 440);
    board.specialSlotRoot = Row(object, "Special", 500);
    board.squadDecorations.emplace_back(Part(object, "SquadDecoration"));
    // Starts hidden, so a test can tell whether the board has switched the decoration on.
    board.squadDecorations.front()->SetActive(false);
    return board;
}

SceneObject& LineupBoard::AddTokenTemplate(SceneObject& parent) {
    SceneObject& object = Part(parent, "TokenTemplate", {0, 0, 40, 40});
    object.SetActive(false);
    object.AddComponent<::engine::Image>();
    auto& token = *object.AddComponent<team::draggable::DraggablePlayer>();
    // The card hangs under the content container and the player view under the card, so hiding the
    // container hides both, while the bars and icons below are its siblings and stay.
    token.contentContainer = Part(object, "Content");
    SceneObject& cardObject = Part(*token.contentContainer, "Card");
    auto& card = *cardObject.AddComponent<player::PlayerEmblem>();
    SceneObject& viewObject = Part(cardObject, "Player");
    auto& view = *viewObject.AddComponent<player::SimplePlayer>();
    view.playerPositionText = Label(viewObject, "Position");
    view.ratingText = Label(viewObject, "Rating");
    card.simplePlayer = view;
    card.positionText = Label(cardObject, "Positions");
    card.nameText = Label(cardObject, "Name");
    token.playerCard = card;
    // The pairs hold the addresses of the token's own handles, so the assignment at the end of the
    // body fills the token. Pairs of handle values would fill only copies.
    for (auto [slider, name] : {std::pair{&token.energySlider, "Energy"}, std::pair{&token.moraleSlider, "Morale"}}) {
        auto& bar = *Part(object, name).AddComponent<::engine::Slider>();
        bar.SetMaxValue(100.0F);
        *slider = bar;
    }
    // Has to come after the loop, because the energy slider's handle is empty until then.
    token.energyStyler = *token.energySlider->Object().AddComponent<::game::toolkit::styling::ProgressBarStyler>();
    token.penaltyCardImage = test_kit::engine::AddImage(object, "PenaltyCard", Color{}, {0, 0, 5, 5});
    token.penaltyCardImage->SetHitTarget(false);
    token.yellowCardSprite = "yellow";
    token.redCardSprite = "red";
    // Made before the four icons, which are created as its children through this handle.
    token.swapIconParent = Part(object, "Swap");
    token.swapInIcon = Part(*token.swapIconParent, "In");
    token.swapOutIcon = Part(*token.swapIconParent, "Out");
    token.swapFieldIcon = Part(*token.swapIconParent, "Field");
    token.swapLockedIcon = Part(*token.swapIconParent, "Locked");
    token.injuryBackground = Part(object, "InjuryBackground");
    token.injuryIcon = Part(object, "InjuryIcon");
    token.heavyInjuryImage = Part(object, "HeavyInjury");
    token.injuryText = Label(object, "InjuryDays");
    return object;
}

// Unlike the templates, the popup is left active. Its cards get only a name label, so their
// simplePlayer and positionText handles stay unset, in contrast to the token's card.
team::formation::PlayerSwitchPopup& LineupBoard::AddSwitchPopup(SceneObject& parent) {
    SceneObject& object = Part(parent, "SwitchPopup", {0, 0, 120, 60});
    auto& popup = *object.AddComponent<team::formation::PlayerSwitchPopup>();
    // As with the token's sliders, the pairs point at the popup's own handles so that the loop can
    // fill them in place.
    for (auto [card, name] : {std::pair{&popup.leftCard, "Left"}, std::pair{&popup.rightCard, "Right"}}) {
        SceneObject& cardObject = Part(object, name);
        *card = *cardObject.AddComponent<player::PlayerEmblem>();
        (*card)->nameText = Label(cardObject, "Name");
    }
    // The same pattern gives each indicator its component and a value label, which is where a test
    // can read the number shown.
    for (auto [indicator, name] : {std::pair{&popup.attackIndicator, "Attack"}, std::pair{&popup.defenceIndicator, "Defence"}}) {
        SceneObject& indicatorObject = Part(object, name);
        *indicator = *indicatorObject.AddComponent<match::MatchTeamValueIndicator>();
        (*indicator)->valueText = Label(indicatorObject, "Value");
    }
    popup.arrow = Part(object, "Arrow");
    return popup;
}

}  // namespace test_kit::game

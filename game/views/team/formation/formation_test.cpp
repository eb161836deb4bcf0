// The formation board's rebuilds and the swap popup's placement, on the test
// kit's board in a 360 x 640 canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/formation/player_switch_popup.h"
#include "network/core/enums/enum_extensions.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/place.h"
#include "testing/game/lineup_board.h"
#include "testing/logging/log_capture.h"

namespace game::views::team::formation {
namespace {

using draggable::DraggablePlayer;
using draggable::DraggablePlayerSlot;
using engine::SceneObject;
using test_kit::game::LineupBoard;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using Rows = std::vector<std::vector<std::string>>;

// Holds one board under a canvas. The members are built in the order they are declared, so the
// engine must stay above the canvas and the canvas above the board.
class BoardTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the board already stands under the canvas when the
    // canvas component is added.
    BoardTest() { canvas.AddComponent<engine::Canvas>(); }

    // The shown children of a root: a slot's formation slot, "-" for a spacer.
    static std::vector<std::string> Shown(const engine::Handle<SceneObject>& root) {
        std::vector<std::string> shown;
        for (SceneObject* child : root->Children()) {
            // Rebuilds leave hidden pooled objects among the children, and those are no part of
            // the current formation.
            if (!child->IsActiveSelf()) continue;
            const auto* slot = child->GetComponent<DraggablePlayerSlot>();
            shown.push_back(slot != nullptr ? std::string(::network::core::enums::EnumExtensions::MemberName(slot->TeamFormationSlot())) : "-");
        }
        return shown;
    }
    // Rows run from the forwards back to the goalkeeper, the same order as in LinesShown, so a
    // case's two lists match by index.
    Rows Lines() const {
        return {Shown(board.forwardSlotRoot), Shown(board.attackingMidfieldSlotRoot), Shown(board.midfieldSlotRoot),
                Shown(board.defendingMidfieldSlotRoot), Shown(board.backSlotRoot), Shown(board.goalkeeperSlotRoot)};
    }
    // The goalkeeper has no separate line object; its slot root is itself shown or hidden.
    std::vector<bool> LinesShown() const {
        return {board.forwardLine->IsActiveSelf(),     board.attackingMidfieldLine->IsActiveSelf(),
                board.midfieldLine->IsActiveSelf(),    board.defendingMidfieldLine->IsActiveSelf(),
                board.backLine->IsActiveSelf(),        board.goalkeeperSlotRoot->IsActiveSelf()};
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::engine::HeadlessEngine engine;
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    PlayerFormationRoot& board = LineupBoard::AddBoard(canvas);
};

// The rows are read even where their line is hidden: an unused line is still filled with spacers,
// and only its line object is switched off.
TEST_F(BoardTest, TheWorkedExampleKeepsEachLinesPlacesWithSpacers) {
    struct Case {
        TeamFormation formation;
        Rows lines;
        std::vector<bool> shown;
    };
    // In 4-4-2 the midfield has four entries, not five, because the empty middle place gets no
    // spacer beside filled neighbours. The unused defending midfield has five, because there the
    // middle place keeps its spacer.
    const std::vector<Case> cases = {
        {TeamFormation::FORMATION_442,
         {{"CENTER_FORWARD_LEFT", "CENTER_FORWARD_RIGHT"},
          {"-", "-", "-"},
          {"LEFT_MIDFIELDER", "CENTER_MIDFIELDER_LEFT", "CENTER_MIDFIELDER_RIGHT", "RIGHT_MIDFIELDER"},
          {"-", "-", "-", "-", "-"},
          {"LEFT_FULL_BACK", "CENTER_BACK_LEFT", "CENTER_BACK_RIGHT", "RIGHT_FULL_BACK"},
          {"GOALKEEPER"}},
         {true, false, true, false, true, true}},
        // Three centre backs and no full backs: spacer, three slots, spacer.
        {TeamFormation::FORMATION_352,
         {{"CENTER_FORWARD_LEFT", "CENTER_FORWARD_RIGHT"},
          {"-", "-", "-"},
          {"LEFT_MIDFIELDER", "CENTER_MIDFIELDER_LEFT", "CENTER_MIDFIELDER_CENTER", "CENTER_MIDFIELDER_RIGHT",
           "RIGHT_MIDFIELDER"},
          {"-", "-", "-", "-", "-"},
          {"-", "CENTER_BACK_LEFT", "CENTER_BACK_CENTER", "CENTER_BACK_RIGHT", "-"},
          {"GOALKEEPER"}},
         {true, false, true, false, true, true}},
        // A lone striker: spacer, slot, spacer; the wing-back-less defending midfield closes up.
        {TeamFormation::FORMATION_4231,
         {{"-", "CENTER_FORWARD_CENTER", "-"},
          {"LEFT_ATTACKING_MIDFIELDER", "CENTER_ATTACKING_MIDFIELDER", "RIGHT_ATTACKING_MIDFIELDER"},
          {"-", "-", "-", "-", "-"},
          {"-", "DEFENDING_MIDFIELDER_LEFT", "DEFENDING_MIDFIELDER_RIGHT", "-"},
          {"LEFT_FULL_BACK", "CENTER_BACK_LEFT", "CENTER_BACK_RIGHT", "RIGHT_FULL_BACK"},
          {"GOALKEEPER"}},
         {true, true, false, true, true, true}},
    };
    // One board goes through all the cases, so the second and third also check a rebuild from
    // objects that an earlier formation used.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.formation));
        board.ApplyFormation(c.formation);
        EXPECT_EQ(board.GetTeamFormation(), c.formation);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(LinesShown(), c.shown);
    }
}

// The second pass rebuilds the same board with five bench slots, so it also checks that a rebuild
// adds no further special slots.
TEST_F(BoardTest, BenchSlotsFollowThePitchSlotsAndSpecialRolesStayFourInOrder) {
    for (const int bench : {0, 5}) {
        SCOPED_TRACE(bench);
        board.BenchSlots = bench;
        board.ApplyFormation(TeamFormation::FORMATION_442);
        std::vector<std::string> tail;
        int shownSlots = 0;
        for (lineup::ILineupSlot* slot : board.GetAllSlots(false)) {
            // GetAllSlots returns hidden slots too, so the count must leave them out.
            if (!slot->Object().IsActiveSelf()) continue;
            ++shownSlots;
            // The pitch rows come before the bench in the list, so whatever is shown after the
            // first eleven has to be a bench slot.
            if (shownSlots > 11) tail.emplace_back(::network::core::enums::EnumExtensions::MemberName(slot->TeamFormationSlot()));
        }
        EXPECT_EQ(shownSlots, 11 + bench);
        EXPECT_EQ(tail, std::vector<std::string>(static_cast<std::size_t>(bench), "BENCH"));
        std::vector<SpecialFormationSlot> roles;
        for (DraggablePlayerSlot* slot : board.GetAllSpecialSlots()) {
            EXPECT_TRUE(slot->IsSpecialSlot());
            // A special slot carries a role instead of a place on the pitch, so its formation slot
            // stays NONE.
            EXPECT_EQ(slot->TeamFormationSlot(), FormationSlot::NONE);
            roles.push_back(slot->GetSpecialFormationSlot());
        }
        // GetAllSpecialSlots does not filter hidden slots, so exactly four entries also means the
        // rebuild reused the four pooled objects.
        EXPECT_EQ(roles, (std::vector<SpecialFormationSlot>{SpecialFormationSlot::TEAM_CAPTAIN,
                                                            SpecialFormationSlot::PENALTY_TAKER,
                                                            SpecialFormationSlot::FREE_KICK_TAKER,
                                                            SpecialFormationSlot::CORNER_TAKER}));
    }
}

// The first build takes 11 pitch and 5 bench slots, 16 in all. The second needs only 11, so 5 of
// the pooled slots stay hidden.
TEST_F(BoardTest, AnotherFormationHidesAnUnusedLineButTheHiddenSlotsStayReachable) {
    board.BenchSlots = 5;
    board.ApplyFormation(TeamFormation::FORMATION_4231);
    ASSERT_TRUE(board.defendingMidfieldLine->IsActiveSelf());
    board.BenchSlots = 0;
    board.ApplyFormation(TeamFormation::FORMATION_442);
    EXPECT_FALSE(board.defendingMidfieldLine->IsActiveSelf());
    const std::vector<lineup::ILineupSlot*> all = board.GetAllSlots(false);
    int hidden = 0;
    for (lineup::ILineupSlot* slot : all) hidden += slot->Object().IsActiveSelf() ? 0 : 1;
    // Every pooled slot still stands under a pitch or bench root. This holds here because no
    // reserve slot was made, and those are left out when the argument is false.
    EXPECT_EQ(all.size(), board.SlotPool().PooledObjects().size());
    EXPECT_EQ(hidden, 5) << "the earlier build's slots, left hidden where they stood";
}

// Reserve slots come from the same pool as the pitch slots, so a rebuild takes them back and does
// not lay them out again.
TEST_F(BoardTest, ReservesComeBackOnlyThroughCreateReserveSlot) {
    // Counts only active children, since a reserve slot that was taken back may remain under the
    // root.
    const auto shownReserves = [&] {
        int shown = 0;
        for (SceneObject* child : board.reserveSlotRoot->Children()) shown += child->IsActiveSelf() ? 1 : 0;
        return shown;
    };
    board.ApplyFormation(TeamFormation::FORMATION_442);
    DraggablePlayerSlot* reserve = board.CreateReserveSlot();
    ASSERT_NE(reserve, nullptr);
    EXPECT_EQ(reserve->TeamFormationSlot(), FormationSlot::NONE);
    // CreateReserveSlot switches the squad decorations on as a side effect.
    EXPECT_TRUE(board.squadDecorations.front()->IsActiveSelf());
    EXPECT_EQ(board.GetAllSlots(true).size(), board.GetAllSlots(false).size() + 1);
    // Reserves are appended after the pitch and the bench, so the new slot is the last entry.
    EXPECT_EQ(board.GetAllSlots(true).back(), reserve);

    // Without an argument the board rebuilds the formation it already has, here 4-4-2.
    board.ApplyFormation();
    EXPECT_EQ(shownReserves(), 0);
    board.CreateReserveSlot();
    EXPECT_EQ(shownReserves(), 1);
    // The decorations are switched off by this call; a rebuild does not touch them.
    board.EnableSquadVisuals(false);
    EXPECT_FALSE(board.squadDecorations.front()->IsActiveSelf());
}

// ---------------------------------------------------------------------------
// The swap popup over tokens standing in slots of the popup's parent.

class SwitchPopupTest : public BoardTest {
protected:
    // The parent covers the whole 360 x 640 area from the origin, so the positions in the tests
    // can be read as canvas units. The popup starts hidden, so a test that finds it active knows
    // that the call under test showed it.
    SwitchPopupTest() {
        test_kit::engine::PlaceAt(parent, {0, 0, 360, 640});
        popup.horizontalPadding = 10;
        popup.ShowPopup(false);
    }

    // Makes a 40 x 40 slot at the given corner with a token filling it. The name serves as object
    // name, GUID and last name, so tokens with different names stand for different players and
    // their cards can be told apart by text.
    DraggablePlayer& Token(const std::string& name, FormationSlot slotValue, float left, float bottom) {
        SceneObject& slotObject = parent.CreateChild(name + "Slot");
        test_kit::engine::PlaceAt(slotObject, {left, bottom, 40, 40});
        auto* slot = slotObject.AddComponent<DraggablePlayerSlot>();
        slot->ApplyTeamFormationSlot(slotValue);
        SceneObject* object = engine::Instantiate(tokenTemplate, slotObject);
        object->SetName(name);
        object->SetActive(true);
        test_kit::engine::PlaceAt(*object, {0, 0, 40, 40});
        auto* token = object->GetComponent<DraggablePlayer>();
        // Links the token to its slot, whose formation slot value is what separates a bench token
        // from one on the pitch.
        token->SetCurrentSlot(slot);
        client_data::match::live::LivePlayerDataContainer player;
        player.SetGUID(name);
        player.SetLastName(name);
        token->ApplyPlayerLive(player);
        return *token;
    }
    // The text the indicator displays, sign included, as in "+4" or "-2".
    std::string Diff(const engine::Handle<match::MatchTeamValueIndicator>& indicator) {
        return indicator->valueText->Text();
    }
    engine::Vector2 At() { return engine::LayoutRect::On(popup.Object()).AnchoredPosition(); }
    engine::Vector2 ArrowAt() { return engine::LayoutRect::On(*popup.arrow).AnchoredPosition(); }

    SceneObject& parent = canvas.CreateChild("PopupParent");
    SceneObject& tokenTemplate = LineupBoard::AddTokenTemplate(canvas);
    PlayerSwitchPopup& popup = LineupBoard::AddSwitchPopup(parent);
};

// The popup's centre must stay between 70 and 290. A token centred at 20 puts it at 70 with the
// arrow at 20 - 70 = -50; one at 180 needs no push; one at 340 puts it at 290 with the arrow at
// +50.
TEST_F(SwitchPopupTest, ThePopupIsPushedInwardsAtTheEdgesAndItsArrowKeepsPointingAtTheToken) {
    struct Case {
        float left;  // the hovered token's slot, 40 wide: its centre is 20 further
        float x;
        float arrowX;
    };
    // Half the popup and the padding: 70.
    for (const Case& c : {Case{0, 70, -50}, Case{160, 180, 0}, Case{320, 290, 50}}) {
        SCOPED_TRACE(c.left);
        // The dragged token stands on the bench and the popup still shows; only a hovered bench
        // token hides it, as the next test checks. The names include the position because tokens
        // of earlier passes remain in the scene.
        DraggablePlayer& dragged = Token("Dragged" + std::to_string(int(c.left)), FormationSlot::BENCH, 0, 0);
        DraggablePlayer& hovered = Token("Hovered" + std::to_string(int(c.left)), FormationSlot::CENTER_BACK_LEFT, c.left, 300);
        engine.Frame();
        // The first two numbers are attack and defence before the swap, the last two after it: 54
        // - 50 gives "+4" and 58 - 60 gives "-2".
        popup.PreviewSwap(dragged, hovered, 50, 60, 54, 58);
        EXPECT_TRUE(popup.Object().IsActiveSelf());
        EXPECT_FLOAT_EQ(At().x, c.x);
        // The slot's bottom at 300 plus half of 40 puts the centre at 320, and another 20 reaches
        // 340.
        EXPECT_FLOAT_EQ(At().y, 340) << "the token's centre and half its height";
        EXPECT_FLOAT_EQ(ArrowAt().x, c.arrowX);
        // The offset is the push itself, the opposite of the arrow's shift: for the token at 0 it
        // is 70 - 0 - 20 = 50.
        EXPECT_FLOAT_EQ(popup.offset.x, c.x - c.left - 20);
        EXPECT_TRUE(popup.rightCard->Object().IsActiveSelf());
        EXPECT_EQ(popup.leftCard->nameText->Text(), dragged.playerCard->nameText->Text());
        EXPECT_EQ(popup.rightCard->nameText->Text(), hovered.playerCard->nameText->Text());
        EXPECT_EQ(Diff(popup.attackIndicator), "+4");
        EXPECT_EQ(Diff(popup.defenceIndicator), "-2");
    }
}

TEST_F(SwitchPopupTest, ABenchTokenHidesThePopupAndTheSameTokenTwiceChangesNothing) {
    DraggablePlayer& field = Token("Field", FormationSlot::GOALKEEPER, 160, 100);
    DraggablePlayer& other = Token("Other", FormationSlot::CENTER_BACK_LEFT, 0, 300);
    DraggablePlayer& bench = Token("Bench", FormationSlot::BENCH, 200, 0);
    engine.Frame();
    // Equal values before and after make both differences zero, which the check further down
    // relies on.
    popup.PreviewSwap(field, other, 50, 50, 50, 50);
    ASSERT_TRUE(popup.Object().IsActiveSelf());
    const engine::Vector2 before = At();
    // The values would give "+80" if they were used, so the "+0" below shows that the call left
    // the indicators alone as well as the position.
    popup.PreviewSwap(field, field, 10, 10, 90, 90);
    EXPECT_TRUE(popup.Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(At().x, before.x);
    EXPECT_EQ(Diff(popup.attackIndicator), "+0");

    // The hovered token is on the bench, so the popup closes although the values differ.
    popup.PreviewSwap(field, bench, 50, 50, 60, 60);
    EXPECT_FALSE(popup.Object().IsActiveSelf());
}

// Unlike a preview, a followed token keeps moving the popup after the call, so the token is
// shifted once following has begun.
TEST_F(SwitchPopupTest, AFollowedTokenCarriesThePopupUntilNone) {
    DraggablePlayer& token = Token("Token", FormationSlot::GOALKEEPER, 100, 100);
    engine.Frame();
    popup.SetDraggedPlayer(&token);
    EXPECT_TRUE(popup.Object().IsActiveSelf());
    // The slot spans 100 to 140, so the token's centre moves from 120 to 180 while its height
    // stays at 120.
    engine::LayoutRect::On(token.Object()).SetAnchoredPosition({60, 0});
    engine.Frame();
    engine.Frame();
    // Read as a world position, because the expected values are the token's place on the canvas
    // and not an offset within some parent.
    const engine::Vector2 at = engine::LayoutRect::On(popup.Object()).PivotWorldPosition();
    EXPECT_FLOAT_EQ(at.x, 180) << "the token's centre";
    EXPECT_FLOAT_EQ(at.y, 140) << "half the token's height above its centre";
    // Passing null ends the following: it hides the popup and also clears its target.
    popup.SetDraggedPlayer(nullptr);
    EXPECT_FALSE(popup.Object().IsActiveSelf());
    EXPECT_FALSE(popup.target);
}

}  // namespace
}  // namespace game::views::team::formation

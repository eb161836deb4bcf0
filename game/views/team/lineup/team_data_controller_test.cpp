// The line-up's controller base over fake views on a headless engine: the
// set-up, the glows and see-through tokens of a drag, and the swap preview
// with scripted strength requests answering through the callback queue and a
// scripted status policy.

#include "game/views/team/lineup/team_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/pump/data_layer_pump.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_lineup_views.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/logging/log_capture.h"

namespace game::views::team::lineup {
namespace {

using client_data::callbacks::CallbackQueue;
using engine::Handle;
using engine::SceneObject;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::FakeLineupPitch;
using test_kit::game::FakeLineupSlot;
using test_kit::game::FakeLineupToken;
using test_kit::game::FakeSwapPreview;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using TeamFormation = TeamDataController::TeamFormation;
using Strength = test_kit::game::ScriptedGameRequests::Strength;
using Preview = FakeSwapPreview::Preview;

// Stands in for a real screen: it counts its set-ups, records the formations that reach the
// virtual method and loads no content, so a test sees just what the base class does.
class LineupController final : public TeamDataController {
public:
    std::vector<TeamFormation> formations;
    int wakes = 0;

protected:
    void OnWake() override {
        ++wakes;
        TeamDataController::OnWake();
    }
    void LoadContent() override {}
    void ChangeTeamFormation(TeamFormation teamFormation) override { formations.push_back(teamFormation); }
};

// Builds a screen with the controller, a fake pitch and a fake popup, but leaves it asleep. A test
// adjusts the scene fields first, calls Wake, then adds slots and tokens and drives the controller
// directly.
class TeamDataControllerTest : public ::testing::Test {
protected:
    TeamDataControllerTest() {
        // The queue is static, so it is emptied here and in the destructor; a callback left over
        // from one test would otherwise run in the next.
        CallbackQueue::ClearQueuedCallbacks();
        // Switched off before the controller is added, so OnWake waits for Wake and a test can
        // still change the template or the dropdown.
        screen.SetActive(false);
        controller = screen.AddComponent<LineupController>();
        pitch = screen.CreateChild("Pitch").AddComponent<FakeLineupPitch>();
        popup = screen.CreateChild("PlayerSwitchPopup").AddComponent<FakeSwapPreview>();
        controller->playerFormationRoot = Handle<ILineupPitch>(*pitch);
        controller->playerSwitchPopup = Handle<ISwapPreview>(*popup);
        tokenTemplate.SetActive(false);
        tokenTemplate.AddComponent<FakeLineupToken>();
        controller->draggablePlayerTemplate = tokenTemplate;
    }
    ~TeamDataControllerTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    void Wake() { screen.SetActive(true); }
    // A special slot is passed with the value NONE, as a reserve slot is. The `reserve` flag
    // decides which of the pitch's two lists takes the slot.
    FakeLineupSlot& Slot(FormationSlot value, bool special = false, bool reserve = false) {
        auto* slot = screen.CreateChild("Slot").AddComponent<FakeLineupSlot>(value, special);
        (reserve ? pitch->reserves : pitch->slots).push_back(Handle<FakeLineupSlot>(*slot));
        return *slot;
    }
    // Registers the token with the controller as a line-up build would. A null slot leaves it
    // without a home, and two tokens may be given the same slot.
    FakeLineupToken& Token(const std::string& guid, FakeLineupSlot* slot, std::vector<Position> available = {},
                           std::vector<Position> suboptimal = {}) {
        auto* token = screen.CreateChild(guid).AddComponent<FakeLineupToken>();
        token->playerGUID = guid;
        token->available = std::move(available);
        token->suboptimal = std::move(suboptimal);
        if (slot != nullptr) token->SetCurrentSlot(slot);
        controller->draggablePlayers.push_back(Handle<ILineupToken>(*token));
        return *token;
    }
    // Runs one frame as long as the data layer's tick, which lets queued answers reach their
    // handlers. An answer scripted without a Deliver after it has not been shown to arrive.
    void Deliver() { loop.Frame(client_data::pump::DataLayerPump::DEFAULT_TICK_INTERVAL); }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    // Declared before `engine`, which is built with it, and the scene objects below come from
    // `engine`. Members are made in this order and destroyed in reverse, so moving one breaks the
    // set-up.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::game::ScriptedGameRequests requests;
    SceneObject& screen = engine.BaseScene().CreateObject("Team");
    SceneObject& tokenTemplate = engine.BaseScene().CreateObject("TokenTemplate");
    // Plain pointers filled in by the constructor. After DestroyNow on one of these components its
    // pointer dangles and must not be read.
    LineupController* controller = nullptr;
    FakeLineupPitch* pitch = nullptr;
    FakeSwapPreview* popup = nullptr;
};

// ---------------------------------------------------------------------------
// Set-up.

TEST_F(TeamDataControllerTest, TheSetUpMakesThePoolFromTheTemplateAndSendsADropdownChoiceOnce) {
    // The dropdown is built by hand with real sizes, since the choice is made with pointer taps
    // that have to hit the button and a row.
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& row = canvas.CreateChild("Row");
    row.SetActive(false);
    row.AddComponent<engine::Image>();
    engine::LayoutRect::On(row).SetSizeDelta({100.0F, 30.0F});
    // The text is no hit target, so a tap on it lands on the row beneath.
    row.CreateChild("Text").AddComponent<engine::TextLabel>()->SetHitTarget(false);
    SceneObject& formation = canvas.CreateChild("Formation");
    formation.AddComponent<engine::Image>();
    engine::LayoutRect::On(formation).SetSizeDelta({160.0F, 40.0F});
    auto* dropdown = formation.AddComponent<toolkit::dropdown::DropdownButton<TeamFormation>>();
    dropdown->label = formation.CreateChild("Label").AddComponent<engine::TextLabel>();
    dropdown->optionTemplate = row;
    dropdown->displayText = [](const TeamFormation& value) { return std::to_string(static_cast<int>(value)); };
    // 442 is the shown choice and the first option, which makes 433 the second row of the list.
    dropdown->Setup(TeamFormation::FORMATION_442, {TeamFormation::FORMATION_442, TeamFormation::FORMATION_433});

    // Set before Wake, because OnWake attaches its listener only to a dropdown that is already
    // there.
    controller->playerFormationDropdown = Handle<toolkit::dropdown::DropdownButton<TeamFormation>>(*dropdown);
    Wake();
    engine.Frame();

    ASSERT_TRUE(controller->playerPool.IsDefined());
    EXPECT_EQ(controller->playerPool.ObjectTemplate(), &tokenTemplate);
    // The parent is the screen, the object on which the controller sits.
    EXPECT_EQ(controller->playerPool.Parent(), &screen);
    // Counted before a token is taken, so the 20 objects are those made in advance.
    EXPECT_EQ(controller->playerPool.PooledObjects().size(),
              static_cast<std::size_t>(TeamDataController::PRE_INITIATED_PLAYERS));
    ASSERT_NE(controller->playerPool.GetPooledObject<FakeLineupToken>(), nullptr);

    // Choosing the shown formation raises nothing; another one reaches it once.
    test_kit::engine::Pointer pointer(engine);
    pointer.Tap("Canvas/Formation");
    engine.Frame();
    ASSERT_NE(dropdown->List(), nullptr);
    // Child 1 is the second option, 433. The frame after the first tap gives the list time to
    // appear.
    pointer.Tap(dropdown->List()->Child(1).Path());
    engine.Frame();
    EXPECT_THAT(controller->formations, ElementsAre(TeamFormation::FORMATION_433));
    // Switching the screen off and on must not wake the controller again: a second set-up would
    // replace the pool and add a second dropdown listener.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(controller->wakes, 1);
}

// The fixture sets no dropdown, so emptying the template handle is enough to take both branches of
// the set-up that find nothing.
TEST_F(TeamDataControllerTest, WithoutATemplateOrDropdownTheSetUpLogsAndTheDragsStillWork) {
    controller->draggablePlayerTemplate.Reset();
    Wake();
    EXPECT_FALSE(controller->playerPool.IsDefined());
    // One error, for the template; a missing dropdown is not logged.
    EXPECT_EQ(log.At(test_kit::logging::LogLevel::ERROR).size(), 1U);
    // No data: no slots, no tokens.
    FakeLineupToken& dragged = *screen.CreateChild("Alone").AddComponent<FakeLineupToken>();
    // This token is not in the controller's list and the pitch has no slots, so both loops of the
    // drag run over nothing.
    controller->OnPlayerDragStart(dragged);
    controller->OnPlayerDragEnd();
    EXPECT_FALSE(popup->shown);
}

// ---------------------------------------------------------------------------
// Dragging.

TEST_F(TeamDataControllerTest, ADragLightsFieldSlotsByFitAndTurnsTheOtherFieldTokensSeeThrough) {
    Wake();
    // CENTER_BACK_LEFT is a centre back, LEFT_FULL_BACK a left full back,
    // GOALKEEPER a goalkeeper.
    FakeLineupSlot& centreBack = Slot(FormationSlot::CENTER_BACK_LEFT);
    FakeLineupSlot& fullBack = Slot(FormationSlot::LEFT_FULL_BACK);
    FakeLineupSlot& goal = Slot(FormationSlot::GOALKEEPER);
    FakeLineupSlot& bench = Slot(FormationSlot::BENCH);
    FakeLineupSlot& captain = Slot(FormationSlot::NONE, true);
    FakeLineupSlot& reserve = Slot(FormationSlot::NONE, false, true);
    FakeLineupToken& dragged =
        Token("dragged", &centreBack, {Position::CENTER_BACK}, {Position::LEFT_FULL_BACK, Position::GOALKEEPER});
    FakeLineupToken& keeper = Token("keeper", &goal);
    FakeLineupToken& substitute = Token("substitute", &bench);
    FakeLineupToken& reservist = Token("reservist", &reserve);
    FakeLineupToken& homeless = Token("pooled", nullptr);
    FakeLineupToken& onAGoneSlot = Token("gone", &Slot(FormationSlot::CENTER_BACK_RIGHT));
    // Destroys the slot but not its token, which stays in the controller's list. Its LineupSlot
    // then reads null, and the drag has to pass over it.
    engine::DestroyNow(onAGoneSlot.CurrentSlot()->Object());

    // Each row gives the dragged player's two lists and the glow expected on the three field
    // slots. The second row puts the goalkeeper position in both lists, so GOOD on the goal shows
    // which list wins.
    const struct {
        const char* name;
        std::vector<Position> available;
        std::vector<Position> suboptimal;
        SlotGlowColor centreBack;
        SlotGlowColor fullBack;
        SlotGlowColor goal;
    } cases[] = {
        {"centre back", {Position::CENTER_BACK}, {Position::LEFT_FULL_BACK}, SlotGlowColor::GOOD,
         SlotGlowColor::MEDIOCRE, SlotGlowColor::WRONG},
        {"good before mediocre", {Position::GOALKEEPER}, {Position::GOALKEEPER, Position::CENTER_BACK},
         SlotGlowColor::MEDIOCRE, SlotGlowColor::WRONG, SlotGlowColor::GOOD},
        {"no positions", {}, {}, SlotGlowColor::WRONG, SlotGlowColor::WRONG, SlotGlowColor::WRONG},
        {"the other side", {Position::RIGHT_FULL_BACK}, {}, SlotGlowColor::WRONG, SlotGlowColor::WRONG,
         SlotGlowColor::WRONG},
    };
    // No drag end comes between the cases, so each start also has to overwrite the glows of the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the lists given when the token was made; the controller reads them anew at each
        // start.
        dragged.available = c.available;
        dragged.suboptimal = c.suboptimal;
        controller->OnPlayerDragStart(dragged);
        EXPECT_EQ(centreBack.glow, c.centreBack);
        EXPECT_EQ(fullBack.glow, c.fullBack);
        EXPECT_EQ(goal.glow, c.goal);
        // Bench, special and reserve slots keep their glow.
        EXPECT_EQ(bench.glow, SlotGlowColor::EMPTY);
        EXPECT_EQ(captain.glow, SlotGlowColor::EMPTY);
        EXPECT_EQ(reserve.glow, SlotGlowColor::EMPTY);
        EXPECT_TRUE(keeper.transparent);
        // The dragged token stands in a field slot too, so this checks that it is left out by
        // identity and not by its slot.
        EXPECT_FALSE(dragged.transparent);
        EXPECT_FALSE(substitute.transparent);
        EXPECT_FALSE(reservist.transparent);
        EXPECT_FALSE(homeless.transparent);
        EXPECT_FALSE(onAGoneSlot.transparent);
    }

    // Shown by hand, so that the hidden popup at the end is the work of OnPlayerDragEnd.
    popup->ShowPopup(true);
    controller->OnPlayerDragEnd();
    EXPECT_EQ(centreBack.glow, SlotGlowColor::NONE);
    EXPECT_EQ(fullBack.glow, SlotGlowColor::NONE);
    EXPECT_EQ(goal.glow, SlotGlowColor::NONE);
    // Still EMPTY and not NONE: the end of the drag leaves the bench and the special slot alone.
    EXPECT_EQ(bench.glow, SlotGlowColor::EMPTY);
    EXPECT_EQ(captain.glow, SlotGlowColor::EMPTY);
    EXPECT_FALSE(keeper.transparent);
    EXPECT_FALSE(popup->shown);
}

// Destroys a token before the drag starts and the pitch before it ends. The handles the controller
// still holds then read empty, and both steps must go on without them.
TEST_F(TeamDataControllerTest, ADestroyedTokenOrPitchIsSkipped) {
    Wake();
    FakeLineupSlot& field = Slot(FormationSlot::CENTER_MIDFIELDER_CENTER);
    FakeLineupToken& dragged = Token("dragged", &field, {Position::CENTER_MIDFIELDER});
    FakeLineupToken& gone = Token("gone", &field);
    engine::DestroyNow(gone.Object());
    controller->OnPlayerDragStart(dragged);
    EXPECT_EQ(field.glow, SlotGlowColor::GOOD);
    // The slot is a child of the screen and not of the pitch, so it survives and its glow can
    // still be read.
    engine::DestroyNow(pitch->Object());
    controller->OnPlayerDragEnd();
    // Without the pitch the controller cannot reach the slot, so the glow from the start of the
    // drag remains.
    EXPECT_EQ(field.glow, SlotGlowColor::GOOD);
}

// ---------------------------------------------------------------------------
// The swap preview.

class SwapPreviewTest : public TeamDataControllerTest {
protected:
    // Wakes the screen at once, as these tests leave the scene fields alone. `other` shares the
    // striker's slot and serves as a second token to hover.
    SwapPreviewTest() {
        Wake();
        FakeLineupSlot& field = Slot(FormationSlot::CENTER_FORWARD_CENTER);
        FakeLineupSlot& bench = Slot(FormationSlot::BENCH);
        striker = &Token("striker", &field);
        substitute = &Token("substitute", &bench);
        other = &Token("other", &field);
    }
    // Answers the group of preview `index` with the two strengths.
    void Answer(std::size_t index, Strength current, Strength swapped, RequestStatus status = RequestStatus::SUCCESS) {
        // The current strength succeeds in each answer; `status` applies to the swapped one alone.
        // `index` counts the calls of each request since the test began.
        requests.myStrength.Answer(index, RequestStatus::SUCCESS, current);
        requests.myStrengthOnSwap.Answer(index, status, swapped);
    }

    FakeLineupToken* striker = nullptr;
    FakeLineupToken* substitute = nullptr;
    FakeLineupToken* other = nullptr;
};

TEST_F(SwapPreviewTest, APairAsksBothStrengthsInOneGroupAndShowsThem) {
    controller->OnPreviewSwap(substitute, striker);
    ASSERT_EQ(requests.myStrength.CallCount(), 1U);
    ASSERT_EQ(requests.myStrengthOnSwap.CallCount(), 1U);
    // The dragged player goes first and the hovered one second, the order the swap request
    // expects.
    EXPECT_EQ(requests.myStrengthOnSwap.Calls()[0].arguments,
              std::make_tuple(std::string("substitute"), std::string("striker")));
    // One half alone shows nothing yet.
    requests.myStrength.Answer(0, RequestStatus::SUCCESS, Strength(60, 55));
    Deliver();
    EXPECT_THAT(popup->previews, IsEmpty());
    requests.myStrengthOnSwap.Answer(0, RequestStatus::SUCCESS, Strength(63, 52));
    Deliver();
    // The numbers are attack and defence now, 60 and 55, then after the swap, 63 and 52.
    EXPECT_THAT(popup->previews, ElementsAre(Preview{"substitute", "striker", 60, 55, 63, 52}));
    EXPECT_TRUE(popup->shown);
    // Two requests but one call of the policy, because they form one group.
    EXPECT_EQ(policy.Calls().size(), 1U);
}

TEST_F(SwapPreviewTest, EitherTokenMissingHidesThePopupAndAsksNothing) {
    popup->ShowPopup(true);
    controller->OnPreviewSwap(nullptr, striker);
    EXPECT_FALSE(popup->shown);
    // Shown again because the call above has just hidden it; otherwise the next check would pass
    // without proving a thing.
    popup->ShowPopup(true);
    controller->OnPreviewSwap(substitute, nullptr);
    EXPECT_FALSE(popup->shown);
    controller->OnPreviewSwap(nullptr, nullptr);
    EXPECT_EQ(requests.myStrength.CallCount(), 0U);
}

TEST_F(SwapPreviewTest, ARefusedStrengthGoesToThePolicyAndShowsNothing) {
    controller->OnPreviewSwap(substitute, striker);
    // The first half succeeds and the second is refused, so one good answer must not be enough for
    // a preview.
    Answer(0, Strength(60, 55), Strength(), RequestStatus(RequestStatusCode::HttpBadRequest));
    Deliver();
    EXPECT_THAT(popup->previews, IsEmpty());
    EXPECT_FALSE(popup->shown);
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(policy.Calls()[0].status.Code(), RequestStatusCode::HttpBadRequest);
}

TEST_F(SwapPreviewTest, ALateAnswerOfAnEarlierPreviewIsDropped) {
    // `after` runs between the loop's request and its late answer, and `shown` lists the previews
    // expected in the end. The row that destroys the striker has to stay last, as each row begins
    // by hovering that token.
    const struct {
        const char* name;
        std::function<void()> after;
        std::vector<Preview> shown;
    } cases[] = {
        {"a newer pair answered first",
         [this] {
             controller->OnPreviewSwap(substitute, other);
             // Index 1 holds because this row runs first: the loop's own pair is call 0 and this
             // newer one is call 1.
             Answer(1, Strength(60, 55), Strength(61, 54));
             Deliver();
         },
         {Preview{"substitute", "other", 60, 55, 61, 54}}},
        {"a newer pair still on its way",
         [this] { controller->OnPreviewSwap(substitute, other); }, {}},
        {"a clear", [this] { controller->OnPreviewSwap(substitute, nullptr); }, {}},
        {"the drag's end", [this] { controller->OnPlayerDragEnd(); }, {}},
        {"a token gone", [this] { engine::DestroyNow(striker->Object()); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popup->previews.clear();
        popup->shown = false;
        // The count before asking is the index of the pair about to be asked. The first row makes
        // calls 0 and 1, so the second starts at 2; a row that merely clears adds a single call.
        const std::size_t first = requests.myStrength.CallCount();
        controller->OnPreviewSwap(substitute, striker);
        c.after();
        Answer(first, Strength(1, 2), Strength(3, 4));
        Deliver();
        EXPECT_EQ(popup->previews, c.shown);
        // In the first row the newer pair rightly leaves the popup open, so its state is checked
        // just for the rows that expect no preview.
        if (c.shown.empty()) {
            EXPECT_FALSE(popup->shown);
        }
    }
}

TEST_F(SwapPreviewTest, AControllerDestroyedBeforeTheAnswerShowsNothingThePolicyStillRuns) {
    controller->OnPreviewSwap(substitute, striker);
    // Destroys the component and not its object, so the popup below the screen lives on and can be
    // checked.
    engine::DestroyNow(*controller);
    Answer(0, Strength(60, 55), Strength(63, 52));
    Deliver();
    EXPECT_THAT(popup->previews, IsEmpty());
    EXPECT_EQ(policy.Calls().size(), 1U);
}

}  // namespace
}  // namespace game::views::team::lineup

// The live pitch controller on the live match screen: eleven dots a side and
// the ball on the test kit's pitch, the overlay manager on the managers
// object, live teams seated by hand and the stream fed through MatchService's
// forwarders (the simulator double for the happy path), time moved by hand.

#include "game/screens/match/players/match_player_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/tracker/running_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/gu_object.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/match.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/live_match/test_messages.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::match::players {
namespace {

using client_data::match::live::LiveBallUpdateDataContainer;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using client_data::match::live::LivePlayerUpdateDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using live_match::team::LiveTeam;
using platform::time::TimeSpan;
using views::match::MatchManager;
using views::match::overlay::MatchOverlayManager;
using views::match::pitch::MatchBall;
using views::match::pitch::MatchPlayer;
using views::match::pitch::test::LivePlayer;
using views::match::pitch::test::Pitch;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using State = MatchManager::State;

// The keeper colours differ from each other and from the green and yellow jerseys that Seat uses
// by default, so a dot's colour tells which rule dressed it.
const Color kHomeKeeper{1, 0, 0, 1};
const Color kAwayKeeper{0, 0, 1, 1};
constexpr float kNear = 1e-4F;

// Players "<side><n>" for n from 1; `keeper` names the one in goal.
std::vector<LivePlayerDataContainer> Squad(const std::string& side, int count, int keeper = 0) {
    // Since numbering starts at 1, the default keeper of 0 matches nobody and gives a squad
    // without a goalkeeper.
    std::vector<LivePlayerDataContainer> players;
    for (int n = 1; n <= count; ++n) {
        players.push_back(LivePlayer(side + std::to_string(n), side + std::to_string(n), n));
        if (n == keeper) players.back().SetTeamFormationSlot(FormationSlot::GOALKEEPER);
    }
    return players;
}

// One colour fills the three fields, so a check can compare the whole set against a single value.
TeamJerseyDataContainer Jersey(const std::string& primary) {
    TeamJerseyDataContainer jersey;
    jersey.PrimaryColor = primary;
    jersey.SecondaryColor = primary;
    jersey.TertiaryColor = primary;
    return jersey;
}

// Builds the pitch and drives it by hand. A test usually loads, seats the teams, sends stream
// data, settles and then steps time past the one-second delay before it looks at dots, ball or
// plates. Dots named H belong to the home list and those named A to the away list, whichever side
// the user plays on.
class MatchPlayersTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        overlay = managers->AddComponent<MatchOverlayManager>();
        SceneObject& root = *matchScreen.root;
        // The root stays off while the controller's dots, ball and colours are filled in and is
        // switched on as the last step, so code that runs on activation finds them set.
        root.SetActive(false);
        // The screen may already bring a canvas, and a second one on the same object is avoided.
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        SceneObject& pitchRoot = root.CreateChild("Pitch");
        LayoutRect::On(pitchRoot).FillParent();
        pitch = std::make_unique<Pitch>(pitchRoot);
        controller = root.AddComponent<MatchPlayerDataController>();
        // Dot k of both sides starts at the same spot. That is harmless because dots are told
        // apart by identity, not by place.
        for (int k = 0; k < 11; ++k) {
            controller->homeTeamPlayers.emplace_back(pitch->Dot("H" + std::to_string(k), Start(k)));
            controller->awayTeamPlayers.emplace_back(pitch->Dot("A" + std::to_string(k), Start(k)));
        }
        ball = &pitch->Ball({0.5F, 0.5F});
        controller->matchBall = *ball;
        controller->goalKeeperHomeTeamPrimaryColor = kHomeKeeper;
        controller->goalKeeperAwayTeamPrimaryColor = kAwayKeeper;

        SceneObject& referee = pitch->Layer("Referee");
        Pitch::PlacePoint(referee, {0.5F, 0.5F}, {60, 20});
        refereePlate = referee.AddComponent<views::match::plates::MatchRefereePlate>();
        refereePlate->text = *referee.CreateChild("Text").AddComponent<engine::TextLabel>();
        offsidePlate = &pitch->Layer("Offside");
        Pitch::PlacePoint(*offsidePlate, {0.5F, 0.5F}, {60, 20});
        // Both plates start hidden, so a plate found active later was shown by an event.
        referee.SetActive(false);
        offsidePlate->SetActive(false);
        overlay->SetRefereePlate(*refereePlate);
        overlay->SetOffsidePlate(*offsidePlate);
        overlay->Unlock();
        root.SetActive(true);
    }

    // Dot 0 starts at 0.05 and dot 10 at 0.55, in a row at height 0.02. The hand-written updates
    // use other heights, so a dot still at its start was not drawn from them.
    static Vector2 Start(int k) { return {0.05F * float(k + 1), 0.02F}; }

    void Load() {
        controller->TriggerLoadContent(nullptr);
        Settle();
    }
    // The queued callbacks run and a frame, time hardly moving.
    void Settle() {
        // The queue runs before the frame, so the frame already works with what the callbacks
        // changed. The step is one millisecond, which hardly uses up any of the one-second delay
        // the tests measure.
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
        Frames(1, TimeSpan::FromSeconds(0.001));
    }
    // The opponent first, so that the sides exist when the line-ups come.
    void Seat(const std::vector<LivePlayerDataContainer>& users, const std::vector<LivePlayerDataContainer>& opponents,
              bool userAtHome = true, const TeamJerseyDataContainer& usersJersey = Jersey("00FF00"),
              const TeamJerseyDataContainer& opponentsJersey = Jersey("FFFF00")) {
        // Has to be set before the opponent is seated, because that set-up decides which dot list
        // is the user's. The guids "home" and "away" below are fixed and do not follow this flag.
        LiveMatch::SetIsUserHomeTeam(userAtHome);
        SeatTeam(LiveMatch::OpponentsTeam(), "away", opponents, opponentsJersey);
        SeatTeam(LiveMatch::UsersTeam(), "home", users, usersJersey);
        Settle();
    }
    static void SeatTeam(LiveTeam& team, const std::string& guid, const std::vector<LivePlayerDataContainer>& players,
                         const TeamJerseyDataContainer& jersey) {
        // The lambda holds its own copy of the squad, so the team may ask for the players after
        // the caller's vector is gone.
        team.Setup(LiveTeam::SetupArgs(
            guid, guid, test_kit::player_data::StrengthTactics(), [players] { return players; }, jersey, {}, nullptr));
    }
    // Loaded, eleven a side (the first a keeper), the first position at real time 0.
    void Playing(bool userAtHome = true) {
        // Loading before seating makes the sides and line-ups arrive through the listeners; the
        // opposite order has its own test below.
        Load();
        Seat(Squad("u", 11, 1), Squad("o", 11, 1), userAtHome);
        // Dots are placed only while the match is being played, so the state is set before any
        // update is expected to show.
        matchManager->SetMatchState(State::Playing);
        // Ties real time 0 of the stream to the clock's present moment, the origin for the local
        // time of later updates. It adds no interpolator for u1: a test that then updates u3
        // counts exactly one.
        matchManager->OnFirstPositionUpdateReceived.Trigger(LivePlayerUpdateDataContainer("u1", 0, 0, 0));
    }

    // Indexes the home dot list, not the user's. With the user at home, dot k carries player
    // u(k+1), so u9 is Home(8).
    MatchPlayer& Home(int k) { return *controller->homeTeamPlayers[std::size_t(k)]; }
    MatchPlayer& Away(int k) { return *controller->awayTeamPlayers[std::size_t(k)]; }
    static std::string Guid(const MatchPlayer& dot) { return dot.GUObject()->GUID; }
    // Reads the anchor, which is the drawn position as a fraction of the pitch: x is horizontal
    // and y vertical.
    static Vector2 At(const SceneObject& object) { return object.GetComponent<LayoutRect>()->AnchorMin(); }

    // Takes stream coordinates, which are drawn swapped: x 0.30 and y 0.80 end up at (0.80, 0.30).
    // Nothing reaches the controller before the next Settle.
    static void Update(const std::string& guid, float x, float y, float time) {
        MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer(guid, x, y, time));
    }
    // The home flag picks the side whose dots are searched, so it must agree with the guid: u4
    // sent with false finds no dot, although a home dot carries u4. A catch-up event marks the
    // dots but shows no plate.
    static LiveMatchEventDataContainer Event(MatchEvent kind, const std::string& guid, bool home, bool catchUp = false,
                                             std::function<void(LivePlayerDataContainer&)> edit = {}) {
        LivePlayerDataContainer player = LivePlayer(guid, guid, 1);
        if (edit) edit(player);
        return LiveMatchEventDataContainer(kind, 10, 0, player, {}, "", "", home, catchUp);
    }

    // These raw pointers refer to components and objects living in the scene, so they are valid
    // only as long as the fixture's scene is.
    MatchOverlayManager* overlay = nullptr;
    std::unique_ptr<Pitch> pitch;
    MatchPlayerDataController* controller = nullptr;
    MatchBall* ball = nullptr;
    views::match::plates::MatchRefereePlate* refereePlate = nullptr;
    SceneObject* offsidePlate = nullptr;
};

// Walks through the stages before play: loaded without teams, positions for an unknown player,
// then the opponent's set-up alone.
TEST_F(MatchPlayersTest, WithoutDataTheDotsWaitAndNoRequestIsSent) {
    Load();
    EXPECT_TRUE(controller->UsersTeamPlayers().empty()) << "no side before the opponent's set-up";
    EXPECT_EQ(InfoLines("Match Player Data Controller is finished"), 0u);
    EXPECT_EQ(matchManager->HomeTeamPlayers().size(), 11u) << "the dots are handed over at load";
    EXPECT_EQ(client_data::tracker::RunningRequestCount(), 0);
    EXPECT_TRUE(policy->Calls().empty()) << "no request, so nothing for the status policy";

    // Positions for players no dot carries, and frames: nothing moves.
    matchManager->SetMatchState(State::Playing);
    // The id is on no dot, so no interpolator is made for it, and the frames that follow have
    // nothing to place.
    Update("nobody", 0.3F, 0.8F, 0);
    Settle();
    Frames(3, TimeSpan::FromSeconds(1));
    EXPECT_EQ(controller->PlayerInterpolatorCount(), 0u);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(At(Home(k).Object()), Start(k)) << k;

    // The opponent's set-up hides every dot and reports.
    LiveMatch::SetIsUserHomeTeam(false);
    // An empty opponent is enough to create both sides. It hides the user's dots as well, before
    // the user's team has been seated.
    SeatTeam(LiveMatch::OpponentsTeam(), "away", {}, {});
    Settle();
    EXPECT_EQ(InfoLines("Match Player Data Controller is finished"), 1u);
    // The user plays away here, so his list must start with the first away dot.
    EXPECT_EQ(controller->UsersTeamPlayers()[0].Get(), &Away(0)) << "the user plays away";
    for (int k = 0; k < 11; ++k) {
        EXPECT_FALSE(Home(k).Object().IsActiveSelf()) << k;
        EXPECT_FALSE(Away(k).Object().IsActiveSelf()) << k;
        // Compares the two flags with each other and not with a fixed value, so it holds whichever
        // side the user is on.
        EXPECT_FALSE(Home(k).OnHomeTeam == Away(k).OnHomeTeam) << "the user's dots and the opponent's differ";
    }
    // Before the first position update nothing is drawn either.
    EXPECT_FALSE(matchManager->FirstPositionUpdateReceived());
    for (int k = 0; k < 11; ++k) EXPECT_EQ(At(Home(k).Object()), Start(k)) << k;
}

// Joins the fixture with a googletest parameter. The aliases below give each group of cases its
// own suite name.
template <class Case>
class MatchPlayersCases : public MatchPlayersTest, public ::testing::WithParamInterface<Case> {};

// The squad is a function, so it is built when the test runs and not while the cases are being
// registered at program start.
struct LineupCase {
    const char* name;
    std::function<std::vector<LivePlayerDataContainer>()> players;
    std::vector<std::string> bound;  // dots 0 to 10
};
using ALineup = MatchPlayersCases<LineupCase>;

TEST_P(ALineup, BindsUpToElevenFieldedPlayersInOrder) {
    const LineupCase& c = GetParam();
    Load();
    Seat(c.players(), Squad("o", 11));
    // With ten fielded players dot 10 is expected to keep "guid-H10", the identity it had before
    // any team was seated.
    for (int k = 0; k < 11; ++k) EXPECT_EQ(Guid(Home(k)), c.bound[std::size_t(k)]) << "dot " << k;
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(Home(k).Object().IsActiveSelf()) << "dot " << k;
    // The opponent's set-up hid the dots and binding shows them again, so a dot that got no player
    // is still hidden.
    EXPECT_EQ(Home(10).Object().IsActiveSelf(), c.bound[10] != "guid-H10") << "a dot left as it was stays hidden";
    EXPECT_EQ(Guid(Away(10)), "o11");
}

// The cases cover too many players, too few, and gaps in the list. Tests are named by index
// because the case names contain spaces, which googletest does not accept in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Squads, ALineup,
    ::testing::Values(
        LineupCase{"twelve fielded", [] { return Squad("u", 12); },
                   {"u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8", "u9", "u10", "u11"}},
        LineupCase{"ten fielded", [] { return Squad("u", 10); },
                   {"u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8", "u9", "u10", "guid-H10"}},
        LineupCase{"bench and none skipped",
                   [] {
                       // Index 1 is u2 and index 4 is u5. Taking these two out of thirteen leaves
                       // eleven, so the rest close up: u3 lands on dot 1, u6 on dot 3 and u13 on
                       // dot 10.
                       std::vector<LivePlayerDataContainer> players = Squad("u", 13);
                       players[1].SetTeamFormationSlot(FormationSlot::BENCH);
                       players[4].SetTeamFormationSlot(FormationSlot::NONE);
                       return players;
                   },
                   {"u1", "u3", "u4", "u6", "u7", "u8", "u9", "u10", "u11", "u12", "u13"}}),
    [](const auto& info) { return std::to_string(info.index); });

// No listener exists while the teams are being seated, so the load itself has to pick up the sides
// and line-ups. The log line must appear exactly once.
TEST_F(MatchPlayersTest, TeamsSetUpBeforeTheLoadAreBoundAtOnce) {
    Seat(Squad("u", 11, 1), Squad("o", 11, 1));
    Load();
    EXPECT_EQ(InfoLines("Match Player Data Controller is finished"), 1u);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(Guid(Home(k)), "u" + std::to_string(k + 1));
        EXPECT_EQ(Guid(Away(k)), "o" + std::to_string(k + 1));
        EXPECT_TRUE(Home(k).Object().IsActiveSelf()) << k;
    }
    EXPECT_EQ(Home(0).jersey->Data()->primaryColor, toolkit::color::ColorUtilities::ColorToHex(kHomeKeeper));
}

TEST_F(MatchPlayersTest, APlayerUpdateIsDrawnTransposedOneSecondAfterItsLocalTime) {
    Playing();
    Update("u3", 0.5F, 0.5F, 0.0F);
    // The drawn horizontal step is 0.5 to 0.8, a distance of 0.3 against a limit of 0.1, so the
    // dot jumps instead of gliding.
    Update("u3", 0.30F, 0.80F, 0.5F);  // local time: half a second after the first update
    Settle();
    EXPECT_EQ(controller->PlayerInterpolatorCount(), 1u);
    // About 1.401 seconds after the first update the drawn time is 0.401, still short of the
    // second entry at 0.5.
    Frames(1, TimeSpan::FromSeconds(1.4));
    EXPECT_NEAR(At(Home(2).Object()).x, 0.5F, kNear) << "not yet: a jump waits for its time";
    // Now the drawn time is about 0.551, past the second entry, so the jump has happened.
    Frames(1, TimeSpan::FromSeconds(0.15));
    const Vector2 at = At(Home(2).Object());
    EXPECT_NEAR(at.x, 0.80F, kNear);
    EXPECT_NEAR(at.y, 0.30F, kNear);
    EXPECT_EQ(At(Home(3).Object()), Start(3)) << "a dot without updates stays";
}

struct StepCase {
    const char* name;
    float secondY;  // drawn horizontally; the first update is at 0.5
    float halfway;  // where the dot is drawn halfway between the two updates
};
using AStep = MatchPlayersCases<StepCase>;

// The limit is 0.1 horizontally. A step of 0.12 to 0.62 holds the dot at 0.50 until its time
// comes; a step of 0.09 to 0.59 glides, which gives 0.50 + 0.045 = 0.545 halfway.
TEST_P(AStep, JumpsBeyondTheLimitAndGlidesWithinIt) {
    const StepCase& c = GetParam();
    Playing();
    Update("u2", 0.5F, 0.5F, 0.0F);
    Update("u2", 0.5F, c.secondY, 1.0F);
    Settle();
    // Drawn time is now about 0.501, because Settle added a millisecond. That moves the gliding
    // dot by less than 0.0001, inside the tolerance used here.
    Frames(1, TimeSpan::FromSeconds(1.5));
    EXPECT_NEAR(At(Home(1).Object()).x, c.halfway, 2e-3F);
    Frames(1, TimeSpan::FromSeconds(0.5));
    EXPECT_NEAR(At(Home(1).Object()).x, c.secondY, 2e-3F) << "at the second update's time";
}

INSTANTIATE_TEST_SUITE_P(Limits, AStep,
                         ::testing::Values(StepCase{"beyond", 0.62F, 0.50F}, StepCase{"within", 0.59F, 0.545F}),
                         [](const auto& info) { return std::string(info.param.name); });

// One queued position is enough: with no later entry the ball stays on it. It is drawn at (0.7,
// 0.2), and its height of 10 changes the image's scale, not its place.
TEST_F(MatchPlayersTest, TheBallsHeightReachesTheBall) {
    Playing();
    MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer(0.2F, 0.7F, 10.0F, 1, 0, false, 0.0F));
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.5));
    EXPECT_NEAR(At(ball->Object()).x, 0.7F, kNear);
    EXPECT_NEAR(At(ball->Object()).y, 0.2F, kNear);
    EXPECT_NEAR(ball->ballImage->LocalScale().x, 1.0F + MatchBall::BALL_HEIGHT_TO_SIZE_MODIFIER * 10.0F, kNear)
        << "a ball in the air is drawn larger";
}

using AState = MatchPlayersCases<State>;

TEST_P(AState, KeepsDotsAndBallPut) {
    Playing();
    Update("u2", 0.3F, 0.8F, 0.0F);
    // Both steps are 0.05 and within the limits, so a dot that was still being placed would
    // visibly glide away from its first position.
    Update("u2", 0.35F, 0.85F, 1.0F);
    MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer(0.2F, 0.7F, 0.0F, 1, 0, false, 0.0F));
    MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer(0.3F, 0.8F, 0.0F, 1, 0, false, 1.0F));
    Settle();
    const Vector2 dot = At(Home(1).Object());
    const Vector2 drawnBall = At(ball->Object());
    // Hardly any time has passed, yet the dot already stands at its first queued position: that
    // one is drawn without waiting for the delay.
    EXPECT_NEAR(dot.x, 0.8F, kNear) << "drawn while playing";
    matchManager->SetMatchState(GetParam());
    // Two seconds bring the drawn time past the second update, where placement would have put the
    // dot at 0.85. The comparisons after this are exact because nothing may write the position at
    // all.
    Frames(2, TimeSpan::FromSeconds(1));
    EXPECT_EQ(At(Home(1).Object()), dot);
    EXPECT_EQ(At(ball->Object()), drawnBall);
}

INSTANTIATE_TEST_SUITE_P(NotPlayed, AState,
                         ::testing::Values(State::WaitingForCompletion, State::Completed, State::NotPlaying),
                         [](const auto& info) { return std::string(MatchManager::StateName(info.param)); });

TEST_F(MatchPlayersTest, EachPlateOfABatchComesAfterItsOwnDelay) {
    Playing();
    // The goal comes first in the batch but is shown last, since the kind of event sets the delay:
    // one second for the card and a quarter of a second more for the goal.
    MatchService::OnMatchEvent({Event(MatchEvent::GOAL, "u9", true), Event(MatchEvent::YELLOW_CARD, "o4", false)});
    Settle();
    // The checks fall at about 0.90, 1.05, 1.20 and 1.35 seconds, which bracket the card's plate
    // at 1.0 and the goal's at 1.25 from both sides.
    Frames(1, TimeSpan::FromSeconds(0.9));
    EXPECT_EQ(overlay->EventFocusPlayer(), nullptr) << "not before the drawn play reaches it";
    Frames(1, TimeSpan::FromSeconds(0.15));
    EXPECT_EQ(overlay->EventFocusPlayer(), &Away(3)) << "one second after arrival";
    EXPECT_TRUE(refereePlate->Object().IsActiveSelf());
    EXPECT_EQ(overlay->GoalFocusPlayer(), nullptr);
    Frames(1, TimeSpan::FromSeconds(0.15));
    EXPECT_EQ(overlay->GoalFocusPlayer(), nullptr);
    Frames(1, TimeSpan::FromSeconds(0.15));
    EXPECT_EQ(overlay->GoalFocusPlayer(), &Home(8)) << "a goal a quarter of a second later";
}

// A catch-up reports what has already happened, so its lasting marks are applied right after
// arrival while the plates are left out.
TEST_F(MatchPlayersTest, ARedCardInACatchUpMarksLeavingAndShowsNoPlate) {
    Playing();
    auto events = std::make_shared<std::vector<LiveMatchEventDataContainer>>(
        std::vector{Event(MatchEvent::RED_CARD, "o5", false, true), Event(MatchEvent::HEAVY_INJURY, "u6", true, true)});
    auto home = std::make_shared<std::vector<LivePlayerUpdateDataContainer>>(
        std::vector{LivePlayerUpdateDataContainer("u2", 0.4F, 0.6F, 0), LivePlayerUpdateDataContainer()});
    MatchService::OnMatchState(LiveMatchStateDataContainer(home, nullptr, 60.0F, events));
    Settle();
    // Checked directly after Settle, so the marks have not waited for the one-second delay: o5 is
    // on away dot 4 and u6 on home dot 5.
    EXPECT_TRUE(Away(4).LeavingField);
    EXPECT_TRUE(Home(5).LeavingField);
    EXPECT_TRUE(Home(5).heavyInjuryIcon->Object().IsActiveSelf());
    EXPECT_NEAR(At(Home(1).Object()).x, 0.6F, kNear) << "the catch-up's start position at once";
    // Waits well past the delay of ordinary events, so a plate that was merely late would be
    // caught.
    Frames(1, TimeSpan::FromSeconds(2));
    EXPECT_EQ(overlay->EventFocusPlayer(), nullptr);
    EXPECT_FALSE(refereePlate->Object().IsActiveSelf());
}

// Runs the cases in one match and checks four outputs each time, so a plate shown where it does
// not belong fails as well as a missing one.
TEST_F(MatchPlayersTest, EventsPutTheirPlatesOnTheRightDots) {
    struct Case {
        const char* name;
        LiveMatchEventDataContainer event;
        std::function<MatchPlayer*(MatchPlayersTest&)> eventFocus;
        std::function<MatchPlayer*(MatchPlayersTest&)> focus;
        bool referee;
        bool offside;
    };
    const auto none = [](MatchPlayersTest&) -> MatchPlayer* { return nullptr; };
    // A save by u7 puts the focus on the opposing keeper o1, which is away dot 0, not on u7. The
    // last row names u4 but claims the away side, where no dot carries that id, so nothing may
    // appear.
    const std::vector<Case> cases = {
        {"a save on the other side's keeper", Event(MatchEvent::SAVE, "u7", true),
         [](MatchPlayersTest& t) { return &t.Away(0); }, none, false, false},
        {"a tackle", Event(MatchEvent::TACKLE, "o3", false), [](MatchPlayersTest& t) { return &t.Away(2); }, none,
         false, false},
        {"a ball received", Event(MatchEvent::BALL_RECEIVED, "u4", true), none,
         [](MatchPlayersTest& t) { return &t.Home(3); }, false, false},
        {"a corner", Event(MatchEvent::CORNER_KICK, "u10", true), none, none, true, false},
        {"a free kick", Event(MatchEvent::FREE_KICK, "o8", false), none, none, true, false},
        {"an offside", Event(MatchEvent::OFFSIDE, "o8", false), none, none, false, true},
        {"a player without a dot", Event(MatchEvent::TACKLE, "u4", false), none, none, false, false},
    };
    Playing();
    for (const Case& c : cases) {
        // The plates of the case before have timed out.
        Frames(1, TimeSpan::FromSeconds(MatchOverlayManager::REFEREE_AND_OFFSIDE_PLATE_DURATION + 1));
        // Clears the focus left by the case before; otherwise a row expecting none would see the
        // previous player.
        overlay->ResetManager();
        MatchService::OnMatchEvent({c.event});
        Settle();
        // Just past the one second after which these events are shown, and short enough that the
        // plate is still up.
        Frames(1, TimeSpan::FromSeconds(1.1));
        EXPECT_EQ(overlay->EventFocusPlayer(), c.eventFocus(*this)) << c.name;
        EXPECT_EQ(overlay->FocusPlayer(), c.focus(*this)) << c.name;
        EXPECT_EQ(refereePlate->Object().IsActiveSelf(), c.referee) << c.name;
        EXPECT_EQ(offsidePlate->IsActiveSelf(), c.offside) << c.name;
    }
}

// The plate was set up at height 0.5 while o9's dot still stands at its start height of 0.02, so
// equal heights show that the plate has moved to the dot.
TEST_F(MatchPlayersTest, TheRefereePlateOfASetPieceStandsAtTheEventsDot) {
    Playing();
    MatchService::OnMatchEvent({Event(MatchEvent::THROWIN, "o9", false)});
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.1));
    ASSERT_TRUE(refereePlate->Object().IsActiveSelf());
    EXPECT_NEAR(At(refereePlate->Object()).y, At(Away(8).Object()).y, kNear);
}

// Playing always seats a keeper on both sides, so the steps are written out here. Without an
// opposing keeper the plate must not fall back to another dot.
TEST_F(MatchPlayersTest, ASaveWithoutAKeeperDotShowsNoPlate) {
    Load();
    Seat(Squad("u", 11, 1), Squad("o", 11));  // the opponent fields no keeper
    matchManager->SetMatchState(State::Playing);
    MatchService::OnMatchEvent({Event(MatchEvent::SAVE, "u7", true)});
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.1));
    EXPECT_EQ(overlay->EventFocusPlayer(), nullptr);
}

TEST_F(MatchPlayersTest, ASpecialAbilityWithoutAbilitiesIsLogged) {
    Playing();
    // Drops the lines logged during the set-up, so the count below belongs to this event alone.
    log.Clear();
    MatchService::OnMatchEvent({Event(MatchEvent::SPECIAL_ABILITY, "u5", true)});
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.1));
    EXPECT_EQ(overlay->SpecialAbilityFocusPlayer(), nullptr);
    // The message carries the record's type name where a player's name might be expected; the test
    // pins that exact text.
    EXPECT_EQ(InfoLines("Match Player - Player client_data::match::live::LivePlayerDataContainer has no special abilities"),
              1u);
}

// A live record with the abilities "strike" (match) and "boost" (skill bonus).
LivePlayerDataContainer WithAbilities(const std::string& guid) {
    using ::Enum::Services::Player::SpecialAbilityType;
    // Built by way of a full player record, because the short LivePlayer helper gives a player
    // without abilities.
    auto record = test_kit::player_data::Player(guid, "me", "Ann", guid, client_data::player::containers::Nationality::SCOTLAND);
    test_kit::player_data::GiveSkills(*record, 60.0);
    // The order matters: the log lists the abilities as they stand here, "strike" before "boost".
    record->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
        std::vector{test_kit::player_data::ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "strike", 0),
                    test_kit::player_data::ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 0)});
    const client_data::player::containers::PlayerDataContainer player(
        client_data::player::containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}),
                                                                test_kit::player_data::ContainerPlayerConfig(),
                                                                test_kit::player_data::FortnightLeague()),
        record, 0.5F, false, {});
    return LivePlayerDataContainer(player);
}

TEST_F(MatchPlayersTest, ASpecialAbilityShowsItsPlateOrLogsWhatThePlayerHas) {
    Playing();
    // The abilities travel in the event's own player record. The seated u5 has none, so a match on
    // "boost" shows that the event's record is the one searched.
    const auto ability = [](const std::string& id) {
        return LiveMatchEventDataContainer(MatchEvent::SPECIAL_ABILITY, 10, 0, WithAbilities("u5"), {}, id, "", true, false);
    };
    log.Clear();
    // No ability has this id, so the event must show no plate and log what the player does have,
    // followed by the missing id.
    MatchService::OnMatchEvent({ability("zap")});
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.1));
    EXPECT_EQ(overlay->SpecialAbilityFocusPlayer(), nullptr);
    const std::string player = "Match Player - Player client_data::match::live::LivePlayerDataContainer ";
    std::vector<std::string> lines;
    for (const std::string& line : log.At(common::logging::LogLevel::INFORMATION)) {
        // A search that may start only at position 0 is a prefix test; it keeps unrelated
        // information lines out of the comparison.
        if (line.rfind("Match Player - ", 0) == 0) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{player + "has special ability 'strike'",
                                               player + "has special ability 'boost'",
                                               player + "has no special ability 'zap'"}));

    // The same player with an id he does have: now the plate goes to u5's dot, home dot 4, and the
    // halo is switched on.
    MatchService::OnMatchEvent({ability("boost")});
    Settle();
    Frames(1, TimeSpan::FromSeconds(1.1));
    EXPECT_EQ(overlay->SpecialAbilityFocusPlayer(), &Home(4));
    EXPECT_TRUE(Home(4).CardEffectObject()->IsActiveSelf()) << "the ability's halo";
}

using AKeeper = MatchPlayersCases<bool>;

// The keeper's colour follows the side of the pitch, not the user: playing away, the user's keeper
// wears the away colour and the opponent's the home colour.
TEST_P(AKeeper, WearsTheColourOfHisSideAtHomeOrAway) {
    const bool userAtHome = GetParam();
    Playing(userAtHome);
    const auto& users = controller->UsersTeamPlayers();
    const auto& opponents = controller->OpponentsTeamPlayers();
    const auto colours = [](const MatchPlayer& dot) {
        const auto& data = *dot.jersey->Data();
        return std::vector<std::string>{data.primaryColor, data.secondaryColor, data.tertiaryColor};
    };
    const auto all = [](const Color& color) {
        const std::string hex = toolkit::color::ColorUtilities::ColorToHex(color);
        return std::vector<std::string>{hex, hex, hex};
    };
    EXPECT_EQ(colours(*users[0].Get()), all(userAtHome ? kHomeKeeper : kAwayKeeper));
    EXPECT_EQ(colours(*opponents[0].Get()), all(userAtHome ? kAwayKeeper : kHomeKeeper));
    // The keeper's jersey is replaced as a whole: three equal colours and the default pattern. The
    // outfield players checked next keep their team's own colours.
    EXPECT_EQ(users[0]->jersey->Data()->pattern, ::Enum::Services::Team::JerseyPattern::DEFAULT);
    EXPECT_EQ(colours(*users[1].Get()), (std::vector<std::string>{"00FF00", "00FF00", "00FF00"}));
    EXPECT_EQ(colours(*opponents[1].Get()), (std::vector<std::string>{"FFFF00", "FFFF00", "FFFF00"}));
}

INSTANTIATE_TEST_SUITE_P(Sides, AKeeper, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "UserAtHome" : "UserAway"); });

// A swap has to dress both dots again: the new keeper in the keeper's colour and the former one
// back in the team's green.
TEST_F(MatchPlayersTest, ALineupChangeRedressesThatSide) {
    Playing();
    // The simulator swaps the keeper's place with the second player's.
    LiveMatch::UsersTeam().PositionSwap("u1", "u2", false, false);
    Settle();
    const std::string keeper = toolkit::color::ColorUtilities::ColorToHex(kHomeKeeper);
    // The test does not assume whether the swap moves the player or the slot between the dots; it
    // looks for the goalkeeper on either and then expects the other dot in team colours.
    const MatchPlayer* inGoal = Home(0).FormationSlot == FormationSlot::GOALKEEPER ? &Home(0) : &Home(1);
    ASSERT_EQ(inGoal->FormationSlot, FormationSlot::GOALKEEPER);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Home(k).jersey->Data()->primaryColor, &Home(k) == inGoal ? keeper : std::string("00FF00")) << k;
    }
}

TEST_F(MatchPlayersTest, AUserPlayerTurningTiredPopsHisCard) {
    Load();
    std::vector<LivePlayerDataContainer> users;
    // Ids come from PlayerGuid because the level message below carries a protocol Guid, which has
    // to name the same player as the seated record.
    for (int n = 1; n <= 11; ++n) users.push_back(LivePlayer(PlayerGuid(n), "P" + std::to_string(n), n));
    Seat(users, Squad("o", 11));
    using Levels = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage::PlayerLevels;
    auto entry = std::make_shared<Levels>();
    entry->SetPlayerGuid(::KLDMatchProtocol::Guid(PlayerGuid(3)));
    // An energy of 0.2 is low enough to count as tired. The message holds this one player, so his
    // neighbour's dot must stay unselected.
    entry->SetEnergy(0.2F);
    LiveMatch::UsersTeam().OnMatchUpdate({entry});
    Settle();
    EXPECT_EQ(Home(2).CurrentSelectionState(), MatchPlayer::SelectionState::NotificationPop);
    EXPECT_EQ(Home(3).CurrentSelectionState(), MatchPlayer::SelectionState::NotSelected);
}

// The effects are put directly on one dot of each side, so the clean-up is seen to reach both
// lists. The bonus that came with them must be gone too.
TEST_F(MatchPlayersTest, AMatchEndRemovesEveryCardEffect) {
    Playing();
    Home(2).AddCardEffect(3);
    Away(4).AddCardEffect(2);
    MatchService::OnMatchEnd(MatchOutcome::WIN);
    Settle();
    EXPECT_EQ(Home(2).ActiveCardEffects(), 0);
    EXPECT_EQ(Away(4).ActiveCardEffects(), 0);
    EXPECT_EQ(Home(2).CardBonus(), 0);
}

// Runs the chain from the simulator double through the match manager to the dots, with neither the
// state nor the first position set by hand.
TEST_F(MatchPlayersTest, AShortMatchFromTheSimulatorMovesEveryBoundDot) {
    const auto simulated = ConnectMatch();
    ASSERT_NE(simulated, nullptr);
    ServeMatch(StartedMatch());
    LiveMatch::SetupMatch(MatchId());
    // The match set-up sends requests, so the test waits for them to finish before loading the
    // content.
    ASSERT_TRUE(WaitUntil([] { return client_data::tracker::RunningRequestCount() == 0; }));
    Load();
    std::vector<LivePlayerDataContainer> users;
    std::vector<LivePlayerDataContainer> opponents;
    std::vector<std::string> guids;
    for (int n = 1; n <= 22; ++n) {
        // Players 1 to 11 go to the user and 12 to 22 to the opponent, while the ids are gathered
        // in one list because a position message covers both sides.
        auto& side = n <= 11 ? users : opponents;
        side.push_back(LivePlayer(PlayerGuid(n), "P" + std::to_string(n), n));
        guids.push_back(PlayerGuid(n));
    }
    Seat(users, opponents);
    const std::vector<::KLDMatchProtocol::Guid> ids(guids.begin(), guids.end());
    // This first delivery is what puts the manager into play, as the next check confirms, so it
    // must come after the teams are seated.
    ASSERT_TRUE(Deliver(test_kit::live_match::PositionUpdate(ids, 0.2F, 0.0F)));
    ASSERT_EQ(matchManager->MatchState(), State::Playing);
    ASSERT_TRUE(Deliver(test_kit::live_match::PositionUpdate(ids, 0.25F, 0.5F)));
    ASSERT_TRUE(Deliver(test_kit::live_match::PositionUpdate(ids, 0.3F, 1.0F)));
    // Three messages for 22 players make 22 interpolators: later positions join the player's
    // existing queue.
    EXPECT_EQ(controller->PlayerInterpolatorCount(), 22u);
    // One and a half seconds, past the one-second delay, so later positions are drawn and not just
    // the first.
    Frames(3, TimeSpan::FromSeconds(0.5));
    for (int k = 0; k < 11; ++k) {
        for (MatchPlayer* dot : {&Home(k), &Away(k)}) {
            EXPECT_TRUE(dot->Object().IsActiveSelf()) << Guid(*dot);
            // Only a change from the start position is required here; exact placement is covered
            // by the tests that feed single updates.
            EXPECT_NE(At(dot->Object()), Start(k)) << Guid(*dot) << " moved";
        }
    }
}

}  // namespace
}  // namespace game::screens::match::players

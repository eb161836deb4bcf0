// The live-match requests on the preview copy of the user's team, connected
// to the simulator double on loopback: the previews, applying them as
// commands (and what the simulator then receives), discarding them, the
// reads and the tutorial card.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "live_match/service/live_match_requests.h"
#include "live_match/service/match_service_test_support.h"

namespace live_match::service::test {
namespace {

using test_kit::live_match::ReceivedCall;
using test_kit::live_match::Reply;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ResponseCodeOf = ::KLDMatchProtocol::SimulatorShared::ResponseCode;
using TacticsType = ::Enum::Services::Team::TacticsType;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;

constexpr auto FORMATION = TacticsType::TEAM_FORMATION;
// Formations are held as the value of the TEAM_FORMATION tactic, hence the cast to the unsigned
// type that tactic values use.
const auto F433 = static_cast<std::uint32_t>(TeamFormation::FORMATION_433);
const auto F442 = static_cast<std::uint32_t>(TeamFormation::FORMATION_442);

// Writes each swap as "out>in", so one ElementsAre checks the number of swaps, their order and
// their direction together.
std::vector<std::string> Swaps(const std::vector<client_data::match::live::LivePlayerSwapDataContainer>& swaps) {
    std::vector<std::string> text;
    for (const auto& swap : swaps) text.push_back(swap.OutPlayerGUID() + ">" + swap.InPlayerGUID());
    return text;
}
// The expected text in the form Swaps produces: Pair(2, 5) means player 2 out and player 5 in.
std::string Pair(std::uint32_t out, std::uint32_t in) { return PlayerId(out) + ">" + PlayerId(in); }

// Runs each test on a connected client, with shorthands for the two copies of the user's team and
// for the calls that reached the simulator. Two mechanisms move work forward and the tests keep
// them apart: ticks process incoming answers, while Pump delivers queued callbacks.
class LiveMatchRequestsTest : public MatchServiceTest {
protected:
    // The base fixture is set up before connecting. The log is cleared last, so Logged sees only
    // the lines written by the test body.
    void SetUp() override {
        MatchServiceTest::SetUp();
        ASSERT_NE(Connect(), nullptr);
        LogCapture::Instance().Clear();
    }
    LiveTeam& Preview() { return LiveMatch::UsersTeamWithLocalChanges(); }
    LiveTeam& Users() { return LiveMatch::UsersTeam(); }
    std::vector<ReceivedCall> Received() { return simulator.Received(Identity()); }
    // Ticks (and pumps) until the simulator had `count` calls and `done` holds.
    void Until(std::size_t count, const std::function<bool()>& done = [] { return true; }) {
        // Waits for the calls to arrive before ticking for their effects. A failed ASSERT leaves
        // only this helper, so the test body still continues after it.
        ASSERT_TRUE(simulator.WaitForReceived(Identity(), count));
        // The condition is checked after a tick, so the default `done` is satisfied by the first
        // one.
        EXPECT_TRUE(loop.WaitUntil([&] {
            ticks.Tick();
            return done();
        }));
    }
    // Compares whole lines at information level; a line that merely contains the text does not
    // count.
    static bool Logged(const std::string& line) {
        const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(LiveMatchRequestsTest, TheReadsAnswerFromTheLiveState) {
    EXPECT_TRUE(LiveMatchRequests::IsUserHomeTeam());
    // Compares addresses: the request must return the team object itself, not an equal copy. It is
    // UsersTeam because the user plays at home in this fixture.
    EXPECT_EQ(&LiveMatchRequests::GetHomeTeam(), &Users());
    EXPECT_EQ(LiveMatchRequests::RequestGetPlayer(PlayerId(12)).LastName(), "P12");
    EXPECT_EQ(LiveMatchRequests::RequestGetPlayer(PlayerId(2)).LastName(), "P2");
    // An unknown GUID gives an empty record rather than an error.
    EXPECT_EQ(LiveMatchRequests::RequestGetPlayer("nobody").GUID(), "");

    const auto card = LiveMatchRequests::RequestGetTutorialFakeCard();
    EXPECT_EQ(card.GUID(), "");
    EXPECT_EQ(card.Rarity(), ::client_data::inventory::CardRarity::COMMON);
    EXPECT_EQ(card.GetMatchCardType(), ::client_data::inventory::MatchCardType::BRICK_WALL);
}

TEST_F(LiveMatchRequestsTest, SwapsArePreviewedAsPositionSwapsOnThePreviewCopyAlone) {
    // The arguments are in, then out, while the swap is recorded as out, then in: (5, 2) becomes
    // Pair(2, 5).
    LiveMatchRequests::RequestPreviewSwapPlayers(PlayerId(5), PlayerId(2));  // the bench player in
    EXPECT_TRUE(Logged("Live Match Requests - Swapping P2 out and P5 in for local changes team"));
    LiveMatchRequests::RequestPreviewSwapPlayersOnField(PlayerId(3), PlayerId(4));
    EXPECT_TRUE(Logged("Live Match Requests - Swapping P4 out and P3 in for local changes team"));

    EXPECT_THAT(Swaps(Preview().PreviewedPositionSwaps()), ElementsAre(Pair(2, 5), Pair(3, 4)));
    EXPECT_THAT(Preview().PreviewedPlayerSwaps(), IsEmpty());
    // The two players trade slots in the preview: 5 takes the midfield place and 2 goes to the
    // bench. The user's team still has 5 on the bench.
    EXPECT_EQ(PlayerOf(Preview(), 5).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_EQ(PlayerOf(Preview(), 2).TeamFormationSlot(), FormationSlot::BENCH);
    EXPECT_EQ(PlayerOf(Users(), 5).TeamFormationSlot(), FormationSlot::BENCH);
    EXPECT_THAT(Users().PreviewedPositionSwaps(), IsEmpty());
}

// The information line is written before the swap is tried, so it appears even though the swap is
// then refused. The unknown player leaves an empty name, hence the two spaces in the expected
// text. A refused swap records nothing and moves nobody.
TEST_F(LiveMatchRequestsTest, ASwapWithAPlayerInNoTeamNamesNobodyAndIsRefused) {
    LiveMatchRequests::RequestPreviewSwapPlayers("nobody", PlayerId(2));
    EXPECT_TRUE(Logged("Live Match Requests - Swapping P2 out and  in for local changes team"));
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                Contains("Live Team - UsersTeamWithLocalChanges - Invalid swap"));
    EXPECT_THAT(Preview().PreviewedPositionSwaps(), IsEmpty());
    EXPECT_EQ(PlayerOf(Preview(), 2).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
}

TEST_F(LiveMatchRequestsTest, AFormationPreviewDropsTheSwapsThenAppliesTheSlotsOnTheMainThreadWhateverTheAnswer) {
    // Both response codes must lead to the same result, because the request's callback ignores the
    // status.
    for (const ResponseCodeOf code : {ResponseCodeOf::SUCCEED, ResponseCodeOf::FAIL}) {
        SCOPED_TRACE(code == ResponseCodeOf::SUCCEED ? "succeeds" : "fails");
        // Runs in each round because the round before left player 4 on the bench, and the checks
        // below need that player back at center back.
        SetUpTeamsWithFormation();
        // The scripted slot differs from player 4's current one, so the moment it is applied can
        // be seen.
        simulator.Script().SetReply(In::PreviewChangeFormationRpc::REQUEST_ID,
                                    Reply{.code = code, .positions = {{Guid(4), FormationSlot::BENCH}}});
        LiveMatchRequests::RequestPreviewSwapPlayersOnField(PlayerId(2), PlayerId(3));
        // Calls accumulate over the rounds, so the wait is for one more than the count so far
        // rather than for a fixed number.
        const std::size_t before = Received().size();
        LiveMatchRequests::RequestPreviewChangeTeamFormation(TeamFormation::FORMATION_433);
        EXPECT_THAT(Preview().PreviewedPositionSwaps(), IsEmpty());
        // The answer sets the formation on the update side; the slots wait for the pump.
        Until(before + 1, [&] { return TacticOf(Preview(), FORMATION) == F433; });
        EXPECT_EQ(Received().back().requestId, In::PreviewChangeFormationRpc::REQUEST_ID);
        // The formation has changed by now but the slot has not: the slots sit in the callback
        // queue until Pump runs. An implementation that applied them during the tick would fail
        // here.
        EXPECT_EQ(PlayerOf(Preview(), 4).TeamFormationSlot(), FormationSlot::CENTER_BACK_CENTER);
        Pump();
        EXPECT_EQ(PlayerOf(Preview(), 4).TeamFormationSlot(), FormationSlot::BENCH);
        // The user's team keeps both its slots and its formation, since only the preview copy
        // takes the answer.
        EXPECT_EQ(PlayerOf(Users(), 4).TeamFormationSlot(), FormationSlot::CENTER_BACK_CENTER);
        EXPECT_EQ(TacticOf(Users(), FORMATION), F442);
    }
}

TEST_F(LiveMatchRequestsTest, ATacticPreviewChangesThePreviewCopyAlone) {
    LiveMatchRequests::RequestPreviewChangeTactic({TacticsType::PRESSURE, 9});
    EXPECT_EQ(TacticOf(Preview(), TacticsType::PRESSURE), 9u);
    // Relies on the fixture giving the user's team a pressure other than 9.
    EXPECT_NE(TacticOf(Users(), TacticsType::PRESSURE), 9u);
}

TEST_F(LiveMatchRequestsTest, ApplyingNothingSendsNothingAndOnlyTellsTheApplyListeners) {
    CallbackRecorder<> applied;
    CallbackRecorder<LiveTeam::TacticChange, bool> tactics;
    Users().RegisterTeamApplyChangesCallback(applied.Callback());
    Users().RegisterTeamTacticChangeCallback(tactics.Callback());
    LiveMatchRequests::RequestApplyPreviewChanges();
    // The extra ticks give an unwanted command time to show up; without them the checks for
    // nothing sent could pass too early.
    for (int i = 0; i < 10; ++i) ticks.Tick();
    Pump();
    // The apply callback fires even without differences, because ApplyChangesFrom triggers it
    // before it compares anything.
    EXPECT_EQ(applied.Count(), 1u);
    EXPECT_EQ(tactics.Count(), 0u);
    EXPECT_THAT(Received(), IsEmpty());
    EXPECT_TRUE(Logged("Live Team - UsersTeam - Applying previewed changes"));
    EXPECT_TRUE(Logged("Live Team - UsersTeam - 0 player swaps"));
    EXPECT_TRUE(Logged("Live Team - UsersTeam - 0 tactics changes"));
}

TEST_F(LiveMatchRequestsTest, ApplyingSendsTheSwapsTheFormationAndTheTacticsAndASuccessAppliesThem) {
    // Saved on the team directly because the swap requests make position swaps only, and this test
    // needs a player swap as well.
    Preview().SavePreviewedPlayerSwap(PlayerId(1), PlayerId(5));
    LiveMatchRequests::RequestPreviewSwapPlayers(PlayerId(5), PlayerId(2));
    LiveMatchRequests::RequestPreviewSwapPlayersOnField(PlayerId(3), PlayerId(4));
    // Sets the formation as a tactic instead of requesting a formation preview. That request would
    // send a call of its own and break the count of three expected below.
    LiveMatchRequests::RequestPreviewChangeTactic({FORMATION, F433});
    LiveMatchRequests::RequestPreviewChangeTactic({TacticsType::PRESSURE, 9});
    // Drops the lines written by the previews, so the checks below see only what applying logs.
    LogCapture::Instance().Clear();

    LiveMatchRequests::RequestApplyPreviewChanges();
    // The preview copy is reverted at once and keeps its tactic values.
    EXPECT_THAT(Preview().PreviewedPositionSwaps(), IsEmpty());
    EXPECT_THAT(Preview().PreviewedPlayerSwaps(), IsEmpty());
    EXPECT_EQ(PlayerOf(Preview(), 2).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_EQ(TacticOf(Preview(), TacticsType::PRESSURE), 9u);

    // The pressure changes only once the tactics call, the last of the three, has been answered
    // with success, which makes it a good sign to wait for.
    Until(3, [&] { return TacticOf(Users(), TacticsType::PRESSURE) == 9u; });
    const auto received = Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].requestId, In::ChangePlayerRpc::REQUEST_ID);
    std::vector<std::string> swaps;
    for (const auto& swap : std::dynamic_pointer_cast<In::PlayerChangeMessage>(received[0].request)->EnumeratePlayerSwaps()) {
        swaps.push_back(swap->GetOutPlayerGuid().ToString() + ">" + swap->GetInPlayerGuid().ToString());
    }
    // The player swap comes before the two position swaps. Player 5 comes in twice and both
    // entries are sent: swaps are neither merged nor checked for duplicates.
    EXPECT_THAT(swaps, ElementsAre(Guid(1).ToString() + ">" + Guid(5).ToString(),
                                   Guid(2).ToString() + ">" + Guid(5).ToString(),
                                   Guid(3).ToString() + ">" + Guid(4).ToString()));
    EXPECT_EQ(received[1].requestId, In::ChangeFormationRpc::REQUEST_ID);
    EXPECT_EQ(std::dynamic_pointer_cast<In::FormationChangeMessage>(received[1].request)->GetTeamFormation(),
              TeamFormation::FORMATION_433);
    EXPECT_EQ(received[2].requestId, In::ChangeTacticRpc::REQUEST_ID);
    std::vector<std::pair<TacticsType, std::uint32_t>> sent;
    for (const auto& tactic : std::dynamic_pointer_cast<In::TacticChangeMessage>(received[2].request)->EnumerateNewTactics()) {
        sent.emplace_back(tactic->GetType(), tactic->GetValue());
    }
    // The formation is sent twice, once in its own call above and once here among the tactic
    // differences.
    EXPECT_THAT(sent, ElementsAre(std::pair{FORMATION, F433}, std::pair{TacticsType::PRESSURE, 9u}));

    EXPECT_EQ(TacticOf(Users(), FORMATION), F433);
    // The swaps reach the user's team only when the simulator reports them.
    EXPECT_EQ(PlayerOf(Users(), 2).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_TRUE(Logged("Live Team - UsersTeam - 3 player swaps"));
    EXPECT_TRUE(Logged("Live Team - UsersTeam - Sending a playerswap to simulator\n" + PlayerId(1) + " swapping out \n" +
                       PlayerId(5) + " swapping in "));
    EXPECT_TRUE(Logged("Live Team - UsersTeam - Sending a positionswap to simulator\n" + PlayerId(3) + " \n" +
                       PlayerId(4) + " "));
    EXPECT_TRUE(Logged("Live Team - UsersTeam - 2 tactics changes"));
    EXPECT_TRUE(Logged("Live Team - Requesting formation change to FORMATION_433"));
    EXPECT_TRUE(Logged("Live Team - PRESSURE changed to 9"));
    // These lines come from the callbacks of the player and formation calls. The earlier wait
    // covered the tactics answer alone, so ticking goes on until both have been logged.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ticks.Tick();
        return Logged("Live Team - UsersTeam - Received responseCode SUCCEED") &&
               Logged("Live Team - Changed formation to FORMATION_433");
    }));
}

TEST_F(LiveMatchRequestsTest, AFailedTacticCommandLeavesTheTeamsTacticsUnchanged) {
    simulator.Script().SetReply(In::ChangeTacticRpc::REQUEST_ID, Reply{.code = ResponseCodeOf::FAIL});
    LiveMatchRequests::RequestPreviewChangeTactic({TacticsType::PRESSURE, 9});
    // Read before applying, so the final check compares with the value the team really had.
    const auto pressure = TacticOf(Users(), TacticsType::PRESSURE);
    LiveMatchRequests::RequestApplyPreviewChanges();
    // Only the pressure differs and there are no swaps, so applying sends a single call.
    Until(1);
    // Keeps ticking after the call has arrived, so that the failed answer can be handled before
    // the test checks that nothing changed.
    for (int i = 0; i < 10; ++i) ticks.Tick();
    Pump();
    EXPECT_EQ(Received().back().requestId, In::ChangeTacticRpc::REQUEST_ID);
    EXPECT_EQ(TacticOf(Users(), TacticsType::PRESSURE), pressure);
    // The revert after applying does not touch tactics, so the preview still holds 9 although the
    // command failed.
    EXPECT_EQ(TacticOf(Preview(), TacticsType::PRESSURE), 9u);
}

// Discarding restores the tactics as well as the players, unlike the revert after applying, which
// keeps the tactic values.
TEST_F(LiveMatchRequestsTest, DiscardingRestoresThePreviewCopyFromTheUsersTeam) {
    CallbackRecorder<> ignored;
    Preview().RegisterTeamIgnoreChangesCallback(ignored.Callback());
    LiveMatchRequests::RequestPreviewChangeTactic({TacticsType::PRESSURE, 9});
    LiveMatchRequests::RequestPreviewSwapPlayers(PlayerId(5), PlayerId(2));
    LiveMatchRequests::RequestDiscardPreviewChanges();
    // The listener is told through the callback queue, so its count is read only after Pump.
    Pump();
    EXPECT_EQ(TacticOf(Preview(), TacticsType::PRESSURE), TacticOf(Users(), TacticsType::PRESSURE));
    EXPECT_THAT(Preview().PreviewedPositionSwaps(), IsEmpty());
    EXPECT_EQ(PlayerOf(Preview(), 2).TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_EQ(ignored.Count(), 1u);
    EXPECT_THAT(Received(), IsEmpty());
}

}  // namespace
}  // namespace live_match::service::test

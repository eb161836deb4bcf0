/*
 * Checks the match manager's readiness count, clock, halves, shoot-out, start of playback and
 * closing animation. Some tests call the handlers directly and see the effect at once. Others send
 * messages through a simulator connection, where live events are also held back by the playback
 * delay. Clock results follow from frame time multiplied by the time scale, 18 by default, and the
 * frame lengths are chosen so that the products are exact in binary.
 */
#include "game/views/match/state/match_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "client_data/user/simulator_cluster/preferred_simulator_cluster_updater.h"
#include "engine/layout/layout_rect.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::views::match {
namespace {

using ::engine::LayoutRect;
using ::engine::Vector2;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using State = MatchManager::State;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;

// Nine match seconds at the default scale of 18.
const TimeSpan kHalfSecond = TimeSpan::FromMilliseconds(500);
const TimeSpan kQuarterSecond = TimeSpan::FromMilliseconds(250);

// The catch-up flag decides whether PAUSE and EXTRA_TIME may snap the clock; the other arguments
// are the same for every event.
LiveMatchEventDataContainer Event(MatchEvent event, bool catchUp = false) {
    return LiveMatchEventDataContainer(event, 10, 0, {}, {}, {}, {}, true, catchUp);
}

// The state a joining client receives: the elapsed time, and the events so far, each marked as
// catch-up.
LiveMatchStateDataContainer CatchUp(float timeElapsed, std::vector<MatchEvent> events) {
    auto list = std::make_shared<std::vector<LiveMatchEventDataContainer>>();
    for (const MatchEvent event : events) list->push_back(Event(event, true));
    // The manager reads no positions from a state message, so one empty list serves for both
    // arguments.
    auto none = std::make_shared<const std::vector<LivePlayerUpdateDataContainer>>();
    return LiveMatchStateDataContainer(none, none, timeElapsed, list);
}

// The simulator's own message form, for tests that go through the connection; no catch-up flag is
// set here.
std::shared_ptr<Out::MatchEventData> EventData(MatchEvent event) {
    auto data = std::make_shared<Out::MatchEventData>();
    data->SetMatchEvent(event);
    return data;
}

std::shared_ptr<Out::MatchEventMessage> Events(std::vector<MatchEvent> events) {
    auto message = std::make_shared<Out::MatchEventMessage>();
    for (const MatchEvent event : events) message->AddMatchEvents(EventData(event));
    return message;
}

// Counts the raises of an event without arguments.
struct Count {
    template <class... Args>
    void Listen(framework::core::events::BaseEventHandler<Args...>& event) {
        // The subscription keeps `this`, so a Count has to stay in place while the event can still
        // be raised.
        event.Subscribe([this](Args...) { ++raised; });
    }
    int raised = 0;
};

class MatchManagerTest : public test_kit::game::MatchScreenFixture {
public:
    // The analytics events logged so far, by name.
    std::vector<std::string> Logged() const {
        // The list covers the whole test and is not cleared, so a test with several cases must
        // remember where each one began.
        std::vector<std::string> names;
        for (const auto& event : analytics.Events()) names.push_back(event.name);
        return names;
    }
};

// The network manager's own report is the first of the four, which is why two more leave the match
// unready and the third completes it.
TEST_F(MatchManagerTest, ReadinessNeedsTheFourReportsOfALoadAndConnectsOnce) {
    Count ready;
    ready.Listen(matchManager->OnMatchReady);
    ServeMatch(StartedMatch());
    LoadMatch();
    // The match network manager reports once the match type has arrived.
    ASSERT_TRUE(WaitUntil([&] { return InfoLines("Match Network Manager is finished") == 1; }));
    matchManager->ReportDataControllerFinished();
    matchManager->ReportDataControllerFinished();
    EXPECT_FALSE(matchManager->IsMatchReady());
    EXPECT_EQ(ready.raised, 0);
    // No connection may be attempted before all the reporters are ready.
    EXPECT_EQ(matchNetwork->ConnectionState(), MatchNetworkManager::State::NotConnected);

    matchManager->ReportDataControllerFinished();
    EXPECT_TRUE(matchManager->IsMatchReady());
    EXPECT_EQ(ready.raised, 1);
    EXPECT_EQ(InfoLines("[<color=pink>Match Manager</color>] - DataControllers Finished: 4/4"), 1u);
    EXPECT_EQ(InfoLines("[<color=pink>Match Network</color>] - Match Data Controllers are ready, "
                        "attempting to connect"),
              1u);
    ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
    EXPECT_NE(simulator.WaitForClient(Identity()), nullptr);

    // A fifth report of the same load only logs.
    matchManager->ReportDataControllerFinished();
    // The count is now 5 and no longer equals the expected 4, so the event stays quiet.
    EXPECT_EQ(ready.raised, 1);
    EXPECT_EQ(InfoLines("[<color=pink>Match Manager</color>] - DataControllers Finished: 5/4"), 1u);
    // A single identity shows that the surplus report did not open a second connection.
    EXPECT_EQ(simulator.Identities().size(), 1u);

    // A new load counts afresh.
    matchManager->ResetManager();
    EXPECT_FALSE(matchManager->IsMatchReady());
    // Stands for three reports, so the one that follows is the fourth of the new load.
    StandInReporters();
    EXPECT_EQ(ready.raised, 1);
    matchManager->ReportDataControllerFinished();
    EXPECT_EQ(ready.raised, 2);
}

// Nothing is called here: the request goes out when the manager wakes, which the fixture has
// already brought about.
TEST_F(MatchManagerTest, TheStartAsksForThePreferredSimulatorCluster) {
    ASSERT_TRUE(WaitUntil([&] {
        return ::client_data::user::PreferredSimulatorClusterUpdater::Instance().PreferredSimulatorClusterId() ==
               std::optional<std::string>("loopback");
    }));
    EXPECT_EQ(Calls(SIMULATOR_CLUSTER_PATH), 1u);
}

TEST_F(MatchManagerTest, TheClockTicksOncePerMatchSecondOfFrameTimeAndNeverWhilePaused) {
    Count clockTicks;
    clockTicks.Listen(matchManager->OnMatchClockTick);
    EXPECT_TRUE(matchManager->ClockPaused());
    // A full second of frames while the clock is still paused from the start; unpaused it would
    // give 18 ticks.
    Frames(2, kHalfSecond);
    EXPECT_EQ(clockTicks.raised, 0);

    matchManager->HandleMatchEvent(Event(MatchEvent::KICKOFF));
    EXPECT_FALSE(matchManager->ClockPaused());
    const struct {
        TimeSpan frame;
        int ticks;  // in all so far
    } frames[] = {
        {kHalfSecond, 9},                       // 0.5 s at 18
        {MAX_FRAME, 27},                        // a second: 18 more
        {TimeSpan::FromMilliseconds(125), 29},  // 2.25: two, a quarter left
        {TimeSpan::FromMilliseconds(125), 31},  // 2.25 + 0.25: two again, none lost
    };
    for (const auto& frame : frames) {
        engine.Frame(frame.frame);
        EXPECT_EQ(clockTicks.raised, frame.ticks);
        // The seconds started at 0, so they must equal the number of ticks raised.
        EXPECT_EQ(matchManager->SecondsPlayed(), frame.ticks);
    }

    // Parameters change the scale; one that is no number of seconds is ignored.
    const float scales[] = {36.0F, std::numeric_limits<float>::quiet_NaN(), -1.0F,
                            std::numeric_limits<float>::infinity()};
    // The first scale is accepted and the next three are refused, so 36 has to survive all of
    // them.
    for (const float scale : scales) matchManager->HandleMatchParameters(MatchParametersDataContainer(scale));
    EXPECT_EQ(matchManager->TimeScale(), 36.0F);
    engine.Frame(kHalfSecond);
    // Half a second at 36 gives 18 ticks. The fraction of 0.5 left by the earlier frames stays
    // below a whole second.
    EXPECT_EQ(clockTicks.raised, 31 + 18);

    matchManager->HandleMatchEnd(MatchOutcome::WIN);
    engine.Frame(kHalfSecond);
    EXPECT_EQ(clockTicks.raised, 31 + 18);
    EXPECT_TRUE(matchManager->ClockPaused());
}

TEST_F(MatchManagerTest, EventsMoveTheClockAndStateAndCatchUpEventsDoNotSnapIt) {
    struct Case {
        const char* name;
        // Brings the manager to the starting point of the case, before its own events are handled.
        std::function<void(MatchManager&)> before;
        std::vector<LiveMatchEventDataContainer> events;
        std::int32_t seconds;
        bool firstHalf;
        bool extraTime;
        bool paused;
        State state;
        // Names expected from this case alone, in order.
        std::vector<std::string> analytics;
    };
    // Sets the time first and then kicks off live, so the clock is running and a case that expects
    // it paused proves something.
    const auto at = [](std::int32_t seconds, std::vector<MatchEvent> catchUp = {}) {
        return [seconds, catchUp](MatchManager& manager) {
            // With EXTRA_TIME among the replayed events, a later PAUSE snaps to 6300 and not to
            // 2700.
            manager.HandleMatchState(CatchUp(static_cast<float>(seconds), catchUp));
            manager.HandleMatchEvent(Event(MatchEvent::KICKOFF));
        };
    };
    // PAUSE and EXTRA_TIME appear both live and as catch-up: live they snap the seconds and stop
    // the clock, replayed they change only the half and extra-time flags. In the catch-up case
    // PAUSE leaves the first half and EXTRA_TIME enters it again, so firstHalf ends up true.
    const std::vector<Case> cases = {
        {"half time snaps to 45:00",
         at(2790),
         {Event(MatchEvent::PAUSE)},
         2700,
         false,
         false,
         true,
         State::IntroAnimation,
         {"match_watchedHalf"}},
        {"the extra-time break snaps to 105:00",
         at(6400, {MatchEvent::EXTRA_TIME}),
         {Event(MatchEvent::PAUSE)},
         6300,
         false,
         true,
         true,
         State::IntroAnimation,
         {"match_watchedHalf"}},
        {"extra time snaps to 90:00 and starts a first half",
         at(5580, {MatchEvent::PAUSE}),
         {Event(MatchEvent::EXTRA_TIME)},
         5400,
         true,
         true,
         true,
         State::IntroAnimation,
         {}},
        {"a catch-up half time and extra time snap nothing",
         at(6000),
         {Event(MatchEvent::PAUSE, true), Event(MatchEvent::EXTRA_TIME, true)},
         6000,
         true,
         true,
         false,
         State::IntroAnimation,
         {}},
        {"the shoot-out stops the clock, also caught up",
         at(7200),
         {Event(MatchEvent::SHOOT_OUT, true)},
         7200,
         true,
         false,
         true,
         State::PlayingShootOut,
         {}},
        {"other events change nothing",
         at(100),
         {Event(MatchEvent::GOAL), Event(MatchEvent::TACKLE)},
         100,
         true,
         false,
         false,
         State::IntroAnimation,
         {}},
    };
    Count shootOut;
    shootOut.Listen(matchManager->OnShootOutBegin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchManager->ResetManager();
        // ResetManager leaves the state alone, so without this line the shoot-out case would pass
        // PlayingShootOut on to the case after it.
        matchManager->SetMatchState(State::IntroAnimation);
        // Remembers how many analytics events earlier cases logged, so that only the new ones are
        // compared.
        const std::size_t logged = analytics.Events().size();
        const int shootOutsBefore = shootOut.raised;
        c.before(*matchManager);
        for (const auto& event : c.events) matchManager->HandleMatchEvent(event);
        EXPECT_EQ(matchManager->SecondsPlayed(), c.seconds);
        EXPECT_EQ(matchManager->FirstHalf(), c.firstHalf);
        EXPECT_EQ(matchManager->ExtraTime(), c.extraTime);
        EXPECT_EQ(matchManager->ClockPaused(), c.paused);
        EXPECT_EQ(matchManager->MatchState(), c.state);
        // The counter runs across all cases, hence the difference.
        EXPECT_EQ(shootOut.raised - shootOutsBefore, c.state == State::PlayingShootOut ? 1 : 0);
        const std::vector<std::string> names = Logged();
        // A live half time is the one event here that logs anything; extra time and replayed
        // events add no name.
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(logged), names.end()),
                  c.analytics);
    }
}

TEST_F(MatchManagerTest, AJoinDuringTheSecondHalfKeepsItsTimeLeavesTheFirstHalfAndRunsTheClock) {
    ConnectMatch();
    auto state = std::make_shared<Out::MatchStateMessage>();
    // The fraction is cut off, not rounded: 3000.7 reads as 3000.
    state->SetTimeElapsed(3000.7F);
    // The replayed PAUSE leaves the first half without snapping to 2700 or stopping the clock.
    for (const MatchEvent event : {MatchEvent::KICKOFF, MatchEvent::PAUSE, MatchEvent::KICKOFF}) {
        state->AddMatchEvents(EventData(event));
    }
    ASSERT_TRUE(Deliver(state));
    EXPECT_EQ(matchManager->SecondsPlayed(), 3000);
    EXPECT_FALSE(matchManager->FirstHalf());
    EXPECT_FALSE(matchManager->ClockPaused());
    // Someone who joins later has not watched the half, so the replayed PAUSE logs nothing.
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_EQ(InfoLines("[<color=pink>Match Manager</color>] - Time Elapsed is <color=pink>3000.7</color>"), 1u);
    engine.Frame(kHalfSecond);
    // Half a second at scale 18 adds 9; the 0.7 cut off before does not come back.
    EXPECT_EQ(matchManager->SecondsPlayed(), 3009);
}

// The cases sit on both sides of each cap, a second before and at or after it. In extra time the
// caps stay at 45 and 90, so minute 100 of its first half reads as 45 + 55 and minute 110 of its
// second as 90 + 20.
TEST_F(MatchManagerTest, TheMinutesStopAtTheEndOfTheHalfAndTheRestIsAddedTime) {
    const struct {
        const char* name;
        std::vector<MatchEvent> catchUp;
        float seconds;
        std::int32_t minutes;
        std::int32_t added;
    } cases[] = {
        {"first half, 44:59", {}, 2699, 44, 0},
        {"first half, 45:00", {}, 2700, 45, 0},
        {"first half, 47:30", {}, 2850, 45, 2},
        {"second half, 89:59", {MatchEvent::PAUSE}, 5399, 89, 0},
        {"second half, 92:00", {MatchEvent::PAUSE}, 5520, 90, 2},
        {"first half of extra time, 100:00", {MatchEvent::PAUSE, MatchEvent::EXTRA_TIME}, 6000, 45, 55},
        {"second half of extra time, 110:00",
         {MatchEvent::PAUSE, MatchEvent::EXTRA_TIME, MatchEvent::PAUSE},
         6600,
         90,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchManager->ResetManager();
        // The replayed events decide which half applies, and so which cap; the time itself is
        // taken from the message.
        matchManager->HandleMatchState(CatchUp(c.seconds, c.catchUp));
        EXPECT_EQ(matchManager->MinutesPlayed(), c.minutes);
        EXPECT_EQ(matchManager->MinutesPlayedAdditionalTime(), c.added);
    }
}

TEST_F(MatchManagerTest, OnlyTheFirstBallReceivedIsAnnounced) {
    Count balls;
    balls.Listen(matchManager->OnFirstBallReceived);
    matchManager->HandleMatchEvent(Event(MatchEvent::BALL_RECEIVED));
    // The second event finds the guard set and raises nothing.
    matchManager->HandleMatchEvent(Event(MatchEvent::BALL_RECEIVED));
    EXPECT_EQ(balls.raised, 1);
    EXPECT_TRUE(matchManager->FirstBallReceived());

    // A new load announces it again.
    matchManager->ResetManager();
    matchManager->HandleMatchEvent(Event(MatchEvent::BALL_RECEIVED));
    EXPECT_EQ(balls.raised, 2);
}

TEST_F(MatchManagerTest, ABatchOfEventsIsHandledASecondAfterItArrives) {
    ConnectMatch();
    ASSERT_TRUE(Deliver(Events({MatchEvent::BALL_RECEIVED, MatchEvent::KICKOFF})));
    Count balls;
    // Listening after the delivery is early enough, because the batch is still waiting for its
    // timer.
    balls.Listen(matchManager->OnFirstBallReceived);
    // 0.75 s in all, just short of the delay of one second; the fourth frame reaches it.
    Frames(3, kQuarterSecond);
    EXPECT_TRUE(matchManager->ClockPaused());
    EXPECT_EQ(balls.raised, 0);
    engine.Frame(kQuarterSecond);
    // Both events of the batch take effect in the same frame.
    EXPECT_FALSE(matchManager->ClockPaused());
    EXPECT_EQ(balls.raised, 1);
}

TEST_F(MatchManagerTest, PlaybackStartsWithTheFirstPositionUpdateOnceConnected) {
    std::vector<std::string> first;
    // Records the player of each announced update, which shows which one started playback and not
    // just that one did.
    matchManager->OnFirstPositionUpdateReceived.Subscribe(
        [&](LivePlayerUpdateDataContainer update) { first.push_back(update.GUID()); });
    ServeMatch(StartedMatch());
    LoadMatch();
    ASSERT_TRUE(WaitUntil([&] { return InfoLines("Match Network Manager is finished") == 1; }));
    // Three reports on top of the network manager's own complete the four and start the
    // connection.
    StandInReporters();
    ASSERT_EQ(matchNetwork->ConnectionState(), MatchNetworkManager::State::TryingToConnect);
    // Arrives while still connecting: it must neither start playback nor use up the guard, so
    // player 9 is missing from the list below.
    matchManager->HandleMatchPlayerUpdate(LivePlayerUpdateDataContainer(PlayerGuid(9), 0.5F, 0.5F, 1.0F));
    EXPECT_EQ(matchManager->MatchState(), State::IntroAnimation);
    EXPECT_FALSE(matchManager->FirstPositionUpdateReceived());

    ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
    ASSERT_NE(simulator.WaitForClient(Identity()), nullptr);
    // Two positions in one message: the first starts playback, the second already finds the guard
    // set.
    ASSERT_TRUE(DeliverPositions(2.0F, {PlayerGuid(1), PlayerGuid(2)}));
    // A later message must not announce a start again.
    ASSERT_TRUE(DeliverPositions(3.0F, {PlayerGuid(3)}));
    EXPECT_EQ(matchManager->MatchState(), State::Playing);
    EXPECT_TRUE(matchManager->FirstPositionUpdateReceived());
    EXPECT_THAT(first, ElementsAre(PlayerGuid(1)));
    EXPECT_EQ(InfoLines("Match - First position update received, playback has begun"), 1u);
    EXPECT_EQ(InfoLines("[<color=pink>Match Manager</color>] - Match State set to <color=pink>Playing</color>"), 1u);
}

// The dots of both sides under a pitch, each placed by its point anchor.
class MovePlayersTest : public MatchManagerTest {
public:
    MatchManager::Dots Dots(const std::vector<Vector2>& at) {
        MatchManager::Dots dots;
        for (const Vector2 point : at) {
            auto& dot = pitch.CreateChild("Dot");
            // Both anchors get the same point, the form in which MovePlayers reads and writes
            // positions.
            LayoutRect::On(dot).SetAnchors(point, point);
            dots.emplace_back(dot);
        }
        return dots;
    }
    // Requires a living object, so it must not be called for the destroyed dot.
    static Vector2 At(const MatchManager::Dot& dot) { return dot->GetComponent<LayoutRect>()->AnchorMin(); }
    static Vector2 ScaleOf(const MatchManager::Dot& dot) { return dot->GetComponent<LayoutRect>()->LocalScale(); }

    ::engine::SceneObject& pitch = engine.BaseScene().CreateObject("Pitch");
};

void ExpectAt(Vector2 actual, Vector2 expected) {
    // Compares with a tolerance of a few units in the last place, since the expected points go
    // through different roundings.
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST_F(MovePlayersTest, WinnersGatherAndPulseLosersLineUpAndWalkOff) {
    // Frames of half a second: a step is 0.0625.
    engine.Frame(kHalfSecond);
    const Vector2 target{0.0F, 0.5F};
    const float elapsed = 0.25F;
    // k counts from 1 as in MovePlayers, so the dot at index 1 pulses with k = 2.
    const auto pulse = [&](int k) {
        return static_cast<float>(1.0 + 0.125 * std::sin(2.0 * std::numbers::pi * elapsed + 1.5 * k));
    };

    // Won: far, exactly at the gathering distance, on the target, and far on a diagonal.
    matchManager->SetHomeTeamPlayers(Dots({{0.5F, 0.5F}, {0.1F, 0.5F}, {0.0F, 0.5F}, {0.3F, 0.9F}}));
    matchManager->MovePlayers(true, target, elapsed, true);
    const auto& home = matchManager->HomeTeamPlayers();
    // 0.5 less one step of 0.0625 along the line to the target.
    ExpectAt(At(home[0]), {0.4375F, 0.5F});
    // The distance of 0.1 equals GATHERING_DISTANCE, which counts as gathered: the dot stays put
    // and pulses.
    ExpectAt(At(home[1]), {0.1F, 0.5F});
    EXPECT_FLOAT_EQ(ScaleOf(home[1]).x, pulse(2));
    EXPECT_FLOAT_EQ(ScaleOf(home[1]).y, pulse(2));
    ExpectAt(At(home[2]), {0.0F, 0.5F});
    EXPECT_FLOAT_EQ(ScaleOf(home[2]).x, pulse(3));
    // 0.3 by 0.4 from the target, 0.5 away: the step goes an eighth of the way.
    ExpectAt(At(home[3]), {0.3F - 0.0375F, 0.9F - 0.05F});
    // A dot still on its way is moved but not scaled.
    EXPECT_FLOAT_EQ(ScaleOf(home[0]).x, 1.0F);

    // Lost (a tie takes the same path for both sides): off the line, within
    // its tolerance, on it, at the edge (no limit), and a dot gone.
    const struct { bool home; } sides[] = {{true}, {false}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.home ? "home" : "away");
        // 0.0078125 is 1/128: exact in binary and below the tolerance of 0.01, so this dot counts
        // as on the line.
        auto dots = Dots({{0.5F, 0.8F}, {0.5F, 0.5F + 0.0078125F}, {0.2F, 0.5F}, {0.0F, 0.5F}, {0.6F, 0.6F}});
        ::engine::DestroyNow(*dots[4]);
        // The manager receives a copy of the handles; the local list refers to the same dots and
        // is used to read them afterwards.
        side.home ? matchManager->SetHomeTeamPlayers(dots) : matchManager->SetAwayTeamPlayers(dots);
        // The destroyed dot is still in the list, so this call also shows that a dead handle is
        // passed over.
        matchManager->MovePlayers(side.home, target, elapsed, false);
        // The dot heads for the target at (0, 0.5), not straight down, so the step is shared
        // between x and y in the ratio 0.5 to 0.3.
        ExpectAt(At(dots[0]),
                 {0.5F - 0.0625F * 0.5F / std::hypot(0.5F, 0.3F), 0.8F - 0.0625F * 0.3F / std::hypot(0.5F, 0.3F)});
        // Inside the tolerance the height is left as it is, not pulled onto the line.
        ExpectAt(At(dots[1]), {0.4375F, 0.5078125F});
        ExpectAt(At(dots[2]), {0.1375F, 0.5F});
        ExpectAt(At(dots[3]), {-0.0625F, 0.5F});
        // Losers do not pulse, so their scale stays at 1.
        EXPECT_FLOAT_EQ(ScaleOf(dots[0]).x, 1.0F);
    }
}

}  // namespace
}  // namespace game::views::match

/*
 * Drives the manager against a scripted simulator, with engine time advanced by hand in fixed
 * frames, and checks its log lines, events, popups, stored blacklist id and sent requests. The
 * fixture builds the screen and its managers; each test then loads, connects or starts playback
 * through it. Tests that loop over cases keep one fixture for all of them, so they restore
 * scripted replies, preferences and logs, or compare counters with values taken beforehand.
 * Waiting for network work and advancing frames are separate steps, which lets the timer be
 * compared with exact sums.
 */
#include "game/views/match/connection/match_network_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/preferences/preference_utilities.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::views::match {
namespace {

using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::live_match::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using ResponseCode = ::KLDMatchProtocol::SimulatorShared::ResponseCode;
using RequestStatusCode = network::core::status::RequestStatusCode;
using State = MatchManager::State;
using Connection = MatchNetworkManager::State;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;

// Repeats the prefix from the source file, where it is local; both must match character for
// character or the line counts drop to zero.
const std::string NETWORK = "[<color=pink>Match Network</color>] - ";
// Halves and quarters are exact in binary, so sums of frames land right on a threshold: 15 frames
// of 0.5 s make 7.5 s.
const TimeSpan kHalfSecond = TimeSpan::FromMilliseconds(500);
const TimeSpan kQuarterSecond = TimeSpan::FromMilliseconds(250);

// Counts an event's raises.
struct Count {
    void Listen(framework::core::events::BaseEventHandler<>& event) {
        // The handler keeps this object's address, so a Count must stay where it is while the
        // event can still be raised.
        event.Subscribe([this] { ++raised; });
    }
    int raised = 0;
};

class MatchNetworkManagerTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        // The base set-up comes first because it provides matchNetwork, whose events are
        // subscribed to below.
        MatchScreenFixture::SetUp();
        successes.Listen(matchNetwork->OnMatchSimulatorConnectionSuccess);
        problems.Listen(matchNetwork->OnConnectionProblemDetected);
        reconnects.Listen(matchNetwork->OnReconnectAttempt);
        failedPauses.Listen(matchNetwork->OnFailedToPause);
    }

    // Reads back what CloseMatchAndBlacklist stored; the tests take an empty string to mean that
    // nothing was stored.
    std::string Blacklisted() const {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH());
    }
    // Scene names from the bottom of the stack to the top, so an open error popup reads MATCH,
    // GENERIC_POPUP.
    std::vector<std::string> Stack() const {
        std::vector<std::string> types;
        for (const auto& entry : transitions->Stack()) {
            types.emplace_back(framework::core::scene_type::SceneName(entry.sceneType));
        }
        return types;
    }
    // Opening and closing popups takes frames; the stack is compared only after the transition has
    // ended. A failed assertion leaves this helper, not the calling test.
    void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    }
    // Counts matching lines since the log was last cleared, which is why the looping tests clear
    // it after each case.
    std::size_t NetworkLines(const std::string& text) const { return InfoLines(NETWORK + text); }
    // Requests of the call the client sent so far.
    std::size_t Sent(std::uint32_t requestId) {
        std::size_t count = 0;
        for (const auto& call : simulator.Received(Identity())) count += call.requestId == requestId ? 1 : 0;
        return count;
    }
    // Connected, with a confirmed pause of the simulator.
    void Paused(bool allowSimulationPause = true) {
        ConnectMatch(allowSimulationPause);
        matchNetwork->PauseGame();
        ASSERT_TRUE(TickUntil([&] { return matchNetwork->IsPausedOnSimulator(); }));
    }

    // These count over a whole test and are not reset between cases, so looping tests look at
    // differences.
    Count successes;
    Count problems;
    Count reconnects;
    Count failedPauses;
};

// Each status is handed straight to OnConnectStatus on a connected, playing match, so the effects
// seen come from that one call.
TEST_F(MatchNetworkManagerTest, EachConnectStatusActsAsItSays) {
    struct Case {
        MatchConnectStatus status;
        Connection connection;
        int successes;
        bool blacklisted;
        bool reconnectPending;
    };
    // Every row expects Connected because the match starts connected and the handler itself writes
    // no other state; only the later attempt moves it to TryingToConnect. The last row takes the
    // default branch, where nothing changes.
    const Case cases[] = {
        {MatchConnectStatus::CONNECT_SUCCESS, Connection::Connected, 1, false, false},
        {MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY, Connection::Connected, 0, true, false},
        {MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR, Connection::Connected, 0, true, false},
        {MatchConnectStatus::DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED, Connection::Connected, 0, false, false},
        {MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA, Connection::Connected, 0, false, true},
        {MatchConnectStatus::DISCONNECT_FAILED_CONNECT, Connection::Connected, 0, false, true},
        {static_cast<MatchConnectStatus>(7), Connection::Connected, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The preference outlives a case, so an id stored by an earlier row would make the next
        // rows look blacklisted.
        PreferenceUtilities::RemovePreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH());
        ConnectMatch(true);
        // Starting from Playing makes the move to NotPlaying visible when a status closes the
        // match.
        matchManager->SetMatchState(State::Playing);
        const int successesBefore = successes.raised;
        const int reconnectsBefore = reconnects.raised;

        matchNetwork->OnConnectStatus(c.status);
        EXPECT_EQ(matchNetwork->ConnectionState(), c.connection);
        EXPECT_EQ(successes.raised - successesBefore, c.successes);
        EXPECT_EQ(Blacklisted(), c.blacklisted ? MatchId() : "");
        EXPECT_EQ(matchManager->MatchState(), c.blacklisted ? State::NotPlaying : State::Playing);
        // Closing stops the client.
        EXPECT_EQ(ticks.Running(), !c.blacklisted);
        EXPECT_EQ(matchNetwork->IsReconnectPending(), c.reconnectPending);
        // A failure reconnects once its pacing allows, not at once.
        EXPECT_EQ(reconnects.raised, reconnectsBefore);
        if (c.reconnectPending) {
            // Four quarter seconds make the full 1 s of pacing, the longest a retry can have to
            // wait.
            Frames(4, kQuarterSecond);
            EXPECT_EQ(reconnects.raised, reconnectsBefore + 1);
            EXPECT_EQ(matchNetwork->ConnectionState(), Connection::TryingToConnect);
            // Settled before the next case connects.
            ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == Connection::Connected; }));
        }
        // Running: neither the success nor a reconnect asks for an unpause.
        EXPECT_EQ(Sent(In::UnpauseRequestRpc::REQUEST_ID), 0u);
    }
}

// Lets every match read fail so that attempts keep failing, then measures the distance between
// their starts on the engine's clock.
TEST_F(MatchNetworkManagerTest, AFailedAttemptReconnectsASecondAfterItStartedWithoutLimit) {
    std::vector<TimeSpan> starts;
    ServeMatch(StartedMatch());
    LoadMatch();
    ASSERT_TRUE(WaitUntil([&] { return InfoLines("Match Network Manager is finished") == 1; }));
    // The cached record sends the attempt to the connection step, whose read fails.
    FailMatchReads();
    // Reconnect raises the event before TryConnect, in the same frame, so the noted time equals
    // the start of the attempt.
    matchNetwork->OnReconnectAttempt.Subscribe([&] { starts.push_back(engine.Loop().TimeSinceStart()); });
    // Noted just before the remaining readiness reports, which trigger the first attempt.
    const TimeSpan first = engine.Loop().TimeSinceStart();
    StandInReporters();
    // Two rounds show that the pacing applies again after a retry that itself failed, measured
    // from the retry and not from the first attempt.
    for (std::size_t failures = 1; failures <= 2; ++failures) {
        SCOPED_TRACE(failures);
        ASSERT_TRUE(WaitUntil([&] { return NetworkLines("Connection failed") == failures; }));
        EXPECT_TRUE(matchNetwork->IsReconnectPending());
        // Three frames reach 0.75 s, short of the 1 s pacing; the fourth reaches it exactly and
        // must start the attempt.
        Frames(3, kQuarterSecond);
        EXPECT_EQ(starts.size(), failures - 1);
        engine.Frame(kQuarterSecond);
        ASSERT_EQ(starts.size(), failures);
        // One start more than failures: the first attempt plus one for each retry so far.
        EXPECT_EQ(NetworkLines("Starting client"), failures + 1);
    }
    // The exact second holds only because waiting for the failure adds no engine time; just the
    // four frames count.
    EXPECT_EQ(starts[0] - first, TimeSpan::FromSeconds(1));
    EXPECT_EQ(starts[1] - starts[0], TimeSpan::FromSeconds(1));

    // A pending reconnect ends with the match, or with the next set-up.
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "CloseMatch" : "SetupMatch");
        const std::size_t failures = NetworkLines("Connection failed");
        // A direct attempt is not paced and cancels the waiting retry, so each round begins from a
        // fresh failure.
        matchNetwork->TryConnect();
        // The attempt it cancels may still fail first.
        ASSERT_TRUE(WaitUntil([&] { return NetworkLines("Connection failed") > failures; }));
        ASSERT_TRUE(matchNetwork->IsReconnectPending());
        const std::size_t before = starts.size();
        close ? matchNetwork->CloseMatch() : matchNetwork->SetupMatch(MatchId());
        EXPECT_FALSE(matchNetwork->IsReconnectPending());
        // Eight frames make 2 s, twice the pacing, so a retry that had survived would have shown
        // up.
        Frames(8, kQuarterSecond);
        EXPECT_EQ(starts.size(), before);
    }
}

// Follows one unbroken silence through both limits, with the successful reconnect between them not
// counting as a sign of life.
TEST_F(MatchNetworkManagerTest, SilenceWhilePlayingShowsOnePopupReconnectsOnceThenClosesTheMatch) {
    StartPlayback();
    // 14 x 0.5 = 7.0 s, one frame below the popup limit.
    Frames(14, kHalfSecond);
    EXPECT_FLOAT_EQ(matchNetwork->TimeoutTimer(), 7.0F);
    EXPECT_EQ(problems.raised, 0);

    // The 15th frame reaches 7.5 s exactly, and the limit includes that value.
    engine.Frame(kHalfSecond);
    EXPECT_EQ(problems.raised, 1);
    EXPECT_EQ(reconnects.raised, 1);
    EXPECT_TRUE(matchNetwork->ConnectionErrorPopup());
    // Already zero in the same frame, because the reconnect resets it; the 20 s limit counts from
    // here.
    EXPECT_EQ(matchNetwork->TimeoutTimer(), 0.0F);
    EXPECT_EQ(NetworkLines("Timeout"), 1u);
    // Connecting leaves the timer alone, so the frames that follow start from zero.
    ASSERT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == Connection::Connected; }));

    // Silent on: no second popup or reconnect while it stays open.
    Frames(39, kHalfSecond);
    // 39 x 0.5 = 19.5 s: well past 7.5 s a second time, yet the popup flag keeps that branch shut.
    EXPECT_FLOAT_EQ(matchNetwork->TimeoutTimer(), 19.5F);
    EXPECT_EQ(problems.raised, 1);
    EXPECT_EQ(reconnects.raised, 1);
    EXPECT_THAT(Stack(), ElementsAre("MATCH", "GENERIC_POPUP"));
    EXPECT_EQ(Blacklisted(), "");

    // 20 s after the last attempt the match is given up.
    engine.Frame(kHalfSecond);
    EXPECT_EQ(NetworkLines("Match connection timed out"), 1u);
    EXPECT_EQ(NetworkLines("Blacklisting match with GUID " + MatchId()), 1u);
    EXPECT_EQ(Blacklisted(), MatchId());
    EXPECT_EQ(matchManager->MatchState(), State::NotPlaying);
    // The stopped ticks show that the client itself was shut down, not just the match state.
    EXPECT_FALSE(ticks.Running());
    // Closing the match closes the popup too, which takes a transition.
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MATCH"));
}

// Brings the timer to 3 s while playing, then changes the state and lets 30 s pass.
TEST_F(MatchNetworkManagerTest, TheWatchdogRunsOnlyWhilePlayingOrWaitingForTheResult) {
    struct Case {
        const char* name;
        State state;
        float timer;  // after 30 s of frames from 3 s
        bool closed;
    };
    // The idle states keep 3.0 because the timer is frozen, not cleared. The last row stops at
    // 15.0: closing sets NotPlaying, so the remaining frames no longer count.
    const Case cases[] = {
        {"NotPlaying", State::NotPlaying, 3.0F, false},
        {"IntroAnimation", State::IntroAnimation, 3.0F, false},
        {"LoadingContent", State::LoadingContent, 3.0F, false},
        {"Completed", State::Completed, 3.0F, false},
        {"WaitingForCompletion", State::WaitingForCompletion, 15.0F, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceUtilities::RemovePreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH());
        StartPlayback();
        // 6 x 0.5 = 3 s of silence, below every limit.
        Frames(6, kHalfSecond);
        matchManager->SetMatchState(c.state);
        // 23 more frames add 11.5 s. While waiting for the result that makes 14.5 s, half a second
        // short of closing.
        Frames(23, kHalfSecond);
        EXPECT_EQ(Blacklisted(), "");
        // The first of these frames reaches 15 s and closes the match; the other 36 complete the
        // 30 s and show that nothing more happens.
        Frames(37, kHalfSecond);
        EXPECT_FLOAT_EQ(matchNetwork->TimeoutTimer(), c.timer);
        EXPECT_EQ(Blacklisted(), c.closed ? MatchId() : "");
        EXPECT_EQ(NetworkLines("Timed out waiting for summary"), c.closed ? 1u : 0u);
        // Waiting for the result has no popup stage, so the problem event stays silent even when
        // the match is closed.
        EXPECT_EQ(problems.raised, 0);
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("MATCH"));
        log.Clear();
    }
}

// Covers the three combinations in which a pause is involved: requested, confirmed, and confirmed
// with an unpause outstanding.
TEST_F(MatchNetworkManagerTest, AConfirmedPauseHoldsTheWatchdogAndAnOutstandingOneLetsItRun) {
    // Outstanding: the simulator withholds its answers.
    simulator.Script().SetReply(In::PauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    StartPlayback(true);
    matchNetwork->PauseGame();
    // The request must have arrived before its answer can be released further down.
    ASSERT_TRUE(WaitUntil([&] { return Sent(In::PauseRequestRpc::REQUEST_ID) == 1; }));
    Frames(6, kHalfSecond);
    EXPECT_TRUE(matchNetwork->WaitingForSimulator());
    // 6 x 0.5 = 3.0 s: the pause is wanted but not confirmed, so silence still counts.
    EXPECT_FLOAT_EQ(matchNetwork->TimeoutTimer(), 3.0F);

    // Confirmed: zero however long it lasts.
    simulator.AnswerWithheld(Identity(), Reply{});
    ASSERT_TRUE(TickUntil([&] { return matchNetwork->IsPausedOnSimulator(); }));
    // 60 x 0.5 = 30 s, longer than any of the limits.
    Frames(60, kHalfSecond);
    EXPECT_EQ(matchNetwork->TimeoutTimer(), 0.0F);
    EXPECT_EQ(problems.raised, 0);

    // An outstanding unpause lets it run again.
    simulator.Script().SetReply(In::UnpauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    matchNetwork->ResumeGame();
    // The simulator still counts as paused here, but the outstanding request alone is enough to
    // let 4 x 0.5 = 2.0 s add up.
    Frames(4, kHalfSecond);
    EXPECT_FLOAT_EQ(matchNetwork->TimeoutTimer(), 2.0F);
}

TEST_F(MatchNetworkManagerTest, APositionUpdateClosesThePopupOnlyWhenItIsOnTopAndMayBeClosed) {
    const std::string settings(framework::core::scene_type::SceneName(SceneType::SETTINGS));
    // A second popup scene is needed that can lie on top of the error popup.
    test_kit::game::LoadScreenScene(engine, recorder, settings, {settings}, false);
    struct Case {
        const char* name;
        bool dontClose;
        bool coverPopup;
        bool closes;
    };
    const Case cases[] = {
        {"on top", false, false, true},
        {"held open", true, false, false},
        {"another popup on top", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Noted before playback so that the connections made in this case can be counted below.
        const std::size_t identities = simulator.Identities().size();
        StartPlayback();
        // 15 x 0.5 = 7.5 s, which opens the error popup and starts a reconnect.
        Frames(15, kHalfSecond);
        Settle();
        ASSERT_TRUE(matchNetwork->ConnectionErrorPopup());
        // Set only after the match has been loaded, since SetupMatch puts the flag back to false.
        matchNetwork->SetDontCloseGeneralInformationPopup(c.dontClose);
        if (c.coverPopup) {
            transitions->OpenPopup(SceneType::SETTINGS);
            Settle();
        }
        const std::vector<std::string> before = Stack();
        // Two new identities are expected, one from the first connection and one from the
        // reconnect. Waiting for both makes sure the positions travel over the new connection.
        ASSERT_TRUE(WaitUntil([&] {
            return matchNetwork->ConnectionState() == Connection::Connected &&
                   simulator.Identities().size() >= identities + 2;
        }));
        ASSERT_TRUE(DeliverPositions(5.0F));
        // The timer is reset in every case, including those where the popup has to stay.
        EXPECT_EQ(matchNetwork->TimeoutTimer(), 0.0F);
        Settle();
        // A popup that could not be closed stays recorded as open, so a later update may still
        // close it.
        EXPECT_EQ(matchNetwork->ConnectionErrorPopup(), !c.closes);
        if (c.closes) {
            EXPECT_THAT(Stack(), ElementsAre("MATCH"));
            EXPECT_EQ(NetworkLines("Closing general information popup"), 1u);
        } else {
            EXPECT_EQ(Stack(), before);
        }
        // Two of the cases leave popups behind, which would cover the next case's screen.
        transitions->CloseAllPopups();
        Settle();
        log.Clear();
    }
}

// Sends each request with an accepting and a refusing simulator, and checks the state once before
// and once after the answer.
TEST_F(MatchNetworkManagerTest, PauseAndResumeFollowTheSimulatorsAnswers) {
    struct Case {
        const char* name;
        bool pause;  // else resume
        ResponseCode answer;
        bool paused;       // on the simulator afterwards
        bool clockPaused;  // afterwards
        bool calledBack;
        int failedPauses;
        std::vector<RequestStatusCode> policy;
        std::string logged;
    };
    // The refusals differ: a refused pause raises OnFailedToPause and restarts the clock, while a
    // refused resume goes to the request policy and leaves both the simulator and the clock
    // paused. Neither runs the callback.
    const std::vector<Case> cases = {
        {"pause accepted", true, ResponseCode::SUCCEED, true, true, true, 0, {}, "Match Onboarding - Game Paused"},
        {"pause refused",
         true,
         ResponseCode::FAIL,
         false,
         false,
         false,
         1,
         {},
         "Match Onboarding - Game failed to pause"},
        {"resume accepted",
         false,
         ResponseCode::SUCCEED,
         false,
         false,
         true,
         0,
         {},
         "Match Onboarding - Game Unpaused"},
        {"resume refused",
         false,
         ResponseCode::FAIL,
         true,
         true,
         false,
         0,
         {RequestStatusCode::Fail},
         "Match Onboarding - Game failed to unpause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both replies go back to the default first, because a refusal scripted by the previous
        // case would keep Paused from reaching its confirmed pause.
        simulator.Script().SetReply(In::PauseRequestRpc::REQUEST_ID, Reply{});
        simulator.Script().SetReply(In::UnpauseRequestRpc::REQUEST_ID, Reply{});
        if (c.pause) {
            ConnectMatch(true);
        } else {
            Paused();
        }
        // Puts the clock in the state that fits the request: running before a pause, stopped
        // before a resume.
        matchManager->PauseMatch(!c.pause);
        // Scripted only now, after the pause that Paused itself needs has been accepted.
        simulator.Script().SetReply(c.pause ? In::PauseRequestRpc::REQUEST_ID : In::UnpauseRequestRpc::REQUEST_ID,
                                    Reply{.code = c.answer});
        // The counts are taken after the preparation, so its own requests and policy calls do not
        // weigh in.
        const std::size_t policyCalls = policy->Calls().size();
        const std::size_t pauses = Sent(In::PauseRequestRpc::REQUEST_ID);
        const std::size_t unpauses = Sent(In::UnpauseRequestRpc::REQUEST_ID);
        int calledBack = 0;
        const auto callback = [&] { ++calledBack; };
        const int failedBefore = failedPauses.raised;

        c.pause ? matchNetwork->PauseGame(callback) : matchNetwork->ResumeGame(callback);
        // The answer cannot arrive before the next tick, so the state in between can be observed
        // here.
        EXPECT_TRUE(matchNetwork->WaitingForSimulator());
        // A pause stops the clock at once.
        EXPECT_TRUE(matchManager->ClockPaused());
        EXPECT_EQ(calledBack, 0);
        ASSERT_TRUE(TickUntil([&] { return !matchNetwork->WaitingForSimulator(); }));

        EXPECT_EQ(matchNetwork->IsPausedOnSimulator(), c.paused);
        EXPECT_EQ(matchManager->ClockPaused(), c.clockPaused);
        EXPECT_EQ(calledBack, c.calledBack ? 1 : 0);
        EXPECT_EQ(failedPauses.raised - failedBefore, c.failedPauses);
        std::vector<RequestStatusCode> handed;
        // Only the calls added since the request belong to this case.
        for (std::size_t i = policyCalls; i < policy->Calls().size(); ++i) {
            handed.push_back(policy->Calls()[i].status.Code());
        }
        EXPECT_EQ(handed, c.policy);
        EXPECT_EQ(InfoLines(c.logged), 1u);
        // A refused pause resumes nothing: the simulator never paused.
        EXPECT_EQ(Sent(In::PauseRequestRpc::REQUEST_ID), pauses + (c.pause ? 1 : 0));
        EXPECT_EQ(Sent(In::UnpauseRequestRpc::REQUEST_ID), unpauses + (c.pause ? 0 : 1));
        log.Clear();
    }
}

// Asking for the state that already holds must not start a request, as there would be nothing to
// wait for.
TEST_F(MatchNetworkManagerTest, PausingWhilePausedAndResumingWhileRunningCallBackAtOnceAndSendNothing) {
    Paused();
    const std::size_t sent = simulator.Received(Identity()).size();
    int calledBack = 0;
    matchNetwork->PauseGame([&] { ++calledBack; });
    // Checked without ticking: the callback ran inside the call.
    EXPECT_EQ(calledBack, 1);
    EXPECT_FALSE(matchNetwork->WaitingForSimulator());

    // This one is a real change and has to be confirmed before the next call can find the
    // simulator running.
    matchNetwork->ResumeGame();
    ASSERT_TRUE(TickUntil([&] { return !matchNetwork->IsPausedOnSimulator(); }));
    matchNetwork->ResumeGame([&] { ++calledBack; });
    EXPECT_EQ(calledBack, 2);
    EXPECT_FALSE(matchNetwork->WaitingForSimulator());
    // The single extra request is the unpause in the middle; the two calls with callbacks added
    // none.
    EXPECT_EQ(simulator.Received(Identity()).size(), sent + 1);
}

TEST_F(MatchNetworkManagerTest, AReconnectResumesAPausedSimulatorOnlyWhenTheMatchAllowsPausingASuccessAlways) {
    for (const bool allowPause : {true, false}) {
        SCOPED_TRACE(allowPause);
        // PauseGame does not look at the match type, so the simulator can be paused even where
        // pausing is not allowed.
        Paused(allowPause);
        log.Clear();
        matchNetwork->Reconnect();
        // Read right after Reconnect, before any answer is handled, so it shows only what
        // Reconnect itself did.
        EXPECT_EQ(InfoLines("Match Onboarding - Attempting to unpause game"), allowPause ? 1u : 0u);
        EXPECT_EQ(NetworkLines("Reconnecting"), 1u);
        // The success resumes it in any case.
        ASSERT_TRUE(TickUntil([&] {
            return matchNetwork->ConnectionState() == Connection::Connected && !matchNetwork->IsPausedOnSimulator() &&
                   !matchNetwork->WaitingForSimulator();
        }));
        // At least one, because when pausing is allowed both the reconnect and the success may ask
        // for an unpause.
        EXPECT_GE(InfoLines("Match Onboarding - Game Unpaused"), 1u);
    }
}

// Without the match type the manager never reports itself finished, and readiness is what starts
// the first attempt.
TEST_F(MatchNetworkManagerTest, ARefusedMatchTypeLeavesTheMatchNeverReadyAndUnconnected) {
    // Set before loading, so the very first request for the type is the one that fails.
    FailMatchReads();
    LoadMatch();
    ASSERT_TRUE(WaitUntil([&] { return !policy->Calls().empty(); }));
    ASSERT_EQ(policy->Calls().size(), 1u);
    EXPECT_TRUE(policy->Calls().back().status.IsFail());
    EXPECT_THAT(policy->Calls().back().exceptions, IsEmpty());
    // The other reports are supplied, which leaves the match type as the only thing holding
    // readiness back.
    StandInReporters();
    Frames(10, kHalfSecond);
    EXPECT_FALSE(matchManager->IsMatchReady());
    EXPECT_EQ(InfoLines("Match Network Manager is finished"), 0u);
    EXPECT_EQ(NetworkLines("Starting client"), 0u);
    EXPECT_EQ(matchNetwork->ConnectionState(), Connection::NotConnected);
    EXPECT_THAT(simulator.Identities(), IsEmpty());
}

// Plays a shortened match through real simulator messages, and checks that a healthy connection
// raises no problem, no retry and no blacklisting.
TEST_F(MatchNetworkManagerTest, AWholeShortMatchFromTheSimulatorRunsTheStatesInOrder) {
    std::vector<std::string> states;
    // Repeated states are noted once, so calling it at any moment keeps the list a plain order of
    // changes.
    const auto noteState = [&] {
        const auto name = std::string(MatchManager::StateName(matchManager->MatchState()));
        if (states.empty() || states.back() != name) states.push_back(name);
    };
    Count balls;
    balls.Listen(matchManager->OnFirstBallReceived);
    auto parameters = std::make_shared<Out::MatchParametersMessage>();
    parameters->SetTimeScale(36.0F);
    auto catchUp = std::make_shared<Out::MatchStateMessage>();
    // Starts 20 match seconds before 2700, so the first half can end within a few frames.
    catchUp->SetTimeElapsed(2680.0F);
    const auto event = [](MatchEvent kind) {
        auto data = std::make_shared<Out::MatchEventData>();
        data->SetMatchEvent(kind);
        return data;
    };
    catchUp->AddMatchEvents(event(MatchEvent::KICKOFF));
    const auto events = [&](std::vector<MatchEvent> kinds) {
        auto message = std::make_shared<Out::MatchEventMessage>();
        for (const MatchEvent kind : kinds) message->AddMatchEvents(event(kind));
        return message;
    };

    ConnectMatch();
    noteState();
    EXPECT_EQ(successes.raised, 1);
    ASSERT_TRUE(Deliver(parameters));
    ASSERT_TRUE(Deliver(catchUp));
    EXPECT_EQ(matchManager->SecondsPlayed(), 2680);
    ASSERT_TRUE(DeliverPositions(1.0F));
    noteState();
    // Half a second at 36: 18 match seconds.
    engine.Frame(kHalfSecond);
    EXPECT_EQ(matchManager->SecondsPlayed(), 2698);
    // Two more frames at this scale would run the clock from 2698 to 2734; the pause event has to
    // stop it at 2700.
    ASSERT_TRUE(Deliver(events({MatchEvent::BALL_RECEIVED, MatchEvent::PAUSE})));
    // Positions keep the watchdog quiet while the events wait their second.
    ASSERT_TRUE(DeliverPositions(2.0F));
    Frames(2, kHalfSecond);
    EXPECT_EQ(balls.raised, 1);
    EXPECT_EQ(matchManager->SecondsPlayed(), 2700);
    EXPECT_TRUE(matchManager->ClockPaused());
    EXPECT_FALSE(matchManager->FirstHalf());
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "match_watchedHalf");

    // A kickoff after the pause starts the clock again, as checked two frames later.
    ASSERT_TRUE(Deliver(events({MatchEvent::KICKOFF, MatchEvent::GOAL})));
    ASSERT_TRUE(DeliverPositions(3.0F));
    Frames(2, kHalfSecond);
    EXPECT_FALSE(matchManager->ClockPaused());
    auto end = std::make_shared<Out::MatchEndMessage>();
    end->SetOutcome(MatchOutcome::WIN);
    ASSERT_TRUE(Deliver(end));
    EXPECT_TRUE(matchManager->ClockPaused());
    // The match end message resets the timer through the callback registered in SetupMatch, so
    // waiting for the result begins with the full 15 s.
    EXPECT_EQ(matchNetwork->TimeoutTimer(), 0.0F);
    // The live screen waits for the result, and has it.
    matchManager->SetMatchState(State::WaitingForCompletion);
    noteState();
    // 4 x 0.5 = 2 s, far below the 15 s allowed for the result.
    Frames(4, kHalfSecond);
    matchManager->SetMatchState(State::Completed);
    noteState();
    // 40 x 0.5 = 20 s would exceed the waiting limit, but Completed is not watched, so nothing is
    // blacklisted.
    Frames(40, kHalfSecond);
    EXPECT_EQ(Blacklisted(), "");
    EXPECT_THAT(states, ElementsAre("IntroAnimation", "Playing", "WaitingForCompletion", "Completed"));
    EXPECT_EQ(problems.raised, 0);
    EXPECT_EQ(reconnects.raised, 0);
    // A single identity means the match ran over one connection from start to end.
    EXPECT_EQ(simulator.Identities().size(), 1u);
}

}  // namespace
}  // namespace game::views::match

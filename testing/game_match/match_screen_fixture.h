#pragma once
// MatchScreenFixture: the live match as the live-match views and controllers
// meet it, headless. The base scene's managers (event, scene handling,
// transition, generic popup and network manager, then the match manager and
// the match network manager) on a headless engine that shares the data
// layer's loop, the MATCH screen open with a placeholder GENERIC_POPUP scene
// to open over it, a scripted status policy, memory preferences and recorded
// analytics. The match record is served by the loopback match service
// through the real match routing; MatchService connects to the simulator
// double on loopback and its ticks run by hand, so the test decides when the
// client handles what the simulator sent.
//
// The readiness of a load has four reporters: the match network manager
// (once the match type has arrived) and the live screen's main, players and
// team controllers. StandInReporters reports for the controllers a test does
// not load, so that each is tested on its own.
//
// Frames are capped at MAX_FRAME (not the engine's third of a second), so a
// test can step the match clock and the watchdog in long frames. Members are
// public so that tables of cases can act on the fixture.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/network_manager.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/state/match_manager.h"
#include "network/link/rpc/msg_status.h"
#include "live_match/service/match_service.h"
#include "engine/scene/scene_object.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/screen_scene.h"
#include "testing/live_match/manual_ticks.h"
#include "testing/live_match/scripted_simulator.h"
#include "testing/live_match/simulator_double.h"
#include "testing/logging/log_capture.h"
#include "testing/net/scripted_resolver.h"

namespace test_kit::game {

namespace detail {

// Points the simulator cluster address at the loopback double before
// anything reads the addresses: the match manager's start asks it.
struct SimulatorClusterAddress {
    static constexpr const char* PATH = "/simulator/";
    SimulatorClusterAddress();
};

// The backend the next fixture draws through: a real window's, or none for
// the headless one. A window test sets it before the fixture is made.
::engine::FrameBackend*& WindowBackend();

}  // namespace detail

class MatchScreenFixture : private detail::SimulatorClusterAddress,
                           public ::client_data::match::cache::test::MatchDataTest {
public:
    using MatchManager = ::game::views::match::MatchManager;
    using MatchNetworkManager = ::game::views::match::MatchNetworkManager;
    using MatchResponse = ::client_data::match::cache::MatchResponse;
    using ScriptedSimulator = test_kit::live_match::ScriptedSimulator;
    using TimeSpan = platform::time::TimeSpan;

    // The live screen's readiness reporters besides the match network manager.
    enum class Reporter { MAIN_CONTROLLER, PLAYERS_CONTROLLER, TEAM_CONTROLLER };

    static constexpr TimeSpan MAX_FRAME = TimeSpan(TimeSpan::kTicksPerSecond);
    static constexpr const char* CLIENT_VERSION = "1.4.2";
    // Where the simulator cluster address points.
    static constexpr const char* SIMULATOR_CLUSTER_PATH = detail::SimulatorClusterAddress::PATH;

    void SetUp() override;
    void TearDown() override;

    // ---- the match ----
    // This run's match, between this run's "home" (the user) and "away".
    std::string MatchId() const { return Id("m"); }
    // Who the client identifies as at the simulator.
    std::string Identity() const { return Id("m") + "_" + Id("home"); }
    // The match STARTED a minute ago, played on the simulator double.
    std::shared_ptr<MatchResponse> StartedMatch(bool allowSimulationPause = false);
    // Serves the record from now on, in place of any cached one.
    void ServeMatch(std::shared_ptr<MatchResponse> match);
    // The match reads fail with `status` (not one the network manager's
    // status step acts on).
    void FailMatchReads(int status = 500);
    // The started match served and the live match set up for it with none of
    // its teams: the team reads are not served, so the set-up gives up and
    // the test sets the teams by hand. False at the bound.
    bool JoinLiveMatch();

    // ---- the live screen ----
    // What the live match screen does when its content loads: resets the
    // match manager, registers its listeners, enters IntroAnimation and sets
    // the match network manager up for the match.
    void LoadMatch();
    // Reports for each controller not among `loaded`.
    void StandInReporters(std::initializer_list<Reporter> loaded = {});
    // The match served, loaded and made ready (with `loaded` reporting for
    // themselves) until connected; the client's simulator at the double.
    std::shared_ptr<ScriptedSimulator> ConnectMatch(bool allowSimulationPause = false,
                                                    std::initializer_list<Reporter> loaded = {});

    // ---- the simulator's messages ----
    // Sends the message (a position update, match state, parameters, events,
    // end, added time or opponent reaction) to the client and runs the
    // client's ticks and the pump until MatchService has handed it to its
    // listeners; false at the bound.
    template <class Message>
    bool Deliver(std::shared_ptr<Message> message);
    // A position update of `players` at the simulator's real time `time`.
    bool DeliverPositions(float time = 0.0F, const std::vector<std::string>& players = {PlayerGuid(1)});
    // The same with each player at its own (X, Y), fractions of the pitch.
    using PlayerPlaces = std::vector<std::pair<std::string, std::pair<float, float>>>;
    bool DeliverPositionsAt(float time, const PlayerPlaces& placed);
    // Connected and playing: one position update delivered.
    std::shared_ptr<ScriptedSimulator> StartPlayback(bool allowSimulationPause = false);
    // A player id of the protocol's form.
    static std::string PlayerGuid(int n);

    // ---- time ----
    // `count` frames of `span` each.
    void Frames(int count, TimeSpan span = test_kit::engine::HeadlessEngine::DEFAULT_FRAME);
    // Work off the frames (workers, loopback services, the pump) until
    // `predicate` holds, without moving time; false at the bound.
    bool WaitUntil(const std::function<bool()>& predicate);
    // The same with a tick of the client before each round, for what needs
    // the client to handle an answer of the simulator (a pause, say).
    bool TickUntil(const std::function<bool()>& predicate);

    // Lines of the log at INFORMATION that equal `line`.
    static std::size_t InfoLines(const std::string& line);

    test_kit::engine::HeadlessEngine engine{loop, ::engine::FrameLoopSettings{.maxFrameTime = MAX_FRAME},
                                            detail::WindowBackend()};
    test_kit::engine::ScopedPreferenceStore preferences;
    ::game::services::analytics::AnalyticsRecorder analytics;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::live_match::SimulatorDouble simulator;
    test_kit::live_match::ManualTicks ticks;
    std::shared_ptr<test_kit::net::ScriptedResolver> resolver = std::make_shared<test_kit::net::ScriptedResolver>();
    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());

    ::engine::SceneObject* managers = nullptr;
    ::game::framework::core::app_events::EventManager* events = nullptr;
    ::game::shell::scenes::SceneHandlingManager* handling = nullptr;
    ::game::shell::scenes::TransitionManager* transitions = nullptr;
    ::game::shell::popups::GenericPopupDialogManager* popups = nullptr;
    ::game::services::network::NetworkManager* network = nullptr;
    MatchManager* matchManager = nullptr;
    MatchNetworkManager* matchNetwork = nullptr;
    // Bound after the network manager, so that it answers in its place.
    std::optional<FakeStatusPolicy> policy;
    ScreenScene matchScreen;

private:
    struct Arrival {
        bool arrived = false;
    };
    // Whether the request tracker's latest delivery says a request runs.
    struct Requests {
        void Triggered(std::string, bool) { running = true; }
        void Finished(bool) { running = false; }
        bool running = false;
    };
    // Registers a listener that notes the message's stream item.
    template <class Message>
    static void Probe(const std::shared_ptr<Arrival>& arrival);
    bool TickUntilArrived(const std::shared_ptr<Arrival>& arrival);
    void SettleStartUp();

    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};

template <class Message>
void MatchScreenFixture::Probe(const std::shared_ptr<Arrival>& arrival) {
    namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;
    using ::live_match::service::MatchService;
    const auto note = [arrival](auto&&...) { arrival->arrived = true; };
    if constexpr (std::is_same_v<Message, Out::PositionUpdateMessage>) {
        // Every position update carries the ball.
        MatchService::RegisterMatchBallUpdateCallback(note);
    } else if constexpr (std::is_same_v<Message, Out::MatchStateMessage>) {
        MatchService::RegisterMatchStateCallback(note);
    } else if constexpr (std::is_same_v<Message, Out::MatchParametersMessage>) {
        MatchService::RegisterMatchParametersCallback(note);
    } else if constexpr (std::is_same_v<Message, Out::MatchEventMessage>) {
        MatchService::RegisterMatchEventCallback(note);
    } else if constexpr (std::is_same_v<Message, Out::MatchEndMessage>) {
        MatchService::RegisterMatchEndCallback(note);
    } else if constexpr (std::is_same_v<Message, Out::AdditionalTimeMessage>) {
        MatchService::RegisterAdditionalTimeCallback(note);
    } else {
        static_assert(std::is_same_v<Message, Out::OpponentReactionMessage>,
                      "Deliver knows the messages that reach MatchService's listeners");
        MatchService::RegisterOpponentReactionCallback(note);
    }
}

template <class Message>
bool MatchScreenFixture::Deliver(std::shared_ptr<Message> message) {
    // Registered last, so it runs after the listeners under test.
    const auto arrival = std::make_shared<Arrival>();
    Probe<Message>(arrival);
    if (simulator.Notify(Identity(), std::move(message)) != ::KLDMatchProtocol::MsgStatus::SUCCESS) {
        ADD_FAILURE() << "The simulator double could not send the message";
        return false;
    }
    return TickUntilArrived(arrival);
}

}  // namespace test_kit::game

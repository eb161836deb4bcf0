/*
 * Puts the match screen on a headless stage, with its managers as components, reads answered by a
 * routed service and the live connection by a scripted simulator. A test usually goes through
 * ConnectMatch, which serves a started match, loads it, reports for the absent controllers and
 * waits for the connection; StartPlayback adds the first positions. Callback queues, the match
 * client, live teams and settings belong to the process, so SetUp clears leftovers and TearDown
 * resets what the test used. WaitUntil runs on the data loop, and TickUntil also moves the
 * client's ticks.
 */
#include "testing/game_match/match_screen_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/tracker/request_tracker.h"
#include "client_data/tracker/running_requests.h"
#include "common/settings/settings.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "live_match/match/live_match.h"
#include "network/messages/match/match_record_parts.h"
#include "testing/live_match/test_messages.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_service.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/routing_conformance.h"

namespace test_kit::game {

::engine::FrameBackend*& detail::WindowBackend() {
    // One pointer for the whole process, null at first; returning it by reference lets callers set
    // it as well as read it.
    static ::engine::FrameBackend* backend = nullptr;
    return backend;
}

namespace {

using ::client_data::callbacks::CallbackQueue;
using ::game::framework::core::scene_type::SceneType;
using ::live_match::service::MatchService;
using MatchState = ::Enum::Services::Match::MatchState;

// SetUp appends the client version to this prefix to get the full route.
constexpr const char* ENVIRONMENT_PATH = "/api/config/getsettingsenvironment/";

// Counts the request tracker's "all finished" deliveries (main thread).
struct Finishes {
    // The flag is ignored, so a delivery counts whatever it says.
    void On(bool) { ++count; }
    int count = 0;
};

}  // namespace

namespace detail {

// The final 0 tells setenv not to overwrite, so a value that is already set stays and making a
// second instance changes nothing.
SimulatorClusterAddress::SimulatorClusterAddress() {
    // The addresses are read once per process: every test meets this double.
    setenv("KLD_PROD_SIMULATOR_URI", test_kit::routing::DefaultRoutingService().Url(PATH).c_str(), 0);
}

}  // namespace detail

// The order carries the set-up: leftovers go first, then routes and subscriptions are put in
// place, and the managers that depend on them follow. The ASSERT can end it early, which TearDown
// has to cope with.
void MatchScreenFixture::SetUp() {
    MatchDataTest::SetUp();
    CallbackQueue::ClearQueuedCallbacks();
    MatchService::ClearCallbacks();
    // The client takes its ticks from the fixture, which is what lets TickUntil move it on by
    // hand.
    MatchService::ResetClient(
        ::live_match::service::MatchClientSeams{.ticks = ticks.Ticks(), .socket = {.resolver = resolver}});
    ::client_data::callbacks::MyIdentifier::Set(Id("home"));
    ::live_match::match::LiveMatch::ClearTeams();
    // Has to be routed before SettleStartUp adds the network manager, whose start-up asks for the
    // environment.
    service.Route(std::string(ENVIRONMENT_PATH) + CLIENT_VERSION,
                  test_kit::routing::Envelope(R"([{"settingsenvironment":2}])"));
    service.Route(SIMULATOR_CLUSTER_PATH, test_kit::http::Reply{.body = R"({"simulator_cluster_id":"loopback"})"});

    ::client_data::events::SubscribableEventManager::OnRequestTriggered().Subscribe(requests_, &Requests::Triggered);
    ::client_data::events::SubscribableEventManager::OnRequestFinished().Subscribe(requests_, &Requests::Finished);
    managers = &engine.BaseScene().CreateObject("Managers");
    events = managers->AddComponent<::game::framework::core::app_events::EventManager>();
    handling = managers->AddComponent<::game::shell::scenes::SceneHandlingManager>();
    transitions = managers->AddComponent<::game::shell::scenes::TransitionManager>();
    popups = managers->AddComponent<::game::shell::popups::GenericPopupDialogManager>();
    SettleStartUp();
    // Made after the start-up's request has ended, so that request does not fall within the
    // policy's life.
    policy.emplace();
    matchManager = managers->AddComponent<MatchManager>();
    matchNetwork = managers->AddComponent<MatchNetworkManager>();

    const std::string match(::game::framework::core::scene_type::SceneName(SceneType::MATCH));
    const std::string popup(::game::framework::core::scene_type::SceneName(SceneType::GENERIC_POPUP));
    matchScreen = LoadScreenScene(engine, recorder, match, {match}, false);
    // The popup's scene is loaded now because its root is needed on the next line.
    LoadScreenScene(engine, recorder, popup, {popup}, false);
    // As the popup's scene does: the screen beneath stays shown and loaded.
    handling->GetSceneRoot(SceneType::GENERIC_POPUP)->keepSceneUnderActive = true;
    transitions->TransitionToScene(SceneType::MATCH);
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
    // Cleared last, so that InfoLines does not count what the set-up logged.
    test_kit::logging::LogCapture::Instance().Clear();
}

// Adds the network manager and waits for its first request to end. The counter is subscribed
// before the manager exists, so that even an early finish is seen.
void MatchScreenFixture::SettleStartUp() {
    const auto finishes = std::make_shared<Finishes>();
    auto& finished = ::client_data::events::SubscribableEventManager::OnRequestFinished();
    finished.Subscribe(finishes, &Finishes::On);
    ::game::services::network::NetworkManagerSettings settings;
    settings.clientVersion = CLIENT_VERSION;
    settings.pump = &loop.Pump();
    network = managers->AddComponent<::game::services::network::NetworkManager>(std::move(settings));
    // The start-up's environment request ends here, not in flight at teardown.
    EXPECT_TRUE(engine.RunUntil([&] {
        // The count rules out a pass before the request has begun, when the queue and the pool are
        // empty too. The other two conditions make sure that no answer is still queued and no work
        // is left in the pool.
        return finishes->count > 0 && CallbackQueue::GetRequestStatuses().empty() &&
               loop.Environment().Pool().PendingCount() == 0;
    }));
    finished.Desubscribe(finishes, &Finishes::On);
}

// Goes from the outside in: the client is reset, running requests end, then the managers are
// destroyed, and callbacks are cleared after that so none registered by them remain.
void MatchScreenFixture::TearDown() {
    MatchService::ResetClient();
    // What a test left running (a cancelled attempt, a read) ends here, not
    // after the loop's pool is gone.
    EXPECT_TRUE(WaitUntil([&] {
        // The tracker's events come after a frame.
        loop.Pump().AfterFrame();
        // The subscriptions made in SetUp keep this flag up to date, so they are removed after the
        // wait and not before.
        return !requests_->running;
    }));
    ::client_data::events::SubscribableEventManager::OnRequestTriggered().Desubscribe(requests_, &Requests::Triggered);
    ::client_data::events::SubscribableEventManager::OnRequestFinished().Desubscribe(requests_, &Requests::Finished);
    loop.RunWorkers();
    policy.reset();
    // Null if SetUp stopped before creating the object. Destroying it at once, not at the end of a
    // frame, finishes the components before the clean-up below.
    if (managers != nullptr) ::engine::DestroyNow(*managers);
    managers = nullptr;
    MatchService::ClearCallbacks();
    MatchService::SetLatestConnectedMatchData(nullptr);
    for (auto* team : ::live_match::match::LiveMatch::AllTeams()) team->ClearCallbacks();
    CallbackQueue::ClearQueuedCallbacks();
    // The environment and the tracker's timeout are process-wide and would otherwise carry over
    // into the next test.
    common::settings::Settings::SetEnvironment(common::settings::SettingsEnvironment::PRODUCTION);
    ::client_data::tracker::RequestTracker::SetTimeoutSeconds(
        ::client_data::tracker::RequestTracker::DEFAULT_TIMEOUT_SECONDS);
    MatchDataTest::TearDown();
}

// The record carries the scripted simulator's end point, so a client that reads it connects to the
// double.
std::shared_ptr<MatchScreenFixture::MatchResponse> MatchScreenFixture::StartedMatch(bool allowSimulationPause) {
    auto match = Record("m", MatchState::STARTED, -TimeSpan::FromMinutes(1));
    match->Special =
        ::Message::Services::Match::SpecialMatchParameters::CreateIfNeeded(false, allowSimulationPause, std::nullopt);
    return test_kit::match_data::PlayedOn(std::move(match), simulator.EndPoint());
}

// Joins through LiveMatch, without the match manager or the network manager. True means that no
// tracked request is running any more, not that a connection stands.
bool MatchScreenFixture::JoinLiveMatch() {
    ServeMatch(StartedMatch());
    ::live_match::match::LiveMatch::SetupMatch(MatchId());
    return WaitUntil([] { return ::client_data::tracker::RunningRequestCount() == 0; });
}

void MatchScreenFixture::ServeMatch(std::shared_ptr<MatchResponse> match) {
    // Copied first, because the next line moves the record away.
    const std::string id = match->Identifier.value_or(std::string());
    Serve({std::move(match)});
    // The next read is the served record, not one cached before.
    ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(id)->ClearCache();
}

// Answers with the bare status and no body, on the path that asks for MatchId() alone.
void MatchScreenFixture::FailMatchReads(int status) {
    service.Route(test_kit::match_data::GetMatchPath({MatchId()}), test_kit::http::Reply{.status = status});
}

// The network part comes last: by then the manager is reset, has its callbacks registered and is
// in the intro state, so nothing the network reports can be missed or wiped.
void MatchScreenFixture::LoadMatch() {
    matchManager->ResetManager();
    matchManager->RegisterCallbacks();
    matchManager->SetMatchState(MatchManager::State::IntroAnimation);
    matchNetwork->SetupMatch(MatchId());
}

// Reports once for each of the three controllers not in `loaded`: an empty list gives three
// reports, {TEAM_CONTROLLER} gives two. A controller that is listed must report for itself, or the
// wait for readiness in ConnectMatch fails.
void MatchScreenFixture::StandInReporters(std::initializer_list<Reporter> loaded) {
    for (const Reporter reporter :
         {Reporter::MAIN_CONTROLLER, Reporter::PLAYERS_CONTROLLER, Reporter::TEAM_CONTROLLER}) {
        if (std::find(loaded.begin(), loaded.end(), reporter) == loaded.end()) {
            matchManager->ReportDataControllerFinished();
        }
    }
}

std::shared_ptr<MatchScreenFixture::ScriptedSimulator> MatchScreenFixture::ConnectMatch(
    bool allowSimulationPause, std::initializer_list<Reporter> loaded) {
    // Counted before loading, so a reconnect is told from an earlier connection: with one identity
    // already known, the last wait needs a second.
    const std::size_t identified = simulator.Identities().size();
    ServeMatch(StartedMatch(allowSimulationPause));
    LoadMatch();
    StandInReporters(loaded);
    // Ready, the attempt starts; a connection of an earlier load does not count.
    EXPECT_TRUE(WaitUntil([&] { return matchManager->IsMatchReady(); }));
    EXPECT_TRUE(WaitUntil([&] { return matchNetwork->ConnectionState() == MatchNetworkManager::State::Connected; }));
    // The double may take the new connection for its id a moment after the client does.
    EXPECT_TRUE(WaitUntil([&] { return simulator.Identities().size() > identified; }));
    // The expectations above do not stop the function, so this is reached even after a wait has
    // failed.
    return simulator.WaitForClient(Identity());
}

// Pads to 24 characters: 7 becomes 23 zeros and a 7, 17 becomes 22 zeros and 17. The min keeps the
// unsigned subtraction from wrapping around.
std::string MatchScreenFixture::PlayerGuid(int n) {
    std::string digits = std::to_string(n);
    return std::string(24 - std::min<std::size_t>(digits.size(), 24), '0') + digits;
}

// All players share the one value 0.5; DeliverPositionsAt gives each a place of its own.
bool MatchScreenFixture::DeliverPositions(float time, const std::vector<std::string>& players) {
    std::vector<::KLDMatchProtocol::Guid> guids(players.begin(), players.end());
    return Deliver(test_kit::live_match::PositionUpdate(guids, 0.5F, time));
}

bool MatchScreenFixture::DeliverPositionsAt(float time, const PlayerPlaces& placed) {
    std::vector<std::pair<::KLDMatchProtocol::Guid, std::pair<float, float>>> guids;
    for (const auto& [player, at] : placed) guids.push_back({::KLDMatchProtocol::Guid(player), at});
    return Deliver(test_kit::live_match::PositionUpdate(guids, time));
}

// The first positions are what takes the match to Playing. The state is checked straight after the
// delivery, with no further wait.
std::shared_ptr<MatchScreenFixture::ScriptedSimulator> MatchScreenFixture::StartPlayback(bool allowSimulationPause) {
    auto connected = ConnectMatch(allowSimulationPause);
    EXPECT_TRUE(DeliverPositions());
    EXPECT_EQ(matchManager->MatchState(), MatchManager::State::Playing);
    return connected;
}

bool MatchScreenFixture::TickUntilArrived(const std::shared_ptr<Arrival>& arrival) {
    return TickUntil([&] { return arrival->arrived; });
}

// The tick comes before the check, so time moves on even when the predicate already holds.
bool MatchScreenFixture::TickUntil(const std::function<bool()>& predicate) {
    return WaitUntil([&] {
        ticks.Tick();
        return predicate();
    });
}

// Each frame gets the full span, so 3 frames of 100 ms cover 300 ms. Unlike WaitUntil, this checks
// no condition.
void MatchScreenFixture::Frames(int count, TimeSpan span) {
    for (int i = 0; i < count; ++i) engine.Frame(span);
}

bool MatchScreenFixture::WaitUntil(const std::function<bool()>& predicate) { return loop.WaitUntil(predicate); }

// Counts whole lines that match exactly, at information level, since the log was last cleared.
std::size_t MatchScreenFixture::InfoLines(const std::string& line) {
    const auto lines = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::INFORMATION);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace test_kit::game

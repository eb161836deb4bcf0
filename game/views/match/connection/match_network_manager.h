#pragma once
// MatchNetworkManager: keeps the client connected to the match simulator
// while the live match screen is open. A SceneSingleton on the base scene's
// managers object, woken after the match manager (whose readiness it waits
// for, and which asks it whether the client is connected).
//
// SetupMatch asks for the match's type and counts as one of the match
// manager's four readiness reporters once it has it; only when the match is
// ready does the manager connect, through MatchService. A watchdog on the
// engine's frame time restarts with every attempt, position update and match
// end: 7.5 s of silence while playing opens the connection error popup and
// reconnects once, 20 s after the last attempt closes the match and stores
// its id as blacklisted; while the server's result is awaited the limit is
// 15 s and no popup opens. A confirmed pause of the simulator holds the
// watchdog at zero.
//
// A connect attempt that fails (150, 151) reconnects, but no sooner than
// RECONNECT_PACING_SECONDS after the previous attempt started: a refused
// connection would otherwise loop against the simulator. The wait is a
// routine of this manager, dropped by a new attempt, CloseMatch and
// SetupMatch; the number of attempts stays unbounded.
//
// Every MatchService answer comes through the data layer's callback queue,
// so everything here runs on the main thread, like every manager.

#include <cstdint>
#include <functional>
#include <string>

#include "client_data/callbacks/match_connect_status.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/views/match/state/match_manager.h"
#include "engine/loop/routine.h"
#include "platform/time/time_span.h"

namespace game::views::match {

using MatchConnectStatus = ::client_data::callbacks::MatchConnectStatus;

class MatchNetworkManager final : public framework::core::singleton::SceneSingleton<MatchNetworkManager> {
public:
    enum class State : std::int32_t { NotConnected = 0, TryingToConnect = 1, Connected = 2 };
    using Callback = std::function<void()>;
    template <class... Args>
    using Event = framework::core::events::BaseEventHandler<Args...>;

    // Seconds without a sign of life.
    static constexpr float MATCH_TIMEOUT_ERROR_POP_THRESHOLD = 7.5F;
    static constexpr float MATCH_TIMEOUT_CLOSE_MATCH_THRESHOLD = 20.0F;
    static constexpr float MATCH_TIMEOUT_WAIT_FOR_SUMMARY_THRESHOLD = 15.0F;
    // The least time between the starts of two attempts when the first failed.
    static constexpr double RECONNECT_PACING_SECONDS = 1.0;
    // The connection error popup's terms.
    static constexpr const char* CONNECTION_ERROR_TITLE = "error/header/connection_error";
    static constexpr const char* CONNECTION_ERROR_TEXT = "error/content/unable_establish_match_connection";

    Event<> OnMatchSimulatorConnectionSuccess;
    Event<> OnConnectionProblemDetected;
    Event<> OnReconnectAttempt;
    Event<> OnFailedToPause;

    const std::string& MatchGUID() const noexcept { return matchGUID_; }
    float TimeoutTimer() const noexcept { return timeoutTimer_; }
    // This manager opened the connection error popup and takes it as open.
    bool ConnectionErrorPopup() const noexcept { return connectionErrorPopup_; }
    State ConnectionState() const noexcept { return connectionState_; }
    // While true the manager never closes the popup itself.
    bool DontCloseGeneralInformationPopup() const noexcept { return dontCloseGeneralInformationPopup_; }
    void SetDontCloseGeneralInformationPopup(bool value) noexcept { dontCloseGeneralInformationPopup_ = value; }
    bool AllowPause() const noexcept { return allowPause_; }
    bool IsPausedOnSimulator() const noexcept { return isPausedOnSimulator_; }
    // A pause or unpause request is outstanding.
    bool WaitingForSimulator() const noexcept { return waitingForSimulator_; }
    // A paced reconnect waits.
    bool IsReconnectPending() const noexcept { return pendingReconnect_.IsRunning(); }

    // Prepares the manager for the match `ID`; the live match screen calls it
    // when its content loads.
    void SetupMatch(std::string ID);
    // Starts (or restarts) the simulator client for the match.
    void TryConnect();
    void Reconnect();
    // Stops the client, drops every live-match listener, ends the match
    // state and closes every popup above the live match screen.
    void CloseMatch();
    void CloseMatchAndBlacklist();
    void ResetTimeoutTimer() noexcept { timeoutTimer_ = 0.0F; }
    void OnMatchPlayerPositionUpdate();
    void TryCloseGeneralInformationPopup();
    // The callback runs once the simulator is paused (at once when it is).
    void PauseGame(Callback callback = {});
    // The callback runs once the simulator runs again (at once when it does).
    void ResumeGame(Callback callback = {});
    void OnDisconnect();
    // What TryConnect's attempt reports.
    void OnConnectStatus(MatchConnectStatus status);

protected:
    void Initiated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnMatchReady();
    // Reconnects now, or once the pacing allows.
    void ReconnectPaced();
    void DropPendingReconnect();
    static ::engine::Routine ReconnectAfter(::engine::Handle<MatchNetworkManager> self,
                                                    platform::time::TimeSpan wait);

    std::string matchGUID_;
    float timeoutTimer_ = 0.0F;
    bool connectionErrorPopup_ = false;
    State connectionState_ = State::NotConnected;
    bool dontCloseGeneralInformationPopup_ = true;
    bool allowPause_ = false;
    bool isPausedOnSimulator_ = false;
    bool waitingForSimulator_ = false;
    // SetupMatch calls so far: an answer counts only for the latest.
    std::uint64_t loads_ = 0;

    // The engine's time since start at the latest attempt.
    platform::time::TimeSpan lastAttemptStart_;
    ::engine::RoutineHandle pendingReconnect_;
    MatchManager::ConnectedCheck previousConnectedCheck_;
    bool boundConnectedCheck_ = false;
};

}  // namespace game::views::match

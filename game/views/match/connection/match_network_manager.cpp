/*
 * Takes one live match from readiness to its end: the match manager's ready event starts a client,
 * the status callback decides between playing on, retrying and giving up, and a per-frame timer
 * catches a connection that goes silent without any status. The retry paths meet in TryConnect and
 * the ending paths in CloseMatch, so the timer and the pending retry are reset there. SetupMatch
 * has to run first, because it stores the match id and registers the service callbacks that
 * CloseMatch clears again. Callbacks handed to MatchService hold a Handle and test it, since they
 * can outlive this object.
 */
#include "game/views/match/connection/match_network_manager.h"

#include <utility>

#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_requests.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/services/preferences/preference_utilities.h"
#include "live_match/service/match_service.h"
#include "engine/loop/frame_loop.h"

namespace game::views::match {

namespace {

using framework::core::identifiers::PreferenceIdentifiers;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericPopupSettings;
using shell::popups::GenericTransitionOption;
using framework::core::scene_type::SceneType;
using shell::scenes::TransitionManager;
using live_match::service::MatchService;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using ::engine::Handle;
using ::engine::Routine;
using ::engine::WaitSeconds;
using platform::time::TimeSpan;
using framework::core::debug::DebugWrapper;
using MatchRequests = ::client_data::match::requests::MatchRequests;
using MatchTypeDataContainer = ::client_data::match::records::MatchTypeDataContainer;

constexpr std::string_view PREFIX = "[<color=pink>Match Network</color>] - ";

void Log(std::string_view text) { DebugWrapper::Log(std::string(PREFIX).append(text)); }

const TimeSpan PACING = TimeSpan::FromSeconds(MatchNetworkManager::RECONNECT_PACING_SECONDS);

}  // namespace

// The check that was bound before is kept, so that OnDestroyed can put it back. The new check
// holds a Handle and therefore answers false once this manager is gone.
void MatchNetworkManager::Initiated() {
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchReady.Subscribe(Event<>::Handler::Of(*this, &MatchNetworkManager::OnMatchReady));
    } else {
        DebugWrapper::LogError(std::string(PREFIX) + "No match manager to wait for");
    }
    const Handle<MatchNetworkManager> self(*this);
    previousConnectedCheck_ =
        MatchManager::BindConnectedCheck([self] { return self && self->connectionState_ == State::Connected; });
    boundConnectedCheck_ = true;
}

void MatchNetworkManager::OnDestroyed() {
    DropPendingReconnect();
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchReady.Unsubscribe(Event<>::Handler::Of(*this, &MatchNetworkManager::OnMatchReady));
    }
    // Only the instance bound it; a duplicate that destroyed itself did not.
    if (boundConnectedCheck_) MatchManager::BindConnectedCheck(std::move(previousConnectedCheck_));
    // Cleared because the saved check has been moved out; binding it a second time would install
    // an emptied one.
    boundConnectedCheck_ = false;
    SceneSingleton::OnDestroyed();
}

void MatchNetworkManager::OnMatchReady() {
    Log("Match Data Controllers are ready, attempting to connect");
    TryConnect();
}

// Clears what the previous match left behind, then asks for the match type. It does not connect:
// that waits for OnMatchReady. If the type request fails, the readiness report below never happens
// and no attempt starts.
void MatchNetworkManager::SetupMatch(std::string ID) {
    matchGUID_ = std::move(ID);
    timeoutTimer_ = 0.0F;
    connectionErrorPopup_ = false;
    dontCloseGeneralInformationPopup_ = false;
    allowPause_ = false;
    isPausedOnSimulator_ = false;
    waitingForSimulator_ = false;
    DropPendingReconnect();

    // Only the latest load's answer counts towards its readiness.
    const std::string setupFor = matchGUID_;
    // The counter tells two loads apart even when they are for the same id. With calls 1 and 2
    // outstanding, the answer carrying 1 finds loads_ at 2 and is dropped, so readiness is
    // reported once.
    const std::uint64_t load = ++loads_;
    DataRequest(
        &MatchRequests::RequestGetMatchType,
        [this, load](MatchTypeDataContainer matchType) {
            if (load != loads_) return;
            allowPause_ = matchType.AllowSimulationPause();
            DebugWrapper::Log("Match Network Manager is finished");
            if (const auto manager = MatchManager::Instance()) manager->ReportDataControllerFinished();
        },
        {}, MatchRequests::Id(setupFor));

    // CloseMatch clears these registrations, so a further match needs SetupMatch again before its
    // updates reach the timer.
    const Handle<MatchNetworkManager> self(*this);
    MatchService::RegisterDisconnectCallback([self] {
        if (self) self->OnDisconnect();
    });
    MatchService::RegisterMatchEndCallback([self](MatchOutcome) {
        if (self) self->ResetTimeoutTimer();
    });
    MatchService::RegisterMatchPlayerUpdateCallback([self](LivePlayerUpdateDataContainer update) {
        if (!self) return;
        // Runs before the match manager handles the update, so the timer is already at zero and
        // the popup handled when the new positions take effect.
        self->OnMatchPlayerPositionUpdate();
        if (const auto manager = MatchManager::Instance()) manager->HandleMatchPlayerUpdate(update);
    });
}

// Every attempt gets a full timeout of its own and cancels a waiting retry, which would otherwise
// start a second client shortly after this one. From here until CONNECT_SUCCESS the bound
// connected check answers false.
void MatchNetworkManager::TryConnect() {
    timeoutTimer_ = 0.0F;
    connectionState_ = State::TryingToConnect;
    DropPendingReconnect();
    // Taken before the client starts, so pacing is measured between starts and a slow failure uses
    // up its own waiting time.
    lastAttemptStart_ = Loop().TimeSinceStart();
    Log("Starting client");
    const Handle<MatchNetworkManager> self(*this);
    MatchService::StartClient(
        matchGUID_,
        [self](MatchConnectStatus status) {
            if (self) self->OnConnectStatus(status);
        },
        true);
}

void MatchNetworkManager::OnConnectStatus(MatchConnectStatus status) {
    switch (status) {
        case MatchConnectStatus::CONNECT_SUCCESS:
            Log("Connection success");
            // Set before the event, so listeners that ask for the connection state already see
            // Connected.
            connectionState_ = State::Connected;
            OnMatchSimulatorConnectionSuccess.Trigger();
            // Sends a request only if the simulator was left paused; otherwise it returns at once.
            ResumeGame();
            break;
        case MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY:
        case MatchConnectStatus::DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR:
            Log("Connection failed, Match no longer in progress");
            // The match is over, so another attempt could not succeed; the id is stored instead of
            // retrying.
            CloseMatchAndBlacklist();
            break;
        case MatchConnectStatus::DISCONNECT_FAILED_PRE_CONNECT_DATA:
        case MatchConnectStatus::DISCONNECT_FAILED_CONNECT:
            Log("Connection failed");
            ReconnectPaced();
            break;
        default: break;
    }
}

// Listeners hear of the attempt before it starts. When the match type does not allow pausing, no
// unpause is sent here and a paused simulator is resumed by CONNECT_SUCCESS instead.
void MatchNetworkManager::Reconnect() {
    OnReconnectAttempt.Trigger();
    if (allowPause_) ResumeGame();
    Log("Reconnecting");
    TryConnect();
}

void MatchNetworkManager::ReconnectPaced() {
    // An attempt started at 10.0 s that fails at 10.25 s leaves 10.0 + 1.0 - 10.25 = 0.75 s to
    // wait. Failing at 11.5 s gives -0.5 s, so it reconnects immediately.
    const TimeSpan wait = lastAttemptStart_ + PACING - Loop().TimeSinceStart();
    if (wait <= TimeSpan::Zero()) {
        Reconnect();
        return;
    }
    DropPendingReconnect();
    pendingReconnect_ = StartRoutine(ReconnectAfter(Handle<MatchNetworkManager>(*this), wait));
}

// Static with the handle passed by value: the coroutine keeps its own copy across the wait and can
// tell afterwards whether the manager still exists.
Routine MatchNetworkManager::ReconnectAfter(Handle<MatchNetworkManager> self, TimeSpan wait) {
    co_await WaitSeconds(wait);
    if (!self) co_return;
    // Forgotten first: the attempt it starts drops a pending reconnect.
    self->pendingReconnect_ = {};
    self->Reconnect();
}

void MatchNetworkManager::DropPendingReconnect() {
    if (!pendingReconnect_.IsRunning()) return;
    StopRoutine(pendingReconnect_);
    pendingReconnect_ = {};
}

// Adds up silence frame by frame; the match state decides which limit applies. States outside the
// switch leave the timer frozen at its value rather than resetting it.
void MatchNetworkManager::OnUpdate() {
    // While a pause or unpause is still unanswered the timer keeps running, so a simulator that
    // never answers still times out.
    if (isPausedOnSimulator_ && !waitingForSimulator_) {
        // A confirmed pause never times out.
        timeoutTimer_ = 0.0F;
        return;
    }
    const auto manager = MatchManager::Instance();
    if (!manager) return;
    const auto frameTime = static_cast<float>(Loop().FrameTime().TotalSeconds());
    switch (manager->MatchState()) {
        case MatchManager::State::WaitingForCompletion:
            // Continues from the silence already counted: entering this state at 3 s leaves 12 s
            // until the limit of 15.
            timeoutTimer_ += frameTime;
            if (timeoutTimer_ < MATCH_TIMEOUT_WAIT_FOR_SUMMARY_THRESHOLD) return;
            Log("Timed out waiting for summary");
            CloseMatchAndBlacklist();
            return;
        case MatchManager::State::Playing:
        case MatchManager::State::PlayingShootOut: break;
        default: return;
    }
    timeoutTimer_ += frameTime;
    if (timeoutTimer_ < MATCH_TIMEOUT_ERROR_POP_THRESHOLD) return;
    // The flag limits this branch to once per popup. Reconnect zeroes the timer, so later silence
    // passes 7.5 s without effect and runs on to 20: 27.5 s in all if no further attempt starts.
    if (!connectionErrorPopup_) {
        if (const auto popups = GenericPopupDialogManager::Instance()) {
            popups->OpenGenericPopupWithCustomSettings(CONNECTION_ERROR_TITLE, CONNECTION_ERROR_TEXT,
                                                       GenericPopupSettings{}, GenericTransitionOption::DEFAULT);
        }
        // Set even when there is no popup manager, otherwise each later 7.5 s of silence would
        // reconnect again.
        connectionErrorPopup_ = true;
        OnConnectionProblemDetected.Trigger();
        Log("Timeout");
        // Sets the timer back to zero.
        Reconnect();
    }
    if (timeoutTimer_ >= MATCH_TIMEOUT_CLOSE_MATCH_THRESHOLD) {
        Log("Match connection timed out");
        CloseMatchAndBlacklist();
    }
}

void MatchNetworkManager::CloseMatchAndBlacklist() {
    Log("Blacklisting match with GUID " + matchGUID_);
    services::preferences::PreferenceUtilities::SetPreference(PreferenceIdentifiers::Match::BLACKLISTED_MATCH(),
                                                              matchGUID_);
    CloseMatch();
}

// The pending retry goes first so nothing restarts the client being stopped. NotPlaying then makes
// OnUpdate ignore the following frames, so a timeout closes the match once.
void MatchNetworkManager::CloseMatch() {
    Log("Closing match");
    DropPendingReconnect();
    MatchService::StopClient();
    MatchService::ClearCallbacks();
    if (const auto manager = MatchManager::Instance()) manager->SetMatchState(MatchManager::State::NotPlaying);
    if (const auto transitions = TransitionManager::Instance()) transitions->CloseAllPopups();
}

void MatchNetworkManager::OnMatchPlayerPositionUpdate() {
    timeoutTimer_ = 0.0F;
    TryCloseGeneralInformationPopup();
}

void MatchNetworkManager::TryCloseGeneralInformationPopup() {
    // Popups this manager did not open, or was told to leave, stay untouched.
    if (!connectionErrorPopup_ || dontCloseGeneralInformationPopup_) return;
    const auto transitions = TransitionManager::Instance();
    // ClosePopup is called only with the generic popup on top. If another scene covers it, the
    // flag stays set and a later position update tries again.
    if (!transitions || transitions->CurrentSceneType() != SceneType::GENERIC_POPUP) return;
    Log("Closing general information popup");
    transitions->ClosePopup();
    connectionErrorPopup_ = false;
}

// On a refusal the callback is dropped and OnFailedToPause is raised instead.
void MatchNetworkManager::PauseGame(Callback callback) {
    if (isPausedOnSimulator_) {
        if (callback) callback();
        return;
    }
    waitingForSimulator_ = true;
    // The clock stops at once, not when the simulator answers.
    if (const auto manager = MatchManager::Instance()) manager->PauseMatch(true);
    const Handle<MatchNetworkManager> self(*this);
    MatchService::SendPauseRequest([self, callback = std::move(callback)](bool paused) {
        if (!self) return;
        self->waitingForSimulator_ = false;
        if (paused) {
            DebugWrapper::Log("Match Onboarding - Game Paused");
            self->isPausedOnSimulator_ = true;
            if (callback) callback();
            return;
        }
        // Undoes the early clock stop, as the simulator never stopped.
        if (const auto manager = MatchManager::Instance()) manager->PauseMatch(false);
        self->OnFailedToPause.Trigger();
        self->ResumeGame();
        DebugWrapper::Log("Match Onboarding - Game failed to pause");
    });
}

// Unlike a pause, the clock changes only after the simulator confirms; until then it would run
// ahead of a match that stands still.
void MatchNetworkManager::ResumeGame(Callback callback) {
    if (!isPausedOnSimulator_) {
        if (callback) callback();
        return;
    }
    DebugWrapper::Log("Match Onboarding - Attempting to unpause game");
    waitingForSimulator_ = true;
    const Handle<MatchNetworkManager> self(*this);
    MatchService::SendUnpauseRequest([self, callback = std::move(callback)](bool unpaused) {
        if (!self) return;
        self->waitingForSimulator_ = false;
        // isPausedOnSimulator_ stays true, so the timer is held at zero again and a later
        // ResumeGame sends a new request. The callback is not run.
        if (!unpaused) {
            framework::core::status_policy::HandleRequestStatus(RequestStatus(RequestStatusCode::Fail), {});
            DebugWrapper::Log("Match Onboarding - Game failed to unpause");
            return;
        }
        DebugWrapper::Log("Match Onboarding - Game Unpaused");
        if (const auto manager = MatchManager::Instance()) manager->PauseMatch(false);
        self->isPausedOnSimulator_ = false;
        if (callback) callback();
    });
}

// Leaves the state alone; a retry comes from a connect status or from the timer in OnUpdate.
void MatchNetworkManager::OnDisconnect() { Log("Disconnect"); }

}  // namespace game::views::match

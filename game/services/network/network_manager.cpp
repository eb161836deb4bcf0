/*
 * Runs the data layer's pump each frame and folds the request statuses it reports into one server
 * status, which drives the connection slots and the login manager's unauthorised check. A status
 * that demands a new version or signals maintenance sends a logout, and the logout event coming
 * back closes that state. It also serves as the framework's status policy, turning failed requests
 * into popups through the current hooks. Server state checks run beside this and reset the HTTP
 * client when an answer is overdue. Waking binds the manager into slots that outlive it, and its
 * destruction gives them back.
 */
#include "game/services/network/network_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/maintenance/maintenance_requests.h"
#include "client_data/tracker/request_tracker.h"
#include "common/logging/logger.h"
#include "common/settings/settings.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/loading_indicator.h"
#include "game/services/network/status_policy_hooks.h"
#include "network/cache/token/token_data.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/transport/service_communication.h"
#include "engine/scene/handle.h"
#include "platform/time/clock.h"

namespace game::services::network {

namespace {

using client_data::events::SubscribableEventManager;
using framework::core::status_policy::RequestStatusPolicy;
using framework::core::status_policy::RequestStatusPolicyBinding;
using login::LoginManager;

// Upgrade Required (426) and Service Unavailable (503) both end the session from this side.
// ReadRequestStatuses then tells them apart.
bool IsLogoutCode(RequestStatusCode code) {
    return code == RequestStatusCode::HttpUpgradeRequired || code == RequestStatusCode::HttpServiceUnavailable;
}

}  // namespace

// The manager as the framework's central status policy, for as long as it lives.
class NetworkManager::Policy final : public RequestStatusPolicy {
public:
    explicit Policy(NetworkManager& manager) : manager_(manager) {}

    bool HandleRequestStatus(const RequestStatus& requestStatus, const Exceptions& exceptions) override {
        // The binding shares ownership of this policy, so a caller can still hold it after the
        // manager is gone. It then gets the plain accept check instead of the popups.
        if (const auto manager = manager_) return manager->HandleRequestStatus(requestStatus, exceptions);
        return framework::core::status_policy::IsAccepted(requestStatus, exceptions);
    }
    bool HandleRequestStatus(const RequestStatus& requestStatus, std::function<void()> instantCashExchangeCallback,
                             const Exceptions& exceptions) override {
        if (const auto manager = manager_) {
            return manager->HandleRequestStatus(requestStatus, std::move(instantCashExchangeCallback), exceptions);
        }
        // Without a manager no currency popup can open, so the exchange callback is dropped
        // without being run.
        return framework::core::status_policy::IsAccepted(requestStatus, exceptions);
    }

private:
    // A handle and not a reference, because it can be tested for a manager that has been
    // destroyed.
    engine::Handle<NetworkManager> manager_;
};

// Uses the pump from the settings, or creates one if there is none. A pump passed in is not owned
// and must outlive the manager, which still calls it in OnDestroyed. The initialisers read one
// another, so the members have to be declared in the order settings_, ownPump_, pump_.
NetworkManager::NetworkManager(NetworkManagerSettings settings)
    : settings_(std::move(settings)),
      ownPump_(settings_.pump == nullptr ? std::make_unique<client_data::pump::DataLayerPump>() : nullptr),
      pump_(settings_.pump != nullptr ? settings_.pump : ownPump_.get()) {}

// DEFAULT without an instance, so the slot bound in the login manager reads as not unauthorised
// once this manager is gone.
ServerStatus NetworkManager::CurrentServerStatus() {
    const auto instance = Instance();
    return instance ? instance->serverStatus_ : ServerStatus::DEFAULT;
}

void NetworkManager::Initiated() {
    using common::settings::Settings;
    using common::settings::SettingsEnvironment;
    Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
    // There may be no token yet, or one without an access token; the tag is then not added here.
    if (const auto tokens = ::network::cache::token::TokenData::MyToken(); tokens && tokens->AccessToken) {
        tokens->AccessToken->AddConstantABTag(settings_.clientVersion);
    }
    client_data::account::ConfigRequests::RequestSetClientVersion(settings_.clientVersion);
    // The empty callback means that waking does not depend on how this request ends.
    client_data::account::ConfigRequests::RequestUpdateEnvironment(settings_.clientVersion, [](RequestStatus) {});

    client_data::tracker::RequestTracker::SetTimeoutSeconds(settings_.loadingIndicatorTimeoutSeconds);
    // Plain functions, so one subscription serves every instance and a
    // manager that is gone is never called.
    SubscribableEventManager::OnRequestTriggered().Subscribe(&NetworkManager::OnRequestTriggered);
    SubscribableEventManager::OnRequestFinished().Subscribe(&NetworkManager::OnRequestFinished);
    SubscribableEventManager::OnLogout().Subscribe(&NetworkManager::OnDataLayerLogout);

    // The step captures this manager, so OnDestroyed has to take it out again: a pump from the
    // settings may go on running afterwards.
    pump_->SetStatusStep([this](const std::vector<RequestStatus>& statuses) { return ReadRequestStatuses(statuses); });

    policy_ = std::make_shared<Policy>(*this);
    // Both binds hand back what was bound before. It is kept so that OnDestroyed can restore it.
    previousPolicy_ = RequestStatusPolicyBinding::Bind(policy_);
    previousServerStatusSlot_ = LoginManager::BindServerStatusUnauthorized(
        [] { return CurrentServerStatus() == ServerStatus::UNAUTHORIZED; });
}

void NetworkManager::OnUpdate() {
    // The pump goes first, so a check whose answer it delivers in this frame has left the list
    // before the search for overdue ones.
    pump_->RunFrame();
    ResetUnresponsiveHttpClient();
}

void NetworkManager::OnDestroyed() {
    pump_->SetStatusStep({});
    // Restores the earlier policy only while this manager's own is still bound. A policy that
    // someone bound later stays in place.
    if (RequestStatusPolicyBinding::Get() == policy_) RequestStatusPolicyBinding::Bind(std::move(previousPolicy_));
    LoginManager::BindServerStatusUnauthorized(std::move(previousServerStatusSlot_));
    policy_.reset();
    // Open checks are dropped here without running their callbacks, unlike in EndStatusChecks.
    statusChecks_.clear();
    SceneSingleton::OnDestroyed();
}

// Statuses are applied in order, so the last one that counts decides. From DEFAULT, a connection
// error followed by a success calls the lost slot, then the resumed slot, and ends at DEFAULT. A
// failure of another kind leaves the server status as it was.
bool NetworkManager::ReadRequestStatuses(const std::vector<RequestStatus>& statuses) {
    const auto set = [this](ServerStatus status) {
        // A required new version stays: this client cannot go on.
        if (serverStatus_ == ServerStatus::NEW_VERSION) return;
        // The new status is stored before a slot runs, so a slot that asks for the server status
        // already sees it. The old value lets a run of connection errors call the lost slot only
        // once.
        const ServerStatus before = std::exchange(serverStatus_, status);
        // Copies: a slot may set the slots anew.
        if (status == ServerStatus::CRITICAL_CONNECTION_ERROR && before != status) {
            if (const auto lost = connectionLost_) lost();
        } else if (before == ServerStatus::CRITICAL_CONNECTION_ERROR && status == ServerStatus::DEFAULT) {
            if (const auto resumed = connectionResumed_) resumed();
        }
    };
    for (const RequestStatus& status : statuses) {
        const RequestStatusCode code = status.Code();
        if (code == RequestStatusCode::CriticalConnectionError) {
            set(ServerStatus::CRITICAL_CONNECTION_ERROR);
        } else if (code == RequestStatusCode::HttpUnauthorized) {
            set(ServerStatus::UNAUTHORIZED);
        } else if (IsLogoutCode(code)) {
            if (code == RequestStatusCode::HttpUpgradeRequired) {
                // From here on the set helper changes nothing, so later successes cannot bring the
                // status back to DEFAULT.
                serverStatus_ = ServerStatus::NEW_VERSION;
            } else {
                set(ServerStatus::MAINTENANCE);
            }
            // Once per logout: the logout drops the queued callbacks, while
            // later ones still have to run for its OnLogout to arrive.
            if (!logoutInProgress_) {
                SendLogout();
                // The rest of the batch stays unread. With 503 followed by 200 the status remains
                // MAINTENANCE; while a logout is already in progress the same batch is read to its
                // end and finishes at DEFAULT.
                return false;
            }
        } else if (status.IsSuccess()) {
            set(ServerStatus::DEFAULT);
        }
    }
    return true;
}

void NetworkManager::SetConnectionSlots(std::function<void()> connectionLost,
                                        std::function<void()> connectionResumed) {
    // Replaces both slots together. An empty function switches that slot off.
    connectionLost_ = std::move(connectionLost);
    connectionResumed_ = std::move(connectionResumed);
}

void NetworkManager::SendLogout() {
    // Set before the request goes out, so that statuses read meanwhile send no second logout and
    // unforced checks are skipped. OnDataLayerLogout takes it back.
    logoutInProgress_ = true;
    client_data::account::AccountRequests::RequestLogout(false, true);
    EndStatusChecks();
}

// Answers each open check with false, just as a failed request would. An answer that still arrives
// later finds no entry in EndStatusCheck and is ignored.
void NetworkManager::EndStatusChecks() {
    // The answers, queued or not, no longer count. All are taken out before
    // any callback runs: a check that one starts comes after the logout.
    std::vector<StatusCheck> ended = std::exchange(statusChecks_, {});
    for (StatusCheck& check : ended) {
        if (check.callback) check.callback(false);
    }
}

// An unforced call that is skipped drops its callback without running it, so a caller cannot count
// on an answer. A forced call skips these conditions and may run beside other checks, which is why
// there is a list of them.
void NetworkManager::RefreshServerStatus(RefreshCallback callback, bool forced) {
    if (!forced && (logoutInProgress_ || !statusChecks_.empty() || LoginManager::IsLoginRequestRunning() ||
                    !transitionStackReady_)) {
        return;
    }
    const std::uint64_t id = ++nextStatusCheckId_;
    // Entered before the request is sent, so that the answer finds its entry. The start time comes
    // from the monotonic clock, which changes to the system time do not disturb.
    statusChecks_.push_back(StatusCheck{id, std::move(callback), platform::time::CurrentClock().Monotonic()});
    UnhandledDataRequest(&client_data::maintenance::MaintenanceRequests::RequestGetServerState,
                         [this, id](RequestStatus status) { EndStatusCheck(id, status.IsSuccess()); });
}

void NetworkManager::EndStatusCheck(std::uint64_t id, bool answer) {
    // A logout that started meanwhile may have ended it already.
    const auto found = std::find_if(statusChecks_.begin(), statusChecks_.end(),
                                    [id](const StatusCheck& check) { return check.id == id; });
    if (found == statusChecks_.end()) return;
    // The callback is taken out and the entry erased before it runs. It may start a new check,
    // which would change the list under the iterator, and an unforced one would be skipped while
    // the old entry was still there.
    RefreshCallback callback = std::move(found->callback);
    statusChecks_.erase(found);
    if (callback) callback(answer);
}

void NetworkManager::ResetUnresponsiveHttpClient() {
    const platform::time::TimeSpan now = platform::time::CurrentClock().Monotonic();
    // Once per check: one reset ends every exchange in flight, so it serves
    // all the checks that are due now (the oldest one names the time).
    std::optional<platform::time::TimeSpan> unanswered;
    for (StatusCheck& check : statusChecks_) {
        // The comparison is strict, so a check exactly at the limit waits for a later frame. One
        // that has already had its reset stays in the list for its answer but causes no second
        // reset.
        if (check.httpClientReset || !(now - check.start > SERVER_UNRESPONSIVE_RESET)) continue;
        check.httpClientReset = true;
        // Checks are added at the end and erasing keeps their order, so the first one due is the
        // oldest. If two are due in the same frame, both are marked, the time of the first is
        // logged and the client is reset once.
        if (!unanswered) unanswered = now - check.start;
    }
    if (!unanswered) return;
    common::logging::Logger::LogWarning("Server unresponsive for {0} seconds, resetting HTTP client",
                                        static_cast<std::int64_t>(unanswered->TotalSeconds()));
    ::network::core::transport::ServiceCommunication::ResetHttpClient();
}

void NetworkManager::CheckHandleClaimReward(const RequestStatus& status,
                                            const client_data::rewards::records::RewardContentDataContainer& reward,
                                            std::function<void()> refreshCallback) {
    // Shares all its steps with HandleClaimReward; only the view that shows an opened pack
    // differs.
    HandleClaim(status, reward, refreshCallback, ClaimPopup::PACK_OPENING);
}

void NetworkManager::HandleClaimReward(const RequestStatus& status,
                                       const client_data::rewards::records::RewardContentDataContainer& reward,
                                       std::function<void()> refreshCallback) {
    HandleClaim(status, reward, refreshCallback, ClaimPopup::SEASON_PASS_DETAILS);
}

void NetworkManager::HandleClaim(const RequestStatus& status,
                                 const client_data::rewards::records::RewardContentDataContainer& reward,
                                 const std::function<void()>& refreshCallback, ClaimPopup popup) {
    // Naming the code as an exception makes the policy accept it, so its general popup stays away
    // and the specific one below opens instead. Any other failure has been dealt with by the
    // policy and ends here.
    if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::InsufficientSpace})) return;
    const auto hooks = CurrentStatusPolicyHooks();
    if (status.Code() == RequestStatusCode::InsufficientSpace) {
        hooks->OpenErrorPopup("error/header/not_enough_space", "error/content/sell_cards");
        return;
    }
    // Without an opened pack there is nothing to present, so the caller refreshes at once.
    if (!reward.HasOpenedPack()) {
        if (refreshCallback) refreshCallback();
        return;
    }
    const auto& pack = reward.Pack();
    // A pack without a design still has its cards shown; the flag tells the view about it.
    const bool noPack = !pack.HasDesign();
    // The counters show the cards' values only once they have flown there.
    hooks->LockTopBar();
    if (popup == ClaimPopup::PACK_OPENING) {
        hooks->OpenPackOpening(pack.GUID(), reward.PackCards(), noPack);
    } else {
        hooks->OpenSeasonPassRewardClaim(pack.GUID(), reward.PackCards(), noPack);
    }
}

// Returns true for SUCCESS alone. Each other code is logged by its name and opens exactly one
// popup.
bool NetworkManager::HandleTransferCreateAuctionResponseCode(TransferCreateAuctionResponseCode code) {
    using Code = TransferCreateAuctionResponseCode;
    if (code == Code::SUCCESS) return true;
    framework::core::debug::DebugWrapper::Log("Failed to list player: " +
                                              ::network::core::enums::EnumExtensions::MemberName(code));
    constexpr const char* HEADER = "error/header/something_went_wrong";
    const auto hooks = CurrentStatusPolicyHooks();
    switch (code) {
        case Code::FAIL_MAX_AUCTIONS:
            hooks->OpenErrorPopupInPlace(HEADER, "error/content/transfer_max_auctions");
            break;
        case Code::FAIL_TEAM_TOO_SMALL:
            hooks->OpenErrorPopupInPlace(HEADER, "error/content/transfer_team_too_small");
            break;
        case Code::FAIL_PLAYER_INJURED:
            hooks->OpenErrorPopupInPlace(HEADER, "error/content/transfer_player_is_injured");
            break;
        // The one failure with a popup of its own instead of the shared header and a text.
        case Code::FAIL_PLAYER_ANALYSIS:
            hooks->OpenPlayerInAnalysisPopup();
            break;
        // Also takes any code without a case above, so a newly added one still gives the user a
        // message.
        default:
            hooks->OpenErrorPopupInPlace(HEADER, "error/content/please_try_again");
            break;
    }
    return false;
}

bool NetworkManager::HandleRequestStatus(const RequestStatus& status, const Exceptions& exceptions) {
    // The empty callback means there is no exchange to run from the currency popup.
    return HandleRequestStatus(status, std::function<void()>(), exceptions);
}

bool NetworkManager::HandleRequestStatus(const RequestStatus& status, std::function<void()> instantCashExchangeCallback,
                                         const Exceptions& exceptions) {
    // An accepted status returns before any side effect: no log line, no popup and no change to
    // the top bar or the tutorials.
    if (framework::core::status_policy::IsAccepted(status, exceptions)) return true;
    const auto hooks = CurrentStatusPolicyHooks();
    // HandleClaim may have locked the bar. It is released before the early returns below, so a
    // failure that opens no popup does not leave it locked.
    hooks->UnlockTopBar();
    framework::core::debug::DebugWrapper::LogError("Request failed: " + status.ToString());
    // Before the sign-in and its loading are complete, a failure is only logged and reported to
    // the caller, without a popup.
    if (!LoginManager::IsLoggedInAndLoadingCompleted()) return false;

    hooks->ResetActiveTutorials();
    const RequestStatusCode code = status.Code();
    // Connection loss and unauthorised answers are the pump's to handle.
    if (serverStatus_ == ServerStatus::CRITICAL_CONNECTION_ERROR || code == RequestStatusCode::CriticalConnectionError ||
        code == RequestStatusCode::HttpUnauthorized) {
        return false;
    }
    switch (code) {
        case RequestStatusCode::InsufficientCash:
        case RequestStatusCode::InsufficientCoins:
            // The exchange callback is handed on only here; in the other cases it is dropped.
            hooks->OpenCurrencyPopup(status, std::move(instantCashExchangeCallback));
            break;
        case RequestStatusCode::TooManyPlayersInTeam:
            hooks->OpenErrorPopup("error/header/team_size_restriction", "error/content/too_many_players");
            break;
        case RequestStatusCode::TooFewPlayersInTeam:
            hooks->OpenErrorPopup("error/header/team_size_restriction", "error/content/transfer_team_too_small");
            break;
        // Failures without a text of their own end in the reload popup.
        default:
            hooks->OpenReloadPopup();
            break;
    }
    // False even though a popup has opened: the caller must not go on as if the request had
    // succeeded.
    return false;
}

void NetworkManager::OnDataLayerLogout(RequestStatus /*status*/, bool /*forced*/) {
    const auto instance = Instance();
    if (!instance) return;
    // The status step's own logout ended the checks when it sent it; a later
    // one runs beside the logout and keeps its answer.
    const bool ownLogout = instance->logoutInProgress_;
    // The flag is read before it is cleared, or the manager's own logout would look like one from
    // elsewhere. Once it is clear, the next logout code can send a logout again and unforced
    // checks are no longer held back by it.
    instance->logoutInProgress_ = false;
    // A logout from elsewhere may have dropped a check's queued answer, which
    // would keep every later check skipped.
    if (!ownLogout) instance->EndStatusChecks();
}

void NetworkManager::OnRequestTriggered(std::string name, bool isDiscrete) {
    // Discrete requests run without showing the indicator.
    if (!Instance() || isDiscrete) return;
    CurrentLoadingIndicator()->Show(name);
}

void NetworkManager::OnRequestFinished(bool /*isDiscrete*/) {
    // Raised once no tracked request is left, so nothing remains to show,
    // also when the last one to finish was discrete.
    if (!Instance()) return;
    CurrentLoadingIndicator()->Hide();
}

}  // namespace game::services::network

/*
 * Sign-ins go through RunQueued, which gets the callback, a name for the answer and a body that
 * starts the matching AccountSignIn call. Logout and session clearing skip that path and act on
 * SessionManager directly. The refresh-token read is a tracked task that looks in the cache and
 * enqueues its own answer. State is shared through the callback queue, the session and the token
 * cache, so the order of steps in the logout matters.
 */
#include "client_data/account/requests/account_requests.h"

#include <string_view>
#include <utility>

#include "client_data/account/requests/account_sign_in.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/runner/queued_result.h"
#include "client_data/runner/tracked_task.h"
#include "network/cache/token/token_data.h"
#include "network/core/status/request_status_code.h"
#include "network/core/transport/service_communication.h"

namespace client_data::account {

namespace {

using callbacks::CallbackQueue;
using runner::RunQueued;
using runner::TrackedTask;
using session::SessionManager;

// The sign-in tests compare the caller recorded in the answered status with these texts, so a
// renamed request needs its constant changed too.
constexpr std::string_view LOGIN_WITH_EMAIL = "RequestLoginWithEmail";
constexpr std::string_view LOGIN_WITH_GAME_CENTER = "RequestLoginWithGameCenter";
constexpr std::string_view LOGIN_WITH_PLAY_SERVICES = "RequestLoginWithPlayServices";
constexpr std::string_view GET_CURRENT_REFRESH_TOKEN = "RequestGetCurrentRefreshToken";

}  // namespace

void AccountRequests::RequestLoginWithEmail(std::string email, std::string password,
                                            BuildEnvironment buildEnvironment, TokenCallback callback) {
    // LoginWithEmailAsync takes its strings by value, so the sign-in works on its own copies and
    // keeps no reference into this closure.
    RunQueued(std::move(callback), LOGIN_WITH_EMAIL,
             [email = std::move(email), password = std::move(password), buildEnvironment] {
                 return AccountSignIn::LoginWithEmailAsync(email, password, buildEnvironment);
             });
}

void AccountRequests::RequestLoginWithGameCenter(std::string appleGameCenterId, std::string bundleId,
                                                 std::string publicKeyUrl, std::string salt, std::string signature,
                                                 std::uint64_t timestamp, TokenCallback callback) {
    RunQueued(std::move(callback), LOGIN_WITH_GAME_CENTER,
             [appleGameCenterId = std::move(appleGameCenterId), bundleId = std::move(bundleId),
              publicKeyUrl = std::move(publicKeyUrl), salt = std::move(salt), signature = std::move(signature),
              timestamp] {
                 return AccountSignIn::LoginWithGameCenterAsync(appleGameCenterId, bundleId, publicKeyUrl, salt,
                                                                signature, timestamp);
             });
}

void AccountRequests::RequestLoginWithPlayServices(std::string authCode, TokenCallback callback) {
    RunQueued(std::move(callback), LOGIN_WITH_PLAY_SERVICES,
             [authCode = std::move(authCode)] { return AccountSignIn::LoginWithPlayServicesAsync(authCode); });
}

void AccountRequests::RequestLogout(bool resetHttpClient, bool force) {
    // The client is replaced before the queue is cleared, so answers that the failed calls have
    // queued by then are dropped as well.
    if (resetHttpClient) network::core::transport::ServiceCommunication::ResetHttpClient();
    // What the ending session's requests have already queued is never delivered.
    CallbackQueue::ClearQueuedCallbacks();
    // The session ends before the event is raised, so handlers run after the logout. What they
    // enqueue is not lost, because the clearing is already done.
    const RequestStatus status = SessionManager::Logout();
    events::SubscribableEventManager::OnLogout().TriggerEvent(status, force);
}

// The dropped status means a caller cannot tell whether anybody was signed in.
void AccountRequests::RequestClearSession() { (void)SessionManager::Logout(); }

void AccountRequests::RequestGetCurrentRefreshToken(TokenCallback callback) {
    (void)TrackedTask::Run(
        callback,
        [callback] {
            std::optional<std::string> token = network::cache::token::TokenData::MyToken()->RefreshToken->CachedToken();
            // Absence is what counts: a cached token that is an empty string would still be
            // answered with SUCCESS.
            if (!token) {
                CallbackQueue::Enqueue(callback, GET_CURRENT_REFRESH_TOKEN,
                                       RequestStatus::FromCode(network::core::status::RequestStatusCode::NotFound),
                                       std::nullopt);
                // Without this return the callback would be queued a second time, with SUCCESS and
                // no token.
                return;
            }
            CallbackQueue::Enqueue(callback, GET_CURRENT_REFRESH_TOKEN, RequestStatus::SUCCESS, std::move(token));
        },
        false, {}, std::string(GET_CURRENT_REFRESH_TOKEN));
}

}  // namespace client_data::account

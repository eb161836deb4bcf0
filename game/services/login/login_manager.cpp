/*
 * Signs the player in and out and keeps the flags that say whether a login is in effect and
 * whether loading has ended since. Token and e-mail attempts each count as a running request and
 * meet in FinishedLogin, which updates the flags before it runs the callback and triggers events.
 * Logouts come from the data layer through a static function to HandleLogout, which resets that
 * state and decides whether the saved sign-in survives. The static queries answer false while
 * there is no instance.
 */
#include "game/services/login/login_manager.h"

#include <optional>
#include <utility>

#include "client_data/account/requests/account_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/requests/user_requests.h"
#include "common/logging/logger.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/scene/handle.h"
#include "platform/time/date_time.h"

namespace game::services::login {

namespace {

using client_data::session::BuildEnvironment;
using framework::core::app_events::EventManager;
using network::core::status::RequestStatusCode;
using preferences::PreferenceIdentifiers;
using preferences::PreferenceUtilities;

LoginManager::ServerStatusUnauthorized& ServerStatusSlot() {
    static LoginManager::ServerStatusUnauthorized slot;
    return slot;
}

// An unset slot counts as not unauthorized, so a forced logout is then judged by its status code
// alone.
bool ServerStatusIsUnauthorized() {
    const auto& slot = ServerStatusSlot();
    return slot && slot();
}

}  // namespace

LoginManager::ServerStatusUnauthorized LoginManager::BindServerStatusUnauthorized(ServerStatusUnauthorized slot) {
    // After the swap the parameter holds the previous slot, which is returned so that the caller
    // can bind it again later.
    std::swap(ServerStatusSlot(), slot);
    return slot;
}

bool LoginManager::IsLoggedIn() {
    const auto instance = Instance();
    return instance && instance->isLoggedIn_;
}

bool LoginManager::IsLoggedInAndLoadingCompleted() {
    const auto instance = Instance();
    return instance && instance->isLoggedIn_ && instance->loadingCompletedSinceLogin_;
}

bool LoginManager::IsLoginRequestRunning() {
    const auto instance = Instance();
    return instance && instance->loginRequestsRunning_ > 0;
}

bool LoginManager::LoginTokenExists() {
    return PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::LOGIN_TOKEN());
}

void LoginManager::Initiated() {
    // A plain function, so one subscription serves every instance and a
    // manager that is gone is never called.
    client_data::events::SubscribableEventManager::OnLogout().Subscribe(&LoginManager::OnDataLayerLogout);
    if (const auto events = EventManager::Instance()) {
        events->OnLoadingCompleted.Subscribe(
            framework::core::events::Handler<>::Of(*this, &LoginManager::OnLoadingCompleted));
    } else {
        // Logins still work in this case, but nothing calls OnLoadingCompleted, so
        // IsLoggedInAndLoadingCompleted stays false.
        common::logging::Logger::LogError("Login Manager - No event manager: the loading's end is not seen");
    }
}

void LoginManager::AttemptLoginWithSavedToken(Callback callback) {
    std::string token = PreferenceUtilities::GetPreference(PreferenceIdentifiers::LOGIN_TOKEN());
    if (token.empty()) {
        // Answered through the queue, so the callback does not run inside the caller's own call,
        // just as with a real request that answers later.
        AnswerNextFrame(std::move(callback), RequestStatus(RequestStatusCode::NotFound));
        return;
    }
    // StartLoginRequest runs while the lambda is being built, so the attempt is counted before the
    // request goes out. The captured value is the epoch it started in, which EndLoginRequest needs
    // when the answer comes.
    UnhandledDataRequest(
        &client_data::user::UserRequests::RequestResume,
        [this, running = StartLoginRequest(), callback = std::move(callback)](RequestStatus status) {
            // Ended first, so that the callback and the OnLogIn handlers no longer see this
            // request as running.
            EndLoginRequest(running);
            FinishedLogin(status, LoginMethod::NONE, callback);
        },
        std::move(token), BuildEnvironment::ANDROID);
}

void LoginManager::AttemptLogin(std::string email, std::string password, Callback callback) {
    UnhandledDataRequest(
        &client_data::account::AccountRequests::RequestLoginWithEmail,
        [this, running = StartLoginRequest(), callback = std::move(callback)](
            RequestStatus status, std::optional<std::string> refreshToken) {
            EndLoginRequest(running);
            // The preferences are written before FinishedLogin, so the callback and event handlers
            // already find them. A success without a refresh token leaves the stored token as it
            // was.
            if (status.IsSuccess()) {
                if (refreshToken) {
                    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), *refreshToken);
                }
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TIME(),
                                                   platform::time::DateTime::UtcNow());
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED(), true);
            }
            FinishedLogin(status, LoginMethod::EMAIL, callback);
        },
        std::move(email), std::move(password), BuildEnvironment::ANDROID);
}

void LoginManager::AttemptLoginWithGooglePlayGames(Callback callback) { AnswerNoGameServices(std::move(callback)); }

void LoginManager::AttemptLoginWithGameCenter(Callback callback) { AnswerNoGameServices(std::move(callback)); }

void LoginManager::AttemptAddGooglePlayGamesToAccount(Callback callback) {
    AnswerNoGameServices(std::move(callback));
}

void LoginManager::AttemptAddGameCenterToAccount(Callback callback) { AnswerNoGameServices(std::move(callback)); }

// A failure reports the status and changes no flag, so a login already in effect stays.
void LoginManager::FinishedLogin(const RequestStatus& status, LoginMethod /*method*/, const Callback& callback) {
    if (status.IsFail()) {
        if (callback) callback(status);
        return;
    }
    isLoggedIn_ = true;
    // Loading that ended before this login does not count for this flag; it takes another
    // OnLoadingCompleted to set it.
    loadingCompletedSinceLogin_ = false;
    // The order is flags, callback, OnLogIn, then OnLoginAndLoadingCompleted, so the callback
    // already sees IsLoggedIn() as true and runs ahead of the event handlers.
    if (callback) callback(status);
    if (const auto events = EventManager::Instance()) {
        events->OnLogIn.Trigger();
        if (loadingCompleted_) events->OnLoginAndLoadingCompleted.Trigger();
    }
}

void LoginManager::ClearLoginData() {
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::LOGIN_TOKEN());
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::LOGIN_TIME());
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL());
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::LOGGED_IN_WITH_PLATFORM());
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED());
}

// A forced logout with a code other than HttpUnauthorized keeps the saved token, unless the bound
// server status reports unauthorized. An unforced logout clears the login data whatever the code.
void LoginManager::HandleLogout(const RequestStatus& status, bool forced) {
    loginRequestsRunning_ = 0;
    // Makes answers to earlier requests harmless to the count. Say one request started in epoch 0:
    // logout sets the count to 0 and the epoch to 1, and a new attempt raises the count to 1. When
    // the old answer arrives with token 0, it does not match, and the count stays 1.
    ++loginRequestEpoch_;
    // OnLogOut is triggered only if a login was in effect, and before the preferences are cleared.
    // The clearing decision and the screen step below do not depend on that.
    if (isLoggedIn_) {
        isLoggedIn_ = false;
        loadingCompletedSinceLogin_ = false;
        if (const auto events = EventManager::Instance()) events->OnLogOut.Trigger();
    }
    // A logout the token service or the server refused counts as the user's
    // own: the saved sign-in no longer works.
    const bool keepSignIn =
        forced && status.Code() != RequestStatusCode::HttpUnauthorized && !ServerStatusIsUnauthorized();
    // Without platform game services there is nothing to sign out of.
    if (!keepSignIn) ClearLoginData();
    // Works on a copy, so a step that calls SetLogoutScreenStep does not destroy the function
    // while it is running.
    const LogoutScreenStep step = LogoutScreenStepSlot();
    if (step) step(forced);
}

LoginManager::LogoutScreenStep& LoginManager::LogoutScreenStepSlot() {
    static LogoutScreenStep step;
    return step;
}

void LoginManager::SetLogoutScreenStep(LogoutScreenStep step) {
    LogoutScreenStepSlot() = std::move(step);
}

void LoginManager::OnDataLayerLogout(RequestStatus status, bool forced) {
    // With no manager alive the logout is dropped, and the saved preferences stay untouched.
    if (const auto instance = Instance()) instance->HandleLogout(status, forced);
}

void LoginManager::OnLoadingCompleted() {
    // This flag is set even when nobody is logged in; FinishedLogin reads it to decide whether a
    // later login also triggers OnLoginAndLoadingCompleted.
    loadingCompleted_ = true;
    if (isLoggedIn_) loadingCompletedSinceLogin_ = true;
}

void LoginManager::AnswerNextFrame(Callback callback, RequestStatus status) {
    // The queue is drained early in each frame, so this runs in the next one.
    Loop().SharedQueue()->Post([self = engine::Handle<LoginManager>(*this), callback = std::move(callback),
                                status = std::move(status)] {
        // The manager can go away between the post and the next frame; the handle then tests false
        // and the callback is dropped.
        if (self && callback) callback(status);
    });
}

std::uint64_t LoginManager::StartLoginRequest() {
    ++loginRequestsRunning_;
    return loginRequestEpoch_;
}

void LoginManager::EndLoginRequest(std::uint64_t token) {
    // The zero check keeps the count from dropping below zero, and the token must come from the
    // current epoch.
    if (token == loginRequestEpoch_ && loginRequestsRunning_ > 0) --loginRequestsRunning_;
}

void LoginManager::AnswerNoGameServices(Callback callback) {
    AnswerNextFrame(std::move(callback), RequestStatus(RequestStatusCode::NotFound));
}

}  // namespace game::services::login

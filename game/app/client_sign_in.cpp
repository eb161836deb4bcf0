/*
 * Runs one sign-in as a routine, from choosing how to sign in to calling back the loader. The
 * login callbacks and the routine meet only in signInCode_: a callback writes it, and the routine
 * waits until it has a value or the server status rules a sign-in out. CreateDeviceAccount stands
 * apart from the component and stores the new account's token before it reports back, so the login
 * manager is told of a sign-in that is already saved.
 */
#include "game/app/client_sign_in.h"

#include <string>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/pump/data_layer_pump.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/requests/user_requests.h"
#include "game/app/status_board.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "engine/scene/handle.h"
#include "platform/time/date_time.h"

namespace game::app {
namespace {

using game::services::login::LoginManager;
using game::services::network::NetworkManager;
using game::services::network::ServerStatus;
using game::services::preferences::PreferenceIdentifiers;
using game::services::preferences::PreferenceUtilities;
using network::core::status::RequestStatus;

}  // namespace

void ClientSignIn::Start(std::function<void()> finished) {
    // A second call returns without running its own callback.
    if (started_) return;
    started_ = true;
    StartRoutine(SignIn(std::move(finished)));
}

engine::Routine ClientSignIn::SignIn(std::function<void()> finished) {
    const auto login = LoginManager::Instance();
    if (LoginManager::LoginTokenExists() && login) {
        board_.AddLine("Signing in: resuming the saved sign-in");
        login->AttemptLoginWithSavedToken(
            [self = engine::Handle<ClientSignIn>(*this)](const RequestStatus& status) {
                // The answer can come after the component is gone, so the handle is tested before
                // the member is written.
                if (self) self->signInCode_ = static_cast<int>(status.Code());
            });
    } else if (newAccount_) {
        board_.AddLine("Signing in: no saved sign-in, creating a device account");
        CreateDeviceAccount([self = engine::Handle<ClientSignIn>(*this)](const RequestStatus& status) {
            // Without the component the login is not finished either, but CreateDeviceAccount has
            // already stored what it received.
            if (!self) return;
            const auto login = LoginManager::Instance();
            if (status.IsSuccess() && login) {
                login->FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE, {});
            }
            // Written last because it releases the wait in SignIn, whose IsLoggedIn check must
            // come after FinishedLogin. A failed creation sets it too, so the routine does not
            // wait on.
            self->signInCode_ = static_cast<int>(status.Code());
        });
    } else {
        // The login screen takes over.
        board_.AddLine("Signing in: no saved sign-in");
        // signInCode_ stays empty on this path, and no tick is waited for because no sign-in has
        // queued a status.
        if (finished) finished();
        co_return;
    }

    engine::WaitUntil answered([this] {
        const ServerStatus status = NetworkManager::CurrentServerStatus();
        return signInCode_.has_value() || status == ServerStatus::MAINTENANCE || status == ServerStatus::NEW_VERSION;
    });
    co_await answered;
    // Asks the login manager, not the code: the wait may have ended on a failure or on the server
    // status.
    if (LoginManager::IsLoggedIn()) {
        board_.AddLine("Signed in: game account " + client_data::callbacks::MyIdentifier::Value().value_or(std::string()));
    }
    // The managers' own frames run before routines, so after a tick's worth
    // of frame time the pump has read the statuses queued by the sign-in.
    co_await engine::WaitSeconds(client_data::pump::DataLayerPump::DEFAULT_TICK_INTERVAL);
    if (finished) finished();
}

void CreateDeviceAccount(std::function<void(RequestStatus)> answered) {
    client_data::user::UserRequests::RequestCreateGameAccount(
        client_data::session::BuildEnvironment::OTHER,
        [answered = std::move(answered)](RequestStatus status, std::optional<std::string> refreshToken) {
            if (status.IsSuccess()) {
                if (refreshToken) {
                    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), *refreshToken);
                }
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TIME(),
                                                   platform::time::DateTime::UtcNow());
            }
            // Runs after the preferences are set; a failed creation gets here with nothing stored.
            if (answered) answered(status);
        });
}

}  // namespace game::app

#pragma once
// LoginDataController: the login screen's controller. It drives three pages
// of pageRoot: the start page (0: create a club or log in), the login page
// (1: e-mail and password, password recovery, the platform's game services)
// and the server-status page (2: maintenance, a required new version, a
// connection error). The login page's steps are loginContentPageRoot's:
// e-mail and password (0), then the recovery e-mail, the recovery code and
// the new password, one step forward at a time.
//
// Each load shows step 0 and routes by the server status: a new version or
// maintenance opens the server-status page, otherwise the context's
// RETRY_LOGIN_ON_LOADED retries the saved sign-in. While the object is
// active and the status is not DEFAULT, frame time counts towards a fresh
// server status every SERVER_MAINTENANCE_RETRY_TIME seconds; each handling
// of the status restarts the count. A sign-in continues through the loader
// to HOME; "create a club" removes the saved sign-in and opens REGISTRATION.
//
// The e-mail check fails open: only a RegexViolation marks the address
// invalid. The mailed recovery code serves as the password of a sign-in and
// as the current password of the change. No password or code is logged.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/status/request_status.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}

namespace game::screens::account::login {

class LoginDataController final : public framework::core::controllers::DataController {
public:
    static constexpr float SERVER_MAINTENANCE_RETRY_TIME = 45.0F;
    // The shortest e-mail, password or code the login page takes (UTF-16
    // code units); the service decides the rest.
    static constexpr std::size_t MINIMUM_LOGIN_TEXT_LENGTH = 2;

    static constexpr int START_PAGE = 0;
    static constexpr int LOGIN_PAGE = 1;
    static constexpr int SERVER_STATUS_PAGE = 2;

    // The scene's settings.
    engine::Handle<shell::pages::ContentPageRoot> pageRoot;
    engine::Handle<shell::pages::ContentPageRoot> loginContentPageRoot;
    engine::Handle<toolkit::input_field::InputFieldValidator> loginEmailInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> passwordInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> recoveryEmailInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> recoveryCodeInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> newPasswordInputField;
    engine::Handle<toolkit::input_field::InputFieldValidator> repeatNewPasswordInputField;
    engine::Handle<engine::SceneObject> logInWithGameCenterButton;
    engine::Handle<engine::SceneObject> logInWithGooglePlayGamesButton;
    engine::Handle<engine::SceneObject> loginWithEmailOkButton;
    engine::Handle<engine::SceneObject> resetPasswordOkButton;
    engine::Handle<engine::SceneObject> recoveryCodeOkButton;
    engine::Handle<engine::SceneObject> newPasswordOkButton;
    engine::Handle<engine::SceneObject> loginButton;
    engine::Handle<engine::SceneObject> cancelButton;
    engine::Handle<engine::SceneObject> goToStoreButton;
    engine::Handle<engine::TextLabel> serverMaintenanceHeaderText;
    engine::Handle<engine::TextLabel> serverMaintenanceSubHeaderText;
    engine::Handle<engine::SceneObject> serverMaintenanceContentContainer;
    engine::Handle<engine::SceneObject> serverMaintenanceContentTemplate;
    // The app's page in the platform's app store.
    std::string storePageAddress;

    bool LoginEmailValidated() const noexcept { return loginEmailValidated_; }
    bool LoginPasswordValidated() const noexcept { return loginPasswordValidated_; }
    float RetryTimer() const noexcept { return retryTimer_; }
    const toolkit::pools::ObjectPool& ServerMaintenanceContentObjectPool() const noexcept {
        return serverMaintenanceContentObjectPool_;
    }

    // The operations the scene's controls are bound to.
    void GoToStartScreen(bool force);
    void GoToLogin() { GoToLogin(true); }
    void GoToLogin(bool doubleCheckLogin);
    void EmailWasEditedLogin();
    void PasswordWasEditedLogin();
    void AttemptLogin();
    void EmailWasEditedRecoverLostPassword();
    void TrySendRecoveryEmail();
    void RecoveryCodeWasEdited();
    void TryResetPassword();
    void PasswordWasEditedChangePassword();
    void PasswordRepeatWasEditedChangePassword();
    void TrySetNewPassword();
    void LoginWithGooglePlayGamesClicked();
    void LoginWithGameCenterClicked();
    void CheckLoginAndGotoRegistration();
    void GoToRegistration();
    void GoToMaintenance();
    void GoToNewVersion();
    void GoToCriticalConnection();
    void RefreshServerStatus(bool retryLoginWithToken);
    void LogoutClicked();
    void GoToStoreButtonClicked();
    void SuccessfullLogin();

protected:
    void LoadContent() override;
    void TransitionedTo() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ResetLayout();
    void HandleServerStatus(bool retryLoginWithToken);
    void RetryLogin(std::function<void(network::core::status::RequestStatus)> callback);
    void OnLogOut();
    void OnAppFocus();
    // The e-mail check of both e-mail fields: EMPTY and a RegexViolation
    // mark the field invalid; `accepted` runs for any other answer.
    void ValidateEmail(toolkit::input_field::InputFieldValidator& field, std::function<void(bool)> accepted);
    // After a sign-in through the game services: 704 opens the login-failed
    // popup, another passing status signs in.
    void FinishPlatformLogin(const network::core::status::RequestStatus& status);
    void OpenLoginFailedPopup();
    // The header, then the maintenance information's title and lines when
    // it arrives; `resetOnAnswer` empties the lines first.
    void ShowMaintenanceInfo(const std::string& header, bool resetOnAnswer);
    // Animates the login page one step forward.
    void StepForward();
    void SetHeader(const std::string& term);

    bool loginEmailValidated_ = false;
    bool loginPasswordValidated_ = false;
    float retryTimer_ = 0.0F;
    toolkit::pools::ObjectPool serverMaintenanceContentObjectPool_;
};

}  // namespace game::screens::account::login

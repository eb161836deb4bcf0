#pragma once
// The login screen's scene. Under the root "Root" (the canvas, with the
// scene root and the LoginDataController) the page container "PageRoot"
// holds "StartPage" ("CreateClubButton", "GoToLoginButton"), "LoginPage"
// and "ServerStatusPage". The login page's steps are the children of
// "LoginPage/LoginContentPageRoot": "EmailStep" ("LoginEmailInputField",
// "PasswordInputField", "LoginWithEmailOkButton", "ForgotPasswordButton",
// "LogInWithGooglePlayGamesButton", "LogInWithGameCenterButton",
// "BackButton"), "RecoveryEmailStep" ("RecoveryEmailInputField",
// "ResetPasswordOkButton", "BackButton"), "RecoveryCodeStep"
// ("RecoveryCodeInputField", "RecoveryCodeOkButton", "BackButton") and
// "NewPasswordStep" ("NewPasswordInputField", "RepeatNewPasswordInputField",
// "NewPasswordOkButton"). The server-status page shows
// "ServerMaintenanceHeaderText", "ServerMaintenanceSubHeaderText", the lines
// of "ServerMaintenanceContentContainer" (made from its inactive child
// "ServerMaintenanceContentTemplate") and "LoginButton", "CancelButton",
// "GoToStoreButton".
//
// The builder binds the fields' and buttons' events to the controller's
// operations: an e-mail field is checked when it is left, the other fields
// on every change.

#include <string>
#include <string_view>

#include "engine/scene/scene.h"

namespace game::screens::account::login {

// The app's page in the platform's app store, for the package identifier.
std::string StorePageAddress(std::string_view packageIdentifier);

void BuildLoginScene(engine::Scene& scene, std::string_view packageIdentifier);

}  // namespace game::screens::account::login

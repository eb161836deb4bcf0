#pragma once
// The settings popup's scene (SETTINGS). Under the root "Root" (the canvas,
// the scene root, which keeps the screen beneath shown, and the three
// controllers) the page container "PageRoot" holds:
//   "MainPage" (0): "ProfileEmblem", "AccountNameText", "IdText",
//     "RegistrationAlert" (opens the registration page), "LogoutButton"
//     (the account group: "AccountButtonSubInfoText", "LogOutButton",
//     "DeleteAccountButton", "PromoCodeInputField", "RedeemPromoCodeButton"),
//     "ChangePasswordButton" (opens the change-password page),
//     "AddGooglePlayGamesButton", "AddGameCenterButton", "AddOAuthButton",
//     "AccessExternalInventoryButton", "LanguageButton", "SupportButton",
//     "CloseButton"; the inactive header templates "LogoutHeader" and
//     "DeleteAccountHeader";
//   "LanguagePage" (1): one language button per offered language
//     ("EnglishButton", ...), each going back a page and reloading the
//     settings after the change, and "BackButton";
//   "RegisterWithEmailPage" (2): "FirstNameInputField", "LastNameInputField",
//     "EmailAddressInputField", "PasswordInputField",
//     "RepeatPasswordInputField", "SendButton", "BackButton";
//   "ChangePasswordPage" (3): "OldPasswordInputField",
//     "NewPasswordInputField", "RepeatNewPasswordInputField",
//     "ConfirmButton", "BackButton".
//
// The names and the e-mail field are checked while typed and when left,
// the password fields on every change.

#include <string>

#include "engine/scene/scene.h"

namespace game::screens::account::settings {

struct SettingsSceneSettings {
    // The support mail's address.
    std::string supportAddress;
    // The app's version, written into the support mail.
    std::string appVersion;
};

inline constexpr int SETTINGS_MAIN_PAGE = 0;
inline constexpr int SETTINGS_LANGUAGE_PAGE = 1;
inline constexpr int SETTINGS_REGISTER_PAGE = 2;
inline constexpr int SETTINGS_CHANGE_PASSWORD_PAGE = 3;

void BuildSettingsScene(engine::Scene& scene, SettingsSceneSettings settings);

}  // namespace game::screens::account::settings

#pragma once
// SettingsDataController: the settings popup's controller. It shows which
// sign-in methods the game account has (e-mail, the platform's game
// services, the account platform Talvik) and offers linking further ones,
// logging out, deleting the account, redeeming a promo code, the Talvik
// inventory page, the support mail and the interface language. The e-mail
// registration and the change of password are pages of the same screen,
// with controllers of their own.
//
// Nothing is kept: every load and every linking action reads the sign-in
// methods again. Signed out, only the language and the support mail remain.
// One logout subscription per screen: a repeated load replaces it.
//
// On this desktop client the game-services link shows only where the login
// manager reports game services, and the Game Center link never.
//
// No promo code or token reaches a log line. Main thread only.

#include <string>
#include <string_view>

#include "engine/device/device_info.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::toolkit::input_field {
class InputFieldValidator;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::screens::account::settings {

class SettingsDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* SUPPORT_SUBJECT = "ZBM Support";
    static constexpr const char* INVENTORY_PAGE = "/inventory";

    // The scene's settings.
    engine::Handle<engine::SceneObject> changePasswordButton;
    engine::Handle<engine::SceneObject> logoutButton;
    engine::Handle<engine::SceneObject> addGameCenterButton;
    engine::Handle<engine::SceneObject> addGooglePlayGamesButton;
    engine::Handle<engine::SceneObject> addOAuthButton;
    engine::Handle<engine::SceneObject> accessExternalInventoryButton;
    engine::Handle<engine::SceneObject> registrationAlert;
    // Templates of the confirmation popups' headers.
    engine::Handle<engine::SceneObject> deleteAccountHeader;
    engine::Handle<engine::SceneObject> logoutHeader;
    engine::Handle<toolkit::input_field::InputFieldValidator> promoCodeInputField;
    engine::Handle<engine::TextLabel> accountButtonSubInfoText;
    engine::Handle<engine::TextLabel> accountNameText;
    engine::Handle<engine::TextLabel> idText;
    engine::Handle<views::team::TeamEmblem> profileEmblem;
    // Application settings: the support mail's address and the app's version.
    std::string supportAddress;
    std::string appVersion;

    // The operations the scene's controls are bound to.
    void CheckForRegistrations();
    void LogOut();
    void ConnectGameCenterClicked();
    void ConnectGooglePlayGamesClicked();
    void ConnectOAuthAccount();
    void AttemptRedeemPromoCode();
    void DeleteAccount();
    void OpenEmail();
    void OpenExternalInventory();
    void SetLanguage(engine::SystemLanguage newLanguage);
    void LanguageSetEnglish() { SetLanguage(engine::SystemLanguage::ENGLISH); }
    void LanguageSetSpanish() { SetLanguage(engine::SystemLanguage::SPANISH); }
    void LanguageSetFrench() { SetLanguage(engine::SystemLanguage::FRENCH); }
    void LanguageSetGerman() { SetLanguage(engine::SystemLanguage::GERMAN); }
    void LanguageSetItalian() { SetLanguage(engine::SystemLanguage::ITALIAN); }
    void LanguageSetSwedish() { SetLanguage(engine::SystemLanguage::SWEDISH); }
    void LanguageSetNorwegian() { SetLanguage(engine::SystemLanguage::NORWEGIAN); }
    void LanguageSetDanish() { SetLanguage(engine::SystemLanguage::DANISH); }

    // Form encoding of the text in UTF-8 (a space as "+"), then every "+"
    // as "%20"; a plus sign of the text stays "%2B".
    static std::string MyEscapeURL(std::string_view url);
    // The support mail's body before escaping; without the team-id line
    // when `teamId` is empty.
    static std::string SupportMailBody(const std::string& teamId, const std::string& operatingSystem,
                                       const std::string& appVersion);

protected:
    void LoadContent() override;
    void OnDestroyed() override;

private:
    void RefreshChangePasswordButton();
    void RegistrationNeeded(bool needsRegistration);
    void SendSupportMail(const std::string& teamId);
};

}  // namespace game::screens::account::settings

/*
 * Turns the answers of account requests into the buttons, texts and popups of the settings screen.
 * LoadContent, when signed in, subscribes to the logout event and runs CheckForRegistrations,
 * which reads the sign-in methods as one group and hands the result to RegistrationNeeded. The
 * linking operations end in that same check, so the buttons follow the service's answer and not a
 * local guess. An answer may come after the screen has gone, so callbacks that touch the
 * controller hold a handle and look it up again. Logout and deletion wait for a confirmation
 * popup, and the support mail asks for the user id first.
 */
#include "game/screens/account/settings/settings_data_controller.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "client_data/account/requests/account_requests.h"
#include "client_data/rewards/records/reward_content_data_container.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/logging/logger.h"
#include "engine/device/link_opener.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/services/login/login_manager.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/team/jersey/team_emblem.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::account::settings {
namespace {

using client_data::account::AccountRequests;
using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::requests::RewardRequests;
using client_data::team::requests::TeamInfoRequests;
using client_data::user::UserRequests;
using common::logging::Logger;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::login::LoginManager;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using toolkit::input_field::InputFieldValidator;

// The first of the five closing newlines ends the ruled line; the other four leave blank lines for
// the user's text above the details that SupportMailBody appends.
constexpr const char* kBodyStart =
    "Describe your issue:\n\nPlease describe your issue below the line. Include as much information as you are "
    "comfortable sharing with our developers.\n-------------------------\n\n\n\n\n";

// A handle that gives no object is skipped, so one missing button does not stop the updates that
// follow it.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

using game::toolkit::basics::SetText;

}  // namespace

// Can run again on the same controller, so its steps must bear repetition. The first refresh goes
// by the login state alone; the answers to CheckForRegistrations later narrow it to accounts with
// an e-mail address.
void SettingsDataController::LoadContent() {
    RefreshChangePasswordButton();
    if (LoginManager::IsLoggedIn()) {
        SetText(accountButtonSubInfoText,
                platform::text::Format("{0}, {1}, {2}", LocalizationManager::Term("misc/logout"),
                                       LocalizationManager::Term("general/password"),
                                       LocalizationManager::Term("settings/delete_account")));
        if (const auto events = EventManager::Instance()) {
            // The event runs a handler once per subscription: one is enough.
            const auto handler = Handler<>::Of(*this, &SettingsDataController::RefreshChangePasswordButton);
            // A handler built from the same object and method matches the one an earlier load
            // subscribed, so removing it first keeps the count at one however often the popup
            // opens.
            events->OnLogOut.Unsubscribe(handler);
            events->OnLogOut.Subscribe(handler);
        }
        CheckForRegistrations();
        return;
    }
    // These six and the change-password button, hidden by the refresh above, are all the account
    // controls set by CheckForRegistrations. No request is sent on this path.
    for (const auto* object : {&logoutButton, &addGameCenterButton, &addGooglePlayGamesButton, &registrationAlert,
                               &addOAuthButton, &accessExternalInventoryButton}) {
        SetShown(*object, false);
    }
}

// The handler was not stored: one made from the same object and method stands for the subscription
// that LoadContent made.
void SettingsDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &SettingsDataController::RefreshChangePasswordButton));
    }
}

void SettingsDataController::RefreshChangePasswordButton() {
    SetShown(changePasswordButton, LoginManager::IsLoggedIn());
}

// The callback's parameters follow the order of the AddRequest calls: e-mail, game-services flag,
// identifier. Change one side only together with the other. If the group fails, the callback does
// not run and the buttons keep their look.
void SettingsDataController::CheckForRegistrations() {
    const auto group = ActiveRequestGroup();
    // NotFound is tolerated in all three reads, because an account may simply lack that sign-in
    // method and this must not fail the whole group.
    group->AddRequest(&AccountRequests::RequestGetMyEmail, {RequestStatusCode::NotFound});
    group->AddRequest(&AccountRequests::RequestHasGooglePlayServicesConnected, {RequestStatusCode::NotFound});
    group->AddRequest(&AccountRequests::RequestOAuthIdentifier, {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = engine::Handle<SettingsDataController>(*this)](
                                    std::string email, bool connected, std::string identifier) {
        SettingsDataController* live = self.Get();
        if (live == nullptr) return;
        // An address or connected game services is enough; an identifier alone is not. With no
        // address, services connected and no identifier, the logout and account-platform link
        // buttons show while change password stays hidden.
        const bool registered = connected || !email.empty();
        SetShown(live->changePasswordButton, !email.empty());
        live->RegistrationNeeded(!registered);
        // An account with neither method gets the registration alert instead of this link, hence
        // the test for an address.
        SetShown(live->addGooglePlayGamesButton, LoginManager::HasGameServices() && !email.empty() && !connected);
        SetShown(live->addGameCenterButton, false);
        // At most one of these two shows: both need a registered account, and the identifier being
        // empty or not picks between linking and the inventory.
        SetShown(live->addOAuthButton, registered && identifier.empty());
        SetShown(live->accessExternalInventoryButton, registered && !identifier.empty());
        SetText(live->idText, "ID: " + identifier);
    });
}

// The alert and the logout button exclude each other. The emblem and the team name are asked for
// on each call, so a check that succeeds leads to two further requests.
void SettingsDataController::RegistrationNeeded(bool needsRegistration) {
    SetShown(registrationAlert, needsRegistration);
    SetShown(logoutButton, !needsRegistration);
    if (const auto requests = shell::generic_requests::GenericRequestManager::Instance()) {
        // The callback copies the emblem's handle and so depends on the emblem being alive, not on
        // this controller.
        requests->RequestGetTeamEmblem(
            [emblem = profileEmblem](const shell::generic_requests::GenericRequestManager::TeamEmblemDataContainer& data) {
                if (views::team::TeamEmblem* live = emblem.Get()) live->ApplyEmblem(data);
            });
    }
    DataRequest(
        &TeamInfoRequests::RequestGetTeamName,
        [self = engine::Handle<SettingsDataController>(*this)](std::optional<std::string> name) {
            if (SettingsDataController* live = self.Get()) SetText(live->accountNameText, name.value_or(""));
        },
        {});
}

// ---- linking ---------------------------------------------------------------

void SettingsDataController::ConnectGameCenterClicked() {
    const auto login = LoginManager::Instance();
    if (!login) return;
    // The status is not examined: after success and failure alike the methods are read again, and
    // the answer decides what the buttons offer.
    login->AttemptAddGameCenterToAccount([self = engine::Handle<SettingsDataController>(*this)](RequestStatus) {
        if (SettingsDataController* live = self.Get()) live->CheckForRegistrations();
    });
}

void SettingsDataController::ConnectGooglePlayGamesClicked() {
    const auto login = LoginManager::Instance();
    if (!login) return;
    login->AttemptAddGooglePlayGamesToAccount([self = engine::Handle<SettingsDataController>(*this)](RequestStatus) {
        if (SettingsDataController* live = self.Get()) live->CheckForRegistrations();
    });
}

// A chain in which each step starts the next: sign in at the account platform, send the access
// token to be linked, read the methods again. A failed sign-in ends it before anything is sent.
void SettingsDataController::ConnectOAuthAccount() {
    const auto oauth = services::oauth::OAuthManager::Instance();
    if (!oauth) {
        Logger::LogWarning("Settings - No account-platform sign-in to link with");
        return;
    }
    oauth->Authenticate(
        [self = engine::Handle<SettingsDataController>(*this)](const services::oauth::AuthenticationResult& result) {
            SettingsDataController* live = self.Get();
            // The manager has logged a failed sign-in.
            if (live == nullptr || !result.Succeeded()) return;
            // The success check above must come first, because the token is read through the
            // result's response.
            live->DataRequest(
                &AccountRequests::RequestLinkOAuthIdentifier,
                [self] {
                    if (SettingsDataController* again = self.Get()) again->CheckForRegistrations();
                },
                {}, result.response->AccessToken);
        },
        false);
}

// INVENTORY_PAGE brings its own leading slash, so the configured game path is expected to end
// without one.
void SettingsDataController::OpenExternalInventory() {
    const std::string gamePath = services::oauth::OAuthManager::GAME_PATH();
    if (gamePath.empty()) {
        Logger::LogWarning("Settings - No account-platform address is set");
        return;
    }
    engine::CurrentLinkOpener()->OpenUrl(gamePath + INVENTORY_PAGE);
}

// ---- leaving the account ------------------------------------------------------

void SettingsDataController::LogOut() {
    const auto popups = GenericPopupDialogManager::Instance();
    if (!popups) return;
    // The session stays as it is until the user confirms. The confirm action captures nothing and
    // so works even if this screen has gone by then.
    popups->OpenSettingsHeaderPopup(
        "misc/logout", "misc/logout", logoutHeader, "", [] { AccountRequests::RequestLogout(false, false); },
        toolkit::color::ColorDefinitions::GenericPopupConfirmGradient);
}

void SettingsDataController::DeleteAccount() {
    const auto popups = GenericPopupDialogManager::Instance();
    if (!popups) return;
    popups->OpenSettingsHeaderPopup(
        "settings/popup/account_deletion", "settings/delete_account", deleteAccountHeader,
        "settings/popup/account_deletion_info",
        [self = engine::Handle<SettingsDataController>(*this)] {
            SettingsDataController* live = self.Get();
            if (live == nullptr) return;
            live->UnhandledDataRequest(&AccountRequests::RequestUserDeleteAccounts, [](RequestStatus status) {
                if (status.IsSuccess()) {
                    // The second flag differs from LogOut: this forced logout leaves the saved
                    // login token in place.
                    AccountRequests::RequestLogout(false, true);
                    return;
                }
                if (const auto errors = GenericPopupDialogManager::Instance()) {
                    errors->OpenErrorPopup(GenericPopupDialogManager::DEFAULT_ERROR_TITLE, "");
                }
            });
        },
        toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
}

// ---- the promo code -------------------------------------------------------------

void SettingsDataController::AttemptRedeemPromoCode() {
    InputFieldValidator* field = promoCodeInputField.Get();
    if (field == nullptr) return;
    // The code is read now, as the last argument, so typing while the request runs does not change
    // what is redeemed.
    UnhandledDataRequest(
        &RewardRequests::RequestRedeemPromoCode,
        [self = engine::Handle<SettingsDataController>(*this)](RequestStatus status,
                                                                RewardContentDataContainer content) {
            const auto popups = GenericPopupDialogManager::Instance();
            if (status.IsFail()) {
                if (popups) popups->OpenErrorPopup("misc/redeem_code/code_invalid", "");
                return;
            }
            // Emptying the field needs a live screen; the reward popup below does not and opens
            // either way.
            if (SettingsDataController* live = self.Get()) {
                if (InputFieldValidator* input = live->promoCodeInputField.Get()) {
                    input->SetText("");
                    if (auto* defaultText = input->Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()) {
                        defaultText->OnInputFieldDeselected("");
                    }
                }
            }
            if (!popups) return;
            // The popup names the lower end of the pack's coin range. An amount of 0 still opens
            // it.
            const std::int64_t coins = content.Pack().Coins().Min;
            popups->OpenGenericCoinHeaderPopup(
                "misc/redeem_code/code_valid",
                LocalizationManager::Term("misc/redeem_code/rewards_added") + "\n" +
                    shell::text::StringUtilities::GetCurrencyString(
                        shell::text::StringUtilities::GameCurrencyType::COIN, coins),
                {});
        },
        field->Text());
}

// ---- the support mail ---------------------------------------------------------------

std::string SettingsDataController::MyEscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string formEncoded;
    for (const char c : url) {
        // Where char is signed, a byte from 0x80 up would be negative, and the shift below would
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.') {
            formEncoded += c;
        } else if (byte == ' ') {
            formEncoded += '+';
        } else {
            // High half first: a comma is 0x2C, so digits 2 and C give "%2C".
            formEncoded += '%';
            formEncoded += kHex[byte >> 4];
            formEncoded += kHex[byte & 0x0F];
        }
    }
    // The mail composer reads "+" as itself: every space becomes "%20".
    std::string escaped;
    // A plus of the text is already "%2B" here, so a "+" can only stand for a space: "a+b c"
    // passes through "a%2Bb+c" to "a%2Bb%20c".
    for (const char c : formEncoded) {
        if (c == '+') {
            escaped += "%20";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string SettingsDataController::SupportMailBody(const std::string& teamId, const std::string& operatingSystem,
                                                    const std::string& appVersion) {
    std::string body = kBodyStart;
    if (!teamId.empty()) body += "Team ID: " + teamId + "\n";
    // Unlike the team id, an empty system name or version keeps its label.
    body += "OS: " + operatingSystem + "\nGame Version: " + appVersion;
    return body;
}

void SettingsDataController::OpenEmail() {
    // A failed request or a missing id becomes an empty string, so the mail opens in either case
    // and also serves a user who is signed out.
    UnhandledDataRequest(&UserRequests::RequestGetMyUserID,
                         [self = engine::Handle<SettingsDataController>(*this)](RequestStatus status,
                                                                                 std::optional<std::string> id) {
                             SettingsDataController* live = self.Get();
                             if (live == nullptr) return;
                             live->SendSupportMail(status.IsSuccess() ? id.value_or("") : std::string());
                         });
}

void SettingsDataController::SendSupportMail(const std::string& teamId) {
    const auto device = engine::DeviceInfo::Current();
    const std::string body = SupportMailBody(teamId, device ? device->OperatingSystem() : std::string(), appVersion);
    // Subject and body are escaped one by one before joining. Escaping the finished link would
    // also encode the "?", "&" and "=" that separate its parts.
    engine::CurrentLinkOpener()->OpenUrl("mailto:" + supportAddress + "?subject=" + MyEscapeURL(SUPPORT_SUBJECT) +
                                         "&body=" + MyEscapeURL(body));
}

// ---- the language --------------------------------------------------------------------

void SettingsDataController::SetLanguage(engine::SystemLanguage newLanguage) {
    if (const auto localization = LocalizationManager::Instance()) localization->SetLanguage(newLanguage);
}

}  // namespace game::screens::account::settings

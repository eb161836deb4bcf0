/*
 * Runs the login screen: it picks a page from the server status, checks input as it is edited, and
 * turns a successful sign-in into a transition through the loader. Loading, regaining focus and
 * each successful status refresh meet in HandleServerStatus, which either opens the server-status
 * page or goes on to the saved sign-in. The e-mail and password checks each leave a flag, and
 * AttemptLogin needs both. Password recovery walks through the login steps, reusing the e-mail and
 * code fields of earlier steps, so those must keep their texts until the end. Answers arrive
 * later, so callbacks reach the controller through a handle and do nothing once it is gone.
 */
#include "game/screens/account/login/login_data_controller.h"

#include <memory>
#include <utility>
#include <vector>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/maintenance/maintenance_requests.h"
#include "common/logging/logger.h"
#include "engine/device/link_opener.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "platform/text/utf.h"

namespace game::screens::account::login {
namespace {

using client_data::account::AccountRequests;
using client_data::account::ConfigRequests;
using client_data::maintenance::MaintenanceRequests;
using client_data::maintenance::ServerMaintenanceInfoDataContainer;
using common::logging::Logger;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::login::LoginManager;
using services::network::NetworkManager;
using services::network::ServerStatus;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericPopupSettings;
using shell::scenes::TransitionManager;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldDefaultText;
using toolkit::input_field::InputFieldValidator;

// A handle that gives null is skipped, so callers can switch buttons without checking that the
// scene has them.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

// A missing field reads as empty text, which then fails HasMinimumLength instead of needing a
// check of its own.
std::string TextOf(const engine::Handle<InputFieldValidator>& field) {
    const InputFieldValidator* live = field.Get();
    return live != nullptr ? live->Text() : std::string();
}

// Whether the field's text has at least the login page's minimum length, in
// UTF-16 code units as the fields count.
bool HasMinimumLength(const engine::Handle<InputFieldValidator>& field) {
    return platform::text::Utf16Length(TextOf(field)) >= LoginDataController::MINIMUM_LOGIN_TEXT_LENGTH;
}

// Without a transition manager the screen stays where it is and only the log tells; the context is
// dropped.
void TransitionTo(SceneType sceneType, std::shared_ptr<DataContext> context = nullptr) {
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->TransitionToScene(sceneType, std::move(context));
    } else {
        Logger::LogError("Login - No transition manager to open {0}", framework::core::scene_type::SceneName(sceneType));
    }
}

// The central status policy; without a network manager only a success passes.
bool HandleRequestStatus(const RequestStatus& status, const std::vector<RequestStatusCode>& exceptions = {}) {
    // Codes in `exceptions` are ones the caller deals with itself: they can come back as passing,
    // so a true result is not yet a success. The callers test for those codes before they go on.
    if (const auto network = NetworkManager::Instance()) return network->HandleRequestStatus(status, exceptions);
    return status.IsSuccess();
}

// Runs the field's deselection handler by hand with the current text, since resetting the layout
// does not itself move the focus.
void ShowDefaultText(const engine::Handle<InputFieldValidator>& field) {
    InputFieldValidator* live = field.Get();
    if (live == nullptr) return;
    if (auto* defaultText = live->Object().GetComponent<InputFieldDefaultText>()) {
        defaultText->OnInputFieldDeselected(live->Text());
    }
}

// GoToPage animates the change. Loading and logging out use SetPage instead, so that the screen
// doesn't visibly slide back to its first page.
void AnimatePage(const engine::Handle<shell::pages::ContentPageRoot>& pages, int index) {
    if (shell::pages::ContentPageRoot* live = pages.Get()) live->GoToPage(index);
}

}  // namespace

// The log-out subscription lasts from waking to destruction, while the focus subscription follows
// SceneEnabled and SceneDisabled. A log-out therefore resets this screen even while its scene is
// disabled.
void LoginDataController::OnWake() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &LoginDataController::OnLogOut));
    }
    // The pool needs both the template and the container. If either is missing it stays undefined,
    // which is why each use asks IsDefined first.
    if (serverMaintenanceContentTemplate && serverMaintenanceContentContainer) {
        serverMaintenanceContentObjectPool_ = toolkit::pools::ObjectPool(serverMaintenanceContentTemplate.Get(),
                                                                         serverMaintenanceContentContainer.Get());
    }
}

void LoginDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &LoginDataController::OnLogOut));
        // Normally SceneDisabled has removed this one already; removing it here as well covers
        // destruction without that call, so that no handler is left pointing at a destroyed
        // controller.
        events->OnSuccessfullFocus.Unsubscribe(Handler<>::Of(*this, &LoginDataController::OnAppFocus));
    }
}

void LoginDataController::LoadContent() {
    SetShown(logInWithGameCenterButton, false);
    // Where the platform has no game services their sign-in could only fail.
    SetShown(logInWithGooglePlayGamesButton, LoginManager::HasGameServices());
    ResetLayout();
    // This sets the step inside the login page, not the outer page, so a recovery left halfway
    // starts again at e-mail and password.
    if (shell::pages::ContentPageRoot* steps = loginContentPageRoot.Get()) steps->SetPage(0);
    bool retryLoginOnLoaded = false;
    if (const DataContextPtr& context = DataContext()) {
        context->TryGet(DataContextIdentifiers::Login::RETRY_LOGIN_ON_LOADED(), retryLoginOnLoaded, false);
    }
    // The context's wish to retry goes through the status check rather than straight to
    // RetryLogin, so maintenance or a required new version takes precedence over the saved
    // sign-in.
    HandleServerStatus(retryLoginOnLoaded);
}

void LoginDataController::TransitionedTo() {
    services::analytics::AnalyticsManager::LogEvent(AnalyticsIdentifiers::StartScreen::VIEWED_START_SCREEN());
}

void LoginDataController::SceneEnabled() {
    if (const auto events = EventManager::Instance()) {
        // Subscribed only while the scene is enabled, since OnAppFocus retries the saved sign-in
        // and could otherwise start a transition from behind another scene.
        events->OnSuccessfullFocus.Subscribe(Handler<>::Of(*this, &LoginDataController::OnAppFocus));
    }
}

void LoginDataController::SceneDisabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnSuccessfullFocus.Unsubscribe(Handler<>::Of(*this, &LoginDataController::OnAppFocus));
    }
}

void LoginDataController::OnUpdate() {
    // With the status at DEFAULT there is nothing to wait for, so no time is counted and no
    // request is sent.
    if (NetworkManager::CurrentServerStatus() == ServerStatus::DEFAULT) return;
    retryTimer_ += static_cast<float>(Loop().FrameTime().TotalSeconds());
    // RefreshServerStatus sets the timer back to zero at once, so one request goes out per period
    // rather than one per frame while an answer is pending. Passing true lets the player continue
    // to the saved sign-in as soon as the status returns to DEFAULT.
    if (retryTimer_ > SERVER_MAINTENANCE_RETRY_TIME) RefreshServerStatus(true);
}

void LoginDataController::OnLogOut() {
    ResetLayout();
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetPage(START_PAGE);
}

// Acts on the status NetworkManager already holds, without requesting a new one; at DEFAULT this
// means another try with the saved token.
void LoginDataController::OnAppFocus() { HandleServerStatus(true); }

void LoginDataController::ResetLayout() {
    for (const auto* button : {&loginWithEmailOkButton, &resetPasswordOkButton, &recoveryCodeOkButton,
                               &newPasswordOkButton}) {
        SetShown(*button, false);
    }
    // Texts of the minimum length keep their flags: a reopened screen still
    // accepts what it was given.
    if (!HasMinimumLength(loginEmailInputField)) loginEmailValidated_ = false;
    if (!HasMinimumLength(passwordInputField)) loginPasswordValidated_ = false;
    for (const auto* field : {&loginEmailInputField, &passwordInputField, &recoveryEmailInputField,
                              &recoveryCodeInputField}) {
        ShowDefaultText(*field);
    }
}

void LoginDataController::HandleServerStatus(bool retryLoginWithToken) {
    // Restarting the count here also covers a status handled for another reason, such as focus: 40
    // seconds already counted are dropped and the next refresh is a full period away.
    retryTimer_ = 0.0F;
    switch (NetworkManager::CurrentServerStatus()) {
        case ServerStatus::NEW_VERSION:
            GoToNewVersion();
            return;
        case ServerStatus::MAINTENANCE:
            GoToMaintenance();
            return;
        default:
            break;
    }
    // Reached only when neither status page was opened, so the saved token isn't tried during
    // maintenance or on an outdated version. The empty callback is allowed; RetryLogin checks it
    // before calling.
    if (retryLoginWithToken) RetryLogin({});
}

void LoginDataController::RefreshServerStatus(bool retryLoginWithToken) {
    // Reset before the network manager is looked up. Otherwise a missing manager would leave the
    // timer above its limit and OnUpdate would come back here every frame.
    retryTimer_ = 0.0F;
    const auto network = NetworkManager::Instance();
    if (!network) return;
    network->RefreshServerStatus(
        [self = engine::Handle<LoginDataController>(*this), retryLoginWithToken](bool succeeded) {
            // A failed refresh changes neither page nor timer; while the status is not DEFAULT,
            // OnUpdate asks again after the next full period.
            if (LoginDataController* live = self.Get(); live != nullptr && succeeded) {
                live->HandleServerStatus(retryLoginWithToken);
            }
        });
}

void LoginDataController::RetryLogin(std::function<void(RequestStatus)> callback) {
    const auto login = LoginManager::Instance();
    if (!login) {
        // Without a login manager the callback runs before RetryLogin returns, so callers must not
        // count on it running later.
        if (callback) callback(RequestStatus::FAIL);
        return;
    }
    login->AttemptLoginWithSavedToken(
        [self = engine::Handle<LoginDataController>(*this), callback = std::move(callback)](RequestStatus status) {
            LoginDataController* live = self.Get();
            // The callback is dropped along with the controller, so it must not be the only place
            // where something outside this screen is released.
            if (live == nullptr) return;
            // On success the transition to the loader is started before the callback runs.
            // Callbacks therefore only have failures left to deal with, as the one in GoToLogin
            // does.
            if (status.IsSuccess()) live->SuccessfullLogin();
            if (callback) callback(status);
        });
}

void LoginDataController::SuccessfullLogin() {
    std::vector<SceneType> scenes;
    // Without a scene handling manager the list stays empty. The loader still gets its segment,
    // just with no scenes in it, and HOME remains the target.
    if (const auto handling = shell::scenes::SceneHandlingManager::Instance()) scenes = handling->PreloadedDataScenes;
    auto segments = std::make_shared<DataContextIdentifiers::Loader::LoaderSegments::element_type>();
    segments->push_back(std::make_shared<shell::loader::SceneDataLoaderSegment>(std::move(scenes)));
    // The type is written out in full because inside this class the plain name DataContext finds
    // the inherited accessor that LoadContent calls.
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), SceneType::HOME);
    context->Add(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), std::move(segments));
    TransitionTo(SceneType::LOADER, std::move(context));
}

// ---- navigation ----------------------------------------------------------

void LoginDataController::GoToStartScreen(bool force) {
    shell::pages::ContentPageRoot* pages = pageRoot.Get();
    if (pages == nullptr) return;
    // A player already on the login page stays there unless `force` is set; from the other pages
    // this leads to the start page either way.
    if (pages->CurrentPage() != LOGIN_PAGE || force) pages->GoToPage(START_PAGE);
}

void LoginDataController::GoToLogin(bool doubleCheckLogin) {
    // With a saved token and `doubleCheckLogin` set, the token is tried first and the login form
    // opens only if that fails. Without a token there is nothing to try, so the form opens at
    // once.
    if (!doubleCheckLogin || !LoginManager::LoginTokenExists()) {
        AnimatePage(pageRoot, LOGIN_PAGE);
        return;
    }
    RetryLogin([self = engine::Handle<LoginDataController>(*this)](RequestStatus status) {
        LoginDataController* live = self.Get();
        if (live == nullptr) return;
        // Passing false goes straight to the form; true would find the same token and try it
        // again, over and over. HttpUnauthorized is left out, so after that answer this callback
        // opens no page.
        if (!status.IsSuccess() && status.Code() != RequestStatusCode::HttpUnauthorized) live->GoToLogin(false);
    });
}

// ---- e-mail and password ---------------------------------------------------

void LoginDataController::ValidateEmail(InputFieldValidator& field, std::function<void(bool)> accepted) {
    UserValidation::ValidationSettings settings;
    settings.IsEmailCheck = true;
    const auto result = UserValidation::ValidateAndModifyUserInput(field.Text(), false, settings);
    // An empty address is settled here without a request, and `accepted` gets its answer before
    // ValidateEmail returns.
    if (result.state == UserValidation::UserInputValidation::EMPTY) {
        field.FieldUnvalidated(LocalizationManager::Term("error/content/fields_empty"));
        accepted(false);
        return;
    }
    // Only the pattern's own verdict rejects an address: a failed check lets it through.
    UnhandledDataRequest(
        &ConfigRequests::RequestRegexValidateEmail,
        [field = engine::Handle<InputFieldValidator>(field), accepted = std::move(accepted)](RequestStatus status) {
            InputFieldValidator* live = field.Get();
            // If the field is gone, `accepted` isn't called at all. Otherwise it runs exactly once
            // per check, with false for a RegexViolation and true for any other status, including
            // a failed connection.
            if (live == nullptr) return;
            if (status.Code() == RequestStatusCode::RegexViolation) {
                live->FieldUnvalidated(LocalizationManager::Term("error/content/invalid_email"));
                accepted(false);
                return;
            }
            live->FieldValidated();
            accepted(true);
        },
        field.Text());
}

void LoginDataController::EmailWasEditedLogin() {
    InputFieldValidator* field = loginEmailInputField.Get();
    if (field == nullptr) return;
    ValidateEmail(*field, [self = engine::Handle<LoginDataController>(*this)](bool valid) {
        LoginDataController* live = self.Get();
        if (live == nullptr) return;
        // Both edit handlers store their own flag and then combine it with the other's, so the
        // button appears whichever field is completed last.
        live->loginEmailValidated_ = valid;
        SetShown(live->loginWithEmailOkButton, valid && live->loginPasswordValidated_);
    });
}

void LoginDataController::PasswordWasEditedLogin() {
    // Only the length is checked, with no request: "ab" passes with 2 units and "a" does not.
    // Whether the password is right is decided by the sign-in.
    loginPasswordValidated_ = HasMinimumLength(passwordInputField);
    SetShown(loginWithEmailOkButton, loginPasswordValidated_ && loginEmailValidated_);
}

void LoginDataController::AttemptLogin() {
    // The two checks are separate and the return comes after both, so with two bad fields both
    // shake rather than only the first.
    if (!loginEmailValidated_) {
        if (InputFieldValidator* field = loginEmailInputField.Get()) field->ErrorShake();
    }
    if (!loginPasswordValidated_) {
        if (InputFieldValidator* field = passwordInputField.Get()) field->ErrorShake();
    }
    if (!loginEmailValidated_ || !loginPasswordValidated_) return;
    const auto login = LoginManager::Instance();
    if (!login) return;
    login->AttemptLogin(TextOf(loginEmailInputField), TextOf(passwordInputField),
                        [self = engine::Handle<LoginDataController>(*this)](RequestStatus status) {
                            LoginDataController* live = self.Get();
                            if (live == nullptr) return;
                            if (!HandleRequestStatus(status, {RequestStatusCode::NotFound,
                                                              RequestStatusCode::HttpForbidden})) {
                                // A failure the policy did not pass may come from the server's
                                // state, so the status is refreshed and can open the maintenance
                                // page. False keeps this from also trying a saved token just after
                                // a failed sign-in.
                                live->RefreshServerStatus(false);
                                return;
                            }
                            // These two codes passed the policy only as exceptions and must be
                            // caught before SuccessfullLogin, which would otherwise open the
                            // loader for a rejected sign-in. Both give the same popup, so it
                            // doesn't tell whether the e-mail or the password was wrong.
                            if (status.Code() == RequestStatusCode::NotFound ||
                                status.Code() == RequestStatusCode::HttpForbidden) {
                                live->OpenLoginFailedPopup();
                                return;
                            }
                            live->SuccessfullLogin();
                        });
}

void LoginDataController::OpenLoginFailedPopup() {
    if (const auto popups = GenericPopupDialogManager::Instance()) {
        popups->OpenErrorPopup("error/header/login_failed", "error/content/unable_to_login");
    }
}

// ---- password recovery -----------------------------------------------------

void LoginDataController::EmailWasEditedRecoverLostPassword() {
    // Hidden before the check starts and shown again only by a positive answer, so the button
    // isn't offered while an edited address is still being checked.
    SetShown(resetPasswordOkButton, false);
    InputFieldValidator* field = recoveryEmailInputField.Get();
    if (field == nullptr) return;
    ValidateEmail(*field, [self = engine::Handle<LoginDataController>(*this)](bool valid) {
        if (LoginDataController* live = self.Get()) SetShown(live->resetPasswordOkButton, valid);
    });
}

void LoginDataController::TrySendRecoveryEmail() {
    DataRequest(
        &AccountRequests::RequestResetPassword,
        [self = engine::Handle<LoginDataController>(*this)] {
            if (LoginDataController* live = self.Get()) live->StepForward();
        },
        {}, TextOf(recoveryEmailInputField));
}

void LoginDataController::RecoveryCodeWasEdited() {
    // The length only decides whether the code may be sent; TryResetPassword finds out whether it
    // is valid.
    SetShown(recoveryCodeOkButton, HasMinimumLength(recoveryCodeInputField));
}

// Tests the mailed code by signing in with it as the password. Success leads to the new-password
// step instead of the loader, and the code stays in its field because TrySetNewPassword sends it
// as the current password.
void LoginDataController::TryResetPassword() {
    const auto login = LoginManager::Instance();
    if (!login) return;
    login->AttemptLogin(TextOf(recoveryEmailInputField), TextOf(recoveryCodeInputField),
                        [self = engine::Handle<LoginDataController>(*this)](RequestStatus status) {
                            LoginDataController* live = self.Get();
                            if (live == nullptr) return;
                            if (!HandleRequestStatus(status, {RequestStatusCode::HttpForbidden,
                                                              RequestStatusCode::NotFound})) {
                                return;
                            }
                            if (status.Code() == RequestStatusCode::HttpForbidden ||
                                status.Code() == RequestStatusCode::NotFound) {
                                // Both codes are treated as a wrong recovery code and shown at the
                                // field instead of in the login-failed popup. The button stays
                                // hidden until the code is edited again, which brings back the
                                // length check.
                                if (InputFieldValidator* field = live->recoveryCodeInputField.Get()) {
                                    field->FieldUnvalidated(LocalizationManager::Term("error/header/invalid_code"));
                                }
                                SetShown(live->recoveryCodeOkButton, false);
                                return;
                            }
                            live->StepForward();
                        });
}

void LoginDataController::PasswordWasEditedChangePassword() {
    InputFieldValidator* password = newPasswordInputField.Get();
    InputFieldValidator* repeat = repeatNewPasswordInputField.Get();
    // Validation compares a pair, so with either field missing the button is left as it is.
    if (password == nullptr || repeat == nullptr) return;
    SetShown(newPasswordOkButton, UserValidation::ValidatePasswordFields(*password, *repeat));
}

// Either edit can make or break the match, so both fields run the same check on the pair.
void LoginDataController::PasswordRepeatWasEditedChangePassword() { PasswordWasEditedChangePassword(); }

void LoginDataController::TrySetNewPassword() {
    InputFieldValidator* password = newPasswordInputField.Get();
    InputFieldValidator* repeat = repeatNewPasswordInputField.Get();
    // The fields are validated again on sending, whatever the button showed. The null tests must
    // come first, since the last operand dereferences both pointers.
    if (password == nullptr || repeat == nullptr || !UserValidation::ValidatePasswordFields(*password, *repeat)) {
        return;
    }
    DataRequest(
        &AccountRequests::RequestChangePassword,
        [self = engine::Handle<LoginDataController>(*this)] {
            // No further sign-in is needed: TryResetPassword already signed in with the recovery
            // code, so the changed password leads straight to the loader.
            if (LoginDataController* live = self.Get()) live->SuccessfullLogin();
        },
        {}, TextOf(recoveryCodeInputField), password->Text());
}

void LoginDataController::StepForward() {
    // The step is relative to the current one, so the order of the pages in the scene is the order
    // of the recovery: from the recovery e-mail (1) this goes to the code (2).
    if (shell::pages::ContentPageRoot* steps = loginContentPageRoot.Get()) steps->GoToPage(steps->CurrentPage() + 1);
}

// ---- the platform's game services --------------------------------------------

void LoginDataController::LoginWithGooglePlayGamesClicked() {
    if (const auto login = LoginManager::Instance()) {
        login->AttemptLoginWithGooglePlayGames([self = engine::Handle<LoginDataController>(*this)](RequestStatus status) {
            if (LoginDataController* live = self.Get()) live->FinishPlatformLogin(status);
        });
    }
}

void LoginDataController::LoginWithGameCenterClicked() {
    if (const auto login = LoginManager::Instance()) {
        login->AttemptLoginWithGameCenter([self = engine::Handle<LoginDataController>(*this)](RequestStatus status) {
            if (LoginDataController* live = self.Get()) live->FinishPlatformLogin(status);
        });
    }
}

void LoginDataController::FinishPlatformLogin(const RequestStatus& status) {
    // Only NotFound is excepted here. HttpForbidden, which AttemptLogin answers with its own
    // popup, is left to the central policy like the other failures.
    if (!HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
    if (status.Code() == RequestStatusCode::NotFound) {
        OpenLoginFailedPopup();
        return;
    }
    SuccessfullLogin();
}

// ---- creating a club ----------------------------------------------------------

void LoginDataController::CheckLoginAndGotoRegistration() {
    if (!LoginManager::LoginTokenExists()) {
        GoToRegistration();
        return;
    }
    const auto popups = GenericPopupDialogManager::Instance();
    // Without a popup manager nothing happens. Going on to registration would erase the saved
    // sign-in without the player having confirmed it.
    if (!popups) return;
    GenericPopupSettings settings;
    settings.Top.Gradient = toolkit::color::ColorDefinitions::GenericPopupErrorGradient;
    // Cancelling only closes the popup, so the saved sign-in is kept.
    settings.Buttons.push_back({"general/cancel", {}, [] {
                                    if (const auto transitions = TransitionManager::Instance()) {
                                        transitions->ClosePopup();
                                    }
                                }});
    settings.Buttons.push_back({"onboarding/create_club", {}, [self = engine::Handle<LoginDataController>(*this)] {
                                    if (LoginDataController* live = self.Get()) live->GoToRegistration();
                                }});
    popups->OpenGenericPopupWithCustomSettings("error/header/account_detected", "error/content/registration_overwrite",
                                               std::move(settings), shell::popups::GenericTransitionOption::DEFAULT);
}

// Asks nothing before clearing the saved sign-in; the question belongs to
// CheckLoginAndGotoRegistration, so a control that should warn the player must be bound to that
// one.
void LoginDataController::GoToRegistration() {
    // The saved refresh token goes with the rest of the saved sign-in.
    LoginManager::ClearLoginData();
    TransitionTo(SceneType::REGISTRATION);
}

// ---- the server-status page ------------------------------------------------------

void LoginDataController::SetHeader(const std::string& term) {
    // The header is a localisation key and is translated here, while the title and lines of the
    // maintenance information are shown as the server sent them.
    if (engine::TextLabel* header = serverMaintenanceHeaderText.Get()) header->SetText(LocalizationManager::Term(term));
}

void LoginDataController::ShowMaintenanceInfo(const std::string& header, bool resetOnAnswer) {
    // The header is set at once, so the page has a fitting heading while the rest is on its way or
    // if the request fails.
    SetHeader(header);
    UnhandledDataRequest(&MaintenanceRequests::RequestGetServerMaintenanceInfo,
                         [self = engine::Handle<LoginDataController>(*this), resetOnAnswer](
                             RequestStatus status, ServerMaintenanceInfoDataContainer info) {
                             LoginDataController* live = self.Get();
                             // A failed answer leaves the texts as they were.
                             if (live == nullptr || status.IsFail()) return;
                             if (engine::TextLabel* subHeader = live->serverMaintenanceSubHeaderText.Get()) {
                                 subHeader->SetText(info.MessageTitle);
                             }
                             auto& pool = live->serverMaintenanceContentObjectPool_;
                             // Without a pool the title has still been updated; only the lines are
                             // left out.
                             if (!pool.IsDefined()) return;
                             // Clearing this late keeps the old lines readable until the new ones
                             // are there. Without it, repeated answers would add their lines below
                             // the earlier ones.
                             if (resetOnAnswer) pool.ResetPooledObjects();
                             for (const std::string& line : info.MessageContentList) {
                                 engine::SceneObject* object = pool.GetPooledObject();
                                 if (object == nullptr) continue;
                                 if (auto* text = object->GetComponent<engine::TextLabel>()) text->SetText(line);
                             }
                         });
}

void LoginDataController::GoToMaintenance() {
    // While maintenance lasts, the periodic refresh comes through here again and again. Clearing
    // only on the answer spares the page an empty moment each time.
    ShowMaintenanceInfo("information/server_status/server_maintenance", true);
    SetShown(loginButton, false);
    SetShown(cancelButton, false);
    SetShown(goToStoreButton, false);
    AnimatePage(pageRoot, SERVER_STATUS_PAGE);
}

void LoginDataController::GoToNewVersion() {
    // Emptied before the request, unlike in GoToMaintenance, because lines left from a maintenance
    // notice would not fit the new header if the request failed.
    if (serverMaintenanceContentObjectPool_.IsDefined()) serverMaintenanceContentObjectPool_.ResetPooledObjects();
    ShowMaintenanceInfo("error/header/new_version", false);
    SetShown(loginButton, false);
    SetShown(cancelButton, false);
    SetShown(goToStoreButton, true);
    AnimatePage(pageRoot, SERVER_STATUS_PAGE);
}

void LoginDataController::GoToCriticalConnection() {
    // No request is made for this page, so the lines and the sub-header of an earlier notice have
    // to be emptied by hand.
    if (serverMaintenanceContentObjectPool_.IsDefined()) serverMaintenanceContentObjectPool_.ResetPooledObjects();
    SetHeader("error/header/connection_error");
    if (engine::TextLabel* subHeader = serverMaintenanceSubHeaderText.Get()) subHeader->SetText("");
    // Unlike the two other uses of this page, a connection error leaves the player a choice, so
    // the login and cancel buttons are shown and the store button is hidden.
    SetShown(loginButton, true);
    SetShown(cancelButton, true);
    SetShown(goToStoreButton, false);
    AnimatePage(pageRoot, SERVER_STATUS_PAGE);
}

void LoginDataController::GoToStoreButtonClicked() {
    if (storePageAddress.empty()) {
        Logger::LogWarning("Login - No store page address is set");
        return;
    }
    engine::CurrentLinkOpener()->OpenUrl(storePageAddress);
}

void LoginDataController::LogoutClicked() {
    AccountRequests::RequestLogout(false, false);
    // The start page opens right away, without waiting for the outcome of the log-out request.
    AnimatePage(pageRoot, START_PAGE);
}

}  // namespace game::screens::account::login

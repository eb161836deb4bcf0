#include "game/screens/account/settings/change_password_data_controller.h"

#include <string>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/input_field/input_field_validator.h"

namespace game::screens::account::settings {
namespace {

using client_data::account::AccountRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldValidator;

// The central status policy; without one only a success passes.
bool HandleRequestStatus(const RequestStatus& status, const std::vector<RequestStatusCode>& exceptions) {
    if (const auto policy = framework::core::status_policy::RequestStatusPolicyBinding::Get()) {
        return policy->HandleRequestStatus(status, exceptions);
    }
    return status.IsSuccess();
}

std::string TextOf(const engine::Handle<InputFieldValidator>& field) {
    const InputFieldValidator* live = field.Get();
    return live != nullptr ? live->Text() : std::string();
}

}  // namespace

void ChangePasswordDataController::OnWake() {
    for (const auto* field : {&newPasswordInputField, &repeatNewPasswordInputField}) {
        if (InputFieldValidator* live = field->Get()) live->SetCharacterLimit(UserValidation::PASSWORD_MAX_LENGTH, true);
    }
}

void ChangePasswordDataController::LoadContent() {
    for (const auto* field : {&oldPasswordInputField, &newPasswordInputField, &repeatNewPasswordInputField}) {
        if (InputFieldValidator* live = field->Get()) {
            live->SetText("");
            live->SetFieldThemeToEmpty();
        }
    }
    oldPassValid_ = false;
    newPassValid_ = false;
    RefreshConfirmButton();
}

void ChangePasswordDataController::EditedFieldOldPassword() {
    InputFieldValidator* field = oldPasswordInputField.Get();
    oldPassValid_ = field != nullptr && UserValidation::ValidateSinglePasswordField(*field);
    RefreshConfirmButton();
}

void ChangePasswordDataController::EditedFieldNewPassword() {
    // A changed password needs its repeat again.
    if (InputFieldValidator* repeat = repeatNewPasswordInputField.Get()) repeat->SetText("");
    ValidateNewPair();
}

void ChangePasswordDataController::EditedFieldRepeatNewPassword() { ValidateNewPair(); }

void ChangePasswordDataController::ValidateNewPair() {
    InputFieldValidator* password = newPasswordInputField.Get();
    InputFieldValidator* repeat = repeatNewPasswordInputField.Get();
    newPassValid_ =
        password != nullptr && repeat != nullptr && UserValidation::ValidatePasswordFields(*password, *repeat);
    RefreshConfirmButton();
}

void ChangePasswordDataController::RefreshConfirmButton() {
    if (engine::SceneObject* button = confirmButton.Get()) button->SetActive(oldPassValid_ && newPassValid_);
}

void ChangePasswordDataController::AttemptChangePassword() {
    if (!oldPassValid_) {
        if (InputFieldValidator* field = oldPasswordInputField.Get()) field->ErrorShake();
        return;
    }
    if (!newPassValid_) return;
    UnhandledDataRequest(
        &AccountRequests::RequestChangePassword,
        [self = engine::Handle<ChangePasswordDataController>(*this)](RequestStatus status) {
            if (!HandleRequestStatus(status, {RequestStatusCode::HttpForbidden})) return;
            ChangePasswordDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.Code() == RequestStatusCode::HttpForbidden) {
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup("error/header/validation_failed", "error/content/invalid_password");
                }
                if (InputFieldValidator* field = live->oldPasswordInputField.Get()) {
                    field->FieldUnvalidated(shell::localization::LocalizationManager::Term("error/content/invalid_password"));
                }
                return;
            }
            if (shell::pages::ContentPageRoot* pages = live->onboardingPageRoot.Get()) pages->SetToStartPage();
        },
        TextOf(oldPasswordInputField), TextOf(newPasswordInputField));
}

}  // namespace game::screens::account::settings

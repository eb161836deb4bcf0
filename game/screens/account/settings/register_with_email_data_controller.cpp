#include "game/screens/account/settings/register_with_email_data_controller.h"

#include <string>
#include <utility>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/screens/account/settings/settings_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"

namespace game::screens::account::settings {
namespace {

using client_data::account::AccountRequests;
using client_data::account::ConfigRequests;
using client_data::user::UserRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldValidator;
using Record = RegisterWithEmailDataController::RegistrationFieldValidate;

// The message a refused name shows on its field.
const char* NameRefusal(RequestStatusCode code) {
    switch (code) {
        case RequestStatusCode::HttpForbidden:
        case RequestStatusCode::RegexViolation:
        case RequestStatusCode::ProfanityFilterViolation:
            return "error/content/name_contains_invalid_characters";
        case RequestStatusCode::AlreadyExists:
            return "error/content/team_name_taken";
        case RequestStatusCode::StringLengthViolation:
            return "general/generic_too_long";
        default:
            return "error/content/please_try_again";
    }
}

std::string Sendable(const engine::Handle<InputFieldValidator>& field) {
    const InputFieldValidator* live = field.Get();
    return UserValidation::ModifyUserInput(live != nullptr ? live->Text() : std::string(), false);
}

void OpenErrorPopup(const char* title, const char* text) {
    if (const auto popups = GenericPopupDialogManager::Instance()) popups->OpenErrorPopup(title, text);
}

}  // namespace

void RegisterWithEmailDataController::OnWake() {
    for (const auto* field : {&firstNameInputField, &lastNameInputField}) {
        if (InputFieldValidator* live = field->Get()) live->SetCharacterLimit(UserValidation::NAME_MAX_LENGTH, true);
    }
    for (const auto* field : {&passwordInputField, &repeatPasswordInputField}) {
        if (InputFieldValidator* live = field->Get()) {
            live->SetCharacterLimit(UserValidation::PASSWORD_MAX_LENGTH, true);
        }
    }
}

void RegisterWithEmailDataController::LoadContent() {
    firstNameValidate_ = MakeRecord(firstNameInputField);
    lastNameValidate_ = MakeRecord(lastNameInputField);
    emailValidate_ = MakeRecord(emailAddressInputField);
    passwordValidate_ = MakeRecord(passwordInputField);
    repeatPasswordValidate_ = MakeRecord(repeatPasswordInputField);
}

Record RegisterWithEmailDataController::MakeRecord(const engine::Handle<InputFieldValidator>& field) {
    if (InputFieldValidator* live = field.Get()) {
        if (auto* defaultText = live->Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()) {
            defaultText->OnInputFieldDeselected(live->Text());
        }
    }
    return Record{field, false};
}

void RegisterWithEmailDataController::ValidateName(Record& record, bool isBeingEdited) {
    record.validated = false;
    InputFieldValidator* field = record.inputField.Get();
    if (field == nullptr) return;
    const auto result =
        UserValidation::ValidateAndModifyUserInput(field->Text(), isBeingEdited, UserValidation::DefaultMaxLengthSettings());
    if (result.state == UserValidation::UserInputValidation::EMPTY) return;
    if (result.state == UserValidation::UserInputValidation::TOO_LONG) {
        field->FieldUnvalidated(LocalizationManager::Term("general/generic_too_long"), result.highlightedInput);
        return;
    }
    field->SetText(result.modifiedInput);
    if (isBeingEdited) {
        // No server check while typing.
        field->FieldValidated();
        return;
    }
    // The answer finds its record again by field: a load in between made new records.
    UnhandledDataRequest(
        &AccountRequests::RequestAccountNameStringValidation,
        [self = engine::Handle<RegisterWithEmailDataController>(*this), fieldHandle = record.inputField,
         checked = result.modifiedInput](RequestStatus status) {
            RegisterWithEmailDataController* live = self.Get();
            InputFieldValidator* input = fieldHandle.Get();
            if (live == nullptr || input == nullptr) return;
            if (status.IsFail()) {
                input->FieldUnvalidated(LocalizationManager::Term(NameRefusal(status.Code())));
                return;
            }
            input->FieldValidated();
            // Accepted only while the field still holds what was checked.
            for (Record* own : {&live->firstNameValidate_, &live->lastNameValidate_}) {
                if (own->inputField == fieldHandle && input->Text() == checked) own->validated = true;
            }
        },
        result.modifiedInput);
}

void RegisterWithEmailDataController::ValidateEmail(bool isBeingEdited) {
    emailValidate_.validated = false;
    InputFieldValidator* field = emailAddressInputField.Get();
    if (field == nullptr) return;
    UserValidation::ValidationSettings settings;
    settings.IsEmailCheck = true;
    const auto result = UserValidation::ValidateAndModifyUserInput(field->Text(), isBeingEdited, settings);
    field->SetText(result.modifiedInput);
    if (result.state == UserValidation::UserInputValidation::EMPTY) return;
    if (isBeingEdited) {
        field->FieldValidated();
        return;
    }
    UnhandledDataRequest(
        &ConfigRequests::RequestRegexValidateEmail,
        [self = engine::Handle<RegisterWithEmailDataController>(*this), checked = field->Text()](RequestStatus status) {
            RegisterWithEmailDataController* live = self.Get();
            if (live == nullptr) return;
            InputFieldValidator* input = live->emailAddressInputField.Get();
            if (input == nullptr) return;
            if (status.Code() == RequestStatusCode::RegexViolation) {
                input->FieldUnvalidated(LocalizationManager::Term("error/content/invalid_email"));
                return;
            }
            // Any other answer lets the address through: the account request decides.
            input->FieldValidated();
            if (input->Text() == checked) live->emailValidate_.validated = true;
        },
        field->Text());
}

void RegisterWithEmailDataController::ValidatePassword() {
    // Any change of the password needs the repeat typed again.
    if (InputFieldValidator* repeat = repeatPasswordInputField.Get()) repeat->SetText("");
    SetPasswordRecords();
}

void RegisterWithEmailDataController::ValidatePasswordRepeat() { SetPasswordRecords(); }

void RegisterWithEmailDataController::SetPasswordRecords() {
    InputFieldValidator* password = passwordInputField.Get();
    InputFieldValidator* repeat = repeatPasswordInputField.Get();
    const bool valid =
        password != nullptr && repeat != nullptr && UserValidation::ValidatePasswordFields(*password, *repeat);
    passwordValidate_.validated = valid;
    repeatPasswordValidate_.validated = valid;
}

void RegisterWithEmailDataController::RegisterAccountWithEmail() {
    bool failed = false;
    for (const Record* record : {&firstNameValidate_, &lastNameValidate_, &emailValidate_, &passwordValidate_}) {
        if (record->validated) continue;
        if (InputFieldValidator* field = record->inputField.Get()) field->ErrorShake();
        failed = true;
    }
    if (!repeatPasswordValidate_.validated) {
        if (InputFieldValidator* field = repeatPasswordValidate_.inputField.Get()) field->ErrorShake();
        return;
    }
    if (failed) return;
    UnhandledDataRequest(
        &UserRequests::RequestCreateAndLinkNewVKDAccount,
        [self = engine::Handle<RegisterWithEmailDataController>(*this)](RequestStatus status) {
            RegisterWithEmailDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsFail()) {
                live->HandleCreateFailure(status);
                return;
            }
            if (SettingsDataController* settings = live->settingsDataController.Get()) settings->CheckForRegistrations();
            if (shell::pages::ContentPageRoot* pages = live->pageRoot.Get()) pages->GoBack();
        },
        Sendable(firstNameInputField), Sendable(lastNameInputField), Sendable(emailAddressInputField),
        Sendable(passwordInputField));
}

void RegisterWithEmailDataController::HandleCreateFailure(const RequestStatus& status) {
    switch (status.Code()) {
        case RequestStatusCode::AlreadyExists:
            if (InputFieldValidator* field = emailAddressInputField.Get()) {
                field->FieldUnvalidated(LocalizationManager::Term("error/field/email_taken"));
            }
            return;
        case RequestStatusCode::HttpForbidden:
            OpenErrorPopup("error/header/incomplete", "error/content/name_contains_invalid_characters");
            return;
        default:
            OpenErrorPopup(GenericPopupDialogManager::DEFAULT_ERROR_TITLE, GenericPopupDialogManager::DEFAULT_ERROR_TEXT);
            return;
    }
}

}  // namespace game::screens::account::settings

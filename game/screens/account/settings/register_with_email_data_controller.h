#pragma once
// RegisterWithEmailDataController: the settings screen's page that makes a
// maker account with first name, last name, e-mail address and password and
// links it to the signed-in game account.
//
// Each field is checked as the user types (the local rules only) and when
// the user leaves it (the names and the address by the services too); a
// field counts for sending only once its check on leaving has passed, and
// every load forgets the earlier checks. Any change of the password empties
// the repeat. On success the settings screen reads the sign-in methods
// again and the page goes back.
//
// A failed address check other than a RegexViolation accepts the address:
// the account request decides. No password or address reaches a log line.
// Main thread only.

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}

namespace game::screens::account::settings {

class SettingsDataController;

class RegisterWithEmailDataController final : public framework::core::controllers::DataController {
public:
    using InputFieldValidator = toolkit::input_field::InputFieldValidator;

    // One field and whether its content may be sent.
    struct RegistrationFieldValidate {
        engine::Handle<InputFieldValidator> inputField;
        bool validated = false;
    };

    // The scene's settings.
    engine::Handle<SettingsDataController> settingsDataController;
    engine::Handle<shell::pages::ContentPageRoot> pageRoot;
    engine::Handle<InputFieldValidator> firstNameInputField;
    engine::Handle<InputFieldValidator> lastNameInputField;
    engine::Handle<InputFieldValidator> emailAddressInputField;
    engine::Handle<InputFieldValidator> passwordInputField;
    engine::Handle<InputFieldValidator> repeatPasswordInputField;

    const RegistrationFieldValidate& FirstNameValidate() const noexcept { return firstNameValidate_; }
    const RegistrationFieldValidate& LastNameValidate() const noexcept { return lastNameValidate_; }
    const RegistrationFieldValidate& EmailValidate() const noexcept { return emailValidate_; }
    const RegistrationFieldValidate& PasswordValidate() const noexcept { return passwordValidate_; }
    const RegistrationFieldValidate& RepeatPasswordValidate() const noexcept { return repeatPasswordValidate_; }

    // The operations the fields' edit events and the send button are bound to.
    void ValidateFirstName(bool isBeingEdited) { ValidateName(firstNameValidate_, isBeingEdited); }
    void ValidateLastName(bool isBeingEdited) { ValidateName(lastNameValidate_, isBeingEdited); }
    void ValidateEmail(bool isBeingEdited);
    void ValidatePassword();
    void ValidatePasswordRepeat();
    void RegisterAccountWithEmail();

protected:
    // Sets the fields' character limits.
    void OnWake() override;
    void LoadContent() override;

private:
    RegistrationFieldValidate MakeRecord(const engine::Handle<InputFieldValidator>& field);
    void ValidateName(RegistrationFieldValidate& record, bool isBeingEdited);
    void SetPasswordRecords();
    void HandleCreateFailure(const network::core::status::RequestStatus& status);

    RegistrationFieldValidate firstNameValidate_;
    RegistrationFieldValidate lastNameValidate_;
    RegistrationFieldValidate emailValidate_;
    RegistrationFieldValidate passwordValidate_;
    RegistrationFieldValidate repeatPasswordValidate_;
};

}  // namespace game::screens::account::settings

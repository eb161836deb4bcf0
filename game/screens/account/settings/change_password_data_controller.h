#pragma once
// ChangePasswordDataController: the settings screen's page that replaces the
// password of the registered maker account: the old password, the new one
// and its repeat, and a confirm button shown only while all three are
// acceptable. Any change of the new password empties the repeat. The texts
// are sent as typed; a wrong old password (403) is shown in a popup and on
// its field, other failures go to the central status policy. Success returns
// the pages to their start.
//
// No password reaches a log line. Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}

namespace game::screens::account::settings {

class ChangePasswordDataController final : public framework::core::controllers::DataController {
public:
    using InputFieldValidator = toolkit::input_field::InputFieldValidator;

    // The scene's settings.
    engine::Handle<InputFieldValidator> oldPasswordInputField;
    engine::Handle<InputFieldValidator> newPasswordInputField;
    engine::Handle<InputFieldValidator> repeatNewPasswordInputField;
    engine::Handle<engine::SceneObject> confirmButton;
    engine::Handle<shell::pages::ContentPageRoot> onboardingPageRoot;

    bool OldPassValid() const noexcept { return oldPassValid_; }
    bool NewPassValid() const noexcept { return newPassValid_; }

    // The operations the fields' edit events and the confirm button are bound to.
    void EditedFieldOldPassword();
    void EditedFieldNewPassword();
    void EditedFieldRepeatNewPassword();
    void AttemptChangePassword();

protected:
    // Sets the new password's and the repeat's character limits.
    void OnWake() override;
    void LoadContent() override;

private:
    void ValidateNewPair();
    void RefreshConfirmButton();

    bool oldPassValid_ = false;
    bool newPassValid_ = false;
};

}  // namespace game::screens::account::settings

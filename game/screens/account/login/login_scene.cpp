/*
 * Builds the login screen as a tree of scene objects and connects it to its LoginDataController.
 * The root stays inactive while the pages, fields and buttons are made and their handles stored in
 * the controller, and it is activated as the very last step. Input travels from a button or field
 * through a callback bound by Builder to a controller method; the controller acts on the screen
 * through the stored handles. Two page roots are nested: the outer one holds the start, login and
 * status pages, the inner one the steps of the login page.
 */
#include "game/screens/account/login/login_scene.h"

#include <functional>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/login/login_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"

namespace game::screens::account::login {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using shell::pages::ContentPageRoot;
using toolkit::buttons::PressReleasableAnimatedButton;
using toolkit::input_field::InputFieldValidator;
using Operation = std::function<void(LoginDataController&)>;

constexpr float kMargin = 24.0F;
constexpr float kRowHeight = 48.0F;
// A row and its gap take 48 + 28 = 76, so rows that begin at 120 follow at 196, 272, 348 and so
// on.
constexpr float kRowGap = 28.0F;
constexpr float kTitleFontSize = 22.0F;
constexpr float kTextFontSize = 16.0F;

// Pages of one parent cover the same area, each at full size. Showing one at a time is the task of
// the ContentPageRoot on the parent.
SceneObject& Page(SceneObject& parent, std::string name) {
    SceneObject& page = parent.CreateChild(std::move(name));
    LayoutRect::On(page).FillParent();
    return page;
}

// A full-width row `height` high whose upper edge is `top` below the parent's.
LayoutRect& Row(SceneObject& object, float top, float height = kRowHeight) {
    LayoutRect& rect = LayoutRect::On(object);
    // The anchors stretch along the parent's upper edge, so the width in the size delta is
    // relative to the parent: -48 leaves a margin of 24 on each side. With the pivot at the top
    // and y pointing upwards, a row lying lower needs a negative position.
    rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    rect.SetSizeDelta({-2.0F * kMargin, height});
    rect.SetAnchoredPosition({0.0F, -top});
    return rect;
}

engine::TextLabel& Text(SceneObject& parent, std::string name, float top, float fontSize, float height) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Row(object, top, height);
    auto& text = *object.AddComponent<engine::TextLabel>();
    text.SetFontSize(fontSize);
    // Markup in a text is shown as it stands. This matters for the sub-header of the status page,
    // whose words come from the public configuration.
    text.SetRichText(false);
    text.SetWrapping(true);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

// Makes buttons and fields whose callbacks end in the controller. It lives only while the scene is
// being built, so the callbacks must not refer to it.
class Builder {
public:
    explicit Builder(LoginDataController& controller) : controller_(controller) {}

    // Returns the scene object and not the button component, because the controller keeps these
    // handles to show or hide the whole object.
    SceneObject& Button(SceneObject& parent, std::string name, const char* term, float top, Operation operation) {
        PressReleasableAnimatedButton* button =
            toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
        Row(button->Object(), top);
        button->buttonCallback.Add(Bound(std::move(operation)));
        return button->Object();
    }

    // `onLeave`: the check runs when the field is left, else on every change.
    InputFieldValidator& Field(SceneObject& parent, std::string name, const char* defaultTerm, float top,
                               bool password, bool onLeave, Operation operation) {
        InputFieldValidator& field = *toolkit::input_field::BuildInputField(parent, std::move(name));
        Row(field.Object(), top);
        field.SetPasswordField(password);
        toolkit::input_field::AddDefaultText(field, LocalizationManager::Term(defaultTerm));
        // With onLeave, calls made during the edit are skipped and the check runs once the field
        // is left; without it, both kinds of call run the check. The text is ignored here, so the
        // operation takes no argument beyond the controller.
        field.editCallback.Add([run = Bound(std::move(operation)), onLeave](const std::string&, bool beingEdited) {
            if (!onLeave || !beingEdited) run();
        });
        return field;
    }

    // The result holds a handle and its own copy of the operation, nothing of the Builder, so it
    // may outlive both the Builder and the controller. Once the controller is gone the handle
    // gives null and the call does nothing.
    std::function<void()> Bound(Operation operation) const {
        return [controller = Handle<LoginDataController>(controller_), operation = std::move(operation)] {
            if (LoginDataController* live = controller.Get()) operation(*live);
        };
    }

private:
    LoginDataController& controller_;
};

}  // namespace

// The identifier is appended unchanged, without escaping, so it has to be valid in a query
// already. For com.example.kld the result ends in id=com.example.kld.
std::string StorePageAddress(std::string_view packageIdentifier) {
    return "https://play.google.com/store/apps/details?id=" + std::string(packageIdentifier);
}

void BuildLoginScene(engine::Scene& scene, std::string_view packageIdentifier) {
    // Object names serve as lookup paths such as LOGIN:Root/PageRoot/StartPage, so changing one
    // also changes how the object is found.
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    // Under maintenance the status step's sign-out drops the maintenance
    // information's answer: the screen never waits for its load.
    sceneRoot.loadStallsTransition = false;
    auto& controller = *root.AddComponent<LoginDataController>();
    // Stored as a finished string, so the controller does not depend on the lifetime of the view
    // passed in.
    controller.storePageAddress = StorePageAddress(packageIdentifier);
    Builder build(controller);

    SceneObject& pages = Page(root, "PageRoot");
    auto& pageRoot = *pages.AddComponent<ContentPageRoot>();
    // The scene root and the controller share this one page root, so both work on the same current
    // page.
    sceneRoot.MainContentPageRoot = Handle<ContentPageRoot>(pageRoot);
    controller.pageRoot = Handle<ContentPageRoot>(pageRoot);

    // The start page.
    SceneObject& start = Page(pages, "StartPage");
    Text(start, "Title", 160.0F, kTitleFontSize, 2.0F * kRowHeight).SetText(LocalizationManager::Term("login/welcome"));
    build.Button(start, "CreateClubButton", "onboarding/create_club", 320.0F,
                 [](LoginDataController& c) { c.CheckLoginAndGotoRegistration(); });
    build.Button(start, "GoToLoginButton", "login/log_in", 320.0F + kRowHeight + kRowGap,
                 [](LoginDataController& c) { c.GoToLogin(); });

    // The login page and its steps.
    SceneObject& login = Page(pages, "LoginPage");
    SceneObject& stepsObject = Page(login, "LoginContentPageRoot");
    auto& steps = *stepsObject.AddComponent<ContentPageRoot>();
    controller.loginContentPageRoot = Handle<ContentPageRoot>(steps);
    // Used by the two recovery steps. It goes to the first page of the inner root and not one step
    // back, so leaving the code step skips the recovery e-mail.
    const auto stepBack = [](LoginDataController& c) {
        if (ContentPageRoot* live = c.loginContentPageRoot.Get()) live->GoBackToStartPage();
    };
    const float first = 120.0F;
    const float next = kRowHeight + kRowGap;

    // Created first and therefore step 0. The order in which the four steps are created gives the
    // numbers used with GoToPage.
    SceneObject& email = Page(stepsObject, "EmailStep");
    controller.loginEmailInputField = Handle<InputFieldValidator>(
        build.Field(email, "LoginEmailInputField", "login/email", first, false, true,
                    [](LoginDataController& c) { c.EmailWasEditedLogin(); }));
    // The flags are password and onLeave. Here the password is checked on every change, so the OK
    // button can react while the user types; the address above is checked only when its field is
    // left.
    controller.passwordInputField = Handle<InputFieldValidator>(
        build.Field(email, "PasswordInputField", "login/password", first + next, true, false,
                    [](LoginDataController& c) { c.PasswordWasEditedLogin(); }));
    controller.loginWithEmailOkButton = Handle<SceneObject>(build.Button(
        email, "LoginWithEmailOkButton", "ok", first + 2 * next, [](LoginDataController& c) { c.AttemptLogin(); }));
    build.Button(email, "ForgotPasswordButton", "login/forgot_password", first + 3 * next,
                 [](LoginDataController& c) {
                     // Step 1 is the recovery e-mail, created second below. A new step placed
                     // before it would shift this number.
                     if (ContentPageRoot* live = c.loginContentPageRoot.Get()) live->GoToPage(1);
                 });
    controller.logInWithGooglePlayGamesButton = Handle<SceneObject>(
        build.Button(email, "LogInWithGooglePlayGamesButton", "login/play_games", first + 4 * next,
                     [](LoginDataController& c) { c.LoginWithGooglePlayGamesClicked(); }));
    // Shares its top, 120 + 4 * 76 = 424, with the Google Play Games button, so the two must not
    // be shown together.
    controller.logInWithGameCenterButton = Handle<SceneObject>(
        build.Button(email, "LogInWithGameCenterButton", "login/game_center", first + 4 * next,
                     [](LoginDataController& c) { c.LoginWithGameCenterClicked(); }));
    // Leaves the login page altogether, unlike the back buttons of the recovery steps, which stay
    // within it.
    build.Button(email, "BackButton", "general/back", first + 5 * next,
                 [](LoginDataController& c) { c.GoToStartScreen(true); });

    SceneObject& recoveryEmail = Page(stepsObject, "RecoveryEmailStep");
    controller.recoveryEmailInputField = Handle<InputFieldValidator>(
        build.Field(recoveryEmail, "RecoveryEmailInputField", "login/email", first, false, true,
                    [](LoginDataController& c) { c.EmailWasEditedRecoverLostPassword(); }));
    controller.resetPasswordOkButton = Handle<SceneObject>(build.Button(
        recoveryEmail, "ResetPasswordOkButton", "ok", first + next, [](LoginDataController& c) { c.TrySendRecoveryEmail(); }));
    build.Button(recoveryEmail, "BackButton", "general/back", first + 2 * next, stepBack);

    SceneObject& recoveryCode = Page(stepsObject, "RecoveryCodeStep");
    // Neither flag is set: the code stays readable while it is typed, and it is checked on every
    // change.
    controller.recoveryCodeInputField = Handle<InputFieldValidator>(
        build.Field(recoveryCode, "RecoveryCodeInputField", "login/recovery_code", first, false, false,
                    [](LoginDataController& c) { c.RecoveryCodeWasEdited(); }));
    controller.recoveryCodeOkButton = Handle<SceneObject>(build.Button(
        recoveryCode, "RecoveryCodeOkButton", "ok", first + next, [](LoginDataController& c) { c.TryResetPassword(); }));
    build.Button(recoveryCode, "BackButton", "general/back", first + 2 * next, stepBack);

    // The one step without a back button. It follows a recovery code that has been accepted.
    SceneObject& newPassword = Page(stepsObject, "NewPasswordStep");
    InputFieldValidator& newPasswordField =
        build.Field(newPassword, "NewPasswordInputField", "login/new_password", first, true, false,
                    [](LoginDataController& c) { c.PasswordWasEditedChangePassword(); });
    InputFieldValidator& repeatField =
        build.Field(newPassword, "RepeatNewPasswordInputField", "login/repeat_new_password", first + next, true, false,
                    [](LoginDataController& c) { c.PasswordRepeatWasEditedChangePassword(); });
    // Both fields get the same limit, so a long password and its repetition cannot differ merely
    // because one of them was allowed more characters.
    for (InputFieldValidator* field : {&newPasswordField, &repeatField}) {
        field->SetCharacterLimit(shell::validation::UserValidation::PASSWORD_MAX_LENGTH, true);
    }
    controller.newPasswordInputField = Handle<InputFieldValidator>(newPasswordField);
    controller.repeatNewPasswordInputField = Handle<InputFieldValidator>(repeatField);
    controller.newPasswordOkButton = Handle<SceneObject>(build.Button(
        newPassword, "NewPasswordOkButton", "ok", first + 2 * next, [](LoginDataController& c) { c.TrySetNewPassword(); }));

    // The server-status page.
    SceneObject& status = Page(pages, "ServerStatusPage");
    // No text is given to the header or sub-header here; the controller fills them in to suit the
    // server status.
    controller.serverMaintenanceHeaderText = Handle<engine::TextLabel>(
        Text(status, "ServerMaintenanceHeaderText", first, kTitleFontSize, kRowHeight));
    controller.serverMaintenanceSubHeaderText = Handle<engine::TextLabel>(
        Text(status, "ServerMaintenanceSubHeaderText", first + kRowHeight, kTextFontSize, kRowHeight));
    SceneObject& container = status.CreateChild("ServerMaintenanceContentContainer");
    Row(container, first + 2 * kRowHeight, 5.0F * kRowHeight);
    auto& lines = *container.AddComponent<engine::VerticalStack>();
    lines.SetExpandsChildWidth(true);
    // Each line keeps the height set on the template, 1.5 * 16 = 24, while its width follows the
    // container.
    lines.SetControlsChildHeight(false);
    // The pattern for the message lines, kept inactive so that it does not appear as a blank line
    // itself. The label has to sit on this very object, because the pooled lines are read by that
    // component.
    SceneObject& line = container.CreateChild("ServerMaintenanceContentTemplate");
    line.SetActive(false);
    LayoutRect::On(line).SetSizeDelta({0.0F, 1.5F * kTextFontSize});
    auto& lineText = *line.AddComponent<engine::TextLabel>();
    lineText.SetFontSize(kTextFontSize);
    // Message lines also come from the public configuration and are shown without interpreting
    // markup.
    lineText.SetRichText(false);
    lineText.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    controller.serverMaintenanceContentContainer = Handle<SceneObject>(container);
    controller.serverMaintenanceContentTemplate = Handle<SceneObject>(line);
    // Below the header, the sub-header and the five rows of the container: 120 + 7 * 48 + 28 =
    // 484. The cancel button follows at 560.
    const float buttons = first + 7.0F * kRowHeight + kRowGap;
    controller.loginButton = Handle<SceneObject>(
        build.Button(status, "LoginButton", "login/log_in", buttons, [](LoginDataController& c) { c.GoToLogin(); }));
    controller.cancelButton = Handle<SceneObject>(build.Button(status, "CancelButton", "general/cancel", buttons + next,
                                                               [](LoginDataController& c) { c.LogoutClicked(); }));
    // Has the same top as the login button, so only one of the two may be visible: the store
    // button for a new version, the login button for a connection error.
    controller.goToStoreButton = Handle<SceneObject>(build.Button(
        status, "GoToStoreButton", "login/go_to_store", buttons, [](LoginDataController& c) { c.GoToStoreButtonClicked(); }));

    // Has to stay last. Activation wakes the controller, which by now has its handles and the
    // store address; a handle assigned after this line would still be empty when it wakes.
    root.SetActive(true);
}

}  // namespace game::screens::account::login

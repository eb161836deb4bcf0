/*
 * Builds the settings popup entirely in code: one root object carrying three data controllers, and
 * under it a page container with a main, a language, an e-mail registration and a change-password
 * page. The helpers in the unnamed namespace create rows, fields and pages. BuildSettingsScene
 * stores handles to them in the controllers, while presses and edits travel back through callbacks
 * that call a controller method or switch page. Those callbacks hold handles, not references, and
 * do nothing once their target is gone. The root stays inactive during the wiring and is activated
 * as the last step, so the controllers wake with their handles and texts in place.
 */
#include "game/screens/account/settings/settings_scene.h"

#include <functional>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/settings/change_password_data_controller.h"
#include "game/screens/account/settings/register_with_email_data_controller.h"
#include "game/screens/account/settings/settings_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/language_radio_button/language_radio_button.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::account::settings {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using shell::pages::ContentPageRoot;
using toolkit::input_field::InputFieldValidator;

// Shared by labels, buttons and input fields. With the 8-unit spacing set in Page, two
// neighbouring rows start 52 units apart.
constexpr float kRowHeight = 44.0F;
constexpr float kTextFontSize = 16.0F;

// Sets minimum and preferred height to the same value, so a row asks for its full height and still
// keeps it as a lower bound when space is short. Width is left alone because the stacks expand
// their children's width.
void Height(SceneObject& object, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
}

// Each page fills its parent, so pages under the same container cover the same rectangle instead
// of lying side by side. The column sets no heights itself; rows bring their own through Height.
SceneObject& Page(SceneObject& parent, std::string name) {
    SceneObject& page = parent.CreateChild(std::move(name));
    LayoutRect::On(page).FillParent();
    auto& column = *page.AddComponent<engine::VerticalStack>();
    column.SetPadding({24.0F, 24.0F, 24.0F, 24.0F});
    column.SetSpacing(8.0F);
    column.SetExpandsChildWidth(true);
    return page;
}

// The text defaults to empty, which is how the main page uses it: those labels are handed to the
// settings controller by handle and start blank.
engine::TextLabel& Text(SceneObject& parent, std::string name, const std::string& text = {}) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, kRowHeight);
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(kTextFontSize);
    // With rich text off, markup characters inside a displayed string, such as an account name
    // containing angle brackets, appear literally instead of being interpreted.
    label.SetRichText(false);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    label.SetText(text);
    return label;
}

// Callers name C explicitly, as in Button<Settings>. Without it, the compiler would also try to
// deduce C from the std::function parameter, and a lambda is not a std::function, so the call
// would not compile.
template <class C>
SceneObject& Button(SceneObject& parent, std::string name, const char* term, C& controller,
                    std::function<void(C&)> pressed) {
    auto* button = toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
    Height(button->Object(), kRowHeight);
    // The callback can outlive this call, so it owns its copy of the operation and keeps only a
    // handle to the controller. The handle is resolved at each press; if the controller no longer
    // exists, the press is ignored, even for operations that don't use the controller argument.
    button->buttonCallback.Add([self = Handle<C>(controller), pressed = std::move(pressed)] {
        if (C* live = self.Get()) pressed(*live);
    });
    return button->Object();
}

// `onLeaveOnly`: the operation runs when the field is left; otherwise on
// every change, with whether the field is being edited.
template <class C>
InputFieldValidator& Field(SceneObject& parent, std::string name, const char* defaultTerm, bool password, C& controller,
                           std::function<void(C&, bool)> edited) {
    InputFieldValidator& field = *toolkit::input_field::BuildInputField(parent, std::move(name));
    Height(field.Object(), kRowHeight);
    field.SetPasswordField(password);
    toolkit::input_field::AddDefaultText(field, LocalizationManager::Term(defaultTerm));
    // The new text is dropped and only the editing flag is passed on. A controller that needs the
    // content has to go through the field handle stored in it.
    field.editCallback.Add([self = Handle<C>(controller), edited = std::move(edited)](const std::string&, bool beingEdited) {
        if (C* live = self.Get()) edited(*live, beingEdited);
    });
    // The result is a plain reference to a component in the object tree; callers that keep it
    // beyond the build wrap it in a Handle first.
    return field;
}

// Resolves the handle at the time of the call, so a page change requested after the container is
// gone has no effect.
void GoToPage(const Handle<ContentPageRoot>& pages, int index) {
    if (ContentPageRoot* live = pages.Get()) live->GoToPage(index);
}

// A header template of a confirmation popup, which the popup copies.
SceneObject& HeaderTemplate(SceneObject& parent, std::string name, const char* sprite) {
    SceneObject& header = parent.CreateChild(std::move(name));
    // Inactive, so the template itself doesn't show on the page that holds it.
    header.SetActive(false);
    // Anchors from 0,0 to 1,1 span the whole parent, so the header's size follows whatever it is
    // placed under instead of being fixed here.
    LayoutRect::On(header).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    header.AddComponent<engine::Image>()->SetSpriteName(sprite);
    return header;
}

// Builds the emblem as a row of double height, 2 x 44 = 88 units. Its four images are separate
// children that each fill this row, so they overlap to form one picture, and the component reaches
// them through the handles assigned below.
views::team::TeamEmblem& Emblem(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("ProfileEmblem");
    Height(object, 2.0F * kRowHeight);
    auto& emblem = *object.AddComponent<views::team::TeamEmblem>();
    const auto part = [&object](const char* name) {
        SceneObject& child = object.CreateChild(name);
        LayoutRect::On(child).FillParent();
        return Handle<engine::Image>(*child.AddComponent<engine::Image>());
    };
    emblem.backgroundImage = part("Background");
    emblem.borderImage = part("Border");
    emblem.bottomImage = part("Bottom");
    emblem.symbolImage = part("Symbol");
    return emblem;
}

}  // namespace

// Takes the settings by value, so the strings can be moved into the controller without touching an
// argument the caller passed as a copy.
void BuildSettingsScene(engine::Scene& scene, SettingsSceneSettings settings) {
    using Settings = SettingsDataController;
    using Register = RegisterWithEmailDataController;
    using Password = ChangePasswordDataController;

    SceneObject& root = scene.CreateObject("Root");
    // The controllers wake once their settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    // An alpha of 0.95 leaves the backdrop slightly see-through, which goes with the scene
    // underneath being kept active below.
    root.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 0.95F});
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    sceneRoot.keepSceneUnderActive = true;
    // The three controllers sit on the same root object, so the single activation at the end
    // reaches them together. From here on, "password" names the change-password controller, not a
    // text.
    auto& controller = *root.AddComponent<Settings>();
    auto& registration = *root.AddComponent<Register>();
    auto& password = *root.AddComponent<Password>();
    controller.supportAddress = std::move(settings.supportAddress);
    controller.appVersion = std::move(settings.appVersion);

    SceneObject& pagesObject = root.CreateChild("PageRoot");
    LayoutRect::On(pagesObject).FillParent();
    auto& pageRoot = *pagesObject.AddComponent<ContentPageRoot>();
    // One handle is copied to the scene root, to two of the controllers and into the navigation
    // callbacks. The settings controller gets no copy; page changes started from its buttons
    // happen in the lambdas that capture it.
    const Handle<ContentPageRoot> pages(pageRoot);
    sceneRoot.MainContentPageRoot = pages;
    registration.pageRoot = pages;
    registration.settingsDataController = Handle<Settings>(controller);
    password.onboardingPageRoot = pages;

    // The main page.
    SceneObject& main = Page(pagesObject, "MainPage");
    controller.profileEmblem = Handle<views::team::TeamEmblem>(Emblem(main));
    controller.accountNameText = Handle<engine::TextLabel>(Text(main, "AccountNameText"));
    controller.idText = Handle<engine::TextLabel>(Text(main, "IdText"));
    controller.registrationAlert = Handle<SceneObject>(Button<Settings>(
        main, "RegistrationAlert", "settings/register_email", controller,
        [pages](Settings&) { GoToPage(pages, SETTINGS_REGISTER_PAGE); }));

    // Despite its name this is a group, not a button: it holds the sub-info label, log out, delete
    // account, the promo code field and the redeem button. The logoutButton handle refers to the
    // group, so deactivating it hides all five. The pressable button inside differs only by a
    // capital O. The five rows ask for 5 x 44 + 4 x 8 = 252 units.
    SceneObject& account = main.CreateChild("LogoutButton");
    auto& accountColumn = *account.AddComponent<engine::VerticalStack>();
    accountColumn.SetSpacing(8.0F);
    accountColumn.SetExpandsChildWidth(true);
    controller.logoutButton = Handle<SceneObject>(account);
    controller.accountButtonSubInfoText = Handle<engine::TextLabel>(Text(account, "AccountButtonSubInfoText"));
    Button<Settings>(account, "LogOutButton", "misc/logout", controller, [](Settings& c) { c.LogOut(); });
    Button<Settings>(account, "DeleteAccountButton", "settings/delete_account", controller,
                     [](Settings& c) { c.DeleteAccount(); });
    // Edits trigger nothing here; the code is only acted on when the redeem button below is
    // pressed.
    InputFieldValidator& promo =
        Field<Settings>(account, "PromoCodeInputField", "misc/redeem_code/enter_code", false, controller,
                        [](Settings&, bool) {});
    controller.promoCodeInputField = Handle<InputFieldValidator>(promo);
    Button<Settings>(account, "RedeemPromoCodeButton", "misc/redeem_code/redeem", controller,
                     [](Settings& c) { c.AttemptRedeemPromoCode(); });

    // This and the account-linking and inventory buttons below are built unconditionally, with no
    // platform or account check. Their handles go to the controller, which is the place to decide
    // whether one is shown.
    controller.changePasswordButton = Handle<SceneObject>(Button<Settings>(
        main, "ChangePasswordButton", "general/password", controller,
        [pages](Settings&) { GoToPage(pages, SETTINGS_CHANGE_PASSWORD_PAGE); }));
    controller.addGooglePlayGamesButton = Handle<SceneObject>(Button<Settings>(
        main, "AddGooglePlayGamesButton", "login/play_games", controller,
        [](Settings& c) { c.ConnectGooglePlayGamesClicked(); }));
    controller.addGameCenterButton = Handle<SceneObject>(Button<Settings>(
        main, "AddGameCenterButton", "login/game_center", controller, [](Settings& c) { c.ConnectGameCenterClicked(); }));
    controller.addOAuthButton = Handle<SceneObject>(Button<Settings>(
        main, "AddOAuthButton", "settings/link_talvik", controller, [](Settings& c) { c.ConnectOAuthAccount(); }));
    controller.accessExternalInventoryButton = Handle<SceneObject>(
        Button<Settings>(main, "AccessExternalInventoryButton", "settings/talvik_inventory", controller,
                         [](Settings& c) { c.OpenExternalInventory(); }));
    Button<Settings>(main, "LanguageButton", "settings/language", controller,
                     [pages](Settings&) { GoToPage(pages, SETTINGS_LANGUAGE_PAGE); });
    Button<Settings>(main, "SupportButton", "settings/support", controller, [](Settings& c) { c.OpenEmail(); });
    // Carries the same label as the other pages' back buttons, but closes the whole popup instead
    // of going back a page. Without a transition manager the press does nothing.
    Button<Settings>(main, "CloseButton", "general/back", controller, [](Settings&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
    controller.logoutHeader = Handle<SceneObject>(HeaderTemplate(main, "LogoutHeader", "settings/header_logout"));
    controller.deleteAccountHeader =
        Handle<SceneObject>(HeaderTemplate(main, "DeleteAccountHeader", "settings/header_delete_account"));

    // The language page.
    SceneObject& languages = Page(pagesObject, "LanguagePage");
    // One row per offered language; a new entry needs nothing else in this function. The name only
    // identifies the object, while the visible label comes from LanguageName and so does not pass
    // through a localization term like the other buttons.
    const struct {
        const char* name;
        engine::SystemLanguage language;
    } offered[] = {{"EnglishButton", engine::SystemLanguage::ENGLISH},     {"SpanishButton", engine::SystemLanguage::SPANISH},
                   {"FrenchButton", engine::SystemLanguage::FRENCH},       {"GermanButton", engine::SystemLanguage::GERMAN},
                   {"ItalianButton", engine::SystemLanguage::ITALIAN},     {"SwedishButton", engine::SystemLanguage::SWEDISH},
                   {"NorwegianButton", engine::SystemLanguage::NORWEGIAN}, {"DanishButton", engine::SystemLanguage::DANISH}};
    for (const auto& entry : offered) {
        auto* button = toolkit::buttons::BuildGenericRoundedButton(languages, entry.name,
                                                                   std::string(engine::LanguageName(entry.language)));
        Height(button->Object(), kRowHeight);
        auto& radio = *button->Object().AddComponent<toolkit::language_radio_button::LanguageRadioButton>();
        radio.language = entry.language;
        // The language arrives as the event's argument, so the callback keeps no reference to the
        // local table, which is gone once this function returns. A missing controller stops
        // everything, whereas a missing page container only skips the step back. The language is
        // set before the content load is triggered, so that load starts with the new choice in
        // place.
        radio.OnLanguageChosen.Add([self = Handle<Settings>(controller), pages](engine::SystemLanguage language) {
            Settings* live = self.Get();
            if (live == nullptr) return;
            live->SetLanguage(language);
            if (ContentPageRoot* page = pages.Get()) page->GoBack();
            live->TriggerLoadContent(nullptr);
        });
    }
    Button<Settings>(languages, "BackButton", "general/back", controller, [pages](Settings&) {
        if (ContentPageRoot* page = pages.Get()) page->GoBack();
    });

    // The e-mail registration page.
    SceneObject& email = Page(pagesObject, "RegisterWithEmailPage");
    // The name and e-mail checks receive the editing flag, so the controller can tell a change
    // during typing from one reported when the field is no longer being edited.
    registration.firstNameInputField = Handle<InputFieldValidator>(Field<Register>(
        email, "FirstNameInputField", "settings/first_name", false, registration,
        [](Register& c, bool editing) { c.ValidateFirstName(editing); }));
    registration.lastNameInputField = Handle<InputFieldValidator>(Field<Register>(
        email, "LastNameInputField", "settings/last_name", false, registration,
        [](Register& c, bool editing) { c.ValidateLastName(editing); }));
    registration.emailAddressInputField = Handle<InputFieldValidator>(Field<Register>(
        email, "EmailAddressInputField", "login/email", false, registration,
        [](Register& c, bool editing) { c.ValidateEmail(editing); }));
    registration.passwordInputField = Handle<InputFieldValidator>(Field<Register>(
        email, "PasswordInputField", "login/password", true, registration,
        [](Register& c, bool editing) {
            // The password is checked only while it is being edited; the call that reports the end
            // of editing is ignored. The repeat field below is checked in both cases.
            if (editing) c.ValidatePassword();
        }));
    registration.repeatPasswordInputField = Handle<InputFieldValidator>(Field<Register>(
        email, "RepeatPasswordInputField", "settings/repeat_password", true, registration,
        [](Register& c, bool) { c.ValidatePasswordRepeat(); }));
    Button<Register>(email, "SendButton", "settings/create_account", registration,
                     [](Register& c) { c.RegisterAccountWithEmail(); });
    Button<Register>(email, "BackButton", "general/back", registration, [pages](Register&) {
        if (ContentPageRoot* page = pages.Get()) page->GoBack();
    });

    // The change-password page.
    SceneObject& change = Page(pagesObject, "ChangePasswordPage");
    // Old and repeated passwords are reported to the controller in either editing state, the new
    // one only during editing, matching the registration page.
    password.oldPasswordInputField = Handle<InputFieldValidator>(Field<Password>(
        change, "OldPasswordInputField", "settings/old_password", true, password,
        [](Password& c, bool) { c.EditedFieldOldPassword(); }));
    password.newPasswordInputField = Handle<InputFieldValidator>(Field<Password>(
        change, "NewPasswordInputField", "login/new_password", true, password, [](Password& c, bool editing) {
            if (editing) c.EditedFieldNewPassword();
        }));
    password.repeatNewPasswordInputField = Handle<InputFieldValidator>(Field<Password>(
        change, "RepeatNewPasswordInputField", "login/repeat_new_password", true, password,
        [](Password& c, bool) { c.EditedFieldRepeatNewPassword(); }));
    // Unlike the send button of the registration page, this one is also stored in its controller,
    // which can therefore reach it after the build.
    password.confirmButton = Handle<SceneObject>(
        Button<Password>(change, "ConfirmButton", "ok", password, [](Password& c) { c.AttemptChangePassword(); }));
    Button<Password>(change, "BackButton", "general/back", password, [pages](Password&) {
        // Returns to the start page instead of one step back as on the other two subpages, so it
        // doesn't depend on how this page was reached.
        if (ContentPageRoot* page = pages.Get()) page->GoBackToStartPage();
    });

    // Has to stay last: anything assigned to a controller after this line would be missing when it
    // wakes.
    root.SetActive(true);
}

}  // namespace game::screens::account::settings

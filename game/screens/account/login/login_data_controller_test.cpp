/*
 * Drives the login screen through a simulated engine, with scripted replies taking the place of
 * the services. A test first calls AddShell, which brings about the server status and loads the
 * screens, and then Open, which moves to LOGIN; after that it acts by pointer and keyboard or by
 * calling the controller directly. Results arrive only as frames pass, so actions that send a
 * request or start a transition are followed by a bounded wait before anything is checked.
 * Requests are counted by path, and the saved sign-in is a token that the tests plant in the
 * preferences.
 */
#include "game/screens/account/login/login_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/loader/loader_data_controller.h"
#include "game/screens/account/loader/loader_scene.h"
#include "game/screens/account/login/login_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "network/config/platform/public_document.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/vkd_account_routing.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/game/request_settle.h"
#include "testing/game/screen_scene.h"
#include "testing/routing/routing_conformance.h"
#include "testing/session/sign_in_makers.h"

namespace game::screens::account::login {
namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using services::network::ServerStatus;
using services::preferences::PreferenceIdentifiers;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using shell::pages::ContentPageRoot;
using shell::popups::GenericPopupSettings;
using shell::scenes::TransitionManager;
using test_kit::http::Reply;
using test_kit::session::SignInServices;
using toolkit::input_field::InputFieldDefaultText;
using toolkit::input_field::InputFieldValidator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Given to BuildLoginScene and again to StorePageAddress, so the store test compares the opened
// address with one built from the same input.
constexpr const char* kPackage = "com.example.kld";
// Distinctive enough to be searched for in the log, which the fixture's destructor does after each
// test.
constexpr const char* kPassword = "planted-pass-9";
// Both paths are derived from the routing type and the call's name, so the scripted replies and
// the counts follow the routing instead of a copied string.
const std::string kResetPath =
    network::routing::CallPath<network::routing::VKDAccountRouting>("PasswordReset");
const std::string kChangePath =
    network::routing::CallPath<network::routing::VKDAccountRouting>("PasswordChange");

// Object paths have the form scene:object/child. They must match the names that BuildLoginScene
// gives its objects, so a rename there breaks the taps here.
const std::string kRoot = "LOGIN:Root/PageRoot/";
const std::string kEmailStep = kRoot + "LoginPage/LoginContentPageRoot/EmailStep/";
const std::string kStatusPage = kRoot + "ServerStatusPage/";

// The public configuration: the e-mail pattern and the maintenance message.
std::shared_ptr<Config::PublicConfigResponse> PublicDocument() {
    auto document = std::make_shared<Config::PublicConfigResponse>();
    document->AccountValidation->RegexValues->EmailStringRegex = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
    document->Server->MessageTitle = "Back at noon";
    // One entry becomes one line on the status page, so these two strings are what ContentLines
    // returns in the maintenance test.
    document->Server->MessageContentList = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"The league is being updated.", "Thanks for waiting."});
    return document;
}

// The login screen over the base scene's managers (the network manager
// started), the shell's scene, transition, popup and localisation managers,
// the real loading screen, and recording screens for HOME, REGISTRATION and
// the generic popup.
class LoginScreenTest : public services::network::NetworkManagerFixture {
protected:
    // The document is scripted before a test starts the network manager. Clearing the log
    // afterwards limits later searches to what the test itself causes.
    LoginScreenTest() {
        services.Config().Answer<Config::PublicConfig>(PublicDocument());
        log.Clear();
    }
    // Placing the check in the destructor applies it to each test of the fixture, also to one that
    // a failed ASSERT ended early. The members of the base class are still alive at this point, so
    // the log can be read.
    ~LoginScreenTest() override {
        // What the user typed as a password never reaches a log line.
        EXPECT_FALSE(log.AnyContains(kPassword));
    }

    // Starts the network manager, sets the server status by the queued
    // `codes`, then adds the shell and loads the screens.
    void AddShell(const std::vector<int>& codes = {}) {
        Start();
        SettleStartUp();
        // An empty list leaves the status as the start-up set it. As the tests below assert, {503}
        // leads to MAINTENANCE and {426} to NEW_VERSION.
        if (!codes.empty()) {
            TickWith(codes);
            // The sign-out of a maintenance or a new version.
            engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
        }
        // Has to come before the scenes are loaded, because BuildLoginScene looks up its terms
        // while it builds the buttons and fields.
        managers.AddComponent<shell::localization::LocalizationManager>();
        screens.emplace(engine, managers, std::vector<SceneType>{SceneType::REGISTRATION});
        // Points into the optional's value, so it holds only as long as screens is not emplaced
        // again or reset.
        transitions = &screens->transitions;
        screens->handling.PreloadedDataScenes = {SceneType::HOME};
        engine.Engine().RegisterScene("LOADER", [](engine::Scene& scene) { loader::BuildLoaderScene(scene, {}); });
        engine.Engine().RegisterScene("LOGIN", [](engine::Scene& scene) { BuildLoginScene(scene, kPackage); });
        // Each load is framed to its end before the next begins. LOGIN has to be complete before
        // its controller can be looked up below.
        for (const char* name : {"LOADER", "LOGIN"}) {
            const auto load = engine.Engine().LoadSceneAdditive(name);
            ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        controller = test_kit::engine::FindComponent<LoginDataController>(engine.Engine(), "LOGIN:Root");
        // A fatal assertion needs a function that returns void, so the controller is handed to the
        // test through the field and not as a result.
        ASSERT_NE(controller, nullptr);
    }
    // Opens the login screen and frames until the transition has ended.
    void Open(bool retryLoginOnLoaded = false) {
        auto context = std::make_shared<DataContext>();
        // The key is added only when the flag is wanted. With the default the screen gets a
        // context without the key, not one that holds false.
        if (retryLoginOnLoaded) context->Add(DataContextIdentifiers::Login::RETRY_LOGIN_ON_LOADED(), true);
        transitions->TransitionToScene(SceneType::LOGIN, std::move(context));
        Settle();
    }
    // Waits for the transition first and then runs further frames of 100 ms, three by default, so
    // that work started at its end can finish. With no transition under way it is simply a pause
    // of 300 ms.
    void Settle(int frames = 3) {
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions->IsInTransition(); }));
        engine.RunFrames(frames, TimeSpan::FromMilliseconds(100));
    }
    // Frames until `done` holds (100 ms each); false at the bound, which
    // counts only frames without a request under way.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 300) {
        return test_kit::game::RunUntilAnswered(engine, done, maxFrames, TimeSpan::FromMilliseconds(100));
    }
    // Asks for both conditions at once, so a scene that is already the core scene but still moving
    // in does not count as opened.
    bool OpenedAndSettled(SceneType sceneType) {
        return FramesUntil([&] { return CoreScene() == sceneType && !transitions->IsInTransition(); });
    }

    // Writes the preference and nothing else; no sign-in starts until the screen retries or is
    // told to. Whether a test calls this before or after Open therefore decides which event can
    // use the token.
    void SaveToken(const std::string& account = "A") {
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(),
                                           test_kit::session::RefreshTokenText(account));
    }
    // A later call takes over from an earlier one on the same path. The recovery test relies on
    // this: first a 403, then a success.
    void AnswerEmailLogin(Reply reply) { services.Cluster().Route(std::string(test_kit::session::kEmailLogin), reply); }
    // A sign-in needs two matching answers: the e-mail login, whose envelope carries a refresh
    // token, and the game account. For "A" the envelope names the account "m-A" and holds the
    // token made for "A".
    void AnswerEmailLoginAs(const std::string& account) {
        services.AnswerAccount(test_kit::session::GameAccountAnswer(account));
        AnswerEmailLogin(SignInServices::Envelope(test_kit::session::MakerAccountAnswer(
            "m-" + account, account, test_kit::session::RefreshTokenText(account))));
    }

    SceneType CoreScene() const { return transitions->CoreSceneType(); }
    int Page() const { return controller->pageRoot->CurrentPage(); }
    // Counts within the login page, while Page counts the screen's outer pages. The steps run from
    // 0 in the order BuildLoginScene creates them: e-mail, recovery e-mail, recovery code, new
    // password.
    int Step() const { return controller->loginContentPageRoot->CurrentPage(); }
    static bool Shown(const engine::Handle<engine::SceneObject>& object) { return object->IsActiveSelf(); }
    InputFieldValidator& Email() const { return *controller->loginEmailInputField; }
    InputFieldValidator& Password() const { return *controller->passwordInputField; }
    std::string Term(const char* key) const { return LocalizationManager::Term(key); }
    std::vector<std::string> ContentLines() const {
        Texts lines;
        for (auto* line : controller->ServerMaintenanceContentObjectPool().UsedPooledObjectsAsComponents<engine::TextLabel>()) {
            lines.push_back(line != nullptr ? line->Text() : "<none>");
        }
        return lines;
    }
    // Counts from the start of the test, start-up requests included, so tests of repeated requests
    // take a count first and compare with it.
    std::size_t Sent(const std::string& path) const { return services.RequestsAt(path).size(); }
    // Looks at the top of the stack only: a popup covered by something else does not count as
    // shown. Calling back() needs a stack that is not empty.
    bool PopupShown() const { return screens->Stack().back() == "GENERIC_POPUP"; }
    // Types `text` into `field` (tapped first) and leaves it with Enter.
    void TypeInto(InputFieldValidator& field, const std::string& path, const std::string& text) {
        pointer.Tap(path);
        keyboard.Type(text);
        // Enter is sent only while the field still has the focus, and it ends the edit. For the
        // e-mail field that matters, since its check waits until the field is left.
        if (field.IsFocused()) keyboard.Submit();
        engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
    }
    // Checks the e-mail as leaving the field does, and frames until its
    // answer has come.
    void EnterEmail(const std::string& text) {
        Email().SetText(text);
        // Every answer marks the field valid or invalid.
        Email().SetFieldThemeToEmpty();
        controller->EmailWasEditedLogin();
        // The reset to EMPTY above is what makes this wait work. Without it a second call would
        // see the state left by the first and return before its own answer had come.
        ASSERT_TRUE(engine.RunUntil([&] { return Email().State() != InputFieldValidator::ValidationState::EMPTY; }));
    }
    // Calls the check directly. It reaches its result at once, unlike the e-mail's, so callers can
    // look at the button without running frames.
    void EnterPassword(const std::string& text) {
        Password().SetText(text);
        controller->PasswordWasEditedLogin();
    }

    services::analytics::AnalyticsRecorder analytics;
    test_kit::engine::ScopedLinkOpener links;
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
    // The scene handling, transition and popup managers, HOME open.
    std::optional<shell::popups::PopupScreens> screens;
    // Both pointers are borrowed: the transition manager belongs to screens and the controller to
    // the loaded LOGIN scene. They are null until AddShell has run, and the test of refused logins
    // uses that to set up only once.
    TransitionManager* transitions = nullptr;
    LoginDataController* controller = nullptr;
};

// ---- no data -----------------------------------------------------------------

TEST_F(LoginScreenTest, AFreshDeviceShowsTheStartPageWithEmptyFieldsAndNoPlatformButton) {
    AddShell();
    Open();
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_EQ(Page(), LoginDataController::START_PAGE);
    EXPECT_EQ(Step(), 0);
    // The list holds the addresses of the controller's handles, hence the double dereference in
    // the loop.
    for (auto* field : {&controller->loginEmailInputField, &controller->passwordInputField,
                        &controller->recoveryEmailInputField, &controller->recoveryCodeInputField}) {
        EXPECT_EQ((*field)->Text(), "");
        EXPECT_TRUE((*field)->Object().GetComponent<InputFieldDefaultText>()->IsShown());
    }
    // Both platform buttons are built at the same position on the e-mail step, and on this fake
    // device neither is offered.
    EXPECT_FALSE(Shown(controller->logInWithGameCenterButton));
    EXPECT_FALSE(Shown(controller->logInWithGooglePlayGamesButton));
    for (auto* button : {&controller->loginWithEmailOkButton, &controller->resetPasswordOkButton,
                         &controller->recoveryCodeOkButton, &controller->newPasswordOkButton}) {
        EXPECT_FALSE(Shown(*button));
    }
    Texts events;
    for (const auto& event : analytics.Events()) events.push_back(event.name);
    // ElementsAre demands exactly this one event, so a page view reported twice while opening
    // would fail as well.
    EXPECT_THAT(events, ElementsAre("pageview_startscreen"));
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());
}

// ---- LoadContent by the server status -----------------------------------------

TEST_F(LoginScreenTest, ANewVersionShowsTheStorePageAndTriesNoTokenLogin) {
    AddShell({426});
    ASSERT_EQ(services::network::NetworkManager::CurrentServerStatus(), ServerStatus::NEW_VERSION);
    // A usable token, its account and the retry flag are all in place, the same set that signs in
    // when the status is normal. Staying signed out is therefore the work of the status alone.
    SaveToken();
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    Open(true);
    // The lines are filled in some frames after the page opens, so they are awaited before the
    // page is examined.
    ASSERT_TRUE(FramesUntil([&] { return !ContentLines().empty(); }, 30));
    EXPECT_EQ(Page(), LoginDataController::SERVER_STATUS_PAGE);
    EXPECT_TRUE(Shown(controller->goToStoreButton));
    EXPECT_FALSE(Shown(controller->loginButton));
    EXPECT_FALSE(Shown(controller->cancelButton));
    EXPECT_EQ(controller->serverMaintenanceHeaderText->Text(), Term("error/header/new_version"));
    // Gives an unwanted sign-in a further second to show itself; checked straight away, its
    // absence would prove little.
    engine.RunFrames(10, TimeSpan::FromMilliseconds(100));
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);

    // The store button opens the app's store page.
    pointer.Tap(kStatusPage + "GoToStoreButton");
    EXPECT_THAT(links->Urls(), ElementsAre(StorePageAddress(kPackage)));
}

TEST_F(LoginScreenTest, MaintenanceShowsTheHeaderTheTitleAndOneLinePerString) {
    AddShell({503});
    ASSERT_EQ(services::network::NetworkManager::CurrentServerStatus(), ServerStatus::MAINTENANCE);
    Open();
    ASSERT_TRUE(FramesUntil([&] { return !ContentLines().empty(); }, 30));
    EXPECT_EQ(Page(), LoginDataController::SERVER_STATUS_PAGE);
    EXPECT_EQ(controller->serverMaintenanceHeaderText->Text(), Term("information/server_status/server_maintenance"));
    EXPECT_EQ(controller->serverMaintenanceSubHeaderText->Text(), "Back at noon");
    EXPECT_THAT(ContentLines(), ElementsAre("The league is being updated.", "Thanks for waiting."));
    // Under maintenance the page offers no button at all. The screen asks for the status again by
    // itself, as the test of the 45 seconds shows.
    for (auto* button : {&controller->loginButton, &controller->cancelButton, &controller->goToStoreButton}) {
        EXPECT_FALSE(Shown(*button));
    }

    // Shown again, the lines are not doubled; a failed answer leaves them.
    services.Config().Reply<Config::PublicConfig>(Reply{.status = 500});
    // The counter runs on from earlier requests, so its value is taken before the call and the
    // wait looks for a higher one. Waiting for the lines instead would end at once, since they are
    // already there.
    const int finishes = RequestFinishes();
    controller->GoToMaintenance();
    ASSERT_TRUE(FramesUntil([&] { return RequestFinishes() > finishes; }));
    engine.RunFrames(3, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(controller->serverMaintenanceSubHeaderText->Text(), "Back at noon");
    EXPECT_THAT(ContentLines(), ElementsAre("The league is being updated.", "Thanks for waiting."));
}

TEST_F(LoginScreenTest, WithTheRetryFlagASavedTokenSignsInAndOpensTheLoaderForHome) {
    AddShell();
    SaveToken();
    // SaveToken uses "A" by default too, so the token and the answered account belong together.
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    Open(true);
    ASSERT_TRUE(FramesUntil([&] { return CoreScene() == SceneType::LOADER; }));
    auto* loading = test_kit::engine::FindComponent<loader::LoaderDataController>(engine.Engine(), "LOADER:Root");
    // LOADER is only a stop on the way: it carries the scene to open next, and the last check
    // follows it there.
    EXPECT_EQ(loading->TargetTransitionScene(), SceneType::HOME);
    // The data segment and the loader's own waiting segment.
    ASSERT_EQ(loading->LoaderSegments().size(), 2U);
    // The size was asserted first because front() needs a list that is not empty. The cast gives
    // null for a segment of another type, so this also pins the order: the data segment comes
    // first.
    EXPECT_NE(dynamic_cast<shell::loader::SceneDataLoaderSegment*>(loading->LoaderSegments().front().get()), nullptr);
    EXPECT_TRUE(OpenedAndSettled(SceneType::HOME));
}

TEST_F(LoginScreenTest, WithTheRetryFlagAndNoTokenNothingVisibleChanges) {
    AddShell();
    Open(true);
    // Two seconds of frames, enough for a mistaken sign-in or popup to appear before the checks
    // for their absence.
    engine.RunFrames(20, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_EQ(Page(), LoginDataController::START_PAGE);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LoginScreenTest, RegainingTheFocusWhileShownRetriesTheSavedSignIn) {
    AddShell();
    Open();
    // Saved only after Open, which also ran without the retry flag, so the sign-in below can come
    // only from the focus event.
    SaveToken();
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    events->OnSuccessfullFocus.Trigger();
    ASSERT_TRUE(FramesUntil([&] { return CoreScene() == SceneType::LOADER; }));
    EXPECT_TRUE(services::login::LoginManager::IsLoggedIn());
}

// ---- the retry -------------------------------------------------------------------

TEST_F(LoginScreenTest, WhileMaintenanceTheStatusIsAskedForAfter45SecondsThenTheTokenLoginIsRetried) {
    // The services are down: the maintenance information too.
    services.Config().Reply<Config::PublicConfig>(Reply{.status = 503});
    AddShell({503});
    Open();
    SaveToken();
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    // Requests for the status made while starting and opening are already in this count; the
    // checks below compare against it.
    const std::size_t before = Sent(services::network::kStatusPath);
    // Frames of 100 ms up to 44.5 s since the status was handled.
    const float start = controller->RetryTimer();
    // The timer has moved on while the screen was opening, so that time is taken off. A start of
    // 0.5 s, for instance, gives (44.5 - 0.5) * 10 = 440 frames of 0.1 s, which ends half a second
    // short of the mark.
    engine.RunFrames(static_cast<int>((44.5F - start) * 10.0F), TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(Sent(services::network::kStatusPath), before);
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);

    // The status answers DEFAULT: the saved sign-in is retried.
    engine.RunFrames(10, TimeSpan::FromMilliseconds(100));
    // The ten frames above carry the timer from about 44.5 s to 45.5 s, past the mark. What
    // remains is to wait for the status answer and the sign-in that follows it.
    ASSERT_TRUE(FramesUntil([&] { return CoreScene() == SceneType::LOADER; }, 50));
    // Exactly one more request: passing the mark asks once, not again on each following frame.
    EXPECT_EQ(Sent(services::network::kStatusPath), before + 1);
    EXPECT_TRUE(services::login::LoginManager::IsLoggedIn());
}

// ---- e-mail login -------------------------------------------------------------------

TEST_F(LoginScreenTest, TheEmailCheckMarksOnlyAnEmptyOrRejectedAddress) {
    AddShell();
    Open();
    controller->GoToLogin();
    // Blank text counts as empty, so it gets the message for empty fields and not the one for an
    // invalid address.
    EnterEmail("   ");
    EXPECT_EQ(Email().ErrorText(), Term("error/content/fields_empty"));
    EXPECT_FALSE(controller->LoginEmailValidated());
    EnterEmail("not an address");
    EXPECT_EQ(Email().ErrorText(), Term("error/content/invalid_email"));
    EXPECT_FALSE(controller->LoginEmailValidated());
    EnterEmail("a@example.com");
    EXPECT_TRUE(Email().IsValidated());
    EXPECT_TRUE(controller->LoginEmailValidated());

    // A check that cannot be made lets the address through.
    EnterEmail("not an address");
    // Dropping the document makes the next check fetch it again, and that fetch then fails with
    // the 500. With the document still held, the pattern would reject the second text just like
    // the first.
    Config::PublicConfig::Clear();
    services.Config().Reply<Config::PublicConfig>(Reply{.status = 500});
    EnterEmail("still not an address");
    EXPECT_TRUE(Email().IsValidated());
    // The address entered before this one was rejected, which cleared the flag, so true here comes
    // from the check that failed.
    EXPECT_TRUE(controller->LoginEmailValidated());
}

TEST_F(LoginScreenTest, TheOkButtonNeedsAValidEmailAndTwoPasswordCharacters) {
    AddShell();
    Open();
    controller->GoToLogin();
    // The password alone is long enough here, which shows that the button waits for both flags,
    // whichever is set first.
    EnterPassword("xy");
    EXPECT_FALSE(Shown(controller->loginWithEmailOkButton)) << "no valid e-mail yet";
    EnterEmail("a@example.com");
    EXPECT_TRUE(Shown(controller->loginWithEmailOkButton));
    EnterPassword("x");
    EXPECT_FALSE(Shown(controller->loginWithEmailOkButton));
    // One letter that takes two bytes in UTF-8. The minimum of two counts characters, not bytes,
    // so this is still too short.
    EnterPassword("\xC3\xA9");
    EXPECT_FALSE(Shown(controller->loginWithEmailOkButton));
    EnterPassword("xy");
    EXPECT_TRUE(Shown(controller->loginWithEmailOkButton));
}

TEST_F(LoginScreenTest, AttemptLoginWithAFlagClearShakesThatFieldAndSendsNothing) {
    AddShell();
    Open();
    controller->GoToLogin();
    engine.RunFrames(5, TimeSpan::FromMilliseconds(100));
    // Sets the password flag and leaves the e-mail flag clear, so exactly one of the two fields
    // has a reason to shake.
    EnterPassword("xy");
    controller->AttemptLogin();
    EXPECT_TRUE(Email().IsShaking());
    EXPECT_FALSE(Password().IsShaking());
    // A request sent late would still be counted, as a second passes before the look at the path.
    engine.RunFrames(10, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(Sent(test_kit::session::kEmailLogin), 0U);
}

// ---- failed requests ---------------------------------------------------------------

TEST_F(LoginScreenTest, ARefusedLoginOpensTheLoginFailedPopupAndKeepsTheFields) {
    // Both codes run through one screen, so the second pass also shows that a refused login can be
    // followed by another attempt.
    for (const int code : {704, 403}) {
        SCOPED_TRACE(code);
        // True on the first pass only. On the second the controller is set and LOGIN is still
        // open, so the setup is skipped.
        if (controller == nullptr) AddShell();
        if (CoreScene() != SceneType::LOGIN) Open();
        // The two refusals arrive differently, 704 as a status inside an envelope and 403 as the
        // HTTP status itself, yet both must end in the same popup.
        AnswerEmailLogin(code == 704 ? test_kit::routing::StatusEnvelope(704) : Reply{.status = 403});
        controller->GoToLogin();
        EnterEmail("a@example.com");
        EnterPassword(kPassword);
        controller->AttemptLogin();
        ASSERT_TRUE(FramesUntil([&] { return PopupShown(); }, 50));
        const GenericPopupSettings popup = screens->TopSettings();
        EXPECT_EQ(popup.Top.Title, "error/header/login_failed");
        EXPECT_THAT(screens->TextsOf(popup), ElementsAre("error/content/unable_to_login"));
        EXPECT_EQ(Email().Text(), "a@example.com");
        EXPECT_EQ(Password().Text(), kPassword);
        // Closes the popup before the next pass. Left open, it would satisfy the next wait at
        // once, before the second login had been answered.
        screens->Press(0);
        Settle();
    }
}

TEST_F(LoginScreenTest, AnotherFailureGoesThroughTheStatusPolicyAndRefreshesTheServerStatus) {
    AddShell();
    Open();
    // Neither of the two codes treated as a refused login, so the failure takes the general route
    // and no login-failed popup is expected.
    AnswerEmailLogin(Reply{.status = 500});
    controller->GoToLogin();
    EnterEmail("a@example.com");
    EnterPassword(kPassword);
    // Taken before the attempt, so the wait below ends on the status request that the failure
    // causes and not on one from the start-up.
    const std::size_t before = Sent(services::network::kStatusPath);
    controller->AttemptLogin();
    ASSERT_TRUE(FramesUntil([&] { return Sent(services::network::kStatusPath) > before; }, 50));
    // The status read answers over loopback: a loaded machine needs more than a few frames.
    ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
    // Signed out, the policy only logs the refusal.
    EXPECT_TRUE(log.AnyContains("Request failed: "));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());
}

// ---- ResetLayout ----------------------------------------------------------------------

TEST_F(LoginScreenTest, AReopenedScreenKeepsTheFlagsOfTextsAtTheMinimumLength) {
    const struct {
        const char* email;
        const char* password;
        bool emailKept;
        bool passwordKept;
    } cases[] = {{"a@example.com", "xy", true, true}, {"a", "x", false, false},
                 // One character of two bytes is still one character.
                 {"\xC3\xA9", "\xC3\xA9", false, false}};
    AddShell();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        // Sets both flags anew on each pass, because the reload of the row before may have cleared
        // them. The ASSERT makes sure of that starting point.
        EnterEmail("a@example.com");
        EnterPassword("xy");
        ASSERT_TRUE(controller->LoginEmailValidated() && controller->LoginPasswordValidated());
        Email().SetText(c.email);
        Password().SetText(c.password);
        transitions->ReloadScene(nullptr);
        Settle();
        EXPECT_EQ(controller->LoginEmailValidated(), c.emailKept);
        EXPECT_EQ(controller->LoginPasswordValidated(), c.passwordKept);
        // Kept flags do not bring the button back: it is hidden after the reload in the first row
        // too, where both stay set.
        EXPECT_FALSE(Shown(controller->loginWithEmailOkButton));
    }
}

// ---- recovery ------------------------------------------------------------------------------

TEST_F(LoginScreenTest, TheRecoveryRunsItsThreeStepsAndEndsInTheLoader) {
    AddShell();
    Open();
    controller->GoToLogin();
    // The same move that the forgot-password button makes, without the tap.
    controller->loginContentPageRoot->GoToPage(1);
    Settle();
    controller->recoveryEmailInputField->SetText("a@example.com");
    controller->EmailWasEditedRecoverLostPassword();
    // The address check has to wait for an answer, so frames are run here. The code and password
    // checks further down show their result at once.
    ASSERT_TRUE(FramesUntil([&] { return Shown(controller->resetPasswordOkButton); }, 20));

    services.Cluster().Route(kResetPath, test_kit::routing::Envelope("[{}]"));
    controller->TrySendRecoveryEmail();
    ASSERT_TRUE(FramesUntil([&] { return Step() == 2; }, 30));

    // A wrong code, then the right one.
    InputFieldValidator& code = *controller->recoveryCodeInputField;
    code.SetText("x");
    controller->RecoveryCodeWasEdited();
    EXPECT_FALSE(Shown(controller->recoveryCodeOkButton));
    // Using the password constant as the code puts the recovery code under the destructor's search
    // of the log as well.
    code.SetText(kPassword);
    controller->RecoveryCodeWasEdited();
    EXPECT_TRUE(Shown(controller->recoveryCodeOkButton));
    // The code is tried as a sign-in on the e-mail login path. A refusal there is shown at the
    // code field, hides the OK button and leaves the step at 2, where an ordinary login would open
    // the popup.
    AnswerEmailLogin(Reply{.status = 403});
    controller->TryResetPassword();
    ASSERT_TRUE(FramesUntil([&] { return !Shown(controller->recoveryCodeOkButton); }, 30));
    EXPECT_EQ(code.ErrorText(), Term("error/header/invalid_code"));
    EXPECT_EQ(Step(), 2);

    // Replaces the 403 on the same path. The code is still in the field, so the same call now
    // signs in and moves on to step 3.
    AnswerEmailLoginAs("A");
    controller->TryResetPassword();
    ASSERT_TRUE(FramesUntil([&] { return Step() == 3; }, 50));

    // The new pair follows the password rules.
    InputFieldValidator& fresh = *controller->newPasswordInputField;
    InputFieldValidator& repeat = *controller->repeatNewPasswordInputField;
    fresh.SetText("short");
    controller->PasswordWasEditedChangePassword();
    EXPECT_FALSE(Shown(controller->newPasswordOkButton));
    fresh.SetText("a-new-pass-1");
    // The two texts differ in their last character only, and the first is accepted below once it
    // is repeated exactly. Only the comparison can be the reason for this rejection.
    repeat.SetText("a-new-pass-2");
    controller->PasswordRepeatWasEditedChangePassword();
    EXPECT_FALSE(Shown(controller->newPasswordOkButton));
    EXPECT_EQ(repeat.ErrorText(), Term("error/content/password_mismatch"));
    repeat.SetText("a-new-pass-1");
    controller->PasswordRepeatWasEditedChangePassword();
    EXPECT_TRUE(Shown(controller->newPasswordOkButton));

    services.Cluster().Route(kChangePath, test_kit::routing::Envelope("[{}]"));
    controller->TrySetNewPassword();
    ASSERT_TRUE(FramesUntil([&] { return CoreScene() == SceneType::LOADER; }, 50));
    EXPECT_EQ(Sent(kChangePath), 1U);
    // The destructor searches for kPassword alone, so the new password needs a search of its own.
    EXPECT_FALSE(log.AnyContains("a-new-pass-1"));
}

// ---- navigation -------------------------------------------------------------------------------

TEST_F(LoginScreenTest, GoToLoginWithASavedTokenStaysOnA401AndOpensTheLoginPageOnAnotherFailure) {
    AddShell();
    Open();
    SaveToken();
    // With a token saved, GoToLogin tries to resume that sign-in before it shows a page. This
    // failure leaves the start page open.
    services.AnswerAccount("A", Reply{.status = 404});
    controller->GoToLogin();
    // The page is expected not to change, so the end of the login request is the only event to
    // wait for.
    ASSERT_TRUE(FramesUntil([] { return !services::login::LoginManager::IsLoginRequestRunning(); }));
    engine.RunFrames(5, TimeSpan::FromMilliseconds(100));
    EXPECT_EQ(Page(), LoginDataController::START_PAGE);

    // A token without its account's id: the resume answers 400.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(),
                                       test_kit::session::RefreshTokenText(std::nullopt));
    // The same call as before, but this failure opens the login page, where the user can sign in
    // by hand.
    controller->GoToLogin();
    ASSERT_TRUE(FramesUntil([&] { return Page() == LoginDataController::LOGIN_PAGE; }, 50));
}

TEST_F(LoginScreenTest, ALogoutJumpsToTheStartPageAndLogoutClickedReturnsThere) {
    AddShell();
    Open();
    controller->GoToLogin();
    Settle();
    ASSERT_EQ(Page(), LoginDataController::LOGIN_PAGE);
    events->OnLogOut.Trigger();
    // No frame runs between the event and this check, so a page change that takes time would fail
    // it.
    EXPECT_EQ(Page(), LoginDataController::START_PAGE) << "instantly";

    controller->GoToCriticalConnection();
    Settle();
    EXPECT_TRUE(Shown(controller->loginButton));
    EXPECT_TRUE(Shown(controller->cancelButton));
    EXPECT_EQ(controller->serverMaintenanceHeaderText->Text(), Term("error/header/connection_error"));
    // BuildLoginScene binds this button to LogoutClicked, so the tap covers the wiring as well as
    // the return to the start page.
    pointer.Tap(kStatusPage + "CancelButton");
    Settle();
    EXPECT_EQ(Page(), LoginDataController::START_PAGE);
}

// ---- creating a club -----------------------------------------------------------------------------

TEST_F(LoginScreenTest, WithoutATokenCreateAClubOpensRegistrationAtOnce) {
    AddShell();
    Open();
    // With no token there is no sign-in to overwrite, so the tap leads on without the question
    // asked in the next test.
    pointer.Tap(kRoot + "StartPage/CreateClubButton");
    EXPECT_TRUE(OpenedAndSettled(SceneType::REGISTRATION));
}

TEST_F(LoginScreenTest, WithATokenCreateAClubAsksFirstCancelKeepsAndConfirmRemovesTheSignIn) {
    AddShell();
    Open();
    SaveToken();
    // Set so that the check after confirming can show its removal; unset from the beginning, that
    // check would prove nothing.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED(), true);
    controller->CheckLoginAndGotoRegistration();
    Settle();
    ASSERT_TRUE(PopupShown());
    const GenericPopupSettings popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "error/header/account_detected");
    EXPECT_EQ(popup.Top.Gradient, toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre("error/content/registration_overwrite"));
    EXPECT_THAT(screens->ButtonsOf(popup), ElementsAre("general/cancel", "onboarding/create_club"));
    // Button 0 is cancel and button 1 confirms, in the order asserted just above.
    screens->Press(0);
    Settle();
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(services::login::LoginManager::LoginTokenExists());

    controller->CheckLoginAndGotoRegistration();
    Settle();
    // Runs the callback without any frames, so the checks that follow show the token and the
    // registered flag disappear at once and not with the later change of scene.
    screens->TopSettings().Buttons[1].Callback();
    EXPECT_FALSE(services::login::LoginManager::LoginTokenExists());
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED()));
    EXPECT_TRUE(OpenedAndSettled(SceneType::REGISTRATION));
}

// ---- the happy path -----------------------------------------------------------------------------

TEST_F(LoginScreenTest, AKnownEmailAndPasswordTypedAndOkTappedEndOnHome) {
    AddShell();
    Open();
    AnswerEmailLoginAs("A");
    pointer.Tap(kRoot + "StartPage/GoToLoginButton");
    Settle();
    ASSERT_EQ(Page(), LoginDataController::LOGIN_PAGE);
    TypeInto(Email(), kEmailStep + "LoginEmailInputField", "a@example.com");
    // Waits for the answer to the address check. The OK button asserted below needs this flag as
    // well as the password's.
    ASSERT_TRUE(FramesUntil([&] { return controller->LoginEmailValidated(); }, 20));
    TypeInto(Password(), kEmailStep + "PasswordInputField", kPassword);
    ASSERT_TRUE(Shown(controller->loginWithEmailOkButton));
    pointer.Tap(kEmailStep + "LoginWithEmailOkButton");
    ASSERT_TRUE(FramesUntil([&] { return CoreScene() == SceneType::LOADER; }));
    EXPECT_TRUE(OpenedAndSettled(SceneType::HOME));
    EXPECT_TRUE(services::login::LoginManager::IsLoggedIn());
    const auto sent = services.RequestsAt(test_kit::session::kEmailLogin);
    // TypeInto may end the password with Enter before the OK button is tapped. A single request
    // shows that only one of the two sent the login.
    ASSERT_EQ(sent.size(), 1U);
}

}  // namespace
}  // namespace game::screens::account::login

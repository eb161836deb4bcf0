// The settings popup's own scene over the shell's scene handling, transition
// and popup managers (HOME beneath it and LOGIN recording screens), the
// login, localisation, generic request and account-platform sign-in
// managers, and the signed-in user's requests against the sign-in services
// double; the central status policy is a recording one.

#include "game/screens/account/settings/settings_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "common/containers/encoding.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/settings/change_password_data_controller.h"
#include "game/screens/account/settings/register_with_email_data_controller.h"
#include "game/screens/account/settings/settings_scene.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "network/config/platform/public_document.h"
#include "network/config/team/team_document.h"
#include "network/config/economy/pack_document.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_oauth_authenticator.h"
#include "testing/game/fake_status_policy.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/session/request_test.h"

namespace game::screens::account::settings {
namespace {

using framework::core::scene_type::SceneType;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupSettings;
using test_kit::http::Reply;
using toolkit::input_field::InputFieldValidator;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using VKDAccountResponse = Message::Services::VKDAccount::VKDAccountResponse;

// Defined ahead of the paths that append it, since objects at namespace scope are initialised in
// their order within the file. The same id is the team id expected in the support mail.
const std::string ME = "me";
const std::string kMaker = "/api/vkdaccount/getvkdaccountbygameaccount/" + ME;
const std::string kDelete = "/api/gameaccount/userrequestdeleteaccounts/" + ME;
const std::string kRedeem = "/api/gameaccount/redeempromocode";
const std::string kLinkOAuth = "/api/vkdaccount/linkoauth";
const std::string kPasswordChange = "/api/vkdaccount/passwordchange";
const std::string kProfanity = "/api/vkdaccount/profanitycheck";
const std::string kCreate = "/api/gameaccount/linknewvkdaccount";
const std::string kSupport = "help@zbm.example";
const std::string kGamePath = "https://talvik.example/games/zbm";
// Fourteen characters, between the 7 that the change-password test expects to be refused as too
// short and the 21 refused as too long. TearDown searches the log for it.
constexpr const char* kPassword = "Planted-Pass-9";
// Scene paths are the scene's name, a colon and the path of objects below it; tests append the
// name of a control to this prefix.
const std::string kMain = "SETTINGS:Root/PageRoot/MainPage/";

// The maker account's facts: e-mail, game-services flag, Talvik identifier.
struct Methods {
    // Left at their defaults, the three fields describe an account without any sign-in method.
    std::string email;
    bool gameServices = false;
    std::string identifier;
};

Reply MakerReply(const Methods& methods) {
    auto account = test_kit::session::MakerAccount("m-" + ME, ME);
    // An empty text leaves the field of the answer unset, which is how an account without that
    // method looks; the flag below is set in either case.
    if (!methods.email.empty()) account->Email = methods.email;
    account->HasGooglePlayServicesConnected = methods.gameServices;
    if (!methods.identifier.empty()) account->OauthIdentifier = methods.identifier;
    return test_kit::session::SignInServices::Envelope(account);
}

// Builds the settings scene on a headless engine, with service answers routed by path. A test
// routes its answers, opens the popup or calls a controller, waits with Until, Drain or
// AnswersReached, and then compares the visible state, the popups and the requests sent. The
// registration and change-password fixtures further down derive from it and add only their page
// and its fields.
class SettingsScreenTest : public test_kit::session::RequestTest {
protected:
    // The order counts: documents and routes are in place before the managers and the scene that
    // may read them, the scene is loaded before its controllers are looked up, and the login is
    // finished last.
    void SetUp() override {
        auto document = std::make_shared<Config::PublicConfigResponse>();
        // With a limit of 12 and the pattern below, both refusals of a name are easy to cause: 21
        // letters are too long, and "Abad" contains the pattern.
        document->AccountValidation->NameStringMaxLength = 12;
        document->AccountValidation->RegexValues->NameStringRegex = "bad";
        document->AccountValidation->RegexValues->EmailStringRegex = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
        services.Config().Answer<Config::PublicConfig>(document);
        services.Config().Answer<Config::TeamConfig>(std::make_shared<Config::TeamConfigResponse>());
        services.Config().Answer<Config::PackConfig>(std::make_shared<Config::PackConfigResponse>());
        SignIn(ME);
        test_kit::player_data::ServeSquad(services.Cluster(), ME, {});
        // The default account has an address and nothing else, so change password, logout and the
        // account-platform link show unless a test routes other methods.
        AnswerMethods({"a@example.com", false, ""});
        // Names pass the service's check by default; tests of a refusal replace this route.
        services.Cluster().Route(kProfanity, Reply{.body = R"({"c":[{}],"v":null})"});

        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::generic_requests::GenericRequestManager>();
        managers.AddComponent<services::oauth::OAuthManager>(services::oauth::OAuthManager::Settings{kGamePath});
        screens.emplace(engine, managers, std::vector<SceneType>{SceneType::LOGIN}, nullptr,
                        std::vector<SceneType>{SceneType::SETTINGS});
        // The scene comes from the same builder as the popup's own, so a path used in a test must
        // match the objects that builder creates. "3.2.1" is the version the support mail test
        // looks for.
        engine.Engine().RegisterScene("SETTINGS", [](engine::Scene& scene) {
            BuildSettingsScene(scene, SettingsSceneSettings{kSupport, "3.2.1"});
        });
        const auto load = engine.Engine().LoadSceneAdditive("SETTINGS");
        // Loading takes frames, and the components can be found only once it is done.
        ASSERT_TRUE(Until([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<SettingsDataController>(engine.Engine(), "SETTINGS:Root");
        registration = test_kit::engine::FindComponent<RegisterWithEmailDataController>(engine.Engine(), "SETTINGS:Root");
        password = test_kit::engine::FindComponent<ChangePasswordDataController>(engine.Engine(), "SETTINGS:Root");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
        // three pointers without checking them.
        ASSERT_TRUE(controller != nullptr && registration != nullptr && password != nullptr);
        // The controller asks the login manager whether someone is signed in, so its state is set
        // here in addition to the session opened by SignIn.
        login.FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::EMAIL, nullptr);
        // What set-up wrote is dropped, so log checks speak of the test's own actions.
        log.Clear();
    }
    // These events are reached through static functions and do not belong to the fixture, so what
    // the constructor subscribes the destructor has to remove again, both handlers alike.
    SettingsScreenTest() {
        client_data::events::SubscribableEventManager::OnRequestTriggered().Subscribe(tracked, &Tracked::Triggered);
        client_data::events::SubscribableEventManager::OnRequestFinished().Subscribe(tracked, &Tracked::Finished);
    }
    ~SettingsScreenTest() override {
        client_data::events::SubscribableEventManager::OnRequestTriggered().Desubscribe(tracked, &Tracked::Triggered);
        client_data::events::SubscribableEventManager::OnRequestFinished().Desubscribe(tracked, &Tracked::Finished);
    }
    // Runs after each test of this fixture and of the two derived from it, so all of them also
    // check the log. A test that brings in a new secret should add it to this list.
    void TearDown() override {
        // Typed secrets never reach a log line.
        for (const char* secret : {kPassword, "talvik-access-token", "PROMO-42", "asa@example.com", "a@example.com"}) {
            EXPECT_FALSE(log.AnyContains(secret)) << secret;
        }
    }

    // Route and cache are changed together: with only the route replaced, the next check could
    // still be served the account that was read before.
    void AnswerMethods(const Methods& methods) {
        services.Cluster().Route(kMaker, MakerReply(methods));
        ForgetMethods();
    }
    // The next read of the maker account asks the service again.
    static void ForgetMethods() {
        client_data::account::AccountDataMap::EntryPtr entry;
        // Before the first read there is no entry for the account, and so nothing to forget.
        if (client_data::account::AccountManager::Accounts()->TryGet(ME, entry)) entry->ClearCache();
    }
    // The request loop is pumped before the condition is looked at, so a frame sees the answers it
    // has just delivered. When the frames run out the result is false, which the callers turn into
    // a failure.
    bool Until(const std::function<bool()>& done, int frames = 1000) {
        return engine.RunUntil(
            [&] {
                loop.Pump().Tick();
                return done();
            },
            frames);
    }
    // Frames until no tracked request runs, nothing is queued and the
    // callbacks have run, twice in a row (a callback may start more).
    void Drain() {
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(Until([&] {
                // All four must be quiet in the same frame. A request on its way from the pool to
                // the service or to the callback queue leaves the other places idle, so no single
                // one of them proves that the work is finished.
                return !tracked->busy && loop.Environment().Pool().PendingCount() == 0 &&
                       services.Cluster().InFlight() == 0 &&
                       client_data::callbacks::CallbackQueue::GetRequestStatuses().empty();
            }));
            // A few more frames let the callbacks just taken from the queue act; whatever they
            // start is then caught by the second pass.
            for (int i = 0; i < 8; ++i) {
                loop.Pump().Tick();
                engine.RunFrames(1);
            }
        }
    }
    // Waits for the scene transition alone; requests may still be running afterwards, for which
    // Drain is the right call.
    void Settle() { ASSERT_TRUE(Until([&] { return !screens->transitions.IsInTransition(); })); }
    // Opens the popup and frames until `answers` more answers have reached
    // the status policy (signed in: the sign-in methods, the emblem and the
    // team name).
    void Open(std::size_t answers = 3) {
        // Counted before the popup opens, because answers may arrive while the transition still
        // runs. Counted after Settle, those would be missing and the wait below would expect too
        // many.
        const std::size_t before = policy.Calls().size();
        screens->transitions.OpenPopup(SceneType::SETTINGS);
        Settle();
        AnswersReached(before + answers);
    }
    void AnswersReached(std::size_t count) {
        // Takes a total since the start of the test, not an increase, so callers add their number
        // to an earlier count. An ASSERT in a helper leaves only the helper: the test itself goes
        // on after a failure here.
        ASSERT_TRUE(Until([&] { return policy.Calls().size() >= count; })) << policy.Calls().size();
        Drain();
    }
    static bool Shown(const engine::Handle<engine::SceneObject>& object) { return object->IsActiveSelf(); }
    // changePassword, logout, registration alert, game services, game center, Talvik link, inventory.
    std::vector<bool> Look() const {
        // Tests compare the whole list by position, so a further button needs a place here and in
        // each expected list.
        const auto& c = *controller;
        return {Shown(c.changePasswordButton), Shown(c.logoutButton),  Shown(c.registrationAlert),
                Shown(c.addGooglePlayGamesButton), Shown(c.addGameCenterButton), Shown(c.addOAuthButton),
                Shown(c.accessExternalInventoryButton)};
    }
    // Lists failed statuses in the order in which the policy saw them. A status that the request
    // tolerates is listed as well, on which the change-password test relies.
    std::vector<std::string> RefusedCallers() const {
        std::vector<std::string> callers;
        for (const auto& call : policy.Calls()) {
            if (!call.status.IsSuccess()) callers.push_back(test_kit::session::CallerOf(call.status));
        }
        return callers;
    }
    // Looks at the top of the stack only: a popup covered by another scene does not count as
    // shown.
    bool PopupShown() const { return screens->Stack().back() == "GENERIC_POPUP"; }
    std::string Term(const char* key) const { return LocalizationManager::Term(key); }
    // Counts what reached the services double at this path during the whole test, so a test that
    // sends twice must expect the sum.
    std::size_t Sent(const std::string& path) const { return services.RequestsAt(path).size(); }

    // Whether a tracked request runs, by the tracker's events (main thread).
    struct Tracked {
        void Triggered(std::string, bool) { busy = true; }
        void Finished(bool) { busy = false; }
        bool busy = false;
    };
    std::shared_ptr<Tracked> tracked = std::make_shared<Tracked>();
    // Members are built from top to bottom and destroyed in reverse. The engine has to come before
    // the managers object, which lives in its base scene, before the managers added to that
    // object, and before the pointer that drives it.
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    test_kit::engine::ScopedLinkOpener links;
    test_kit::engine::ScopedDeviceInfo device;
    // The capture is one shared instance and may hold lines of earlier tests, hence the Clear at
    // the end of SetUp.
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    services::login::LoginManager& login = *managers.AddComponent<services::login::LoginManager>();
    test_kit::game::FakeStatusPolicy policy;
    // Empty until SetUp has added the managers; the helpers dereference it and therefore work only
    // from then on.
    std::optional<shell::popups::PopupScreens> screens;
    test_kit::engine::Pointer pointer{engine};
    // These three point to components of the loaded settings scene, which owns them; the fixture
    // never deletes them.
    SettingsDataController* controller = nullptr;
    RegisterWithEmailDataController* registration = nullptr;
    ChangePasswordDataController* password = nullptr;
};

// ---- sign-in methods ------------------------------------------------------------

TEST_F(SettingsScreenTest, TheSignInMethodsDecideTheButtons) {
    // The rows share one scene that is closed and reopened, so a row also shows that the buttons
    // of the row before are hidden again: the alert of the first must be gone in the second.
    const struct {
        Methods methods;
        std::vector<bool> look;
        std::string idText;
    } cases[] = {
        // Neither: the registration alert, nothing to leave or link.
        {{"", false, ""}, {false, false, true, false, false, false, false}, "ID: "},
        // Game services only count as registered; no password to change.
        {{"", true, ""}, {false, true, false, false, false, true, false}, "ID: "},
        // E-mail with a Talvik login: its inventory; no game-services link on the desktop.
        {{"a@example.com", false, "talvik-7"}, {true, true, false, false, false, false, true}, "ID: talvik-7"},
        {{"a@example.com", false, ""}, {true, true, false, false, false, true, false}, "ID: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idText + c.methods.email);
        // Must precede Open, since opening the popup sends the reads that this answer serves.
        AnswerMethods(c.methods);
        Open();
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(controller->idText->Text(), c.idText);
        // An account that lacks some of the methods is a normal case, so nothing may reach the
        // policy as a failure.
        EXPECT_THAT(RefusedCallers(), IsEmpty());
        screens->transitions.ClosePopup();
        Settle();
    }
    EXPECT_THAT(controller->accountNameText->Text(), HasSubstr(ME));
    EXPECT_EQ(controller->accountButtonSubInfoText->Text(),
              Term("misc/logout") + ", " + Term("general/password") + ", " + Term("settings/delete_account"));
}

// ---- no data ----------------------------------------------------------------------

TEST_F(SettingsScreenTest, OpenedSignedOutOnlyLanguageAndSupportRemain) {
    // The session and the login manager keep separate states, and both have to be ended for the
    // screen to count as signed out.
    ASSERT_EQ(client_data::session::SessionManager::Logout(), RequestStatus::SUCCESS);
    login.HandleLogout(RequestStatus::SUCCESS, false);
    Settle();
    // No answers are awaited because the signed-out load sends nothing; waiting for the usual
    // three would run out of frames. The count at the account path below confirms it.
    Open(0);
    EXPECT_EQ(Look(), std::vector<bool>(7, false));
    EXPECT_EQ(Sent(kMaker), 0U);
    for (const char* part : {"LanguageButton", "SupportButton"}) {
        EXPECT_TRUE(test_kit::engine::Find(engine.Engine(), kMain + part)->IsActiveSelf()) << part;
    }
}

// ---- failed requests ------------------------------------------------------------------

TEST_F(SettingsScreenTest, ARefusedMethodGroupGoesToThePolicyAndTheButtonsKeepTheirLook) {
    AnswerMethods({"a@example.com", false, ""});
    Open();
    const std::vector<bool> before = Look();
    // The account was read once while opening, so a new route has no effect on its own: the cached
    // entry has to go as well for the 500 to be met.
    services.Cluster().Route(kMaker, Reply{.status = 500});
    ForgetMethods();
    const std::size_t answers = policy.Calls().size();
    controller->CheckForRegistrations();
    // One answer is enough to wait for. The group fails, its callback does not run, and so the
    // requests for emblem and team name that follow a success are not sent.
    AnswersReached(answers + 1);
    EXPECT_THAT(RefusedCallers(), Not(IsEmpty()));
    EXPECT_EQ(Look(), before);
}

// ---- leaving the account ------------------------------------------------------------------

TEST_F(SettingsScreenTest, LogOutAsksWithItsHeaderAndConfirmingOpensTheLoginScreen) {
    Open();
    pointer.Tap(kMain + "LogoutButton/LogOutButton");
    Settle();
    ASSERT_TRUE(PopupShown());
    GenericPopupSettings popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "misc/logout");
    EXPECT_TRUE(popup.Top.Template == controller->logoutHeader);
    EXPECT_THAT(screens->ButtonsOf(popup), ElementsAre("misc/logout"));
    // The empty text given by LogOut adds no text entry to the popup. An error popup with an empty
    // text differs: the deletion test finds one empty entry there.
    EXPECT_THAT(screens->TextsOf(popup), IsEmpty());
    EXPECT_EQ(popup.Buttons[0].Gradient, toolkit::color::ColorDefinitions::GenericPopupConfirmGradient);
    screens->Press(0);
    // Waits for the login screen rather than for a transition, because the logout request comes
    // first and no transition may be running yet.
    ASSERT_TRUE(Until([&] { return screens->transitions.CoreSceneType() == SceneType::LOGIN; }));
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());
}

// Both outcomes run in one session. The refused deletion must leave the user signed in, and the
// second half depends on that to ask again.
TEST_F(SettingsScreenTest, DeletingAsksAndAFailureShowsAnEmptyErrorWhileASuccessLogsOutForced) {
    Open();
    services.Cluster().Route(kDelete, Reply{.status = 500});
    controller->DeleteAccount();
    Settle();
    GenericPopupSettings popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "settings/popup/account_deletion");
    EXPECT_TRUE(popup.Top.Template == controller->deleteAccountHeader);
    EXPECT_THAT(screens->ButtonsOf(popup), ElementsAre("settings/delete_account"));
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre("settings/popup/account_deletion_info"));
    EXPECT_EQ(popup.Buttons[0].Gradient, toolkit::color::ColorDefinitions::GenericPopupErrorGradient);
    screens->Press(0);
    ASSERT_TRUE(Until([&] { return PopupShown(); }));
    popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "error/header/something_went_wrong");
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre(""));
    EXPECT_TRUE(services::login::LoginManager::IsLoggedIn());
    // Dismisses the error popup, so that the confirmation asked for next is the one on top that
    // the following press reaches.
    screens->Press(0);

    // A forced logout keeps the saved sign-in for the retry.
    services::preferences::PreferenceUtilities::SetPreference(
        services::preferences::PreferenceIdentifiers::LOGIN_TOKEN(), test_kit::session::RefreshTokenText(ME));
    // A reply with no status set counts as a success.
    services.Cluster().Route(kDelete, Reply{});
    controller->DeleteAccount();
    Settle();
    screens->Press(0);
    ASSERT_TRUE(Until([&] { return screens->transitions.CoreSceneType() == SceneType::LOGIN; }));
    EXPECT_FALSE(services::login::LoginManager::IsLoggedIn());
    // The token planted above must survive. It is what the true passed as second flag to the
    // logout after a deletion is expected to bring about.
    EXPECT_TRUE(services::login::LoginManager::LoginTokenExists());
}

// The count after the first opening is the baseline, so other subscribers to the event do not
// matter. Three more loads must leave it unchanged, and the logout at the end shows that the one
// subscription left still works.
TEST_F(SettingsScreenTest, ReopenedSeveralTimesTheScreenHoldsOneLogoutSubscription) {
    Open();
    const std::size_t subscriptions = events.OnLogOut.Count();
    for (int i = 0; i < 3; ++i) {
        screens->transitions.ClosePopup();
        Settle();
        Open();
    }
    EXPECT_EQ(events.OnLogOut.Count(), subscriptions);
    ASSERT_TRUE(Shown(controller->changePasswordButton));
    // The popup is still open and nothing is loaded again: the button can disappear only through
    // the logout handler.
    login.HandleLogout(RequestStatus::SUCCESS, true);
    EXPECT_FALSE(Shown(controller->changePasswordButton));
}

// ---- linking -----------------------------------------------------------------------------

TEST_F(SettingsScreenTest, TheFakesTokenLinksTheAccountAndTheMethodsAreReadAgain) {
    // Provides a sign-in for the length of this test. Without it the manager has nothing to sign
    // in with, which is the situation of the next test.
    test_kit::game::ScopedOAuthAuthenticator platform;
    AnswerMethods({"a@example.com", false, ""});
    Open();
    ASSERT_TRUE(Shown(controller->addOAuthButton));
    services.Cluster().Route(kLinkOAuth, Reply{.body = R"({"c":[{}],"v":null})"});
    // Routed before the tap, yet the open popup still offers the link. The inventory button can
    // appear only if linking ends in a fresh read of the methods.
    AnswerMethods({"a@example.com", false, "talvik-7"});
    pointer.Tap(kMain + "AddOAuthButton");
    ASSERT_TRUE(Until([&] { return Shown(controller->accessExternalInventoryButton); }));
    Drain();
    // Waiting for the button and then draining makes this count final: a second link request would
    // have arrived by now.
    ASSERT_EQ(Sent(kLinkOAuth), 1U);
    EXPECT_THAT(services.RequestsAt(kLinkOAuth)[0].body, HasSubstr("talvik-access-token"));
    EXPECT_TRUE(Shown(controller->accessExternalInventoryButton));
    EXPECT_EQ(controller->idText->Text(), "ID: talvik-7");

    pointer.Tap(kMain + "AccessExternalInventoryButton");
    EXPECT_THAT(links->Urls(), ElementsAre(kGamePath + "/inventory"));
}

// No authenticator is installed, so the sign-in fails inside the manager, whose own message is
// looked for in the log. The checks that nothing was sent or opened follow Drain; placed earlier
// they could pass merely because nothing had had time to happen.
TEST_F(SettingsScreenTest, TheDesktopFormLinksNothingLogsItsWarningAndOpensNothing) {
    Open();
    controller->ConnectOAuthAccount();
    Drain();
    EXPECT_EQ(Sent(kLinkOAuth), 0U);
    EXPECT_TRUE(log.AnyContains(services::oauth::OAuthManager::UNAVAILABLE_MESSAGE));
    EXPECT_THAT(links->Urls(), IsEmpty());
    EXPECT_FALSE(PopupShown());
}

// ---- the promo code ---------------------------------------------------------------------

TEST_F(SettingsScreenTest, ARedeemedCodeEmptiesTheFieldAndOpensTheCoinPopupAndARefusedOneSaysInvalid) {
    Open();
    InputFieldValidator& field = *controller->promoCodeInputField;
    auto answer = std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>();
    // SetUp serves an empty pack document, so this id leads to no coins. The popup is expected to
    // open all the same, with the amount 0 in its text.
    answer->InventoryPackId = "inv-7";
    services.Cluster().Route(kRedeem, test_kit::player_data::Answer(std::vector{answer}));
    field.SetText("PROMO-42");
    pointer.Tap(kMain + "LogoutButton/RedeemPromoCodeButton");
    ASSERT_TRUE(Until([&] { return PopupShown(); }));
    EXPECT_EQ(field.Text(), "");
    // An empty field must show its default text again, which is the reason for the deselect call
    // after the field is cleared.
    EXPECT_TRUE(field.Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()->IsShown());
    GenericPopupSettings popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "misc/redeem_code/code_valid");
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre(Term("misc/redeem_code/rewards_added") + "\n" +
                                                     shell::text::StringUtilities::GetCurrencyString(
                                                         shell::text::StringUtilities::GameCurrencyType::COIN, 0)));
    screens->Press(0);

    // The body equals that of the accepted answer and only the status differs, so the controller
    // has to judge by the status and not by the content.
    Reply refused = test_kit::player_data::Answer(std::vector{answer});
    refused.status = 404;
    services.Cluster().Route(kRedeem, refused);
    field.SetText("PROMO-42");
    controller->AttemptRedeemPromoCode();
    ASSERT_TRUE(Until([&] { return PopupShown(); }));
    popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "misc/redeem_code/code_invalid");
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre(""));
    // A refused code stays in the field, where the user can correct it.
    EXPECT_EQ(field.Text(), "PROMO-42");
}

// ---- the support mail -------------------------------------------------------------------

TEST_F(SettingsScreenTest, TheSupportMailCarriesTheSubjectAndTheTeamIdWithoutPlusSigns) {
    // The plus sign in the system name tells the two kinds of plus apart: it must arrive as "%2B",
    // while spaces arrive as "%20" and no bare "+" is left in the link.
    device->operatingSystem = "Linux 6.1 +x";
    Open();
    pointer.Tap(kMain + "SupportButton");
    Drain();
    ASSERT_EQ(links->Urls().size(), 1U);
    const std::string url = links->Urls()[0];
    const std::string start = "mailto:" + kSupport + "?subject=ZBM%20Support&body=";
    ASSERT_EQ(url.substr(0, start.size()), start);
    // This compares with the controller's own functions, so a mistake inside them would appear on
    // both sides. The check after it spells the encoded text out and does not share that weakness
    // of method.
    EXPECT_EQ(url.substr(start.size()),
              SettingsDataController::MyEscapeURL(SettingsDataController::SupportMailBody(ME, "Linux 6.1 +x", "3.2.1")));
    EXPECT_THAT(url, HasSubstr("Team%20ID%3A%20" + ME + "%0AOS%3A%20Linux%206.1%20%2Bx%0AGame%20Version%3A%203.2.1"));
    EXPECT_THAT(url, Not(HasSubstr("+")));

    // Without the id the line is left out.
    ASSERT_EQ(client_data::session::SessionManager::Logout(), RequestStatus::SUCCESS);
    // With the session ended the id cannot be had, yet a second link must open. The first one
    // stays in the list, hence the count of 2.
    controller->OpenEmail();
    Drain();
    ASSERT_EQ(links->Urls().size(), 2U);
    EXPECT_THAT(links->Urls()[1], Not(HasSubstr("Team%20ID")));
    // The five "%0A" are the newlines that close the fixed text, and the system line follows them
    // directly.
    EXPECT_THAT(links->Urls()[1], HasSubstr("-------------------------%0A%0A%0A%0A%0AOS%3A%20"));
}

TEST(MyEscapeURLTest, SpacesBecomePercentTwentyAndAPlusStaysEncoded) {
    EXPECT_EQ(SettingsDataController::MyEscapeURL("ZBM Support"), "ZBM%20Support");
    EXPECT_EQ(SettingsDataController::MyEscapeURL("a+b c"), "a%2Bb%20c");
    // Encoding works byte by byte, so the two high bytes give two separate triplets. The newline,
    // "&" and "=" must be encoded too, as the last two would otherwise divide the fields of the
    // mail link.
    EXPECT_EQ(SettingsDataController::MyEscapeURL("\xC3\xA9\n&="), "%C3%A9%0A%26%3D");
}

// ---- the language -----------------------------------------------------------------------

TEST_F(SettingsScreenTest, EachLanguageButtonSetsItsLanguageAndStoresIt) {
    const struct {
        const char* button;
        engine::SystemLanguage language;
        const char* stored;
    } cases[] = {{"GermanButton", engine::SystemLanguage::GERMAN, "German"},
                 {"SwedishButton", engine::SystemLanguage::SWEDISH, "Swedish"},
                 {"EnglishButton", engine::SystemLanguage::ENGLISH, "English"}};
    // Must exist before the first tap, since the refreshed user properties are read from it after
    // each choice.
    services::analytics::AnalyticsRecorder analytics;
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        pointer.Tap(kMain + "LanguageButton");
        Settle();
        pointer.Tap("SETTINGS:Root/PageRoot/LanguagePage/" + std::string(c.button));
        Settle();
        EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), c.language);
        // Guards the call of back() below, which is undefined on an empty list.
        ASSERT_FALSE(analytics.RefreshedUserProperties().empty());
        EXPECT_EQ(analytics.RefreshedUserProperties().back(),
                  framework::core::identifiers::AnalyticsIdentifiers::UserProperties::LANGUAGE().ToString());
        // The preference holds the language's name as text, not its number in the enumeration, so
        // reordering the enumeration leaves stored choices valid.
        EXPECT_EQ(services::preferences::PreferenceUtilities::GetPreference(
                      services::preferences::PreferenceIdentifiers::SELECTED_LANGUAGE()),
                  c.stored);
    }
}

// ---- e-mail registration ---------------------------------------------------------------

class RegisterWithEmailTest : public SettingsScreenTest {
protected:
    void OpenRegistration() {
        // The alert, which is the way to this page, shows only for an account without an address
        // and without game services.
        AnswerMethods({"", false, ""});
        Open();
        pointer.Tap(kMain + "RegistrationAlert");
        Settle();
    }
    InputFieldValidator& First() const { return *registration->firstNameInputField; }
    InputFieldValidator& Email() const { return *registration->emailAddressInputField; }
    InputFieldValidator& Pass() const { return *registration->passwordInputField; }
    InputFieldValidator& Repeat() const { return *registration->repeatPasswordInputField; }
    // Types the text as the user would, the field tapped first, and leaves it.
    void Enter(InputFieldValidator& field, const std::string& name, const std::string& text) {
        pointer.Tap(kPage + name);
        keyboard.Type(text);
        // Submitting leaves the field, and leaving it starts the full check. A field that has
        // already lost the focus needs no submit.
        if (field.IsFocused()) keyboard.Submit();
        Drain();
    }
    // Every field accepted as leaving them does.
    void FillValid() {
        Enter(First(), "FirstNameInputField", " Asa ");
        // The result arrives with the service's answer to the name check, so it is waited for
        // before the next field is filled.
        ASSERT_TRUE(Until([&] { return registration->FirstNameValidate().validated; }));
        Enter(*registration->lastNameInputField, "LastNameInputField", "Berg");
        ASSERT_TRUE(Until([&] { return registration->LastNameValidate().validated; }));
        Enter(Email(), "EmailAddressInputField", "asa@example.com");
        ASSERT_TRUE(Until([&] { return registration->EmailValidate().validated; }));
        Enter(Pass(), "PasswordInputField", std::string(kPassword) + " ");
        // The repeat must match as typed; both go without the trailing space.
        Enter(Repeat(), "RepeatPasswordInputField", std::string(kPassword) + " ");
    }

    const std::string kPage = "SETTINGS:Root/PageRoot/RegisterWithEmailPage/";
    test_kit::engine::Keyboard keyboard{engine};
};

// Two things are kept apart here: how the field looks, and the result that sending relies on. The
// check made while typing restores the first but not the second, so the field shows as valid and
// sending is still refused.
TEST_F(RegisterWithEmailTest, ANameTypedValidButNotLeftStillShakesOnSend) {
    OpenRegistration();
    FillValid();
    First().SetText("Asa");
    registration->ValidateFirstName(true);
    EXPECT_TRUE(First().IsValidated());
    EXPECT_FALSE(registration->FirstNameValidate().validated);
    registration->RegisterAccountWithEmail();
    EXPECT_TRUE(First().IsShaking());
    // Only the field that holds up the sending shakes; the accepted address stays still.
    EXPECT_FALSE(Email().IsShaking());
    Drain();
    EXPECT_EQ(Sent(kCreate), 0U);
}

TEST_F(RegisterWithEmailTest, TooLongWithinTheOverflowIsMarkedAndPastItCannotBeTyped) {
    OpenRegistration();
    // 21 letters exceed the limit of 12 from SetUp but still fit into the field, so they are
    // marked as too long. Typing 27 letters further down leaves 26: input stops there and the
    // surplus is dropped.
    First().SetText(std::string(21, 'a'));
    registration->ValidateFirstName(true);
    EXPECT_EQ(First().ErrorText(), Term("general/generic_too_long"));
    EXPECT_THAT(First().HighlightedInput(), HasSubstr("a"));
    First().SetText("");
    pointer.Tap(kPage + "FirstNameInputField");
    keyboard.Type(std::string(27, 'b'));
    EXPECT_EQ(First().Text(), std::string(26, 'b'));
}

TEST_F(RegisterWithEmailTest, TheNameCheckAnswersShowTheirMessages) {
    // A row without a reply of its own gets the accepting answer, so "Abad" is refused by the
    // pattern from SetUp although the service would take it. In the fourth row the refusal lies in
    // the KLD-Status header alone, with the HTTP status left at its default.
    const struct {
        const char* name;
        std::optional<Reply> profanity;
        const char* message;  // none: accepted
    } cases[] = {
        {"Asa", std::nullopt, nullptr},
        {"Asa", Reply{.status = 403}, "error/content/name_contains_invalid_characters"},
        {"Abad", std::nullopt, "error/content/name_contains_invalid_characters"},
        {"Asa", Reply{.headers = {{"KLD-Status", "706"}}, .body = R"({"c":[]})"}, "error/content/team_name_taken"},
        {"Asaaaaaaaaaaaaaa", std::nullopt, "general/generic_too_long"},
        {"Asa", Reply{.status = 500}, "error/content/please_try_again"},
    };
    OpenRegistration();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.message != nullptr ? c.message : ""));
        services.Cluster().Route(kProfanity, c.profanity.value_or(Reply{.body = R"({"c":[{}],"v":null})"}));
        First().SetText(c.name);
        // Back to EMPTY, because the wait below ends as soon as the field is marked. A mark left
        // from the row before would end it before the new answer.
        First().SetFieldThemeToEmpty();
        // False asks for the full check including the service, as on leaving the field; true is
        // the check made while typing.
        registration->ValidateFirstName(false);
        // Every answer marks the field valid or invalid.
        ASSERT_TRUE(Until([&] { return First().State() != InputFieldValidator::ValidationState::EMPTY; }));
        Drain();
        EXPECT_EQ(registration->FirstNameValidate().validated, c.message == nullptr);
        EXPECT_EQ(First().ErrorText(), c.message != nullptr ? Term(c.message) : "");
    }
}

TEST_F(RegisterWithEmailTest, AChangedPasswordEmptiesTheRepeatAndACaseOnlyDifferenceCountsAsEqual) {
    OpenRegistration();
    Pass().SetText(kPassword);
    registration->ValidatePassword();
    Repeat().SetText("planted-pass-9");
    registration->ValidatePasswordRepeat();
    EXPECT_TRUE(registration->PasswordValidate().validated);
    EXPECT_TRUE(registration->RepeatPasswordValidate().validated);

    // Typed through the keyboard because the edit itself has to empty the repeat; elsewhere a text
    // set by code is followed by an explicit call of the check.
    pointer.Tap(kPage + "PasswordInputField");
    keyboard.Type("x");
    EXPECT_EQ(Repeat().Text(), "");
    EXPECT_FALSE(registration->PasswordValidate().validated);
    EXPECT_FALSE(registration->RepeatPasswordValidate().validated);
    registration->RegisterAccountWithEmail();
    // With the password changed and its repeat gone, sending has to point the user to the repeat
    // field.
    EXPECT_TRUE(Repeat().IsShaking());
}

TEST_F(RegisterWithEmailTest, TheCreateRequestCarriesTheTrimmedTextsAndSuccessReadsTheMethodsAgainAndGoesBack) {
    OpenRegistration();
    FillValid();
    // An ASSERT that fails inside FillValid ends only that helper, so the test makes sure here
    // that the form really was filled.
    ASSERT_TRUE(registration->EmailValidate().validated);
    // The new maker account, with its address, is what the methods are read from.
    auto created = test_kit::session::MakerAccount("m-" + ME, ME);
    created->Email = "asa@example.com";
    // The route for reading the account still answers without an address. The change-password
    // button can therefore appear only if the answer to the create request itself supplies the
    // address.
    services.Cluster().Route(kCreate, test_kit::session::SignInServices::Envelope(created));
    pointer.Tap(kPage + "SendButton");
    ASSERT_TRUE(Until([&] { return Shown(controller->changePasswordButton); }));
    Drain();
    ASSERT_EQ(Sent(kCreate), 1U);
    const std::string body = services.RequestsAt(kCreate)[0].body;
    EXPECT_THAT(body, HasSubstr(R"("firstname":"Asa")"));
    EXPECT_THAT(body, HasSubstr(R"("email":"asa@example.com")"));
    // The password travels in Base64 and without the space typed after it; the first name likewise
    // loses the spaces around it.
    EXPECT_THAT(body, HasSubstr("\"password\":\"" + common::containers::Encoding::EncodeBase64(kPassword) + "\""));
    EXPECT_EQ(registration->pageRoot->CurrentPage(),
              SETTINGS_MAIN_PAGE);
    EXPECT_TRUE(Shown(controller->changePasswordButton));
    EXPECT_FALSE(Shown(controller->registrationAlert));
}

// The form is filled once for all rows: a refusal leaves the accepted entries in place, so the
// next row can send again at once.
TEST_F(RegisterWithEmailTest, EachRefusalOfTheCreateRequestShowsItsEffect) {
    const struct {
        Reply reply;
        const char* fieldMessage;
        const char* popupTitle;
        const char* popupText;
    } cases[] = {
        {Reply{.headers = {{"KLD-Status", "706"}}, .body = R"({"c":[]})"}, "error/field/email_taken", nullptr, nullptr},
        {Reply{.status = 403}, nullptr, "error/header/incomplete", "error/content/name_contains_invalid_characters"},
        {Reply{.status = 500}, nullptr, "error/header/something_went_wrong", "error/content/please_try_again"},
    };
    OpenRegistration();
    FillValid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popupTitle != nullptr ? c.popupTitle : c.fieldMessage);
        services.Cluster().Route(kCreate, c.reply);
        // Removes the message that the first row leaves on the address. Otherwise the wait below
        // would end immediately, before the new answer has come.
        Email().FieldValidated();
        registration->RegisterAccountWithEmail();
        ASSERT_TRUE(Until([&] { return PopupShown() || !Email().ErrorText().empty(); }));
        Drain();
        // A taken address is reported at the field and must open no popup; the two other refusals
        // open one.
        EXPECT_EQ(PopupShown(), c.popupTitle != nullptr);
        if (c.popupTitle != nullptr) {
            const GenericPopupSettings popup = screens->TopSettings();
            EXPECT_EQ(popup.Top.Title, c.popupTitle);
            EXPECT_THAT(screens->TextsOf(popup), ElementsAre(c.popupText));
            screens->Press(0);
        } else {
            EXPECT_EQ(Email().ErrorText(), Term(c.fieldMessage));
        }
        EXPECT_EQ(registration->pageRoot->CurrentPage(),
                  SETTINGS_REGISTER_PAGE);
    }
}

// ---- change password -------------------------------------------------------------------

class ChangePasswordTest : public SettingsScreenTest {
protected:
    void OpenPage() {
        Open();
        pointer.Tap(kMain + "ChangePasswordButton");
        // The page slides in, and until it rests its controls are still moving, so a tap could
        // miss them.
        ASSERT_TRUE(Until([&] { return !password->onboardingPageRoot->IsSliding(); }));
    }
    InputFieldValidator& Old() const { return *password->oldPasswordInputField; }
    InputFieldValidator& New() const { return *password->newPasswordInputField; }
    InputFieldValidator& Repeat() const { return *password->repeatNewPasswordInputField; }
    // Setting the text in code does not count as an edit, so the handler that typing would call is
    // called by hand. SetRepeat does the same for its field.
    void SetNew(const std::string& text) {
        New().SetText(text);
        password->EditedFieldNewPassword();
    }
    void SetRepeat(const std::string& text) {
        Repeat().SetText(text);
        password->EditedFieldRepeatNewPassword();
    }
    // The new password goes in before its repeat, because editing it afterwards empties the repeat
    // and hides the confirm button.
    void ValidPair() {
        Old().SetText("old-secret");
        password->EditedFieldOldPassword();
        SetNew(kPassword);
        SetRepeat(kPassword);
    }
    int Page() const { return password->onboardingPageRoot->CurrentPage(); }
};

TEST_F(ChangePasswordTest, TheLengthRulesShowOnTheNewPasswordAndKeepTheButtonHidden) {
    OpenPage();
    Old().SetText("old-secret");
    password->EditedFieldOldPassword();
    SetNew("1234567");
    SetRepeat("1234567");
    // This message is compared as fixed text, while the one for a password that is too long comes
    // from the translations.
    EXPECT_EQ(New().ErrorText(), "Use at least 8 characters.");
    EXPECT_FALSE(Shown(password->confirmButton));
    SetNew(std::string(21, 'p'));
    EXPECT_EQ(New().ErrorText(), Term("general/generic_too_long"));
    // The marked text is masked with asterisks, so highlighting the surplus does not reveal the
    // password.
    EXPECT_THAT(New().HighlightedInput(), HasSubstr("*"));
    EXPECT_FALSE(Shown(password->confirmButton));
}

TEST_F(ChangePasswordTest, EditingTheNewPasswordAfterAValidRepeatEmptiesItAndConfirmWithAnInvalidPairDoesNothing) {
    OpenPage();
    ValidPair();
    ASSERT_TRUE(Shown(password->confirmButton));
    SetNew(std::string(kPassword) + "x");
    EXPECT_EQ(Repeat().Text(), "");
    EXPECT_FALSE(Shown(password->confirmButton));
    // Called directly, since the button is hidden and cannot be tapped. The handler has to check
    // the pair itself, and unlike the registration page it neither shakes a field nor opens a
    // popup.
    password->AttemptChangePassword();
    Drain();
    EXPECT_EQ(Sent(kPasswordChange), 0U);
    EXPECT_FALSE(Old().IsShaking());
    EXPECT_FALSE(PopupShown());
}

// Three answers follow one another on the same filled page: 403 for a wrong old password, 500 for
// another failure, then a success. The first two must keep the page open and the entries usable,
// or the later attempts would send nothing.
TEST_F(ChangePasswordTest, AWrongOldPasswordIsShownAndASuccessReturnsToTheStart) {
    OpenPage();
    ValidPair();
    services.Cluster().Route(kPasswordChange, Reply{.status = 403});
    ASSERT_TRUE(Shown(password->confirmButton));
    // The shown button is laid out in the next frame.
    engine.RunFrames(1);
    pointer.Tap("SETTINGS:Root/PageRoot/ChangePasswordPage/ConfirmButton");
    // Allows 100 frames instead of the default 1000.
    ASSERT_TRUE(Until([&] { return PopupShown(); }, 100));
    const GenericPopupSettings popup = screens->TopSettings();
    EXPECT_EQ(popup.Top.Title, "error/header/validation_failed");
    EXPECT_THAT(screens->TextsOf(popup), ElementsAre("error/content/invalid_password"));
    // The wrong password is reported twice, in the popup and at the field, and the field keeps its
    // message after the popup is closed.
    EXPECT_EQ(Old().ErrorText(), Term("error/content/invalid_password"));
    EXPECT_EQ(Page(), SETTINGS_CHANGE_PASSWORD_PAGE);
    screens->Press(0);

    // Another failure goes to the policy only.
    services.Cluster().Route(kPasswordChange, Reply{.status = 500});
    const std::size_t answers = policy.Calls().size();
    password->AttemptChangePassword();
    AnswersReached(answers + 1);
    // Both answers went through the policy, the 403 as tolerated.
    EXPECT_THAT(RefusedCallers(), ElementsAre("RequestChangePassword", "RequestChangePassword"));
    // The list above names the same request twice, so the last status is checked to tell the 500
    // from the earlier 403.
    EXPECT_EQ(static_cast<int>(policy.Calls().back().status.Code()), 500);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Page(), SETTINGS_CHANGE_PASSWORD_PAGE);

    services.Cluster().Route(kPasswordChange, Reply{.body = R"({"c":[{}],"v":null})"});
    password->AttemptChangePassword();
    ASSERT_TRUE(Until([&] { return Page() == SETTINGS_MAIN_PAGE; }));
    EXPECT_EQ(Page(), SETTINGS_MAIN_PAGE);
}

}  // namespace
}  // namespace game::screens::account::settings

// The login manager on a headless engine that shares the data layer's loop,
// with memory stores, against the sign-in services double.

#include "game/services/login/login_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "engine/scene/scene_object.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"
#include "testing/session/fake_session_steps.h"
#include "testing/session/sign_in_makers.h"
#include "testing/session/sign_in_services.h"

namespace game::services::login {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::events::SubscribableEventManager;
using client_data::session::BuildEnvironment;
using client_data::session::SessionManager;
using framework::core::app_events::EventManager;
using network::core::status::RequestStatusCode;
using engine::SceneObject;
using preferences::PreferenceIdentifiers;
using preferences::PreferenceUtilities;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::session::GameAccountAnswer;
using test_kit::session::kStart;
using test_kit::session::RefreshTokenText;
using test_kit::session::SignInServices;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Each test gets its own loop, services double, engine and stores, with both managers on one scene
// object. The three events are recorded by name in one list, in the order they fire, so a single
// comparison shows both which ones came and in what order.
class LoginManagerTest : public ::testing::Test {
public:
    // The callback queue is reached through static functions, so an entry left by an earlier test
    // could otherwise be delivered in this one.
    LoginManagerTest() {
        CallbackQueue::ClearQueuedCallbacks();
        events->OnLogIn.Subscribe([this] { raised.push_back("OnLogIn"); });
        events->OnLogOut.Subscribe([this] { raised.push_back("OnLogOut"); });
        events->OnLoginAndLoadingCompleted.Subscribe([this] { raised.push_back("OnLoginAndLoadingCompleted"); });
    }
    ~LoginManagerTest() override {
        // The slot is static and outlives the manager. Without this, the lambda bound by the
        // logout table would still answer in the next test.
        LoginManager::BindServerStatusUnauthorized(nullptr);
        CallbackQueue::ClearQueuedCallbacks();
    }

    // Signs in as the login manager sees it, without a session.
    void MarkSignedIn() {
        // FinishedLogin is called directly, so no request goes out and no session starts. It
        // raises OnLogIn itself, which is why the list is emptied afterwards: a test then sees
        // only the events of its own step.
        login->FinishedLogin(RequestStatus::SUCCESS, LoginMethod::NONE, nullptr);
        raised.clear();
    }
    // Raises the data layer's logout and delivers it.
    void DataLayerLogout(RequestStatusCode code, bool forced) {
        // The event travels through the data layer's loop, so the manager's handler has run only
        // once the loop is pumped and ticked. Tests can check the outcome as soon as this helper
        // returns.
        SubscribableEventManager::OnLogout().TriggerEvent(RequestStatus(code), forced);
        loop.Pump().Tick();
    }
    // Writes a value under each of the five keys that ClearLoginData removes, so a test can tell a
    // cleared sign-in from a kept one. The tests look at whether the keys are there, not at these
    // values.
    void SaveSignIn() {
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), RefreshTokenText("A"));
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TIME(), kStart);
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), 3);
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGGED_IN_WITH_PLATFORM(), false);
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED(), true);
    }
    // Lists the preference keys, then the token if the secure store holds it. The prefix tells the
    // two stores apart: a token written to the preference store by mistake would show up as a
    // plain key. Other secrets are not listed and have to be checked on their own.
    Texts StoredKeys() const {
        Texts keys;
        const auto values = store->Values();
        for (const auto& [key, value] : values.All()) keys.push_back(key);
        if (secure->Get("login_token")) keys.push_back("secure:login_token");
        return keys;
    }

    // The order of these members matters. The engine is built on the loop, the managers live in
    // the engine's base scene, and both stores are in place before a manager wakes. Destruction
    // runs the other way round.
    test_kit::client_data::HeadlessLoop loop{kStart};
    SignInServices services{kStart};
    test_kit::session::FakeSessionSteps steps;
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    LogCapture& log = LogCapture::Instance();
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    // Added before the login manager, which raises and reads its events. Both pointers are only
    // borrowed from the scene object.
    EventManager* events = managers.AddComponent<EventManager>();
    LoginManager* login = managers.AddComponent<LoginManager>();
    Texts raised;
};

TEST_F(LoginManagerTest, WithoutASavedTokenTheResumeReportsNotFoundInALaterFrameAndSendsNothing) {
    CallbackRecorder<RequestStatus> answer;
    login->AttemptLoginWithSavedToken(answer.Callback());
    // The callback must not run inside the call, so the count is still 0 here and becomes 1 with
    // the next frame.
    EXPECT_EQ(answer.Count(), 0U);

    engine.Frame();
    ASSERT_EQ(answer.Count(), 1U);
    EXPECT_EQ(std::get<0>(answer.Calls()[0].arguments).Code(), RequestStatusCode::NotFound);
    // No path was requested, so the NotFound came from the manager itself and not from a server
    // answer.
    EXPECT_THAT(services.Paths(), IsEmpty());
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(LoginManagerTest, WithASavedTokenItResumesAndReportsTheSessionStartsStatus) {
    const struct {
        const char* name;
        bool accountFound;
        RequestStatusCode code;
    } cases[] = {
        {"the account is found", true, RequestStatusCode::HttpOK},
        {"the account cannot be found", false, RequestStatusCode::HttpUnauthorized},
    };
    // Saved once for both rows. The second row resumes with the same token, so the logout between
    // the rows has to leave it in place.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), RefreshTokenText("A"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The logout that closes a row raises OnLogOut, which must not count for the row that
        // follows.
        raised.clear();
        if (c.accountFound) {
            services.AnswerAccount(GameAccountAnswer("A"));
        } else {
            // The account lookup answers 404, yet the callback is expected to carry
            // HttpUnauthorized: what is reported is the status of the session start, not that of
            // the single request behind it.
            services.AnswerAccount("A", Reply{.status = 404});
        }
        CallbackRecorder<RequestStatus> answer;
        login->AttemptLoginWithSavedToken(answer.Callback());
        EXPECT_EQ(answer.Count(), 0U);
        // A resume needs answers from the services double, so the loop is driven until the
        // callback has run; one frame is not enough to rely on.
        ASSERT_TRUE(loop.WaitUntil([&] { return answer.Count() > 0; }));

        EXPECT_EQ(std::get<0>(answer.Calls()[0].arguments).Code(), c.code);
        EXPECT_EQ(LoginManager::IsLoggedIn(), c.accountFound);
        EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(),
                  c.accountFound ? std::optional<std::string>("A") : std::nullopt);
        EXPECT_EQ(raised, c.accountFound ? Texts{"OnLogIn"} : Texts{});
        if (c.accountFound) {
            EXPECT_EQ(SessionManager::CurrentBuildEnvironment(), BuildEnvironment::ANDROID);
        }
        // Expected in both rows, so the failing row fails because of the server's answer and not
        // because nothing was asked.
        EXPECT_FALSE(services.RequestsAt(std::string(test_kit::session::kGetGameAccount) + "A").empty());

        // Ends the session and then the manager's signed-in state, so the next row starts signed
        // out. The logout is forced, carries a success status and meets an unbound server slot,
        // which is the combination that keeps the saved token.
        SessionManager::Logout();
        login->HandleLogout(RequestStatus::SUCCESS, true);
    }
    EXPECT_FALSE(log.AnyContains(RefreshTokenText("A")));
}

TEST_F(LoginManagerTest, AnEmailSignInKeepsItsTokenOnlyInTheSecureStore) {
    // The second argument is a marker text that the log is searched for at the end.
    const std::string token = RefreshTokenText("A", "token-not-for-the-file");
    services.AnswerAccount(GameAccountAnswer("A"));
    services.Cluster().Route(std::string(test_kit::session::kEmailLogin),
                             SignInServices::Envelope(test_kit::session::MakerAccountAnswer("m-A", "A", token)));

    CallbackRecorder<RequestStatus> answer;
    login->AttemptLogin("a@example.com", "password-not-for-the-log", answer.Callback());
    EXPECT_EQ(answer.Count(), 0U);
    ASSERT_TRUE(loop.WaitUntil([&] { return answer.Count() > 0; }));

    EXPECT_EQ(std::get<0>(answer.Calls()[0].arguments), RequestStatus::SUCCESS);
    EXPECT_EQ(secure->Get("login_token"), token);
    // The whole list is compared, so a copy of the token among the preferences would fail here.
    // The arena level and the platform flag are absent because an e-mail sign-in does not write
    // them.
    EXPECT_EQ(StoredKeys(), (Texts{"account_is_registered", "login_time", "secure:login_token"}));
    // Exact equality holds only while the test's clock stands still between the sign-in and this
    // check.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LOGIN_TIME()),
              platform::time::DateTime::UtcNow());
    EXPECT_TRUE(PreferenceUtilities::GetPreference(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED()));
    EXPECT_TRUE(LoginManager::IsLoggedIn());
    EXPECT_TRUE(LoginManager::LoginTokenExists());
    EXPECT_EQ(raised, Texts{"OnLogIn"});
    EXPECT_EQ(SessionManager::CurrentBuildEnvironment(), BuildEnvironment::ANDROID);
    const auto sent = services.RequestsAt(test_kit::session::kEmailLogin);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_THAT(sent[0].body, HasSubstr("a@example.com"));
    EXPECT_FALSE(log.AnyContains("token-not-for-the-file"));
    EXPECT_FALSE(log.AnyContains("password-not-for-the-log"));
}

TEST_F(LoginManagerTest, AFailedEmailSignInStoresAndRaisesNothing) {
    services.Cluster().Route(std::string(test_kit::session::kEmailLogin), Reply{.status = 401});
    CallbackRecorder<RequestStatus> answer;
    login->AttemptLogin("a@example.com", "wrong", answer.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return answer.Count() > 0; }));

    // The server's code reaches the caller unchanged.
    EXPECT_EQ(std::get<0>(answer.Calls()[0].arguments).Code(), RequestStatusCode::HttpUnauthorized);
    // The token, time and flag are saved only after a successful answer, so a refused sign-in
    // leaves both stores empty.
    EXPECT_THAT(StoredKeys(), IsEmpty());
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(LoginManagerTest, TheGameServicesFormsAnswerNotFoundInTheNextFrame) {
    using Form = void (LoginManager::*)(LoginManager::Callback);
    // The four forms share one signature, so a member pointer lets one loop drive them all; the
    // name only labels a failing row.
    struct Row {
        const char* name;
        Form form;
    };
    const std::vector<Row> forms{
        {"AttemptLoginWithGooglePlayGames", &LoginManager::AttemptLoginWithGooglePlayGames},
        {"AttemptLoginWithGameCenter", &LoginManager::AttemptLoginWithGameCenter},
        {"AttemptAddGooglePlayGamesToAccount", &LoginManager::AttemptAddGooglePlayGamesToAccount},
        {"AttemptAddGameCenterToAccount", &LoginManager::AttemptAddGameCenterToAccount},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        CallbackRecorder<RequestStatus> answer;
        LoginManager& manager = *login;
        (manager.*f.form)(answer.Callback());
        EXPECT_EQ(answer.Count(), 0U);
        engine.Frame();
        ASSERT_EQ(answer.Count(), 1U);
        EXPECT_EQ(std::get<0>(answer.Calls()[0].arguments).Code(), RequestStatusCode::NotFound);
    }
    // Checked once after the loop, so it covers all four forms: none of them may contact a server.
    EXPECT_THAT(services.Paths(), IsEmpty());
    EXPECT_FALSE(LoginManager::IsLoggedIn());
}

TEST_F(LoginManagerTest, FinishedLoginSignsInOnlyOnSuccess) {
    // The raised list holds events only. This one takes callbacks and events together, which is
    // what makes their relative order visible.
    Texts order;
    login->FinishedLogin(RequestStatus(RequestStatusCode::HttpForbidden), LoginMethod::EMAIL,
                         [&](RequestStatus status) { order.push_back("callback " + std::to_string(int(status.Code()))); });
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_THAT(raised, IsEmpty());

    events->OnLogIn.Subscribe([&] { order.push_back("OnLogIn"); });
    login->FinishedLogin(RequestStatus::SUCCESS, LoginMethod::EMAIL, [&](RequestStatus status) {
        order.push_back("callback " + std::to_string(int(status.Code())));
        // The signed-in state has to be set before the callback runs, so that a callback may rely
        // on it.
        EXPECT_TRUE(LoginManager::IsLoggedIn());
    });
    // The failed attempt leaves only its callback entry. The successful one adds its callback
    // first and the event after it.
    EXPECT_THAT(order, ElementsAre("callback 403", "callback 200", "OnLogIn"));
    EXPECT_TRUE(LoginManager::IsLoggedIn());
    EXPECT_EQ(raised, Texts{"OnLogIn"});
}

TEST_F(LoginManagerTest, LoadingCompletesForEachSignIn) {
    // Loading that ended while signed out counts for the next sign-in's
    // event, not for IsLoggedInAndLoadingCompleted.
    events->OnLoadingCompleted.Trigger();
    // Nobody is signed in yet, so a completed loading is not enough for this query.
    EXPECT_FALSE(LoginManager::IsLoggedInAndLoadingCompleted());

    login->FinishedLogin(RequestStatus::SUCCESS, LoginMethod::EMAIL, nullptr);
    // The earlier loading is remembered, so the sign-in raises both events at once, the login
    // event first.
    EXPECT_EQ(raised, (Texts{"OnLogIn", "OnLoginAndLoadingCompleted"}));
    // This query counts only a loading raised after the sign-in, so it stays false until the next
    // trigger.
    EXPECT_FALSE(LoginManager::IsLoggedInAndLoadingCompleted());

    events->OnLoadingCompleted.Trigger();
    EXPECT_TRUE(LoginManager::IsLoggedInAndLoadingCompleted());

    DataLayerLogout(RequestStatusCode::HttpOK, false);
    // The logout takes back both halves of the answer. The sign-in that follows starts at false
    // again and needs a loading of its own, although two have already completed.
    EXPECT_FALSE(LoginManager::IsLoggedInAndLoadingCompleted());
    login->FinishedLogin(RequestStatus::SUCCESS, LoginMethod::NONE, nullptr);
    EXPECT_FALSE(LoginManager::IsLoggedInAndLoadingCompleted());
    events->OnLoadingCompleted.Trigger();
    EXPECT_TRUE(LoginManager::IsLoggedInAndLoadingCompleted());
}

TEST_F(LoginManagerTest, WithoutAnInstanceNobodyIsSignedIn) {
    MarkSignedIn();
    // From here on the pointer is dangling, so the rest of the test uses static functions only.
    engine::DestroyNow(*login);
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_FALSE(LoginManager::IsLoggedInAndLoadingCompleted());
    // A logout after the manager is gone reaches nobody.
    SaveSignIn();
    DataLayerLogout(RequestStatusCode::HttpOK, false);
    // An unforced logout would clear the token if a manager handled it. The token is still there,
    // so no handler acted.
    EXPECT_TRUE(LoginManager::LoginTokenExists());
}

TEST_F(LoginManagerTest, ASignInRequestRunsUntilItsAnswerOrALogout) {
    // The first sign-in is refused at once, the second waits until released.
    services.Cluster().Route(std::string(test_kit::session::kEmailLogin),
                             std::vector<Reply>{Reply{.status = 401}, Reply{.status = 401, .hold = true}});
    EXPECT_FALSE(LoginManager::IsLoginRequestRunning());
    CallbackRecorder<RequestStatus> first;
    login->AttemptLogin("a@example.com", "wrong", first.Callback());
    // True as soon as the call returns, before the loop has sent or delivered anything.
    EXPECT_TRUE(LoginManager::IsLoginRequestRunning());

    // A logout may drop the answer, so it ends the wait.
    DataLayerLogout(RequestStatusCode::HttpOK, true);
    // The first request is still unanswered; the logout alone ended the wait.
    EXPECT_FALSE(LoginManager::IsLoginRequestRunning());

    // The first one's request goes out before the second one starts.
    loop.RunWorkers();
    // The replies are handed out in the order the requests arrive. The first request must
    // therefore be in before the second starts, or it could take the held reply and the test would
    // wait on the wrong one.
    ASSERT_TRUE(services.Cluster().WaitForRequests(1));
    CallbackRecorder<RequestStatus> second;
    login->AttemptLogin("a@example.com", "wrong", second.Callback());
    // The late first answer belongs to the time before the logout. The number of running requests
    // went from 1 to 0 at the logout and back to 1 with the second sign-in, and this answer must
    // leave it at 1.
    ASSERT_TRUE(loop.WaitUntil([&] { return first.Count() > 0; }));
    EXPECT_TRUE(LoginManager::IsLoginRequestRunning()) << "an answer from before the logout ends nothing";

    // The held request has to be in flight before the release, so that the release reaches it.
    ASSERT_TRUE(services.Cluster().WaitForInFlight(1));
    services.Cluster().Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return second.Count() > 0; }));
    EXPECT_FALSE(LoginManager::IsLoginRequestRunning());
}

TEST_F(LoginManagerTest, LogoutRaisesOnLogOutWhenSignedInAndClearsTheSignInUnlessForced) {
    // UNBOUND leaves the slot empty, while DEFAULT binds one that answers false. Both must lead to
    // the same result.
    enum class Server { UNBOUND, DEFAULT, UNAUTHORIZED };
    // In each row the event follows from being signed in alone. The sign-in is cleared when the
    // logout is unforced, carries 401 or meets an unauthorised server: a forced 403 with a DEFAULT
    // server keeps it, while a forced 401 clears it even when nobody was signed in.
    const struct {
        bool signedIn;
        bool forced;
        RequestStatusCode code;
        Server server;
        bool raisesOnLogOut;
        bool clears;
    } cases[] = {
        {true, false, RequestStatusCode::HttpOK, Server::UNBOUND, true, true},
        {true, true, RequestStatusCode::HttpOK, Server::UNBOUND, true, false},
        {true, true, RequestStatusCode::HttpOK, Server::DEFAULT, true, false},
        {true, true, RequestStatusCode::HttpUnauthorized, Server::UNBOUND, true, true},
        {true, true, RequestStatusCode::HttpForbidden, Server::DEFAULT, true, false},
        {true, true, RequestStatusCode::HttpOK, Server::UNAUTHORIZED, true, true},
        {true, false, RequestStatusCode::HttpOK, Server::UNAUTHORIZED, true, true},
        {false, false, RequestStatusCode::Fail, Server::UNBOUND, false, true},
        {false, true, RequestStatusCode::Fail, Server::DEFAULT, false, false},
        {false, true, RequestStatusCode::HttpUnauthorized, Server::UNBOUND, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signed in " << c.signedIn << ", forced " << c.forced << ", code "
                                        << int(c.code) << ", server " << int(c.server));
        // Bound anew for each row, so the slot of the row before has no say in this one.
        LoginManager::BindServerStatusUnauthorized(
            c.server == Server::UNBOUND ? LoginManager::ServerStatusUnauthorized()
                                        : [unauthorized = c.server == Server::UNAUTHORIZED] { return unauthorized; });
        // A row before may have cleared these keys, so each row starts from a full set.
        SaveSignIn();
        if (c.signedIn) MarkSignedIn();
        // Rows that skip MarkSignedIn would otherwise still hold the events of the row before.
        raised.clear();

        DataLayerLogout(c.code, c.forced);

        EXPECT_EQ(raised, c.raisesOnLogOut ? Texts{"OnLogOut"} : Texts{});
        EXPECT_FALSE(LoginManager::IsLoggedIn());
        // The token stands for the secure store and the registered flag for the preference store,
        // so clearing only one of them would be noticed.
        EXPECT_EQ(LoginManager::LoginTokenExists(), !c.clears);
        EXPECT_EQ(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::ACCOUNT_IS_REGISTERED()),
                  !c.clears);
    }
}

TEST_F(LoginManagerTest, ClearLoginDataRemovesExactlyItsFiveKeys) {
    SaveSignIn();
    // The entries from here on are neighbours that must survive, among them another arena level
    // key close in name to the one being removed.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), {"t"});
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SELECTED_LANGUAGE(), "German");
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_ARENA_LEVEL(), 2);
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE(), true);
    secure->Set("other_secret", "kept");

    LoginManager::ClearLoginData();

    EXPECT_EQ(StoredKeys(), (Texts{"last_seen_arena_level", "selected_language", "snoozed_tickets", "viewed_league"}));
    // StoredKeys does not report other secrets, so this one is read directly.
    EXPECT_EQ(secure->Get("other_secret"), "kept");
    EXPECT_FALSE(LoginManager::LoginTokenExists());
}

}  // namespace
}  // namespace game::services::login

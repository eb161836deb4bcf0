#include "game/app/client_shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/session/manager/session_steps.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "client_data/tracker/running_requests.h"
#include "game/app/exit_codes.h"
#include "game/app/status_board.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/registration/registration_data_controller.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/preferences/preference_utilities.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "game/screens/guided_content/triggered_content/scripted_content_requests.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"
#include "testing/session/club_names.h"
#include "testing/session/logout_recorder.h"
#include "testing/session/sign_in_makers.h"

namespace game::app {
namespace {

using framework::core::app_events::EventManager;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using game::services::login::LoginManager;
using game::services::network::NetworkManager;
using game::services::network::ServerStatus;
using game::services::preferences::PreferenceIdentifiers;
using game::services::preferences::PreferenceUtilities;
using platform::time::TimeSpan;
using test_kit::game::RecordingController;
using test_kit::http::Reply;
using test_kit::logging::LogLevel;
using test_kit::session::kStart;
using test_kit::session::RefreshTokenText;
using test_kit::session::SignInServices;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

constexpr const char* kCluster = "http://127.0.0.1:1/";

// The client on the shell over the headless engine, which shares the data
// layer's loop, with memory stores, against the sign-in services double.
class ClientShellTest : public services::network::NetworkServicesFixture {
protected:
    // The session start's reload steps, bound as the client binds them: they
    // make the user's caches, the league tracker among them, that the
    // preloaded screens read.
    ClientShellTest() : previousSteps_(client_data::session::SessionSteps::Bind({})) {
        client_data::session::BindSessionSteps();
    }
    ~ClientShellTest() override {
        WaitForRunningRequests();
        client_data::session::SessionManager::Logout();
        loop.Pump().Tick();
        client_data::session::SessionSteps::Bind(std::move(previousSteps_));
    }

    // The reads that the end of start-up sends (the top bar's) end before the
    // test does: on a loaded machine they could still be running, and their
    // bodies were left suspended at the end of the test. Bounded, as a test
    // that holds answers on purpose never sees them end.
    void WaitForRunningRequests() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client_data::tracker::RunningRequestCount() > 0 && std::chrono::steady_clock::now() < limit) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void AnswerCreation(const std::string& id) {
        services.AnswerAccount(test_kit::session::GameAccountAnswer(id));
        services.Cluster().Route(std::string(test_kit::session::kCreateGameAccount),
                                 SignInServices::Envelope(test_kit::session::CreatedAccountAnswer(
                                     id, RefreshTokenText(id),
                                     test_kit::session::AccessTokenText(kStart + TimeSpan::FromHours(1)))));
    }
    void SaveToken(const std::string& id) {
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), RefreshTokenText(id));
    }

    // Starts the shell; core-scene changes and the loading-completed event
    // are logged, so the log holds them in order with the loader's segments.
    void StartShell() {
        shell = &ClientShell::Start(engine.Engine(), ShellSettings{.board = &board,
                                                                    .clusterAddress = kCluster,
                                                                    .clientVersion = services::network::kVersion,
                                                                    .pump = &loop.Pump(),
                                                                    .scenes = std::move(scenes),
                                                                    .newAccount = newAccount});
        const auto events = EventManager::Instance();
        ASSERT_TRUE(events);
        events->OnCoreSceneChanged.Subscribe([this](SceneType sceneType) {
            common::logging::Logger::LogInfo("Test - core scene {0}",
                                             framework::core::scene_type::SceneName(sceneType));
            if (sceneType != SceneType::HOME) return;
            const auto* bar =
                test_kit::engine::FindComponent<engine::Slider>(engine.Engine(), "LOADER:Root/LoadingBar");
            const auto* text =
                test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), "LOADER:Root/LoadingText");
            if (bar != nullptr && text != nullptr && bar->Value() == 100.0F) barAtHome = text->Text();
        });
        events->OnLoadingCompleted.Subscribe([this] {
            raised.push_back("OnLoadingCompleted");
            common::logging::Logger::LogInfo("Test - loading completed");
        });
        events->OnLoginAndLoadingCompleted.Subscribe([this] { raised.push_back("OnLoginAndLoadingCompleted"); });
    }
    // Runs the shell to its outcome; the exit code.
    int Run() {
        StartShell();
        EXPECT_TRUE(engine.RunUntil([&] { return shell->Outcome().has_value(); }, 3000));
        return shell->Outcome().value_or(-1);
    }
    Texts OutLines() const {
        Texts lines;
        std::istringstream stream(out.str());
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
    // The log's lines of the test and the loader, in order.
    Texts Steps() const {
        Texts steps;
        for (const std::string& line : log.At(LogLevel::INFORMATION)) {
            if (line.starts_with("Test - ") || line.starts_with("Loader - ")) steps.push_back(line);
        }
        return steps;
    }
    SceneType CoreScene() const { return TransitionManager::Instance()->CoreSceneType(); }

    client_data::session::SessionSteps::Slots previousSteps_;
    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    std::ostringstream out;
    std::ostringstream err;
    StatusBoard& board = StatusBoard::Create(engine.BaseScene(), out, err);
    std::map<SceneType, engine::Engine::SceneBuilder> scenes;
    // The client command's --new-account.
    bool newAccount = true;
    ClientShell* shell = nullptr;
    Texts raised;
    // The loading screen's line as HOME opened, when its bar was full.
    std::string barAtHome;
    // The sign-in double serves none of the triggered content's services.
    screens::guided_content::triggered_content::test::ScriptedContentRequests triggeredContent;
};

TEST_F(ClientShellTest, ANewDeviceAccountRunsTheLoaderToHome) {
    // TEAM with a recording controller, which notes what its data load saw.
    RecordingController* team = nullptr;
    Texts seenAtLoad;
    scenes[SceneType::TEAM] = [&](engine::Scene& scene) {
        team = test_kit::game::BuildScreenScene(scene, recorder, {"TEAM"}).controllers.front();
        team->On("LoadContent", [&](RecordingController& controller) {
            if (!seenAtLoad.empty()) return;
            for (const SceneType sceneType : PRELOADED_SCREENS) {
                const auto root = SceneHandlingManager::Instance()->GetSceneRoot(sceneType);
                seenAtLoad.push_back(std::string(framework::core::scene_type::SceneName(sceneType)) +
                                     (root ? (root->IsShown() ? " shown" : " hidden") : " missing"));
            }
            seenAtLoad.push_back(controller.CurrentRequestRecorder() != nullptr ? "recorder" : "no recorder");
        });
    };
    AnswerCreation("N");
    EXPECT_EQ(Run(), EXIT_READY) << err.str();

    EXPECT_THAT(OutLines(), ElementsAre("Screen: LOADER", "Signing in: no saved sign-in, creating a device account",
                                        "Signed in: game account N", "Screen: HOME",
                                        "Start-up finished: ready (server status DEFAULT, next screen HOME)"));
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(Steps(), ElementsAre("Test - core scene LOADER", "Loader - Segment 1: Preparing the screens",
                                     "Loader - Segment 2: Signing in", "Loader - Segment 3: Loading your club",
                                     "Loader - Segment 4: Loading", "Test - loading completed",
                                     "Test - core scene HOME"));
    EXPECT_THAT(raised, ElementsAre("OnLoadingCompleted", "OnLoginAndLoadingCompleted"));
    EXPECT_THAT(seenAtLoad, ElementsAre("SOCIAL hidden", "TEAM hidden", "HOME hidden", "CLUB hidden", "SHOP hidden",
                                        "recorder"));
    // The loading screen's bar as HOME opened: every sub-segment done.
    EXPECT_EQ(barAtHome, "Loading 100%");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->Calls().front().hook, "LoadContent");
    EXPECT_TRUE(LoginManager::IsLoggedInAndLoadingCompleted());
    EXPECT_EQ(CoreScene(), SceneType::HOME);
    EXPECT_EQ(secure->Get("login_token"), RefreshTokenText("N"));
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LOGIN_TIME()) >= kStart, true);
    EXPECT_EQ(client_data::session::SessionManager::CurrentBuildEnvironment(),
              client_data::session::BuildEnvironment::OTHER);
    // The shell's own pieces: the top bar shown from the loading's end, the
    // popup manager's headers.
    const auto topBar = SceneHandlingManager::Instance()->GetSceneRoot(SceneType::TOP_BAR);
    ASSERT_TRUE(topBar);
    EXPECT_TRUE(topBar->IsShown());
    EXPECT_TRUE(topBar->GetComponent<shell::top_bar::TopBarDataController>() != nullptr);
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    ASSERT_TRUE(popups);
    EXPECT_TRUE(popups->ballHeaderTemplate && popups->coinHeaderTemplate);
    EXPECT_FALSE(shell::generic_requests::GenericRequestManager::IsInstanceNull());

    // The status board shows the same lines, in order (wrapped where they are
    // long), once the loader has slid away: the home screen's reads end first.
    // The home screen and its popups draw texts of their own beside it.
    ASSERT_TRUE(engine.RunUntil([] { return !TransitionManager::Instance()->IsInTransition(); }, 3000));
    engine.Frame();
    const auto withoutBlanks = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    const auto onBoard = [&](const engine::SceneObject* object) {
        for (; object != nullptr; object = object->Parent()) {
            if (object == &board.Object()) return true;
        }
        return false;
    };
    std::string drawn;
    for (const auto& entry : engine.LastDrawList().entries) {
        if (onBoard(entry.object.Get())) drawn += withoutBlanks(entry.text);
    }
    std::string shown;
    for (const std::string& line : board.Lines()) shown += withoutBlanks(line);
    EXPECT_EQ(drawn, shown);
}

// A run adds a line at every screen change: the board keeps the last lines
// only, however many come, while the streams get every one.
TEST_F(ClientShellTest, TheBoardKeepsItsLastLinesOnly) {
    const std::size_t lines = 3 * StatusBoard::kShownLines + 1;
    for (std::size_t i = 1; i <= lines; ++i) {
        if (i % 10 == 0) {
            board.AddFailure("Failure " + std::to_string(i));
        } else {
            board.AddLine("Line " + std::to_string(i));
        }
        engine.Frame();
    }
    EXPECT_EQ(board.Object().ChildCount(), StatusBoard::kShownLines);
    ASSERT_EQ(board.Lines().size(), StatusBoard::kShownLines);
    EXPECT_EQ(board.Lines().front(), "Line " + std::to_string(lines - StatusBoard::kShownLines + 1));
    EXPECT_EQ(board.Lines().back(), "Line " + std::to_string(lines));
    // The labels left are those of the lines kept, in order.
    for (std::size_t i = 0; i < StatusBoard::kShownLines; ++i) {
        const auto* label = board.Object().Child(i).GetComponent<engine::TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), board.Lines()[i]);
    }
    EXPECT_EQ(OutLines().size(), lines - lines / 10);
    EXPECT_THAT(err.str(), HasSubstr("Failure 120\n"));
}

TEST_F(ClientShellTest, ASavedSignInIsResumed) {
    SaveToken("A");
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    EXPECT_EQ(Run(), EXIT_READY) << err.str();

    EXPECT_THAT(OutLines(), ElementsAre("Screen: LOADER", "Signing in: resuming the saved sign-in",
                                        "Signed in: game account A", "Screen: HOME",
                                        "Start-up finished: ready (server status DEFAULT, next screen HOME)"));
    EXPECT_TRUE(services.RequestsAt(test_kit::session::kCreateGameAccount).empty());
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), "A");
}

TEST_F(ClientShellTest, MaintenanceSignsOutOnceAndOpensLogin) {
    const test_kit::session::LogoutRecorder logouts;
    services.Cluster().Route(services::network::kEnvironmentPath, Reply{.status = 503});
    AnswerCreation("N");
    EXPECT_EQ(Run(), EXIT_NOT_SIGNED_IN);

    // The decision names the maintenance even where the creation's success
    // read the status back to DEFAULT afterwards.
    EXPECT_EQ(logouts.Calls().size(), 1U);
    EXPECT_EQ(err.str(),
              "Start-up failed: the services are under maintenance (server status MAINTENANCE, next screen LOGIN)\n");
    EXPECT_EQ(OutLines().back(), "Screen: LOGIN");
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(raised, IsEmpty());
    // The account creation, whose answer the logout may have dropped, runs out before the loop goes.
    EXPECT_TRUE(engine.RunUntil([&] {
        return !services.RequestsAt(test_kit::session::kCreateGameAccount).empty() &&
               loop.Environment().Pool().PendingCount() == 0;
    }));
    engine.RunFrames(300);
}

TEST_F(ClientShellTest, ARefusedSavedSignInEndsWithTheRefusalAfterTheLogoutOpenedLogin) {
    SaveToken("A");
    services.AnswerAccount(test_kit::session::GameAccountAnswer("A"));
    services.AnswerTokens(Reply{.status = 401});
    EXPECT_EQ(Run(), EXIT_NOT_SIGNED_IN);

    EXPECT_EQ(NetworkManager::CurrentServerStatus(), ServerStatus::UNAUTHORIZED);
    EXPECT_EQ(err.str(),
              "Start-up failed: the services refused the sign-in (server status UNAUTHORIZED, next screen LOGIN)\n");
    // The refused token signs the user out, and the logout opens LOGIN; the
    // decision itself opens nothing for an unauthorised status.
    EXPECT_THAT(OutLines(), ElementsAre("Screen: LOADER", "Signing in: resuming the saved sign-in", "Screen: LOGIN"));
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(ClientShellTest, ASignOutDuringTheFixedSegmentStillEndsOnLogin) {
    AnswerCreation("N");
    StartShell();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return !Steps().empty() && Steps().back() == "Loader - Segment 4: Loading"; }, 3000));
    // A forced sign-out (a lost access token): the LOGIN it opens hides the
    // loading screen, whose load ends there.
    client_data::account::AccountRequests::RequestLogout(false, true);
    ASSERT_TRUE(engine.RunUntil([&] { return shell->Outcome().has_value(); }, 3000));

    EXPECT_EQ(shell->Outcome(), EXIT_NOT_SIGNED_IN);
    EXPECT_THAT(err.str(), HasSubstr("Start-up failed: not signed in"));
    EXPECT_EQ(OutLines().back(), "Screen: LOGIN");
    EXPECT_EQ(CoreScene(), SceneType::LOGIN);
    EXPECT_THAT(raised, IsEmpty());
    // The login screen retries the kept sign-in: nothing is left running.
    EXPECT_TRUE(engine.RunUntil([] { return !LoginManager::IsLoginRequestRunning(); }, 3000));
}

TEST_F(ClientShellTest, WithoutASavedSignInOrTheOptionStartUpIsReadyOnTheLoginScreen) {
    newAccount = false;
    EXPECT_EQ(Run(), EXIT_READY) << err.str();

    EXPECT_THAT(OutLines(), ElementsAre("Screen: LOADER", "Signing in: no saved sign-in", "Screen: LOGIN",
                                        "Start-up finished: ready (server status DEFAULT, next screen LOGIN)"));
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(services.RequestsAt(test_kit::session::kCreateGameAccount), IsEmpty());
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(ClientShellTest, CreatingAClubOnTheLoginScreenRunsTheWizardAndEndsOnHome) {
    newAccount = false;
    ASSERT_EQ(Run(), EXIT_READY) << err.str();
    AnswerCreation("N");
    // The name step saves the name and the design, the nationality step the nationality.
    test_kit::session::ServeTeamNameRules(services, {.maxLength = 16, .forbidden = "bad", .nationalities = {}});
    test_kit::session::ServeTeam(services, "N", "Team of N", "team-of-n");
    test_kit::engine::Pointer pointer(engine);
    const auto settle = [&] {
        ASSERT_TRUE(engine.RunUntil([&] { return !TransitionManager::Instance()->IsInTransition(); }, 3000));
        engine.RunFrames(10, TimeSpan::FromMilliseconds(100));
    };
    pointer.Tap("LOGIN:Root/PageRoot/StartPage/CreateClubButton");
    settle();
    ASSERT_EQ(CoreScene(), SceneType::REGISTRATION);
    using Wizard = screens::account::registration::RegistrationDataController;
    auto* wizard = test_kit::engine::FindComponent<Wizard>(engine.Engine(), "REGISTRATION:Root");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return wizard->AccountCreated(); }, 3000));
    // Through the wizard's steps to the finish; the name step's next comes
    // with its name check.
    const std::string page = "REGISTRATION:Root/OnboardingPageRoot/";
    pointer.Tap(page + "StartPage/CreateClubButton");
    settle();
    while (wizard->ActiveDynamicPage() != Wizard::DynamicPage::CONFIRM) {
        const Wizard::DynamicPage from = wizard->ActiveDynamicPage();
        if (from == Wizard::DynamicPage::NAME) {
            wizard->NextButtonPressed();
        } else {
            pointer.Tap(page + "DynamicPage/NextButton");
        }
        ASSERT_TRUE(engine.RunUntil([&] { return wizard->ActiveDynamicPage() != from; }, 3000));
        settle();
    }
    pointer.Tap(page + "DynamicPage/FinishButton");
    ASSERT_TRUE(engine.RunUntil([&] { return CoreScene() == SceneType::HOME; }, 3000));

    EXPECT_TRUE(LoginManager::IsLoggedIn());
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), "N");
    EXPECT_EQ(client_data::session::SessionManager::CurrentBuildEnvironment(),
              client_data::session::BuildEnvironment::ANDROID);
    EXPECT_EQ(services.RequestsAt(test_kit::session::kCreateGameAccount).size(), 1U);
    EXPECT_THAT(OutLines(), ::testing::IsSupersetOf({"Screen: REGISTRATION", "Screen: LOADER", "Screen: HOME"}));
}

TEST_F(ClientShellTest, AConnectionLossKeepsTheLoader) {
    services.Cluster().Route(std::string(test_kit::session::kCreateGameAccount), Reply{.closeWithoutAnswer = true});
    EXPECT_EQ(Run(), EXIT_UNREACHABLE);

    EXPECT_EQ(err.str(), std::string("Start-up failed: the services at ") + kCluster +
                             " cannot be reached (server status CRITICAL_CONNECTION_ERROR)\n");
    EXPECT_THAT(OutLines(), ElementsAre("Screen: LOADER", "Signing in: no saved sign-in, creating a device account"));
    EXPECT_EQ(CoreScene(), SceneType::LOADER);
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(ClientShellTest, AShellDestroyedWhileItsDecisionOpensHomeIsNeverCalledAgain) {
    AnswerCreation("N");
    StartShell();
    EventManager::Instance()->OnLoadingCompleted.Subscribe([this] { engine::DestroyNow(*shell); });
    ASSERT_TRUE(engine.RunUntil([&] { return CoreScene() == SceneType::HOME; }, 3000));
    engine.RunFrames(5);
    EXPECT_THAT(OutLines(), ::testing::Not(::testing::Contains(HasSubstr("Start-up finished"))));
}

}  // namespace
}  // namespace game::app

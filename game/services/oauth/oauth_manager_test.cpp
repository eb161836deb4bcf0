/*
 * Runs the manager in a headless engine and steps frames by hand, so each test can tell what
 * happens inside a call from what happens a frame later. A fake authenticator answers at once or
 * holds its answer until released, and the fixture gathers the results in order.
 */
#include "game/services/oauth/oauth_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_oauth_authenticator.h"
#include "testing/logging/log_capture.h"

namespace game::services::oauth {
namespace {

using test_kit::logging::LogLevel;
using ::testing::ElementsAre;

// Members are built in declaration order: the event manager is added before the OAuth manager,
// whose Initiated subscribes to logout only if it finds an event manager.
class OAuthManagerTest : public ::testing::Test {
protected:
    // The capture is one shared instance, so lines from earlier tests, and from building this
    // fixture's members, are cleared before the test body runs.
    OAuthManagerTest() { log.Clear(); }

    // Starts a sign-in and notes each answer.
    void Authenticate(bool force = false) {
        manager.Authenticate([this](const AuthenticationResult& result) { answers.push_back(result); }, force);
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    OAuthManager& manager = *managers.AddComponent<OAuthManager>(OAuthManager::Settings{"https://talvik.example/zbm"});
    std::vector<AuthenticationResult> answers;
};

TEST_F(OAuthManagerTest, UnboundTheSignInFailsInTheNextFrameWithOneWarning) {
    Authenticate();
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    engine.RunFrames(1);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].Succeeded());
    EXPECT_EQ(answers[0].error, OAuthManager::UNAVAILABLE_MESSAGE);
    EXPECT_THAT(log.At(LogLevel::WARNING), ElementsAre(::testing::HasSubstr(OAuthManager::UNAVAILABLE_MESSAGE)));
    EXPECT_FALSE(manager.HasCachedResponse());
}

TEST_F(OAuthManagerTest, AnAnswerIsKeptUntilForcedOrALogout) {
    test_kit::game::ScopedOAuthAuthenticator platform;
    Authenticate();
    engine.RunFrames(1);
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_TRUE(answers[0].Succeeded());
    EXPECT_EQ(answers[0].response->AccessToken, "talvik-access-token");

    // Kept: no second sign-in.
    platform->accessToken = "second-token";
    // The fake would now answer with the second token, so getting the first one again shows that
    // the kept response was used.
    Authenticate();
    engine.RunFrames(1);
    EXPECT_EQ(platform->Calls(), 1U);
    EXPECT_EQ(answers.back().response->AccessToken, "talvik-access-token");

    Authenticate(true);
    engine.RunFrames(1);
    EXPECT_EQ(platform->Calls(), 2U);
    EXPECT_EQ(answers.back().response->AccessToken, "second-token");

    // The next user signs in again.
    events.OnLogOut.Trigger();
    // No frame is run after the trigger: the logout handler clears the response during the event
    // itself.
    EXPECT_FALSE(manager.HasCachedResponse());
    Authenticate();
    engine.RunFrames(1);
    EXPECT_EQ(platform->Calls(), 3U);
    // Both tokens used above contain this word, so one search covers them; a log message that
    // merely mentions the word would fail it too.
    EXPECT_FALSE(log.AnyContains("token"));
}

TEST_F(OAuthManagerTest, AFailedSignInKeepsNothingAndALateAnswerReachesNobodyOnceTheManagerIsGone) {
    test_kit::game::ScopedOAuthAuthenticator platform;
    platform->accessToken.reset();
    Authenticate();
    engine.RunFrames(1);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].error, "refused");
    EXPECT_FALSE(manager.HasCachedResponse());

    platform->accessToken = "late";
    platform->answerAtOnce = false;
    Authenticate();
    engine::DestroyNow(manager);
    // The manager is gone but the engine's queue still lives, so the answer is posted and must be
    // stopped by the manager's handle. The count stays at 1, the refused sign-in from before.
    platform->Release();
    engine.RunFrames(2);
    EXPECT_EQ(answers.size(), 1U);
}

TEST_F(OAuthManagerTest, AnAnswerFromAnotherThreadReachesTheCallerOnTheMainThread) {
    test_kit::game::ScopedOAuthAuthenticator platform;
    platform->answerAtOnce = false;
    std::thread::id answeredOn;
    manager.Authenticate([&answeredOn](const AuthenticationResult&) { answeredOn = std::this_thread::get_id(); });
    std::thread browser([&platform] { platform->Release(); });
    // Joining first means the answer is already posted before a frame runs; the callback then has
    // to come from the queue, not from the browser thread.
    browser.join();
    // A default-constructed thread id belongs to no thread, so it serves as "not answered yet".
    ASSERT_TRUE(engine.RunUntil([&] { return answeredOn != std::thread::id(); }));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(manager.HasCachedResponse());
}

TEST_F(OAuthManagerTest, TheGameAddressIsTheInstancesSetting) {
    EXPECT_EQ(OAuthManager::GAME_PATH(), "https://talvik.example/zbm");
    engine::DestroyNow(manager);
    // The setting goes with the instance; the static accessor then falls back to an empty text
    // instead of reading through a null pointer.
    EXPECT_EQ(OAuthManager::GAME_PATH(), "");
}

}  // namespace
}  // namespace game::services::oauth

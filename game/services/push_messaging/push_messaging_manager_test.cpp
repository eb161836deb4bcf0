// The push messaging manager over the headless engine and the data layer's
// loop, with the device's push permission scripted, answered from the test's
// thread or from another one.

#include "game/services/push_messaging/push_messaging_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/scene/scene_object.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"
#include "testing/session/sign_in_services.h"

namespace game::services::push_messaging {
namespace {

using test_kit::logging::LogLevel;

class PushMessagingManagerTest : public ::testing::Test {
protected:
    PushMessagingManagerTest() { log.Clear(); }

    bool Until(const std::function<bool()>& done) {
        return engine.RunUntil([&] {
            loop.Pump().Tick();
            return done();
        });
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::client_data::HeadlessLoop loop{test_kit::session::kStart};
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    PushMessagingManager& manager = *managers.AddComponent<PushMessagingManager>();
};

TEST_F(PushMessagingManagerTest, ThePermissionsAnswerComesBackOnTheMainThreadInALaterFrameWhateverItSays) {
    const struct {
        const char* name;
        // None: the desktop form, unbound.
        std::optional<bool> answer;
    } rows[] = {{"granted", true}, {"refused", false}, {"the desktop form", std::nullopt}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<test_kit::engine::ScopedPushPermission> push;
        if (row.answer) push.emplace();
        int called = 0;
        std::thread::id calledOn;
        manager.RequestPushNotificationPermission([&] {
            ++called;
            calledOn = std::this_thread::get_id();
        });
        if (push) {
            ASSERT_EQ((*push)->Requests(), 1);
            (*push)->AnswerWaiting(*row.answer);
        }
        EXPECT_EQ(called, 0) << "not inside the platform's answer";
        ASSERT_TRUE(Until([&] { return called > 0; }));
        engine.RunFrames(2);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(calledOn, std::this_thread::get_id());
    }
}

// CONCURRENT: the platform answers and raises its events on a thread of its own.
TEST_F(PushMessagingManagerTest, AnswersAndEventsFromAnotherThreadReachTheMainThread) {
    test_kit::engine::ScopedPushPermission push;
    manager.ActivatePushNotifications();
    int called = 0;
    std::thread::id calledOn;
    manager.RequestPushNotificationPermission([&] {
        ++called;
        calledOn = std::this_thread::get_id();
    });
    std::thread platform([&] {
        push->AnswerWaiting(false);
        push->RaiseMessage("Your match starts");
    });
    platform.join();
    ASSERT_TRUE(Until([&] { return called > 0 && log.AnyContains("A message arrived"); }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(PushMessagingManagerTest, ActivationHooksTheEventsOnceAndEveryTokenGoesToThePushService) {
    test_kit::engine::ScopedPushPermission push;
    manager.ActivatePushNotifications();
    manager.ActivatePushNotifications();
    EXPECT_EQ(push->ListenerSettings(), 1);
    EXPECT_TRUE(manager.IsActivated());

    // Signed out, the push service's request refuses at once (401): the
    // manager notes it, without the token.
    const std::string token = "device-token-7f3a";
    push->RaiseToken(token);
    ASSERT_TRUE(Until([&] { return !log.At(LogLevel::WARNING).empty(); }));
    EXPECT_NE(log.At(LogLevel::WARNING).front().find("The push token was not stored"), std::string::npos);
    // A later activation sets the push client up with the current token again.
    log.Clear();
    manager.ActivatePushNotifications();
    ASSERT_TRUE(Until([&] { return !log.At(LogLevel::WARNING).empty(); }));
    EXPECT_EQ(push->ListenerSettings(), 1);
    EXPECT_FALSE(log.AnyContains(token));
}

}  // namespace
}  // namespace game::services::push_messaging

// The push opt-in prompt's own scene over the shell's scene handling,
// transition and popup managers (HOME beneath it a recording screen), the
// push messaging manager over a scripted push permission, and the
// registration requests of the signed-in user against the sign-in services
// double; the central status policy is a recording one.

#include "game/screens/account/push_prompt/push_notification_prompt_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_data/session/manager/session_manager.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/user/data/user_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/account/push_prompt/push_notification_prompt_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/services/push_messaging/push_messaging_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/config/platform/account_document.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/game_account_routing.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/session/request_test.h"

namespace game::screens::account::push_prompt {
namespace {

using framework::core::scene_type::SceneType;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceIdentifiers;
using services::preferences::PreferenceUtilities;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string ME = "me";
// Scene name, colon and object path; the paths given to Tap and Shown are relative to the panel.
const std::string kPanel = "PUSH_NOTIFICATION_PROMPT:Root/Panel/";
// The path ends in the user's id, and the tests count the claims by the requests that arrived at
// it.
const std::string kClaimPath =
    network::routing::CallPath<network::routing::GameAccountRouting>("ClaimNotificationEnable") + "/" + ME;
constexpr std::uint32_t kReward = 25;

// Starts each test with a signed-in user whose reward is unclaimed and worth 25 coins, so the
// reward look is the default case. Tests that need another start change the account, the config or
// the session before they call Open.
class PushPromptTest : public test_kit::session::RequestTest {
protected:
    void SetUp() override {
        auto document = std::make_shared<::Config::AccountConfigResponse>();
        document->Onboarding = std::make_shared<::Config::OnboardingValues>();
        document->Onboarding->EnableNotificationsCoinReward = kReward;
        services.Config().Answer<::Config::AccountConfig>(document);
        SignIn(ME, Account(false));
        // The claim is answered with an account whose reward is claimed, while plain reads of the
        // account keep the answer set by SignIn or UseAccount.
        services.Cluster().Route(kClaimPath, test_kit::session::SignInServices::Envelope(Account(true)));

        screens.emplace(engine, managers);
        engine.Engine().RegisterScene("PUSH_NOTIFICATION_PROMPT", BuildPushNotificationPromptScene);
        // Loaded directly and not as a popup. The tests still expect a count of 1 after their
        // first Open, so this load must not count as a showing.
        const auto load = engine.Engine().LoadSceneAdditive("PUSH_NOTIFICATION_PROMPT");
        ASSERT_TRUE(Until([&] { return load->IsDone(); }));
        // Drops the lines logged during the set-up, so that a later search of the log finds only
        // what the test itself caused.
        log.Clear();
    }

    // The claim is sent without waiting for its answer: the test ends once it
    // has ended too, or its body is left suspended at the end of the test.
    void TearDown() override {
        EXPECT_TRUE(Until([] { return client_data::tracker::RunningRequestCount() == 0; }));
        RequestTest::TearDown();
    }

    // The claimed flag is the one value the tests vary; it decides which look the controller
    // picks.
    static std::shared_ptr<test_kit::session::GameAccountResponse> Account(bool claimed) {
        auto account = test_kit::session::GameAccountAnswer(ME);
        account->Onboarding->NotificationEnableClaimed = claimed;
        return account;
    }
    // The next read of the user's account meets `account`, or fails with `code`.
    void UseAccount(bool claimed) {
        services.AnswerAccount(Account(claimed));
        // Without this, the account kept from an earlier read could answer and the new reply would
        // go unused.
        client_data::user::UserManager::MyUser()->ClearCache();
    }
    void FailAccount(int code) {
        // The reply carries just the status code, for example 500, and no account.
        services.AnswerAccount(ME, Reply{.status = code});
        client_data::user::UserManager::MyUser()->ClearCache();
    }

    bool Until(const std::function<bool()>& done) {
        return engine.RunUntil([&] {
            // The pump is ticked before each check, so answers waiting in the loop can be
            // delivered while the engine runs its frames.
            loop.Pump().Tick();
            return done();
        });
    }
    // Opens the prompt and frames until its requests have answered.
    void Open() {
        screens->transitions.OpenPopup(SceneType::PUSH_NOTIFICATION_PROMPT);
        Settle();
        // An empty pool means the background work is done, not that its answers have been handled.
        // The first answer may also send the request for the amount, so five more rounds of tick
        // and frame let that chain run out before the test looks at the prompt.
        ASSERT_TRUE(Until([&] { return loop.Environment().Pool().PendingCount() == 0; }));
        for (int i = 0; i < 5; ++i) {
            loop.Pump().Tick();
            engine.RunFrames(1);
        }
    }
    void Settle() { ASSERT_TRUE(Until([&] { return !screens->transitions.IsInTransition(); })); }
    void Tap(const std::string& path) {
        // A tap may start the closing of the popup, so the transition is waited for first; the
        // extra rounds then let callbacks and sent requests move on.
        pointer.Tap(kPanel + path);
        Settle();
        for (int i = 0; i < 5; ++i) {
            loop.Pump().Tick();
            engine.RunFrames(1);
        }
    }
    // Whether the part is switched on (a popup whose load was refused is
    // not shown at all).
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), kPanel + path);
        // Reads the part's own switch, not those of its parents, because the controller switches
        // the parts one by one.
        return object != nullptr && object->IsActiveSelf();
    }
    std::string RewardText() {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kPanel + "Reward/RewardAmountText");
        // A missing label gives a text of its own, so it can't be mistaken for a label that is
        // there but empty, which the claimed case expects.
        return text != nullptr ? text->Text() : "<none>";
    }
    // The look of the prompt's parts: free-coins header, plain header,
    // accept with reward, accept without, coin, no-coin spacer, amount.
    std::vector<bool> Look() {
        return {Shown("FreeCoinsHeaderText"),
                Shown("NotificationsHeaderText"),
                Shown("AcceptButton/AcceptPushWithRewardText"),
                Shown("AcceptButton/AcceptPushWithoutRewardText"),
                Shown("Reward/CoinImage"),
                Shown("Reward/NoCoinSpacer"),
                Shown("Reward/RewardAmountText")};
    }
    // The requests whose answers reached the status policy, in order.
    std::vector<std::string> Callers() const {
        std::vector<std::string> callers;
        // Successful answers reach the policy too, so this list shows which requests were made as
        // well as which ones failed.
        for (const auto& call : policy.Calls()) callers.push_back(test_kit::session::CallerOf(call.status));
        return callers;
    }
    std::vector<std::string> RefusedCallers() const {
        std::vector<std::string> callers;
        for (const auto& call : policy.Calls()) {
            // Keeps just the failures, in the same order; an empty list means that no answer was
            // refused.
            if (!call.status.IsSuccess()) callers.push_back(test_kit::session::CallerOf(call.status));
        }
        return callers;
    }

    // The members are built in the order written: the managers object comes from the engine, and
    // the event and push managers are added to that object. They are torn down in reverse, so the
    // order must be kept when a member is added.
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    test_kit::engine::ScopedPushPermission push;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    services::push_messaging::PushMessagingManager& pushMessaging =
        *managers.AddComponent<services::push_messaging::PushMessagingManager>();
    test_kit::game::FakeStatusPolicy policy;
    // Filled in SetUp, after the sign-in, and thus not built along with the other members.
    std::optional<shell::popups::PopupScreens> screens;
    test_kit::engine::Pointer pointer{engine};
};

// The values follow the order of Look: here the plain header, the accept text without reward and
// the spacer are on.
const std::vector<bool> kSceneLook = {false, true, false, true, false, true, false};
// The exact opposite of the scene's look, so a part that the controller forgets to switch shows up
// as a difference.
const std::vector<bool> kRewardLook = {true, false, true, false, true, false, true};
// Equal in value to the scene's look, but reached by ShowClaimed switching the parts and not by
// leaving them alone.
const std::vector<bool> kClaimedLook = {false, true, false, true, false, true, false};

// ---- no data -------------------------------------------------------------------

TEST_F(PushPromptTest, WithoutAUserThePromptKeepsThePlainRequestAndStillCounts) {
    // With no user signed in, the first request ends in NotFound, so neither ShowClaimed nor
    // ShowUnclaimed runs.
    ASSERT_EQ(client_data::session::SessionManager::Logout(), RequestStatus::SUCCESS);
    Open();
    EXPECT_THAT(RefusedCallers(), ElementsAre("RequestHasClaimedEnableNotifications"));
    EXPECT_EQ(policy.Calls().back().status.Code(), network::core::status::RequestStatusCode::NotFound);
    EXPECT_EQ(Look(), kSceneLook);
    // The count is 1 although the request was refused, since LoadContent stores it before asking.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::ENABLE_NOTIFICATIONS_PROMPT_AMOUNT()), 1);
    // Only PermissionAnswered writes this preference, so it must not even exist when the prompt
    // was merely opened.
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::SHOWN_PUSH_NOTIFICATION_REQUEST()));
}

// ---- happy path ----------------------------------------------------------------

TEST_F(PushPromptTest, EachOpeningCountsAndMovesTheStoredTime) {
    Open();
    Tap("DeclineButton");
    loop.Clock().Advance(TimeSpan::FromHours(3));
    // Taken before the opening and compared tick for tick afterwards, which works because the
    // test's clock stands still unless it is advanced.
    const DateTime second = DateTime::UtcNow();
    Open();
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::ENABLE_NOTIFICATIONS_PROMPT_AMOUNT()), 2);
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME()).Ticks(),
              second.Ticks());
}

TEST_F(PushPromptTest, AnUnclaimedRewardIsPromisedWithItsAmountAndAcceptingClaimsItWhateverThePlatformSaid) {
    // Keeps the platform's answer apart from the request, so the test can't count on the claim
    // being there right after the tap.
    push->answerAtOnce = false;
    Open();
    EXPECT_EQ(Look(), kRewardLook);
    EXPECT_EQ(RewardText(), "<sprite name=\"Coin\"> " + std::to_string(kReward));
    EXPECT_THAT(Callers(), ElementsAre("RequestHasClaimedEnableNotifications", "RequestGetEnableNotificationsReward"));
    EXPECT_TRUE(RefusedCallers().empty());

    Tap("AcceptButton");
    // The claim's log line comes last in the chain of permission answer, stored preference, sent
    // claim and claim answer. Once it is there, the checks below need no waits of their own.
    ASSERT_TRUE(Until([&] { return log.AnyContains(PushNotificationPromptDataController::CLAIM_LOG_PREFIX); }));
    EXPECT_EQ(push->Requests(), 1);
    EXPECT_EQ(push->ListenerSettings(), 1) << "push activated";
    EXPECT_TRUE(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SHOWN_PUSH_NOTIFICATION_REQUEST()));
    EXPECT_EQ(services.RequestsAt(kClaimPath).size(), 1U) << "claimed although the platform refused";
    EXPECT_TRUE(log.AnyContains(std::string(PushNotificationPromptDataController::CLAIM_LOG_PREFIX) + "RequestStatus"));
    // Closing runs as a transition beside the claim, so it is waited for separately.
    ASSERT_TRUE(Until([&] { return screens->Stack() == std::vector<std::string>{"HOME"}; }));

    // Accepting again activates push messaging no second time.
    UseAccount(false);
    Open();
    Tap("AcceptButton");
    ASSERT_TRUE(Until([&] { return services.RequestsAt(kClaimPath).size() == 2U; }));
    // The controller calls ActivatePushNotifications on each accept, so the count staying at 1
    // rests on the push messaging manager.
    EXPECT_EQ(push->ListenerSettings(), 1);
}

// ---- other paths ---------------------------------------------------------------

TEST_F(PushPromptTest, AClaimedRewardShowsThePlainRequestAndNeverAsksTheAmount) {
    UseAccount(true);
    Open();
    EXPECT_EQ(Look(), kClaimedLook);
    // The label exists but has received no text, hence empty and not the marker for a missing
    // label.
    EXPECT_EQ(RewardText(), "");
    EXPECT_THAT(Callers(), ElementsAre("RequestHasClaimedEnableNotifications"));
}

TEST_F(PushPromptTest, DecliningOnlyCloses) {
    Open();
    // The claim would be sent by PermissionAnswered, which declining doesn't reach; hence no
    // permission request, no preference and no claim below.
    Tap("DeclineButton");
    EXPECT_THAT(screens->Stack(), ElementsAre("HOME"));
    EXPECT_EQ(push->Requests(), 0);
    EXPECT_EQ(push->ListenerSettings(), 0);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::SHOWN_PUSH_NOTIFICATION_REQUEST()));
    EXPECT_TRUE(services.RequestsAt(kClaimPath).empty());
}

// ---- failed requests -----------------------------------------------------------

TEST_F(PushPromptTest, ARefusedRequestGoesToTheStatusPolicyAndLeavesThatPartAsTheSceneShowsIt) {
    // The first half fails the claimed question, so the amount is not asked and no part is
    // switched.
    FailAccount(500);
    Open();
    EXPECT_THAT(RefusedCallers(), ElementsAre("RequestHasClaimedEnableNotifications"));
    EXPECT_EQ(Look(), kSceneLook);
    // The popup has to be closed before the second half can open it afresh.
    screens->transitions.ClosePopup();
    Settle();

    UseAccount(false);
    // Now the account answers and the config fails. Clearing the config as well makes the amount
    // request fetch it again and meet the 500, where a kept copy could still give 25.
    services.Config().Reply<::Config::AccountConfig>(Reply{.status = 500});
    ::Config::AccountConfig::Clear();
    Open();
    // The policy's list runs on over both openings: the first entry comes from the first half, the
    // second from this one.
    EXPECT_THAT(RefusedCallers(), ElementsAre("RequestHasClaimedEnableNotifications", "RequestGetEnableNotificationsReward"));
    // ShowUnclaimed switches the header on before it asks for the amount, so this part stays
    // although the amount fails.
    EXPECT_TRUE(Shown("FreeCoinsHeaderText"));
    EXPECT_FALSE(Shown("Reward/RewardAmountText")) << "the amount stays hidden";
}

}  // namespace
}  // namespace game::screens::account::push_prompt

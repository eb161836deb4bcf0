// The tutorial manager over the headless engine with the transition stack,
// recording controllers whose tutorial hook offers steps, the highlighter,
// and the tutorial requests against the loopback services (the loops are
// the signed-in user's account, stored in its cache or answered on the
// game-account route).

#include "game/screens/guided_content/tutorial/tutorial_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/user/data/user_manager.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/highlighter_test_paths.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/shop/shop_purchase.h"
#include "network/core/enums/enum_extensions.h"
#include "network/messages/game_account/tutorial.h"
#include "engine/widgets/button.h"
#include "testing/engine/place.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"
#include "testing/session/request_test.h"

namespace game::screens::guided_content::tutorial {
namespace {

using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::app_events::EventManager;
using framework::core::scene_type::SceneType;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using network::core::status::RequestStatus;
using engine::SceneObject;
using services::analytics::AnalyticsEvent;
using services::analytics::AnalyticsRecorder;
using test_kit::game::RecordingController;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = TutorialLoopType;
using S = TutorialLoopState;
using Steps = TutorialStateIdentifiers;
using Prep = Steps::ExplainTeamPreparation;
using Training = Steps::PerformTeamTraining;
using Texts = std::vector<std::string>;
namespace GA = ::Message::Services::GameAccount;

const std::string ME = "me";
// Must match the name CallerOf yields for the request, since Answers compares the two as text.
constexpr const char* GET_LOOPS = "RequestGetTutorialLoops";
using test_paths::BUTTON;
using test_paths::SKIP_BUTTON;

// Puts the manager among real event, login, scene and transition managers, with one recorder that
// collects controller hooks, clicks and the refresh event in a single ordered list. Tests drive it
// by frames: Until and the helpers built on it tick the request pump and the engine together until
// a condition holds.
class TutorialManagerTest : public test_kit::session::RequestTest {
protected:
    void SetUp() override {
        SignIn(ME);
        // Keeps each request's caller and status code in the order of arrival, which lets tests
        // wait for an answer and tell a success from a failure.
        loop.Pump().SetStatusStep([this](const std::vector<RequestStatus>& statuses) {
            for (const RequestStatus& status : statuses) {
                answered.emplace_back(test_kit::session::CallerOf(status), static_cast<int>(status.Code()));
            }
            return true;
        });
        // The home scene carries two controllers, HOME and HOME2. Offer addresses them by index,
        // and their order shows in the recorded texts.
        home = test_kit::game::LoadScreenScene(engine, recorder, "HOME", {"HOME", "HOME2"}, false);
        play = &Button(*home.root, "Play", {130, 40, 100, 50});
        other = &Button(*home.root, "Other", {130, 300, 100, 50});
        test_kit::game::LoadScreenScene(engine, recorder, "TEAM", {"TEAM"}, false);
        // Recorded in the same list as the controllers' hooks, so a test can check that the event
        // comes after them.
        events.OnTutorialRefresh.Subscribe([this] { recorder->Record("OnTutorialRefresh"); });
        // The end of this transition refreshes the screens, so the record is cleared once it has
        // settled and each test begins with an empty one.
        transitions.TransitionToScene(SceneType::HOME);
        Settle();
        recorder->Clear();
    }
    // The status step captures the fixture and writes to `answered`, a member destroyed before the
    // base class's own, so it is removed first.
    void TearDown() override { loop.Pump().SetStatusStep({}); }

    SceneObject& Button(SceneObject& parent, const std::string& name, engine::Rect place) {
        SceneObject& object = test_kit::engine::AddImage(parent, name, engine::Color{}, place).Object();
        // The recorded click tells whether a tap reached the button or was held back by the
        // overlay above it.
        object.AddComponent<engine::Button>()->OnClick().Add([this, name] { recorder->Record(name + ".Click"); });
        return object;
    }

    // Frames, with the pump, until `done` holds.
    bool Until(const std::function<bool()>& done) {
        // The pump ticks before the condition is read, so an answer delivered in a frame counts in
        // that same frame.
        return engine.RunUntil([&] {
            loop.Pump().Tick();
            return done();
        });
    }
    void Settle() { ASSERT_TRUE(Until([&] { return !transitions.IsInTransition(); })); }
    // The answers of the request `caller` so far: their codes in order.
    std::vector<int> Answers(const std::string& caller) const {
        std::vector<int> codes;
        for (const auto& [name, code] : answered) {
            if (name == caller) codes.push_back(code);
        }
        return codes;
    }
    // `count` is the total since the start of the test, not the number of new answers; a test with
    // several reloads has to add to the earlier count.
    bool WaitForAnswers(const std::string& caller, std::size_t count) {
        return Until([&] { return Answers(caller).size() >= count; });
    }
    // Counts whole texts, so "HOME.TutorialStateRefreshed" does not also count the entry of HOME2.
    std::size_t Count(const std::string& text) const {
        const Texts texts = recorder->Texts();
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }

    // The user's account, stored in its cache, holds these loops.
    static void StoreLoops(const client_data::onboarding::test::LoopPairs& pairs) {
        auto account = test_kit::session::GameAccountAnswer(ME);
        account->Onboarding->Tutorial->Loops = client_data::onboarding::test::LoopsOf<GA::TutorialLoop>(pairs);
        ASSERT_TRUE(client_data::user::UserManager::MyUser()->TrySetCache(account));
    }
    // The next read of the account fetches it: with these loops, or failing with `code`.
    void AnswerLoops(const client_data::onboarding::test::LoopPairs& pairs) {
        auto account = test_kit::session::GameAccountAnswer(ME);
        account->Onboarding->Tutorial->Loops = client_data::onboarding::test::LoopsOf<GA::TutorialLoop>(pairs);
        // With the cache emptied, the next read has to go to the service; otherwise the stored
        // account would answer and the new loops would go unseen.
        client_data::user::UserManager::MyUser()->ClearCache();
        services.AnswerAccount(account);
    }
    void FailLoops(int code) {
        // The cache is emptied here too, since a cached account would hide the failing reply.
        client_data::user::UserManager::MyUser()->ClearCache();
        services.AnswerAccount(ME, test_kit::http::Reply{.status = code});
    }
    std::size_t AccountFetches() const { return services.RequestsAt(test_kit::session::kGetGameAccount + ME).size(); }

    // Returns a reference, so it cannot stop the test on a miss: it records a failure and hands
    // out a shared blank state, which keeps the caller from following a null pointer.
    TutorialState& Loop(T type) {
        TutorialState* state = nullptr;
        EXPECT_TRUE(tutorials.TryGetTutorialState(type, state)) << static_cast<int>(type);
        static TutorialState none;
        return state ? *state : none;
    }
    // The controller `index` of the home screen offers `step`, highlighting
    // `target` with `tooltip` when it becomes current.
    void Offer(std::size_t index, std::vector<std::pair<Identifier, SceneObject*>> steps) {
        // The steps are captured by value because the hook runs long after Offer has returned.
        // They are tried in their order, and the inner callback highlights a target only when the
        // manager accepts its step.
        home.controllers.at(index)->On("TutorialStateRefreshed", [this, steps](RecordingController&) {
            for (const auto& [step, target] : steps) {
                tutorials.TryTriggerTutorialState(step, [this, step, target] {
                    recorder->Record("highlight " + step.GetIdentifierName());
                    highlighter.HighlightTutorial(*target, "Step " + step.GetIdentifierName(), step);
                });
            }
        });
    }

    test_kit::engine::HeadlessEngine engine{loop};
    std::shared_ptr<test_kit::engine::HookRecorder> recorder = std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    EventManager& events = *managers.AddComponent<EventManager>();
    services::login::LoginManager& login = *managers.AddComponent<services::login::LoginManager>();
    SceneHandlingManager& handling = *managers.AddComponent<SceneHandlingManager>();
    TransitionManager& transitions = *managers.AddComponent<TransitionManager>();
    // Declared after `events` and `transitions`, and members are built in that order: the manager
    // looks both up when it starts and skips the binding of one that is missing.
    TutorialManager& tutorials = *managers.AddComponent<TutorialManager>();
    Highlighter& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    test_kit::game::FakeStatusPolicy policy;
    AnalyticsRecorder analytics;
    test_kit::game::ScreenScene home;
    SceneObject* play = nullptr;
    SceneObject* other = nullptr;
    std::vector<std::pair<std::string, int>> answered;
};

// ---------------------------------------------------------------------------
// The active loop and triggering.

TEST_F(TutorialManagerTest, TheActiveLoopIsAnOverridingOneFirstThenTheLowestPriority) {
    struct Setup {
        T type;
        S state;
        bool overrides;
        int priority;
        // Asks for an explicit Activate after the set-up, which an ACTIVE loop needs because
        // SetupState activates only a FORCED_ACTIVE one.
        bool activate;
    };
    struct Row {
        const char* name;
        std::vector<Setup> loops;
        // Empty when no loop may be active.
        std::optional<T> active;
    };
    for (const Row& row : std::vector<Row>{
             {"an overriding loop wins over a smaller number",
              {{T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0, true},
               {T::PERFORM_TEAM_TRAINING, S::ACTIVE, true, 5, true}},
              T::PERFORM_TEAM_TRAINING},
             {"among the others the lower number wins",
              {{T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 3, true},
               {T::PERFORM_TEAM_TRAINING, S::FORCED_ACTIVE, false, 1, true},
               {T::EXPLAIN_TEAM_LINEUP, S::FORCED_ACTIVE, false, 2, true}},
              T::PERFORM_TEAM_TRAINING},
             {"among overriding ones too",
              {{T::EXPLAIN_TEAM_PREPARATION, S::ACTIVE, true, 3, true}, {T::PERFORM_TEAM_TRAINING, S::ACTIVE, true, 4, true}},
              T::EXPLAIN_TEAM_PREPARATION},
             {"loops not activated are not active",
              {{T::EXPLAIN_TEAM_PREPARATION, S::ACTIVE, true, 0, false}, {T::PERFORM_TEAM_TRAINING, S::ACTIVE, false, 1, false}},
              std::nullopt},
             {"finished and inactive loops are not active",
              {{T::EXPLAIN_TEAM_PREPARATION, S::FINISHED, false, 0, true}, {T::PERFORM_TEAM_TRAINING, S::INACTIVE, false, 1, true}},
              std::nullopt},
             {"a loop the client cannot play is never set up",
              {{T::EXPLAIN_TEAM_LINEUP_FINALE, S::FORCED_ACTIVE, true, 0, true}},
              std::nullopt},
         }) {
        SCOPED_TRACE(row.name);
        // The manager's sign-out handler empties its loops, so a row does not inherit those of the
        // row before.
        events.OnLogOut.Trigger();
        for (const Setup& setup : row.loops) {
            tutorials.SetupState(setup.type, setup.state, setup.overrides, setup.priority);
            TutorialState* state = nullptr;
            // The look-up fails for the unplayable type, which therefore stays out. For FINISHED
            // and INACTIVE loops the activation goes through, and the row shows that availability
            // still keeps them from being active.
            if (setup.activate && tutorials.TryGetTutorialState(setup.type, state)) state->Activate();
        }
        const TutorialState* active = nullptr;
        EXPECT_EQ(tutorials.TryGetActiveTutorialState(active), row.active.has_value());
        // Also covers the empty case, where the out parameter has to be null like the direct
        // result.
        EXPECT_EQ(active, tutorials.GetActiveTutorialState());
        if (row.active) {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->Type, *row.active);
        }
    }
}

TEST_F(TutorialManagerTest, TriggeringFollowsTheActiveLoopTheFlagsAndThePosition) {
    struct Row {
        const char* name;
        // The other loop (preparation) active at this position, when set.
        std::optional<int> otherAt;
        // Used only when otherAt is set.
        bool otherOverrides;
        // The training loop and the step offered.
        S state;
        bool overrides;
        // The training loop's position before the offer.
        int index;
        Identifier step;
        // Whether the callback is expected to run, and with it the training loop to become the
        // active one.
        bool runs;
        int indexAfter;
    };
    // The training loop holds optional steps at positions 0 to 2 and the required PERFORM_TRAINING
    // at 3. Offering the required step from 0 therefore ends at 3, and offering TEAM_TRAINING from
    // 0 ends at 2. A refused offer leaves the position at 0, which shows that the guards run
    // before any step is skipped.
    for (const Row& row : std::vector<Row>{
             {"alone, a required step after optional ones skips them", std::nullopt, false, S::ACTIVE, false, 0,
              Training::PERFORM_TRAINING(), true, 3},
             {"alone, an optional step needs FORCED_ACTIVE", std::nullopt, false, S::ACTIVE, false, 0,
              Training::Optional::GO_TO_CLUB(), false, 0},
             {"alone and forced, an optional step", std::nullopt, false, S::FORCED_ACTIVE, false, 0,
              Training::Optional::GO_TO_CLUB(), true, 0},
             {"alone and overriding, an optional step", std::nullopt, false, S::ACTIVE, true, 0,
              Training::Optional::GO_TO_CLUB(), true, 0},
             {"alone but inactive", std::nullopt, false, S::INACTIVE, true, 0, Training::Optional::GO_TO_CLUB(), false, 0},
             {"a later optional step skips the earlier ones", std::nullopt, false, S::FORCED_ACTIVE, false, 0,
              Training::Optional::TEAM_TRAINING(), true, 2},
             {"another loop active: no start", 0, false, S::FORCED_ACTIVE, false, 0, Training::Optional::GO_TO_CLUB(),
              false, 0},
             {"an overriding loop over one at its first step", 0, false, S::ACTIVE, true, 0,
              Training::Optional::GO_TO_CLUB(), true, 0},
             {"an overriding loop over one in progress", 1, false, S::ACTIVE, true, 0, Training::Optional::GO_TO_CLUB(),
              false, 0},
             {"an overriding loop over another overriding one", 0, true, S::ACTIVE, true, 0,
              Training::Optional::GO_TO_CLUB(), false, 0},
         }) {
        SCOPED_TRACE(row.name);
        events.OnLogOut.Trigger();
        if (row.otherAt) {
            // Priority 0 against the training loop's 1 makes preparation the active loop even
            // where training is FORCED_ACTIVE, and so activated, as well.
            tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, row.otherOverrides, 0);
            // Position 0 lets an overriding loop take over; position 1 counts as in progress and
            // blocks it.
            Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = *row.otherAt;
        }
        tutorials.SetupState(T::PERFORM_TEAM_TRAINING, row.state, row.overrides, 1);
        Loop(T::PERFORM_TEAM_TRAINING).SubStateIndex = row.index;
        bool ran = false;
        tutorials.TryTriggerTutorialState(row.step, [&] { ran = true; });
        EXPECT_EQ(ran, row.runs);
        EXPECT_EQ(Loop(T::PERFORM_TEAM_TRAINING).SubStateIndex, row.indexAfter);
        const TutorialState* active = tutorials.GetActiveTutorialState();
        // Where neither holds, the row checks only the callback and the position.
        if (row.runs || row.otherAt) {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->Type, row.runs ? T::PERFORM_TEAM_TRAINING : T::EXPLAIN_TEAM_PREPARATION);
        }
    }
    // The second required step while the first is current.
    events.OnLogOut.Trigger();
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // Position 1 is the required PREPARATION_GENERIC. Only optional steps are skipped, so the
    // offer of GO_TO_TRAINING behind it cannot become current.
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 1;
    bool ran = false;
    tutorials.TryTriggerTutorialState(Prep::GO_TO_TRAINING(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 1);
    // A fresh identifier belongs to no loop, so the look-up of its owner ends the call before
    // anything changes.
    tutorials.TryTriggerTutorialState(Identifier::New(), [&] { ran = true; });
    EXPECT_FALSE(ran);
}

// ---------------------------------------------------------------------------
// Finishing steps.

TEST_F(TutorialManagerTest, FinishingCallsBackLogsAndRefreshesTheScreens) {
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // Emptied so that the message looked for below can come only from this test's finish.
    test_kit::logging::LogCapture::Instance().Clear();
    bool called = false;
    // The loop stands at 0 and this step is at 1, so the finish is refused before the callback.
    tutorials.TryFinishTutorialState(Prep::PREPARATION_GENERIC(), [&] { called = true; });
    EXPECT_FALSE(called) << "not the current step";
    tutorials.TryFinishTutorialState(Prep::Optional::GO_TO_PREPARATION(), [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Finished SubState GO_TO_PREPARATION"));
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 1);
    // No frame is run in between: without a transition the refresh happens inside
    // TryFinishTutorialState. The refused attempt above left no entry either, or the list would be
    // longer.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("HOME.TutorialStateRefreshed", "HOME2.TutorialStateRefreshed", "OnTutorialRefresh"));
}

TEST_F(TutorialManagerTest, AShopPurchaseFinishesTheStartPackStepOnlyWhileItIsCurrent) {
    tutorials.SetupState(T::CLAIM_PACK, S::FORCED_ACTIVE, false, 0);
    // Yields the hooks the manager bound when it started, so the calls below take the same way as
    // a purchase and end in TryFinishTutorialState.
    const auto shop = services::shop::CurrentShopPurchaseHooks();
    shop->FinishTutorialState(Steps::ClaimStartPack::RECEIVED_PACK());
    EXPECT_EQ(Loop(T::CLAIM_PACK).SubStateIndex, 0) << "the pack is not claimed yet";
    const auto steps = Loop(T::CLAIM_PACK).SubStates();
    // The position is looked up in the loop's own list, so the test holds when steps are added
    // before this one.
    const auto received = std::find(steps.begin(), steps.end(), Steps::ClaimStartPack::RECEIVED_PACK());
    ASSERT_NE(received, steps.end());
    const int atReceived = static_cast<int>(received - steps.begin());
    Loop(T::CLAIM_PACK).SubStateIndex = atReceived;
    test_kit::logging::LogCapture::Instance().Clear();
    shop->FinishTutorialState(Steps::ClaimStartPack::RECEIVED_PACK());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Finished SubState RECEIVED_PACK"));
    // Compares with the old position only, because which step comes next is not this test's
    // concern.
    EXPECT_NE(Loop(T::CLAIM_PACK).SubStateIndex, atReceived);
}

TEST_F(TutorialManagerTest, TheLastStepReloadsTheLoopsWithoutRefreshingTheScreensFirst) {
    // Gives the reload something to answer with; its result is the 200 checked below.
    StoreLoops({{T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE}});
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // Position 2 is the loop's last step, so finishing it makes the loop FINISHED and takes the
    // reload branch instead of the plain refresh.
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 2;
    tutorials.TryFinishTutorialState(Prep::GO_TO_TRAINING());
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).Availability(), S::FINISHED);
    // Still empty right after the finish: the screens have to wait for the reload's answer.
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    // While the reload runs, a refresh is refused.
    tutorials.TriggerTutorialStateRefresh();
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    EXPECT_THAT(Answers(GET_LOOPS), ElementsAre(200));
    // The one refresh is the answer's own. The refused call above was dropped, not queued, or a
    // second would follow.
    ASSERT_TRUE(Until([&] { return Count("OnTutorialRefresh") == 1; }));
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 1U);
    // The loop's finish is sent without a callback: the test ends once it has
    // ended too, or its body would be left suspended at the end of the test.
    ASSERT_TRUE(Until([] { return client_data::tracker::RunningRequestCount() == 0; }));
}

TEST_F(TutorialManagerTest, FinishingDuringATransitionQueuesNothingAndItsEndRefreshes) {
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // Begun before the step is finished, so the manager finds a transition running and leaves the
    // refresh to its end.
    transitions.TransitionToScene(SceneType::TEAM);
    ASSERT_TRUE(transitions.IsInTransition());
    tutorials.TryFinishTutorialState(Prep::Optional::GO_TO_PREPARATION());
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 1);
    Settle();
    // Extra frames give a wrongly queued second refresh the time to show up in the counts below.
    engine.RunFrames(2);
    EXPECT_EQ(Count("TEAM.TutorialStateRefreshed"), 1U);
    // The home screen is no longer on top when the refresh runs, so its controllers are not asked.
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 0U);
    EXPECT_EQ(Count("OnTutorialRefresh"), 1U);
}

TEST_F(TutorialManagerTest, TheTransitionsEndRefreshesThroughTheManager) {
    // The manager's refresh waits while the overlay shows; the shell's own would not.
    highlighter.HighlightTutorial("Hello", Prep::PREPARATION_GENERIC());
    transitions.TransitionToScene(SceneType::TEAM);
    Settle();
    engine.RunFrames(2);
    // Proves that the transition did reach the new screen, so the missing refresh below is due to
    // the overlay alone.
    EXPECT_EQ(Count("TEAM.TransitionedTo"), 1U);
    EXPECT_EQ(Count("TEAM.TutorialStateRefreshed"), 0U);
    // Closing this way finishes no step; it only lifts the block, and the next transition's end
    // refreshes again.
    highlighter.CloseAndResetCallbacks();
    transitions.TransitionToScene(SceneType::HOME);
    Settle();
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 1U);
}

TEST_F(TutorialManagerTest, TheDeveloperPresetSetsUpThePlayableLoopsWithTheHomeLoopActive) {
    // Called before any loop exists, which covers the message for an empty manager.
    tutorials.LogCurrentState();
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("No active tutorial"));
    tutorials.SetupDebugTutorialStates();
    // 23 types named, two of them unplayable.
    EXPECT_EQ(tutorials.GetTutorialStates().size(), 21U);
    EXPECT_TRUE(Loop(T::EXPLAIN_FIRST_MATCH).OverrideOnTrigger);
    // The last of fifteen names numbered from 1; the unplayable type among them uses up a number
    // too.
    EXPECT_EQ(Loop(T::EXPLAIN_MISSIONS).Priority, 15);
    ASSERT_NE(tutorials.GetActiveTutorialState(), nullptr);
    // The home loop has priority 0 while the other forced loops begin at 1, and the overriding
    // match loops are only ACTIVE, not activated.
    EXPECT_EQ(tutorials.GetActiveTutorialState()->Type, T::EXPLAIN_HOME);
    tutorials.LogCurrentState();
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("EXPLAIN_HOME | HOME_GENERIC"));
}

// ---------------------------------------------------------------------------
// Reloads.

TEST_F(TutorialManagerTest, APromotionLoopInProgressSurvivesAnInactiveAnswer) {
    // `index` and `stored` describe the local loop before the reload, `after` the availability
    // expected once the server has answered INACTIVE.
    struct Row {
        const char* name;
        int index;
        S stored;
        S after;
    };
    // Only the first row meets both conditions for keeping the loop: begun, and not FINISHED.
    // Position 0 is not begun, position 4 lies behind the last step, and in the last row the
    // server had already finished the loop, so these three take the INACTIVE answer.
    for (const Row& row : {Row{"in progress", 1, S::ACTIVE, S::ACTIVE}, Row{"not started", 0, S::ACTIVE, S::INACTIVE},
                           Row{"finished by its steps", 4, S::ACTIVE, S::INACTIVE},
                           Row{"finished by the server", 1, S::FINISHED, S::INACTIVE}}) {
        SCOPED_TRACE(row.name);
        tutorials.SetupState(T::EXPLAIN_PROMOTION, row.stored, false, 0);
        Loop(T::EXPLAIN_PROMOTION).SubStateIndex = row.index;
        // Answers pile up over the rows, so each one waits for one more than it found.
        const std::size_t before = Answers(GET_LOOPS).size();
        // The second loop shows that keeping the promotion loop does not stop the rest of the
        // answer from being applied.
        StoreLoops({{T::EXPLAIN_PROMOTION, S::INACTIVE}, {T::EXPLAIN_TEAM_PREPARATION, S::ACTIVE}});
        tutorials.RefreshTutorials();
        ASSERT_TRUE(WaitForAnswers(GET_LOOPS, before + 1));
        EXPECT_EQ(Loop(T::EXPLAIN_PROMOTION).Availability(), row.after);
        EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).Availability(), S::ACTIVE);
        StoreLoops({});
    }
}

TEST_F(TutorialManagerTest, AFailedReloadEndsTheReloadKeepsTheLoopsAndCallsThePolicy) {
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // A position other than 0 makes it visible if a failed reload were to rebuild the loop.
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 1;
    FailLoops(500);
    tutorials.RefreshTutorials();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    engine.RunFrames(2);
    EXPECT_THAT(Answers(GET_LOOPS), ElementsAre(500));
    // The manager does not deal with the failure itself but hands the status to the central
    // policy, which the fake records.
    ASSERT_FALSE(policy.Calls().empty());
    EXPECT_EQ(static_cast<int>(policy.Calls().back().status.Code()), 500);
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 1);
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).Availability(), S::FORCED_ACTIVE);
    EXPECT_EQ(Count("OnTutorialRefresh"), 0U) << "a failed reload refreshes nothing";

    // The flag is clear: the next reload is sent and refreshes the screens.
    const std::size_t fetches = AccountFetches();
    AnswerLoops({{T::EXPLAIN_TEAM_PREPARATION, S::ACTIVE}});
    tutorials.RefreshTutorials();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 2));
    EXPECT_GT(AccountFetches(), fetches);
    EXPECT_EQ(Answers(GET_LOOPS).back(), 200);
    ASSERT_TRUE(Until([&] { return Count("OnTutorialRefresh") == 1; }));
    // The change from FORCED_ACTIVE to ACTIVE shows that the second answer was really applied.
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).Availability(), S::ACTIVE);
}

TEST_F(TutorialManagerTest, AFailedSignInLoadLeavesNoLoopAndNoHighlight) {
    // This offer would highlight the button if its loop existed, so the missing highlight at the
    // end says something.
    Offer(0, {{Prep::Optional::GO_TO_PREPARATION(), play}});
    FailLoops(500);
    events.OnLogIn.Trigger();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    engine.RunFrames(2);
    EXPECT_THAT(tutorials.GetTutorialStates(), IsEmpty());
    // Asked for by hand, since a sign-in load does not refresh the screens.
    tutorials.TriggerTutorialStateRefresh();
    // The hook did run, so nothing is highlighted because no loop owns the offered step, not
    // because the refresh was blocked.
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 1U);
    EXPECT_FALSE(highlighter.IsHighlighting());
}

TEST_F(TutorialManagerTest, WithoutAPlayableLoopTheHooksRunAndNothingIsHighlighted) {
    // The steps belong to two playable loops that the stored account does not activate, so both
    // offers are refused by the availability check.
    Offer(0, {{Prep::Optional::GO_TO_PREPARATION(), play}, {Training::Optional::GO_TO_CLUB(), other}});
    // Both types are unplayable, so the manager ignores them although the server calls them
    // active.
    StoreLoops({{T::EXPLAIN_TEAM_LINEUP_FINALE, S::FORCED_ACTIVE}, {T::START_MISSED_TUTORIALS, S::ACTIVE}});
    events.OnLogIn.Trigger();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    // Every playable type is listed, each INACTIVE.
    EXPECT_EQ(tutorials.GetTutorialStates().size(), TutorialLoopClasses::All().size());
    EXPECT_EQ(tutorials.GetActiveTutorialState(), nullptr);
    tutorials.TriggerTutorialStateRefresh();
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 1U);
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Count("highlight GO_TO_PREPARATION"), 0U);
}

// ---------------------------------------------------------------------------
// The screen refresh.

TEST_F(TutorialManagerTest, TheScreenRefreshRunsTheTopScenesHooksThenTheEventUnlessBlocked) {
    tutorials.TriggerTutorialStateRefresh();
    // The controllers come in scene order and the event last, so its listeners find the screens
    // already asked.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("HOME.TutorialStateRefreshed", "HOME2.TutorialStateRefreshed", "OnTutorialRefresh"));

    // Not while the overlay shows.
    recorder->Clear();
    highlighter.HighlightTutorial("Hello", Prep::PREPARATION_GENERIC());
    tutorials.TriggerTutorialStateRefresh();
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    highlighter.CloseAndResetCallbacks();

    // Not while a reload is in flight; its answer refreshes once.
    tutorials.RefreshTutorials();
    // Refused outright while the reload runs: had it been queued, the home screen would be
    // refreshed twice.
    tutorials.TriggerTutorialStateRefresh();
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    ASSERT_TRUE(Until([&] { return Count("OnTutorialRefresh") == 1; }));
    EXPECT_EQ(Count("HOME.TutorialStateRefreshed"), 1U);
}

// ---------------------------------------------------------------------------
// Resets.

TEST_F(TutorialManagerTest, ResettingLoopsClosesTheOverlayRewindsDeactivatesAndRefreshes) {
    // With no matching loop the reset returns before it touches the highlight or asks for a
    // refresh.
    tutorials.ResetTutorialStates({T::EXPLAIN_TEAM_PREPARATION});
    EXPECT_THAT(recorder->Texts(), IsEmpty()) << "no such loop: nothing";

    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 1;
    highlighter.HighlightTutorial(*play, "Tap", Prep::PREPARATION_GENERIC());
    // The type is named twice, yet the loop is reset once and a single refresh follows.
    tutorials.ResetTutorialStates({T::EXPLAIN_TEAM_PREPARATION, T::EXPLAIN_TEAM_PREPARATION});
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 0);
    // Being FORCED_ACTIVE does not keep it active: the reset withdraws the activation, and it
    // takes a trigger or a new set-up to bring it back.
    EXPECT_FALSE(Loop(T::EXPLAIN_TEAM_PREPARATION).IsActive());
    // The refresh could run only because the overlay was closed before it was asked for.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre("HOME.TutorialStateRefreshed", "HOME2.TutorialStateRefreshed", "OnTutorialRefresh"));
}

TEST_F(TutorialManagerTest, ResettingTheActiveTutorialsKeepsActivationAndAsksTheServer) {
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    // An INACTIVE loop beside the running one shows that the reset chooses by availability.
    tutorials.SetupState(T::PERFORM_TEAM_TRAINING, S::INACTIVE, false, 1);
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 2;
    Loop(T::PERFORM_TEAM_TRAINING).SubStateIndex = 2;
    tutorials.ResetActiveTutorials();
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 0);
    // Unlike ResetTutorialStates, this reset rewinds the loop without withdrawing its activation.
    EXPECT_TRUE(Loop(T::EXPLAIN_TEAM_PREPARATION).IsActive());
    EXPECT_EQ(Loop(T::PERFORM_TEAM_TRAINING).SubStateIndex, 2) << "not running";
    ASSERT_TRUE(WaitForAnswers("RequestResetTutorialObjects", 1));
}

TEST_F(TutorialManagerTest, ARefusedRequestAfterLoadingResetsTheActiveTutorialsThroughTheNetworkManager) {
    services::network::NetworkManagerSettings settings;
    settings.clientVersion = "1.0.0";
    settings.pump = &loop.Pump();
    // Its HandleRequestStatus is the way into the status policy, whose reset of the tutorials goes
    // through the hooks the manager bound.
    auto& network = *managers.AddComponent<services::network::NetworkManager>(std::move(settings));
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 2;

    // Before loading has completed the policy leaves the tutorials alone.
    EXPECT_FALSE(network.HandleRequestStatus(RequestStatus(network::core::status::RequestStatusCode::HttpNotFound)));
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 2);

    // The finished login and the loading event together satisfy IsLoggedInAndLoadingCompleted, the
    // condition that separates this half of the test from the first.
    login.FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::EMAIL, {});
    events.OnLoadingCompleted.Trigger();
    ASSERT_TRUE(services::login::LoginManager::IsLoggedInAndLoadingCompleted());
    // Set again, so that the 0 expected below can only come from the status handled next.
    Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex = 2;
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_FALSE(network.HandleRequestStatus(RequestStatus(network::core::status::RequestStatusCode::HttpNotFound)));
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 0);
    // The other hooks still reach the binding the manager replaced.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Status popup: error/header/something_went_wrong"));
    // Removed inside the test body, while the pump and the managers it works with are still alive.
    engine::DestroyNow(network);
}

// ---------------------------------------------------------------------------
// Skipping, sign-out.

TEST_F(TutorialManagerTest, TheSkipButtonFinishesEveryLoopTypeLogsWhereAndReloads) {
    // Answers the write that finishes the loops, without which the event and the reload expected
    // below would not follow.
    services.Cluster().Route(test_kit::session::kSetTutorialLoop,
                             test_kit::session::SignInServices::Envelope(test_kit::session::GameAccountAnswer(ME)));
    tutorials.SetupState(T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE, false, 0);
    Highlighter::TutorialSettings settings;
    settings.ShowSkipButton = true;
    highlighter.HighlightTutorial(*play, "Skip me", Prep::Optional::GO_TO_PREPARATION(), settings);
    engine.RunFrames(2);
    test_kit::engine::Pointer pointer(engine);
    // Goes through the overlay's own button rather than a direct call, so the link between
    // highlighter and manager is tested too.
    pointer.Tap(SKIP_BUTTON);
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_PREPARATION).SubStateIndex, 0) << "skipping finishes no step";
    ASSERT_TRUE(WaitForAnswers("RequestFinishTutorialLoops", 1));
    test_kit::session::LoopEdits all;
    // Built from the same enum values, in the same order, as the manager's own list. It therefore
    // also holds types for which no loop was set up.
    for (const T type : ::Enum::Services::GameAccount::TutorialLoopTypeExtensions::Values) all.emplace_back(type, S::FINISHED);
    // One write holding all the edits, not one write for each loop.
    EXPECT_EQ(services.LoopWrites(), std::vector<test_kit::session::LoopEdits>{all});
    ASSERT_TRUE(Until([&] { return !analytics.Events().empty(); }));
    // The location is the loop that was active when the button was tapped, noted before the
    // request went out.
    EXPECT_EQ(analytics.Events().back(),
              (AnalyticsEvent{"tutorial_skip", {{"skipLocation", "EXPLAIN_TEAM_PREPARATION"}}}));
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1)) << "then the loops reload";
}

TEST_F(TutorialManagerTest, SignOutDropsEveryLoopAndStopsListeningToTheDataLayer) {
    StoreLoops({{T::EXPLAIN_TEAM_PREPARATION, S::FORCED_ACTIVE}});
    events.OnLogIn.Trigger();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    // The sign-in answer alone activates the loop, since it is FORCED_ACTIVE; no screen had to
    // offer a step.
    EXPECT_TRUE(Loop(T::EXPLAIN_TEAM_PREPARATION).IsActive());
    // Listening: the data layer's refresh reloads.
    client_data::events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent();
    // Two in total: the sign-in's load and the one caused by the event.
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 2));

    // Shown so that the sign-out has an overlay to close.
    highlighter.HighlightTutorial(*play, "Tap", Prep::Optional::GO_TO_PREPARATION());
    events.OnLogOut.Trigger();
    EXPECT_THAT(tutorials.GetTutorialStates(), IsEmpty());
    EXPECT_FALSE(highlighter.IsHighlighting());
    client_data::events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent();
    // These frames and ticks give a reload that should not exist the chance to be answered before
    // the count is compared.
    engine.RunFrames(10);
    for (int i = 0; i < 5; ++i) loop.Pump().Tick();
    EXPECT_EQ(Answers(GET_LOOPS).size(), 2U);
}

// ---------------------------------------------------------------------------
// The happy path.

TEST_F(TutorialManagerTest, ATappedTargetMovesTheLoopOnAndTheNextRefreshHighlightsTheNextStep) {
    using Lineup = Steps::ExplainTeamLineup;
    // Two controllers offer consecutive steps. Both are asked in each refresh, and the loop's
    // position alone decides which offer is taken.
    Offer(0, {{Lineup::TEAM_GENERIC(), play}});
    Offer(1, {{Lineup::OPEN_BENCH(), other}});
    StoreLoops({{T::EXPLAIN_TEAM_LINEUP, S::FORCED_ACTIVE}});
    events.OnLogIn.Trigger();
    ASSERT_TRUE(WaitForAnswers(GET_LOOPS, 1));
    // The load has only filled the loops, so the first round of offers has to be started here.
    tutorials.TriggerTutorialStateRefresh();
    engine.RunFrames(2);
    // The user is on the screen the optional step leads to: it is skipped.
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Count("highlight TEAM_GENERIC"), 1U);
    // Offered in the same refresh, right after TEAM_GENERIC, but that step is required and still
    // current, so the later one is refused.
    EXPECT_EQ(Count("highlight OPEN_BENCH"), 0U);
    EXPECT_THAT(test_kit::engine::TextsDrawn(engine.LastDrawList()), Contains("Step TEAM_GENERIC"));

    test_kit::engine::Pointer pointer(engine);
    // One tap does two things: it clicks the button and closes the highlight. Closing finishes
    // TEAM_GENERIC, and the refresh that follows lets the second controller highlight its own
    // button.
    pointer.Tap("HOME:Root/Play");
    EXPECT_EQ(Count("Play.Click"), 1U);
    EXPECT_EQ(Loop(T::EXPLAIN_TEAM_LINEUP).SubState(), Lineup::OPEN_BENCH());
    engine.RunFrames(2);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Count("highlight OPEN_BENCH"), 1U);
    EXPECT_THAT(test_kit::engine::TextsDrawn(engine.LastDrawList()), Contains("Step OPEN_BENCH"));
    // The first target is now under the dark.
    pointer.Tap("HOME:Root/Play");
    // The count stays at 1, so the second tap did not get through the overlay.
    EXPECT_EQ(Count("Play.Click"), 1U);
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial

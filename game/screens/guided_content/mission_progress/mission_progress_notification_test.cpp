// The mission-progress banner over the headless engine with the transition
// stack, the tutorial manager and a memory preference store; the mission and
// manager-level requests run against the loopback services of a signed-in
// user ("mission" needs 10 in one level, "other" likewise, the manager-level
// track two levels).

#include "game/screens/guided_content/mission_progress/mission_progress_notification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/preferences/preference_store.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/guided_content/mission_progress/mission_progress_banner.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "network/config/platform/account_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/time/server_time.h"
#include "network/messages/config/config_service.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"
#include "testing/engine/pointer.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/rules/currency_documents.h"
#include "testing/session/request_test.h"

namespace game::screens::guided_content::mission_progress {
namespace {

using engine::Color;
using framework::core::app_events::EventManager;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using toolkit::color::ColorDefinitions;
using ::testing::ElementsAre;
namespace kit = test_kit::reward_data;
using Texts = std::vector<std::string>;

const std::string ME = "me";
const std::string MISSION = "mission-1";
const std::string OTHER = "other-1";
constexpr const char* BANNER = "Overlay/MissionProgressNotification/banner";
// With the 30 of `OFFSET` taken off while the bars extend, the unfolded position moves from -20 to
// -50; y runs from 240 down to it.
constexpr engine::Vector2 START{0.0F, 240.0F};
constexpr engine::Vector2 UNFOLDED{0.0F, -20.0F};
constexpr std::int32_t OFFSET = 30;
const TimeSpan TICK_FRAME = TimeSpan::FromMilliseconds(20);  // one fixed tick each
// An eighth of a second is exact in binary, so seven of these frames add up to exactly 0.875 and
// the slide test can compare the sum with EXPECT_EQ.
const TimeSpan SLIDE_FRAME = TimeSpan::FromMilliseconds(125);
constexpr Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color BLACK{0.0F, 0.0F, 0.0F, 1.0F};

// A business refusal: no retry, the request answers it at once.
test_kit::http::Reply Refusal() { return {.headers = {{"KLD-Status", "703"}}, .body = R"({"c":[]})"}; }

// The fixture holds a signed-in user with both missions served and the banner hidden on HOME.
// Tests change a route or a stored value first and raise the event afterwards, because a banner
// reads both while it is being prepared.
class MissionProgressTest : public test_kit::session::RequestTest {
protected:
    // The log capture is one shared instance, so it is cleared first; otherwise the "Top Bar"
    // lines of an earlier test would count in this one. Ending on HOME matters too, as a match,
    // loader or login screen on top would hold events back.
    void SetUp() override {
        test_kit::logging::LogCapture::Instance().Clear();
        ServeDocuments();
        SignIn(ME);
        for (const char* scene : {"HOME", "MATCH", "MATCH_SUMMARY", "LOADER", "LOGIN", "MANAGER_LEVEL", "SETTINGS"}) {
            test_kit::game::LoadScreenScene(engine, recorder, scene, {scene}, false);
        }
        overlay.AddComponent<engine::Canvas>()->SetSortOrder(MISSION_PROGRESS_SORT_ORDER);
        engine::LayoutRect::On(overlay).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        engine::LayoutRect::On(overlay).SetSizeDelta({0.0F, 0.0F});
        transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
    // The flag is static and outlives the fixture. The slide test finishes with it set, which
    // would lower the banner of the tests that follow.
    void TearDown() override { shell::bars::BarManager::SetExtendingBars(false); }

    // The documents the two requests read and the user's tracks: `count` of 10 on each mission.
    void ServeDocuments() {
        auto document = kit::RewardTrackDocument(
            kit::ManagerLevelTrack({{.need = 10}, {.need = 20}}, {kit::Tier(0, "#112233", "#445566", "#778899")}),
            {kit::TrackDefinition("mission", {{.need = 10}}, {.nameKey = "m/name", .descriptionKey = "m/text",
                                                              .copyParameters = std::vector<std::string>{"3", "5"}}),
             kit::TrackDefinition("other", {{.need = 10}}, {.nameKey = "o/name", .descriptionKey = "o/text"})},
            {}, {kit::ActivationSet("daily")});
        auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
        answer->Definitions = document->Definitions;
        services.Config().Answer<::Config::RewardTrackConfig>(answer);
        services.Config().Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        ServeTranslations({{"m/name", "Win matches"}, {"m/text", "Win {[1]} of {[2]}"}, {"o/name", "Score goals"},
                           {"o/text", "Score"}});
        ServeMission(MISSION, "mission", 5);
        ServeMission(OTHER, "other", 2);
        // A count of 15 covers the first level's 10 but not the second level as well, which is why
        // the widget is expected to read "01".
        ServeManagerLevel(Track("ml", "manager_level", 15));
        // The missions' cash rewards read the owner's league; without one the base salary.
        services.Cluster().Route(test_kit::player_data::GetTeamPath({ME}),
                                 test_kit::session::SignInServices::Envelope(test_kit::player_data::Team(ME, "Uno")));
    }
    // Replaces the whole translation answer with one entry per key, each holding a single text.
    // Placeholders such as {[1]} are left in the text; the mission's copy parameters fill them.
    void ServeTranslations(const std::map<std::string, std::string>& texts) {
        namespace C = ::Message::Services::Config;
        std::vector<std::shared_ptr<C::TranslationEntryResponse>> entries;
        for (const auto& [key, text] : texts) {
            auto entry = std::make_shared<C::TranslationEntryResponse>();
            entry->Content = std::make_shared<::Message::Shared::TranslationContent>();
            entry->Content->Link = std::make_shared<::Message::Shared::TranslationLink>();
            entry->Content->Link->Key = key;
            auto language = std::make_shared<::Message::Shared::TranslationLanguageText>();
            language->Text = text;
            entry->Content->Text =
                std::make_shared<std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>>(
                    std::vector{language});
            entries.push_back(entry);
        }
        services.Cluster().Route(test_kit::session::kTranslations, test_kit::session::SignInServices::Envelope(entries));
    }
    // Builds a user's track whose number of levels has to agree with its definition in
    // `ServeDocuments`: two for the manager level, one for a mission. Expiry lies three days ahead
    // of the server clock, so the track is still running during a test.
    static std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> Track(const std::string& id,
                                                                                         const std::string& definition,
                                                                                         std::uint32_t count) {
        auto record = kit::TrackRecord({.identifier = id,
                                        .definitionId = definition,
                                        .count = count,
                                        .expirationTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromDays(3),
                                        .levels = kit::TrackedLevels(definition == "manager_level" ? 2 : 1),
                                        .owner = ME,
                                        .activationSetId = "daily"});
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    }
    // Routing a path again replaces its answer, so a test can call this after SetUp to change a
    // mission's count before raising the event.
    void ServeMission(const std::string& id, const std::string& definition, std::uint32_t count) {
        services.Cluster().Route(kit::GetRewardTrackPath({id}),
                                 test_kit::session::SignInServices::Envelope(Track(id, definition, count)));
    }
    // The same track answers on two paths, by owner and by its own identifier, so both lookups
    // agree. Calling it again also puts right an owner path that a test has made fail.
    void ServeManagerLevel(const std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>& track) {
        services.Cluster().Route(kit::GetRewardTrackByOwnerPath(ME), test_kit::session::SignInServices::Envelope(track));
        services.Cluster().Route(kit::GetRewardTrackPath({*track->Identifier}),
                                 test_kit::session::SignInServices::Envelope(track));
    }

    // Frames (of `span`), with the pump, until `done` holds.
    bool Until(const std::function<bool()>& done, TimeSpan span = test_kit::engine::HeadlessEngine::DEFAULT_FRAME,
               int maxFrames = 1000) {
        // The pump ticks inside the condition, once per frame and before `done` is asked, so
        // replies from the loopback services arrive while waiting. Without it a banner would stay
        // in preparation. The default limit of 1000 frames is 20 s of engine time at 20 ms each.
        return engine.RunUntil(
            [&] {
                loop.Pump().Tick();
                return done();
            },
            maxFrames, span);
    }
    // A failed ASSERT in a helper leaves only the helper; the calling test is marked as failed but
    // runs on.
    void Settle() { ASSERT_TRUE(Until([&] { return !transitions.IsInTransition(); })); }
    void GoTo(SceneType scene) {
        transitions.TransitionToScene(scene);
        Settle();
    }
    // Runs exactly `count` frames with no condition. Tests use it to step an animation, or to give
    // something unwanted the time to happen before they check that it did not.
    void Frames(int count, TimeSpan span = test_kit::engine::HeadlessEngine::DEFAULT_FRAME) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(span);
            loop.Pump().Tick();
        }
    }

    bool Shown() const { return notification.banner.Get()->IsActiveSelf(); }
    // The title tells the two missions apart. `Shown` alone would also hold for a banner that is
    // about to be replaced by the next one.
    bool ShownFor(const std::string& title) const { return Shown() && Text(notification.titleText) == title; }
    bool WaitShown() { return Until([&] { return Shown(); }); }
    // Frames until the banner has ended.
    bool WaitEnded(TimeSpan span = TICK_FRAME) { return Until([&] { return !notification.IsActive(); }, span); }
    bool WaitLog(const std::string& line, TimeSpan span = TICK_FRAME) {
        return Until([&] { return Logged(line); }, span);
    }
    static bool Logged(const std::string& line) { return test_kit::logging::LogCapture::Instance().AnyContains(line); }
    // Cuts off whatever the logger writes before "Top Bar - ", so tests can compare whole lines
    // and their order. One undisturbed banner gives four: Moving down, Updating bar, Moving up,
    // Done.
    static Texts TopBarLines() {
        Texts lines;
        for (const std::string& line : test_kit::logging::LogCapture::Instance().All()) {
            const auto at = line.find("Top Bar - ");
            if (at != std::string::npos) lines.push_back(line.substr(at));
        }
        return lines;
    }
    static std::string Text(const engine::Handle<engine::TextLabel>& label) { return label.Get()->Text(); }
    static Color ColorOf(const engine::Graphic* graphic) { return graphic->GetColor(); }
    float Y() const { return notification.movingRect.Get()->AnchoredPosition().y; }
    float Bar() const { return notification.progressBar.Get()->Value(); }
    void FailThenNext(const std::string& failingPath, bool mend);
    std::shared_ptr<engine::PreferenceStore> Store() const { return engine::CurrentPreferenceStore(); }
    // The key must exist as well, so a missing value is never taken for a stored one, whatever
    // GetInt answers for it.
    bool Stored(const std::string& mission, std::int32_t value) const {
        const std::string key = MissionProgressNotification::ProgressKey(mission);
        return Store()->HasKey(key) && Store()->GetInt(key) == value;
    }

    // Members are initialised in the order written here: the engine, then the preference store,
    // then the managers, and the notification last, when all it works with is in place. Keep that
    // order when adding one.
    test_kit::engine::HeadlessEngine engine{loop};
    std::shared_ptr<test_kit::engine::HookRecorder> recorder =
        std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    test_kit::engine::ScopedPreferenceStore store;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    EventManager& events = *managers.AddComponent<EventManager>();
    SceneHandlingManager& handling = *managers.AddComponent<SceneHandlingManager>();
    TransitionManager& transitions = *managers.AddComponent<TransitionManager>();
    // Supplies the term for a completed mission. The exclamation mark in the expected "Completed!"
    // is not part of it; the banner adds that itself.
    shell::localization::LocalizationManager& terms = *managers.AddComponent<shell::localization::LocalizationManager>(
        std::vector<shell::localization::TermSource>{{engine::SystemLanguage::ENGLISH, R"({"general/completed": "Completed"})"}});
    tutorial::TutorialManager& tutorials = *managers.AddComponent<tutorial::TutorialManager>();
    engine::SceneObject& overlay = engine.BaseScene().CreateObject("Overlay");
    MissionProgressNotification& notification = BuildMissionProgressNotification(
        overlay, {.startPosition = START, .unfoldedPosition = UNFOLDED, .extendedTopBarOffset = OFFSET});
};

// ---------------------------------------------------------------------------
// One banner.

TEST_F(MissionProgressTest, ProgressTicksUpFromTheValueShownLastTimeAndStoresTheNewOneAtTheEnd) {
    // The stored 3 is where the bar starts and the served count of 5 is where it ends, both out of
    // the 10 the mission needs.
    Store()->SetInt(MissionProgressNotification::ProgressKey(MISSION), 3);
    EXPECT_FALSE(Shown()) << "hidden until an event";
    notification.OnMissionProgress(MISSION);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Text(notification.titleText), "Win matches");
    // These numbers are the definition's copy parameters "3" and "5", not the progress, which
    // happens to run between the same two values.
    EXPECT_EQ(Text(notification.descriptionText), "Win 3 of 5");
    EXPECT_EQ(Text(notification.progressText), "3/10");
    EXPECT_FLOAT_EQ(Bar(), 3.0F);
    EXPECT_EQ(Text(notification.managerLevelWidget.Get()->managerLevelText), "01");

    ASSERT_TRUE(WaitLog("Top Bar - Updating bar"));
    // One fixed tick per frame: the step added each time, the text the sum's
    // whole part; the last step sets the new value exactly.
    std::vector<float> sums;
    // Repeats the float additions instead of assuming twenty steps from 3 to 5: 0.1F is not exact,
    // and the rounding of the sum can cost one step more. Hence also the check for at least 20
    // sums below.
    for (float added = 0.0F; 3.0F + added < 5.0F;) {
        added += MissionProgressNotification::TICK_SPEED;
        sums.push_back(3.0F + added);
    }
    ASSERT_GE(sums.size(), 20u);
    Texts texts{Text(notification.progressText)};
    for (std::size_t i = 0; i < sums.size(); ++i) {
        Frames(1, TICK_FRAME);
        texts.push_back(Text(notification.progressText));
        // The last sum may lie slightly past 5, while the banner sets 5 itself, so the final step
        // is left to the exact comparison after the loop.
        if (i + 1 == sums.size()) break;
        ASSERT_FLOAT_EQ(Bar(), sums[i]) << i;
        // The cast cuts off the fraction, as the banner's text does: a sum of 3.9 still reads
        // "3/10".
        ASSERT_EQ(texts.back(), std::to_string(static_cast<int>(sums[i])) + "/10") << i;
    }
    EXPECT_EQ(Bar(), 5.0F) << "exactly the new value";
    EXPECT_EQ(texts.front(), "3/10");
    // Proves that the text passes through the value between; a jump from 3 straight to 5 would
    // satisfy the checks on the first and last text.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4/10"), texts.end());
    EXPECT_EQ(texts.back(), "5/10");
    EXPECT_FALSE(notification.flashImage.Get()->Object().IsActiveSelf()) << "no flash below the maximum";
    EXPECT_TRUE(Stored(MISSION, 3)) << "stored only at the end";

    // Even when the banner starts to slide back, the old value is still the stored one. The new
    // one is written when the sequence is over.
    ASSERT_TRUE(WaitLog("Top Bar - Moving up"));
    EXPECT_EQ(Text(notification.progressText), "5/10");
    EXPECT_TRUE(Stored(MISSION, 3));
    ASSERT_TRUE(WaitEnded());
    EXPECT_THAT(TopBarLines(), ElementsAre("Top Bar - Moving down", "Top Bar - Updating bar", "Top Bar - Moving up",
                                           "Top Bar - Done"));
    EXPECT_TRUE(Stored(MISSION, 5));
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Y(), START.y);
}

TEST_F(MissionProgressTest, CompletionFlashesWithTheCompletedTermAndEndsOnTheFinalColours) {
    // Overrides the 5 served in SetUp, so the banner runs from the stored 9 to the full 10 and
    // only about ten ticks pass before the flash.
    ServeMission(MISSION, "mission", 10);
    Store()->SetInt(MissionProgressNotification::ProgressKey(MISSION), 9);
    notification.OnMissionProgress(MISSION);
    ASSERT_TRUE(WaitShown());
    const auto& n = notification;
    // The resting colours, to be compared with the set after the flash. The flash image is both
    // inactive and fully transparent until then.
    EXPECT_EQ(ColorOf(n.backgroundImage.Get()), WHITE);
    EXPECT_EQ(ColorOf(n.titleText.Get()), BLACK);
    EXPECT_EQ(ColorOf(n.descriptionText.Get()), BLACK);
    EXPECT_EQ(ColorOf(n.progressText.Get()), WHITE);
    EXPECT_EQ(ColorOf(n.fillImage.Get()), ColorDefinitions::ManagerLevelClaim);
    EXPECT_EQ(ColorOf(n.flashImage.Get()).a, 0.0F);
    EXPECT_FALSE(n.flashImage.Get()->Object().IsActiveSelf());

    ASSERT_TRUE(Until([&] { return Text(n.progressText) == "Completed!"; }, TICK_FRAME));
    EXPECT_TRUE(n.flashImage.Get()->Object().IsActiveSelf());
    EXPECT_EQ(Bar(), 10.0F);
    // 20 ms frames: a fifth of the flash each.
    Frames(2, TICK_FRAME);
    // Two frames are 40 ms of the 0.1 s flash, so the background has to lie strictly between its
    // two end colours.
    const Color midway = ColorOf(n.backgroundImage.Get());
    EXPECT_NE(midway, WHITE);
    EXPECT_NE(midway, ColorDefinitions::ManagerLevelClaim);
    // Six frames since the completed text make 120 ms, past the 0.1 s, so the colours must have
    // settled on their end values.
    Frames(4, TICK_FRAME);
    // The colours have changed places: the background has taken the one the fill had and the fill
    // is white, while the title and description went from black to white and the progress text
    // from white to black.
    EXPECT_EQ(ColorOf(n.backgroundImage.Get()), ColorDefinitions::ManagerLevelClaim);
    EXPECT_EQ(ColorOf(n.titleText.Get()), WHITE);
    EXPECT_EQ(ColorOf(n.descriptionText.Get()), WHITE);
    EXPECT_EQ(ColorOf(n.fillImage.Get()), WHITE);
    EXPECT_EQ(ColorOf(n.progressText.Get()), BLACK);
    EXPECT_EQ(ColorOf(n.flashImage.Get()), WHITE);
    EXPECT_EQ(Text(n.progressText), "Completed!");
    ASSERT_TRUE(WaitEnded());
    EXPECT_TRUE(Stored(MISSION, 10));
}

TEST_F(MissionProgressTest, TheSlideFollowsTheCurveAndStopsLowerWhileTheBarsExtend) {
    for (const bool extending : {false, true}) {
        SCOPED_TRACE(extending ? "bars extended" : "plain bars");
        shell::bars::BarManager::SetExtendingBars(extending);
        // The target is -20 with plain bars and -20 - 30 = -50 with extended ones.
        const float target = UNFOLDED.y - (extending ? static_cast<float>(OFFSET) : 0.0F);
        notification.OnMissionProgress(MISSION);
        ASSERT_TRUE(WaitShown());
        EXPECT_FLOAT_EQ(Y(), START.y);
        double elapsed = 0.0;
        // The body runs seven times: 0.75 s is still within the 0.8 s, 0.875 s is not. The seventh
        // step asks the curve for 0.875 / 0.8, about 1.09, and the position must then equal the
        // target, so the curve has to hold its end value beyond 1.
        while (elapsed <= MissionProgressNotification::POP_DURATION) {
            Frames(1, SLIDE_FRAME);
            elapsed += SLIDE_FRAME.TotalSeconds();
            const float share = notification.valueCurve.Evaluate(
                static_cast<float>(elapsed / MissionProgressNotification::POP_DURATION));
            ASSERT_FLOAT_EQ(Y(), START.y + share * (target - START.y)) << elapsed;
        }
        EXPECT_FLOAT_EQ(Y(), target);
        EXPECT_EQ(elapsed, 0.875) << "ends after the first frame past 0.8 s";
        // The tick-up does not begin as soon as the slide ends; the banner rests at its target
        // first, which the extra frame below relies on.
        EXPECT_FALSE(Logged("Top Bar - Updating bar"));
        Frames(1, SLIDE_FRAME);
        EXPECT_FLOAT_EQ(Y(), target) << "no further step";
        ASSERT_TRUE(WaitEnded(SLIDE_FRAME));
        // Without this, the second round would find the first round's "Updating bar" line and fail
        // its check that the tick-up has not begun.
        test_kit::logging::LogCapture::Instance().Clear();
    }
}

TEST_F(MissionProgressTest, WithoutAStoredValueABannerStartsFromZero) {
    // Never shown before.
    notification.OnMissionProgress(OTHER);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Text(notification.titleText), "Score goals");
    EXPECT_EQ(Text(notification.descriptionText), "Score");
    EXPECT_EQ(Text(notification.progressText), "0/10");
    ASSERT_TRUE(WaitEnded());
    EXPECT_TRUE(Stored(OTHER, 2));

    // Tracked, then completed: its stored value is dropped.
    Store()->SetInt(MissionProgressNotification::ProgressKey(MISSION), 4);
    // On the match screen both events stay queued, so the completion arrives before any banner has
    // read the stored 4.
    GoTo(SceneType::MATCH);
    notification.OnMissionProgress(MISSION);
    notification.OnMissionCompleted(MISSION);
    // Checked without running a frame: the completion event drops the value within the call, not
    // when its banner shows.
    EXPECT_FALSE(Store()->HasKey(MissionProgressNotification::ProgressKey(MISSION)));
    GoTo(SceneType::HOME);
    ASSERT_TRUE(WaitShown());
    // Starts from 0 although 4 was stored a moment ago, because the banner reads the store when it
    // is prepared and not when its event is queued.
    EXPECT_EQ(Text(notification.progressText), "0/10");
}

// ---------------------------------------------------------------------------
// The queue.

TEST_F(MissionProgressTest, EventsOnAMatchLoaderOrLoginScreenWaitUntilTheScreenIsLeft) {
    for (const SceneType scene : {SceneType::MATCH, SceneType::MATCH_SUMMARY, SceneType::LOADER, SceneType::LOGIN}) {
        SCOPED_TRACE(static_cast<int>(scene));
        GoTo(scene);
        EXPECT_TRUE(notification.MatchOrOnboardingOrLoading());
        // Requests add up over the four rounds, so the check below compares with the number before
        // this event, not with zero.
        const std::size_t fetches = services.RequestsAt(kit::GetRewardTrackPath({MISSION})).size();
        notification.OnMissionProgress(MISSION);
        // Thirty frames give a banner that wrongly ignores the screen the time to start and send
        // its request.
        Frames(30);
        EXPECT_FALSE(notification.IsActive());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(notification.Queue().size(), 1u);
        EXPECT_EQ(services.RequestsAt(kit::GetRewardTrackPath({MISSION})).size(), fetches) << "nothing asked yet";
        GoTo(SceneType::HOME);
        ASSERT_TRUE(WaitShown());
        EXPECT_TRUE(notification.Queue().empty());
        // The banner has to end within the round; one still active would fail the next round's
        // check that nothing is running.
        ASSERT_TRUE(WaitEnded());
    }
}

TEST_F(MissionProgressTest, TwoEventsForOneMissionShowOneAfterTheOther) {
    // The first event starts its banner within the call and so never stays in the queue; the two
    // after it find a banner active and wait.
    notification.OnMissionProgress(MISSION);
    notification.OnMissionProgress(MISSION);
    notification.OnMissionProgress(MISSION);
    EXPECT_EQ(notification.Queue().size(), 2u) << "both queued behind the first";
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Text(notification.progressText), "0/10");
    // The queue shrinks when the second banner begins, and by then the first has stored its 5. The
    // banner is hidden again while the second one's requests run, hence the new wait for it to
    // show.
    ASSERT_TRUE(Until([&] { return notification.Queue().size() == 1u; }, TICK_FRAME));
    EXPECT_TRUE(Stored(MISSION, 5)) << "the first one ended";
    ASSERT_TRUE(WaitShown());
    // This banner runs from 5 to 5 and has nothing to tick, yet it still plays its whole sequence
    // and counts among the three "Done" lines.
    EXPECT_EQ(Text(notification.progressText), "5/10") << "from the value shown";
    ASSERT_TRUE(Until([&] { return notification.Queue().empty(); }, TICK_FRAME));
    ASSERT_TRUE(WaitEnded());
    const Texts lines = TopBarLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Top Bar - Done"), 3);
}

// A failed request for MISSION shows nothing and stores nothing; OTHER,
// queued behind it, shows next (once `mend` has put the services right).
void MissionProgressTest::FailThenNext(const std::string& failingPath, bool mend) {
    // The refusal is answered without a retry, so the failure arrives within a few frames instead
    // of after repeated attempts.
    services.Cluster().Route(failingPath, Refusal());
    notification.OnMissionProgress(MISSION);
    notification.OnMissionProgress(OTHER);
    ASSERT_TRUE(Until([&] { return !notification.IsActive(); }));
    EXPECT_FALSE(Shown());
    // The next event is not taken in the same step that ends the failed banner. That gap is what
    // lets the services be mended before OTHER sends its requests.
    EXPECT_EQ(notification.Queue().size(), 1u);
    if (mend) ServeManagerLevel(Track("ml", "manager_level", 15));
    ASSERT_TRUE(Until([&] { return ShownFor("Score goals"); }));
    EXPECT_EQ(Text(notification.progressText), "0/10");
    ASSERT_TRUE(WaitEnded());
    EXPECT_FALSE(Store()->HasKey(MissionProgressNotification::ProgressKey(MISSION)));
    EXPECT_TRUE(Stored(OTHER, 2));
    // Four lines are one full sequence, OTHER's. The failed banner must not even have logged
    // "Moving down".
    EXPECT_EQ(TopBarLines().size(), 4u) << "one banner only";
}

TEST_F(MissionProgressTest, AFailedMissionRequestShowsNothingAndTheNextEventFollows) {
    // Only MISSION's own path is refused; OTHER is fetched from a different one, so there is
    // nothing to mend.
    FailThenNext(kit::GetRewardTrackPath({MISSION}), false);
}

TEST_F(MissionProgressTest, AFailedManagerLevelRequestShowsNothingAndTheNextEventFollows) {
    // Both missions' banners need the manager-level track, so the refusal would hit OTHER as well
    // unless it is mended in between.
    FailThenNext(kit::GetRewardTrackByOwnerPath(ME), true);
}

// ---------------------------------------------------------------------------
// The tap.

TEST_F(MissionProgressTest, ATapOpensTheManagerLevelScreenStoresTheValueAndTheNextEventFollows) {
    // Puts a popup on the stack, so the size of 1 checked at the end proves that the tap closed
    // it. It also shows that an ordinary popup does not hold a banner back.
    transitions.OpenPopup(SceneType::SETTINGS);
    Settle();
    notification.OnMissionProgress(MISSION);
    notification.OnMissionProgress(OTHER);
    ASSERT_TRUE(WaitLog("Top Bar - Updating bar"));
    // Taps through the pointer instead of calling `OnClick`, so the button's binding and the
    // overlay's hit test are covered too.
    test_kit::engine::Pointer(engine).Tap(BANNER);
    ASSERT_TRUE(Until([&] { return ShownFor("Score goals"); }));
    // The tick-up from 0 had only just begun, so what is stored is the value the bar was heading
    // for, not the one it displayed.
    EXPECT_TRUE(Stored(MISSION, 5)) << "the user has seen it";
    EXPECT_FALSE(Logged("Top Bar - Done")) << "the sequence was stopped";
    Settle();
    ASSERT_EQ(transitions.Stack().size(), 1u) << "the popups are closed";
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::MANAGER_LEVEL);
}

TEST_F(MissionProgressTest, ATapDuringAnActiveTutorialLoopDoesNothing) {
    // The loop is made active before the event, which shows that a tutorial blocks only the tap;
    // the banner itself still appears.
    tutorials.SetupState(tutorial::TutorialLoopType::EXPLAIN_TEAM_PREPARATION, tutorial::TutorialLoopState::FORCED_ACTIVE,
                         false, 0);
    notification.OnMissionProgress(MISSION);
    ASSERT_TRUE(WaitLog("Top Bar - Updating bar"));
    test_kit::engine::Pointer(engine).Tap(BANNER);
    Settle();
    EXPECT_EQ(transitions.CurrentSceneType(), SceneType::HOME);
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(WaitEnded());
    EXPECT_TRUE(Logged("Top Bar - Done")) << "the sequence ran on";
}

// ---------------------------------------------------------------------------
// Sign-out and sign-in.

TEST_F(MissionProgressTest, SignOutDropsTheTrackedValuesAndTheQueueAndANewSignInListensOnce) {
    notification.OnMissionProgress(MISSION);
    ASSERT_TRUE(WaitEnded());
    ASSERT_TRUE(Stored(MISSION, 5));
    // Written straight to the store without an event, so the notification has not seen this
    // mission since sign-in and must leave its value alone.
    Store()->SetInt(MissionProgressNotification::ProgressKey(OTHER), 1);
    // The match screen keeps the next event in the queue, which gives the sign-out something to
    // drop.
    GoTo(SceneType::MATCH);
    notification.OnMissionProgress(MISSION);
    ASSERT_EQ(notification.Queue().size(), 1u);

    events.OnLogOut.Trigger();
    EXPECT_FALSE(Store()->HasKey(MissionProgressNotification::ProgressKey(MISSION)));
    EXPECT_TRUE(Stored(OTHER, 1)) << "never tracked";
    EXPECT_TRUE(notification.Queue().empty());
    // Back on HOME nothing else would hold a banner back, so the silence after the next event can
    // only come from the missing subscription.
    GoTo(SceneType::HOME);
    // Goes through the data layer's event, unlike the direct calls elsewhere, because the
    // subscription itself is being tested.
    client_data::events::SubscribableEventManager::OnMissionProgress().TriggerEvent(MISSION);
    Frames(30);
    EXPECT_FALSE(notification.IsActive()) << "not listening while signed out";

    events.OnLogIn.Trigger();
    // The second sign-in must not subscribe again: with two subscriptions, the one event below
    // would start a banner and leave a copy in the queue.
    events.OnLogIn.Trigger();
    client_data::events::SubscribableEventManager::OnMissionProgress().TriggerEvent(MISSION);
    ASSERT_TRUE(WaitShown());
    EXPECT_TRUE(notification.Queue().empty()) << "one banner for one event";
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(notification.Queue().size(), 0u);
}

}  // namespace
}  // namespace game::screens::guided_content::mission_progress

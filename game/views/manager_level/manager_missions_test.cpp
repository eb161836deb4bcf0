// The mission cards (progress bars, rewards, the claim, the refresh swipe,
// the linked screens), the set header and the sliding panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/manager_level/manager_level_templates.h"
#include "game/views/manager_level/manager_level_test_kit.h"
#include "network/core/time/server_time.h"
#include "testing/engine/pointer.h"
#include "testing/game/screen_scene.h"
#include "testing/logging/log_capture.h"
#include "testing/time/civil_time.h"

namespace game::views::manager_level {
namespace {

using client_data::rewards::records::RewardState;
using framework::core::controllers::SceneRoot;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::TimeSpan;
using test_kit::reward_data::LevelValues;
using test_kit::reward_data::TrackRecordValues;
using SetType = RewardTrackActivationSetDataContainer::SetType;
namespace enums = ::Enum::Services;

// Builds a set that holds no missions yet; With adds them. The translation map knows one key, the
// one the set's name links to, so "Daily missions" is the text a header can resolve. The default
// of 0 days gives a set without an end, and the header test relies on that for its hidden timer.
RewardTrackActivationSetDataContainer Set(SetType type, std::int32_t durationDays = 0) {
    auto set = std::make_shared<::Config::RewardTrackActivationSet>();
    set->Identifier = "daily";
    set->Type = type;
    set->DurationDays = durationDays;
    set->Name = test_kit::player_data::Link("sets/daily");
    return RewardTrackActivationSetDataContainer(
        {test_kit::player_data::TranslationMap({{"sets/daily", "Daily missions"}}), nullptr}, set);
}

// One level of `need` with a coin reward, `count` reached.
RewardTrackDataContainer InProgress(std::uint32_t need, std::uint32_t count,
                                    test_kit::reward_data::DisplayValues display = {}) {
    // Overwrites whatever name key the caller passed, so callers fill in only the fields their
    // test is about, such as the linked scene.
    display.nameKey = "m/name";
    // The single reward stays listed as unclaimed, by its index 0. Callers keep `count` below
    // `need`; a count that reaches it would no longer give a mission in progress.
    return test::MakeTrack({{.need = need, .rewards = {{.amount = 40}}}},
                           {.identifier = "m-1", .count = count, .levels = {{.unclaimed = {0}}}}, display);
}

class MissionsTest : public test_kit::game::ScreenSceneTest {
public:
    // Runs after the member initializers below, so the card is already built under the canvas
    // object when the Canvas component is added to it.
    MissionsTest() { canvas.AddComponent<engine::Canvas>(); }

    // One instance shared by the whole process, so it may hold records from earlier steps. A test
    // that counts records clears it first.
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    engine::SceneObject& managers = scene.CreateObject("Managers");
    // Members are initialized in the order they are declared: the event manager exists before the
    // two scene managers, and the canvas object before the card that is built under it. Keep that
    // order when adding members.
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::scenes::SceneHandlingManager& handling = *managers.AddComponent<shell::scenes::SceneHandlingManager>();
    shell::scenes::TransitionManager& transitions = *managers.AddComponent<shell::scenes::TransitionManager>();
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    ManagerMissionController& card = BuildMissionCard(canvas, "Card");
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::string> claimed;
    std::vector<std::string> refreshed;

    void Refresh(const RewardTrackActivationSetDataContainer& set, std::int32_t index = 0) {
        // The callbacks record only the mission's identifier, so a test can tell which mission was
        // passed on and how many times. Both capture the fixture, and the card may call them long
        // after this method has returned.
        card.Refresh(
            set, index, [this](const RewardTrackDataContainer& m) { claimed.push_back(m.TrackIdentifier()); },
            [this](const RewardTrackDataContainer& m) { refreshed.push_back(m.TrackIdentifier()); });
        // Checks made after this helper see the card twenty frames later, not in the state it has
        // right after the call.
        engine.RunFrames(20);
    }
    static RewardTrackActivationSetDataContainer With(RewardTrackActivationSetDataContainer set,
                                                      std::vector<RewardTrackDataContainer> missions) {
        // The missions go into the list that RewardTracks() points to. Both parameters are taken
        // by value, so moving the elements out leaves the caller's vector untouched.
        for (auto& mission : missions) set.RewardTracks()->push_back(std::move(mission));
        return set;
    }
    static bool Shown(const engine::Handle<engine::SceneObject>& object) {
        // Looks at the object's own flag, not at its parents: a container counts as shown even
        // while something above it is inactive. An empty handle counts as not shown, so
        // EXPECT_FALSE alone does not prove that the object exists.
        return object.Get() != nullptr && object.Get()->IsActiveSelf();
    }
    static std::string Text(const engine::Handle<engine::TextLabel>& text) { return text.Get()->Text(); }
    bool ClaimEnabled() const { return card.claimButton.Get()->IsEnabled(); }
    bool SwipeLocked() const { return card.scrollConflictManager.Get()->DisableThisScroll; }
    bool BarsShown() const { return card.progressBarObjectPool.Get()->Object().IsActiveSelf(); }
    // Fill and background alpha of each bar shown.
    std::vector<std::pair<float, float>> Bars() const {
        // Bars are listed in the order the pool hands out those in use, and the tests compare that
        // order as well as the values. Whether their parent is visible plays no part here;
        // BarsShown answers that.
        std::vector<std::pair<float, float>> bars;
        for (MissionProgressBar* bar :
             card.progressBarObjectPool.Get()->ObjectPool()->UsedPooledObjectsAsComponents<MissionProgressBar>()) {
            bars.emplace_back(toolkit::progress::ImageFill::Get(bar->fill.Get()),
                              bar->background.Get()->GetColor().a);
        }
        return bars;
    }
    // A drag of the card by 600 to the right, released, and its snap.
    void SwipeRight() {
        const engine::Vector2 center = card.scroll.Get()->GetComponent<engine::LayoutRect>()->WorldRect().Center();
        pointer.PressAt(center);
        for (int i = 0; i < 13; ++i) pointer.MoveBy({50.0F, 0.0F});
        // A last step without movement, so the pointer is at rest, not in mid-motion, when it is
        // released.
        pointer.MoveBy({0.0F, 0.0F});
        pointer.Release();
        // Leaves time for the whole reaction: the snap to the nearest page and, when that is the
        // refresh page, the slide back to the resting page.
        engine.RunFrames(60);
    }
};

TEST(MissionBarsTest, OneBarAStepUpToFourElseOneCappedBar) {
    struct Case {
        std::int32_t maxCount;
        std::int32_t progress;
        std::vector<float> bars;
    };
    // Four steps is the last count with a bar for each step. Above it the share is capped: 12 of
    // 10 gives 1, not 1.2, and 7 of 10 gives 0.7. With no steps there is nothing to divide by, so
    // the one bar is empty at progress 0 and full at progress 1.
    const std::vector<Case> cases = {
        {3, 2, {1, 1, 0}}, {4, 4, {1, 1, 1, 1}}, {10, 12, {1}}, {10, 7, {0.7F}}, {0, 0, {0}}, {0, 1, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManagerMissionController::BarProgress(c.maxCount, c.progress), c.bars)
            << c.maxCount << " " << c.progress;
    }
}

TEST_F(MissionsTest, AnInProgressMissionShowsItsStepsAndRewards) {
    Refresh(With(Set(SetType::ONBOARDING), {InProgress(3, 2)}));
    EXPECT_EQ(Text(card.titleText), "Win matches");
    EXPECT_TRUE(BarsShown());
    // Two of three steps are done: two full bars with an opaque background, then an empty one with
    // the background dimmed to 0.2.
    EXPECT_EQ(Bars(), (std::vector<std::pair<float, float>>{{1, 1}, {1, 1}, {0, MissionProgressBar::DISABLED_ALPHA_BACKGROUND}}));
    EXPECT_TRUE(Shown(card.coinRewardContainer));
    EXPECT_EQ(Text(card.coinRewardText), "40");
    EXPECT_FALSE(Shown(card.xpRewardContainer));
    EXPECT_FALSE(Shown(card.cashRewardContainer));
    EXPECT_FALSE(Shown(card.claimContainerObject));
    EXPECT_TRUE(SwipeLocked()) << "a set that cannot refresh";
    EXPECT_FALSE(ClaimEnabled()) << "no linked scene";

    // The same card is filled again, so this also checks that the three bars of the first mission
    // are gone and a single one remains. At 0.7 it is not full, so its background stays dimmed.
    Refresh(With(Set(SetType::ONBOARDING), {InProgress(10, 7)}));
    EXPECT_EQ(Bars(), (std::vector<std::pair<float, float>>{{0.7F, MissionProgressBar::DISABLED_ALPHA_BACKGROUND}}));
}

TEST_F(MissionsTest, ACompletedMissionWithoutLevelsShowsRewardsOfZero) {
    // No levels means no rewards to add up, yet the count of 3 makes the track completed. The
    // assertion below pins that state, because the rest of the test depends on it. The two copy
    // parameters fill the description's placeholders in order.
    const auto empty = test::MakeTrack({}, {.count = 3}, {.nameKey = "m/name", .descriptionKey = "m/text",
                                                          .copyParameters = std::vector<std::string>{"2", "5"}});
    ASSERT_EQ(empty.State(), RewardState::COMPLETED);
    Refresh(With(Set(SetType::DEFAULT), {empty}));
    EXPECT_EQ(Text(card.descriptionText), "Win 2 of 5");
    EXPECT_EQ(Text(card.xpRewardText), "0");
    EXPECT_EQ(Text(card.coinRewardText), "0");
    EXPECT_EQ(Text(card.cashRewardText), "0");
    EXPECT_TRUE(Shown(card.rewardBoxCompleted));
    EXPECT_TRUE(Shown(card.completedContainerObject));
    EXPECT_FALSE(BarsShown());
    // The set is of the type that can refresh, but a completed mission locks the swipe all the
    // same.
    EXPECT_TRUE(SwipeLocked());
}

TEST_F(MissionsTest, AnIndexOutsideTheSetResetsTheCardWithOneWarning) {
    const auto set = With(Set(SetType::DEFAULT), {InProgress(3, 1)});
    Refresh(set);
    ASSERT_TRUE(BarsShown());
    log.Clear();
    // The set has one mission, so 1 is the first index past its end and -1 lies before its start.
    // Only the first pass starts from a filled card; the second checks that a card already reset
    // stays that way and warns again.
    for (const std::int32_t index : {1, -1}) {
        SCOPED_TRACE(index);
        log.Clear();
        Refresh(set, index);
        EXPECT_EQ(log.At(common::logging::LogLevel::WARNING).size(), 1u);
        EXPECT_FALSE(BarsShown());
        EXPECT_FALSE(ClaimEnabled());
        // A reset card is left with its swipe unlocked, unlike a completed or claimable one.
        EXPECT_FALSE(SwipeLocked());
    }
}

TEST_F(MissionsTest, AnAvailableMissionsClaimButtonCallsBack) {
    using enums::RewardTrack::RewardTrackTriggerType;
    // The count equals the need and both rewards are unclaimed, which makes the reward available.
    // The three amounts come from different places: the experience, 20, from the first reward's
    // claim trigger, the coins, 50, from that reward's own amount, and the cash, 3, from the
    // second reward through its currency.
    const auto mission = test::MakeTrack(
        {{.need = 10,
          .rewards = {{.amount = 50, .claimTriggers = {{RewardTrackTriggerType::MANAGER_LEVEL_EXPERIENCE, 20}}},
                      {.currency = enums::GameAccount::PaymentCurrencyType::CASH_ABSOLUE, .amount = 3}}}},
        {.identifier = "m-7", .count = 10, .levels = {{.unclaimed = {0, 1}}}});
    ASSERT_EQ(mission.State(), RewardState::REWARD_AVAILABLE);
    Refresh(With(Set(SetType::DEFAULT), {mission}));
    EXPECT_TRUE(Shown(card.claimGlow));
    EXPECT_TRUE(Shown(card.claimContainerObject));
    EXPECT_EQ(Text(card.xpRewardText), "20");
    EXPECT_EQ(Text(card.coinRewardText), "50");
    EXPECT_EQ(Text(card.cashRewardText), "3");
    EXPECT_TRUE(Shown(card.xpRewardContainer) && Shown(card.coinRewardContainer) && Shown(card.cashRewardContainer));
    EXPECT_TRUE(SwipeLocked());
    EXPECT_FALSE(BarsShown());
    ASSERT_TRUE(ClaimEnabled());
    // Raises the click event directly, without the pointer, so the test covers what the button is
    // bound to and not whether it can be hit on screen.
    card.claimButton.Get()->OnClick().Raise();
    EXPECT_EQ(claimed, std::vector<std::string>{"m-7"});
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(MissionsTest, ARefreshableMissionHasNoActionAndASwipeToTheRefreshPageAsksAndSnapsBack) {
    // A linked scene is given on purpose: in a set that can refresh it must not turn the claim
    // button into a transition.
    Refresh(With(Set(SetType::DEFAULT), {InProgress(3, 1, {.linkedSceneName = "TRAINING_FACILITY"})}));
    EXPECT_FALSE(ClaimEnabled()) << "no transition for a set that can refresh";
    EXPECT_FALSE(SwipeLocked());
    ASSERT_EQ(card.scrollSnap.Get()->ActivePageIndex(), ManagerMissionController::RESTING_PAGE);
    // Dragging right goes towards lower pages, one page a swipe: from 2 to 1, where nothing is
    // requested, then from 1 to 0, which sends one request and returns the card to 2.
    SwipeRight();
    EXPECT_EQ(card.scrollSnap.Get()->ActivePageIndex(), 1);
    EXPECT_TRUE(refreshed.empty());
    SwipeRight();
    EXPECT_EQ(refreshed, std::vector<std::string>{"m-1"});
    EXPECT_EQ(card.scrollSnap.Get()->ActivePageIndex(), ManagerMissionController::RESTING_PAGE);
    EXPECT_FLOAT_EQ(card.CurrentOffset(), 0.0F) << "the reveal panel is hidden again";
    // The button on the refresh page sends the same request as the swipe, so the count goes from
    // one to two.
    card.refreshButton.Get()->buttonCallback.Raise();
    EXPECT_EQ(refreshed.size(), 2u);
}

TEST_F(MissionsTest, TheLinkedSceneOpensByItsPage) {
    LoadScreenScene(SceneType::HOME, false);
    auto training = LoadScreenScene(SceneType::TRAINING_FACILITY, false);
    engine.RunFrames(2);
    Refresh(With(Set(SetType::ONBOARDING), {InProgress(3, 1, {.linkedSceneName = "Nowhere"})}));
    EXPECT_FALSE(ClaimEnabled()) << "a name that matches no scene";

    struct Case {
        std::int32_t page;
        int openOnPage;
        std::optional<int> contextPage;
    };
    // The page travels by two routes. Page 0 is set on the scene root as openOnPage; page 2 goes
    // into the transition's data context and leaves openOnPage at NO_PAGE; -1 uses neither. As 2
    // runs after 0, it also checks that the earlier openOnPage does not linger.
    for (const Case& c : {Case{-1, SceneRoot::NO_PAGE, std::nullopt}, Case{0, 0, std::nullopt},
                          Case{2, SceneRoot::NO_PAGE, 2}}) {
        SCOPED_TRACE(c.page);
        // Each case starts from the home scene, since the previous one ended in the training scene
        // and the click has to cause a real transition.
        transitions.TransitionToScene(SceneType::HOME);
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
        Refresh(With(Set(SetType::ONBOARDING),
                     {InProgress(3, 1, {.linkedSceneName = "TRAINING_FACILITY", .linkedScenePageNumber = c.page})}));
        ASSERT_TRUE(ClaimEnabled());
        card.claimButton.Get()->OnClick().Raise();
        ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
        ASSERT_EQ(transitions.CurrentSceneType(), SceneType::TRAINING_FACILITY);
        EXPECT_EQ(training.sceneRoot->openOnPage, c.openOnPage);
        const auto& context = transitions.Stack().back().dataContext;
        // A value no case expects, so a page that was never written cannot pass for a real one.
        int page = -5;
        const bool found =
            context != nullptr && context->TryGet(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), page);
        EXPECT_EQ(found, c.contextPage.has_value());
        if (c.contextPage) {
            EXPECT_EQ(page, *c.contextPage);
        }
    }
}

TEST_F(MissionsTest, TheSetHeaderCountsDownOnlyForASetThatExpires) {
    ManagerMissionTypeContainer& header = BuildMissionTypeContainer(canvas, "Header");
    header.Initialize(Set(SetType::DEFAULT));
    EXPECT_EQ(header.titleText.Get()->Text(), "Daily missions");
    EXPECT_FALSE(header.missionTimer.Get()->Object().IsActiveSelf());

    // The set ends two hours from now on the server's clock, an hour ahead.
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(1));
    // Taken from the server's clock, so it lies three hours ahead of the device's. A countdown
    // based on the device's clock would show 03:00:00 instead of 02:00:00.
    const auto end = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(2);
    auto set = Set(SetType::DEFAULT, 1);
    set.RewardTracks()->push_back(test::MakeTrack({{.need = 3}}, {.count = 1, .expirationTime = end, .levels = {{}}}));
    network::core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(1));
    header.Initialize(set);
    engine.Frame();
    EXPECT_TRUE(header.missionTimer.Get()->Object().IsActiveSelf());
    EXPECT_EQ(header.missionTimer.Get()->TextElement.Get()->Text(), "02:00:00");
    header.Object().SetActive(false);
    EXPECT_FALSE(header.missionTimer.Get()->IsCounting());
    // The offset is static and would carry over into later tests. The checks above are EXPECTs,
    // which continue after a failure, so this line is still reached; an ASSERT placed before it
    // could return early and skip the reset.
    network::core::time::ServerTime::SetServerOffset({});
}

TEST_F(MissionsTest, ThePanelSlidesBetweenItsOffsetsAndATogglesToItsOwnStateCompletesAtOnce) {
    MissionRoot& panel = BuildMissionRoot(canvas, "Panel", 0.25F, engine::EasingCurve::Linear(), card.scroll.Get());
    engine.Frame();
    // A lambda, so each check reads the position anew instead of comparing a stored value.
    const auto x = [&] { return panel.GetComponent<engine::LayoutRect>()->AnchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(), -MissionRoot::OPENED_OFFSET) << "first shown open";
    panel.SetStateInstant(false);
    EXPECT_FLOAT_EQ(x(), -MissionRoot::CLOSED_OFFSET);
    EXPECT_TRUE(panel.arrow.Get()->Horizontal()) << "the arrow is mirrored while closed";

    int completions = 0;
    // No frame runs between this call and the check: when the panel is already in the requested
    // state, the callback is called before ToggleOpen returns.
    panel.ToggleOpen(false, [&] { ++completions; });
    EXPECT_EQ(completions, 1) << "already closed";
    EXPECT_FLOAT_EQ(x(), -MissionRoot::CLOSED_OFFSET);

    panel.ToggleOpen(true, [&] { ++completions; });
    EXPECT_EQ(completions, 1) << "the tween runs first";
    // The state and the arrow change at the start of the slide, while the position and the
    // callback follow when it ends. Opened() therefore does not tell that the panel has arrived.
    EXPECT_TRUE(panel.Opened());
    EXPECT_FALSE(panel.arrow.Get()->Horizontal());
    engine.RunFrames(20);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(x(), -MissionRoot::OPENED_OFFSET);

    panel.ToggleOpen();
    engine.RunFrames(20);
    EXPECT_FALSE(panel.Opened());
    EXPECT_FLOAT_EQ(x(), -MissionRoot::CLOSED_OFFSET);
    // Half of the way between the offsets: 90 + 0.5 * (750 - 90) = 420, so x is -420. This moves
    // the panel without changing its state, which is still closed, and ResetState then puts it
    // back at -90.
    panel.OpenTween(0.5F);
    EXPECT_FLOAT_EQ(x(), -(MissionRoot::CLOSED_OFFSET + 330.0F));
    panel.ResetState();
    EXPECT_FLOAT_EQ(x(), -MissionRoot::CLOSED_OFFSET);
}

}  // namespace
}  // namespace game::views::manager_level

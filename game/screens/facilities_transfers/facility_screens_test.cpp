// The facility upgrade dialogue and the facility header over the data layer:
// what they draw, the upgrade button's three cases with the finish prompt and
// the facility-upgraded reward, a failed load, and the redraw at a running
// upgrade's end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/facilities/upgrades/facility_requests.h"
#include "game/screens/facilities_transfers/facility_data_controllers.h"
#include "game/screens/facilities_transfers/facility_screens_fixture.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/progress/progress_bar_double.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "testing/http/service_double.h"
#include "testing/player_data/service_texts.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::FacilityConfigValueDataContainerList;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityUpgradeDataContainer;
using shell::popups::GenericPopupDialogManager;
using shell::text::StringUtilities;
using test_kit::http::Reply;
using Currency = ::Enum::Services::GameAccount::GameCurrencyType;
using Dialogue = FacilityUpgradeDataController;

// Paths start with the scene's name and a colon, then walk the objects below its root. Both
// prefixes end in a slash, so a test only appends the child's name.
const std::string kDialog = "FACILITY_UPGRADE:Root/Panel/";
const std::string kHeader = "TRAINING_FACILITY:Root/Header/";

// The dialogue learns which facility to show from its data context. A test that opens it without
// this context covers the empty case.
std::shared_ptr<framework::core::identifiers::DataContext> DialogueOf(FacilityType type) {
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE(), type);
    return context;
}

// Builds the expected text from the level term itself, so the tests follow a changed wording
// instead of holding a copy of it.
std::string LevelText(std::int32_t level) {
    return toolkit::basics::StringExtensions::InsertParameters(Term(Dialogue::LEVEL_TERM), std::to_string(level));
}

// Expected prices, times and values come from the same data layer requests and formatters rather
// than from fixed numbers. A change to the configured costs therefore doesn't break these tests,
// while a label fed from the wrong field still does.
class FacilityUpgradeDialogueTest : public FacilityScreensTest {
protected:
    // The tests reach into the dialogue's widgets through this pointer. A fatal assertion in SetUp
    // makes gtest skip the test body, so no test runs with a null dialogue.
    void SetUp() override {
        FacilityScreensTest::SetUp();
        dialogue = FindComponent<Dialogue>("FACILITY_UPGRADE:Root");
        ASSERT_NE(dialogue, nullptr);
    }

    // What the data layer answers for the training now.
    FacilityUpgradeDataContainer TrainingUpgrade() {
        // Ask hands back the request's status together with its container. The check below is an
        // EXPECT because gtest's ASSERT macros return without a value and don't compile in a
        // function that returns one.
        const auto [status, upgrade] = Ask<FacilityUpgradeDataContainer>(
            "RequestGetFacilityUpgrade",
            [](auto callback) { FacilityRequests::RequestGetFacilityUpgrade(FacilityType::TRAINING, callback); });
        EXPECT_TRUE(status.IsSuccess());
        return upgrade;
    }
    // Unlike the request above, this one takes no facility type: it answers with whichever upgrade
    // is running. The finish price is read from it.
    FacilityUpgradeDataContainer ActiveUpgrade() {
        const auto [status, upgrade] = Ask<FacilityUpgradeDataContainer>(
            "RequestGetActiveFacilityUpgrade",
            [](auto callback) { FacilityRequests::RequestGetActiveFacilityUpgrade(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return upgrade;
    }
    // Formats the next level's values with the string utility, so the result can be compared with
    // the values label as a whole.
    std::string NextLevelValues() {
        const auto [status, values] = Ask<FacilityConfigValueDataContainerList>(
            "RequestGetNextLevelUpgradedConfigValues", [](auto callback) {
                FacilityRequests::RequestGetNextLevelUpgradedConfigValues(FacilityType::TRAINING, callback);
            });
        EXPECT_TRUE(status.IsSuccess());
        return StringUtilities::GetFacilityUpgradeConfigString(values);
    }
    std::string TopTitle() const { return parts->screens.TopSettings().Top.Title; }
    // The popup's confirm button, then the answers.
    void Confirm() {
        parts->screens.Press(1);
        Settle();
    }

    Dialogue* dialogue = nullptr;
};

// Without a type the dialogue must stop before it asks for anything: its labels stay blank, the
// club is never requested and the status policy is never called. The scene itself still opens.
TEST_F(FacilityUpgradeDialogueTest, WithoutAFacilityTypeTheDialogueStaysEmpty) {
    ServeMyClub({});
    OpenPopup(SceneType::FACILITY_UPGRADE);
    ASSERT_EQ(Stack().back(), "FACILITY_UPGRADE");
    for (const char* text : {"NameText", "LevelText", "ValuesText", "DurationText"}) {
        EXPECT_EQ(TextAt(kDialog + text), "") << text;
    }
    EXPECT_EQ(Calls(ClubPath(me)), 0U);
    EXPECT_TRUE(parts->policy.Calls().empty());
}

// The training is at level 1 in both cases, and the dialogue names level 2 in both. A running
// upgrade changes the duration term, the extra bar, the timer and the currency on the button: cash
// to start, coins to finish.
TEST_F(FacilityUpgradeDialogueTest, TheDialogueShowsTheNextLevelAndTheUpgradeOrTheRunningOne) {
    const struct {
        const char* name;
        bool running;
        const char* duration;
        float extra;
    } cases[] = {
        {"idle", false, Dialogue::DURATION_TERM, 1.0F},
        // The bar shows the current level, the level being built as its extra bar.
        {"upgrading", true, Dialogue::TIME_LEFT_TERM, 2.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeMyClub({.training = 1}, [&](ClubResponse& club) {
            // Off the whole hour, so the coin price is the same a few frames later.
            if (c.running) Running(*club.TrainingFacility, 0, TimeSpan::FromMinutes(95));
        });
        OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
        ASSERT_EQ(Stack().back(), "FACILITY_UPGRADE");
        EXPECT_EQ(TextAt(kDialog + "NameText"), FacilityName(FacilityType::TRAINING));
        EXPECT_EQ(FindComponent<engine::Image>(kDialog + "FacilityImage")->SpriteName(), "training-2");
        // The text and the image belong to the level being upgraded to, here 1 + 1 = 2, and not to
        // the level the club has.
        EXPECT_EQ(TextAt(kDialog + "LevelText"), LevelText(2));
        EXPECT_EQ(dialogue->progressBar->MaxValue(), 3);
        EXPECT_FLOAT_EQ(dialogue->progressBar->slider->Value(), 1.0F);
        // With three levels the idle case fills 1 / 3 of the extra bar, level with the main one,
        // and the running case fills 2 / 3. The main bar stays at 1 in both.
        EXPECT_FLOAT_EQ(dialogue->progressBarExtra->SecondaryFillAmount(), c.extra / 3.0F);
        EXPECT_EQ(TextAt(kDialog + "ValuesText"), NextLevelValues());
        // Two empty strings would also pass the comparison above, so the expected text has to hold
        // something.
        EXPECT_FALSE(NextLevelValues().empty());
        EXPECT_EQ(TextAt(kDialog + "DurationText"), Term(c.duration));
        EXPECT_TRUE(Shown(kDialog + "UpgradeContainer"));
        const auto* timer = FindComponent<toolkit::timer_display::TimerDisplay>(kDialog + "TimerBar/Timer");
        // The timer counts only for a running upgrade. An idle one shows the total upgrade time as
        // a fixed text, which the else branch checks.
        EXPECT_EQ(timer->IsCounting(), c.running);
        if (c.running) {
            const FacilityUpgradeDataContainer active = ActiveUpgrade();
            // A price of zero would make the label comparison say little, so the case stops here
            // unless finishing costs something.
            ASSERT_GT(active.FinishCost(), 0);
            EXPECT_EQ(TextAt(kDialog + "UpgradeContainer/UpgradeButton/Label"),
                      StringUtilities::GetCurrencyString(Currency::COIN, active.FinishCost()));
        } else {
            const FacilityUpgradeDataContainer upgrade = TrainingUpgrade();
            ASSERT_GT(upgrade.UpgradeCost(), 0);
            EXPECT_EQ(TextAt(kDialog + "UpgradeContainer/UpgradeButton/Label"),
                      StringUtilities::GetCurrencyString(Currency::CASH, upgrade.UpgradeCost()));
            EXPECT_EQ(TextAt(kDialog + "TimerBar/Timer"),
                      toolkit::timer_display::TimerDisplay::DefaultFormat(upgrade.TotalUpgradeTime()));
        }
        EXPECT_EQ(Refusals(), 0U) << Refused();
        // Both cases run in one fixture. The popup has to be gone before the next case serves its
        // club and opens the dialogue again.
        parts->screens.transitions.CloseAllPopups();
        Settle();
    }
}

// Level 3 is the bar's maximum in the test above, so there is no next level to offer. The rest of
// the dialogue still loads, as the name and the absence of refusals show.
TEST_F(FacilityUpgradeDialogueTest, AtItsMaximumLevelTheUpgradeGroupIsHidden) {
    ServeMyClub({.training = 3});
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    EXPECT_FALSE(Shown(kDialog + "UpgradeContainer"));
    EXPECT_EQ(TextAt(kDialog + "NameText"), FacilityName(FacilityType::TRAINING));
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

TEST_F(FacilityUpgradeDialogueTest, AFailedLoadLeavesOnlyTheFacilityName) {
    // The caches outlive a single request, so a club kept there could answer in place of the 503
    // routed below and the load would not fail.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), Reply{.status = 503});
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    EXPECT_EQ(TextAt(kDialog + "NameText"), FacilityName(FacilityType::TRAINING));
    // These texts depend on the club or its upgrade and stay blank. The name needs only the
    // facility type from the context, which is why it is still drawn.
    for (const char* text : {"LevelText", "ValuesText", "DurationText", "UpgradeContainer/UpgradeButton/Label"}) {
        EXPECT_EQ(TextAt(kDialog + text), "") << text;
    }
    EXPECT_EQ(FindComponent<engine::Image>(kDialog + "FacilityImage")->SpriteName(), "");
    // The failed load has to reach the status policy exactly once, so the player isn't told twice
    // about the same failure.
    EXPECT_EQ(Refusals(), 1U) << Refused();
}

// Follows the button from the tap through the confirm prompt to the service call, first with a
// start the service accepts and then with one it answers with a 500. The update counter carries
// over between the halves, so it must still be 1 at the end.
TEST_F(FacilityUpgradeDialogueTest, AStartedUpgradeRedrawsTheDialogueAndTellsTheOtherScreens) {
    ServeMyClub({.training = 1});
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    parts->pointer.Tap(kDialog + "UpgradeContainer/UpgradeButton");
    Settle();
    ASSERT_EQ(Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(TopTitle(), GenericPopupDialogManager::UPGRADE_CONFIRM_TITLE);
    // The service starts it: the training is upgrading now.
    auto started = Club(me, {.training = 1}, [](ClubResponse& club) { Running(*club.TrainingFacility); });
    // The answer must be routed before the prompt is confirmed, because confirming sends the
    // request. It carries the club with its training already upgrading, from which the dialogue
    // draws the time left.
    service.Route(test_kit::player_data::START_FACILITY_UPGRADE_PATH, test_kit::player_data::Answer(std::vector{started}));
    Confirm();
    EXPECT_EQ(Calls(test_kit::player_data::START_FACILITY_UPGRADE_PATH), 1U);
    EXPECT_EQ(Stack().back(), "FACILITY_UPGRADE");
    EXPECT_EQ(facilityUpdates, 1);
    EXPECT_EQ(TextAt(kDialog + "DurationText"), Term(Dialogue::TIME_LEFT_TERM));

    // A refused start: the policy tells; no redraw, no update.
    service.Route(test_kit::player_data::START_FACILITY_UPGRADE_PATH, Reply{.status = 500});
    // The first half ended with a running upgrade. An idle training is served again so that the
    // button offers a start and not a finish.
    ServeMyClub({.training = 1});
    parts->screens.transitions.CloseAllPopups();
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    parts->pointer.Tap(kDialog + "UpgradeContainer/UpgradeButton");
    Settle();
    Confirm();
    EXPECT_EQ(facilityUpdates, 1);
    EXPECT_EQ(TextAt(kDialog + "DurationText"), Term(Dialogue::DURATION_TERM));
    EXPECT_EQ(Refusals(), 1U) << Refused();
}

// The step is the index of the running sub-upgrade and the finished list holds the steps done
// before it. Finishing arena step 0 leaves two of three open, so no reward appears. Step 2 after
// {0, 1} completes the arena and opens it. The training's single running step is rewarded straight
// away.
TEST_F(FacilityUpgradeDialogueTest, FinishingOpensTheRewardUnlessItIsANonLastArenaStep) {
    using RewardType = screens::rewards::RewardType;
    const struct {
        const char* name;
        FacilityType dialogue;
        FacilityType running;
        std::int32_t step;
        std::vector<std::int32_t> finished;
        bool reward;
        const char* sceneBelow;
    } cases[] = {
        {"this facility", FacilityType::TRAINING, FacilityType::TRAINING, 0, {}, true, "FACILITY_UPGRADE"},
        // Another facility upgrading: its screen, then its finish prompt.
        {"the arena's first of three steps", FacilityType::TRAINING, FacilityType::ARENA, 0, {}, false, "ARENA"},
        {"the arena's last step", FacilityType::TRAINING, FacilityType::ARENA, 2, {0, 1}, true, "ARENA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves a reward or another facility's scene on the stack. Going home
        // first lets each case check the scene below its prompt from the same start.
        parts->screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
        ServeMyClub({.arena = 1, .training = 1}, [&](ClubResponse& club) {
            // The arena and the training are reached through different members. Casting both to
            // the base reference gives the conditional operator one type, and the changes still
            // land in the club itself.
            FacilityResponse& facility = c.running == FacilityType::ARENA
                                             ? static_cast<FacilityResponse&>(*club.ArenaFacility)
                                             : static_cast<FacilityResponse&>(*club.TrainingFacility);
            test_kit::player_data::FinishSubUpgrades(facility, c.finished);
            Running(facility, c.step);
        });
        // Finishing is answered with a club that has nothing running any more.
        service.Route(test_kit::player_data::FINISH_FACILITY_UPGRADE_PATH + me,
                      test_kit::player_data::Answer(std::vector{Club(me, {.arena = 1, .training = 1})}));
        OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(c.dialogue));
        // The counter is never reset between cases, so the case compares against its value just
        // before the tap.
        const int updates = facilityUpdates;
        parts->pointer.Tap(kDialog + "UpgradeContainer/UpgradeButton");
        Settle();
        const std::vector<std::string> prompt = Stack();
        // Guards the index below: with a single entry, size() - 2 would wrap around as an unsigned
        // number and read outside the vector.
        ASSERT_GE(prompt.size(), 2U);
        EXPECT_EQ(prompt[prompt.size() - 2], c.sceneBelow);
        EXPECT_EQ(prompt.back(), "GENERIC_POPUP");
        EXPECT_EQ(TopTitle(), GenericPopupDialogManager::UPGRADE_FINISH_TITLE);
        Confirm();
        if (c.reward) {
            ASSERT_EQ(Stack().back(), "REWARD");
            const auto& context = parts->screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            RewardType reward{};
            FacilityType type{};
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), reward));
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Reward::FACILITY_TYPE(), type));
            EXPECT_EQ(reward, RewardType::FACILITY_UPGRADED);
            // The reward names the facility that was upgrading, not the one whose dialogue was
            // opened. In the arena's last step the dialogue was the training's and the reward is
            // the arena's.
            EXPECT_EQ(type, c.running);
        } else {
            EXPECT_EQ(Stack().back(), c.sceneBelow);
            // Without a reward the screen below stays on top and has to learn of the finished step
            // through an update. At least one is required, not an exact number.
            EXPECT_GT(facilityUpdates, updates);
        }
    }
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

TEST_F(FacilityUpgradeDialogueTest, ARunningUpgradeRedrawsTheDialogueAtItsEnd) {
    ServeMyClub({.training = 1}, [](ClubResponse& club) { Running(*club.TrainingFacility, 0, TimeSpan::FromMinutes(2)); });
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    ASSERT_EQ(TextAt(kDialog + "DurationText"), Term(Dialogue::TIME_LEFT_TERM));
    // A marker written straight into the label. A redraw replaces it with a term, so its survival
    // shows that no redraw took place.
    dialogue->upgradeDurationText->SetText("before the end");
    // The upgrade has 120 seconds to go. After 90 the marker must still be there; the later 31
    // bring the total to 121, just past the end.
    parts->engine.Frame(TimeSpan::FromSeconds(90));
    Settle();
    EXPECT_EQ(TextAt(kDialog + "DurationText"), "before the end");
    // What the service answers once the upgrade is over: a club still
    // upgrading after the end would have the dialogue redraw every frame.
    ServeClub(Club(me, {.training = 2}));
    parts->engine.Frame(TimeSpan::FromSeconds(31));
    Settle();
    EXPECT_NE(TextAt(kDialog + "DurationText"), "before the end");
}

TEST_F(FacilityUpgradeDialogueTest, AnUpgradeStillRunningAfterItsEndIsLookedAtAgainLaterNotEveryFrame) {
    // A service clock behind the device's: the upgrade's end has passed, the service still runs it.
    ServeMyClub({.training = 1}, [](ClubResponse& club) { Running(*club.TrainingFacility, 0, -TimeSpan::FromMinutes(1)); });
    OpenPopup(SceneType::FACILITY_UPGRADE, DialogueOf(FacilityType::TRAINING));
    ASSERT_EQ(TextAt(kDialog + "DurationText"), Term(Dialogue::TIME_LEFT_TERM));
    dialogue->upgradeDurationText->SetText("not redrawn");
    // Twenty frames of 100 milliseconds make 2 seconds. This has to stay shorter than the recheck
    // interval, or the marker would rightly be overwritten.
    for (int frame = 0; frame < 20; ++frame) {
        parts->engine.Frame(TimeSpan::FromMilliseconds(100));
        Settle();
    }
    EXPECT_EQ(TextAt(kDialog + "DurationText"), "not redrawn");

    ServeClub(Club(me, {.training = 2}));
    // One frame as long as the whole interval makes the recheck due. It then finds a level 2
    // training with nothing running, so the duration of the next upgrade replaces the time left.
    parts->engine.Frame(TimeSpan::FromSeconds(Dialogue::ENDED_UPGRADE_RECHECK_SECONDS));
    Settle();
    EXPECT_EQ(TextAt(kDialog + "DurationText"), Term(Dialogue::DURATION_TERM));
}

// ---------------------------------------------------------------------------

TEST_F(FacilityScreensTest, TheHeaderShowsTheFacilityReloadsOnUpdatesAndOpensItsDialogue) {
    // The header shows the level the club has, while the dialogue it opens shows the next one:
    // level 2 here becomes level 3 there.
    ServeMyClub({.training = 1});
    parts->screens.transitions.TransitionToScene(SceneType::TRAINING_FACILITY);
    Settle();
    EXPECT_EQ(TextAt(kHeader + "Name"), FacilityName(FacilityType::TRAINING));
    EXPECT_EQ(TextAt(kHeader + "Level"), LevelText(1));
    EXPECT_EQ(FindComponent<engine::Image>(kHeader + "Image")->SpriteName(), "training-1");
    EXPECT_EQ(TextAt(kHeader + "Upgrade/Button/Label"), Term(views::facilities::UpgradeButtonWithTimer::UPGRADE_TERM));

    ServeMyClub({.training = 2});
    // Serving another club changes nothing on screen by itself. The header loads again because of
    // this event.
    parts->events.OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(TextAt(kHeader + "Level"), LevelText(2));
    EXPECT_EQ(FindComponent<engine::Image>(kHeader + "Image")->SpriteName(), "training-2");

    parts->pointer.Tap(kHeader + "Upgrade/Button");
    Settle();
    ASSERT_EQ(Stack().back(), "FACILITY_UPGRADE");
    EXPECT_EQ(TextAt(kDialog + "NameText"), FacilityName(FacilityType::TRAINING));
    EXPECT_EQ(TextAt(kDialog + "LevelText"), LevelText(3));

    // Away from the screen, updates reload nothing: the header keeps a text of its own.
    parts->screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    // The header's objects can still be found after the scene was left, so a marker in the level
    // label tells whether the event below made it reload.
    FindComponent<engine::TextLabel>(kHeader + "Level")->SetText("away");
    parts->events.OnFacilityUpdated.Trigger();
    Settle();
    EXPECT_EQ(TextAt(kHeader + "Level"), "away");
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test

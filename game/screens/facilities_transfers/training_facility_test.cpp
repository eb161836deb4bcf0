// The training facility built by its scene builder over a local world:
// its main page, the state after a refresh, the action buttons over slot
// tables, the automatic team training, starting a training once at a time,
// the slot actions and the analytics of each kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/training_screens_fixture.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "testing/player_data/service_texts.h"
#include "testing/random/scripted_draws.h"
#include "platform/text/format.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/training/training_field_player.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::AssignedTrainingDataContainer;
using client_data::facilities::TrainingRequests;
using State = TrainingFacilityDataController::TrainingState;
using network::core::status::RequestStatus;


using TrainingFacilityTest = TrainingScreensTest;

// One visit serves the whole table: the first case opens the screen and the later ones reshape the
// world under it and refresh. A case therefore also checks that what the case before it showed is
// gone, such as the today log that the second case shows and the third must hide.
TEST_F(TrainingFacilityTest, TheMainPageShowsThePanelsTheRewardAndTheLog) {
    const struct {
        const char* name;
        TrainingShape shape;
        const char* teamUsage;
        bool extraReward;
        std::size_t today, earlier;
        // Compared as a whole vector, so the order team, academy, individual counts as much as the
        // content.
        std::vector<State> available;
    } cases[] = {
        {"nothing trained: every kind open, no log", {.level = 2}, "0/2", false, 0, 0,
         {State::TEAM, State::ACADEMY, State::INDIVIDUAL}},
        {"a team training today: the extra amount", {.level = 2, .team = 1}, "1/2", true, 1, 0,
         {State::TEAM, State::ACADEMY, State::INDIVIDUAL}},
        {"only an older training: the earlier group", {.level = 2, .older = 1}, "0/2", false, 0, 1,
         {State::TEAM, State::ACADEMY, State::INDIVIDUAL}},
        {"the previous cycle, then older ones", {.level = 2, .previous = 1, .older = 2}, "0/2", false, 0, 3,
         {State::TEAM, State::ACADEMY, State::INDIVIDUAL}},
        {"team and academy done", {.level = 1, .team = 2, .academy = 1}, "2/2", true, 3, 0, {State::INDIVIDUAL}},
    };
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes only the local world. A screen that is already open learns of it through the
        // refresh below.
        test_kit::local_service::ShapeTraining(world, c.shape);
        if (!opened) {
            OpenFacility();
            opened = true;
        } else {
            Screen().RefreshEverything();
            Settle();
        }
        EXPECT_EQ(TextAt(kMain + "TeamInfo/Usage"), c.teamUsage);
        EXPECT_FALSE(TextAt(kMain + "AcademyInfo/Usage").empty());
        EXPECT_FALSE(TextAt(kMain + "IndividualInfo/Usage").empty());
        // The extra amount is expected as soon as one team training was done today, and still with
        // "2/2" used. The expected number is asked from the same world rather than written here,
        // so the test holds for whatever amount the world is set up with.
        const std::int32_t gain = Preparation(c.extraReward ? &client_data::team::requests::TeamInfoRequests::RequestGetExtraTrainingPreparation
                                                            : &client_data::team::requests::TeamInfoRequests::RequestGetFreeTrainingPreparation);
        EXPECT_EQ(TextAt(kMain + "TeamReward"), "+" + std::to_string(gain) + "% " + LocalizationManager::Term("general/preparation"));
        // A group without rows has to be hidden as a whole. In the last case two team trainings
        // and one academy training make three rows for today.
        EXPECT_EQ(Shown(kMain + "TodayLog"), c.today > 0);
        EXPECT_EQ(Shown(kMain + "EarlierLog"), c.earlier > 0);
        if (c.today > 0) {
            EXPECT_EQ(ShownChildren(kMain + "TodayLog/Rows"), c.today);
        }
        if (c.earlier > 0) {
            // Both kinds of older training land in this one group: one of the previous cycle and
            // two older ones give three rows.
            EXPECT_EQ(ShownChildren(kMain + "EarlierLog/Rows"), c.earlier);
        }
        EXPECT_EQ(Screen().AvailableTrainings(), c.available);
        // With the main page in front no kind is selected, and the refresh must not select one.
        EXPECT_EQ(Screen().CurrentTrainingState(), State::DEFAULT);
    }
    // Counted over the whole table, so a single refused request in one of the cases fails the test
    // here.
    EXPECT_EQ(Refusals(), 0u);
}

// The screen first shows good data, then one of its requests starts to fail. The old texts must
// stay instead of being emptied or half replaced.
TEST_F(TrainingFacilityTest, AFailedRefreshShowsThePolicysPopupAndKeepsWhatWasShown) {
    test_kit::local_service::ShapeTraining(world, {.level = 2, .team = 1});
    OpenFacility();
    ASSERT_EQ(TextAt(kMain + "TeamInfo/Usage"), "1/2");
    // Answers the account's own club request with a 500. It is put in place after the screen has
    // opened, so the first load still succeeds.
    world.Service().Replace("GET", test_kit::player_data::GetClubPath({world.Account()}),
                            [](const tools::local_service::Request&) {
                                return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                            });
    // Drops the club data held by the client, so that the refresh has to go to the service and
    // meet the 500 rather than be content with the cached club.
    client_data::club::ClubManager::MyClub()->ClearCache();
    Screen().RefreshEverything();
    Settle();
    EXPECT_GE(Refusals(), 1u);
    EXPECT_EQ(TextAt(kMain + "TeamInfo/Usage"), "1/2");
    EXPECT_TRUE(Shown(kMain + "TodayLog"));
}

// Opens the screen with the auto start flag in its context. With one team training done, level 1
// leaves one slot open and level 3 leaves two, and only the latter may start a training by itself.
TEST_F(TrainingFacilityTest, TheAutomaticTeamTrainingRunsOncePerVisitWithTwoOrMoreOpenSlots) {
    const struct {
        const char* name;
        TrainingShape shape;
        State state;
        std::size_t performed;
        bool autoTrained;
    } cases[] = {
        {"no open team slot: nothing, not even marked", {.level = 1, .team = 2}, State::DEFAULT, 0, false},
        {"one open slot: the team view, no start", {.level = 1, .team = 1}, State::TEAM, 0, true},
        {"two open slots: the view and one start", {.level = 3, .team = 1}, State::TEAM, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, c.shape);
        // The call counter runs on through the whole table, so a case looks at the difference from
        // here.
        const std::size_t before = trainings.Calls();
        OpenFacility(Context(DataContextIdentifiers::Training::AUTO_START_TEAM_TRAINING(), true));
        // Only a case that started a training has a run to wait for.
        if (c.performed != 0) FinishRun();
        EXPECT_EQ(Screen().CurrentTrainingState(), c.state);
        EXPECT_EQ(trainings.Calls() - before, c.performed);
        // The mark says that the visit's automatic step has been dealt with, not that a training
        // ran: with one open slot it is set although nothing was performed.
        EXPECT_EQ(Screen().HasAutoTrained(), c.autoTrained);
        // A refresh later in the visit starts nothing more.
        Screen().RefreshEverything();
        Settle();
        // In the last case this is what the mark is for: the context still asks for the automatic
        // start while the screen refreshes, yet the count stays at one.
        EXPECT_EQ(trainings.Calls() - before, c.performed);
        // Closing clears the mark, which the next case depends on, since it opens the same
        // facility again and expects its own automatic step.
        screens.transitions.ClosePopup();
        Settle();
        EXPECT_FALSE(Screen().HasAutoTrained()) << "leaving ends the visit";
    }
}

// The page number in the context selects the view: 1 is the team, 2 the academy and 3 the
// individual training. The same number must bring that view back once the training has ended and
// the screen has refreshed.
TEST_F(TrainingFacilityTest, EachKindPerformsOnceLogsItsEventsAndReopensTheAskedPage) {
    const struct {
        const char* name;
        int page;
        TrainingShape shape;
        State state;
        std::vector<std::string> events;
        std::string count;
    } cases[] = {
        {"the first team training", 1, {.level = 2}, State::TEAM, {"training_teamTraining"}, "1"},
        {"a second team training is an extra one", 1, {.level = 2, .team = 1}, State::TEAM,
         {"training_teamTrainingExtra", "training_teamTraining"}, "2"},
        {"the academy page again after the training", 2, {.level = 2, .academyPlayers = 4}, State::ACADEMY, {"training_academyTraining"}, "1"},
        {"an individual training: one event per developed player", 3, {.level = 2}, State::INDIVIDUAL,
         {"training_individualTraining"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, c.shape, {{.id = "card-1"}, {.id = "card-2"}});
        // An individual training needs a card in a slot before it can start. It is assigned before
        // opening, so the screen finds it on its first load.
        if (c.state == State::INDIVIDUAL) AssignOne();
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), c.page));
        ASSERT_EQ(Screen().CurrentTrainingState(), c.state);
        const std::size_t before = trainings.Calls();
        // The event list also keeps what earlier cases and the opening logged. Reading from this
        // index on leaves just the events of this start.
        const std::size_t logged = analytics.Events().size();
        // A second start while the first one's requests run.
        Screen().StartTrainingButtonClicked();
        // Comes directly after the first call, with no frame in between, so the guard against a
        // second start must already be set when the first call returns.
        Screen().StartTrainingButtonClicked();
        FinishRun();
        EXPECT_EQ(trainings.Calls() - before, 1u);
        EXPECT_EQ(Screen().CurrentTrainingState(), c.state) << "the asked page after the refresh";
        std::vector<std::string> names;
        for (std::size_t i = logged; i < analytics.Events().size(); ++i) names.push_back(analytics.Events()[i].name);
        // The order is part of the check: an extra team training logs its own event first and the
        // general one after it.
        EXPECT_EQ(names, c.events);
        ASSERT_FALSE(names.empty());
        // Taken from the last event, which for an extra training is the general one. Its count
        // includes the training just performed: one done before plus this one gives "2".
        const auto& parameters = analytics.Events().back().parameters;
        ASSERT_FALSE(parameters.empty());
        EXPECT_EQ(parameters[0], (std::pair<std::string, std::string>{"numOfTimes", c.count}));
        if (c.state == State::INDIVIDUAL) {
            // Asserted before the indexed reads below, which need all three entries. The position
            // is checked by its key alone, because its value depends on the player who was
            // developed.
            ASSERT_EQ(parameters.size(), 3u);
            EXPECT_EQ(parameters[1].first, "playerPosition");
            EXPECT_EQ(parameters[2], (std::pair<std::string, std::string>{"playerStatus", "active"}));
        }
        screens.transitions.ClosePopup();
        Settle();
    }
    EXPECT_EQ(Refusals(), 0u);
}

// The same rule of one start at a time, here through the pointer and the real button, so the
// button's own handling of taps is covered too.
TEST_F(TrainingFacilityTest, ADoubleTapOnStartPerformsOneTraining) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    // Without this check a hidden button would make the taps miss and the failure would show up
    // only in the call count.
    ASSERT_TRUE(Shown(kField + "StartButton"));
    pointer.Tap(kField + "StartButton");
    pointer.Tap(kField + "StartButton");
    FinishRun();
    EXPECT_EQ(trainings.Calls(), 1u);
    EXPECT_EQ(TextAt(kMain + "TeamInfo/Usage"), "1/2");
    // Once it has ended, the paid one may start.
    Screen().StartTrainingButtonClicked();
    FinishRun();
    EXPECT_EQ(trainings.Calls(), 2u);
}

// The next step is looked for only in the direction team, academy, individual. In the third case
// team slots are open as well, yet the button leads on to the individual training; in the last two
// an open team slot does not keep the screen from offering to leave.
TEST_F(TrainingFacilityTest, TheActionButtonsFollowTheSlotsAndNeverGoBack) {
    const std::string individualNext = LocalizationManager::Term("facilities/training/continue_to_individual");
    const std::string academyShort = LocalizationManager::Term("facilities/training/academy_training");
    const struct {
        const char* name;
        int page;
        TrainingShape shape;
        std::string buttons;  // S(tart) C(ontinue) N(ext) S(mall next) L(eave), '-' hidden
        std::string label;    // of the next button shown, if any
    } cases[] = {
        {"the free team training", 1, {.level = 2}, "S----", ""},
        {"the paid team training with the academy next", 1, {.level = 2, .team = 1}, "-C-S-", academyShort},
        {"academy done, individual open: continue to it", 2, {.level = 1, .academy = 1, .academyPlayers = 1}, "--N--",
         individualNext},
        {"academy and individual done: leave", 2, {.level = 1, .academy = 1, .individual = 3, .academyPlayers = 1}, "----L",
         ""},
        {"individual done, team open: no way back", 3, {.level = 1, .individual = 3}, "----L", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, c.shape);
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), c.page));
        // One letter per button in a fixed place, so the whole set is compared at once. "-C-S-"
        // means that the continue and the small next button are shown and the other three are
        // hidden, which also catches a button too many.
        EXPECT_EQ(Buttons(), c.buttons);
        // The third place of the string belongs to the large next button and the fourth to the
        // small one. The label is read only from the button that is shown.
        if (c.buttons[2] == 'N') {
            EXPECT_EQ(TextAt(kField + "NextButton/Label"), c.label);
        }
        if (c.buttons[3] == 'S') {
            EXPECT_EQ(TextAt(kField + "SmallNextButton/Label"), c.label);
        }
        State next = State::DEFAULT;
        if (c.page == 3) {
            // Asks the search itself as well as the buttons: from the individual page, the last in
            // the order, there is no next training even with team slots open. Only the result is
            // checked, not what is left in the argument.
            EXPECT_FALSE(Screen().TryGetNextAvailbleTraining(next));
        }
        screens.transitions.ClosePopup();
        Settle();
    }
}

// Follows one assigned training through a visit: clearing a different, empty slot must leave it
// alone, while leaving the facility takes it away.
TEST_F(TrainingFacilityTest, SlotActionsAndLeavingWithAssignedTrainings) {
    test_kit::local_service::ShapeTraining(world, {.level = 2}, {{.id = "card-1"}});
    AssignOne();
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
    ASSERT_EQ(AssignedCount(), 1u);
    EXPECT_EQ(TextAt(kMain + "IndividualInfo/Usage"), "1/3");

    // A slot without a card: nothing is removed, nothing asked.
    const auto [status, slots] = world.Answer<RequestStatus, TrainingRequests::Slots>([](auto callback) {
        TrainingRequests::RequestGetTrainingSlots(::Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER, callback);
    });
    ASSERT_GE(slots.size(), 2u);
    // One training was assigned, so the second slot has to be empty. The part below would prove
    // nothing if it held a card, hence the assertion before going on.
    ASSERT_TRUE(slots[1].Card().GUID().empty());
    // Remembered to show that clearing an empty slot ends without bringing the policy in, for
    // instance to ask for a confirmation.
    const std::size_t calls = policy.Calls().size();
    Screen().ClearAssignedSlot(slots[1]);
    Settle();
    EXPECT_EQ(AssignedCount(), 1u);
    EXPECT_EQ(policy.Calls().size(), calls);

    // Leaving discards what was assigned.
    screens.transitions.ClosePopup();
    Settle();
    EXPECT_EQ(AssignedCount(), 0u);
    EXPECT_EQ(Screen().CurrentTrainingState(), State::DEFAULT);
    // Opened without a page in the context, after a visit that had asked for page 3. Neither the
    // page nor the state of that visit may carry over.
    OpenFacility();
    EXPECT_EQ(Screen().mainPageRoot->CurrentPage(), 0) << "the next visit starts on the main page";
}

TEST_F(TrainingFacilityTest, RemovingAnAssignedSlotRefreshesTheIndividualView) {
    test_kit::local_service::ShapeTraining(world, {.level = 2}, {{.id = "card-1"}});
    AssignOne();
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
    // The pointer is kept and read again after the slot is cleared. The refresh is thus expected
    // to change the state of this button, not to replace its object.
    auto* start = test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(), kField + "StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Object().GetComponent<engine::Button>()->IsInteractable()) << "an assigned training to start";
    const auto [status, slots] = world.Answer<RequestStatus, TrainingRequests::Slots>([](auto callback) {
        TrainingRequests::RequestGetTrainingSlots(::Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER, callback);
    });
    ASSERT_FALSE(slots.empty());
    // The first slot is the one that holds the assigned card, unlike the empty slot of the test
    // before.
    Screen().ClearAssignedSlot(slots[0]);
    Settle();
    EXPECT_EQ(AssignedCount(), 0u);
    EXPECT_EQ(TextAt(kMain + "IndividualInfo/Usage"), "0/3");
    // With nothing assigned there is nothing to start. The button stays part of the view but no
    // longer reacts, and the last check makes sure that the refresh did not drop back to the main
    // page.
    EXPECT_FALSE(start->Object().GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(Screen().CurrentTrainingState(), State::INDIVIDUAL);
}


// ---- the run of a performed training ----

TEST_F(TrainingFacilityTest, ATeamTrainingRunOpensThePopupFillsTheBarCountsThePreparationAndRebuildsTheView) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    // Read before the start, as the training raises the stored value. The difference to the value
    // read at the end gives the increase that the screen has to show.
    const std::int32_t before = Preparation(&client_data::team::requests::TeamInfoRequests::RequestGetPreparation);
    Screen().StartTrainingButtonClicked();
    Settle();
    // Settling lets the start's requests finish but does not play the run to its end, so the
    // training is still going on here.
    ASSERT_TRUE(Screen().CurrentlyTraining());
    EXPECT_EQ(Buttons(), "-----") << "no action while it runs";
    EXPECT_TRUE(Shown(kField + "ProgressBar"));
    const std::string barText = kField + "Info/PreparationVisuals/Preparation/Value";
    std::size_t popups = 0;
    bool popupShown = false;
    float progress = 0.0F;
    std::vector<std::string> counted;
    // Goes on until the training has ended and the bar is hidden too, since the two need not
    // happen in the same frame. The limit of 3000 frames turns a run that hangs into a failure at
    // the assertion after the loop.
    for (int frame = 0; frame < 3000 && (Screen().CurrentlyTraining() || Shown(kField + "ProgressBar")); ++frame) {
        world.Settle([this] { engine.Frame(); });
        engine.Frame();
        const bool shown = Shown("REWARD:Root");
        // Counts the change from hidden to shown, not the frames: a popup that stays up for 50
        // frames adds one, and one that closes and opens again adds two.
        popups += shown && !popupShown ? 1 : 0;
        popupShown = shown;
        EXPECT_GE(Screen().TrainingProgress(), progress) << "the bar only fills";
        progress = Screen().TrainingProgress();
        // The number is followed only while the increase is shown, which leaves out the value from
        // before the count. A text is stored when it differs from the last one, so frames that
        // change nothing add no entry.
        if (Shown(kField + "Info/PreparationIncrease") &&
            (counted.empty() || counted.back() != TextAt(barText))) {
            counted.push_back(TextAt(barText));
        }
    }
    ASSERT_FALSE(Screen().CurrentlyTraining());
    Settle();
    const std::int32_t after = Preparation(&client_data::team::requests::TeamInfoRequests::RequestGetPreparation);
    EXPECT_EQ(popups, 1u) << "one popup per developed player";
    // Holds the value of the loop's last frame, so the bar must have become full and must not have
    // been set back by the time it is hidden.
    EXPECT_GE(progress, 1.0F);
    EXPECT_EQ(TextAt(kField + "Info/PreparationIncrease"), "+" + std::to_string(after - before) + "%");
    ASSERT_FALSE(counted.empty());
    // The first text recorded must still be the old value and the last one the new value: a count
    // that skips its start or stops short of the end fails here.
    EXPECT_EQ(counted.front(), platform::text::Format(toolkit::progress::PreparationBar::TEXT_FORMAT, before));
    EXPECT_EQ(counted.back(), platform::text::Format(toolkit::progress::PreparationBar::TEXT_FORMAT, after));
    EXPECT_EQ(Screen().CurrentTrainingState(), State::TEAM);
    // The free training is used up by now, so the rebuilt view has to offer the paid one, which is
    // the continue button's place.
    EXPECT_TRUE(Shown(kField + "ContinueButton")) << "the team view rebuilt for the paid training";
    EXPECT_EQ(TextAt(kMain + "TeamInfo/Usage"), "1/2");
    EXPECT_EQ(Refusals(), 0u);
}

// Runs only the end of a training with fixed numbers, 40 to 55, without performing one. That makes
// the expected increase of 15 and both ends of the count independent of the world.
TEST_F(TrainingFacilityTest, TheEndOfATeamTrainingCountsThePreparationInWholeSteps) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    const std::string barText = kField + "Info/PreparationVisuals/Preparation/Value";
    Screen().StartRoutine(Screen().FinishTraining(40, 55));
    // Read before a single frame has passed: the routine has to set up the panel in its first
    // step, up to where it first waits.
    EXPECT_EQ(TextAt(kField + "Info/PreparationIncrease"), "+15%");
    EXPECT_TRUE(Shown(kField + "Info/PreparationHeader"));
    EXPECT_FALSE(Shown(kField + "Info/Description"));
    std::vector<int> shown;
    // The conversion reads the leading digits and stops at whatever follows them, so a sign after
    // the number does no harm. Repeated values are left out, which keeps the list free of equal
    // neighbours.
    const auto read = [&] {
        const int value = std::stoi(TextAt(barText));
        if (shown.empty() || shown.back() != value) shown.push_back(value);
    };
    // Taken before the first frame, otherwise the starting value 40 could already be gone.
    read();
    for (int frame = 0; frame < 600 && shown.back() != 55; ++frame) {
        // The end's refresh leaves the asked page alone: nothing rebuilds the view mid-count.
        world.Settle([this] { engine.Frame(); });
        engine.Frame();
        read();
        // Checked in every frame of the count, because a rebuilt view that lasts for one frame
        // would be missed by a check at the end.
        ASSERT_TRUE(Shown(kField + "Info/PreparationVisuals"));
        ASSERT_FALSE(Shown(kField + "Info/Description"));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 40);
    EXPECT_EQ(shown.back(), 55);
    EXPECT_GT(shown.size(), 2u) << "counted up, not jumped";
    // Together with the first and last value this allows no step back and no overshoot: the values
    // rise strictly from 40 and stop at 55.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    Settle();
}

// Hides the screen in the middle of a run. Both the training and the exercise on the field must
// stop with it, as later steps would work on a screen that is no longer shown.
TEST_F(TrainingFacilityTest, HidingTheScreenStopsTheRunAndTheField) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    Screen().StartTrainingButtonClicked();
    Settle();
    ASSERT_TRUE(Screen().CurrentlyTraining());
    // Makes sure that there is something to stop. Without the two assertions the checks after
    // closing would also pass if nothing had ever started.
    ASSERT_TRUE(Screen().AnimationRunning());
    screens.transitions.ClosePopup(SceneType::TRAINING_FACILITY);
    Settle();
    EXPECT_FALSE(Screen().CurrentlyTraining());
    EXPECT_FALSE(Screen().AnimationRunning());
    // Plays enough frames for a leftover routine to show itself, and looks for the reward popup in
    // each of them.
    for (int frame = 0; frame < 300; ++frame) {
        world.Settle([this] { engine.Frame(); });
        engine.Frame();
        ASSERT_FALSE(Shown("REWARD:Root")) << "no popup after the screen was hidden";
    }
}

TEST_F(TrainingFacilityTest, APassingExerciseSplitsTheMarkersAndPassesFromTheRightFirst) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    const auto [playersStatus, players] = world.Answer<RequestStatus, std::vector<client_data::player::containers::PlayerDataContainer>>(
        [](auto callback) { client_data::player::requests::PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
    ASSERT_GE(players.size(), 5u);
    const std::vector<client_data::player::containers::PlayerDataContainer> five(players.begin(), players.begin() + 5);
    test_kit::random::ScriptedDraws draws;
    // Fixes the random draws at 0.5 before the markers are set up, so that the positions can be
    // compared exactly, to 1e-5.
    draws.RepeatedSamples(100, 0.5);
    Screen().SetupAnimatedPlayers(five, {}, {});
    ASSERT_EQ(Screen().CurrentTrainingFieldPlayers().size(), 5u);
    // Outside a training the exercise places the queues and stops.
    Screen().RunAnimation(&Facility::PassingExercise);
    // Reads the markers anew from the screen on each call, by their index in the order of setup.
    const auto at = [this](std::size_t i) { return Screen().CurrentTrainingFieldPlayers()[i]->LayoutRect()->AnchorMin(); };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Markers are dealt out in turn: even indices to the left queue at 0.25, odd ones to the
        // right queue at 0.75. Both begin at height 0.75; the left grows downwards and the right
        // upwards. Index 4 is third on the left, at 0.75 - 2 * 0.0375 = 0.675, and index 3 is
        // second on the right, at 0.7875.
        const float across = i % 2 == 0 ? 0.25F : 0.75F;
        const float up = i % 2 == 0 ? 0.75F - 0.0375F * static_cast<float>(i / 2) : 0.75F + 0.0375F * static_cast<float>(i / 2);
        EXPECT_NEAR(at(i).x, across, 1e-5F);
        EXPECT_NEAR(at(i).y, up, 1e-5F);
    }
    const auto& ball = *Screen().trainingFieldBall;
    EXPECT_NEAR(ball.TargetPosition.x, 0.25F, 1e-5F) << "the ball starts with the first of the left queue";
    // The first pass: the right queue's first runs to the end of the left queue.
    TrainingFacilityDataController::Markers left{Screen().CurrentTrainingFieldPlayers()[0], Screen().CurrentTrainingFieldPlayers()[2],
                                                 Screen().CurrentTrainingFieldPlayers()[4]};
    TrainingFacilityDataController::Markers right{Screen().CurrentTrainingFieldPlayers()[1], Screen().CurrentTrainingFieldPlayers()[3]};
    // Both queues are changed by the call: the first marker of the right one is taken out and put
    // at the end of the left one, so three and two become four and one.
    Screen().PassTheBall(right, left, {0.0F, -0.0375F}, {-0.025F, 0.0F});
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 1u);
    // The newcomer's target is the fourth place of the left queue, 0.75 - 3 * 0.0375 = 0.6375.
    // Targets are compared because no frame has passed in which the markers could have moved
    // there.
    EXPECT_NEAR(left.back()->TargetPosition.y, 0.75F - 0.0375F * 3, 1e-5F);
    // The marker that was second on the right, at 0.7875, now heads for the front place at 0.75.
    EXPECT_NEAR(right.front()->TargetPosition.y, 0.75F, 1e-5F) << "the queue moved up";
    // The ball aims beside the left queue, at 0.275. The distance is that of the last argument,
    // with the opposite sign.
    EXPECT_NEAR(ball.TargetPosition.x, 0.25F + 0.025F, 1e-5F);
}

// Puts the tutorial straight on one step per case and looks at what the screen points at. The exit
// step is the counterpart: its loop is active, but outside a training it must highlight nothing.
TEST_F(TrainingFacilityTest, TheTutorialHighlightsTheTeamPanelThenTheStartButtonAndNotTheExitOutsideATraining) {
    namespace tutorial = guided_content::tutorial;
    using tutorial::TutorialLoopType;
    using Steps = framework::core::identifiers::TutorialStateIdentifiers;
    auto& tutorials = *managers.AddComponent<tutorial::TutorialManager>();
    auto& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<tutorial::Highlighter>();
    const struct {
        const char* name;
        TutorialLoopType loop;
        const framework::core::identifiers::UniqueIdentifier<>& step;
        // Tapped before the refresh's highlight is looked at; none when empty.
        std::string tap;
        // The highlighted object; none when empty.
        std::string target;
        // Null in the case without a target, which is fine because the text is looked up only
        // where a target is given.
        const char* tooltip;
    } cases[] = {
        {"the daily free training: the team panel", TutorialLoopType::PERFORM_TEAM_TRAINING,
         Steps::PerformTeamTraining::Optional::TEAM_TRAINING(), "", kMain + "TeamInfo",
         Facility::TEAM_TRAINING_TUTORIAL_TERM},
        {"starting it: the team view's start button once it is open", TutorialLoopType::PERFORM_TEAM_TRAINING,
         Steps::PerformTeamTraining::PERFORM_TRAINING(), kMain + "TeamInfo/Button", kField + "StartButton",
         Facility::START_TRAINING_TUTORIAL_TERM},
        {"leaving: only while a training runs", TutorialLoopType::START_QUALIFICATION_MATCH,
         Steps::StartQualificationMatch::Optional::EXIT_TRAINING(), kMain + "TeamInfo/Button", "", nullptr},
    };
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        highlighter.CloseAndResetCallbacks();
        // Switches off the loops of all cases before one is forced on, so the step of the case
        // before can't be the one that answers.
        for (const auto& other : cases) tutorials.SetupState(other.loop, tutorial::TutorialLoopState::INACTIVE, false, 0);
        tutorials.SetupState(c.loop, tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(c.loop, loop));
        loop->Activate();
        // Jumps directly to the step under test instead of playing through those before it.
        loop->SubStateIndex = loop->GetIndexOfSubState(c.step);
        OpenFacility();
        Screen().TriggerTutorialStateRefresh();
        engine.RunFrames(1);
        if (!c.tap.empty()) {
            EXPECT_FALSE(highlighter.IsHighlighting()) << "nothing to point at on the main page";
            pointer.Tap(c.tap);
            Settle();
            ASSERT_EQ(Screen().CurrentTrainingState(), State::TEAM);
            // The pages slide into place after the tap. The highlight and its position are looked
            // at only once the slide is over and two more frames have run.
            ASSERT_TRUE(engine.RunUntil([this] { return !Screen().mainPageRoot->IsSliding(); }));
            engine.RunFrames(2);
        }
        ASSERT_EQ(highlighter.IsHighlighting(), !c.target.empty());
        if (!c.target.empty()) {
            EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Text"), LocalizationManager::Term(c.tooltip));
            // The cut-out's frame lies around the target.
            const auto edge = [this](const char* name) {
                return test_kit::engine::FindComponent<engine::LayoutRect>(
                           engine.Engine(), std::string("Highlighter/Overlay/Frame/") + name)
                    ->WorldRect();
            };
            const auto* target = test_kit::engine::FindComponent<engine::LayoutRect>(engine.Engine(), c.target);
            ASSERT_NE(target, nullptr);
            // The centre between the outer edges of the four frame parts. With a left edge at 100
            // and a right end at 300 it is 200, which must match the target's centre to within one
            // unit.
            const engine::Vector2 around{(edge("Left").x + edge("Right").XMax()) / 2,
                                         (edge("Bottom").y + edge("Top").YMax()) / 2};
            const engine::Vector2 centre = target->WorldRect().Center();
            EXPECT_NEAR(around.x, centre.x, 1.0F);
            EXPECT_NEAR(around.y, centre.y, 1.0F);
        }
        // Tapping the team panel's button opens the view and nothing more; a training is started
        // from that view.
        EXPECT_EQ(trainings.Calls(), 0u);
        highlighter.CloseAndResetCallbacks();
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// The other half of the exit step: the same loop and step that highlight nothing before a training
// must point at the way out once one is running.
TEST_F(TrainingFacilityTest, DuringATrainingTheTutorialPointsAtTheWayOut) {
    namespace tutorial = guided_content::tutorial;
    using Steps = framework::core::identifiers::TutorialStateIdentifiers;
    auto& tutorials = *managers.AddComponent<tutorial::TutorialManager>();
    auto& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<tutorial::Highlighter>();
    tutorials.SetupState(tutorial::TutorialLoopType::START_QUALIFICATION_MATCH, tutorial::TutorialLoopState::FORCED_ACTIVE,
                         false, 0);
    tutorial::TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(tutorial::TutorialLoopType::START_QUALIFICATION_MATCH, loop));
    loop->Activate();
    loop->SubStateIndex = loop->GetIndexOfSubState(Steps::StartQualificationMatch::Optional::EXIT_TRAINING());
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility();
    pointer.Tap(kMain + "TeamInfo/Button");
    Settle();
    ASSERT_TRUE(engine.RunUntil([this] { return !Screen().mainPageRoot->IsSliding(); }));
    engine.RunFrames(2);
    // Checked in the team view after the slide, so the highlight found later can only come from
    // the start of the training.
    ASSERT_FALSE(highlighter.IsHighlighting()) << "no way out to point at before a training";
    Screen().StartTrainingButtonClicked();
    Settle();
    ASSERT_TRUE(Screen().CurrentlyTraining());
    // The highlight may take some frames to appear after the start, so the test waits for it
    // instead of expecting it at once.
    ASSERT_TRUE(engine.RunUntil([&] { return highlighter.IsHighlighting(); }));
    EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Text"), LocalizationManager::Term(Facility::EXIT_TRAINING_TUTORIAL_TERM));
    highlighter.CloseAndResetCallbacks();
    // The training is still running here; closing the popups ends the visit in the middle of the
    // run.
    screens.transitions.CloseAllPopups();
    Settle();
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test

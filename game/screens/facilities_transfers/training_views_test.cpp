// The training facility's three views over a local world: the team view's
// texts and buttons per slot table, the academy's popup without academy
// players and its markers, the individual slots, the paid continue; and the
// pace of a training's run: popups closed early, the tutorial's popup
// count, a failed preparation read.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/widgets/animator.h"
#include "game/screens/facilities_transfers/training_screens_fixture.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/training/training_facility_views.h"
#include "game/views/training/training_field_player.h"
#include "testing/player_data/service_texts.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::TrainingRequests;
using State = TrainingFacilityDataController::TrainingState;
using Players = std::vector<client_data::player::containers::PlayerDataContainer>;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;

// Adds reads of slots, squad and markers to the fixture, and ways to advance time that stop at a
// condition, for tests that look into the middle of a run.
class TrainingViewsTest : public TrainingScreensTest {
public:
    // Asks through the client's own request, so expectations compare the screen with what the
    // client was told and not with fixed numbers.
    TrainingRequests::Slots Slots(Target target) {
        const auto [status, slots] = world.Answer<RequestStatus, TrainingRequests::Slots>(
            [target](auto callback) { TrainingRequests::RequestGetTrainingSlots(target, callback); });
        EXPECT_TRUE(status.IsSuccess());
        return slots;
    }
    Players Squad() {
        const auto [status, players] = world.Answer<RequestStatus, Players>(
            [](auto callback) { client_data::player::requests::PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return players;
    }
    // Hidden children are skipped, since a list may keep more objects than it shows. The order of
    // the children is kept, so index 0 is the first slot shown. An absent list gives an empty
    // vector.
    std::vector<views::training::IndividualTrainingPlayerSlot*> SlotViews() {
        std::vector<views::training::IndividualTrainingPlayerSlot*> views;
        if (engine::SceneObject* list = Find(kField + "IndividualSlots/Slots")) {
            for (engine::SceneObject* child : list->Children()) {
                if (!child->IsActiveSelf()) continue;
                if (auto* view = child->GetComponent<views::training::IndividualTrainingPlayerSlot>()) views.push_back(view);
            }
        }
        return views;
    }
    // Reads the button's own Active state, which is a different matter from being shown: a visible
    // start button may still refuse presses. A button that is not found counts as disabled.
    bool StartEnabled() {
        auto* start = test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(),
                                                                                                      kField + "StartButton");
        return start != nullptr && start->Active();
    }
    // Every marker stands in a passing queue (0.25 or 0.75 across).
    bool Passing() {
        const auto& markers = Screen().CurrentTrainingFieldPlayers();
        // The empty check comes first because all_of is true for an empty range, and a field
        // without markers must not count as passing. Targets are compared rather than current
        // positions, so markers still on their way to a queue already count.
        return !markers.empty() && std::all_of(markers.begin(), markers.end(), [](const auto& marker) {
            const float x = marker->TargetPosition.x;
            return std::abs(x - 0.25F) < 1e-5F || std::abs(x - 0.75F) < 1e-5F;
        });
    }
    // One frame of the world and the engine.
    void Step() {
        // The settle may end after any number of frames, so the extra frame guarantees that time
        // moves on even when no answer is pending.
        world.Settle([this] { engine.Frame(); });
        engine.Frame();
    }
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated again for the result and therefore has to give the same answer twice in a row.
    bool RunUntil(const std::function<bool()>& condition, int frames = 3000) {
        for (int frame = 0; frame < frames && !condition(); ++frame) Step();
        return condition();
    }
    // Seconds on the engine's clock, which is the one to compare with the screen's durations; the
    // world's clock has an offset of its own.
    double Now() { return engine.Loop().TimeSinceStart().TotalSeconds(); }
    // The time of the very frame the condition first holds: a step's settle
    // runs several frames, more while answers are on their way over loopback,
    // so a time noted after the step trails the screen's own.
    std::optional<double> FrameWhen(const std::function<bool()>& condition, int steps = 3000) {
        std::optional<double> at;
        // Passed to the settle as its pump, so the condition is tested after every single engine
        // frame. Once a time is noted the condition is not asked again, and later frames of the
        // same settle leave the time alone.
        const auto frame = [&] {
            engine.Frame();
            if (!at && condition()) at = Now();
        };
        // A condition that holds at the call gives the present time without running a frame. If it
        // does not come true within the given steps, the result is empty.
        if (condition()) at = Now();
        for (int i = 0; i < steps && !at; ++i) {
            world.Settle(frame);
            frame();
        }
        return at;
    }
    client_data::facilities::TeamDevelopmentDataContainer LatestTraining() {
        const auto [status, latest] = world.Answer<RequestStatus, client_data::facilities::TeamDevelopmentDataContainer>(
            [](auto callback) { TrainingRequests::RequestGetLatestPerformedTraining(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return latest;
    }
    // The team document (squad, preparation) answers 500 from now on.
    void FailTeamReads() {
        world.Service().Replace("GET", test_kit::player_data::GetTeamPath({world.Account()}),
                                [](const tools::local_service::Request&) {
                                    return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                                });
    }
};

// ---- the team view ----

TEST_F(TrainingViewsTest, TheTeamViewFollowsItsSlots) {
    const std::string skill = LocalizationManager::Term("team/player/development/skill_increase");
    // The amount of used team trainings decides the row: with level 2 none used leaves the free
    // one, one used leaves a paid one with doubled skill gain, and level 1 with two used leaves
    // nothing but the way on.
    const struct {
        const char* name;
        TrainingShape shape;
        std::string buttons;
        const char* description;  // none: the panel's texts are not asserted
        std::string firstBenefit;
    } cases[] = {
        {"the free training of the cycle", {.level = 2}, "S----", Facility::TEAM_FREE_TERM, "+ " + skill},
        {"a paid extra training", {.level = 2, .team = 1}, "-C-S-", Facility::TEAM_EXTRA_TERM, "+ " + skill + " x2"},
        {"every slot taken", {.level = 1, .team = 2}, "--N--", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, c.shape);
        // Page 1 is the team view. The screen goes there by itself while it opens, so no tap on
        // the main page is needed.
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
        ASSERT_EQ(Screen().CurrentTrainingState(), State::TEAM);
        EXPECT_EQ(Buttons(), c.buttons);
        const Players squad = Squad();
        // Squad members without a formation slot get no marker, so the expected count comes from
        // the squad and not from its size.
        const auto onField = std::count_if(squad.begin(), squad.end(), [](const auto& player) {
            return player.TeamFormationSlot() != ::Enum::Services::Player::FormationSlot::NONE;
        });
        EXPECT_EQ(Screen().CurrentTrainingFieldPlayers().size(), static_cast<std::size_t>(onField)) << "the line-up and the bench";
        EXPECT_TRUE(Screen().AnimationRunning());
        if (c.description != nullptr) {
            EXPECT_TRUE(Shown(kField + "Info"));
            EXPECT_EQ(TextAt(kField + "Info/Description"), LocalizationManager::Term(c.description));
            EXPECT_EQ(TextAt(kField + "Info/FirstBenefit"), c.firstBenefit);
            EXPECT_EQ(TextAt(kField + "Info/SecondBenefit"), "+ " + LocalizationManager::Term("general/preparation"));
            EXPECT_FALSE(Shown(kField + "Info/PreparationVisuals")) << "the button state hides them";
        }
        // Index 1 is the continue button's place in the string. One training is used in that row,
        // so the next one to pay for is slots[1], and the button must show that slot's cost.
        if (c.buttons[1] == 'C') {
            const auto slots = Slots(Target::TEAM_SENIORS);
            ASSERT_GE(slots.size(), 2u);
            EXPECT_EQ(TextAt(kField + "ContinueButton/Cost"), toolkit::extensions::VKDExtensions::ToCoin(slots[1].Cost()));
        }
        // Closed before the next row reshapes the account, so the facility opens anew and reads
        // the new slots.
        screens.transitions.ClosePopup();
        Settle();
    }
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(TrainingViewsTest, TheTeamViewWithoutContentKeepsThePanelHiddenAndTheButtons) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility();
    // The buttons and the panel are put into a known hidden state first; after the call anything
    // visible would have been switched on by the view itself.
    Screen().SetButtonState(Facility::ButtonState::DISABLED);
    Find(kField + "Info")->SetActive(false);
    Screen().TeamTrainingInfoClicked(true, true);
    Settle();
    EXPECT_EQ(Screen().CurrentTrainingState(), State::TEAM);
    EXPECT_EQ(Screen().mainPageRoot->CurrentPage(), 1) << "switched at once";
    EXPECT_FALSE(Shown(kField + "Info"));
    EXPECT_EQ(Buttons(), "-----");
    // The object's own flag is read because its parent panel is hidden, which would make a test of
    // visibility false in any case.
    EXPECT_TRUE(Find(kField + "Info/PreparationVisuals")->IsActiveSelf());
}

TEST_F(TrainingViewsTest, APaidContinueAsksForTheUnpaidSlotsCoinsAndTrainsOnConfirmation) {
    // One of the two team trainings of level 2 is already used, so the remaining one costs coins.
    test_kit::local_service::ShapeTraining(world, {.level = 2, .team = 1});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    ASSERT_TRUE(Shown(kField + "ContinueButton"));
    const auto slots = Slots(Target::TEAM_SENIORS);
    ASSERT_GE(slots.size(), 2u);
    const std::int64_t cost = slots[1].Cost();
    pointer.Tap(kField + "ContinueButton");
    Settle();
    // The confirmation appears only for costs above the threshold, and the cost comes from the
    // service, so both paths are allowed. With a popup the training call must wait for button 1,
    // since button 0 is the refusal; without one the tap has already started the training.
    if (cost > shell::popups::GenericPopupDialogManager::COIN_CONFIRM_THRESHOLD) {
        EXPECT_EQ(trainings.Calls(), 0u) << "nothing before the confirmation";
        const auto buttons = screens.ButtonsOf(screens.TopSettings());
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0], "general/no");
        screens.Press(1);
    }
    FinishRun();
    EXPECT_EQ(trainings.Calls(), 1u);
    // One training came with the shape and one was just paid for, which makes two of two; the main
    // page's label has to be refreshed although the field page is open.
    EXPECT_EQ(TextAt(kMain + "TeamInfo/Usage"), "2/2");
}

TEST_F(TrainingViewsTest, AFailedViewReadLeavesTheStateAndThePage) {
    const struct {
        const char* name;
        const char* button;
    } cases[] = {
        {"team", "TeamInfo/Button"},
        {"academy", "AcademyInfo/Button"},
        {"individual", "IndividualInfo/Button"},
    };
    test_kit::local_service::ShapeTraining(world, {.level = 2, .academyPlayers = 1});
    // Opened while the reads still succeed, so the main page is complete and the failure meets the
    // views alone.
    OpenFacility();
    // Every view reads the squad.
    FailTeamReads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto team = client_data::team::data::TeamManager::MyTeam();
        ASSERT_NE(team, nullptr);
        // Done for every row: with a cached team the view would be filled without a request, and
        // the failing answer would not be seen.
        team->ClearCache();
        // Refusals add up over the rows, so each row compares with the count from just before its
        // own tap; the stack's size is noted for the same reason.
        const std::size_t refused = Refusals();
        const std::size_t stacked = screens.transitions.Stack().size();
        pointer.Tap(kMain + c.button);
        Settle();
        EXPECT_GT(Refusals(), refused) << "the policy reports it";
        EXPECT_EQ(Screen().CurrentTrainingState(), State::DEFAULT);
        EXPECT_EQ(Screen().mainPageRoot->CurrentPage(), 0);
        EXPECT_EQ(Buttons(), "-----");
        EXPECT_EQ(screens.transitions.Stack().size(), stacked) << "no popup of the view's own";
    }
}

TEST_F(TrainingViewsTest, ATeamTrainingWithOneMarkerRunsLeftRight) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    const Players squad = Squad();
    ASSERT_FALSE(squad.empty());
    // Passing needs a marker in each queue.
    Screen().SetupAnimatedPlayers({squad.front()}, {}, {});
    Screen().StartTrainingButtonClicked();
    Settle();
    ASSERT_TRUE(Screen().CurrentlyTraining());
    ASSERT_EQ(Screen().CurrentTrainingFieldPlayers().size(), 1u);
    EXPECT_FALSE(Passing());
    EXPECT_TRUE(Screen().AnimationRunning());
    FinishRun();
    // Either outcome shows a rebuild: the single marker ran left and right, so passing targets or
    // more than one marker must come from new markers.
    EXPECT_TRUE(Passing() || Screen().CurrentTrainingFieldPlayers().size() > 1u) << "the view rebuilt with its squad";
}

// ---- the academy view ----

TEST_F(TrainingViewsTest, AnAcademyWithoutPlayersOpensItsPopupInsteadOfTheView) {
    // The academy's level is the only difference between the rows; neither sets any academy
    // players. Level 1 offers a way to the academy, level 0 has nowhere to go and leaves a single
    // button.
    const struct {
        const char* name;
        std::uint32_t academyLevel;
        const char* text;
        std::vector<std::string> buttons;
    } cases[] = {
        {"an unlocked academy: go and recruit", 1, Facility::VISIT_ACADEMY_TERM, {"general/cancel", "general/go"}},
        {"a locked academy: only ok", 0, Facility::RECRUIT_ACADEMY_TERM, {"general/ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, {.level = 2, .academyLevel = c.academyLevel});
        OpenFacility();
        const std::size_t stacked = screens.transitions.Stack().size();
        pointer.Tap(kMain + "AcademyInfo/Button");
        Settle();
        // The popup lies on top of the facility, hence exactly one entry more; the facility stays
        // on its main page underneath.
        ASSERT_EQ(screens.transitions.Stack().size(), stacked + 1);
        const auto settings = screens.TopSettings();
        EXPECT_EQ(settings.Top.Title, Facility::NO_ACADEMY_PLAYERS_TITLE_TERM);
        EXPECT_EQ(screens.TextsOf(settings), std::vector<std::string>{c.text});
        EXPECT_EQ(screens.ButtonsOf(settings), c.buttons);
        EXPECT_EQ(Screen().CurrentTrainingState(), State::DEFAULT) << "no view";
        EXPECT_EQ(Screen().mainPageRoot->CurrentPage(), 0);
        // The first button closes the popup alone.
        screens.Press(0);
        // Back to the earlier size means that the popup is gone and the facility still open, so it
        // is closed separately for the next row.
        EXPECT_EQ(screens.transitions.Stack().size(), stacked);
        screens.transitions.ClosePopup();
        Settle();
    }
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(TrainingViewsTest, TheAcademyRunsItsJuniorsAndPassesOnlyFromTheThreshold) {
    // The two rows sit on either side of the limit, one junior below it and exactly at it, so a
    // comparison that is off by one fails in one of them.
    const struct {
        const char* name;
        int juniors;
        bool passing;
    } cases[] = {
        {"below the threshold: left-right", Facility::ACADEMY_TEAM_TRAINING_ANIMATION_MIN_PLAYERS - 1, false},
        {"at it: passing", Facility::ACADEMY_TEAM_TRAINING_ANIMATION_MIN_PLAYERS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::local_service::ShapeTraining(world, {.level = 2, .academyPlayers = c.juniors});
        // Page 2 is the academy view.
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 2));
        ASSERT_EQ(Screen().CurrentTrainingState(), State::ACADEMY);
        EXPECT_EQ(Screen().CurrentTrainingFieldPlayers().size(), static_cast<std::size_t>(c.juniors));
        EXPECT_EQ(Buttons(), "S----");
        EXPECT_EQ(TextAt(kField + "Info/Description"), LocalizationManager::Term(Facility::ACADEMY_FREE_TERM));
        EXPECT_FALSE(Passing()) << "outside a training the markers run left and right";
        // Markers run inside the field and never overshoot its turning points.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Frame();
            for (const auto& marker : Screen().CurrentTrainingFieldPlayers()) {
                // The anchor is where the marker stands in this frame, as a fraction of the
                // field's width, unlike the target that Passing reads. Watching it over 120 frames
                // catches a marker that runs past its turning point for a moment.
                const float x = marker->LayoutRect()->AnchorMin().x;
                ASSERT_GE(x, -0.06F);
                ASSERT_LE(x, 0.96F);
            }
        }
        Screen().StartTrainingButtonClicked();
        Settle();
        ASSERT_TRUE(Screen().CurrentlyTraining());
        // The same markers that ran left and right before the start now take their places in the
        // queues, provided there are enough of them.
        EXPECT_EQ(Passing(), c.passing);
        FinishRun();
        EXPECT_EQ(Screen().CurrentTrainingState(), State::ACADEMY) << "the academy view again";
        screens.transitions.ClosePopup();
        Settle();
    }
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(TrainingViewsTest, ADoneAcademyContinuesIntoTheIndividualView) {
    // Level 1 has one academy training and it is used, so the view offers the next button alone.
    test_kit::local_service::ShapeTraining(world, {.level = 1, .academy = 1, .academyPlayers = 1});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 2));
    ASSERT_EQ(Screen().CurrentTrainingState(), State::ACADEMY);
    ASSERT_EQ(Buttons(), "--N--");
    EXPECT_EQ(TextAt(kField + "NextButton/Label"), LocalizationManager::Term(Facility::INDIVIDUAL_NEXT_TERM));
    pointer.Tap(kField + "NextButton");
    Settle();
    EXPECT_EQ(Screen().CurrentTrainingState(), State::INDIVIDUAL);
    EXPECT_TRUE(Shown(kField + "IndividualSlots"));
    EXPECT_EQ(Refusals(), 0u);
}

// ---- the individual view ----

TEST_F(TrainingViewsTest, TheIndividualViewOverItsSlots) {
    // The account owns exactly one card, so assigning it later leaves the second slot open with
    // nothing to put in.
    test_kit::local_service::ShapeTraining(world, {.level = 2}, {{.id = "card-1"}});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
    ASSERT_EQ(Screen().CurrentTrainingState(), State::INDIVIDUAL);
    const auto slots = Slots(Target::PLAYER);
    // The steps below read the views at index 0 and 1, so at least two slots must exist.
    ASSERT_GE(slots.size(), 2u);
    {
        SCOPED_TRACE("no occupied slot: the start disabled, an empty field");
        EXPECT_EQ(SlotViews().size(), slots.size());
        EXPECT_FALSE(StartEnabled());
        EXPECT_TRUE(Screen().CurrentTrainingFieldPlayers().empty());
        EXPECT_FALSE(Screen().AnimationRunning());
        EXPECT_FALSE(Shown(kField + "Info"));
        EXPECT_TRUE(Shown(kField + "IndividualSlots"));
        const auto* coach = Find(kField + "IndividualSlots/CoachPicksButton")->GetComponent<engine::Animator>();
        // The trigger is still set because it is read before an animator consumes it; it shows
        // that the view asked for the bounce.
        EXPECT_TRUE(coach->IsTriggerSet(Facility::COACH_PICKS_BOUNCE_STATE)) << "open slots to fill";
        EXPECT_FALSE(SlotViews()[1]->outOfCardsBackgroundImage->IsActiveSelf());
    }
    // The assignment goes past the screen, so the view is asked for again to read the slots anew.
    AssignOne();
    Screen().IndividualTrainingInfoClicked(true);
    Settle();
    {
        SCOPED_TRACE("the only card assigned: the out-of-cards look and popup");
        // Fetched again after the rebuild instead of reusing views from the block above, which may
        // no longer be in the list.
        const auto views = SlotViews();
        ASSERT_EQ(views.size(), slots.size());
        EXPECT_FALSE(views[0]->playerNameText->Text().empty());
        EXPECT_FALSE(views[0]->outOfCardsBackgroundImage->IsActiveSelf());
        EXPECT_TRUE(views[1]->outOfCardsBackgroundImage->IsActiveSelf());
        EXPECT_TRUE(StartEnabled());
        EXPECT_EQ(Screen().CurrentTrainingFieldPlayers().size(), 1u);
        const std::size_t stacked = screens.transitions.Stack().size();
        ASSERT_NE(views[1]->OnSelectPressed(), nullptr);
        // The slot's own event is raised in place of a tap. With no card left, the second slot
        // must lead to the popup and not to a choice of cards.
        views[1]->OnSelectPressed()->Raise();
        Settle();
        ASSERT_EQ(screens.transitions.Stack().size(), stacked + 1);
        const auto settings = screens.TopSettings();
        EXPECT_EQ(settings.Top.Title, Facility::NO_CARDS_TITLE_TERM);
        EXPECT_EQ(screens.TextsOf(settings), std::vector<std::string>{Facility::NO_CARDS_TEXT_TERM});
        screens.transitions.ClosePopup();
        Settle();
    }
    Screen().StartTrainingButtonClicked();
    FinishRun();
    {
        SCOPED_TRACE("a completed slot shows its player without a marker");
        ASSERT_EQ(Screen().CurrentTrainingState(), State::INDIVIDUAL);
        // After the run the first slot is completed: it keeps its player's name and gains the
        // check, but no marker, and with no other slot occupied the start is disabled again.
        const auto views = SlotViews();
        ASSERT_FALSE(views.empty());
        EXPECT_TRUE(views[0]->checkImage->IsActiveSelf());
        EXPECT_FALSE(views[0]->playerNameText->Text().empty());
        EXPECT_TRUE(Screen().CurrentTrainingFieldPlayers().empty());
        EXPECT_FALSE(StartEnabled());
    }
    EXPECT_EQ(Refusals(), 0u);
}

// ---- the run ----

TEST_F(TrainingViewsTest, APopupClosedEarlyMovesTheBarOnlyByMoreThanHalfASecond) {
    // The rows lie on both sides of half a second, so each fails if the limit moves by more than a
    // tenth.
    const struct {
        const char* name;
        float early;
        bool moves;
    } cases[] = {
        {"0.4 s early: the bar keeps its pace", 0.4F, false},
        {"0.6 s early: the bar moves on by the time skipped", 0.6F, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One academy player gives one development, so the run has a single popup and its step
        // duration is the whole time to wait.
        test_kit::local_service::ShapeTraining(world, {.level = 2, .academyPlayers = 1});
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 2));
        Screen().StartTrainingButtonClicked();
        Settle();
        ASSERT_TRUE(Screen().CurrentlyTraining());
        // The run notes the time it opens the popup.
        const auto opened = FrameWhen([this] { return !screens.Stack().empty() && screens.Stack().back() == "REWARD"; });
        ASSERT_TRUE(opened.has_value());
        // The popup's reads answered; from here on single frames.
        Step();
        // This request may run frames of its own, so the time is checked below before single
        // frames lead up to the wanted moment.
        const auto latest = LatestTraining();
        ASSERT_TRUE(latest.PlayerDevelopments() && latest.PlayerDevelopments()->size() == 1u);
        const float step = Screen().GetStepDuration(latest.PlayerDevelopments()->front());
        // The bar fills from 0 to 1 over this many seconds, so dividing a time by it gives the
        // matching share of progress.
        const float total = Screen().TotalAnimationDuration();
        ASSERT_LT(Now() - *opened, step - c.early);
        while (Now() - *opened < step - c.early) engine.Frame();
        const float frame = static_cast<float>(engine.Loop().FrameTime().TotalSeconds());
        auto* popup = test_kit::engine::FindComponent<rewards::TrainedPlayerRewardDataController>(engine.Engine(), "REWARD:Root");
        ASSERT_NE(popup, nullptr);
        const float before = Screen().TrainingProgress();
        // Noted before the popup is interrupted, since the time skipped is counted from here to
        // the step's planned end.
        const double tapped = Now();
        // A tap while it opens only ends the opening; the next closes it.
        if (!popup->HasOpened()) popup->InterruptAnimation();
        popup->InterruptAnimation();
        constexpr int kFrames = 3;
        engine.RunFrames(kFrames);
        // What remains after taking off the fill of the three frames. With a total of 10 s and
        // frames of 0.016 s, those frames fill 0.0048; a popup closed 0.6 s early should leave
        // about 0.06 on top, and one closed 0.4 s early about 0, each within 0.0032.
        const float moved = Screen().TrainingProgress() - before - static_cast<float>(kFrames) * frame / total;
        if (c.moves) {
            // Computed from the real moment of the tap and not from the table's value, because the
            // loop above stops at the first whole frame past the wanted time.
            const float skipped = step - static_cast<float>(tapped - *opened);
            EXPECT_NEAR(moved, skipped / total, 2.0F * frame / total);
        } else {
            EXPECT_NEAR(moved, 0.0F, 2.0F * frame / total) << "only the frames' own fill";
        }
        // The run is played to its end and the facility closed, so the next row starts without a
        // popup or a half-filled bar.
        FinishRun();
        screens.transitions.ClosePopup();
        Settle();
    }
}

TEST_F(TrainingViewsTest, ATutorialShowsOnlyTheOnboardingCountOfPopups) {
    namespace tutorial = guided_content::tutorial;
    // The manager is added to the shell's managers before the facility opens, so the screen can
    // find the tutorial when its run starts.
    auto& tutorials = *managers.AddComponent<tutorial::TutorialManager>();
    tutorials.SetupState(tutorial::TutorialLoopType::PERFORM_TEAM_TRAINING, tutorial::TutorialLoopState::FORCED_ACTIVE,
                         false, 0);
    tutorial::TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(tutorial::TutorialLoopType::PERFORM_TEAM_TRAINING, loop));
    // The state set up above still has to be activated. The pointer is filled by the lookup, which
    // is why that lookup is asserted first.
    loop->Activate();
    // The expected number is the smaller of the developments and the onboarding count: five are
    // cut to two, one stays one.
    const struct {
        const char* name;
        int developed;
        std::size_t popups;
    } cases[] = {
        {"five developments: two popups", 5, Facility::ONBOARDING_TRAINING_POPUP_COUNT},
        {"one development: one popup", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A service for this row that develops the given number of players. It takes the training
        // call, and its count starts at zero, so one call is expected in both rows.
        test_kit::local_service::TrainingService service(world, c.developed);
        test_kit::local_service::ShapeTraining(world, {.level = 2});
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
        Screen().StartTrainingButtonClicked();
        // Counted from the start: a run without popups may end within a settle.
        std::size_t popups = 0;
        bool shown = false;
        bool ran = false;
        // The run must have been seen before its end counts, since the training flag is also false
        // before the start. The bar has to be gone as well.
        for (int frame = 0; frame < 3000 && !(ran && !Screen().CurrentlyTraining() && !Shown(kField + "ProgressBar"));
             ++frame) {
            Step();
            ran = ran || Screen().CurrentlyTraining();
            const bool now = Shown("REWARD:Root");
            // Counts the change from hidden to shown and not the steps a popup stays open: hidden,
            // shown, shown, hidden, shown makes two.
            popups += now && !shown ? 1 : 0;
            shown = now;
        }
        EXPECT_TRUE(ran);
        EXPECT_EQ(service.Calls(), 1u);
        const auto latest = LatestTraining();
        const std::size_t developed = latest.PlayerDevelopments() ? latest.PlayerDevelopments()->size() : 0;
        ASSERT_EQ(developed, static_cast<std::size_t>(c.developed));
        float covered = Facility::TRAINING_ANIMATION_MARGIN_SECONDS;
        // The margin plus the steps of the developments shown. With five developments and two
        // popups, entries 0 and 1 count and the other three add nothing, so the bar is full when
        // the last shown popup is done.
        for (std::size_t i = 0; i < c.popups; ++i) covered += Screen().GetStepDuration((*latest.PlayerDevelopments())[i]);
        EXPECT_NEAR(Screen().TotalAnimationDuration(), covered, 1e-4F) << "the bar covers the shown steps only";
        EXPECT_FALSE(Screen().CurrentlyTraining());
        EXPECT_EQ(popups, c.popups);
        // A popup or the facility may still be open here, so the whole stack is cleared before the
        // next row.
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(TrainingViewsTest, ARunWithoutDevelopmentsOpensNoPopupAndEndsAfterTheWaits) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 1));
    // The service always trains someone: the run is played from an empty result.
    Screen().RunTrainingVisuals(client_data::facilities::TeamDevelopmentDataContainer(), &Facility::RunLeftRight, 0);
    const auto started = FrameWhen([this] { return Screen().CurrentlyTraining(); });
    ASSERT_TRUE(started.has_value());
    // With no steps to add, the margin alone is left, which also keeps the bar's duration from
    // being zero.
    EXPECT_FLOAT_EQ(Screen().TotalAnimationDuration(), Facility::TRAINING_ANIMATION_MARGIN_SECONDS);
    const auto& timings = Screen().timings;
    bool popup = false;
    // The condition also watches for the popup at every step, so one that opens and closes during
    // the run is remembered until the check below.
    ASSERT_TRUE(RunUntil([&] {
        popup = popup || Shown("REWARD:Root");
        return !Screen().CurrentlyTraining();
    }));
    EXPECT_FALSE(popup);
    // The start delay and one stagger pass even without a popup. This is a lower bound, since the
    // end is noticed after a step of several frames.
    EXPECT_GE(Now() - *started, timings.trainingProgressRewardPopStartDelayTime + timings.trainingProgressRewardPopStaggerTime);
    EXPECT_TRUE(RunUntil([this] { return Shown(kField + "StartButton"); })) << "the team view rebuilt";
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(TrainingViewsTest, ADevelopmentWithoutChangeTakesTheStaticSteps) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    OpenFacility();
    // A default development carries no change, so its duration is made of the fixed waits and has
    // no part that depends on a gain.
    const client_data::player::containers::PlayerDevelopmentDataContainer unchanged;
    const auto& timings = Screen().timings;
    // The stagger between popups is added on top of the static steps; the second expectation then
    // takes those apart into start delay, bar flash, step stagger and end delay, so a changed
    // timing shows where it belongs.
    EXPECT_FLOAT_EQ(Screen().GetStepDuration(unchanged),
                    timings.trainingProgressRewardPopStaggerTime + Screen().staticAnimationDuration());
    EXPECT_FLOAT_EQ(Screen().staticAnimationDuration(), timings.animationStartDelay + timings.barFlashDuration +
                                                            timings.animationStepsStaggerDelay + timings.animationEndDelay);
}

TEST_F(TrainingViewsTest, AFailedPreparationReadPlaysNothing) {
    test_kit::local_service::ShapeTraining(world, {.level = 2, .academyPlayers = 2});
    // The view is built while the team can still be read; the failure is to hit the read that
    // follows the training and not the opening.
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 2));
    ASSERT_EQ(Buttons(), "S----");
    // The preparation is read from the team document, after the training.
    FailTeamReads();
    const auto team = client_data::team::data::TeamManager::MyTeam();
    ASSERT_NE(team, nullptr);
    // Without this the preparation could come from the cached team and the run would play.
    team->ClearCache();
    const std::size_t refused = Refusals();
    Screen().StartTrainingButtonClicked();
    Settle();
    // The training is done on the service's side although the screen plays nothing, so the account
    // has changed when the read fails.
    EXPECT_EQ(trainings.Calls(), 1u) << "performed by the service";
    EXPECT_GT(Refusals(), refused) << "the policy reports the read";
    // The steps go on well past the settle, so a popup that opens late is caught too.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        ASSERT_FALSE(Shown("REWARD:Root"));
    }
    EXPECT_FALSE(Screen().CurrentlyTraining());
    EXPECT_FALSE(Shown(kField + "ProgressBar"));
    // The start button is still there as before the tap, while the panel with the texts stays
    // hidden.
    EXPECT_EQ(Buttons(), "S----") << "the buttons keep their state";
    EXPECT_FALSE(Shown(kField + "Info"));
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test

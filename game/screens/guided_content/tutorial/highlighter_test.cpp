// The highlight overlay over a small screen on the headless engine, with a
// tutorial manager whose loops the tests set up by hand.

#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/highlighter_test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/place.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"

namespace game::screens::guided_content::tutorial {
namespace {

using framework::core::identifiers::TutorialStateIdentifiers;
using engine::LayoutRect;
using engine::Rect;
using engine::SceneObject;
using test_kit::engine::Find;
using test_kit::engine::PointerRecorder;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using V = Highlighter::Visibility;
using Prep = TutorialStateIdentifiers::ExplainTeamPreparation;

// A path starts at the root object's name, so the fixture has to call the highlighter's object
// "Highlighter" for this one and the two button paths to resolve.
constexpr const char* TOOLTIP = "Highlighter/Overlay/Tooltip";
using test_paths::BUTTON;
using test_paths::SKIP_BUTTON;

// Sets up a scene with the managers, the highlighter and a screen holding two recorded buttons.
// The members are initialised in declaration order before the constructor body runs, so the body
// can already use `screen` and `manager`. The references and the two button pointers refer to
// objects and components that the scene owns.
class HighlighterTest : public test_kit::engine::EngineTest {
public:
    HighlighterTest() {
        // Rectangles are x, y, width and height from the lower-left corner. The target spans x 130
        // to 230 and y 40 to 90. Beside ends at x 100, so it stays clear of the cut-out, which
        // with CUT_OUT_MARGIN begins at about x 126.
        target = &Place(screen, "Target", {130, 40, 100, 50});
        beside = &Place(screen, "Beside", {20, 40, 80, 50});
        for (SceneObject* button : {target, beside}) {
            button->AddComponent<engine::Button>();
            // Both buttons write to the one shared recorder, so a single list of "path.Event"
            // texts shows which of them got input and in what order.
            button->AddComponent<PointerRecorder>(recorder);
        }
        // The loop starts at sub-state index 0, its optional step GO_TO_PREPARATION, which is also
        // the default step of Highlight(). Closing with FinishOnClose therefore moves the index to
        // 1.
        manager.SetupState(TutorialLoopType::EXPLAIN_TEAM_PREPARATION, TutorialLoopState::FORCED_ACTIVE, false, 0);
    }

    static SceneObject& Place(SceneObject& parent, const std::string& name, Rect place) {
        return test_kit::engine::AddImage(parent, name, engine::Color{}, place).Object();
    }
    // Runs two frames after the call so that the overlay has been laid out and drawn before a test
    // reads rectangles, looks at the draw list or taps.
    void Highlight(Highlighter::TutorialSettings settings = Highlighter::TutorialSettings(),
                   const Identifier& subState = Prep::Optional::GO_TO_PREPARATION()) {
        highlighter.HighlightTutorial(*target, "Tap here", subState, std::move(settings));
        engine.RunFrames(2);
    }
    static Highlighter::TutorialSettings Visible(V visibility) {
        Highlighter::TutorialSettings settings;
        settings.TargetVisibility = visibility;
        return settings;
    }
    // The path must name an existing object with a LayoutRect, since neither lookup is checked.
    Rect WorldRect(const std::string& path) { return Find(engine.Engine(), path)->GetComponent<LayoutRect>()->WorldRect(); }
    // Asks for activity in the hierarchy, so a button that is itself active still counts as not
    // shown while a parent is hidden.
    bool Shown(const std::string& path) { return Find(engine.Engine(), path)->IsActiveInHierarchy(); }
    // Relies on the constructor having set this loop up. The check is an EXPECT because gtest's
    // ASSERT macros only work in functions that return void.
    const TutorialState& Preparation() {
        TutorialState* state = nullptr;
        EXPECT_TRUE(manager.TryGetTutorialState(TutorialLoopType::EXPLAIN_TEAM_PREPARATION, state));
        return *state;
    }

    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events = *managers.AddComponent<framework::core::app_events::EventManager>();
    TutorialManager& manager = *managers.AddComponent<TutorialManager>();
    shell::localization::LocalizationManager& terms =
        *managers.AddComponent<shell::localization::LocalizationManager>();
    Highlighter& highlighter = *scene.CreateObject("Highlighter").AddComponent<Highlighter>();
    SceneObject& screen = scene.CreateObject("Screen");
    SceneObject* target = nullptr;
    SceneObject* beside = nullptr;
    test_kit::engine::Pointer pointer{engine};
};

TEST_F(HighlighterTest, TheTargetTakesInputOnlyWhenItsVisibilitySaysAndNothingBesideItDoes) {
    struct Row {
        V visibility;
        bool targetTakesTaps;
        bool buttonShown;
    };
    for (const Row& row : {Row{V::HIDDEN, false, true}, Row{V::VISIBLE, false, true}, Row{V::INTERACTABLE, true, true},
                           Row{V::FORCED_INTERACTABLE, true, false}}) {
        SCOPED_TRACE(static_cast<int>(row.visibility));
        recorder->Clear();
        Highlight(Visible(row.visibility));
        EXPECT_EQ(Shown(BUTTON), row.buttonShown);
        // Beside is tapped first: a tap on the target may close the overlay, and after that Beside
        // would take input rightly. The recorder is not cleared between the two taps, so the exact
        // list below also shows that Beside got nothing.
        pointer.Tap("Screen/Beside");
        pointer.Tap("Screen/Target");
        if (row.targetTakesTaps) {
            EXPECT_THAT(recorder->Texts(), ElementsAre("Screen/Target.Down", "Screen/Target.Up", "Screen/Target.Click"));
            EXPECT_FALSE(highlighter.IsHighlighting()) << "a click on the target closes";
        } else {
            EXPECT_THAT(recorder->Texts(), IsEmpty());
            EXPECT_TRUE(highlighter.IsHighlighting());
            highlighter.CloseAndResetCallbacks();
        }
        // Closed, everything takes input again.
        recorder->Clear();
        pointer.Tap("Screen/Beside");
        EXPECT_THAT(recorder->Texts(), Contains("Screen/Beside.Click"));
    }
    // Two rows click the target for the same step. INTERACTABLE moves the index from 0 to 1, and
    // finishing GO_TO_PREPARATION again in the FORCED_INTERACTABLE row must not move it on to 2.
    EXPECT_EQ(Preparation().SubStateIndex, 1) << "the first click on the target finished the step";
}

TEST_F(HighlighterTest, AHiddenTargetStaysUnderTheDarkAndAVisibleOneShowsThroughTheCutOut) {
    Highlight(Visible(V::HIDDEN));
    const engine::Vector2 centre = WorldRect("Screen/Target").Center();
    const auto* hidden = test_kit::engine::EntryAt(engine.LastDrawList(), centre);
    ASSERT_NE(hidden, nullptr);
    // With no cut-out the Top blocker alone covers the whole canvas, so it is the piece found over
    // the target's centre at (180, 65).
    EXPECT_EQ(hidden->object.Get(), Find(engine.Engine(), "Highlighter/Overlay/Blocker/Top"));
    // Replaces the hidden highlight without closing it first, so the blockers have to be placed
    // anew around the cut-out.
    Highlight(Visible(V::VISIBLE));
    const auto* visible = test_kit::engine::EntryAt(engine.LastDrawList(), centre);
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->object.Get(), target);
    // Beside the cut-out the screen is dark.
    const auto* outside = test_kit::engine::EntryAt(engine.LastDrawList(), WorldRect("Screen/Beside").Center());
    ASSERT_NE(outside, nullptr);
    // Compares the parent because it does not matter here which of the four blockers covers this
    // point.
    EXPECT_EQ(outside->object.Get()->Parent(), Find(engine.Engine(), "Highlighter/Overlay/Blocker"));
    EXPECT_EQ(outside->color.a, Highlighter::BLOCKER_COLOR.a);
}

TEST_F(HighlighterTest, TheTooltipGoesAboveOrBelowTheTargetAsTheFlipSettingSays) {
    using F = Highlighter::Flip;
    // Its top edge lies at 560 + 50 = 610, above the canvas's middle at 320, so AUTO flips the
    // tooltip below it. The ordinary target's top edge is at 90, so AUTO leaves the tooltip above.
    SceneObject& high = Place(screen, "High", {130, 560, 100, 50});
    struct Row {
        const char* name;
        SceneObject* on;
        F flip;
        bool above;
    };
    for (const Row& row : {Row{"low, automatic", target, F::AUTO, true}, Row{"low, flipped", target, F::FORCE_FLIP, false},
                           Row{"high, automatic", &high, F::AUTO, false},
                           Row{"high, not flipped", &high, F::FORCE_NOFLIP, true}}) {
        SCOPED_TRACE(row.name);
        Highlighter::TutorialSettings settings;
        settings.FlipSetting = row.flip;
        highlighter.HighlightTutorial(*row.on, "Where am I", Prep::Optional::GO_TO_PREPARATION(), settings);
        engine.RunFrames(2);
        const Rect tooltip = WorldRect(TOOLTIP);
        const Rect on = row.on->GetComponent<LayoutRect>()->WorldRect();
        // A tooltip that was never laid out could have an empty rectangle and still satisfy one of
        // the comparisons below.
        EXPECT_GT(tooltip.height, 0.0F);
        if (row.above) {
            EXPECT_GE(tooltip.y, on.YMax());
        } else {
            EXPECT_LE(tooltip.YMax(), on.y);
        }
        // Centred on the target across.
        EXPECT_FLOAT_EQ(tooltip.Center().x, on.Center().x);
    }
}

TEST_F(HighlighterTest, WithoutATargetTheTooltipShowsAloneOverTheDarkenedScreen) {
    SceneObject& visual = Place(screen, "Visual", {0, 0, 50, 20});
    // The template is inactive, as a screen would keep it. Only its copy belongs in the tooltip,
    // and the end of the test checks that the template was not switched on.
    visual.SetActive(false);
    Highlighter::TutorialSettings settings;
    settings.Header = "Your player";
    settings.LowerAdditionalContent = {visual};
    highlighter.HighlightTutorial("All about players", Prep::PREPARATION_GENERIC(), settings);
    engine.RunFrames(2);
    EXPECT_FALSE(Shown("Highlighter/Overlay/Frame"));
    EXPECT_EQ(WorldRect("Highlighter/Overlay/Blocker/Top"), (Rect{0, 0, 360, 640}));
    // ButtonText is empty, so "Continue" is the text of CONTINUE_TERM. The button shows although
    // the visibility is left at FORCED_INTERACTABLE, because there is no target that could be used
    // instead.
    EXPECT_THAT(test_kit::engine::TextsDrawn(engine.LastDrawList()),
                ::testing::IsSupersetOf({"Your player", "All about players", "Continue"}));
    EXPECT_EQ(Find(engine.Engine(), TOOLTIP)->FindChild("Lower")->ChildCount(), 1U);
    EXPECT_FLOAT_EQ(WorldRect(TOOLTIP).Center().x, 180.0F);
    // The default visibility would let a highlighted target take input, but this button was not
    // passed as one and must stay blocked.
    pointer.Tap("Screen/Target");
    EXPECT_THAT(recorder->Texts(), IsEmpty());

    pointer.Tap(BUTTON);
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Find(engine.Engine(), TOOLTIP)->FindChild("Lower")->ChildCount(), 0U) << "the copies go";
    EXPECT_FALSE(visual.IsActiveSelf()) << "the template stays as it was";
}

TEST_F(HighlighterTest, ClosingFinishesTheStepUnlessTheSettingsSayOtherwise) {
    Highlighter::TutorialSettings keep = Visible(V::VISIBLE);
    // This case has to come first: it leaves the index at 0, so the second highlight of the same
    // step can still show the move to 1.
    keep.FinishOnClose = false;
    Highlight(keep);
    pointer.Tap(BUTTON);
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Preparation().SubStateIndex, 0);

    Highlight(Visible(V::VISIBLE));
    pointer.Tap(BUTTON);
    EXPECT_EQ(Preparation().SubStateIndex, 1);
    // The loop's steps run through the optional ones and then the required ones, so index 1, after
    // the single optional step, is the first required step.
    EXPECT_EQ(Preparation().SubState(), Prep::PREPARATION_GENERIC());
}

TEST_F(HighlighterTest, TheClosedCallbackRunsOnlyWhenTheUserClosesTheOverlay) {
    int closed = 0;
    // INTERACTABLE is the visibility that offers both ways of closing, the tooltip's button and a
    // click on the target.
    Highlighter::TutorialSettings settings = Visible(V::INTERACTABLE);
    settings.OnClosedCallback = [&closed] { ++closed; };
    for (const char* tapped : {BUTTON, "Screen/Target"}) {
        SCOPED_TRACE(tapped);
        closed = 0;
        // Passes a copy, so the callback in `settings` is still there for the next highlight.
        Highlight(settings);
        pointer.Tap(tapped);
        EXPECT_EQ(closed, 1);
    }
    closed = 0;
    Highlight(settings);
    highlighter.CloseAndResetCallbacks();
    Highlight(settings);
    // Replaces a highlight that has a callback by one that has none. The tap then is a real close
    // by the user, so a count of 0 shows that the earlier callback was dropped and not carried
    // over.
    Highlight(Visible(V::VISIBLE));
    pointer.Tap(BUTTON);
    EXPECT_EQ(closed, 0) << "reset, then replaced by a highlight without one";
}

TEST_F(HighlighterTest, TheSkipButtonShowsOnlyWhenAskedForAndTheStepIsSkippable) {
    struct Row {
        const char* name;
        bool asked;
        Identifier subState;
        bool shown;
    };
    // PERFORM_TRAINING belongs to the PERFORM_TEAM_TRAINING loop, which the fixture does not set
    // up. The manager therefore has no loop in which to find it skippable, and asking for the
    // button is not enough.
    for (const Row& row : {Row{"asked, a loop's step", true, Prep::Optional::GO_TO_PREPARATION(), true},
                           Row{"not asked", false, Prep::Optional::GO_TO_PREPARATION(), false},
                           Row{"asked, a step of no loop", true,
                               TutorialStateIdentifiers::PerformTeamTraining::PERFORM_TRAINING(), false}}) {
        SCOPED_TRACE(row.name);
        Highlighter::TutorialSettings settings;
        settings.ShowSkipButton = row.asked;
        Highlight(settings, row.subState);
        EXPECT_EQ(Shown(SKIP_BUTTON), row.shown);
    }
}

TEST_F(HighlighterTest, ADestroyedTargetClosesTheOverlayWithoutFinishing) {
    // Uses the default FORCED_INTERACTABLE, where the tooltip has no button. With the target gone
    // the user would have nothing left to tap, so the overlay has to close by itself.
    Highlight();
    engine::Destroy(*target);
    // The overlay notices the loss while frames run. `target` must not be used from here on.
    engine.RunFrames(2);
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Preparation().SubStateIndex, 0);
    // Shows that the input filter was lifted as well, not just the overlay hidden.
    pointer.Tap("Screen/Beside");
    EXPECT_THAT(recorder->Texts(), Contains("Screen/Beside.Click"));
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial

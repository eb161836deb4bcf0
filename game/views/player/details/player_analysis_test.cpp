// What an analysis reveals, as drawn: the trait states and the fading
// cover, the trait's name on its colour, the potential range counting from
// the value last seen, the five-step bar and its marks, one analysis step,
// and the list row of a player under analysis.

#include "game/views/player/details/player_analysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/trait_data_container.h"
#include "engine/layout/canvas.h"
#include "game/shell/liminal/liminal_test_kit.h"
#include "game/toolkit/color/color_utilities.h"
#include "platform/time/time_span.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/place.h"
#include "testing/player_data/player_config.h"

namespace game::views::player {
namespace {

namespace containers = client_data::player::containers;
using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using platform::time::TimeSpan;
using toolkit::color::ColorUtilities;
using TraitType = ::Enum::Services::Player::PlayerTraitType;

// With BuildTrait's speed of 2 per second, one such frame takes 2 x 0.1 = 0.2 off the cover, so a
// full cover is gone after five frames.
const TimeSpan kTenth = TimeSpan::FromSeconds(0.1);

// Builds small scenes by hand below a canvas on the root, so that tests can check both the state
// of the parts and what the last frame drew. The helpers fill the handles a scene file would
// otherwise fill. Checks that read the draw list need a frame run after the change they look at;
// checks on active flags, opacity or slider values do not.
class PlayerAnalysisViewsTest : public shell::liminal::LiminalTest {
public:
    // A member, so it outlives each container that Trait builds from it within a test. "Big-game
    // player" is the text of the trait's level, which is what a claimed trait shows as its value.
    containers::PlayerConfigs configs{
        test_kit::player_data::TranslationMap({{"trait/1/level/0", "Big-game player"}}),
        test_kit::player_data::ContainerPlayerConfig()};

    PlayerAnalysisViewsTest() { root.AddComponent<engine::Canvas>(); }

    // Wrapping is off so that the width of the box cannot break a text into lines, and the drawn
    // text can be compared as one string.
    TextLabel& Text(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 0, 200, 20});
        TextLabel& text = *object.AddComponent<TextLabel>();
        text.SetWrapping(false);
        return text;
    }
    // The name given here is what Shown reports, so the expected strings in the case tables must
    // spell it the same way. The picture gives the part something to draw.
    SceneObject& Part(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        test_kit::engine::AddImage(object, "Picture", Color{1, 1, 1, 1}, {0, 0, 10, 10});
        return object;
    }

    // A MATCH_PERFORMANCE trait revealed by the first analysis step, in red.
    containers::PlayerTraitLevelDataContainer Trait(containers::AnalysisState state) const {
        auto type = test_kit::player_data::detail::TraitType(TraitType::MATCH_PERFORMANCE, 1, {0.1});
        (*type->TraitLevels)[0]->Trait->Color = "AA0000";
        const containers::AnalysisStates states{state};
        // "Performance" names the trait as a whole, while the level's own text comes from the
        // translations. Two different strings let a test tell which of them a label received.
        return containers::PlayerTraitLevelDataContainer(configs, *type, &states, 0, std::string("Performance"));
    }

    // Fills the handles PlayerTrait uses and leaves the parts switched on, so a state that should
    // hide a part passes only if Setup really switches it off.
    PlayerTrait& BuildTrait(const char* name) {
        SceneObject& object = root.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 0, 200, 50});
        auto& trait = *object.AddComponent<PlayerTrait>();
        // Starts from the default colour, so the red that the tests expect can only come from
        // Setup.
        trait.valueBackground = test_kit::engine::AddImage(object, "Background", Color{}, {0, 0, 200, 50});
        trait.traitNameText = Text(object, "Name");
        trait.traitValueText = Text(object, "Value");
        trait.activatedContainer = &Part(object, "Activated");
        trait.unlockedContainer = &Part(object, "Unlocked");
        trait.lockedContainer = &Part(object, "Locked");
        trait.currentlyAnalyzingContainer = &Part(object, "Analysing");
        trait.finishedAnalyzingContainer = &Part(object, "Finished");
        trait.revealContainer = Part(object, "Cover").AddComponent<engine::GroupVisibility>();
        // Needs no place or picture, because the test raises its callback directly instead of
        // clicking it.
        trait.openDialogButton = object.CreateChild("Button").AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
        // Differs from the default of 1, so the fade test also proves that the field is read: a
        // full cover lasts half a second.
        trait.revealSpeed = 2.0F;
        return trait;
    }
    // The names of the shown parts among `parts`, joined by "+".
    static std::string Shown(const std::vector<const engine::Handle<SceneObject>*>& parts) {
        std::string shown;
        for (const auto* part : parts) {
            // Reads the part's own flag, not that of its parents. The result follows the order of
            // `parts`, so the expected strings must list the names in that order too.
            if (!(*part)->IsActiveSelf()) continue;
            if (!shown.empty()) shown += "+";
            shown += (*part)->Name();
        }
        return shown;
    }
    // Reads the last drawn frame, not the label's stored text: run a frame first, and expect an
    // empty string for a label that was not drawn.
    std::string Drawn(const engine::Handle<TextLabel>& text) const {
        return test_kit::engine::TextOf(engine.LastDrawList(), text->Object());
    }
};

// The locked part stays on until the trait is claimed, even while its analysis runs or waits to be
// claimed. The activated part is on in each state but NOT_STARTED. Name and colour are shown
// whatever the state.
TEST_F(PlayerAnalysisViewsTest, ATraitShowsItsAnalysisStateAndOnlyAClaimedOneItsValue) {
    using State = containers::AnalysisState;
    const struct {
        State state;
        const char* shown;
        const char* value;
    } cases[] = {
        {State::NOT_STARTED, "Locked", "earlier"},
        {State::IN_PROGRESS, "Activated+Locked+Analysing", "earlier"},
        {State::CLAIMABLE, "Activated+Locked+Finished", "earlier"},
        {State::CLAIMED, "Activated+Unlocked", "Big-game player"},
    };
    for (const auto& c : cases) {
        PlayerTrait& trait = BuildTrait("Trait");
        // Seeds a text that Setup must leave alone unless the trait is claimed. Finding "earlier"
        // afterwards shows that the value was not written, rather than written as empty.
        trait.traitValueText->SetText("earlier");
        trait.Setup(Trait(c.state), false);
        engine.Frame();
        EXPECT_EQ(Shown({&trait.activatedContainer, &trait.unlockedContainer, &trait.lockedContainer,
                         &trait.currentlyAnalyzingContainer, &trait.finishedAnalyzingContainer}),
                  c.shown);
        EXPECT_EQ(Drawn(trait.traitNameText), "Performance");
        EXPECT_EQ(Drawn(trait.traitValueText), c.value);
        EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), trait.valueBackground->Object()),
                  ColorUtilities::HexToColor("AA0000"));
        // Removes the trait at once, so the next round's frame does not draw two traits on the
        // same spot.
        engine::DestroyNow(trait.Object());
    }
}

// Covers the three ways a claimed trait can appear: at once, under a fade, and at once because the
// object is inactive.
TEST_F(PlayerAnalysisViewsTest, AClaimedTraitIsRevealedAtOnceOrUnderAFadingCover) {
    PlayerTrait& still = BuildTrait("Still");
    // Raises the cover by hand first, so that the 0 below can only be the work of Setup.
    still.revealContainer->SetOpacity(1.0F);
    still.Setup(Trait(containers::AnalysisState::CLAIMED), false);
    EXPECT_EQ(still.revealContainer->Opacity(), 0.0F);

    PlayerTrait& animated = BuildTrait("Animated");
    animated.Setup(Trait(containers::AnalysisState::CLAIMED), true);
    // Checked before any frame has run: Setup itself puts the cover at full, so the value is not
    // seen uncovered for a moment.
    EXPECT_EQ(animated.revealContainer->Opacity(), 1.0F);
    std::vector<float> opacities;
    // Three frames more than the fade needs, to show that the opacity stops at 0 and does not go
    // below it.
    for (int frame = 0; frame < 8; ++frame) {
        engine.Frame(kTenth);
        opacities.push_back(animated.revealContainer->Opacity());
    }
    // Two per second over tenths: the first step at the end of the first frame.
    const std::vector<float> expected{0.8F, 0.6F, 0.4F, 0.2F, 0.0F, 0.0F, 0.0F, 0.0F};
    // Stops the test on a mismatch, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(opacities.size(), expected.size());
    // Taking off 0.2 again and again in floats does not land exactly on the decimal values, hence
    // the tolerance.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(opacities[i], expected[i], 1e-5F) << i;
    EXPECT_EQ(Drawn(animated.traitValueText), "Big-game player");

    // A hidden trait cannot run the fade: its value shows at once.
    PlayerTrait& hidden = BuildTrait("Hidden");
    // Must come before Setup, which has to find the object inactive in order to skip the fade.
    hidden.Object().SetActive(false);
    hidden.Setup(Trait(containers::AnalysisState::CLAIMED), true);
    EXPECT_EQ(hidden.revealContainer->Opacity(), 0.0F);
}

// Recording names in a list catches both mistakes: the first action still running, and the second
// running twice.
TEST_F(PlayerAnalysisViewsTest, TheTraitsButtonRunsOnlyTheLastActionGiven) {
    PlayerTrait& trait = BuildTrait("Trait");
    std::vector<std::string> ran;
    trait.SetOnClickCallback([&ran] { ran.push_back("first"); });
    trait.SetOnClickCallback([&ran] { ran.push_back("second"); });
    trait.openDialogButton->buttonCallback.Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

// Here the name label receives the level's text, not "Performance" as in PlayerTrait, and does so
// even for a trait whose analysis has not started. The value's label and background are left
// unset, so SetTrait must also cope with empty handles.
TEST_F(PlayerAnalysisViewsTest, ATraitValueShowsTheTraitsNameOnItsColour) {
    SceneObject& object = root.CreateChild("Value");
    auto& value = *object.AddComponent<PlayerTraitValue>();
    value.nameBackground = test_kit::engine::AddImage(object, "Background", Color{}, {0, 0, 100, 20});
    value.traitNameText = Text(object, "Name");
    value.SetTrait(Trait(containers::AnalysisState::NOT_STARTED));
    engine.Frame();
    EXPECT_EQ(Drawn(value.traitNameText), "Big-game player");
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), value.nameBackground->Object()),
              ColorUtilities::HexToColor("AA0000"));
}

// Adds a potential widget with two real counters to the scene, so the tests can follow a count
// from one value to the next.
class PlayerPotentialTest : public PlayerAnalysisViewsTest {
public:
    // Must stay declared above `widget`, whose initializer uses it: members are built in the order
    // of their declaration, after the base fixture and before the constructor body.
    SceneObject& object = root.CreateChild("Potential");
    PlayerPotentialWidget& widget = *object.AddComponent<PlayerPotentialWidget>();

    PlayerPotentialTest() {
        // Goes through the addresses of the widget's own handles, so that the assignment at the
        // end of the loop fills the widget and not a copy.
        for (auto* counter : {&widget.potentialMinAmountText, &widget.potentialMaxAmountText}) {
            TextLabel& text = Text(object, counter == &widget.potentialMinAmountText ? "Min" : "Max");
            auto& display = *text.Object().AddComponent<shell::liminal::LiminalText>();
            display.useChangeDisplayObject = false;
            *counter = display;
        }
        widget.lineText = Text(object, "Dash");
        widget.lineText->SetText("-");
        widget.currentlyAnalyzingContainer = &Part(object, "Analysing");
        widget.finishedAnalyzingContainer = &Part(object, "Finished");
        engine.Frame();
    }
    // Reads the label's current text, so it can be checked in the middle of a count and without
    // drawing a frame.
    std::string Max() const { return widget.potentialMaxAmountText->Text()->Text(); }
    void CountToTheEnd() {
        // Waits for both conditions, since the text alone could match before the count has ended
        // and an idle counter alone might not have reached 40. The fixed "40" ties this helper to
        // a test that counts to that value.
        ASSERT_TRUE(engine.RunUntil([&] { return !widget.potentialMaxAmountText->IsAnimating() && Max() == "40"; }));
    }
};

// Runs one player through a range and then a single value. {30, 35} shows minimum, dash and
// maximum; {40, 40} has equal ends, so only the maximum stays and counts from 35 to 40.
TEST_F(PlayerPotentialTest, ASingleValueHidesTheMinimumAndCountsTheMaximumFromTheValueLastSeen) {
    // The first value seen after the sign-in shows at once.
    widget.SetPotential("p-1", {30, 35});
    engine.Frame();
    EXPECT_TRUE(widget.potentialMinAmountText->Object().IsActiveSelf());
    EXPECT_TRUE(widget.lineText->Object().IsActiveSelf());
    EXPECT_EQ(Max(), "35");
    EXPECT_EQ(StoredValue(*widget.potentialMaxAmountText), 35.0F);

    widget.SetPotential("p-1", {40, 40});
    EXPECT_FALSE(widget.potentialMinAmountText->Object().IsActiveSelf());
    EXPECT_FALSE(widget.lineText->Object().IsActiveSelf());
    EXPECT_EQ(Max(), "35") << "counts from the value last seen";
    EXPECT_EQ(StoredValue(*widget.potentialMaxAmountText), 40.0F) << "seen once the count starts";
    CountToTheEnd();
    // Draws once more after the count, so that the list read below holds the final text.
    engine.Frame();
    const std::string drawn = test_kit::engine::TextOf(engine.LastDrawList(), widget.potentialMaxAmountText->Object());
    EXPECT_EQ(drawn, "40");
    // The label still holds "-", but its object is inactive and so nothing of it is drawn.
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), widget.lineText->Object()), "");
}

// The cases run on one widget without a reset, so each setter must also clear the mark left by the
// one before. SetNeutral comes last to have the finished mark to clear.
TEST_F(PlayerPotentialTest, TheMarksShowTheAnalysisState) {
    const struct {
        void (*set)(PlayerPotentialWidget&);
        const char* shown;
    } cases[] = {{[](PlayerPotentialWidget& w) { w.SetCurrentlyAnalyzing(); }, "Analysing"},
                 {[](PlayerPotentialWidget& w) { w.SetFinishedAnalyzing(); }, "Finished"},
                 {[](PlayerPotentialWidget& w) { w.SetNeutral(); }, ""}};
    for (const auto& c : cases) {
        c.set(widget);
        EXPECT_EQ(Shown({&widget.currentlyAnalyzingContainer, &widget.finishedAnalyzingContainer}), c.shown);
    }
}

// With n steps done, the first n numbers go off and n - 1 markers come on, one for each gap
// between done steps. The last marker is on as soon as one step is done.
TEST_F(PlayerAnalysisViewsTest, TheProgressBarShowsNumbersOfOpenStepsAndMarkersBetweenDoneOnes) {
    SceneObject& object = root.CreateChild("Progress");
    auto& widget = *object.AddComponent<AnalysisProgressWidget>();
    widget.progressBar = object.AddComponent<engine::Slider>();
    std::vector<const engine::Handle<SceneObject>*> numbers;
    std::vector<const engine::Handle<SceneObject>*> markers;
    for (int i = 0; i < 5; ++i) widget.incompleteStepNumbers.emplace_back(&Part(object, ("N" + std::to_string(i)).c_str()));
    for (int i = 0; i < 4; ++i) widget.completedStepMarkers.emplace_back(&Part(object, ("M" + std::to_string(i)).c_str()));
    // Collects pointers into the widget's vectors, so this must wait until both are filled: a
    // later emplace_back could move the handles and leave the pointers dangling.
    for (const auto& number : widget.incompleteStepNumbers) numbers.push_back(&number);
    for (const auto& marker : widget.completedStepMarkers) markers.push_back(&marker);
    widget.lastCompletedStepMarker = &Part(object, "Last");
    widget.SetTotalSteps(5);
    EXPECT_EQ(widget.progressBar->MaxValue(), 5.0F);

    // For 3 steps, N0 to N2 go off, the two gaps light M0 and M1, and the bar stands at 3. The 7
    // is read as 5: no number is left, all four gaps are marked and the bar is full.
    const struct {
        int steps;
        const char* numbers;
        const char* markers;
        bool last;
        float value;
    } cases[] = {
        {0, "N0+N1+N2+N3+N4", "", false, 0.0F},
        {3, "N3+N4", "M0+M1", true, 3.0F},
        {7, "", "M0+M1+M2+M3", true, 5.0F},
    };
    for (const auto& c : cases) {
        widget.SetCompletedSteps(c.steps);
        EXPECT_EQ(Shown(numbers), c.numbers) << c.steps;
        EXPECT_EQ(Shown(markers), c.markers) << c.steps;
        EXPECT_EQ(widget.lastCompletedStepMarker->IsActiveSelf(), c.last) << c.steps;
        EXPECT_FLOAT_EQ(widget.progressBar->Value(), c.value) << c.steps;
    }
    // Two whole steps plus half of the third: 2 + 0.5 = 2.5 on a bar that runs to 5.
    widget.SetCurrentStepProgress(2, 0.5F);
    EXPECT_FLOAT_EQ(widget.progressBar->Value(), 2.5F);
}

// Only CLAIMED changes the text colour; a CLAIMABLE step has its own mark but keeps the unclaimed
// colour. The step number is shown in every state.
TEST_F(PlayerAnalysisViewsTest, AnAnalysisStepShowsItsStateAndAClaimedOneItsColour) {
    using State = containers::AnalysisState;
    const Color unclaimed = Color::FromBytes(10, 20, 30);
    const Color claimed = Color::FromBytes(200, 100, 50);
    const struct {
        State state;
        const char* shown;
        Color color;
    } cases[] = {
        {State::NOT_STARTED, "", unclaimed},
        {State::IN_PROGRESS, "Analysing", unclaimed},
        {State::CLAIMABLE, "Finished", unclaimed},
        {State::CLAIMED, "Completed", claimed},
    };
    SceneObject& object = root.CreateChild("Step");
    auto& step = *object.AddComponent<PlayerAnalysisStepObject>();
    step.currentlyAnalyzingContainer = &Part(object, "Analysing");
    step.finishedAnalyzingContainer = &Part(object, "Finished");
    step.completedAnalysisContainer = &Part(object, "Completed");
    step.analysisStepText = Text(object, "Number");
    step.unclaimedAnalysisStepTextColor = unclaimed;
    step.claimedAnalysisStepTextColor = claimed;
    // Sets up the same object again for each state, so a mark that Setup failed to switch off
    // would show up in the next case.
    for (const auto& c : cases) {
        step.Setup(c.state, 3);
        engine.Frame();
        EXPECT_EQ(Shown({&step.currentlyAnalyzingContainer, &step.finishedAnalyzingContainer,
                         &step.completedAnalysisContainer}),
                  c.shown);
        EXPECT_EQ(Drawn(step.analysisStepText), "3");
        const auto* run = test_kit::engine::TextEntryOf(engine.LastDrawList(), step.analysisStepText->Object());
        // Stops here if the number was not drawn, because the next line dereferences the entry.
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->color, c.color) << static_cast<int>(c.state);
    }
}

// The claim gradient needs both flags, and then it replaces the bar. A row that is not under
// analysis ignores `claimable` and keeps the default colour at both ends.
TEST_F(PlayerAnalysisViewsTest, AListRowShowsTheAnalysingBarOrTheClaimGradient) {
    SceneObject& object = root.CreateChild("Row");
    auto& row = *object.AddComponent<PlayerListElement>();
    row.currentlyAnalysingBar = &Part(object, "Bar");
    row.backgroundGradient = test_kit::engine::AddImage(object, "Background", Color{1, 1, 1, 1}, {0, 0, 10, 10})
                                 .Object()
                                 .AddComponent<toolkit::gradient::GradientEffect>();
    // Three different colours, so that a swapped or missing one cannot pass unnoticed.
    row.defaultColor = Color::FromBytes(1, 1, 1);
    row.claimColor1 = Color::FromBytes(2, 2, 2);
    row.claimColor2 = Color::FromBytes(3, 3, 3);
    // Mind the order of the claim colours: claimColor2 goes to the gradient's first colour and
    // claimColor1 to its second.
    const struct {
        bool analysing;
        bool claimable;
        bool bar;
        Color first, second;
    } cases[] = {
        {true, true, false, row.claimColor2, row.claimColor1},
        {true, false, true, row.defaultColor, row.defaultColor},
        {false, true, false, row.defaultColor, row.defaultColor},
    };
    for (const auto& c : cases) {
        row.SetCurrentlyAnalysing(c.analysing, c.claimable);
        EXPECT_EQ(row.currentlyAnalysingBar->IsActiveSelf(), c.bar) << c.analysing << c.claimable;
        EXPECT_EQ(row.backgroundGradient->Color1(), c.first) << c.analysing << c.claimable;
        EXPECT_EQ(row.backgroundGradient->Color2(), c.second) << c.analysing << c.claimable;
    }
}

}  // namespace
}  // namespace game::views::player

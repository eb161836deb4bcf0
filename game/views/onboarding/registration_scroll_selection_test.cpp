// The registration wizard's choice row as built, on a 360-wide headless
// canvas with entries 120 wide: start-selected entries, presses through the
// pointer, the scroll slider at both ends and past them, and a refill.

#include "game/views/onboarding/registration_scroll_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"
#include "testing/logging/log_capture.h"

namespace game::views::onboarding {
namespace {

using engine::SceneObject;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;

// Builds the template and the row under one canvas and records, in order, whose set-up and whose
// action ran. The members rely on their declaration order: the canvas comes before the template,
// and the template before the row that copies it.
class RegistrationScrollSelectionTest : public test_kit::engine::EngineTest {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    SceneObject& canvas = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};
    RegistrationScrollEntry& entryTemplate = *BuildRegistrationScrollEntry(canvas, "Entry");
    RegistrationScrollSelection& row = *BuildRegistrationScrollSelection(canvas, "Row", entryTemplate.Object());
    std::vector<std::string> chosen;
    std::vector<std::string> dressed;

    RegistrationScrollSelectionTest() {
        canvas.AddComponent<engine::Canvas>();
        // The capture is one shared instance, so lines of earlier tests would otherwise count in
        // Warnings().
        log.Clear();
    }

    // The name lands in `dressed` during the call and in `chosen` at each press. It is "bare" if
    // either the background or the shield is missing.
    RegistrationScrollEntry* Add(const std::string& name, bool startSelected = false) {
        return row.AddEntry(
            startSelected,
            [this, name](engine::Image* background, team::TeamEmblem* emblem) {
                dressed.push_back(name + (background != nullptr && emblem != nullptr ? " dressed" : " bare"));
            },
            [this, name] { chosen.push_back(name); });
    }
    // Aims at the entry's centre in world space, so a frame has to run after the entries are added
    // for the layout to place them.
    void Press(const RegistrationScrollEntry& entry) {
        pointer.PressAt(entry.GetComponent<engine::LayoutRect>()->WorldRect().Center());
        pointer.Release();
    }
    static bool Checked(const RegistrationScrollEntry& entry) { return entry.checkedObject->IsActiveSelf(); }
    // Counts only lines with the row's own text, so an unrelated warning does not disturb a test.
    std::size_t Warnings() const {
        std::size_t count = 0;
        for (const auto& line : log.At(LogLevel::WARNING)) {
            if (line.find(RegistrationScrollSelection::MULTIPLE_START_SELECTED_WARNING) != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(RegistrationScrollSelectionTest, TheLastStartSelectedEntryIsTheSelectionAndBothLookSelected) {
    RegistrationScrollEntry* first = Add("red", true);
    RegistrationScrollEntry* plain = Add("green");
    RegistrationScrollEntry* second = Add("blue", true);
    ASSERT_NE(first, nullptr);
    // "red" finds the selection empty and is silent; only "blue" finds one already set.
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_EQ(row.selectedItem(), second);
    EXPECT_TRUE(Checked(*first));
    EXPECT_TRUE(Checked(*second));
    EXPECT_FALSE(Checked(*plain));
    EXPECT_THAT(row.entries(), ElementsAre(first, plain, second));
    EXPECT_THAT(dressed, ElementsAre("red dressed", "green dressed", "blue dressed"));
    EXPECT_TRUE(chosen.empty()) << "a set-up chooses nothing";
}

TEST_F(RegistrationScrollSelectionTest, PressingAnotherEntryDeselectsTheSelectedOneAndRunsThePressedOnesAction) {
    RegistrationScrollEntry* first = Add("red", true);
    RegistrationScrollEntry* second = Add("green");
    // Lays the entries out, so that Press finds them at their places.
    engine.Frame();

    Press(*second);
    EXPECT_EQ(row.selectedItem(), second);
    EXPECT_FALSE(Checked(*first));
    EXPECT_TRUE(Checked(*second));
    EXPECT_TRUE(first->selectedAnimator->IsPlaying()) << "the deselection is animated";
    EXPECT_TRUE(second->selectedAnimator->IsPlaying());
    EXPECT_THAT(chosen, ElementsAre("green"));

    // Enough frames for both animations to end, so the scales below are the group's two end keys.
    engine.RunFrames(30);
    EXPECT_EQ(first->Object().GetComponent<engine::LayoutRect>()->LocalScale().x, 1.0F);
    EXPECT_FLOAT_EQ(second->Object().GetComponent<engine::LayoutRect>()->LocalScale().x, 1.1F);

    // The pressed entry is also the previous one here, so the row skips the deselection but still
    // runs the action.
    Press(*second);
    EXPECT_THAT(chosen, ElementsAre("green", "green")) << "pressing the selected entry runs its action again";
    EXPECT_EQ(second->button->buttonCallback.Count(), 1u);
}

TEST_F(RegistrationScrollSelectionTest, TheSliderFollowsTheScrollFromLeftToRightHeldToItsEnds) {
    for (const char* name : {"a", "b", "c", "d", "e"}) Add(name);
    engine.Frame();
    auto& view = *row.ScrollViewPort->GetComponent<toolkit::scroll::ScrollView>();

    // At the right end the content stands at x = -240, and 240 / 240 is 1.
    view.SetNormalizedPosition({1.0F, 0.0F});
    EXPECT_FLOAT_EQ(row.slider->Value(), 1.0F);
    view.SetNormalizedPosition({0.5F, 0.0F});
    EXPECT_NEAR(row.slider->Value(), 0.5F, 1e-5F);
    view.SetNormalizedPosition({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(row.slider->Value(), 0.0F);

    // Pulled past either end (600 wide over 360: the range is 240).
    row.ScrollContentArea->SetAnchoredPosition({-300.0F, 0.0F});
    // The offset of -300 gives 300 / 240 = 1.25, held to 1.
    row.OnScroll();
    EXPECT_FLOAT_EQ(row.slider->Value(), 1.0F);
    row.ScrollContentArea->SetAnchoredPosition({40.0F, 0.0F});
    // The offset of 40 gives about -0.17, held to 0.
    row.OnScroll();
    EXPECT_FLOAT_EQ(row.slider->Value(), 0.0F);
}

TEST_F(RegistrationScrollSelectionTest, AContentNoWiderThanTheViewportShowsTheSliderAtItsStart) {
    Add("a");
    Add("b");
    engine.Frame();
    // Moves the slider off its start first, so the 0 below can only come from OnScroll. Two
    // entries make 240 under a viewport of 360, a negative range.
    row.RefreshScrollBar(0.7F);
    row.OnScroll();
    EXPECT_EQ(row.slider->Value(), 0.0F);
}

TEST_F(RegistrationScrollSelectionTest, AfterAResetTheFirstPressDeselectsNothing) {
    Add("red", true);
    Add("green");
    // Empties the selection held by "red". If it survived, the press below would animate the
    // deselection of an entry that may now be "blue".
    row.Reset();
    EXPECT_EQ(row.selectedItem(), nullptr);
    EXPECT_TRUE(row.entries().empty());

    RegistrationScrollEntry* first = Add("blue");
    RegistrationScrollEntry* second = Add("white");
    EXPECT_FALSE(Checked(*first)) << "the reused entry is set up afresh";
    engine.Frame();
    Press(*second);
    EXPECT_EQ(row.selectedItem(), second);
    EXPECT_FALSE(first->selectedAnimator->IsPlaying());
    EXPECT_FALSE(Checked(*first));
    EXPECT_THAT(chosen, ElementsAre("white"));
    // One start-selected entry alone, added before the reset, gives no cause to warn.
    EXPECT_EQ(Warnings(), 0u);
}

}  // namespace
}  // namespace game::views::onboarding

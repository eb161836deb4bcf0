/*
 * Runs spins frame by frame and compares three views of them: the label's own text, the texts in
 * the draw list and the count of OnSpinFinished. The label keeps its old text until landing, so
 * the draw list is what shows the sliding copies. Each test begins with an active, idle spinner
 * showing "61".
 */
#include "game/toolkit/text_spinner/vkd_text_spinner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::text_spinner {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class TextSpinnerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Rating");
    VKDTextSpinner* spinner = nullptr;
    int finished = 0;

    TextSpinnerTest() {
        root.AddComponent<engine::Canvas>();
        LayoutRect::On(object).SetSizeDelta({80.0F, 40.0F});
        // The label exists before the spinner is added, so waking adopts it instead of adding
        // another.
        object.AddComponent<engine::TextLabel>()->SetText("61");
        spinner = object.AddComponent<VKDTextSpinner>();
        spinner->OnSpinFinished.Add([this] { ++finished; });
        engine.Frame();
    }

    std::string Shown() const { return spinner->OriginalText()->Text(); }
    std::vector<std::string> Drawn() const { return test_kit::engine::TextsDrawn(engine.LastDrawList()); }
    // Enough frames to carry a spin past its end, including one that has just begun.
    void RunSpin() { engine.RunFrames(40); }
};

TEST_F(TextSpinnerTest, ASpinSlidesTheOldTextOutAndTheNewOneInClippedToTheLabelAndEndsOnIt) {
    spinner->SetAndAnimateText("64");
    engine.RunFrames(10);
    ASSERT_TRUE(spinner->IsSpinning());
    // Two texts and not three: the spinner's own label is disabled while its copies slide.
    EXPECT_THAT(Drawn(), UnorderedElementsAre("61", "64"));
    const engine::Rect label = object.GetComponent<LayoutRect>()->WorldRect();
    const float outgoing = object.FindChild("Outgoing")->GetComponent<LayoutRect>()->WorldRect().y;
    const float incoming = object.FindChild("Incoming")->GetComponent<LayoutRect>()->WorldRect().y;
    EXPECT_GT(outgoing, label.y) << "the old text moves up";
    EXPECT_LT(incoming, label.y) << "the new one comes from below";
    // Every entry drawn mid-spin must carry the label's rectangle as its clip, otherwise the
    // copies would show above and below it.
    for (const engine::DrawEntry& entry : engine.LastDrawList().entries) {
        ASSERT_TRUE(entry.clip.has_value());
        EXPECT_EQ(*entry.clip, label);
    }
    EXPECT_EQ(finished, 0);

    RunSpin();
    EXPECT_FALSE(spinner->IsSpinning());
    EXPECT_EQ(Shown(), "64");
    EXPECT_THAT(Drawn(), ElementsAre("64"));
    EXPECT_EQ(finished, 1);
}

// Idle and active, the text changes without an event. During the spin two replacements still lead
// to one landing, on the later "73".
TEST_F(TextSpinnerTest, TheUpcomingTextReplacesTheEndOfARunningSpinAndIsSetAtOnceWhenIdle) {
    spinner->SetUpcomingText("62");
    EXPECT_EQ(Shown(), "62");
    EXPECT_EQ(finished, 0);

    spinner->SetAndAnimateText("70");
    engine.RunFrames(5);
    spinner->SetUpcomingText("72");
    spinner->SetUpcomingText("73");
    RunSpin();
    EXPECT_EQ(Shown(), "73");
    EXPECT_EQ(finished, 1);
}

TEST_F(TextSpinnerTest, ANewSpinFinishesTheRunningOneFirst) {
    spinner->SetAndAnimateText("70");
    engine.RunFrames(5);
    spinner->SetAndAnimateText("75");
    EXPECT_EQ(finished, 1);
    // The first spin was cut short, yet the second slides out "70": landing had already written
    // that end text into the label.
    EXPECT_EQ(object.FindChild("Outgoing")->GetComponent<engine::TextLabel>()->Text(), "70");
    RunSpin();
    EXPECT_EQ(Shown(), "75");
    // One event from the spin that was cut short and one from the spin that ran out.
    EXPECT_EQ(finished, 2);
}

TEST_F(TextSpinnerTest, OnAHiddenObjectBothSetAtOnceAndRaiseTheEvent) {
    object.SetActive(false);
    spinner->SetAndAnimateText("80");
    EXPECT_EQ(Shown(), "80");
    spinner->SetUpcomingText("81");
    EXPECT_EQ(Shown(), "81");
    // One event for each of the two calls, though no spin ever started.
    EXPECT_EQ(finished, 2);

    object.SetActive(true);
    spinner->SetAndAnimateText("90");
    engine.RunFrames(3);
    object.SetActive(false);
    EXPECT_FALSE(spinner->IsSpinning()) << "hidden mid-spin it lands";
    EXPECT_EQ(Shown(), "90");
    // Hiding the object landed the spin, which adds a third event to the two above.
    EXPECT_EQ(finished, 3);
    object.SetActive(true);
    engine.Frame();
    // A single text shows that the copies stayed disabled and the label was enabled again by the
    // landing.
    EXPECT_THAT(Drawn(), ElementsAre("90"));
}

}  // namespace
}  // namespace game::toolkit::text_spinner

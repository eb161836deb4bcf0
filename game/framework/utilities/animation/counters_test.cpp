// The counting label, the trigger loopers and the image tinter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/framework/utilities/animation/animation_looper.h"
#include "game/framework/utilities/animation/image_tinter.h"
#include "game/framework/utilities/animation/number_text.h"
#include "game/framework/utilities/animation/text_count_animator.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"
#include "testing/random/scripted_draws.h"

namespace game::framework::utilities::animation {
namespace {

using engine::Animator;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using platform::time::TimeSpan;

// Four of these frames make exactly one second, so the delays below fall on whole frame numbers.
constexpr TimeSpan kQuarter = TimeSpan(TimeSpan::kTicksPerSecond / 4);

// The edge cases are a small negative, which gives "0" without a sign, NaN, which also gives "0",
// and 1e30, which is held at the largest 64-bit signed integer.
TEST(TruncatedNumberTextTest, TruncatesTowardZero) {
    EXPECT_EQ(TruncatedNumberText(1250.9F), "1250");
    EXPECT_EQ(TruncatedNumberText(-5.7F), "-5");
    EXPECT_EQ(TruncatedNumberText(-0.4F), "0");
    EXPECT_EQ(TruncatedNumberText(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(TruncatedNumberText(1e30F), "9223372036854775807");
}

class TextCountAnimatorTest : public test_kit::engine::EngineTest {
public:
    // Members are initialised in this order, so the label is on the object before the counter is
    // added.
    SceneObject& object = scene.CreateObject("Coins");
    TextLabel& label = *object.AddComponent<TextLabel>();
    TextCountAnimator& counter = *object.AddComponent<TextCountAnimator>();
};

// With no distance to cover there is neither hold nor count: the label is right before any frame
// runs.
TEST_F(TextCountAnimatorTest, EqualStartAndEndShowTheEndAtOnce) {
    counter.AnimateValues(5.0F, 5.0F);
    EXPECT_FALSE(counter.IsAnimating());
    EXPECT_EQ(label.Text(), "5");
}

TEST_F(TextCountAnimatorTest, HoldsTheStartHalfASecondThenCountsForItsTimeAndEndsOnTheEnd) {
    counter.AnimateValues(0.0F, 100.0F);
    EXPECT_EQ(label.Text(), "0");
    engine.RunFrames(2, kQuarter);  // 0.5 s: the hold ends
    EXPECT_EQ(label.Text(), "0");
    std::vector<int> shown;
    // The count: 2 s in frames of 0.25 s, along the ease-in-out curve.
    for (int frame = 0; frame < 8; ++frame) {
        // Checked before each frame, so the count must still be running as the eighth frame begins
        // and be over after it.
        EXPECT_TRUE(counter.IsAnimating());
        engine.Frame(kQuarter);
        shown.push_back(std::stoi(label.Text()));
    }
    EXPECT_FALSE(counter.IsAnimating());
    EXPECT_EQ(label.Text(), "100");
    EXPECT_EQ(counter.CurrentValue(), 100.0F);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.front(), 0);
    // Index 3 is the fourth frame of the count: 4 * 0.25 s = 1 s of the 2 s.
    EXPECT_EQ(shown[3], 50);  // half the time, half the way (a symmetric curve)
}

TEST_F(TextCountAnimatorTest, ANewCountReplacesTheRunningOneAndFormatsItsOwnWay) {
    counter.FormatFunction = [](float value) { return "$" + TruncatedNumberText(value); };
    counter.AnimateValues(0.0F, 100.0F);
    // One second: the half-second hold and then 0.5 s of counting, so the first count is still
    // under way when it is replaced.
    engine.RunFrames(4, kQuarter);
    counter.timeInSeconds = 0.5F;
    // Given only an end, the new count sets out from the value reached so far, which the label
    // must show at once in the custom format.
    counter.AnimateValues(10.0F);
    EXPECT_EQ(label.Text(), "$" + TruncatedNumberText(counter.CurrentValue()));
    // Another second is enough for a half-second hold and the 0.5 s count.
    engine.RunFrames(4, kQuarter);
    EXPECT_FALSE(counter.IsAnimating());
    EXPECT_EQ(label.Text(), "$10");
}

// No frame is run here: the end value has to appear within the call itself.
TEST_F(TextCountAnimatorTest, OnAnInactiveObjectShowsTheEndAtOnce) {
    object.SetActive(false);
    counter.AnimateValues(0.0F, 40.0F);
    EXPECT_EQ(label.Text(), "40");
}

class LooperTest : public test_kit::engine::EngineTest {
public:
    SceneObject& object = scene.CreateObject("Badge");
    Animator& animator = *object.AddComponent<Animator>();

    // The frames (of 0.25 s) in which the trigger fired, over `count` frames.
    std::vector<std::int64_t> FiringFrames(int count) {
        std::vector<std::int64_t> frames;
        for (int i = 0; i < count; ++i) {
            // Comparing the count before and after a frame finds the firing without resetting the
            // animator.
            const int before = animator.TriggerCount("Shine");
            engine.Frame(kQuarter);
            // The number comes from the loop's own frame counter, so it runs on across calls: a
            // second call after 30 frames reports from 31 upwards.
            if (animator.TriggerCount("Shine") != before) frames.push_back(engine.Loop().FrameCount());
        }
        return frames;
    }
};

TEST_F(LooperTest, IntervalLooperFiresAfterTheFirstDelayThenAtItsInterval) {
    auto* looper = object.AddComponent<IntervalAnimationLooper>();
    looper->trigger = "Shine";
    // The looper was added to an active object with a first delay of 0. This setter also replaces
    // the interval now running, so the 1 s applies without another enable.
    looper->SetTimeBeforeFirstAnimationStart(1.0);
    looper->SetIntervalBetweenAnimationStart(3.0);
    // 1 s, 4 s and 7 s after the enable.
    EXPECT_THAT(FiringFrames(30), ::testing::ElementsAre(4, 16, 28));

    // Re-enabled at 7.5 s: the first delay again (8.5 s), then every 3 s.
    looper->SetEnabled(false);
    // Enabling takes the current time as the new start. From frame 30, 1 s is 4 frames (34) and 3
    // s more is 12 (46), the last of the 16 frames run.
    looper->SetEnabled(true);
    EXPECT_THAT(FiringFrames(16), ::testing::ElementsAre(34, 46));

    // Enabling does not clear the stopped flag. The 20 frames last 5 s, in which a running looper
    // would fire at 1 s and 4 s.
    looper->StopAnimation();
    looper->SetEnabled(false);
    looper->SetEnabled(true);
    EXPECT_TRUE(FiringFrames(20).empty());
}

TEST_F(LooperTest, RandomLooperFollowsTheDraws) {
    // First 0 to 2 s, then 1 s plus 0 to 2 s.
    test_kit::random::ScriptedDraws draws({0.5, 0.25, 0.75});
    // The first interval is drawn on enabling, so the object stays inactive until the time frame
    // is set; otherwise the draw would span 0 to 0 seconds.
    object.SetActive(false);
    auto* looper = object.AddComponent<RandomAnimationLooper>();
    looper->trigger = "Shine";
    looper->minLoopDelaySeconds = 1.0F;
    looper->timeFrameSeconds = 2.0F;
    // Enabled with the first draw: 1 s; then 1.5 s and 2.5 s.
    object.SetActive(true);
    // The draws give 0.5 * 2 = 1 s (frame 4), then 1 + 0.25 * 2 = 1.5 s (frame 10), then 1 + 0.75
    // * 2 = 2.5 s (frame 20). Running 19 frames stops just short of the third trigger.
    EXPECT_THAT(FiringFrames(19), ::testing::ElementsAre(4, 10));
    // The third draw was taken when the second trigger fired, as each interval is drawn one
    // trigger ahead.
    EXPECT_TRUE(draws.Exhausted());
    looper->StopAnimation();
    // Frame 20, where the third trigger was due, lies in this span.
    EXPECT_TRUE(FiringFrames(10).empty());
}

TEST_F(LooperTest, WithoutAnAnimatorTheLooperStillTimes) {
    SceneObject& plain = scene.CreateObject("Plain");
    auto* looper = plain.AddComponent<IntervalAnimationLooper>();
    looper->trigger = "Shine";
    // With the default delay of 0 and interval of 3 s, triggers fall due twice in these 5 s, each
    // finding no Animator.
    engine.RunFrames(20, kQuarter);
    EXPECT_FALSE(looper->IsStopped());
}

class ImageTinterTest : public test_kit::engine::EngineTest {
public:
    static constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
    static constexpr Color kGrey{0.5F, 0.5F, 0.5F, 0.5F};
    static constexpr Color kTint{0.5F, 1.0F, 0.5F, 0.5F};

    SceneObject& root = scene.CreateObject("Card");
    Image& own = Add(root, kRed);
    SceneObject& child = root.CreateChild("Frame");
    Image& nested = Add(child, kGrey);
    SceneObject& hidden = root.CreateChild("Hidden");
    Image& hiddenImage = Add(hidden, kRed);
    ImageTinter& tinter = *root.AddComponent<ImageTinter>();

    ImageTinterTest() {
        // Deactivated only after its image was added, so there is an image here that tinting has
        // to pass over.
        hidden.SetActive(false);
        tinter.tint = kTint;
    }
    // Called while the fixture's members are still being initialised, so it works on its arguments
    // alone.
    static Image& Add(SceneObject& object, Color color) {
        Image& image = *object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
};

TEST_F(ImageTinterTest, ApplyTwiceTintsOnceAndSkipsInactiveObjects) {
    tinter.Apply();
    // If the second call took the tinted colours as originals, the results would carry the tint
    // twice.
    tinter.Apply();
    EXPECT_EQ(own.GetColor(), kRed * kTint);
    EXPECT_EQ(nested.GetColor(), kGrey * kTint);
    EXPECT_EQ(hiddenImage.GetColor(), kRed);
    // The card's own image and the nested one; the hidden one is not even recorded.
    EXPECT_EQ(tinter.Images().size(), 2U);
}

TEST_F(ImageTinterTest, ReleaseRestoresTheColoursAndSkipsDestroyedImages) {
    tinter.Apply();
    // Leaves a record whose handle no longer finds an image; releasing must step over it and still
    // empty the list.
    engine::DestroyNow(child);
    tinter.ReleaseImages();
    EXPECT_EQ(own.GetColor(), kRed);
    EXPECT_TRUE(tinter.Images().empty());
}

}  // namespace
}  // namespace game::framework::utilities::animation

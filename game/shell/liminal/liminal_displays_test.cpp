// The counting label with its badge, the filling slider and the base of
// displays with several values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/liminal/liminal_progress_bar.h"
#include "game/shell/liminal/liminal_test_kit.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/shell/liminal/liminal_widget.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "platform/time/time_span.h"
#include "testing/time/durations.h"

namespace game::shell::liminal {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Slider;
using engine::TextLabel;
using platform::time::TimeSpan;
using ::testing::ElementsAre;

// One fixed tick per frame at the default 50 ticks a second.
constexpr TimeSpan kTickFrame = TimeSpan(TimeSpan::kTicksPerSecond / 50);
// An eighth is exact in binary floating point, so summed frame times land on 0.5 exactly and the
// badge tests can count frames.
constexpr TimeSpan kEighth = TimeSpan(TimeSpan::kTicksPerSecond / 8);
using test_kit::time::kQuarter;

class LiminalTextTest : public LiminalTest {
public:
    SceneObject& object = root.CreateChild("Coins");
    TextLabel& label = *object.AddComponent<TextLabel>();
    LiminalText& display = *object.AddComponent<LiminalText>();
    SceneObject& badge = object.CreateChild("Badge");
    TextLabel& changeLabel = *badge.CreateChild("Change").AddComponent<TextLabel>();

    LiminalTextTest() {
        // The height of 30 is the slide's distance: the badge starts at -30, rests at 0 and leaves
        // at 30.
        LayoutRect::On(badge).SetSizeDelta({60.0F, 30.0F});
        badge.SetActive(false);
        display.changeDisplayObject = badge;
        display.changeText = changeLabel;
        engine.Frame();
    }
    float BadgeY() { return LayoutRect::On(badge).AnchoredPosition().y; }
};

// One count and what it must show: `step` is the expected TickSpeed, `ticks` the number of fixed
// ticks until the animation ends.
struct CountCase {
    const char* name;
    float from;
    float to;
    float step;
    int ticks;
};

class LiminalCountTest : public LiminalTextTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LiminalCountTest, CountsInFixedTicks) {
    const CountCase& c = GetParam();
    // With this off there is no hold before the count. A hold of half a second would add 25 ticks
    // to the expected number.
    display.useChangeDisplayObject = false;
    display.RunAnimation(c.from, c.to);
    EXPECT_EQ(label.Text(), std::to_string(int(c.from)));
    EXPECT_EQ(display.TickSpeed(), c.step);

    const std::int64_t startTick = engine.Loop().FixedTickCount();
    std::vector<int> shown;
    // The bound of 500 ticks ends the loop should the animation never finish; the longest case
    // needs 100.
    while (display.IsAnimating() && engine.Loop().FixedTickCount() - startTick < 500) {
        engine.Frame(kTickFrame);
        shown.push_back(std::stoi(label.Text()));
    }
    EXPECT_EQ(engine.Loop().FixedTickCount() - startTick, c.ticks);
    EXPECT_EQ(label.Text(), std::to_string(int(c.to)));
    if (c.to > c.from) {
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    } else {
        // Sorted when read backwards means that the label never rises. Equal neighbours pass, as
        // they do in the check above.
        EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    }
}

// The steps are the larger of 1 and a hundredth of the change: 250 gives 2.5 and 100 ticks, while
// 40 would give 0.4 and so takes 1. For 10 to 10.4 the first step already passes the end, and the
// label shows the whole part, 10.
INSTANTIATE_TEST_SUITE_P(Counts, LiminalCountTest,
                         ::testing::Values(CountCase{"Change250In100StepsOf2_5", 1000.0F, 1250.0F, 2.5F, 100},
                                           CountCase{"Change40In40StepsOf1", 0.0F, 40.0F, 1.0F, 40},
                                           CountCase{"ChangeBelowOneEndsAfterOneTick", 10.0F, 10.4F, 1.0F, 1},
                                           CountCase{"ADecreaseCountsDown", 50.0F, 20.0F, 1.0F, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiminalTextTest, TheBadgeShowsTheChangeAndSlidesInAndOutAlongTheCurve) {
    display.RunAnimation(1000.0F, 1250.0F);
    EXPECT_EQ(changeLabel.Text(), "+250");
    EXPECT_TRUE(badge.IsActiveSelf());
    // No frame has run yet: the routine goes as far as its first wait inside RunAnimation, which
    // already fills, shows and places the badge.
    EXPECT_EQ(BadgeY(), -30.0F);

    // In: t = 0.125 ... 0.625 s; half way along the symmetric curve at 0.25 s.
    engine.Frame(kEighth);
    engine.Frame(kEighth);
    // Two frames make t = 0.25, and the curve at 2t = 0.5 gives one half: -30 + 0.5 * 30 = -15.
    EXPECT_FLOAT_EQ(BadgeY(), -15.0F);
    engine.RunFrames(2, kEighth);
    EXPECT_EQ(BadgeY(), 0.0F);
    engine.Frame(kEighth);  // t passes 0.5 s: the move ends
    EXPECT_EQ(label.Text(), "1000");

    // The hold of 0.5 s, then out to (0, h) and hidden.
    engine.RunFrames(4, kEighth);
    EXPECT_EQ(BadgeY(), 0.0F);
    // The frame that ended the hold only recorded the start of the way out. These four bring t
    // from 0.125 to 0.5, where the curve reaches its end.
    engine.RunFrames(4, kEighth);
    // At (0, h) with t at 0.5 s: still shown until the frame that passes it.
    EXPECT_EQ(BadgeY(), 30.0F);
    EXPECT_TRUE(badge.IsActiveSelf());
    engine.Frame(kEighth);
    EXPECT_EQ(BadgeY(), 30.0F);
    EXPECT_FALSE(badge.IsActiveSelf());
    EXPECT_EQ(label.Text(), "1000");
    EXPECT_TRUE(display.IsAnimating());

    // Then the count.
    engine.RunFrames(20, kEighth);
    // Twenty eighths are 2.5 s, or 125 fixed ticks, enough for the 100 steps of 2.5.
    EXPECT_EQ(label.Text(), "1250");
    EXPECT_FALSE(display.IsAnimating());
}

// The texts are set inside RunAnimation, so no frame is needed between the runs, and each run
// simply replaces the one before it.
TEST_F(LiminalTextTest, TheChangeTextFollowsItsFormat) {
    display.RunAnimation(50.0F, 20.0F);
    EXPECT_EQ(changeLabel.Text(), "-30");
    // Only an increase is truncated.
    display.RunAnimation(20.0F, 14.5F);
    EXPECT_EQ(changeLabel.Text(), "-5.5");
    display.RunAnimation(20.0F, 25.5F);
    EXPECT_EQ(changeLabel.Text(), "+5");
    // A function of the caller's replaces the whole format, the plus sign included: a change of 7
    // reads "<7>", not "+7".
    display.ChangeTextFormatFunc = [](float change) { return "<" + std::to_string(int(change)) + ">"; };
    display.TextFormatFunc = [](float value) { return "$" + std::to_string(int(value)); };
    display.RunAnimation(5.0F, 12.0F);
    EXPECT_EQ(changeLabel.Text(), "<7>");
    EXPECT_EQ(label.Text(), "$5");
}

TEST_F(LiminalTextTest, WithoutABadgeTheCountStartsAfterTheHold) {
    // An empty badge handle still leaves the half second of hold, unlike turning
    // useChangeDisplayObject off, where the count starts without it.
    display.changeDisplayObject.Reset();
    display.RunAnimation(0.0F, 5.0F);
    engine.RunFrames(2, kQuarter);
    EXPECT_EQ(label.Text(), "0");
    // Five steps of 1 need five ticks; ten leave room.
    engine.RunFrames(10, kTickFrame);
    EXPECT_EQ(label.Text(), "5");
}

TEST_F(LiminalTextTest, DisablingHidesTheBadgeAndStopsAndReEnablingShowsTheRememberedValue) {
    // Run would store the value before playing. This test calls RunAnimation directly, so it puts
    // 300 in the store itself.
    store->SetFloat(display.GetPreferenceID(), 300.0F);
    display.RunAnimation(100.0F, 300.0F);
    engine.RunFrames(2, kEighth);
    display.SetEnabled(false);
    EXPECT_FALSE(badge.IsActiveSelf());
    EXPECT_FALSE(display.IsAnimating());
    // 3.75 s, well past the 1.75 s or so the badge takes, so a count still alive would have moved
    // the label off 100.
    engine.RunFrames(30, kEighth);
    EXPECT_EQ(label.Text(), "100");

    // Enabling reads the store as a log-in does, so the end value appears although the count never
    // reached it.
    display.SetEnabled(true);
    EXPECT_EQ(label.Text(), "300");
}

TEST_F(LiminalTextTest, RunFromTheRememberedValueCountsUpThroughTheBadge) {
    store->SetFloat(display.GetPreferenceID(), 10.0F);
    // With a key stored, the log-in loads 10 as the old value and the display is not fresh.
    // Without one, SetUpcomingValue would show 20 at once and leave nothing to count.
    events.OnLogIn.Trigger();
    display.SetUpcomingValue(20.0F);
    // Even a delay of 0 goes through the event manager's timed action, so the badge is checked
    // only after a frame.
    display.Run(true, 0.0);
    EXPECT_EQ(label.Text(), "10");
    engine.Frame(kEighth);
    EXPECT_EQ(changeLabel.Text(), "+10");
    EXPECT_TRUE(badge.IsActiveSelf());
    engine.RunFrames(40, kEighth);
    EXPECT_EQ(label.Text(), "20");
}

class LiminalProgressBarTest : public LiminalTest {
public:
    SceneObject& object = root.CreateChild("Skill");
    Slider& slider = *object.AddComponent<Slider>();
    LiminalProgressBar& display = *object.AddComponent<LiminalProgressBar>();

    LiminalProgressBarTest() {
        slider.SetMaxValue(100.0F);
        display.bar = slider;
        display.animationSpeed = 10.0F;
    }
};

// At 10 units a second a quarter-second frame adds 2.5, so the 15 from 20 to 35 take six frames.
TEST_F(LiminalProgressBarTest, AnIncreaseFillsAtItsSpeedPerSecondOfFrameTime) {
    display.RunAnimation(20.0F, 35.0F);
    std::vector<float> values;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(kQuarter);
        values.push_back(slider.Value());
    }
    EXPECT_THAT(values, ElementsAre(22.5F, 25.0F, 27.5F, 30.0F, 32.5F, 35.0F));
}

// A frame adds 6 * 0.25 = 1.5: the fill stands at 21.5, shown as 21, then at 23, where it stays.
// Were the fraction lost in the first frame, the second would show 22.
TEST_F(LiminalProgressBarTest, InWholeNumbersWhenTheSliderUsesThem) {
    slider.SetWholeNumbers(true);
    display.animationSpeed = 6.0F;
    display.RunAnimation(20.0F, 23.0F);
    std::vector<float> values;
    for (int i = 0; i < 3; ++i) {
        engine.Frame(kQuarter);
        values.push_back(slider.Value());
    }
    EXPECT_THAT(values, ElementsAre(21.0F, 23.0F, 23.0F));
}

// No frame runs in this test: both calls must reach the slider before they return.
TEST_F(LiminalProgressBarTest, ADecreaseShowsTheEndAtOnce) {
    slider.SetMaxValue(1.0F);
    display.RunAnimation(0.8F, 0.3F);
    EXPECT_EQ(slider.Value(), 0.3F);
    display.SetVisualsToOldValue(0.6F);
    EXPECT_EQ(slider.Value(), 0.6F);
}

TEST_F(LiminalProgressBarTest, ASegmentedBarOnItsObjectHandsItsLiminalValues) {
    auto& segmented = *object.AddComponent<toolkit::progress::ProgressBarSegmented>();
    segmented.slider = slider;
    segmented.SetMaxValue(40);
    // Nothing stored after the sign-in: the first value shows at once.
    segmented.SetValue(10.0F, true);
    EXPECT_EQ(slider.Value(), 10.0F);
    EXPECT_EQ(StoredValue(display), 10.0F);

    segmented.SetValue(35.0F, true);
    EXPECT_EQ(StoredValue(display), 35.0F) << "stored before it plays";
    EXPECT_EQ(slider.Value(), 10.0F);
    // The 25 units from 10 to 35 take 2.5 s at a speed of 10. One second in, the bar is still on
    // its way; the twelve frames after that cover the rest.
    engine.RunFrames(4, kQuarter);
    EXPECT_GT(slider.Value(), 10.0F);
    EXPECT_LT(slider.Value(), 35.0F) << "filling from the remembered value";
    engine.RunFrames(12, kQuarter);
    EXPECT_EQ(slider.Value(), 35.0F);

    // Without animation the bar sets the slider itself: 50 is cut to the maximum of 40, and the
    // remembered value stays 35.
    segmented.SetValue(50.0F, false);
    EXPECT_EQ(slider.Value(), 40.0F) << "at once and clamped";
    EXPECT_EQ(StoredValue(display), 35.0F);
}

// A widget with one remembered whole number kept in memory.
class CountWidget final : public LiminalWidget {
public:
    int oldValue = 0;
    int upcomingValue = 0;
    int ticks = 0;
    // Not owned. While it is null Note records nothing, so what happens as the component is added
    // leaves no entry.
    std::vector<std::string>* calls = nullptr;

    void SetVisualsToOldValues() override { Note("show " + std::to_string(oldValue)); }
    void SaveUpcomingValuesToPreferences() override { Note("store " + std::to_string(upcomingValue)); }
    bool HasChanged() override { return upcomingValue != oldValue; }
    int GetChange() override { return upcomingValue - oldValue; }
    void InstantUpdate() override { Note("instant"); }
    // Makes the upcoming value the old one, after which HasChanged is false until a new value is
    // set.
    void SaveUpcomingValues() override {
        Note("save");
        oldValue = upcomingValue;
    }
    // One fixed tick long, so `ticks` counts the runs that got as far as ticking.
    engine::Routine TickUp() override {
        ++ticks;
        co_await engine::FixedTick{};
    }

private:
    void Note(std::string text) {
        if (calls != nullptr) calls->push_back(std::move(text));
    }
};

class LiminalWidgetTest : public LiminalTest {
public:
    SceneObject& object = root.CreateChild("Stats");
    CountWidget& widget = *object.AddComponent<CountWidget>();
    TextLabel& changeLabel = *object.CreateChild("Change").AddComponent<TextLabel>();
    std::vector<std::string> calls;

    LiminalWidgetTest() {
        widget.changeText = changeLabel;
        widget.calls = &calls;
        engine.Frame();
    }
};

struct TickSpeedCase {
    int change;
    int tickSpeed;
    const char* text;
};

class LiminalWidgetTickSpeedTest : public LiminalWidgetTest, public ::testing::WithParamInterface<TickSpeedCase> {};

// The speed is a whole number here: 250 gives 2 where LiminalText steps by 2.5, and 99 gives 0,
// raised to 1. The sign of the change plays no part in it.
TEST_P(LiminalWidgetTickSpeedTest, TheLargerOfAHundredthOfTheChangeAndOne) {
    widget.upcomingValue = GetParam().change;
    widget.RunAnimation();
    EXPECT_EQ(widget.tickSpeed, GetParam().tickSpeed);
    EXPECT_EQ(changeLabel.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Changes, LiminalWidgetTickSpeedTest,
                         ::testing::Values(TickSpeedCase{250, 2, "+250"}, TickSpeedCase{-250, 2, "+-250"},
                                           TickSpeedCase{99, 1, "+99"}, TickSpeedCase{-5, 1, "+-5"},
                                           TickSpeedCase{1000, 10, "+1000"}));

TEST_F(LiminalWidgetTest, RunStoresAtOnceAndAnimatesAfterTheDelayAsALocalAction) {
    widget.upcomingValue = 40;
    widget.Run(true, 0.5);
    EXPECT_THAT(calls, ElementsAre("show 0", "store 40"));
    engine.Frame(kQuarter);
    // A quarter of the half-second delay's time has to pass twice; after the first frame nothing
    // new may be noted.
    EXPECT_EQ(calls.size(), 2U);
    engine.Frame(kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 0", "store 40", "show 0", "save"));
    engine.RunFrames(4, kQuarter);
    EXPECT_EQ(widget.ticks, 1);
    EXPECT_FALSE(widget.IsAnimating());
}

TEST_F(LiminalWidgetTest, ALocalActionIsDroppedByAScreenTransition) {
    widget.upcomingValue = 40;
    widget.Run(true, 0.5);
    // Called directly in place of a real transition. The value was stored before the delay began,
    // so it stays stored though its animation is never played.
    events.CleanUpLocalActions();
    engine.RunFrames(3, kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 0", "store 40"));
}

TEST_F(LiminalWidgetTest, WithoutAChangeOrAnimationNothingIsScheduled) {
    widget.Run(true, 0.0);
    widget.upcomingValue = 3;
    widget.Run(false, 0.0);
    engine.RunFrames(3, kQuarter);
    // The first Run finds no change and only shows the old value. The second shows it too, then
    // updates at once, with no animation following in later frames.
    EXPECT_THAT(calls, ElementsAre("show 0", "show 0", "instant"));
}

TEST_F(LiminalWidgetTest, SignInShowsTheOldValuesAgain) {
    events.OnLogIn.Trigger();
    object.SetActive(false);
    object.SetActive(true);
    // Over the log-in event and one disable and enable, the old value is shown twice and nothing
    // is stored.
    EXPECT_THAT(calls, ElementsAre("show 0", "show 0"));
}

}  // namespace
}  // namespace game::shell::liminal

/*
 * Moves a test clock in chosen steps and checks the text, the slider and whether the count still
 * runs. End times are built with ServerIn from the same server clock that the timer reads, so the
 * expected seconds follow from the steps alone. The fixture shifts that clock away from the
 * device's, which makes a timer that read the device clock fail.
 */
#include "game/toolkit/timer_display/timer_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/core/time/server_time.h"
#include "engine/layout/canvas.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::timer_display {
namespace {

using engine::SceneObject;
using network::core::time::ServerTime;

TimeSpan Seconds(double seconds) { return TimeSpan::FromSeconds(seconds); }
TimeSpan Millis(double milliseconds) { return TimeSpan::FromMilliseconds(milliseconds); }

// A timer on a clock whose server runs an hour and a quarter-second ahead of the device.
class TimerDisplayTest : public test_kit::engine::EngineTest {
public:
    // The quarter-second part also puts the server's whole seconds out of step with the device's.
    static constexpr double OFFSET_SECONDS = 3600.25;

    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Timer");
    TimerDisplay* timer = object.AddComponent<TimerDisplay>();
    engine::TextLabel* text = nullptr;

    TimerDisplayTest() {
        ServerTime::SetServerOffset(Seconds(OFFSET_SECONDS));
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 200, 30});
        text = object.AddComponent<engine::TextLabel>();
        // The display finds its label only through this handle; being on the same object is not
        // enough.
        timer->TextElement = text;
    }
    // The offset is set through a static call and outlives the fixture, so it is put back to zero
    // for tests that follow.
    ~TimerDisplayTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    DateTime ServerIn(TimeSpan span) { return ServerTime::UtcNow() + span; }
    // The text after each frame of `step` while the time runs.
    std::vector<std::string> Texts(int frames, TimeSpan step) {
        std::vector<std::string> texts{text->Text()};
        for (int i = 0; i < frames; ++i) {
            engine.Frame(step);
            if (text->Text() != texts.back()) texts.push_back(text->Text());
        }
        return texts;
    }
};

// The time left goes 2.5, 2.1, 2.0, 0.1 and 0 seconds, shown as 3, 3, 2, 1 and 0. An exact 2.0 is
// not rounded up, and a tenth of a second still counts as one.
TEST_F(TimerDisplayTest, CountsDownInWholeSecondsRoundedUpAndStopsAtZero) {
    timer->StartTimer(ServerIn(Millis(2500)));
    EXPECT_EQ(text->Text(), "00:00:03");
    engine.Frame(Millis(400));
    EXPECT_EQ(text->Text(), "00:00:03") << "2.1 seconds left";
    engine.Frame(Millis(100));
    EXPECT_EQ(text->Text(), "00:00:02") << "across the boundary";
    engine.Frame(Millis(1900));
    EXPECT_EQ(text->Text(), "00:00:01") << "a tenth of a second left";
    EXPECT_TRUE(timer->IsCounting());
    engine.Frame(Millis(100));
    EXPECT_EQ(text->Text(), "00:00:00") << "zero only at the end";
    EXPECT_FALSE(timer->IsCounting());
    // Five more seconds must not take the text below zero or start the count again.
    engine.RunFrames(5, Seconds(1));
    EXPECT_EQ(text->Text(), "00:00:00");
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), object), "00:00:00");
}

TEST_F(TimerDisplayTest, AnEndAlreadyPastShowsZeroAtOnce) {
    // Ahead of the device's clock, behind the server's.
    timer->StartTimer(DateTime::UtcNow() + Seconds(60));
    EXPECT_EQ(text->Text(), "00:00:00");
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(TimerDisplayTest, TheDefaultFormatAndACustomOneAfterThePrefix) {
    const struct {
        TimeSpan remaining;
        const char* text;
    } cases[] = {
        {TimeSpan::Zero(), "00:00:00"},     {Seconds(3723), "01:02:03"},      {Seconds(49 * 3600), "49:00:00"},
        {Seconds(360000), "100:00:00"},     {Seconds(-5), "00:00:00"},        {Millis(59001), "00:01:00"},
        {TimeSpan::MaxValue(), "256204778:48:05"},
    };
    // 59001 milliseconds round up to 60 seconds and carry into the minutes. The largest span is
    // held at its last whole second, since rounding it up would overflow when turned back into
    // ticks.
    for (const auto& c : cases) {
        timer->SetTimer(c.remaining);
        EXPECT_EQ(text->Text(), c.text) << c.remaining.Ticks();
    }

    // No count is running here: a time set by SetTimer is redrawn with the new prefix as well.
    timer->SetPrefix("Ends in ");
    EXPECT_EQ(text->Text(), "Ends in 256204778:48:05") << "the shown time takes the prefix at once";
    // Assigning the function redraws nothing by itself; the StartTimer below is the first to use
    // it. It receives whole seconds, so 89.5 seconds left arrive as 90.
    timer->FormatFunction = [](TimeSpan remaining) { return std::to_string(std::int64_t(remaining.TotalSeconds())) + "s"; };
    timer->StartTimer(ServerIn(Millis(89500)));
    EXPECT_EQ(text->Text(), "Ends in 90s");
    engine.Frame(Seconds(1));
    EXPECT_EQ(text->Text(), "Ends in 89s");
    timer->SetPrefix("Next ");
    EXPECT_EQ(text->Text(), "Next 89s");
}

TEST_F(TimerDisplayTest, TheSliderShowsTheElapsedShareBetweenStartAndEnd) {
    SceneObject& barObject = root.CreateChild("Progress");
    auto* bar = barObject.AddComponent<engine::Slider>();
    bar->SetMaxValue(100.0F);
    timer->progressBar = bar;

    // Five of ten seconds have elapsed, which is 50 on a slider that ends at 100. The next step
    // makes it 7.5 of ten.
    timer->StartTimer(ServerIn(Seconds(-5)), ServerIn(Seconds(5)));
    EXPECT_FLOAT_EQ(bar->Value(), 50.0F);
    engine.Frame(Millis(2500));
    EXPECT_FLOAT_EQ(bar->Value(), 75.0F);
    // The three seconds run past the end to 10.5 of ten, and the share stays at its upper limit.
    engine.RunFrames(3, Seconds(1));
    EXPECT_FLOAT_EQ(bar->Value(), 100.0F);
    EXPECT_FALSE(timer->IsCounting());

    // From now without a start.
    timer->StartTimer(ServerIn(Seconds(4)));
    EXPECT_FLOAT_EQ(bar->Value(), 0.0F);
    // One of four seconds has elapsed since the call, hence 25.
    engine.Frame(Seconds(1));
    EXPECT_FLOAT_EQ(bar->Value(), 25.0F);
}

// The count stays pending while nothing is updated, and the end time does not move: four hidden
// seconds turn 10 into 6 on activation, before any frame has run.
TEST_F(TimerDisplayTest, InactiveItWaitsAndActiveAgainItReadsTheClock) {
    timer->StartTimer(ServerIn(Seconds(10)));
    object.SetActive(false);
    engine.RunFrames(4, Seconds(1));
    EXPECT_EQ(text->Text(), "00:00:10") << "no counting while inactive";
    object.SetActive(true);
    EXPECT_EQ(text->Text(), "00:00:06") << "the clock read again when shown";
    engine.Frame(Seconds(1));
    EXPECT_EQ(text->Text(), "00:00:05");

    // This time only the component is disabled and the object stays active. Eight seconds pass
    // with five left, so enabling shows zero and ends the count in one step.
    timer->SetEnabled(false);
    engine.RunFrames(8, Seconds(1));
    EXPECT_EQ(text->Text(), "00:00:05");
    timer->SetEnabled(true);
    EXPECT_EQ(text->Text(), "00:00:00") << "the end passed meanwhile";
    EXPECT_FALSE(timer->IsCounting());
}

// Each case begins a fresh 20-second count, ends it and then lets three seconds pass to show that
// the text stays put. SetTimer rounds up like the count does, so 90.2 seconds become 91.
TEST_F(TimerDisplayTest, SetTimerSetTimerTextAndStopTimerEndTheCount) {
    const struct {
        const char* name;
        void (*act)(TimerDisplay&);
        const char* text;
    } cases[] = {
        {"SetTimer", [](TimerDisplay& t) { t.SetTimer(TimeSpan::FromMilliseconds(90200)); }, "00:01:31"},
        {"SetTimerText", [](TimerDisplay& t) { t.SetTimerText("Ended"); }, "Ended"},
        {"StopTimer", [](TimerDisplay& t) { t.StopTimer(); }, "00:00:20"},
    };
    for (const auto& c : cases) {
        timer->StartTimer(ServerIn(Seconds(20)));
        c.act(*timer);
        EXPECT_FALSE(timer->IsCounting()) << c.name;
        EXPECT_EQ(text->Text(), c.text) << c.name;
        engine.RunFrames(3, Seconds(1));
        EXPECT_EQ(text->Text(), c.text) << c.name;
    }
    timer->SetTimerText("Ended");
    // The prefix is stored, but a text of its own is not redrawn, unlike a time.
    timer->SetPrefix("Left ");
    EXPECT_EQ(text->Text(), "Ended") << "a text of its own takes no prefix";
}

}  // namespace
}  // namespace game::toolkit::timer_display

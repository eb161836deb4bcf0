#pragma once
// TimerDisplay: a countdown in a text widget, on offers, upgrades and
// matches.
//
// StartTimer counts down to an end time on the server-corrected clock
// (ServerTime::UtcNow): the text shows the prefix, then FormatFunction of
// the time left in whole seconds rounded up, so it reads zero only once the
// end is reached; the timer then stops. An end already past shows zero at
// once. The optional slider shows the elapsed share of the time from the
// start to the end (StartTimer(endTime) starts now). The count runs only
// while the display is enabled on an active object; enabled again it reads
// the clock anew, so it never drifts.
//
// SetTimer shows a fixed remaining time and SetTimerText a text of its own
// (without the prefix); both stop the count, as StopTimer does, which leaves
// the text as it is.
//
// The default format is hours, minutes and seconds with two digits each
// ("01:02:03"); hours run past 24 ("49:00:00").
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::toolkit::timer_display {

using platform::time::DateTime;
using platform::time::TimeSpan;

class TimerDisplay final : public engine::CopyableComponent<TimerDisplay> {
public:
    using Format = std::function<std::string(TimeSpan remaining)>;

    // Scene data: the text, the optional progress slider and the format.
    engine::Handle<engine::TextLabel> TextElement;
    engine::Handle<engine::Slider> progressBar;
    Format FormatFunction = DefaultFormat;

    TimerDisplay() = default;
    // A copy has the scene data and the prefix, and counts nothing.
    TimerDisplay(const TimerDisplay& other);

    static std::string DefaultFormat(TimeSpan remaining);

    const std::string& Prefix() const noexcept { return prefix_; }
    // Shown before the time from the next time it is shown (at once while
    // a time is shown).
    void SetPrefix(std::string prefix);

    void StartTimer(DateTime endTime);
    void StartTimer(DateTime startTime, DateTime endTime);
    void SetTimer(TimeSpan remaining);
    void SetTimerText(std::string text);
    void StopTimer() noexcept { counting_ = false; }
    bool IsCounting() const noexcept { return counting_; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    enum class Shown { NOTHING, TIME, TEXT };

    void Tick();
    // The whole seconds of `remaining`, rounded up; 0 at or below zero.
    static std::int64_t SecondsLeft(TimeSpan remaining) noexcept;
    void ShowSeconds(std::int64_t seconds);

    std::string prefix_;
    bool counting_ = false;
    DateTime start_;
    DateTime end_;
    Shown shown_ = Shown::NOTHING;
    std::int64_t shownSeconds_ = -1;
};

}  // namespace game::toolkit::timer_display

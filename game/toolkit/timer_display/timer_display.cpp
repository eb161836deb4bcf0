/*
 * Turns the server clock into label text and a slider value once per update while counting_ is
 * set. StartTimer sets the end points and ticks at once; Tick moves the slider, rewrites the text
 * when the whole second changes and clears counting_ at zero. shown_ and shownSeconds_ remember
 * what was last displayed, which lets Tick skip equal seconds and SetPrefix redraw only a time.
 */
#include "game/toolkit/timer_display/timer_display.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "network/core/time/server_time.h"
#include "platform/text/number_text.h"

namespace game::toolkit::timer_display {


namespace {

constexpr std::int64_t TICKS_PER_SECOND = TimeSpan::kTicksPerSecond;

// Pads but never cuts, so 100 hours keep three digits. The value must not be negative, as it is
// cast to unsigned.
void AppendTwoDigits(std::string& text, std::int64_t value) {
    if (value < 10) text.push_back('0');
    platform::text::AppendInteger(text, static_cast<std::uint64_t>(value));
}

}  // namespace

// The count, its end points and the shown state are left out and take their defaults.
TimerDisplay::TimerDisplay(const TimerDisplay& other)
    : CopyableComponent(other),
      TextElement(other.TextElement),
      progressBar(other.progressBar),
      FormatFunction(other.FormatFunction),
      prefix_(other.prefix_) {}

std::string TimerDisplay::DefaultFormat(TimeSpan remaining) {
    // Negative spans become zero. 3723 seconds give 3723 / 3600 = 1, 62 % 60 = 2 and 3, so
    // "01:02:03".
    const std::int64_t total = std::max<std::int64_t>(remaining.Ticks() / TICKS_PER_SECOND, 0);
    std::string text;
    AppendTwoDigits(text, total / 3600);
    text.push_back(':');
    AppendTwoDigits(text, total / 60 % 60);
    text.push_back(':');
    AppendTwoDigits(text, total % 60);
    return text;
}

void TimerDisplay::SetPrefix(std::string prefix) {
    prefix_ = std::move(prefix);
    if (shown_ == Shown::TIME) ShowSeconds(shownSeconds_);
}

void TimerDisplay::StartTimer(DateTime endTime) { StartTimer(network::core::time::ServerTime::UtcNow(), endTime); }

void TimerDisplay::StartTimer(DateTime startTime, DateTime endTime) {
    start_ = startTime;
    end_ = endTime;
    counting_ = true;
    // Forces the tick to write the text, even if the new count starts on the second last shown.
    shown_ = Shown::NOTHING;
    Tick();
}

void TimerDisplay::SetTimer(TimeSpan remaining) {
    counting_ = false;
    ShowSeconds(SecondsLeft(remaining));
}

void TimerDisplay::SetTimerText(std::string text) {
    counting_ = false;
    shown_ = Shown::TEXT;
    if (engine::TextLabel* label = TextElement.Get()) label->SetText(std::move(text));
}

void TimerDisplay::OnEnabled() {
    // Refreshes at once on enabling, without waiting for the next update.
    if (counting_) Tick();
}

void TimerDisplay::OnUpdate() {
    if (counting_) Tick();
}

void TimerDisplay::Tick() {
    const DateTime now = network::core::time::ServerTime::UtcNow();
    if (engine::Slider* bar = progressBar.Get()) {
        const double total = double((end_ - start_).Ticks());
        // A span of zero or negative length counts as fully elapsed, which also avoids dividing by
        // zero. The clamp covers a start still ahead and an end already past.
        const double share = total > 0.0 ? std::clamp(double((now - start_).Ticks()) / total, 0.0, 1.0) : 1.0;
        bar->SetValue(bar->MinValue() + float(share) * (bar->MaxValue() - bar->MinValue()));
    }
    const std::int64_t seconds = SecondsLeft(end_ - now);
    if (shown_ != Shown::TIME || seconds != shownSeconds_) ShowSeconds(seconds);
    // Cleared only after the zero has been shown.
    if (seconds == 0) counting_ = false;
}

std::int64_t TimerDisplay::SecondsLeft(TimeSpan remaining) noexcept {
    const std::int64_t ticks = remaining.Ticks();
    // Past this line ticks is positive, so adding one for a remainder rounds up: 2.1 seconds give
    // 3.
    if (ticks <= 0) return 0;
    // Capped so the seconds still make a time span.
    const std::int64_t seconds = ticks / TICKS_PER_SECOND + (ticks % TICKS_PER_SECOND != 0 ? 1 : 0);
    return std::min(seconds, std::numeric_limits<std::int64_t>::max() / TICKS_PER_SECOND);
}

void TimerDisplay::ShowSeconds(std::int64_t seconds) {
    shown_ = Shown::TIME;
    // Recorded even without a label, so Tick does not come back here until the second changes.
    shownSeconds_ = seconds;
    engine::TextLabel* label = TextElement.Get();
    if (label == nullptr) return;
    const TimeSpan remaining = TimeSpan::FromTicks(seconds * TICKS_PER_SECOND);
    // An empty FormatFunction falls back to the default format instead of throwing when called.
    label->SetText(prefix_ + (FormatFunction ? FormatFunction(remaining) : DefaultFormat(remaining)));
}

}  // namespace game::toolkit::timer_display

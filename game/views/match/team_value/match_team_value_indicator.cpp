/*
 * Shows a value as number, bar and colour, either at once or through a count that moves it there
 * frame by frame. Both ways go through Show, which also records the value as the start of the next
 * count. A running count is a routine together with count_, which is engaged while it runs. Each
 * method that sets a value stops the count first, so no later frame of it can overwrite the newer
 * value.
 */
#include "game/views/match/team_value/match_team_value_indicator.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "game/toolkit/progress/image_fill.h"

namespace game::views::match {

using engine::Color;
using toolkit::progress::ImageFill;

MatchTeamValueIndicator::MatchTeamValueIndicator() : valueFormatFunc_(&DefaultFormat) {}

// Written out to leave count_ behind: its handle belongs to the other indicator's routine.
MatchTeamValueIndicator::MatchTeamValueIndicator(const MatchTeamValueIndicator& other)
    : CopyableComponent(other),
      textBackground(other.textBackground),
      barBackground(other.barBackground),
      fill(other.fill),
      valueText(other.valueText),
      titleText(other.titleText),
      neutralColor(other.neutralColor),
      positiveColor(other.positiveColor),
      negativeColor(other.negativeColor),
      allowColorChange(other.allowColorChange),
      valueFormatFunc_(other.valueFormatFunc_),
      lastValue_(other.lastValue_) {}

void MatchTeamValueIndicator::SetValueFormatFunc(ValueFormat format) {
    // Calling an empty std::function throws, so an empty format falls back to the default and Show
    // can call it unchecked.
    valueFormatFunc_ = format ? std::move(format) : ValueFormat(&DefaultFormat);
}

std::string MatchTeamValueIndicator::DefaultFormat(float value) {
    char formatted[64];
    // std::round comes first because %.0f alone usually takes halves to even, giving 2 for 2.5
    // instead of 3. Adding 0.0 turns the negative zero from -0.4 into "0" rather than "-0".
    std::snprintf(formatted, sizeof formatted, "<b>%.0f</b>", std::round(double(value)) + 0.0);
    return formatted;
}

void MatchTeamValueIndicator::Show(float startingValue, float shownValue) {
    const Color color = startingValue < shownValue   ? positiveColor
                        : startingValue > shownValue ? negativeColor
                                                     : neutralColor;
    ImageFill::Set(fill.Get(), shownValue / 100.0F);
    if (engine::TextLabel* text = valueText.Get()) text->SetText(valueFormatFunc_(shownValue));
    // Recorded before the early return, so counts start correctly with colour changes off too.
    lastValue_ = shownValue;
    if (!allowColorChange) return;
    if (engine::Image* bar = fill.Get()) bar->SetColor(color);
    if (engine::Image* background = textBackground.Get()) background->SetColor(color);
}

void MatchTeamValueIndicator::StopCount() {
    if (!count_) return;
    StopRoutine(count_->routine);
    count_.reset();
}

void MatchTeamValueIndicator::UpdateValue(float startingValue, float newValue, bool animate) {
    StopCount();
    if (!animate || !Object().IsActiveInHierarchy() || std::fabs(newValue - startingValue) <= 1.0F) {
        Show(startingValue, newValue);
        return;
    }
    // Engaged before the routine starts. CountTo waits for a frame before it does anything else,
    // so it cannot clear count_ before the handle is stored in it.
    count_ = Count{startingValue, newValue, {}};
    count_->routine = StartRoutine(CountTo(startingValue, lastValue_, newValue));
}

engine::Routine MatchTeamValueIndicator::CountTo(float startingValue, float from, float newValue) {
    const float change = newValue - from;
    float elapsed = 0.0F;
    while (true) {
        co_await engine::NextFrame{};
        elapsed += static_cast<float>(Loop().FrameTime().TotalSeconds());
        // Strictly greater: at exactly one second the full value is shown, and the count ends a
        // frame later.
        if (elapsed > VALUE_CHANGE_ANIMATION_DURATION) break;
        Show(startingValue, from + elapsed / VALUE_CHANGE_ANIMATION_DURATION * change);
    }
    count_.reset();
    Show(startingValue, newValue);
}

void MatchTeamValueIndicator::OnDisabled() {
    if (!count_) return;
    // A copy, since StopCount clears count_ and the target is still needed afterwards.
    const Count ended = *count_;
    StopCount();
    Show(ended.startingValue, ended.newValue);
}

void MatchTeamValueIndicator::UpdateDiffValue(float startingValue, float newValue) {
    StopCount();
    // Truncation drops the fraction towards zero: 70 to 67.5 gives -2, and 70 to 69.5 gives
    // negative zero, which is not below 0 and so stays neutral.
    const float difference = std::trunc(newValue - startingValue);
    const Color color = difference >= 1.0F  ? positiveColor
                        : difference < 0.0F ? negativeColor
                                            : neutralColor;
    if (engine::Image* bar = fill.Get()) bar->SetColor(color);
    if (engine::Image* background = textBackground.Get()) background->SetColor(color);
    if (engine::TextLabel* text = valueText.Get()) {
        char formatted[64];
        // + 0.0 turns a negative zero (a loss below one) into "+0".
        std::snprintf(formatted, sizeof formatted, difference >= 0.0F ? "+%.0f" : "%.0f", double(difference) + 0.0);
        text->SetText(formatted);
    }
    ImageFill::Set(fill.Get(), newValue / 100.0F);
}

void MatchTeamValueIndicator::ResetIndicator() {
    StopCount();
    Show(0.0F, 0.0F);
    if (engine::TextLabel* title = titleText.Get()) title->Object().SetActive(true);
}

void MatchTeamValueIndicator::HideTitleText() {
    if (engine::TextLabel* title = titleText.Get()) title->Object().SetActive(false);
}

void MatchTeamValueIndicator::SetVariableColor(const Color& color) {
    if (!allowColorChange) return;
    if (engine::TextLabel* text = valueText.Get()) text->SetColor(color);
    if (engine::TextLabel* title = titleText.Get()) title->SetColor(color);
    if (engine::Image* bar = fill.Get()) bar->SetColor(color);
    if (engine::Image* background = barBackground.Get()) background->SetColor(color.WithAlpha(BAR_BACKGROUND_ALPHA));
}

}  // namespace game::views::match

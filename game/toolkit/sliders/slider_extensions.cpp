/*
 * Sets a progress bar and its text, either in one step or through a routine run by a ProgressCount
 * component on the slider's own object. The format is tried first, then the earlier count is
 * stopped, and then the value is set or a new count is started.
 */
#include "game/toolkit/sliders/slider_extensions.h"

#include <cmath>
#include <string>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "platform/text/format.h"

namespace game::toolkit::sliders {


namespace {

// Hosts the count of one bar, so a new call can stop the last one.
class ProgressCount final : public engine::CopyableComponent<ProgressCount> {
public:
    ProgressCount() = default;
    // A copy counts nothing.
    ProgressCount(const ProgressCount& other) : CopyableComponent(other) {}

    void Stop() {
        if (routine_.IsRunning()) StopRoutine(routine_);
        routine_ = {};
    }
    void Start(engine::Routine routine) { routine_ = StartRoutine(std::move(routine)); }

private:
    engine::RoutineHandle routine_;
};

void ShowText(engine::TextLabel* text, std::string_view format, int value) {
    if (text != nullptr) text->SetText(platform::text::Format(format, value));
}

}  // namespace

void SliderExtensions::SetProgressBarData(engine::Slider& slider, int value, bool animate, engine::TextLabel* text,
                                          std::string_view format) {
    // Checked before anything moves.
    const std::string first = platform::text::Format(format, value);
    // Stopped on both paths, since a count left running would overwrite the value set below on its
    // next frame.
    ProgressCount* count = slider.GetComponent<ProgressCount>();
    if (count != nullptr) count->Stop();
    if (!animate || !slider.IsActiveInScene()) {
        slider.SetValue(float(value));
        if (text != nullptr) text->SetText(first);
        return;
    }
    if (count == nullptr) count = slider.AddComponent<ProgressCount>();
    if (count == nullptr) return;
    // The routine runs on after this call returns, so it holds handles and looks the widgets up
    // again at each step.
    const engine::Handle<engine::Slider> bar(slider);
    const engine::Handle<engine::TextLabel> label(text);
    // An owned copy, because the characters behind the caller's view may be gone by a later frame.
    const std::string pattern(format);
    count->Start(animation::FrameAnimations::AnimateFromCurve(
        slider.Loop(), animation::AnimationCurvePresets::UnitEaseInOut(), PROGRESS_SECONDS, slider.Value(),
        float(value), [bar, label, pattern](float current) {
            engine::Slider* shown = bar.Get();
            if (shown == nullptr) return;
            shown->SetValue(current);
            // Truncation keeps the text from running ahead: a bar at 59.9 shows 59, and 60 appears
            // when the bar gets there.
            ShowText(label.Get(), pattern, int(std::trunc(current)));
        }));
}

}  // namespace game::toolkit::sliders

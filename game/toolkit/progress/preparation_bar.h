#pragma once
// PreparationBar: the team-preparation bar of the squad and match screens. A
// slider from 0 to 100 with the text " {0}%" of the whole value, coloured
// by band through its ProgressBarStyler: Preparation_Low below 50,
// Preparation_Medium from 50, Preparation_High from 80 and Preparation_Max at
// 100. Values outside 0 to 100 are clamped for the bar, the text and the band
// alike. Animated, the bar and its text count from where the bar stands
// (SliderExtensions); otherwise both are set at once.
//
// Main thread only.

#include <string_view>

#include "game/toolkit/styling/color_scheme.h"
#include "game/toolkit/styling/styler.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::progress {

class PreparationBar final : public engine::CopyableComponent<PreparationBar> {
public:
    static constexpr std::string_view TEXT_FORMAT = " {0}%";
    static constexpr int MIN_PREPARATION = 0;
    static constexpr int MAX_PREPARATION = 100;
    static constexpr int MEDIUM_FROM = 50;
    static constexpr int HIGH_FROM = 80;

    // Scene data.
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::TextLabel> text;
    engine::Handle<styling::ProgressBarStyler> styler;

    void Setup(int preparation, bool animate = true);
    // The band's scheme of a preparation (clamped first).
    static styling::SchemeId SchemeOf(int preparation) noexcept;
};

}  // namespace game::toolkit::progress

/*
 * Each setter passes through SetValue, which limits the value, moves the fill and raises the
 * event, so a changed bound or rounding mode takes effect on the stored value at once.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    min_ = value;
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    SetValue(value_);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) value = min_;
    if (wholeNumbers_) value = std::floor(value);
    const float previous = value_;
    // std::clamp needs its low bound first, so a range set as 10 to 0 still limits to 0 through
    // 10.
    value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    Update();
    // Raised last, so handlers already read the new value.
    if (value_ != previous) onValueChanged_.Raise(value_);
}

float Slider::NormalizedValue() const noexcept {
    if (max_ == min_) return 0.0F;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0F, 1.0F);
}

void Slider::SetFillRect(LayoutRect* fill) {
    fill_ = fill;
    Update();
}

void Slider::OnWake() {
    LayoutRect::On(Object());
    Update();
}

void Slider::Update() {
    LayoutRect* fill = fill_.Get();
    if (fill == nullptr) return;
    fill->SetAnchors({0.0F, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
}

}  // namespace engine

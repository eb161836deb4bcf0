/*
 * Turns drags and direct calls into a low and a high value and moves the handles and fill to
 * match. The setters and Drag end in Change, which limits the pair, stores it, places the parts
 * and then raises the event. A handle stores its grab offset on the press, picks the value to move
 * when the drag begins, and then passes what ValueAt reads under the pointer to Drag.
 */
#include "game/toolkit/sliders/range_slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/widgets/image.h"

namespace game::toolkit::sliders {


void RangeSlider::OnWake() {
    engine::LayoutRect::On(Object());
    Place();
}

float RangeSlider::Limit(float value) const noexcept {
    // NaN has to go first, as it would pass through std::clamp. Rounding comes before the clamp so
    // that the result stays within the limits: with a minimum of 0.5, 0.7 floors to 0 and is
    // lifted back to 0.5. The clamp needs min_ <= max_, which SetLimits ensures.
    if (std::isnan(value)) value = min_;
    if (wholeNumbers_) value = std::floor(value);
    return std::clamp(value, min_, max_);
}

void RangeSlider::SetLimits(float min, float max) {
    if (std::isnan(min)) min = 0.0F;
    if (std::isnan(max)) max = min;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Change(low_, high_);
}

void RangeSlider::SetValues(float low, float high) {
    low = Limit(low);
    high = Limit(high);
    // Swapped here because Change would instead lift the high value to the low one, making 55 and
    // 30 into 55 and 55.
    if (low > high) std::swap(low, high);
    Change(low, high);
}

void RangeSlider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Change(low_, high_);
}

void RangeSlider::Change(float low, float high) {
    low = Limit(low);
    high = std::max(Limit(high), low);
    const bool changed = low != low_ || high != high_;
    low_ = low;
    high_ = high;
    // Runs even when the values are unchanged, as new limits alone move their shares of the track.
    // It comes before the event, so listeners find the values and handles already updated.
    Place();
    if (changed) OnValueChanged.Raise(low_, high_);
}

float RangeSlider::ValueAt(engine::Vector2 worldPoint) const {
    const auto* rect = GetComponent<engine::LayoutRect>();
    if (rect == nullptr) return min_;
    const engine::Rect track = rect->WorldRect();
    const float share = track.width > 0.0F ? std::clamp((worldPoint.x - track.x) / track.width, 0.0F, 1.0F) : 0.0F;
    return Limit(min_ + share * (max_ - min_));
}

void RangeSlider::Drag(bool high, float value) {
    if (high) {
        Change(low_, std::max(value, low_));
    } else {
        // Stopping at the other value first keeps Change from pushing that one along.
        Change(std::min(value, high_), high_);
    }
}

void RangeSlider::Place() {
    const float span = max_ - min_;
    // Limits that coincide leave no span to divide by, so the parts go to the track's start.
    const float low = span > 0.0F ? (low_ - min_) / span : 0.0F;
    const float high = span > 0.0F ? (high_ - min_) / span : 0.0F;
    const auto anchor = [](engine::LayoutRect& rect, float from, float to) {
        rect.SetAnchors({from, rect.AnchorMin().y}, {to, rect.AnchorMax().y});
    };
    if (RangeSliderHandle* handle = lowHandle.Get()) anchor(engine::LayoutRect::On(handle->Object()), low, low);
    if (RangeSliderHandle* handle = highHandle.Get()) anchor(engine::LayoutRect::On(handle->Object()), high, high);
    if (engine::LayoutRect* rect = fill.Get()) anchor(*rect, low, high);
}

void RangeSliderHandle::OnPointerDown(const engine::PointerEventData& pointer) {
    const auto* rect = GetComponent<engine::LayoutRect>();
    // A press 4 units right of the centre stores -4, which OnDrag adds back to the pointer.
    grabOffset_ = rect != nullptr ? rect->WorldRect().Center().x - pointer.position.x : 0.0F;
}

void RangeSliderHandle::OnBeginDrag(const engine::PointerEventData& pointer) {
    RangeSlider* owner = slider.Get();
    if (owner == nullptr) return;
    // Handles on one spot: the one on top may be the one that cannot move
    // that way, so the drag takes whichever can.
    if (owner->LowValue() == owner->HighValue()) {
        // Moving right takes the high value; left, or no sideways movement, takes the low one.
        dragsHigh_ = pointer.position.x > pointer.pressPosition.x;
    } else {
        dragsHigh_ = owner->highHandle.Get() == this;
    }
    OnDrag(pointer);
}

void RangeSliderHandle::OnDrag(const engine::PointerEventData& pointer) {
    RangeSlider* owner = slider.Get();
    if (owner == nullptr || !owner->IsActiveInScene()) return;
    owner->Drag(dragsHigh_, owner->ValueAt({pointer.position.x + grabOffset_, pointer.position.y}));
}

RangeSlider& BuildRangeSlider(engine::SceneObject& parent, std::string name) {
    constexpr float kHandleWidth = 20.0F;
    engine::SceneObject& track = parent.CreateChild(std::move(name));
    engine::LayoutRect::On(track).FillParent();
    track.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.15F});
    auto& slider = *track.AddComponent<RangeSlider>();
    engine::SceneObject& fill = track.CreateChild("Fill");
    engine::LayoutRect::On(fill).FillParent();
    fill.AddComponent<engine::Image>()->SetHitTarget(false);
    slider.fill = engine::LayoutRect::On(fill);
    const auto handle = [&](const char* handleName) {
        engine::SceneObject& object = track.CreateChild(handleName);
        engine::LayoutRect& rect = engine::LayoutRect::On(object);
        rect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
        rect.SetSizeDelta({kHandleWidth, 0.0F});
        object.AddComponent<engine::Image>();
        auto& made = *object.AddComponent<RangeSliderHandle>();
        // Without this link the handle ignores its drags.
        made.slider = slider;
        return engine::Handle<RangeSliderHandle>(made);
    };
    slider.lowHandle = handle("Low");
    slider.highHandle = handle("High");
    return slider;
}

}  // namespace game::toolkit::sliders

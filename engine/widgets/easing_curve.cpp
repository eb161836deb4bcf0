/*
 * Keeps keyframes sorted with distinct times and interpolates between the two around a given time.
 * The constructor sets up that order, and Evaluate relies on it for its binary search and its
 * division.
 */
#include "engine/widgets/easing_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

EasingCurve::EasingCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort must be stable: keys at one time keep their given order, so the loop below ends
    // with the last of them.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Of keys at one time, the last one given holds.
    std::vector<Keyframe> unique;
    for (const Keyframe& key : keys_) {
        if (!unique.empty() && unique.back().time == key.time) {
            unique.back() = key;
        } else {
            unique.push_back(key);
        }
    }
    keys_ = std::move(unique);
}

EasingCurve EasingCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    // With no span both keys share one time, the constructor keeps the second, and the curve is
    // endValue everywhere.
    const float slope = span != 0.0F ? (endValue - startValue) / span : 0.0F;
    return EasingCurve({{startTime, startValue, 0.0F, slope}, {endTime, endValue, slope, 0.0F}});
}

EasingCurve EasingCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return EasingCurve({{startTime, startValue, 0.0F, 0.0F}, {endTime, endValue, 0.0F, 0.0F}});
}

float EasingCurve::Evaluate(float time) const noexcept {
    if (keys_.empty()) return 0.0F;
    // NaN would pass both range checks and upset the search, so it gets the first value.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time now lies strictly between the first and last key, so next has a key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor dt. The default EaseInOut at 0.25 has
    // h01 = 0.15625 and returns that.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine

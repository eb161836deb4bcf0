#pragma once
// A curve through keyframes, each with a value and in and out tangents
// (slopes), joined by cubic Hermite segments. Before the first key and after
// the last the curve holds their values. An empty curve is 0 everywhere.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;
    float outTangent = 0.0F;
};

class EasingCurve {
public:
    EasingCurve() = default;
    // Keys sorted by time; of keys at one time the last one holds.
    explicit EasingCurve(std::vector<Keyframe> keys);

    // A straight line (slope at both keys) between the two points; (0, 0) to (1, 1) by default.
    static EasingCurve Linear(float startTime = 0.0F, float startValue = 0.0F, float endTime = 1.0F,
                              float endValue = 1.0F);
    // Flat at both ends (a smooth step); (0, 0) to (1, 1) by default.
    static EasingCurve EaseInOut(float startTime = 0.0F, float startValue = 0.0F, float endTime = 1.0F,
                                 float endValue = 1.0F);

    float Evaluate(float time) const noexcept;
    const std::vector<Keyframe>& Keys() const noexcept { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

#pragma once
// The scene builder of a reward wheel, with the values a scene sets: the
// spin's speeds and turns, the curve, and the wheel's fill and thickness.
// Objects are named as the RewardSpinner names its fields: "spinner",
// "textRoot" with the inactive "textTemplate" and the "spacer", and
// "cashObjects/cash" and "coinObjects/coin".

#include <cstdint>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "game/views/spin_wheel/daily_spin.h"

namespace game::views::spin_wheel {

struct RewardSpinnerSettings {
    float speed = 360.0F;
    float offsetSpeed = 45.0F;
    float idleSpeed = 10.0F;
    std::int32_t minSpins = 1;
    std::int32_t maxSpins = 2;
    engine::EasingCurve curve = engine::EasingCurve::EaseInOut();
    bool fillSegmentRewards = true;
    bool useOffsetSpin = true;
    int fillPercent = 100;
    bool fixedToSegments = false;
    bool fill = true;
    float thickness = 5.0F;
    float diameter = 200.0F;
};

// The wheel named `name`, last under `parent`.
DailySpin::RewardSpinner* BuildRewardSpinner(engine::SceneObject& parent, const std::string& name,
                                             const RewardSpinnerSettings& settings = {});

}  // namespace game::views::spin_wheel

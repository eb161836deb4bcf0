#pragma once
// TrainingFieldPlayer: one marker (a player or the ball) on the training
// field. The screen's exercises set its target, offset and speed and move it
// once per frame; the marker walks straight to target + offset and lands on
// it without overshooting. Its position is the anchor point of its layout
// rectangle (both anchors kept equal), in the field's normalised units.
//
// Stored values are free-form per-marker flags of the exercises; they live
// as long as the marker. Main thread only.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::views::training {

class TrainingFieldPlayer final : public engine::CopyableComponent<TrainingFieldPlayer> {
public:
    // 1e-5 squared in single precision.
    static constexpr float REACHED_SQUARED_DISTANCE = 9.9999994e-11F;

    using StoredValueMap = std::map<std::string, std::any, std::less<>>;

    // The marker's rectangle; its own object's (added when missing) when none
    // is set.
    engine::LayoutRect* LayoutRect() const;
    void SetLayoutRect(engine::LayoutRect* rect) { layoutRect_ = rect; }

    // Anchor units per second.
    float Speed = 0.0F;
    engine::Vector2 TargetPosition;
    engine::Vector2 RandomPositionOffset;
    bool ReachedTarget = false;

    const StoredValueMap& StoredValues() const noexcept { return storedValues_; }

    // One frame's step towards target + offset; whether it is reached.
    // Allocates nothing.
    bool MoveAndCheckIfReachedTarget();
    // Jumps to the target without the offset.
    void SetToTarget();

    // The stored value, or T's default when absent or of another type.
    template <class T>
    T GetValue(std::string_view identifier) const {
        const auto found = storedValues_.find(identifier);
        if (found == storedValues_.end()) return T{};
        const T* value = std::any_cast<T>(&found->second);
        return value != nullptr ? *value : T{};
    }
    template <class T>
    void SetValue(std::string_view identifier, T value) {
        storedValues_.insert_or_assign(std::string(identifier), std::any(std::move(value)));
    }
    void RemoveValue(std::string_view identifier);

private:
    void Place(engine::LayoutRect& rect, engine::Vector2 point);

    mutable engine::Handle<engine::LayoutRect> layoutRect_;
    StoredValueMap storedValues_;
};

// The step itself, on plain values: the new position of a marker at
// `position` going to `goal` at `step` units this frame.
engine::Vector2 StepTowards(engine::Vector2 position, engine::Vector2 goal, float step) noexcept;

}  // namespace game::views::training

/*
 * Moves a training marker by rewriting the anchors of its layout rectangle. Each move reads the
 * current anchor, lets the free function StepTowards compute the next point from the loop's frame
 * time, writes it back and refreshes ReachedTarget. The rectangle handle is filled on first use
 * and shared by both movement methods.
 */
#include "game/views/training/training_field_player.h"

#include <cmath>

#include "engine/loop/frame_loop.h"

namespace game::views::training {

using engine::Vector2;

Vector2 StepTowards(Vector2 position, Vector2 goal, float step) noexcept {
    const Vector2 d = goal - position;
    const float squared = d.x * d.x + d.y * d.y;
    // Equal points return early because the division below would be by zero. A negative step is
    // kept out of the squared test, where its sign would be lost.
    if (squared == 0.0F || (step >= 0.0F && squared <= step * step)) return goal;
    const float length = std::sqrt(squared);
    return position + d * (step / length);
}

engine::LayoutRect* TrainingFieldPlayer::LayoutRect() const {
    if (engine::LayoutRect* rect = layoutRect_.Get()) return rect;
    // Kept: the look-up would otherwise run for every marker every frame.
    engine::LayoutRect* own = &engine::LayoutRect::On(Object());
    layoutRect_ = own;
    return own;
}

void TrainingFieldPlayer::Place(engine::LayoutRect& rect, Vector2 point) { rect.SetAnchors(point, point); }

bool TrainingFieldPlayer::MoveAndCheckIfReachedTarget() {
    engine::LayoutRect* rect = LayoutRect();
    if (rect == nullptr) return ReachedTarget;
    const Vector2 goal = TargetPosition + RandomPositionOffset;
    const float step = static_cast<float>(Loop().FrameTime().TotalSeconds()) * Speed;
    const Vector2 moved = StepTowards(rect->AnchorMin(), goal, step);
    Place(*rect, moved);
    const Vector2 left = goal - moved;
    ReachedTarget = left.x * left.x + left.y * left.y < REACHED_SQUARED_DISTANCE;
    return ReachedTarget;
}

void TrainingFieldPlayer::SetToTarget() {
    if (engine::LayoutRect* rect = LayoutRect()) Place(*rect, TargetPosition);
}

void TrainingFieldPlayer::RemoveValue(std::string_view identifier) {
    const auto found = storedValues_.find(identifier);
    // Erases by iterator, so no std::string is built; an absent identifier is a no-op.
    if (found != storedValues_.end()) storedValues_.erase(found);
}

}  // namespace game::views::training

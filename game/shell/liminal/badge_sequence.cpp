/*
 * Plays a badge's slide in, hold and slide out, then runs the count as part of the same routine.
 * BadgeThenCount awaits one MoveElement per slide, and the count is made only once the badge is
 * done. Objects are looked up again through their handles after a wait, as they may be gone by
 * then.
 */
#include "game/shell/liminal/badge_sequence.h"

#include <utility>

#include "engine/layout/layout_system.h"
#include "engine/loop/frame_loop.h"

namespace game::shell::liminal {

using engine::Handle;
using engine::LayoutRect;
using engine::Routine;
using engine::SceneObject;

Routine MoveElement(Handle<LayoutRect> rect, engine::Vector2 target, engine::EasingCurve curve) {
    if (rect.IsEmpty()) co_return;
    const float y0 = rect->AnchoredPosition().y;
    const float distance = target.y - y0;
    float t = 0.0F;
    // With frames of 0.125 s, t is 0.5 after the fourth and still passes this test; a fifth frame
    // takes it to 0.625 and ends the loop.
    while (t <= BADGE_MOVE_SECONDS) {
        co_await engine::NextFrame{};
        LayoutRect* live = rect.Get();
        if (live == nullptr) co_return;
        t += static_cast<float>(live->Loop().FrameTime().TotalSeconds());
        live->SetAnchoredPosition({0.0F, y0 + curve.Evaluate(2.0F * t) * distance});
    }
}

Routine BadgeThenCount(Handle<SceneObject> badge, engine::EasingCurve curve,
                       std::function<Routine()> count) {
    if (SceneObject* object = badge.Get()) {
        // Shown first: an inactive object's rectangle is not resolved.
        object->SetActive(true);
        const Handle<LayoutRect> rect(LayoutRect::On(*object));
        // The height sets both ends of the slide, so a pending layout is resolved before it is
        // read.
        if (rect->IsDirty()) engine::RebuildNow(*rect);
        const float height = rect->Height();
        rect->SetAnchoredPosition({0.0F, -height});
        Routine in = MoveElement(rect, {0.0F, 0.0F}, curve);
        co_await std::move(in);
        co_await engine::WaitSeconds(BADGE_HOLD_SECONDS);
        Routine out = MoveElement(rect, {0.0F, height}, curve);
        co_await std::move(out);
        if (SceneObject* live = badge.Get()) live->SetActive(false);
    } else {
        co_await engine::WaitSeconds(BADGE_HOLD_SECONDS);
    }
    Routine counting = count();
    co_await std::move(counting);
}

}  // namespace game::shell::liminal

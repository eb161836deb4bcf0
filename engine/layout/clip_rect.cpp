/*
 * Answers whether masks hide a world point, walking from an object up through its ancestors and
 * testing each enabled mask against its resolved rectangle.
 */
#include "engine/layout/clip_rect.h"

#include "engine/layout/layout_rect.h"

namespace engine {

void ClipRect::OnWake() { LayoutRect::On(Object()); }

bool ClipRect::IsClippedOut(Vector2 worldPoint) const {
    const LayoutRect* rect = GetComponent<LayoutRect>();
    // A mask whose object has no rectangle hides every point.
    return rect == nullptr || !rect->ContainsWorldPoint(worldPoint);
}

bool IsClippedOut(const SceneObject& object, Vector2 worldPoint) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        bool hidden = false;
        at->ForEachComponent<ClipRect>([&](const ClipRect& clip) {
            if (clip.IsEnabled() && clip.IsClippedOut(worldPoint)) hidden = true;
        });
        if (hidden) return true;
    }
    return false;
}

}  // namespace engine

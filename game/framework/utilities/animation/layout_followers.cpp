/*
 * Copies a target's size and pivot position, or its scaled size, onto the component's own
 * rectangle. Rectangles changed since the last layout pass are rebuilt before they are read, so
 * the result does not lag a frame behind.
 */
#include "game/framework/utilities/animation/layout_followers.h"

#include "engine/layout/layout_system.h"

namespace game::framework::utilities::animation {

using engine::LayoutAxis;

namespace {

// The target's rectangle as it stands now, not as the last pass left it.
LayoutRect& Resolved(LayoutRect& rect) {
    if (rect.IsDirty()) engine::RebuildNow(rect);
    return rect;
}

}  // namespace

LayoutRect& SyncLayoutRect::ObjectRect() {
    // Looked up once and then kept in the handle.
    if (objectRect_.IsEmpty()) objectRect_ = LayoutRect::On(Object());
    return *objectRect_;
}

void SyncLayoutRect::Sync() {
    LayoutRect* target = targetRect.Get();
    if (target == nullptr) return;
    Resolved(*target);
    LayoutRect& own = ObjectRect();
    // A size set against the current anchors depends on the parent's size, so that must be up to
    // date too.
    if (LayoutRect* parent = own.ParentLayout()) Resolved(*parent);
    own.SetSizeWithCurrentAnchors(LayoutAxis::HORIZONTAL, target->Width());
    own.SetSizeWithCurrentAnchors(LayoutAxis::VERTICAL, target->Height());
    own.SetPivotWorldPosition(target->PivotWorldPosition());
}

void SyncLayoutRect::SetTargetRect(LayoutRect* target) {
    targetRect = target;
    Sync();
}

void LayoutRectScaler::Resize() {
    LayoutRect* target = targetTransform.Get();
    if (target == nullptr) return;
    Resolved(*target);
    LayoutRect::On(Object()).SetSizeDelta(
        {target->Width() * sizeRatioToTargetTransform.x, target->Height() * sizeRatioToTargetTransform.y});
}

}  // namespace game::framework::utilities::animation

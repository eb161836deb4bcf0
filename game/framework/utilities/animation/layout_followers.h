#pragma once
// Widgets that follow another's rectangle.
//
// SyncLayoutRect takes the target's width and height (keeping its own
// anchors) and puts its pivot on the target's pivot, when it starts, after
// each frame's updates while syncEveryFrame is set, and when its target is
// set. LayoutRectScaler sizes itself, relative to its anchors, to the
// target's size times a ratio when it starts and whenever it is enabled.
// Both read the target as it stands (resolving it first when it changed in
// this frame); without a target they do nothing.

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::framework::utilities::animation {

using engine::LayoutRect;

class SyncLayoutRect final : public engine::CopyableComponent<SyncLayoutRect> {
public:
    engine::Handle<LayoutRect> targetRect;
    bool syncEveryFrame = true;

    SyncLayoutRect() = default;
    SyncLayoutRect(const SyncLayoutRect& other)
        : CopyableComponent(other), targetRect(other.targetRect), syncEveryFrame(other.syncEveryFrame) {}

    // The rectangle of its own object (added when it has none).
    LayoutRect& ObjectRect();
    void Sync();
    void SetTargetRect(LayoutRect* target);

protected:
    void OnStart() override { Sync(); }
    void OnLateUpdate() override {
        if (syncEveryFrame) Sync();
    }

private:
    engine::Handle<LayoutRect> objectRect_;
};

class LayoutRectScaler final : public engine::CopyableComponent<LayoutRectScaler> {
public:
    engine::Handle<LayoutRect> targetTransform;
    engine::Vector2 sizeRatioToTargetTransform{1.0F, 1.0F};

    LayoutRectScaler() = default;
    LayoutRectScaler(const LayoutRectScaler& other)
        : CopyableComponent(other),
          targetTransform(other.targetTransform),
          sizeRatioToTargetTransform(other.sizeRatioToTargetTransform) {}

    void Resize();

protected:
    void OnStart() override { Resize(); }
    void OnEnabled() override { Resize(); }
};

}  // namespace game::framework::utilities::animation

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

#include "platform/engine/layout/geometry.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/scene/handle.h"
#include "platform/engine/scene/scene_object.h"

namespace game::framework::utilities::animation {

using platform::engine::LayoutRect;

class SyncLayoutRect final : public platform::engine::CopyableComponent<SyncLayoutRect> {
public:
    platform::engine::Handle<LayoutRect> targetRect;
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
    platform::engine::Handle<LayoutRect> objectRect_;
};

class LayoutRectScaler final : public platform::engine::CopyableComponent<LayoutRectScaler> {
public:
    platform::engine::Handle<LayoutRect> targetTransform;
    platform::engine::Vector2 sizeRatioToTargetTransform{1.0F, 1.0F};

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

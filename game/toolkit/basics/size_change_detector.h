#pragma once
// SizeChangeDetector: raises OnSizeChange after a layout pass in which the
// size of its object's layout rectangle changed (the engine's
// OnRectSizeChanged hook), so that code waiting for a list to be laid out
// can read the positions it ends with. A pass that leaves the size as it
// was raises nothing.
//
// Main thread only.

#include "engine/layout/layout_system.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::basics {

class SizeChangeDetector final : public engine::CopyableComponent<SizeChangeDetector>, public engine::RectSizeObserver {
public:
    SizeChangeDetector() = default;
    // A copy has no listeners.
    SizeChangeDetector(const SizeChangeDetector& other) : CopyableComponent(other) {}

    engine::UiEvent<>& OnSizeChange() noexcept { return onSizeChange_; }

    void OnRectSizeChanged() override { onSizeChange_.Raise(); }

private:
    engine::UiEvent<> onSizeChange_{"SizeChangeDetector.OnSizeChange"};
};

}  // namespace game::toolkit::basics

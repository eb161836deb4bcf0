#pragma once
// SliderDrag: lets the player set the slider on the same object by pressing
// and dragging along it. A plain slider takes no input (progress bars are
// sliders too, and must leave drags to the lists they sit in).
//
// Main thread only.

#include "engine/input/pointer_events.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::sliders {

class SliderDrag final : public engine::CopyableComponent<SliderDrag>,
                         public engine::PointerDownHandler,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    void OnPointerDown(const engine::PointerEventData& pointer) override { MoveTo(pointer); }
    void OnBeginDrag(const engine::PointerEventData& pointer) override { MoveTo(pointer); }
    void OnDrag(const engine::PointerEventData& pointer) override { MoveTo(pointer); }
    void OnEndDrag(const engine::PointerEventData& pointer) override { MoveTo(pointer); }

private:
    void MoveTo(const engine::PointerEventData& pointer);
};

}  // namespace game::toolkit::sliders

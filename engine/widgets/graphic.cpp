#include "engine/widgets/graphic.h"

#include "engine/layout/layout_rect.h"

namespace engine {

void Graphic::OnWake() {
    LayoutRect::On(Object());
    DrawSystem::Of(GetEngine());
}

void Graphic::MarkLayoutDirty() {
    if (IsDestroyed()) return;
    if (LayoutRect* rect = GetComponent<LayoutRect>()) rect->MarkDirty();
}

}  // namespace engine

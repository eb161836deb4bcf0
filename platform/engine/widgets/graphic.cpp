/*
 * Sets up the layout rect and draw system a graphic relies on, and forwards layout changes to the
 * rect.
 */
#include "platform/engine/widgets/graphic.h"

#include "platform/engine/layout/layout_rect.h"

namespace platform::engine {

void Graphic::OnWake() {
    LayoutRect::On(Object());
    DrawSystem::Of(GetEngine());
}

void Graphic::MarkLayoutDirty() {
    // Comes first so that a destroyed graphic does no component lookup.
    if (IsDestroyed()) return;
    if (LayoutRect* rect = GetComponent<LayoutRect>()) rect->MarkDirty();
}

}  // namespace platform::engine

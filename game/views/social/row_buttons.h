#pragma once
// The social rows bind their own buttons when they wake: a pooled copy
// carries no listeners of its template, and each copy must answer for
// itself. Included by the rows' sources only.

#include "engine/scene/handle.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"

namespace game::views::social {

// `button` runs `action` on `row` while the row lives; one listener however often it is bound.
template <class Row>
void BindRowButton(const engine::Handle<toolkit::buttons::PressReleasableAnimatedButton>& button,
                   engine::Handle<Row> row, void (*action)(Row&)) {
    toolkit::buttons::PressReleasableAnimatedButton* live = button.Get();
    if (live == nullptr) return;
    toolkit::basics::UiEventExtensions::RefreshListener(live->buttonCallback, [row, action] {
        if (Row* self = row.Get()) action(*self);
    });
}

}  // namespace game::views::social

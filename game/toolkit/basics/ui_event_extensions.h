#pragma once
// One listener per widget event from code that rebinds it (a pooled row set
// up again, a button whose action changes).
//
// The listener lives in the event's own slot, so nothing outlives the widget
// and a reused widget never stacks listeners. Listeners added to the event
// otherwise are left alone.

#include <utility>

#include "engine/widgets/ui_event.h"

namespace game::toolkit::basics {

struct UiEventExtensions {
    // Removes the listener an earlier call put on `event` and adds `action`;
    // an empty action only removes.
    template <class... Args>
    static void RefreshListener(engine::UiEvent<Args...>& event,
                                typename engine::UiEvent<Args...>::Listener action) {
        event.ReplaceSlotListener(std::move(action));
    }
};

}  // namespace game::toolkit::basics

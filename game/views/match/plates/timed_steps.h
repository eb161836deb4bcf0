#pragma once
// The match views' later steps: global timed actions of the event manager
// that run only while their view is alive.

#include <utility>

#include "engine/scene/handle.h"
#include "game/framework/core/app_events/event_manager.h"

namespace game::views::match::plates {

template <class T, class F>
void InvokeGlobalLater(T& view, double seconds, F step) {
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    events->InvokeGlobalAction(
        [view = engine::Handle<T>(view), step = std::move(step)] {
            if (T* alive = view.Get()) step(*alive);
        },
        seconds);
}

}  // namespace game::views::match::plates

/*
 * Delivers a batch of match events to a handler in step with the delayed pitch. One timed action
 * walks the batch and starts a further timer for each goal or own goal, so {GOAL, PASS} is handled
 * as PASS, then GOAL.
 */
#include "game/views/match/state/match_event_playback.h"

#include <memory>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/toolkit/animation/interpolator.h"
#include "game/views/match/state/match_manager.h"

namespace game::views::match {

using client_data::match::live::LiveMatchEventDataContainer;
using framework::core::app_events::EventManager;
using MatchEvent = LiveMatchEventDataContainer::MatchEvent;

void PlayBackMatchEvents(std::vector<LiveMatchEventDataContainer> events,
                         std::function<void(const LiveMatchEventDataContainer&)> handle) {
    const auto eventManager = EventManager::Instance();
    if (!eventManager) return;
    // Shared ownership keeps list and handler alive until the timers have run, and copying a
    // closure copies pointers only.
    const auto batch = std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events));
    const auto handler =
        std::make_shared<const std::function<void(const LiveMatchEventDataContainer&)>>(std::move(handle));
    eventManager->InvokeGlobalAction(
        [batch, handler] {
            for (const auto& event : *batch) {
                const MatchEvent kind = event.GetMatchEvent();
                if (kind != MatchEvent::GOAL && kind != MatchEvent::OWN_GOAL) {
                    (*handler)(event);
                    continue;
                }
                // Looked up again, as the manager may have gone during the delay.
                if (const auto later = EventManager::Instance()) {
                    // Holds its own copy of the event and does not need the batch.
                    later->InvokeGlobalAction([handler, event] { (*handler)(event); }, MatchManager::GOAL_DELAY);
                }
            }
        },
        toolkit::animation::Interpolator::GetDelay());
}

}  // namespace game::views::match

#pragma once
// The live screen's pacing of a batch of match events: it reaches the
// controllers as the drawn play does, after the playback delay, goals and
// own goals GOAL_DELAY later still, in their order. Global timed actions of
// the event manager; nothing without one. Main thread only.

#include <functional>
#include <vector>

#include "client_data/match/live/live_stream_records.h"

namespace game::views::match {

// `handle` decides itself whether its controller is still there.
void PlayBackMatchEvents(std::vector<client_data::match::live::LiveMatchEventDataContainer> events,
                         std::function<void(const client_data::match::live::LiveMatchEventDataContainer&)> handle);

}  // namespace game::views::match

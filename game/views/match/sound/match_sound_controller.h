#pragma once
// MatchSoundController: the live match's sound effects, played in step with
// the pitch. Event lists are handled after the pitch's playback delay, goals
// and own goals a little later still, through the event manager's global
// timed actions (a screen transition does not drop them). A plain object of
// the live match screen; it keeps no state, so its listener may outlive it.

#include <vector>

#include "client_data/match/live/live_stream_records.h"

namespace game::views::match::sound {

class MatchSoundController {
public:
    using LiveMatchEventDataContainer = ::client_data::match::live::LiveMatchEventDataContainer;

    static constexpr double GOAL_DELAY = 0.25;

    // Listens to the live match service's event lists.
    void RegisterCallbacks();
    // One list as the service delivers it: each event after the delays.
    static void HandleMatchEvents(std::vector<LiveMatchEventDataContainer> events);
    // Plays every sound of the event at once.
    static void HandleMatchEvent(const LiveMatchEventDataContainer& event);
};

}  // namespace game::views::match::sound

#pragma once
// LeagueMatchManager: takes the user into a match of the user's team that
// is already running, or onto the upcoming-match screen for the next match.
// A SceneSingleton on the base scene's managers object; the check for a
// current match among the triggered-content checks calls it.
//
// A running match the client gave up on (its id stored as blacklisted) is
// never joined again; the key holds one id, so it stays blacklisted until
// another match is. The requests go through the shell's replaceable set
// (GameRequests), which tests script. Main thread only.

#include <functional>

#include "game/framework/core/singleton/scene_singleton.h"

namespace game::views::match {

class LeagueMatchManager final : public framework::core::singleton::SceneSingleton<LeagueMatchManager> {
public:
    using DidStartCallback = std::function<void(bool didStart)>;
    using OpenedCallback = std::function<void()>;

    // Asks for the running match; the callback tells whether it was joined
    // (true before the live match screen opens). A failed request goes
    // through the central status policy and answers false.
    void StartOnGoingMatch(DidStartCallback didStartCallback);
    // Opens the upcoming-match screen for the next match (a league one with
    // `leagueOnly`), then `openedCallback` when given. The onboarding's
    // answer (708) opens it too, with the id the answer carries.
    void ShowNextUpcomingMatch(bool leagueOnly, bool forceLockPlayerInside, OpenedCallback openedCallback = {});

protected:
    void Initiated() override {}
};

}  // namespace game::views::match

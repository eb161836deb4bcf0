#pragma once
// The live team's applying of the preview copy: it turns the copy's
// previewed swaps and tactic differences into commands of MatchService,
// which sits above the live team's library; hence a companion function.

#include "live_match/team/live_team.h"

namespace live_match::service {

class LiveTeamCommands {
public:
    LiveTeamCommands() = delete;

    // Called on UsersTeam with the preview copy as `other`. The copy's swaps
    // and tactics are read first, under its own lock, and then compared with
    // `self`'s, so the two teams' locks are never held together. The swaps
    // go in one player-change call (player swaps first, then position swaps);
    // a formation difference also goes on its own; the tactic differences go
    // in one call, whose success applies them to `self`.
    static void ApplyChangesFrom(team::LiveTeam& self, team::LiveTeam& other);
};

}  // namespace live_match::service

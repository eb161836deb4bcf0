#pragma once
// A tracked league of any kind, as the shared league rules take it. Every
// tracked league derives from TrackedLeagueResponse and carries its season,
// league, users and schedule as public members, so the class itself is the
// interface: an abstract one would add accessors that no code uses.

#include "network/messages/league_match_maker/leagues.h"

namespace Message::Services::LeagueMatchMaker {

using ITrackedLeagueResponse = TrackedLeagueResponse;

}  // namespace Message::Services::LeagueMatchMaker

#pragma once
// The players' season leaderboards (GetSeasonRecordsLeaderboard): the players
// of the world with league records in the request's league, season and group,
// best first by the leaderboard type's value of those records (the rating
// average, the goalkeeper's save rate, goals or assists), ties in id order,
// at most EntryCount of them; AlwaysIncludeTies adds the players tied with the
// last. Each answered player carries that group's records alone as its season
// records, which is what the client reads the value from.

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::reads {

void AddSeasonRecordsRules(calls::RuleSet& rules);

}  // namespace tools::local_service::reads

#pragma once
// Starting a league match from the client:
//
//   ForceStartMatch  the account's next league match (its lowest round of the
//                    tracker's season still to be played), when its start is
//                    the client's: the record goes to STARTED with its start
//                    set-up (both teams with their players, the user's
//                    selected match cards, each side's earnings by the match
//                    document), the simulator data of the local simulator
//                    host, and start and end times by the match document's
//                    real length; PushMatchStarting carries the record and
//                    the match runs on the runner from now on. A match that
//                    runs already is answered as it is; another match of the
//                    account (a later round's), or one not the account's, 403.
//                    The account's friendly (friendly_match.h) starts the
//                    same way, at any time before it has started, for the
//                    match document's length of a friend challenge.

#include <memory>

#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/messages/match/match_response.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/match/match_runner.h"

namespace tools::local_service::rules {

struct MatchStartDocuments {
    std::shared_ptr<const ::Config::MatchConfig> match;   // required
    std::shared_ptr<const ::Config::LeagueConfig> league;  // required
    std::shared_ptr<const ::Config::ClubConfig> club;      // none: no earnings
};

// Puts `record` to STARTED as a forced start does: its start set-up from the
// world, the host's simulator data, start now and end after `durationMinutes`;
// stages it with its PushMatchStarting. The engine's set-up, for the caller to
// run once the rest of its work cannot fail; std::invalid_argument when a side
// has no team or cannot field eleven.
match::MatchSetup StartMatch(world::Transaction& world, ::Message::Services::Match::MatchResponse& record,
                             double durationMinutes, MatchRunner& runner, const MatchStartDocuments& documents,
                             platform::time::DateTime now);

// `runner` outlives the rules.
void AddMatchStartRules(calls::RuleSet& rules, MatchRunner& runner, MatchStartDocuments documents);

}  // namespace tools::local_service::rules

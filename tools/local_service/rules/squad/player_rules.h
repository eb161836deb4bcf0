#pragma once
// The player calls on the account's own players beyond the squad's, the
// contracts' and the analysis' (403 for another's player), each answering
// the player's record:
//
//   RespecPlayingPosition     a change of main position under way ends: the
//                             new position becomes the main one once the
//                             player has played the document's games towards
//                             it (403 before; 604 with none under way)
//   ConvertPlayerToExternal   the player is marked as waiting for conversion
//                             into an outside-collection player (his own id
//                             as the reference; 604 when already marked or
//                             outside-collection)
//   AddMatchesExternalPlayer  an outside-collection player's matches topped
//                             up by the document's refill amount for its
//                             refill cost in cash (702 short; 403 for a
//                             player of no outside collection)
//   DebugRestorePlayerByOwner the account's players (the id names its team)
//                             rested: full energy and morale, no status
//                             effects; answers them all

#include <memory>

#include "network/config/player/player_document.h"
#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddPlayerRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> player);

}  // namespace tools::local_service::rules

#pragma once
// The squad's rules, on the account's own team and players (403 for another
// team or a player the account does not own):
//
//   ChangeFormation        the players' new formation slots, all or none: 400
//                          when two would share a slot of the pitch (the bench
//                          and NONE hold any number); a special role moves to
//                          its new holder (NONE clears the player's roles);
//                          answers the changed players
//   SetCurrentTactics      each setting's Current, when unlocked (403 otherwise)
//   AutoPickTeamFormation  the shared automatic line-up over the team's
//                          formation, the bench keeping its size; answers
//                          every player of the team
//   SetMatchCardSelection  the team's desired match cards; 400 for more than 3
//   ClaimAverageSkillUp    the team's claimed average raised to the request's;
//                          604 at or below the one claimed, 403 above the
//                          team's (its best players' whole role skills)
//   SetTeamAlias           the user's alias of one team added or replaced
//
// A change of slots, of the captain and of the tactics is reported as its activity.

#include <memory>

#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddSquadRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> playerConfig,
                   std::shared_ptr<const ::Config::TeamConfig> teamConfig, Activities activities);

}  // namespace tools::local_service::rules

#pragma once
// The contract calls on the account's own players (403 for another's):
//
//   ReleasePlayerContract  the player leaves the squad, his contract kept in
//                          his history: a junior for the document's junior
//                          release cost in cash, a paid contract refunded the
//                          document's share of the cost left; 721 when the
//                          squad's counted players (not listed for auction,
//                          not perpetual) are at the team document's
//                          minimum, 403 when the contract cannot be released
//   ReleasePlayerContracts the same for each player named, all or none
//   RenewPlayerContract    a new paid contract of one of the document's
//                          renewal lengths from now, its cost (the shared
//                          contract rule over the player's daily salary) in
//                          cash, the old one kept in his history; 400 for a
//                          length the document does not offer, 403 for a loan
//                          or perpetual contract or one with more days left
//                          than the renewal threshold
//   RenewPlayerContracts   the same for each player named, all or none
//
// Each renewal reports EXTEND_PLAYER_CONTRACT.

#include <memory>

#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddContractRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> player,
                      std::shared_ptr<const ::Config::TeamConfig> team, std::shared_ptr<const ::Config::LeagueConfig> league,
                      Activities activities);

}  // namespace tools::local_service::rules

#pragma once
// The special-ability slots of the account's own players (403 for another's
// player or card, 400 for a slot the player does not have):
//
//   ClaimSpecialAbility    a locked slot claimed, empty, once the player's
//                          current-role average reaches its requirement
//                          (403 below it; 604 for a claimed slot)
//   UseSpecialAbilityCard  an ability card spent on a claimed slot: an assign
//                          card puts its ability in an empty slot at the
//                          first level; an upgrade card raises a match or
//                          skill-bonus ability a level, up to the document's
//                          last (403 otherwise)

#include <memory>

#include "network/config/player/player_document.h"
#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddAbilityRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> player);

}  // namespace tools::local_service::rules

#pragma once
// The training facility's PerformTraining, on the account's own club, cards
// and players (403 for another's): each card use of the request takes a slot
// of its target in the current cycle (403 when the level's slots are used
// up), the free ones first and then each at its category's coin cost (703
// when short, nothing changed). The document's basic training card is no
// card of the inventory; any other is the account's training card, spent.
//
// A use trains one player (PLAYER), or the seniors or the juniors of the
// squad (TEAM_SENIORS, TEAM_JUNIORS) up to the target's most players
// affected, each losing the low end of the target's energy cost. The world
// holds no training-card effect values, so no skill develops: the session
// records each trained player's energy change and a skill difference of 0.
// Each use is a session of the history and reports PERFORM_TRAINING with the
// target's and its free or extra trigger.

#include <memory>

#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddTrainingRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::ClubConfig> club,
                      std::shared_ptr<const ::Config::CardConfig> cards, Activities activities);

}  // namespace tools::local_service::rules

#pragma once
// The analysis of the account's own players (403 for another's player), one
// stage at a time by the player document's analysis steps, each answering
// the player's record:
//
//   AnalysePlayer         the next stage starts, free, for its step's
//                         duration (706 while another player of the
//                         account is under analysis; 604 when every stage
//                         is claimed or this player's runs)
//   FinishAnalysePlayer   a running stage ends now for the coins of its
//                         remaining hours (703 short; 604 when none runs)
//   CancelAnalysePlayer   the stage is dropped, nothing revealed (604
//                         without one)
//   ClaimAnalysisProgress a finished stage reveals the maxima of its step's
//                         skills, in the record's skill order, and after the
//                         last step the ability slots; once (604 again or
//                         before the end)
//
// A start reports START_PLAYER_ANALYSIS, a claim CLAIM_PLAYER_ANALYSIS_BONUS.

#include <memory>

#include "network/config/player/player_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddAnalysisRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> player, Activities activities);

}  // namespace tools::local_service::rules

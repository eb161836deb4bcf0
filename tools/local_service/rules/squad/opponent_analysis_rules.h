#pragma once
// The analysis of an upcoming match's opponent by the account's own team,
// each step answering the updated match record. The request's MyTeamId must
// be the account and the match one of its own that is not yet played (403
// otherwise; 704 for an unknown match):
//
//   StartOpponentAnalysis   starts now, free, for the match document's
//                           analysis minutes (604 once started)
//   FinishOpponentAnalysis  a running analysis ends now for the document's
//                           coins per hour times the hours component of the
//                           time left, the price the client shows (703
//                           short; 604 when none runs)
//   ClaimOpponentAnalysis   a finished analysis is claimed, once (604 before
//                           its end or again)

#include <memory>

#include "network/config/match/match_document.h"
#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddOpponentAnalysisRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::MatchConfig> match);

}  // namespace tools::local_service::rules

#pragma once
// The inbox:
//
//   RemoveInboxMessageForUser  a message sent to the account removed from
//                              its inbox; 403 for another user's message or
//                              a request in another's name, 704 for none

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddInboxRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules

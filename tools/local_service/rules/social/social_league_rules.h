#pragma once
// The social league's season summaries by group and season (the services'
// GetSocialLeagueSummary): each request names a group the account is a
// member of (403 for any other) and a season; the answer holds the stored
// summaries of those, 704 when there are none. No social-league season is
// played on the local service yet, so a seeded world answers 704.

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddSocialLeagueRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules

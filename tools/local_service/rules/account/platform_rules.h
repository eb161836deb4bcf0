#pragma once
// The platform sign-ins: this machine has no platform service, so
// AddGameCenter, AddPlayServices, LoginWithGameCenter, LoginWithPlayServices
// and LinkOAuth answer 403 plainly, with nothing changed.

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddPlatformRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules

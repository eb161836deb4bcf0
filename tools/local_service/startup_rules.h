#pragma once
// The named rules of the calls a client's start-up makes: the config
// service's ping, status, settings environment, translations and diagnostics
// events (from the samples), and the game-account creation, client access
// token and simulator cluster report. A new account gets a world holding its
// game account, team and club, each the sample's under the account's id.

#include "tools/local_service/calls/rules.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/samples.h"

namespace tools::local_service {

// The rules read `samples` and `tokens`, which outlive them.
calls::RuleSet StartupRules(const SampleSet& samples, const calls::TokenKeeper& tokens);

}  // namespace tools::local_service

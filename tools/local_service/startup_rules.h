#pragma once
// The named rules of the calls a client's start-up makes: the config
// service's ping, status, settings environment, translations and diagnostics
// events (from the samples), and the game-account creation, client access
// token and simulator cluster report. A new account gets a world holding a
// relocated copy of the seed; its game account, team and club are the
// seed's, or the samples' where the seed has none.

#include "tools/local_service/calls/rules.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/samples.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service {

// The rules read `samples`, `seed` and `tokens`, which outlive them.
calls::RuleSet StartupRules(const SampleSet& samples, const world::Seed& seed, const calls::TokenKeeper& tokens);

}  // namespace tools::local_service

#pragma once
// Friend match requests between the account and the bot users, each with a
// coin stake and a handicap:
//
//   CreateFriendMatchRequest     a pending challenge from the account to a
//                                bot user, its stake taken from the account's
//                                coins (703 when short) and kept with the
//                                request; 403 in another's name or to an
//                                unknown user
//   RespondToFriendMatchRequest  a bot's challenge to the account accepted (the
//                                stake taken from the account, 703 when short)
//                                or declined; 403 for another's, 706 answered,
//                                704 once older than the social document's
//                                friend-match age
//   RemoveFriendMatchRequest     a challenge the account sent or received
//                                removed, an open one's stake given back to
//                                the account that sent it; 403 for another's
//
// The clock has the bot answer the account's challenge after a seeded delay
// of seconds to a minute, mostly with yes; a refusal gives the stake back.
// An accepted challenge makes its friendly (friendly_match.h), which waits
// for the client to start it. An open challenge older than
// that age is dropped by the clock, its stake given back as on a refusal.

#include <memory>

#include "network/config/social/social_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

// `social` may be null: then open challenges never expire.
void AddFriendMatchRules(calls::RuleSet& rules, ServiceClock& clock, std::shared_ptr<const ::Config::SocialConfig> social);

}  // namespace tools::local_service::rules

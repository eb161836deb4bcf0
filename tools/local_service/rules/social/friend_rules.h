#pragma once
// Friends and friend requests between the account and the bot users of its
// world (the world's other teams):
//
//   CreateFriendRequest     a pending request from the account to another
//                           team of the world; 403 for a request sent in
//                           another's name, to the account itself or to an
//                           unknown team; 706 when they are friends already
//                           or a request between them is open
//   RespondToFriendRequest  an open request to the account accepted (a
//                           friendship on both sides) or declined; 403 for a
//                           request to another user, 704 for none, 706 when
//                           it is answered already
//   RemoveFriendRequest     a request the account sent or received removed;
//                           403 for another's
//   RemoveFriend            a friendship of the account removed on both
//                           sides; 403 for another's
//
// The clock has the bot answer the account's open request after a seeded
// delay of seconds to a minute, mostly with yes; and, while no bot's request
// to the account is open, has a bot that is not yet a friend ask, seconds to
// a minute after the latest request was made or answered.

#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

void AddFriendRules(calls::RuleSet& rules, ServiceClock& clock);

}  // namespace tools::local_service::rules

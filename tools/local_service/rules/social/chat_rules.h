#pragma once
// Chats: the social group's and a match's pre-match chat, written by their
// users.
//
//   SendChatMessage    a message of any kind, its content in the data member
//                      of its kind (400 otherwise), dated now; 704 for an
//                      unknown chat, 403 for a sender other than the account
//                      or a chat the account is not a user of
//   UpdateChatMessage  the text of the account's own text message changed
//                      and marked modified; 403 for another's message
//   DeleteChatMessage  the account's own message removed, answered as it
//                      was; 403 for another's
//   ChangeUserInChat   the account's own notification setting in a chat it
//                      is a user of; 403 for another user or another chat
//
// The clock has a bot user of the chat answer the account's post, when it
// is still the latest, after a seeded delay of seconds to a minute.

#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

void AddChatRules(calls::RuleSet& rules, ServiceClock& clock);

}  // namespace tools::local_service::rules

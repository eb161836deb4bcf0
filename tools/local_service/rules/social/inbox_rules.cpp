/*
 * Lets an account remove a message from its own inbox, as one rule registered by name. The request
 * passes three checks before the world changes: the name it is made in, whether the message is
 * stored, and whom the message is addressed to. A failed check answers with a code and leaves the
 * message in place.
 */
#include "tools/local_service/rules/social/inbox_rules.h"

#include "network/messages/inbox/inbox.h"
#include "tools/local_service/rules/social/social_records.h"

namespace tools::local_service::rules {
namespace {

namespace inbox = ::Message::Services::Inbox;
using Target = ::Enum::Services::Inbox::InboxMessageTarget;

calls::RuleAnswer Remove(calls::CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& request = social::RequestAt<inbox::InboxMessageUserStateRemoveRequest>(context);
    if (request.UserId != context.account) return social::Forbidden();
    const auto message = social::Find<inbox::InboxMessageResponse>(world, request.MessageId);
    if (!message) return social::Fail(calls::RequestStatusCode::NotFound);
    // A message for everyone is not the user's to remove.
    if (message->Target != Target::USER || message->TargetId != context.account) return social::Forbidden();
    // The id can be dereferenced here, since Find answers null for an absent one and that case has
    // already left as NotFound.
    world.Remove(inbox::InboxMessageResponse::Desc(), *request.MessageId);
    return calls::RuleAnswer{};
}

}  // namespace

void AddInboxRules(calls::RuleSet& rules) { rules.Add("InboxRouting", "RemoveInboxMessageForUser", &Remove); }

}  // namespace tools::local_service::rules

/*
 * Stamps both inbox requests with the server time as they are constructed, and describes each
 * under its own name with the members of its generated base.
 */
#include "network/messages/inbox/inbox_requests.h"

#include "network/core/time/server_time.h"
#include "network/messages/hand_written_desc.h"

namespace Message::Services::Inbox {

// The base is built first, so this assignment replaces its default date; a caller may still set
// another afterwards.
InboxMessageContentRequest::InboxMessageContentRequest() { Date = ::network::core::time::ServerTime::UtcNow(); }

const ::common::reflection::ClassDesc& InboxMessageContentRequest::Desc() {
    return ::network::messages::HandWrittenDesc<InboxMessageContentRequest, InboxMessageContentRequestBase>(
        "InboxMessageContentRequest");
}

InboxMessageTemplateRequest::InboxMessageTemplateRequest() { Date = ::network::core::time::ServerTime::UtcNow(); }

const ::common::reflection::ClassDesc& InboxMessageTemplateRequest::Desc() {
    return ::network::messages::HandWrittenDesc<InboxMessageTemplateRequest, InboxMessageTemplateRequestBase>(
        "InboxMessageTemplateRequest");
}

}  // namespace Message::Services::Inbox

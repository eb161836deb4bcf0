#pragma once
// The inbox requests of the screens: the signed-in user's inbox as display
// records, newest first, and the removal of one message. Both need a
// signed-in user (401 otherwise, and nothing starts) and an inbox set up for
// the session (FAIL otherwise, logged).

#include <functional>
#include <string>
#include <string_view>

#include "client_data/inbox/inbox_message_data.h"
#include "network/core/status/request_status.h"

namespace client_data::inbox {

class InboxRequests {
public:
    // The records; null on a failure before the inbox is read, empty after.
    using InboxMessagesCallback = std::function<void(RequestStatus, InboxMessageList)>;
    using RemoveCallback = std::function<void(RequestStatus)>;

    static constexpr std::string_view GET_INBOX_MESSAGES = "RequestGetInboxMessages";
    static constexpr std::string_view REMOVE_INBOX_MESSAGE = "RequestRemoveInboxMessage";

    InboxRequests() = delete;

    // With the inbox configuration; a failed fetch of it answers its status.
    static void RequestGetInboxMessages(InboxMessagesCallback callback);
    // The service's answer to the removal.
    static void RequestRemoveInboxMessage(std::string messageId, RemoveCallback callback);
};

}  // namespace client_data::inbox

#pragma once
// The process-wide inbox state: the map of every cached message and the
// signed-in user's inbox.
//
// The session's user-data reload sets the inbox at each sign-in while request
// bodies read it on other workers, so the handle sits behind a small lock and
// readers get a copy of it.

#include <memory>

#include "client_data/inbox/inbox_message_data.h"

namespace client_data::inbox {

class InboxManager {
public:
    InboxManager() = delete;

    // Every cached message by id; made on first use and kept for the process.
    static const std::shared_ptr<InboxMessageDataMap>& InboxMessages();

    // The signed-in user's inbox; null until one is set.
    static std::shared_ptr<InboxMessageUserData> MyInbox();
    // Replaces it (null removes it).
    static void SetMyInbox(std::shared_ptr<InboxMessageUserData> inbox);
};

}  // namespace client_data::inbox

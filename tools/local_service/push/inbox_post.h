#pragma once
// A new message in the account's inbox from the service's own work (an
// auction won or sold, a loan ended): stored in the account's world and
// pushed to the account once the transaction has committed.

#include <string>

#include "network/core/enums/inbox.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::push {

// `title` and `text` in English, the language the local service writes in.
void PostInboxMessage(world::Transaction& world, platform::time::DateTime time,
                      ::Enum::Services::Inbox::InboxMessageType type, const std::string& title, const std::string& text);

}  // namespace tools::local_service::push

#include "client_data/inbox/inbox_manager.h"

#include <utility>

#include "common/singleton/binding.h"

namespace client_data::inbox {

namespace {

using MyInboxBinding = common::singleton::Binding<InboxMessageUserData>;

}  // namespace

const std::shared_ptr<InboxMessageDataMap>& InboxManager::InboxMessages() {
    // Never destroyed: its entries stay registered with the cache for the whole process.
    static const auto* const messages = new std::shared_ptr<InboxMessageDataMap>(std::make_shared<InboxMessageDataMap>());
    return *messages;
}

std::shared_ptr<InboxMessageUserData> InboxManager::MyInbox() { return MyInboxBinding::Get(); }

void InboxManager::SetMyInbox(std::shared_ptr<InboxMessageUserData> inbox) {
    // The replaced inbox, if this held its last handle, goes here, outside the binding's lock.
    (void)MyInboxBinding::Bind(std::move(inbox));
}

}  // namespace client_data::inbox

#pragma once
// The inbox's cache: one entry per message (InboxMessageData) in a map keyed
// by message id, and the inbox of one user (InboxMessageUserData), an owner
// group over that map. The group takes in every message of the map that is
// addressed to its owner, also those added later (the push handler adds
// pushed messages to the map), and drops a member whose stored message is
// addressed elsewhere.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inbox/inbox_message_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/core/status/request_status.h"
#include "network/messages/inbox/inbox.h"
#include "platform/async/task.h"

namespace client_data::inbox {

using InboxMessageResponse = Message::Services::Inbox::InboxMessageResponse;
using network::core::status::RequestStatus;
using platform::async::Task;
// Display records, shared and never changed once handed out.
using InboxMessageList = std::shared_ptr<const std::vector<InboxMessageDataContainer>>;

class InboxMessageData final : public network::cache::dynamic_data::DynamicDataId<InboxMessageResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<InboxMessageResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using RecordResult = std::pair<RequestStatus, InboxMessageDataContainer>;

    InboxMessageData(const EntryConstruction& c, std::optional<std::string> messageId);
    // Starts filled with `response`.
    InboxMessageData(const EntryConstruction& c, std::optional<std::string> messageId, ResponsePtr response);

    // The record of the safe read: a failed fetch gives the record of an
    // empty message with the fetch's status.
    Task<RecordResult> GetInboxMessageDataContainerAsync(InboxSettings config);

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    std::shared_ptr<InboxMessageData> Self();
    static Task<RecordResult> RecordAsync(std::shared_ptr<InboxMessageData> self, InboxSettings config);
};

using InboxMessageDataMap = network::cache::map::DynamicDataMap<InboxMessageData, InboxMessageResponse>;

class InboxMessageUserData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<InboxMessageData, InboxMessageResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<InboxMessageData, InboxMessageResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    // Never a null list.
    using ListResult = std::pair<RequestStatus, InboxMessageList>;

    // The inbox of user `ownerId` over InboxManager::InboxMessages().
    InboxMessageUserData(const EntryConstruction& c, std::optional<std::string> ownerId);

    // The inbox's records, newest first (messages of one date keep the
    // inbox's order). A failed read of the inbox or of any message ends the
    // walk there: its status and an empty list.
    Task<ListResult> GetManyInboxMessageDataContainerAsync(InboxSettings config);

    // Asks the service to remove the message from this inbox; the call's
    // status. On success the message leaves the map and the inbox is fetched
    // again in the background, unless a logout has cleared the caches since
    // the removal began.
    Task<RequestStatus> RemoveInboxMessage(std::string messageId);

protected:
    // The message is addressed to the owner: its TargetId is the owner's id,
    // text for text; an absent TargetId matches nobody.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    std::shared_ptr<InboxMessageUserData> Self();
};

}  // namespace client_data::inbox

KLD_CACHE_ID_DATA(extern, ::client_data::inbox::InboxMessageResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::inbox::InboxMessageData, ::client_data::inbox::InboxMessageResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::inbox::InboxMessageData, ::client_data::inbox::InboxMessageResponse);

/*
 * Connects the message cache to the inbox service: single messages are fetched by id, a user's
 * inbox by owner, and both kinds of entry share the map held by InboxManager. Public methods hand
 * a shared handle of their own object to a static or free coroutine, which keeps the entry alive
 * while it is suspended. Listing reads the group, then builds one record per message and sorts
 * them; removing calls the service first and touches the cache only after success.
 */
#include "client_data/inbox/inbox_message_data.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "client_data/inbox/inbox_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/routing/services/inbox_routing.h"
#include "platform/errors/errors.h"

namespace client_data::inbox {

namespace {

using network::cache::registry::CacheManager;
using network::routing::InboxRouting;
using Records = std::vector<InboxMessageDataContainer>;

std::shared_ptr<InboxRouting> Routing() {
    std::shared_ptr<InboxRouting> routing = InboxRouting::Default();
    // Thrown here so that the callers can use the result without a null check of their own.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the inbox service");
    return routing;
}

std::shared_ptr<InboxMessageData::RequestType> FetchMessages(const std::vector<std::string>& ids) {
    // The request gets its own copy of the ids and does not depend on the caller's vector staying
    // alive.
    return Routing()->GetInboxMessage(std::make_shared<std::vector<std::string>>(ids));
}

// The owner's messages; the owner's id is the first id.
std::shared_ptr<InboxMessageUserData::ItemRequest> FetchByUser(const std::vector<std::string>& ids) {
    return Routing()->GetInboxMessageByUser(ids.empty() ? std::nullopt : std::optional<std::string>(ids.front()));
}

// Both parameters are taken by value because they are used after suspension, when a caller's
// references might be gone.
Task<InboxMessageUserData::ListResult> ListAsync(std::shared_ptr<InboxMessageUserData> self, InboxSettings config) {
    using Result = InboxMessageUserData::ListResult;
    Task<InboxMessageUserData::ItemsResult> reading = self->GetItemsAsync(true, true);
    const InboxMessageUserData::ItemsResult items = co_await reading;
    if (items.first.IsFail()) co_return Result(items.first, std::make_shared<const Records>());
    auto records = std::make_shared<Records>();
    if (items.second) {
        records->reserve(items.second->size());
        for (const std::shared_ptr<InboxMessageData>& message : *items.second) {
            Task<InboxMessageData::RecordResult> building = message->GetInboxMessageDataContainerAsync(config);
            InboxMessageData::RecordResult record = co_await building;
            // Records already built are dropped: if the third of five messages fails, the caller
            // gets that status and an empty list, not the first two.
            if (record.first.IsFail()) co_return Result(std::move(record.first), std::make_shared<const Records>());
            records->push_back(std::move(record.second));
        }
    }
    // Stable, with a strict comparison, so equal dates keep their order: A(5), B(9), C(5) becomes
    // B, A, C.
    std::ranges::stable_sort(*records, [](const InboxMessageDataContainer& a, const InboxMessageDataContainer& b) {
        return a.Date() > b.Date();
    });
    co_return Result(RequestStatus::SUCCESS, std::move(records));
}

Task<RequestStatus> RemoveAsync(std::shared_ptr<InboxMessageUserData> self, std::string messageId) {
    // Taken before the request is sent. A cache clear during the call changes the generation, and
    // the store below is then skipped; read after the answer, it would miss that clear.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto request = std::make_shared<Message::Services::Inbox::InboxMessageUserStateRemoveRequest>();
    request->UserId = self->GetIdentifier();
    // Copied, not moved, because the id is needed again to take the message out of the map.
    request->MessageId = messageId;
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<RequestStatus> sending = Routing()->RemoveInboxMessageForUser(std::move(request))->SendUnwrapAsync();
    RequestStatus status = co_await sending;
    if (status.IsSuccess()) {
        // The refresh starts under the same hold as the removal: a logout pass
        // either came first (neither runs) or comes later and clears what the
        // refetch brings, so no answer of the old session is stored after it.
        CacheManager::StoreUnlessClearedSince(generation, [&] {
            InboxManager::InboxMessages()->TryRemove(std::array<std::string, 1>{messageId});
            self->RefreshCache();
        });
    }
    // Reports the service's answer even when the local update was skipped after a logout.
    co_return status;
}

}  // namespace

InboxMessageData::InboxMessageData(const EntryConstruction& c, std::optional<std::string> messageId)
    : DynamicDataId(c, std::move(messageId)) {}

InboxMessageData::InboxMessageData(const EntryConstruction& c, std::optional<std::string> messageId,
                                   ResponsePtr response)
    : DynamicDataId(c, std::move(messageId), std::move(response), GetResponseByRequestData()) {}

// Works only once a shared_ptr owns the entry, so it must not be called from a constructor.
std::shared_ptr<InboxMessageData> InboxMessageData::Self() {
    return std::static_pointer_cast<InboxMessageData>(shared_from_this());
}

Task<InboxMessageData::RecordResult> InboxMessageData::RecordAsync(std::shared_ptr<InboxMessageData> self,
                                                                  InboxSettings config) {
    Task<Result> reading = self->GetSafeResponseAsync();
    Result read = co_await reading;
    // The record is built even when the read failed, so callers have to look at the status first,
    // as ListAsync does.
    co_return RecordResult(std::move(read.first), InboxMessageDataContainer(config, read.second));
}

Task<InboxMessageData::RecordResult> InboxMessageData::GetInboxMessageDataContainerAsync(InboxSettings config) {
    return RecordAsync(Self(), std::move(config));
}

InboxMessageData::GetResponseByRequestData InboxMessageData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchMessages);
}

// Asking for the map here also creates it if this inbox is its first user.
InboxMessageUserData::InboxMessageUserData(const EntryConstruction& c, std::optional<std::string> ownerId)
    : DynamicDataOwnerGroup(c, std::move(ownerId), GroupComm::Of(&FetchByUser), InboxManager::InboxMessages()) {}

std::shared_ptr<InboxMessageUserData> InboxMessageUserData::Self() {
    return std::static_pointer_cast<InboxMessageUserData>(shared_from_this());
}

Task<InboxMessageUserData::ListResult> InboxMessageUserData::GetManyInboxMessageDataContainerAsync(
    InboxSettings config) {
    return ListAsync(Self(), std::move(config));
}

Task<RequestStatus> InboxMessageUserData::RemoveInboxMessage(std::string messageId) {
    return RemoveAsync(Self(), std::move(messageId));
}

// A message without a response or target, or a group without an owner id, never matches, so two
// absent ids do not count as equal. Whether the message is already a member makes no difference.
bool InboxMessageUserData::DynamicDataMapFilter(const EntryPtr&, const ItemResponsePtr& response, bool) {
    if (!response || !response->TargetId) return false;
    const std::optional<std::string> owner = GetIdentifier();
    return owner && *response->TargetId == *owner;
}

}  // namespace client_data::inbox

// Counterparts of the extern lines at the end of the header; the two lists have to name the same
// types.
KLD_CACHE_ID_DATA(, ::client_data::inbox::InboxMessageResponse);
KLD_CACHE_ID_MAP(, ::client_data::inbox::InboxMessageData, ::client_data::inbox::InboxMessageResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::inbox::InboxMessageData, ::client_data::inbox::InboxMessageResponse);

#pragma once
// DynamicDataOwnerGroup<TEntry, TResponse, TRequestData, TKey>: a keyed
// entry (by owner id) whose response is the list of the entries one owner
// owns, kept in step with the item map that holds them:
// - its fetch calls the group request function with the owner id, files every
//   returned item in the map and caches the list of the resulting entries;
// - an entry the map reports as cached and the filter accepts joins the list;
// - an entry that leaves the map leaves the list;
// - an owned entry that stores a response the filter refuses leaves the list.
// Every change is one new list stored with TrySetCache (a list older than the
// held one is refused and that change is lost), and is reported to the
// OnOwnedAdded / OnOwnedRemoved hooks.
//
// The two-parameter form DynamicDataOwnerGroup<TEntry, TResponse> keys its
// items by text, over a DynamicDataMap.
//
// Built through MakeEntry like every entry: the group joins the item map's
// listeners in its construction steps (a C++ constructor cannot yet hand out
// a shared reference to itself) and leaves them only when it is retired,
// together with the listener lists of its last list's entries; the map and
// those entries would otherwise keep it for the rest of the process. Its
// comm is bound to the group, so a bulk read gives each group a call of its
// own.
//
// Locking: the cache lock. Stores, the filter calls of map reports and the
// hooks run under it; since every entry, map and group reaches the same
// re-entrant lock, the group-then-entry and entry-then-group nestings cannot
// block each other. A store registers, then unregisters, then reports the
// added, then the removed entries.
//
// Clears: a group fetch whose group was cleared after its request was built
// files nothing in the map and yields an empty list (which the read then
// drops as a cleared fetch's answer), so a fetch running at logout cannot
// refill item entries the logout has just cleared.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/map/dynamic_data_map_listener.h"
#include "network/cache/owner_group/owner_response.h"
#include "network/cache/registry/cache_lock.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace network::cache::owner_group {

template <class TEntry, class TResponse, class TRequestData = std::string, class TKey = std::string>
class DynamicDataOwnerGroup : public dynamic_data::DynamicDataId<DynamicDataOwnerResponse<TEntry>>,
                              public map::IDynamicDataMapListener<TEntry, TResponse, TRequestData, TKey>,
                              public entry::ICachedResponseListener<TResponse> {
    using Base = dynamic_data::DynamicDataId<DynamicDataOwnerResponse<TEntry>>;
    using ItemData = dynamic_data::DynamicData<TResponse, TRequestData, TKey>;
    static_assert(std::derived_from<TEntry, ItemData>, "owned entries are DynamicData over the group's item types");

public:
    using OwnerResponse = DynamicDataOwnerResponse<TEntry>;
    using OwnerResponsePtr = std::shared_ptr<OwnerResponse>;
    using EntryPtr = std::shared_ptr<TEntry>;
    using EntryList = std::vector<EntryPtr>;
    using OwnedList = typename OwnerResponse::OwnedList;
    using ItemResponsePtr = std::shared_ptr<TResponse>;
    using ItemResponseList = std::shared_ptr<std::vector<ItemResponsePtr>>;
    using ItemRequest = network::core::requests::RequestMany<ItemResponsePtr>;
    // The group request function: owner ids to one unsent request of the items they own.
    using GroupComm = dynamic_data::CommFunction<ItemRequest, std::string>;
    using ItemMap = map::DynamicDataMapInternal<TEntry, TResponse, TRequestData, TKey>;
    using MapListener = map::IDynamicDataMapListener<TEntry, TResponse, TRequestData, TKey>;
    using typename MapListener::AddedData;
    using typename MapListener::RemovedData;
    using typename Base::GetResponseByRequestData;
    using RequestStatus = network::core::status::RequestStatus;
    using ItemsResult = std::pair<RequestStatus, OwnedList>;
    using ItemsAndResponsesResult = std::tuple<RequestStatus, OwnedList, ItemResponseList>;

    void OnCachedAddedToMap(const AddedData& addedData) final {
        this->TryUseCachedResponse([&](const OwnerResponsePtr& current) {
            if (addedData.empty()) return;
            const OwnedList held = current ? current->owned : nullptr;
            std::shared_ptr<EntryList> list;
            for (const auto& [data, response] : addedData) {
                if (!response) continue;
                if (!DynamicDataMapFilter(data, response, false)) continue;
                if (held && Contains(*held, data.get())) continue;
                if (!list) {
                    list = held ? std::make_shared<EntryList>(*held) : std::make_shared<EntryList>();
                    list->push_back(data);
                } else if (!Contains(*list, data.get())) {
                    list->push_back(data);
                }
            }
            if (!list) return;
            std::optional<std::string> identifier =
                current && current->Identifier ? current->Identifier : this->GetIdentifier();
            this->TrySetCache(OwnerResponse::CreateFromList(std::move(list), std::move(identifier)));
        });
    }

    void OnRemovedFromMap(const RemovedData& removedData) final {
        this->TryUseCachedResponse([&](const OwnerResponsePtr& current) {
            if (removedData.empty() || !current || !current->owned) return;
            std::shared_ptr<EntryList> list;
            for (const EntryPtr& data : removedData) {
                if (!Contains(*current->owned, data.get())) continue;
                if (!list) list = std::make_shared<EntryList>(*current->owned);
                RemoveFirst(*list, data.get());
            }
            if (list) this->TrySetCache(OwnerResponse::CreateFromList(std::move(list), current->Identifier));
        });
    }

    // The read of the list; with `safe` an absent list reads as a new empty
    // one (the response itself is left as it is); with `getBulk` a successful
    // read then reads every owned entry in one bulk read, whose failure
    // replaces the result.
    virtual platform::async::Task<ItemsResult> GetItemsAsync(bool safe, bool getBulk) {
        return ReadItems(Self(), safe, getBulk);
    }
    // The list and the responses of its entries through one bulk read; after
    // a bulk read the status is the bulk read's.
    virtual platform::async::Task<ItemsAndResponsesResult> GetItemsAndResponsesAsync() {
        return ReadItemsAndResponses(Self());
    }

    // Clears every owned entry, in list order; the entries stay in the map
    // and in the list, and stay listened to. The group is untouched. A group
    // cleared before still clears the entries of the list it last held.
    void ClearCacheItems() {
        const OwnerResponsePtr response = this->PreviousResponse();
        if (!response || !response->owned) return;
        for (const EntryPtr& data : *response->owned) data->ClearCache();
    }
    // ClearCacheItems, then the group's own clear.
    void ClearCacheItemsAndGroup() {
        ClearCacheItems();
        this->ClearCache();
    }

    void ClearCache() override {
        registry::CacheLockGuard guard(groupLock_);
        ++clears_;
        Base::ClearCache();
    }

protected:
    DynamicDataOwnerGroup(const entry::EntryConstruction& c, std::optional<std::string> ownerId,
                          GroupComm requestMethod, std::shared_ptr<ItemMap> dataMap)
        : Base(c, std::move(ownerId)), groupComm_(std::move(requestMethod)), dataMap_(std::move(dataMap)) {
        if (!dataMap_) throw platform::errors::MakeArgumentNullError("dataMap");
    }

    const std::shared_ptr<ItemMap>& DataMap() const { return dataMap_; }

    // Whether `data`, holding `response`, belongs to this owner. `alreadyOwned`
    // is true when an entry of the list stores a new response, false for a
    // map report (the entry may or may not be in the list).
    virtual bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) = 0;

    // `newOwnedData` is the stored list (null for a null response); the
    // second list is not empty. Both run under the cache lock.
    virtual void OnOwnedAdded(const OwnedList& newOwnedData, const EntryList& addedOwnedData) {
        (void)newOwnedData;
        (void)addedOwnedData;
    }
    virtual void OnOwnedRemoved(const OwnedList& newOwnedData, const EntryList& removedOwnedData) {
        (void)newOwnedData;
        (void)removedOwnedData;
    }

    // The diff of the stored list with the held one, by entry identity.
    OwnerResponsePtr OnCacheResponse(const OwnerResponsePtr& oldResponse, const OwnerResponsePtr& newResponse) override {
        const OwnedList oldList = oldResponse ? oldResponse->owned : nullptr;
        const OwnedList newList = newResponse ? newResponse->owned : nullptr;
        EntryList added;
        EntryList removed;
        if (newList) {
            for (const EntryPtr& data : *newList) {
                if (!data || (oldList && Contains(*oldList, data.get()))) continue;
                if (!retired_) data->AddListener(SelfAsEntryListener(), false);
                added.push_back(data);
            }
        }
        if (oldList) {
            for (const EntryPtr& data : *oldList) {
                if (!data || (newList && Contains(*newList, data.get()))) continue;
                data->RemoveListener(*this);
                removed.push_back(data);
            }
        }
        OnOwnedChanged(newList, added, removed);
        return newResponse;
    }

    // A comm bound to this group.
    GetResponseByRequestData DefaultComm() const override {
        auto self = std::const_pointer_cast<entry::CachedResponse<OwnerResponse>>(this->shared_from_this());
        return GetResponseByRequestData::Bind(std::static_pointer_cast<DynamicDataOwnerGroup>(std::move(self)),
                                              &DynamicDataOwnerGroup::BuildGroupFetch);
    }

    void ConstructionSteps() override {
        Base::ConstructionSteps();
        dataMap_->AddListener(std::static_pointer_cast<MapListener>(Self()), true);
    }

    // Under the cache lock, which every store holds: a store that lands
    // after it joins no entry's listeners, one before it is undone here.
    void OnRetired() override {
        registry::CacheLockGuard guard(groupLock_);
        retired_ = true;
        dataMap_->RemoveListener(std::static_pointer_cast<MapListener>(Self()));
        // A cleared group still knows the list it last held, whose entries still hold it.
        const OwnerResponsePtr last = this->PreviousResponse();
        if (!last || !last->owned) return;
        for (const EntryPtr& data : *last->owned) {
            if (data) data->RemoveListener(*this);
        }
    }

private:
    using OwnerRequest = typename Base::RequestType;

    std::shared_ptr<DynamicDataOwnerGroup> Self() {
        return std::static_pointer_cast<DynamicDataOwnerGroup>(this->shared_from_this());
    }
    std::shared_ptr<entry::ICachedResponseListener<TResponse>> SelfAsEntryListener() { return Self(); }

    static bool Contains(const EntryList& list, const TEntry* data) {
        for (const EntryPtr& held : list) {
            if (held.get() == data) return true;
        }
        return false;
    }
    static void RemoveFirst(EntryList& list, const TEntry* data) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == data) {
                list.erase(it);
                return;
            }
        }
    }

    // An owned entry stored a response: the list drops it when the filter
    // refuses it, and so does the entry's listener list (false).
    bool OnResponseCached(entry::CachedResponse<TResponse>& ownedData, const ItemResponsePtr& response) final {
        const EntryPtr data = std::dynamic_pointer_cast<TEntry>(ownedData.shared_from_this());
        if (!data) return false;
        if (DynamicDataMapFilter(data, response, true)) return true;
        this->TryUseCachedResponse([&](const OwnerResponsePtr& current) {
            if (!current || !current->owned || !Contains(*current->owned, data.get())) return;
            auto list = std::make_shared<EntryList>(*current->owned);
            RemoveFirst(*list, data.get());
            this->TrySetCache(OwnerResponse::CreateFromList(std::move(list), current->Identifier));
        });
        return false;
    }

    void OnOwnedChanged(const OwnedList& newOwnedData, const EntryList& added, const EntryList& removed) {
        using common::logging::Logger;
        if (!added.empty()) {
            Logger::LogDebug("Added {0} data elements to owner {1}", added.size(),
                             common::containers::TypeFullName(typeid(*this)));
            OnOwnedAdded(newOwnedData, added);
        }
        if (!removed.empty()) {
            Logger::LogDebug("Removed {0} data elements to owner {1}", removed.size(),
                             common::containers::TypeFullName(typeid(*this)));
            OnOwnedRemoved(newOwnedData, removed);
        }
    }

    // The request of the group fetch for `ids`; the clear count is noted now.
    std::shared_ptr<OwnerRequest> BuildGroupFetch(const std::vector<std::string>& ids) {
        std::uint64_t clears = 0;
        {
            registry::CacheLockGuard guard(groupLock_);
            clears = clears_;
        }
        return std::make_shared<OwnerRequest>(
            [self = Self(), ids, clears] { return GroupFetch(self, ids, clears); });
    }

    static platform::async::Task<typename OwnerRequest::Result> GroupFetch(std::shared_ptr<DynamicDataOwnerGroup> self,
                                                                            std::vector<std::string> ids,
                                                                            std::uint64_t clears) {
        using Result = typename OwnerRequest::Result;
        const std::shared_ptr<ItemRequest> request = self->groupComm_(ids);
        if (!request) throw platform::errors::InvalidOperationError("The group request function returned no request");
        co_await request->SendAsync();
        typename ItemRequest::Result answer = request->CodeAndResponses();
        if (!answer.second) co_return Result(std::move(answer.first), nullptr);
        EntryList entries;
        {
            // One hold with the clear test: a clear (ClearAllCaches holds the
            // lock for its whole pass) lands either before or after the filing.
            registry::CacheLockGuard guard(self->groupLock_);
            if (self->clears_ == clears) {
                entries = self->dataMap_->AddOrRefreshData(static_cast<const MapListener*>(self.get()), *answer.second);
            }
        }
        std::optional<std::string> owner = ids.empty() ? std::nullopt : std::optional<std::string>(ids.front());
        auto lists = std::make_shared<std::vector<OwnerResponsePtr>>();
        lists->push_back(OwnerResponse::CreateFromCopy(entries, std::move(owner)));
        co_return Result(std::move(answer.first), std::move(lists));
    }

    static platform::async::Task<ItemsResult> ReadItems(std::shared_ptr<DynamicDataOwnerGroup> self, bool safe,
                                                        bool getBulk) {
        typename Base::Result read = co_await self->GetResponseAsync();
        OwnedList owned = read.second ? read.second->owned : nullptr;
        if (safe && !owned) owned = std::make_shared<const EntryList>();
        if (read.first.IsFail()) co_return ItemsResult(std::move(read.first), std::move(owned));
        if (getBulk && owned && !owned->empty()) {
            typename ItemData::BulkResult bulk = co_await ItemData::GetBulkResponseAsync(*owned);
            if (bulk.first.IsFail()) co_return ItemsResult(std::move(bulk.first), nullptr);
        }
        co_return ItemsResult(std::move(read.first), std::move(owned));
    }

    static platform::async::Task<ItemsAndResponsesResult> ReadItemsAndResponses(
        std::shared_ptr<DynamicDataOwnerGroup> self) {
        typename Base::Result read = co_await self->GetResponseAsync();
        if (read.first.IsFail() || !read.second || !read.second->owned) {
            co_return ItemsAndResponsesResult(std::move(read.first), nullptr, nullptr);
        }
        OwnedList owned = read.second->owned;
        if (owned->empty()) co_return ItemsAndResponsesResult(std::move(read.first), std::move(owned), nullptr);
        typename ItemData::BulkResult bulk = co_await ItemData::GetBulkResponseAsync(*owned);
        if (bulk.first.IsFail()) co_return ItemsAndResponsesResult(std::move(bulk.first), nullptr, nullptr);
        co_return ItemsAndResponsesResult(std::move(bulk.first), std::move(owned), std::move(bulk.second));
    }

    GroupComm groupComm_;
    std::shared_ptr<ItemMap> dataMap_;
    mutable registry::CacheLock groupLock_;
    std::uint64_t clears_ = 0;  // every ClearCache call, under groupLock_
    bool retired_ = false;      // under groupLock_
};

}  // namespace network::cache::owner_group

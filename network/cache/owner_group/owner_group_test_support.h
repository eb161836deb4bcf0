#pragma once
// What the owner-group tests share: an item response with an owner field,
// an id-keyed item entry fetching through one plain function (so bulk reads
// group all items), the text-keyed item map, and a team group whose filter
// compares the item's owner with the group's id and which notes every
// filter and hook call.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/core/message/network_response.h"
#include "testing/cache/scripted_fetch_source.h"

namespace network::cache::owner_group::test {

using entry::EntryConstruction;

class ItemResponse : public network::core::message::NetworkDatabaseResponse {
public:
    std::optional<std::string> owner;

    static std::shared_ptr<ItemResponse> Make(std::string id, std::optional<std::string> ownerId) {
        auto response = std::make_shared<ItemResponse>();
        response->Identifier = std::move(id);
        response->owner = std::move(ownerId);
        return response;
    }
};
using ItemResponsePtr = std::shared_ptr<ItemResponse>;
using ItemFetch = test_kit::cache::ScriptedFetchSource<ItemResponse, std::vector<std::string>>;

// The source every Item fetches through; set by the fixture.
inline ItemFetch* itemSource = nullptr;
inline std::shared_ptr<ItemFetch::RequestType> FetchItems(const std::vector<std::string>& ids) {
    return itemSource->Build(ids);
}

class Item final : public dynamic_data::DynamicDataId<ItemResponse> {
public:
    Item(const EntryConstruction& c, std::optional<std::string> id) : DynamicDataId(c, std::move(id)) {}
    using DynamicDataId::HasListenerList;
    using DynamicDataId::State;

protected:
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&FetchItems); }
};
using ItemPtr = std::shared_ptr<Item>;
using ItemMap = map::DynamicDataMap<Item, ItemResponse>;

// What a group's filter and hooks saw, in order; any thread.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<int> filterCalls{0};
    // Entries whose registration the hooks report ("+id" listened, "-id" not).
    std::vector<ItemPtr> watched;

    void Note(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

class TeamGroup final : public DynamicDataOwnerGroup<Item, ItemResponse> {
public:
    TeamGroup(const EntryConstruction& c, std::optional<std::string> ownerId, GroupComm comm,
              std::shared_ptr<ItemMap> items, std::shared_ptr<Journal> journal)
        : DynamicDataOwnerGroup(c, std::move(ownerId), std::move(comm), std::move(items)),
          journal_(std::move(journal)) {}
    using DynamicDataOwnerGroup::State;

protected:
    bool DynamicDataMapFilter(const ItemPtr&, const ItemResponsePtr& response, bool) override {
        ++journal_->filterCalls;
        return response && response->owner == GetIdentifier();
    }
    void OnOwnedAdded(const OwnedList& newOwnedData, const EntryList& added) override {
        journal_->Note("added " + Describe(newOwnedData, added));
    }
    void OnOwnedRemoved(const OwnedList& newOwnedData, const EntryList& removed) override {
        journal_->Note("removed " + Describe(newOwnedData, removed));
    }

private:
    // "<ids of the change> of <ids of the new list>" and the registrations of the watched entries.
    std::string Describe(const OwnedList& newOwnedData, const EntryList& change) const {
        std::string text = Ids(change) + " of " + (newOwnedData ? Ids(*newOwnedData) : std::string("null"));
        for (const ItemPtr& item : journal_->watched) {
            text += (item->HasListenerList() ? " +" : " -") + item->Key();
        }
        return text;
    }
    static std::string Ids(const EntryList& list) {
        std::string text = "[";
        for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + list[i]->Key();
        return text + "]";
    }

    std::shared_ptr<Journal> journal_;
};
using TeamGroupPtr = std::shared_ptr<TeamGroup>;

}  // namespace network::cache::owner_group::test

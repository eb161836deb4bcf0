#pragma once
// IDynamicDataMapListener: told by a dynamic data map which of its entries
// hold a cached response (with that response) and which entries left it.
// Each notification builds one array and hands the same array to every
// listener of the pass. Some reports run under the cache lock (see
// dynamic_data_map.h): a listener must not await or wait for another thread
// that uses the cache.

#include <memory>
#include <utility>
#include <vector>

namespace network::cache::map {

template <class TEntry, class TResponse, class TRequestData, class TKey>
class IDynamicDataMapListener {
public:
    using EntryPtr = std::shared_ptr<TEntry>;
    using ResponsePtr = std::shared_ptr<TResponse>;
    using AddedPair = std::pair<EntryPtr, ResponsePtr>;
    using AddedData = std::vector<AddedPair>;
    using RemovedData = std::vector<EntryPtr>;

    virtual ~IDynamicDataMapListener() = default;
    virtual void OnCachedAddedToMap(const AddedData& addedData) = 0;
    virtual void OnRemovedFromMap(const RemovedData& removedData) = 0;
};

}  // namespace network::cache::map

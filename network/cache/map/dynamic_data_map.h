#pragma once
// Maps of keyed entries: at most one DynamicData entry per key, made on
// demand by key (GetOrCreate and its batch and immediate forms) or filed from
// responses the client already holds (TryAddData, AddOrRefreshData), with
// map listeners told which entries hold a cached response and which left.
//
// DynamicDataMapInternal<TEntry, TResponse, TRequestData, TKey, TArgs...> is
// the map; two fronts differ only in how a response gives its key:
// - DynamicDataMap<TEntry, TResponse, TArgs...>: text keys, the response's
//   Identifier (an absent one is the null key);
// - DynamicDataKeyMap<TEntry, TResponse, TRequest, TKey, TArgs...>: a key
//   value (IDynamicDataMapKey) filled by FromResponse.
// C++ cannot overload a class template by its number of parameters, hence
// two names. TArgs are the types of GetOrCreate's extra arguments, passed to
// the entry after the key.
//
// Creators: one from (key) for TryAddData and AddOrRefreshData, one from
// (key, extra arguments) for GetOrCreate. An absent creator uses the
// default, MakeEntry<TEntry>(key, extra arguments...), which hands the
// entry an absent key as such when its constructor takes an optional key.
// When TArgs is empty the second creator defaults to the first. A failing
// creator writes one ERROR line with the entry type and the arguments, and
// its error reaches the caller; nothing is added for that key.
//
// Keys are compared with the key type's own equality and hash. Operations
// take a key as MapKey: a key, an optional key (absent is the null key,
// which lookups log at ERROR and answer false for) or anything a key can be
// made from. Key lists are any range of those.
//
// Hold a map in a std::shared_ptr: GetOrCreate registers the map as a
// listener of the entries it makes, until each first caches a non-null
// response, which the map then reports to its listeners once.
//
// Locking: the cache lock (registry/cache_lock.h), re-entrant. Under it run
// every lookup and change, the creators, the stores the map makes, and the
// reports of TryAddData, both TryRemove forms and AddListener's initial
// report; AddOrRefreshData reports after releasing it, and a watched entry's
// first store reports under that entry's lock. The listener list has a lock
// of its own; a pass works on a copy, so listeners may register or
// unregister during a pass, which applies from the next pass.
//
// GetAll and AddListener's initial report follow the order in which the
// entries still in the map were inserted.

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/containers/mod_queue_list.h"
#include "common/containers/type_name.h"
#include "network/cache/dynamic_data/dynamic_data.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/map/dynamic_data_map_listener.h"
#include "network/cache/registry/cache_lock.h"
#include "network/core/message/network_response.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace network::cache::map {

namespace detail {

// "DynamicDataMap got null key, stacktrace:\n" at ERROR (C++ gives no call stack text).
void LogNullKey();
// The creator's ERROR line, naming the map's constructor as the caller.
void LogCreationFailure(const std::exception_ptr& error, std::string_view entryType,
                        const std::vector<std::string>& argumentTexts);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

using platform::text::ToText;
template <class T>
concept HasText = requires(const T& value) {
    { ToText(value) } -> std::convertible_to<std::string>;
};

// An argument's text in the creator's line: "null" for an absent value.
template <class T>
std::string ArgumentText(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? ArgumentText(*value) : std::string("null");
    } else if constexpr (IsSharedPtr<T>::value || std::is_pointer_v<T>) {
        if (!value) return "null";
        if constexpr (HasText<std::remove_cvref_t<decltype(*value)>>) return ToText(*value);
        return common::containers::TypeFullName(typeid(*value));
    } else if constexpr (HasText<T>) {
        return ToText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return common::containers::TypeFullName(typeid(T));
    }
}

}  // namespace detail

// A key handed to a map operation, valid for the call only: it refers to the
// caller's key, or holds one made from another type. No key is the null key.
template <class TKey>
class MapKey {
public:
    MapKey(const TKey& key) : key_(&key) {}
    MapKey(const std::optional<TKey>& key) : key_(key ? &*key : nullptr) {}
    MapKey(std::nullopt_t) {}
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, TKey> &&
                 !std::same_as<std::remove_cvref_t<U>, std::optional<TKey>> &&
                 !std::same_as<std::remove_cvref_t<U>, std::nullopt_t> &&
                 !std::same_as<std::remove_cvref_t<U>, MapKey> && std::constructible_from<TKey, U &&>)
    MapKey(U&& value) : owned_(std::forward<U>(value)), key_(&owned_) {}
    MapKey(const MapKey& other)
        : owned_(other.Owns() ? other.owned_ : TKey()), key_(other.Owns() ? &owned_ : other.key_) {}
    MapKey& operator=(const MapKey&) = delete;

    // Null for the null key.
    const TKey* Get() const { return key_; }
    std::optional<TKey> ToOptional() const { return key_ ? std::optional<TKey>(*key_) : std::nullopt; }

private:
    bool Owns() const { return key_ == &owned_; }

    // The made key; the empty key when the key is the caller's. Always
    // constructed: a disengaged optional here, destroyed at the end of each
    // look-up, was what GCC could not follow (maybe-uninitialized at -O1).
    TKey owned_{};
    const TKey* key_ = nullptr;
};

template <class R, class TKey>
concept MapKeyRange = std::ranges::forward_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, MapKey<TKey>>;

template <class TEntry, class TResponse, class TRequestData, class TKey, class... TArgs>
class DynamicDataMapInternal
    : public entry::ICachedResponseListener<TResponse>,
      public std::enable_shared_from_this<DynamicDataMapInternal<TEntry, TResponse, TRequestData, TKey, TArgs...>> {
public:
    using Data = dynamic_data::DynamicData<TResponse, TRequestData, TKey>;
    static_assert(std::derived_from<TEntry, Data>, "a map holds DynamicData entries of its own types");

    using EntryPtr = std::shared_ptr<TEntry>;
    using ResponsePtr = std::shared_ptr<TResponse>;
    using EntryList = std::vector<EntryPtr>;
    using ResponseList = std::shared_ptr<std::vector<ResponsePtr>>;
    using Listener = IDynamicDataMapListener<TEntry, TResponse, TRequestData, TKey>;
    using ListenerPtr = std::shared_ptr<Listener>;
    using AddedData = typename Listener::AddedData;
    using RemovedData = typename Listener::RemovedData;
    using Key = MapKey<TKey>;
    using KeyCreator = std::function<EntryPtr(const std::optional<TKey>& key)>;
    using Creator = std::function<EntryPtr(const std::optional<TKey>& key, const TArgs&... additionalArgs)>;
    // (status of the bulk read, the entries in key order, the bulk read's responses).
    using ManyResult = std::tuple<network::core::status::RequestStatus, EntryList, ResponseList>;

    DynamicDataMapInternal(const DynamicDataMapInternal&) = delete;
    DynamicDataMapInternal& operator=(const DynamicDataMapInternal&) = delete;
    ~DynamicDataMapInternal() override = default;

    // Registers `listener` once (a duplicate is ignored, in one locked step
    // with the append); with callbackInitialData it then reports the entries
    // holding a cached response to it alone, if there are any.
    void AddListener(ListenerPtr listener, bool callbackInitialData) {
        if (!listener) throw platform::errors::MakeArgumentNullError("listener");
        if (!listeners_.AddIfAbsent(listener)) return;
        if (!callbackInitialData) return;
        registry::CacheLockGuard guard(lock_);
        AddedData cached;
        for (const EntryPtr& held : order_) {
            ResponsePtr response;
            if (held->TryGetCachedResponse(response)) cached.emplace_back(held, std::move(response));
        }
        if (!cached.empty()) listener->OnCachedAddedToMap(cached);
    }
    void RemoveListener(const ListenerPtr& listener) { listeners_.Remove(listener); }

    // A watched entry's store: reports it; stays registered only while the
    // stored response is null.
    bool OnResponseCached(entry::CachedResponse<TResponse>& cachedResponse, const ResponsePtr& response) final {
        EntryPtr stored = std::dynamic_pointer_cast<TEntry>(cachedResponse.shared_from_this());
        if (!stored) return false;
        const AddedData added{{std::move(stored), response}};
        NotifyAdded(added, nullptr);
        return response == nullptr;
    }

    // Makes, stores into and reports an entry for the response's key; an
    // existing entry is left untouched (false, `current` that entry).
    bool TryAddData(const ResponsePtr& response) {
        EntryPtr current;
        return TryAddData(response, current);
    }
    bool TryAddData(const ResponsePtr& response, EntryPtr& current) {
        registry::CacheLockGuard guard(lock_);
        if (!TryAddDataWithoutCallingListeners(response, current)) return false;
        const AddedData added{{current, response}};
        NotifyAdded(added, nullptr);
        return true;
    }

    // Makes new entries, refreshes existing ones (TrySetCache: an older
    // response is refused) and reports every (entry, response passed in)
    // pair at once to every listener but `excludedListener`, also for an
    // empty list. One entry per response, in order.
    EntryPtr AddOrRefreshData(const ResponsePtr& response) {
        return AddOrRefreshData(nullptr, std::vector<ResponsePtr>{response}).front();
    }
    EntryList AddOrRefreshData(const std::vector<ResponsePtr>& responses) { return AddOrRefreshData(nullptr, responses); }
    EntryList AddOrRefreshData(const Listener* excludedListener, const std::vector<ResponsePtr>& responses) {
        EntryList result(responses.size());
        {
            registry::CacheLockGuard guard(lock_);
            for (std::size_t i = 0; i < responses.size(); ++i) {
                if (!TryAddDataWithoutCallingListeners(responses[i], result[i])) result[i]->TrySetCache(responses[i]);
            }
        }
        if (listeners_.Count() == 0) return result;
        AddedData added;
        added.reserve(responses.size());
        for (std::size_t i = 0; i < responses.size(); ++i) added.emplace_back(result[i], responses[i]);
        NotifyAdded(added, excludedListener);
        return result;
    }

    // Removes whatever entry is stored under data's key and reports `data`.
    bool TryRemove(const EntryPtr& data) {
        if (!data) throw platform::errors::MakeArgumentNullError("data");
        registry::CacheLockGuard guard(lock_);
        if (!EraseLocked(data->Key())) return false;
        const RemovedData removed{data};
        NotifyRemoved(removed);
        return true;
    }
    // Removes every key found (all are tried) and reports the removed entries
    // once, in key order; true when every key was removed.
    template <MapKeyRange<TKey> R>
    bool TryRemove(const R& keys) {
        RemovedData removedData;
        return TryRemove(removedData, keys);
    }
    template <MapKeyRange<TKey> R>
    bool TryRemove(RemovedData& removedData, const R& keys) {
        registry::CacheLockGuard guard(lock_);
        removedData.assign(static_cast<std::size_t>(std::ranges::distance(keys)), nullptr);
        bool all = true;
        std::size_t i = 0;
        for (auto&& key : keys) {
            all = TryRemoveWithoutCallingListeners(Key(key), removedData[i++]) && all;
        }
        if (!all) std::erase(removedData, nullptr);
        if (!removedData.empty()) NotifyRemoved(removedData);
        return all;
    }

    EntryList GetAll() const {
        registry::CacheLockGuard guard(lock_);
        return EntryList(order_.begin(), order_.end());
    }
    bool TryGet(const Key& key, EntryPtr& data) const {
        if (!key.Get()) return FindLocked(key, data);  // logs, without taking the lock
        registry::CacheLockGuard guard(lock_);
        return FindLocked(key, data);
    }
    // The entries of `keys` in order, up to the first key without one; true
    // when every key had one.
    template <MapKeyRange<TKey> R>
    bool TryGetMany(EntryList& data, const R& keys) const {
        data.clear();
        registry::CacheLockGuard guard(lock_);
        for (auto&& key : keys) {
            EntryPtr found;
            if (!TryGet(Key(key), found)) return false;
            data.push_back(std::move(found));
        }
        return true;
    }
    bool Contains(const Key& key) const {
        if (!key.Get()) {
            detail::LogNullKey();
            return false;
        }
        registry::CacheLockGuard guard(lock_);
        return map_.contains(*key.Get());
    }

    // The key's entry; a missing one is made from (key, additionalArgs...),
    // added and watched (reported at once, and not watched, when it is
    // already cached when made). The extra arguments of a found key are unused.
    EntryPtr GetOrCreate(const Key& key, const TArgs&... additionalArgs) {
        registry::CacheLockGuard guard(lock_);
        EntryPtr found;
        if (FindLocked(key, found)) return found;
        EntryPtr made = Make(creator_, key.ToOptional(), additionalArgs...);
        InsertLocked(key, made);
        made->AddListener(this->shared_from_this(), true);
        return made;
    }
    // GetOrCreate, then EnsureCache: a detached fetch when the entry holds
    // nothing and none is pending. Does not wait.
    EntryPtr GetOrCreateImmediately(const Key& key, const TArgs&... additionalArgs) {
        EntryPtr got = GetOrCreate(key, additionalArgs...);
        got->EnsureCache();
        return got;
    }
    // GetOrCreate per key in order under one hold of the lock, with the same
    // extra arguments; a key given twice gives its entry twice.
    template <MapKeyRange<TKey> R>
    EntryList GetOrCreateMany(const R& keys, const TArgs&... additionalArgs) {
        EntryList list;
        list.reserve(static_cast<std::size_t>(std::ranges::distance(keys)));
        registry::CacheLockGuard guard(lock_);
        for (auto&& key : keys) list.push_back(GetOrCreate(Key(key), additionalArgs...));
        return list;
    }
    // GetOrCreateMany within the call, then one bulk read of the entries
    // (none for no keys: SUCCESS, no entries, an empty response list). An
    // error of any step completes the task with it.
    template <MapKeyRange<TKey> R>
    platform::async::Task<ManyResult> GetOrCreateManyImmediatelyAsync(const R& keys, const TArgs&... additionalArgs) {
        EntryList entries;
        try {
            entries = GetOrCreateMany(keys, additionalArgs...);
        } catch (...) {
            return platform::async::Task<ManyResult>::FromException(std::current_exception());
        }
        if (entries.empty()) {
            return platform::async::Task<ManyResult>::FromResult(ManyResult(
                network::core::status::RequestStatus::SUCCESS, std::move(entries),
                std::make_shared<std::vector<ResponsePtr>>()));
        }
        return ReadAll(std::move(entries));
    }
    // GetOrCreateMany, then a detached bulk read of the entries, not awaited.
    template <MapKeyRange<TKey> R>
    EntryList GetOrCreateManyImmediatelyDetached(const R& keys, const TArgs&... additionalArgs) {
        EntryList entries = GetOrCreateMany(keys, additionalArgs...);
        if (!entries.empty()) Data::GetBulkResponseDetached(&entries);
        return entries;
    }

protected:
    explicit DynamicDataMapInternal(KeyCreator keyCreator = {}, Creator creator = {})
        : keyCreator_(keyCreator ? std::move(keyCreator)
                                 : KeyCreator([](const std::optional<TKey>& key) { return DefaultCreate(key); })) {
        if (creator) {
            creator_ = std::move(creator);
        } else if constexpr (sizeof...(TArgs) == 0) {
            creator_ = keyCreator_;
        } else {
            creator_ = [](const std::optional<TKey>& key, const TArgs&... args) { return DefaultCreate(key, args...); };
        }
    }

    // The key of the entry a response is filed in; absent for the null key.
    virtual std::optional<TKey> ResponseToKey(const ResponsePtr& response) const = 0;

private:
    struct Slot {
        EntryPtr entry;
        typename std::list<EntryPtr>::iterator order;
    };

    // Constructs TEntry from (key, args...): through an optional key when
    // the entry takes one, else through the key itself (an absent key then
    // fails as an invalid key).
    template <class... A>
    static EntryPtr DefaultCreate(const std::optional<TKey>& key, const A&... args) {
        using entry::EntryConstruction;
        if constexpr (std::is_constructible_v<TEntry, const EntryConstruction&, const std::optional<TKey>&, const A&...>) {
            return entry::MakeEntry<TEntry>(key, args...);
        } else if constexpr (std::is_constructible_v<TEntry, const EntryConstruction&, const TKey&, const A&...>) {
            if (!key) throw platform::errors::ArgumentError("Can't create DynamicData with invalid key ");
            return entry::MakeEntry<TEntry>(*key, args...);
        } else {
            throw platform::errors::InvalidOperationError(common::containers::TypeFullName(typeid(TEntry)) +
                                                          " has no constructor for these arguments");
        }
    }

    // Runs a creator, logging its failure before passing it on.
    template <class F, class... A>
    static EntryPtr Make(const F& create, const std::optional<TKey>& key, const A&... args) {
        try {
            EntryPtr made = create(key, args...);
            if (!made) throw platform::errors::InvalidOperationError("The creator made no entry");
            return made;
        } catch (...) {
            detail::LogCreationFailure(std::current_exception(), common::containers::TypeFullName(typeid(TEntry)),
                                       {detail::ArgumentText(key), detail::ArgumentText(args)...});
            throw;
        }
    }

    // TryGet under the lock held already.
    bool FindLocked(const Key& key, EntryPtr& data) const {
        if (!key.Get()) {
            detail::LogNullKey();
            data = nullptr;
            return false;
        }
        const auto found = map_.find(*key.Get());
        data = found == map_.end() ? nullptr : found->second.entry;
        return data != nullptr;
    }

    // Under the lock.
    bool TryAddDataWithoutCallingListeners(const ResponsePtr& response, EntryPtr& current) {
        if (!response) throw platform::errors::MakeArgumentNullError("response");
        const std::optional<TKey> key = ResponseToKey(response);
        if (TryGet(Key(key), current)) return false;
        EntryPtr made = Make(keyCreator_, key);
        made->SetCache(response);
        InsertLocked(Key(key), made);
        current = std::move(made);
        return true;
    }
    // Under the lock.
    bool TryRemoveWithoutCallingListeners(const Key& key, EntryPtr& data) {
        if (!TryGet(key, data)) return false;
        return EraseLocked(data->Key());
    }

    void InsertLocked(const Key& key, const EntryPtr& made) {
        if (!key.Get()) throw platform::errors::MakeArgumentNullError("key");
        const auto at = order_.insert(order_.end(), made);
        try {
            map_.emplace(*key.Get(), Slot{made, at});
        } catch (...) {
            order_.erase(at);
            throw;
        }
    }
    bool EraseLocked(const TKey& key) {
        const auto found = map_.find(key);
        if (found == map_.end()) return false;
        order_.erase(found->second.order);
        map_.erase(found);
        return true;
    }

    void NotifyAdded(const AddedData& added, const Listener* excluded) const {
        listeners_.ForEach([&](const ListenerPtr& listener) {
            if (listener.get() != excluded) listener->OnCachedAddedToMap(added);
        });
    }
    void NotifyRemoved(const RemovedData& removed) const {
        listeners_.ForEach([&](const ListenerPtr& listener) { listener->OnRemovedFromMap(removed); });
    }

    static platform::async::Task<ManyResult> ReadAll(EntryList entries) {
        auto [status, responses] = co_await Data::GetBulkResponseAsync(entries);
        co_return ManyResult(std::move(status), std::move(entries), std::move(responses));
    }

    KeyCreator keyCreator_;
    Creator creator_;
    common::containers::ModQueueList<ListenerPtr> listeners_;
    mutable registry::CacheLock lock_;
    std::unordered_map<TKey, Slot> map_;
    std::list<EntryPtr> order_;  // insertion order of the entries in map_
};

// Text keys: the response's Identifier. A data class may derive and
// override ResponseToKey again.
template <class TEntry, std::derived_from<network::core::message::NetworkDatabaseResponse> TResponse,
          class... TArgs>
class DynamicDataMap : public DynamicDataMapInternal<TEntry, TResponse, std::string, std::string, TArgs...> {
    using Base = DynamicDataMapInternal<TEntry, TResponse, std::string, std::string, TArgs...>;

public:
    using typename Base::Creator;
    using typename Base::KeyCreator;
    using typename Base::ResponsePtr;

    explicit DynamicDataMap(KeyCreator keyCreator = {}, Creator creator = {})
        : Base(std::move(keyCreator), std::move(creator)) {}

protected:
    std::optional<std::string> ResponseToKey(const ResponsePtr& response) const override {
        if (!response) throw platform::errors::MakeArgumentNullError("response");
        return response->Identifier;
    }
};

// Key values: a default-made key filled by FromResponse.
template <class TEntry, class TResponse, class TRequest, class TKey, class... TArgs>
    requires dynamic_data::IDynamicDataMapKey<TKey, TRequest, TResponse>
class DynamicDataKeyMap
    : public DynamicDataMapInternal<TEntry, TResponse, std::shared_ptr<TRequest>, TKey, TArgs...> {
    using Base = DynamicDataMapInternal<TEntry, TResponse, std::shared_ptr<TRequest>, TKey, TArgs...>;

public:
    using typename Base::Creator;
    using typename Base::KeyCreator;
    using typename Base::ResponsePtr;

    explicit DynamicDataKeyMap(KeyCreator keyCreator = {}, Creator creator = {})
        : Base(std::move(keyCreator), std::move(creator)) {}

protected:
    std::optional<TKey> ResponseToKey(const ResponsePtr& response) const override {
        if (!response) throw platform::errors::MakeArgumentNullError("response");
        TKey key{};
        key.FromResponse(response);
        return key;
    }
};

}  // namespace network::cache::map

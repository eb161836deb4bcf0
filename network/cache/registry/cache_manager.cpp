#include "network/cache/registry/cache_manager.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_lock.h"
#include "platform/errors/errors.h"

namespace network::cache::registry {

namespace {

using Entries = std::vector<std::shared_ptr<ICache>>;

struct TypeList {
    std::type_index type;
    Entries entries;
};

// Types in the order of their first registration, with an index by type.
struct Registry {
    CacheLock lock;
    std::vector<TypeList> lists;
    std::unordered_map<std::type_index, std::size_t> index;
    // Written only under the lock; atomic so a request can note it without the lock.
    std::atomic<std::uint64_t> clearAllGeneration{0};

    TypeList* Find(std::type_index type) {
        const auto found = index.find(type);
        return found == index.end() ? nullptr : &lists[found->second];
    }
    TypeList& Get(std::type_index type) {
        if (TypeList* list = Find(type)) return *list;
        throw platform::errors::KeyNotFoundError("The given key '" + common::containers::TypeFullName(type) +
                                                 "' was not present in the dictionary.");
    }
};

// Never destroyed, like the entries it holds.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

void ClearList(const TypeList& list) {
    common::logging::Logger::LogInfo("Clear {0} cache(s) of type {1}", list.entries.size(),
                                     common::containers::TypeFullName(list.type));
    for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) (*it)->ClearCache();
}

}  // namespace

void CacheManager::Register(std::shared_ptr<ICache> cache) {
    if (!cache) throw platform::errors::MakeArgumentNullError("cache");
    Registry& registry = TheRegistry();
    const ICache& object = *cache;  // typeid of a plain reference: no call inside it
    const std::type_info& type = typeid(object);
    CacheLockGuard guard(registry.lock);
    if (TypeList* list = registry.Find(type)) {
        list->entries.push_back(std::move(cache));
        return;
    }
    registry.lists.push_back(TypeList{type, Entries{std::move(cache)}});
    registry.index.emplace(type, registry.lists.size() - 1);
}

void CacheManager::Deregister(const ICache& cache) {
    Registry& registry = TheRegistry();
    CacheLockGuard guard(registry.lock);
    Entries& entries = registry.Get(typeid(cache)).entries;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const std::shared_ptr<ICache>& e) { return e.get() == &cache; });
    if (it != entries.end()) entries.erase(it);
}

void CacheManager::ClearCaches(std::type_index type) {
    Registry& registry = TheRegistry();
    CacheLockGuard guard(registry.lock);
    const TypeList copy = registry.Get(type);
    ClearList(copy);
}

void CacheManager::ClearAllCaches() {
    Registry& registry = TheRegistry();
    CacheLockGuard guard(registry.lock);
    registry.clearAllGeneration.fetch_add(1, std::memory_order_relaxed);
    const std::vector<TypeList> copy = registry.lists;
    for (const TypeList& list : copy) ClearList(list);
}

std::uint64_t CacheManager::ClearAllGeneration() noexcept {
    return TheRegistry().clearAllGeneration.load(std::memory_order_relaxed);
}

bool CacheManager::StoreUnlessClearedSince(std::uint64_t generation, const std::function<void()>& store) {
    if (!store) throw platform::errors::MakeArgumentNullError("store");
    Registry& registry = TheRegistry();
    CacheLockGuard guard(registry.lock);
    if (registry.clearAllGeneration.load(std::memory_order_relaxed) != generation) return false;
    store();
    return true;
}

}  // namespace network::cache::registry

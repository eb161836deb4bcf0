#pragma once
// The cache templates instantiated over one area's own types, named once.
// An area's header declares them after its data classes, at global scope,
// with EXTERN = extern; its .cpp defines them with EXTERN left empty. Every
// other unit that includes the header (the area's tests above all) then links
// the area's copy instead of compiling the whole cache again.

#include <memory>
#include <string>

#include "network/cache/dynamic_data/dynamic_data.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/cache/owner_group/owner_response.h"

// An entry keyed by the response's identifier (DynamicDataId).
#define KLD_CACHE_ID_DATA(EXTERN, TResponse)                                  \
    EXTERN template class ::network::cache::entry::CachedResponse<TResponse>; \
    EXTERN template class ::network::cache::dynamic_data::DynamicData<TResponse, std::string, std::string>

// An entry fetched by a request object under a key value (DynamicDataRequest).
#define KLD_CACHE_REQUEST_DATA(EXTERN, TRequest, TResponse, TKey)             \
    EXTERN template class ::network::cache::entry::CachedResponse<TResponse>; \
    EXTERN template class ::network::cache::dynamic_data::DynamicData<TResponse, std::shared_ptr<TRequest>, TKey>

// An owner group over text-keyed entries, with its own owner entry.
#define KLD_CACHE_OWNER_GROUP(EXTERN, TEntry, TResponse)                                      \
    KLD_CACHE_ID_DATA(EXTERN, ::network::cache::owner_group::DynamicDataOwnerResponse<TEntry>); \
    EXTERN template class ::network::cache::owner_group::DynamicDataOwnerGroup<TEntry, TResponse>

// An owner group over entries of a request object and key value.
#define KLD_CACHE_KEYED_OWNER_GROUP(EXTERN, TEntry, TResponse, TRequest, TKey)                 \
    KLD_CACHE_ID_DATA(EXTERN, ::network::cache::owner_group::DynamicDataOwnerResponse<TEntry>); \
    EXTERN template class ::network::cache::owner_group::DynamicDataOwnerGroup<TEntry, TResponse,       \
                                                                               std::shared_ptr<TRequest>, TKey>

// A map of text-keyed entries (DynamicDataMap); any further arguments are
// the map's extra creation arguments.
#define KLD_CACHE_ID_MAP(EXTERN, TEntry, TResponse, ...)                                                         \
    EXTERN template class ::network::cache::map::DynamicDataMapInternal<TEntry, TResponse, std::string,          \
                                                                        std::string __VA_OPT__(, ) __VA_ARGS__>; \
    EXTERN template class ::network::cache::map::DynamicDataMap<TEntry, TResponse __VA_OPT__(, ) __VA_ARGS__>

// A map of entries of a request object and key value (DynamicDataKeyMap).
#define KLD_CACHE_KEY_MAP(EXTERN, TEntry, TResponse, TRequest, TKey)                                       \
    EXTERN template class ::network::cache::map::DynamicDataMapInternal<TEntry, TResponse,                 \
                                                                        std::shared_ptr<TRequest>, TKey>; \
    EXTERN template class ::network::cache::map::DynamicDataKeyMap<TEntry, TResponse, TRequest, TKey>

/*
 * Supplies the request and the lifetime for the two external-item caches, while their base
 * templates decide when to fetch and when to reuse an answer. Both requests go through the default
 * maker-account routing, looked up again at each fetch.
 */
#include "client_data/account/cache/external_item_caches.h"

#include "network/routing/services/vkd_account_routing.h"

namespace client_data::account {

namespace {
// The span is built from ticks, here one minute's worth, and both caches share it.
constexpr platform::time::TimeSpan kKeptFor(platform::time::TimeSpan::kTicksPerMinute);
}  // namespace

std::shared_ptr<StoreProductsEndpointCache::Response> StoreProductsEndpointCache::EndpointRequestSingle() {
    return network::routing::VKDAccountRouting::Default()->GetExternalShopItems();
}

platform::time::TimeSpan StoreProductsEndpointCache::CacheDuration() const { return kKeptFor; }

std::shared_ptr<ExternalItemsEndpointCache::Response> ExternalItemsEndpointCache::EndpointRequest(
    const std::string& id) {
    return network::routing::VKDAccountRouting::Default()->GetExternalItems(id);
}

platform::time::TimeSpan ExternalItemsEndpointCache::CacheDuration() const { return kKeptFor; }

}  // namespace client_data::account

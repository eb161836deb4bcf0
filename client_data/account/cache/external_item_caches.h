#pragma once
// Short-lived caches of the maker's external items: the store's products,
// and the external items of one identifier. Each keeps a successful answer
// one minute.

#include <memory>
#include <string>

#include "client_data/endpoint_cache/endpoint_cache.h"
#include "network/messages/vkd_account/account.h"
#include "platform/time/time_span.h"

namespace client_data::account {

using ExternalItemPtr = std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>;

class StoreProductsEndpointCache final : public endpoint_cache::SingleEndpointCache<ExternalItemPtr> {
protected:
    std::shared_ptr<Response> EndpointRequestSingle() override;
    platform::time::TimeSpan CacheDuration() const override;
};

// Keyed by the identifier, which is also the request's argument.
class ExternalItemsEndpointCache final
    : public endpoint_cache::EndpointCache<std::string, std::string, ExternalItemPtr> {
protected:
    std::string KeyToRequest(const std::string& key) override { return key; }
    std::shared_ptr<Response> EndpointRequest(const std::string& id) override;
    platform::time::TimeSpan CacheDuration() const override;
};

}  // namespace client_data::account

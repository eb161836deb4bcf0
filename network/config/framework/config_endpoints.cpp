#include "network/config/framework/config_endpoints.h"

#include <mutex>
#include <utility>

#include "platform/errors/errors.h"

namespace network::config::framework {
namespace {

struct Bindings {
    std::mutex lock;
    ConfigEndpoints::Source config;
    ConfigEndpoints::Source account;

    ConfigEndpoints::Source& Of(ConfigService service) {
        return service == ConfigService::VKDAccount ? account : config;
    }
};

Bindings& TheBindings() {
    // Never destroyed: work still on a pool thread at exit may read it.
    static Bindings& bindings = *new Bindings();
    return bindings;
}

}  // namespace

ConfigEndpoints::Source ConfigEndpoints::Bind(ConfigService service, Source source) {
    Bindings& bindings = TheBindings();
    std::lock_guard guard(bindings.lock);
    std::swap(bindings.Of(service), source);
    return source;
}

ConfigEndpoint ConfigEndpoints::Get(ConfigService service) {
    Source source;
    {
        Bindings& bindings = TheBindings();
        std::lock_guard guard(bindings.lock);
        source = bindings.Of(service);
    }
    // The source runs outside the lock: it may read a routing that takes locks of its own.
    ConfigEndpoint endpoint;
    if (source) endpoint = source();
    if (!endpoint.communication)
        throw platform::errors::InvalidOperationError("No config service endpoint is bound");
    return endpoint;
}

}  // namespace network::config::framework

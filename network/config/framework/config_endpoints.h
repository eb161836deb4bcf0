#pragma once
// Where configuration documents are fetched: the transport and route of the
// config service and of the account service. The routing layer sits above
// the configuration framework, so its start-up binds a source per service
// here; the source is asked afresh for every fetch, so a routing set up again
// is seen by the next fetch. Tests bind their own service double.

#include <functional>
#include <memory>
#include <string>

#include "network/core/transport/service_communication.h"

namespace network::config::framework {

// The service that serves a document.
enum class ConfigService { Config, VKDAccount };

struct ConfigEndpoint {
    std::shared_ptr<const network::core::transport::ServiceCommunication> communication;
    std::string route;  // "api/config"
};

class ConfigEndpoints {
public:
    using Source = std::function<ConfigEndpoint()>;

    // Binds `source` for `service` (none unbinds) and returns what was bound before.
    static Source Bind(ConfigService service, Source source);
    // The endpoint the bound source yields now. InvalidOperationError "No
    // config service endpoint is bound" when nothing is bound or the source
    // yields no transport.
    static ConfigEndpoint Get(ConfigService service);

    ConfigEndpoints() = delete;
};

}  // namespace network::config::framework

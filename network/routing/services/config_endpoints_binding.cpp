#include "network/routing/services/config_endpoints_binding.h"

#include <string>

#include "network/config/framework/config_endpoints.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/vkd_account_routing.h"

namespace network::routing {

namespace {

using config::framework::ConfigEndpoint;
using config::framework::ConfigService;

// Read afresh at every fetch, so a fetch after a change of environment goes
// to the new host. Before any environment there is no instance, and the
// framework reports the missing endpoint itself.
template <class R>
ConfigEndpoint EndpointOf() {
    const auto routing = R::Default();
    if (!routing) return {};
    return {routing->Communication(), std::string(routing->Route())};
}

}  // namespace

void BindConfigEndpoints() {
    config::framework::ConfigEndpoints::Bind(ConfigService::Config, &EndpointOf<ConfigRouting>);
    config::framework::ConfigEndpoints::Bind(ConfigService::VKDAccount, &EndpointOf<VKDAccountRouting>);
}

}  // namespace network::routing

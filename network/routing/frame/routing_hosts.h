#pragma once
// The hosts a routing class's set-up chooses from. Two are settings read on
// first use and kept, each overridden by a process environment variable (an
// empty variable counts as unset):
//   the local debug address, "http://localhost:5000/"      KLD_ROUTING_DEBUG_URI
//   a service's in-cluster host, "http://<name in lower case>/"
//                                                   KLD_<NAME in upper case>_INTERNAL_URI
// The third is the cluster address of the current environment.

#include <optional>
#include <string>
#include <string_view>

#include "common/settings/address_settings.h"

namespace network::routing {

class RoutingHosts {
public:
    static const std::string& DebugHost();
    // The in-cluster host of the service `name` ("Player").
    static std::string InternalHost(std::string_view name);

    // The debug address while Routing::IsDebug is set, else the in-cluster
    // host while ServiceCommunication::UseInternalHost is set, else the
    // cluster address of the settings; none when they hold no addresses.
    static std::optional<std::string> Choose(std::string_view name, const common::settings::AddressSettings& settings);

    RoutingHosts() = delete;
};

}  // namespace network::routing

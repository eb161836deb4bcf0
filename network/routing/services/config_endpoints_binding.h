#pragma once
// Binds the configuration framework's document endpoints to the config and
// maker-account routings. Idempotent; the app's start-up calls it beside
// RegisterRoutingServices().

namespace network::routing {

void BindConfigEndpoints();

}  // namespace network::routing

#pragma once
// The match service's routing that the match caches call.

#include <memory>

#include "network/routing/services/match_routing.h"
#include "platform/errors/errors.h"

namespace client_data::match::cache {

// The default routing; InvalidOperationError before a host is set.
inline std::shared_ptr<network::routing::MatchRouting> MatchRoutingOrThrow() {
    std::shared_ptr<network::routing::MatchRouting> routing = network::routing::MatchRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the match service");
    return routing;
}

}  // namespace client_data::match::cache

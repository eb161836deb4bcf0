#pragma once
// What the group caches share (internal to this library): the social-league
// routing.

#include <memory>

#include "network/routing/services/social_league_routing.h"

namespace client_data::social::groups::detail {

// SocialLeagueRouting::Default(); InvalidOperationError while no host is set.
std::shared_ptr<network::routing::SocialLeagueRouting> Routing();

}  // namespace client_data::social::groups::detail

/*
 * Hands out the default social-league routing and throws InvalidOperationError when there is none,
 * so callers can use the result without a null test.
 */
#include "client_data/social/groups/social_league_calls.h"

#include "platform/errors/errors.h"

namespace client_data::social::groups::detail {

std::shared_ptr<network::routing::SocialLeagueRouting> Routing() {
    std::shared_ptr<network::routing::SocialLeagueRouting> routing = network::routing::SocialLeagueRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the social-league service");
    return routing;
}

}  // namespace client_data::social::groups::detail

#pragma once
// Binds the token cache's request for a new access token to the game-account
// routing. Idempotent; the app's start-up calls it beside
// RegisterRoutingServices().

namespace network::routing {

void BindClientAccessTokenRequester();

}  // namespace network::routing

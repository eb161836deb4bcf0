/*
 * Builds the link's text id with a single reservation of the final length up front.
 */
#include "network/link/rpc/networking.h"

namespace KLDMatchProtocol {

std::string Networking::CreateNetworkId(std::string_view matchId, std::string_view teamId) {
    std::string id;
    id.reserve(matchId.size() + 1 + teamId.size());
    id.append(matchId).append("_").append(teamId);
    return id;
}

}  // namespace KLDMatchProtocol

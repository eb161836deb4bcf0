#pragma once

#include <string>
#include <string_view>

namespace KLDMatchProtocol {

struct Networking {
    Networking() = delete;

    // The text id with which a match client identifies itself on the link:
    // the match id, "_" and the team id.
    static std::string CreateNetworkId(std::string_view matchId, std::string_view teamId);
};

}  // namespace KLDMatchProtocol

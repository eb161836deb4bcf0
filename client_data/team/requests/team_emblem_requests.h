#pragma once
// A team's emblem as its record for the screens. Nothing checks the id: a
// failed read answers its status with the default record, and the user's
// form while nobody is signed in has no key, which the team map refuses
// (FAIL). Both answer under "RequestTeamEmblemInTeam".

#include <functional>
#include <optional>
#include <string>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "network/core/status/request_status.h"

namespace client_data::team::requests {

class TeamEmblemRequests {
public:
    using EmblemCallback =
        std::function<void(network::core::status::RequestStatus, containers::TeamEmblemDataContainer)>;

    TeamEmblemRequests() = delete;

    static void RequestTeamEmblem(EmblemCallback callback);
    static void RequestTeamEmblemInTeam(std::optional<std::string> teamGUID, EmblemCallback callback);
};

}  // namespace client_data::team::requests

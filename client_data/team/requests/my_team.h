#pragma once
// The signed-in user's team record for the bodies of this folder's requests.

#include <memory>

#include "client_data/team/data/team_manager.h"
#include "platform/errors/errors.h"

namespace client_data::team::requests::detail {

// A sign-out since the request's check leaves none, which fails the body.
inline std::shared_ptr<data::TeamData> RequireMyTeam() {
    std::shared_ptr<data::TeamData> team = data::TeamManager::MyTeam();
    if (!team) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return team;
}

}  // namespace client_data::team::requests::detail

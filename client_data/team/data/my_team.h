#pragma once
// The signed-in user's team record for request bodies that need it.

#include <memory>

#include "client_data/team/data/team_manager.h"
#include "platform/errors/errors.h"

namespace client_data::team::data {

// Nobody signed in (or a sign-out since the request's check) leaves none,
// which fails the body.
inline std::shared_ptr<TeamData> RequireMyTeam() {
    std::shared_ptr<TeamData> team = TeamManager::MyTeam();
    if (!team) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return team;
}

}  // namespace client_data::team::data

#pragma once
// The tactics requests of the screens. Each runs its body as a tracked task
// under its own name and answers once, on the main thread, with a status
// first.

#include <functional>
#include <string>

#include "network/core/enums/team.h"
#include "network/core/status/request_status.h"

namespace client_data::team::requests {

using network::core::status::RequestStatus;

class TeamTacticsRequests {
public:
    template <class T>
    using TacticCallback = std::function<void(RequestStatus, T)>;

    TeamTacticsRequests() = delete;

    // The current value of team `id`'s setting of T, one of the eight
    // tactics enumerations, after the reward-track document (read by the
    // tactics records, loaded here so a failure to load it fails the
    // request). A failed team read answers its status and T's zero value,
    // tactics without a setting of T answer 400. The id is not checked.
    template <class T>
    static void RequestGetTacticInTeam(std::string id, TacticCallback<T> callback);
};

}  // namespace client_data::team::requests

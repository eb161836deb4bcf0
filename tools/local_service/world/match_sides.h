#pragma once
// Whether a stored match record has a team on either side.

#include <string_view>

#include "network/messages/match/match_response.h"

namespace tools::local_service::world {

inline bool Plays(const ::Message::Services::Match::MatchResponse& record, std::string_view team) {
    return (record.TeamHome && record.TeamHome->Identifier == team) ||
           (record.TeamAway && record.TeamAway->Identifier == team);
}

}  // namespace tools::local_service::world

#pragma once
// Whether a team plays a match, as the match lists' filters ask it.

#include <optional>
#include <string>

#include "network/messages/match/match_response.h"

namespace client_data::match::cache {

// True when `team` is the home or the away side of `match`.
inline bool IsPlayedBy(const ::Message::Services::Match::MatchResponse& match, const std::optional<std::string>& team) {
    const bool home = match.TeamHome && match.TeamHome->Identifier == team;
    const bool away = match.TeamAway && match.TeamAway->Identifier == team;
    return home || away;
}

}  // namespace client_data::match::cache

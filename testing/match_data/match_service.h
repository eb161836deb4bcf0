#pragma once
// The match service as the loopback double serves it: the paths the match
// routing reaches and the envelopes of its answers.

#include <memory>
#include <string>
#include <vector>

#include "network/messages/match/match_response.h"
#include "testing/http/service_double.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::match_data {

inline const std::string GET_MATCH_PATH = "/api/match/getmatch/";
inline const std::string GET_SEASON_MATCHES_PATH = "/api/match/getseasonmatches";

using MatchList = std::vector<std::shared_ptr<::Message::Services::Match::MatchResponse>>;

// The record reads of `ids` in one call.
inline std::string GetMatchPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_MATCH_PATH, ids);
}

// A 200 answer of `matches` in order, each as the service writes it.
inline http::Reply MatchesAnswer(const MatchList& matches) { return player_data::Answer(matches); }

// Serves `matches` at the one-call read of their ids, in that order.
inline void ServeMatches(http::ServiceDouble& service, const MatchList& matches) {
    std::vector<std::string> ids;
    for (const auto& match : matches) ids.push_back(match->Identifier.value_or(std::string()));
    service.Route(GetMatchPath(ids), MatchesAnswer(matches));
}

}  // namespace test_kit::match_data

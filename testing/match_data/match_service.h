#pragma once
// The match service as the loopback double serves it: the paths the match
// routing reaches and the envelopes of its answers.

#include <memory>
#include <string>
#include <vector>

#include "network/messages/match/match_response.h"
#include "testing/http/service_double.h"
#include "testing/player_data/service_texts.h"
#include "testing/routing/routing_conformance.h"

namespace test_kit::match_data {

inline const std::string GET_MATCH_PATH = "/api/match/getmatch/";
inline const std::string GET_SEASON_MATCHES_PATH = "/api/match/getseasonmatches";
inline const std::string GET_UNFINISHED_MATCHES_PATH = "/api/match/getunfinishedmatches/";
inline const std::string GET_MATCH_HISTORY_PATH = "/api/match/getmatchhistory";
inline const std::string GET_LATEST_FINISHED_LEAGUE_MATCH_PATH = "/api/match/getlatestfinishedleaguematch/";
inline const std::string FORCE_START_MATCH_PATH = "/api/match/forcestartmatch/";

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

// One answer per entry of `answers`: its matches, or 704 when it is empty.
inline std::vector<http::Reply> ListAnswers(const std::vector<MatchList>& answers) {
    std::vector<http::Reply> replies;
    for (const MatchList& matches : answers) {
        replies.push_back(matches.empty() ? routing::StatusEnvelope(704) : MatchesAnswer(matches));
    }
    return replies;
}

// The unfinished-match list of team `owner`.
inline std::string UnfinishedMatchesPath(const std::string& owner) { return GET_UNFINISHED_MATCHES_PATH + owner; }

// Serves `matches` (704 when empty) as the unfinished list of `owner`, once per entry of `answers`.
inline void ServeUnfinished(http::ServiceDouble& service, const std::string& owner, const std::vector<MatchList>& answers) {
    service.Route(UnfinishedMatchesPath(owner), ListAnswers(answers));
}

// The history of every team goes to one path; the body names the team.
// Serves `matches` (704 when empty) at it, once per entry of `answers`.
inline void ServeHistory(http::ServiceDouble& service, const std::vector<MatchList>& answers) {
    service.Route(GET_MATCH_HISTORY_PATH, ListAnswers(answers));
}

// The last finished league match of user `userId`.
inline std::string LatestFinishedLeagueMatchPath(const std::string& userId) {
    return GET_LATEST_FINISHED_LEAGUE_MATCH_PATH + userId;
}
inline void ServeLatestFinishedLeagueMatch(http::ServiceDouble& service, const std::string& userId,
                                           const std::shared_ptr<::Message::Services::Match::MatchResponse>& match) {
    service.Route(LatestFinishedLeagueMatchPath(userId), match ? MatchesAnswer({match}) : routing::StatusEnvelope(704));
}

// The forced start of match `matchId`; `reply` as given (a held one waits for Release).
inline std::string ForceStartMatchPath(const std::string& matchId) { return FORCE_START_MATCH_PATH + matchId; }
inline http::Reply ForceStartAnswer(const std::shared_ptr<::Message::Services::Match::MatchResponse>& match,
                                    bool hold = false) {
    http::Reply reply = MatchesAnswer({match});
    reply.hold = hold;
    return reply;
}

}  // namespace test_kit::match_data

#pragma once
// FakeLeagueMatchWrapper: the start and result of a league match whose id may
// be a fake league match id ("FAKEMATCH-<round>-<matchup index>", received as
// the match id of a round matchup of the user's league). A well-formed fake id
// takes its result from that matchup of the league tracked for the viewer;
// the start, and the result while the matchup has none, come from the match
// record read under the id as it is. Any other id is read as a plain match id.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/core/status/request_status.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "platform/async/task.h"

namespace client_data::match::cache {

class FakeLeagueMatchWrapper {
public:
    using MatchStartPtr = std::shared_ptr<::Message::Services::Match::MatchStart>;
    using MatchResultPtr = std::shared_ptr<::Message::Services::Match::MatchResult>;
    using StartAndResult = std::pair<MatchStartPtr, MatchResultPtr>;
    using Result = std::pair<network::core::status::RequestStatus, StartAndResult>;

    FakeLeagueMatchWrapper() = delete;

    // The failures of the league document, the tracked league (401 without a
    // current league tracker) and the round read are passed on; a matchup
    // index outside the round gives 704; then the record read's status.
    static platform::async::Task<Result> GetMatchStartAndResultAsync(std::string matchId, std::optional<std::string> myID);
};

}  // namespace client_data::match::cache

/*
 * Reads a match's start and result, letting a round matchup of the viewer's league override the
 * result. For a fake id the steps depend on each other: league document, current tracker, tracked
 * league, round, matchup; the first that fails ends the read before the match record is asked for.
 * Every id that gets through then goes to the shared match cache.
 */
#include "client_data/match/cache/fake_league_match_wrapper.h"

#include <cstdint>

#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/cache/match_manager.h"
#include "network/config/league/league_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/rules/league/match_utils.h"

namespace client_data::match::cache {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;

auto FakeLeagueMatchWrapper::GetMatchStartAndResultAsync(std::string matchId, std::optional<std::string> myID)
    -> Task<Result> {
    using network::rules::FakeLeagueMatchIdentifier;
    // Stays null for a plain id and for a matchup not yet decided; both then use the record's
    // result.
    MatchResultPtr ownResult;
    std::int32_t roundNr = 0;
    std::int32_t matchupIndex = 0;
    // An id that looks fake but cannot be split, such as FAKEMATCH-x-0, skips the league and is
    // read as a plain id.
    if (FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(matchId) &&
        FakeLeagueMatchIdentifier::Deconstruct(matchId, roundNr, matchupIndex)) {
        auto configuring = network::core::requests::RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request());
        const auto config = co_await configuring;
        if (config.first.IsFail()) co_return Result(config.first, StartAndResult());
        // The local pointer keeps this tracker alive across the awaits below, even if the current
        // league is replaced meanwhile.
        const std::shared_ptr<league::LeagueTrackerCurrentData> tracker = league::LeagueTrackerCurrentData::CurrentLeague();
        if (!tracker) co_return Result(RequestStatus(RequestStatusCode::HttpUnauthorized), StartAndResult());
        Task<std::pair<RequestStatus, league::LeagueTrackerCurrentData::League>> resolving =
            tracker->GetTrackedLeague(league::LeagueConfigRecord(config.second.Value1()), myID);
        const auto tracked = co_await resolving;
        if (tracked.first.IsFail()) co_return Result(tracked.first, StartAndResult());
        if (!tracked.second) co_return Result(RequestStatus::FAIL, StartAndResult());
        Task<std::pair<RequestStatus, league::ITrackedLeagueData::Matchups>> rounding =
            tracked.second->GetRoundMatches(roundNr);
        const auto round = co_await rounding;
        if (round.first.IsFail()) co_return Result(round.first, StartAndResult());
        // The sign is checked before the cast, because a negative index would turn into a huge
        // unsigned one. With two matchups only 0 and 1 pass.
        const bool inRound = round.second && matchupIndex >= 0 &&
                             static_cast<std::size_t>(matchupIndex) < round.second->size();
        const auto matchup = inRound ? (*round.second)[static_cast<std::size_t>(matchupIndex)] : nullptr;
        if (!matchup) co_return Result(RequestStatus(RequestStatusCode::NotFound), StartAndResult());
        ownResult = matchup->Result;
    }
    const std::shared_ptr<MatchData> match = MatchManager::Matches()->GetOrCreate(matchId);
    Task<Result> reading = match->GetResponseFieldAsync([ownResult](const std::shared_ptr<MatchResponse>& record) {
        // The start is the record's in either case; only the result can come from the matchup.
        return StartAndResult(record->MatchStart, ownResult ? ownResult : record->MatchResult);
    });
    co_return co_await reading;
}

}  // namespace client_data::match::cache

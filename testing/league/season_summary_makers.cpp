/*
 * Builds season summaries and the request path for them, with SeasonSummary using SeasonTallies
 * for both its league and its challenge matches.
 */
#include "testing/league/season_summary_makers.h"

namespace test_kit::league {

// The id is appended as it is, without escaping: "u1" gives
// "/api/match/getseasonsummarybyuser/u1".
std::string SeasonSummaryByUserPath(const std::string& userId) {
    return GET_SEASON_SUMMARY_BY_USER_PATH + userId;
}

std::shared_ptr<::Message::Services::Match::SeasonMatchesResult> SeasonTallies(
    const Tallies& tallies) {
    auto result = std::make_shared<::Message::Services::Match::SeasonMatchesResult>();
    result->Wins = tallies.wins;
    result->Draws = tallies.draws;
    result->Errors = tallies.errors;
    result->Losses = tallies.losses;
    return result;
}

std::shared_ptr<::Message::Services::Match::SeasonSummaryResponse> SeasonSummary(
    const std::string& userId, std::int32_t season, std::optional<std::string> leagueId,
    std::int32_t placement, std::uint32_t bonusCash, Tallies league, Tallies challenge) {
    auto summary = std::make_shared<::Message::Services::Match::SeasonSummaryResponse>();
    // Team "u1" in season 3 gets "u1-3"; two summaries of one team and season share it.
    summary->Identifier = userId + "-" + std::to_string(season);
    summary->UserId = userId;
    summary->Season = season;
    summary->LeagueId = std::move(leagueId);
    summary->Placement = placement;
    summary->PlacementBonusCash = bonusCash;
    // Both results are made even for default tallies, so they hold zeros and are not null.
    summary->MatchesLeague = SeasonTallies(league);
    summary->MatchesChallenge = SeasonTallies(challenge);
    return summary;
}

}  // namespace test_kit::league

#pragma once
// Season summaries as the match service sends them, and the paths at which
// the loopback double serves them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/messages/match/season.h"
#include "network/messages/match/season_matches_result.h"

namespace test_kit::league {

inline const std::string GET_SEASON_SUMMARY_PATH = "/api/match/getseasonsummary";
inline const std::string GET_SEASON_SUMMARY_BY_USER_PATH = "/api/match/getseasonsummarybyuser/";

// The one-call read of every summary of team `userId`.
std::string SeasonSummaryByUserPath(const std::string& userId);

struct Tallies {
    std::uint32_t wins = 0;
    std::uint32_t draws = 0;
    std::uint32_t errors = 0;
    std::uint32_t losses = 0;
};

std::shared_ptr<::Message::Services::Match::SeasonMatchesResult> SeasonTallies(const Tallies& tallies);

// The summary "<userId>-<season>" of team `userId` in league `leagueId`
// (absent or empty as given).
std::shared_ptr<::Message::Services::Match::SeasonSummaryResponse> SeasonSummary(
    const std::string& userId, std::int32_t season, std::optional<std::string> leagueId, std::int32_t placement = 1,
    std::uint32_t bonusCash = 0, Tallies league = {}, Tallies challenge = {});

}  // namespace test_kit::league

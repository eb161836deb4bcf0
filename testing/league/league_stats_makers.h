#pragma once
// League statistics as the league match-maker sends them, the path at which
// the loopback double serves them, and the club and reward-track documents
// the statistics record reads: an arena whose levels hold ever more stand
// places and the manager-level tiers of a small track.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/league_match_maker/leagues.h"
#include "testing/messages/message_checks.h"
#include "testing/reward_data/reward_documents.h"

namespace test_kit::league {

inline const std::string GET_LEAGUE_STATS_PATH = "/api/leaguematchmaker/getleaguestats/";

std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueStatsResponse> LeagueStats(
    const std::string& leagueId, double averageTeamSkill, double averageManagerLevel, double averageArenaLevel);

// Arena levels 1 to 3 of 100, 200 and 300 stand places at `ticketPrice`; the
// fans fill 40 to 80 % of a league's MaxAttendance, at the boardroom's 5
// wins of 10 matches.
std::shared_ptr<::Config::ClubConfig> ArenaClub(double ticketPrice = 10);

// What the arena rule gives an arena of `level` without upgrades in
// `leagueId`, at its estimated win rate and without random spread.
std::shared_ptr<::Message::Services::Club::MatchEarnings> ArenaEarnings(
    const std::shared_ptr<const ::Config::ClubConfig>& club, const std::shared_ptr<const ::Config::LeagueConfig>& league,
    const std::string& leagueId, std::uint32_t level);

// Manager-level tiers "top", "mid" and "low" from levels 30, 10 and 1 up,
// highest first, as the configuration lists them.
std::shared_ptr<::Config::RewardTrackConfig> ManagerLevelTiers();

}  // namespace test_kit::league

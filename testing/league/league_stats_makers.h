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

inline std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueStatsResponse> LeagueStats(
    const std::string& leagueId, double averageTeamSkill, double averageManagerLevel, double averageArenaLevel) {
    return messages::New<::Message::Services::LeagueMatchMaker::LeagueStatsResponse>([&](auto& s) {
        s.Identifier = leagueId;
        s.AverageTeamSkill = averageTeamSkill;
        s.AverageManagerLevel = averageManagerLevel;
        s.AverageArenaLevel = averageArenaLevel;
    });
}

// Arena levels 1 to 3 of 100, 200 and 300 stand places at `ticketPrice`; the
// fans fill 40 to 80 % of a league's MaxAttendance, at the boardroom's 5
// wins of 10 matches.
inline std::shared_ptr<::Config::ClubConfig> ArenaClub(double ticketPrice = 10) {
    using Type = ::Enum::Services::Club::ArenaUpgradeType;
    auto club = std::make_shared<::Config::ClubConfig>();
    club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
    auto& arena = *club->ArenaFacility;
    arena.FacilityLevels = messages::Vec<std::shared_ptr<::Config::ArenaFacilityLevels>>({});
    for (const double places : {100.0, 200.0, 300.0}) {
        arena.FacilityLevels->push_back(messages::New<::Config::ArenaFacilityLevels>([&](auto& level) {
            level.SubUpgrades = messages::Vec<std::shared_ptr<::Config::ArenaFacilityUpgrade>>(
                {messages::New<::Config::ArenaFacilityUpgrade>([&](auto& u) {
                    u.Type = Type::STANDS;
                    u.AddValue = places;
                })});
        }));
    }
    (*arena.TicketCashPrices)[0]->CashPrice = ticketPrice;
    arena.Happiness->AttendanceBounds->Min = 0.4;
    arena.Happiness->AttendanceBounds->Max = 0.8;
    arena.Happiness->MatchCount = 10;
    club->BoardroomFacility = std::make_shared<::Config::BoardroomFacilityValues>();
    club->BoardroomFacility->ClientFanHappinesWins = 5;
    return club;
}

// What the arena rule gives an arena of `level` without upgrades in
// `leagueId`, at its estimated win rate and without random spread.
inline std::shared_ptr<::Message::Services::Club::MatchEarnings> ArenaEarnings(
    const std::shared_ptr<const ::Config::ClubConfig>& club, const std::shared_ptr<const ::Config::LeagueConfig>& league,
    const std::string& leagueId, std::uint32_t level) {
    namespace Club = ::Message::Services::Club;
    auto arena = std::make_shared<Club::ArenaFacilityData>();
    arena->FacilityLevel = level;
    const double winRate = Club::ArenaFacilityDataExtensions::GetMatchIncomeEstimatedWinRate(arena, Club::ClubRecord(club));
    return Club::ArenaFacilityDataExtensions::GetMatchIncomeBreakdown(arena, Club::ClubAndLeagueRecord(club, league),
                                                                      leagueId, winRate, false, 1.0);
}

// Manager-level tiers "top", "mid" and "low" from levels 30, 10 and 1 up,
// highest first, as the configuration lists them.
inline std::shared_ptr<::Config::RewardTrackConfig> ManagerLevelTiers() {
    using reward_data::Tier;
    return reward_data::RewardTrackDocument(
        reward_data::ManagerLevelTrack({}, {Tier(30, "top"), Tier(10, "mid"), Tier(1, "low")}));
}

}  // namespace test_kit::league

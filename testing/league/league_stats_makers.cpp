/*
 * Makes the inputs of league statistics tests and the arena earnings to compare with. ArenaClub
 * builds the club document, and ArenaEarnings runs the arena rules on such a document, so its
 * numbers follow the rules and the document instead of being written down here.
 */
#include "testing/league/league_stats_makers.h"

namespace test_kit::league {

std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueStatsResponse> LeagueStats(
    const std::string& leagueId, double averageTeamSkill, double averageManagerLevel,
    double averageArenaLevel) {
    return messages::New<::Message::Services::LeagueMatchMaker::LeagueStatsResponse>([&](auto& s) {
        s.Identifier = leagueId;
        s.AverageTeamSkill = averageTeamSkill;
        s.AverageManagerLevel = averageManagerLevel;
        s.AverageArenaLevel = averageArenaLevel;
    });
}

std::shared_ptr<::Config::ClubConfig> ArenaClub(double ticketPrice) {
    using Type = ::Enum::Services::Club::ArenaUpgradeType;
    auto club = std::make_shared<::Config::ClubConfig>();
    club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
    // Of the arena's members only FacilityLevels is made below. The ticket prices, with one entry
    // at least, and Happiness with its AttendanceBounds are written through at once, so a default
    // ArenaFacilityValues has to bring them.
    auto& arena = *club->ArenaFacility;
    arena.FacilityLevels = messages::Vec<std::shared_ptr<::Config::ArenaFacilityLevels>>({});
    // Position gives the level: index 0 holds the 100 places of level 1, index 2 the 300 of level
    // 3.
    for (const double places : {100.0, 200.0, 300.0}) {
        arena.FacilityLevels->push_back(
            messages::New<::Config::ArenaFacilityLevels>([&](auto& level) {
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

std::shared_ptr<::Message::Services::Club::MatchEarnings> ArenaEarnings(
    const std::shared_ptr<const ::Config::ClubConfig>& club,
    const std::shared_ptr<const ::Config::LeagueConfig>& league, const std::string& leagueId,
    std::uint32_t level) {
    namespace Club = ::Message::Services::Club;
    auto arena = std::make_shared<Club::ArenaFacilityData>();
    arena->FacilityLevel = level;
    // The estimate uses the same arena and club as the breakdown that takes it, so the level must
    // be set before this call.
    const double winRate = Club::ArenaFacilityDataExtensions::GetMatchIncomeEstimatedWinRate(
        arena, Club::ClubRecord(club));
    return Club::ArenaFacilityDataExtensions::GetMatchIncomeBreakdown(
        arena, Club::ClubAndLeagueRecord(club, league), leagueId, winRate, false, 1.0);
}

std::shared_ptr<::Config::RewardTrackConfig> ManagerLevelTiers() {
    using reward_data::Tier;
    // Level 9 belongs to "low", 10 to "mid" and 30 to "top".
    return reward_data::RewardTrackDocument(
        reward_data::ManagerLevelTrack({}, {Tier(30, "top"), Tier(10, "mid"), Tier(1, "low")}));
}

}  // namespace test_kit::league

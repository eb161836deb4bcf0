// The statistics record of a league: truncation, the skill and manager-level
// tiers, the arena of the average level and the int range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_data/league/records/league_stats_data_container.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/league/league_values.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/messages/club/facility_records.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"
#include "testing/player_data/player_config.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::league::test {
namespace {

namespace Club = ::Message::Services::Club;
namespace AE = Club::ArenaFacilityDataExtensions;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Type = ::Enum::Services::Club::ArenaUpgradeType;
using test_kit::reward_data::Tier;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Arena levels of 100, 200 and 300 stand places at `ticketPrice`; the fans
// fill 40 to 80 % of a league "L" of up to 1000.
std::shared_ptr<::Config::ClubConfig> ArenaClub(double ticketPrice = 10) {
    auto club = std::make_shared<::Config::ClubConfig>();
    club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
    auto& arena = *club->ArenaFacility;
    arena.FacilityLevels = Vec<std::shared_ptr<::Config::ArenaFacilityLevels>>({});
    for (const double places : {100.0, 200.0, 300.0}) {
        arena.FacilityLevels->push_back(New<::Config::ArenaFacilityLevels>([&](auto& level) {
            level.SubUpgrades = Vec<std::shared_ptr<::Config::ArenaFacilityUpgrade>>(
                {New<::Config::ArenaFacilityUpgrade>([&](auto& u) {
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

std::shared_ptr<::Config::LeagueConfig> LeagueWithAttendance() {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>({New<::Config::LeagueValues>([](auto& l) {
        l.Identifier = "L";
        l.MaxAttendance = 1000;
    })});
    return league;
}

// Manager-level tiers from 30, 10 and 1 up, highest first.
std::shared_ptr<::Config::RewardTrackConfig> Tiers() {
    return test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack({}, {Tier(30, "top"), Tier(10, "mid"), Tier(1, "low")}));
}

struct Documents {
    std::shared_ptr<::Config::ClubConfig> club = ArenaClub();
    std::shared_ptr<::Config::LeagueConfig> league = LeagueWithAttendance();
    std::shared_ptr<::Config::PlayerConfig> player = test_kit::player_data::ContainerPlayerConfig();
    std::shared_ptr<::Config::RewardTrackConfig> rewards = Tiers();

    LeagueStatsConfigs Configs() const { return LeagueStatsConfigs(club, league, player, rewards); }
};

// What the landed arena rule gives an arena of `level` without upgrades.
std::shared_ptr<Club::MatchEarnings> ArenaEarnings(const Documents& documents, std::uint32_t level) {
    auto arena = std::make_shared<Club::ArenaFacilityData>();
    arena->FacilityLevel = level;
    const Club::ClubAndLeagueRecord configs(documents.club, documents.league);
    return AE::GetMatchIncomeBreakdown(arena, configs, "L",
                                       AE::GetMatchIncomeEstimatedWinRate(arena, Club::ClubRecord(documents.club)),
                                       false, 1.0);
}

TEST(LeagueStatsDataContainerTest, TheAveragesAreTruncatedWithTheSkillTierOfTheWholeSkill) {
    const Documents documents;
    const LeagueStatsDataContainer stats(documents.Configs(), "L", 59.9f, 12.7f, 3.6f);
    EXPECT_EQ(stats.LeagueId(), "L");
    EXPECT_EQ(stats.AverageTeamSkill(), 59);
    // 59.9 would be silver (60); the whole skill 59 is bronze.
    EXPECT_EQ(stats.SkillTierData().BorderColor(), "bronze");
    EXPECT_EQ(stats.AverageManagerLevel(), 12);
    EXPECT_EQ(stats.AverageArenaLevel(), 3);
    EXPECT_EQ(LeagueStatsDataContainer(documents.Configs(), "L", 60.0f, 0, 0).SkillTierData().BorderColor(), "silver");
}

TEST(LeagueStatsDataContainerTest, TheArenaOfTheAverageLevelWithoutUpgrades) {
    const Documents documents;
    for (const std::uint32_t level : {1u, 2u, 3u}) {
        SCOPED_TRACE(level);
        const auto expected = ArenaEarnings(documents, level);
        ASSERT_NE(expected, nullptr);
        ASSERT_GT(expected->TotalTicketsSold, 0u);
        const LeagueStatsDataContainer stats(documents.Configs(), "L", 0, 0, static_cast<float>(level) + 0.9f);
        EXPECT_EQ(stats.AverageMatchAttendance(), static_cast<std::int32_t>(expected->TotalTicketsSold));
        EXPECT_EQ(stats.AverageMatchIncome(), static_cast<std::int32_t>(expected->TotalEarnedCash));
    }
    EXPECT_NE(ArenaEarnings(documents, 2)->TotalTicketsSold, ArenaEarnings(documents, 3)->TotalTicketsSold);
    // A league the document does not list earns nothing.
    const LeagueStatsDataContainer elsewhere(documents.Configs(), "Elsewhere", 0, 0, 3);
    EXPECT_EQ(elsewhere.AverageMatchIncome(), 0);
}

TEST(LeagueStatsDataContainerTest, TheManagerLevelTierAndTheOneAboveIt) {
    const Documents documents;
    struct Row {
        float level;
        std::int32_t min, max;
        const char* color;  // none: the all-zero record
    };
    const std::vector<Row> rows{
        {45.0f, 30, kIntMax, "top"},  // the first entry: no higher tier
        {30.0f, 30, kIntMax, "top"},  {29.9f, 10, 29, "mid"}, {12.0f, 10, 29, "mid"},
        {1.5f, 1, 9, "low"},          {0.9f, 0, 0, nullptr},  // below every threshold
        {-5.0f, 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const auto tier = LeagueStatsDataContainer(documents.Configs(), "L", 0, row.level, 0).ManagerLevelTierData();
        EXPECT_EQ(tier.MinLevel(), row.min);
        EXPECT_EQ(tier.MaxLevel(), row.max);
        if (row.color) {
            EXPECT_EQ(tier.ColorPrimary(), row.color);
        } else {
            EXPECT_EQ(tier, rewards::progress::ManagerLevelConfigTierDataContainer());
        }
    }
    // A threshold beyond the int range is compared as it is, never wrapped.
    documents.rewards->Definitions->ManagerLevelTrack->LevelTiers =
        Vec<std::shared_ptr<::Config::ManagerLevelTierValues>>({Tier(4000000000u, "far")});
    EXPECT_EQ(LeagueStatsDataContainer(documents.Configs(), "L", 0, 3e9f, 0).ManagerLevelTierData(),
              rewards::progress::ManagerLevelConfigTierDataContainer());
}

TEST(LeagueStatsDataContainerTest, ValuesBeyondTheIntRangeAreHeldWithinIt) {
    Documents documents;
    documents.club = ArenaClub(1e7);
    const auto expected = ArenaEarnings(documents, 3);
    ASSERT_GT(expected->TotalEarnedCash, static_cast<std::uint32_t>(kIntMax));
    const LeagueStatsDataContainer big(documents.Configs(), "L", 3e9f, 3e9f, 3.0f);
    EXPECT_EQ(big.AverageTeamSkill(), kIntMax);
    EXPECT_EQ(big.AverageManagerLevel(), kIntMax);
    EXPECT_EQ(big.AverageMatchIncome(), kIntMax);
    const LeagueStatsDataContainer low(documents.Configs(), "L", -3e9f, 0, -3e9f);
    EXPECT_EQ(low.AverageTeamSkill(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(low.AverageArenaLevel(), std::numeric_limits<std::int32_t>::min());
    // A negative level is an arena of level 0.
    EXPECT_EQ(low.AverageMatchAttendance(), static_cast<std::int32_t>(ArenaEarnings(documents, 0)->TotalTicketsSold));
}

TEST(LeagueStatsDataContainerTest, AMissingDocumentRaises) {
    Documents documents;
    documents.player = nullptr;
    EXPECT_THROW(LeagueStatsDataContainer(documents.Configs(), "L", 0, 0, 0), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::league::test

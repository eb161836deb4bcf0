// The statistics record of a league: truncation, the skill and manager-level
// tiers, the arena of the average level and the int range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/league/records/league_test_limits.h"
#include "network/config/league/league_values.h"
#include "platform/errors/errors.h"
#include "testing/league/league_stats_makers.h"
#include "testing/messages/message_checks.h"
#include "testing/player_data/player_config.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::league::test {
namespace {

using test_kit::messages::New;
using test_kit::messages::Vec;
using test_kit::reward_data::Tier;

// The document lists a single league, "L", the id most tests ask for; another id such as
// "Elsewhere" is therefore an unlisted league.
std::shared_ptr<::Config::LeagueConfig> LeagueWithAttendance() {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>({New<::Config::LeagueValues>([](auto& l) {
        l.Identifier = "L";
        l.MaxAttendance = 1000;
    })});
    return league;
}

// The four documents a record is built from, fresh for each test that declares one. Configs()
// copies the pointers at the time of the call, so a document has to be swapped or edited before
// the record that should see it is built.
struct Documents {
    std::shared_ptr<::Config::ClubConfig> club = test_kit::league::ArenaClub();
    std::shared_ptr<::Config::LeagueConfig> league = LeagueWithAttendance();
    std::shared_ptr<::Config::PlayerConfig> player = test_kit::player_data::ContainerPlayerConfig();
    std::shared_ptr<::Config::RewardTrackConfig> rewards = test_kit::league::ManagerLevelTiers();

    LeagueStatsConfigs Configs() const { return LeagueStatsConfigs(club, league, player, rewards); }
};

// The expected earnings are computed from the same club and league documents the record reads, so
// the tests compare two results and need no literal ticket or cash figures.
std::shared_ptr<::Message::Services::Club::MatchEarnings> ArenaEarnings(const Documents& documents,
                                                                       std::uint32_t level) {
    return test_kit::league::ArenaEarnings(documents.club, documents.league, "L", level);
}

TEST(LeagueStatsDataContainerTest, TheAveragesAreTruncatedWithTheSkillTierOfTheWholeSkill) {
    const Documents documents;
    // All three fractions are chosen above one half, so rounding in place of truncation would give
    // 60, 13 and 4 and fail.
    const LeagueStatsDataContainer stats(documents.Configs(), "L", 59.9f, 12.7f, 3.6f);
    EXPECT_EQ(stats.LeagueId(), "L");
    EXPECT_EQ(stats.AverageTeamSkill(), 59);
    // 59.9 would be silver (60); the whole skill 59 is bronze.
    EXPECT_EQ(stats.SkillTierData().BorderColor(), "bronze");
    EXPECT_EQ(stats.AverageManagerLevel(), 12);
    EXPECT_EQ(stats.AverageArenaLevel(), 3);
    // Exactly 60 reaches the silver tier, which fixes the threshold as inclusive.
    EXPECT_EQ(LeagueStatsDataContainer(documents.Configs(), "L", 60.0f, 0, 0).SkillTierData().BorderColor(), "silver");
}

TEST(LeagueStatsDataContainerTest, TheArenaOfTheAverageLevelWithoutUpgrades) {
    const Documents documents;
    for (const std::uint32_t level : {1u, 2u, 3u}) {
        SCOPED_TRACE(level);
        const auto expected = ArenaEarnings(documents, level);
        ASSERT_NE(expected, nullptr);
        // The record's attendance is 0 when no earnings are found, so an expected value of 0 would
        // let the comparison below pass without proving anything.
        ASSERT_GT(expected->TotalTicketsSold, 0u);
        // Level 2 is passed as 2.9 and has to be treated as 2; rounding up would sell the tickets
        // of level 3.
        const LeagueStatsDataContainer stats(documents.Configs(), "L", 0, 0, static_cast<float>(level) + 0.9f);
        EXPECT_EQ(stats.AverageMatchAttendance(), static_cast<std::int32_t>(expected->TotalTicketsSold));
        EXPECT_EQ(stats.AverageMatchIncome(), static_cast<std::int32_t>(expected->TotalEarnedCash));
    }
    // The loop can only tell the levels apart if their results differ, which is checked here for 2
    // and 3.
    EXPECT_NE(ArenaEarnings(documents, 2)->TotalTicketsSold, ArenaEarnings(documents, 3)->TotalTicketsSold);
    // A league the document does not list earns nothing.
    const LeagueStatsDataContainer elsewhere(documents.Configs(), "Elsewhere", 0, 0, 3);
    EXPECT_EQ(elsewhere.AverageMatchIncome(), 0);
}

TEST(LeagueStatsDataContainerTest, TheManagerLevelTierAndTheOneAboveIt) {
    // The const covers the pointers, not the documents behind them, so the tier list can still be
    // replaced at the end of this test.
    const Documents documents;
    struct Row {
        float level;
        std::int32_t min, max;
        const char* color;  // none: the all-zero record
    };
    // A tier runs from its own threshold to one below the next higher one: with thresholds 10 and
    // 30, the middle tier covers 10 to 29. The level is truncated first, so 29.9 becomes 29 and
    // stays "mid", and 0.9 becomes 0, below the lowest threshold of 1.
    const std::vector<Row> rows{
        {45.0f, 30, kIntMax, "top"},  // the first entry: no higher tier
        {30.0f, 30, kIntMax, "top"},  {29.9f, 10, 29, "mid"}, {12.0f, 10, 29, "mid"},
        {1.5f, 1, 9, "low"},          {0.9f, 0, 0, nullptr},  // below every threshold
        {-5.0f, 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        // The getter returns a reference into a temporary record that is gone after this
        // statement, so the tier has to be copied; a reference here would dangle.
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
    // The level 3e9 is held at 2147483647, below the threshold of 4000000000. Wrapped to 32 signed
    // bits that threshold would be -294967296, and the tier would be found by mistake.
    EXPECT_EQ(LeagueStatsDataContainer(documents.Configs(), "L", 0, 3e9f, 0).ManagerLevelTierData(),
              rewards::progress::ManagerLevelConfigTierDataContainer());
}

TEST(LeagueStatsDataContainerTest, ValuesBeyondTheIntRangeAreHeldWithinIt) {
    Documents documents;
    documents.club = test_kit::league::ArenaClub(1e7);
    const auto expected = ArenaEarnings(documents, 3);
    // The cash has to exceed the int range before the check for saturation below means anything.
    ASSERT_GT(expected->TotalEarnedCash, static_cast<std::uint32_t>(kIntMax));
    const LeagueStatsDataContainer big(documents.Configs(), "L", 3e9f, 3e9f, 3.0f);
    EXPECT_EQ(big.AverageTeamSkill(), kIntMax);
    EXPECT_EQ(big.AverageManagerLevel(), kIntMax);
    EXPECT_EQ(big.AverageMatchIncome(), kIntMax);
    // The arena level is held twice: -3e9 becomes the lowest int in the record, and that becomes 0
    // when the unsigned facility level is set.
    const LeagueStatsDataContainer low(documents.Configs(), "L", -3e9f, 0, -3e9f);
    EXPECT_EQ(low.AverageTeamSkill(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(low.AverageArenaLevel(), std::numeric_limits<std::int32_t>::min());
    // A negative level is an arena of level 0.
    EXPECT_EQ(low.AverageMatchAttendance(), static_cast<std::int32_t>(ArenaEarnings(documents, 0)->TotalTicketsSold));
}

TEST(LeagueStatsDataContainerTest, AMissingDocumentRaises) {
    Documents documents;
    // The player document is the first one the constructor body reads, so the error comes from it
    // although the other three are present.
    documents.player = nullptr;
    EXPECT_THROW(LeagueStatsDataContainer(documents.Configs(), "L", 0, 0, 0), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::league::test

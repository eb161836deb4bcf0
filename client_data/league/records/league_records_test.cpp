// The smaller league records: a season summary with a configured league and
// with none, counts beyond the int range, and the table's shared rows.

#include "client_data/league/records/league_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "client_data/league/records/league_test_limits.h"
#include "testing/league/league_makers.h"

namespace client_data::league {
namespace {


// Each count gets a different value, so a getter that returned a neighbouring field would show up
// in the comparison of the whole list. The values also lie well inside the int range, which lets a
// test change single fields to reach the saturating case while the rest pass through unchanged.
LeagueSeasonCounts Counts() {
    LeagueSeasonCounts counts;
    counts.Placement = 3;
    counts.LeagueWins = 7;
    counts.LeagueDraws = 2;
    counts.LeagueLosses = 1;
    counts.LeagueMatchAudienceAverage = 15000;
    counts.ChallengeWins = 4;
    counts.ChallengeDraws = 5;
    counts.ChallengeLosses = 6;
    counts.LeagueSeasonNumber = 12;
    counts.LeaguePointsEarned = 23;
    counts.MissionsSolved = 8;
    counts.CashBonusAmount = 900;
    return counts;
}

TEST(LeagueSeasonSummaryTest, ConfiguredLeagueGivesNameAndColours) {
    // The flag given as true here is the one read back through IsQualification; the two summaries
    // of the next test pass false.
    const LeagueSeasonSummaryDataContainer summary(
        "A", test_kit::league::LeagueDefinition("A", "Premier", 3), true, Counts());
    EXPECT_EQ(summary.LeagueId(), "A");
    EXPECT_EQ(summary.LeagueName(), "Premier");
    EXPECT_EQ(summary.LeaguePrimaryColorHex(), "A11111");
    EXPECT_EQ(summary.LeagueSecondaryColorHex(), "A22222");
    // The order of the colours matters: primary first, then secondary, the same texts the two
    // getters return.
    EXPECT_EQ(summary.LeagueColorGradient(), values::RotatedGradient("A11111", "A22222", 0));
    EXPECT_TRUE(summary.IsQualification());
    // The getters are listed in the order of the expected literal, so a count added to one list
    // needs its value at the same place in the other.
    const std::vector<std::int32_t> counts{summary.Placement(),        summary.LeagueWins(),
                                           summary.LeagueDraws(),      summary.LeagueLosses(),
                                           summary.LeagueMatchAudienceAverage(), summary.ChallengeWins(),
                                           summary.ChallengeDraws(),   summary.ChallengeLosses(),
                                           summary.LeagueSeasonNumber(), summary.LeaguePointsEarned(),
                                           summary.MissionsSolved(),   summary.CashBonusAmount()};
    EXPECT_EQ(counts, (std::vector<std::int32_t>{3, 7, 2, 1, 15000, 4, 5, 6, 12, 23, 8, 900}));
}

TEST(LeagueSeasonSummaryTest, MissingLeagueOrValuesGiveEmptyTexts) {
    // The definition pointer may be null. The id is a separate argument, so "Z" and the counts
    // survive while the name and both colours become empty texts.
    const LeagueSeasonSummaryDataContainer none("Z", nullptr, false, Counts());
    EXPECT_EQ(none.LeagueId(), "Z");
    EXPECT_EQ(none.LeagueName(), "");
    EXPECT_EQ(none.LeaguePrimaryColorHex(), "");
    EXPECT_EQ(none.LeagueSecondaryColorHex(), "");
    // A gradient is still built without a league, from two empty colour texts.
    EXPECT_EQ(none.LeagueColorGradient(), values::RotatedGradient("", "", 0));
    EXPECT_EQ(none.Placement(), 3);

    auto blank = test_kit::league::LeagueDefinition("B", "Second", 2);
    // Name and colours are replaced one by one: with the name and the secondary colour unset, the
    // primary colour still reads B11111.
    blank->Name = std::nullopt;
    blank->SecondaryColor = std::nullopt;
    const LeagueSeasonSummaryDataContainer partly("B", blank, false, Counts());
    EXPECT_EQ(partly.LeagueName(), "");
    EXPECT_EQ(partly.LeaguePrimaryColorHex(), "B11111");
    EXPECT_EQ(partly.LeagueSecondaryColorHex(), "");
}

TEST(LeagueSeasonSummaryTest, CountsBeyondTheIntRangeSaturate) {
    LeagueSeasonCounts counts = Counts();
    // 4294967295 does not fit a 32-bit signed integer; a plain cast would give -1 where the record
    // has to give 2147483647.
    counts.LeaguePointsEarned = std::numeric_limits<std::uint32_t>::max();
    // The low 32 bits of 2^40 are all zero, so a wrapping conversion would give 0 here and for the
    // negative value below, not the nearest bound.
    counts.CashBonusAmount = std::int64_t{1} << 40;
    counts.LeagueMatchAudienceAverage = -(std::int64_t{1} << 40);
    const LeagueSeasonSummaryDataContainer summary("A", nullptr, false, counts);
    EXPECT_EQ(summary.LeaguePointsEarned(), kIntMax);
    EXPECT_EQ(summary.CashBonusAmount(), kIntMax);
    EXPECT_EQ(summary.LeagueMatchAudienceAverage(), std::numeric_limits<std::int32_t>::min());
    // Saturation touches only the fields that overflow; an ordinary count beside them keeps its
    // value.
    EXPECT_EQ(summary.LeagueWins(), 7);
}

TEST(LeagueRecordsTest, PromotionAndTableKeepTheirValues) {
    const LeaguePromotionDataContainer promotion(LeaguePromotionState::Relegating, 450);
    EXPECT_EQ(promotion.PromotionState(), LeaguePromotionState::Relegating);
    EXPECT_EQ(promotion.PromotionCashBonusAmount(), 450);
    // This pins the number behind the enumerator, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(LeaguePromotionState::Remaining), 1);

    const auto rows = std::make_shared<const std::vector<challenge::leaderboards::LeaderboardEntryDataContainer>>();
    const LeagueLeaderboardDataContainer table("V", 0, rows);
    EXPECT_EQ(table.LeagueId(), "V");
    EXPECT_EQ(table.LeagueGroup(), 0);
    // Comparing shared pointers compares addresses. A copied list would also be empty, yet it
    // would fail this check.
    EXPECT_EQ(table.Entries(), rows) << "the rows are shared, not copied";
}

}  // namespace
}  // namespace client_data::league

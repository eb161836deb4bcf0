// The club facility rules over small documents: the per-level look-ups and
// their errors, the arena sums, fan happiness and attendance, the transfer
// generation entry, and the loan times on a manual clock with and without a
// server offset.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/club/club_extensions.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace Config::ClubExtensions {
namespace {

using network::core::time::ServerTime;
using platform::errors::ArgumentNullError;
using platform::errors::IndexOutOfRangeError;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Feature = TransferUpgradeFeature;
using Type = ArenaUpgradeType;

// Builds a document with the three facility sections these tests read, set by hand because a plain
// ClubConfig does not create its own. Nested parts such as the auction values and the arena tables
// come with the sections, so the tests write into them straight away. Each test gets its own club
// and may null or replace parts without affecting another.
std::shared_ptr<ClubConfig> Club() {
    auto club = std::make_shared<ClubConfig>();
    club->ArenaFacility = std::make_shared<ArenaFacilityValues>();
    club->BoardroomFacility = std::make_shared<BoardroomFacilityValues>();
    club->TransferFacility = std::make_shared<TransferFacilityValues>();
    return club;
}

ClubRecord Record(const std::shared_ptr<ClubConfig>& club) { return ClubRecord(club); }

// Both arguments are positions in the boardroom arrays, not amounts: with cards at 2 and the array
// {5, 8, 13}, the look-up gives 13.
std::shared_ptr<BoardroomFacilityLevels> Boardroom(std::uint32_t boost, std::uint32_t cards) {
    return New<BoardroomFacilityLevels>([&](auto& l) {
        l.DailySpinnerCashBoost = boost;
        l.InventoryCardsMax = cards;
    });
}

// The three arguments are positions as well. The first two pick one element each, while features
// is the last position of a range that starts at 0 and includes it.
std::shared_ptr<TransferFacilityLevels> Transfer(std::uint32_t auctions, std::uint32_t buyNow, std::uint32_t features) {
    return New<TransferFacilityLevels>([&](auto& l) {
        l.NumberOfAuctionsMax = auctions;
        l.BuyNowCoinCost = buyNow;
        l.UpgradeFeatures = features;
    });
}

// `call` raises E, whose text names `name`.
template <class E>
void ExpectError(const std::function<void()>& call, const std::string& name) {
    // Only E is caught, so an error of another type leaves the helper and fails the running test.
    // That keeps an absent part (ArgumentNullError) apart from a bad position
    // (IndexOutOfRangeError).
    try {
        call();
        // A non-fatal failure, so a loop over cases goes on to the next one.
        ADD_FAILURE() << "no error naming " << name;
    } catch (const E& e) {
        // A substring match: "BoardroomFacility" would also be found in a text naming one of that
        // section's arrays. Use the full path in a case where the exact member matters.
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

TEST(ClubRules, BoardroomLookUps) {
    const auto club = Club();
    // The boosts are exact in binary, which lets the checks below compare doubles with EXPECT_EQ.
    club->BoardroomFacility->DailySpinnerCashBoost = Vec<double>({-1.5, 0.25, -1, 2});
    club->BoardroomFacility->InventoryCardsMax = Vec<std::uint32_t>({5, 8, 13});
    struct Case {
        std::uint32_t index;
        double boost;
        double jackpot;
    };
    // The jackpot multiplier is 1 plus the boost, never below 0: 0.25 gives 1.25 and 2 gives 3,
    // while -1.5 would give -0.5 and comes out as 0. The boost amount itself is returned
    // unclamped, so -1.5 stays -1.5.
    for (const Case& c : std::vector<Case>{{0, -1.5, 0}, {1, 0.25, 1.25}, {2, -1, 0}, {3, 2, 3}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(DailySpinnerCashBoostAmount(Boardroom(c.index, 0), Record(club)), c.boost);
        EXPECT_EQ(JackpotMultiplier(Boardroom(c.index, 0), Record(club)), c.jackpot);
    }
    EXPECT_EQ(InventoryCardsMaxValue(Boardroom(0, 2), Record(club)), 13u);
}

TEST(ClubRules, TransferLookUps) {
    const auto club = Club();
    auto& auction = *club->TransferFacility->Auction;
    // The two arrays differ in length and values, so a look-up that read the wrong array would not
    // give the expected number.
    auction.NumberOfAuctionsMax = Vec<std::uint32_t>({1, 3});
    auction.BuyNowCoinCost = Vec<std::uint32_t>({50, 40, 30});
    EXPECT_EQ(NumberOfAuctionsMaxValue(Transfer(1, 0, 0), Record(club)), 3u);
    EXPECT_EQ(BuyNowCoinCostValue(Transfer(0, 2, 0), Record(club)), 30u);
}

TEST(ClubRules, UpgradeFeatures) {
    const auto club = Club();
    // A reference to the document's pointer, not to the array behind it: each assignment below
    // puts a whole new array into the club.
    auto& features = club->TransferFacility->Auction->UpgradeFeatures;
    struct Case {
        std::vector<Feature> array;
        std::uint32_t index;
        std::vector<Feature> expected;
    };
    // The result gathers positions 0 up to and including the index and leaves out NONE. In the
    // first case index 2 takes three elements, drops the leading NONE and does not reach
    // ENABLE_BUY_NOW_FILTER at position 3. In the last case a NONE in the middle is skipped and
    // does not end the walk.
    const std::vector<Case> cases = {
        {{Feature::NONE, Feature::ENABLE_AGE_FILTER, Feature::ENABLE_INDIVIDUAL_SKILL_FILTER,
          Feature::ENABLE_BUY_NOW_FILTER},
         2,
         {Feature::ENABLE_AGE_FILTER, Feature::ENABLE_INDIVIDUAL_SKILL_FILTER}},
        {{Feature::NONE, Feature::ENABLE_AGE_FILTER}, 0, {}},
        {{Feature::ENABLE_AGE_FILTER, Feature::NONE, Feature::ENABLE_SPECIAL_PLAYER_LISTINGS},
         2,
         {Feature::ENABLE_AGE_FILTER, Feature::ENABLE_SPECIAL_PLAYER_LISTINGS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        features = Vec<Feature>(c.array);
        const auto list = UpgradeFeaturesValue(Transfer(0, 0, c.index), Record(club));
        // A level that unlocks nothing still gives a list, an empty one; the assertion also guards
        // the dereference on the next line.
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, c.expected);
    }
    features = Vec<Feature>({Feature::NONE, Feature::ENABLE_AGE_FILTER, Feature::ENABLE_INDIVIDUAL_SKILL_FILTER,
                             Feature::ENABLE_BUY_NOW_FILTER});
    // Past the end, also by the largest index (no room reserved for it).
    for (std::uint32_t index : {4u, std::numeric_limits<std::uint32_t>::max()}) {
        // The array has four elements, so 4 is the first bad index. At the largest 32-bit value,
        // index + 1 wraps to 0, so a bound or a size computed that way would let the index
        // through.
        ExpectError<IndexOutOfRangeError>([&] { UpgradeFeaturesValue(Transfer(0, 0, index), Record(club)); },
                                          "TransferFacility.Auction.UpgradeFeatures");
    }
}

// Each per-level look-up with an index equal to its array's length, a type
// beyond a price table, and the absent parts met on the way.
TEST(ClubRules, LookUpErrors) {
    const auto club = Club();
    club->BoardroomFacility->DailySpinnerCashBoost = Vec<double>({0.5});
    club->BoardroomFacility->InventoryCardsMax = Vec<std::uint32_t>({5, 8});
    auto& auction = *club->TransferFacility->Auction;
    auction.NumberOfAuctionsMax = Vec<std::uint32_t>({1, 3, 5});
    // With an empty array even index 0 equals the length, so the look-up at level 0 has to fail
    // too.
    auction.BuyNowCoinCost = Vec<std::uint32_t>({});
    const ClubRecord record = Record(club);
    struct Case {
        std::string name;
        std::function<void()> call;
    };
    // The jackpot case names DailySpinnerCashBoost because the multiplier is derived from that
    // array. The FromType cases choose their overload by the enum type of the last argument, and
    // with a null table the error still names the matching document table. The cast -1 must be
    // refused as a position just like one past the end.
    const std::vector<Case> outOfRange = {
        {"BoardroomFacility.DailySpinnerCashBoost", [&] { DailySpinnerCashBoostAmount(Boardroom(1, 0), record); }},
        {"BoardroomFacility.DailySpinnerCashBoost", [&] { JackpotMultiplier(Boardroom(1, 0), record); }},
        {"BoardroomFacility.InventoryCardsMax", [&] { InventoryCardsMaxValue(Boardroom(0, 2), record); }},
        {"TransferFacility.Auction.NumberOfAuctionsMax", [&] { NumberOfAuctionsMaxValue(Transfer(3, 0, 0), record); }},
        {"TransferFacility.Auction.BuyNowCoinCost", [&] { BuyNowCoinCostValue(Transfer(0, 0, 0), record); }},
        {"ArenaFacility.UpgradeBaseValues", [&] { FromType(nullptr, record, static_cast<Type>(16)); }},
        {"ArenaFacility.UpgradeBaseValues", [&] { FromType(nullptr, record, static_cast<Type>(-1)); }},
        {"ArenaFacility.TicketCashPrices",
         [&] { FromType(nullptr, record, static_cast<ArenaUpgradeCapacityType>(3)); }},
        {"ArenaFacility.IncomeCashPrices",
         [&] { FromType(nullptr, record, static_cast<ArenaUpgradeRevenueType>(5)); }},
    };
    for (const Case& c : outOfRange) {
        SCOPED_TRACE(c.name);
        ExpectError<IndexOutOfRangeError>(c.call, c.name);
    }

    // The gaps sit at different depths: a whole section, an array inside a nested object, and one
    // element of an array that is otherwise intact.
    const auto bare = Club();
    bare->BoardroomFacility = nullptr;
    bare->TransferFacility->Auction->UpgradeFeatures = nullptr;
    // The array keeps its length, so position 3 is in range and the failure is a null element; the
    // expected text therefore carries the index, "[3]".
    bare->ArenaFacility->UpgradeBaseValues->at(3) = nullptr;
    const ClubRecord bareRecord = Record(bare);
    // Type 3 leads TotalValue to the element that was just cleared.
    const auto upgrade = New<ArenaFacilityUpgrade>([](auto& u) { u.Type = static_cast<Type>(3); });
    // Besides document parts, the arguments themselves can be absent: a default ClubRecord is
    // reported as "config", and a null level, upgrade or bounds object under its own name. The
    // cases that use record show that a null argument is reported even though the document is
    // there.
    const std::vector<Case> absent = {
        {"BoardroomFacility", [&] { InventoryCardsMaxValue(Boardroom(0, 0), bareRecord); }},
        {"BoardroomFacility", [&] { JackpotMultiplier(Boardroom(0, 0), bareRecord); }},
        {"TransferFacility.Auction.UpgradeFeatures", [&] { UpgradeFeaturesValue(Transfer(0, 0, 0), bareRecord); }},
        {"ArenaFacility.UpgradeBaseValues[3]", [&] { TotalValue(upgrade, bareRecord); }},
        {"config", [&] { InventoryCardsMaxValue(Boardroom(0, 0), ClubRecord()); }},
        {"levelRecord", [&] { BuyNowCoinCostValue(nullptr, record); }},
        {"upgrade", [&] { TotalValue(nullptr, record); }},
        {"values.AttendanceBounds",
         [&] { Attendance(New<ArenaFacilityHappinessValues>([](auto& h) { h.AttendanceBounds = nullptr; }), 0.5); }},
    };
    for (const Case& c : absent) {
        SCOPED_TRACE(c.name);
        ExpectError<ArgumentNullError>(c.call, c.name);
    }
}

TEST(ClubRules, FromTypeGivesTheDocumentsElementByPosition) {
    const auto club = Club();
    auto& arena = *club->ArenaFacility;
    // The element's own Type is not consulted.
    (*arena.UpgradeBaseValues)[2]->Type = Type::VIPSEATS;
    // EXPECT_EQ on shared pointers compares addresses, so the result has to be the document's own
    // object and not an equal copy. RESTAURANT is position 2, the element whose Type was just
    // changed to VIPSEATS.
    EXPECT_EQ(FromType(nullptr, Record(club), Type::RESTAURANT), (*arena.UpgradeBaseValues)[2]);
    // Each enum counts positions in its own table: VIPSEATS is 2 among the ticket prices, and
    // FANS_CORNER is 4 among the income prices.
    EXPECT_EQ(FromType(arena.TicketCashPrices, Record(club), ArenaUpgradeCapacityType::VIPSEATS),
              (*arena.TicketCashPrices)[2]);
    EXPECT_EQ(FromType(arena.IncomeCashPrices, Record(club), ArenaUpgradeRevenueType::FANS_CORNER),
              (*arena.IncomeCashPrices)[4]);
}

// A sub-upgrade holds only what it adds; the base value for its type comes from the document, and
// TotalValue sums the two.
std::shared_ptr<ArenaFacilityUpgrade> Upgrade(Type type, double add) {
    return New<ArenaFacilityUpgrade>([&](auto& u) {
        u.Type = type;
        u.AddValue = add;
    });
}

// The order given here matters, because the finished list of TotalUpgradeValue refers to
// sub-upgrades by their position within the level.
std::shared_ptr<ArenaFacilityLevels> ArenaLevel(std::vector<std::shared_ptr<ArenaFacilityUpgrade>> upgrades) {
    return New<ArenaFacilityLevels>([&](auto& l) { l.SubUpgrades = Vec(upgrades); });
}

TEST(ClubRules, TotalUpgradeValue) {
    const auto club = Club();
    (*club->ArenaFacility->UpgradeBaseValues)[0]->Value = 0.5;   // FAST_FOOD
    (*club->ArenaFacility->UpgradeBaseValues)[1]->Value = 0.25;  // BAR
    // The added values are separate powers of ten, so a sum shows which sub-upgrades were counted,
    // and its fraction shows how often the base value was.
    const auto levels = Vec<std::shared_ptr<ArenaFacilityLevels>>({
        ArenaLevel({Upgrade(Type::FAST_FOOD, 1), Upgrade(Type::BAR, 10), Upgrade(Type::FAST_FOOD, 100)}),
        ArenaLevel({Upgrade(Type::FAST_FOOD, 1000), Upgrade(Type::FAST_FOOD, 10000)}),
    });
    // The BAR upgrade adds 10 to its type's base of 0.25.
    EXPECT_EQ(TotalValue((*(*levels)[0]->SubUpgrades)[1], Record(club)), 10.25);
    struct Case {
        const char* name;
        Type type;
        std::uint32_t arenaLevel;
        common::reflection::Array<std::int32_t> finished;
        double expected;
    };
    using Indices = std::vector<std::int32_t>;
    // Levels below arenaLevel count in full, the level at arenaLevel counts only its finished
    // positions, and higher ones count nothing. For FAST_FOOD, level 0 in full is (1 + 0.5) + (100
    // + 0.5) = 102. At level 1 with position 1 finished, 10000.5 is added, giving 10102.5. From
    // level 2 on both levels are full: 102 + 1000.5 + 10000.5 = 11103. A repeated position counts
    // once, and positions outside the level are ignored without an error.
    const std::vector<Case> cases = {
        {"level 0, no finished list", Type::FAST_FOOD, 0, nullptr, 0},
        {"level 0, finished 2", Type::FAST_FOOD, 0, Vec(Indices{2}), 100.5},
        {"level 0, finished 0 and 2", Type::FAST_FOOD, 0, Vec(Indices{2, 0}), 102},
        {"repeated index", Type::FAST_FOOD, 0, Vec(Indices{2, 2}), 100.5},
        {"out-of-range indices", Type::FAST_FOOD, 0, Vec(Indices{3, -1, 7}), 0},
        {"finished of another type", Type::FAST_FOOD, 0, Vec(Indices{1}), 0},
        {"level 1 counts level 0 in full", Type::FAST_FOOD, 1, nullptr, 102},
        {"level 1, finished 1", Type::FAST_FOOD, 1, Vec(Indices{1}), 10102.5},
        {"at the number of levels", Type::FAST_FOOD, 2, nullptr, 11103},
        {"beyond, finished ignored", Type::FAST_FOOD, 7, Vec(Indices{0}), 11103},
        {"another type", Type::BAR, 2, nullptr, 10.25},
        {"a type without sub-upgrades", Type::TIFO, 2, Vec(Indices{0, 1, 2}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TotalUpgradeValue(levels, Record(club), c.type, c.arenaLevel, c.finished), c.expected) << c.name;
    }
    // An empty array reads nothing, not even the document.
    EXPECT_EQ(TotalUpgradeValue(Vec<std::shared_ptr<ArenaFacilityLevels>>({}), ClubRecord(), Type::BAR, 3, nullptr),
              0);
}

TEST(ClubRules, FanHappinessAndAttendance) {
    const auto club = Club();
    auto& happiness = *club->ArenaFacility->Happiness;
    // These bounds differ from those in values below, so the attendance checks can tell which of
    // the two sets was used.
    happiness.AttendanceBounds->Min = 0.25;
    happiness.AttendanceBounds->Max = 0.75;
    // Bounds of their own: the three-argument form takes them, and only the
    // match count from the document.
    const auto values = New<ArenaFacilityHappinessValues>([](auto& h) {
        // A decoy: were this count used, 4 wins would give a happiness of 1 instead of 0.4.
        h.MatchCount = 1;
        h.AttendanceBounds->Min = 0.5;
        h.AttendanceBounds->Max = 1;
    });
    struct Case {
        std::uint32_t matchCount;
        std::int32_t wins;
        double happiness;
    };
    // Happiness is wins divided by the match count, held between 0 and 1: 15 / 10 becomes 1 and -3
    // / 10 becomes 0. The division is in floating point, so a count of 0 does not fail: 5 / 0 is
    // infinite and becomes 1, -5 / 0 becomes 0, and 0 / 0 stays NaN.
    const std::vector<Case> cases = {
        {10, 15, 1}, {10, 10, 1}, {10, 4, 0.4}, {10, 0, 0}, {10, -3, 0},
        {0, 5, 1},   {0, -5, 0},  {0, 0, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.matchCount) + " " + std::to_string(c.wins));
        // Changes the club's own section through the reference, before the records for this case
        // are made.
        happiness.MatchCount = c.matchCount;
        const double fan = FanHappiness(values, Record(club), c.wins);
        const double attendance = Attendance(values, Record(club), c.wins);
        // NaN is unequal to itself, so an equality check could not pass here. It also has to carry
        // through into the attendance and not turn into a bound.
        if (std::isnan(c.happiness)) {
            EXPECT_TRUE(std::isnan(fan));
            EXPECT_TRUE(std::isnan(attendance));
        } else {
            EXPECT_DOUBLE_EQ(fan, c.happiness);
            // Attendance runs linearly from Min to Max: with bounds 0.5 and 1, a happiness of 0.4
            // gives 0.5 + 0.5 * 0.4 = 0.7.
            EXPECT_DOUBLE_EQ(attendance, 0.5 + 0.5 * c.happiness);
        }
    }
    // No bound on the happiness or the result.
    EXPECT_EQ(Attendance(club->ArenaFacility->Happiness, 1.5), 1.0);
    // The two-argument form takes the happiness as given and extends the line past its ends. With
    // the document's bounds 0.25 and 0.75, 1.5 gives 0.25 + 0.5 * 1.5 = 1.0, and -1 gives 0.25 -
    // 0.5 = -0.25.
    EXPECT_EQ(Attendance(club->ArenaFacility->Happiness, -1), -0.25);
}

TEST(ClubRules, TransferGenerationEntry) {
    // Every range at its bound with equal ends, every count 1.
    const auto valid = [] {
        // Builds a new entry on each call, so what one case breaks does not carry over to the
        // next.
        return New<TransferGenerationEntry>([](auto& e) {
            e.AgeRange->Min = e.AgeRange->Max = 1;
            e.JerseyNumberRange->Min = e.JerseyNumberRange->Max = 1;
            e.SkillStartRange->Min = e.SkillStartRange->Max = 1;
            e.AuctionCreateIntervalMinutes = e.AuctionDurationHours = e.ContractDurationDays = 1;
        });
    };
    EXPECT_TRUE(IsTransferGenerateEntryValid(valid()));
    struct Case {
        const char* name;
        std::function<void(TransferGenerationEntry&)> breakIt;
    };
    // Each case breaks one rule of the valid entry. The negative age sets both ends to -4, which
    // keeps them in order, so only the lower bound can refuse it. The last case raises Min to 2
    // over a Max of 1, so the start is fine and only the order fails.
    const std::vector<Case> failing = {
        {"age min 0", [](auto& e) { e.AgeRange->Min = 0; }},
        {"age min negative", [](auto& e) { e.AgeRange->Min = e.AgeRange->Max = -4; }},
        {"age max below min", [](auto& e) { e.AgeRange->Max = 0; }},
        {"create interval 0", [](auto& e) { e.AuctionCreateIntervalMinutes = 0; }},
        {"auction duration 0", [](auto& e) { e.AuctionDurationHours = 0; }},
        {"contract duration 0", [](auto& e) { e.ContractDurationDays = 0; }},
        {"jersey min 0", [](auto& e) { e.JerseyNumberRange->Min = 0; }},
        {"jersey max below min", [](auto& e) { e.JerseyNumberRange->Max = -1; }},
        {"skill min 0", [](auto& e) { e.SkillStartRange->Min = 0; }},
        {"skill max below min", [](auto& e) { e.SkillStartRange->Min = 2; }},
    };
    for (const Case& c : failing) {
        auto entry = valid();
        c.breakIt(*entry);
        EXPECT_FALSE(IsTransferGenerateEntryValid(entry)) << c.name;
    }
    // The checks stop at the first failure: a later absent range is not reached.
    auto early = valid();
    early->AgeRange->Min = 0;
    early->SkillStartRange = nullptr;
    EXPECT_FALSE(IsTransferGenerateEntryValid(early));
    // With the age range valid again the checks run on to the absent skill range, and the same
    // entry now raises an error where it returned false before.
    early->AgeRange->Min = 1;
    ExpectError<ArgumentNullError>([&] { IsTransferGenerateEntryValid(early); }, "entry.SkillStartRange");
    ExpectError<ArgumentNullError>([] { IsTransferGenerateEntryValid(nullptr); }, "entry");
}

TEST(ClubRules, LoanCost) {
    const auto values = New<TransferLoanValues>([](auto& l) { l.SignDailyCashMultiplier = 2; });
    const DateTime create = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);
    // Cost is price times multiplier times days, with part days counted as fractions: 36 hours are
    // 1.5 days, so 1000 * 2 * 1.5 = 3000.
    EXPECT_EQ(GetLoanCost(values, 1000, create, create + TimeSpan::FromHours(36)), 3000);
    // An end before the start is neither refused nor held at zero; the cost simply turns negative.
    EXPECT_EQ(GetLoanCost(values, 1000, create + TimeSpan::FromHours(36), create), -3000);
    EXPECT_EQ(GetLoanCost(values, 1000, create, create), 0);
}

// Seasons of 10 rounds of an hour from T0; loans end 2 hours before the season.
const DateTime kT0 = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

// Puts the device clock under the test's control; together with the server offset it determines
// the time the loan rules see.
class LoanTimesTest : public ::testing::Test {
protected:
    // The offset is static state that outlives the test, so it is put back to zero here; otherwise
    // later tests in the same process would run with a shifted server time.
    ~LoanTimesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    static LeagueRecord League() {
        auto league = std::make_shared<LeagueConfig>();
        league->Seasons = New<SeasonValues>([](auto& s) {
            s.StartTime = kT0;
            s.RoundLengthMinutes = 60;
            // A value of 9 makes a season of ten rounds. With 60-minute rounds the seasons end at
            // T0 + 10 h and T0 + 20 h, the ends expected below.
            s.SeasonLengthRounds = 9;
        });
        return LeagueRecord(std::shared_ptr<const LeagueConfig>(league));
    }
    static std::shared_ptr<TransferLoanValues> Loan(std::uint32_t expireHours) {
        return New<TransferLoanValues>([&](auto& l) {
            l.ExpireHours = expireHours;
            // Puts the cutoff 2 hours before the season's end, at T0 + 8 h in the first season and
            // T0 + 18 h in the second.
            l.LeagueSeasonEndPaddingHours = 2;
        });
    }

    // Declared before the override that refers to it: members are destroyed in reverse order, so
    // the override ends while the clock still exists.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(LoanTimesTest, ExpiryAndEndFollowTheServerClock) {
    struct Case {
        const char* name;
        TimeSpan device;  // from T0
        TimeSpan offset;
        std::uint32_t expireHours;
        bool result;
        TimeSpan expire;  // from T0; both times zero when the result is false
        TimeSpan end;
    };
    const auto H = [](double h) { return TimeSpan::FromHours(h); };
    // A default TimeSpan is zero; it stands for "no offset" and fills the unused expected times of
    // the false cases.
    const TimeSpan none;
    // Server time is device plus offset, and the expiry is the earlier of server time plus expire
    // hours and the cutoff; 0 hours means the cutoff itself. At 1 h with 3 hours the loan expires
    // at 4 h, while at 6 h the sum of 9 h is cut to 8 h. Being exactly at the cutoff already
    // refuses the loan. A device at 9 h with an offset of -8 h counts as 1 h, and one at 1 h with
    // +10 h falls at 11 h, in the second season.
    const std::vector<Case> cases = {
        {"expire hours 0: the cutoff", H(1), none, 0, true, H(8), H(10)},
        {"within the season", H(1), none, 3, true, H(4), H(10)},
        {"expiry past the cutoff", H(6), none, 3, true, H(8), H(10)},
        {"expiry at the cutoff", H(5), none, 3, true, H(8), H(10)},
        {"exactly at the cutoff", H(8), none, 3, false, none, none},
        {"after the cutoff", H(9), none, 0, false, none, none},
        {"the next season", H(11), none, 0, true, H(18), H(20)},
        {"device past the cutoff, server before it", H(9), H(-8), 3, true, H(4), H(10)},
        {"device before the cutoff, server at it", H(1), H(7), 3, false, none, none},
        {"server in the next season", H(1), H(10), 3, true, H(14), H(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTime::SetServerOffset(c.offset);
        clock.SetUtcNow(kT0 + c.device);
        // Both outputs start at a time other than the default, so a false result passes only if
        // the call itself resets them to DateTime().
        DateTime expire = kT0;
        DateTime end = kT0;
        EXPECT_EQ(GetLoanImportantTimes(Loan(c.expireHours), League(), expire, end), c.result);
        EXPECT_EQ(expire, c.result ? kT0 + c.expire : DateTime());
        EXPECT_EQ(end, c.result ? kT0 + c.end : DateTime());
    }
}

TEST_F(LoanTimesTest, AbsentInputs) {
    DateTime expire;
    DateTime end;
    // A new LeagueConfig has no Seasons, which differs from the empty LeagueRecord below, where
    // the whole config is absent.
    auto noSeasons = std::make_shared<LeagueConfig>();
    ExpectError<ArgumentNullError>(
        [&] { GetLoanImportantTimes(Loan(0), LeagueRecord(std::shared_ptr<const LeagueConfig>(noSeasons)), expire, end); },
        "Seasons");
    ExpectError<ArgumentNullError>([&] { GetLoanImportantTimes(Loan(0), LeagueRecord(), expire, end); }, "config");
    ExpectError<ArgumentNullError>([&] { GetLoanImportantTimes(nullptr, League(), expire, end); }, "values");
}

}  // namespace
}  // namespace Config::ClubExtensions

// The facility rules over a small club document: levels and their dispatch
// by facility kind, the finish cost on a set server clock, the plain
// facilities' and the arena's costs and times, the arena's values, and the
// match income with scripted variance and its two log lines.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/club/academy_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/club_rules_test_support.h"
#include "network/message_rules/club/facility_rules.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/random/scripted_draws.h"

namespace Message::Services::Club {
namespace {

namespace FE = FacilityDataBaseExtensions;
namespace AE = ArenaFacilityDataExtensions;
using ::network::core::time::ServerTime;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using test_support::At;
using test_support::Record;
using Type = ::Enum::Services::Club::ArenaUpgradeType;
using Category = ::Enum::Services::Club::ArenaUpgradeCategory;
using Upgrade = std::shared_ptr<::Config::ArenaFacilityUpgrade>;
using Indices = std::vector<std::int32_t>;

// Plays two parts: the cash sentinel for a level or index without an entry, and, in the finish
// cost cases, the largest 32-bit amount that a saturated cost reaches.
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
// The instant at which the overridden clock stands. Upgrade starts and ends are set relative to
// it, so the time left in a case is exact and does not depend on when the test runs.
const DateTime kNow = DateTime::FromCivil(2025, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc);

// Cost and minutes default to 0 because the value and income tests read just the type and the
// AddValue; the cost and time tests pass all four.
Upgrade Sub(Type type, double add, std::uint32_t cost = 0, std::uint32_t minutes = 0) {
    return New<::Config::ArenaFacilityUpgrade>([&](auto& u) {
        u.Type = type;
        u.AddValue = add;
        u.UpgradeCashCost = cost;
        u.UpgradeTimeMinutes = minutes;
    });
}

// The order of `upgrades` matters: a sub-upgrade's position is the index that the rules, the start
// list and an arena's finished list refer to.
std::shared_ptr<::Config::ArenaFacilityLevels> ArenaLevel(std::vector<Upgrade> upgrades, bool free = false,
                                                          std::vector<std::uint32_t> start = {}) {
    return New<::Config::ArenaFacilityLevels>([&](auto& l) {
        l.SubUpgrades = Vec(upgrades);
        l.FreeUpgrade = free;
        l.StartSubUpgrades = Vec(start);
    });
}

// Two levels per plain table; level n costs base x n cash and n hours.
template <class Section, class Level>
std::shared_ptr<Section> PlainSection(std::uint32_t base) {
    // The entry for level n lies at position n - 1, so levels 1 and 2 exist while 0 and 3 have no
    // entry. With a base of 200 the table reads 200 cash and 1 hour, then 400 cash and 2 hours.
    auto section = std::make_shared<Section>();
    section->FacilityLevels = std::make_shared<std::vector<std::shared_ptr<Level>>>();
    for (std::uint32_t n = 1; n <= 2; ++n) {
        section->FacilityLevels->push_back(New<Level>([&](auto& l) {
            l.UpgradeCashCost = base * n;
            l.UpgradeTimeMinutes = 60 * n;
        }));
    }
    return section;
}

// Arena level 1: sub-upgrades a (10 cash, 60 min) and b (20, 30), start list
// {1, 5, 0}; level 2: c, free (40, 90); level 3: d (50, 15).
std::shared_ptr<::Config::ClubConfig> ArenaClub() {
    // Builds a fresh document on each call, so a test may change prices, tables or whole sections
    // without affecting another test.
    auto club = std::make_shared<::Config::ClubConfig>();
    club->Upgrades = std::make_shared<::Config::FacilityUpgradeValues>();
    // 10 coins per hour left, held between 3 and 100. FinishCost overwrites these three values for
    // each of its cases.
    club->Upgrades->FinishUpgradeHourCost = 10;
    club->Upgrades->FinishUpgradeCostRange->Min = 3;
    club->Upgrades->FinishUpgradeCostRange->Max = 100;
    club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
    club->ArenaFacility->FacilityLevels = Vec<std::shared_ptr<::Config::ArenaFacilityLevels>>({
        ArenaLevel({Sub(Type::STANDS, 1, 10, 60), Sub(Type::SEATS, 2, 20, 30)}, false, {1, 5, 0}),
        ArenaLevel({Sub(Type::STANDS, 4, 40, 90)}, true),
        ArenaLevel({Sub(Type::VIPSEATS, 8, 50, 15)}),
    });
    // The four bases differ, so a rule that read another facility's table would return a visibly
    // wrong cost.
    club->TrainingFacility = PlainSection<::Config::TrainingFacilityValues, ::Config::TrainingFacilityLevels>(100);
    club->AcademyFacility = PlainSection<::Config::AcademyFacilityValues, ::Config::AcademyFacilityLevels>(200);
    club->BoardroomFacility = PlainSection<::Config::BoardroomFacilityValues, ::Config::BoardroomFacilityLevels>(300);
    club->TransferFacility = PlainSection<::Config::TransferFacilityValues, ::Config::TransferFacilityLevels>(400);
    return club;
}

// Runs every test of the suite with the clock held at kNow, which the finish cost needs, and
// clears the server offset afterwards.
class FacilityRulesTest : public ::testing::Test {
protected:
    // The offset is static state that outlives a fixture, so it is put back to zero here. The
    // destructor body runs before the members are destroyed, hence while the clock override is
    // still in place.
    ~FacilityRulesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Must stay declared before useClock: members are built in order and destroyed in reverse, so
    // the override is gone before the clock it refers to.
    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride useClock{clock};
};

// ---- levels and the dispatch ----

TEST_F(FacilityRulesTest, LevelsOfEveryFacility) {
    const auto club = ArenaClub();
    // One row per facility kind. A baseCost of 0 marks the arena, whose costs depend on the
    // sub-upgrade and which therefore skips the checks of the plain forms below.
    struct Kind {
        const char* name;
        // Takes the facility's current level, so one row can produce records at level 0, in the
        // middle, at the top and above it.
        std::function<FE::Facility(std::uint32_t)> make;
        std::uint32_t max;
        std::uint32_t baseCost;  // level 1's cost
    };
    const std::vector<Kind> kinds = {
        {"arena", At<ArenaFacilityData>, 3, 0},
        {"training", At<TrainingFacilityData>, 2, 100},
        {"academy", At<AcademyFacilityData>, 2, 200},
        {"boardroom", At<BoardroomFacilityData>, 2, 300},
        {"transfer", At<TransferFacilityData>, 2, 400},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(FE::GetMaxFacilityLevel(k.make(0), Record(club)), k.max);
        EXPECT_EQ(FE::GetNextFacilityLevel(k.make(0), Record(club)), 1u);
        EXPECT_EQ(FE::GetNextFacilityLevel(k.make(1), Record(club)), 2u);
        // At the top the next level stays put: for the arena min(3 + 1, 3) = 3.
        EXPECT_EQ(FE::GetNextFacilityLevel(k.make(k.max), Record(club)), k.max);
        EXPECT_FALSE(FE::IsFacilityMaxLevel(k.make(k.max - 1), Record(club)));
        EXPECT_TRUE(FE::IsFacilityMaxLevel(k.make(k.max), Record(club)));
        // A record above its table still counts as being at the maximum, because the rule compares
        // with >= and not with equality.
        EXPECT_TRUE(FE::IsFacilityMaxLevel(k.make(k.max + 1), Record(club)));
        if (k.baseCost != 0) {
            // The base forms over the facility's own table.
            EXPECT_EQ(FE::GetUpgradeCost(k.make(0), Record(club), 1, 7), k.baseCost);
            EXPECT_EQ(FE::GetUpgradeCost(k.make(0), Record(club), 2, 0), 2 * k.baseCost);
            // Level 0 is the locked state and has no entry, so it costs the sentinel just as level
            // 3 does, which lies past the end of the table.
            EXPECT_EQ(FE::GetUpgradeCost(k.make(0), Record(club), 0, 0), kMax);
            EXPECT_EQ(FE::GetUpgradeCost(k.make(0), Record(club), 3, 0), kMax);
            // Level 2 takes 120 minutes; the sub-upgrade index 3 has no influence on a plain
            // facility.
            EXPECT_EQ(FE::GetUpgradeDuration(k.make(0), Record(club), 2, 3), TimeSpan::FromHours(2));
            EXPECT_EQ(FE::GetUpgradeDuration(k.make(0), Record(club), 3, 0), TimeSpan::MaxValue());
            EXPECT_EQ(FE::GetTotalUpgradeCost(k.make(0), Record(club), 1), k.baseCost);
            // A plain level has one index whether or not it has an entry, so the sum consists of
            // the sentinel alone. The arena differs: without an entry it has no indices and its
            // sum is 0.
            EXPECT_EQ(FE::GetTotalUpgradeCost(k.make(0), Record(club), 3), kMax);
            // The count does not look at the table: level 9 has no entry and still reports its one
            // index.
            EXPECT_EQ(FE::GetNumSubUpgradeIndices(k.make(0), Record(club), 9), 1);
            EXPECT_TRUE(FE::HasSubUpgradeIndex(k.make(0), Record(club), 9, 0));
            EXPECT_FALSE(FE::HasSubUpgradeIndex(k.make(0), Record(club), 1, 1));
            // Null, not an empty array. Callers must tell this apart from the arena, which gives
            // an empty array for a level without an entry.
            EXPECT_EQ(FE::GetStartSubUpgrades(k.make(0), Record(club), 1), nullptr);
        }
    }
    // An empty table: no level above 0.
    club->TrainingFacility->FacilityLevels = Vec<std::shared_ptr<::Config::TrainingFacilityLevels>>({});
    // min(0 + 1, 0) = 0, so a facility with an empty table stays at level 0 and is at its maximum
    // there.
    EXPECT_EQ(FE::GetNextFacilityLevel(At<TrainingFacilityData>(0), Record(club)), 0u);
    EXPECT_TRUE(FE::IsFacilityMaxLevel(At<TrainingFacilityData>(0), Record(club)));
}

// ---- the finish cost ----

TEST_F(FacilityRulesTest, FinishCost) {
    // Each row gives the facility, the time left, the allowed range and the hourly rate from which
    // the expected coins follow.
    struct Case {
        const char* name;
        std::function<FE::Facility()> make;
        TimeSpan left;  // of an upgrade started an hour ago; zero: none running
        std::uint32_t min;
        std::uint32_t max;
        std::uint32_t expected;
        // Placed last with a default, so a row may leave it out; just the saturation row sets it,
        // to 100.
        std::uint32_t hourCost = 10;
    };
    const auto training = [] { return At<TrainingFacilityData>(1); };
    const auto H = [](double h) { return TimeSpan::FromHours(h); };
    // Traces: 0.5 h x 10 = 5; one minute gives 0.16, truncated to 0 and raised to 3; 20 h give
    // 200, cut to 100. With the range 50 to 20 the 10 coins pass the maximum and are then raised
    // to 50. An upgrade already over costs 0, not the minimum. An arena at level 2 builds the paid
    // level 3, at level 1 the free level 2, while at 0 and 3 it builds none.
    const std::vector<Case> cases = {
        {"nothing running", training, TimeSpan::Zero(), 3, 100, 0},
        {"30 minutes", training, TimeSpan::FromMinutes(30), 3, 100, 5},
        {"one minute: the minimum", training, TimeSpan::FromMinutes(1), 3, 100, 3},
        {"6 hours", training, H(6), 3, 100, 60},
        {"beyond the cap", training, H(20), 3, 100, 100},
        {"a minimum above the maximum wins", training, H(1), 50, 20, 50},
        {"after the end", training, H(-1), 3, 100, 0},
        // 69,600,000 hours x 100 coins lie beyond 32 bits.
        {"a far-future end saturates", training, TimeSpan::FromDays(2900000), 0, kMax, kMax, 100},
        {"arena building a paid level", [] { return At<ArenaFacilityData>(2); }, H(6), 3, 100, 60},
        {"arena building a free level", [] { return At<ArenaFacilityData>(1); }, H(6), 3, 100, 0},
        {"a locked arena", [] { return At<ArenaFacilityData>(0); }, H(6), 3, 100, kMax},
        {"an arena at the top", [] { return At<ArenaFacilityData>(3); }, H(6), 3, 100, kMax},
    };
    // One document serves all rows, so the loop must write the range and the rate before each
    // call.
    const auto club = ArenaClub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        club->Upgrades->FinishUpgradeCostRange->Min = c.min;
        club->Upgrades->FinishUpgradeCostRange->Max = c.max;
        club->Upgrades->FinishUpgradeHourCost = c.hourCost;
        // FE::Facility points to a const record, but the upgrade fields have to be set. The cast
        // is allowed because the record itself was not created const.
        auto facility = std::const_pointer_cast<FacilityDataBase>(c.make());
        // With a zero time left the record keeps its upgrade fields as created, which stands for
        // no running upgrade.
        if (c.left != TimeSpan::Zero()) {
            facility->ActiveUpgrade = true;
            facility->ActiveUpgradeStart = kNow - TimeSpan::FromHours(1);
            // For the row of -1 hour the end coincides with the start, one hour before the clock,
            // so no time is left.
            facility->ActiveUpgradeEnd = kNow + c.left;
        }
        EXPECT_EQ(FE::GetActiveUpgradeFinishCost(facility, Record(club)), c.expected);
    }
}

// ---- the arena's levels ----

TEST_F(FacilityRulesTest, ArenaSubUpgradesCostsAndTimes) {
    const auto club = ArenaClub();
    // Refers to the document's table and does not copy it: table[n - 1] is level n, and a change
    // made through it is seen by the rules.
    const auto& table = *club->ArenaFacility->FacilityLevels;
    EXPECT_EQ(AE::GetSubupgradesAtLevel(Record(club), 1), table[0]->SubUpgrades);  // the document's own array
    // Shared pointers compare by identity, so this requires the one shared empty array itself and
    // not merely some array without elements.
    EXPECT_EQ(AE::GetSubupgradesAtLevel(Record(club), 0), AE::EMPTY_UPGRADES);
    EXPECT_EQ(AE::GetSubupgradesAtLevel(Record(club), 4), AE::EMPTY_UPGRADES);
    EXPECT_TRUE(AE::EMPTY_UPGRADES->empty());

    // The cost and time rules below take the level as an argument, so the arena's own level 1
    // matters just for the next-level rules at the end.
    const auto arena = At<ArenaFacilityData>(1);
    EXPECT_EQ(FE::GetNumSubUpgradeIndices(arena, Record(club), 1), 2);
    EXPECT_EQ(FE::GetNumSubUpgradeIndices(arena, Record(club), 4), 0);
    EXPECT_TRUE(FE::HasSubUpgradeIndex(arena, Record(club), 1, 1));
    EXPECT_FALSE(FE::HasSubUpgradeIndex(arena, Record(club), 1, 2));
    EXPECT_FALSE(FE::HasSubUpgradeIndex(arena, Record(club), 1, -1));
    // The level has two sub-upgrades, so 5 is dropped from {1, 5, 0}; the others keep their order
    // and are not sorted.
    EXPECT_EQ(*FE::GetStartSubUpgrades(arena, Record(club), 1), (Indices{1, 0}));  // 5 lies outside
    EXPECT_EQ(*FE::GetStartSubUpgrades(arena, Record(club), 4), Indices{});

    struct Case {
        std::uint32_t level;
        std::int32_t index;
        std::uint32_t cost;
        TimeSpan duration;
    };
    // An index outside the level and a level outside the table end in the same sentinels. A
    // negative index must be caught before it is used to reach into the array.
    const std::vector<Case> cases = {
        {1, 1, 20, TimeSpan::FromMinutes(30)},
        {2, 0, 0, TimeSpan::FromMinutes(90)},  // free, the time unchanged
        {1, 5, kMax, TimeSpan::MaxValue()},    // an index outside the level
        {1, -1, kMax, TimeSpan::MaxValue()},
        {4, 0, kMax, TimeSpan::MaxValue()},
        {0, 0, kMax, TimeSpan::MaxValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.index));
        EXPECT_EQ(FE::GetUpgradeCost(arena, Record(club), c.level, c.index), c.cost);
        EXPECT_EQ(FE::GetUpgradeDuration(arena, Record(club), c.level, c.index), c.duration);
    }
    // 10 + 20, the costs of both sub-upgrades of level 1.
    EXPECT_EQ(FE::GetTotalUpgradeCost(arena, Record(club), 1), 30u);
    EXPECT_EQ(FE::GetTotalUpgradeCost(arena, Record(club), 2), 0u);  // free
    EXPECT_EQ(FE::GetTotalUpgradeCost(arena, Record(club), 4), 0u);  // no sub-upgrades
    (*table[0]->SubUpgrades)[0]->UpgradeCashCost = kMax;
    // 4294967295 + 20 = 4294967315, and less 2^32 that leaves 19. The sum does not saturate,
    // unlike the finish cost.
    EXPECT_EQ(FE::GetTotalUpgradeCost(arena, Record(club), 1), 19u);  // wraps

    // To the next level: level 2's sub-upgrades from level 1.
    EXPECT_EQ(AE::GetSubupgradesToNextLevel(arena, Record(club)), table[1]->SubUpgrades);
    EXPECT_EQ(AE::GetSubUpgradeToNextLevel(arena, Record(club), 0), (*table[1]->SubUpgrades)[0]);
    // Level 2 has a single sub-upgrade, so index 1 already lies outside it and gives null instead
    // of raising an error.
    EXPECT_EQ(AE::GetSubUpgradeToNextLevel(arena, Record(club), 1), nullptr);
    EXPECT_EQ(AE::GetSubUpgradeToNextLevel(arena, Record(club), -1), nullptr);
    // Level 1 has an entry, yet a locked arena gets the empty array: level 0 does not count as
    // building level 1 here.
    EXPECT_EQ(AE::GetSubupgradesToNextLevel(At<ArenaFacilityData>(0), Record(club)), AE::EMPTY_UPGRADES);
    EXPECT_EQ(AE::GetSubupgradesToNextLevel(At<ArenaFacilityData>(3), Record(club)), AE::EMPTY_UPGRADES);
}

// ---- the arena's values ----

TEST_F(FacilityRulesTest, ArenaValues) {
    const auto club = ArenaClub();
    (*club->ArenaFacility->UpgradeBaseValues)[static_cast<int>(Type::STANDS)]->Value = 0.25;
    // Expected stands values for an arena's level together with its finished sub-upgrades. The
    // base value is 0.25, and the AddValues are 1 at level 1 and 4 at level 2.
    struct Case {
        const char* name;
        std::uint32_t level;
        // Indices into the level being built, that is the one after `level`. Null means no list at
        // all.
        common::reflection::Array<std::int32_t> finished;
        double stands;
    };
    // The base value counts once with each level's stands, not once overall: (1 + 0.25) + (4 +
    // 0.25) = 5.5. At level 0 without a list not even the base counts. At the top, level 3 adds
    // nothing because it holds VIP seats alone.
    const std::vector<Case> cases = {
        {"level 0 without a finished list", 0, nullptr, 0},
        {"level 0 with a finished list", 0, Vec(Indices{0}), 1.25},
        {"level 1 counts level 1 in full", 1, nullptr, 1.25},
        {"level 1 with the level being built", 1, Vec(Indices{0}), 5.5},
        {"at the top", 3, nullptr, 5.5},
    };
    for (const Case& c : cases) {
        auto arena = At<ArenaFacilityData>(c.level);
        arena->FinishedSubUpgradeIndices = c.finished;
        EXPECT_EQ(AE::GetTotalUpgradeValue(arena, Record(club), Type::STANDS), c.stands) << c.name;
    }

    // Whole values half to even; a category's sum rounded once.
    struct Whole {
        double stands;  // AddValue of level 1's stands
        double seats;
        std::int32_t wholeStands;
        std::int32_t capacity;
    };
    // The first three rows land exactly on a half, after the base value of 0.25 is added to the
    // stands: 1234.5 goes down to 1234, 1235.5 up to 1236 and -2.5 to -2, each to the even
    // neighbour. Seats have no base value, so the last row adds a plain 1.4.
    const std::vector<Whole> wholes = {
        {1234.25, 0, 1234, 1234},  // 1234.5 with the base value
        {1235.25, 0, 1236, 1236},
        {-2.75, 0, -2, -2},
        {1.15, 1.4, 1, 3},  // 1.4 + 1.4 = 2.8, where rounding each term would give 2
    };
    // Without a finished list just level 1 counts, so the stands of level 2 stay out of these
    // sums.
    const auto arena = At<ArenaFacilityData>(1);
    // A reference to the vector inside the document, not to its elements, so it stays valid
    // through the push_back calls below.
    auto& level1 = *(*club->ArenaFacility->FacilityLevels)[0]->SubUpgrades;
    for (const Whole& w : wholes) {
        SCOPED_TRACE(w.stands);
        level1[0]->AddValue = w.stands;
        level1[1]->AddValue = w.seats;
        EXPECT_EQ(AE::GetTotalUpgradeValueWhole(arena, Record(club), Type::STANDS), w.wholeStands);
        EXPECT_EQ(AE::GetTotalUpgradeValueWhole(arena, Record(club), Category::CAPACITY), w.capacity);
        EXPECT_EQ(AE::GetTotalCapacity(arena, Record(club)), w.capacity);
    }
    // The amounts are sums of powers of two and therefore exact in a double, which lets the checks
    // below compare with equality.
    level1.push_back(Sub(Type::SCOREBOARD, 0.5));
    level1.push_back(Sub(Type::LIGHTS, 0.25));
    level1.push_back(Sub(Type::TIFO, 0.375));
    level1.push_back(Sub(Type::BAR, 2.5));
    // 0.5 from the scoreboard plus 0.25 from the lights; comfort and support are returned
    // unrounded.
    EXPECT_EQ(AE::GetArenaComfort(arena, Record(club)), 0.75);
    EXPECT_EQ(AE::GetSupporterEndorsements(arena, Record(club)), 0.375);
    // The bar's 2.5 is a half and goes to the even 2, while the category value on the next line
    // keeps the fraction.
    EXPECT_EQ(AE::GetTotalRevenue(arena, Record(club)), 2);
    EXPECT_EQ(AE::GetTotalUpgradeValue(arena, Record(club), Category::REVENUE), 2.5);
}

// ---- match income ----

// Capacity 1000 (stands 600, seats 300, VIP seats 100), comfort 0.5, support
// 0.4, fast food 2 and bar 2.5 (whole: 2); tickets 10, 20 and 50, fast food
// 1 and bar 0.5 per ticket; attendance bounds 0.4 to 0.8; a league "L" of at
// most 800.
struct IncomeFixture {
    // Built before the constructor body runs, which then replaces level 1 and fills in the prices.
    // Each fixture owns its own documents, so a test may change them.
    std::shared_ptr<::Config::ClubConfig> club = ArenaClub();
    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
    // Level 1 makes exactly the replaced table entry count; the entries of levels 2 and 3 play no
    // part in the income.
    std::shared_ptr<ArenaFacilityData> arena = At<ArenaFacilityData>(1);

    IncomeFixture() {
        auto& values = *club->ArenaFacility;
        (*values.FacilityLevels)[0] = ArenaLevel({Sub(Type::STANDS, 600), Sub(Type::SEATS, 300),
                                                  Sub(Type::VIPSEATS, 100), Sub(Type::SCOREBOARD, 0.5),
                                                  Sub(Type::SUPPORTER_AREA, 0.4), Sub(Type::FAST_FOOD, 2),
                                                  Sub(Type::BAR, 2.5)});
        (*values.TicketCashPrices)[0]->CashPrice = 10;
        (*values.TicketCashPrices)[1]->CashPrice = 20;
        (*values.TicketCashPrices)[2]->CashPrice = 50;
        (*values.IncomeCashPrices)[0]->CashPrice = 1;
        (*values.IncomeCashPrices)[1]->CashPrice = 0.5;
        // The win rate moves the base attendance between these bounds: at 0.5 it is 0.4 + 0.5 x
        // (0.8 - 0.4) = 0.6.
        values.Happiness->AttendanceBounds->Min = 0.4;
        values.Happiness->AttendanceBounds->Max = 0.8;
        values.Happiness->AttendanceRandom = 1;
        // Together with the boardroom's 5 wins this gives an estimated win rate of 5 / 10 = 0.5,
        // the same rate the tests pass explicitly, so both routes must earn the same cash.
        values.Happiness->MatchCount = 10;
        club->BoardroomFacility->ClientFanHappinesWins = 5;
        league->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>({New<::Config::LeagueValues>([](auto& l) {
            l.Identifier = "L";
            // Below the capacity of 1000, so the league limits the fill to 800 / 1000 = 0.8.
            l.MaxAttendance = 800;
        })});
    }
    // Hands out the same documents as const pointers, without copying them, so changes a test
    // makes through `club` show in the next call.
    ClubAndLeagueRecord Configs() const {
        return ClubAndLeagueRecord(std::shared_ptr<const ::Config::ClubConfig>(club),
                                   std::shared_ptr<const ::Config::LeagueConfig>(league));
    }
};

using U = std::vector<std::uint32_t>;

TEST_F(FacilityRulesTest, IncomeOfTheWorkedExample) {
    // The log capture is one instance shared by the tests, so lines left by an earlier one must go
    // before this test looks for its own.
    test_kit::logging::LogCapture::Instance().Clear();
    const IncomeFixture f;
    // Attendance 0.6 + 0.4 x (0.5 x 0.4) = 0.68 of a fill of 0.8: the stands
    // sell trunc(0.8 x 0.68 x 600) = 326.
    const auto earnings = AE::GetMatchIncomeBreakdown(f.arena, f.Configs(), "L", 0.5, false, 1);
    // The fill times the attendance is 0.8 x 0.68 = 0.544. Each type is truncated on its own:
    // 326.4, 163.2 and 54.4 become 326, 163 and 54.
    EXPECT_EQ(*earnings->TicketsSold, (U{326, 163, 54}));
    // The truncated tickets times their prices: 326 x 10, 163 x 20 and 54 x 50.
    EXPECT_EQ(*earnings->CapacityEarnedCash, (U{3260, 3260, 2700}));
    // All 543 tickets count for each revenue type: 543 x 1 x 2 for fast food and 543 x 0.5 x 2 for
    // the bar. The bar's value enters as the whole 2, since 2.5 would give 678.
    EXPECT_EQ(*earnings->RevenueEarnedCash, (U{1086, 543, 0, 0, 0}));
    EXPECT_EQ(earnings->TotalTicketsSold, 543u);
    EXPECT_EQ(earnings->TotalTicketsMax, 1000u);
    // 9220 from the tickets plus 1629 from the revenue types.
    EXPECT_EQ(earnings->TotalEarnedCash, 10849u);
    const auto& log = test_kit::logging::LogCapture::Instance();
    EXPECT_TRUE(log.AnyContains("Calculated earnings. Capacity: 1000, Sold Tickets: 543, Cash: 10849"));
    EXPECT_TRUE(log.AnyContains("Winrate: 0.5, Base Attendance: 0.6, Modified Attendance: 0.68"));
    // The estimate: the boardroom's 5 wins of 10 matches, a multiplier of 1.
    EXPECT_EQ(AE::GetMatchIncomeEstimatedWinRate(f.arena, f.Configs()), 0.5);
    EXPECT_EQ(AE::GetMatchIncomeEstimate(f.arena, f.Configs(), "L", false), 10849u);
    // The multiplier scales each cash part before truncation.
    EXPECT_EQ(AE::GetMatchIncomeInternal(f.arena, nullptr, f.Configs(), "L", 0.5, false, 2), 2 * 10849u);
    // The fixture is const, but that covers just its pointers; the document behind them can still
    // be changed.
    f.club->ArenaFacility->Happiness->MatchCount = 0;  // counts as 1
    // 5 / 1 = 5: the rate is not limited to 1.
    EXPECT_EQ(AE::GetMatchIncomeEstimatedWinRate(f.arena, f.Configs()), 5);
}

TEST_F(FacilityRulesTest, IncomeWithVarianceAndItsClamp) {
    const IncomeFixture f;
    // `draw` is the scripted random number and `stands` the resulting stands tickets. A draw d
    // shifts the attendance by 2d - 1, so 0.5 leaves it unchanged and gives the 326 of the example
    // without variance.
    struct Case {
        double draw;
        std::uint32_t stands;
    };
    // A spread of 1 either way: 0.68 + 0.98 is held at 1, 0.68 - 1 at 0.
    for (const Case& c : std::vector<Case>{{0.99, 480}, {0, 0}, {0.5, 326}}) {
        SCOPED_TRACE(c.draw);
        test_kit::random::ScriptedDraws draws({c.draw});
        const auto earnings = AE::GetMatchIncomeBreakdown(f.arena, f.Configs(), "L", 0.5, true, 1);
        // At a held attendance of 1 the stands sell 0.8 x 600 = 480, so the league's fill still
        // limits a full attendance.
        EXPECT_EQ((*earnings->TicketsSold)[0], c.stands);
        // Confirms that the scripted draw was really taken, which the result alone does not show
        // for 0.5.
        EXPECT_TRUE(draws.Exhausted());
    }
}

TEST_F(FacilityRulesTest, IncomeEdges) {
    // Needed for the check below that nothing was logged: another income test in the same run
    // leaves the very text it searches for.
    test_kit::logging::LogCapture::Instance().Clear();
    IncomeFixture f;
    // An unknown league: 0, the record untouched, nothing logged.
    auto earnings = MatchEarnings::CreateInitialized();
    // The single 9 serves twice: first as a mark that the record was left alone, then as an array
    // too short for the three capacity types.
    earnings->TicketsSold = Vec<std::uint32_t>({9});
    EXPECT_EQ(AE::GetMatchIncomeInternal(f.arena, earnings, f.Configs(), "other", 0.5, false, 1), 0u);
    EXPECT_EQ(*earnings->TicketsSold, U{9});
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains("Calculated earnings"));

    // Short and absent arrays of the record are replaced by zeros first.
    earnings->RevenueEarnedCash = nullptr;
    // The same record is used again, now with one short and one absent array. The cash equals that
    // of the worked example, so neither the old 9 nor the missing array affects the result.
    EXPECT_EQ(AE::GetMatchIncomeInternal(f.arena, earnings, f.Configs(), "L", 0.5, false, 1), 10849u);
    EXPECT_EQ(*earnings->TicketsSold, (U{326, 163, 54}));
    EXPECT_EQ(*earnings->RevenueEarnedCash, (U{1086, 543, 0, 0, 0}));

    // Short price tables: the missing prices count 0.
    f.club->ArenaFacility->TicketCashPrices->resize(1);
    f.club->ArenaFacility->IncomeCashPrices = nullptr;
    earnings = AE::GetMatchIncomeBreakdown(f.arena, f.Configs(), "L", 0.5, false, 1);
    // Just the stands price is left: 326 x 10 = 3260, and the seats and VIP tickets count at a
    // price of 0.
    EXPECT_EQ(*earnings->CapacityEarnedCash, (U{3260, 0, 0}));
    EXPECT_EQ(*earnings->RevenueEarnedCash, (U{0, 0, 0, 0, 0}));
    EXPECT_EQ(earnings->TotalEarnedCash, 3260u);

    // No capacity: no tickets, no cash.
    auto& level1 = *(*f.club->ArenaFacility->FacilityLevels)[0]->SubUpgrades;
    // Removes stands, seats and VIP seats, which the fixture lists first; the comfort, support and
    // revenue entries remain. Changing the order there would break this line.
    level1.erase(level1.begin(), level1.begin() + 3);
    // The league limit of 800 now meets a capacity of 0, and the result must still be plain zeros.
    // The shortened price tables from above are still in effect.
    earnings = AE::GetMatchIncomeBreakdown(f.arena, f.Configs(), "L", 0.5, false, 1);
    EXPECT_EQ(*earnings->TicketsSold, (U{0, 0, 0}));
    EXPECT_EQ(earnings->TotalEarnedCash, 0u);
    EXPECT_EQ(earnings->TotalTicketsMax, 0u);
}

TEST_F(FacilityRulesTest, AbsentInputs) {
    const auto club = ArenaClub();
    EXPECT_THROW(FE::GetMaxFacilityLevel(nullptr, Record(club)), platform::errors::ArgumentNullError);
    // A default ClubRecord holds no document, which raises an error even though the record and the
    // level are valid.
    EXPECT_THROW(FE::GetUpgradeCost(At<AcademyFacilityData>(1), ClubRecord(), 1, 0),
                 platform::errors::ArgumentNullError);
    // An absent section is an error, whereas a section whose table has no entry for the level
    // gives the sentinels.
    club->BoardroomFacility = nullptr;
    EXPECT_THROW(FE::GetUpgradeCost(At<BoardroomFacilityData>(1), Record(club), 1, 0),
                 platform::errors::ArgumentNullError);
    // The arena's own rules check the record as well, not just the dispatching ones.
    EXPECT_THROW(AE::GetTotalCapacity(nullptr, Record(club)), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::Club

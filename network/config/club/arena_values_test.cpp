// The upgrade settings and the arena section: the per-class contract, the
// keyed tables of a new and a repaired section, and the rule forms.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/club/arena_values.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Upgrade = Enum::Services::Club::ArenaUpgradeType;
using Capacity = Enum::Services::Club::ArenaUpgradeCapacityType;
using Revenue = Enum::Services::Club::ArenaUpgradeRevenueType;
using Facility = Enum::Services::Club::FacilityType;

// `n` copies of `element`, comma-separated.
std::string Repeated(const std::string& element, int n) {
    // The comma goes before each copy but the first, so there is no trailing one to break the
    // JSON; an n of 0 gives an empty string.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + element;
    return out;
}
// A keyed table of `n` entries as a new section writes it: the first entry
// (key 0, value 0) empty, the others with their "type" only.
std::string KeyedTable(int n) {
    // The loop starts at key 1 because a key of 0 is left out of the written text, which makes the
    // first entry a bare {}. KeyedTable(3) gives [{},{"type":1},{"type":2}]. An n of 0 would still
    // give one entry, so n has to be at least 1.
    std::string out = "{}";
    for (int k = 1; k < n; ++k)
        out += R"(,{"type":)" + std::to_string(k) + "}";
    return "[" + out + "]";
}
// Both lists of a new level are present and empty, so they are written as [], while the
// free-upgrade flag is left out as long as it is false.
const std::string kNewLevel = R"({"subupgrades":[],"startsubupgrades":[]})";

// The numbers are the sizes a new section starts with: 12 levels, 16 base values, 3 ticket prices
// and 5 income prices. The text serves twice, for a new section and for one repaired by
// AssertNoNull, so a changed size or default has to hold on both paths.
std::string NewArenaText() {
    // Raw string pieces are joined around the generated tables, so each piece carries the bracket
    // or comma that its neighbours lack.
    return R"({"facilitylevels":[)" + Repeated(kNewLevel, 12) + R"(],"upgradebasevalues":)" + KeyedTable(16) +
           R"(,"ticketcashprices":)" + KeyedTable(3) + R"(,"incomecashprices":)" + KeyedTable(5) +
           R"(,"happiness":{"attendancebounds":{}}})";
}

// A row holds the class name, a function that fills an instance, the text of a new instance and
// the text of the filled one. The name also becomes part of the test name, so it must be unique
// and made of letters, digits or underscores.
std::vector<MessageRow> ArenaRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<FacilityUpgradeValues, void>(
        "FacilityUpgradeValues",
        [](auto& m) {
            m.FinishUpgradeHourCost = 12;
            // The range is written through its pointer without being created first, so this row
            // also relies on the constructor having made it. The same goes for InitialUnlocks
            // below.
            m.FinishUpgradeCostRange->Min = 1;
            m.FinishUpgradeCostRange->Max = 500;
            m.FacilityLevelDifferenceMax = 3;
            // The expected text takes the numbers of these two facilities from the enum itself, so
            // this row checks that they are written as numbers without fixing which ones. The rows
            // below spell their numbers out and do fix them.
            m.InitialUnlocks->UnlockedFacilities = Vec<Facility>({Facility::ARENA, Facility::ACADEMY});
        },
        R"({"finishupgradecostrange":{},"initialunlocks":{"unlockedfacilities":[]}})",
        R"({"finishupgradehourcost":12,"finishupgradecostrange":{"min":1,"max":500},"facilityleveldifferencemax":3,)"
        R"("initialunlocks":{"unlockedfacilities":[)" +
            std::to_string(static_cast<int>(Facility::ARENA)) + "," +
            std::to_string(static_cast<int>(Facility::ACADEMY)) + "]}}"));
    rows.push_back(Row<ArenaFacilityUpgrade, void>(
        "ArenaFacilityUpgrade",
        [](auto& m) {
            // VIPSEATS is 15 here, the highest key of the 16-entry base value table, so a shifted
            // enum shows up in this row.
            m.Type = Upgrade::VIPSEATS;
            m.AddValue = 2.5;
            m.UpgradeCashCost = 15000;
            m.UpgradeTimeMinutes = 90;
        },
        "{}", R"({"type":15,"addvalue":2.5,"upgradecashcost":15000,"upgradetimeminutes":90})"));
    rows.push_back(Row<ArenaFacilityLevels, void>(
        "ArenaFacilityLevels",
        [](auto& m) {
            // An absent element is written as null and keeps its position. The BAR upgrade shows
            // only its type, since its other members are still zero.
            m.SubUpgrades = Vec<std::shared_ptr<ArenaFacilityUpgrade>>(
                {New<ArenaFacilityUpgrade>([](auto& u) { u.Type = Upgrade::BAR; }), nullptr});
            // A zero inside an array is written, unlike a zero member, because dropping it would
            // shift the positions after it.
            m.StartSubUpgrades = Vec<std::uint32_t>({0, 4});
            m.FreeUpgrade = true;
        },
        kNewLevel, R"({"subupgrades":[{"type":1},null],"startsubupgrades":[0,4],"freeupgrade":true})"));
    // The member pointers tell the helper which two members form the pair of key and value. TIFO
    // with 3.0 differs in both from the filled LIGHTS with 120.5, so the two samples can't be
    // mistaken for each other.
    rows.push_back(WithPair<ArenaFacilityLevelBaseValues, Upgrade, double>(
        Row<ArenaFacilityLevelBaseValues, void>(
            "ArenaFacilityLevelBaseValues",
            [](auto& m) {
                m.Type = Upgrade::LIGHTS;
                m.Value = 120.5;
            },
            "{}", R"({"type":6,"value":120.5})"),
        &ArenaFacilityLevelBaseValues::Type, &ArenaFacilityLevelBaseValues::Value, Upgrade::TIFO, 3.0));
    rows.push_back(WithPair<ArenaFacilityTicketPrice, Capacity, double>(
        Row<ArenaFacilityTicketPrice, void>(
            "ArenaFacilityTicketPrice",
            [](auto& m) {
                // Capacity numbers its values apart from Upgrade: SEATS is 1 here, and VIPSEATS is
                // 2 in this enum but 15 in the other.
                m.Type = Capacity::SEATS;
                m.CashPrice = 7.25;
            },
            "{}", R"({"type":1,"cashprice":7.25})"),
        &ArenaFacilityTicketPrice::Type, &ArenaFacilityTicketPrice::CashPrice, Capacity::VIPSEATS, 40.0));
    rows.push_back(WithPair<ArenaFacilityIncomePrice, Revenue, double>(
        Row<ArenaFacilityIncomePrice, void>(
            "ArenaFacilityIncomePrice",
            [](auto& m) {
                // FANS_CORNER is 4, the last key of the five-entry income table.
                m.Type = Revenue::FANS_CORNER;
                m.CashPrice = 0.5;
            },
            "{}", R"({"type":4,"cashprice":0.5})"),
        &ArenaFacilityIncomePrice::Type, &ArenaFacilityIncomePrice::CashPrice, Revenue::BAR, 2.0));
    rows.push_back(Row<ArenaFacilityHappinessValues, void>(
        "ArenaFacilityHappinessValues",
        [](auto& m) {
            // All three numbers sit beside a nested range that the constructor has made, which is
            // why the text of a new instance holds an empty attendancebounds object and nothing
            // else.
            m.MatchCount = 10;
            m.AttendanceBounds->Min = 0.4;
            m.AttendanceBounds->Max = 0.95;
            m.AttendanceRandom = 0.05;
        },
        R"({"attendancebounds":{}})",
        R"({"matchcount":10,"attendancebounds":{"min":0.4,"max":0.95},"attendancerandom":0.05})"));
    rows.push_back(Row<ArenaFacilityValues, void>(
        "ArenaFacilityValues",
        [](auto& m) {
            // The present level brings its own two empty lists into the text although only its
            // flag was set; the absent one stays null.
            m.FacilityLevels = Vec<std::shared_ptr<ArenaFacilityLevels>>(
                {New<ArenaFacilityLevels>([](auto& l) { l.FreeUpgrade = true; }), nullptr});
            // Assigning the array drops the 16 prefilled entries. The single new entry keeps type
            // 0, so only its value is written.
            m.UpgradeBaseValues = Vec<std::shared_ptr<ArenaFacilityLevelBaseValues>>(
                {New<ArenaFacilityLevelBaseValues>([](auto& b) { b.Value = 100; })});
            m.RenameCoinCost = 50;
            // An empty table is not an absent one: it is written as [], so a reader can tell it
            // from a missing key.
            m.TicketCashPrices = Vec<std::shared_ptr<ArenaFacilityTicketPrice>>({});
            m.IncomeCashPrices = Vec<std::shared_ptr<ArenaFacilityIncomePrice>>(
                {nullptr, New<ArenaFacilityIncomePrice>([](auto& p) {
                     p.Type = Revenue::RESTAURANT;
                     p.CashPrice = 1.5;
                 })});
            // Setting one member leaves the rest of the happiness section as constructed, hence
            // the empty attendancebounds in the expected text.
            m.Happiness->MatchCount = 5;
        },
        NewArenaText(),
        R"({"facilitylevels":[{"subupgrades":[],"startsubupgrades":[],"freeupgrade":true},null],)"
        R"("upgradebasevalues":[{"value":100}],"renamecoincost":50,"ticketcashprices":[],)"
        R"("incomecashprices":[null,{"type":2,"cashprice":1.5}],"happiness":{"matchcount":5,"attendancebounds":{}}})"));
    return rows;
}

class ArenaRowTest : public test_kit::messages::MessageRowTest {};

// Runs once for each row, so a failure names the class it belongs to and doesn't hide the other
// rows.
TEST_P(ArenaRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaRowTest, ::testing::ValuesIn(ArenaRows()),
                         [](const auto& info) { return info.param.name; });

TEST(ArenaSectionsTest, RuleForms) {
    // The expected messages are compared as text, so the wording, the class prefix and the member
    // path are all part of what is checked. "Or is null" is fixed wording that also appears when
    // the member is merely too small.
    const std::string hour = "FacilityUpgradeValues: 'this.FinishUpgradeHourCost' is less than minimum of 1, or is null";
    const std::string difference =
        "FacilityUpgradeValues: 'this.FacilityLevelDifferenceMax' is less than minimum of 1, or is null";
    const std::string matches = "ArenaFacilityHappinessValues: 'this.MatchCount' is less than minimum of 1, or is null";
    const std::string random = "ArenaFacilityHappinessValues: 'this.AttendanceRandom' is less than minimum of 0, or is null";
    // Sets just the two members that have a minimum, each at the lowest value that passes. Cases
    // that start from it can then fail only through what they change afterwards.
    auto validUpgrades = [](FacilityUpgradeValues& m) {
        m.FinishUpgradeHourCost = 1;
        m.FacilityLevelDifferenceMax = 1;
    };
    using U = FacilityUpgradeValues;
    using H = ArenaFacilityHappinessValues;
    using A = ArenaFacilityValues;
    // Each case gives a name, a way to build the instance and the failures expected of it; an
    // empty list means the instance must pass.
    const std::vector<RuleCase> cases = {
        {"a new upgrade section", Made<U>([](auto&) {}), {hour, difference}},
        {"both minimums at 1", Made<U>(validUpgrades), {}},
        {"no finish cost range is no failure",
         Made<U>([&](auto& m) {
             // The section is made valid first, so the absent cost range is the only thing left
             // that could fail.
             validUpgrades(m);
             m.FinishUpgradeCostRange = nullptr;
         }),
         {}},
        {"no initial unlocks",
         Made<U>([&](auto& m) {
             // Unlike the cost range, this section is required: setting it to null gives a failure
             // of its own.
             validUpgrades(m);
             m.InitialUnlocks = nullptr;
         }),
         {"FacilityUpgradeValues: 'this.InitialUnlocks' is null"}},

        {"a new happiness section fails on its match count alone", Made<H>([](auto&) {}), {matches}},
        {"attendance random -0.01",
         Made<H>([](auto& m) {
             // The match count has to be raised to 1 as well, or its own failure would join the
             // expected one. A random part of -0.01 lies just under the minimum of 0, and the next
             // case shows that 0 itself passes.
             m.MatchCount = 1;
             m.AttendanceRandom = -0.01;
         }),
         {random}},
        {"attendance random 0", Made<H>([](auto& m) { m.MatchCount = 1; }), {}},
        {"no attendance bounds",
         Made<H>([](auto& m) {
             m.MatchCount = 1;
             m.AttendanceBounds = nullptr;
         }),
         {"ArenaFacilityHappinessValues: 'this.AttendanceBounds' is null"}},

        {"a new arena, through its happiness section", Made<A>([](auto&) {}), {matches}},
        {"no happiness section", Made<A>([](auto& m) { m.Happiness = nullptr; }),
         {"ArenaFacilityValues: 'this.Happiness' is null"}},
        {"absent tables, levels and level entries pass",
         Made<A>([](auto& m) {
             // A new arena fails only through the match count of its happiness section, so that is
             // set to 1 before the tables are removed. What remains shows that null tables and a
             // null level raise nothing.
             m.Happiness->MatchCount = 1;
             m.FacilityLevels = Vec<std::shared_ptr<ArenaFacilityLevels>>({nullptr});
             m.UpgradeBaseValues = nullptr;
             m.TicketCashPrices = nullptr;
             m.IncomeCashPrices = nullptr;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ArenaSectionsTest, WrittenTextsOfAbsentRequiredSections) {
    FacilityUpgradeValues upgrades;
    // An absent section is left out of the default text instead of being written as null. The cost
    // range is still there and still empty.
    upgrades.InitialUnlocks = nullptr;
    EXPECT_EQ(Written(upgrades), R"({"finishupgradecostrange":{}})");
    ArenaFacilityValues arena;
    arena.Happiness = nullptr;
    // Only the missing key is searched for, because the rest of the text holds the prefilled
    // tables that other tests compare in full.
    EXPECT_EQ(Written(arena).find("happiness"), std::string::npos);
    ArenaFacilityHappinessValues happiness;
    happiness.AttendanceBounds = nullptr;
    EXPECT_EQ(Written(happiness), "{}");
    // With the second argument true, nothing is left out: zero members are written as 0 and the
    // absent range as null.
    EXPECT_EQ(Written(happiness, true), R"({"matchcount":0,"attendancebounds":null,"attendancerandom":0})");
}

TEST(ArenaSectionsTest, AssertNoNullRefillsTheKeyedTablesAndLevels) {
    // An explicit null in the JSON overwrites what the constructor had filled in, so every table
    // really is absent before AssertNoNull runs.
    auto arena = common::json::Deserializer::Deserialize<ArenaFacilityValues>(
        R"({"facilitylevels":null,"upgradebasevalues":null,"ticketcashprices":null,"incomecashprices":null,)"
        R"("happiness":null})");
    ASSERT_TRUE(arena);
    arena->AssertNoNull();
    EXPECT_EQ(Written(*arena), NewArenaText());
    ASSERT_EQ(arena->TicketCashPrices->size(), 3u);
    // The order matters because the price lookups use the type's number as the position: STANDS
    // must be at 0, SEATS at 1 and VIPSEATS at 2. The objects are checked directly since the
    // written text leaves out a type of 0.
    const Capacity order[] = {Capacity::STANDS, Capacity::SEATS, Capacity::VIPSEATS};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(arena->TicketCashPrices->at(k)->Type, order[k]);
        EXPECT_EQ(arena->TicketCashPrices->at(k)->CashPrice, 0);
    }

    // A level read without its sub-upgrades is completed, an absent level kept.
    arena = common::json::Deserializer::Deserialize<ArenaFacilityValues>(
        R"({"facilitylevels":[{"subupgrades":null,"freeupgrade":true},null]})");
    ASSERT_TRUE(arena);
    arena->AssertNoNull();
    ASSERT_EQ(arena->FacilityLevels->size(), 2u);
    // The null list is refilled, the list that the JSON didn't mention keeps its constructor
    // value, and the flag that was read survives the repair.
    EXPECT_EQ(Written(*arena->FacilityLevels->at(0)),
              R"({"subupgrades":[],"startsubupgrades":[],"freeupgrade":true})");
    EXPECT_FALSE(arena->FacilityLevels->at(1)) << "an absent level stays absent";
}

TEST(ArenaSectionsTest, AReadTableReplacesThePrefill) {
    // Three entries are left where the constructor had put 16, so reading replaces the table and
    // doesn't merge by key. The entries also stay in document order: type 3 comes first and type 0
    // second.
    auto arena = common::json::Deserializer::Deserialize<ArenaFacilityValues>(
        R"({"upgradebasevalues":[{"type":3,"value":1},{"type":0,"value":2},{"type":15}]})");
    ASSERT_TRUE(arena);
    ASSERT_EQ(arena->UpgradeBaseValues->size(), 3u);
    EXPECT_EQ(arena->UpgradeBaseValues->at(0)->Type, Upgrade::MEGA_STORE);
    EXPECT_EQ(arena->UpgradeBaseValues->at(1)->Value, 2);
    EXPECT_EQ(arena->UpgradeBaseValues->at(2)->Type, Upgrade::VIPSEATS);
    // The repair fills in only what is absent; it neither tops the table up to 16 entries nor
    // sorts it.
    arena->AssertNoNull();
    EXPECT_EQ(arena->UpgradeBaseValues->size(), 3u) << "a present table is left as it is";
    EXPECT_EQ(arena->FacilityLevels->size(), 12u) << "keys that were not read keep their constructor value";
}

}  // namespace
}  // namespace Config

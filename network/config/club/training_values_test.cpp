// The training section: the per-class contract, its level records new and
// repaired, the efficiency element rule and the category descriptions.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/club/training_values.h"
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
using test_kit::messages::Written;

// A macro holding a raw literal, since adjacent literals join at compile time; NewTrainingText can
// then put it between its own pieces without a plus sign. Cost is missing from the text because an
// untouched number is not written, while descriptions and arrays are written even when empty.
#define NEW_CATEGORY R"({"freeslotsdescription":{"key":""},"freeslots":[],"maxslotsdescription":{"key":""},"maxslots":[]})"

// Serves two checks: the text of an untouched section in TrainingRows and the text expected after
// AssertNoNull below.
std::string NewTrainingText() {
    std::string levels;
    for (int i = 0; i < 12; ++i)
        levels += i ? ",{}" : "{}";
    return R"({"facilitylevels":[)" + levels + R"(],"efficiencydescription":{"key":""},"efficiency":[],"team":)" NEW_CATEGORY
           R"(,"academy":)" NEW_CATEGORY R"(,"individual":)" NEW_CATEGORY "}";
}

// Each row holds a class name, a change, the text of an untouched object and the text after the
// change.
std::vector<MessageRow> TrainingRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<TrainingFacilityLevels, void>(
        "TrainingFacilityLevels",
        [](auto& m) {
            // The numbers differ from field to field, so a value written under a neighbour's key,
            // such as 2 under teammaxslots, would change the text.
            m.Efficiency = 1;
            m.TeamFreeSlots = 2;
            m.TeamMaxSlots = 3;
            m.AcademyFreeSlots = 4;
            m.AcademyMaxSlots = 5;
            m.IndividualFreeSlots = 6;
            m.IndividualMaxSlots = 7;
            m.UpgradeCashCost = 8000;
            m.UpgradeTimeMinutes = 60;
        },
        "{}",
        R"({"efficiency":1,"teamfreeslots":2,"teammaxslots":3,"academyfreeslots":4,"academymaxslots":5,)"
        R"("individualfreeslots":6,"individualmaxslots":7,"upgradecashcost":8000,"upgradetimeminutes":60})"));
    rows.push_back(Row<TrainingCategoryValues, void>(
        "TrainingCategoryValues",
        [](auto& m) {
            m.Cost = 25;
            m.FreeSlotsDescription->Key = "training.free";
            m.FreeSlots = Vec<std::uint32_t>({1, 1, 2});
            m.MaxSlotsDescription->Key = "training.max";
            m.MaxSlots = Vec<std::uint32_t>({1, 2, 4});
        },
        NEW_CATEGORY,
        R"({"cost":25,"freeslotsdescription":{"key":"training.free"},"freeslots":[1,1,2],)"
        R"("maxslotsdescription":{"key":"training.max"},"maxslots":[1,2,4]})"));
    rows.push_back(Row<TrainingFacilityValues, void>(
        "TrainingFacilityValues",
        [](auto& m) {
            // Replaces the twelve new records with two entries. The null one is expected as null
            // in its place, so writing must not drop it or fill it in.
            m.FacilityLevels = Vec<std::shared_ptr<TrainingFacilityLevels>>(
                {New<TrainingFacilityLevels>([](auto& l) { l.TeamMaxSlots = 1; }), nullptr});
            m.CycleLengthHours = 24;
            m.HistoryLengthSessions = 10;
            m.EfficiencyDescription->Key = "training.efficiency";
            m.Efficiency = Vec<double>({0.5, 1.25});
            m.Team->Cost = 5;
            m.Academy->Cost = 1;
            m.Individual->MaxSlots = Vec<std::uint32_t>({3});
        },
        NewTrainingText(),
        R"({"facilitylevels":[{"teammaxslots":1},null],"cyclelengthhours":24,"historylengthsessions":10,)"
        R"("efficiencydescription":{"key":"training.efficiency"},"efficiency":[0.5,1.25],)"
        R"("team":{"cost":5,"freeslotsdescription":{"key":""},"freeslots":[],"maxslotsdescription":{"key":""},"maxslots":[]},)"
        R"("academy":{"cost":1,"freeslotsdescription":{"key":""},"freeslots":[],"maxslotsdescription":{"key":""},"maxslots":[]},)"
        R"("individual":{"freeslotsdescription":{"key":""},"freeslots":[],"maxslotsdescription":{"key":""},"maxslots":[3]}})"));
    return rows;
}

// gtest ties parameter sets to a fixture class. A separate empty class keeps these rows out of
// other suites built on MessageRowTest.
class TrainingRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TrainingRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the end of the test's name, so it must be unique among the rows and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Training, TrainingRowTest, ::testing::ValuesIn(TrainingRows()),
                         [](const auto& info) { return info.param.name; });

TEST(TrainingSectionTest, RuleForms) {
    const std::string cycle = "TrainingFacilityValues: 'this.CycleLengthHours' is less than minimum of 1, or is null";
    const std::string history =
        "TrainingFacilityValues: 'this.HistoryLengthSessions' is less than minimum of 1, or is null";
    // The index stands as a literal [i] in the message, so two bad elements give the same text
    // twice: 0.5, -1, -2 expects two copies.
    const std::string efficiency = "TrainingFacilityValues: 'this.Efficiency[i]' is less than minimum of 0, or is null";
    // The prefix is the class that owns the field, with no path to it, so the text is the same
    // whether the category is checked alone or through Academy.
    const std::string freeSlots = "TrainingCategoryValues: 'this.FreeSlotsDescription' is null";
    using T = TrainingFacilityValues;
    // Starts from a section that meets both minimums, then applies the change, so a case lists
    // just the messages its own change causes. The change is captured by copy, as the parameter is
    // gone once with returns.
    auto with = [](std::function<void(T&)> change) {
        return Made<T>([=](T& m) {
            m.CycleLengthHours = 1;
            m.HistoryLengthSessions = 1;
            change(m);
        });
    };
    // An empty list means no message is expected. NaN passes because NaN < 0 is false, and an
    // absent efficiency array passes just as an empty one does.
    const std::vector<RuleCase> cases = {
        {"a new section: the cycle and history minimums", Made<T>([](auto&) {}), {cycle, history}},
        {"both minimums at 1", with([](auto&) {}), {}},
        {"efficiency 0.5, -1, -2", with([](auto& m) { m.Efficiency = Vec<double>({0.5, -1, -2}); }),
         {efficiency, efficiency}},
        {"efficiency 0, 1.5", with([](auto& m) { m.Efficiency = Vec<double>({0, 1.5}); }), {}},
        {"efficiency NaN", with([](auto& m) { m.Efficiency = Vec<double>({std::numeric_limits<double>::quiet_NaN()}); }),
         {}},
        {"efficiency empty", with([](auto& m) { m.Efficiency = Vec<double>({}); }), {}},
        {"efficiency absent", with([](auto& m) { m.Efficiency = nullptr; }), {}},
        {"a category without its free-slot description, through the section",
         with([](auto& m) { m.Academy->FreeSlotsDescription = nullptr; }), {freeSlots}},
        {"a category without its free-slot description",
         Made<TrainingCategoryValues>([](auto& m) { m.FreeSlotsDescription = nullptr; }), {freeSlots}},
        {"no categories, no efficiency description",
         with([](auto& m) {
             // A null category is reported once by the section; nothing is expected from the
             // category's own rule, as there is no object to check.
             m.EfficiencyDescription = nullptr;
             m.Team = nullptr;
             m.Academy = nullptr;
             m.Individual = nullptr;
         }),
         {"TrainingFacilityValues: 'this.EfficiencyDescription' is null", "TrainingFacilityValues: 'this.Team' is null",
          "TrainingFacilityValues: 'this.Academy' is null", "TrainingFacilityValues: 'this.Individual' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TrainingSectionTest, TwelveLevelsNewAndAfterAssertNoNull) {
    const TrainingFacilityValues fresh;
    ASSERT_EQ(fresh.FacilityLevels->size(), 12u);
    for (const auto& level : *fresh.FacilityLevels)
        EXPECT_EQ(Written(*level), "{}");

    // Nulls sit at two depths: whole members, and two members inside academy. What the text leaves
    // out, such as academy's freeslots, keeps its new form, so the result can match a new section
    // in full.
    auto training = common::json::Deserializer::Deserialize<TrainingFacilityValues>(
        R"({"facilitylevels":null,"efficiencydescription":null,"efficiency":null,"team":null,)"
        R"("academy":{"freeslotsdescription":null,"maxslots":null},"individual":null})");
    ASSERT_TRUE(training);
    // Despite its name it is expected to fill what is null, not to fail on it.
    training->AssertNoNull();
    EXPECT_EQ(Written(*training), NewTrainingText());
}

}  // namespace
}  // namespace Config

#undef NEW_CATEGORY

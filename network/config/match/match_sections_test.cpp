// The match-domain sections: skill-up, team skill, match-making, static
// queries, tick rate and the unsigned range.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/match/match.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/match_test_support.h"
#include "network/config/values/curves.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using Enum::Services::Match::MatchOutcome;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Weighted = std::vector<std::shared_ptr<SkillUpWeightedUIntValue>>;

// Two calls never give the same entry, so lists built from them share nothing. The arguments go
// weight first, value second: Weight(1, 2) appears in the JSON below as {"weight":1,"value":2}.
std::shared_ptr<SkillUpWeightedUIntValue> Weight(std::uint32_t weight, std::uint32_t value) {
    auto w = std::make_shared<SkillUpWeightedUIntValue>();
    w->Weight = weight;
    w->Value = value;
    return w;
}

// Each row holds the class name, a function that fills an object, the JSON of an untouched object
// and the JSON of the filled one. The JSON is spelled out by hand, so a change to a member's name,
// order or default has to be followed here as well.
std::vector<MessageRow> MatchSectionsRows() {
    std::vector<MessageRow> rows;
    // The untouched text is {} because zero numbers are left out when written. WithPair adds two
    // member pointers and a value for each, and the two values differ so that a mix-up of Weight
    // and Value can show.
    rows.push_back(WithPair<SkillUpWeightedUIntValue, std::uint32_t, std::uint32_t>(
        Row<SkillUpWeightedUIntValue, void>(
            "SkillUpWeightedUIntValue",
            [](auto& m) {
                m.Weight = 10;
                m.Value = 3;
            },
            "{}", R"({"weight":10,"value":3})"),
        &SkillUpWeightedUIntValue::Weight, &SkillUpWeightedUIntValue::Value, 1u, 2u));
    // The chances start with three entries, so index 2 can be changed without building the list.
    // Outcome 2 is already set there, which gives {"outcome":2,"chance":0.5}, while entry 0 stays
    // {} because its outcome is zero.
    rows.push_back(Row<SkillUpValues, void>(
        "SkillUpValues",
        [](auto& m) {
            (*m.SkillUpChances)[2]->Chance = 0.5;
            m.SkillUpMultiplier->IntervalMinutes = 60;
            m.MinMatchRating = 6.5;
            // A null entry is written as null and keeps its place in the list, unlike an entry
            // with default values, which is written as {}. This list and SkillIncrease below cover
            // the two forms.
            m.PlayersToSelect =
                Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(Weighted{Weight(1, 2), nullptr});
            m.SkillsToSelect =
                Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(Weighted{Weight(3, 1)});
            m.SkillIncrease = Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(
                Weighted{std::make_shared<SkillUpWeightedUIntValue>()});
        },
        DEFAULT_SKILL_UP,
        R"({"skillupchances":[{},{"outcome":1},{"outcome":2,"chance":0.5}],"skillupmultiplier":{"intervalminutes":60},)"
        R"("minmatchrating":6.5,"playerstoselect":[{"weight":1,"value":2},null],"skillstoselect":[{"weight":3,"value":1}],)"
        R"("skillincrease":[{}]})"));
    // Two of the three curves are changed and the middle one is left alone, so its text must still
    // be DEFAULT_CURVE. A changed curve keeps its empty segments list in the text: StartY = 1
    // gives {"starty":1,"segments":[]}.
    rows.push_back(Row<TeamSkillModifiers, void>(
        "TeamSkillModifiers",
        [](auto& m) {
            m.SkillModifierFromTrainingSessions->StartY = 1;
            m.SkillModifierFromInactiveDays->StartX = 2;
            m.RecentMatchResultsCount = 5;
            m.BotSkillModifier = -0.25;
        },
        DEFAULT_TEAM_SKILL,
        R"({"skillmodifierfromtrainingsessions":{"starty":1,"segments":[]},"skillmodifierfromrecentmatchresults":)" DEFAULT_CURVE
        R"(,"skillmodifierfrominactivedays":{"startx":2,"segments":[]},"recentmatchresultscount":5,"botskillmodifier":-0.25})"));
    rows.push_back(Row<TeamMatchMakingSkillValues, void>(
        "TeamMatchMakingSkillValues", [](auto& m) { m.BestPlayerCount = 11; }, "{}",
        R"({"bestplayercount":11})"));
    rows.push_back(Row<StaticQueryValues, void>(
        "StaticQueryValues", [](auto& m) { m.SatisfactoryMatchAmount = 20; }, "{}",
        R"({"satisfactorymatchamount":20})"));
    rows.push_back(WithPair<TickrateValues, double, std::int32_t>(
        Row<TickrateValues, void>(
            "TickrateValues",
            [](auto& m) {
                m.SimulatorManagerTickrate = 30;
                // This value breaks the minimum of 1 that the rules test below checks, yet it is
                // expected in the JSON as -3. Writing and validation are separate, and a negative
                // number must keep its sign.
                m.TicksUntilPositionUpdate = -3;
            },
            "{}", R"({"simulatormanagertickrate":30,"ticksuntilpositionupdate":-3})"),
        &TickrateValues::SimulatorManagerTickrate, &TickrateValues::TicksUntilPositionUpdate, 60.5,
        4));
    rows.push_back(WithPair<Shared::RangeUInt, std::uint32_t, std::uint32_t>(
        Row<Shared::RangeUInt, void>(
            "RangeUInt",
            [](auto& m) {
                // Min is above Max on purpose: the two ends are written as they stand, without
                // being swapped. The pair below uses 4294967295, the largest 32-bit unsigned
                // value, which would turn negative if it passed through a signed 32-bit type.
                m.Min = 5;
                m.Max = 2;
            },
            "{}", R"({"min":5,"max":2})"),
        &Shared::RangeUInt::Min, &Shared::RangeUInt::Max, 1u, 4294967295u));
    return rows;
}

// GoogleTest takes the suite name from the fixture class, so these rows need a class of their own
// to be listed and filtered apart from other suites built on the same base.
class MatchSectionsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(MatchSectionsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name, as in
// MatchSections/MatchSectionsRowTest.FollowsTheContract/RangeUInt. GoogleTest requires these names
// to be unique and free of spaces and punctuation, so two rows cannot share a name.
INSTANTIATE_TEST_SUITE_P(MatchSections, MatchSectionsRowTest, ::testing::ValuesIn(MatchSectionsRows()),
                         [](const auto& info) { return info.param.name; });

TEST(MatchSectionsRulesTest, RulesReportTheirTexts) {
    const std::string minRating =
        "SkillUpValues: 'this.MinMatchRating' is less than minimum of 0, or is null";
    const std::string ticks =
        "TickrateValues: 'this.TicksUntilPositionUpdate' is less than minimum of 1, or is null";
    const auto rating = [](double v) {
        return Made<SkillUpValues>([=](auto& m) { m.MinMatchRating = v; });
    };
    const auto tickCount = [](std::int32_t v) {
        return Made<TickrateValues>([=](auto& m) { m.TicksUntilPositionUpdate = v; });
    };
    // Each case has a label, an object and the texts its validation must report, in order. An
    // empty list of texts means the object passes.
    const std::vector<RuleCase> cases = {
        {"default skill-up", Made<SkillUpValues>([](auto&) {}), {}},
        {"chances absent", Made<SkillUpValues>([](auto& m) { m.SkillUpChances = nullptr; }), {}},
        {"chances empty", Made<SkillUpValues>([](auto& m) { m.SkillUpChances->clear(); }), {}},
        {"lists absent, in table order",
         Made<SkillUpValues>([](auto& m) {
             // The chances are left in place because their absence is accepted, as the case above
             // shows. The other four members are required, and one missing member does not stop
             // the checks on the next.
             m.SkillUpMultiplier = nullptr;
             m.PlayersToSelect = nullptr;
             m.SkillsToSelect = nullptr;
             m.SkillIncrease = nullptr;
         }),
         {"SkillUpValues: 'this.SkillUpMultiplier' is null",
          "SkillUpValues: 'this.PlayersToSelect' is null",
          "SkillUpValues: 'this.SkillsToSelect' is null",
          "SkillUpValues: 'this.SkillIncrease' is null"}},
        {"an absent element of each list",
         Made<SkillUpValues>([](auto& m) {
             (*m.SkillUpChances)[1] = nullptr;
             // An absent list of chances passes, but an absent entry inside a present list does
             // not. The texts carry a literal [i] instead of the index, so the two null entries of
             // SkillIncrease give the same text twice.
             m.PlayersToSelect = Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(Weighted{nullptr});
             m.SkillsToSelect =
                 Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(Weighted{Weight(1, 1), nullptr});
             m.SkillIncrease =
                 Vec<std::shared_ptr<SkillUpWeightedUIntValue>>(Weighted{nullptr, nullptr});
         }),
         {"SkillUpValues: 'this.SkillUpChances[i]' is null",
          "SkillUpValues: 'this.PlayersToSelect[i]' is null",
          "SkillUpValues: 'this.SkillsToSelect[i]' is null",
          "SkillUpValues: 'this.SkillIncrease[i]' is null",
          "SkillUpValues: 'this.SkillIncrease[i]' is null"}},
        {"a chance out of range, by the chance's own rule",
         Made<SkillUpValues>([](auto& m) { (*m.SkillUpChances)[0]->Chance = 1.5; }),
         {"OutcomeChance: 'this.Chance' is outside range of 0 to 1, or is null"}},
        {"rating 0", rating(0), {}},
        {"rating -0.5", rating(-0.5), {minRating}},
        {"rating not a number", rating(std::numeric_limits<double>::quiet_NaN()), {}},
        {"ticks 1", tickCount(1), {}},
        {"ticks 0", tickCount(0), {ticks}},
        {"ticks -3", tickCount(-3), {ticks}},
        {"tick rate without rule",
         Made<TickrateValues>([](auto& m) {
             // The ticks are set to 2 so that their own minimum of 1 cannot add a text. What
             // remains shows that a negative tick rate is accepted.
             m.SimulatorManagerTickrate = -1;
             m.TicksUntilPositionUpdate = 2;
         }),
         {}},
        {"a reversed unsigned range",
         Made<Shared::RangeUInt>([](auto& m) {
             m.Min = 5;
             m.Max = 2;
         }),
         {}},
        {"curves absent, in table order",
         Made<TeamSkillModifiers>([](auto& m) {
             m.SkillModifierFromTrainingSessions = nullptr;
             m.SkillModifierFromRecentMatchResults = nullptr;
             m.SkillModifierFromInactiveDays = nullptr;
         }),
         {"TeamSkillModifiers: 'this.SkillModifierFromTrainingSessions' is null",
          "TeamSkillModifiers: 'this.SkillModifierFromRecentMatchResults' is null",
          "TeamSkillModifiers: 'this.SkillModifierFromInactiveDays' is null"}},
        {"a curve's own rule",
         Made<TeamSkillModifiers>([](auto& m) {
             // The text names ConfigSegmentedLinear and not TeamSkillModifiers, which shows that
             // validation goes down into a present curve and reports the problem under the inner
             // class's name.
             m.SkillModifierFromRecentMatchResults->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// The repaired chances get outcomes 0, 1 and 2 just as the constructor's do, so the repaired
// object is written exactly like a new one. The arrays of MatchFinishValues behave differently:
// their repaired entries all get key zero.
TEST(SkillUpTest, AssertNoNullRefillsTheChancesWithTheirOutcomes) {
    SkillUpValues m;
    m.SkillUpChances = nullptr;
    m.SkillUpMultiplier = nullptr;
    m.PlayersToSelect = nullptr;
    m.SkillsToSelect = nullptr;
    m.SkillIncrease = nullptr;
    m.AssertNoNull();
    // These two checks are ASSERT so that the test stops before a null list is dereferenced or a
    // short one is indexed.
    ASSERT_TRUE(m.SkillUpChances);
    ASSERT_EQ(m.SkillUpChances->size(), 3u);
    EXPECT_EQ((*m.SkillUpChances)[0]->Outcome, MatchOutcome::WIN);
    EXPECT_EQ((*m.SkillUpChances)[1]->Outcome, MatchOutcome::LOSS);
    EXPECT_EQ((*m.SkillUpChances)[2]->Outcome, MatchOutcome::TIE);
    EXPECT_TRUE(m.SkillUpMultiplier && m.PlayersToSelect && m.SkillsToSelect && m.SkillIncrease);
    EXPECT_EQ(Serializer::Serialize(m), DEFAULT_SKILL_UP);

    // Repair acts on the missing list, not on the content of a present one: a list of one null
    // entry is neither grown to three nor given a new entry.
    SkillUpValues present;
    present.SkillUpChances = Vec<std::shared_ptr<OutcomeChance>>({nullptr});
    present.AssertNoNull();
    ASSERT_EQ(present.SkillUpChances->size(), 1u) << "a present list is kept";
    EXPECT_FALSE((*present.SkillUpChances)[0]);
}

// Reading does not merge entries by outcome. The JSON has two entries with outcome 2, and both
// survive in order, giving a size of 2 where the default has 3. The chances 0.25 and 1 are exact
// in binary, so comparing for equality is sound.
TEST(SkillUpTest, ReadChancesReplaceTheDefaultWhole) {
    EXPECT_EQ(Serializer::Serialize(SkillUpValues()), DEFAULT_SKILL_UP);
    const auto m = Deserializer::Deserialize<SkillUpValues>(
        R"({"skillupchances":[{"outcome":2,"chance":0.25},{"outcome":2,"chance":1}]})");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->SkillUpChances->size(), 2u);
    EXPECT_EQ((*m->SkillUpChances)[0]->Outcome, MatchOutcome::TIE);
    EXPECT_EQ((*m->SkillUpChances)[0]->Chance, 0.25);
    EXPECT_EQ((*m->SkillUpChances)[1]->Chance, 1);
}

}  // namespace
}  // namespace Config

// The skill sections: the per-class contract, the pre-filled skill weights,
// the texts of a default section in order, the bounds and the colour length.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/config_test_values.h"
#include "network/config/player/skills.h"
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
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
// Shortens the type argument of the WithPair row for SkillWeights below, where the second member
// of the pair is an array and not a plain value.
template <class E>
using Array = common::reflection::Array<E>;
namespace P = Enum::Services::Player;

// The lambda captures both arguments by reference, so the helper relies on New running the change
// before it returns. The result is a fresh object on each call, so two entries never share a
// weight.
std::shared_ptr<SkillWeight> Weight(P::SkillType skill, std::int32_t weight) {
    return New<SkillWeight>([&](auto& m) {
        m.Skill = skill;
        m.Weight = weight;
    });
}

// Builds one row per message class: the class name, a change to a default object, the JSON of the
// untouched default and the JSON after the change. Numbers and enums that are zero are left out of
// an object, while strings, nested objects and arrays are written even when empty. A new field in
// one of these classes therefore needs its default text checked as well as its changed one.
std::vector<MessageRow> SkillsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<Shared::RangeFloat, double, double>(
        Row<Shared::RangeFloat, void>(
            "RangeFloat",
            [](auto& m) {
                // Min lies above Max on purpose of showing that the pair is stored and written as
                // given; nothing swaps or clamps it. The whole number -1 is written without a
                // decimal part although the field is a double.
                m.Min = 99.5;
                m.Max = -1;
            },
            "{}", R"({"min":99.5,"max":-1})"),
        &Shared::RangeFloat::Min, &Shared::RangeFloat::Max, 1.0, 100.0));
    rows.push_back(WithPair<SkillWeight, P::SkillType, std::int32_t>(
        Row<SkillWeight, void>(
            "SkillWeight", [](auto& m) {
                // Enums are written as their number, so HEADING appears as 19 and not as a name.
                m.Skill = P::SkillType::HEADING;
                m.Weight = 7;
            }, "{}",
            R"({"skill":19,"weight":7})"),
        &SkillWeight::Skill, &SkillWeight::Weight, P::SkillType::SPEED, 1));
    rows.push_back(WithPair<SkillWeights, P::PlayingPosition, Array<std::shared_ptr<SkillWeight>>>(
        Row<SkillWeights, void>(
            "SkillWeights",
            [](auto& m) {
                // The STAMINA entry is written as {"weight":3} because STAMINA is 0 and a zero
                // field is left out. The null entry keeps its place in the array as null, so the
                // positions of later entries would not shift.
                m.Position = P::PlayingPosition::GOALKEEPER;
                m.Weights = Vec<std::shared_ptr<SkillWeight>>({Weight(P::SkillType::STAMINA, 3), nullptr});
            },
            R"({"weights":[]})", R"({"position":10,"weights":[{"weight":3},null]})"),
        &SkillWeights::Position, &SkillWeights::Weights, P::PlayingPosition::DEFAULT,
        Array<std::shared_ptr<SkillWeight>>()));
    rows.push_back(Row<GeneratingSkillValues, void>(
        "GeneratingSkillValues",
        [](auto& m) {
            // SkillRange is followed without a check, which works because a default object already
            // holds one; the default text "skillrange":{} shows the same. Setting Max alone leaves
            // Min at zero and so out of the text.
            m.SkillRange->Max = 100;
            m.ResistancePowerBase = 1.5;
            m.ResistanceMax = 0.9;
            m.PickRatePowerExponent = 2;
        },
        R"({"skillrange":{}})",
        R"({"skillrange":{"max":100},"resistancepowerbase":1.5,"resistancemax":0.9,"pickratepowerexponent":2})"));
    rows.push_back(Row<SkillsetValues, void>(
        "SkillsetValues", [](auto& m) { m.SkillPointsIncrementSize->Min = 0.1; }, R"({"skillpointsincrementsize":{}})",
        R"({"skillpointsincrementsize":{"min":0.1}})"));
    rows.push_back(Row<SkillDevelopmentValues, void>(
        "SkillDevelopmentValues",
        [](auto& m) {
            // The expected text lists the keys in one fixed order, so moving a field in the class
            // would break this row even with equal values. The negative exponent multiplier is
            // written unchanged.
            m.MinDevelopment = 0.01;
            m.ResistFromCurMult = 1;
            m.ResistFromCurExp = 2;
            m.ResistReductionEnd = 80;
            m.ResistReductionPerLevel = 0.5;
            m.ResistFromDistBase = 1.2;
            m.ResistFromDistExpMult = -3;
        },
        "{}",
        R"({"mindevelopment":0.01,"resistfromcurmult":1,"resistfromcurexp":2,"resistreductionend":80,)"
        R"("resistreductionperlevel":0.5,"resistfromdistbase":1.2,"resistfromdistexpmult":-3})"));
    rows.push_back(WithPair<AnalysisStep, std::uint32_t, std::uint32_t>(
        Row<AnalysisStep, void>(
            "AnalysisStep",
            [](auto& m) {
                m.DurationMinutes = 60;
                m.SkillsAnalyzed = 4;
            },
            "{}", R"({"durationminutes":60,"skillsanalyzed":4})"),
        &AnalysisStep::DurationMinutes, &AnalysisStep::SkillsAnalyzed, 1u, 2u));
    rows.push_back(Row<AnalysisValues, void>(
        "AnalysisValues",
        [](auto& m) {
            // Only the duration of the step is set, so its zero SkillsAnalyzed is missing from the
            // text. Steps and SpecialAbilitySlotChances are replaced as whole arrays, and the null
            // curve is written as null.
            m.Steps = Vec<std::shared_ptr<AnalysisStep>>({New<AnalysisStep>([](auto& s) { s.DurationMinutes = 30; })});
            m.SpecialAbilitySlotChances = Vec<std::shared_ptr<ConfigSegmentedLinear>>({nullptr});
            m.FinishAnalysisHourCost = 5;
            m.FinishAnalysisCostRange->Max = 9;
        },
        R"({"steps":[],"specialabilityslotchances":[],"finishanalysiscostrange":{}})",
        R"({"steps":[{"durationminutes":30}],"specialabilityslotchances":[null],"finishanalysishourcost":5,)"
        R"("finishanalysiscostrange":{"max":9}})"));
    rows.push_back(Row<SkillTierValues, void>(
        "SkillTierValues",
        [](auto& m) {
            // The two gradient colours stay empty and are still written as "", whereas Rotation
            // appears only once it is no longer zero.
            m.SkillThreshold = 80;
            m.ProfileBackgroundColor->Rotation = 45;
            m.ProfileBorderColor = "C0C0C0";
        },
        R"({"profilebackgroundcolor":{"colorstart":"","colorend":""},"profilebordercolor":""})",
        R"({"skillthreshold":80,"profilebackgroundcolor":{"colorstart":"","colorend":"","rotation":45},)"
        R"("profilebordercolor":"C0C0C0"})"));
    // The first entry is written by hand because its position is 0 and so has no "position" key.
    // The string is left without its closing bracket, which the expected text below supplies.
    std::string weights = "[{\"weights\":[]}";
    // Adds positions 1 to 10, so together with the entry above the default text holds eleven
    // positions, each with an empty weight list. A new position in the pre-filled table means
    // raising this bound.
    for (int i = 1; i < 11; ++i) weights += ",{\"position\":" + std::to_string(i) + ",\"weights\":[]}";
    rows.push_back(Row<SkillValues, void>(
        "SkillValues",
        [](auto& m) {
            m.RelevantSkillWeightThreshold = 3;
            // Assigning a new array drops the eleven pre-filled entries, so the text shows just
            // one entry and a null. That entry keeps position 0, which is why its JSON holds
            // "weights" alone, with SPEED as 1.
            m.SkillWeights = Vec<std::shared_ptr<SkillWeights>>(
                {New<SkillWeights>([](auto& w) { w.Weights = Vec<std::shared_ptr<SkillWeight>>({Weight(P::SkillType::SPEED, 2)}); }),
                 nullptr});
            m.Analysis->FinishAnalysisHourCost = 2;
            m.SkillTiers = Vec<std::shared_ptr<SkillTierValues>>({nullptr});
        },
        R"({"skillweights":)" + weights +
            R"(],"generatingskill":{"skillrange":{}},"skillset":{"skillpointsincrementsize":{}},"development":{},)"
            R"("analysis":{"steps":[],"specialabilityslotchances":[],"finishanalysiscostrange":{}},"skilltiers":[]})",
        R"({"relevantskillweightthreshold":3,"skillweights":[{"weights":[{"skill":1,"weight":2}]},null],)"
        R"("generatingskill":{"skillrange":{}},"skillset":{"skillpointsincrementsize":{}},"development":{},)"
        R"("analysis":{"steps":[],"specialabilityslotchances":[],"finishanalysishourcost":2,)"
        R"("finishanalysiscostrange":{}},"skilltiers":[null]})"));
    return rows;
}

// The empty subclass gives this suite a name of its own, so its rows are instantiated apart from
// those of other suites built on MessageRowTest.
class SkillsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SkillsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row name becomes the last part of the test name, as in
// Skills/SkillsRowTest.FollowsTheContract/RangeFloat. GoogleTest demands unique names made of
// letters, digits and underscores, so a row name must keep to that.
INSTANTIATE_TEST_SUITE_P(Skills, SkillsRowTest, ::testing::ValuesIn(SkillsRows()),
                         [](const auto& info) { return info.param.name; });

// For an array the minimum is a count of entries, not a value. The texts are compared whole, and
// null shares its text with a value that is too small.
const std::string kWeights = "SkillWeights: 'this.Weights' is less than minimum of 1, or is null";
const std::string kEnd = "SkillDevelopmentValues: 'this.ResistReductionEnd' is outside range of 1 to 99, or is null";
const std::string kBase = "SkillDevelopmentValues: 'this.ResistFromDistBase' is less than minimum of 1, or is null";
const std::string kSteps = "AnalysisValues: 'this.Steps' is less than minimum of 1, or is null";
const std::string kHourCost = "AnalysisValues: 'this.FinishAnalysisHourCost' is less than minimum of 1, or is null";
// A range of 6 to 6 means an exact length, so shorter and longer colours give this same text.
const std::string kBorder = "SkillTierValues: 'this.ProfileBorderColor' is outside range of 6 to 6, or is null";

// Each of the eleven pre-filled positions has an empty weight list and reports kWeights once.
// Development then adds two texts and analysis two more, which makes 11 + 4 = 15. Tiers add
// nothing because their array starts empty, so kBorder is absent here.
TEST(SkillSectionsTest, ADefaultSectionReportsFifteenTextsInOrder) {
    std::vector<std::string> expected(11, kWeights);
    expected.insert(expected.end(), {kEnd, kBase, kSteps, kHourCost});
    bool ok = true;
    EXPECT_EQ(ValidationTexts(SkillValues(), &ok), expected);
    EXPECT_FALSE(ok);
}

TEST(SkillSectionsTest, TheSkillWeightsTable) {
    const SkillValues fresh;
    // The size is asserted first so that a shorter table stops the test here instead of making
    // at() throw in the loop.
    ASSERT_EQ(fresh.SkillWeights->size(), 11u);
    for (int i = 0; i < 11; ++i) {
        // In a fresh object the position number equals the index, from 0 for DEFAULT to 10 for
        // GOALKEEPER.
        EXPECT_EQ(static_cast<int>(fresh.SkillWeights->at(i)->Position), i);
        EXPECT_TRUE(fresh.SkillWeights->at(i)->Weights->empty());
    }

    SkillValues repaired;
    repaired.SkillWeights = nullptr;
    // Repairing a null table restores its length of eleven but not its numbering: each entry comes
    // back with position DEFAULT. A repaired section is thus not equal to a fresh one.
    repaired.AssertNoNull();
    ASSERT_EQ(repaired.SkillWeights->size(), 11u);
    for (const auto& w : *repaired.SkillWeights) {
        EXPECT_EQ(w->Position, P::PlayingPosition::DEFAULT);
        ASSERT_TRUE(w->Weights);
        EXPECT_TRUE(w->Weights->empty());
    }

    // Entries that are read replace the pre-filled ones and are not added to them, so two entries
    // in the JSON give a size of 2, not 13. Their order follows the JSON, with position 10 before
    // position 1.
    const auto read = common::json::Deserializer::Deserialize<SkillValues>(
        R"({"skillweights":[{"position":10,"weights":[{"skill":3,"weight":1}]},{"position":1}]})");
    ASSERT_EQ(read->SkillWeights->size(), 2u);
    EXPECT_EQ(read->SkillWeights->at(0)->Position, P::PlayingPosition::GOALKEEPER);
    EXPECT_EQ(read->SkillWeights->at(1)->Position, P::PlayingPosition::CENTER_FORWARD);
}

// Each case has a label, a message to validate and the exact texts expected in order; an empty
// list means the message passes. Since the texts of a whole section come out together, a case must
// first satisfy or remove the parts it does not test.
TEST(SkillSectionsTest, RuleForms) {
    // The bounds are inclusive: 1 and 99 pass for the end while 0.5 and 99.5 fail, and a base of
    // 0.999 falls below its minimum of 1. NaN passes both rules. The inner lambda copies the
    // numbers, so it does not depend on this call's parameters.
    auto development = [](double end, double base) {
        return Made<SkillDevelopmentValues>([=](auto& m) {
            m.ResistReductionEnd = end;
            m.ResistFromDistBase = base;
        });
    };
    // Length is counted in UTF-16 units, not bytes or visible characters. Six accented letters
    // take twelve bytes but six units, and three emoji take two units each, so both pass. The kind
    // of character is not checked, and an absent colour reports the same text as a wrong length.
    auto tier = [](Text border) {
        return Made<SkillTierValues>([border](auto& m) { m.ProfileBorderColor = border; });
    };
    // Used for the list -1, 1 and null, which gives a single text: the -1 fails, the 1 passes and
    // the null entry is passed over. The list has entries, so kWeights does not appear.
    auto weights = [](std::vector<std::shared_ptr<SkillWeight>> w) {
        return Made<SkillWeights>([w](auto& m) { m.Weights = Vec(w); });
    };
    const std::vector<RuleCase> cases = {
        {"a skill weight of 1", Made<SkillWeight>([](auto& m) { m.Weight = 1; }), {}},
        {"a skill weight of 0", Made<SkillWeight>([](auto&) {}),
         {"SkillWeight: 'this.Weight' is less than minimum of 1, or is null"}},
        {"weights -1 and 1, through the position entry",
         weights({Weight(P::SkillType::STAMINA, -1), Weight(P::SkillType::SPEED, 1), nullptr}),
         {"SkillWeight: 'this.Weight' is less than minimum of 1, or is null"}},
        {"no weights", Made<SkillWeights>([](auto& m) { m.Weights = nullptr; }), {kWeights}},
        {"an absent skill-weight entry", Made<SkillValues>([](auto& m) {
             // Both null entries give the same text, because the message holds a literal [i] and
             // not the index.
             m.SkillWeights = Vec<std::shared_ptr<SkillWeights>>({nullptr, nullptr});
             // This line and the next two satisfy the development and analysis rules, so the
             // expected list holds nothing but the two null entries.
             m.Development->ResistReductionEnd = m.Development->ResistFromDistBase = 1;
             // A default step is enough to meet the minimum count, and its zero duration and zero
             // skill count report nothing. The push relies on Steps starting as an empty array,
             // not as null.
             m.Analysis->Steps->push_back(std::make_shared<AnalysisStep>());
             m.Analysis->FinishAnalysisHourCost = 1;
         }),
         {"SkillValues: 'this.SkillWeights[i]' is null", "SkillValues: 'this.SkillWeights[i]' is null"}},
        {"no skill weights at all", Made<SkillValues>([](auto& m) {
             // A null SkillWeights array reports nothing, unlike a null entry inside one. Null
             // development and analysis each report themselves once, in place of the texts of
             // their own fields.
             m.SkillWeights = nullptr;
             m.Development = nullptr;
             m.Analysis = nullptr;
         }),
         {"SkillValues: 'this.Development' is null", "SkillValues: 'this.Analysis' is null"}},
        {"no skill tiers and no generation values", Made<SkillValues>([](auto& m) {
             // The five expected texts follow a fixed order from GeneratingSkill to SkillTiers.
             // Here a null SkillTiers array is reported, though a null SkillWeights array is not.
             m.SkillWeights = nullptr;
             m.GeneratingSkill = nullptr;
             m.Skillset = nullptr;
             m.Development = nullptr;
             m.Analysis = nullptr;
             m.SkillTiers = nullptr;
         }),
         {"SkillValues: 'this.GeneratingSkill' is null", "SkillValues: 'this.Skillset' is null",
          "SkillValues: 'this.Development' is null", "SkillValues: 'this.Analysis' is null",
          "SkillValues: 'this.SkillTiers' is null"}},
        {"an absent skill tier", Made<SkillValues>([](auto& m) {
             m.SkillWeights = nullptr;
             m.Development = nullptr;
             m.Analysis = nullptr;
             // A null tier inside the array is passed over, which is the reverse of how null
             // entries in SkillWeights are treated.
             m.SkillTiers = Vec<std::shared_ptr<SkillTierValues>>({nullptr});
         }),
         {"SkillValues: 'this.Development' is null", "SkillValues: 'this.Analysis' is null"}},

        {"development at 1 and 1", development(1, 1), {}},
        {"development at 99 and 1", development(99, 1), {}},
        {"development at 0.5 and 0.999", development(0.5, 0.999), {kEnd, kBase}},
        {"development at 99.5", development(99.5, 1), {kEnd}},
        {"development of NaN", development(kNaN, kNaN), {}},
        {"the other development minimums", Made<SkillDevelopmentValues>([](auto& m) {
             // Both fields are set to their lowest permitted value, so kEnd and kBase stay out and
             // the four minimums of 0 show up alone.
             m.ResistReductionEnd = m.ResistFromDistBase = 1;
             m.MinDevelopment = m.ResistFromCurMult = m.ResistFromCurExp = m.ResistReductionPerLevel = -0.5;
         }),
         {"SkillDevelopmentValues: 'this.MinDevelopment' is less than minimum of 0, or is null",
          "SkillDevelopmentValues: 'this.ResistFromCurMult' is less than minimum of 0, or is null",
          "SkillDevelopmentValues: 'this.ResistFromCurExp' is less than minimum of 0, or is null",
          "SkillDevelopmentValues: 'this.ResistReductionPerLevel' is less than minimum of 0, or is null"}},
        {"resistance max 1.01 and no skill range", Made<GeneratingSkillValues>([](auto& m) {
             // 1.01 lies just past the upper bound of 1. The missing range is reported first, so
             // the order of texts does not follow the order of these assignments.
             m.ResistanceMax = 1.01;
             m.SkillRange = nullptr;
         }),
         {"GeneratingSkillValues: 'this.SkillRange' is null",
          "GeneratingSkillValues: 'this.ResistanceMax' is outside range of 0 to 1, or is null"}},
        {"no skill-point step", Made<SkillsetValues>([](auto& m) { m.SkillPointsIncrementSize = nullptr; }),
         {"SkillsetValues: 'this.SkillPointsIncrementSize' is null"}},
        {"a reversed range", Made<Shared::RangeFloat>([](auto& m) {
             // Min and Max are not compared with each other, so 2 to 1 passes.
             m.Min = 2;
             m.Max = 1;
         }), {}},

        {"a default analysis", Made<AnalysisValues>([](auto&) {}), {kSteps, kHourCost}},
        {"no steps, no cost range", Made<AnalysisValues>([](auto& m) {
             // Null steps report the same text as an empty array. The null cost range reports
             // nothing, unlike the null SkillRange in the generation values.
             m.Steps = nullptr;
             m.FinishAnalysisHourCost = 1;
             m.FinishAnalysisCostRange = nullptr;
         }),
         {kSteps}},
        {"one step and a slot chance with an absent segment", Made<AnalysisValues>([](auto& m) {
             // A null step still counts towards the minimum of one, so kSteps is not expected.
             m.Steps = Vec<std::shared_ptr<AnalysisStep>>({nullptr});
             m.FinishAnalysisHourCost = 1;
             m.SpecialAbilitySlotChances = Vec<std::shared_ptr<ConfigSegmentedLinear>>(
                 {nullptr, New<ConfigSegmentedLinear>([](auto& c) {
                      // The null curve before this one is passed over, but validation does go into
                      // a present curve, and there a null segment is reported under the curve's
                      // own class name.
                      c.Segments = Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
                  })});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},

        {"a default tier: the empty colour", Made<SkillTierValues>([](auto&) {}), {kBorder}},
        {"six characters", tier("123456"), {}},
        {"six characters of any kind", tier("zz zz!"), {}},
        {"six accented letters (twelve bytes)", tier("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x84\xc3\x96\xc3\x9c"), {}},
        {"three emoji (six UTF-16 units)", tier("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"), {}},
        {"five characters", tier("12345"), {kBorder}},
        {"seven characters", tier("1234567"), {kBorder}},
        {"an absent colour", tier(std::nullopt), {kBorder}},
        {"a tier below 0 without its gradient", Made<SkillTierValues>([](auto& m) {
             // The border is given six characters so that kBorder stays out of the expected list.
             m.SkillThreshold = -1;
             m.ProfileBackgroundColor = nullptr;
             m.ProfileBorderColor = "FFFFFF";
         }),
         {"SkillTierValues: 'this.SkillThreshold' is less than minimum of 0, or is null",
          "SkillTierValues: 'this.ProfileBackgroundColor' is null"}},
        {"a gradient turned too far", Made<SkillTierValues>([](auto& m) {
             // 361 is one past the inclusive limit of 360. The text names ColorGradientRotated,
             // which shows that the tier passes validation on to its gradient.
             m.ProfileBackgroundColor->Rotation = 361;
             m.ProfileBorderColor = "FFFFFF";
         }),
         {"ColorGradientRotated: 'this.Rotation' is outside range of 0 to 360, or is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Tells null from empty when writing: the null gradient loses its key altogether, while the empty
// colour keeps its key with "". SkillThreshold is zero and so is missing too.
TEST(SkillSectionsTest, TheEmptyBorderColourIsWritten) {
    SkillTierValues tier;
    tier.ProfileBackgroundColor = nullptr;
    EXPECT_EQ(Written(tier), R"({"profilebordercolor":""})");
}

}  // namespace
}  // namespace Config

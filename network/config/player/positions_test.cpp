// The position and attribute sections: the per-class contract, the
// pre-filled comfort thresholds and the rule forms.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/config_test_values.h"
#include "network/config/player/positions.h"
#include "network/config/values/curves.h"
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
namespace P = Enum::Services::Player;

// Holds the JSON of an unfilled category without its outer braces. That lets the rows below close
// it at once for a plain category or add "heightmodifier" inside the same object for the weight
// variant.
#define CATEGORY R"("startvaluerange":{},"finalvaluerange":{},"skillmodifiers":[])"

// A row gives the class name, a function that fills an object, the JSON expected from an untouched
// object and the JSON expected after filling. In these strings numbers and enums equal to zero are
// left out, while sub-objects and lists appear even when empty.
std::vector<MessageRow> PositionsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<ComfortLevelThreshold, void>(
        "ComfortLevelThreshold",
        [](auto& m) {
            m.Level = P::ComfortLevel::BAD;
            // Negative on purpose: the expected JSON keeps the sign, so the limit must stay a
            // signed number.
            m.MaxPositions = -1;
            m.AutopickPenalty = 15;
            // The constructor has already built the curve, so the filler can write through the
            // pointer. Without that, this line would dereference null.
            m.MaxDistance->StartY = 4;
        },
        R"({"maxdistance":{"segments":[]}})",
        R"({"level":2,"maxpositions":-1,"autopickpenalty":15,"maxdistance":{"starty":4,"segments":[]}})"));
    rows.push_back(Row<PlayingPositionValues, void>(
        "PlayingPositionValues",
        [](auto& m) {
            // Replaces the three entries the constructor puts in. The null entry must come out as
            // null and not be dropped, so the entry after it keeps its index.
            m.ComfortLevelSkillDifferenceThresholds = Vec<std::shared_ptr<ComfortLevelThreshold>>(
                {nullptr, New<ComfortLevelThreshold>([](auto& t) { t.MaxPositions = 2; })});
            m.WrongSidePenalty = 2.5;
            m.RespecGamesRequired = 10;
        },
        R"({"comfortlevelskilldifferencethresholds":[{"maxdistance":{"segments":[]}},)"
        R"({"level":1,"maxdistance":{"segments":[]}},{"level":2,"maxdistance":{"segments":[]}}]})",
        R"({"comfortlevelskilldifferencethresholds":[null,{"maxpositions":2,"maxdistance":{"segments":[]}}],)"
        R"("wrongsidepenalty":2.5,"respecgamesrequired":10})"));
    rows.push_back(Row<PlayerAttributeModifier, void>(
        "PlayerAttributeModifier",
        [](auto& m) {
            m.InputMin = 160;
            m.InputMax = 200;
            m.PositiveMultiplier = 0.5;
            m.NegativeMultiplier = -0.25;
        },
        "{}", R"({"inputmin":160,"inputmax":200,"positivemultiplier":0.5,"negativemultiplier":-0.25})"));
    rows.push_back(Row<PlayerSkillAttributeModifier, void>(
        "PlayerSkillAttributeModifier",
        [](auto& m) {
            // InputMin and the two multipliers stay at zero and so are missing from the JSON. The
            // enum is written as its number, HEADING as 19.
            m.InputMax = 1;
            m.Skill = P::SkillType::HEADING;
        },
        "{}", R"({"inputmax":1,"skill":19})"));
    rows.push_back(Row<PlayerAttributeCategory, void>(
        "PlayerAttributeCategory",
        [](auto& m) {
            m.StartValueRange->Min = 165;
            // One present and one null modifier give [{"skill":1},null].
            m.SkillModifiers = Vec<std::shared_ptr<PlayerSkillAttributeModifier>>(
                {New<PlayerSkillAttributeModifier>([](auto& s) { s.Skill = P::SkillType::SPEED; }), nullptr});
        },
        "{" CATEGORY "}",
        R"({"startvaluerange":{"min":165},"finalvaluerange":{},"skillmodifiers":[{"skill":1},null]})"));
    rows.push_back(Row<PlayerAttributeCategoryWeight, void>(
        "PlayerAttributeCategoryWeight",
        [](auto& m) {
            m.FinalValueRange->Max = 95;
            m.HeightModifier->PositiveMultiplier = 0.3;
        },
        "{" CATEGORY R"(,"heightmodifier":{}})",
        R"({"startvaluerange":{},"finalvaluerange":{"max":95},"skillmodifiers":[],"heightmodifier":{"positivemultiplier":0.3}})"));
    // WithPair takes a finished row, two members and one value for each. The template arguments
    // give the types of these values in the same order as the member pointers, so a change to a
    // member's type has to be made here too. The filler changes only the weight, which also shows
    // that height keeps its default JSON.
    rows.push_back(WithPair<PlayerAttributeValues, std::shared_ptr<PlayerAttributeCategory>,
                            std::shared_ptr<PlayerAttributeCategoryWeight>>(
        Row<PlayerAttributeValues, void>(
            "PlayerAttributeValues", [](auto& m) { m.Weight->HeightModifier->InputMin = 150; },
            R"({"height":{)" CATEGORY R"(},"weight":{)" CATEGORY R"(,"heightmodifier":{}}})",
            R"({"height":{)" CATEGORY R"(},"weight":{)" CATEGORY R"(,"heightmodifier":{"inputmin":150}}})"),
        &PlayerAttributeValues::Height, &PlayerAttributeValues::Weight, std::make_shared<PlayerAttributeCategory>(),
        std::make_shared<PlayerAttributeCategoryWeight>()));
    return rows;
}

// The empty subclass gives this table its own suite name, so its TEST_P and instantiation stay
// apart from other suites built on MessageRowTest.
class PositionsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PositionsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the end of the test name, as in
// Positions/PositionsRowTest.FollowsTheContract/PlayingPositionValues. GoogleTest accepts only
// letters, digits and underscores there and needs each name to be unique, so two rows can't share
// one.
INSTANTIATE_TEST_SUITE_P(Positions, PositionsRowTest, ::testing::ValuesIn(PositionsRows()),
                         [](const auto& info) { return info.param.name; });

TEST(PositionSectionsTest, TheThresholdsTable) {
    // With true as the second argument, zeros are written as well. This makes visible the
    // "level":0 of the first threshold, which the short form in the row above leaves out.
    EXPECT_EQ(Written(PlayingPositionValues(), true),
              R"({"comfortlevelskilldifferencethresholds":[)"
              R"({"level":0,"maxpositions":0,"autopickpenalty":0,"maxdistance":{"startx":0,"starty":0,"segments":[]}},)"
              R"({"level":1,"maxpositions":0,"autopickpenalty":0,"maxdistance":{"startx":0,"starty":0,"segments":[]}},)"
              R"({"level":2,"maxpositions":0,"autopickpenalty":0,"maxdistance":{"startx":0,"starty":0,"segments":[]}}],)"
              R"("wrongsidepenalty":0,"respecgamesrequired":0})");

    PlayingPositionValues repaired;
    repaired.ComfortLevelSkillDifferenceThresholds = nullptr;
    // Repair replaces the null list with three new entries, not with an empty list.
    repaired.AssertNoNull();
    ASSERT_EQ(repaired.ComfortLevelSkillDifferenceThresholds->size(), 3u);
    for (const auto& t : *repaired.ComfortLevelSkillDifferenceThresholds) {
        // The refilled entries all carry GOOD, unlike the constructor's entries, which have levels
        // 0, 1 and 2. A repaired section is therefore not equal to a default one.
        EXPECT_EQ(t->Level, P::ComfortLevel::GOOD);
        EXPECT_TRUE(t->MaxDistance);
    }
}

TEST(PositionSectionsTest, RuleForms) {
    // The minimum itself is allowed: 0 gives no message and -0.01 gives this one. NaN gives none,
    // as a "less than" comparison with NaN is false.
    const std::string penalty = "PlayingPositionValues: 'this.WrongSidePenalty' is less than minimum of 0, or is null";
    const std::string distance = "ComfortLevelThreshold: 'this.MaxDistance' is null";
    using V = PlayingPositionValues;
    // A case is a description, an object and the messages its check should give; empty braces mean
    // no message. The default section passes, and so does one whose threshold list is null.
    const std::vector<RuleCase> cases = {
        {"a default position section", Made<V>([](auto&) {}), {}},
        {"no thresholds", Made<V>([](auto& m) { m.ComfortLevelSkillDifferenceThresholds = nullptr; }), {}},
        {"an absent threshold and one without its curve", Made<V>([](auto& m) {
             // The null entry at index 0 gives no message; only the present entry without a curve
             // does. Index 2 exists because the constructor fills in three thresholds.
             m.ComfortLevelSkillDifferenceThresholds->at(0) = nullptr;
             m.ComfortLevelSkillDifferenceThresholds->at(2)->MaxDistance = nullptr;
         }),
         {distance}},
        {"a curve with an absent segment", Made<V>([](auto& m) {
             // The message comes from the curve's class, so the check has to go from the section
             // through the threshold into its curve. The "[i]" in the text is literal and doesn't
             // become an index.
             m.ComfortLevelSkillDifferenceThresholds->at(1)->MaxDistance->Segments =
                 Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
        {"penalty 0", Made<V>([](auto& m) { m.WrongSidePenalty = 0; }), {}},
        {"penalty -0.01", Made<V>([](auto& m) { m.WrongSidePenalty = -0.01; }), {penalty}},
        {"penalty NaN", Made<V>([](auto& m) { m.WrongSidePenalty = kNaN; }), {}},

        {"a default attribute section", Made<PlayerAttributeValues>([](auto&) {}), {}},
        {"no height, no weight", Made<PlayerAttributeValues>([](auto& m) {
             // Both messages are expected, so the check must go on after the first null it finds.
             m.Height = nullptr;
             m.Weight = nullptr;
         }),
         {"PlayerAttributeValues: 'this.Height' is null", "PlayerAttributeValues: 'this.Weight' is null"}},
        {"a height without its parts", Made<PlayerAttributeValues>([](auto& m) {
             // These messages name PlayerAttributeCategory, the class that owns the parts,
             // although the check starts at the section. The untouched weight adds none.
             m.Height->StartValueRange = nullptr;
             m.Height->FinalValueRange = nullptr;
             m.Height->SkillModifiers = nullptr;
         }),
         {"PlayerAttributeCategory: 'this.StartValueRange' is null",
          "PlayerAttributeCategory: 'this.FinalValueRange' is null",
          "PlayerAttributeCategory: 'this.SkillModifiers' is null"}},
        {"an absent skill modifier", Made<PlayerAttributeCategory>([](auto& m) {
             // A null entry in this list is accepted, while a null list is reported, as the case
             // above shows.
             m.SkillModifiers = Vec<std::shared_ptr<PlayerSkillAttributeModifier>>({nullptr});
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

}  // namespace
}  // namespace Config

#undef CATEGORY

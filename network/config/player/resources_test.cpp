// The energy, aging, status-effect, rating-history and event-player
// sections: the per-class contract, the rule forms and their bounds, and
// repair of sections read with nulls.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/config_test_values.h"
#include "network/config/player/resources.h"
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
using Text = std::optional<std::string>;
// The lists are used like pointers: one can be null as well as empty, and the cases below treat
// the two as separate inputs.
template <class E>
using Array = common::reflection::Array<E>;
using Divisions = Array<std::shared_ptr<ResourceDivision>>;
using Tiers = Array<std::shared_ptr<RatingHistoryTierValues>>;
using Definitions = Array<std::shared_ptr<Player::EventPlayerDefinition>>;

// The arguments are captured by reference, which works only because New runs the function before
// this helper returns.
std::shared_ptr<ResourceRange> Range(double min, double max) {
    return New<ResourceRange>([&](auto& m) {
        m.Min = min;
        m.Max = max;
    });
}
// Each call builds a new division with its own range, so changing one in a test can't affect
// another.
std::shared_ptr<ResourceDivision> Division(double min, double max, double loss) {
    return New<ResourceDivision>([&](auto& m) {
        m.Range = Range(min, max);
        m.LossMultiplier = loss;
    });
}
// Color is an optional text: "" is a present but empty text, std::nullopt an absent one. The
// function moves from the parameter, so it must run only once for each tier.
std::shared_ptr<RatingHistoryTierValues> Tier(double threshold, Text color) {
    return New<RatingHistoryTierValues>([&](auto& m) {
        m.RatingThreshold = threshold;
        m.Color = std::move(color);
    });
}
// Sets only the identifier; Name and Description stay as the constructor built them, which is why
// they appear with empty keys in the expected JSON.
std::shared_ptr<Player::EventPlayerDefinition> Definition(Text identifier) {
    return New<Player::EventPlayerDefinition>([&](auto& m) { m.Identifier = std::move(identifier); });
}

// Numbers equal to zero are left out of the short JSON here, but an empty text is written, so a
// default tier gives {"color":""} and not {}.
std::vector<MessageRow> ResourcesRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<ResourceRange, double, double>(
        Row<ResourceRange, void>(
            "ResourceRange",
            [](auto& m) {
                // Min lies above Max on purpose: the values are written as given, neither swapped
                // nor clamped.
                m.Min = 0.8;
                m.Max = 0.2;
            },
            "{}", R"({"min":0.8,"max":0.2})"),
        &ResourceRange::Min, &ResourceRange::Max, 0.0, 1.0));
    rows.push_back(WithPair<ResourceDivision, std::shared_ptr<ResourceRange>, double>(
        Row<ResourceDivision, void>(
            "ResourceDivision",
            [](auto& m) {
                // Only Max is set, so the range is written as {"max":0.25}, without its zero Min.
                m.Range->Max = 0.25;
                m.LossMultiplier = 1.5;
            },
            R"({"range":{}})", R"({"range":{"max":0.25},"lossmultiplier":1.5})"),
        &ResourceDivision::Range, &ResourceDivision::LossMultiplier, Range(0, 1), 2.0));
    rows.push_back(WithPair<ResourceValues, double, Divisions>(
        Row<ResourceValues, void>(
            "ResourceValues",
            [](auto& m) {
                m.EnergyRegenPerDay = 0.35;
                // Division(0, 0.5, 2) is written as {"range":{"max":0.5},"lossmultiplier":2}, as
                // its Min is zero. The null entry after it stays in the list as null.
                m.ResourceDivisions = Vec<std::shared_ptr<ResourceDivision>>({Division(0, 0.5, 2), nullptr});
            },
            R"({"resourcedivisions":[]})",
            R"({"energyregenperday":0.35,"resourcedivisions":[{"range":{"max":0.5},"lossmultiplier":2},null]})"),
        &ResourceValues::EnergyRegenPerDay, &ResourceValues::ResourceDivisions, 1.0, Divisions()));
    // The pair's values must fit the member types named here, hence 1u for the unsigned year
    // length.
    rows.push_back(WithPair<PlayerAgingValues, std::uint32_t, std::shared_ptr<ConfigSegmentedLinear>>(
        Row<PlayerAgingValues, void>(
            "PlayerAgingValues",
            [](auto& m) {
                m.YearLengthMinutes = 40320;
                m.RetirementChance->StartX = 33;
            },
            R"({"retirementchance":{"segments":[]}})",
            R"({"yearlengthminutes":40320,"retirementchance":{"startx":33,"segments":[]}})"),
        &PlayerAgingValues::YearLengthMinutes, &PlayerAgingValues::RetirementChance, 1u,
        std::make_shared<ConfigSegmentedLinear>()));
    rows.push_back(Row<InjuryDurationValues, void>(
        "InjuryDurationValues",
        [](auto& m) {
            // This row sets each field that its JSON shows, so the expected string also fixes the
            // order of the keys. The negative BaseHeight keeps its sign.
            m.EffectiveAgeRange->Min = 18;
            m.EffectiveAgeRange->Max = 35;
            m.CurveBaseMax = 10;
            m.CurveExponent = 2.5;
            m.BaseCurveMultiplier = 0.5;
            m.ScalingCurveMultiplier = 1.5;
            m.ScalingHeight = 3;
            m.BaseHeight = -1;
        },
        R"({"effectiveagerange":{}})",
        R"({"effectiveagerange":{"min":18,"max":35},"curvebasemax":10,"curveexponent":2.5,"basecurvemultiplier":0.5,)"
        R"("scalingcurvemultiplier":1.5,"scalingheight":3,"baseheight":-1})"));
    rows.push_back(WithPair<StatusEffectModifierValues, double, double>(
        Row<StatusEffectModifierValues, void>(
            "StatusEffectModifierValues",
            [](auto& m) {
                m.MatchMakingSkillPlayerMultiplier = 0.5;
                m.SimulatorSkillPenalty = 100;
            },
            "{}", R"({"matchmakingskillplayermultiplier":0.5,"simulatorskillpenalty":100})"),
        &StatusEffectModifierValues::MatchMakingSkillPlayerMultiplier,
        &StatusEffectModifierValues::SimulatorSkillPenalty, 1.0, 0.0));
    // The filler reaches only the effect, so the duration must still be written, holding just its
    // empty age range.
    rows.push_back(WithPair<StatusEffectInjury, std::shared_ptr<InjuryDurationValues>,
                            std::shared_ptr<StatusEffectModifierValues>>(
        Row<StatusEffectInjury, void>(
            "StatusEffectInjury", [](auto& m) { m.Effect->SimulatorSkillPenalty = 12.5; },
            R"({"duration":{"effectiveagerange":{}},"effect":{}})",
            R"({"duration":{"effectiveagerange":{}},"effect":{"simulatorskillpenalty":12.5}})"),
        &StatusEffectInjury::Duration, &StatusEffectInjury::Effect, std::make_shared<InjuryDurationValues>(),
        std::make_shared<StatusEffectModifierValues>()));
    // The filler goes through Injury and Duration without creating either, so the constructors
    // must build the whole tree.
    rows.push_back(Row<StatusEffectsValues, void>(
        "StatusEffectsValues", [](auto& m) { m.Injury->Duration->CurveExponent = 1; },
        R"({"injury":{"duration":{"effectiveagerange":{}},"effect":{}}})",
        R"({"injury":{"duration":{"effectiveagerange":{},"curveexponent":1},"effect":{}}})"));
    // The default color is an empty text, but the pair passes Text(), an absent one, so both
    // states of the field are used.
    rows.push_back(WithPair<RatingHistoryTierValues, double, Text>(
        Row<RatingHistoryTierValues, void>(
            "RatingHistoryTierValues",
            [](auto& m) {
                m.RatingThreshold = 7.5;
                m.Color = "00FF00";
            },
            R"({"color":""})", R"({"ratingthreshold":7.5,"color":"00FF00"})"),
        &RatingHistoryTierValues::RatingThreshold, &RatingHistoryTierValues::Color, 1.0, Text()));
    rows.push_back(Row<PlayerRatingHistoryValues, void>(
        "PlayerRatingHistoryValues",
        [](auto& m) {
            m.MaxEntries = 10;
            m.UnratedTier->Color = "808080";
            // Covers a full tier, a null one and one with threshold 0. The last is written as
            // {"color":""} because its zero is left out.
            m.Tiers = Vec<std::shared_ptr<RatingHistoryTierValues>>({Tier(8, "FFD700"), nullptr, Tier(0, "")});
        },
        R"({"unratedtier":{"color":""},"tiers":[]})",
        R"({"maxentries":10,"unratedtier":{"color":"808080"},"tiers":[{"ratingthreshold":8,"color":"FFD700"},null,{"color":""}]})"));
    // The row name drops the Player namespace: it is also used as a test name, where "::" is not
    // allowed.
    rows.push_back(Row<Player::EventPlayerDefinition, void>(
        "EventPlayerDefinition",
        [](auto& m) {
            m.Identifier = "halloween";
            m.Name->Key = "event.halloween.name";
        },
        R"({"identifier":"","name":{"key":""},"description":{"key":""}})",
        R"({"identifier":"halloween","name":{"key":"event.halloween.name"},"description":{"key":""}})"));
    rows.push_back(Row<EventPlayerValues, void>(
        "EventPlayerValues",
        [](auto& m) { m.Definitions = Vec<std::shared_ptr<Player::EventPlayerDefinition>>({Definition("x"), nullptr}); },
        R"({"definitions":[]})",
        R"({"definitions":[{"identifier":"x","name":{"key":""},"description":{"key":""}},null]})"));
    return rows;
}

// A separate subclass again, so that these rows run under a suite name of their own.
class ResourcesRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ResourcesRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourcesRowTest, ::testing::ValuesIn(ResourcesRows()),
                         [](const auto& info) { return info.param.name; });

TEST(ResourceSectionsTest, RuleForms) {
    // One text serves two cases: a null list, and an empty one, whose size 0 is below 1. A default
    // section has an empty list and therefore gives this message.
    const std::string divisions = "ResourceValues: 'this.ResourceDivisions' is less than minimum of 1, or is null";
    const std::string division = "ResourceValues: 'this.ResourceDivisions[i]' is null";
    // Both ends of the range are allowed, so 0 and 1 pass while 1.2 and -0.0001 don't. Min and Max
    // are checked separately and never against each other: 0.8 down to 0.2 gives no message. NaN
    // gives none either.
    const std::string rangeMin = "ResourceRange: 'this.Min' is outside range of 0 to 1, or is null";
    const std::string rangeMax = "ResourceRange: 'this.Max' is outside range of 0 to 1, or is null";
    // The upper end is allowed: 100 passes and 100.5 gives this message.
    const std::string penalty =
        "StatusEffectModifierValues: 'this.SimulatorSkillPenalty' is outside range of 0 to 100, or is null";
    const std::string multiplier =
        "StatusEffectModifierValues: 'this.MatchMakingSkillPlayerMultiplier' is outside range of 0 to 1, or is null";
    // A default duration has 0 for both curve values and so breaks both minimums. The same two
    // messages come up for a default StatusEffectsValues, whose check goes through the injury into
    // the duration.
    const std::string curveBase = "InjuryDurationValues: 'this.CurveBaseMax' is less than minimum of 1, or is null";
    const std::string curveExponent = "InjuryDurationValues: 'this.CurveExponent' is less than minimum of 1, or is null";
    const std::string threshold = "RatingHistoryTierValues: 'this.RatingThreshold' is less than minimum of 0, or is null";
    // The minimum is a text length: "a" passes, while "" and an absent text both give this
    // message.
    const std::string identifier = "EventPlayerDefinition: 'this.Identifier' is less than minimum of 1, or is null";
    // Starts from one valid division, because a default section would add the list message to each
    // case. The change runs after that, so it can edit the division at index 0 or replace the
    // whole list. It is captured by value, so the function doesn't depend on a parameter of a
    // finished call.
    auto energy = [](std::function<void(ResourceValues&)> change) {
        return Made<ResourceValues>([change](auto& m) {
            m.ResourceDivisions = Vec<std::shared_ptr<ResourceDivision>>({Division(0, 1, 1)});
            change(m);
        });
    };
    // Copies both numbers, so a case doesn't refer to the arguments of this call.
    auto effect = [](double multiplier, double penalty) {
        return Made<StatusEffectModifierValues>([=](auto& m) {
            m.MatchMakingSkillPlayerMultiplier = multiplier;
            m.SimulatorSkillPenalty = penalty;
        });
    };
    // Calling it with 0 and 0 leaves the curve values at their defaults, which is how the default
    // duration is tested below. The age range comes from the constructor.
    auto injury = [](double base, double exponent) {
        return Made<InjuryDurationValues>([=](auto& m) {
            m.CurveBaseMax = base;
            m.CurveExponent = exponent;
        });
    };
    const std::vector<RuleCase> cases = {
        {"a default energy section", Made<ResourceValues>([](auto&) {}), {divisions}},
        {"one division", energy([](auto&) {}), {}},
        {"no divisions", energy([](auto& m) { m.ResourceDivisions = nullptr; }), {divisions}},
        {"an absent division",
         energy([](auto& m) { m.ResourceDivisions = Vec<std::shared_ptr<ResourceDivision>>({nullptr}); }), {division}},
        {"a present and two absent divisions",
         energy([](auto& m) {
             // The message is repeated for each null entry, so two are expected. The present
             // division between them adds none.
             m.ResourceDivisions = Vec<std::shared_ptr<ResourceDivision>>({nullptr, Division(0, 1, 1), nullptr});
         }),
         {division, division}},
        {"regeneration -0.1 and a loss of -1, through the section",
         energy([](auto& m) {
             // One value breaks a rule of the section and the next a rule of the division inside
             // it. Both are expected from a single check, the section's message listed first.
             m.EnergyRegenPerDay = -0.1;
             m.ResourceDivisions->at(0)->LossMultiplier = -1;
         }),
         {"ResourceValues: 'this.EnergyRegenPerDay' is less than minimum of 0, or is null",
          "ResourceDivision: 'this.LossMultiplier' is less than minimum of 0, or is null"}},
        {"a division without its range",
         energy([](auto& m) { m.ResourceDivisions->at(0)->Range = nullptr; }),
         {"ResourceDivision: 'this.Range' is null"}},
        {"a range from 0.8 down to 0.2", Made<ResourceRange>([](auto& m) {
             m.Min = 0.8;
             m.Max = 0.2;
         }),
         {}},
        {"a range at its bounds", Made<ResourceRange>([](auto& m) { m.Max = 1; }), {}},
        {"a range with Min 1.2", Made<ResourceRange>([](auto& m) { m.Min = 1.2; }), {rangeMin}},
        {"a range just outside on both sides", Made<ResourceRange>([](auto& m) {
             // Each end is missed by only 0.0001, which shows that the comparison has no tolerance
             // and that both fields are reported.
             m.Min = -0.0001;
             m.Max = 1.0001;
         }),
         {rangeMin, rangeMax}},
        {"a range of NaN", Made<ResourceRange>([](auto& m) { m.Min = m.Max = kNaN; }), {}},

        {"a default aging section", Made<PlayerAgingValues>([](auto&) {}),
         {"PlayerAgingValues: 'this.YearLengthMinutes' is less than minimum of 1, or is null"}},
        {"a year of one minute without a retirement curve", Made<PlayerAgingValues>([](auto& m) {
             // One minute is the lowest length allowed. A default section has 0 and gives a
             // message for it, so the length is set here to leave the null curve as the only
             // cause.
             m.YearLengthMinutes = 1;
             m.RetirementChance = nullptr;
         }),
         {"PlayerAgingValues: 'this.RetirementChance' is null"}},
        {"a retirement curve with an absent segment", Made<PlayerAgingValues>([](auto& m) {
             m.YearLengthMinutes = 1;
             // The message comes from the curve's own class, so the check must go down into the
             // curve and not stop at finding it present.
             m.RetirementChance->Segments = Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},

        {"a default injury duration", injury(0, 0), {curveBase, curveExponent}},
        {"an injury duration at its bounds", injury(1, 1), {}},
        {"an injury duration just below", injury(0.999, 1), {curveBase}},
        {"an injury duration of NaN", injury(kNaN, kNaN), {}},
        {"an injury duration without its age range", Made<InjuryDurationValues>([](auto& m) {
             // Both curve values sit at their minimum, which leaves the missing age range as the
             // only message.
             m.CurveBaseMax = m.CurveExponent = 1;
             m.EffectiveAgeRange = nullptr;
         }),
         {"InjuryDurationValues: 'this.EffectiveAgeRange' is null"}},
        {"a penalty of exactly 100", effect(1, 100), {}},
        {"a penalty of 100.5", effect(0, 100.5), {penalty}},
        {"a penalty below 0 and a multiplier above 1", effect(1.01, -0.5), {multiplier, penalty}},
        {"an effect of NaN", effect(kNaN, kNaN), {}},
        {"a default status section: the duration's rules, through two levels",
         Made<StatusEffectsValues>([](auto&) {}), {curveBase, curveExponent}},
        {"no injury", Made<StatusEffectsValues>([](auto& m) { m.Injury = nullptr; }),
         {"StatusEffectsValues: 'this.Injury' is null"}},
        {"an injury without its two parts", Made<StatusEffectInjury>([](auto& m) {
             m.Duration = nullptr;
             m.Effect = nullptr;
         }),
         {"StatusEffectInjury: 'this.Duration' is null", "StatusEffectInjury: 'this.Effect' is null"}},

        {"a default rating history", Made<PlayerRatingHistoryValues>([](auto&) {}), {}},
        {"no unrated tier and an absent tier", Made<PlayerRatingHistoryValues>([](auto& m) {
             // A rating history accepts all of these nulls: no unrated tier, a null entry and, in
             // the next case, no list. That differs from the energy and event-player lists, whose
             // null entries are reported.
             m.UnratedTier = nullptr;
             m.Tiers = Vec<std::shared_ptr<RatingHistoryTierValues>>({nullptr});
         }),
         {}},
        {"no tiers", Made<PlayerRatingHistoryValues>([](auto& m) { m.Tiers = nullptr; }), {}},
        {"negative thresholds, unrated first", Made<PlayerRatingHistoryValues>([](auto& m) {
             m.UnratedTier->RatingThreshold = -1;
             // Two messages are expected from four tiers: one for the unrated tier at -1 and one
             // for the tier at -0.5. Thresholds 0 and NaN give none.
             m.Tiers = Vec<std::shared_ptr<RatingHistoryTierValues>>({Tier(0, ""), Tier(-0.5, "F"), Tier(kNaN, "")});
         }),
         {threshold, threshold}},
        {"a tier without a colour", Made<RatingHistoryTierValues>([](auto& m) { m.Color = std::nullopt; }), {}},

        {"a default event-player section", Made<EventPlayerValues>([](auto&) {}), {}},
        {"no definitions", Made<EventPlayerValues>([](auto& m) { m.Definitions = nullptr; }), {}},
        {"absent, empty, one-character and absent-text identifiers", Made<EventPlayerValues>([](auto& m) {
             // Four entries give three messages: the null entry is reported by the section, while
             // the empty and the absent identifier are each reported by their definition. Only "a"
             // passes.
             m.Definitions = Vec<std::shared_ptr<Player::EventPlayerDefinition>>(
                 {nullptr, Definition(""), Definition("a"), Definition(std::nullopt)});
         }),
         {"EventPlayerValues: 'this.Definitions[i]' is null", identifier, identifier}},
        {"a definition without its texts", Made<Player::EventPlayerDefinition>([](auto& m) {
             // An identifier of one character meets the length rule, so only the two null texts
             // are reported.
             m.Identifier = "e";
             m.Name = nullptr;
             m.Description = nullptr;
         }),
         {"EventPlayerDefinition: 'this.Name' is null", "EventPlayerDefinition: 'this.Description' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ResourceSectionsTest, EmptyTextsAreWrittenAndAbsentOnesLeftOut) {
    // Threshold 0 is left out, but the empty color is still written, which lets a reader tell it
    // from an absent one.
    EXPECT_EQ(Written(*Tier(0, "")), R"({"color":""})");
    EXPECT_EQ(Written(*Tier(0, std::nullopt)), "{}");
    // The full form writes the absent text as null instead of leaving it out, next to the zero
    // threshold.
    EXPECT_EQ(Written(*Tier(0, std::nullopt), true), R"({"ratingthreshold":0,"color":null})");
    EXPECT_EQ(Written(*Definition(std::nullopt)), R"({"name":{"key":""},"description":{"key":""}})");
}

TEST(ResourceSectionsTest, AssertNoNullFillsSectionsReadAsNull) {
    using common::json::Deserializer;
    // A null in the JSON replaces what the constructor built, so the object read here really has
    // gaps for AssertNoNull to fill.
    auto energy = Deserializer::Deserialize<ResourceValues>(R"({"resourcedivisions":[{"range":null},null]})");
    // Stops the test if reading failed or the list has another size, as the lines below
    // dereference the object and use indexes 0 and 1.
    ASSERT_TRUE(energy && energy->ResourceDivisions && energy->ResourceDivisions->size() == 2u);
    energy->AssertNoNull();
    EXPECT_TRUE(energy->ResourceDivisions->at(0)->Range);
    // Repair goes into the entries that are present and gives them their missing parts, but a null
    // entry stays null. Code that walks the list after repair must still expect nulls.
    EXPECT_FALSE(energy->ResourceDivisions->at(1));
    energy = Deserializer::Deserialize<ResourceValues>(R"({"resourcedivisions":null})");
    energy->AssertNoNull();
    ASSERT_TRUE(energy->ResourceDivisions);
    // A null list becomes an empty one. That removes the null but doesn't satisfy the minimum of
    // one division, so a repaired section can still break its rules.
    EXPECT_TRUE(energy->ResourceDivisions->empty());

    auto aging = Deserializer::Deserialize<PlayerAgingValues>(R"({"retirementchance":null})");
    aging->AssertNoNull();
    ASSERT_TRUE(aging->RetirementChance);
    // The new curve must bring its own segment list, so no second repair is needed.
    EXPECT_TRUE(aging->RetirementChance->Segments);

    // The injury and its duration are present here with gaps inside, so repair has to go down
    // through existing objects as well as create missing ones.
    auto status = Deserializer::Deserialize<StatusEffectsValues>(R"({"injury":{"duration":{"effectiveagerange":null},"effect":null}})");
    status->AssertNoNull();
    ASSERT_TRUE(status->Injury->Duration && status->Injury->Effect);
    EXPECT_TRUE(status->Injury->Duration->EffectiveAgeRange);
    // Here the top object itself is null. Repair must create the injury together with its duration
    // and the age range in it, three levels in one call.
    status = Deserializer::Deserialize<StatusEffectsValues>(R"({"injury":null})");
    status->AssertNoNull();
    ASSERT_TRUE(status->Injury && status->Injury->Duration);
    EXPECT_TRUE(status->Injury->Duration->EffectiveAgeRange);

    auto history = Deserializer::Deserialize<PlayerRatingHistoryValues>(R"({"unratedtier":null,"tiers":null})");
    history->AssertNoNull();
    ASSERT_TRUE(history->UnratedTier);
    // The tier that repair creates has the constructor's empty text, not an absent one.
    EXPECT_EQ(history->UnratedTier->Color, "");
    ASSERT_TRUE(history->Tiers);
    EXPECT_TRUE(history->Tiers->empty());

    // The definition has no identifier key, so reading leaves the constructor's empty text in
    // place, while the explicit nulls clear Name and Description.
    auto events = Deserializer::Deserialize<EventPlayerValues>(R"({"definitions":[{"name":null,"description":null}]})");
    events->AssertNoNull();
    const auto& definition = events->Definitions->at(0);
    EXPECT_TRUE(definition->Name && definition->Description);
    EXPECT_EQ(definition->Identifier, "") << "the constructor's text; repair leaves texts alone";
}

}  // namespace
}  // namespace Config

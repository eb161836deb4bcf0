// The sections derived from another section: base members written first,
// own texts before the base's (under the base's name), repair of both
// levels, and array elements and members read as their declared class.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/player/positions.h"
#include "network/config/player/special_abilities.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using network::core::message::NetworkMessageContent;
using test_kit::messages::New;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
namespace P = Enum::Services::Player;

// One object per case is checked twice, for its JSON and for its validation texts, so a case shows
// how one state affects both.
struct DerivedCase {
    const char* name;
    // The return type is the common message base, so each derived pointer is converted on return.
    // Writing and validation then get only a base reference and must still find the derived
    // class's members and rules.
    std::function<std::shared_ptr<NetworkMessageContent>()> make;
    std::string written;  // every member asked for
    std::vector<std::string> texts;
};

TEST(DerivedSectionsTest, BaseMembersFirstOwnTextsFirst) {
    // The identifier is a string, so the minimum of 1 concerns its length: "" is reported and "b"
    // is not. For the positions it concerns the number of elements, and a single entry is enough.
    const std::string identifier = "BaseSpecialAbility: 'this.Identifier' is less than minimum of 1, or is null";
    const std::string positions = "BaseSpecialAbility: 'this.Positions' is less than minimum of 1, or is null";
    // The braces are left off so that a case can put its own members after these. The text fits
    // only while the base members are untouched, so cases that change one spell out the whole
    // object.
    const std::string base =
        R"("identifier":"","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[])";
    const std::string range = R"({"min":0,"max":0})";
    const std::string modifier = R"("inputmin":0,"inputmax":0,"positivemultiplier":0,"negativemultiplier":0)";
    // The first case gives two texts: 1.5 is above the range of 0 to 1 and the identifier is
    // empty, while the one position satisfies the base's other rule. The weight category shows
    // that the two orders are separate: heightmodifier is written last, yet its text comes before
    // the one for the base's skillmodifiers. Both are written as null there, not left out.
    const std::vector<DerivedCase> cases = {
        {"a match ability: chance 1.5, no identifier",
         [] {
             return New<MatchSpecialAbility>([](auto& m) {
                 m.TriggerChance = 1.5;
                 m.Positions->push_back(P::PlayingPosition::GOALKEEPER);
             });
         },
         R"({"identifier":"","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[10],)"
         R"("triggerchance":1.5,"skillsaffected":[],"skillbonus":0,"durationminutes":0})",
         {"MatchSpecialAbility: 'this.TriggerChance' is outside range of 0 to 1, or is null", identifier}},
        {"a match ability: bonus -1 and both base rules",
         [] { return New<MatchSpecialAbility>([](auto& m) { m.SkillBonus = -1; }); },
         "{" + base + R"(,"triggerchance":0,"skillsaffected":[],"skillbonus":-1,"durationminutes":0})",
         {"MatchSpecialAbility: 'this.SkillBonus' is less than minimum of 0, or is null", identifier, positions}},
        {"a skill-bonus ability: only the base's rules",
         [] { return New<SkillBonusSpecialAbility>([](auto& m) { m.Identifier = "b"; }); },
         R"({"identifier":"b","name":{"key":""},"description":{"key":""},"image":{"path":""},"positions":[],"skill":0})",
         {positions}},
        {"a weight category without its height modifier and skill modifiers",
         [] {
             return New<PlayerAttributeCategoryWeight>([](auto& m) {
                 m.HeightModifier = nullptr;
                 m.SkillModifiers = nullptr;
             });
         },
         R"({"startvaluerange":)" + range + R"(,"finalvaluerange":)" + range +
             R"(,"skillmodifiers":null,"heightmodifier":null})",
         {"PlayerAttributeCategoryWeight: 'this.HeightModifier' is null",
          "PlayerAttributeCategory: 'this.SkillModifiers' is null"}},
        {"a skill modifier: the base's four members, then the skill",
         [] { return New<PlayerSkillAttributeModifier>([](auto& m) { m.Skill = P::SkillType::PASSING; }); },
         "{" + modifier + R"(,"skill":)" + std::to_string(static_cast<int>(P::SkillType::PASSING)) + "}", {}},
    };
    // The trace adds the case's name to a failure message. Both checks are EXPECT, so a wrong JSON
    // text does not keep the validation texts, or the later cases, from being checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = c.make();
        EXPECT_EQ(Written(*object, true), c.written);
        EXPECT_EQ(ValidationTexts(*object), c.texts);
    }
}

TEST(DerivedSectionsTest, RepairCompletesBothLevels) {
    // The nulls cover both levels: SkillsAffected belongs to the derived class and the other three
    // to its base. Description is left alone and must still be there after the repair.
    MatchSpecialAbility match;
    match.Name = nullptr;
    match.Image = nullptr;
    match.Positions = nullptr;
    match.SkillsAffected = nullptr;
    match.AssertNoNull();
    EXPECT_TRUE(match.Name && match.Description && match.Image && match.Positions && match.SkillsAffected);
    // Repair fills in missing objects but does not make values valid: the identifier stays empty
    // and would still break its minimum of 1.
    EXPECT_EQ(match.Identifier, "");

    PlayerAttributeCategoryWeight weight;
    weight.StartValueRange = nullptr;
    weight.SkillModifiers = nullptr;
    weight.HeightModifier = nullptr;
    weight.AssertNoNull();
    EXPECT_TRUE(weight.StartValueRange && weight.FinalValueRange && weight.SkillModifiers && weight.HeightModifier);
    // The height modifier is created as the plain modifier class and not as the skill modifier
    // derived from it, which is the class used in the SkillModifiers list.
    EXPECT_EQ(weight.HeightModifier->GetClassDesc().Name(), "PlayerAttributeModifier");

    // The two members differ in declared class: Height is the base category and Weight the derived
    // one. Creating the base for both would lose the height modifier that the last check looks
    // for.
    PlayerAttributeValues attributes;
    attributes.Height = nullptr;
    attributes.Weight = nullptr;
    attributes.AssertNoNull();
    ASSERT_TRUE(attributes.Height && attributes.Weight);
    EXPECT_EQ(attributes.Height->GetClassDesc().Name(), "PlayerAttributeCategory") << "each member's declared class";
    EXPECT_EQ(attributes.Weight->GetClassDesc().Name(), "PlayerAttributeCategoryWeight");
    EXPECT_TRUE(attributes.Weight->HeightModifier);
}

TEST(DerivedSectionsTest, ElementsAndMembersAreReadAsTheirDeclaredClass) {
    using common::json::Deserializer;
    // The JSON names no class anywhere, so the reader can go only by the declared type of each
    // list or member. The null after the first skill-bonus ability must stay in the list as an
    // absent element.
    const auto definitions = Deserializer::Deserialize<SpecialAbilityDefinitions>(
        R"({"matchabilities":[{"identifier":"wall","positions":[7],"triggerchance":0.5,"skillsaffected":[2]}],)"
        R"("skillbonusabilities":[{"identifier":"aim","skill":11},null],"ambidextrousability":{"identifier":"both"}})");
    ASSERT_TRUE(definitions);
    const auto& match = definitions->MatchAbilities->at(0);
    EXPECT_EQ(match->GetClassDesc().Name(), "MatchSpecialAbility");
    EXPECT_EQ(match->Identifier, "wall");
    EXPECT_EQ(match->TriggerChance, 0.5);
    // Enum lists are read from plain numbers, so the 2 in skillsaffected becomes STRENGTH.
    EXPECT_EQ(match->SkillsAffected->at(0), P::SkillType::STRENGTH);
    const auto& bonus = definitions->SkillBonusAbilities->at(0);
    EXPECT_EQ(bonus->GetClassDesc().Name(), "SkillBonusSpecialAbility");
    EXPECT_EQ(static_cast<int>(bonus->Skill), 11);
    EXPECT_FALSE(definitions->SkillBonusAbilities->at(1));
    EXPECT_EQ(definitions->AmbidextrousAbility->GetClassDesc().Name(), "BaseSpecialAbility");

    // The list element mixes a base member, inputmax, with the derived class's own skill. Reading
    // it as the base class would lose the skill, which is why both values and the class name are
    // checked.
    const auto attributes = Deserializer::Deserialize<PlayerAttributeValues>(
        R"({"weight":{"skillmodifiers":[{"inputmax":2,"skill":1}],"heightmodifier":{"inputmin":150}}})");
    ASSERT_TRUE(attributes && attributes->Weight);
    EXPECT_EQ(attributes->Weight->HeightModifier->InputMin, 150);
    const auto& skill = attributes->Weight->SkillModifiers->at(0);
    EXPECT_EQ(skill->GetClassDesc().Name(), "PlayerSkillAttributeModifier");
    EXPECT_EQ(skill->InputMax, 2);
    EXPECT_EQ(skill->Skill, P::SkillType::SPEED);
}

}  // namespace
}  // namespace Config

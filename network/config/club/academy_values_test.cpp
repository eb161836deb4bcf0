// The academy section: the per-class contract, the texts of a new section
// and recruit list, and the rule forms.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/club/academy_values.h"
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
using Draft = Enum::Services::InventoryItem::DraftCardType;
using platform::time::DateTime;
using platform::time::DateTimeKind;

// The start time is written even in a new list, unlike the zero numbers beside it. The digits run
// month, day, year, hour, minute, second and milliseconds, so this is midnight on 1 January of
// year 1.
#define ZERO_TIME R"("starttime":"01010001000000000")"
// Serves both as the new text in the row table and as the expected result of repairing a recruit
// list, so the two cannot drift apart.
#define NEW_RECRUIT_LIST "{" ZERO_TIME R"(,"startanalysedskills":{"segments":[]},"poolsizebyquality":[]})"

// Builds the text of a default section. Its zero numbers, such as the contract durations, do not
// appear, while nested objects and empty lists are written out.
std::string NewAcademyText() {
    std::string levels;
    // A new section starts with twelve levels, each an empty object because its numbers are all
    // zero. The comma goes before every entry but the first, giving "{},{},…" with none at the
    // end.
    for (int i = 0; i < 12; ++i)
        levels += i ? ",{}" : "{}";
    return R"({"facilitylevels":[)" + levels +
           R"(],"maxacademyplayersdescription":{"key":""},"maxacademyplayers":[],"maxacademyplayerpicks":[],)"
           R"("recruitqualitydescription":{"key":""},"recruitlists":[],"unlockedlistupgrades":[],"qualityupgrades":[],)"
           R"("recruitslistsizedescription":{"key":""},"unlockedlistdescription":{"key":""},"recruitslistsize":[],)"
           R"("coincostbyanalysedskills":{"segments":[]},"startagerange":{},)"
           R"("potentialdistribution":{"rangex":{},"components":[]}})";
}

// The last row reuses the smaller classes as elements, so a change to how one of them is written
// can fail its own row and the section's row together.
std::vector<MessageRow> AcademyRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<AcademyFacilityLevels, void>(
        "AcademyFacilityLevels",
        [](auto& m) {
            // The first five members get the values 1 to 5, so two members swapped in the reader
            // or writer would show up in the text.
            m.MaxAcademyPlayers = 1;
            m.MaxAcademyPlayerPicks = 2;
            m.UnlockedRecruitLists = 3;
            m.RecruitQuality = 4;
            m.RecruitsListSize = 5;
            m.UpgradeCashCost = 60000;
            m.UpgradeTimeMinutes = 720;
        },
        "{}",
        R"({"maxacademyplayers":1,"maxacademyplayerpicks":2,"unlockedrecruitlists":3,"recruitquality":4,)"
        R"("recruitslistsize":5,"upgradecashcost":60000,"upgradetimeminutes":720})"));
    rows.push_back(Row<AcademyFacilityRecruitList, void>(
        "AcademyFacilityRecruitList",
        [](auto& m) {
            // The value equals the default, so no such key appears in the expected text even
            // though the member is assigned.
            m.AlternatePlayerCost = Draft::DEFAULT;  // its only value
            // Each part of the date is different, which fixes the written order: 4 March 2024 at
            // 05:06:07.008 becomes 03042024050607008, month first.
            m.StartTime = DateTime::FromCivil(2024, 3, 4, 5, 6, 7, 8, DateTimeKind::Utc);
            m.RefreshIntervalHours = 24;
            // The curve already exists in a new list, so a member can be set in place; its
            // segments stay empty and are still written.
            m.StartAnalysedSkills->StartY = 2;
            m.PotentialDistributorInputDivisor = 1.5;
            m.SkillPotentialMax = 80;
            m.PoolSizeByQuality = Vec<std::uint32_t>({10, 20});
        },
        NEW_RECRUIT_LIST,
        R"({"starttime":"03042024050607008","refreshintervalhours":24,)"
            R"("startanalysedskills":{"starty":2,"segments":[]},"potentialdistributorinputdivisor":1.5,)"
            R"("skillpotentialmax":80,"poolsizebyquality":[10,20]})"));
    // The 0 in this list must be written. Leaving out zeros applies to number members and not to
    // list elements, where it would shift the positions.
    rows.push_back(Row<AcademyFacilityUnlockedLists, void>(
        "AcademyFacilityUnlockedLists", [](auto& m) { m.UnlockedListIndices = Vec<std::uint32_t>({0, 2}); },
        R"({"unlockedlistindices":[]})", R"({"unlockedlistindices":[0,2]})"));
    // The extra pair, 40 and 65, differs from the 30 and 55 of the setter, so values left over
    // from one cannot pass for the other.
    rows.push_back(WithPair<AcademyFacilityQuality, std::uint32_t, std::uint32_t>(
        Row<AcademyFacilityQuality, void>(
            "AcademyFacilityQuality",
            [](auto& m) {
                m.StartSkill = 30;
                m.SkillPotentialMin = 55;
            },
            "{}", R"({"startskill":30,"skillpotentialmin":55})"),
        &AcademyFacilityQuality::StartSkill, &AcademyFacilityQuality::SkillPotentialMin, 40u, 65u));
    rows.push_back(Row<AcademyFacilityValues, void>(
        "AcademyFacilityValues",
        [](auto& m) {
            // Replaces the twelve default levels with a single one, which shows that the writer
            // follows the list's actual length.
            m.FacilityLevels = Vec<std::shared_ptr<AcademyFacilityLevels>>(
                {New<AcademyFacilityLevels>([](auto& l) { l.RecruitQuality = 1; })});
            m.MaxAcademyPlayersDescription->Key = "academy.slots";
            // This list is signed, as the -1 shows, while the list sizes further down are
            // unsigned.
            m.MaxAcademyPlayers = Vec<std::int32_t>({-1, 4});
            m.MaxAcademyPlayerPicks = Vec<std::int32_t>({2});
            // An absent recruit list is written as null and keeps its place.
            m.RecruitLists = Vec<std::shared_ptr<AcademyFacilityRecruitList>>({nullptr});
            m.UnlockedListUpgrades = Vec<std::shared_ptr<AcademyFacilityUnlockedLists>>(
                {New<AcademyFacilityUnlockedLists>([](auto& u) { u.UnlockedListIndices = Vec<std::uint32_t>({0}); })});
            m.QualityUpgrades = Vec<std::shared_ptr<AcademyFacilityQuality>>(
                {New<AcademyFacilityQuality>([](auto& q) { q.StartSkill = 9; })});
            // The recruit-quality description is left alone among the four, so its key must stay
            // empty in the expected text while the other three change.
            m.RecruitsListSizeDescription->Key = "academy.size";
            m.UnlockedListDescription->Key = "academy.lists";
            m.RecruitsListSize = Vec<std::uint32_t>({3, 5});
            m.AcademyContractDurationDays = 28;
            m.PostAcademyContractDurationDays = 56;
            m.CoinCostByAnalysedSkills->StartX = 1;
            m.MaxBonusStartSkill = 6;
            m.StartAgeRange->Min = 15;
            m.StartAgeRange->Max = 17;
            m.MaxRecruitAge = 19;
            m.RecruitRetirementViewCount = 3;
            // The multiplier is written between the range and the components, so the expected text
            // also fixes the member order inside the polynomial.
            m.PotentialDistribution->Multiplier = 2;
        },
        NewAcademyText(),
        R"({"facilitylevels":[{"recruitquality":1}],"maxacademyplayersdescription":{"key":"academy.slots"},)"
        R"("maxacademyplayers":[-1,4],"maxacademyplayerpicks":[2],"recruitqualitydescription":{"key":""},)"
        R"("recruitlists":[null],"unlockedlistupgrades":[{"unlockedlistindices":[0]}],)"
        R"("qualityupgrades":[{"startskill":9}],"recruitslistsizedescription":{"key":"academy.size"},)"
        R"("unlockedlistdescription":{"key":"academy.lists"},"recruitslistsize":[3,5],)"
        R"("academycontractdurationdays":28,"postacademycontractdurationdays":56,)"
        R"("coincostbyanalysedskills":{"startx":1,"segments":[]},"maxbonusstartskill":6,)"
        R"("startagerange":{"min":15,"max":17},"maxrecruitage":19,"recruitretirementviewcount":3,)"
        R"("potentialdistribution":{"rangex":{},"multiplier":2,"components":[]}})"));
    return rows;
}

class AcademyRowTest : public test_kit::messages::MessageRowTest {};

// Each row becomes a test of its own, so one failing class does not hide the others.
TEST_P(AcademyRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The generator reuses the class name from the row as the test name, so a second row for the same
// class would need a different name.
INSTANTIATE_TEST_SUITE_P(Academy, AcademyRowTest, ::testing::ValuesIn(AcademyRows()),
                         [](const auto& info) { return info.param.name; });

TEST(AcademySectionsTest, RuleForms) {
    // These texts are spelled out in full, so the exact wording of the message is checked here as
    // well as the rule. The same wording covers both a value that is too small and one that is
    // null.
    const std::string post =
        "AcademyFacilityValues: 'this.PostAcademyContractDurationDays' is less than minimum of 1, or is null";
    const std::string views =
        "AcademyFacilityValues: 'this.RecruitRetirementViewCount' is less than minimum of 1, or is null";
    const std::string polynomial = "ConfigPolynomial: 'this.Components' is less than minimum of 1, or is null";
    const std::string refresh =
        "AcademyFacilityRecruitList: 'this.RefreshIntervalHours' is less than minimum of 1, or is null";
    const std::string divisor =
        "AcademyFacilityRecruitList: 'this.PotentialDistributorInputDivisor' is less than minimum of 1, or is null";
    // Sets the two members that a new recruit list fails on to their lowest accepted value. The
    // divisor 1 case passes it on as it is; the others call it first and then break one rule,
    // since the reverse order would undo the change.
    auto validList = [](AcademyFacilityRecruitList& m) {
        m.RefreshIntervalHours = 1;
        m.PotentialDistributorInputDivisor = 1;
    };
    using A = AcademyFacilityValues;
    using L = AcademyFacilityRecruitList;
    // The section's minimums are expected before the polynomial's text because validation follows
    // the member order, and the polynomial comes last.
    const std::vector<RuleCase> cases = {
        {"a new academy: its two minimums and its new polynomial", Made<A>([](auto&) {}), {post, views, polynomial}},
        {"every required member absent",
         Made<A>([](auto& m) {
             // Seven members are set to null and each gives one text, in member order. The lists
             // keep their defaults and add nothing.
             m.MaxAcademyPlayersDescription = nullptr;
             m.RecruitQualityDescription = nullptr;
             m.RecruitsListSizeDescription = nullptr;
             m.UnlockedListDescription = nullptr;
             // Set to its minimum, like the view count below, so that the number rules stay silent
             // and just the null texts remain.
             m.PostAcademyContractDurationDays = 1;
             m.CoinCostByAnalysedSkills = nullptr;
             m.StartAgeRange = nullptr;
             m.RecruitRetirementViewCount = 1;
             m.PotentialDistribution = nullptr;
         }),
         {"AcademyFacilityValues: 'this.MaxAcademyPlayersDescription' is null",
          "AcademyFacilityValues: 'this.RecruitQualityDescription' is null",
          "AcademyFacilityValues: 'this.RecruitsListSizeDescription' is null",
          "AcademyFacilityValues: 'this.UnlockedListDescription' is null",
          "AcademyFacilityValues: 'this.CoinCostByAnalysedSkills' is null",
          "AcademyFacilityValues: 'this.StartAgeRange' is null",
          "AcademyFacilityValues: 'this.PotentialDistribution' is null"}},
        {"a failing recruit list through the section, an absent one passed over",
         Made<A>([](auto& m) {
             m.PostAcademyContractDurationDays = 1;
             m.RecruitRetirementViewCount = 1;
             // Removing the polynomial exchanges its inner text for a null text on the section,
             // which also shows that the recruit list's two texts come first.
             m.PotentialDistribution = nullptr;
             // The null element gives no text here, unlike an absent blitz or cup challenge, and
             // validation goes on to the new list after it, which fails on both of its minimums.
             m.RecruitLists = Vec<std::shared_ptr<L>>({nullptr, std::make_shared<L>()});
         }),
         {refresh, divisor, "AcademyFacilityValues: 'this.PotentialDistribution' is null"}},

        {"a new recruit list", Made<L>([](auto&) {}), {refresh, divisor}},
        {"divisor 0.5",
         Made<L>([&](auto& m) {
             validList(m);
             // The value is positive but still below 1, so a check for merely greater than zero
             // would let it through; the case after this one shows that 1 itself is accepted.
             m.PotentialDistributorInputDivisor = 0.5;
         }),
         {divisor}},
        {"divisor 1", Made<L>(validList), {}},
        {"no start skills",
         Made<L>([&](auto& m) {
             validList(m);
             // Unlike an absent element in the section's list of recruit lists, an absent curve
             // inside a recruit list is an error.
             m.StartAnalysedSkills = nullptr;
         }),
         {"AcademyFacilityRecruitList: 'this.StartAnalysedSkills' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(AcademySectionsTest, AssertNoNullFillsTheSectionAndItsPresentElements) {
    // Reads explicit nulls at two depths: members of the section itself, and members of elements
    // inside its lists. The first recruit list is absent altogether.
    auto academy = common::json::Deserializer::Deserialize<AcademyFacilityValues>(
        R"({"facilitylevels":null,"maxacademyplayersdescription":null,"maxacademyplayers":null,)"
        R"("recruitlists":[null,{"startanalysedskills":null}],"unlockedlistupgrades":[{"unlockedlistindices":null}],)"
        R"("coincostbyanalysedskills":null,"startagerange":null,"potentialdistribution":null})");
    ASSERT_TRUE(academy);
    academy->AssertNoNull();
    // The null level list is rebuilt with its twelve defaults and does not merely become an empty
    // list.
    EXPECT_EQ(academy->FacilityLevels->size(), 12u);
    ASSERT_EQ(academy->RecruitLists->size(), 2u);
    EXPECT_FALSE(academy->RecruitLists->at(0)) << "an absent element stays absent";
    // The element existed with a null curve, so filling that curve must make its text equal to
    // that of a new recruit list.
    EXPECT_EQ(Written(*academy->RecruitLists->at(1)), NEW_RECRUIT_LIST);
    EXPECT_EQ(Written(*academy->UnlockedListUpgrades->at(0)), R"({"unlockedlistindices":[]})");
    // Both lists still hold the elements read above, and a new section has none. They are emptied
    // after those elements have been checked, so that the last comparison covers the rest of the
    // section.
    academy->RecruitLists = Vec<std::shared_ptr<AcademyFacilityRecruitList>>({});
    academy->UnlockedListUpgrades = Vec<std::shared_ptr<AcademyFacilityUnlockedLists>>({});
    // Comparing the whole text also covers members not named in the input, such as the player
    // picks, which must have kept their defaults.
    EXPECT_EQ(Written(*academy), NewAcademyText());
}

}  // namespace
}  // namespace Config

#undef ZERO_TIME
#undef NEW_RECRUIT_LIST

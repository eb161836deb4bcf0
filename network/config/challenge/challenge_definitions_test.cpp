// The challenge definitions: every class through the per-class contract, the
// rule texts of the family and its sections as one table, writing down the
// chain, and a blitz read without its activation.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/league/leaderboard.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/config/challenge_samples.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::ElementText;
using test_kit::messages::MinimumText;
using test_kit::messages::New;
using test_kit::messages::NullText;
using test_kit::messages::RangeText;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Contribution = Enum::Services::Match::BonusScoreContribution;

// Each macro expands to a string literal, so it joins at compile time with the raw strings beside
// it, and the larger texts below are built from the smaller ones.
#define LINK R"({"key":""})"
#define ASSET R"({"path":""})"
// The text of a display nobody has changed: both colours are written although empty, and the tint
// flag is missing because it is false.
#define DISPLAY                                                                                            \
    R"({"title":)" LINK R"(,"shortdescription":)" LINK R"(,"longdescription":)" LINK                       \
    R"(,"headercolor":"","contentcolor":"","trophyicon":)" ASSET R"(,"backgroundimage":)" ASSET "}"
// Both lists exist in a new object and are written as empty arrays. The daily progress flag is
// left out while false.
#define REWARDS R"({"placementtrophies":[],"resourcerewards":[]})"
// Has no braces of its own, so a derived class's members can follow after a comma. The external id
// flag is false here and therefore missing; SAMPLE_BASE has it between identifier and display.
#define BASE R"("identifier":"","display":)" DISPLAY R"(,"rewards":)" REWARDS
// Also a bare member without outer braces. The start time is written even when unset, while zero
// durations and a false repeat flag are not.
#define ACTIVATION R"("activation":{"starttime":)" ZERO_DATE "}"

// The sample challenge's base members, as written.
#define SAMPLE_BASE R"("identifier":"c1","requireconnectedexternalid":true,"display":)" DISPLAY R"(,"rewards":)" REWARDS

// Sets exactly the two values that SAMPLE_BASE spells out, so the two must change together. As a
// template it serves BaseChallenge itself and the classes derived from it.
template <class T>
void FillBase(T& m) {
    m.Identifier = "c1";
    m.RequireConnectedExternalId = true;
}

// Each row holds the class name, a function that fills a sample, the text of a new object and the
// text of the filled one. A member added to one of these classes has to be added to the texts at
// the position where it is written.
std::vector<MessageRow> ChallengeDefinitionsRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<ChallengeActivationData, void>(
        "ChallengeActivationData",
        [](auto& m) {
            // Day 4 of March starts the written date with 0304, the month before the day.
            m.StartTime = test_kit::messages::MarchDay(4);
            // A negative duration is written as it stands; this row is about the text and not
            // about a rule.
            m.ActiveDurationMinutes = -30;
            m.InactiveDurationMinutes = 90;
            m.Repeating = true;
        },
        R"({"starttime":)" ZERO_DATE "}",
        R"({"starttime":"03042024091530125","activedurationminutes":-30,"inactivedurationminutes":90,"repeating":true})"));
    rows.push_back(Row<ChallengeDisplayValues, void>(
        "ChallengeDisplayValues",
        [](auto& m) {
            m.Title->Key = "cup.title";
            m.HeaderColor = "FFAA00";
            // The quote inside the value must come out escaped in the text. At three characters
            // the value would fail the length rule that RuleForms tests.
            m.ContentColor = "a\"b";
            m.DisableTrophyIconTint = true;
            // Only this image gets a path, so the trophy icon still has its default text in the
            // expected result.
            m.BackgroundImage->Path = "bg.png";
        },
        DISPLAY,
        R"({"title":{"key":"cup.title"},"shortdescription":)" LINK R"(,"longdescription":)" LINK
        R"(,"headercolor":"FFAA00","contentcolor":"a\"b","disabletrophyicontint":true,"trophyicon":)" ASSET
        R"(,"backgroundimage":{"path":"bg.png"}})"));
    rows.push_back(Row<ResourceReward, void>(
        "ResourceReward",
        [](auto& m) {
            m.Coins = 250;
            // The pack is a text and is written even when empty, as the default row shows, whereas
            // the two amounts appear only once they differ from 0.
            m.Pack = "gold \"pack\"";
            m.CustomAmount = 3;
            m.CustomIcon->Path = "icons/ball.png";
        },
        R"({"pack":"","customicon":)" ASSET "}",
        R"({"coins":250,"pack":"gold \"pack\"","customamount":3,"customicon":{"path":"icons/ball.png"}})"));
    rows.push_back(Row<ChallengeRewards, void>(
        "ChallengeRewards",
        [](auto& m) {
            m.DailyChallengeProgress = true;
            // This list is the one the constructor made, extended in place, while the next line
            // puts a new list in place of the old.
            m.PlacementTrophies->push_back(New<PlacementTrophy>([](auto& t) { t.Placement = 1; }));
            // The null element must be written as null and keep its position ahead of the default
            // reward.
            m.ResourceRewards = Vec<std::shared_ptr<ResourceReward>>({nullptr, std::make_shared<ResourceReward>()});
        },
        REWARDS,
        R"({"dailychallengeprogress":true,"placementtrophies":[{"trophyidentifier":"","placement":1}],)"
        R"("resourcerewards":[null,{"pack":"","customicon":)" ASSET "}]}"));
    rows.push_back(Row<BaseChallenge, void>("BaseChallenge", FillBase<BaseChallenge>, "{" BASE "}",
                                            "{" SAMPLE_BASE "}"));
    rows.push_back(Row<ActivationChallenge, void>(
        "ActivationChallenge",
        [](auto& m) {
            FillBase(m);
            // One changed member shows that the activation is written after the base's members and
            // that its start time still comes first.
            m.Activation->Repeating = true;
        },
        "{" BASE "," ACTIVATION "}",
        "{" SAMPLE_BASE R"(,"activation":{"starttime":)" ZERO_DATE R"(,"repeating":true}})"));
    rows.push_back(Row<BlitzChallenge, void>(
        "BlitzChallenge",
        [](auto& m) {
            FillBase(m);
            m.Activation->ActiveDurationMinutes = 15;
        },
        "{" BASE "," ACTIVATION "}",
        "{" SAMPLE_BASE R"(,"activation":{"starttime":)" ZERO_DATE R"(,"activedurationminutes":15}})"));
    rows.push_back(Row<CupChallenge, void>(
        "CupChallenge",
        [](auto& m) {
            FillBase(m);
            // The four counts are non-zero so that each shows up; in a new cup they are 0 and the
            // text ends with the activation.
            m.Rounds = 4;
            m.FirstPrepTimeSeconds = 600;
            m.RoundPrepTimeSeconds = 120;
            m.ParticipationCostCoins = 50;
        },
        "{" BASE "," ACTIVATION "}",
        "{" SAMPLE_BASE "," ACTIVATION
        R"(,"rounds":4,"firstpreptimeseconds":600,"roundpreptimeseconds":120,"participationcostcoins":50})"));
    // Asking the class for its default text keeps the default row free of the curve's details. The
    // sample text below does spell the curve out and must follow a change to it.
    const std::string curve = Written(ConfigPolynomial());
    rows.push_back(Row<OnboardingChallenge, void>(
        "OnboardingChallenge",
        [](auto& m) {
            FillBase(m);
            m.ChallengeDurationMinutes = 1440;
            m.HistoryDurationMinutes = 60;
            m.StartDurationWhenViewed = true;
            m.BotTeamsMax = -1;
            // The other bound stays at its default and is left out, which gives {"max":80}.
            m.BotTeamSkillRange->Max = 80;
            m.BotTeamPointsCurve->Multiplier = 2.5;
        },
        "{" BASE R"(,"botteamskillrange":{},"botteampointscurve":)" + curve + "}",
        "{" SAMPLE_BASE
        R"(,"challengedurationminutes":1440,"historydurationminutes":60,"startdurationwhenviewed":true,)"
        R"("botteamsmax":-1,"botteamskillrange":{"max":80},"botteampointscurve":{"rangex":{},"multiplier":2.5,)"
        R"("components":[]}})"));
    // WithPair receives two members and a value for each. CLEAN_SHEET and 7 differ from the
    // sample's own BIG_WIN and -2. The enum is written as its number, 1 for BIG_WIN.
    rows.push_back(WithPair<BonusPoints, Contribution, std::int32_t>(
        Row<BonusPoints, void>(
            "BonusPoints",
            [](auto& m) {
                m.BonusScoreContribution = Contribution::BIG_WIN;
                m.Points = -2;
            },
            "{}", R"({"bonusscorecontribution":1,"points":-2})"),
        &BonusPoints::BonusScoreContribution, &BonusPoints::Points, Contribution::CLEAN_SHEET, 7));
    const std::string outcomes = Written(MatchPointValues());
    // Cuts off the outer braces so that members can be appended: {"a":1} has 7 characters, and the
    // 5 from index 1 are "a":1. The inherited outcome points therefore come first in both texts
    // below.
    const std::string outcomesBody = outcomes.substr(1, outcomes.size() - 2);
    using BonusList = common::reflection::List<std::shared_ptr<BonusPoints>>;
    rows.push_back(WithPair<BonusMatchPointValues, BonusList, std::uint32_t>(
        Row<BonusMatchPointValues, void>(
            "BonusMatchPointValues",
            [](auto& m) {
                // A default bonus is written as {} and an absent one as null, so the two stay
                // distinguishable in the text.
                m.BonusPoints = Vec<std::shared_ptr<BonusPoints>>({std::make_shared<BonusPoints>(), nullptr});
                m.BigWinPointsDiff = 3;
            },
            "{" + outcomesBody + R"(,"bonuspoints":[]})",
            "{" + outcomesBody + R"(,"bonuspoints":[{},null],"bigwinpointsdiff":3})"),
        &BonusMatchPointValues::BonusPoints, &BonusMatchPointValues::BigWinPointsDiff, BonusList(), 5u));
    rows.push_back(Row<HotTeamTextValues, void>(
        "HotTeamTextValues",
        [](auto& m) {
            // Two of the four texts are set and two left alone, so a key written with a
            // neighbour's value would show.
            m.ActiveChallenge->Key = "hot.active";
            m.FinishedChallenge->Key = "hot.done";
        },
        R"({"onboardingchallenge":)" LINK R"(,"activechallenge":)" LINK R"(,"noleaderchallenge":)" LINK
        R"(,"finishedchallenge":)" LINK "}",
        R"({"onboardingchallenge":)" LINK R"(,"activechallenge":{"key":"hot.active"},"noleaderchallenge":)" LINK
        R"(,"finishedchallenge":{"key":"hot.done"}})"));
    return rows;
}

// A type of its own gives these rows their own suite name.
class ChallengeDefinitionsRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ChallengeDefinitionsRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes the test name. GoogleTest needs such names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ChallengeDefinitions, ChallengeDefinitionsRowTest, ::testing::ValuesIn(ChallengeDefinitionsRows()),
                         [](const auto& info) { return info.param.name; });

// The minimum applies to the length, so an empty identifier breaks it.
const std::string kIdentifier = MinimumText("BaseChallenge", "Identifier", "1");
// Minimum and maximum are both 6, which leaves exactly six characters as the valid length. An
// absent colour gets the same text as one of the wrong length.
const std::string kHeader = RangeText("ChallengeDisplayValues", "HeaderColor", "6", "6");
const std::string kContent = RangeText("ChallengeDisplayValues", "ContentColor", "6", "6");
// Counts elements: an empty list and an absent one are both reported with this text.
const std::string kResources = MinimumText("ChallengeRewards", "ResourceRewards", "1");
// A new curve has no components, so a new onboarding challenge reports this before the base's
// texts.
const std::string kComponents = MinimumText("ConfigPolynomial", "Components", "1");

// Lists messages with the rule texts expected from validating them; an empty list means that the
// message is valid.
TEST(ChallengeDefinitionsTest, RuleForms) {
    using test_kit::config::challenge::Valid;
    const std::vector<RuleCase> cases = {
        {"a valid cup", Made<CupChallenge>([](auto& m) { Valid(m); }), {}},
        {"a valid blitz", Made<BlitzChallenge>([](auto& m) { Valid(m); }), {}},
        {"a valid onboarding challenge", Made<OnboardingChallenge>([](auto& m) { Valid(m); }), {}},
        {"a new cup: its rounds first, then the base's rules", Made<CupChallenge>([](auto&) {}),
         {MinimumText("CupChallenge", "Rounds", "1"), kIdentifier, kHeader, kContent, kResources}},
        {"a cup with 0 rounds and an absent display", Made<CupChallenge>([](auto& m) {
             // Starting from a valid message means that only the members changed afterwards can
             // add texts. The same pattern is used in the cases below.
             Valid(m);
             m.Rounds = 0;
             // With the display gone, its absence is the one text expected for it; the colour
             // rules inside it have nothing to check.
             m.Display = nullptr;
         }),
         {MinimumText("CupChallenge", "Rounds", "1"), NullText("BaseChallenge", "Display")}},
        {"a blitz with an empty identifier", Made<BlitzChallenge>([](auto& m) {
             Valid(m);
             m.Identifier = "";
         }),
         {kIdentifier}},
        {"a blitz without activation or rewards", Made<BlitzChallenge>([](auto& m) {
             Valid(m);
             // The missing activation adds no text because it is optional. Only the missing
             // rewards are reported, and not the minimum of the list inside them.
             m.Activation = nullptr;
             m.Rewards = nullptr;
         }),
         {NullText("BaseChallenge", "Rewards")}},
        {"colours of seven characters and absent", Made<ChallengeDisplayValues>([](auto& m) {
             // The leading # makes seven characters, one too many.
             m.HeaderColor = "#FFAA00";
             m.ContentColor = std::nullopt;
         }),
         {kHeader, kContent}},
        {"colours of six characters; absent texts and images", Made<ChallengeDisplayValues>([](auto& m) {
             m.HeaderColor = "FFAA00";
             m.ContentColor = "00aaff";
             // With both colours valid, the five absent members are the only source of texts,
             // expected in the order they are set here.
             m.Title = nullptr;
             m.ShortDescription = nullptr;
             m.LongDescription = nullptr;
             m.TrophyIcon = nullptr;
             m.BackgroundImage = nullptr;
         }),
         {NullText("ChallengeDisplayValues", "Title"), NullText("ChallengeDisplayValues", "ShortDescription"),
          NullText("ChallengeDisplayValues", "LongDescription"), NullText("ChallengeDisplayValues", "TrophyIcon"),
          NullText("ChallengeDisplayValues", "BackgroundImage")}},
        {"an empty and an absent placement list pass", Made<ChallengeRewards>([](auto& m) {
             Valid(m);
             // Unlike the resource rewards, placement trophies have no minimum count, so even an
             // absent list is accepted.
             m.PlacementTrophies = nullptr;
         }),
         {}},
        {"an absent placement and reward fail, each present reward is validated",
         Made<ChallengeRewards>([](auto& m) {
             // The null element is reported, while the new trophy beside it adds no text.
             m.PlacementTrophies = Vec<std::shared_ptr<PlacementTrophy>>({nullptr, std::make_shared<PlacementTrophy>()});
             // The text for the negative coins comes ahead of the one for the null element, which
             // shows that present rewards are checked themselves.
             m.ResourceRewards = Vec<std::shared_ptr<ResourceReward>>(
                 {New<ResourceReward>([](auto& r) { r.Coins = -1; }), nullptr});
         }),
         {ElementText("ChallengeRewards", "PlacementTrophies"), MinimumText("ResourceReward", "Coins", "0"),
          ElementText("ChallengeRewards", "ResourceRewards")}},
        {"no resource rewards", Made<ChallengeRewards>([](auto& m) { m.ResourceRewards = nullptr; }), {kResources}},
        {"negative coins and custom amount, no icon", Made<ResourceReward>([](auto& m) {
             m.Coins = -1;
             m.CustomAmount = -1;
             m.CustomIcon = nullptr;
         }),
         {MinimumText("ResourceReward", "Coins", "0"), MinimumText("ResourceReward", "CustomAmount", "0"),
          NullText("ResourceReward", "CustomIcon")}},
        {"onboarding durations at -1", Made<OnboardingChallenge>([](auto& m) {
             Valid(m);
             // This case and the next mark the boundary: -1 breaks the minimum and 0 is still
             // accepted.
             m.ChallengeDurationMinutes = -1;
             m.HistoryDurationMinutes = -1;
         }),
         {MinimumText("OnboardingChallenge", "ChallengeDurationMinutes", "0"),
          MinimumText("OnboardingChallenge", "HistoryDurationMinutes", "0")}},
        {"onboarding durations at 0", Made<OnboardingChallenge>([](auto& m) {
             Valid(m);
             m.ChallengeDurationMinutes = 0;
             m.HistoryDurationMinutes = 0;
         }),
         {}},
        {"a new onboarding challenge: the curve, then the base's rules", Made<OnboardingChallenge>([](auto&) {}),
         {kComponents, kIdentifier, kHeader, kContent, kResources}},
        {"an onboarding challenge without range and curve", Made<OnboardingChallenge>([](auto& m) {
             Valid(m);
             // Each absent part is reported as null. The text about the curve's components,
             // expected for a new challenge, does not appear.
             m.BotTeamSkillRange = nullptr;
             m.BotTeamPointsCurve = nullptr;
         }),
         {NullText("OnboardingChallenge", "BotTeamSkillRange"), NullText("OnboardingChallenge", "BotTeamPointsCurve")}},
        {"an absent bonus-points element passes", Made<BonusMatchPointValues>([](auto& m) {
             // A null element is accepted here, in contrast to the two lists of ChallengeRewards.
             m.BonusPoints = Vec<std::shared_ptr<BonusPoints>>({nullptr});
         }),
         {}},
        {"absent bonus points and outcome points pass", Made<BonusMatchPointValues>([](auto& m) {
             // Neither the list of this class nor the inherited one is required.
             m.BonusPoints = nullptr;
             m.OutcomePoints = nullptr;
         }),
         {}},
        {"absent hot-team texts", Made<HotTeamTextValues>([](auto& m) {
             m.OnboardingChallenge = nullptr;
             m.ActiveChallenge = nullptr;
             m.NoLeaderChallenge = nullptr;
             m.FinishedChallenge = nullptr;
         }),
         {NullText("HotTeamTextValues", "OnboardingChallenge"), NullText("HotTeamTextValues", "ActiveChallenge"),
          NullText("HotTeamTextValues", "NoLeaderChallenge"), NullText("HotTeamTextValues", "FinishedChallenge")}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ChallengeDefinitionsTest, ACupWritesTheBaseKeysThenActivationThenItsOwn) {
    // The second argument asks for members at their default too; without it the zero counts of a
    // new cup would be missing from the text.
    const std::string all = Written(CupChallenge(), true);
    const std::vector<std::string> keys = {
        R"("identifier":)", R"("requireconnectedexternalid":)", R"("display":)", R"("rewards":)",
        R"("activation":)", R"("rounds":)", R"("firstpreptimeseconds":)", R"("roundpreptimeseconds":)",
        R"("participationcostcoins":)"};
    std::size_t at = 0;
    for (const auto& key : keys) {
        const std::size_t found = all.find(key, at);
        // Has to stop the test on a miss, because the next search position is computed from the
        // result.
        ASSERT_NE(found, std::string::npos) << key << " after position " << at << " in " << all;
        // Moving past the match makes the next search see only later text. If the rounds were
        // written before the activation, they would no longer be found and the order would fail.
        at = found + key.size();
    }
}

// Both members are 0 in a new object, the enum included, and are therefore skipped by default.
TEST(ChallengeDefinitionsTest, ADefaultBonusIsEmptyUnlessEveryMemberIsAskedFor) {
    EXPECT_EQ(Written(BonusPoints()), "{}");
    EXPECT_EQ(Written(BonusPoints(), true), R"({"bonusscorecontribution":0,"points":0})");
}

// Separates a missing key, which leaves the constructor's activation in place, from an explicit
// null, which removes it.
TEST(ChallengeDefinitionsTest, ABlitzWithoutActivation) {
    const auto absent = Deserializer::Deserialize<BlitzChallenge>(R"({"identifier":"b1"})");
    ASSERT_TRUE(absent && absent->Activation) << "an absent key keeps the constructor's activation";

    const auto null = Deserializer::Deserialize<BlitzChallenge>(R"({"identifier":"b1","activation":null})");
    ASSERT_TRUE(null);
    EXPECT_FALSE(null->Activation);
    // A new blitz would break the minimum of one reward and the length of both colours. Filling
    // these in, with the identifier already read, leaves the missing activation as the only thing
    // that could fail validation.
    null->Rewards->ResourceRewards->push_back(std::make_shared<ResourceReward>());
    null->Display->HeaderColor = "FFAA00";
    null->Display->ContentColor = "FFAA00";
    EXPECT_TRUE(null->Validate()) << "the activation is optional";
    // Repair puts a new activation where the null was, and the checks below compare its members
    // with their defaults.
    null->AssertNoNull();
    ASSERT_TRUE(null->Activation);
    EXPECT_EQ(null->Activation->StartTime, platform::time::DateTime());
    EXPECT_EQ(null->Activation->ActiveDurationMinutes, 0);
    EXPECT_EQ(null->Activation->InactiveDurationMinutes, 0u);
    EXPECT_FALSE(null->Activation->Repeating);
}

// Calls repair on a derived class, on rewards and on point values, to show which nulls are
// replaced and which are kept.
TEST(ChallengeDefinitionsTest, RepairFillsTheBaseFirstAndKeepsAbsentElements) {
    CupChallenge cup;
    // A null text and a null object sit side by side in the display: after repair the title must
    // exist and the colour must still be absent.
    cup.Display->HeaderColor = std::nullopt;
    cup.Display->Title = nullptr;
    cup.Rewards = nullptr;
    cup.Activation = nullptr;
    cup.AssertNoNull();
    // The && order matters: the rewards are tested before their lists are reached through them. A
    // failure ends the test before the later lines dereference anything.
    ASSERT_TRUE(cup.Display->Title && cup.Activation && cup.Rewards && cup.Rewards->PlacementTrophies &&
                cup.Rewards->ResourceRewards);
    EXPECT_FALSE(cup.Display->HeaderColor) << "texts are not filled";

    ChallengeRewards rewards;
    rewards.PlacementTrophies = nullptr;
    // One element is null and the other is present with a null icon, so the test sees that repair
    // goes into present elements without creating missing ones.
    rewards.ResourceRewards = Vec<std::shared_ptr<ResourceReward>>(
        {nullptr, New<ResourceReward>([](auto& r) { r.CustomIcon = nullptr; })});
    rewards.AssertNoNull();
    ASSERT_TRUE(rewards.PlacementTrophies);
    // The size is checked first because at() throws for an index outside the list.
    ASSERT_EQ(rewards.ResourceRewards->size(), 2u);
    EXPECT_FALSE(rewards.ResourceRewards->at(0)) << "an absent element stays absent";
    EXPECT_TRUE(rewards.ResourceRewards->at(1)->CustomIcon);

    BonusMatchPointValues points;
    // The two lists are refilled differently: the outcome points get their three default entries
    // back, the bonus points become an empty list.
    points.OutcomePoints = nullptr;
    points.BonusPoints = nullptr;
    points.AssertNoNull();
    ASSERT_TRUE(points.OutcomePoints && points.BonusPoints);
    EXPECT_EQ(points.OutcomePoints->size(), 3u) << "the base's outcome entries";
    EXPECT_TRUE(points.BonusPoints->empty());
}

}  // namespace
}  // namespace Config

#undef LINK
#undef ASSET
#undef DISPLAY
#undef REWARDS
#undef BASE
#undef ACTIVATION
#undef SAMPLE_BASE

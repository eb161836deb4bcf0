// The social-league challenge values: each class through the per-class
// contract, the ordered texts of a new section, and the contribution and
// pack rules with an absent pack kept through repair.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/social_league_challenge.h"
#include "testing/config/challenge_samples.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::ElementText;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::MinimumText;
using test_kit::messages::NullText;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using test_kit::config::challenge::Valid;

std::vector<MessageRow> SocialLeagueChallengeRows() {
    // Written once from a default object and used for both reward sections, so these rows do not
    // depend on the inner layout of the rewards.
    const std::string rewards = Written(ChallengeRewards());
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<SocialLeagueChallengePack, std::uint32_t, Text>(
        Row<SocialLeagueChallengePack, void>(
            "SocialLeagueChallengePack",
            [](auto& m) {
                // Larger than a signed 32-bit integer can hold, so the text proves that the points
                // stay unsigned. In a new pack the zero is left out, while the empty pack name is
                // written as "".
                m.PointsRequired = 4000000000u;
                m.Pack = "silver";
            },
            R"({"pack":""})", R"({"pointsrequired":4000000000,"pack":"silver"})"),
        &SocialLeagueChallengePack::PointsRequired, &SocialLeagueChallengePack::Pack, 0u, Text()));
    // The setter puts an absent pack next to a default one: the first is written as null, the
    // second as an object with an empty name, and both keep their places.
    rows.push_back(Row<SocialLeagueChallengePackRewards, void>(
        "SocialLeagueChallengePackRewards",
        [](auto& m) {
            m.Packs = Vec<std::shared_ptr<SocialLeagueChallengePack>>({nullptr, std::make_shared<SocialLeagueChallengePack>()});
        },
        R"({"packs":[]})", R"({"packs":[null,{"pack":""}]})"));
    rows.push_back(Row<SocialLeagueChallenge, void>(
        "SocialLeagueChallenge",
        [](auto& m) {
            m.Identifier = "social_blitz";
            m.LeaderboardIdSuffix = "-sl";
            // A negative value shows that this member is signed.
            m.IterationDisplayModifier = -3;
            m.MinimumRewardContribution = 2;
            m.PackRewards->Packs->push_back(std::make_shared<SocialLeagueChallengePack>());
            // Only the group rewards change, so the in-group text must stay at its default, which
            // would fail if both members shared one object. The expected text is spliced:
            // substr(1) drops the opening brace of the default rewards, and a new brace with
            // "dailychallengeprogress":true goes in front of what remains.
            m.GroupRewards->DailyChallengeProgress = true;
        },
        R"({"identifier":"","leaderboardidsuffix":"","packrewards":{"packs":[]},"grouprewards":)" + rewards +
            R"(,"ingrouprewards":)" + rewards + "}",
        R"({"identifier":"social_blitz","leaderboardidsuffix":"-sl","iterationdisplaymodifier":-3,)"
        R"("minimumrewardcontribution":2,"packrewards":{"packs":[{"pack":""}]},)"
        R"("grouprewards":{"dailychallengeprogress":true,)" +
            rewards.substr(1) + R"(,"ingrouprewards":)" + rewards + "}"));
    return rows;
}

class SocialLeagueChallengeRowTest : public test_kit::messages::MessageRowTest {};

// Runs once for each row, so a failure is reported under the name of the class concerned.
TEST_P(SocialLeagueChallengeRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(SocialLeagueChallenge, SocialLeagueChallengeRowTest, ::testing::ValuesIn(SocialLeagueChallengeRows()),
                         [](const auto& info) { return info.param.name; });

// These texts are kept apart so that the cases below can combine them; the order comes from each
// case and not from the order of these constants.
const std::string kSuffix = MinimumText("SocialLeagueChallenge", "LeaderboardIdSuffix", "1");
const std::string kContribution = MinimumText("SocialLeagueChallenge", "MinimumRewardContribution", "1");
const std::string kPacks = MinimumText("SocialLeagueChallengePackRewards", "Packs", "1");
const std::string kRewardResources = MinimumText("ChallengeRewards", "ResourceRewards", "1");

TEST(SocialLeagueChallengeTest, RuleForms) {
    using S = SocialLeagueChallenge;
    // The rewards text is expected twice for a new section, once for each reward member. A missing
    // repeat would mean that one of them was not validated.
    const std::vector<RuleCase> cases = {
        {"a new section, every rule in order", Made<S>([](auto&) {}),
         {kSuffix, kContribution, kPacks, kRewardResources, kRewardResources}},
        {"a valid section with an empty identifier", Made<S>([](auto& m) {
             Valid(m);
             // The section has no rule for its own identifier, so an empty one passes, unlike the
             // identifier of a BaseChallenge.
             m.Identifier = "";
         }),
         {}},
        {"a contribution of 0", Made<S>([](auto& m) {
             Valid(m);
             // One below the minimum; with the rest of the section valid, no other text may
             // appear.
             m.MinimumRewardContribution = 0;
         }),
         {kContribution}},
        {"absent suffix and sections", Made<S>([](auto& m) {
             Valid(m);
             // An absent suffix gives the same minimum text as an empty one, whereas the three
             // absent sections each give a null text and nothing from inside them.
             m.LeaderboardIdSuffix = std::nullopt;
             m.PackRewards = nullptr;
             m.GroupRewards = nullptr;
             m.InGroupRewards = nullptr;
         }),
         {kSuffix, NullText("SocialLeagueChallenge", "PackRewards"), NullText("SocialLeagueChallenge", "GroupRewards"),
          NullText("SocialLeagueChallenge", "InGroupRewards")}},
        {"no packs", Made<SocialLeagueChallengePackRewards>([](auto& m) { m.Packs = nullptr; }), {kPacks}},
        {"an absent pack", Made<SocialLeagueChallengePackRewards>([](auto& m) {
             // A list with one null element meets the minimum of one pack, so the element text is
             // expected without the minimum text.
             m.Packs = Vec<std::shared_ptr<SocialLeagueChallengePack>>({nullptr});
         }),
         {ElementText("SocialLeagueChallengePackRewards", "Packs")}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SocialLeagueChallengeTest, RepairKeepsAnAbsentPack) {
    SocialLeagueChallenge social;
    // Three kinds of gap are set up: a null element in a list, a whole section that is null, and a
    // null member inside a section that exists. Repair leaves the first alone and fills the other
    // two.
    social.PackRewards->Packs = Vec<std::shared_ptr<SocialLeagueChallengePack>>({nullptr});
    social.GroupRewards = nullptr;
    social.InGroupRewards->ResourceRewards = nullptr;
    social.AssertNoNull();
    ASSERT_EQ(social.PackRewards->Packs->size(), 1u);
    EXPECT_FALSE(social.PackRewards->Packs->at(0));
    // The group rewards were null as a whole, so checking their inner members proves that the
    // replacement arrives complete.
    ASSERT_TRUE(social.GroupRewards && social.GroupRewards->ResourceRewards && social.GroupRewards->PlacementTrophies);
    ASSERT_TRUE(social.InGroupRewards->ResourceRewards);

    SocialLeagueChallengePackRewards empty;
    empty.Packs = nullptr;
    empty.AssertNoNull();
    ASSERT_TRUE(empty.Packs);
    // Repair turns an absent list into an empty one and adds no pack. The result can be used
    // without a null check but still breaks the minimum of one pack.
    EXPECT_TRUE(empty.Packs->empty());
}

}  // namespace
}  // namespace Config

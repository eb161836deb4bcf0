// The team document: its three small sections and two messages through the
// per-class contract, the ordered texts of a default document, each absent
// child, the auto-pick range, the trophies, writing with and without every
// member, and one fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/swizzle/swizzle.h"
#include "network/config/platform/account.h"
#include "network/config/team/generation.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
template <class E>
using Array = common::reflection::Array<E>;
using Trophies = Array<std::shared_ptr<::Config::Trophy>>;

// The seven members of a default document, as written.
std::string DefaultMembers() {
    // Five sections appear although there are seven members, because jerseynumberhighest and
    // matchstreaklength are 0 and zero numbers are left out. TeamRows cuts this text at
    // "generation" and at "autopick", so the order of the members matters to it as well.
    return R"("playersperteam":{},"generation":)" + DefaultOf<TeamGenerationValues>() +
           R"(,"trophy":{"trophies":[],"promotiontrophyprefix":""},"averageskill":{"skillupreward":{"rounding":{}}},)"
           R"("autopick":{})";
}

// A row holds a class name, a function that fills a fresh object, the text of the default object
// and the text after filling. Rows for classes with a pair are wrapped in WithPair, which adds two
// member pointers and a sample value for each.
std::vector<MessageRow> TeamRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<TrophyValues, Trophies, Text>(
        Row<TrophyValues, void>(
            "TrophyValues",
            [](auto& m) {
                // The absent element comes first so that the expected text shows both forms: null
                // for it, and the full default text for the trophy after it.
                m.Trophies = Vec<std::shared_ptr<::Config::Trophy>>({nullptr, std::make_shared<::Config::Trophy>()});
                m.PromotionTrophyPrefix = "promo_";
            },
            R"({"trophies":[],"promotiontrophyprefix":""})",
            R"({"trophies":[null,)" + DefaultOf<::Config::Trophy>() + R"(],"promotiontrophyprefix":"promo_"})"),
        &TrophyValues::Trophies, &TrophyValues::PromotionTrophyPrefix, Trophies(), Text("p")));
    rows.push_back(Row<TeamAverageSkillValues, void>(
        "TeamAverageSkillValues",
        [](auto& m) {
            m.BestPlayers = 11;
            m.MaxClientServerSkillDiff = 2;
            // The reward exists in a default object, so it can be written through without a check.
            // Its rounding child stays untouched and still appears as an empty object.
            m.SkillUpReward->Amount = 50;
        },
        R"({"skillupreward":{"rounding":{}}})",
        R"({"bestplayers":11,"maxclientserverskilldiff":2,"skillupreward":{"amount":50,"rounding":{}}})"));
    rows.push_back(Row<TeamAutoPickValues, void>(
        "TeamAutoPickValues", [](auto& m) { m.EnergySkillMultiplier = 0.25; }, "{}",
        R"({"energyskillmultiplier":0.25})"));
    const std::string members = DefaultMembers();
    // The filled text cannot reuse the default members whole: the two numbers, now 99 and 5, fall
    // between playersperteam and generation. It writes the beginning by hand and takes the default
    // text from "generation" onwards.
    rows.push_back(Row<TeamConfigResponse, void>(
        "TeamConfigResponse",
        [](auto& m) {
            m.Identifier = "TeamConfig";
            m.JerseyNumberHighest = 99;
            m.MatchStreakLength = 5;
            m.PlayersPerTeam->Min = 16;
        },
        "{" + members + R"(,"abtags":null,"id":null,)" TS "}",
        R"({"playersperteam":{"min":16},"jerseynumberhighest":99,"matchstreaklength":5,)" +
            members.substr(members.find(R"("generation":)")) + R"(,"abtags":null,"id":"TeamConfig",)" TS "}"));
    // Here the change is in the last section, so the default text is kept up to ,"autopick" and
    // the new section is appended. The request's text ends after id, whereas the response's goes
    // on beyond it.
    rows.push_back(Row<TeamConfigRequest, void>(
        "TeamConfigRequest", [](auto& m) { m.AutoPick->EnergySkillMultiplier = 0.5; },
        "{" + members + R"(,"abtags":null,"id":null})",
        "{" + members.substr(0, members.rfind(R"(,"autopick")")) +
            R"(,"autopick":{"energyskillmultiplier":0.5},"abtags":null,"id":null})"));
    return rows;
}

// A fixture type of its own gives these rows a suite name, which TEST_P and the instantiation
// below must share.
class TeamRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TeamRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row name becomes part of the test name, so it must be unique within the suite and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Team, TeamRowTest, ::testing::ValuesIn(TeamRows()),
                         [](const auto& info) { return info.param.name; });

// The order counts: four texts come from the possible start values inside Generation, then one
// from Trophy, the section after it. The other sections of a default document report nothing.
const std::vector<std::string> kDefaultTexts = {
    "PossibleStartTeamValues: 'this.Colors' is less than minimum of 2, or is null",
    "PossibleStartTeamValues: 'this.JerseyPatterns' is less than minimum of 1, or is null",
    "PossibleStartTeamValues: 'this.EmblemSymbols' is less than minimum of 1, or is null",
    "PossibleStartTeamValues: 'this.EmblemShapes' is less than minimum of 1, or is null",
    "TrophyValues: 'this.PromotionTrophyPrefix' is less than minimum of 1, or is null"};
// The wording is the same for any number outside the range, so "or is null" appears even though
// the multiplier holds a value.
const std::string kRange = "TeamAutoPickValues: 'this.EnergySkillMultiplier' is outside range of 0 to 1, or is null";

// A document that passes.
void MakeValid(TeamConfigResponse& m) {
    // These start values may be absent. Dropping them removes the first four default texts at
    // once, with no need to fill their lists.
    m.Generation->PossibleStartValues = nullptr;
    // One character is exactly the minimum length, which removes the fifth text.
    m.Trophy->PromotionTrophyPrefix = "p";
}

// Returns a function that builds the object later, so the number is captured by copy; a reference
// to the parameter would dangle once this call returns.
std::function<std::shared_ptr<network::core::message::NetworkMessageContent>()> AutoPick(double value) {
    return Made<TeamAutoPickValues>([value](auto& m) { m.EnergySkillMultiplier = value; });
}

// A case is a label, a function that makes the message, and the exact texts its validation must
// give. An empty list means the message passes.
TEST(TeamDocumentTest, RuleForms) {
    using R = TeamConfigResponse;
    std::vector<RuleCase> cases = {
        {"a default response", Made<R>([](auto&) {}), kDefaultTexts},
        {"a default request", Made<TeamConfigRequest>([](auto&) {}), kDefaultTexts},
        {"numbers of 0 and a squad size upside down pass", Made<R>([](auto& m) {
             MakeValid(m);
             m.JerseyNumberHighest = m.MatchStreakLength = 0;
             // A minimum of 30 above a maximum of 11 gives no text: the rules do not compare the
             // two bounds with each other.
             m.PlayersPerTeam->Min = 30;
             m.PlayersPerTeam->Max = 11;
         }),
         {}},
        {"every child absent", Made<R>([](auto& m) {
             // Each absent section gives one text, in member order and under the name of the
             // message that owns it. The default texts vanish as well, since the sections that
             // would report them are gone.
             m.PlayersPerTeam = nullptr;
             m.Generation = nullptr;
             m.Trophy = nullptr;
             m.AverageSkill = nullptr;
             m.AutoPick = nullptr;
         }),
         {"TeamConfigResponse: 'this.PlayersPerTeam' is null", "TeamConfigResponse: 'this.Generation' is null",
          "TeamConfigResponse: 'this.Trophy' is null", "TeamConfigResponse: 'this.AverageSkill' is null",
          "TeamConfigResponse: 'this.AutoPick' is null"}},
        {"the request's own name", Made<TeamConfigRequest>([](auto& m) {
             // MakeValid takes a response, so its two assignments are repeated for the request.
             // What remains is the single text for the section removed below, which must carry the
             // request's class name.
             m.Generation->PossibleStartValues = nullptr;
             m.Trophy->PromotionTrophyPrefix = "p";
             m.AverageSkill = nullptr;
         }),
         {"TeamConfigRequest: 'this.AverageSkill' is null"}},
        {"an absent prefix", Made<TrophyValues>([](auto& m) { m.PromotionTrophyPrefix = std::nullopt; }),
         {"TrophyValues: 'this.PromotionTrophyPrefix' is less than minimum of 1, or is null"}},
        {"a trophy list with an absent element, each present trophy validated", Made<TrophyValues>([](auto& m) {
             // A valid prefix keeps the prefix text out, leaving those about the list itself.
             m.PromotionTrophyPrefix = "p";
             // The default trophy has no usable identifier and gives the first text; the absent
             // element gives the second. That text contains the literal characters [i], not the
             // position 1.
             m.Trophies = Vec<std::shared_ptr<::Config::Trophy>>({std::make_shared<::Config::Trophy>(), nullptr});
         }),
         {"Trophy: 'this.Identifier' is less than minimum of 1, or is null", "TrophyValues: 'this.Trophies[i]' is null"}},
        {"no trophy list", Made<TrophyValues>([](auto& m) {
             m.PromotionTrophyPrefix = "p";
             // The list as a whole may be absent, although an absent element inside it is an
             // error.
             m.Trophies = nullptr;
         }),
         {}},
        {"no skill-up reward", Made<TeamAverageSkillValues>([](auto& m) { m.SkillUpReward = nullptr; }),
         {"TeamAverageSkillValues: 'this.SkillUpReward' is null"}},
        {"the reward is validated", Made<TeamAverageSkillValues>([](auto& m) {
             // The limit is -1, so -2 is the nearest whole number that fails. The text names
             // RoundingValues, which shows that validation descends through the reward into its
             // rounding.
             m.SkillUpReward->Rounding->SignificantFigures = -2;
         }),
         {"RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null"}},
    };
    // Both ends of the range are allowed, so 0 and 1 pass, while -0.1 and 1.5 fall just outside.
    const std::vector<std::pair<const char*, double>> picks = {
        {"auto pick 0", 0.0},     {"auto pick 1", 1.0},
        {"auto pick -0.1", -0.1}, {"auto pick 1.5", 1.5},
        {"auto pick NaN", std::numeric_limits<double>::quiet_NaN()},
        {"auto pick -infinity", -std::numeric_limits<double>::infinity()}};
    for (const auto& [name, value] : picks) {
        // NaN needs its own test because both comparisons are false for it. Without isnan the case
        // would expect the range text, while the rule is expected to let NaN through.
        const bool inside = std::isnan(value) || (value >= 0 && value <= 1);
        // Both branches spell out the vector type, since a conditional expression cannot choose
        // between bare braced lists.
        cases.push_back({name, AutoPick(value), inside ? std::vector<std::string>{} : std::vector<std::string>{kRange}});
    }
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TeamDocumentTest, RepairFillsTheAbsentChildren) {
    // Children are removed at two depths, directly on the response and inside two of its sections,
    // to show that one call on the root repairs them all.
    TeamConfigResponse response;
    response.AutoPick = nullptr;
    response.Trophy->Trophies = nullptr;
    response.Trophy->PromotionTrophyPrefix = std::nullopt;
    response.AverageSkill->SkillUpReward = nullptr;
    response.AssertNoNull();
    ASSERT_TRUE(response.AutoPick);
    // The new section has the default multiplier of 0, which lies within the allowed range.
    EXPECT_EQ(response.AutoPick->EnergySkillMultiplier, 0.0);
    ASSERT_TRUE(response.Trophy->Trophies);
    // The prefix is an optional text rather than a child object. Repair therefore does not make
    // the trophy section pass its rules: the minimum-length text would still be given.
    EXPECT_FALSE(response.Trophy->PromotionTrophyPrefix) << "an absent prefix stays absent";
    // The new reward arrives with its own rounding child, so no second call is needed.
    ASSERT_TRUE(response.AverageSkill->SkillUpReward && response.AverageSkill->SkillUpReward->Rounding);
}

TEST(TeamDocumentTest, TheDefaultDocumentWithAndWithoutEveryMember) {
    const TeamConfigResponse response;
    // This text stops after the last section, while the response texts in TeamRows continue with
    // abtags and id.
    EXPECT_EQ(Written(response), "{" + DefaultMembers() + "}");
    // The second argument asks for zero members too, so {} for playersperteam becomes
    // {"min":0,"max":0}.
    const std::string all = Written(response, true);
    // A backward search that starts at position 0 can match there and nowhere else, so a result of
    // 0 means the text begins with this fragment. The rest of the long document is left unpinned.
    EXPECT_EQ(all.rfind(R"({"playersperteam":{"min":0,"max":0},"jerseynumberhighest":0,"matchstreaklength":0,)"
                        R"("generation":{"start11":[],"extraplayers":[],"customplayers":[],"teamnamemaxcharacters":0,)",
                        0),
              0u);
    EXPECT_NE(all.find(R"("autopick":{"energyskillmultiplier":0})"), std::string::npos);
    EXPECT_NE(all.find(R"("trophy":{"trophies":[],"promotiontrophyprefix":""})"), std::string::npos);
}

TEST(TeamDocumentTest, TheAccessorsConstantsNamesAndPicker) {
    EXPECT_EQ(TeamConfig::DOCUMENT_NAME, "TeamConfig");
    EXPECT_EQ(TeamConfig::CACHE_NAME, "Config.TeamConfig");
    EXPECT_EQ(TeamConfig::TIMING_SCOPE, "GetTeamConfigResponse");
    EXPECT_EQ(TeamConfig::PATH, "/getconfig/TeamConfig");
    EXPECT_EQ(TeamConfig::Variants::IdFromName(""), "TeamConfig");
    // The name is appended to the base id with no separator, and NameFromId below takes it off
    // again.
    EXPECT_EQ(TeamConfig::Variants::IdFromName("X"), "TeamConfigX");
    // The bare base id stands for no variant, so the answer is an absent name rather than an empty
    // one.
    EXPECT_EQ(TeamConfig::Variants::NameFromId("TeamConfig"), std::nullopt);
    EXPECT_EQ(TeamConfig::Variants::NameFromId("TeamConfigX"), "X");

    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const TeamConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<TeamConfig>();
    const O other = std::make_shared<int>(3);
    // A new document starts with null sections, unlike a new response, whose sections exist from
    // construction. Code that holds a document must therefore check a section before using it.
    EXPECT_FALSE(doc->Generation || doc->AutoPick) << "sections come from a response";
    // The picker finds the document by its type among the slots: first as the sole value, then
    // below as the last of five. The fillers share a different pointer type, so one slot alone can
    // match.
    EXPECT_EQ(TeamConfigExtensions::TeamConfig(Swizzle<Document>(doc)), doc);
    EXPECT_EQ(TeamConfigExtensions::TeamConfig(Swizzle<O, O, O, O, Document>(other, other, other, other, doc)), doc);
}

using TeamFetchTest = test_kit::config::DocumentFetchTest<TeamConfig>;

TEST_F(TeamFetchTest, OneFetchOfTheDocument) {
    auto response = std::make_shared<TeamConfigResponse>();
    // The values set here differ from the defaults, so finding them later proves that they
    // travelled through the fetch.
    response->JerseyNumberHighest = 99;
    response->PlayersPerTeam->Min = 16;
    response->Generation->TeamNameMaxCharacters = 24;
    response->Trophy->PromotionTrophyPrefix = "promotion_";
    // The answer must be registered before the request goes out, or the double would have nothing
    // prepared for this document.
    config.Answer<TeamConfig>(response);

    // The unwrapping send yields the document built from the response, not the response itself;
    // the last call takes the result of the asynchronous work.
    const auto [status, value] = TeamConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // Fatal, because the checks below dereference the value and these three sections.
    ASSERT_TRUE(value && value->Generation && value->Trophy && value->PlayersPerTeam);
    EXPECT_EQ(value->JerseyNumberHighest, 99u);
    EXPECT_EQ(value->PlayersPerTeam->Min, 16u);
    EXPECT_EQ(value->Generation->TeamNameMaxCharacters, 24u);
    EXPECT_EQ(value->Trophy->PromotionTrophyPrefix, "promotion_");
    // Pointers are compared here, so the response made from the document must hold the very same
    // section and not an equal copy. A change to that section through one would show in the other.
    EXPECT_EQ(TeamConfig::GetResponseFromValue(value)->Generation, value->Generation);

    const auto requests = config.RequestsFor<TeamConfig>();
    // Fatal, so that requests[0] is not read from an empty list. It also pins that one fetch sends
    // one request.
    ASSERT_EQ(requests.size(), 1u);
    // The target is the document's PATH, /getconfig/TeamConfig, behind the service prefix
    // /api/config.
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/TeamConfig");
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ::testing::ElementsAre(TAGS));
}

}  // namespace
}  // namespace Config

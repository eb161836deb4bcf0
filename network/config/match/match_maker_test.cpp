// The match-maker and match-statistics documents: their classes through the
// kit's per-class contract, their rules, repair and writing, the match-maker
// messages' pair, and a fetch of each.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/match/match_maker.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/match_statistics.h"
#include "network/config/match/match_statistics_document.h"
#include "network/config/values/curves.h"
#include "network/core/message/patch_operation.h"
#include "network/core/requests/request_factory.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using Suffixes = std::vector<std::shared_ptr<BotTeamSuffix>>;

// These texts are macros and not constants because they are joined to their neighbours as adjacent
// string literals. A section with all its numbers at zero is written as {}, but its key stays.
#define CHALLENGE R"({"matchmakingskill":{},"homeaway":{},"blitz":{},"cup":{}})"
// The group size is missing because it is zero, while the two empty arrays are still written as
// [].
#define BOTS                                                                                   \
    R"({"playerskillvariance":{"segments":[]},"playerstartenergy":{},"playerstartmorale":{},)" \
    R"("botskillselectrange":{},"botsuffixes":[]})"
// Only the members, without the outer braces. The document rows add "{" and a tail, and the repair
// test compares this bare form with what the document writes for itself.
#define MAKER R"("challenge":)" CHALLENGE R"(,"bots":)" BOTS
// Bare members again. The report flag has no key here, since it is false in a new document and
// false is left out.
#define STATISTICS R"("queries":{},"staticqueries":{})"
// The one text a new document reports: its queue time starts at 0, below the minimum of 1. Tests
// after some other rule must first set the queue time to at least 1.
#define QUEUE_TEXT \
    "BlitzMatchMakerValues: 'this.QueueTimeMaxSec' is less than minimum of 1, or is null"

// Passing std::nullopt leaves the text absent, which is not the state of a default-built suffix:
// with the default arguments that one still writes its suffix key, and this one doesn't.
std::shared_ptr<BotTeamSuffix> Suffix(std::uint32_t weight, Text suffix) {
    auto m = std::make_shared<BotTeamSuffix>();
    m->Weight = weight;
    m->Suffix = std::move(suffix);
    return m;
}

// A template because the response and the request are filled alike. The 60 also lifts the queue
// time over its minimum of 1, so the filled sample breaks no rule. The values must agree with
// FILLED_MAKER below.
template <class T>
void FillChallengeAndBots(T& m) {
    m.Challenge->Blitz->QueueTimeMaxSec = 60;
    m.Bots->BotSkillGroupSize = 4;
}
// CHALLENGE and BOTS with just the two values of FillChallengeAndBots added. Change either one and
// the other has to follow, or both document rows fail.
#define FILLED_MAKER                                                                                       \
    R"("challenge":{"matchmakingskill":{},"homeaway":{},"blitz":{"queuetimemaxsec":60},"cup":{}},"bots":)" \
    R"({"playerskillvariance":{"segments":[]},"playerstartenergy":{},"playerstartmorale":{},)"             \
    R"("botskillselectrange":{},"botskillgroupsize":4,"botsuffixes":[]})"

// Builds the row for the response or the request. The two share their sections, so the caller
// gives only the tails: the text from the comma after the sections to the closing brace, once for
// a new object and once for a filled one.
template <class T>
MessageRow MakerDocumentRow(std::string name, std::string defaultTail, std::string sampleTail) {
    // The order Challenge, then Bots has to match the type arguments, which are also those of the
    // IPair base that a later test looks for on the response.
    return WithPair<T, std::shared_ptr<ChallengeMatchMakerValues>, std::shared_ptr<BotValues>>(
        Row<T, void>(
            name,
            [](auto& m) {
                FillChallengeAndBots(m);
                // Decided at compile time, so each document type compiles only its own branch. The
                // request gets an empty patch list, the response an identifier, and the sample
                // tails passed in below must show the same difference.
                if constexpr (std::is_same_v<T, MatchMakerConfigRequest>)
                    m.PatchOperations = std::make_shared<
                        std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
                else
                    m.Identifier = "MatchMakerConfig";
            },
            "{" MAKER + defaultTail, "{" FILLED_MAKER + sampleTail),
        &T::Challenge, &T::Bots, std::make_shared<ChallengeMatchMakerValues>(), std::make_shared<BotValues>());
}

// Each row holds a name, a function that fills a new object, the text of an untouched object and
// the text after filling. A new field in one of these classes needs a value in the filler and its
// key in the sample text, at the place where it is written.
std::vector<MessageRow> MatchMakerRows() {
    std::vector<MessageRow> rows;
    // The untouched object gives {} because zero numbers are left out.
    rows.push_back(Row<HomeAwayMatchMakerValues, void>(
        "HomeAwayMatchMakerValues",
        [](auto& m) {
            m.TotalHomeWeight = 3;
            m.HistoryHomeWeight = 2;
            m.HistoryLengthMax = 10;
        },
        "{}", R"({"totalhomeweight":3,"historyhomeweight":2,"historylengthmax":10})"));
    // All eight values differ, so two keys that had changed places would show in the text.
    rows.push_back(Row<BlitzMatchMakerValues, void>(
        "BlitzMatchMakerValues",
        [](auto& m) {
            m.QueueTimeMaxSec = 120;
            m.BotTimeMinSec = 30;
            m.HandicapChallengeBotTimeSec = 15;
            m.HandicapChallengeBotWins = 3;
            m.TeamSkillFlexBase = 0.5;
            m.TeamSkillFlexPerSec = 0.01;
            m.SameOpponentMaxAmount = 2;
            m.SameOpponentMaxTimeHours = 24;
        },
        "{}",
        R"({"queuetimemaxsec":120,"bottimeminsec":30,"handicapchallengebottimesec":15,"handicapchallengebotwins":3,)"
        R"("teamskillflexbase":0.5,"teamskillflexpersec":0.01,"sameopponentmaxamount":2,"sameopponentmaxtimehours":24})"));
    // This class has nothing to fill, so both texts are the same {}.
    rows.push_back(Row<CupMatchMakerValues, void>(
        "CupMatchMakerValues", [](auto&) {}, "{}", "{}"));
    // Changing two of the nested sections shows that a value reaches its own section and that the
    // untouched ones remain as {}.
    rows.push_back(Row<ChallengeMatchMakerValues, void>(
        "ChallengeMatchMakerValues",
        [](auto& m) {
            m.MatchMakingSkill->BestPlayerCount = 11;
            m.HomeAway->TotalHomeWeight = 1;
        },
        CHALLENGE,
        R"({"matchmakingskill":{"bestplayercount":11},"homeaway":{"totalhomeweight":1},"blitz":{},"cup":{}})"));
    // The sample text starts with a space, which must survive writing. The last two arguments are
    // a second weight and text for the pair, different from the filled ones so that the two sets
    // can't be confused.
    rows.push_back(WithPair<BotTeamSuffix, std::uint32_t, Text>(
        Row<BotTeamSuffix, void>(
            "BotTeamSuffix",
            [](auto& m) {
                m.Weight = 5;
                m.Suffix = " United";
            },
            R"({"suffix":""})", R"({"weight":5,"suffix":" United"})"),
        &BotTeamSuffix::Weight, &BotTeamSuffix::Suffix, 1u, Text(" FC")));
    // Some ranges get only one end, to show that the end left at zero has no key: morale writes
    // just max and the skill range just min. The absent suffix is written as null, so the list
    // keeps its length and order.
    rows.push_back(Row<BotValues, void>(
        "BotValues",
        [](auto& m) {
            m.PlayerSkillVariance->StartY = 2;
            m.PlayerStartEnergy->Min = 0.5;
            m.PlayerStartEnergy->Max = 1;
            m.PlayerStartMorale->Max = 0.75;
            m.BotSkillSelectRange->Min = -2;
            m.BotSkillGroupSize = 8;
            m.BotSuffixes =
                Vec<std::shared_ptr<BotTeamSuffix>>(Suffixes{Suffix(2, " City"), nullptr});
        },
        BOTS,
        R"({"playerskillvariance":{"starty":2,"segments":[]},"playerstartenergy":{"min":0.5,"max":1},)"
        R"("playerstartmorale":{"max":0.75},"botskillselectrange":{"min":-2},"botskillgroupsize":8,)"
        R"("botsuffixes":[{"weight":2,"suffix":" City"},null]})"));
    rows.push_back(MakerDocumentRow<MatchMakerConfigResponse>(
        "MatchMakerConfigResponse", R"(,"abtags":null,"id":null,)" TS "}",
        R"(,"abtags":null,"id":"MatchMakerConfig",)" TS "}"));
    // The untouched request has no patchops key, while the filled one writes []. An absent patch
    // list is thus left out but an empty one is not, unlike abtags and id, which are written as
    // null.
    rows.push_back(MakerDocumentRow<MatchMakerConfigRequest>(
        "MatchMakerConfigRequest", R"(,"abtags":null,"id":null})",
        R"(,"abtags":null,"id":null,"patchops":[]})"));
    // Three different numbers, so a key tied to the wrong field would show.
    rows.push_back(Row<QueryValues, void>(
        "QueryValues",
        [](auto& m) {
            m.QueryResultMergeThreshold = 0.05;
            m.DefaultSamples = 100;
            m.DefaultMatchLimit = 500;
        },
        "{}",
        R"({"queryresultmergethreshold":0.05,"defaultsamples":100,"defaultmatchlimit":500})"));
    // Besides a nested number this sets the flag, whose key shows up only when it is true. The
    // identifier is left alone and is still written as null.
    rows.push_back(Row<MatchStatisticsConfigResponse, void>(
        "MatchStatisticsConfigResponse",
        [](auto& m) {
            m.StaticQueries->SatisfactoryMatchAmount = 20;
            m.ReportRealMatches = true;
        },
        "{" STATISTICS R"(,"abtags":null,"id":null,)" TS "}",
        R"({"queries":{},"staticqueries":{"satisfactorymatchamount":20},"reportrealmatches":true,"abtags":null,)"
        R"("id":null,)" TS "}"));
    // Filling Queries and leaving StaticQueries alone shows that the sections are written apart.
    // The empty patch list comes last, after the identifier.
    rows.push_back(Row<MatchStatisticsConfigRequest, void>(
        "MatchStatisticsConfigRequest",
        [](auto& m) {
            m.Queries->DefaultSamples = 7;
            m.PatchOperations = std::make_shared<
                std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
        },
        "{" STATISTICS R"(,"abtags":null,"id":null})",
        R"({"queries":{"defaultsamples":7},"staticqueries":{},"abtags":null,"id":null,"patchops":[]})"));
    return rows;
}

class MatchMakerRowTest : public test_kit::messages::MessageRowTest {};

// Runs once for each row, so covering another class takes a new row in MatchMakerRows and no new
// test body.
TEST_P(MatchMakerRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name. GoogleTest requires such names to be unique and
// made of letters, digits and underscores, so a row name can't hold spaces.
INSTANTIATE_TEST_SUITE_P(MatchMaker, MatchMakerRowTest, ::testing::ValuesIn(MatchMakerRows()),
                         [](const auto& info) { return info.param.name; });

// ---- the match-maker document ----

TEST(MatchMakerDocumentTest, ADefaultDocumentReportsTheQueueTimeOnly) {
    // Starts as true, so the false expected below must have been set by the validation itself.
    bool ok = true;
    EXPECT_EQ(ValidationTexts(MatchMakerConfigResponse(), &ok),
              std::vector<std::string>{QUEUE_TEXT});
    EXPECT_FALSE(ok);
    EXPECT_EQ(ValidationTexts(MatchMakerConfigRequest()), std::vector<std::string>{QUEUE_TEXT});
}

TEST(MatchMakerDocumentTest, RulesReportTheirTexts) {
    const std::string baseText =
        "BlitzMatchMakerValues: 'this.TeamSkillFlexBase' is less than minimum of 0, or is null";
    const std::string perSecText =
        "BlitzMatchMakerValues: 'this.TeamSkillFlexPerSec' is less than minimum of 0, or is null";
    // Takes all three values that have a minimum, so a case can put one at its limit and keep the
    // others valid.
    const auto blitz = [](std::uint32_t queue, double base, double perSec) {
        return Made<BlitzMatchMakerValues>([=](auto& m) {
            m.QueueTimeMaxSec = queue;
            m.TeamSkillFlexBase = base;
            m.TeamSkillFlexPerSec = perSec;
        });
    };
    // Removes one of four sections by its index. The queue time is set first for two reasons:
    // without it the queue text would join the other cases, and once Blitz is removed, at index 2,
    // there is nothing left to set it on.
    const auto challengeWithout = [](int i) {
        return Made<ChallengeMatchMakerValues>([=](auto& m) {
            m.Blitz->QueueTimeMaxSec = 1;
            if (i == 0)
                m.MatchMakingSkill = nullptr;
            if (i == 1)
                m.HomeAway = nullptr;
            if (i == 2)
                m.Blitz = nullptr;
            if (i == 3)
                m.Cup = nullptr;
        });
    };
    // Needs no preparation, because a new BotValues breaks no rule. Whatever text appears comes
    // from the section removed.
    const auto botsWithout = [](int i) {
        return Made<BotValues>([=](auto& m) {
            if (i == 0)
                m.PlayerSkillVariance = nullptr;
            if (i == 1)
                m.PlayerStartEnergy = nullptr;
            if (i == 2)
                m.PlayerStartMorale = nullptr;
            if (i == 3)
                m.BotSkillSelectRange = nullptr;
        });
    };
    // Each case pairs an object with the exact texts it must report, in order. A value at its
    // minimum passes: queue 1 and flex 0 report nothing. Not-a-number passes too, since comparing
    // it with "less than" is false. Two broken rules give two texts, so checking does not stop at
    // the first.
    const std::vector<RuleCase> cases = {
        {"queue 1, flex 0", blitz(1, 0, 0), {}},
        {"queue 0", blitz(0, 0, 0), {QUEUE_TEXT}},
        {"flex below 0, in table order", blitz(2, -0.01, -0.01), {baseText, perSecText}},
        {"flex not numbers", blitz(2, kNaN, kNaN), {}},
        {"match-making skill absent",
         challengeWithout(0),
         {"ChallengeMatchMakerValues: 'this.MatchMakingSkill' is null"}},
        {"home and away absent",
         challengeWithout(1),
         {"ChallengeMatchMakerValues: 'this.HomeAway' is null"}},
        {"blitz absent", challengeWithout(2), {"ChallengeMatchMakerValues: 'this.Blitz' is null"}},
        {"cup absent", challengeWithout(3), {"ChallengeMatchMakerValues: 'this.Cup' is null"}},
        {"skill variance absent",
         botsWithout(0),
         {"BotValues: 'this.PlayerSkillVariance' is null"}},
        {"start energy absent", botsWithout(1), {"BotValues: 'this.PlayerStartEnergy' is null"}},
        {"start morale absent", botsWithout(2), {"BotValues: 'this.PlayerStartMorale' is null"}},
        {"skill select range absent",
         botsWithout(3),
         {"BotValues: 'this.BotSkillSelectRange' is null"}},
        {"home and away, cup and skill pass whatever their values",
         Made<ChallengeMatchMakerValues>([](auto& m) {
             // Silences the queue rule, so that an empty result speaks for the other sections.
             // 4294967295 is the largest value of 32 unsigned bits and shows that the player count
             // has no upper limit.
             m.Blitz->QueueTimeMaxSec = 1;
             m.MatchMakingSkill->BestPlayerCount = 4294967295u;
             m.HomeAway->HistoryLengthMax = 0;
         }),
         {}},
        {"suffixes absent", Made<BotValues>([](auto& m) { m.BotSuffixes = nullptr; }), {}},
        {"suffixes with absent elements",
         Made<BotValues>([](auto& m) {
             // Neither a null element nor a weight of 0 with an absent text is reported. Code that
             // reads the suffixes can't take validation as proof that the elements are there.
             m.BotSuffixes =
                 Vec<std::shared_ptr<BotTeamSuffix>>(Suffixes{nullptr, Suffix(0, std::nullopt)});
         }),
         {}},
        {"a curve's own rule through the bots",
         Made<BotValues>([](auto& m) {
             // Validation goes from the bots down into the curve, and the text names the curve's
             // class, not BotValues. The "[i]" is literal: the position of the null segment is not
             // reported.
             m.PlayerSkillVariance->Segments = Vec<std::shared_ptr<ConfigLinearSegment>>({nullptr});
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
        {"both sections absent",
         Made<MatchMakerConfigResponse>([](auto& m) {
             // With Challenge gone there is no blitz section to check, so the queue text vanishes
             // and just the two null texts remain.
             m.Challenge = nullptr;
             m.Bots = nullptr;
         }),
         {"MatchMakerConfigResponse: 'this.Challenge' is null",
          "MatchMakerConfigResponse: 'this.Bots' is null"}},
        {"the request's name",
         Made<MatchMakerConfigRequest>([](auto& m) {
             // Sets a valid queue time so that only the absent Bots is reported. The text must
             // start with the request's own class name, although the response has the same
             // sections.
             m.Challenge->Blitz->QueueTimeMaxSec = 1;
             m.Bots = nullptr;
         }),
         {"MatchMakerConfigRequest: 'this.Bots' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(MatchMakerDocumentTest, RepairMakesAbsentSuffixesEmptyAndKeepsAbsentElements) {
    BotValues bots;
    bots.BotSuffixes = nullptr;
    bots.PlayerStartEnergy = nullptr;
    // Despite its name this call repairs: the null energy range becomes an object and the null
    // suffix list an empty list.
    bots.AssertNoNull();
    ASSERT_TRUE(bots.BotSuffixes && bots.PlayerStartEnergy);
    EXPECT_TRUE(bots.BotSuffixes->empty());
    // The second round starts with a list that is present, to show that repair stops at the list.
    // The null element stays null, the size stays 2 and the absent text stays absent.
    bots.BotSuffixes =
        Vec<std::shared_ptr<BotTeamSuffix>>(Suffixes{nullptr, Suffix(1, std::nullopt)});
    bots.AssertNoNull();
    ASSERT_EQ(bots.BotSuffixes->size(), 2u);
    EXPECT_FALSE((*bots.BotSuffixes)[0]);
    EXPECT_FALSE((*bots.BotSuffixes)[1]->Suffix) << "texts are not filled";

    MatchMakerConfigResponse m;
    // One gap sits a level down and the other at the top. The result must equal the text of a new
    // document, so repair goes into sections that are present and fills new ones with defaults. It
    // mends no values: blitz is still {}, with its queue time at 0.
    m.Challenge->Cup = nullptr;
    m.Bots = nullptr;
    m.AssertNoNull();
    EXPECT_EQ(test_kit::messages::SelfWritten(m, {}).first, MAKER);
}

TEST(MatchMakerDocumentTest, WritingTheSuffixAndTheCup) {
    // With both arguments on, zeros and absent texts are written as well. The same suffix gives {}
    // without them and a weight of 0 with a null text with them.
    const SerializationArguments all{true, true};
    EXPECT_EQ(Serializer::Serialize(BotTeamSuffix()), R"({"suffix":""})");
    EXPECT_EQ(Serializer::Serialize(BotTeamSuffix(), all), R"({"weight":0,"suffix":""})");
    EXPECT_EQ(Serializer::Serialize(*Suffix(0, std::nullopt)), "{}");
    EXPECT_EQ(Serializer::Serialize(*Suffix(0, std::nullopt), all),
              R"({"weight":0,"suffix":null})");
    EXPECT_EQ(Serializer::Serialize(CupMatchMakerValues(), all), "{}");
    // The text a class writes for itself has no braces, so here nothing is left of it. The number
    // beside it is 0, against 2 for the two sections of a new statistics response.
    EXPECT_EQ(test_kit::messages::SelfWritten(CupMatchMakerValues(), {}),
              std::make_pair(std::string(), std::int32_t{0}));
}

TEST(MatchMakerDocumentTest, TheValueHasNoPair) {
    // The inner parentheses are required: the preprocessor would otherwise split the macro's
    // argument at the commas between the template arguments.
    EXPECT_TRUE(
        (std::is_base_of_v<network::core::message::IPair<std::shared_ptr<ChallengeMatchMakerValues>,
                                                         std::shared_ptr<BotValues>>,
                           MatchMakerConfigResponse>));
    // The response can be handled as a pair of its sections, but code that holds a
    // MatchMakerConfig can't rely on that base.
    EXPECT_FALSE(
        (std::is_base_of_v<network::core::message::IPair<std::shared_ptr<ChallengeMatchMakerValues>,
                                                         std::shared_ptr<BotValues>>,
                           MatchMakerConfig>));
}

// ---- the match-statistics document ----

TEST(MatchStatisticsDocumentTest, RulesReportTheirTexts) {
    const std::string threshold =
        "QueryValues: 'this.QueryResultMergeThreshold' is less than minimum of 0, or is null";
    // Only the threshold is varied, as it is the one field of QueryValues whose rule is tested
    // here.
    const auto queries = [](double v) {
        return Made<QueryValues>([=](auto& m) { m.QueryResultMergeThreshold = v; });
    };
    // A new statistics response passes, unlike a new match-maker one, because its threshold starts
    // at 0 and 0 is the minimum. The last case sets -1 inside a response to show that its rules
    // reach into a section that is present.
    const std::vector<RuleCase> cases = {
        {"default response", Made<MatchStatisticsConfigResponse>([](auto&) {}), {}},
        {"both sections absent",
         Made<MatchStatisticsConfigResponse>([](auto& m) {
             m.Queries = nullptr;
             m.StaticQueries = nullptr;
         }),
         {"MatchStatisticsConfigResponse: 'this.Queries' is null",
          "MatchStatisticsConfigResponse: 'this.StaticQueries' is null"}},
        {"the request's name",
         Made<MatchStatisticsConfigRequest>([](auto& m) { m.Queries = nullptr; }),
         {"MatchStatisticsConfigRequest: 'this.Queries' is null"}},
        {"threshold 0", queries(0), {}},
        {"threshold -0.1", queries(-0.1), {threshold}},
        {"threshold not a number", queries(kNaN), {}},
        {"a present section is validated",
         Made<MatchStatisticsConfigResponse>(
             [](auto& m) { m.Queries->QueryResultMergeThreshold = -1; }),
         {threshold}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(MatchStatisticsDocumentTest, BothSectionsGivenAsNullAndRepaired) {
    // A null in the text replaces the section a new object starts with, so a read document can
    // hold null sections even though a new one doesn't. Code that uses a read document has to
    // validate or repair it first.
    const auto m = Deserializer::Deserialize<MatchStatisticsConfigResponse>(
        R"({"queries":null,"staticqueries":null})");
    ASSERT_TRUE(m);
    EXPECT_EQ(
        ValidationTexts(*m),
        (std::vector<std::string>{"MatchStatisticsConfigResponse: 'this.Queries' is null",
                                  "MatchStatisticsConfigResponse: 'this.StaticQueries' is null"}));
    // Repair is enough to make this document valid, since new sections break no rule here. For the
    // match-maker document it would not be, as the queue time would still be 0.
    m->AssertNoNull();
    EXPECT_TRUE(m->Validate());
}

// Shares the base of the row tests but is used with TEST_F, so no row is supplied and the test
// body must not call GetParam().
class MatchStatisticsWritingTest : public test_kit::messages::MessageRowTest {};

TEST_F(MatchStatisticsWritingTest, ANewResponseWritesBothSectionsAndNoFlag) {
    // The 2 counts the sections and leaves out the false flag, which has no key in this form.
    EXPECT_EQ(test_kit::messages::SelfWritten(MatchStatisticsConfigResponse(), {}),
              std::make_pair(std::string(STATISTICS), std::int32_t{2}));
    // With both arguments on, the flag appears as false and each zero in the sections gets its
    // key, so this text lists every field in writing order.
    EXPECT_EQ(
        Serializer::Serialize(MatchStatisticsConfigResponse(), SerializationArguments{true, true}),
        R"({"queries":{"queryresultmergethreshold":0,"defaultsamples":0,"defaultmatchlimit":0},)"
        R"("staticqueries":{"satisfactorymatchamount":0},"reportrealmatches":false,"abtags":null,"id":null,)" TS
        "}");
}

// ---- the accessors ----

using MatchMakerFetchTest = test_kit::config::DocumentFetchTest<MatchMakerConfig, MatchStatisticsConfig>;

TEST_F(MatchMakerFetchTest, BothDocumentsAreFetchedAndPicked) {
    // The names are compared as literal texts, so renaming a class or changing a constant by
    // accident shows up here.
    EXPECT_EQ(MatchMakerConfig::CACHE_NAME, "Config.MatchMakerConfig");
    EXPECT_EQ(MatchMakerConfig::TIMING_SCOPE, "GetMatchMakerConfigResponse");
    EXPECT_EQ(MatchStatisticsConfig::CACHE_NAME, "Config.MatchStatisticsConfig");
    EXPECT_EQ(MatchStatisticsConfig::TIMING_SCOPE, "GetMatchStatisticsConfigResponse");
    auto maker = std::make_shared<MatchMakerConfigResponse>();
    // A value no new document has, so finding it again at the end proves that the given answer
    // came through and not a default.
    maker->Bots->PlayerStartEnergy->Max = 0.9;
    // Both answers must be in place before Get() runs below, since the fetch takes its documents
    // from them.
    config.Answer<MatchMakerConfig>(maker);
    auto statistics = std::make_shared<MatchStatisticsConfigResponse>();
    statistics->ReportRealMatches = true;
    config.Answer<MatchStatisticsConfig>(statistics);

    // Two requests are joined into one, so a single Get() gives one status and one record holding
    // both documents.
    const auto [status, record] = RequestFactory::Swizzle::Create(MatchMakerConfig::Request(),
                                                                  MatchStatisticsConfig::Request())
                                      .Get();
    ASSERT_EQ(status, RequestStatusCode::HttpOK);
    // Each accessor picks its own document out of the shared record. The accessor has the same
    // name as the value class, so the namespace in front is needed to call the function.
    const auto makerValue = MatchMakerConfigExtensions::MatchMakerConfig(record);
    const auto statisticsValue = MatchStatisticsConfigExtensions::MatchStatisticsConfig(record);
    // Stops the test here if a document was not found, because the lines below read through both
    // handles.
    ASSERT_TRUE(makerValue && statisticsValue);
    EXPECT_EQ(makerValue->Bots->PlayerStartEnergy->Max, 0.9);
    EXPECT_TRUE(statisticsValue->ReportRealMatches);
    // Asserts the count before element 0 is read. It also shows that the joined request asked for
    // each document just once.
    ASSERT_EQ(config.RequestsFor<MatchMakerConfig>().size(), 1u);
    EXPECT_EQ(config.RequestsFor<MatchMakerConfig>()[0].target,
              "/api/config/getconfig/MatchMakerConfig");
    ASSERT_EQ(config.RequestsFor<MatchStatisticsConfig>().size(), 1u);
    EXPECT_EQ(config.RequestsFor<MatchStatisticsConfig>()[0].target,
              "/api/config/getconfig/MatchStatisticsConfig");
}

}  // namespace
}  // namespace Config

#undef CHALLENGE
#undef BOTS
#undef MAKER
#undef STATISTICS
#undef QUEUE_TEXT
#undef FILLED_MAKER

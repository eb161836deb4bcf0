// The social document: its sections and both messages through the
// per-class contract, the ordered texts of a default document and of each
// absent section, the cache-duration, bot-option and trophy rules, the
// trophy written over its base, and one fetch through the config-service
// double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/swizzle/swizzle.h"
#include "network/config/social/social.h"
#include "network/config/social/social_document.h"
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
namespace S = Enum::Services::SocialLeague;
using Trophies = Array<std::shared_ptr<SocialLeagueTrophy>>;
using Records = Array<std::shared_ptr<SocialLeagueRecord>>;

// Trophy's text without its closing brace.
std::string TrophyHead() {
    const std::string trophy = DefaultOf<Trophy>();
    return trophy.substr(0, trophy.size() - 1);
}

#define CHAT R"({"message":{},"messagegroupbytimethreshold":{"segments":[]},"botmessageoptions":[]})"
#define SECTIONS                                                                                              \
    R"("chat":)" CHAT R"(,"friendmatch":{"betvalueoptions":[]},"socialgroup":{},)" \
    R"("socialleague":{"trophies":[],"records":[]})"

std::vector<MessageRow> SocialRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<ChatMessageValues, std::uint32_t, std::uint32_t>(
        Row<ChatMessageValues, void>(
            "ChatMessageValues",
            [](auto& m) {
                m.MaxMessageAgeMinutes = 1440;
                m.ClearIntervalMinutes = 60;
            },
            "{}", R"({"maxmessageageminutes":1440,"clearintervalminutes":60})"),
        &ChatMessageValues::MaxMessageAgeMinutes, &ChatMessageValues::ClearIntervalMinutes, 1u, 2u));
    rows.push_back(Row<PreMatchBotChatOptions, void>(
        "PreMatchBotChatOptions", [](auto& m) { m.ChatOptions = Vec<std::uint32_t>({3, 0, 7}); },
        R"({"chatoptions":[]})", R"({"chatoptions":[3,0,7]})"));
    rows.push_back(Row<ChatValues, void>(
        "ChatValues",
        [](auto& m) {
            m.ClientChatHistoryLength = 50;
            m.MessageGroupByTimeThreshold->StartY = 3;
            m.BotMessageOptions = Vec<std::shared_ptr<PreMatchBotChatOptions>>(
                {nullptr, std::make_shared<PreMatchBotChatOptions>()});
        },
        CHAT,
        R"({"message":{},"clientchathistorylength":50,"messagegroupbytimethreshold":{"starty":3,"segments":[]},)"
        R"("botmessageoptions":[null,{"chatoptions":[]}]})"));
    rows.push_back(Row<SocialFriendMatchValues, void>(
        "SocialFriendMatchValues",
        [](auto& m) {
            m.MaxRequestAgeMinutes = 30;
            m.ClearIntervalMinutes = 5;
            m.BetValueOptions = Vec<std::uint32_t>({100, 500});
        },
        R"({"betvalueoptions":[]})",
        R"({"maxrequestageminutes":30,"clearintervalminutes":5,"betvalueoptions":[100,500]})"));
    rows.push_back(WithPair<SocialGroupValues, std::uint32_t, double>(
        Row<SocialGroupValues, void>(
            "SocialGroupValues",
            [](auto& m) {
                m.MaxMembers = 25;
                m.MyGroupCacheDuration = 2.5;
            },
            "{}", R"({"maxmembers":25,"mygroupcacheduration":2.5})"),
        &SocialGroupValues::MaxMembers, &SocialGroupValues::MyGroupCacheDuration, 3u, 0.25));
    rows.push_back(Row<SocialLeagueRecord, void>(
        "SocialLeagueRecord",
        [](auto& m) {
            m.Identifier = "most_goals";
            m.Statistic = S::SocialLeagueStatistic::PLAYER_GOALS;
            m.StatisticLifetime = S::SocialLeagueStatisticLifetime::ROUND;
            m.Label->Key = "record.goals";
        },
        R"({"identifier":"","label":{"key":""}})",
        R"({"identifier":"most_goals","statistic":200,"statisticlifetime":1,"label":{"key":"record.goals"}})"));
    rows.push_back(Row<SocialLeagueTrophy, void>(
        "SocialLeagueTrophy",
        [](auto& m) {
            m.Identifier = "wins_10";
            m.Condition = S::SocialLeagueCondition::HIGHEST_PACK;
            m.Statistic = S::SocialLeagueStatistic::GROUP_WINS;
            m.ConditionValues = Vec<std::int32_t>({-1, 2});
            m.StatisticThreshold = 10;
            m.Repeatable = true;
        },
        TrophyHead() + R"(,"conditionvalues":[]})",
        R"({"identifier":"wins_10")" + TrophyHead().substr(TrophyHead().find(',')) +
            R"(,"condition":2,"statistic":1,"conditionvalues":[-1,2],"statisticthreshold":10,"repeatable":true})"));
    rows.push_back(WithPair<SocialLeagueValues, Trophies, Records>(
        Row<SocialLeagueValues, void>(
            "SocialLeagueValues",
            [](auto& m) {
                m.Trophies->push_back(std::make_shared<SocialLeagueTrophy>());
                m.Records = Vec<std::shared_ptr<SocialLeagueRecord>>({nullptr});
            },
            R"({"trophies":[],"records":[]})",
            R"({"trophies":[)" + TrophyHead() + R"(,"conditionvalues":[]}],"records":[null]})"),
        &SocialLeagueValues::Trophies, &SocialLeagueValues::Records, Trophies(), Records()));
    rows.push_back(Row<SocialConfigResponse, void>(
        "SocialConfigResponse",
        [](auto& m) {
            m.Identifier = "SocialConfig";
            m.SocialGroup->MaxMembers = 8;
        },
        "{" SECTIONS R"(,"abtags":null,"id":null,)" TS "}",
        R"({"chat":)" CHAT R"(,"friendmatch":{"betvalueoptions":[]},"socialgroup":{"maxmembers":8},)"
        R"("socialleague":{"trophies":[],"records":[]},"abtags":null,"id":"SocialConfig",)" TS "}"));
    rows.push_back(Row<SocialConfigRequest, void>(
        "SocialConfigRequest", [](auto& m) { m.SocialLeague->Records->push_back(nullptr); },
        "{" SECTIONS R"(,"abtags":null,"id":null})",
        R"({"chat":)" CHAT R"(,"friendmatch":{"betvalueoptions":[]},"socialgroup":{},)"
        R"("socialleague":{"trophies":[],"records":[null]},"abtags":null,"id":null})"));
    return rows;
}

class SocialRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SocialRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Social, SocialRowTest, ::testing::ValuesIn(SocialRows()),
                         [](const auto& info) { return info.param.name; });

const std::string kChatClear = "ChatMessageValues: 'this.ClearIntervalMinutes' is less than minimum of 1, or is null";
const std::string kFriendClear =
    "SocialFriendMatchValues: 'this.ClearIntervalMinutes' is less than minimum of 1, or is null";
const std::string kBets = "SocialFriendMatchValues: 'this.BetValueOptions' is less than minimum of 1, or is null";
const std::string kMembers = "SocialGroupValues: 'this.MaxMembers' is less than minimum of 1, or is null";
const std::string kCache = "SocialGroupValues: 'this.MyGroupCacheDuration' is less than minimum of 0, or is null";
const std::string kTrophyId = "Trophy: 'this.Identifier' is less than minimum of 1, or is null";

std::shared_ptr<SocialLeagueTrophy> ValidTrophy() {
    return New<SocialLeagueTrophy>([](auto& t) { t.Identifier = "t1"; });
}

std::function<std::shared_ptr<network::core::message::NetworkMessageContent>()> Group(double cache) {
    return Made<SocialGroupValues>([cache](auto& m) {
        m.MaxMembers = 1;
        m.MyGroupCacheDuration = cache;
    });
}

TEST(SocialDocumentTest, RuleForms) {
    using R = SocialConfigResponse;
    const std::vector<std::string> defaults = {kChatClear, kFriendClear, kBets, kMembers};
    const std::vector<RuleCase> cases = {
        {"a default response", Made<R>([](auto&) {}), defaults},
        {"a default request", Made<SocialConfigRequest>([](auto&) {}), defaults},
        {"no chat", Made<R>([](auto& m) { m.Chat = nullptr; }),
         {"SocialConfigResponse: 'this.Chat' is null", kFriendClear, kBets, kMembers}},
        {"no friend match", Made<R>([](auto& m) { m.FriendMatch = nullptr; }),
         {kChatClear, "SocialConfigResponse: 'this.FriendMatch' is null", kMembers}},
        {"no social group", Made<R>([](auto& m) { m.SocialGroup = nullptr; }),
         {kChatClear, kFriendClear, kBets, "SocialConfigResponse: 'this.SocialGroup' is null"}},
        {"no social league", Made<SocialConfigRequest>([](auto& m) { m.SocialLeague = nullptr; }),
         {kChatClear, kFriendClear, kBets, kMembers, "SocialConfigRequest: 'this.SocialLeague' is null"}},
        {"a cache duration of 0", Group(0), {}},
        {"a cache duration of -0.5", Group(-0.5), {kCache}},
        {"a cache duration that is not a number", Group(std::numeric_limits<double>::quiet_NaN()), {}},
        {"no message section; the curve absent or present and validated", Made<ChatValues>([](auto& m) {
             m.Message = nullptr;
             m.MessageGroupByTimeThreshold->Segments->push_back(nullptr);
         }),
         {"ChatValues: 'this.Message' is null", "ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
        {"an absent curve and an absent bot option pass", Made<ChatValues>([](auto& m) {
             m.Message->ClearIntervalMinutes = 1;
             m.MessageGroupByTimeThreshold = nullptr;
             m.BotMessageOptions->push_back(nullptr);
             m.BotMessageOptions->push_back(New<PreMatchBotChatOptions>([](auto& o) { o.ChatOptions = nullptr; }));
         }),
         {}},
        {"absent bet options", Made<SocialFriendMatchValues>([](auto& m) {
             m.ClearIntervalMinutes = 1;
             m.BetValueOptions = nullptr;
         }),
         {kBets}},
        {"one bet option", Made<SocialFriendMatchValues>([](auto& m) {
             m.ClearIntervalMinutes = 1;
             m.BetValueOptions->push_back(0);
         }),
         {}},
        {"an absent trophy and record fail, the others are still validated", Made<SocialLeagueValues>([](auto& m) {
             m.Trophies = Vec<std::shared_ptr<SocialLeagueTrophy>>({nullptr, std::make_shared<SocialLeagueTrophy>()});
             m.Records = Vec<std::shared_ptr<SocialLeagueRecord>>({std::make_shared<SocialLeagueRecord>(), nullptr});
         }),
         {"SocialLeagueValues: 'this.Trophies[i]' is null", kTrophyId,
          "SocialLeagueRecord: 'this.Identifier' is less than minimum of 1, or is null",
          "SocialLeagueValues: 'this.Records[i]' is null"}},
        {"absent lists pass", Made<SocialLeagueValues>([](auto& m) {
             m.Trophies = nullptr;
             m.Records = nullptr;
         }),
         {}},
        {"a trophy with an empty identifier fails by Trophy's rule", Made<SocialLeagueTrophy>([](auto&) {}),
         {kTrophyId}},
        {"a trophy's base rules", Made<SocialLeagueTrophy>([](auto& m) {
             m.Identifier = "t";
             m.Label = nullptr;
             m.ConditionValues = nullptr;
         }),
         {"Trophy: 'this.Label' is null"}},
        {"a record without a label", Made<SocialLeagueRecord>([](auto& m) {
             m.Identifier = "r";
             m.Label = nullptr;
         }),
         {"SocialLeagueRecord: 'this.Label' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SocialDocumentTest, DefaultsWritingAndRepair) {
    const SocialLeagueTrophy trophy;
    EXPECT_EQ(trophy.StatisticLifetime, S::SocialLeagueStatisticLifetime::ALL_TIME);
    EXPECT_EQ(trophy.Statistic, S::SocialLeagueStatistic::NONE);
    EXPECT_EQ(trophy.Condition, S::SocialLeagueCondition::NONE);
    ASSERT_TRUE(trophy.Label && trophy.Icon);

    EXPECT_EQ(Written(SocialGroupValues()), "{}") << "both values 0";
    const std::string all = Written(trophy, true);
    const std::string base = Written(Trophy(), true);
    EXPECT_EQ(all, base.substr(0, base.size() - 1) +
                       R"(,"condition":0,"statistic":0,"conditionvalues":[],"statisticlifetime":0,)"
                       R"("statisticthreshold":0,"repeatable":false})")
        << "Trophy's keys first, then the six own keys";

    SocialLeagueTrophy holed;
    holed.Label = nullptr;
    holed.Effects = nullptr;
    holed.ConditionValues = nullptr;
    holed.AssertNoNull();
    EXPECT_TRUE(holed.Label && holed.Effects && holed.ConditionValues) << "the base is completed too";

    SocialConfigResponse response;
    response.Chat = nullptr;
    response.SocialLeague->Records = nullptr;
    response.AssertNoNull();
    ASSERT_TRUE(response.Chat && response.Chat->Message && response.Chat->MessageGroupByTimeThreshold);
    ASSERT_TRUE(response.SocialLeague->Records);
}

TEST(SocialDocumentTest, TheAccessorsConstantsNamesAndPicker) {
    EXPECT_EQ(SocialConfig::DOCUMENT_NAME, "SocialConfig");
    EXPECT_EQ(SocialConfig::CACHE_NAME, "Config.SocialConfig");
    EXPECT_EQ(SocialConfig::TIMING_SCOPE, "GetSocialConfigResponse");
    EXPECT_EQ(SocialConfig::PATH, "/getconfig/SocialConfig");
    EXPECT_EQ(SocialConfig::Variants::IdFromName(""), "SocialConfig");
    EXPECT_EQ(SocialConfig::Variants::NameFromId("SocialConfigB"), "B");

    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const SocialConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<SocialConfig>();
    const O other = std::make_shared<int>(5);
    EXPECT_FALSE(doc->Chat || doc->SocialLeague) << "sections come from a response";
    EXPECT_EQ(SocialConfigExtensions::SocialConfig(Swizzle<Document, O>(doc, other)), doc);
    EXPECT_EQ(SocialConfigExtensions::SocialConfig(Swizzle<O, Document>(other, doc)), doc);
}

using SocialFetchTest = test_kit::config::DocumentFetchTest<SocialConfig>;

TEST_F(SocialFetchTest, OneFetchReadsTheTrophiesAsSocialLeagueTrophies) {
    auto response = std::make_shared<SocialConfigResponse>();
    response->Chat->ClientChatHistoryLength = 40;
    response->FriendMatch->BetValueOptions = Vec<std::uint32_t>({100, 250});
    response->SocialGroup->MyGroupCacheDuration = 1.5;
    auto trophy = ValidTrophy();
    trophy->StatisticThreshold = 10;
    trophy->SortValue = 3;
    trophy->StatisticLifetime = S::SocialLeagueStatisticLifetime::ROUND;
    response->SocialLeague->Trophies->push_back(trophy);
    config.Answer<SocialConfig>(response);

    const auto [status, value] = SocialConfig::Get().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(value && value->Chat && value->FriendMatch && value->SocialGroup && value->SocialLeague);
    EXPECT_EQ(value->Chat->ClientChatHistoryLength, 40u);
    EXPECT_THAT(*value->FriendMatch->BetValueOptions, ::testing::ElementsAre(100u, 250u));
    EXPECT_EQ(value->SocialGroup->MyGroupCacheDuration, 1.5);
    ASSERT_EQ(value->SocialLeague->Trophies->size(), 1u);
    const std::shared_ptr<SocialLeagueTrophy> read = value->SocialLeague->Trophies->at(0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Identifier, "t1");
    EXPECT_EQ(read->SortValue, 3u);
    EXPECT_EQ(read->StatisticThreshold, 10);
    EXPECT_EQ(read->StatisticLifetime, S::SocialLeagueStatisticLifetime::ROUND);

    const auto requests = config.RequestsFor<SocialConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].target, ::testing::EndsWith("/getconfig/SocialConfig"));
}

}  // namespace
}  // namespace Config

#undef CHAT
#undef SECTIONS

// The misc, service, debug and inbox documents: their classes through the
// kit's per-class contract, their validation and conversions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/platform/debug.h"
#include "network/config/platform/debug_document.h"
#include "network/config/platform/inbox.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/misc.h"
#include "network/config/platform/service.h"
#include "network/config/platform/service_document.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
template <class E>
using Array = common::reflection::Array<E>;
using Level = Enum::Shared::LogLevel;
using Language = Enum::Shared::TranslationLanguage;

// The keys that end a response's text. Neither braces nor a leading comma are included, because a
// document whose own members are all at their defaults consists of these keys alone.
#define BASE_KEYS R"("abtags":null,"id":null,)" TS
// The request's counterpart, which stops after "id" and has no TS part.
#define REQUEST_KEYS R"("abtags":null,"id":null)"

// Sets both members, so the entry is written with both keys unless one of the values equals its
// default.
std::shared_ptr<LogLevelValues> LogLevel(Level level, std::uint32_t length) {
    auto entry = std::make_shared<LogLevelValues>();
    entry->Level = level;
    entry->MaxMessageLength = length;
    return entry;
}

// The rows follow the order of the documents: misc, service, debug, inbox. Each gives the JSON
// text of a fresh message and of a filled one, so leaving out defaults is checked along with the
// keys and their order.
std::vector<MessageRow> MiscServiceRows() {
    std::vector<MessageRow> rows;
    // misc
    rows.push_back(WithPair<VersionValues, Array<Text>, Array<Text>>(
        Row<VersionValues, void>(
            "VersionValues",
            [](auto& m) {
                m.ProdVersions = Vec<Text>({"1.2.0", "1.2.1"});
                // An absent version inside the list is written as null and is not the same as an
                // empty list, which is [].
                m.TestVersions = Vec<Text>({std::nullopt});
            },
            R"({"prodversions":[],"testversions":[]})", R"({"prodversions":["1.2.0","1.2.1"],"testversions":[null]})"),
        &VersionValues::ProdVersions, &VersionValues::TestVersions, Vec<Text>({"9.9.9"}), nullptr));
    // A duration at its default is left out, hence the fresh text {}; 3600 is written as a plain
    // number.
    rows.push_back(Row<TokenValues, void>(
        "TokenValues", [](auto& m) { m.ClientAccessTokenDurationSeconds = 3600; }, "{}",
        R"({"clientaccesstokendurationseconds":3600})"));
    // Token can be written to at once because a fresh response owns both sections. The pair's
    // second value is nullptr, so the row also covers a section that is absent.
    rows.push_back(WithPair<MiscConfigResponse, std::shared_ptr<VersionValues>, std::shared_ptr<TokenValues>>(
        Row<MiscConfigResponse, void>(
            "MiscConfigResponse", [](auto& m) { m.Token->ClientAccessTokenDurationSeconds = 60; },
            R"({"version":{"prodversions":[],"testversions":[]},"token":{},)" BASE_KEYS "}",
            R"({"version":{"prodversions":[],"testversions":[]},"token":{"clientaccesstokendurationseconds":60},)" BASE_KEYS
            "}"),
        &MiscConfigResponse::Version, &MiscConfigResponse::Token, std::make_shared<VersionValues>(), nullptr));
    rows.push_back(Row<MiscConfigRequest, void>(
        "MiscConfigRequest", [](auto& m) { m.Version->TestVersions = Vec<Text>({"1.3.0-beta"}); },
        R"({"version":{"prodversions":[],"testversions":[]},"token":{},)" REQUEST_KEYS "}",
        R"({"version":{"prodversions":[],"testversions":["1.3.0-beta"]},"token":{},)" REQUEST_KEYS "}"));
    // service
    rows.push_back(WithPair<LogLevelValues, Level, std::uint32_t>(
        Row<LogLevelValues, void>(
            "LogLevelValues", [](auto& m) { m.Level = Level::ERROR; }, "{}", R"({"level":4})"),
        &LogLevelValues::Level, &LogLevelValues::MaxMessageLength, Level::CRITICAL, 200u));
    // A second row for LogLevelValues under a name of its own, since test names must be unique.
    // The row above sets the level alone and gets {"level":4}; this one sets the length alone,
    // which shows that each member is left out independently of the other.
    rows.push_back(Row<LogLevelValues, void>(
        "LogLevelValuesTraceWithALength", [](auto& m) { m.MaxMessageLength = 200; }, "{}",
        R"({"maxmessagelength":200})"));
    rows.push_back(Row<LogValues, void>(
        "LogValues",
        [](auto& m) {
            // Covers the three kinds of element at once: an absent one is written as null, a fresh
            // one as {}, and a filled one with its keys. The nulls at both ends show that absent
            // elements keep their positions.
            m.LogLevels = Vec<std::shared_ptr<LogLevelValues>>(
                {nullptr, std::make_shared<LogLevelValues>(), LogLevel(Level::WARNING, 80), nullptr});
        },
        R"({"loglevels":[]})", R"({"loglevels":[null,{},{"level":3,"maxmessagelength":80},null]})"));
    // DEBUG is written as 1, so it is not the default level and does appear in the text.
    rows.push_back(Row<ServiceConfigResponse, void>(
        "ServiceConfigResponse",
        [](auto& m) { m.Logging->LogLevels = Vec<std::shared_ptr<LogLevelValues>>({LogLevel(Level::DEBUG, 1)}); },
        R"({"logging":{"loglevels":[]},)" BASE_KEYS "}",
        R"({"logging":{"loglevels":[{"level":1,"maxmessagelength":1}]},)" BASE_KEYS "}"));
    rows.push_back(Row<ServiceConfigRequest, void>(
        "ServiceConfigRequest",
        [](auto& m) { m.Logging->LogLevels = Vec<std::shared_ptr<LogLevelValues>>({nullptr}); },
        R"({"logging":{"loglevels":[]},)" REQUEST_KEYS "}", R"({"logging":{"loglevels":[null]},)" REQUEST_KEYS "}"));
    // debug
    rows.push_back(Row<DebugConfigResponse, void>(
        "DebugConfigResponse", [](auto& m) { m.ClientGiveManagerLevelAmount = 3; }, "{" BASE_KEYS "}",
        R"({"clientgivemanagerlevelamount":3,)" BASE_KEYS "}"));
    // The response row before this one sets a single amount and shows that the others are left
    // out; this row sets all four and fixes their order.
    rows.push_back(Row<DebugConfigRequest, void>(
        "DebugConfigRequest",
        [](auto& m) {
            m.ClientGiveCashAmount = 1;
            m.ClientGiveCoinsAmount = 2;
            m.ClientGiveManagerLevelAmount = 3;
            // The upper end of the unsigned 32-bit range, which has to be written in full and not
            // turn into a negative number.
            m.ClientGiveRewardTrackProgressAmount = 4294967295u;
        },
        "{" REQUEST_KEYS "}",
        R"({"clientgivecashamount":1,"clientgivecoinsamount":2,"clientgivemanagerlevelamount":3,)"
        R"("clientgiverewardtrackprogressamount":4294967295,)" REQUEST_KEYS "}"));
    // inbox
    rows.push_back(WithPair<InboxConfigResponse, Language, std::int32_t>(
        Row<InboxConfigResponse, void>(
            "InboxConfigResponse", [](auto& m) { m.DefaultLanguage = Language::ENGLISH; }, "{" BASE_KEYS "}",
            R"({"defaultlanguage":2,)" BASE_KEYS "}"),
        &InboxConfigResponse::DefaultLanguage, &InboxConfigResponse::MaxPersonalInboxSize, Language::TURKISH, -1));
    rows.push_back(WithPair<InboxConfigRequest, Language, std::int32_t>(
        Row<InboxConfigRequest, void>(
            "InboxConfigRequest",
            [](auto& m) {
                m.DefaultLanguage = Language::SWEDISH;
                // The size is a signed number, so a negative value has to keep its sign in the
                // text.
                m.MaxPersonalInboxSize = -5;
            },
            "{" REQUEST_KEYS "}", R"({"defaultlanguage":1,"maxpersonalinboxsize":-5,)" REQUEST_KEYS "}"),
        &InboxConfigRequest::DefaultLanguage, &InboxConfigRequest::MaxPersonalInboxSize, Language::GERMAN, 100));
    return rows;
}

class MiscServiceRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(MiscServiceRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The suite gets its own fixture class and prefix, so its rows stay apart from those of other test
// files that use the same kit.
INSTANTIATE_TEST_SUITE_P(MiscService, MiscServiceRowTest, ::testing::ValuesIn(MiscServiceRows()),
                         [](const auto& info) { return info.param.name; });

TEST(MiscDocumentTest, Validation) {
    // Count and length share the same wording; the "[i]" tells them apart. This text is about the
    // number of versions in the list, the next two about the number of characters in one version.
    const std::string prodCount = "VersionValues: 'this.ProdVersions' is less than minimum of 1, or is null";
    // The "[i]" is literal and no index is filled in, so two failing elements give the same text
    // twice.
    const std::string prodElement = "VersionValues: 'this.ProdVersions[i]' is less than minimum of 5, or is null";
    const std::string testElement = "VersionValues: 'this.TestVersions[i]' is less than minimum of 5, or is null";
    // The test list is empty unless a case passes one. An empty test list breaks no rule, so cases
    // with a single argument measure the production list alone.
    const auto versions = [](std::vector<Text> prod, Array<Text> test = Vec<Text>({})) {
        return Made<VersionValues>([prod, test](auto& m) {
            m.ProdVersions = Vec<Text>(prod);
            m.TestVersions = test;
        });
    };
    // A fresh VersionValues is invalid, because its production list is empty and needs at least
    // one element. The length limit is inclusive: "1.2." with 4 characters fails and "1.2.0" with
    // 5 passes. An absent element fails with the same text as one that is too short.
    const std::vector<RuleCase> cases = {
        {"a fresh section names no production version", Made<VersionValues>([](auto&) {}), {prodCount}},
        {"four characters", versions({"1.2."}), {prodElement}},
        {"five characters", versions({"1.2.0"}), {}},
        {"an absent production version", versions({"1.2.0", std::nullopt}), {prodElement}},
        {"no production list reports no element text",
         Made<VersionValues>([](auto& m) {
             // Both lists are absent, yet one text is expected: the production list fails its
             // count, its elements are not looked at, and the test list may be absent.
             m.ProdVersions = nullptr;
             m.TestVersions = nullptr;
         }),
         {prodCount}},
        {"two failing test versions", versions({"1.2.0"}, Vec<Text>({"1.0", "1.2.0", std::nullopt})),
         {testElement, testElement}},
        {"through the document", Made<MiscConfigResponse>([](auto& m) { m.Version->ProdVersions = Vec<Text>({"x"}); }),
         {prodElement}},
        {"no sections, in the request twin",
         Made<MiscConfigRequest>([](auto& m) {
             // The texts carry the request's class name, so the twin has its own set of rules to
             // keep in step with the response. They come in the order of the members.
             m.Version = nullptr;
             m.Token = nullptr;
         }),
         {"MiscConfigRequest: 'this.Version' is null", "MiscConfigRequest: 'this.Token' is null"}},
        {"a token lifetime of any size", Made<TokenValues>([](auto& m) { m.ClientAccessTokenDurationSeconds = 1; }), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ServiceDocumentTest, Validation) {
    // Like the version texts, this one has no index, so two absent levels are expected as two
    // equal strings.
    const std::string absentLevel = "LogValues: 'this.LogLevels[i]' is null";
    const std::vector<RuleCase> cases = {
        {"a fresh response", Made<ServiceConfigResponse>([](auto&) {}), {}},
        {"two absent levels beside a present one",
         Made<LogValues>([](auto& m) {
             // The absent elements are counted one by one, and the present level between them adds
             // nothing.
             m.LogLevels = Vec<std::shared_ptr<LogLevelValues>>({nullptr, LogLevel(Level::ERROR, 5), nullptr});
         }),
         {absentLevel, absentLevel}},
        {"no level list", Made<LogValues>([](auto& m) { m.LogLevels = nullptr; }), {}},
        {"a level twice", Made<LogValues>([](auto& m) {
             // The same level may occur twice with different lengths (5 and 9): validation does
             // not look for duplicates.
             m.LogLevels = Vec<std::shared_ptr<LogLevelValues>>({LogLevel(Level::ERROR, 5), LogLevel(Level::ERROR, 9)});
         }),
         {}},
        {"no logging", Made<ServiceConfigResponse>([](auto& m) { m.Logging = nullptr; }),
         {"ServiceConfigResponse: 'this.Logging' is null"}},
        {"no logging, in the request twin", Made<ServiceConfigRequest>([](auto& m) { m.Logging = nullptr; }),
         {"ServiceConfigRequest: 'this.Logging' is null"}},
        {"an absent level through the document",
         Made<ServiceConfigResponse>([](auto& m) { m.Logging->LogLevels = Vec<std::shared_ptr<LogLevelValues>>({nullptr}); }),
         {absentLevel}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// These documents have no range rules, so code that uses the numbers cannot rely on validation to
// have limited them.
TEST(DebugInboxDocumentTest, AnyNumbersValidate) {
    const std::vector<RuleCase> cases = {
        {"debug amounts", Made<DebugConfigResponse>([](auto& m) {
             m.ClientGiveCashAmount = 4294967295u;
             m.ClientGiveRewardTrackProgressAmount = 7;
         }),
         {}},
        {"a language number no member has", Made<InboxConfigRequest>([](auto& m) {
             // The cast creates a number outside the named languages. Validation lets it pass, so
             // a switch over the language needs to cope with values that have no name.
             m.DefaultLanguage = static_cast<Language>(99);
             m.MaxPersonalInboxSize = -1;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Completion reaches the sections and lists but stops at the elements of a list: a null element is
// data and stays where it is.
TEST(PlatformDocumentsTest, AssertNoNullCompletesSectionsAndKeepsAbsentElements) {
    MiscConfigResponse misc;
    misc.Version = nullptr;
    misc.Token = nullptr;
    // The created sections are complete in turn, lists included. Complete does not mean valid,
    // though: an empty production list still misses its minimum of one version.
    misc.AssertNoNull();
    ASSERT_TRUE(misc.Version && misc.Token);
    EXPECT_TRUE(misc.Version->ProdVersions && misc.Version->TestVersions);

    // The call works on a section by itself as well, not just through its document.
    VersionValues versions;
    versions.TestVersions = nullptr;
    versions.AssertNoNull();
    EXPECT_TRUE(versions.TestVersions);

    ServiceConfigResponse service;
    service.Logging = nullptr;
    service.AssertNoNull();
    ASSERT_TRUE(service.Logging && service.Logging->LogLevels);
    // A completed service document passes validation, since an empty level list is allowed.
    EXPECT_TRUE(test_kit::messages::ValidationTexts(service).empty());
    // The second call finds nothing to create. The size has to stay 2 and the first element
    // absent, so completion neither removes null elements nor replaces them with fresh ones.
    service.Logging->LogLevels = Vec<std::shared_ptr<LogLevelValues>>({nullptr, LogLevel(Level::INFORMATION, 3)});
    service.AssertNoNull();
    ASSERT_EQ(service.Logging->LogLevels->size(), 2u);
    EXPECT_FALSE(service.Logging->LogLevels->at(0));
}

TEST(PlatformDocumentsTest, ValueAndResponseShareTheirMembers) {
    auto service = std::make_shared<ServiceConfigResponse>();
    const auto serviceValue = ServiceConfig::GetValueFromResponse(service);
    // Pointers are compared here: after the way to the value and back, Logging is still the very
    // same object and not a copy of it.
    EXPECT_EQ(ServiceConfig::GetResponseFromValue(serviceValue)->Logging, service->Logging);
    // A value that was not made from a response starts without its section, whereas a fresh
    // response has one.
    EXPECT_FALSE(ServiceConfig().Logging);

    // The amounts are plain numbers and are copied member by member. Four different values, 1 to
    // 4, make a mix-up of two members visible, which equal values would hide.
    auto debug = std::make_shared<DebugConfigResponse>();
    debug->ClientGiveCashAmount = 1;
    debug->ClientGiveCoinsAmount = 2;
    debug->ClientGiveManagerLevelAmount = 3;
    debug->ClientGiveRewardTrackProgressAmount = 4;
    // The identifier has to survive both conversions, because the variant's name is derived from
    // it: NameFromId takes "DebugConfig" off "DebugConfigBig" and leaves "Big".
    debug->Identifier = "DebugConfigBig";
    const auto debugValue = DebugConfig::GetValueFromResponse(debug);
    EXPECT_EQ(debugValue->ClientGiveCashAmount, 1u);
    EXPECT_EQ(debugValue->ClientGiveCoinsAmount, 2u);
    EXPECT_EQ(debugValue->ClientGiveManagerLevelAmount, 3u);
    EXPECT_EQ(debugValue->ClientGiveRewardTrackProgressAmount, 4u);
    EXPECT_EQ(debugValue->Identifier, "DebugConfigBig");
    const auto debugBack = DebugConfig::GetResponseFromValue(debugValue);
    EXPECT_EQ(debugBack->ClientGiveCoinsAmount, 2u);
    EXPECT_EQ(debugBack->ClientGiveRewardTrackProgressAmount, 4u);
    EXPECT_EQ(DebugConfig::Variants::NameFromId(debugBack->Identifier), "Big");

    auto inbox = std::make_shared<InboxConfigResponse>();
    inbox->DefaultLanguage = Language::ENGLISH;
    inbox->MaxPersonalInboxSize = 50;
    const auto inboxValue = InboxConfig::GetValueFromResponse(inbox);
    EXPECT_EQ(inboxValue->DefaultLanguage, Language::ENGLISH);
    EXPECT_EQ(InboxConfig::GetResponseFromValue(inboxValue)->MaxPersonalInboxSize, 50);
    // A default-constructed value has the language NONE, so a caller can tell an unset language
    // from a chosen one.
    EXPECT_EQ(InboxConfig().DefaultLanguage, Language::NONE);
}

}  // namespace
}  // namespace Config

#undef BASE_KEYS
#undef REQUEST_KEYS

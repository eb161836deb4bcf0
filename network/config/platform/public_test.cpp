// The public document: its classes through the kit's per-class contract, its
// validation, and its accessor, which reads before sign-in with the constant
// tags and keeps the team-chat key out of every log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"
#include "network/config/platform/public.h"
#include "network/config/platform/public_document.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::config::ConfigServiceDouble;
using test_kit::config::ConfigUser;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Text = std::optional<std::string>;
using Nationality = Enum::Services::Player::Nationality;
using DiagnosticsUserState = Enum::Services::Config::DiagnosticsUserState;

// Pins how the public document's classes are written as JSON and validated, and how its accessor
// caches and fetches. The rows from PublicRows feed one parameterised test, and the validation
// cases go through CheckRuleCases; neither part touches the network double. The fetch tests share
// a fixture that empties the accessor's static cache and owns the service double, so each test
// sets its answer first, then requests, then counts what reached the double. Object identity of
// the returned pointers tells a cached value from a fetched one.
#define NO_TIME "\"estimatedcompletetime\":\"01010001000000000\""
// The six sections of a fresh document, without outer braces and without a trailing comma, so that
// a row can add the braces and the base keys itself. False flags, zero numbers and zero enums are
// left out, while empty strings, empty lists and the unset time are written.
#define PUBLIC_DOCUMENT                                                                                             \
    R"("server":{"messagetitle":"","messagecontentlist":[]},"match":{)" NO_TIME R"(},)"                             \
    R"("userdiagnostics":{"users":[],"slackapikey":""},)"                                                          \
    R"("accountvalidation":{"regexvalues":{"namestringregex":"","chatstringregex":"","emailstringregex":""}},)"    \
    R"("actions":{},"accountcreation":{"selectableteamnationalities":[]})"

std::vector<MessageRow> PublicRows() {
    std::vector<MessageRow> rows;
    // The arguments are the class name, a change to a fresh message, the text of the fresh message
    // and the text after the change. The fresh text is an empty object because a false flag is not
    // written.
    rows.push_back(Row<SharedMaintenanceValues, void>(
        "SharedMaintenanceValues", [](auto& m) { m.UnderMaintenance = true; }, "{}", R"({"undermaintenance":true})"));
    rows.push_back(Row<ServerMaintenanceValues, void>(
        "ServerMaintenanceValues",
        [](auto& m) {
            m.UnderMaintenance = true;
            m.MessageTitle = "Back \"soon\"";
            m.MessageContentList = Vec<Text>({"Line 1", std::nullopt});
            m.BlockLeagueSeasonTransition = true;
        },
        R"({"messagetitle":"","messagecontentlist":[]})",
        R"({"undermaintenance":true,"messagetitle":"Back \"soon\"","messagecontentlist":["Line 1",null],)"
        R"("blockleagueseasontransition":true})"));
    rows.push_back(Row<MatchMaintenanceValues, void>(
        "MatchMaintenanceValues",
        [](auto& m) {
            m.UnderMaintenance = true;
            // Every part has a different value so that a swap would show. The text runs month,
            // day, year, hour, minute, second and three digits of milliseconds: 03 04 2024 05 06
            // 07 008.
            m.EstimatedCompleteTime = platform::time::DateTime::FromCivil(2024, 3, 4, 5, 6, 7, 8, platform::time::DateTimeKind::Utc);
        },
        "{" NO_TIME "}", R"({"undermaintenance":true,"estimatedcompletetime":"03042024050607008"})"));
    // The section has no written keys, so the change does nothing and both texts are the empty
    // object.
    rows.push_back(Row<ActionMaintenanceValues, void>("ActionMaintenanceValues", [](auto&) {}, "{}", "{}"));
    rows.push_back(Row<DiagnosticsUser, void>(
        "DiagnosticsUser",
        [](auto& m) {
            m.UserId = "ga-1";
            // The state is written as its number, here 2, and is missing from the fresh text along
            // with the zero threshold and the false flag. The two strings are written even when
            // empty.
            m.RequestDiagnosticsState = DiagnosticsUserState::ENABLED_IN_FOREGROUND;
            m.RequestBackgroundReportThresholdMilliseconds = 250;
            m.SlackReportEnabled = true;
            m.SlackChannel = "#ops";
        },
        R"({"userid":"","slackchannel":""})",
        R"({"userid":"ga-1","requestdiagnosticsstate":2,"requestbackgroundreportthresholdmilliseconds":250,)"
        R"("slackreportenabled":true,"slackchannel":"#ops"})"));
    rows.push_back(Row<UserDiagnosticsValues, void>(
        "UserDiagnosticsValues",
        [](auto& m) {
            // Pairs a default user with an absent one: the default user still writes its two empty
            // strings, and the absent one becomes null.
            m.Users = Vec<std::shared_ptr<DiagnosticsUser>>({std::make_shared<DiagnosticsUser>(), nullptr});
            m.SlackApiKey = "xoxb-1";
            m.EnableSlackReportGlobally = true;
        },
        R"({"users":[],"slackapikey":""})",
        R"({"users":[{"userid":"","slackchannel":""},null],"slackapikey":"xoxb-1","enableslackreportglobally":true})"));
    rows.push_back(Row<AccountRegexValues, void>(
        "AccountRegexValues",
        [](auto& m) {
            // The patterns exercise JSON escaping: each backslash is doubled and the quote gets
            // one, so \s becomes \\s and the two backslashes of the e-mail pattern become four.
            // The angle brackets of the chat pattern must come out unescaped.
            m.NameStringRegex = R"(^\s*admin"?)";
            m.ChatStringRegex = R"(<[^>]*>)";
            m.EmailStringRegex = R"(^[^@\\]+@.+$)";
        },
        R"({"namestringregex":"","chatstringregex":"","emailstringregex":""})",
        R"({"namestringregex":"^\\s*admin\"?","chatstringregex":"<[^>]*>","emailstringregex":"^[^@\\\\]+@.+$"})"));
    rows.push_back(Row<AccountValidationValues, void>(
        "AccountValidationValues",
        [](auto& m) {
            m.NameStringMaxLength = 16;
            m.EmailStringMaxLength = 254;
        },
        R"({"regexvalues":{"namestringregex":"","chatstringregex":"","emailstringregex":""}})",
        R"({"regexvalues":{"namestringregex":"","chatstringregex":"","emailstringregex":""},)"
        R"("namestringmaxlength":16,"emailstringmaxlength":254})"));
    rows.push_back(Row<UserAccountCreation, void>(
        "UserAccountCreation",
        [](auto& m) {
            // Inside a list a zero enum is not dropped as it is for a plain field: SWEDEN and
            // ENGLAND come out as [42,0].
            m.SelectableTeamNationalities = Vec<Nationality>({Nationality::SWEDEN, Nationality::ENGLAND});
        },
        R"({"selectableteamnationalities":[]})", R"({"selectableteamnationalities":[42,0]})"));
    rows.push_back(Row<PublicConfigResponse, void>(
        "PublicConfigResponse",
        [](auto& m) {
            // The change reaches into the server section, which a fresh response already holds.
            // That is why the expected text spells the sections out instead of using the macro,
            // whose server section has no maintenance flag.
            m.Server->UnderMaintenance = true;
            m.Identifier = "PublicConfig";
        },
        "{" PUBLIC_DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        "{" R"("server":{"undermaintenance":true,"messagetitle":"","messagecontentlist":[]},"match":{)" NO_TIME
        R"(},"userdiagnostics":{"users":[],"slackapikey":""},)"
        R"("accountvalidation":{"regexvalues":{"namestringregex":"","chatstringregex":"","emailstringregex":""}},)"
        R"("actions":{},"accountcreation":{"selectableteamnationalities":[]},"abtags":null,"id":"PublicConfig",)" TS
        "}"));
    // The request has the same sections as the response but ends after the id, without the closing
    // piece that TS adds to the response's text.
    rows.push_back(Row<PublicConfigRequest, void>(
        "PublicConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"1.2.0"}); },
        "{" PUBLIC_DOCUMENT R"(,"abtags":null,"id":null})", "{" PUBLIC_DOCUMENT R"(,"abtags":["1.2.0"],"id":null})"));
    return rows;
}

// A fixture name of its own gives these rows their own suite. GoogleTest identifies suites by
// name, so the name has to stay unique within the test binary.
class PublicRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PublicRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must not occur twice among the rows.
INSTANTIATE_TEST_SUITE_P(Public, PublicRowTest, ::testing::ValuesIn(PublicRows()),
                         [](const auto& info) { return info.param.name; });

TEST(PublicDocumentTest, Validation) {
    // One text covers both an empty and a missing list, so the cases for either one expect the
    // same string.
    const std::string nationalities =
        "UserAccountCreation: 'this.SelectableTeamNationalities' is less than minimum of 1, or is null";
    // The generic parameter lets one change serve both the response and its request twin. ENGLAND
    // is the enum's zero value, so this also shows that the rule counts elements and does not look
    // at what they are.
    const auto withNationality = [](auto& m) {
        m.AccountCreation->SelectableTeamNationalities = Vec<Nationality>({Nationality::ENGLAND});
    };
    // Each case holds a label, a message and the texts its validation must give, with an empty
    // list meaning valid. A missing section is reported by the class that holds it, and nothing is
    // said about its contents: without AccountCreation there is one text about the section and
    // none about nationalities.
    const std::vector<RuleCase> cases = {
        {"a fresh response names no nationality", Made<PublicConfigResponse>([](auto&) {}), {nationalities}},
        {"one nationality", Made<PublicConfigResponse>(withNationality), {}},
        {"the request twin", Made<PublicConfigRequest>(withNationality), {}},
        {"an empty list", Made<UserAccountCreation>([](auto&) {}), {nationalities}},
        {"no list", Made<UserAccountCreation>([](auto& m) { m.SelectableTeamNationalities = nullptr; }),
         {nationalities}},
        {"no account creation", Made<PublicConfigResponse>([](auto& m) { m.AccountCreation = nullptr; }),
         {"PublicConfigResponse: 'this.AccountCreation' is null"}},
        {"every section absent, in the request twin",
         Made<PublicConfigRequest>([](auto& m) {
             // With all six sections gone, six texts are expected, so one failed check must not
             // end the validation. They carry the request's class name, though the rules are the
             // same as for the response.
             m.Server = nullptr;
             m.Match = nullptr;
             m.UserDiagnostics = nullptr;
             m.AccountValidation = nullptr;
             m.Actions = nullptr;
             m.AccountCreation = nullptr;
         }),
         {"PublicConfigRequest: 'this.Server' is null", "PublicConfigRequest: 'this.Match' is null",
          "PublicConfigRequest: 'this.UserDiagnostics' is null", "PublicConfigRequest: 'this.AccountValidation' is null",
          "PublicConfigRequest: 'this.Actions' is null", "PublicConfigRequest: 'this.AccountCreation' is null"}},
        {"no patterns", Made<AccountValidationValues>([](auto& m) { m.RegexValues = nullptr; }), {}},
        {"no users and an absent user",
         Made<UserDiagnosticsValues>([](auto& m) { m.Users = Vec<std::shared_ptr<DiagnosticsUser>>({nullptr}); }), {}},
        {"no user list", Made<UserDiagnosticsValues>([](auto& m) { m.Users = nullptr; }), {}},
        {"an empty section", Made<ActionMaintenanceValues>([](auto&) {}), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(PublicDocumentTest, AssertNoNullCompletesTheSectionsButNotTheTitle) {
    // Empties one section, one nested object, two lists and one text, to separate what
    // AssertNoNull fills in from what it leaves alone.
    PublicConfigResponse m;
    m.AccountCreation = nullptr;
    m.AccountValidation->RegexValues = nullptr;
    m.Server->MessageTitle = std::nullopt;
    m.Server->MessageContentList = nullptr;
    m.UserDiagnostics->Users = nullptr;
    m.AssertNoNull();
    // This single text proves that the section was created: had it stayed null, the text would
    // name AccountCreation instead. The new section starts with an empty nationality list, so a
    // completed document can still be invalid.
    EXPECT_THAT(test_kit::messages::ValidationTexts(m),
                ElementsAre("UserAccountCreation: 'this.SelectableTeamNationalities' is less than minimum of 1, or is null"));
    ASSERT_TRUE(m.AccountValidation->RegexValues);
    EXPECT_EQ(m.AccountValidation->RegexValues->NameStringRegex, "");
    EXPECT_EQ(m.AccountValidation->RegexValues->ChatStringRegex, "");
    EXPECT_EQ(m.AccountValidation->RegexValues->EmailStringRegex, "");
    ASSERT_TRUE(m.Server->MessageContentList);
    // An absent text stays absent. The pattern strings above are empty only because their whole
    // parent object was created anew.
    EXPECT_FALSE(m.Server->MessageTitle);
    EXPECT_TRUE(m.UserDiagnostics->Users);
}

TEST(PublicDocumentTest, TheAccessorAndItsKeys) {
    EXPECT_EQ(PublicConfig::CACHE_NAME, "Config.PublicConfig");
    // The path lacks the service's prefix; the request seen by the double has "/api/config" in
    // front of it.
    EXPECT_EQ(PublicConfig::PATH, "/getconfig/PublicConfig");
    EXPECT_EQ(PublicConfig::TIMING_SCOPE, "GetPublicConfigResponse");
    EXPECT_TRUE(PublicConfig::IS_PUBLIC);
    // This goes with the secret checks below: the document holds a key, so its content is kept out
    // of the response log.
    EXPECT_FALSE(PublicConfig::LOG_RESPONSE_CONTENT);
    // The variant's name is appended to the document's id with no separator.
    EXPECT_EQ(PublicConfig::Variants::IdFromName("1.2.0"), "PublicConfig1.2.0");
    EXPECT_EQ(ActionMaintenanceValues::MAINTENANCE_ACTIONS_ID, "maintenanceactions");
    EXPECT_EQ(PublicConfigResponse::SERVER_ID, "server");
    EXPECT_TRUE(common::reflection::HoldsSecrets(PublicConfigResponse::Desc()));
    EXPECT_TRUE(common::reflection::HoldsSecrets(PublicConfigRequest::Desc()));
    // The counter-example: a section with just patterns and lengths gives false, so the two true
    // answers above do depend on the class description.
    EXPECT_FALSE(common::reflection::HoldsSecrets(AccountValidationValues::Desc()));

    const PublicConfig fresh;
    // A default accessor value has null sections, unlike a fresh response, which creates its own.
    // Code that builds one by hand has to fill the sections before following them.
    EXPECT_FALSE(fresh.Server);
    EXPECT_FALSE(fresh.AccountCreation);
    auto response = std::make_shared<PublicConfigResponse>();
    const auto value = PublicConfig::GetValueFromResponse(response);
    // These compare pointers, so the value shares its sections with the response instead of
    // copying them. A change made through one is seen through the other, and converting back gives
    // the same objects again.
    EXPECT_EQ(value->UserDiagnostics, response->UserDiagnostics);
    EXPECT_EQ(value->Actions, response->Actions);
    EXPECT_EQ(PublicConfig::GetResponseFromValue(value)->AccountCreation, response->AccountCreation);
}

TEST(PublicDocumentTest, WhatTheActionsSectionCarriesIsDropped) {
    // The server section comes after the list on purpose: reading its title proves that the reader
    // skipped the list's elements and went on at the right place.
    const auto read = common::json::Deserializer::Deserialize<PublicConfigResponse>(
        R"({"actions":{"maintenanceactions":[1,2]},"server":{"messagetitle":"t"}})");
    ASSERT_TRUE(read && read->Actions && read->Server);
    EXPECT_EQ(read->Server->MessageTitle, "t");
}

// ---- the accessor ----

class PublicFetchTest : public ::testing::Test {
protected:
    // The cache is reached through static functions and can outlive a test, so it is emptied
    // before each one; otherwise the fetch counts would depend on test order. The double is a
    // member and therefore already exists when this body runs.
    PublicFetchTest() { PublicConfig::Clear(); }

    // Builds a document that differs from a fresh one in its title alone. Its nationality list
    // stays empty, which validation reports, yet the fetch tests expect it to be delivered with
    // HttpOK.
    static std::shared_ptr<PublicConfigResponse> Document(std::string title) {
        auto response = std::make_shared<PublicConfigResponse>();
        response->Server->MessageTitle = std::move(title);
        return response;
    }
    // Counts the requests that reached the double, so a value served from the cache adds nothing.
    std::size_t Fetches() const { return config.RequestsFor<PublicConfig>().size(); }

    ConfigServiceDouble config;
};

TEST_F(PublicFetchTest, BeforeSignInTheDocumentIsFetchedWithoutAToken) {
    // Held in a named variable so that it lives until the test ends; a discarded result would be
    // destroyed on this line, before the request.
    const auto nobody = ConfigUser::Nobody();
    config.Answer<PublicConfig>(Document("Maintenance"));
    const auto [status, value] = PublicConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(value && value->Server);
    EXPECT_EQ(value->Server->MessageTitle, "Maintenance");
    const auto requests = config.RequestsFor<PublicConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/PublicConfig");
    EXPECT_FALSE(requests[0].Has("Authorization"));
    // The matcher wants exactly one header with an empty value, so the header must be sent even
    // when there are no tags.
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("")) << "the default variant";
}

TEST_F(PublicFetchTest, EveryFormWithoutTagsUsesTheVariantOfTheConstantTags) {
    // The user has both a token and tags, so the header checks at the end show that neither gets
    // into a request for the public document.
    const auto user = ConfigUser::SignedIn("tok", "user-tags");
    config.Answer<PublicConfig>(Document("default"));

    const auto got = PublicConfig::Get().Get().second;
    // Without this check the comparisons below would also hold between null pointers.
    ASSERT_TRUE(got);
    EXPECT_EQ(PublicConfig::Request()->SendUnwrapAsync().Get().second, got);
    EXPECT_EQ(PublicConfig::Get(std::nullopt).Get().second, got) << "the default variant";
    // Four calls and one request: the later three returned the object that the first one cached.
    EXPECT_EQ(Fetches(), 1u);
    const auto reloaded = PublicConfig::Reload().Get().second;
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, got);
    const auto reloadedAgain = PublicConfig::ReloadRequest()->SendUnwrapAsync().Get().second;
    // A reload replaces the cached value, so the default variant now gives the object of the
    // second reload. The count is three: the first fetch and two reloads.
    EXPECT_EQ(PublicConfig::Get("").Get().second, reloadedAgain) << "the default variant";
    EXPECT_EQ(Fetches(), 3u);

    // The constant tag changes which variant the calls without tags use. That variant is not
    // cached yet, so the next call makes the fourth request, and the two after it share its
    // result.
    user->AddConstantTag("1.2.0");
    const auto versioned = PublicConfig::Get().Get().second;
    EXPECT_EQ(PublicConfig::Request()->SendUnwrapAsync().Get().second, versioned);
    EXPECT_EQ(PublicConfig::Get("1.2.0").Get().second, versioned) << "the version's variant";
    EXPECT_EQ(Fetches(), 4u);
    // The results do not matter here, but waiting for both makes sure that requests five and six
    // are recorded before the list is read.
    PublicConfig::Reload().Get();
    PublicConfig::ReloadRequest()->SendUnwrapAsync().Get();
    const auto requests = config.RequestsFor<PublicConfig>();
    ASSERT_EQ(requests.size(), 6u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(requests[i].Has("Authorization"));
        // The first three requests were made before the constant tag was added and the last three
        // after it, so the header changes at index 3.
        if (i < 3) EXPECT_THAT(requests[i].Values("KLD-AB-Tags"), ElementsAre(""));
        else EXPECT_THAT(requests[i].Values("KLD-AB-Tags"), ElementsAre("1.2.0"));
    }
    // The token was not even asked for, which is stronger than its absence from the headers.
    EXPECT_EQ(user->TokenFetches(), 0u);
}

TEST_F(PublicFetchTest, TwoUsersOfOneVersionShareOneValue) {
    config.Answer<PublicConfig>(Document("shared"));
    // Declared outside the block so that the value outlives the first user and can be compared
    // with what the second one gets.
    PublicConfig::ValuePtr first;
    {
        const auto ann = ConfigUser::SignedIn("ann-token", "ann-tags");
        ann->AddConstantTag("1.2.0");
        first = PublicConfig::Get().Get().second;
    }
    // The second user differs in token and in user tags and shares just the constant tag, so
    // getting the same object shows that the cache goes by variant and not by user.
    const auto bob = ConfigUser::SignedIn("bob-token", "bob-tags");
    bob->AddConstantTag("1.2.0");
    const auto second = PublicConfig::Get().Get().second;
    ASSERT_TRUE(first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Fetches(), 1u);
}

TEST_F(PublicFetchTest, TheTeamChatKeyReachesNoLog) {
    // A distinctive text, so that finding it in a log line can only mean that the key was written
    // there.
    const std::string planted = "planted-chat-key-7d41";
    const auto nobody = ConfigUser::Nobody();
    auto document = Document("title");
    document->UserDiagnostics->SlackApiKey = planted;
    config.Answer<PublicConfig>(document);
    const test_kit::logging::ConsoleCapture console;
    auto& log = test_kit::logging::LogCapture::Instance();
    // The log is a shared instance, so lines of earlier tests are dropped just before the fetch.
    // Otherwise they could satisfy the check that something was logged.
    log.Clear();

    const auto value = PublicConfig::Get().Get().second;
    ASSERT_TRUE(value && value->UserDiagnostics);
    EXPECT_EQ(value->UserDiagnostics->SlackApiKey, planted) << "the document stays as sent";
    // Guards the checks that follow: with an empty log the key would be missing for the wrong
    // reason.
    EXPECT_THAT(log.All(), Not(IsEmpty())) << "debug logging is on";
    EXPECT_THAT(log.All(), Not(::testing::Contains(HasSubstr(planted))));
    EXPECT_THAT(console.Lines(), Not(::testing::Contains(HasSubstr(planted))));
    // The logger's own queue of entries is a third place the key could end up, besides the
    // captured log and the console.
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray())
        EXPECT_THAT(entry.message, Not(HasSubstr(planted)));
}

}  // namespace
}  // namespace Config

#undef NO_TIME
#undef PUBLIC_DOCUMENT

// The translation and e-mail push documents: their classes through the kit's
// per-class contract and their validation; and the accessors of the signed-in
// documents of this folder, fetched with the user's token and tags.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/platform/debug_document.h"
#include "network/config/platform/email_push.h"
#include "network/config/platform/email_push_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/misc_document.h"
#include "network/config/platform/service_document.h"
#include "network/config/platform/translation.h"
#include "network/config/platform/translation_document.h"
#include "network/config/values/shared_values.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/config/document_fetch_test.h"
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
using Text = std::optional<std::string>;
// Checks the translation and e-mail push documents as JSON and against their rules, then the
// constants and fetches of the signed-in accessors. Small builders make links, entries and
// e-mails, which the rows and the validation cases share. The fetch helper runs the same steps for
// each document type: clear the cache, set the answer, request, then inspect the one request
// recorded for that type. The last test repeats a fetch with nobody signed in, where no request
// may be sent.
template <class E>
using Array = common::reflection::Array<E>;
using Link = std::shared_ptr<Shared::TranslationLink>;
using TransactionLabelType = Enum::Services::GameAccount::TransactionLabel;
using VKDAccount::EmailEntry;
using VKDAccount::EmailPushRequest;
using VKDAccount::EmailPushResponse;

// The keys that close a response, with no comma in front, so the text before it must supply one.
// The request rows write their two keys out instead, because a request does not carry the part
// that TS adds.
#define BASE_KEYS R"("abtags":null,"id":null,)" TS
// A complete object with its braces. Each key appears twice because a section and the list inside
// it share one name.
#define ENUM_SECTION                                                                                      \
    R"({"transactionlabel":{"transactionlabel":[]},"transferupgradefeature":{"transferupgradefeature":[]},)" \
    R"("rewardtracktriggertype":{"rewardtracktriggertype":[]}})"
// The members of a fresh translation document without the outer braces, so that the response and
// the request row can each add their own ending.
#define TRANSLATION_DOCUMENT R"("filter":{"profiles":[]},"enum":)" ENUM_SECTION

Link LinkTo(std::string key) {
    auto link = std::make_shared<Shared::TranslationLink>();
    link->Key = std::move(key);
    return link;
}
// The key's type is deduced from the argument, so callers name just the entry class. The link may
// be null, which the validation cases use to build an entry without a value.
template <class Entry, class Key>
std::shared_ptr<Entry> EntryOf(Key key, Link value) {
    auto entry = std::make_shared<Entry>();
    entry->Key = key;
    entry->Value = std::move(value);
    return entry;
}
// Either link may be null. The type stays at its default, which the validation cases do not depend
// on.
std::shared_ptr<EmailEntry> Email(Link subject, Link content) {
    auto entry = std::make_shared<EmailEntry>();
    entry->Subject = std::move(subject);
    entry->Content = std::move(content);
    return entry;
}

// One entry class of the enumeration family and its list class.
template <class Entry, class List, class Key>
void AddFamily(std::vector<MessageRow>& rows, const std::string& name, const std::string& key, Key value,
               Array<std::shared_ptr<Entry>> List::*member) {
    // The change captures the value by copy because the row is used long after this function has
    // returned. The expected number is computed from the enum, while a fresh entry writes no key
    // at all, since zero is left out. The pair given at the end is the zero key with a null link.
    rows.push_back(WithPair<Entry, Key, Link>(
        Row<Entry, void>(
            "TranslatedEnum" + name, [value](auto& m) { m.Key = value; m.Value = LinkTo("enum.a"); },
            R"({"value":{"key":""}})", R"({"key":)" + std::to_string(static_cast<int>(value)) + R"(,"value":{"key":"enum.a"}})"),
        &Entry::Key, &Entry::Value, Key{}, nullptr));
    // Each list class names its list differently, so the member pointer tells the shared code
    // which one to fill. The default entry writes its empty link and the absent one becomes null.
    rows.push_back(Row<List, void>(
        "TranslatedEnum" + name + "Values",
        [member](auto& m) { m.*member = Vec<std::shared_ptr<Entry>>({std::make_shared<Entry>(), nullptr}); },
        R"({")" + key + R"(":[]})", R"({")" + key + R"(":[{"value":{"key":""}},null]})"));
}

std::vector<MessageRow> TranslationEmailRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<TranslationFilterProfile, Text, Array<Text>>(
        Row<TranslationFilterProfile, void>(
            "TranslationFilterProfile",
            [](auto& m) {
                m.Name = "Login \"screen\"";
                // An absent prefix is written as null here although validation rejects it: writing
                // a message does not check its rules.
                m.Prefixes = Vec<Text>({"login.", std::nullopt});
            },
            R"({"name":"","prefixes":[]})", R"({"name":"Login \"screen\"","prefixes":["login.",null]})"),
        &TranslationFilterProfile::Name, &TranslationFilterProfile::Prefixes, Text("Shop"), nullptr));
    rows.push_back(Row<TranslationFilterValues, void>(
        "TranslationFilterValues",
        [](auto& m) { m.Profiles = Vec<std::shared_ptr<TranslationFilterProfile>>({nullptr}); }, R"({"profiles":[]})",
        R"({"profiles":[null]})"));
    // The entry and list classes are named because the key's type alone can be deduced. The
    // lower-case text is the JSON key of the list and has to match the one in the enumeration
    // section's text.
    AddFamily<TranslatedEnumTransactionLabel, TranslatedEnumTransactionLabelValues>(
        rows, "TransactionLabel", "transactionlabel", TransactionLabelType::SIGN_PLAYER,
        &TranslatedEnumTransactionLabelValues::TransactionLabel);
    AddFamily<TranslatedEnumTransferUpgradeFeature, TranslatedEnumTransferUpgradeFeatureValues>(
        rows, "TransferUpgradeFeature", "transferupgradefeature",
        Enum::Services::Club::TransferUpgradeFeature::ENABLE_AGE_FILTER,
        &TranslatedEnumTransferUpgradeFeatureValues::TransferUpgradeFeature);
    AddFamily<TranslatedEnumRewardTrackTriggerType, TranslatedEnumRewardTrackTriggerTypeValues>(
        rows, "RewardTrackTriggerType", "rewardtracktriggertype",
        Enum::Services::RewardTrack::RewardTrackTriggerType::PLAY_ENERGY_CARD,
        &TranslatedEnumRewardTrackTriggerTypeValues::RewardTrackTriggerType);
    rows.push_back(Row<TranslatedEnumValues, void>(
        "TranslatedEnumValues",
        [](auto& m) {
            // The first name is the section and the second the list within it. Just this one is
            // filled, so the expected text also shows that the two untouched sections are still
            // written with empty lists. The entry's key comes out as the number 3.
            m.TransferUpgradeFeature->TransferUpgradeFeature =
                Vec<std::shared_ptr<TranslatedEnumTransferUpgradeFeature>>({EntryOf<TranslatedEnumTransferUpgradeFeature>(
                    Enum::Services::Club::TransferUpgradeFeature::ENABLE_BUY_NOW_FILTER, LinkTo("buy.now"))});
        },
        ENUM_SECTION,
        R"({"transactionlabel":{"transactionlabel":[]},"transferupgradefeature":{"transferupgradefeature":[)"
        R"({"key":3,"value":{"key":"buy.now"}}]},"rewardtracktriggertype":{"rewardtracktriggertype":[]}})"));
    rows.push_back(WithPair<TranslationConfigResponse, std::shared_ptr<TranslationFilterValues>,
                            std::shared_ptr<TranslatedEnumValues>>(
        Row<TranslationConfigResponse, void>(
            "TranslationConfigResponse",
            [](auto& m) {
                // The prefixes are left alone, so the profile writes an empty list beside its
                // name, while the enumeration section keeps its fresh text.
                auto profile = std::make_shared<TranslationFilterProfile>();
                profile->Name = "Login";
                m.Filter->Profiles = Vec<std::shared_ptr<TranslationFilterProfile>>({profile});
            },
            "{" TRANSLATION_DOCUMENT "," BASE_KEYS "}",
            R"({"filter":{"profiles":[{"name":"Login","prefixes":[]}]},"enum":)" ENUM_SECTION "," BASE_KEYS "}"),
        &TranslationConfigResponse::Filter, &TranslationConfigResponse::Enum, nullptr,
        std::make_shared<TranslatedEnumValues>()));
    // Sets the identifier, which is written under the key "id" and is null in a fresh request.
    rows.push_back(Row<TranslationConfigRequest, void>(
        "TranslationConfigRequest", [](auto& m) { m.Identifier = "TranslationConfigB"; },
        "{" TRANSLATION_DOCUMENT R"(,"abtags":null,"id":null})",
        "{" TRANSLATION_DOCUMENT R"(,"abtags":null,"id":"TranslationConfigB"})"));
    // e-mail push
    rows.push_back(Row<EmailEntry, void>(
        "EmailEntry",
        [](auto& m) {
            // The type is written as the number 1. A fresh entry leaves it out but still writes
            // both links with empty keys.
            m.Type = Enum::Services::VKDAccount::EmailType::PASSWORD_RESET_CODE;
            m.Subject = LinkTo("mail.reset.subject");
            m.Content = LinkTo("mail.reset.content");
        },
        R"({"subject":{"key":""},"content":{"key":""}})",
        R"({"type":1,"subject":{"key":"mail.reset.subject"},"content":{"key":"mail.reset.content"}})"));
    rows.push_back(WithPair<EmailPushResponse, bool, Array<std::shared_ptr<EmailEntry>>>(
        Row<EmailPushResponse, void>(
            "EmailPushResponse",
            [](auto& m) {
                m.Disable = true;
                // The absent e-mail comes first, so the row shows that a null does not stop the
                // entries after it from being written.
                m.Emails = Vec<std::shared_ptr<EmailEntry>>({nullptr, std::make_shared<EmailEntry>()});
            },
            R"({"emails":[],)" BASE_KEYS "}",
            R"({"disable":true,"emails":[null,{"subject":{"key":""},"content":{"key":""}}],)" BASE_KEYS "}"),
        &EmailPushResponse::Disable, &EmailPushResponse::Emails, false, nullptr));
    // The flag is written when true and left out when false, as in the response, but the text ends
    // after the id.
    rows.push_back(Row<EmailPushRequest, void>(
        "EmailPushRequest", [](auto& m) { m.Disable = true; }, R"({"emails":[],"abtags":null,"id":null})",
        R"({"disable":true,"emails":[],"abtags":null,"id":null})"));
    return rows;
}

// A suite name of its own keeps these rows apart from those of other documents that use the same
// base fixture.
class TranslationEmailRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TranslationEmailRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Test names are taken from the rows, so a new row needs a unique name made of letters, digits and
// underscores. The two rows of a family get theirs from the name passed to AddFamily, the second
// with "Values" added.
INSTANTIATE_TEST_SUITE_P(TranslationEmail, TranslationEmailRowTest, ::testing::ValuesIn(TranslationEmailRows()),
                         [](const auto& info) { return info.param.name; });

TEST(TranslationDocumentTest, Validation) {
    // The texts say [i] literally and not the element's position, so a bad second prefix reads the
    // same as a bad first one. An absent prefix and an empty one share a text, since both fall
    // short of the minimum length of 1.
    const std::vector<RuleCase> cases = {
        {"a fresh response", Made<TranslationConfigResponse>([](auto&) {}), {}},
        {"an empty second prefix",
         Made<TranslationFilterProfile>([](auto& m) { m.Prefixes = Vec<Text>({"shop.", ""}); }),
         {"TranslationFilterProfile: 'this.Prefixes[i]' is less than minimum of 1, or is null"}},
        {"an absent prefix", Made<TranslationFilterProfile>([](auto& m) { m.Prefixes = Vec<Text>({std::nullopt}); }),
         {"TranslationFilterProfile: 'this.Prefixes[i]' is less than minimum of 1, or is null"}},
        {"no prefix list and no name", Made<TranslationFilterProfile>([](auto& m) {
             // A missing prefix list and a missing name are both allowed; the rule applies to the
             // prefixes that are there. The profile list one level up is stricter and must not be
             // null.
             m.Prefixes = nullptr;
             m.Name = std::nullopt;
         }),
         {}},
        {"no profile list", Made<TranslationFilterValues>([](auto& m) { m.Profiles = nullptr; }),
         {"TranslationFilterValues: 'this.Profiles' is null"}},
        {"an absent profile and a bad one, through the document",
         Made<TranslationConfigResponse>([](auto& m) {
             auto bad = std::make_shared<TranslationFilterProfile>();
             bad->Prefixes = Vec<Text>({""});
             // The absent profile comes before the bad one to show that validation reports the
             // null, moves on and still looks inside the next element. The whole document is
             // validated, so the texts name the nested classes and not the response.
             m.Filter->Profiles = Vec<std::shared_ptr<TranslationFilterProfile>>({nullptr, bad});
         }),
         {"TranslationFilterValues: 'this.Profiles[i]' is null",
          "TranslationFilterProfile: 'this.Prefixes[i]' is less than minimum of 1, or is null"}},
        {"no enumeration section", Made<TranslationConfigResponse>([](auto& m) { m.Enum = nullptr; }),
         {"TranslationConfigResponse: 'this.Enum' is null"}},
        {"no sections, in the request twin", Made<TranslationConfigRequest>([](auto& m) {
             m.Filter = nullptr;
             m.Enum = nullptr;
         }),
         {"TranslationConfigRequest: 'this.Filter' is null", "TranslationConfigRequest: 'this.Enum' is null"}},
        {"no lists of the enumerations", Made<TranslatedEnumValues>([](auto& m) {
             // Three depths of absence give three different reporters: a missing section is named
             // by the class that holds the sections, a missing list by its list class, and a
             // missing element by the list class with [i].
             m.TransactionLabel = nullptr;
             m.TransferUpgradeFeature->TransferUpgradeFeature = nullptr;
             m.RewardTrackTriggerType->RewardTrackTriggerType =
                 Vec<std::shared_ptr<TranslatedEnumRewardTrackTriggerType>>({nullptr});
         }),
         {"TranslatedEnumValues: 'this.TransactionLabel' is null",
          "TranslatedEnumTransferUpgradeFeatureValues: 'this.TransferUpgradeFeature' is null",
          "TranslatedEnumRewardTrackTriggerTypeValues: 'this.RewardTrackTriggerType[i]' is null"}},
        {"entries without a link", Made<TranslatedEnumValues>([](auto& m) {
             // The entries themselves exist, so the list classes have nothing to report and each
             // entry complains about its own missing link.
             m.TransactionLabel->TransactionLabel = Vec<std::shared_ptr<TranslatedEnumTransactionLabel>>(
                 {EntryOf<TranslatedEnumTransactionLabel>(TransactionLabelType::SIGN_PLAYER, nullptr)});
             m.TransferUpgradeFeature->TransferUpgradeFeature =
                 Vec<std::shared_ptr<TranslatedEnumTransferUpgradeFeature>>({EntryOf<TranslatedEnumTransferUpgradeFeature>(
                     Enum::Services::Club::TransferUpgradeFeature::NONE, nullptr)});
         }),
         {"TranslatedEnumTransactionLabel: 'this.Value' is null",
          "TranslatedEnumTransferUpgradeFeature: 'this.Value' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TranslationDocumentTest, AssertNoNullCompletesSectionsButNotElementsOrNames) {
    // Mixes a missing section, an absent list element and a profile with neither name nor
    // prefixes, so that one call shows what is created and what stays absent.
    TranslationConfigResponse m;
    m.Enum = nullptr;
    auto profile = std::make_shared<TranslationFilterProfile>();
    profile->Name = std::nullopt;
    profile->Prefixes = nullptr;
    m.Filter->Profiles = Vec<std::shared_ptr<TranslationFilterProfile>>({nullptr, profile});
    // Works down through the whole document: the profile is changed inside its list, and the local
    // pointer sees it because both refer to the same object.
    m.AssertNoNull();
    // The new section comes with its own sections and lists, so the chain can be followed to the
    // end. The conditions stop at the first null, so a failure is reported without dereferencing
    // it.
    ASSERT_TRUE(m.Enum && m.Enum->TransactionLabel && m.Enum->TransactionLabel->TransactionLabel);
    EXPECT_TRUE(m.Enum->TransactionLabel->TransactionLabel->empty());
    // A null element is not replaced, so code that walks the list has to expect nulls even after
    // this call.
    EXPECT_FALSE(m.Filter->Profiles->at(0));
    EXPECT_TRUE(profile->Prefixes);
    // The name stays absent while the prefix list next to it was created: lists are completed,
    // optional texts are not.
    EXPECT_FALSE(profile->Name);

    TranslatedEnumTransactionLabel entry;
    entry.Value = nullptr;
    entry.AssertNoNull();
    // A link is an object and not a text, so a missing one is created, even when the entry is
    // completed by itself.
    EXPECT_TRUE(entry.Value);
}

TEST(EmailPushDocumentTest, Validation) {
    // Kept in a constant because one case expects it twice.
    const std::string absent = "EmailPushResponse: 'this.Emails[i]' is null";
    const std::vector<RuleCase> cases = {
        {"a fresh response", Made<EmailPushResponse>([](auto&) {}), {}},
        {"two absent e-mails and a bad one",
         Made<EmailPushResponse>([](auto& m) {
             // The bad e-mail stands between two absent ones, so three texts are expected: absent,
             // missing subject, absent. Equal texts are not merged, and the texts follow the order
             // of the elements.
             m.Emails = Vec<std::shared_ptr<EmailEntry>>({nullptr, Email(nullptr, LinkTo("c")), nullptr});
         }),
         {absent, "EmailEntry: 'this.Subject' is null", absent}},
        {"the request twin's text",
         Made<EmailPushRequest>([](auto& m) { m.Emails = Vec<std::shared_ptr<EmailEntry>>({nullptr}); }),
         {"EmailPushRequest: 'this.Emails[i]' is null"}},
        {"no list", Made<EmailPushResponse>([](auto& m) { m.Emails = nullptr; }), {}},
        {"no subject, the content still checked", Made<EmailEntry>([](auto& m) {
             // Both links are missing and both are reported, so the check of the subject must not
             // end the validation of the entry.
             m.Subject = nullptr;
             m.Content = nullptr;
         }),
         {"EmailEntry: 'this.Subject' is null", "EmailEntry: 'this.Content' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(EmailPushDocumentTest, AssertNoNullKeepsAbsentElements) {
    EmailPushResponse m;
    // An absent e-mail next to one without links: the first must stay null, while the second gets
    // both links.
    m.Emails = Vec<std::shared_ptr<EmailEntry>>({nullptr, Email(nullptr, nullptr)});
    m.AssertNoNull();
    EXPECT_FALSE(m.Emails->at(0));
    EXPECT_TRUE(m.Emails->at(1)->Subject && m.Emails->at(1)->Content);
    // The same message is completed again, this time without its list. A missing list is created
    // although missing elements are not.
    m.Emails = nullptr;
    m.AssertNoNull();
    EXPECT_TRUE(m.Emails);
}

// ---- the accessors ----

struct DocumentNames {
    // The views do not own their text. They refer to the accessors' static constants or to string
    // literals, both of which outlive the comparison.
    std::string_view cache, scope, path;
    bool isPublic, logsContent;
};
template <class D>
DocumentNames NamesOf() {
    // The order has to follow the struct's fields: cache, scope, path, then the two flags. The
    // three texts share one type, as do the flags, so a swap would still compile.
    return {D::CACHE_NAME, D::TIMING_SCOPE, D::PATH, D::IS_PUBLIC, D::LOG_RESPONSE_CONTENT};
}
// EXPECT_EQ needs this for the struct. A field added to the struct has to be added here too, or a
// difference in it would go unnoticed.
bool operator==(const DocumentNames& a, const DocumentNames& b) {
    return a.cache == b.cache && a.scope == b.scope && a.path == b.path && a.isPublic == b.isPublic &&
           a.logsContent == b.logsContent;
}

TEST(PlatformAccessorTest, TheDocumentConstants) {
    // The parentheses around the expected value keep the macro from splitting it at the commas
    // inside the braces. The flags false and true mean not public and content logged, the reverse
    // of the public document's.
    EXPECT_EQ(NamesOf<MiscConfig>(),
              (DocumentNames{"Config.MiscConfig", "GetMiscConfigResponse", "/getconfig/MiscConfig", false, true}));
    EXPECT_EQ(NamesOf<ServiceConfig>(), (DocumentNames{"Config.ServiceConfig", "GetServiceConfigResponse",
                                                       "/getconfig/ServiceConfig", false, true}));
    EXPECT_EQ(NamesOf<DebugConfig>(),
              (DocumentNames{"Config.DebugConfig", "GetDebugConfigResponse", "/getconfig/DebugConfig", false, true}));
    EXPECT_EQ(NamesOf<InboxConfig>(),
              (DocumentNames{"Config.InboxConfig", "GetInboxConfigResponse", "/getconfig/InboxConfig", false, true}));
    EXPECT_EQ(NamesOf<TranslationConfig>(), (DocumentNames{"Config.TranslationConfig", "GetTranslationConfigResponse",
                                                           "/getconfig/TranslationConfig", false, true}));
    // The cache name starts with this document's own namespace instead of "Config", while the path
    // has the same form as the others. The service it belongs to shows in the fetch test's target.
    EXPECT_EQ(NamesOf<VKDAccount::EmailPush>(), (DocumentNames{"VKDAccount.EmailPush", "GetEmailPushResponse",
                                                               "/getconfig/EmailPush", false, true}));
    EXPECT_EQ(VKDAccount::EmailPush::Variants::IdFromName(std::nullopt), "EmailPush");
    // A name of blanks counts as no name, so it gives the bare id and not an id with spaces at the
    // end.
    EXPECT_EQ(VKDAccount::EmailPush::Variants::IdFromName("  "), "EmailPush");
    EXPECT_EQ(VKDAccount::EmailPush::Variants::IdFromName("B"), "EmailPushB");
    // The reverse of the lookups above: the bare id has no variant name, and "EmailPushB" without
    // "EmailPush" leaves "B".
    EXPECT_EQ(VKDAccount::EmailPush::Variants::NameFromId("EmailPush"), std::nullopt);
    EXPECT_EQ(VKDAccount::EmailPush::Variants::NameFromId("EmailPushB"), "B");
    EXPECT_EQ(TranslationConfig::Variants::NameFromId("TranslationConfigWinter"), "Winter");
    // An id that does not start with the document's name is returned unchanged instead of being
    // cut or refused.
    EXPECT_EQ(TranslationConfig::Variants::NameFromId("Other"), "Other");
}

class PlatformFetchTest : public test_kit::config::DocumentFetchTest<ServiceConfig, DebugConfig, InboxConfig,
                                                                      TranslationConfig, VKDAccount::EmailPush> {
protected:
    // Fetches one document as the signed-in user and checks its address and headers. The service
    // double is the fixture's and serves several documents in one test, so everything here is
    // asked for by type.
    template <class D>
    void ExpectFetchedForTheUser(const std::string& target) {
        // Names the document in a failure message, since the lines below are the same for each
        // one.
        SCOPED_TRACE(target);
        // A value left in the static cache could answer the request without a fetch, and the count
        // of one below would fail.
        D::Clear();
        config.Answer<D>(std::make_shared<typename D::ResponseType>());
        const auto [status, value] = D::Request()->SendUnwrapAsync().Get();
        EXPECT_EQ(status, RequestStatusCode::HttpOK);
        EXPECT_TRUE(value);
        // Requests are filtered by document, so the count stays one even though earlier calls in
        // the same test used the same double.
        const auto requests = config.RequestsFor<D>();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].target, target);
        // Exactly one authorization header is expected, and the tags header carries the user's
        // tags. The public document's requests have no token and leave the user's tags out.
        EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre(std::string("Bearer ") + TOKEN));
        EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre(TAGS));
    }
};

TEST_F(PlatformFetchTest, EachDocumentIsFetchedFromItsServiceWithTheUsersTokenAndTags) {
    ExpectFetchedForTheUser<MiscConfig>("/api/config/getconfig/MiscConfig");
    ExpectFetchedForTheUser<ServiceConfig>("/api/config/getconfig/ServiceConfig");
    ExpectFetchedForTheUser<DebugConfig>("/api/config/getconfig/DebugConfig");
    ExpectFetchedForTheUser<InboxConfig>("/api/config/getconfig/InboxConfig");
    ExpectFetchedForTheUser<TranslationConfig>("/api/config/getconfig/TranslationConfig");
    // The one document here that is served from another service: the target starts with
    // /api/vkdaccount, although its path constant looks like the others.
    ExpectFetchedForTheUser<VKDAccount::EmailPush>("/api/vkdaccount/getconfig/EmailPush");
}

TEST(PlatformFetchWithoutUserTest, NoSignedInDocumentIsFetched) {
    // The test does without the fixture and creates its own double, so that the absence of a user
    // is set up here and nowhere else.
    ConfigServiceDouble config;
    const auto nobody = ConfigUser::Nobody();
    // Empties the cache so that the missing value below cannot be affected by what an earlier test
    // fetched.
    VKDAccount::EmailPush::Clear();
    const auto result = VKDAccount::EmailPush::Get().Get();
    // The status is the one for an unauthorised request, yet no request reached the double, so it
    // is decided on the client before anything is sent.
    EXPECT_EQ(result.first, RequestStatusCode::HttpUnauthorized);
    EXPECT_FALSE(result.second);
    EXPECT_TRUE(config.RequestsFor<VKDAccount::EmailPush>().empty());
}

}  // namespace
}  // namespace Config

#undef BASE_KEYS
#undef ENUM_SECTION
#undef TRANSLATION_DOCUMENT

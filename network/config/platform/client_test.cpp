// The client document: its classes through the kit's per-class contract, its
// validation, its accessor and the expiry binding of cached data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/cache/dynamic_data/data_expiration_source.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "testing/cache/test_response.h"
#include "platform/time/clock.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/data_expiration_binding.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::cache::dynamic_data::DataExpirationSource;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
// Null and empty are different states of this list type: the tests below assign nullptr to clear a
// list and Vec({}) for a present list without elements.
template <class E>
using Array = common::reflection::Array<E>;
namespace GA = Enum::Services::GameAccount;

// The keys of a fresh client document in the order they are written, without outer braces or a
// trailing comma, so that a row can add its own base keys behind them. The empty list is written
// as [], while sections such as push come out as {} because their members still hold their
// defaults.
#define CLIENT_DOCUMENT \
    R"("enablenotificationsreminderdays":[],"preparation":{},"training":{},"tickets":{},)" \
    R"("cache":{"dataexpirations":[]},"push":{})"

// The name is optional so that a test can tell an absent name (std::nullopt) from an empty one
// (""). Minutes are taken as given, negative values included, because several tests depend on -1
// reaching the document.
std::shared_ptr<DataExpiration> Expiry(Text name, double minutes) {
    auto entry = std::make_shared<DataExpiration>();
    entry->DynamicDataTypeName = std::move(name);
    entry->ExpirationDurationMinutes = minutes;
    return entry;
}

// A row holds a name, a function that fills the message, the JSON text of a fresh message and the
// JSON text after filling. A change of a member's default, key or position in the class therefore
// has to be repeated in these texts.
std::vector<MessageRow> ClientRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<ClientPreparationValues, void>(
        "ClientPreparationValues",
        [](auto& m) {
            m.EnergyPercent = 0.25;
            m.MoralePercent = 0.5;
            m.FreeTrainingPercent = 0.1;
            m.ExtraTrainingPercent = 0.05;
            m.InjuryPercent = 0.1;
        },
        "{}",
        R"({"energypercent":0.25,"moralepercent":0.5,"freetrainingpercent":0.1,"extratrainingpercent":0.05,)"
        R"("injurypercent":0.1})"));
    rows.push_back(Row<ClientTrainingValues, void>(
        "ClientTrainingValues",
        [](auto& m) {
            m.IndividualSkillRecommendThreshold = 5;
            m.IndividualRecommendBestPlayerAmount = 3;
            // The largest 32-bit unsigned value has to come out as 4294967295; a detour through a
            // signed 32-bit number would show up as -1.
            m.IndividualRecommendDevelopingPlayerAmount = 4294967295u;
        },
        "{}",
        R"({"individualskillrecommendthreshold":5,"individualrecommendbestplayeramount":3,)"
        R"("individualrecommenddevelopingplayeramount":4294967295})"));
    rows.push_back(Row<ClientTicketValues, void>(
        "ClientTicketValues",
        [](auto& m) {
            m.TutorialLoopCompletedRequired = true;
            // Enumerations are written as numbers, so OPEN_PACK appears as 1 in the expected text
            // and not by its name.
            m.TutorialLoopCompleted = GA::TutorialLoopType::OPEN_PACK;
            m.OnboardingMatchesPlayedRequired = true;
        },
        "{}", R"({"tutorialloopcompletedrequired":true,"tutorialloopcompleted":1,"onboardingmatchesplayedrequired":true})"));
    // WithPair extends a row with two member pointers and a value for each, here "TeamData" and
    // 30. The fresh text shows a difference between the members: the empty name is written as "",
    // the default minutes are left out.
    rows.push_back(WithPair<DataExpiration, Text, double>(
        Row<DataExpiration, void>(
            "DataExpiration",
            [](auto& m) {
                // The quote inside the name makes the row cover escaping: User"Data has to be
                // written with a backslash before the quote.
                m.DynamicDataTypeName = "User\"Data";
                m.ExpirationDurationMinutes = -1;
            },
            R"({"dynamicdatatypename":""})", R"({"dynamicdatatypename":"User\"Data","expirationdurationminutes":-1})"),
        &DataExpiration::DynamicDataTypeName, &DataExpiration::ExpirationDurationMinutes, Text("TeamData"), 30.0));
    rows.push_back(WithPair<CacheValues, double, Array<std::shared_ptr<DataExpiration>>>(
        Row<CacheValues, void>(
            "CacheValues",
            [](auto& m) {
                m.TranslationMissingRequestMinutesMin = 2.5;
                // An absent element keeps its place and is written as null instead of being
                // dropped. The 30 is a double, yet its text carries no decimal point.
                m.DataExpirations = Vec<std::shared_ptr<DataExpiration>>({Expiry("UserData", 30), nullptr});
            },
            R"({"dataexpirations":[]})",
            R"({"translationmissingrequestminutesmin":2.5,"dataexpirations":[)"
            R"({"dynamicdatatypename":"UserData","expirationdurationminutes":30},null]})"),
        &CacheValues::TranslationMissingRequestMinutesMin, &CacheValues::DataExpirations, 1.0,
        Vec<std::shared_ptr<DataExpiration>>({})));
    // Both intervals are doubles: whole values such as 10 and 60 are written without a fraction,
    // and untouched ones are left out, which gives the fresh text {}.
    rows.push_back(WithPair<ClientPushValues, double, double>(
        Row<ClientPushValues, void>(
            "ClientPushValues",
            [](auto& m) {
                m.AliveCheckIntervalSec = 10;
                m.MessageQueueRefreshIntervalSec = 60;
            },
            "{}", R"({"alivecheckintervalsec":10,"messagequeuerefreshintervalsec":60})"),
        &ClientPushValues::AliveCheckIntervalSec, &ClientPushValues::MessageQueueRefreshIntervalSec, 1.0, 2.0));
    rows.push_back(Row<ClientConfigResponse, void>(
        "ClientConfigResponse",
        [](auto& m) {
            m.EnableNotificationsReminderDays = Vec<std::uint32_t>({1, 3, 7});
            // Push can be dereferenced without creating it first, because a fresh response already
            // owns its sections. The value object ClientConfig starts without them.
            m.Push->AliveCheckIntervalSec = 5;
            // Identifier travels under the key "id", behind the document's own sections and
            // "abtags".
            m.Identifier = "ClientConfig";
        },
        "{" CLIENT_DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        R"({"enablenotificationsreminderdays":[1,3,7],"preparation":{},"training":{},"tickets":{},)"
        R"("cache":{"dataexpirations":[]},"push":{"alivecheckintervalsec":5},"abtags":null,"id":"ClientConfig",)" TS
        "}"));
    // The request repeats the sections of the response, but its text ends after "id": the TS part
    // belongs to the response row alone. ABTags is filled here, so the two rows together cover
    // both base members.
    rows.push_back(Row<ClientConfigRequest, void>(
        "ClientConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"b"}); },
        "{" CLIENT_DOCUMENT R"(,"abtags":null,"id":null})", "{" CLIENT_DOCUMENT R"(,"abtags":["b"],"id":null})"));
    return rows;
}

class ClientRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ClientRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates, so a second row for the same class needs a name of its
// own.
INSTANTIATE_TEST_SUITE_P(Client, ClientRowTest, ::testing::ValuesIn(ClientRows()),
                         [](const auto& info) { return info.param.name; });

// A case is a label, a message and the texts its validation must give; an empty list means that
// the message is valid. The texts start with the class that owns the rule, so a problem in a
// nested section names that section's class and not the document.
TEST(ClientDocumentTest, Validation) {
    // The minimum is inclusive: -1 gives this text, while 0 gives none.
    const std::string alive = "ClientPushValues: 'this.AliveCheckIntervalSec' is less than minimum of 0, or is null";
    const std::vector<RuleCase> cases = {
        {"a fresh response", Made<ClientConfigResponse>([](auto&) {}), {}},
        {"a fresh request", Made<ClientConfigRequest>([](auto&) {}), {}},
        {"no cache section", Made<ClientConfigResponse>([](auto& m) { m.Cache = nullptr; }),
         {"ClientConfigResponse: 'this.Cache' is null"}},
        {"the request twin's text", Made<ClientConfigRequest>([](auto& m) { m.Cache = nullptr; }),
         {"ClientConfigRequest: 'this.Cache' is null"}},
        {"every section absent",
         Made<ClientConfigResponse>([](auto& m) {
             // Six members are cleared but five texts are expected, since the list of reminder
             // days may be absent. The other five are sections, and their texts follow the order
             // of the members.
             m.EnableNotificationsReminderDays = nullptr;
             m.Preparation = nullptr;
             m.Training = nullptr;
             m.Tickets = nullptr;
             m.Cache = nullptr;
             m.Push = nullptr;
         }),
         {"ClientConfigResponse: 'this.Preparation' is null", "ClientConfigResponse: 'this.Training' is null",
          "ClientConfigResponse: 'this.Tickets' is null", "ClientConfigResponse: 'this.Cache' is null",
          "ClientConfigResponse: 'this.Push' is null"}},
        {"no expiry list", Made<CacheValues>([](auto& m) { m.DataExpirations = nullptr; }), {}},
        {"an absent expiry",
         Made<CacheValues>([](auto& m) { m.DataExpirations = Vec<std::shared_ptr<DataExpiration>>({nullptr}); }),
         {"CacheValues: 'this.DataExpirations[i]' is null"}},
        {"an expiry without a name, through the document",
         Made<ClientConfigResponse>([](auto& m) {
             // Two entries, one text: the empty name falls below the minimum length of 1, whereas
             // the -1 minutes of the second entry break no rule. Negative minutes have a meaning
             // of their own, shown by the end-to-end tests below. The text also proves that
             // validation descends from the document through the cache section into the list.
             m.Cache->DataExpirations = Vec<std::shared_ptr<DataExpiration>>({Expiry("", 1), Expiry("UserData", -1)});
         }),
         {"DataExpiration: 'this.DynamicDataTypeName' is less than minimum of 1, or is null"}},
        {"a default expiry", Made<DataExpiration>([](auto&) {}),
         {"DataExpiration: 'this.DynamicDataTypeName' is less than minimum of 1, or is null"}},
        {"an absent name", Made<DataExpiration>([](auto& m) { m.DynamicDataTypeName = std::nullopt; }),
         {"DataExpiration: 'this.DynamicDataTypeName' is less than minimum of 1, or is null"}},
        {"alive check -1", Made<ClientPushValues>([](auto& m) { m.AliveCheckIntervalSec = -1; }), {alive}},
        {"alive check 0", Made<ClientPushValues>([](auto& m) { m.AliveCheckIntervalSec = 0; }), {}},
        {"queue refresh -0.5, through the document",
         Made<ClientConfigResponse>([](auto& m) { m.Push->MessageQueueRefreshIntervalSec = -0.5; }),
         {"ClientPushValues: 'this.MessageQueueRefreshIntervalSec' is less than minimum of 0, or is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Despite its name, AssertNoNull repairs instead of reporting: absent sections are created and an
// absent list becomes an empty one.
TEST(ClientDocumentTest, AssertNoNullCompletesTheDocument) {
    ClientConfigResponse m;
    m.EnableNotificationsReminderDays = nullptr;
    m.Cache = nullptr;
    m.Push = nullptr;
    m.AssertNoNull();
    // ASSERT stops the test here if the list is still absent, because the next line dereferences
    // it.
    ASSERT_TRUE(m.EnableNotificationsReminderDays);
    EXPECT_TRUE(m.EnableNotificationsReminderDays->empty());
    ASSERT_TRUE(m.Cache);
    ASSERT_TRUE(m.Cache->DataExpirations) << "the new section is completed too";
    EXPECT_TRUE(m.Push);
}

TEST(ClientDocumentTest, TheAccessorsOfThePlatformDocuments) {
    EXPECT_EQ(ClientConfig::CACHE_NAME, "Config.ClientConfig");
    EXPECT_EQ(ClientConfig::PATH, "/getconfig/ClientConfig");
    EXPECT_EQ(ClientConfig::TIMING_SCOPE, "GetClientConfigResponse");
    EXPECT_FALSE(ClientConfig::IS_PUBLIC);
    EXPECT_EQ(AccountConfig::CACHE_NAME, "Config.AccountConfig");
    EXPECT_EQ(AccountConfig::PATH, "/getconfig/AccountConfig");
    // A variant's id is the document's name with the variant's name appended: "ClientConfig" and
    // "Winter" give "ClientConfigWinter".
    EXPECT_EQ(ClientConfig::Variants::IdFromName("Winter"), "ClientConfigWinter");

    // A default-constructed value has no sections, unlike a fresh response, which has them all.
    // Code that builds a value by hand has to check or fill them before using them.
    const ClientConfig fresh;
    EXPECT_FALSE(fresh.EnableNotificationsReminderDays);
    EXPECT_FALSE(fresh.Preparation);
    EXPECT_FALSE(fresh.Cache);
    EXPECT_FALSE(fresh.Push);
    const AccountConfig account;
    EXPECT_FALSE(account.Creation);
    EXPECT_FALSE(account.External);

    // The conversions pass the sections on instead of cloning them: the comparison is between
    // pointers, so an equal copy would fail. A change made to a section through the value is
    // therefore visible through the response, and the reverse.
    auto response = std::make_shared<ClientConfigResponse>();
    const auto value = ClientConfig::GetValueFromResponse(response);
    EXPECT_EQ(value->Cache, response->Cache);
    EXPECT_EQ(value->EnableNotificationsReminderDays, response->EnableNotificationsReminderDays);
    EXPECT_EQ(ClientConfig::GetResponseFromValue(value)->Tickets, response->Tickets);
}

using ClientFetchTest = test_kit::config::DocumentFetchTest<ClientConfig, AccountConfig>;

// The answers are registered before the first request is sent. Two documents are used to show that
// answers and recorded requests are kept apart per document type.
TEST_F(ClientFetchTest, BothDocumentsAreFetchedFromTheConfigService) {
    auto client = std::make_shared<ClientConfigResponse>();
    client->Cache->DataExpirations = Vec<std::shared_ptr<DataExpiration>>({Expiry("UserData", 30)});
    config.Answer<ClientConfig>(client);
    config.Answer<AccountConfig>(std::make_shared<AccountConfigResponse>());

    // Get waits for the task, so status and value are final when they are unpacked.
    const auto [clientStatus, clientValue] = ClientConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(clientStatus, RequestStatusCode::HttpOK);
    // The whole chain is checked first because the next line dereferences every link of it.
    ASSERT_TRUE(clientValue && clientValue->Cache && clientValue->Cache->DataExpirations);
    EXPECT_EQ(clientValue->Cache->DataExpirations->at(0)->DynamicDataTypeName, "UserData");
    const auto [accountStatus, accountValue] = AccountConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(accountStatus, RequestStatusCode::HttpOK);
    ASSERT_TRUE(accountValue);
    EXPECT_TRUE(accountValue->Creation);

    ASSERT_EQ(config.RequestsFor<ClientConfig>().size(), 1u);
    // The service's prefix "/api/config" stands in front of the accessor's PATH, which itself
    // holds just "/getconfig/ClientConfig".
    EXPECT_EQ(config.RequestsFor<ClientConfig>()[0].target, "/api/config/getconfig/ClientConfig");
    ASSERT_EQ(config.RequestsFor<AccountConfig>().size(), 1u);
    EXPECT_EQ(config.RequestsFor<AccountConfig>()[0].target, "/api/config/getconfig/AccountConfig");
}

// One unknown enumeration name spoils the whole answer: the status becomes BadResponse and no
// value is returned, not even one with the bad member left at its default. Reply is used instead
// of Answer because the body has to be raw text that no message object could produce.
TEST_F(ClientFetchTest, AnEnumerationTextThatNamesNoMemberIsAnUnusableAnswer) {
    config.Reply<ClientConfig>(Reply{.body = R"({"v":"1.2.0","c":[{"tickets":{"tutorialloopcompleted":"NO_SUCH_LOOP"}}]})"});
    const auto result = ClientConfig::Get().Get();
    EXPECT_EQ(result.first, RequestStatusCode::BadResponse);
    EXPECT_FALSE(result.second);
}

// ---- the expiry binding ----

class ExpiryBindingTest : public ClientFetchTest {
protected:
    // Bind hands back the source that was bound before. It is called with nullptr first to get
    // hold of that source, since BindDataExpirationSource throws the returned pointer away.
    ExpiryBindingTest() {
        previous = DataExpirationSource::Bind(nullptr);
        BindDataExpirationSource();
    }
    // The binding is static and outlives the fixture, so the earlier source is put back for the
    // tests that run later in the same process.
    ~ExpiryBindingTest() override { DataExpirationSource::Bind(std::move(previous)); }

    // Reads through the bound source instead of calling ClientConfig directly, so that the
    // registration, the adapter class and the conversion of the entries are all exercised.
    static network::cache::dynamic_data::DataExpirationsRead Read() {
        return DataExpirationSource::Bound()->GetDataExpirationsAsync().Get();
    }

    // Keeps the replaced source alive during the test; it is null if nothing was bound.
    std::shared_ptr<network::cache::dynamic_data::IDataExpirationSource> previous;
};

// Five entries go in and four come out: the null element is skipped, the rest keep their order.
// The second "UserData" and the -1 are passed on untouched, because choosing among duplicates and
// interpreting negative minutes is not the binding's task.
TEST_F(ExpiryBindingTest, TheEntriesInDocumentOrderWithTheReadsStatus) {
    auto client = std::make_shared<ClientConfigResponse>();
    client->Cache->DataExpirations = Vec<std::shared_ptr<DataExpiration>>(
        {Expiry("UserData", 30), nullptr, Expiry(std::nullopt, 5), Expiry("TeamData", -1), Expiry("UserData", 1)});
    config.Answer<ClientConfig>(client);

    const auto read = Read();
    EXPECT_EQ(read.status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(read.expirations);
    std::vector<std::pair<std::string, double>> entries;
    for (const auto& e : *read.expirations) entries.emplace_back(e.dynamicDataTypeName, e.expirationDurationMinutes);
    // The absent name travels as nothing and reads back as the empty default, which matches no class.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, double>>{
                           {"UserData", 30}, {"", 5}, {"TeamData", -1}, {"UserData", 1}}));
    const auto requests = config.RequestsFor<ClientConfig>();
    // One read of the expiries costs exactly one request for the document.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ::testing::ElementsAre(TAGS)) << "the user's variant";
}

TEST_F(ExpiryBindingTest, ADocumentWithoutTheListAndAFailedRead) {
    // A missing list and a missing section both count as a successful read without expiries. The
    // result is then no list at all, not an empty one, because the binding returns before it
    // builds its vector.
    for (const char* body : {R"({"v":"1.2.0","c":[{"cache":{"dataexpirations":null}}]})",
                             R"({"v":"1.2.0","c":[{"cache":null}]})"}) {
        SCOPED_TRACE(body);
        // Drops the document kept from the round before; otherwise the second body might never be
        // requested and the loop would test the first one twice.
        ClientConfig::Clear();
        config.Reply<ClientConfig>(Reply{.body = body});
        const auto read = Read();
        EXPECT_EQ(read.status, RequestStatusCode::HttpOK);
        EXPECT_FALSE(read.expirations);
    }

    ClientConfig::Clear();
    // The 503 arrives as UnderMaintenance and is handed on unchanged, so a caller can tell this
    // case from the two above by the status, although the expiries are absent in all three.
    config.Reply<ClientConfig>(Reply{.status = 503});
    const auto read = Read();
    EXPECT_EQ(read.status, RequestStatusCode::UnderMaintenance);
    EXPECT_FALSE(read.expirations);
}

// Cached data whose own rule keeps an answer for `OwnMinutes`.
template <int OwnMinutes>
class RuledData : public network::cache::dynamic_data::DynamicDataId<test_kit::cache::TestResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<test_kit::cache::TestResponse>;

public:
    RuledData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id)
        : Base(c, std::move(id)) {}
    using Base::CreateUpdatedCondition;

protected:
    using ConditionData = network::cache::conditions::DynamicDataCachedCondition<test_kit::cache::TestResponse>;
    using Expiry = network::cache::conditions::CachedConditionDateTime<test_kit::cache::TestResponse>;

    // An empty request is enough, because these tests never fetch the data: they pass a ready
    // response straight to CreateUpdatedCondition.
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData(); }
    // Accepts a response for whatever id was asked, so that matching plays no part in the results.
    bool RequestDataMatchesResponse(const std::string&, const ResponsePtr&) const override { return true; }
    // Supplies the class's own rule as an already completed task. The configured expiry is not
    // considered here; it joins in CreateUpdatedCondition, which the tests call.
    platform::async::Task<ConditionData> CreateUpdatedConditionData(ResponsePtr) override {
        return platform::async::Task<ConditionData>::FromResult(
            ConditionData::Create(RequestStatus::SUCCESS, Expiry::ExpirationDurationMinutes(OwnMinutes), false));
    }
};
// Its own rule lasts 24 * 60 = 1440 minutes, far longer than the 30 configured below. The class
// name matters: the entries in the document are matched against it, so a rename has to be made in
// the tests' Expiry("DayData", ...) entries too.
class DayData final : public RuledData<24 * 60> {
public:
    using RuledData::RuledData;
};
// Its own 10 minutes are shorter than the configured 30, the opposite case to DayData.
class TenMinuteData final : public RuledData<10> {
public:
    using RuledData::RuledData;
};

// The conditions are all computed before the clock moves, so no read of the
// configuration starts a background refresh that would outlive the test's clock.
class ExpiryEndToEndTest : public ExpiryBindingTest {
protected:
    using Condition = network::cache::conditions::CachedConditionPtr<test_kit::cache::TestResponse>;

    // The condition of an answer that an entry of `Data` stores now.
    template <class Data>
    Condition StoredNow() {
        // The entry is a temporary of this function; the condition it returns is used on its own
        // afterwards.
        const auto entry = network::cache::entry::MakeEntry<Data>(std::optional<std::string>("id"));
        // This call also reads the client document, so the answer has to be registered before
        // StoredNow runs.
        return entry->CreateUpdatedCondition(response).Get();
    }
    // Whether `condition` still holds at `at` after the start.
    bool ValidAt(const Condition& condition, platform::time::TimeSpan at) {
        // Advances by what is still missing: with 9 minutes gone and `at` being 11, the clock
        // moves by 2. Within a test the times must not decrease, because the step would become
        // negative.
        clock.Advance(at - (clock.UtcNow() - start));
        // No condition at all counts as valid, since nothing limits the answer then.
        return !condition || condition->Evaluate(response);
    }

    // The order of these members matters. The override refers to the clock, `start` reads it, and
    // the response is stamped with `start`. Destruction runs in reverse, so the override ends
    // before its clock does.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    const platform::time::DateTime start = clock.UtcNow();
    const std::shared_ptr<test_kit::cache::TestResponse> response = test_kit::cache::TestResponse::Make(start, "id");
};

// The shorter of the two limits decides: 10 of its own against 30 configured gives 10, and 1440
// against 30 gives 30. The checks sit one minute to either side of each limit.
TEST_F(ExpiryEndToEndTest, TheConfiguredExpiryJoinsTheClasssOwnRule) {
    auto client = std::make_shared<ClientConfigResponse>();
    client->Cache->DataExpirations =
        Vec<std::shared_ptr<DataExpiration>>({Expiry("DayData", 30), Expiry("TenMinuteData", 30)});
    config.Answer<ClientConfig>(client);
    const Condition day = StoredNow<DayData>();
    const Condition tenMinutes = StoredNow<TenMinuteData>();
    using platform::time::TimeSpan;
    EXPECT_TRUE(ValidAt(tenMinutes, TimeSpan::FromMinutes(9)));
    EXPECT_FALSE(ValidAt(tenMinutes, TimeSpan::FromMinutes(11))) << "its own 10 minutes";
    EXPECT_TRUE(ValidAt(day, TimeSpan::FromMinutes(29)));
    EXPECT_FALSE(ValidAt(day, TimeSpan::FromMinutes(31))) << "30 minutes, not a day";
}

// The first "DayData" entry, -1, is the one that counts, and it means that no expiry is
// configured. The 30 behind it is not used as a substitute: the answer is still valid after 31
// minutes and ends with its own rule, checked at 1441.
TEST_F(ExpiryEndToEndTest, OnlyTheFirstEntryOfAClassCountsAndANegativeOneLeavesItsOwnRule) {
    auto client = std::make_shared<ClientConfigResponse>();
    client->Cache->DataExpirations = Vec<std::shared_ptr<DataExpiration>>(
        {Expiry("DayData", -1), Expiry("DayData", 30), Expiry("TenMinuteData", 0)});
    config.Answer<ClientConfig>(client);
    const Condition day = StoredNow<DayData>();
    const Condition tenMinutes = StoredNow<TenMinuteData>();
    using platform::time::TimeSpan;
    // Zero is not treated like a negative value: it is a real expiry that beats the class's own 10
    // minutes.
    EXPECT_FALSE(ValidAt(tenMinutes, TimeSpan::FromSeconds(1))) << "0 minutes expire at once";
    EXPECT_TRUE(ValidAt(day, TimeSpan::FromMinutes(31)));
    EXPECT_FALSE(ValidAt(day, TimeSpan::FromMinutes(24 * 60 + 1)));
}

// The body is well-formed JSON, but "yesterday" is no timestamp, so the read of the document
// fails. The cached data then gets the short 10-second expiry instead of its own day, which the
// checks at 9 and 11 seconds enclose.
TEST_F(ExpiryEndToEndTest, AClientDocumentThatCannotBeReadGivesTenSeconds) {
    config.Reply<ClientConfig>(Reply{.body = R"({"v":"1.2.0","c":[{"ts":"yesterday"}]})"});
    const Condition day = StoredNow<DayData>();
    using platform::time::TimeSpan;
    EXPECT_TRUE(ValidAt(day, TimeSpan::FromSeconds(9)));
    EXPECT_FALSE(ValidAt(day, TimeSpan::FromSeconds(11)));
}

}  // namespace
}  // namespace Config

#undef CLIENT_DOCUMENT

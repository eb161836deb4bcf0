// The two inbox requests end to end: the real inbox routing against the
// loopback double, the inbox configuration from the config service double,
// on the headless loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_data/inbox/inbox_requests.h"
#include "client_data/inbox/inbox_test_support.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/logging/log_capture.h"

namespace client_data::inbox::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using ConfigDouble = test_kit::config::ConfigServiceDouble;
using Double = test_kit::http::ServiceDouble;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

RequestStatusCode Code(int code) { return static_cast<RequestStatusCode>(code); }

class InboxRequestsTest : public InboxTest {
protected:
    std::tuple<RequestStatus, InboxMessageList> List() {
        return Run<RequestStatus, InboxMessageList>(&InboxRequests::RequestGetInboxMessages);
    }
    RequestStatus Remove(const std::string& messageId) {
        return std::get<0>(Run<RequestStatus>(
            [&](InboxRequests::RemoveCallback callback) { InboxRequests::RequestRemoveInboxMessage(messageId, callback); }));
    }
    static std::vector<std::string> Ids(const InboxMessageList& list) {
        std::vector<std::string> ids;
        if (list) {
            for (const InboxMessageDataContainer& record : *list) ids.push_back(record.GUID().value_or("-"));
        }
        return ids;
    }
};

// ---------------------------------------------------------------------------
// Listing.

TEST_F(InboxRequestsTest, TheInboxComesNewestFirstInTheClientsLanguage) {
    translation::TranslationSettings::SetCurrentLanguage(Language::GERMAN);
    struct Row {
        std::string id;
        DateTime date;
        Texts texts;
        std::optional<std::string> image;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"current", Day(2), {{Language::ENGLISH, "Hello"}, {Language::GERMAN, "Hallo"}, {Language::FRENCH, "Salut"}},
         "news/current.png", "Hallo"},
        {"default", Day(4), {{Language::ENGLISH, "Hello"}, {Language::FRENCH, "Salut"}}, std::nullopt, "Salut"},
        {"first", Day(3), {{Language::TURKISH, "Merhaba"}, {Language::ENGLISH, "Hello"}}, std::nullopt, "Merhaba"},
        {"none", Day(1), {}, std::nullopt, ""},
    };
    Messages messages;
    for (const Row& row : rows) {
        Texts text;
        for (const auto& [language, words] : row.texts) text.emplace_back(language, words + "!");
        auto message = Message(row.id, kOwner, row.date, row.texts, text, row.image);
        message->Type = InboxMessageType::TRAINING_UPDATE;
        message->Priority = InboxMessagePriority::URGENT;
        message->Target = InboxMessageTarget::USER;
        messages.push_back(std::move(message));
    }
    SignIn(messages);

    const auto [status, list] = List();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_THAT(Ids(list), ElementsAre("default", "first", "current", "none"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto record = std::ranges::find(*list, std::optional<std::string>(row.id), &InboxMessageDataContainer::GUID);
        ASSERT_NE(record, list->end());
        EXPECT_EQ(record->Title(), row.expected);
        EXPECT_EQ(record->Text(), row.expected.empty() ? "" : row.expected + "!");
        EXPECT_EQ(record->ImageResource().Path, row.image);
        EXPECT_EQ(record->Date(), row.date);
        EXPECT_EQ(record->Type(), InboxMessageType::TRAINING_UPDATE);
        EXPECT_EQ(record->Priority(), InboxMessagePriority::URGENT);
        EXPECT_EQ(record->Target(), InboxMessageTarget::USER);
        EXPECT_EQ(record->TargetId(), kOwner);
    }
    EXPECT_EQ(Calls(kByUser), 1u);
    EXPECT_THAT(config.RequestsFor<Config::InboxConfig>(), SizeIs(1));
}

TEST_F(InboxRequestsTest, MessagesOfOneDateKeepTheInboxsOrder) {
    // More than a small-range sort handles by insertion, so an unstable sort would show.
    Messages messages;
    std::vector<std::string> newer;
    std::vector<std::string> older;
    for (int i = 0; i < 40; ++i) {
        const std::string id = "m" + std::to_string(i);
        messages.push_back(Message(id, kOwner, Day(i % 2 == 0 ? 1 : 2)));
        (i % 2 == 0 ? older : newer).push_back(id);
    }
    SignIn(messages);
    const auto [status, list] = List();
    ASSERT_TRUE(status.IsSuccess());
    std::vector<std::string> expected = newer;
    expected.insert(expected.end(), older.begin(), older.end());
    EXPECT_EQ(Ids(list), expected);
}

struct ReadFailure {
    std::string name;
    std::function<void(ConfigDouble& config, Double& service)> arrange;
    RequestStatusCode code;
    bool listRead;  // the inbox list was asked for, and the answer holds an empty list
};

class InboxReadFailureTest : public InboxRequestsTest, public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(InboxReadFailureTest, AnswersItsStatus) {
    const ReadFailure& row = GetParam();
    SignIn({});
    row.arrange(config, service);
    const auto [status, list] = List();
    EXPECT_EQ(status.Code(), row.code);
    EXPECT_EQ(Calls(kByUser), row.listRead ? 1u : 0u) << "the body runs only with the configuration";
    if (row.listRead) {
        ASSERT_NE(list, nullptr);
        EXPECT_THAT(*list, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, InboxReadFailureTest,
    ::testing::Values(ReadFailure{"ConfigurationUnavailable",
                                  [](ConfigDouble& config, Double&) { config.Reply<Config::InboxConfig>(Reply{.status = 503}); },
                                  Code(503), false},
                      ReadFailure{"ListUnavailable", [](ConfigDouble&, Double& service) { service.Route(kByUser, Reply{.status = 502}); },
                                  Code(502), true},
                      ReadFailure{"EmptyInbox", [](ConfigDouble&, Double&) {}, RequestStatusCode::HttpOK, true}),
    [](const ::testing::TestParamInfo<ReadFailure>& info) { return info.param.name; });

TEST_F(InboxRequestsTest, OneFailingMessageEndsTheWalkWithItsStatus) {
    // Messages expire at once, so each record fetches its own message again.
    test_kit::cache::FakeDataExpirationSource expirations;
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"InboxMessageData", 0.0}}));
    const Messages messages = {Message("a", kOwner, Day(1)), Message("b", kOwner, Day(2)), Message("c", kOwner, Day(3))};
    SignIn(messages);
    service.Route(MessagesPath("a,b,c"), Answer(messages));
    service.Route(MessagesPath("a"), Answer(Messages{messages[0]}));
    service.Route(MessagesPath("b"), Reply{.status = 503});
    service.Route(MessagesPath("c"), Answer(Messages{messages[2]}));

    const auto [status, list] = List();
    EXPECT_EQ(status.Code(), Code(503));
    ASSERT_NE(list, nullptr);
    EXPECT_THAT(*list, IsEmpty());
    EXPECT_EQ(Calls(MessagesPath("a,b,c")), 1u) << "the list's own bulk read";
    EXPECT_EQ(Calls(MessagesPath("a")), 1u);
    EXPECT_EQ(Calls(MessagesPath("b")), 1u);
    EXPECT_EQ(Calls(MessagesPath("c")), 0u) << "the messages after the failure are not read";
}

// ---------------------------------------------------------------------------
// What both requests check.

TEST_F(InboxRequestsTest, SignedOutBothAnswer401AndNothingIsSent) {
    EXPECT_EQ(std::get<0>(List()).Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(std::get<1>(List()), nullptr);
    EXPECT_EQ(Remove("m1").Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(service.RequestCount(), 0u);
    EXPECT_EQ(config.Service().RequestCount(), 0u);
}

TEST_F(InboxRequestsTest, SignedInWithoutAnInboxBothFailAndLogOnce) {
    const std::vector<std::pair<std::string, std::function<RequestStatus()>>> rows = {
        {"list", [this] { return std::get<0>(List()); }},
        {"remove", [this] { return Remove("m1"); }},
    };
    callbacks::MyIdentifier::Set(kOwner);
    for (const auto& [name, request] : rows) {
        SCOPED_TRACE(name);
        LogCapture::Instance().Clear();
        EXPECT_EQ(request().Code(), RequestStatusCode::Fail);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                    ElementsAre(HasSubstr("No inbox is set up for the signed-in user")));
    }
    EXPECT_EQ(service.RequestCount(), 0u);
}

// ---------------------------------------------------------------------------
// Removal.

TEST_F(InboxRequestsTest, ARemovedMessageLeavesTheMapAndTheInboxIsFetchedAgain) {
    const auto inbox = SignIn({Message("m1", kOwner, Day(1)), Message("m2", kOwner, Day(2))});
    ASSERT_THAT(Members(inbox), ElementsAre("m1", "m2"));
    service.Route(kRemove, test_kit::routing::Envelope("[]"));
    service.Route(kByUser, Answer(Messages{Message("m2", kOwner, Day(2))}));

    EXPECT_TRUE(Remove("m1").IsSuccess());
    const auto sent = Bodies(kRemove);
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_THAT(sent[0], HasSubstr(R"("messageid":"m1")"));
    EXPECT_THAT(sent[0], HasSubstr(R"("userid":"u1")"));
    EXPECT_FALSE(InboxManager::InboxMessages()->Contains("m1"));
    EXPECT_TRUE(InboxManager::InboxMessages()->Contains("m2"));
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(kByUser) == 2u; })) << "the inbox is fetched again";
    EXPECT_THAT(Members(inbox), ElementsAre("m2"));
}

TEST_F(InboxRequestsTest, ARefusedRemovalChangesNothing) {
    const auto inbox = SignIn({Message("m1", kOwner, Day(1))});
    ASSERT_THAT(Members(inbox), ElementsAre("m1"));
    service.Route(kRemove, Reply{.status = 403});

    EXPECT_EQ(Remove("m1").Code(), Code(403));
    EXPECT_TRUE(InboxManager::InboxMessages()->Contains("m1"));
    EXPECT_THAT(Members(inbox), ElementsAre("m1"));
    EXPECT_EQ(Calls(kByUser), 1u);
}

TEST_F(InboxRequestsTest, ARemovalAnsweredAfterALogoutRemovesNothing) {
    const auto inbox = SignIn({Message("m1", kOwner, Day(1))});
    ASSERT_THAT(Members(inbox), ElementsAre("m1"));
    service.Route(kByUser, Answer(Messages{}));  // so a refetch could not bring the message back
    Reply held = test_kit::routing::Envelope("[]");
    held.hold = true;
    service.Route(kRemove, held);

    test_kit::client_data::CallbackRecorder<RequestStatus> recorder;
    InboxRequests::RequestRemoveInboxMessage("m1", recorder.Callback());
    loop.RunWorkers();
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();  // the logout's pass
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    loop.RunWorkers();

    EXPECT_TRUE(std::get<0>(recorder.Calls().front().arguments).IsSuccess());
    EXPECT_TRUE(InboxManager::InboxMessages()->Contains("m1"));
    EXPECT_EQ(Calls(kByUser), 1u) << "no refetch";
}

}  // namespace
}  // namespace client_data::inbox::test

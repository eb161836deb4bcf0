// The inbox's cache entries: which messages of the shared map the inbox
// takes in, and the record of a message that cannot be fetched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_data/inbox/inbox_test_support.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"

namespace client_data::inbox::test {
namespace {

using network::core::status::RequestStatusCode;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

TEST_F(InboxTest, MessagesAddedToTheMapJoinTheInboxTheyAreAddressedTo) {
    struct Row {
        std::string id;
        // What the map is given for this message, in order, as a push gives it.
        std::vector<std::optional<std::string>> targetIds;
        bool member;
    };
    const std::vector<Row> rows = {
        {"to-the-owner", {kOwner}, true},
        {"to-another-user", {"u2"}, false},
        {"to-nobody", {std::nullopt}, false},
        {"to-the-owner-with-another-case", {"U1"}, false},
        {"readdressed-away", {kOwner, "u2"}, false},
        {"readdressed-to-the-owner", {"u2", kOwner}, true},
    };
    const auto inbox = SignIn({});
    ASSERT_THAT(Members(inbox), IsEmpty());

    for (const Row& row : rows) {
        for (const std::optional<std::string>& targetId : row.targetIds) {
            InboxManager::InboxMessages()->AddOrRefreshData(Message(row.id, targetId));
        }
    }
    loop.RunWorkers();
    const std::vector<std::string> members = Members(inbox);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(InboxManager::InboxMessages()->Contains(row.id));
        if (row.member) {
            EXPECT_THAT(members, Contains(row.id));
        } else {
            EXPECT_THAT(members, Not(Contains(row.id)));
        }
    }
    EXPECT_EQ(Calls(kByUser), 1u) << "pushed messages need no fetch";
}

TEST_F(InboxTest, TheInboxFetchFilesItsMessagesInTheSharedMap) {
    const auto inbox = SignIn({Message("m1", kOwner), Message("m2", kOwner)});
    EXPECT_THAT(Members(inbox), ElementsAre("m1", "m2"));
    EXPECT_TRUE(InboxManager::InboxMessages()->Contains("m1"));
    EXPECT_TRUE(InboxManager::InboxMessages()->Contains("m2"));
}

TEST_F(InboxTest, AMessageThatCannotBeFetchedGivesTheRecordOfAnEmptyMessage) {
    service.Route(MessagesPath("m9"), test_kit::http::Reply{.status = 503});
    const auto message = InboxManager::InboxMessages()->GetOrCreate("m9");
    const auto [status, record] = Await(message->GetInboxMessageDataContainerAsync(InboxSettings()));
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(record, InboxMessageDataContainer());
    EXPECT_EQ(record.GUID(), std::nullopt);
    EXPECT_EQ(record.Type(), InboxMessageType::GAME_NEWS);
    EXPECT_EQ(record.Priority(), InboxMessagePriority::NORMAL);
    EXPECT_EQ(record.Target(), InboxMessageTarget::GLOBAL);
    EXPECT_EQ(record.Title(), "");
    EXPECT_FALSE(record.ImageResource().Path.has_value());
}

}  // namespace
}  // namespace client_data::inbox::test

// The inbox through the client's own requests on a seeded local world (two
// messages to the account).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_data/inbox/inbox_requests.h"
#include "network/messages/inbox/inbox.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::inbox::InboxRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::Stored;
namespace inbox = ::Message::Services::Inbox;
using Target = ::Enum::Services::Inbox::InboxMessageTarget;

// One removal succeeds first; the refused ones follow, and each is checked both by its code and by
// what is still stored afterwards.
TEST(InboxRules, TheUsersMessageIsRemovedAndNoOtherOne) {
    test_kit::local_service::LocalWorld world;
    const std::string mine = world.Account() + "-inbox-01";
    ASSERT_TRUE(Stored<inbox::InboxMessageResponse>(world, mine));
    // The two added messages fail different halves of the rule's last check: "theirs" has the
    // right Target but another TargetId, while "everyone" fails on its Target.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        inbox::InboxMessageResponse theirs;
        theirs.Identifier = "theirs";
        theirs.Target = Target::USER;
        theirs.TargetId = "bot-team-01";
        w.Put(theirs);
        inbox::InboxMessageResponse everyone;
        everyone.Identifier = "everyone";
        everyone.Target = Target::GLOBAL;
        w.Put(everyone);
    });
    // Goes through the client's own request function, which takes just a message id, and keeps the
    // status from the answer.
    const auto remove = [&](const std::string& id) {
        return std::get<0>(world.Answer<RequestStatus>(
            [&](auto callback) { InboxRequests::RequestRemoveInboxMessage(id, std::move(callback)); }));
    };
    const RequestStatus removed = remove(mine);
    ASSERT_TRUE(removed.IsSuccess()) << removed.ToString();
    EXPECT_FALSE(Stored<inbox::InboxMessageResponse>(world, mine));
    // The account's second message must survive, or the removal would have emptied more than the
    // one record asked for.
    EXPECT_TRUE(Stored<inbox::InboxMessageResponse>(world, world.Account() + "-inbox-02"));

    struct Case {
        const char* id;
        RequestStatusCode code;
    };
    for (const Case& c : {Case{"theirs", RequestStatusCode::HttpForbidden}, Case{"everyone", RequestStatusCode::HttpForbidden},
                          Case{"none", RequestStatusCode::NotFound}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(remove(c.id).Code(), c.code);
        // A refusal must not delete anything, so "theirs" and "everyone" are still stored; "none"
        // was never there, so its lookup is expected to be null.
        EXPECT_EQ(Stored<inbox::InboxMessageResponse>(world, c.id) != nullptr, std::string(c.id) != "none");
    }
    // A removal in another user's name.
    auto request = std::make_shared<inbox::InboxMessageUserStateRemoveRequest>();
    // The message does belong to the account, so UserId is the one thing that can cause the
    // refusal. The client function has no parameter for a user, so the body is built by hand and
    // sent directly.
    request->UserId = "bot-team-01";
    request->MessageId = world.Account() + "-inbox-02";
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/inbox/removeinboxmessageforuser",
                                                  test_kit::local_service::BodyOf(request)),
              403);
    EXPECT_TRUE(Stored<inbox::InboxMessageResponse>(world, world.Account() + "-inbox-02"));
}

}  // namespace
}  // namespace tools::local_service::rules

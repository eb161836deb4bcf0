// Friends through the client's own requests on a seeded local world (five
// bot friends, bot-team-06 none, an open request from bot-team-07), the
// service clock moved by hand.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/social/requests/social_requests.h"
#include "network/messages/social/friends.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::social::requests::SocialRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::BodyOf;
using test_kit::local_service::SendDirect;
using test_kit::local_service::Stored;
namespace msg = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;

// Each test gets its own fixture object and with it a newly seeded world, so changes in one test
// do not reach the next. The helpers read the service's store directly, which lets a test check a
// bot's list as well as the account's.
class FriendRules : public ::testing::Test {
protected:
    // The users on `owner`'s stored friend list.
    std::vector<std::string> FriendsOf(const std::string& owner) {
        std::vector<std::string> users;
        // A new transaction for each call reads what the service has stored at that moment, not
        // what the client holds.
        for (auto& record : world.Service().Store().Begin(world.Account())->All(msg::FriendResponse::Desc())) {
            const auto& friendship = static_cast<const msg::FriendResponse&>(*record);
            if (friendship.Owner == owner && friendship.UserId) users.push_back(*friendship.UserId);
        }
        return users;
    }
    bool HasFriend(const std::string& owner, const std::string& user) {
        const auto users = FriendsOf(owner);
        return std::find(users.begin(), users.end(), user) != users.end();
    }
    // Turns a callback-style client request into a returned status: Answer supplies the callback,
    // and the status is the first element of what it collects.
    RequestStatus Status(const std::function<void(SocialRequests::StatusCallback)>& request) {
        return std::get<0>(world.Answer<RequestStatus>([&](auto callback) { request(std::move(callback)); }));
    }
    // Builds ids in the form the world gives new records, the account followed by kind and number.
    // The seeded request from bot-team-07 is number 1, so the first request made in a test is
    // number 2.
    std::string Id(const std::string& kind, int n) { return world.Account() + "-" + kind + "-" + std::to_string(n); }
    // Runs the account's due work, as its next request would.
    void RunDue() { world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow()); }

    test_kit::local_service::LocalWorld world;
};

// Follows one request from the client's call through the clock to both friend lists. First it has
// to be stored as pending and block a second one; then the planned answer has to lie within its
// bounds; only after the clock has moved past that time may the friendship exist.
TEST_F(FriendRules, ABotAnswersTheUsersRequestAfterItsDelay) {
    ASSERT_FALSE(HasFriend(world.Account(), "bot-team-06"));
    const RequestStatus sent = Status([](auto callback) { SocialRequests::RequestSendFriendRequest("bot-team-06", std::move(callback)); });
    ASSERT_TRUE(sent.IsSuccess()) << sent.ToString();
    const std::string id = Id("friend-request", 2);
    const auto stored = Stored<msg::FriendRequestResponse>(world, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->State, State::PENDING);
    EXPECT_EQ(stored->Owner, world.Account());
    // The first request is still pending, so the same call again must be refused and not store a
    // second record.
    EXPECT_EQ(Status([](auto callback) { SocialRequests::RequestSendFriendRequest("bot-team-06", std::move(callback)); }).Code(),
              RequestStatusCode::AlreadyExists)
        << "one open request between two users";

    // The key is the one the clock source builds from the request's id, so this also shows that
    // the answer was planned from the stored record alone.
    const auto answer = test_kit::local_service::PendingAt(world, "friend-answer/" + id);
    ASSERT_TRUE(answer);
    // The delay is measured from the request's own Date, the time the source passes on, and not
    // from the moment of this check.
    EXPECT_GE(*answer - stored->Date, platform::time::TimeSpan::FromSeconds(5));
    EXPECT_LE(*answer - stored->Date, platform::time::TimeSpan::FromSeconds(60));
    // Moving the clock does not run anything by itself here; RunDue then carries out what has
    // become due.
    test_kit::local_service::AdvancePast(world, *answer);
    RunDue();
    // Whether the bot accepts is drawn under a key that holds the request's id. The test relies on
    // that draw being a yes, so another id or key may turn out differently.
    EXPECT_EQ(Stored<msg::FriendRequestResponse>(world, id)->State, State::ACCEPTED);
    EXPECT_TRUE(HasFriend(world.Account(), "bot-team-06"));
    EXPECT_TRUE(HasFriend("bot-team-06", world.Account()));
}

// Answers the same seeded request twice, first with no and then with yes, and removes the
// friendship at the end. The order matters: the decline must leave both lists without an entry,
// and only the acceptance creates the friendship that the last part removes.
TEST_F(FriendRules, AnAnswerToABotsRequestAndARemovalChangeBothLists) {
    struct Case {
        bool accept;
        State state;
    };
    for (const Case& c : {Case{false, State::DECLINED}, Case{true, State::ACCEPTED}}) {
        SCOPED_TRACE(c.accept);
        const std::string id = Id("friend-request", 1);
        if (c.accept) {
            // The declined request is answered: the bot asks again.
            test_kit::local_service::Change(world, [&](world::Transaction& w) {
                // Set back in the store itself, because Respond takes pending requests only and no
                // client call reopens one here.
                auto request = std::static_pointer_cast<msg::FriendRequestResponse>(w.Find(msg::FriendRequestResponse::Desc(), id));
                request->State = State::PENDING;
                w.Put(*request);
            });
        }
        const RequestStatus answered = Status(
            [&](auto callback) { SocialRequests::RequestRespondToFriendRequest(id, c.accept, std::move(callback)); });
        ASSERT_TRUE(answered.IsSuccess()) << answered.ToString();
        EXPECT_EQ(Stored<msg::FriendRequestResponse>(world, id)->State, c.state);
        // One flag serves both cases: after the decline neither list may hold the other user,
        // after the acceptance both must.
        EXPECT_EQ(HasFriend(world.Account(), "bot-team-07"), c.accept);
        EXPECT_EQ(HasFriend("bot-team-07", world.Account()), c.accept);
        // Sends a yes in both rounds. After the decline this shows that a later yes cannot
        // overturn the answer.
        EXPECT_EQ(Status([&](auto callback) { SocialRequests::RequestRespondToFriendRequest(id, true, std::move(callback)); }).Code(),
                  RequestStatusCode::AlreadyExists)
            << "answered once";
    }
    world.ReadAnew();
    const RequestStatus removed = Status([](auto callback) { SocialRequests::RequestRemoveFriend("bot-team-07", std::move(callback)); });
    ASSERT_TRUE(removed.IsSuccess()) << removed.ToString();
    // A single removal has to clear both records, the account's and the bot's mirrored one.
    EXPECT_FALSE(HasFriend(world.Account(), "bot-team-07"));
    EXPECT_FALSE(HasFriend("bot-team-07", world.Account()));
    EXPECT_TRUE(HasFriend(world.Account(), "bot-team-01")) << "the other friends stay";
}

// Checks both sides of the rule that one bot asks at a time: nothing is planned while the seeded
// request is open, a question is planned once it is declined, and nothing again after the new
// request has arrived.
TEST_F(FriendRules, OnceTheBotsRequestIsAnsweredAnotherBotAsks) {
    const auto asking = [&]() -> std::optional<platform::time::DateTime> {
        const auto pending = world.Service().Clock().Pending(world.Account());
        // The rest of the identifier is the tick count of the latest change, which the test cannot
        // know, so only the prefix is compared.
        for (const auto& event : *pending.Events)
            if (event && event->Identifier && event->Identifier->rfind("friend-ask/", 0) == 0) return event->Time;
        return std::nullopt;
    };
    EXPECT_FALSE(asking()) << "one bot's request open at a time";
    const RequestStatus declined = Status(
        [&](auto callback) { SocialRequests::RequestRespondToFriendRequest(Id("friend-request", 1), false, std::move(callback)); });
    ASSERT_TRUE(declined.IsSuccess()) << declined.ToString();
    // Declining is the latest change now, so the source plans the question from that moment.
    const auto at = asking();
    ASSERT_TRUE(at);
    test_kit::local_service::AdvancePast(world, *at);
    RunDue();
    const auto asked = Stored<msg::FriendRequestResponse>(world, Id("friend-request", 2));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->UserId, world.Account());
    EXPECT_EQ(asked->State, State::PENDING);
    EXPECT_EQ(asked->Owner, "bot-team-06") << "the only bot that is no friend and has not asked";
    // The new request is pending and addressed to the account, which makes the source return
    // before it plans another question.
    EXPECT_FALSE(asking());
}

// Sends requests that the rules must turn down and compares the exact code of each, then checks
// that the bots' records are still as they were. All cases share one world; this works because a
// refused call leaves nothing behind for the next.
TEST_F(FriendRules, WhatIsNotTheAccountsIsRefused) {
    // A friendship of a bot's own list, which only the bot may end.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        msg::FriendResponse theirs;
        theirs.Identifier = "bots-friendship";
        theirs.Owner = "bot-team-01";
        theirs.UserId = "bot-team-02";
        w.Put(theirs);
        // State is left at its default, which the check after the cases expects to be PENDING. A
        // wrongly accepted answer would show up there.
        msg::FriendRequestResponse between;
        between.Identifier = "bots-request";
        between.Owner = "bot-team-01";
        between.UserId = "bot-team-03";
        w.Put(between);
    });
    // Builds the message by hand because the client's own call takes only the receiver, while one
    // case needs a foreign Owner.
    const auto create = [&](const std::string& owner, const std::string& user) {
        auto request = std::make_shared<msg::FriendRequestCreateRequest>();
        request->Owner = owner;
        request->UserId = user;
        return SendDirect(world, "POST", "/api/social/createfriendrequest", BodyOf(request));
    };
    const auto respond = [&](const std::string& id) {
        auto decision = std::make_shared<msg::FriendRequestDecisionRequest>();
        decision->Identifier = id;
        decision->Accept = true;
        return SendDirect(world, "POST", "/api/social/respondtofriendrequest", BodyOf(decision));
    };
    struct Case {
        const char* what;
        std::function<int()> send;
        int code;
    };
    const std::vector<Case> cases = {
        {"a request in a bot's name", [&] { return create("bot-team-01", "bot-team-06"); }, 403},
        {"a request to oneself", [&] { return create(world.Account(), world.Account()); }, 403},
        {"a request to an unknown user", [&] { return create(world.Account(), "nobody"); }, 403},
        {"a request to a friend", [&] { return create(world.Account(), "bot-team-01"); }, 706},
        {"an answer to a request between bots", [&] { return respond("bots-request"); }, 403},
        {"an answer to no request", [&] { return respond("none"); }, 704},
        {"a bot's friendship removed", [&] { return SendDirect(world, "DELETE", "/api/social/removefriend/bots-friendship"); }, 403},
        {"a request between bots removed", [&] { return SendDirect(world, "DELETE", "/api/social/removefriendrequest/bots-request"); }, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.send(), c.code);
    }
    EXPECT_TRUE(Stored<msg::FriendResponse>(world, "bots-friendship"));
    EXPECT_EQ(Stored<msg::FriendRequestResponse>(world, "bots-request")->State, State::PENDING);
    // The counterpart to the refusals: the account did not send this request but received it, and
    // that is enough to remove it.
    EXPECT_EQ(SendDirect(world, "DELETE", "/api/social/removefriendrequest/" + Id("friend-request", 1)), 200)
        << "a request to the account";
    EXPECT_FALSE(Stored<msg::FriendRequestResponse>(world, Id("friend-request", 1)));
}

}  // namespace
}  // namespace tools::local_service::rules

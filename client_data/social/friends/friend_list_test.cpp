// The friend list's operations end to end against the loopback services:
// the rows with their pending matches and results, other users' team
// records, and removing a friend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/social/friends/friend_list_data.h"
#include "client_data/social/friends/other_users_fixture.h"
#include "client_data/social/manager/social_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/enums/match.h"
#include "network/core/enums/social.h"
#include "testing/http/service_double.h"

namespace client_data::social::friends::test {
namespace {

namespace Social = ::Message::Services::Social;
using manager::SocialManager;
using test_kit::http::Reply;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using RequestState = ::Enum::Services::Social::FriendRequestState;
using namespace test_kit::social;

// `owner` is the sender and `userId` the receiver, so "me" as owner makes a request the user sent
// and "me" as `userId` one received. The match terms sit in a nested message, created here for
// every request, including the answered ones.
std::shared_ptr<Social::FriendMatchRequestResponse> MatchRequest(std::string id, std::string owner, std::string userId,
                                                                 RequestState state, bool handicap,
                                                                 std::uint32_t coins) {
    auto request = std::make_shared<Social::FriendMatchRequestResponse>();
    request->Identifier = std::move(id);
    request->Owner = std::move(owner);
    request->UserId = std::move(userId);
    request->State = state;
    request->Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
    request->Match->Handicap = handicap;
    request->Match->CoinAmount = coins;
    return request;
}

std::shared_ptr<Social::OutcomeCount> Outcome(MatchOutcome outcome, std::uint32_t count) {
    auto element = std::make_shared<Social::OutcomeCount>();
    element->Outcome = outcome;
    element->Count = count;
    return element;
}

// Runs each test as the user "me", whose list and match requests come from the two routes that
// ServeFriends fills. The other users' data is served separately through the base fixture, so a
// test can vary either side alone.
class FriendListTest : public OtherUsersTest {
protected:
    std::shared_ptr<FriendListData> List() { return SocialManager::Friends()->GetOrCreate("me"); }

    // Both routes are set on every call, since GetFriends joins the friend records with the match
    // requests. Leaving out `matches` serves an empty list there, which gives rows without a
    // pending match.
    void ServeFriends(const std::vector<std::shared_ptr<Social::FriendResponse>>& friends,
                      const std::vector<std::shared_ptr<Social::FriendMatchRequestResponse>>& matches = {}) {
        Serve(GET_FRIEND_BY_USER_PATH + "me", friends);
        Serve(GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + "me", matches);
    }
};

// An answer without friends must still be a non-null, empty vector with success, which keeps it
// apart from the null list of a failure.
TEST_F(FriendListTest, AnEmptyListAsksNoOtherService) {
    ServeFriends({});
    const auto [status, rows] = Await(List()->GetFriends(Configs()));
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(OtherUserCalls(), 0u) << "no team, account or reward-track request";
}

TEST_F(FriendListTest, RowsKeepTheServicesOrderWithTheirPendingMatchAndResults) {
    // The tally for b covers repeated, unknown and absent outcomes at once: wins 2 + 3 = 5, losses
    // 1, and ties 4 + 4294967295, which passes the 32-bit range. The value 9 and the null element
    // must add nothing.
    auto withB = Friend("f-b", "me", "b");
    // The absent element is written as a typed empty pointer because the vector's element type is
    // deduced from the list; a bare nullptr would break that deduction.
    withB->Outcomes = std::make_shared<std::vector<std::shared_ptr<Social::OutcomeCount>>>(
        std::vector{Outcome(MatchOutcome::WIN, 2), Outcome(MatchOutcome::LOSS, 1), Outcome(MatchOutcome::WIN, 3),
                    Outcome(MatchOutcome::TIE, 4), Outcome(static_cast<MatchOutcome>(9), 7),
                    std::shared_ptr<Social::OutcomeCount>(), Outcome(MatchOutcome::TIE, 4294967295u)});
    auto withA = Friend("f-a", "me", "a");
    auto withC = Friend("f-c", "me", "c");
    // The order of the requests matters. For b, the received m-in stands before the sent m-out, so
    // taking the first pending request of either direction would fail; m-out2 follows to show that
    // the earlier sent one is kept. For a, both directions exist but are already answered. For c
    // there is just a received one.
    ServeFriends({withB, withA, withC},
                 {MatchRequest("m-acc", "a", "me", RequestState::ACCEPTED, true, 9),
                  MatchRequest("m-dec", "me", "a", RequestState::DECLINED, true, 9),
                  MatchRequest("m-in", "b", "me", RequestState::PENDING, false, 100),
                  MatchRequest("m-out", "me", "b", RequestState::PENDING, true, 500),
                  MatchRequest("m-out2", "me", "b", RequestState::PENDING, false, 1),
                  MatchRequest("m-c", "c", "me", RequestState::PENDING, true, 70)});
    // Listed in the same order as the friends b, a, c, since the loop below compares row i with
    // user i. User a has an empty first name, the case without a maker account.
    const std::vector<OtherUser> users{{.id = "b"}, {.id = "a", .league = "iron", .skill = 71, .firstName = {}},
                                       {.id = "c", .progress = 25}};
    ServeUsers(users);

    const auto [status, rows] = Await(List()->GetFriends(Configs()));
    ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    for (std::size_t i = 0; i < users.size(); ++i) {
        SCOPED_TRACE(users[i].id);
        EXPECT_EQ((*rows)[i].Friend(), Expected(users[i]));
    }
    EXPECT_EQ((*rows)[1].Friend().AccountName(), "") << "no maker account";
    EXPECT_EQ((*rows)[0].Friend().AccountName(), "A. Berg");

    EXPECT_EQ((*rows)[0].Match(), FriendMatchDataContainer(FriendMatchState::SENT, "m-out", true, 500))
        << "the first request the user sent wins over the one received";
    EXPECT_EQ((*rows)[1].Match(), FriendMatchDataContainer()) << "answered requests leave NONE";
    EXPECT_EQ((*rows)[2].Match(), FriendMatchDataContainer(FriendMatchState::RECEIVED, "m-c", true, 70));

    const auto& outcomes = (*rows)[0].MatchOutcomes();
    EXPECT_EQ(outcomes.Wins(), 5u) << "counts add up";
    EXPECT_EQ(outcomes.Losses(), 1u);
    EXPECT_EQ(outcomes.Ties(), 4294967295u) << "held at the 32-bit maximum";
    EXPECT_EQ((*rows)[1].MatchOutcomes(), FriendListEntryDataContainer::MatchOutcomesDataContainer())
        << "no outcomes: 0, 0, 0";

    // The path holds the ids in list order, so these counts also fail if the ids are sent in
    // another order or split over several requests.
    EXPECT_EQ(Calls(kit::GetTeamPath({"b", "a", "c"})), 1u) << "the teams in one bulk read";
    EXPECT_EQ(Calls(kit::IdsPath(GET_GAME_ACCOUNT_PATH, {"b", "a", "c"})), 1u) << "the game accounts in one bulk read";
    EXPECT_EQ(Calls(kit::GetTeamPath({"a"})), 0u) << "no read of one team";
}

// In both cases the first friend resolves and the second fails, so a list built up to the failure
// would show as a non-null result.
TEST_F(FriendListTest, OneFriendWhoseRecordFailsFailsTheList) {
    struct Row {
        const char* name;
        OtherUser second;
        int code;
    };
    // 902 arises on the client from a league missing in the configuration, while 409 is a service
    // refusal passed through. The latter must differ from 704, which counts as a user without an
    // account and not as a failure.
    const std::vector<Row> rows{
        {"a league the configuration lacks", {.id = "x", .league = "wood"}, 902},
        {"a maker-account read that fails otherwise", {.id = "x"}, 409},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeFriends({Friend("f-a", "me", "a"), Friend("f-x", "me", "x")});
        ServeUsers({{.id = "a"}, row.second});
        if (row.code == 409) Refuse(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "x", 409);
        const auto [status, list] = Await(List()->GetFriends(Configs()));
        EXPECT_EQ(static_cast<int>(status.Code()), row.code);
        EXPECT_EQ(list, nullptr) << "no partial list";
        // Both rows use the same user ids, so without clearing, the second row could be answered
        // from records cached by the first.
        network::cache::registry::CacheManager::ClearAllCaches();
        Settle();
    }
}

// These operations are static and take their ids from the caller, so no friend list is served or
// loaded here.
TEST_F(FriendListTest, OneRecordAndManyRecordsOfOtherUsers) {
    ServeUsers({{.id = "a"}, {.id = "b", .league = "iron"}});
    const std::vector<std::string> ids{"a", "b"};
    const auto [manyStatus, many] = Await(FriendListData::GetFriendDataContainerMany(Configs(), ids));
    EXPECT_TRUE(manyStatus.IsSuccess());
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(*many, (std::vector{Expected({.id = "a"}), Expected({.id = "b", .league = "iron"})}));

    const auto [status, record] = Await(FriendListData::GetFriendDataContainer(Configs(), "b"));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(record, Expected({.id = "b", .league = "iron"}));
}

// ---------------------------------------------------------------------------
// Removing.

TEST_F(FriendListTest, RemovingSendsTheRecordsIdAndRefreshesOnlyOnSuccess) {
    // The friend record's id f-a differs from the user id a, which lets the removal path show
    // which of the two was sent.
    ServeFriends({Friend("f-a", "me", "a")});
    // Loading the list first fixes the starting count at one request. The unknown id "zed" must
    // leave it at one, and the later list counts build on it.
    ASSERT_TRUE(Await(List()->GetResponseAsync()).first.IsSuccess());
    const std::string removePath = "/api/social/removefriend/f-a";

    EXPECT_TRUE(Await(List()->RemoveFriend("zed")).IsSuccess()) << "no friend, no call";
    EXPECT_EQ(service.RequestCount(), 1u);

    service.Route(removePath, Reply{.status = 503});
    EXPECT_EQ(static_cast<int>(Await(List()->RemoveFriend("a")).Code()), 503);
    EXPECT_EQ(Calls(GET_FRIEND_BY_USER_PATH + "me"), 1u) << "a failed removal leaves the cache";

    service.Route(removePath, Reply{.body = R"({"c":[],"v":null})"});
    EXPECT_TRUE(Await(List()->RemoveFriend("a")).IsSuccess());
    // The removal's result can arrive before the refresh has reached the service, so the second
    // list request is waited for and not checked at once.
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(GET_FRIEND_BY_USER_PATH + "me") == 2u; })) << "refreshed";
    // One call was refused with 503 and one succeeded.
    EXPECT_EQ(Calls(removePath), 2u) << "the record's own id, not the user id";
}

// Covers a cache clear that falls between sending a removal and receiving its answer.
TEST_F(FriendListTest, ARemovalAnsweredAfterALogoutRefreshesNothing) {
    ServeFriends({Friend("f-a", "me", "a")});
    ASSERT_TRUE(Await(List()->GetResponseAsync()).first.IsSuccess());
    service.Route("/api/social/removefriend/f-a", Reply{.body = R"({"c":[],"v":null})", .hold = true});
    const auto removing = List()->RemoveFriend("a");
    // The request must have reached the service before the caches are cleared; otherwise the clear
    // would come before the removal and test another order. The held reply keeps it open until
    // Release.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(Await(removing).IsSuccess()) << "the caller still gets the service's status";
    // The one call is the initial load.
    EXPECT_EQ(Calls(GET_FRIEND_BY_USER_PATH + "me"), 1u) << "no fetch of the old user's list";
}

}  // namespace
}  // namespace client_data::social::friends::test

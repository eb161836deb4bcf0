// The friend caches against the loopback social service: an empty kind, the
// one-call-per-id fetch that stops at the first failure, the options of the
// request fetches, creating and answering requests with what they refresh,
// and stores after a logout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/social/friends/friend_list_data.h"
#include "client_data/social/manager/social_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::friends::test {
namespace {

using manager::SocialManager;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using namespace test_kit::social;

// Serves both kinds of successful call in the table below: creating discards the records and keeps
// the status, and answering reads nothing but the status, so an empty list is enough.
const Reply kDone = test_kit::routing::Envelope("[]");

// Drives the caches through SocialManager and judges them from two sides: the calls the service
// counted, and the debug log lines that a clear writes. The log is what shows a refresh of one
// entry without depending on when its new fetch arrives.
class FriendDataTest : public SocialTest {
protected:
    std::shared_ptr<FriendListData> List(const std::string& id) { return SocialManager::Friends()->GetOrCreate(id); }

    // Serves every kind of `id` with no records and reads all three, so each was fetched once.
    std::shared_ptr<FriendListData> ReadAll(const std::string& id) {
        // The routes have to stand before the first read. An empty list is still a successful
        // answer, so each entry ends up with an envelope.
        ServeNothing(id);
        const auto list = List(id);
        EXPECT_TRUE(Await(list->GetResponseAsync()).first.IsSuccess());
        EXPECT_TRUE(Await(list->FriendRequests()->GetResponseAsync()).first.IsSuccess());
        EXPECT_TRUE(Await(list->MatchRequests()->GetResponseAsync()).first.IsSuccess());
        return list;
    }
    void ServeNothing(const std::string& id) {
        Serve(GET_FRIEND_BY_USER_PATH + id, std::vector<std::shared_ptr<Social::FriendResponse>>{});
        Serve(GET_FRIEND_REQUEST_BY_USER_PATH + id, std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
        Serve(GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + id,
              std::vector<std::shared_ptr<Social::FriendMatchRequestResponse>>{});
    }
    // How often each of `id`'s three entries was cleared, as a refresh does
    // first (the clear's own log line): friends, friend requests, friend-match requests.
    static std::vector<std::uint64_t> Clears(const std::string& id) {
        // The three counts keep the order friends, friend requests, match requests; Since and the
        // expected values in the table rely on that order.
        std::vector<std::uint64_t> clears;
        for (const char* type : {"FriendListData", "FriendRequestsData", "FriendMatchRequestsData"}) {
            const auto lines = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::DEBUG);
            const std::string line = std::string("ClearCache of type '") + type + "' with id '" + id + "'";
            // Whole lines are compared, so the count for "u1" does not take in a line for "u10".
            clears.push_back(static_cast<std::uint64_t>(std::count(lines.begin(), lines.end(), line)));
        }
        return clears;
    }
    // Subtracts position by position: before {1,1,1} and after {2,2,1} give {1,1,0}. The counts
    // are unsigned, so the earlier snapshot must be passed first.
    static std::vector<std::uint64_t> Since(const std::vector<std::uint64_t>& before,
                                            const std::vector<std::uint64_t>& after) {
        std::vector<std::uint64_t> added;
        for (std::size_t i = 0; i < after.size(); ++i) added.push_back(after[i] - before[i]);
        return added;
    }
};

TEST_F(FriendDataTest, AUserWithNoRecordsOfAKindIsASuccessWithNothingFound) {
    Serve(GET_FRIEND_BY_USER_PATH + "u1", std::vector<std::shared_ptr<Social::FriendResponse>>{});
    const auto list = List("u1");

    // Separates "no records" from "no answer": the envelope and its list are both present, and the
    // list has length zero.
    const auto [readStatus, envelope] = Await(list->GetResponseAsync());
    EXPECT_TRUE(readStatus.IsSuccess());
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->Identifier, "u1");
    ASSERT_NE(envelope->Responses, nullptr);
    EXPECT_TRUE(envelope->Responses->empty());

    // The selector accepts everything, so an empty result can come only from the stored list and
    // not from the filter.
    const auto [listStatus, found] = Await(list->GetFriendResponses([](const auto&) { return true; }));
    EXPECT_TRUE(listStatus.IsSuccess());
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->empty());

    // With a successful status, the flag is what tells that nothing matched; a failed read gives
    // the same false and null but with a failing status.
    const auto [oneStatus, any, record] = Await(list->GetFriendResponse([](const auto&) { return true; }));
    EXPECT_TRUE(oneStatus.IsSuccess());
    EXPECT_FALSE(any);
    EXPECT_EQ(record, nullptr);
}

TEST_F(FriendDataTest, TheSelectorsAnswerMatchesInStoredOrderAndAFailedReadPassesItsStatus) {
    // Two of the three records match, with a non-matching one between them, so the test sees both
    // the filtering and the order.
    Serve(GET_FRIEND_BY_USER_PATH + "u1",
          std::vector{Friend("f1", "u1", "a"), Friend("f2", "u1", "b"), Friend("f3", "u1", "a")});
    const auto list = List("u1");
    const auto isA = [](const std::shared_ptr<Social::FriendResponse>& f) { return f->UserId == "a"; };

    const auto [listStatus, found] = Await(list->GetFriendResponses(isA));
    EXPECT_TRUE(listStatus.IsSuccess());
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0]->Identifier, "f1");
    EXPECT_EQ((*found)[1]->Identifier, "f3");
    // Both f1 and f3 match; the search stops at the first one stored.
    const auto [oneStatus, any, record] = Await(list->GetFriendResponse(isA));
    EXPECT_TRUE(any);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Identifier, "f1");

    // A second user id gives an entry of its own, so the records already read for u1 cannot answer
    // for it.
    Refuse(GET_FRIEND_BY_USER_PATH + "u2", 403);
    const auto refused = List("u2");
    const auto [failedList, none] = Await(refused->GetFriendResponses(isA));
    EXPECT_EQ(failedList.Code(), RequestStatusCode::HttpForbidden);
    // A failed read gives a null list, where a successful read without matches gives an empty one.
    EXPECT_EQ(none, nullptr);
    const auto [failedOne, anyFailed, noRecord] = Await(refused->GetFriendResponse(isA));
    EXPECT_EQ(failedOne.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_FALSE(anyFailed);
    EXPECT_EQ(noRecord, nullptr);
}

// Reads three users in one bulk call. FetchEachId asks for them in the order given, so u1
// succeeds, u2 is refused and the loop returns before u3.
TEST_F(FriendDataTest, SeveralIdsAreFetchedOneCallEachAndTheFirstFailureEndsTheFetch) {
    Serve(GET_FRIEND_BY_USER_PATH + "u1", std::vector{Friend("f1", "u1", "a")});
    Refuse(GET_FRIEND_BY_USER_PATH + "u2", 403);
    // u3 is served as well, so its count of zero below shows that the fetch stopped, not that a
    // route was absent.
    Serve(GET_FRIEND_BY_USER_PATH + "u3", std::vector{Friend("f3", "u3", "c")});

    const auto [status, entries, responses] =
        Await(SocialManager::Friends()->GetOrCreateManyImmediatelyAsync(std::vector<std::string>{"u1", "u2", "u3"}));
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(Calls(GET_FRIEND_BY_USER_PATH + "u1"), 1u);
    EXPECT_EQ(Calls(GET_FRIEND_BY_USER_PATH + "u2"), 1u);
    EXPECT_EQ(Calls(GET_FRIEND_BY_USER_PATH + "u3"), 0u) << "the id after the failure is not asked for";
    EXPECT_EQ(service.RequestCount(), 2u) << "one call per id, not one call for all";
}

TEST_F(FriendDataTest, TheRequestFetchesAskForBothDirections) {
    ReadAll("u1");
    for (const std::string& path : {GET_FRIEND_REQUEST_BY_USER_PATH, GET_FRIEND_MATCH_REQUEST_BY_USER_PATH}) {
        // The two true arguments that the fetches pass to the routing show up as this query; the
        // count is for the path together with its options.
        EXPECT_EQ(service.RequestCount(path + "u1?incomingrequests=true&outgoingrequests=true"), 1u) << path;
    }
    EXPECT_EQ(service.RequestCount(GET_FRIEND_BY_USER_PATH + "u1"), 1u) << "the friend list takes no options";
}

// Creating and answering, accepted or refused: what each refreshes.
TEST_F(FriendDataTest, CreatingAndAnsweringRefreshOnSuccessOnly) {
    using Run = std::function<platform::async::Task<RequestStatus>(FriendListData&)>;
    // Each action takes the list as a parameter because every case runs against a list of its own.
    const Run createFriendRequest = [](FriendListData& list) {
        auto request = std::make_shared<Social::FriendRequestCreateRequest>();
        request->Owner = "u1";
        request->UserId = "u9";
        return list.FriendRequests()->CreateRequest(request);
    };
    const Run createMatchRequest = [](FriendListData& list) {
        return list.MatchRequests()->CreateRequest(std::make_shared<Social::FriendMatchRequestCreateRequest>());
    };
    // The lists served here are empty, so q1 is in none of them: RespondToRequest sends the id it
    // is given without looking for it among the cached records.
    const Run acceptFriendRequest = [](FriendListData& list) { return list.FriendRequests()->RespondToRequest("q1", true); };
    const Run declineFriendRequest = [](FriendListData& list) { return list.FriendRequests()->RespondToRequest("q1", false); };
    const Run answerMatchRequest = [](FriendListData& list) { return list.MatchRequests()->RespondToRequest("m1", true); };
    // A successful friend-request answer refreshes two entries, its own and, through the
    // after-answer action, the friend list; declining does so as much as accepting. Match requests
    // have no such action and refresh only themselves. A refused call refreshes nothing.
    const struct {
        const char* name;
        std::string path;
        Run run;
        bool succeeds;
        std::vector<std::uint64_t> refreshed;  // friends, friend requests, match requests
    } cases[] = {
        {"friend request created", CREATE_FRIEND_REQUEST_PATH, createFriendRequest, true, {0, 1, 0}},
        {"friend request refused", CREATE_FRIEND_REQUEST_PATH, createFriendRequest, false, {0, 0, 0}},
        {"match request created", CREATE_FRIEND_MATCH_REQUEST_PATH, createMatchRequest, true, {0, 0, 1}},
        {"match request refused", CREATE_FRIEND_MATCH_REQUEST_PATH, createMatchRequest, false, {0, 0, 0}},
        {"friend request accepted", RESPOND_TO_FRIEND_REQUEST_PATH, acceptFriendRequest, true, {1, 1, 0}},
        {"friend request declined", RESPOND_TO_FRIEND_REQUEST_PATH, declineFriendRequest, true, {1, 1, 0}},
        {"friend request answer refused", RESPOND_TO_FRIEND_REQUEST_PATH, acceptFriendRequest, false, {0, 0, 0}},
        {"match request answered", RESPOND_TO_FRIEND_MATCH_REQUEST_PATH, answerMatchRequest, true, {0, 0, 1}},
        {"match request answer refused", RESPOND_TO_FRIEND_MATCH_REQUEST_PATH, answerMatchRequest, false, {0, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id per case, u1 for the first and u9 for the last, keeps one case's entries and
        // log lines out of the next one's counts.
        const std::string id = "u" + std::to_string(++n);
        const auto list = ReadAll(id);
        // The same path succeeds in one case and is refused in another, so its route is set anew
        // each time.
        if (c.succeeds) {
            service.Route(c.path, kDone);
        } else {
            Refuse(c.path, 409);
        }
        // Taken after the setup reads, so any clear they logged is subtracted again.
        const auto before = Clears(id);
        const RequestStatus status = Await(c.run(*list));
        EXPECT_EQ(status.Code(), c.succeeds ? RequestStatusCode::HttpOK : RequestStatusCode::HttpConflict);
        EXPECT_EQ(Since(before, Clears(id)), c.refreshed);
    }
    // Three cases answer a friend request: accepted, declined and refused. The refused one was
    // sent too, so its body counts; match answers go to another path.
    const auto answers = Bodies(RESPOND_TO_FRIEND_REQUEST_PATH);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_NE(answers[0].find(R"("id":"q1")"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find(R"("accept":true)"), std::string::npos) << answers[0];
    // Holds whether a declined answer writes false or leaves the field out.
    EXPECT_EQ(answers[1].find(R"("accept":true)"), std::string::npos) << "declined: " << answers[1];
    const std::string created = Bodies(CREATE_FRIEND_REQUEST_PATH).at(0);
    EXPECT_NE(created.find(R"("owner":"u1","userid":"u9")"), std::string::npos) << created;
    // Two objects in a list would be joined by this text, so its absence shows that a single
    // request was sent.
    EXPECT_EQ(created.find("},{"), std::string::npos) << "one request: " << created;
}

TEST_F(FriendDataTest, ARequestAnsweredAfterALogoutStoresAndRefreshesNothing) {
    const auto list = ReadAll("u1");
    // Held replies keep both calls open across the clear, which is the moment under test.
    service.Route(CREATE_FRIEND_REQUEST_PATH, Reply{.body = R"({"c":[],"v":null})", .hold = true});
    const auto creating = list->FriendRequests()->CreateRequest(std::make_shared<Social::FriendRequestCreateRequest>());
    service.Route(RESPOND_TO_FRIEND_REQUEST_PATH, Reply{.body = R"({"c":[],"v":null})", .hold = true});
    const auto answering = list->FriendRequests()->RespondToRequest("q1", true);
    // Both operations have read the clear-all generation by the time their calls are in flight, so
    // the clear that follows is newer than what they hold.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 2; }));

    network::cache::registry::CacheManager::ClearAllCaches();
    // The snapshot comes after ClearAllCaches, so clears logged by the logout itself are not taken
    // for refreshes.
    const auto cleared = Clears("u1");
    service.Release(2);
    EXPECT_TRUE(Await(creating).IsSuccess()) << "the caller still gets the service's status";
    EXPECT_TRUE(Await(answering).IsSuccess());
    EXPECT_EQ(Clears("u1"), cleared) << "nothing refreshed";
    // Three reads by ReadAll, one create and one answer make five; a refresh that fetched again
    // would add to them.
    EXPECT_EQ(service.RequestCount(), 5u) << "no fetch of the old user's records";
}

}  // namespace
}  // namespace client_data::social::friends::test

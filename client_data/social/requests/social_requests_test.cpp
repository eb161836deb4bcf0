// The social requests end to end on the headless loop against the loopback
// services: the sign-in check, the friend-match options, the friend
// requests addressed to the user, sending and answering, and the team search.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/friends/other_users_fixture.h"
#include "client_data/social/requests/social_requests.h"
#include "network/config/social/social_document.h"
#include "network/core/enums/social.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"

namespace client_data::social::requests::test {
namespace {

namespace Social = ::Message::Services::Social;
using friends::test::OtherUser;
using friends::test::OtherUsersTest;
using network::core::status::RequestStatusCode;
using test_kit::client_data::AnswerOf;
using test_kit::http::Reply;
using RequestState = ::Enum::Services::Social::FriendRequestState;
using R = SocialRequests;
namespace kit = test_kit::player_data;
using namespace test_kit::social;

// The search text follows this prefix as the last path segment, and the count follows as a query.
const std::string SEARCH_PATH = "/api/team/searchteambyname/";
const std::string EMPTY_ANSWER = R"({"c":[],"v":null})";

using test_kit::client_data::Code;

// Pending is the default because both request filters accept that state alone; a test passes
// DECLINED for a record that has to be ignored.
std::shared_ptr<Social::FriendRequestResponse> Request(std::string id, std::string owner, std::string userId,
                                                       RequestState state = RequestState::PENDING) {
    auto request = FriendRequest(std::move(id), std::move(owner), std::move(userId));
    request->State = state;
    return request;
}

// Signing in is a separate call and not part of the setup, so a test that leaves out SignIn runs
// signed out.
class SocialRequestsTest : public OtherUsersTest {
protected:
    void SignIn() { callbacks::MyIdentifier::Set("me"); }
    // Adds up the fetches of the four documents in the friend configuration. The social document
    // is not counted, so the sum stays 0 for a request that reads that one alone.
    std::size_t ConfigRequests() const {
        return config.RequestsFor<::Config::LeagueConfig>().size() + config.RequestsFor<::Config::TeamConfig>().size() +
               config.RequestsFor<::Config::PlayerConfig>().size() +
               config.RequestsFor<::Config::RewardTrackConfig>().size();
    }
    // Serves the search's teams, in order.
    void ServeSearch(const std::vector<OtherUser>& users) {
        // The same users feed the search answer and the user records, so each hit can be resolved
        // to a container. The name "Team " plus the id is what the log lines are later matched
        // against.
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const OtherUser& user : users) teams.push_back(kit::Team(user.id, "Team " + user.id));
        service.Route(SEARCH_PATH + "nord", kit::Answer(teams));
        ServeUsers(users);
    }
    // The default text matches the route ServeSearch sets up. A failed status is recorded without
    // stopping the test, so callers assert that the list is not null before they read it.
    R::TeamSearchList Search(const std::string& text = "nord") {
        const auto [status, found] = AnswerOf<RequestStatus, R::TeamSearchList>(
            loop, [&](auto callback) { R::RequestSearchTeamsForFriendRequest(text, callback); });
        EXPECT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        return found;
    }
};

TEST_F(SocialRequestsTest, SignedOutEveryRequestButTheOptionsAnswers401AndFetchesNothing) {
    using Answer = std::function<std::pair<int, bool>()>;  // code, default values
    // A row yields the code and whether the value is the default one, so a single comparison
    // covers both. Requests that answer a status alone have no value to inspect and put true
    // there.
    const std::vector<std::pair<const char*, Answer>> rows{
        {"list", [&] {
             auto [s, v] = AnswerOf<RequestStatus, R::FriendList>(loop, [](auto c) { R::RequestGetFriendList(c); });
             return std::pair(Code(s), v == nullptr);
         }},
        {"search", [&] {
             auto [s, v] = AnswerOf<RequestStatus, R::TeamSearchList>(
                 loop, [](auto c) { R::RequestSearchTeamsForFriendRequest("x", c); });
             return std::pair(Code(s), v == nullptr);
         }},
        {"requests", [&] {
             auto [s, v] = AnswerOf<RequestStatus, R::FriendRequestList>(loop, [](auto c) { R::RequestGetFriendRequests(c); });
             return std::pair(Code(s), v == nullptr);
         }},
        {"remove", [&] {
             auto [s] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestRemoveFriend("a", c); });
             return std::pair(Code(s), true);
         }},
        {"send", [&] {
             auto [s] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestSendFriendRequest("a", c); });
             return std::pair(Code(s), true);
         }},
        {"respond", [&] {
             auto [s] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestRespondToFriendRequest("q", true, c); });
             return std::pair(Code(s), true);
         }},
        {"send match", [&] {
             // The stake of 5 is valid, so the 401 can come from the sign-in check alone and not
             // from the check on the stake.
             auto [s] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestSendFriendMatchRequest("a", true, 5, c); });
             return std::pair(Code(s), true);
         }},
        {"respond match", [&] {
             auto [s] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestRespondToFriendMatchRequest("q", false, c); });
             return std::pair(Code(s), true);
         }},
    };
    for (const auto& [name, answer] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(answer(), std::pair(401, true));
    }
    // Counted after the last row, so a fetch by one of the eight requests would show up in these
    // sums.
    EXPECT_EQ(ConfigRequests(), 0u);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SocialRequestsTest, TheChallengeOptionsComeFromTheSocialDocumentAlone) {
    auto document = SocialDocument();
    // The last stake fits the unsigned field but not the signed result, which makes it the one
    // value that has to change.
    document->FriendMatch->BetValueOptions = std::make_shared<std::vector<std::uint32_t>>(
        std::vector<std::uint32_t>{100, 500, 1000, 3000000000u});
    document->FriendMatch->MaxRequestAgeMinutes = 60;
    config.Answer<::Config::SocialConfig>(document);
    const auto [status, options] =
        AnswerOf<RequestStatus, FriendChallengeOptionDataContainer>(loop, [](auto c) { R::RequestGetFriendChallengeOption(c); });
    EXPECT_TRUE(status.IsSuccess()) << "signed out too";
    EXPECT_EQ(options.BidOptions(), (std::vector<std::int32_t>{100, 500, 1000, 2147483647}))
        << "a stake above the signed range is held at its top";
    EXPECT_EQ(options.ValidTimeSpan(), platform::time::TimeSpan::FromHours(1));
    EXPECT_EQ(ConfigRequests(), 0u) << "no friend configuration";
}

// Of four records two remain: q2 was sent by the user and q3 is declined, which leaves q1 from a
// and q4 from b, in that order.
TEST_F(SocialRequestsTest, TheFriendRequestsAreTheOpenOnesAddressedToTheUserWithTheirSenders) {
    SignIn();
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me",
          std::vector{Request("q1", "a", "me"), Request("q2", "me", "b"), Request("q3", "c", "me", RequestState::DECLINED),
                      Request("q4", "b", "me")});
    // User c is not served, as the sender of a declined request should not be looked up. The
    // different league of b makes its container differ in more than the id, so a row that mixes up
    // the senders fails the comparison.
    ServeUsers({{.id = "a"}, {.id = "b", .league = "iron"}});
    const auto [status, rows] =
        AnswerOf<RequestStatus, R::FriendRequestList>(loop, [](auto c) { R::RequestGetFriendRequests(c); });
    ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(*rows, (std::vector{FriendRequestDataContainer(Expected({.id = "a"}), "q1"),
                                  FriendRequestDataContainer(Expected({.id = "b", .league = "iron"}), "q4")}));
}

TEST_F(SocialRequestsTest, AFriendMatchRequestCarriesItsTermsAndANegativeStakeIsRefused) {
    SignIn();
    service.Route(CREATE_FRIEND_MATCH_REQUEST_PATH, Reply{.body = EMPTY_ANSWER});
    Serve(GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendMatchRequestResponse>>{});
    const auto [sent] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestSendFriendMatchRequest("a", true, 500, c); });
    EXPECT_TRUE(sent.IsSuccess());
    // The first recorded body; at() throws if nothing was posted, so a missing request fails here
    // and not in the searches below.
    const std::string body = Bodies(CREATE_FRIEND_MATCH_REQUEST_PATH).at(0);
    EXPECT_NE(body.find(R"("owner":"me")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("userid":"a")"), std::string::npos) << body;
    // Both terms have to sit together inside the settings object, so the whole fragment is matched
    // and not the two values one by one.
    EXPECT_NE(body.find(R"("settings":{"handicap":true,"coinamount":500})"), std::string::npos) << body;

    const auto [refused] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestSendFriendMatchRequest("a", false, -1, c); });
    EXPECT_EQ(Code(refused), 400);
    // The count still includes the accepted request from above; a refused one that went out would
    // make it 2.
    EXPECT_EQ(Calls(CREATE_FRIEND_MATCH_REQUEST_PATH), 1u) << "nothing sent";
}

TEST_F(SocialRequestsTest, AnsweringAFriendRequestRefreshesTheRequestsAndTheList) {
    SignIn();
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendResponse>>{});
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me", std::vector{Request("q1", "a", "me")});
    service.Route(RESPOND_TO_FRIEND_REQUEST_PATH, Reply{.body = EMPTY_ANSWER});
    const auto [status] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestRespondToFriendRequest("q1", true, c); });
    EXPECT_TRUE(status.IsSuccess());
    // The refreshes may still be running when the answer arrives, so the test waits for them.
    // Nothing before the answer reads the lists in this test, hence one call each.
    EXPECT_TRUE(loop.WaitUntil([&] {
        return Calls(GET_FRIEND_BY_USER_PATH + "me") == 1u && Calls(GET_FRIEND_REQUEST_BY_USER_PATH + "me") == 1u;
    })) << "both refreshed";
    const std::string body = Bodies(RESPOND_TO_FRIEND_REQUEST_PATH).at(0);
    EXPECT_NE(body.find(R"("id":"q1")"), std::string::npos) << body;
}

// ---------------------------------------------------------------------------
// Search.

TEST_F(SocialRequestsTest, TheSearchDropsTheOwnTeamAndShowsAtMostTen) {
    SignIn();
    // The search reads the friends and the requests before it asks the team service, so both need
    // an answer even where they are empty; a failed read would end it early.
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendResponse>>{});
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
    std::vector<OtherUser> users;
    // Builds t0 to t10 with "me" in place of t3. The first ten are considered, which takes in "me"
    // at index 3 and leaves out t10 at index 10; nine ids are left.
    for (int i = 0; i < 11; ++i) users.push_back({.id = i == 3 ? "me" : "t" + std::to_string(i)});
    ServeSearch(users);
    const auto found = Search();
    ASSERT_NE(found, nullptr);
    std::vector<std::string> ids;
    for (const auto& hit : *found) ids.push_back(hit.Team().UserId());
    EXPECT_EQ(ids, (std::vector<std::string>{"t0", "t1", "t2", "t4", "t5", "t6", "t7", "t8", "t9"}))
        << "the own team dropped, the eleventh never shown";
    EXPECT_EQ((*found)[0].Team(), Expected({.id = "t0"}));
    const auto searches = service.Requests();
    bool asked = false;
    // The friend and user reads are recorded as well, so the test looks through the targets for
    // the one with the count of 11, one more than the ten considered.
    for (const auto& request : searches) asked = asked || request.target == SEARCH_PATH + "nord?maxcount=11";
    EXPECT_TRUE(asked);
}

TEST_F(SocialRequestsTest, NothingFoundIsASuccessWithAnEmptyList) {
    SignIn();
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendResponse>>{});
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
    ServeSearch({});
    const auto found = Search();
    // An empty list and a null one mean different things: null goes with a failure, empty with a
    // search that matched no team.
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->empty());
}

TEST_F(SocialRequestsTest, AHitWithAnOpenRequestFromTheUserOrAFriendCannotBeAsked) {
    SignIn();
    // The capture is a shared instance, so lines left by an earlier test could otherwise satisfy
    // the checks below.
    test_kit::logging::LogCapture::Instance().Clear();
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector{Friend("f-b", "me", "b")});
    // One record for each case: q1 is open and sent by the user, which blocks a; q2 was sent by c,
    // so the user may still ask c; q3 went to d but was declined and blocks nothing. Team b is
    // blocked by the friend record instead.
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me",
          std::vector{Request("q1", "me", "a"), Request("q2", "c", "me"), Request("q3", "me", "d", RequestState::DECLINED)});
    ServeSearch({{.id = "a"}, {.id = "b"}, {.id = "c"}, {.id = "d"}});
    const auto found = Search();
    ASSERT_NE(found, nullptr);
    std::vector<bool> flags;
    for (const auto& hit : *found) flags.push_back(hit.CanSendRequest());
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true}))
        << "an open request sent, a friend; a request received, a declined one sent";
    const auto& log = test_kit::logging::LogCapture::Instance();
    EXPECT_TRUE(log.AnyContains("I can't send friend request to Team a because a request already exists"));
    EXPECT_TRUE(log.AnyContains("I can't send friend request to Team b because we're already friends"));
    // A refusal is logged only when the rule matches, so a team that can be asked leaves no line.
    EXPECT_FALSE(log.AnyContains("friend request to Team c"));
}

TEST_F(SocialRequestsTest, TheSearchTextTravelsAsOneEscapedSegment) {
    SignIn();
    Serve(GET_FRIEND_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendResponse>>{});
    Serve(GET_FRIEND_REQUEST_BY_USER_PATH + "me", std::vector<std::shared_ptr<Social::FriendRequestResponse>>{});
    // Only the escaped form has a route. Left as they are, the slash would split the name into two
    // segments and the question mark would start the query; the space becomes %20 and the equals
    // sign %3D.
    service.Route(SEARCH_PATH + "FC%20Nord%2FOst%3Fx%3D1", kit::Answer(std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>{}));
    const auto found = Search("FC Nord/Ost?x=1");
    ASSERT_NE(found, nullptr);
    // The one unescaped question mark is the one before maxcount, which shows that the text and
    // the query stay apart.
    EXPECT_EQ(service.RequestCount(SEARCH_PATH + "FC%20Nord%2FOst%3Fx%3D1?maxcount=11"), 1u);
}

}  // namespace
}  // namespace client_data::social::requests::test

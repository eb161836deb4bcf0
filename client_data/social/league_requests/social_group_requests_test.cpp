// The social group requests end to end on the headless loop against the
// loopback services: the invitation search with its per-team rule and log
// lines, invitations listed, sent and answered, suggestions and the name
// search, the visit and the shown group, leaving, and the membership changes
// with their own preconditions.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/social/league_requests/social_league_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/enums/social.h"
#include "testing/logging/log_capture.h"

namespace client_data::social::league_requests::test {
namespace {

using friends::test::OtherUser;
using records::SocialGroupState;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::Code;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using RequestState = ::Enum::Services::Social::FriendRequestState;
using namespace test_kit::social;
namespace kit = test_kit::player_data;

// The tests append the name or user id to these paths. Routes are set without a query, while the
// recorded targets carry one, such as "lions?maxcount=10", so a route set for "lions" also answers
// the call with its query.
const std::string SEARCH_PATH = "/api/team/searchteambyname/";
const std::string RECOMMEND_PATH = "/api/socialleague/getsocialgrouprecommendbyuser/";
const std::string SEARCH_GROUP_PATH = "/api/socialleague/searchsocialgroupbyname/";

// Builds the expected log line from the team's name and the reason. ServeFound names a team "Team
// " plus its user id, so passing "t1" here gives "Team t1" in the sentence.
std::string Refusal(const std::string& team, const std::string& reason) {
    return "I can't send group invite to Team " + team + " because " + reason;
}
const std::string INVITED = "an invite already exists";
const std::string NO_VACANCY = "I'm not a member of a social group with vacant slots";
const std::string HAS_GROUP = "they already have a group";

// The capture is one shared instance, so lines of an earlier search stay in it until a test clears
// it. Filtering by the common opening keeps other information lines out of the comparison, and the
// captured order is kept so that tests can check the order of reasons.
std::vector<std::string> RefusalLines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogCapture::Instance().At(LogLevel::INFORMATION)) {
        if (line.starts_with("I can't send group invite to ")) lines.push_back(line);
    }
    return lines;
}

// Starts every test signed in as "me". Its helpers set the service's answers first and then turn
// callback requests into tuples or string lists that can be compared in one expectation. Tests of
// the signed-out case clear the identifier again themselves.
class SocialGroupRequestsTest : public SocialLeagueRequestsTest {
protected:
    void SetUp() override {
        SocialLeagueRequestsTest::SetUp();
        SignIn();
    }
    // The search finds `users`' teams for "nord"; each has the membership given.
    void ServeFound(const std::vector<std::pair<OtherUser, std::optional<std::string>>>& found) {
        std::vector<OtherUser> users;
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const auto& [user, group] : found) {
            users.push_back(user);
            teams.push_back(kit::Team(user.id, "Team " + user.id));
            // A group of nullopt means that this user belongs to no group, which is the condition
            // for a team to be invitable.
            ServeMembership(user.id, group);
        }
        // The route covers the term "nord" alone, the same term Search() passes, so the two have
        // to change together.
        service.Route(SEARCH_PATH + "nord", kit::Answer(teams));
        ServeUsers(users);
    }
    // The user in group "mine" of `members` members (the user first).
    void InMyGroup(std::size_t members) {
        ServeMembership("me", "mine");
        // The list starts with the user, so the loop begins at 1 and adds the rest: 3 members give
        // "me", "m1" and "m2". In these tests 3 members make the group full, while 2 leave room
        // for an invitation.
        std::vector<std::shared_ptr<SocialLeague::SocialGroupMemberResponse>> list{Member("me")};
        for (std::size_t i = 1; i < members; ++i) list.push_back(Member("m" + std::to_string(i)));
        ServeGroup(Group("mine", list));
    }
    // Yields the status and the list of rows as a tuple. A failed search gives a null list, so
    // tests check the status or the pointer before they read rows.
    std::tuple<RequestStatus, requests::SocialRequests::TeamSearchList> Search() {
        return AnswerOf<RequestStatus, requests::SocialRequests::TeamSearchList>(
            loop, [](auto callback) { R::RequestSearchTeamsForSocialGroupInvite("nord", callback); });
    }
    // Flattens the result to strings such as "t1 yes" or "t2 no", so one comparison covers the
    // teams found, their order and whether an invitation may be sent.
    static std::vector<std::string> Allowed(const requests::SocialRequests::TeamSearchList& found) {
        std::vector<std::string> rows;
        for (const auto& row : test_kit::client_data::Listed(found)) {
            rows.push_back(row.Team().UserId() + (row.CanSendRequest() ? " yes" : " no"));
        }
        return rows;
    }
    std::tuple<RequestStatus, R::List<SocialGroupPreviewDataContainer>> Previews(
        const std::function<void(R::PreviewsCallback)>& request) {
        return AnswerOf<RequestStatus, R::List<SocialGroupPreviewDataContainer>>(loop, request);
    }
    // A preview without a GUID becomes "-", so it stays visible as an entry and the count and
    // positions of the others still match.
    static std::vector<std::string> Guids(const R::List<SocialGroupPreviewDataContainer>& previews) {
        std::vector<std::string> ids;
        for (const auto& preview : test_kit::client_data::Listed(previews)) ids.push_back(preview.GUID.value_or("-"));
        return ids;
    }
    // Counts requests by the start of their path, so a read of one group and a bulk read of
    // several both add one. The count runs over the whole test, so a test with several searches
    // has to compare against an earlier value.
    std::size_t GroupReads() const {
        std::size_t reads = 0;
        // The comparison is a bool and adds 0 or 1.
        for (const auto& request : service.Requests()) reads += request.target.starts_with(GET_SOCIAL_GROUP_PATH);
        return reads;
    }
};

// ---- the invitation search ------------------------------------------------------

TEST_F(SocialGroupRequestsTest, AFullGroupOrNoGroupRefusesEveryTeamWithTheVacancyLineOnce) {
    const struct {
        const char* name;
        bool inGroup;
    } cases[] = {{"a full group", true}, {"no group", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds write the same two lines to the shared capture. Without this the second
        // round would see four.
        LogCapture::Instance().Clear();
        if (c.inGroup) {
            InMyGroup(3);
        } else {
            ServeMembership("me", std::nullopt);
        }
        ServeInvites({});
        ServeFound({{{.id = "t1"}, std::nullopt}, {{.id = "t2"}, std::nullopt}});
        // Taken right before the search because the request list still holds the first round's
        // read of the full group.
        const std::size_t groupReads = GroupReads();
        const auto [status, found] = Search();
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(Allowed(found), (std::vector<std::string>{"t1 no", "t2 no"}));
        // The vacancy reason concerns the user's own group, yet it is logged once for each team
        // found, with that team's name.
        EXPECT_EQ(RefusalLines(), (std::vector<std::string>{Refusal("t1", NO_VACANCY), Refusal("t2", NO_VACANCY)}));
        // With a group the search has to read it to learn whether there is room. Without one there
        // is nothing to read, so the count must not move.
        if (!c.inGroup) {
            EXPECT_EQ(GroupReads(), groupReads) << "no preview fetched";
        }
        // The next round gives "me" a different membership. Clearing the caches makes the search
        // ask the service again instead of using what the first round left behind.
        network::cache::registry::CacheManager::ClearAllCaches();
    }
}

// The three reasons are checked independently: finding the open invitation does not stop the
// search from also reporting the full group and the team's own group.
TEST_F(SocialGroupRequestsTest, ATeamInvitedWithAGroupWhileMyGroupIsFullLogsAllThreeLinesInOrder) {
    InMyGroup(3);
    // The arguments are the invitation's id, its owner, the group and the invited user. Without a
    // state argument the invitation counts as pending.
    ServeInvites({Invite("i1", "me", "mine", "t1")});
    ServeFound({{{.id = "t1"}, "theirs"}});
    const auto [status, found] = Search();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Allowed(found), (std::vector<std::string>{"t1 no"}));
    // The lines are written out in full instead of being built with Refusal(), so this test pins
    // the exact wording even if the helper or its constants change.
    EXPECT_EQ(RefusalLines(),
              (std::vector<std::string>{"I can't send group invite to Team t1 because an invite already exists",
                                        "I can't send group invite to Team t1 because I'm not a member of a social "
                                        "group with vacant slots",
                                        "I can't send group invite to Team t1 because they already have a group"}));
}

TEST_F(SocialGroupRequestsTest, OnlyTheUsersOwnOpenInvitationsBlockATeam) {
    // Two members leave a vacant slot, so the vacancy rule stays silent and the invitations alone
    // decide.
    InMyGroup(2);
    // Each invitation differs in one point: i1 was sent by another member, i2 is the user's own
    // and open, i3 is the user's own but declined. Of these, i2 alone blocks its team.
    ServeInvites({Invite("i1", "m1", "mine", "t1"), Invite("i2", "me", "mine", "t2"),
                  Invite("i3", "me", "mine", "t3", RequestState::DECLINED)});
    ServeFound({{{.id = "t1"}, std::nullopt}, {{.id = "t2"}, std::nullopt}, {{.id = "t3"}, std::nullopt}});
    const auto [status, found] = Search();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Allowed(found), (std::vector<std::string>{"t1 yes", "t2 no", "t3 yes"}))
        << "another member's invitation and an answered one do not count";
    EXPECT_EQ(RefusalLines(), (std::vector<std::string>{Refusal("t2", INVITED)}));
}

TEST_F(SocialGroupRequestsTest, AFailingPreviewOrMembershipLookUpEndsTheSearchWithItsFailure) {
    ServeMembership("me", "mine");
    // The group preview is read before the teams can be judged, so its 403 becomes the result of
    // the whole search.
    Refuse(GET_SOCIAL_GROUP_PATH + "mine", 403);
    ServeInvites({});
    ServeFound({{{.id = "t1"}, std::nullopt}});
    const auto [previewFailure, none] = Search();
    EXPECT_EQ(Code(previewFailure), 403);
    EXPECT_EQ(none, nullptr);

    // Serves "mine" again in place of the refusal, without clearing the caches. That the next
    // search gets as far as the 409 shows that the earlier failure was not kept as the group's
    // answer.
    InMyGroup(1);
    ServeFound({{{.id = "t1"}, "theirs"}, {{.id = "t2"}, std::nullopt}});
    // The refusal has to come after ServeFound, which sets a normal membership answer for t1 on
    // the same path.
    Refuse(GET_SOCIAL_GROUP_USER_PATH + "t1", 409);
    LogCapture::Instance().Clear();
    const auto [lookUpFailure, noList] = Search();
    EXPECT_EQ(Code(lookUpFailure), 409);
    EXPECT_EQ(noList, nullptr);
    EXPECT_TRUE(RefusalLines().empty()) << "a failed look-up logs nothing";
    // The look-ups run one after another in the order of the teams, so a failure at t1 means t2 is
    // not asked for. The count covers both searches of this test.
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_USER_PATH + "t2"), 0u) << "the search ended there";
}

// ---- invitations ----------------------------------------------------------------

TEST_F(SocialGroupRequestsTest, NoPendingInvitationIsASuccessWithAnEmptyList) {
    // An accepted invitation is no longer pending, so it must not appear in the list.
    ServeInvites({Invite("i1", "u1", "g1", "me", RequestState::ACCEPTED)});
    const auto [status, previews] = Previews([](auto callback) { R::RequestGetGroupInvitations(callback); });
    EXPECT_EQ(Code(status), 200);
    // Success with nothing to show gives an empty list, while null is what a failed request hands
    // over. Callers can rely on that difference.
    ASSERT_NE(previews, nullptr);
    EXPECT_TRUE(previews->empty());
    EXPECT_EQ(GroupReads(), 0u);
}

TEST_F(SocialGroupRequestsTest, PendingInvitationsOfBothDirectionsAreListedFromOneBulkRead) {
    // Of the five invitations, i3 and i4 are already answered and drop out. Left are i1 and i2,
    // both into g1, and i5, which the user sent for g4.
    ServeInvites({Invite("i1", "u1", "g1", "me"), Invite("i2", "u2", "g1", "me"),
                  Invite("i3", "u3", "g2", "me", RequestState::ACCEPTED),
                  Invite("i4", "u4", "g3", "me", RequestState::DECLINED), Invite("i5", "me", "g4", "u5")});
    auto g1 = Group("g1", {Member("u1"), Member("u2")});
    // The last argument makes the group private, which matters for the state checked below.
    auto g4 = Group("g4", {Member("me")}, true);
    for (const auto& group : {g1, g4}) group->Timestamp = network::core::time::ServerTime::UtcNow();
    // However the map names the ids of its one bulk read.
    service.Route(kit::IdsPath(GET_SOCIAL_GROUP_PATH, {"g1", "g1", "g4"}), kit::Answer(std::vector{g1, g4}));
    service.Route(kit::IdsPath(GET_SOCIAL_GROUP_PATH, {"g1", "g4"}), kit::Answer(std::vector{g1, g4}));
    const auto [status, previews] = Previews([](auto callback) { R::RequestGetGroupInvitations(callback); });
    EXPECT_EQ(Code(status), 200);
    // The list has one entry per invitation and not per group: g1 appears twice because two
    // members invited the user to it. The order is that of the invitations.
    EXPECT_EQ(Guids(previews), (std::vector<std::string>{"g1", "g1", "g4"}));
    EXPECT_EQ(GroupReads(), 1u) << "one bulk read";
    ASSERT_EQ(test_kit::client_data::Listed(previews).size(), 3u);
    // Compare the suggestions test, where a private group gets NEED_INVITATION. Here the
    // invitation already exists, so the user can join.
    EXPECT_EQ((*previews)[2].State, SocialGroupState::JOINABLE) << "a private group with room, as an invitation";
    EXPECT_EQ((*previews)[0].MembersCount, 2);
}

TEST_F(SocialGroupRequestsTest, SendingNeedsAGroupAndCarriesOwnerGroupAndUser) {
    ServeMembership("me", std::nullopt);
    const auto [refused] = AnswerOf<RequestStatus>(loop, [](auto callback) { R::RequestSendGroupInvite("u2", callback); });
    // The refusal is made on the client: the membership look-up finds no group, and no create
    // request goes out.
    EXPECT_EQ(Code(refused), 400);
    EXPECT_EQ(Calls(CREATE_SOCIAL_GROUP_INVITE_PATH), 0u);

    // The first attempt has already looked up the membership as "no group". The caches must be
    // emptied before the new membership can take effect.
    network::cache::registry::CacheManager::ClearAllCaches();
    ServeMembership("me", "mine");
    Serve(CREATE_SOCIAL_GROUP_INVITE_PATH, std::vector<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>{});
    ServeInvites({});
    const auto [sent] = AnswerOf<RequestStatus>(loop, [](auto callback) { R::RequestSendGroupInvite("u2", callback); });
    EXPECT_EQ(Code(sent), 200);
    // The refused attempt sent no body, so index 0 is the body of the second one.
    const std::string body = Bodies(CREATE_SOCIAL_GROUP_INVITE_PATH).at(0);
    EXPECT_NE(body.find(R"("owner":"me","socialgroupid":"mine","userid":"u2")"), std::string::npos) << body;
}

TEST_F(SocialGroupRequestsTest, AnsweringAnInvitationPassesTheServicesStatusOn) {
    Refuse(RESPOND_TO_SOCIAL_GROUP_INVITE_PATH, 409);
    const auto [status] =
        AnswerOf<RequestStatus>(loop, [](auto callback) { R::RequestRespondToGroupInvite("i1", true, callback); });
    EXPECT_EQ(Code(status), 409);
    const std::string body = Bodies(RESPOND_TO_SOCIAL_GROUP_INVITE_PATH).at(0);
    EXPECT_NE(body.find(R"("id":"i1")"), std::string::npos) << body;
}

// ---- suggestions and the name search --------------------------------------------

TEST_F(SocialGroupRequestsTest, SuggestionsAndMatchesAskForTenAndKeepTheServicesOrder) {
    // The service's order, s2 before s1, is deliberately not alphabetical here, so a sorted result
    // would fail the comparison below.
    Serve(RECOMMEND_PATH + "me", std::vector{Group("s2"), Group("s1", {}, true)});
    Serve(SEARCH_GROUP_PATH + "lions", std::vector{Group("n1")});
    const auto [suggested, suggestions] = Previews([](auto callback) { R::RequestGetGroupSuggestions(callback); });
    EXPECT_EQ(Code(suggested), 200);
    EXPECT_EQ(Guids(suggestions), (std::vector<std::string>{"s2", "s1"}));
    EXPECT_EQ((*suggestions)[1].State, SocialGroupState::NEED_INVITATION) << "not as an invitation";
    const auto [matched, matches] = Previews([](auto callback) { R::RequestGetMatchingGroups("lions", callback); });
    EXPECT_EQ(Code(matched), 200);
    EXPECT_EQ(Guids(matches), (std::vector<std::string>{"n1"}));

    std::vector<std::string> targets;
    for (const auto& request : service.Requests()) targets.push_back(request.target);
    EXPECT_NE(std::find(targets.begin(), targets.end(), RECOMMEND_PATH + "me?maxcount=10"), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), SEARCH_GROUP_PATH + "lions?maxcount=10"), targets.end());
    // Both requests also leave the groups they received in the shared map. GetOrCreate would make
    // an entry for an unknown id, so the check asks for a held response and not just for an entry.
    for (const std::string id : {"s1", "s2", "n1"}) {
        std::shared_ptr<SocialLeague::SocialGroupResponse> held;
        EXPECT_TRUE(groups::SocialLeagueManager::Groups()->GetOrCreate(id)->TryGetCachedResponse(held)) << id;
    }
    Refuse(SEARCH_GROUP_PATH + "owls", 503);
    const auto [failed, none] = Previews([](auto callback) { R::RequestGetMatchingGroups("owls", callback); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SocialGroupRequestsTest, GroupsFoundAfterALogoutsClearStayOutOfTheMap) {
    auto held = kit::Answer(std::vector{Group("late")});
    // The answer stays back until Release(), which lets the test place the clearing between the
    // request and its answer.
    held.hold = true;
    service.Route(SEARCH_GROUP_PATH + "lions", held);
    test_kit::client_data::CallbackRecorder<RequestStatus, R::List<SocialGroupPreviewDataContainer>> recorder;
    R::RequestGetMatchingGroups("lions", recorder.Callback());
    // Waits until the request has reached the service. Clearing earlier would not test an answer
    // that arrives after the clear.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto [status, previews] = recorder.Calls()[0].arguments;
    EXPECT_EQ(Code(status), 200);
    // The caller still gets the late answer in full. What the clear prevents is storing the
    // groups, so data of the former session does not refill the map.
    EXPECT_EQ(Guids(previews), (std::vector<std::string>{"late"}));
    EXPECT_TRUE(groups::SocialLeagueManager::Groups()->GetAll().empty()) << "nothing stored";
}

// ---- the visit and the shown group ----------------------------------------------

TEST_F(SocialGroupRequestsTest, AVisitShowsTheVisitedGroupWithoutAMembershipCheck) {
    Journal journal;
    // Journaled waits for the given number of lines and returns the journal. A visit gives two,
    // the answer first and then the event.
    EXPECT_EQ(Journaled(journal, 2, [](auto callback) { R::RequestVisitGroup("other", callback); }),
              (std::vector<std::string>{"answer 200", "event"}));
    // The group is served after the visit, which has already answered 200: visiting notes the id
    // and leaves reading the group to the next request.
    ServeFullGroup("other", {"x"});
    const auto [status, group] = AnswerOf<RequestStatus, SocialGroupDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentGroup(callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(group.GUID, "other");
    ASSERT_EQ(group.Members.size(), 1u);
    // The group's one member is "x", so the signed-in user is shown as a visitor.
    EXPECT_EQ(group.MyMemberType, records::SocialGroupMemberType::VISITOR);
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_USER_PATH + "me"), 0u);
}

TEST_F(SocialGroupRequestsTest, AVisitWithAnEmptyIdCountsAsNoVisitButStillAnswersAndTriggers) {
    Journal journal;
    EXPECT_EQ(Journaled(journal, 2, [](auto callback) { R::RequestVisitGroup("", callback); }),
              (std::vector<std::string>{"answer 200", "event"}));
    ServeMembership("me", "mine");
    ServeFullGroup("mine", {"me"});
    const auto [status, group] = AnswerOf<RequestStatus, SocialGroupDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentGroup(callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(group.GUID, "mine") << "the user's own group";

    Serve(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, std::vector{Group("mine")});
    // A new journal starts at zero lines, so the 2 below counts this leave alone.
    Journal leaving;
    EXPECT_EQ(Journaled(leaving, 2, [](auto callback) { R::RequestLeaveGroup(callback); }),
              (std::vector<std::string>{"answer 200", "event"}));
    // This is the second proof that the empty id was not taken as a visit: during a visit, leaving
    // would end the visit and send no removal.
    EXPECT_EQ(Calls(REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u) << "a real leave";
}

TEST_F(SocialGroupRequestsTest, TheShownGroupSignedOutOrInNoGroup) {
    callbacks::MyIdentifier::Clear();
    const auto [signedOut, none] = AnswerOf<RequestStatus, SocialGroupDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentGroup(callback); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(config.RequestsFor<::Config::SocialConfig>().size(), 0u) << "no task";
    EXPECT_EQ(service.RequestCount(), 0u);

    SignIn();
    ServeMembership("me", std::nullopt);
    const auto [noGroup, empty] = AnswerOf<RequestStatus, SocialGroupDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentGroup(callback); });
    EXPECT_EQ(Code(noGroup), 704);
    // In no group the container is the default one, so nothing of another group shows through
    // beside the 704.
    EXPECT_EQ(empty, SocialGroupDataContainer());
}

// ---- leaving --------------------------------------------------------------------

TEST_F(SocialGroupRequestsTest, LeavingWhileVisitingEndsTheVisitAndTheNextLeaveLeavesTheGroup) {
    ServeMembership("me", "mine");
    Serve(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, std::vector{Group("mine")});
    Journal journal;
    Journaled(journal, 2, [](auto callback) { R::RequestVisitGroup("other", callback); });
    // The journal keeps the visit's two lines, so the leave's two bring it to four.
    EXPECT_EQ(Journaled(journal, 4, [](auto callback) { R::RequestLeaveGroup(callback); }),
              (std::vector<std::string>{"answer 200", "event", "answer 200", "event"}));
    EXPECT_EQ(Calls(REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 0u) << "only the visit ended";
    EXPECT_EQ(groups::SocialLeagueManager::VisitedGroupId(), std::nullopt);

    EXPECT_EQ(Journaled(journal, 6, [](auto callback) { R::RequestLeaveGroup(callback); }).size(), 6u);
    EXPECT_EQ(journal.Lines().back(), "event");
    // The first leave used up the visit, so the same call now reaches the service, exactly once
    // over both leaves.
    ASSERT_EQ(Calls(REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u);
    const std::string body = Bodies(REMOVE_USER_FROM_SOCIAL_GROUP_PATH).at(0);
    EXPECT_NE(body.find(R"("socialgroupid":"mine","userid":"me")"), std::string::npos) << body;
}

TEST_F(SocialGroupRequestsTest, LeavingInNoGroupOrAFailedRemovalTriggersNoEvent) {
    ServeMembership("me", std::nullopt);
    Journal journal;
    // One line is expected, the answer. The event follows a leave that succeeded, and here there
    // was no group to leave.
    EXPECT_EQ(Journaled(journal, 1, [](auto callback) { R::RequestLeaveGroup(callback); }),
              (std::vector<std::string>{"answer 704"}));

    network::cache::registry::CacheManager::ClearAllCaches();
    ServeMembership("me", "mine");
    Refuse(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, 409);
    Journal failing;
    EXPECT_EQ(Journaled(failing, 1, [](auto callback) { R::RequestLeaveGroup(callback); }),
              (std::vector<std::string>{"answer 409"}));
}

// ---- managing a group -----------------------------------------------------------

TEST_F(SocialGroupRequestsTest, WithoutAMembershipRecordTheChangesAnswer704AndTheInvitationReadsFail) {
    callbacks::MyIdentifier::Clear();
    using Run = std::function<void(R::StatusCallback)>;
    // Each row pairs a request with its code when nobody is signed in. Requests that start from
    // the user's membership give 704, while answering an invitation gives 800, like the reading of
    // invitations below.
    const std::vector<std::tuple<std::string, Run, int>> rows{
        {"RequestCreateGroup", [](auto c) { R::RequestCreateGroup("Lions", "About", true, c); }, 704},
        {"RequestEditGroup", [](auto c) { R::RequestEditGroup("About", true, c); }, 704},
        {"RequestJoinGroup", [](auto c) { R::RequestJoinGroup("g1", c); }, 704},
        {"RequestPromoteMember", [](auto c) { R::RequestPromoteMember("u2", c); }, 704},
        {"RequestKickMember", [](auto c) { R::RequestKickMember("u2", c); }, 704},
        {"RequestLeaveGroup", [](auto c) { R::RequestLeaveGroup(c); }, 704},
        {"RequestSendGroupInvite", [](auto c) { R::RequestSendGroupInvite("u2", c); }, 704},
        {"RequestRespondToGroupInvite", [](auto c) { R::RequestRespondToGroupInvite("i1", true, c); }, 800},
    };
    for (const auto& [tag, run, code] : rows) {
        SCOPED_TRACE(tag);
        const auto [status] = test_kit::client_data::TaggedAnswerOf(loop, tag, run);
        EXPECT_EQ(Code(status), code);
    }
    const auto [invitations, none] = Previews([](auto callback) { R::RequestGetGroupInvitations(callback); });
    EXPECT_EQ(Code(invitations), 800);
    EXPECT_EQ(none, nullptr);
    const auto [suggestions, noSuggestions] = Previews([](auto callback) { R::RequestGetGroupSuggestions(callback); });
    EXPECT_EQ(Code(suggestions), 704);
    const auto [search, noTeams] = AnswerOf<RequestStatus, requests::SocialRequests::TeamSearchList>(
        loop, [](auto callback) { R::RequestSearchTeamsForSocialGroupInvite("nord", callback); });
    EXPECT_EQ(Code(search), 704);
    // Covers the whole table and the reads after it: all of them end before anything is sent.
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SocialGroupRequestsTest, EditingNeedsAGroupAndChangesDescriptionAndPrivacy) {
    ServeMembership("me", std::nullopt);
    const auto [refused] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestEditGroup("New", true, c); });
    // The code for having no group differs by request: editing gives 403, sending an invitation
    // 400, and promoting 704.
    EXPECT_EQ(Code(refused), 403);
    EXPECT_EQ(Calls(PATCH_SOCIAL_GROUP_PATH), 0u);

    network::cache::registry::CacheManager::ClearAllCaches();
    ServeMembership("me", "mine");
    Serve(PATCH_SOCIAL_GROUP_PATH, std::vector{Group("mine")});
    const auto [edited] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestEditGroup("New", true, c); });
    EXPECT_EQ(Code(edited), 200);
    const std::string body = Bodies(PATCH_SOCIAL_GROUP_PATH).at(0);
    EXPECT_NE(body.find(R"("id":"mine")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("description":"New")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("private":true)"), std::string::npos) << body;
    // The patch names both changed fields in its operation list, beside the new values in the
    // body.
    EXPECT_NE(body.find(R"("patchops":[{"o":1,"s":{"n":"description","i":null,"s":null}},)"
                        R"({"o":1,"s":{"n":"private","i":null,"s":null}}])"),
              std::string::npos)
        << "one operation each: " << body;
}

TEST_F(SocialGroupRequestsTest, KickingMyOwnIdRemovesMeWithoutAnEventWhateverTheVisit) {
    ServeMembership("me", "mine");
    Serve(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, std::vector{Group("mine")});
    // Sets the visit directly, so no answer or event of a visit request enters the journal.
    groups::SocialLeagueManager::SetVisitedGroupId("other");
    Journal journal;
    EXPECT_EQ(Journaled(journal, 1, [](auto callback) { R::RequestKickMember("me", callback); }),
              (std::vector<std::string>{"answer 200"}));
    ASSERT_EQ(Calls(REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u);
    EXPECT_NE(Bodies(REMOVE_USER_FROM_SOCIAL_GROUP_PATH).at(0).find(R"("userid":"me")"), std::string::npos);
    // RequestLeaveGroup would have ended this visit and kept the membership. Kicking does the
    // opposite: it removes the user and leaves the visit as it was.
    EXPECT_EQ(groups::SocialLeagueManager::VisitedGroupId(), "other");
}

TEST_F(SocialGroupRequestsTest, PromotingNeedsAGroupAndSetsTheAdministratorRole) {
    ServeMembership("me", std::nullopt);
    const auto [refused] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestPromoteMember("u2", c); });
    EXPECT_EQ(Code(refused), 704);

    // Drops the "no group" membership read by the refused attempt, so that the second attempt
    // finds "mine".
    network::cache::registry::CacheManager::ClearAllCaches();
    ServeMembership("me", "mine");
    Serve(SET_SOCIAL_GROUP_ADMIN_PATH, std::vector{Group("mine")});
    const auto [promoted] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestPromoteMember("u2", c); });
    EXPECT_EQ(Code(promoted), 200);
    const std::string body = Bodies(SET_SOCIAL_GROUP_ADMIN_PATH).at(0);
    EXPECT_NE(body.find(R"("socialgroupid":"mine","userid":"u2")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("admin":true)"), std::string::npos) << body;
}

TEST_F(SocialGroupRequestsTest, CreatingAndJoiningPassTheServicesStatusOn) {
    // Having no group does not stop these two requests, unlike editing or promoting. Both go out,
    // and the codes below are the service's own.
    ServeMembership("me", std::nullopt);
    Refuse(CREATE_SOCIAL_GROUP_PATH, 409);
    const auto [created] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestCreateGroup("Lions", "About", true, c); });
    EXPECT_EQ(Code(created), 409);
    const std::string body = Bodies(CREATE_SOCIAL_GROUP_PATH).at(0);
    EXPECT_NE(body.find(R"("name":"Lions")"), std::string::npos) << body;
    Refuse(JOIN_SOCIAL_GROUP_PATH, 403);
    const auto [joined] = AnswerOf<RequestStatus>(loop, [](auto c) { R::RequestJoinGroup("g1", c); });
    EXPECT_EQ(Code(joined), 403);
    EXPECT_NE(Bodies(JOIN_SOCIAL_GROUP_PATH).at(0).find(R"("socialgroupid":"g1")"), std::string::npos);
}

}  // namespace
}  // namespace client_data::social::league_requests::test

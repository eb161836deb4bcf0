// The membership records and the group map's holder against the loopback
// social-league service: readings of a membership, the signed-in user's
// expiry on the server clock, the changes (create, edit, join, claim) with
// what they store and send, answers after a logout, the visited group and
// the invitations.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/groups/social_league_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/social/social_document.h"
#include "network/core/status/request_status_code.h"
#include "platform/time/round_trip_text.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::groups::test {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using namespace test_kit::social;

// Sets up a social and a challenge document, so a test adds only the service routes it needs.
// Fetches are counted by request path and refreshes by the cache's debug line, since a refresh
// alone need not send a request.
class SocialGroupUserDataTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        config.Answer<::Config::SocialConfig>(SocialDocument());
        // Starts the windows one hour before the server's present time. With the server at 13:00
        // the first window opened at 12:00, lasts 90 minutes and closes at 13:30, so a test begins
        // inside an open window.
        config.Answer<::Config::ChallengeConfig>(ChallengeDocument(ServerStart() - TimeSpan::FromHours(1), 90, 30));
    }

    std::shared_ptr<SocialGroupUserData> User(const std::string& id) { return SocialLeagueManager::Users()->GetOrCreate(id); }
    // The membership must have an Identifier: it is dereferenced to complete the path.
    void ServeMembership(const std::shared_ptr<SocialLeague::SocialGroupUserResponse>& user) {
        Serve(GET_SOCIAL_GROUP_USER_PATH + *user->Identifier, std::vector{user});
    }
    std::size_t MembershipReads(const std::string& id) const { return Calls(GET_SOCIAL_GROUP_USER_PATH + id); }
    // Reads `user`'s membership; how often it was fetched so far.
    std::size_t ReadsAfterReading(const std::shared_ptr<SocialGroupUserData>& user) {
        // Reads first and counts afterwards, so a fetch caused by this very read is included. The
        // same number from two calls in a row means the second was answered from the cache.
        EXPECT_TRUE(Await(user->GetResponseAsync()).first.IsSuccess());
        return MembershipReads(user->Key());
    }
    // Matches the whole line, quotes and id included. If the cache's wording or the class name in
    // it changes, this counts 0 and the tests that expect a refresh fail.
    static std::size_t MembershipClears(const std::string& id) {
        const auto lines = LogCapture::Instance().At(LogLevel::DEBUG);
        return static_cast<std::size_t>(
            std::count(lines.begin(), lines.end(), "ClearCache of type 'SocialGroupUserData' with id '" + id + "'"));
    }
    static bool Logged(LogLevel level, const std::string& line) {
        const auto lines = LogCapture::Instance().At(level);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The server's "now" at the loop's start.
    static platform::time::DateTime ServerStart() { return kStart + SERVER_OFFSET; }
};

// ---- readings -----------------------------------------------------------------

TEST_F(SocialGroupUserDataTest, AUserInNoGroupHasNoGroupRecord) {
    ServeMembership(Membership("u1", std::nullopt));
    const auto user = User("u1");
    const auto [hasStatus, has] = Await(user->HasSocialGroup());
    EXPECT_TRUE(hasStatus.IsSuccess());
    EXPECT_FALSE(has);
    const auto [getStatus, group] = Await(user->GetSocialGroup());
    EXPECT_TRUE(getStatus.IsSuccess());
    EXPECT_EQ(group, nullptr);
    // Being in no group is a success with false and null, unlike the signed-out case, which
    // answers NotFound.
    const auto [status, inGroup, record] = Await(SocialLeagueManager::Group("u1"));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_FALSE(inGroup);
    EXPECT_EQ(record, nullptr);
    // Asking about a user without a group must not leave an empty entry in the group map.
    EXPECT_TRUE(SocialLeagueManager::Groups()->GetAll().empty());
}

TEST_F(SocialGroupUserDataTest, AMemberGetsTheGroupsEntryWithoutItBeingFetched) {
    ServeMembership(Membership("u1", "g1"));
    const auto [status, inGroup, record] = Await(SocialLeagueManager::Group("u1"));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_TRUE(inGroup);
    ASSERT_NE(record, nullptr);
    // Compares pointers, not contents: Group hands out the map's own entry, so whatever is stored
    // there later is seen by everyone who holds it.
    EXPECT_EQ(record, SocialLeagueManager::Groups()->GetOrCreate("g1"));
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_PATH + "g1"), 0u);

    // When the membership cannot be read, its status code is passed on, and the false beside it
    // says nothing about whether u2 has a group.
    Refuse(GET_SOCIAL_GROUP_USER_PATH + "u2", 403);
    const auto [failed, failedInGroup, none] = Await(SocialLeagueManager::Group("u2"));
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_FALSE(failedInGroup);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SocialGroupUserDataTest, SignedOutThereIsNoUserAndNoGroup) {
    EXPECT_EQ(SocialLeagueManager::MyUser(), nullptr);
    const auto [status, inGroup, record] = Await(SocialLeagueManager::MyGroup());
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
    EXPECT_FALSE(inGroup);
    EXPECT_EQ(record, nullptr);
    // The typed null pointer selects the overload that takes a membership record; the calls with
    // "u1" and "u2" use the one that takes an id.
    const auto [nullStatus, nullInGroup, nullRecord] = Await(SocialLeagueManager::Group(std::shared_ptr<SocialGroupUserData>()));
    EXPECT_EQ(nullStatus.Code(), RequestStatusCode::NotFound);
    // Asking while signed out neither creates a user entry nor sends a request.
    EXPECT_TRUE(SocialLeagueManager::Users()->GetAll().empty());
    EXPECT_EQ(service.RequestCount(), 0u);

    // The identifier is looked up again at each MyUser call, so setting it takes effect at once
    // and leads to the same entry that the id gives.
    callbacks::MyIdentifier::Set("me");
    ASSERT_NE(SocialLeagueManager::MyUser(), nullptr);
    EXPECT_EQ(SocialLeagueManager::MyUser(), User("me"));
}

TEST_F(SocialGroupUserDataTest, TheNextPackToClaimIsTheLastUnclaimedOne) {
    using Packs = std::optional<std::vector<std::optional<std::string>>>;
    // Each row states both readings, because they have to agree: an empty array and a missing one
    // must give false and no pack alike.
    const struct {
        const char* name;
        Packs packs;
        bool has;
        std::optional<std::string> next;
    } cases[] = {
        {"three", Packs({"p1", "p2", "p3"}), true, "p3"},
        {"one", Packs({"p1"}), true, "p1"},
        {"an empty array", Packs(std::vector<std::optional<std::string>>{}), false, std::nullopt},
        {"no array", std::nullopt, false, std::nullopt},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own user, u1 to u4. With a shared id, the membership cached by one
        // case would answer the next.
        const std::string id = "u" + std::to_string(++n);
        ServeMembership(Membership(id, "g1", c.packs));
        const auto [hasStatus, has] = Await(User(id)->HasUnclaimedPack());
        EXPECT_TRUE(hasStatus.IsSuccess());
        EXPECT_EQ(has, c.has);
        const auto [nextStatus, next] = Await(User(id)->GetNextUnclaimedPack());
        EXPECT_TRUE(nextStatus.IsSuccess());
        EXPECT_EQ(next, c.next);
    }
    // u9 lies outside the ids used by the cases, so nothing cached can hide the refusal.
    Refuse(GET_SOCIAL_GROUP_USER_PATH + "u9", 403);
    const auto [failed, next] = Await(User("u9")->GetNextUnclaimedPack());
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(next, std::nullopt);
}

// ---- validity -----------------------------------------------------------------

TEST_F(SocialGroupUserDataTest, MyMembershipLastsUntilTheSocialChallengeIntervalEndsPlusTenMinutes) {
    // The fixture's windows: 90 minutes every 2 hours from 12:00 on the
    // server clock; at 13:00 the current end interval closes at 13:30.
    callbacks::MyIdentifier::Set("me");
    ServeMembership(Membership("me", "g1"));
    const auto me = SocialLeagueManager::MyUser();

    EXPECT_EQ(ReadsAfterReading(me), 1u);
    EXPECT_EQ(ReadsAfterReading(me), 1u) << "the second read waits for the validity";
    // 13:30, the end of the open window, plus ten minutes is 13:40, which is 40 minutes after the
    // server's start at 13:00.
    const auto end = ServerStart() + TimeSpan::FromMinutes(40);
    EXPECT_TRUE(Logged(LogLevel::INFORMATION, "My SocialGroupUserData ends at " + platform::time::FormatRoundTrip(end)));
    // The advances add up: 39 minutes lead to 13:39, still before the expiry at 13:40, and two
    // more lead to 13:41, just past it.
    loop.Clock().Advance(TimeSpan::FromMinutes(39));
    EXPECT_EQ(ReadsAfterReading(me), 1u) << "valid before the end";
    loop.Clock().Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(ReadsAfterReading(me), 2u) << "fetched again after it";
}

TEST_F(SocialGroupUserDataTest, AnotherUsersMembershipKeepsTheDefaultValidity) {
    callbacks::MyIdentifier::Set("me");
    ServeMembership(Membership("u1", "g1"));
    const auto other = User("u1");
    EXPECT_EQ(ReadsAfterReading(other), 1u);
    // Five hours is far beyond the 40 minutes after which the signed-in user's own record would
    // expire here, so an unchanged count shows that the challenge expiry was not applied.
    loop.Clock().Advance(TimeSpan::FromHours(5));
    EXPECT_EQ(ReadsAfterReading(other), 1u);
    for (const std::string& line : LogCapture::Instance().At(LogLevel::INFORMATION)) {
        EXPECT_FALSE(line.starts_with("My SocialGroupUserData")) << line;
    }
    // The challenge document is not even requested for another user, because the id is compared
    // before the configuration is read.
    EXPECT_TRUE(config.RequestsFor<::Config::ChallengeConfig>().empty());
}

TEST_F(SocialGroupUserDataTest, WithoutAConfigOrAnEndIntervalMyMembershipIsStaleAtOnce) {
    // The two rows take the two ways to a stale record: the first fails the configuration read
    // itself, the second gives a readable document in which no end interval is found.
    const struct {
        const char* name;
        std::function<void()> answer;
        std::string warning;
    } cases[] = {
        {"the document fails", [this] { config.Reply<::Config::ChallengeConfig>(Reply{.status = 500}); },
         "Couldn't get config"},
        {"windows shorter than a minute",
         [this] { config.Answer<::Config::ChallengeConfig>(ChallengeDocument(ServerStart(), 0, 30)); },
         "Couldn't get social challenge end interval"},
    };
    callbacks::MyIdentifier::Set("me");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::Config::ChallengeConfig::Clear();
        // Empties the log so that the warning found below was written by this case.
        LogCapture::Instance().Clear();
        // Run here and not while the table is built, since both rows set the answer for the same
        // document and the later one would replace the earlier.
        c.answer();
        ServeMembership(Membership("me", "g1"));
        const auto me = SocialLeagueManager::MyUser();
        // Both cases use the same user, so the expectations are counted from this point and not
        // from zero.
        const std::size_t before = MembershipReads("me");
        EXPECT_EQ(ReadsAfterReading(me), before + 1);
        EXPECT_EQ(ReadsAfterReading(me), before + 2) << "fetched again on the next read";
        EXPECT_TRUE(Logged(LogLevel::WARNING, c.warning));
    }
}

// ---- changes ------------------------------------------------------------------

TEST_F(SocialGroupUserDataTest, AJoinStoresTheGroupAndMyGroupFetchesTheMembershipAgain) {
    callbacks::MyIdentifier::Set("me");
    // The two replies are served in order: first no group, then g1. MyGroup can therefore report
    // g1 only if the join made the membership be fetched a second time.
    service.Route(GET_SOCIAL_GROUP_USER_PATH + "me",
                  std::vector<Reply>{test_kit::player_data::Answer(std::vector{Membership("me", std::nullopt)}),
                                     test_kit::player_data::Answer(std::vector{Membership("me", "g1")})});
    // Caches the membership without a group. Without this read, the later one would be a first
    // fetch and would prove nothing about the refresh.
    EXPECT_FALSE(std::get<1>(Await(SocialLeagueManager::MyGroup())));
    const auto joined = Group("g1", {Member("me"), Member("u2")});
    Serve(JOIN_SOCIAL_GROUP_PATH, std::vector{joined});

    EXPECT_TRUE(Await(SocialLeagueManager::MyUser()->JoinSocialGroup("g1")).IsSuccess());
    const auto [status, inGroup, record] = Await(SocialLeagueManager::MyGroup());
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_TRUE(inGroup);
    // One fetch before the join and one after it; the join itself reads no membership.
    EXPECT_EQ(MembershipReads("me"), 2u);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Key(), "g1");
    std::shared_ptr<SocialGroupResponse> held;
    ASSERT_TRUE(record->TryGetCachedResponse(held)) << "the join's answer, not fetched";
    EXPECT_EQ(held->Name, "Group g1");
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_PATH + "g1"), 0u);
    // Looks for both fields as one piece of text, so their order in the body is checked as well as
    // their values.
    const std::string join = Bodies(JOIN_SOCIAL_GROUP_PATH).at(0);
    EXPECT_NE(join.find(R"("socialgroupid":"g1","userid":"me")"), std::string::npos) << join;
}

TEST_F(SocialGroupUserDataTest, CreateAndClaimSendTheMembersIdAndRefreshTheMembership) {
    // The served membership never gains a group, because this test looks at the refreshes and not
    // at what they bring back.
    ServeMembership(Membership("u1", std::nullopt, std::vector<std::optional<std::string>>{"p1"}));
    const auto user = User("u1");
    EXPECT_EQ(ReadsAfterReading(user), 1u);

    Serve(CREATE_SOCIAL_GROUP_PATH, std::vector{Group("g1", {Member("u1", 0, true)})});
    EXPECT_TRUE(Await(user->CreateSocialGroup("Lions", "We roar", true)).IsSuccess());
    // Each field is searched for on its own, so their order does not matter here. The founder id
    // is not an argument of CreateSocialGroup; it comes from the record's key.
    const std::string created = Bodies(CREATE_SOCIAL_GROUP_PATH).at(0);
    for (const char* part : {R"("name":"Lions")", R"("description":"We roar")", R"("private":true)", R"("founderid":"u1")"}) {
        EXPECT_NE(created.find(part), std::string::npos) << part << " in " << created;
    }
    std::shared_ptr<SocialGroupData> stored;
    EXPECT_TRUE(SocialLeagueManager::Groups()->TryGet("g1", stored)) << "the created group is stored";
    // The first read logs no clear, so this one belongs to the create.
    EXPECT_EQ(MembershipClears("u1"), 1u);

    auto opened = std::make_shared<SocialGroupUserData::PackOpenResponse>();
    opened->Identifier = "opened-1";
    Serve(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "u1", std::vector{opened});
    const auto [status, pack] = Await(user->ClaimNextUnclaimedPack());
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Identifier, "opened-1");
    // The create's refresh and the claim's, one each.
    EXPECT_EQ(MembershipClears("u1"), 2u);
    EXPECT_EQ(Calls(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "u1"), 1u) << "the claim names no pack";
}

TEST_F(SocialGroupUserDataTest, TheEditFormsCarryTheirPatchOperationsDescriptionFirst) {
    using Edit = std::function<platform::async::Task<RequestStatus>(SocialGroupUserData&)>;
    // The expected text of each operation. The cases join them into a complete list, so a wrong
    // order or an extra operation fails the comparison.
    const std::string description = R"({"o":1,"s":{"n":"description","i":null,"s":null}})";
    const std::string isPrivate = R"({"o":1,"s":{"n":"private","i":null,"s":null}})";
    const struct {
        const char* name;
        Edit edit;
        std::optional<std::string> operations;  // the patch operations' text; none: no operations
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"description", [](SocialGroupUserData& u) { return u.EditSocialGroupDescription("g1", "New"); },
         "[" + description + "]", {R"("id":"g1")", R"("description":"New")"}, {R"("private":true)"}},
        {"private", [](SocialGroupUserData& u) { return u.EditSocialGroupPrivate("g1", true); },
         "[" + isPrivate + "]", {R"("id":"g1")", R"("private":true)"}, {R"("description")"}},
        {"both", [](SocialGroupUserData& u) { return u.EditSocialGroup("g1", "New", true); },
         "[" + description + "," + isPrivate + "]", {R"("description":"New")", R"("private":true)"}, {}},
        {"the common form, neither",
         [](SocialGroupUserData& u) { return u.EditSocialGroup("g1", "New", true, false, false); }, std::nullopt,
         {R"("description":"New")"}, {}},
    };
    // One route serves all the cases. Its answer has to hold a group, or every edit would end as
    // BadResponse.
    Serve(PATCH_SOCIAL_GROUP_PATH, std::vector{Group("g1")});
    const auto user = User("u1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bodies gathers over the cases, so the count before the edit shows that exactly one
        // request was added and that the last body is this case's.
        const std::size_t sent = Calls(PATCH_SOCIAL_GROUP_PATH);
        EXPECT_TRUE(Await(c.edit(*user)).IsSuccess());
        const auto bodies = Bodies(PATCH_SOCIAL_GROUP_PATH);
        ASSERT_EQ(bodies.size(), sent + 1);
        const std::string& body = bodies.back();
        // Copied because the table is const and the expectation about the operations is added
        // below.
        std::vector<std::string> present = c.present;
        std::vector<std::string> absent = c.absent;
        if (c.operations) {
            present.push_back(R"("patchops":)" + *c.operations);
        } else {
            // Without operations the field must be missing altogether; an empty list would fail
            // here.
            absent.push_back(R"("patchops")");
        }
        for (const std::string& part : present) EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
        for (const std::string& part : absent) EXPECT_EQ(body.find(part), std::string::npos) << part << " in " << body;
    }
}

TEST_F(SocialGroupUserDataTest, AFailedChangeLeavesBothCachesUntouched) {
    using Change = std::function<platform::async::Task<RequestStatus>(SocialGroupUserData&)>;
    // One row for each kind of change, all refused with 409, so the create, edit, join and claim
    // paths are held to the same rule: the code is passed on and nothing is stored or refreshed.
    const struct {
        const char* name;
        std::string path;
        Change change;
        RequestStatusCode code;
    } cases[] = {
        {"create", CREATE_SOCIAL_GROUP_PATH, [](SocialGroupUserData& u) { return u.CreateSocialGroup("N", "D", false); },
         RequestStatusCode::HttpConflict},
        {"edit", PATCH_SOCIAL_GROUP_PATH, [](SocialGroupUserData& u) { return u.EditSocialGroupDescription("g1", "D"); },
         RequestStatusCode::HttpConflict},
        {"join", JOIN_SOCIAL_GROUP_PATH, [](SocialGroupUserData& u) { return u.JoinSocialGroup("g1"); },
         RequestStatusCode::HttpConflict},
        {"claim", CLAIM_SOCIAL_LEAGUE_PACK_PATH + "u1",
         [](SocialGroupUserData& u) {
             // Turns the claim's pair into a plain status so that it fits the table. The entry
             // comes in as a parameter and not as a capture: parameters are copied into the
             // coroutine frame, while the lambda object is gone at the end of this statement and
             // its captures would go with it.
             return [](std::shared_ptr<SocialGroupUserData> self) -> platform::async::Task<RequestStatus> {
                 auto claiming = self->ClaimNextUnclaimedPack();
                 auto [status, pack] = co_await claiming;
                 EXPECT_EQ(pack, nullptr);
                 co_return status;
             }(SocialLeagueManager::Users()->GetOrCreate(u.Key()));
         },
         RequestStatusCode::HttpConflict},
    };
    ServeMembership(Membership("u1", std::nullopt));
    const auto user = User("u1");
    // Fills the cache first, so that an unwanted refresh would show up as another fetch at the end
    // of the test.
    EXPECT_EQ(ReadsAfterReading(user), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Refuse(c.path, 409);
        EXPECT_EQ(Await(c.change(*user)).Code(), c.code);
        EXPECT_TRUE(SocialLeagueManager::Groups()->GetAll().empty());
        EXPECT_EQ(MembershipClears("u1"), 0u);
    }
    // A successful edit whose answer holds no group.
    Serve(PATCH_SOCIAL_GROUP_PATH, std::vector<std::shared_ptr<SocialGroupResponse>>{});
    // The status is a success, so the failure check lets it through; the missing first group then
    // becomes BadResponse before anything is stored.
    EXPECT_EQ(Await(user->EditSocialGroupPrivate("g1", true)).Code(), RequestStatusCode::BadResponse);
    EXPECT_TRUE(SocialLeagueManager::Groups()->GetAll().empty());
    EXPECT_EQ(MembershipClears("u1"), 0u);
    // Still the one fetch from the start: the cached membership outlived all five changes and
    // answers this read.
    EXPECT_EQ(ReadsAfterReading(user), 1u);
}

TEST_F(SocialGroupUserDataTest, AJoinAnsweredAfterALogoutStoresAndRefreshesNothing) {
    ServeMembership(Membership("u1", std::nullopt));
    const auto user = User("u1");
    EXPECT_EQ(ReadsAfterReading(user), 1u);
    Reply held = test_kit::player_data::Answer(std::vector{Group("g1", {Member("u1")})});
    // Holds the answer back until Release(), which lets the clear below fall between sending the
    // join and receiving its answer, the case the generation guard exists for.
    held.hold = true;
    service.Route(JOIN_SOCIAL_GROUP_PATH, held);
    const auto joining = user->JoinSocialGroup("g1");
    // Waits until the request has reached the service. A clear made before the join read its
    // generation would go unnoticed, and the answer would be stored.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));

    network::cache::registry::CacheManager::ClearAllCaches();
    // Counted after the clear, which may log a line for u1 itself, so the comparison below sees
    // only what the join's answer adds.
    const std::size_t clears = MembershipClears("u1");
    service.Release();
    EXPECT_TRUE(Await(joining).IsSuccess()) << "the service's status";
    EXPECT_TRUE(SocialLeagueManager::Groups()->GetAll().empty());
    EXPECT_EQ(MembershipClears("u1"), clears);
    // Only the read before the logout: the late answer starts no new fetch.
    EXPECT_EQ(MembershipReads("u1"), 1u);
}

// ---- the visit and the invitations -------------------------------------------

TEST_F(SocialGroupUserDataTest, TheVisitedGroupIsKeptUntilReplaced) {
    EXPECT_EQ(SocialLeagueManager::VisitedGroupId(), std::nullopt);
    SocialLeagueManager::SetVisitedGroupId("g7");
    EXPECT_EQ(SocialLeagueManager::VisitedGroupId(), "g7");
    // An empty id is kept as it is and stays distinct from none, which only std::nullopt restores.
    SocialLeagueManager::SetVisitedGroupId("");
    EXPECT_EQ(SocialLeagueManager::VisitedGroupId(), "");
    SocialLeagueManager::SetVisitedGroupId(std::nullopt);
    EXPECT_EQ(SocialLeagueManager::VisitedGroupId(), std::nullopt);
}

TEST_F(SocialGroupUserDataTest, TheInvitationsAreTheMembershipsOwnAndAskForBothDirections) {
    // No membership is served here, because the invitations entry comes with the record and does
    // not wait for it to be fetched.
    const auto user = User("u1");
    const auto invites = user->Invites();
    ASSERT_NE(invites, nullptr);
    // A second lookup leads to the same invitations entry, so what one holder reads or changes
    // there is seen by the others.
    EXPECT_EQ(User("u1")->Invites(), invites);
    EXPECT_EQ(invites->Key(), "u1");
    Serve(GET_SOCIAL_GROUP_INVITE_BY_USER_PATH + "u1", std::vector<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>{});
    EXPECT_TRUE(Await(invites->GetResponseAsync()).first.IsSuccess());
    // The path is matched with its whole query, so the check fails if either direction is left
    // out.
    EXPECT_EQ(service.RequestCount(GET_SOCIAL_GROUP_INVITE_BY_USER_PATH + "u1?incomingrequests=true&outgoingrequests=true"),
              1u);

    // An empty list is enough for success here, for the answer as well as for the create below,
    // whereas an edit of a group answered that way is BadResponse.
    service.Route(RESPOND_TO_SOCIAL_GROUP_INVITE_PATH, test_kit::routing::Envelope("[]"));
    EXPECT_TRUE(Await(invites->RespondToRequest("i1", true)).IsSuccess());
    EXPECT_EQ(Calls(RESPOND_TO_SOCIAL_GROUP_INVITE_PATH), 1u);
    Serve(CREATE_SOCIAL_GROUP_INVITE_PATH, std::vector<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>{});
    // The request is filled in by the caller, owner included; the check below looks for the three
    // ids side by side in the body, in that order.
    auto invite = std::make_shared<SocialLeague::SocialGroupInviteCreateRequest>();
    invite->Owner = "u1";
    invite->SocialGroupId = "g1";
    invite->UserId = "u2";
    EXPECT_TRUE(Await(invites->CreateRequest(invite)).IsSuccess());
    EXPECT_NE(Bodies(CREATE_SOCIAL_GROUP_INVITE_PATH).at(0).find(R"("owner":"u1","socialgroupid":"g1","userid":"u2")"),
              std::string::npos);
}

}  // namespace
}  // namespace client_data::social::groups::test

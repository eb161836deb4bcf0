// Social groups through the client's own requests on a seeded local world
// (the account admin of a group with four bots; bot-team-05 to 07 in no
// group), the service clock moved by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/social/league_requests/social_league_requests.h"
#include "network/messages/social/chat.h"
#include "network/messages/social_league/social_groups.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::social::league_requests::SocialLeagueRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::Stored;
namespace league_msg = ::Message::Services::SocialLeague;
namespace chat = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;
using Group = league_msg::SocialGroupResponse;

// Sends requests through the client and then checks the stored records. Member, InChat and MyGroup
// each read a different one of the three places that hold a membership, so a test can tell whether
// they agree.
class GroupRules : public ::testing::Test {
protected:
    std::string SeededGroup() { return world.Account() + "-group"; }
    // Wraps a request that reports just a status. Answer supplies the callback and returns its
    // arguments as a tuple, of which the first is the status.
    RequestStatus Status(const std::function<void(SocialLeagueRequests::StatusCallback)>& request) {
        return std::get<0>(world.Answer<RequestStatus>([&](auto callback) { request(std::move(callback)); }));
    }
    // Null for an absent group as well as an absent member, so a false result alone does not show
    // that the group still exists.
    std::shared_ptr<league_msg::SocialGroupMemberResponse> Member(const std::string& group, const std::string& user) {
        const auto stored = Stored<Group>(world, group);
        if (!stored || !stored->Members) return nullptr;
        for (const auto& member : *stored->Members)
            if (member->Identifier == user) return member;
        return nullptr;
    }
    // The group must be stored and have a ChatId, since both are dereferenced. A chat without a
    // user list counts as not containing the user.
    bool InChat(const std::string& group, const std::string& user) {
        const auto stored = Stored<chat::ChatResponse>(world, *Stored<Group>(world, group)->ChatId);
        if (!stored || !stored->Users) return false;
        for (const auto& entry : *stored->Users)
            if (entry->Identifier == user) return true;
        return false;
    }
    // Reads the account's own membership record and not the group's list, which makes it the check
    // on what StoreMembership wrote.
    std::optional<std::string> MyGroup() {
        const auto user = Stored<league_msg::SocialGroupUserResponse>(world, world.Account());
        if (!user || !user->Group) return std::nullopt;
        return user->Group->SocialGroupId;
    }
    // A failed ASSERT_TRUE ends this helper but not the test that called it, so later checks may
    // fail as a consequence.
    void Leave() {
        const RequestStatus left = Status([](auto callback) { SocialLeagueRequests::RequestLeaveGroup(std::move(callback)); });
        ASSERT_TRUE(left.IsSuccess()) << left.ToString();
        world.ReadAnew();
    }
    // Runs work due up to the present of the test's clock. A test has to move the clock past the
    // due time first, or a bot's answer stays pending.
    void RunDue() { world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow()); }

    test_kit::local_service::LocalWorld world;
};

TEST_F(GroupRules, AGroupIsFoundedOncePerUserWithItsChat) {
    struct Case {
        const char* name;
        RequestStatusCode code;
    };
    // These names are tried after the account has left its group. While it is a member,
    // CreateGroup answers AlreadyExists before it looks at the name, and the cases would not test
    // the name at all.
    const std::vector<Case> refused = {
        {"A name far longer than a club's name may be", RequestStatusCode::StringLengthViolation},
        {"Sunday League Friends", RequestStatusCode::AlreadyExists},
        {"Damn Rovers", RequestStatusCode::ProfanityFilterViolation},
    };
    // The name "Second" plays no part here: the refusal comes from the membership, which is
    // checked first.
    EXPECT_EQ(Status([](auto callback) { SocialLeagueRequests::RequestCreateGroup("Second", "", false, std::move(callback)); }).Code(),
              RequestStatusCode::AlreadyExists)
        << "a member of a group founds none";
    Leave();
    // Checks both sides of leaving: the account's own record and the group's member list.
    EXPECT_FALSE(MyGroup());
    EXPECT_FALSE(Member(SeededGroup(), world.Account()));
    EXPECT_TRUE(Member(SeededGroup(), "bot-team-01")->Admin) << "the longest-standing member takes over";
    // The seeded group still exists with its bots, so its name stays taken although the account
    // has left.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Status([&](auto callback) { SocialLeagueRequests::RequestCreateGroup(c.name, "", false, std::move(callback)); }).Code(),
                  c.code);
    }
    const RequestStatus created =
        Status([](auto callback) { SocialLeagueRequests::RequestCreateGroup("Rivals", "Only the brave.", true, std::move(callback)); });
    ASSERT_TRUE(created.IsSuccess()) << created.ToString();
    // The server chooses the new group's identifier, so the test takes it from the account's
    // record.
    const auto mine = MyGroup();
    ASSERT_TRUE(mine);
    const auto group = Stored<Group>(world, *mine);
    EXPECT_EQ(group->Name, "Rivals");
    EXPECT_TRUE(group->Private);
    EXPECT_TRUE(Member(*mine, world.Account())->Admin);
    EXPECT_TRUE(InChat(*mine, world.Account()));

    // RequestCreateGroup has no parameter for a founder, so a foreign one needs a body built by
    // hand. The account is in "Rivals" by now, and the 403 in place of AlreadyExists shows that
    // the founder is checked before the membership.
    auto founding = std::make_shared<league_msg::SocialGroupCreateRequest>();
    founding->Name = "Bots only";
    founding->FounderId = "bot-team-05";
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/socialleague/createsocialgroup",
                                                  test_kit::local_service::BodyOf(founding)),
              403)
        << "in another's name";
}

TEST_F(GroupRules, AnAdminChangesTheGroupAndAMemberDoesNot) {
    const RequestStatus promoted = Status([](auto callback) { SocialLeagueRequests::RequestPromoteMember("bot-team-01", std::move(callback)); });
    ASSERT_TRUE(promoted.IsSuccess()) << promoted.ToString();
    EXPECT_TRUE(Member(SeededGroup(), "bot-team-01")->Admin);
    const RequestStatus edited = Status([](auto callback) { SocialLeagueRequests::RequestEditGroup("New words.", true, std::move(callback)); });
    ASSERT_TRUE(edited.IsSuccess()) << edited.ToString();
    EXPECT_EQ(Stored<Group>(world, SeededGroup())->Description, "New words.");
    // The client reads its data again before the next request, which follows two changes to the
    // group.
    world.ReadAnew();
    const RequestStatus kicked = Status([](auto callback) { SocialLeagueRequests::RequestKickMember("bot-team-04", std::move(callback)); });
    ASSERT_TRUE(kicked.IsSuccess()) << kicked.ToString();
    // Removal has to reach the chat as well as the member list, so both are checked.
    EXPECT_FALSE(Member(SeededGroup(), "bot-team-04"));
    EXPECT_FALSE(InChat(SeededGroup(), "bot-team-04"));

    // No longer an admin: every change is refused and changes nothing.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        // Written straight into the store, past the rules, so that bot-team-01 is left as the one
        // admin. The account's own membership record is not changed here, so the refusals below
        // rest on the group's member list, which is what IsAdmin reads.
        auto group = std::static_pointer_cast<Group>(w.Find(Group::Desc(), SeededGroup()));
        for (auto& member : *group->Members) member->Admin = member->Identifier == "bot-team-01";
        w.Put(*group);
    });
    world.ReadAnew();
    struct Case {
        const char* what;
        std::function<void(SocialLeagueRequests::StatusCallback)> request;
    };
    // Each request would be valid from an admin, with targets that are members of the group.
    // HttpForbidden can therefore come from nothing but the missing right.
    const std::vector<Case> cases = {
        {"kick", [](auto callback) { SocialLeagueRequests::RequestKickMember("bot-team-02", std::move(callback)); }},
        {"edit", [](auto callback) { SocialLeagueRequests::RequestEditGroup("Mine now.", false, std::move(callback)); }},
        {"promote", [](auto callback) { SocialLeagueRequests::RequestPromoteMember("bot-team-03", std::move(callback)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Status(c.request).Code(), RequestStatusCode::HttpForbidden);
    }
    // One check for each refused request: the member is still there, the other was not promoted,
    // and the text is the one set earlier as admin.
    EXPECT_TRUE(Member(SeededGroup(), "bot-team-02"));
    EXPECT_FALSE(Member(SeededGroup(), "bot-team-03")->Admin);
    EXPECT_EQ(Stored<Group>(world, SeededGroup())->Description, "New words.");
}

TEST_F(GroupRules, AnInvitedBotJoinsAndTheUserJoinsByInvitation) {
    const RequestStatus invited = Status([](auto callback) { SocialLeagueRequests::RequestSendGroupInvite("bot-team-05", std::move(callback)); });
    ASSERT_TRUE(invited.IsSuccess()) << invited.ToString();
    // The identifier the server gives to the first invitation: the account, the kind of record and
    // a number. The due work below is named after it.
    const std::string invite = world.Account() + "-group-invite-1";
    ASSERT_TRUE(Stored<league_msg::SocialGroupInviteResponse>(world, invite));
    // The bot has not joined yet, so this refusal comes from the open invitation and not from a
    // membership.
    EXPECT_EQ(Status([](auto callback) { SocialLeagueRequests::RequestSendGroupInvite("bot-team-05", std::move(callback)); }).Code(),
              RequestStatusCode::AlreadyExists);
    // The name must match the one the clock source builds from the prefix and the invitation's
    // identifier.
    const auto answer = test_kit::local_service::PendingAt(world, "group-invite-answer/" + invite);
    ASSERT_TRUE(answer);
    test_kit::local_service::AdvancePast(world, *answer);
    RunDue();
    // The bot's answer is drawn from a key holding the invitation's identifier. A change to how
    // identifiers are formed could turn this yes into a no.
    EXPECT_EQ(Stored<league_msg::SocialGroupInviteResponse>(world, invite)->State, State::ACCEPTED);
    EXPECT_TRUE(Member(SeededGroup(), "bot-team-05"));
    EXPECT_TRUE(InChat(SeededGroup(), "bot-team-05"));

    // The user, out of the group, is invited back into the now private group.
    Leave();
    // Set directly in the store, because the account is no longer a member and PatchSocialGroup
    // would refuse it.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        auto group = std::static_pointer_cast<Group>(w.Find(Group::Desc(), SeededGroup()));
        group->Private = true;
        w.Put(*group);
    });
    EXPECT_EQ(Status([&](auto callback) { SocialLeagueRequests::RequestJoinGroup(SeededGroup(), std::move(callback)); }).Code(),
              RequestStatusCode::HttpForbidden)
        << "private, no invitation";
    // An invitation from a bot to the account cannot be made by request, as CreateInvite demands
    // the account as owner and a bot as the invited user. Both are therefore put into the store by
    // hand.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        league_msg::SocialGroupInviteResponse back;
        back.Identifier = "invite-back";
        back.Owner = "bot-team-01";
        back.SocialGroupId = SeededGroup();
        back.UserId = world.Account();
        w.Put(back);
        // A copy that differs in identifier and invited user. Neither sets a State, so the test
        // relies on PENDING being the default; otherwise accepting "invite-back" would be refused.
        league_msg::SocialGroupInviteResponse theirs = back;
        theirs.Identifier = "invite-theirs";
        theirs.UserId = "bot-team-06";
        w.Put(theirs);
    });
    world.ReadAnew();
    // Refused because the invitation names bot-team-06. The last check of the test confirms that
    // it is still open afterwards.
    EXPECT_EQ(Status([](auto callback) { SocialLeagueRequests::RequestRespondToGroupInvite("invite-theirs", true, std::move(callback)); }).Code(),
              RequestStatusCode::HttpForbidden);
    const RequestStatus accepted =
        Status([](auto callback) { SocialLeagueRequests::RequestRespondToGroupInvite("invite-back", true, std::move(callback)); });
    ASSERT_TRUE(accepted.IsSuccess()) << accepted.ToString();
    EXPECT_EQ(MyGroup(), SeededGroup());
    // The account was admin before it left, but whoever joins comes in as a plain member.
    EXPECT_FALSE(Member(SeededGroup(), world.Account())->Admin);
    EXPECT_EQ(Stored<league_msg::SocialGroupInviteResponse>(world, "invite-theirs")->State, State::PENDING);
}

TEST_F(GroupRules, AnOpenGroupIsJoinedByTheUserAlone) {
    Leave();
    // No invitation exists for the account here, so success shows that the seeded group is open.
    const RequestStatus joined = Status([&](auto callback) { SocialLeagueRequests::RequestJoinGroup(SeededGroup(), std::move(callback)); });
    ASSERT_TRUE(joined.IsSuccess()) << joined.ToString();
    EXPECT_TRUE(Member(SeededGroup(), world.Account()));
    EXPECT_TRUE(InChat(SeededGroup(), world.Account()));
    // The client call takes no user, so another user's name needs a body built by hand. The
    // account is already a member at this point, yet the answer is 403 because the name is
    // compared before the membership.
    auto request = std::make_shared<league_msg::SocialGroupAndUserRequest>();
    request->SocialGroupId = SeededGroup();
    request->UserId = "bot-team-06";
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/socialleague/joinsocialgroup",
                                                  test_kit::local_service::BodyOf(request)),
              403)
        << "in another's name";
}

}  // namespace
}  // namespace tools::local_service::rules

namespace tools::local_service::rules {
namespace {

TEST(GroupPackRules, TheUnclaimedPackIsClaimedOnce) {
    test_kit::local_service::LocalWorld world;
    using ::Message::Services::SocialLeague::SocialGroupUserResponse;
    // Puts a list with one pack into the account's record. The record is used without a null
    // check, so the seeded world must already hold one.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        auto user = std::static_pointer_cast<SocialGroupUserResponse>(w.Find(SocialGroupUserResponse::Desc(), world.Account()));
        user->UnclaimedPacks = std::make_shared<std::vector<std::optional<std::string>>>(1, "pack-starter");
        w.Put(*user);
    });
    world.ReadAnew();
    using Claim = std::tuple<network::core::status::RequestStatus, SocialLeagueRequests::CardList,
                             SocialLeagueRequests::CardPackDataContainer>;
    // A lambda, because the same claim is sent twice: once with a pack waiting and once with none
    // left.
    const auto claim = [&] {
        return world.Answer<network::core::status::RequestStatus, SocialLeagueRequests::CardList,
                            SocialLeagueRequests::CardPackDataContainer>(
            [](auto callback) { SocialLeagueRequests::RequestRequestClaimSocialLeaguePack(std::move(callback)); });
    };
    const Claim first = claim();
    ASSERT_TRUE(std::get<0>(first).IsSuccess()) << std::get<0>(first).ToString();
    const auto user = test_kit::local_service::Stored<SocialGroupUserResponse>(world, world.Account());
    // An absent list and an empty one both mean that nothing is left, just as ClaimPack treats
    // them.
    EXPECT_TRUE(!user->UnclaimedPacks || user->UnclaimedPacks->empty());
    world.ReadAnew();
    // The first claim took the pack off the stored list, so this one finds it empty and is
    // refused.
    EXPECT_FALSE(std::get<0>(claim()).IsSuccess()) << "claimed once";
    // The user is the last part of the path. It is compared with the account before the packs are
    // looked at, hence 403 and not the code for an empty list.
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/socialleague/claimsocialleaguepack/bot-team-01"), 403);
}

}  // namespace
}  // namespace tools::local_service::rules

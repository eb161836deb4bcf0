// The group records against the loopback social-league, team and
// maker-account services: the screen records (trophies, records, pack
// progress, the full group with its members, previews), the validity of the
// user's own group, the match-finish listening, the two member changes and
// a change answered after a logout.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "network/messages/match/match.h"
#include "testing/client_data/match_finish.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::groups::test {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using records::SocialGroupMemberType;
using records::SocialGroupState;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using namespace test_kit::social;
namespace player_data = test_kit::player_data;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;

std::size_t Lines(LogLevel level, const std::string& line) {
    const auto lines = LogCapture::Instance().At(level);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

class SocialGroupDataTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        callbacks::MyIdentifier::Set("me");
        config.Answer<::Config::SocialConfig>(social);
        config.Answer<::Config::ChallengeConfig>(challenge);
    }

    std::shared_ptr<SocialGroupData> Entry(const std::string& id) { return SocialLeagueManager::Groups()->GetOrCreate(id); }
    // Serves `group` at its fetch path, stamped now on the server clock.
    void ServeGroup(const std::shared_ptr<SocialGroupResponse>& group) {
        group->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(GET_SOCIAL_GROUP_PATH + *group->Identifier, std::vector{group});
    }
    std::size_t GroupReads(const std::string& id) const { return Calls(GET_SOCIAL_GROUP_PATH + id); }
    // Reads the record twice (the second read waits for the validity of what
    // was stored); how often it was fetched so far.
    std::size_t ReadsAfterReading(const std::shared_ptr<SocialGroupData>& group) {
        EXPECT_TRUE(Await(group->GetResponseAsync()).first.IsSuccess());
        EXPECT_TRUE(Await(group->GetResponseAsync()).first.IsSuccess());
        return GroupReads(group->Key());
    }
    // How many group records a finished match reached.
    static std::size_t GroupsCalled() {
        const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("Calling listener") && line.ends_with("with type SocialGroupData");
        }));
    }
    static std::size_t Clears(const std::string& type, const std::string& id) {
        return Lines(LogLevel::DEBUG, "ClearCache of type '" + type + "' with id '" + id + "'");
    }
    records::SocialConfigs SocialOnly() const { return records::SocialConfigs(SocialValue(social)); }
    SocialGroupData::GroupConfigs GroupConfigs() const {
        return SocialGroupData::GroupConfigs(SocialValue(social), ChallengeValue(challenge));
    }

    const std::shared_ptr<::Config::SocialConfigResponse> social = SocialDocument(10, 5);
    const std::shared_ptr<::Config::ChallengeConfigResponse> challenge =
        ChallengeDocument(kStart + SERVER_OFFSET - TimeSpan::FromHours(1), 90, 30);
    const DateTime earlier = DateTime::FromCivil(2024, 2, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
};

// ---- readings -----------------------------------------------------------------

TEST_F(SocialGroupDataTest, TheChatIdIsTheRecordsAndNoneWithoutOne) {
    ServeGroup(Group("g1"));
    const auto [status, chat] = Await(Entry("g1")->GetChatGUID());
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(chat, "chat-g1");
    Refuse(GET_SOCIAL_GROUP_PATH + "g2", 403);
    const auto [failed, none] = Await(Entry("g2")->GetChatGUID());
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(none, std::nullopt);
}

TEST_F(SocialGroupDataTest, TrophiesCountEachAppearanceAndSortBySortValueKeepingFirstAppearances) {
    auto define = [&](const std::string& id, std::uint32_t sortValue) {
        auto trophy = std::make_shared<::Config::SocialLeagueTrophy>();
        trophy->Identifier = id;
        trophy->Label = std::make_shared<::Config::Shared::TranslationLink>();
        trophy->Label->Key = "trophy/" + id;
        trophy->SortValue = sortValue;
        social->SocialLeague->Trophies->push_back(trophy);
    };
    define("five", 5);
    define("one", 1);
    define("three-a", 3);
    define("three-b", 3);
    auto group = Group("g1");
    const auto at = [&](int day) { return earlier + TimeSpan::FromDays(day); };
    *group->Trophies = {EarnedTrophy("three-b", at(1)), EarnedTrophy("five", at(5)), EarnedTrophy("unknown", at(9)),
                        EarnedTrophy("five", at(7)),    EarnedTrophy("one", at(2)),  EarnedTrophy("three-a", at(3)),
                        EarnedTrophy("five", at(6))};
    ServeGroup(group);

    const SocialGroupData::TextConfigs config(EnglishTexts({{"trophy/five", "Five"}}), SocialValue(social));
    const auto [status, trophies] = Await(Entry("g1")->GetTrophies(config));
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(trophies, nullptr);
    std::vector<std::string> order;
    for (const auto& trophy : *trophies) order.push_back(trophy.TrophyId.value_or("-") + "x" + std::to_string(trophy.Amount));
    EXPECT_EQ(order, (std::vector<std::string>{"onex1", "three-bx1", "three-ax1", "fivex3"}))
        << "the unknown trophy skipped; equal values in the order of their first appearance";
    const auto& five = trophies->back();
    EXPECT_EQ(five.LastEarnDate, at(7) - SERVER_OFFSET) << "the latest of the appearances";
    EXPECT_EQ(five.Label, "Five");
}

TEST_F(SocialGroupDataTest, RecordsFollowTheDefinitionsAndLeaveOutOnesThatCannotBeMade) {
    auto define = [&](const std::string& id, const std::string& key) {
        auto record = std::make_shared<::Config::SocialLeagueRecord>();
        record->Identifier = id;
        record->Label = std::make_shared<::Config::Shared::TranslationLink>();
        record->Label->Key = key;
        social->SocialLeague->Records->push_back(record);
    };
    define("goals", "record/goals");
    define("untranslated", "record/none");
    define("wins", "record/wins");
    auto group = Group("g1");
    *group->Records = {HeldRecord("wins", "t1", std::nullopt, 30, earlier), HeldRecord("goals", "t1", std::nullopt, 5, earlier),
                       HeldRecord("goals", "t2", std::nullopt, 4, earlier)};
    ServeGroup(group);
    Serve(player_data::GetTeamPath({"t1"}), std::vector{player_data::Team("t1", "Lions")});

    const SocialGroupData::TextConfigs config(EnglishTexts({{"record/goals", "Goals"}, {"record/wins", "Wins"}}),
                                              SocialValue(social));
    const auto [status, made] = Await(Entry("g1")->GetRecords(config));
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->size(), 2u);
    EXPECT_EQ((*made)[0].Label, "Goals");
    EXPECT_EQ((*made)[0].Value, 5) << "the first element of the id";
    EXPECT_EQ((*made)[1].Label, "Wins");
    EXPECT_EQ((*made)[1].TeamName, "Lions");
}

TEST_F(SocialGroupDataTest, PackProgressWalksTheLadderOfRequirements) {
    const struct {
        const char* name;
        std::vector<std::uint32_t> requirements;
        std::uint32_t wins;
        records::SocialLeaguePackDataContainer pack;
    } cases[] = {
        {"none yet", {10, 20}, 0, {"pack-1", 0, 0, 10}},
        {"below the first", {10, 20}, 9, {"pack-1", 0, 9, 10}},
        {"at the first", {10, 20}, 10, {"pack-2", 1, 0, 20}},
        {"between", {10, 20}, 15, {"pack-2", 1, 5, 20}},
        {"past all", {10, 20}, 35, {"pack-2", 2, 5, 20}},
        {"no packs", {}, 15, {std::nullopt, 0, 15, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPacks(*challenge->SocialLeagueChallenge, c.requirements);
        const std::string id = "g" + std::to_string(++n);
        ServeGroup(Group(id, {}, false, c.wins));
        const auto [status, pack] =
            Await(Entry(id)->GetSocialLeagueChallengePack(SocialGroupData::ChallengeConfigs(ChallengeValue(challenge))));
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(pack, c.pack);
    }
}

TEST_F(SocialGroupDataTest, TheFullGroupNamesItsMembersAndPaysBonusesByPositionFromTheMinimum) {
    challenge->SocialLeagueChallenge->MinimumRewardContribution = 3;
    auto& rewards = *challenge->SocialLeagueChallenge->InGroupRewards->ResourceRewards;
    rewards.clear();
    for (std::int32_t coins : {300, 200}) {
        auto reward = std::make_shared<::Config::ResourceReward>();
        reward->Coins = coins;
        rewards.push_back(reward);
    }
    // Positions 0 and 1 are rewarded; "low" is below the minimum, "third" beyond the rewards.
    const auto served = Group("g1", {Member("me", 5, true), Member("low", 2), Member("third", 9), Member("lost", 4)}, true, 20);
    ServeGroup(served);
    auto lions = player_data::Team("me", "Lions");
    lions->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    lions->Emblem->MainColor = "FF0000";
    Serve(player_data::GetTeamPath({"me", "low", "third", "lost"}),
          std::vector{lions, player_data::Team("low", "Owls"), player_data::Team("third", "Bears"),
                      player_data::Team("lost", "Wolves")});
    Serve(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "me", std::vector{MakerAccount("mk1", "me", "anna", "berg")});
    Refuse(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "low", 704);
    Serve(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "third", std::vector{MakerAccount("mk3", "third", "carl", "dahl")});
    Serve(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "lost", std::vector{MakerAccount("mk4", "lost", "eva", "falk")});

    const auto [status, group] = Await(Entry("g1")->GetSocialGroupDataContainerAsync(GroupConfigs(), "me"));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(Calls(player_data::GetTeamPath({"me", "low", "third", "lost"})), 1u) << "one bulk read";
    EXPECT_EQ(group.GUID, "g1");
    EXPECT_EQ(group.Points, 20);
    EXPECT_TRUE(group.IsPrivate);
    EXPECT_EQ(group.State, SocialGroupState::NEED_INVITATION);
    EXPECT_EQ(group.MyMemberType, SocialGroupMemberType::ADMIN);
    using records::SocialGroupMemberDataContainer;
    using team::containers::TeamEmblemDataContainer;
    EXPECT_EQ(group.Members,
              (std::vector<SocialGroupMemberDataContainer>{
                  {"me", true, "A. Berg", "Lions", TeamEmblemDataContainer(lions->Emblem), 5, 300, SocialGroupMemberType::ADMIN},
                  {"low", false, "", "Owls", TeamEmblemDataContainer(), 2, 0, SocialGroupMemberType::NORMAL},
                  {"third", false, "C. Dahl", "Bears", TeamEmblemDataContainer(), 9, 0, SocialGroupMemberType::NORMAL},
                  {"lost", false, "E. Falk", "Wolves", TeamEmblemDataContainer(), 4, 0, SocialGroupMemberType::NORMAL},
              }))
        << "no account (704): no manager name";

    // The bulk read answers every member's team or fails; the builder alone
    // shows a member whose team is missing.
    const auto built = SocialGroupData::GetSocialGroupDataContainerAsync(GroupConfigs(), "me", served, {lions}, {});
    ASSERT_EQ(built.Members.size(), 4u);
    EXPECT_EQ(built.Members[1], (SocialGroupMemberDataContainer{"low", false, "", "", TeamEmblemDataContainer(), 2, 0,
                                                                SocialGroupMemberType::NORMAL}))
        << "a missing team: an empty name and the empty emblem";
}

TEST_F(SocialGroupDataTest, TheFullGroupFailsOnAFailedTeamReadOrAnAccountFailureOtherThanNotFound) {
    ServeGroup(Group("g1", {Member("a"), Member("b")}));
    Refuse(player_data::GetTeamPath({"a", "b"}), 403);
    const auto [teamFailure, none] = Await(Entry("g1")->GetSocialGroupDataContainerAsync(GroupConfigs(), "me"));
    EXPECT_EQ(teamFailure.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(none, records::SocialGroupDataContainer());

    ServeGroup(Group("g2", {Member("c"), Member("d")}));
    Serve(player_data::GetTeamPath({"c", "d"}), std::vector{player_data::Team("c", "C"), player_data::Team("d", "D")});
    Refuse(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "c", 409);
    const auto [accountFailure, empty] = Await(Entry("g2")->GetSocialGroupDataContainerAsync(GroupConfigs(), "me"));
    EXPECT_EQ(accountFailure.Code(), RequestStatusCode::HttpConflict);
    EXPECT_EQ(empty, records::SocialGroupDataContainer());
    EXPECT_EQ(Calls(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "d"), 0u) << "accounts one after another, stopping at the failure";
}

TEST_F(SocialGroupDataTest, AnInvitationPreviewNeverCountsAsPrivate) {
    const struct {
        const char* name;
        std::size_t members;
        bool isPrivate;
        bool isInvitation;
        SocialGroupState state;
    } cases[] = {
        {"private, with room", 3, true, false, SocialGroupState::NEED_INVITATION},
        {"private, with room, as an invitation", 3, true, true, SocialGroupState::JOINABLE},
        {"full, as an invitation", 10, true, true, SocialGroupState::GROUP_FULL},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<SocialLeague::SocialGroupMemberResponse>> members;
        for (std::size_t i = 0; i < c.members; ++i) members.push_back(Member("m" + std::to_string(i)));
        const std::string id = "g" + std::to_string(++n);
        ServeGroup(Group(id, members, c.isPrivate, 12));
        const auto [status, preview] = Await(Entry(id)->GetSocialGroupPreviewDataContainerAsync(SocialOnly(), c.isInvitation));
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(preview.State, c.state);
        EXPECT_EQ(preview.MembersCount, static_cast<std::int32_t>(c.members));
        EXPECT_EQ(preview.Points, 12);
    }
    const auto many =
        SocialGroupData::CreateSocialGroupPreviewDataContainerMany(SocialOnly(), {Group("x", {}, true), Group("y")});
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[0].GUID, "x");
    EXPECT_EQ(many[0].State, SocialGroupState::NEED_INVITATION) << "the bulk form makes no invitations";
    EXPECT_EQ(many[1].GUID, "y");
}

// ---- validity -----------------------------------------------------------------

TEST_F(SocialGroupDataTest, MyGroupIsValidForTheConfiguredMinutesAnotherByDefault) {
    ServeGroup(Group("mine", {Member("u2"), Member("me")}));
    ServeGroup(Group("other", {Member("u2")}));
    const auto mine = Entry("mine");
    const auto other = Entry("other");
    EXPECT_EQ(ReadsAfterReading(mine), 1u);
    EXPECT_EQ(ReadsAfterReading(other), 1u);
    loop.Clock().Advance(TimeSpan::FromMinutes(4));
    EXPECT_EQ(ReadsAfterReading(mine), 1u);
    loop.Clock().Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(ReadsAfterReading(mine), 2u) << "fetched again after 5 minutes on the device clock";
    loop.Clock().Advance(TimeSpan::FromHours(5));
    EXPECT_EQ(ReadsAfterReading(other), 1u);
}

// ---- match finish -------------------------------------------------------------

TEST_F(SocialGroupDataTest, OnlyMyGroupListensToFinishedMatchesWhileItListsMe) {
    const auto mine = SocialLeagueManager::Groups()->AddOrRefreshData(Group("mine", {Member("me")}));
    SocialLeagueManager::Groups()->AddOrRefreshData(Group("other", {Member("u2")}));
    Settle();
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m1"));
    EXPECT_EQ(GroupsCalled(), 1u) << "my group only";

    auto again = Group("mine", {Member("me"), Member("u3")});
    again->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
    ASSERT_TRUE(mine->TrySetCache(again));
    Settle();
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m2"));
    EXPECT_EQ(GroupsCalled(), 2u) << "registered once";

    auto left = Group("mine", {Member("u3")});
    left->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromSeconds(2);
    ASSERT_TRUE(mine->TrySetCache(left));
    Settle();
    test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m3"));
    EXPECT_EQ(GroupsCalled(), 2u) << "no longer listed: unregistered";
}

TEST_F(SocialGroupDataTest, ABlitzChallengeMatchClearsTheRecordOtherMatchesDoNot) {
    const auto finished = [](MatchType type, std::optional<ChallengeType> challenge) {
        auto match = test_kit::client_data::FinishedMatch("m", type);
        if (challenge) {
            match->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
            match->Challenge->Challenge->Type = *challenge;
        }
        return match;
    };
    const struct {
        const char* name;
        ::client_data::match::finish::MatchFinishEvent match;
        std::size_t clears;
    } cases[] = {
        {"league", finished(MatchType::LEAGUE, std::nullopt), 0},
        {"cup challenge", finished(MatchType::CHALLENGE, ChallengeType::CUP), 0},
        {"challenge without its data", finished(MatchType::CHALLENGE, std::nullopt), 0},
        {"blitz challenge", finished(MatchType::CHALLENGE, ChallengeType::BLITZ), 1},
    };
    ServeGroup(Group("mine", {Member("me")}));
    const auto mine = Entry("mine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Await(mine->GetResponseAsync()).first.IsSuccess());
        const std::size_t before = Clears("SocialGroupData", "mine");
        test_kit::client_data::RaiseMatchFinish(c.match);
        EXPECT_EQ(Clears("SocialGroupData", "mine") - before, c.clears);
    }
    EXPECT_EQ(ReadsAfterReading(mine), 2u) << "the cleared record is fetched again";
}

// ---- member changes -------------------------------------------------------------

TEST_F(SocialGroupDataTest, MemberChangesStoreTheAnswerAndRefreshOnlyMyMembership) {
    const struct {
        const char* name;
        std::string path;
        bool remove;
        std::string userId;
        std::size_t myRefreshes;
    } cases[] = {
        {"an admin for another member", SET_SOCIAL_GROUP_ADMIN_PATH, false, "u2", 0},
        {"an admin for me", SET_SOCIAL_GROUP_ADMIN_PATH, false, "me", 1},
        {"removing another member", REMOVE_USER_FROM_SOCIAL_GROUP_PATH, true, "u2", 0},
        {"removing me", REMOVE_USER_FROM_SOCIAL_GROUP_PATH, true, "me", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "g" + std::to_string(++n);
        ServeGroup(Group(id, {Member("me", 0, true), Member("u2")}));
        const auto group = Entry(id);
        EXPECT_TRUE(Await(group->GetResponseAsync()).first.IsSuccess());
        auto answered = Group(id, {Member("me", 0, true), Member("u2", 0, true)});
        answered->Name = "Answered " + id;
        answered->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        Serve(c.path, std::vector{answered});
        const std::size_t before = Clears("SocialGroupUserData", "me");

        const RequestStatus status = Await(c.remove ? group->RemoveMember(c.userId) : group->SetMemberAdmin(c.userId, true));
        EXPECT_TRUE(status.IsSuccess());
        std::shared_ptr<SocialGroupResponse> held;
        ASSERT_TRUE(group->TryGetCachedResponse(held));
        EXPECT_EQ(held->Name, "Answered " + id);
        EXPECT_EQ(Clears("SocialGroupUserData", "me") - before, c.myRefreshes);
        const std::string body = Bodies(c.path).back();
        EXPECT_NE(body.find(R"("socialgroupid":")" + id + R"(","userid":")" + c.userId + "\""), std::string::npos) << body;
        if (!c.remove) {
            EXPECT_NE(body.find(R"("admin":true)"), std::string::npos) << body;
        }
    }
}

TEST_F(SocialGroupDataTest, AnOlderAnswerOrAFailureChangesNothing) {
    ServeGroup(Group("g1", {Member("me")}));
    const auto group = Entry("g1");
    EXPECT_TRUE(Await(group->GetResponseAsync()).first.IsSuccess());

    auto stale = Group("g1", {Member("me")});
    stale->Name = "Stale";
    stale->Timestamp = network::core::time::ServerTime::UtcNow() - TimeSpan::FromHours(1);
    Serve(SET_SOCIAL_GROUP_ADMIN_PATH, std::vector{stale});
    EXPECT_TRUE(Await(group->SetMemberAdmin("u2", true)).IsSuccess());
    std::shared_ptr<SocialGroupResponse> held;
    ASSERT_TRUE(group->TryGetCachedResponse(held));
    EXPECT_EQ(held->Name, "Group g1") << "an older answer is refused";

    Refuse(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, 403);
    EXPECT_EQ(Await(group->RemoveMember("me")).Code(), RequestStatusCode::HttpForbidden);
    ASSERT_TRUE(group->TryGetCachedResponse(held));
    EXPECT_EQ(held->Name, "Group g1");
    EXPECT_EQ(Clears("SocialGroupUserData", "me"), 0u);
}

TEST_F(SocialGroupDataTest, ARemovalAnsweredAfterALogoutStoresAndRefreshesNothing) {
    ServeGroup(Group("g1", {Member("me")}));
    const auto group = Entry("g1");
    EXPECT_TRUE(Await(group->GetResponseAsync()).first.IsSuccess());
    auto answered = Group("g1");
    answered->Name = "Answered";
    answered->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
    Reply held = player_data::Answer(std::vector{answered});
    held.hold = true;
    service.Route(REMOVE_USER_FROM_SOCIAL_GROUP_PATH, held);
    const auto removing = group->RemoveMember("me");
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));

    network::cache::registry::CacheManager::ClearAllCaches();
    const std::size_t clears = Clears("SocialGroupUserData", "me");
    service.Release();
    EXPECT_TRUE(Await(removing).IsSuccess()) << "the service's status";
    std::shared_ptr<SocialGroupResponse> kept;
    EXPECT_FALSE(group->TryGetCachedResponse(kept)) << "nothing stored after the logout";
    EXPECT_EQ(kept, nullptr) << "the logout's clear forgot the group, and the answer was not stored";
    EXPECT_EQ(Clears("SocialGroupUserData", "me"), clears);
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_USER_PATH + "me"), 0u);
}

}  // namespace
}  // namespace client_data::social::groups::test

// A group's season history against the loopback social-league, team and
// maker-account services: the summaries of several groups fetched one after
// another, the history each group record owns, and the group record built
// from cached team and account entries.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/groups/social_league_history_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::groups::test {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using records::SocialGroupMemberDataContainer;
using records::SocialGroupMemberType;
using team::containers::TeamEmblemDataContainer;
using namespace test_kit::social;
namespace player_data = test_kit::player_data;

// The identifier joins group and season, such as "g1-2" for season 2 of g1, so that several
// seasons of one group stay distinct.
std::shared_ptr<SocialLeagueSummaryResponse> Summary(const std::string& groupId, std::int32_t season,
                                                     std::int32_t placement) {
    auto summary = std::make_shared<SocialLeagueSummaryResponse>();
    summary->Identifier = groupId + "-" + std::to_string(season);
    summary->SocialGroupId = groupId;
    summary->Season = season;
    summary->Placement = placement;
    return summary;
}

// Only the returned flag matters, so the callback ignores the response it is given.
bool Holds(const std::shared_ptr<SocialLeagueHistoryData>& history) {
    return history->TryUseCachedResponse([](const auto&) {});
}

// Sets the user to "me" and reaches each history through its group record, so the tests work on
// the instance that the record owns and not on a separately made one.
class SocialLeagueHistoryTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        callbacks::MyIdentifier::Set("me");
    }

    static std::string SummaryPath(const std::string& id) { return GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + id; }
    // Creates the group record on first use. Later calls with the same id give the same history
    // while the group stays cached.
    static std::shared_ptr<SocialLeagueHistoryData> HistoryOf(const std::string& groupId) {
        return SocialLeagueManager::Groups()->GetOrCreate(groupId)->SocialLeagueHistory();
    }
    // The targets of the requests so far, in the order they were read.
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : service.Requests()) targets.push_back(request.target);
        return targets;
    }
    // Wraps the fixture's documents directly, so no configuration request reaches the service and
    // Targets() shows only the calls under test.
    SocialGroupData::GroupConfigs GroupConfigs() const {
        return SocialGroupData::GroupConfigs(SocialValue(social), ChallengeValue(challenge));
    }

    // The pointers are const but the documents are not: GroupFromEntriesTest changes the challenge
    // document in its SetUp, before a test calls GroupConfigs().
    const std::shared_ptr<::Config::SocialConfigResponse> social = SocialDocument(10, 5);
    const std::shared_ptr<::Config::ChallengeConfigResponse> challenge =
        ChallengeDocument(kStart + SERVER_OFFSET - TimeSpan::FromHours(1), 90, 30);
};

TEST_F(SocialLeagueHistoryTest, SummariesOfSeveralGroupsAreFetchedOneAfterAnother) {
    // Season 2 stands before season 1, so a fetch that sorted the seasons in ascending order would
    // fail the order check below.
    Serve(SummaryPath("g1"), std::vector{Summary("g1", 2, 5), Summary("g1", 1, 3)});
    // An empty list is a valid answer. It must be stored like any other, or the later read of g2
    // would send a third request.
    Serve(SummaryPath("g2"), std::vector<std::shared_ptr<SocialLeagueSummaryResponse>>{});
    const std::vector<std::shared_ptr<SocialLeagueHistoryData>> histories{HistoryOf("g1"), HistoryOf("g2")};

    const auto [status, records] = Await(SocialLeagueHistoryData::GetBulkResponseAsync(histories));
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(Targets(), (std::vector{SummaryPath("g1"), SummaryPath("g2")})) << "one call per group, in order";

    // Both single reads are answered from what the bulk fetch stored, which is why the request
    // count at the end is still two.
    const auto [first, held] = Await(histories[0]->GetResponseAsync());
    ASSERT_TRUE(first.IsSuccess());
    ASSERT_TRUE(held && held->Summaries);
    EXPECT_EQ(held->Identifier, "g1");
    ASSERT_EQ(held->Summaries->size(), 2u);
    EXPECT_EQ((*held->Summaries)[0]->Season, 2) << "the service's order";
    EXPECT_EQ((*held->Summaries)[1]->Placement, 3);
    const auto [second, empty] = Await(histories[1]->GetResponseAsync());
    ASSERT_TRUE(second.IsSuccess());
    ASSERT_TRUE(empty && empty->Summaries);
    EXPECT_EQ(empty->Identifier, "g2");
    EXPECT_TRUE(empty->Summaries->empty());
    EXPECT_EQ(service.RequestCount(), 2u) << "held, no expiry of their own";
}

TEST_F(SocialLeagueHistoryTest, TheFirstFailingGroupEndsTheFetchOfAll) {
    Refuse(SummaryPath("g1"), 403);
    // g2 has an answer ready, so its zero calls below show that the fetch stopped at g1 and not
    // that g2 had nothing to give.
    Serve(SummaryPath("g2"), std::vector{Summary("g2", 1, 1)});
    const std::vector<std::shared_ptr<SocialLeagueHistoryData>> histories{HistoryOf("g1"), HistoryOf("g2")};

    const auto [status, records] = Await(SocialLeagueHistoryData::GetBulkResponseAsync(histories));
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpForbidden) << status.ToString();
    EXPECT_EQ(Calls(SummaryPath("g2")), 0u);
    EXPECT_FALSE(Holds(histories[1]));
}

TEST_F(SocialLeagueHistoryTest, EveryGroupRecordOwnsTheHistoryOfItsId) {
    const auto fromId = SocialLeagueManager::Groups()->GetOrCreate("g1");
    ASSERT_NE(fromId->SocialLeagueHistory(), nullptr);
    EXPECT_EQ(fromId->SocialLeagueHistory()->Key(), "g1");
    EXPECT_EQ(SocialLeagueManager::Groups()->GetOrCreate("g1")->SocialLeagueHistory(), fromId->SocialLeagueHistory());
    // This record is made straight from a response and not looked up by id, so its history has to
    // take the key from the response's identifier.
    const auto fromResponse = network::cache::entry::MakeEntry<SocialGroupData>(Group("g2"));
    ASSERT_NE(fromResponse->SocialLeagueHistory(), nullptr);
    EXPECT_EQ(fromResponse->SocialLeagueHistory()->Key(), "g2");
    // Pending work has to finish before the count, as a request still on its way would otherwise
    // be missed and the zero would prove nothing.
    Settle();
    EXPECT_EQ(Calls(SummaryPath("g1")) + Calls(SummaryPath("g2")), 0u) << "fetched on first use";

    // Made to fetch at once, both records do.
    Serve(GET_SOCIAL_GROUP_PATH + "g3", std::vector{Group("g3")});
    // The record fetches itself as well as its history, so both paths need an answer before the
    // entry is made.
    Serve(SummaryPath("g3"), std::vector{Summary("g3", 1, 2)});
    const auto immediate = network::cache::entry::MakeEntry<SocialGroupData>(std::optional<std::string>("g3"), true);
    // Nothing awaits the history's fetch here, so the loop runs until the response is held.
    EXPECT_TRUE(loop.WaitUntil([&] { return Holds(immediate->SocialLeagueHistory()); }));
    // Gives a possible second request time to arrive, so that the count of one also rules out a
    // repeated fetch.
    Settle();
    EXPECT_EQ(Calls(SummaryPath("g3")), 1u);
}

// Builds group records from cache entries that hold nothing yet. The builder's own reads therefore
// cause the requests, and Targets() shows the order in which it made them.
class GroupFromEntriesTest : public SocialLeagueHistoryTest {
protected:
    void SetUp() override {
        SocialLeagueHistoryTest::SetUp();
        // The members contribute 5 and 9, both above this minimum, so it is not what separates
        // their bonuses.
        challenge->SocialLeagueChallenge->MinimumRewardContribution = 3;
        // A reference into the shared document: clearing it and adding one reward leaves 300 coins
        // for the first position and nothing for the second.
        auto& rewards = *challenge->SocialLeagueChallenge->InGroupRewards->ResourceRewards;
        rewards.clear();
        auto reward = std::make_shared<::Config::ResourceReward>();
        reward->Coins = 300;
        rewards.push_back(reward);
    }
    // Member `id`'s team "Team <id>" and maker account "<first> <last>".
    void ServeMember(const std::string& id, const std::string& first, const std::string& last) {
        Serve(player_data::GetTeamPath({id}), std::vector{player_data::Team(id, "Team " + id)});
        // The account's own id, such as "mk-me", differs from the game account id "me" that it is
        // requested by. The builder matches entries by the latter.
        Serve(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + id, std::vector{MakerAccount("mk-" + id, id, first, last)});
    }
    static std::vector<std::shared_ptr<team::data::TeamData>> Teams(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<team::data::TeamData>> teams;
        for (const auto& id : ids) teams.push_back(team::data::TeamManager::Teams()->GetOrCreate(id));
        return teams;
    }
    static std::vector<std::shared_ptr<account::AccountData>> Accounts(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<account::AccountData>> accounts;
        for (const auto& id : ids) accounts.push_back(account::AccountManager::Accounts()->GetOrCreate(id));
        return accounts;
    }
    // Teams and accounts are listed separately so that a case can leave a member out of just one
    // of them.
    SocialLeagueHistoryData::GroupResult Build(const std::vector<std::string>& teams,
                                               const std::vector<std::string>& accounts) {
        return Await(SocialLeagueHistoryData::GetSocialGroupDataContainerAsync(GroupConfigs(), "me", group,
                                                                               Teams(teams), Accounts(accounts)));
    }

    // "me" comes first with the lower contribution, 5 against 9, so a bonus given by contribution
    // would go to "b" and show up as a wrong row.
    const std::shared_ptr<SocialGroupResponse> group = Group("g1", {Member("me", 5, true), Member("b", 9)}, false, 14);
};

TEST_F(GroupFromEntriesTest, MembersAreNamedFromTheirEntriesInMemberOrder) {
    ServeMember("me", "anna", "berg");
    ServeMember("b", "carl", "dahl");

    // The entries' order in the lists does not matter: each member takes the entry of its id.
    const auto [status, built] = Build({"b", "me"}, {"b", "me"});
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(built.GUID, "g1");
    EXPECT_EQ(built.Points, 14);
    EXPECT_EQ(built.MyMemberType, SocialGroupMemberType::ADMIN);
    // Position 0 takes the single reward of 300, while "b" at position 1 is past the end of the
    // rewards and gets 0. The names are shortened on the way: "anna" and "berg" become "A. Berg".
    EXPECT_EQ(built.Members, (std::vector<SocialGroupMemberDataContainer>{
                                 {"me", true, "A. Berg", "Team me", TeamEmblemDataContainer(), 5, 300,
                                  SocialGroupMemberType::ADMIN},
                                 {"b", false, "C. Dahl", "Team b", TeamEmblemDataContainer(), 9, 0,
                                  SocialGroupMemberType::NORMAL},
                             }))
        << "the bonus by position, as the group record's";
    EXPECT_EQ(Targets(), (std::vector{GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "me", player_data::GetTeamPath({"me"}),
                                      GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "b", player_data::GetTeamPath({"b"})}))
        << "per member its account, then its team";
}

TEST_F(GroupFromEntriesTest, AMissingEntryOrAFailedReadAnswersWithADefaultRecord) {
    struct Case {
        const char* name;
        std::vector<std::string> teams;
        std::vector<std::string> accounts;
        int accountCode;  // of the first member's account; 0: served
        RequestStatusCode status;
    };
    // The first two cases fail in the builder's lookup of "b", after "me" has been read in full.
    // The last two fail in the first read of all, and the status of that read is passed on.
    const std::vector<Case> cases = {
        {"no account entry of the second member", {"me", "b"}, {"me"}, 0, RequestStatusCode::NotFound},
        {"no team entry of the second member", {"me"}, {"me", "b"}, 0, RequestStatusCode::NotFound},
        {"the first account cannot be read", {"me", "b"}, {"me", "b"}, 409, RequestStatusCode::HttpConflict},
        {"the first account is missing", {"me", "b"}, {"me", "b"}, 704, RequestStatusCode::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the entries of "me" filled by an earlier case would answer from the cache,
        // and the refusal set up below would never be met.
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Reset();
        ServeMember("me", "anna", "berg");
        ServeMember("b", "carl", "dahl");
        // Comes after ServeMember, so that the refusal replaces the account answer just set for
        // "me".
        if (c.accountCode != 0) Refuse(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "me", c.accountCode);

        const auto [status, built] = Build(c.teams, c.accounts);
        EXPECT_EQ(status.Code(), c.status) << status.ToString();
        // In the lookup cases the row of "me" was already built. It must be dropped too, since a
        // failure never comes with a partial record.
        EXPECT_EQ(built, records::SocialGroupDataContainer());
        EXPECT_EQ(Calls(GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "b"), 0u) << "nothing read after the failure";
        // Only a refused account leaves the team of "me" unread, because the account is read
        // first. In the lookup cases that team is requested, so the check does not apply.
        if (c.accountCode != 0) {
            EXPECT_EQ(Calls(player_data::GetTeamPath({"me"})), 0u);
        }
    }
}

}  // namespace
}  // namespace client_data::social::groups::test

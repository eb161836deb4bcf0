/*
 * Runs the group board operations against a scripted tracker and a fake service. The fixture gives
 * the tracker a blitz board and a challenge document whose suffix names the group board, and its
 * helpers serve the top list, the group records and the user's membership. The tests cover the
 * rows and the requests they cost, a preview that fails midway, failures before the board is
 * reached, and the placement in several membership cases. Caches and group maps are process-wide,
 * so the fixture empties them after each test.
 */
#include "client_data/challenge/social_league/social_group_leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "network/core/time/server_time.h"
#include "testing/routing/routing_conformance.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::challenge::trackers {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using social::groups::SocialLeagueManager;
namespace kit = test_kit::records;
namespace social_kit = test_kit::social;

class SocialGroupBoardTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        // The tracker's challenge "social" matches the one in Configs(), which the group board
        // setup needs; a test below changes it to "other" to make the setup fail.
        script->tracker = Tracker(Id("tracker"), "social", Type::BLITZ, State::JOINABLE);
        tracker->SetLeaderboardData(Board("social", "blitz"));
        // The user has no entry of their own among the groups.
        service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, test_kit::routing::StatusEnvelope(704));
    }
    // The order matters: the pool is drained first so that no background work touches the caches
    // while they are cleared, and the listeners are removed while the group map still lists the
    // groups. The base teardown comes last.
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        network::cache::registry::CacheManager::ClearAllCaches();
        auto& finishes = match::finish::MatchFinishManager::Instance();
        for (const auto& group : SocialLeagueManager::Groups()->GetAll()) finishes.RemoveListener(group);
        test_kit::player_data::EmptyMap(SocialLeagueManager::Groups());
        test_kit::player_data::EmptyMap(SocialLeagueManager::Users());
        TrackerTest::TearDown();
    }

    // The social document is made with 12, which the rows later show as the member limit. The
    // suffix "-groups" turns the blitz board's id into the id GroupBoard() returns.
    SocialChallengeConfigs Configs() const {
        auto document = std::make_shared<::Config::ChallengeConfig>();
        document->Identifier = "challengeconfig";
        document->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
        document->SocialLeagueChallenge->Identifier = "social";
        document->SocialLeagueChallenge->LeaderboardIdSuffix = "-groups";
        return SocialChallengeConfigs(std::shared_ptr<const ::Config::ChallengeConfig>(document),
                                      social_kit::SocialValue(social_kit::SocialDocument(12)));
    }
    std::string GroupBoard() const { return Id("blitz") + "-groups"; }
    // The group board's top list.
    void ServeGroups(const kit::LeaderboardRows& rows, std::uint32_t total) {
        // The total is passed apart from the rows, so a test can report more groups than it lists.
        service.Route(leaderboards::GET_LEADERBOARD_PATH,
                      test_kit::player_data::Answer(std::vector{kit::TopListOf(
                          GroupBoard(), 0, ::Enum::Services::Leaderboard::LeaderboardType::CHALLENGE, rows, total)}));
    }
    // The route is the path for all the ids together, in the given order; a request for a single
    // group does not match it.
    void ServeGroupRecords(const std::vector<std::string>& ids,
                           const std::vector<std::shared_ptr<social_kit::SocialLeague::SocialGroupResponse>>& groups) {
        service.Route(test_kit::player_data::IdsPath(social_kit::GET_SOCIAL_GROUP_PATH, ids),
                      test_kit::player_data::Answer(groups));
    }
    void ServeMembership(std::optional<std::string> groupId) {
        service.Route(social_kit::GET_SOCIAL_GROUP_USER_PATH + Me(),
                      test_kit::player_data::Answer(std::vector{social_kit::Membership(Me(), std::move(groupId))}));
    }
    static std::vector<std::shared_ptr<social_kit::SocialLeague::SocialGroupMemberResponse>> Members(std::size_t n) {
        std::vector<std::shared_ptr<social_kit::SocialLeague::SocialGroupMemberResponse>> members;
        for (std::size_t i = 0; i < n; ++i) members.push_back(social_kit::Member("m" + std::to_string(i)));
        return members;
    }

    const std::shared_ptr<TrackerScript> script = std::make_shared<TrackerScript>();
    const std::shared_ptr<ScriptedTracker> tracker = Scripted(script);
};

TEST_F(SocialGroupBoardTest, RowsAreTheGroupsReadInOneBulkRequestWithTheirPreviews) {
    // The first group's latest entry is set to the current server time, so the check that no row
    // is online also covers a group that was active just now.
    auto first = kit::RowWithChangelog(Id("g1"), "", 9, {});
    first->ChangelogResponse->LastEntryTime = network::core::time::ServerTime::UtcNow();
    ServeGroups({first, kit::Row(Id("g2"), "", 4)}, 2);
    ServeGroupRecords({Id("g1"), Id("g2")},
                      {social_kit::Group(Id("g1"), Members(3)), social_kit::Group(Id("g2"), Members(1))});

    const auto [status, rows] = GetSocialGroupLeaderboardAsync(tracker, Configs()).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ChallengeEntry().UserGUID(), Id("g1"));
    // The rows are served with 9 and 4 wins, and the first is expected at placement 1.
    EXPECT_EQ(rows[0].ChallengeEntry().Placement(), 1);
    EXPECT_EQ(rows[0].CurrentMembers(), 3);
    EXPECT_EQ(rows[1].ChallengeEntry().UserGUID(), Id("g2"));
    EXPECT_EQ(rows[1].CurrentMembers(), 1);
    for (const auto& row : rows) {
        // 12 is the limit from the social document; the member counts 3 and 1 come from the group
        // records.
        EXPECT_EQ(row.MaxMembers(), 12);
        EXPECT_FALSE(row.ChallengeEntry().IsOnline());
        EXPECT_FALSE(row.ChallengeEntry().IsMyTeam());
    }

    // One top list request is expected, sorted by wins and asking for the suffixed group board,
    // not the blitz board.
    const auto tops = TopRequests();
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_NE(tops[0].target.find("sortfieldid=wins"), std::string::npos) << tops[0].target;
    EXPECT_NE(tops[0].body.find(GroupBoard()), std::string::npos) << tops[0].body;
    // The bulk path is called once and neither single path at all: the previews were answered from
    // the groups already fetched.
    EXPECT_EQ(Calls(test_kit::player_data::IdsPath(social_kit::GET_SOCIAL_GROUP_PATH, {Id("g1"), Id("g2")})), 1u);
    EXPECT_EQ(Calls(social_kit::GET_SOCIAL_GROUP_PATH + Id("g1")), 0u);
    EXPECT_EQ(Calls(social_kit::GET_SOCIAL_GROUP_PATH + Id("g2")), 0u);
}

TEST_F(SocialGroupBoardTest, OneFailingPreviewFailsTheList) {
    ServeGroups({kit::Row(Id("g1"), "", 9), kit::Row(Id("g2"), "", 4)}, 2);
    // Groups expire at once: each preview reads its group again, and the second read is refused.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"SocialGroupData", 0.0}}));
    ServeGroupRecords({Id("g1"), Id("g2")},
                      {social_kit::Group(Id("g1"), Members(3)), social_kit::Group(Id("g2"), Members(1))});
    // The first group's second read succeeds, so one row is complete when the second group is
    // refused. The empty result shows that this row is not handed out.
    service.Route(social_kit::GET_SOCIAL_GROUP_PATH + Id("g1"),
                  test_kit::player_data::Answer(std::vector{social_kit::Group(Id("g1"), Members(3))}));
    service.Route(social_kit::GET_SOCIAL_GROUP_PATH + Id("g2"), test_kit::routing::StatusEnvelope(403));

    const auto [status, rows] = GetSocialGroupLeaderboardAsync(tracker, Configs()).Get();
    // The status is the refused preview's own, not a general failure.
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpForbidden) << status.ToString();
    EXPECT_TRUE(rows.empty());
}

TEST_F(SocialGroupBoardTest, ATrackerOrBoardFailureEndsEitherOperation) {
    // The tracker now belongs to a challenge that the document does not configure as the social
    // league, so reading it works but setting up the group board fails.
    script->tracker = Tracker(Id("tracker"), "other", Type::BLITZ, State::JOINABLE);
    tracker->SetLeaderboardData(Board("other", "blitz"));
    EXPECT_EQ(GetSocialGroupLeaderboardAsync(tracker, Configs()).Get().first.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(GetSocialGroupInfoAsync(tracker, Configs()).Get().first.Code(), RequestStatusCode::HttpBadRequest);

    script->status = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    script->tracker = nullptr;
    // The tracker from the first half is cached; clearing it makes the next read meet the scripted
    // status.
    tracker->ClearCache();
    EXPECT_EQ(GetSocialGroupLeaderboardAsync(tracker, Configs()).Get().first.Code(),
              RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(GetSocialGroupInfoAsync(tracker, Configs()).Get().first.Code(),
              RequestStatusCode::HttpServiceUnavailable);
    // Counted over both halves: neither a failed setup nor a failed tracker read gets as far as
    // asking for a top list.
    EXPECT_EQ(TopRequests().size(), 0u);
}

TEST_F(SocialGroupBoardTest, TheUsersGroupPlacement) {
    struct Case {
        const char* name;
        std::optional<std::string> group;
        int entryCode;  // the entry read of a group off the list; 0: not read
        RequestStatusCode status;
        std::int32_t placement;
    };
    // In "listed" the entry route still answers 704 from SetUp, so placement 2 comes from the
    // group's position in the top list. For "g9", which is not listed, 704 counts as having no row
    // and leaves the status OK, while 403 is passed on as a failure.
    const std::vector<Case> cases = {
        {"in no group", std::nullopt, 0, RequestStatusCode::OK, 0},
        {"listed", "g2", 0, RequestStatusCode::OK, 2},
        {"not in the board", "g9", 704, RequestStatusCode::OK, 0},
        {"entry read refused", "g9", 403, RequestStatusCode::HttpForbidden, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a case could be answered from the top list, entry or membership that an
        // earlier case cached.
        network::cache::registry::CacheManager::ClearAllCaches();
        // Two rows but a total of 7: the expected number of groups is the reported total, not the
        // length of the list.
        ServeGroups({kit::Row(Id("g1"), "", 9), kit::Row(Id("g2"), "", 4)}, 7);
        ServeMembership(c.group ? std::optional(Id(*c.group)) : std::nullopt);
        if (c.entryCode != 0)
            service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, test_kit::routing::StatusEnvelope(c.entryCode));

        const auto [status, info] = GetSocialGroupInfoAsync(tracker, Configs()).Get();
        EXPECT_EQ(status.Code(), c.status) << status.ToString();
        if (c.status == RequestStatusCode::OK) {
            EXPECT_EQ(info, social_league::SocialChallengeInfoDataContainer(c.placement, 7));
        } else {
            // A failure gives the default record, so even the number of groups is 0.
            EXPECT_EQ(info, social_league::SocialChallengeInfoDataContainer());
        }
    }
}

}  // namespace
}  // namespace client_data::challenge::trackers

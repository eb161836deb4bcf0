// A group's social-league placements end to end against the loopback
// social-league, challenge match-maker and leaderboard services: past
// seasons numbered for display, the running season's live placement from
// the group's own row on the social challenge's group board, and the
// failures that end the list.

#include "client_data/social/league_history/social_league_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "testing/routing/routing_conformance.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::groups {
namespace {

using challenge::trackers::ChallengeDataBase;
using challenge::trackers::ChallengeManager;
using challenge::trackers::OwnedChallengeData;
using challenge::trackers::ScriptedTracker;
using challenge::trackers::TrackerScript;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using records::SocialLeaguePlacementDataContainer;
namespace kit = test_kit::records;
namespace social_kit = test_kit::social;
namespace player_data = test_kit::player_data;
using Placements = std::vector<SocialLeaguePlacementDataContainer>;

inline const std::string BY_USER_PATH = "/api/challengematchmaker/getchallengetrackersbyuser/";

// Serves one scripted tracker as the user's only social challenge. A test routes the summaries,
// calls ServeBoard for the tracker and its rows, and picks the running season through Configs.
class SocialLeagueHistoryTest : public challenge::trackers::TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        ::Config::ChallengeConfig::Clear();
        // The names "social" and "blitz" tie the pieces together: InSeason's document names the
        // first, and the board id served by ServeBoard is built from the second.
        script->tracker = Tracker(Id("tracker"), "social", Type::BLITZ, State::JOINABLE);
        tracker->SetLeaderboardData(Board("social", "blitz"));
        // The user's list places the scripted tracker in the challenge map.
        ChallengeManager::SetDataCreator([this](const std::optional<std::string>& id) -> std::shared_ptr<ChallengeDataBase> {
            // Only the scripted tracker's key yields the shared object, so the tests can reach the
            // same board that the code under test reads. Another id gets a tracker with a blank
            // script.
            if (id == tracker->Key()) return tracker;
            return network::cache::entry::MakeEntry<ScriptedTracker>(id, std::make_shared<TrackerScript>());
        });
        // The user's list has to be set for the current challenge to be found. One test takes it
        // away again to show the failure.
        ChallengeManager::SetMyChallenges(network::cache::entry::MakeEntry<OwnedChallengeData>(Me()));
    }
    void TearDown() override {
        ChallengeManager::SetMyChallenges(nullptr);
        // Background work is drained before the caches and maps are emptied, so that a late task
        // does not fill them again.
        test_kit::cache::DrainDefaultPool();
        CacheManager::ClearAllCaches();
        // The keys are gathered first and removed in one call, so the map is not changed while its
        // entries are being walked.
        std::vector<std::string> keys;
        for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
        ChallengeManager::Challenges()->TryRemove(keys);
        // The creator captures this fixture, so it must not outlive it in the manager.
        ChallengeManager::SetDataCreator(nullptr);
        auto& finishes = match::finish::MatchFinishManager::Instance();
        // The groups are taken off the finish manager while the map still lists them; once the map
        // is emptied there is nothing left to walk.
        for (const auto& group : SocialLeagueManager::Groups()->GetAll()) finishes.RemoveListener(group);
        player_data::EmptyMap(SocialLeagueManager::Groups());
        player_data::EmptyMap(SocialLeagueManager::Users());
        ::Config::ChallengeConfig::Clear();
        TrackerTest::TearDown();
    }

    // The social league served by blitz "social", display modifier 3, in
    // season `season` (0-based) of the server clock; the user's list reads it too.
    std::shared_ptr<const ::Config::ChallengeConfig> InSeason(std::int32_t season) {
        // The 60 and 40 given to the document add up to the 100 minutes of one season, and the
        // extra 10 put the clock inside it. For season 3 the start lies 310 minutes back: three
        // whole seasons have passed and the fourth, number 3 counted from 0, has run for 10
        // minutes.
        const auto start = network::core::time::ServerTime::UtcNow() - TimeSpan::FromMinutes(100.0 * season + 10);
        auto document = social_kit::ChallengeDocument(start, 60, 40, "social");
        // The suffix has to match the one in ServeBoard's board id, or the rows served there would
        // belong to another board.
        document->SocialLeagueChallenge->LeaderboardIdSuffix = "-groups";
        document->SocialLeagueChallenge->IterationDisplayModifier = 3;
        ::Config::ChallengeConfig::Clear();
        // The value held before is cleared first, because the cases of one test ask for different
        // seasons.
        config.Answer<::Config::ChallengeConfig>(document);
        return social_kit::ChallengeValue(document);
    }
    SocialLeagueHistoryConfigs Configs(std::int32_t season) {
        return SocialLeagueHistoryConfigs(social_kit::SocialValue(social_kit::SocialDocument(12)), InSeason(season),
                                          nullptr);
    }
    std::shared_ptr<SocialLeagueSummaryResponse> Summary(std::int32_t season, std::int32_t placement) const {
        auto summary = std::make_shared<SocialLeagueSummaryResponse>();
        // The season is part of the identifier, so the summaries of one case stay distinct
        // records.
        summary->Identifier = Id("s") + std::to_string(season);
        summary->SocialGroupId = Id("g1");
        summary->Season = season;
        summary->Placement = placement;
        return summary;
    }
    // The user's list holds the social tracker; the group board lists these groups in order.
    void ServeBoard(const std::vector<std::string>& groups) {
        // Stamped at each call, since a test may serve the same tracker object a second time.
        script->tracker->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(BY_USER_PATH + Me(), player_data::Answer(std::vector{script->tracker}));
        kit::LeaderboardRows rows;
        std::vector<std::shared_ptr<social_kit::SocialLeague::SocialGroupResponse>> records;
        for (const auto& id : groups) {
            // The rows differ only in their id, so the placements that the tests expect come from
            // the order of the list: the first id is placed 1, the second 2.
            rows.push_back(kit::Row(id, "", 1));
            records.push_back(social_kit::Group(id, {social_kit::Member("m")}));
        }
        service.Route(challenge::leaderboards::GET_LEADERBOARD_PATH,
                      player_data::Answer(std::vector{kit::TopListOf(
                          Id("blitz") + "-groups", 0, ::Enum::Services::Leaderboard::LeaderboardType::CHALLENGE, rows,
                          static_cast<std::uint32_t>(rows.size()))}));
        service.Route(player_data::IdsPath(social_kit::GET_SOCIAL_GROUP_PATH, groups), player_data::Answer(records));
        // Groups held already are not read again: the others come alone.
        for (std::size_t i = 0; i < groups.size(); ++i) {
            service.Route(player_data::IdsPath(social_kit::GET_SOCIAL_GROUP_PATH, {groups[i]}),
                          player_data::Answer(std::vector{records[i]}));
        }
        // The lookup of a single entry finds nothing, so a placement can come only from the top
        // list.
        service.Route(challenge::leaderboards::GET_LEADERBOARD_ENTRY_PATH, test_kit::routing::StatusEnvelope(704));
    }
    std::string SummaryPath() const { return social_kit::GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + Id("g1"); }
    // The history hangs on the group's record in the map. Two calls without a clear between them
    // share what was fetched, and the test of repeated calls relies on this.
    std::shared_ptr<SocialLeagueHistoryData> History() const {
        return SocialLeagueManager::Groups()->GetOrCreate(Id("g1"))->SocialLeagueHistory();
    }

    // Declared before the tracker because members are initialised in order of declaration and the
    // tracker is built from the script.
    const std::shared_ptr<TrackerScript> script = std::make_shared<TrackerScript>();
    const std::shared_ptr<ScriptedTracker> tracker = Scripted(script);
};

TEST_F(SocialLeagueHistoryTest, PastSeasonsThenTheLiveOneFromTheGroupsOwnRow) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> summaries;  // (season, placement)
        std::int32_t season;
        std::size_t rowsBefore;  // other groups above ours on the board
        bool listed;             // our group has a row
        Placements expected;
        bool boardRead;
    };
    // Expected entries are placement, displayed season, running. Season 1 with modifier 3 shows as
    // 4. In the second case five other groups and the user's id come before ours, so our row is
    // the seventh, and running season 3 shows as 6: {7, 6, true}. In the third case only the
    // user's id is ahead, which gives place 2. The first case already has a summary of running
    // season 2, so the board is not asked.
    const std::vector<Case> cases = {
        {"the running season is summarised", {{1, 4}, {2, 6}}, 2, 1, true, {{4, 4, false}, {6, 5, true}}, false},
        {"past seasons and the live row", {{1, 4}, {2, 6}}, 3, 5, true,
         {{4, 4, false}, {6, 5, false}, {7, 6, true}}, true},
        {"the summaries' order is kept", {{2, 6}, {1, 4}}, 3, 0, true, {{6, 5, false}, {4, 4, false}, {2, 6, true}}, true},
        {"no summaries and no row", {}, 3, 2, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty cache, or the summaries fetched for the case before would
        // answer again. The service is reset as well, so that its request counts start from zero.
        CacheManager::ClearAllCaches();
        service.Reset();
        std::vector<std::shared_ptr<SocialLeagueSummaryResponse>> summaries;
        for (const auto& [season, placement] : c.summaries) summaries.push_back(Summary(season, placement));
        service.Route(SummaryPath(), player_data::Answer(summaries));
        std::vector<std::string> groups;
        for (std::size_t i = 0; i < c.rowsBefore; ++i) groups.push_back(Id("o") + std::to_string(i));
        // The user's id on the board is no group's: only the history's own id picks the row.
        groups.push_back(Me());
        if (c.listed) groups.push_back(Id("g1"));
        ServeBoard(groups);

        const auto [status, placements] = GetSocialLeagueHistoryDataContainersAsync(History(), Configs(c.season)).Get();
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        ASSERT_NE(placements, nullptr);
        EXPECT_EQ(*placements, c.expected);
        // Both counts guard the early return: with the running season summarised, neither the
        // board nor the user's challenge list may be requested.
        EXPECT_EQ(TopRequests().size(), c.boardRead ? 1u : 0u);
        EXPECT_EQ(Calls(BY_USER_PATH + Me()), c.boardRead ? 1u : 0u);
    }
}

TEST_F(SocialLeagueHistoryTest, TheLivePlacementIsReadAgainAtEveryCall) {
    service.Route(SummaryPath(), player_data::Answer(std::vector{Summary(1, 4)}));
    ServeBoard({Id("g1")});
    const auto configs = Configs(2);
    const auto [status, placements] = GetSocialLeagueHistoryDataContainersAsync(History(), configs).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // Past season 1 shows as 4 and running season 2 as 5. Our group is alone on the board, so its
    // live placement is 1.
    EXPECT_EQ(*placements, (Placements{{4, 4, false}, {1, 5, true}}));

    // The board moves on; the history stays as fetched.
    ServeBoard({Id("o0"), Id("g1")});
    // Only the board's cache is cleared, so the second call meets the new rows, where our group
    // has moved to place 2. The history's cache is left alone, which is why its path is still
    // counted once at the end.
    tracker->SocialGroupLeaderboardData()->ClearCache();
    const auto [again, moved] = GetSocialLeagueHistoryDataContainersAsync(History(), configs).Get();
    ASSERT_TRUE(again.IsSuccess()) << again.ToString();
    EXPECT_EQ(*moved, (Placements{{4, 4, false}, {2, 5, true}}));
    EXPECT_EQ(Calls(SummaryPath()), 1u);
}

// The cases follow the order of the reads. In each of them the reads before the failing one
// succeed, so the status that comes out can only be that read's own.
TEST_F(SocialLeagueHistoryTest, AFailedReadEndsTheListWithItsStatus) {
    struct Case {
        const char* name;
        int summaryCode;  // 0: no summaries
        int listCode;     // of the user's list; 0: served
        int boardCode;    // of the group board's top list; 0: served
        RequestStatusCode status;
    };
    // Each code is expected back as the matching status: 403 as HttpForbidden, 503 as
    // HttpServiceUnavailable and 409 as HttpConflict.
    const std::vector<Case> cases = {
        {"the history", 403, 0, 0, RequestStatusCode::HttpForbidden},
        {"the current challenge", 0, 503, 0, RequestStatusCode::HttpServiceUnavailable},
        {"the group board", 0, 0, 409, RequestStatusCode::HttpConflict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CacheManager::ClearAllCaches();
        service.Reset();
        ServeBoard({Id("g1")});
        if (c.summaryCode != 0) {
            service.Route(SummaryPath(), test_kit::routing::StatusEnvelope(c.summaryCode));
        } else {
            // An empty list is a successful history without the running season, which sends the
            // code on to the challenge and its board.
            service.Route(SummaryPath(), player_data::Answer(std::vector<std::shared_ptr<SocialLeagueSummaryResponse>>{}));
        }
        // The failing routes are set after ServeBoard, so that they take the place of the good
        // answers it registered.
        if (c.listCode != 0) service.Route(BY_USER_PATH + Me(), test_kit::routing::StatusEnvelope(c.listCode));
        if (c.boardCode != 0)
            service.Route(challenge::leaderboards::GET_LEADERBOARD_PATH, test_kit::routing::StatusEnvelope(c.boardCode));

        const auto [status, placements] = GetSocialLeagueHistoryDataContainersAsync(History(), Configs(3)).Get();
        EXPECT_EQ(status.Code(), c.status) << status.ToString();
        EXPECT_EQ(placements, nullptr);
        // A failed history must stop the work before the challenge list is requested.
        if (c.summaryCode != 0) {
            EXPECT_EQ(Calls(BY_USER_PATH + Me()), 0u);
        }
    }
}

// The summary of season 1 is served and read, yet it does not reach the caller: without a current
// challenge the answer is Fail and a null list, not a partial one.
TEST_F(SocialLeagueHistoryTest, WithoutTheUsersListTheLivePlacementFails) {
    ChallengeManager::SetMyChallenges(nullptr);
    service.Route(SummaryPath(), player_data::Answer(std::vector{Summary(1, 4)}));
    const auto [status, placements] = GetSocialLeagueHistoryDataContainersAsync(History(), Configs(3)).Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(placements, nullptr);
}

}  // namespace
}  // namespace client_data::social::groups

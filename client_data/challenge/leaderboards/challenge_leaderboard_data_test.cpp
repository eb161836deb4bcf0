/*
 * Checks when a challenge's leaderboard is live, how long its cached top list lasts, which
 * finished matches touch it, and what rows and rewards it hands to a screen. Most tests serve a
 * canned list, read the board, move the fixture's clock and compare the number of top-list
 * requests: a count that stays the same means the read came from the cache. Requests add up over a
 * test and across its boards, so expected numbers are running totals. A board that is to stay live
 * needs an expiration time ahead of the server clock before its list is stored, because storing
 * one after the end closes it.
 */
#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/match_finish.h"

namespace client_data::challenge::leaderboards {
namespace {

using network::cache::entry::MakeEntry;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using State = ChallengeLeaderboardData::TrackerState;
using MatchType = ::Enum::Services::Match::MatchType;
namespace kit = test_kit::records;

class ChallengeLeaderboardTest : public LeaderboardTest {
protected:
    // The state goes through the constructor, not through UpdateState. No expiration getter is
    // set, so ExpirationTime is MinValue until the test sets one.
    std::shared_ptr<ChallengeLeaderboardData> Board(State state) {
        auto board =
            MakeEntry<ChallengeLeaderboardData>(Id("challenge"), Id("top"), state, std::nullopt);
        Track(board);
        return board;
    }
    // Starts live or over directly, for tests that don't care which tracker state led there.
    std::shared_ptr<ChallengeLeaderboardData> Board(bool active) {
        auto board =
            MakeEntry<ChallengeLeaderboardData>(Id("challenge"), Id("top"), active, std::nullopt);
        Track(board);
        return board;
    }
    // Reads the board, then returns the number of top-list requests sent so far in this test, by
    // whichever board. A failed read is reported but still returns a count.
    std::size_t Fetches(ChallengeLeaderboardData& board) {
        EXPECT_TRUE(board.GetResponseAsync().Get().first.IsSuccess());
        return TopRequests().size();
    }
    // Hands the board to the fixture for its clean-up. Both Board overloads call it; a test that
    // uses MakeEntry itself has to call it too.
    void Track(const std::shared_ptr<ChallengeLeaderboardData>& board) {
        TakeEntriesOffAfterwards(board);
    }
};

// Only the change from inactive to active clears the list. PLANNED costs one fetch, and repeating
// it costs none; JOINABLE forces the second fetch, repeated openings add nothing, and CLEANUP
// leaves the second list in place.
TEST_F(ChallengeLeaderboardTest, OpeningClearsTheTopListOnceClosingKeepsIt) {
    ServeTop(kit::Rows(T(), 3), 3);
    const auto board = Board(State::PLANNED);
    EXPECT_FALSE(board->Active());
    EXPECT_EQ(board->ChallengeId(), Id("challenge"));
    EXPECT_EQ(board->Key(), LeaderboardKey::Challenge(Id("top")));
    EXPECT_EQ(Fetches(*board), 1u);
    board->UpdateState(State::PLANNED);
    EXPECT_EQ(Fetches(*board), 1u);
    // Set before opening: with the MinValue default, the list stored by the next read would
    // already be past the end and close the board, and the later UpdateActive(true) would then
    // count as a new opening and clear it.
    board->SetExpirationTime(ServerTime::UtcNow() + TimeSpan::FromHours(1));
    board->UpdateState(State::JOINABLE);
    EXPECT_TRUE(board->Active());
    EXPECT_EQ(Fetches(*board), 2u);
    board->UpdateActive(true);
    board->UpdateState(State::JOINABLE);
    EXPECT_EQ(Fetches(*board), 2u);
    board->UpdateState(State::CLEANUP);
    EXPECT_FALSE(board->Active());
    EXPECT_EQ(Fetches(*board), 2u);

    // Construction alone decides the starting flag, with no update call.
    EXPECT_TRUE(Board(true)->Active());
    EXPECT_TRUE(Board(State::JOINABLE)->Active());
    EXPECT_FALSE(Board(State::FINISHED)->Active());
}

// With an end 30 minutes away, the read at 29 minutes is answered from the cache and the one at 31
// fetches again.
TEST_F(ChallengeLeaderboardTest, ALiveListLastsUntilTheExpirationOnTheServerClock) {
    ServeTop(kit::Rows(T(), 3), 3);
    const auto board = Board(true);
    board->SetExpirationTime(ServerTime::UtcNow() + TimeSpan::FromMinutes(30));
    EXPECT_EQ(Fetches(*board), 1u);
    clock.Advance(TimeSpan::FromMinutes(29));
    EXPECT_EQ(Fetches(*board), 1u);
    clock.Advance(TimeSpan::FromMinutes(2));
    // Past the end: the next stored list is the final one.
    EXPECT_EQ(Fetches(*board), 2u);
    // Storing that second list after the end turned the board inactive, which is why 400 more days
    // bring no third fetch.
    EXPECT_FALSE(board->Active());
    clock.Advance(TimeSpan::FromDays(400));
    EXPECT_EQ(Fetches(*board), 2u);
}

TEST_F(ChallengeLeaderboardTest, TheConfiguredExpirationAlsoEndsALiveList) {
    // The entry is keyed by the class name, and its value counts in minutes, as the reads at 9 and
    // 11 minutes show.
    expirations.SetDefault(
        test_kit::cache::FakeDataExpirationSource::Success({{"ChallengeLeaderboardData", 10.0}}));
    ServeTop(kit::Rows(T(), 3), 3);
    const auto live = Board(true);
    // The tracker's end lies well beyond the 11 minutes this board is read for, so only the
    // configured limit can cause the second fetch.
    live->SetExpirationTime(ServerTime::UtcNow() + TimeSpan::FromHours(1));
    // Each read waits for the stored list's validity, computed in the
    // background: the clock must not move before it is.
    const auto fetchesAfter = [&](ChallengeLeaderboardData& board, TimeSpan advance) {
        clock.Advance(advance);
        // The count is taken before the wait, so nothing the wait does can alter the returned
        // number.
        const std::size_t fetches = Fetches(board);
        EXPECT_TRUE(board.HasResponseAsync().Get().IsSuccess());
        return fetches;
    };
    EXPECT_EQ(fetchesAfter(*live, TimeSpan::Zero()), 1u);
    EXPECT_EQ(fetchesAfter(*live, TimeSpan::FromMinutes(9)), 1u);
    EXPECT_EQ(fetchesAfter(*live, TimeSpan::FromMinutes(2)), 2u) << "ten minutes, not the hour";
    // Running out by configuration refreshes the list but does not end the challenge; only the
    // tracker's expiration closes the board.
    EXPECT_TRUE(live->Active());

    // Once over, the configured expiration no longer applies.
    const auto over = Board(false);
    // The third request is this new board's first read: it has the same ids as the live one but
    // does not share its stored list.
    EXPECT_EQ(fetchesAfter(*over, TimeSpan::Zero()), 3u);
    EXPECT_EQ(fetchesAfter(*over, TimeSpan::FromMinutes(30)), 3u);
}

// No expiration time is set here: an inactive board keeps its list without one.
TEST_F(ChallengeLeaderboardTest, AnInactiveListIsKeptForGood) {
    ServeTop(kit::Rows(T(), 3), 3);
    const auto board = Board(false);
    EXPECT_EQ(Fetches(*board), 1u);
    clock.Advance(TimeSpan::FromDays(400));
    EXPECT_EQ(Fetches(*board), 1u);
}

TEST_F(ChallengeLeaderboardTest, AListStoredAfterTheEndClosesTheBoard) {
    ServeTop(kit::Rows(T(), 3), 3);
    const auto board = Board(true);
    // Ahead of the device clock, behind the server clock: the server clock decides.
    board->SetExpirationTime(platform::time::DateTime::UtcNow() + TimeSpan::FromHours(1));
    // One fetch both answers the reader and closes the board, since the list is stored after the
    // end. The closed board then keeps it, so 30 days later the total is still 1.
    EXPECT_EQ(Fetches(*board), 1u);
    EXPECT_FALSE(board->Active());
    clock.Advance(TimeSpan::FromDays(30));
    EXPECT_EQ(Fetches(*board), 1u);
}

TEST_F(ChallengeLeaderboardTest, WhichMatchesAffectTheBoard) {
    const auto board = Board(true);
    // Builds a finished match with up to two nested parts. Without data the outer challenge record
    // stays null; with data but no id the outer record exists and its inner challenge is null. The
    // board must reject both without following a null pointer.
    const auto match = [&](MatchType type, std::optional<std::string> challenge, bool withData) {
        auto record = test_kit::client_data::FinishedMatch(Id("m"), type);
        if (withData) {
            record->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
            if (challenge) {
                record->Challenge->Challenge =
                    std::make_shared<::Message::Services::Match::Challenge>();
                record->Challenge->Challenge->Identifier = std::move(challenge);
            }
        }
        return record;
    };
    // The "inactive" and "accepted" rows carry the same match, so only the board's flag can
    // explain their different results.
    struct Case {
        const char* name;
        match::finish::MatchFinishEvent match;
        bool active;
        bool affected;
    };
    const std::vector<Case> cases = {
        {"league match", match(MatchType::LEAGUE, Id("challenge"), true), true, false},
        {"other challenge", match(MatchType::CHALLENGE, Id("other"), true), true, false},
        {"no challenge data", match(MatchType::CHALLENGE, std::nullopt, false), true, false},
        {"no challenge", match(MatchType::CHALLENGE, std::nullopt, true), true, false},
        {"inactive", match(MatchType::CHALLENGE, Id("challenge"), true), false, false},
        {"accepted", match(MatchType::CHALLENGE, Id("challenge"), true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board, so each sets the flag itself; otherwise "accepted" would
        // inherit the inactive state of the row before it.
        board->UpdateActive(c.active);
        EXPECT_EQ(board->IsAffectedByMatch(c.match), c.affected);
    }
}

// Adds builders for the reward section, the configs and rows with a known last change, which
// together decide a row's reward and online flag.
class ChallengeRowsTest : public ChallengeLeaderboardTest {
protected:
    // The amounts are listed by placement, starting at 1: {300, 200, 100} gives 300 coins to
    // placement 1 and 100 to placement 3.
    static std::shared_ptr<const ::Config::ChallengeRewards> Rewards(
        const std::vector<std::int32_t>& coins) {
        auto rewards = std::make_shared<::Config::ChallengeRewards>();
        rewards->ResourceRewards =
            std::make_shared<std::vector<std::shared_ptr<::Config::ResourceReward>>>();
        for (std::int32_t amount : coins) {
            auto reward = std::make_shared<::Config::ResourceReward>();
            reward->Coins = amount;
            rewards->ResourceRewards->push_back(reward);
        }
        return rewards;
    }
    // The challenge config stays empty, since rewards come from the getter a test sets; the window
    // decides how recent a change must be for a row to be online.
    static ChallengeLeaderboardData::Configs Configs(std::uint32_t windowMinutes) {
        auto leaderboard = std::make_shared<::Config::LeaderboardConfig>();
        leaderboard->Changelog = std::make_shared<::Config::ChangelogValues>();
        leaderboard->Changelog->ActivityIndicatorDurationMinutes = windowMinutes;
        return ChallengeLeaderboardData::Configs(
            std::make_shared<const ::Config::ChallengeConfig>(),
            std::shared_ptr<const ::Config::LeaderboardConfig>(leaderboard));
    }
    // A row last changed `minutesAgo` before now on the server clock.
    kit::LeaderboardRow ChangedRow(const std::string& id, std::int32_t points, double minutesAgo) {
        auto row = kit::RowWithChangelog(id, "Team " + id, points, {});
        // Converted to seconds so that half minutes count: 10.5 becomes 630 seconds, just outside
        // a ten-minute window.
        row->ChangelogResponse->LastEntryTime =
            ServerTime::UtcNow() - TimeSpan::FromSeconds(minutesAgo * 60);
        return row;
    }
};

TEST_F(ChallengeRowsTest, RowsCarryTheirRewardOnlineFlagAndTheUsersMark) {
    ServeLeaderboardConfig();
    // The user is already listed fourth, so asking to include the user replaces no row.
    ServeTop({ChangedRow(T(1), 90, 10), ChangedRow(T(2), 80, 10.5), kit::Row(T(3), "C", 70),
              ChangedRow(Me(), 60, 0)},
             4);
    const auto board = Board(true);
    board->SetExpirationTime(ServerTime::UtcNow() + TimeSpan::FromHours(1));
    int asked = 0;
    board->SetChallengeRewards(
        [&asked, this](const ChallengeLeaderboardData::ChallengeRecord& config,
                       const std::optional<std::string>& challengeId) {
            ++asked;
            EXPECT_NE(config.Value1(), nullptr);
            EXPECT_EQ(challengeId, Id("challenge"));
            return Rewards({300, 200, 100});
        });
    const auto [status, rows] = board->GetLeaderboard(Configs(10), true).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The reward section is asked for once per list, not once per row.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(rows.size(), 4u);
    using rewards::ChallengeRewardType;
    // Three rewards for four rows: the fourth placement has none configured and gets the empty
    // reward.
    const std::vector<rewards::ChallengeRewardData> expectedRewards = {
        {ChallengeRewardType::COINS, 300, {}},
        {ChallengeRewardType::COINS, 200, {}},
        {ChallengeRewardType::COINS, 100, {}},
        {},
    };
    // The window includes its edge: a change exactly 10 minutes old is online, one of 10.5 minutes
    // is not. The third row has no change time and is offline; the user's row changed just now.
    const std::vector<bool> online = {true, false, false, true};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Placement(), static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(rows[i].PlacementReward(), expectedRewards[i]);
        EXPECT_EQ(rows[i].IsOnline(), online[i]);
        EXPECT_EQ(rows[i].IsMyTeam(), i == 3);
    }

    // No reward section: every row gets the empty reward.
    board->SetChallengeRewards([](const auto&, const auto&) { return nullptr; });
    const auto [plainStatus, plain] = board->GetLeaderboard(Configs(10), false).Get();
    ASSERT_TRUE(plainStatus.IsSuccess());
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].PlacementReward(), rewards::ChallengeRewardData{});
}

TEST_F(ChallengeRowsTest, RewardsBelowAndBeyondTheConfiguredPlacementsAreEmpty) {
    const auto rewards = Rewards({300, 200, 100});
    // With three rewards the valid placements are 1 to 3, so these values lie on both sides of the
    // range, 4 being the first beyond it.
    for (const std::int32_t placement : {0, -1, 4, 50}) {
        SCOPED_TRACE(placement);
        EXPECT_EQ(ChallengeLeaderboardData::RewardOf(rewards, placement).Get(),
                  rewards::ChallengeRewardData{});
    }
    // The last valid placement still finds its reward, which would catch an index shifted by one.
    EXPECT_EQ(ChallengeLeaderboardData::RewardOf(rewards, 3).Get().Value, 100);
}

TEST_F(ChallengeRowsTest, TheUsersEntryIsAskedWithoutCountValidation) {
    ServeLeaderboardConfig();
    ServeTop(kit::Rows(T(), 3), 3);
    // The user is missing from the served top list, so the board has to fetch this entry
    // separately.
    service.Route(GET_LEADERBOARD_ENTRY_PATH,
                  test_kit::player_data::Answer(kit::LeaderboardRows{kit::Row(Me(), "Me", 1)}));
    const auto board = Board(false);
    const auto [status, rows] = board->GetLeaderboard(Configs(10), true).Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The user's row takes the place of the third one, so the list keeps its length.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[2].IsMyTeam());
    EXPECT_FALSE(rows[2].IsOnline());  // no changelog
    const auto calls = EntryRequests();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].target.find("skipentrycountvalidation=true"), std::string::npos)
        << calls[0].target;
}

TEST_F(ChallengeLeaderboardTest, TopEntriesAreTheCachedRowsOrAnEmptyArray) {
    ServeTop(kit::Rows(T(), 2), 2);
    const auto board = Board(false);
    const auto [status, entries] = board->GetTopEntries().Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Identifier, T(1));

    service.Route(GET_LEADERBOARD_PATH, Reply{.status = 503});
    // A different leaderboard id and a fresh entry: the first board already holds a list and would
    // answer from it without meeting the 503.
    const auto failing =
        MakeEntry<ChallengeLeaderboardData>(Id("challenge"), Id("failing"), false, std::nullopt);
    Track(failing);
    const auto [failure, none] = failing->GetTopEntries().Get();
    EXPECT_TRUE(failure.IsFail());
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace client_data::challenge::leaderboards

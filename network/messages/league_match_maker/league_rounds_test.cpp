// The round-robin pairing of league rounds: the worked table, the small and
// odd groups, every even group size pairing each two users once, positions
// outside the users; rounds from deterministic rounds and from leaderboard
// rows, and their failures.

#include "network/messages/league_match_maker/league_rounds.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/date_time.h"

namespace Message::Services::LeagueMatchMaker {
namespace {

using ::Message::Services::Leaderboard::LeaderboardEntryResponse;
using Pair = std::pair<int, int>;

// User i is named "u" plus i, so a test can turn a side's identifier back into its position in the
// array.
LeagueGroupMatchup::Users UsersOf(int n) {
    auto users = std::make_shared<std::vector<std::shared_ptr<LeagueUser>>>();
    for (int i = 0; i < n; ++i) {
        auto user = std::make_shared<LeagueUser>();
        user->Identifier = "u" + std::to_string(i);
        users->push_back(user);
    }
    return users;
}

// The matchup's home and away as user indices.
Pair Paired(int n, int round, int matchup) {
    // The base matchup is left at its defaults because only the sides are read here; substr(1)
    // drops the "u" before the number is parsed.
    const LeagueGroupMatchup made(std::make_shared<LeagueGroupBaseMatchup>(), UsersOf(n), round, matchup);
    return {std::stoi(made.Home->substr(1)), std::stoi(made.Away->substr(1))};
}

TEST(RoundRobinTest, TheWorkedTableOfSixUsers) {
    // Rows are rounds and columns matchups, each pair home first. Round 2, matchup 2 starts from
    // positions 2 and 3; turned two places they become 5 (0 wrapped by 5) and 1, and the even
    // matchup index keeps 5 at home.
    const std::vector<std::vector<Pair>> table = {
        {{0, 5}, {4, 1}, {2, 3}}, {{4, 0}, {3, 5}, {1, 2}}, {{0, 3}, {2, 4}, {5, 1}},
        {{2, 0}, {1, 3}, {4, 5}}, {{0, 1}, {5, 2}, {3, 4}},
    };
    for (int round = 0; round < 5; ++round) {
        for (int matchup = 0; matchup < 3; ++matchup) {
            EXPECT_EQ(Paired(6, round, matchup), table[round][matchup]) << "round " << round << ", matchup " << matchup;
        }
    }
}

TEST(RoundRobinTest, SmallAndOddGroups) {
    struct Case {
        const char* name;
        int users;
        int round;
        std::vector<Pair> pairs;
    };
    // With five users maxIndex is 4, so matchup 2 of round 0 mirrors position 2 onto itself, which
    // is the bye. With one user maxIndex is 0 and both positions are the locked one.
    const std::vector<Case> cases = {
        {"four users, round 0", 4, 0, {{0, 3}, {2, 1}}},
        {"four users, round 1", 4, 1, {{2, 0}, {1, 3}}},
        {"four users, round 2", 4, 2, {{0, 1}, {3, 2}}},
        {"round m repeats round 0's pairs", 6, 5, {{5, 0}, {4, 1}, {2, 3}}},
        {"one user plays itself", 1, 0, {{0, 0}}},
        {"five users, round 0: matchup 2 is the bye", 5, 0, {{0, 4}, {3, 1}, {2, 2}}},
        {"five users, round 3", 5, 3, {{1, 0}, {4, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        for (int matchup = 0; matchup < static_cast<int>(c.pairs.size()); ++matchup) {
            EXPECT_EQ(Paired(c.users, c.round, matchup), c.pairs[matchup]) << c.name << ", matchup " << matchup;
        }
    }
}

TEST(RoundRobinTest, EveryEvenGroupPairsEachTwoUsersOnce) {
    for (int n = 2; n <= 20; n += 2) {
        std::set<Pair> met;
        // A group of n users needs n - 1 rounds of n / 2 matchups; for 6 users that is 5 times 3,
        // the 15 possible pairs.
        for (int round = 0; round <= n - 2; ++round) {
            std::set<int> playing;
            for (int matchup = 0; matchup < n / 2; ++matchup) {
                const auto [home, away] = Paired(n, round, matchup);
                EXPECT_TRUE(playing.insert(home).second) << n << " users, round " << round << ": " << home << " twice";
                EXPECT_TRUE(playing.insert(away).second) << n << " users, round " << round << ": " << away << " twice";
                // minmax orders the two users, so a return match with the sides swapped counts as
                // the same pair and fails the insert.
                EXPECT_TRUE(met.insert(std::minmax(home, away)).second)
                    << n << " users: " << home << " and " << away << " meet again in round " << round;
            }
        }
        // No pair was inserted twice, so reaching the full count proves that every pair has met.
        EXPECT_EQ(met.size(), static_cast<std::size_t>(n * (n - 1) / 2)) << n << " users";
    }
}

TEST(RoundRobinTest, TheBaseMatchupIsCopiedAndBadArgumentsMakeNothing) {
    auto base = std::make_shared<LeagueGroupBaseMatchup>();
    base->MatchId = "m1";
    base->StartTime = platform::time::DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    base->Result = std::make_shared<::Message::Services::Match::MatchResult>();
    const LeagueGroupMatchup made(base, UsersOf(4), 1, 1);
    EXPECT_EQ(made.MatchId, "m1");
    EXPECT_EQ(made.StartTime, base->StartTime);
    EXPECT_EQ(made.Result, base->Result) << "the same result object";
    EXPECT_EQ(LeagueGroupMatchup::LOCKED_INDEX, 0);

    const LeagueGroupMatchup empty;
    EXPECT_FALSE(empty.Home || empty.Away || empty.MatchId || empty.Result);

    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Outside {
        int round;
        int matchup;
    };
    // Each case puts at least one position outside 0 to 5. For round -1, matchup 0 the first
    // position is 0, but the opponent's is 5 + 1 = 6. The cases with kMin and kMax would overflow
    // a 32-bit subtraction.
    for (const Outside& o : {Outside{0, 6}, Outside{-1, 0}, Outside{7, 1}, Outside{0, -1},
                             Outside{kMin, kMax}, Outside{kMax, kMin}}) {
        EXPECT_THROW(LeagueGroupMatchup(base, UsersOf(6), o.round, o.matchup), platform::errors::IndexOutOfRangeError)
            << "round " << o.round << ", matchup " << o.matchup;
    }
    EXPECT_THROW(LeagueGroupMatchup(nullptr, UsersOf(2), 0, 0), platform::errors::ArgumentNullError);
    EXPECT_THROW(LeagueGroupMatchup(base, nullptr, 0, 0), platform::errors::ArgumentNullError);
    // Handlers are tried in order, so the null error meets its own handler first. EXPECT_THROW
    // with ArgumentError would also accept any class derived from it and could not tell the two
    // apart.
    try {
        LeagueGroupMatchup(base, UsersOf(0), 0, 0);
        ADD_FAILURE() << "paired no users";
    } catch (const platform::errors::ArgumentNullError&) {
        ADD_FAILURE() << "an empty array is no absent one";
    } catch (const platform::errors::ArgumentError&) {
    }
    // In round 0 of four users, matchup 0 takes positions 0 and 3 and matchup 1 takes 1 and 2, so
    // the gap at 3 matters only to the first.
    auto holed = UsersOf(4);
    holed->at(3) = nullptr;
    EXPECT_THROW(LeagueGroupMatchup(base, holed, 0, 0), platform::errors::ArgumentNullError) << "user 3 is chosen";
    EXPECT_EQ(LeagueGroupMatchup(base, holed, 0, 1).Home, "u2") << "user 3 is not chosen";
}

std::shared_ptr<LeagueGroupDeterministicRound> Deterministic(int matchups) {
    auto round = std::make_shared<LeagueGroupDeterministicRound>();
    round->Matchups = std::make_shared<std::vector<std::shared_ptr<LeagueGroupBaseMatchup>>>();
    for (int k = 0; k < matchups; ++k) {
        auto base = std::make_shared<LeagueGroupBaseMatchup>();
        base->MatchId = "m" + std::to_string(k);
        // Every matchup gets a result object of its own, so the later pointer comparison would
        // notice results swapped between matchups.
        base->Result = std::make_shared<::Message::Services::Match::MatchResult>();
        round->Matchups->push_back(base);
    }
    return round;
}

TEST(LeagueRoundTest, FromADeterministicRound) {
    const auto deterministic = Deterministic(3);
    const auto users = UsersOf(6);
    const LeagueGroupRound round(deterministic, users, 2);
    ASSERT_TRUE(round.Matchups);
    ASSERT_EQ(round.Matchups->size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const auto& made = round.Matchups->at(k);
        // Building the same matchup directly with index k ties the round's loop position to the
        // matchup index.
        const LeagueGroupMatchup expected(deterministic->Matchups->at(k), users, 2, k);
        EXPECT_EQ(made->Result, deterministic->Matchups->at(k)->Result) << k;
        EXPECT_EQ(made->MatchId, expected.MatchId) << k;
        EXPECT_EQ(std::make_pair(made->Home, made->Away), std::make_pair(expected.Home, expected.Away)) << k;
    }
    EXPECT_FALSE(LeagueGroupRound().Matchups) << "an empty round has no matchups";

    EXPECT_THROW(LeagueGroupRound(nullptr, users, 0), platform::errors::ArgumentNullError);
    auto without = std::make_shared<LeagueGroupDeterministicRound>();
    without->Matchups = nullptr;
    EXPECT_THROW(LeagueGroupRound(without, users, 0), platform::errors::ArgumentNullError);
    auto holed = Deterministic(3);
    holed->Matchups->at(1) = nullptr;
    EXPECT_THROW(LeagueGroupRound(holed, users, 0), platform::errors::ArgumentNullError);
    // Round 9 still gives matchup 0 valid positions, 0 and 5 - 9 + 5 = 1. Matchup 1 fails, since 1
    // - 9 + 5 is -3.
    EXPECT_THROW(LeagueGroupRound(deterministic, users, 9), platform::errors::IndexOutOfRangeError);
}

LeagueGroupRound::Entries Rows(int n) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<LeaderboardEntryResponse>>>();
    for (int i = 1; i <= n; ++i) {
        auto row = std::make_shared<LeaderboardEntryResponse>();
        // Names count from 1, so entry 0 is "t1" and the first pair is t1 against t2.
        row->Identifier = "t" + std::to_string(i);
        rows->push_back(row);
    }
    return rows;
}

TEST(LeagueRoundTest, FromLeaderboardRows) {
    using Names = std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>;
    // Matchups is dereferenced unchecked, so this helper is for rounds that have the array, even
    // an empty one.
    auto names = [](const LeagueGroupRound& round) {
        Names out;
        for (const auto& m : *round.Matchups) out.emplace_back(m->Home, m->Away);
        return out;
    };
    EXPECT_EQ(names(LeagueGroupRound(Rows(5))), (Names{{"t1", "t2"}, {"t3", "t4"}})) << "the odd last row is left out";
    EXPECT_EQ(names(LeagueGroupRound(Rows(4))), (Names{{"t1", "t2"}, {"t3", "t4"}}));
    const LeagueGroupRound single(Rows(1));
    ASSERT_TRUE(single.Matchups) << "an empty array, not an absent one";
    EXPECT_TRUE(single.Matchups->empty());
    const LeagueGroupRound pair(Rows(2));
    EXPECT_FALSE(pair.Matchups->at(0)->MatchId || pair.Matchups->at(0)->Result);

    auto lastAbsent = Rows(3);
    lastAbsent->at(2) = nullptr;
    EXPECT_EQ(names(LeagueGroupRound(lastAbsent)), (Names{{"t1", "t2"}})) << "an unpaired row is not read";
    auto pairedAbsent = Rows(4);
    // Entry 3 is the away side of the second pair, so the first pair is made before the error is
    // raised.
    pairedAbsent->at(3) = nullptr;
    // Braces are needed here: with parentheses the statement would declare a new variable named
    // pairedAbsent, and the constructor under test would not run.
    EXPECT_THROW(LeagueGroupRound{pairedAbsent}, platform::errors::ArgumentNullError);
    EXPECT_THROW(LeagueGroupRound{LeagueGroupRound::Entries()}, platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::LeagueMatchMaker

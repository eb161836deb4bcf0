// The players' season leaderboards on a small world of their own: the group's
// players best first, cut to the count, ties added when asked, other seasons
// and groups left out.

#include "tools/local_service/rules/reads/season_records_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/records.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"

namespace tools::local_service::reads {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace player = ::Message::Services::Player;
using BoardType = ::Enum::Services::Player::SeasonRecordsLeaderboardType;

// One fixed time serves both the account's creation and the calls, so no result depends on the
// clock.
const platform::time::DateTime kSeasonNow =
    platform::time::DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// Each test gets its own store, rule set and open transaction; the players are put into that
// transaction, which the rule then reads through the context.
class SeasonRecordsRules : public ::testing::Test {
protected:
    SeasonRecordsRules() : store(std::nullopt, calls::RecordClasses(calls::ServedCalls())) {
        AddSeasonRecordsRules(rules);
        store.Create("me", kSeasonNow);
        world.emplace(std::move(*store.Begin("me")));
        // id, season, group, goals, rating sum over two games
        Player("p-a", 1, 0, 3, 14);
        Player("p-b", 1, 0, 5, 12);
        Player("p-c", 1, 0, 3, 16);
        Player("p-d", 1, 0, 1, 18);
        // These two have the most goals in their requested-style group, 9, so they would lead the
        // board if the season or group were not compared.
        Player("p-old", 0, 0, 9, 20);
        Player("p-other-group", 1, 1, 9, 20);
        // A player without season records covers the early null return of GroupOf.
        world->Put(*common::json::Deserializer::Deserialize<player::PlayerResponse>(R"({"id":"p-none","owner":"bot"})"));
    }

    // Every player gets two groups. The first is a decoy five seasons later with 40 goals (season
    // 6 for a player of season 1), so a rule that took the first group, or left it in the answer,
    // would fail. ASSERT_TRUE ends only this helper, not the constructor that calls it.
    void Player(const std::string& id, int season, int group, int goals, double rating) {
        const std::string other = R"({"lid":"league-1","season":)" + std::to_string(season + 5) +
                                  R"(,"group":0,"recordsleague":{"gai":1,"rat":9,"rec":[{"t":116,"c":40}]},"recordschallenge":{}})";
        const std::string text = R"({"id":")" + id + R"(","owner":"bot","seasonrecords":[)" + other +
                                 R"(,{"lid":"league-1","season":)" + std::to_string(season) + R"(,"group":)" +
                                 std::to_string(group) + R"(,"recordsleague":{"gai":2,"rat":)" + std::to_string(rating) +
                                 R"(,"rec":[{"t":116,"c":)" + std::to_string(goals) + R"(}]},"recordschallenge":{}}]})";
        auto record = common::json::Deserializer::Deserialize<player::PlayerResponse>(text);
        ASSERT_TRUE(record) << text;
        world->Put(*record);
    }

    // Runs the registered rule directly, without a server, and returns the answered ids in board
    // order.
    std::vector<std::string> Board(BoardType type, std::uint32_t count, bool ties = false, std::string league = "league-1") {
        auto request = std::make_shared<player::SeasonRecordsLeaderboardRequest>();
        request->LeagueId = league;
        request->Season = 1;
        request->Group = 0;
        request->LeaderboardType = type;
        request->EntryCount = count;
        request->AlwaysIncludeTies = ties;
        for (const calls::ServedCall& call : calls::ServedCalls()) {
            if (call.FullName() != "PlayerRouting.GetSeasonRecordsLeaderboard") continue;
            CallContext context{call, store, std::string("me"), &*world, {}, {request}, {}, kSeasonNow};
            const RuleAnswer answer = (*rules.Find(call))(context);
            EXPECT_TRUE(answer.IsSuccess());
            std::vector<std::string> ids;
            for (const auto& record : answer.records) {
                // The rule pushes nothing but PlayerResponse records, which makes the static cast
                // valid.
                const auto& shown = static_cast<const player::PlayerResponse&>(*record);
                ids.push_back(*shown.Identifier);
                // The client reads the value from the first season group: the asked one.
                EXPECT_EQ(shown.SeasonRecords->size(), 1u);
                EXPECT_EQ(shown.SeasonRecords->front()->Season, 1);
            }
            return ids;
        }
        // Without this failure a call missing from the served list would look like an empty board,
        // and the cases that expect no entries would pass.
        ADD_FAILURE() << "no such call";
        return {};
    }

    // The store is declared before the transaction begun from it, so it is built first and
    // destroyed last.
    world::WorldStore store;
    std::optional<world::Transaction> world;
    calls::RuleSet rules;
};

// p-a and p-c tie at 3 goals: the id puts p-a first, a count of 2 cuts p-c off, and asking for
// ties brings it back. By rating the sums over two games give p-d 9 and p-c 8, ahead of p-a at 7
// and p-b at 6.
TEST_F(SeasonRecordsRules, TheGroupsBestOfTheSeasonByType) {
    const struct {
        BoardType type;
        std::uint32_t count;
        bool ties;
        std::vector<std::string> expected;
    } rows[] = {
        {BoardType::GOALS, 5, false, {"p-b", "p-a", "p-c", "p-d"}},
        {BoardType::GOALS, 2, false, {"p-b", "p-a"}},
        {BoardType::GOALS, 2, true, {"p-b", "p-a", "p-c"}},
        {BoardType::GOALS, 0, true, {}},
        {BoardType::PLAYER_RATING, 2, false, {"p-d", "p-c"}},
    };
    for (const auto& row : rows) {
        // The trace number is the type times 100 plus the count, so its last two digits are the
        // count.
        SCOPED_TRACE(static_cast<int>(row.type) * 100 + static_cast<int>(row.count));
        EXPECT_EQ(Board(row.type, row.count, row.ties), row.expected);
    }
}

// All the fixture's groups are in league-1, so GroupOf finds none. The answer must still be a
// success, as Board checks, only without records.
TEST_F(SeasonRecordsRules, AnotherLeagueHasNoEntries) {
    EXPECT_TRUE(Board(BoardType::GOALS, 5, false, "league-2").empty());
}

}  // namespace
}  // namespace tools::local_service::reads

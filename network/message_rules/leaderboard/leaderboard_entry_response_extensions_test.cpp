// Rows the client makes from the league configuration (bots on a server
// clock, the onboarding rows) and the placement of a row through the
// leaderboard configuration.

#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/league/league_values.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Leaderboard {
namespace {

namespace LE = LeaderboardEntryResponseExtensions;
using ::Enum::Services::Match::MatchOutcome;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::New;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using Document = std::shared_ptr<const ::Config::LeagueConfig>;

// A fixed start, so the cases can be written as minutes from it and do not depend on the day the
// test runs.
const DateTime kT0 = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

// Rounds of 60 minutes from T0, match windows opening 15 minutes before a
// round ends; 3 points a win, 1 a tie.
std::shared_ptr<::Config::LeagueConfig> League(std::uint32_t seasonRounds = 10) {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Seasons = New<::Config::SeasonValues>([&](auto& s) {
        s.StartTime = kT0;
        s.RoundLengthMinutes = 60;
        s.SeasonLengthRounds = seasonRounds;
        s.MatchPlanningIntervalMinutes = 10;
        s.MatchPlanningMarginMinutes = 5;
    });
    league->Points = std::make_shared<::Config::MatchPointValues>();
    // Relies on a new MatchPointValues already holding its outcome entries; the loop changes their
    // points and adds none.
    for (const auto& entry : *league->Points->OutcomePoints) {
        // Win and tie get different points, so a row computed with the wrong outcome shows up in
        // Points.
        entry->Points = entry->Outcome == MatchOutcome::WIN ? 3 : entry->Outcome == MatchOutcome::TIE ? 1 : 0;
    }
    return league;
}

// The league without the points of one outcome.
Document Without(MatchOutcome outcome) {
    auto league = League();
    // Removes the entry instead of setting its points to 0, since 0 points would be a valid
    // configuration and make a row.
    std::erase_if(*league->Points->OutcomePoints, [&](const auto& e) { return e->Outcome == outcome; });
    return league;
}

class LeaderboardRowsTest : public ::testing::Test {
protected:
    LeaderboardRowsTest() {
        // The offset is not zero on purpose: code reading the plain clock instead of the server's
        // would be an hour and a half off, more than one round.
        ServerTime::SetServerOffset(TimeSpan::FromMinutes(-90));
        LogCapture::Instance().Clear();
    }
    // The offset is static and outlives the fixture, so it is put back for the tests that follow.
    ~LeaderboardRowsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Takes the offset off again: with -90 minutes the clock is set 90 minutes ahead of serverNow,
    // and server time then comes out as serverNow.
    void SetServerNow(DateTime serverNow) { clock.SetUtcNow(serverNow - ServerTime::ServerOffset()); }
    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

    // Declared before useClock, which refers to it: members are built in this order and destroyed
    // in reverse, so the override ends before the clock does.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(LeaderboardRowsTest, ABotHasDrawnEveryRoundWhoseWindowOpened) {
    struct Case {
        const char* name;
        TimeSpan fromT0;
        std::int32_t tiePoints;
        std::int32_t rounds;
    };
    // Round 4 runs from minute 240 to 300 and its window opens at 285, so minute 290 counts four
    // draws. Minutes 45 and 105 are the very moments at which the windows of rounds 0 and 1 open,
    // so the opening minute itself counts. Round 0 gives no draw, the same as the time before it.
    const std::vector<Case> cases = {
        {"round 4's window open", TimeSpan::FromMinutes(4 * 60 + 50), 1, 4},
        {"three points a tie", TimeSpan::FromMinutes(4 * 60 + 50), 3, 4},
        {"before round 0's window: none, not -1", TimeSpan::FromMinutes(10), 1, 0},
        {"a new season before its first window", TimeSpan::FromMinutes(660 + 20), 1, 0},
        {"round 0's window open", TimeSpan::FromMinutes(45), 1, 0},
        {"round 1's window open", TimeSpan::FromMinutes(105), 2, 1},
    };
    for (const Case& c : cases) {
        SetServerNow(kT0 + c.fromT0);
        // Built anew for each case, because the loop below changes the points inside it.
        auto league = League();
        for (const auto& entry : *league->Points->OutcomePoints) {
            if (entry->Outcome == MatchOutcome::TIE) entry->Points = c.tiePoints;
        }
        const auto row = LE::BotEntry(Document(league), "bot7", "Bots United");
        EXPECT_EQ(row->Identifier, "bot7") << c.name;
        EXPECT_EQ(row->TeamName, "Bots United") << c.name;
        EXPECT_EQ(row->PlayedGames, c.rounds) << c.name;
        EXPECT_EQ(row->Draws, c.rounds) << c.name;
        EXPECT_EQ(row->Points, c.rounds * c.tiePoints) << c.name;
        // The row has draws only, so wins and losses must keep their initial 0.
        EXPECT_EQ(row->Wins, 0) << c.name;
        EXPECT_EQ(row->Losses, 0) << c.name;
    }
    // All the names above are filled in, so no name line may have been logged.
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Placement depends on the season's length and not on the time, so one fixed moment serves every
// case.
TEST_F(LeaderboardRowsTest, ABotsPlacementAndItsNameLines) {
    SetServerNow(kT0);
    // The product is cut, not rounded: 10 rounds give 6.67 and place 6, and a single round gives
    // place 0.
    for (const auto& [rounds, placement] : std::vector<std::pair<std::uint32_t, std::int32_t>>{
             {9, 6}, {10, 6}, {12, 8}, {3, 2}, {1, 0}}) {
        EXPECT_EQ(LE::BotEntry(Document(League(rounds)), "b", "B")->Placement(), placement) << rounds << " rounds";
    }
    const auto empty = LE::BotEntry(Document(League()), "bot7", "");
    EXPECT_EQ(empty->TeamName, "") << "made all the same";
    const auto absent = LE::BotEntry(Document(League()), "bot8", std::nullopt);
    EXPECT_FALSE(absent->TeamName);
    // Without an id the line ends after "id is ", with nothing put in its place, unlike an absent
    // name, which is logged as [null].
    LE::BotEntry(Document(League()), std::nullopt, "");
    // The list is exact and in call order, so it also shows that the rows named "B" in the loop
    // logged nothing.
    EXPECT_THAT(Errors(), ::testing::ElementsAre("BotEntry teamName is: ! id is bot7", "BotEntry teamName is: [null]! id is bot8",
                                                 "BotEntry teamName is: ! id is "));
}

TEST_F(LeaderboardRowsTest, OnboardingRows) {
    using Match = ::Message::Services::GameAccount::OnboardingLeagueMatchData;
    // Builds one match per flag, with the flag as its RewardAchieved.
    auto matches = [](std::vector<bool> rewards) {
        auto list = std::make_shared<std::vector<std::shared_ptr<Match>>>();
        for (const bool reward : rewards) list->push_back(New<Match>([&](auto& m) { m.RewardAchieved = reward; }));
        return list;
    };
    const Document league = League();
    struct UserCase {
        const char* name;
        LE::LeagueMatches matches;
        std::int32_t wins;
        std::int32_t placement;
    };
    // The placement is matches - wins + 1: 3 - 2 + 1 = 2 for two wins of three, and 3 - 0 + 1 = 4
    // for none. An empty list and an absent one must give the same row.
    const std::vector<UserCase> users = {
        {"two of three won", matches({true, false, true}), 2, 2},
        {"none won: below every bot", matches({false, false, false}), 0, 4},
        {"no matches", matches({}), 0, 1},
        {"an absent list", nullptr, 0, 1},
    };
    for (const UserCase& c : users) {
        const auto row = LE::OnboardingUserEntry(league, c.matches, "me");
        EXPECT_EQ(row->Identifier, "me") << c.name;
        EXPECT_EQ(row->Wins, c.wins) << c.name;
        EXPECT_EQ(row->PlayedGames, c.wins) << c.name;
        EXPECT_EQ(row->Points, 3 * c.wins) << c.name;
        EXPECT_EQ(row->Placement(), c.placement) << c.name;
        EXPECT_FALSE(row->TeamName) << c.name;
    }
    struct BotCase {
        std::int32_t index;
        std::int32_t placement;
    };
    // With three matches the bots fill places 3, 2 and 1, so a user without a win lands on 4,
    // behind them all.
    for (const BotCase& c : {BotCase{0, 3}, BotCase{1, 2}, BotCase{2, 1}}) {
        const auto row = LE::OnboardingBotEntry(league, c.index, 3, "bot");
        EXPECT_EQ(row->Identifier, "bot");
        EXPECT_EQ(row->Wins, c.index);
        EXPECT_EQ(row->PlayedGames, c.index);
        EXPECT_EQ(row->Points, 3 * c.index);
        EXPECT_EQ(row->Placement(), c.placement) << "index " << c.index;
    }
    // Without a team name neither row passes the response's check.
    EXPECT_THAT(ValidationTexts(*LE::OnboardingBotEntry(league, 0, 3, "bot")),
                ::testing::Contains("LeaderboardEntryResponseBase: 'this.TeamName' is less than minimum of 1, or is null"));
    EXPECT_THAT(ValidationTexts(*LE::OnboardingUserEntry(league, matches({true}), "me")),
                ::testing::Contains("LeaderboardEntryResponseBase: 'this.TeamName' is less than minimum of 1, or is null"));
}

TEST_F(LeaderboardRowsTest, AMissingOutcomeMakesNoRow) {
    SetServerNow(kT0 + TimeSpan::FromHours(2));
    EXPECT_THROW(LE::BotEntry(Without(MatchOutcome::TIE), "b", "B"), platform::errors::InvalidOperationError);
    // The null list of matches is accepted by itself, so the missing WIN points are the only thing
    // that can raise here.
    EXPECT_THROW(LE::OnboardingUserEntry(Without(MatchOutcome::WIN), nullptr, "me"),
                 platform::errors::InvalidOperationError);
    EXPECT_THROW(LE::OnboardingBotEntry(Without(MatchOutcome::WIN), 0, 3, "b"), platform::errors::InvalidOperationError);
    EXPECT_NO_THROW(LE::BotEntry(Without(MatchOutcome::WIN), "b", "B")) << "a bot needs only the tie";
    auto pointless = League();
    // No list at all must end in the same error as a list without the outcome.
    pointless->Points->OutcomePoints = nullptr;
    EXPECT_THROW(LE::OnboardingBotEntry(Document(pointless), 0, 3, "b"), platform::errors::InvalidOperationError);
    // An absent document is a different error from an incomplete one: here the argument itself is
    // missing.
    EXPECT_THROW(LE::BotEntry(Document(), "b", "B"), platform::errors::ArgumentNullError);
    EXPECT_THAT(Errors(), ::testing::IsEmpty()) << "no name line for a row that is not made";
}

// Sets only what SetPlacement reads from a row, the id and the points.
std::shared_ptr<LeaderboardEntryResponse> Row(std::optional<std::string> id, std::int32_t points) {
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = id;
    row->Points = points;
    return row;
}

TEST_F(LeaderboardRowsTest, SetPlacement) {
    auto estimation = std::make_shared<::Config::LeaderboardConfig>();
    estimation->PlacementEstimation = std::make_shared<::Config::PlacementEstimationValues>();
    estimation->PlacementEstimation->NoPointsPart = 0.2;
    estimation->PlacementEstimation->PlacementByPointsExponent = 2;
    const std::shared_ptr<const ::Config::LeaderboardConfig> config = estimation;
    auto board = [](std::vector<std::shared_ptr<LeaderboardEntryResponse>> rows, std::uint32_t total) {
        auto top = std::make_shared<TopLeaderboardResponse>();
        top->TopEntries = Vec(rows);
        top->TotalEntryCount = total;
        return std::shared_ptr<const TopLeaderboardResponse>(top);
    };
    std::vector<std::shared_ptr<LeaderboardEntryResponse>> fifty;
    for (int i = 0; i < 50; ++i) fifty.push_back(Row("t" + std::to_string(i), 200 - 2 * i));  // the last has 102
    // Makes the last listed row 100 points, so that the entry with 50 in the estimate case has
    // exactly half of them.
    fifty.back()->Points = 100;
    struct Case {
        const char* name;
        std::shared_ptr<const TopLeaderboardResponse> leaderboard;
        std::shared_ptr<LeaderboardEntryResponse> entry;
        std::int32_t placement;
    };
    // The listed entry brings 700 points while its row in the list shows 1, and still gets place
    // 2: the position decides, not the points. An absent last row must give the same 3 as a last
    // row with 0 points. The expected 241 equals the 50 listed rows, plus 950 x 0.8 x 0.5 squared
    // = 190, plus 1.
    const std::vector<Case> cases = {
        {"second in the list whatever its points", board({Row("a", 9), Row("me", 1), Row("c", 5)}, 10), Row("me", 700),
         2},
        {"an absent row in the list is passed over", board({nullptr, Row("me", 1)}, 10), Row("me", 0), 2},
        {"not listed, an empty list", board({}, 1000), Row("me", 40), 1},
        {"not listed, the last row with 0 points", board({Row("a", 9), Row("b", 0)}, 1000), Row("me", 40), 3},
        {"not listed, the last row absent", board({Row("a", 9), nullptr}, 1000), Row("me", 40), 3},
        {"not listed: the estimate", board(fifty, 1000), Row("me", 50), 241},
    };
    for (const Case& c : cases) {
        // The same object is both the row written to and the entry looked up, so this also covers
        // a row that is placed by its own id and points.
        LE::SetPlacement(c.entry, config, c.leaderboard, c.entry);
        EXPECT_EQ(c.entry->Placement(), c.placement) << c.name;
    }

    const auto row = Row("me", 5);
    // A placement that none of the calls below would produce, so any write before a failure is
    // seen at the end.
    row->AssignPlacement(77);
    auto listless = std::make_shared<TopLeaderboardResponse>();
    listless->TopEntries = nullptr;
    EXPECT_THROW(LE::SetPlacement(row, config, nullptr, row), platform::errors::ArgumentNullError);
    EXPECT_THROW(LE::SetPlacement(row, config, listless, row), platform::errors::ArgumentNullError);
    EXPECT_THROW(LE::SetPlacement(row, config, board({}, 3), nullptr), platform::errors::ArgumentNullError);
    // The board lists only t0 to t49, so "me" is not found and the absent configuration is
    // actually needed; a listed entry would be placed without it.
    EXPECT_THROW(LE::SetPlacement(row, std::shared_ptr<const ::Config::LeaderboardConfig>(), board(fifty, 1000), row),
                 platform::errors::ArgumentNullError);
    EXPECT_EQ(row->Placement(), 77) << "unchanged after each failure";
}

}  // namespace
}  // namespace Message::Services::Leaderboard

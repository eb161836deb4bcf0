// Bot teams made up on the client, over the league tracker, a void league of
// the signed-in user and team records held in their caches, on a manual
// clock with the server clock ahead: the golden values of one bot, the rules
// over many bots, the history's matchups, records, cards and failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/bots/bot_data_fixture.h"
#include "network/config/league/league_extensions.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"

namespace client_data::team::bots {

// Reaches the private steps of BotData.
class BotDataPeer {
public:
    // Reaches a private method through BotData's friend declaration. The peer has to stay in
    // client_data::team::bots and outside the unnamed namespace below, since the friend
    // declaration names exactly that class.
    static std::shared_ptr<::Message::Services::Team::TeamRecords> Records(
        const std::optional<std::string>& id, const std::vector<BotData::HistoryEntry>& history,
        const std::vector<BotData::Summary>& summaries) {
        return BotData::GenerateTeamRecords(id, history, summaries);
    }
    static std::int32_t WinStreak(const std::vector<BotData::HistoryEntry>& history) {
        return BotData::CalculateBiggestWinStreakFromHistory(history);
    }
    static std::int64_t RangeSum(std::uint32_t seed, std::int64_t amount, std::int32_t from,
                                 std::int32_t to) {
        return BotData::RandomRangeSum(seed, amount, from, to);
    }
};

namespace {

using ::Enum::Services::Match::MatchType;
using network::core::status::RequestStatusCode;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::Contains;
using ::testing::HasSubstr;
using HistoryList = std::vector<BotData::HistoryEntry>;
using namespace client_data::team::bots::test;

// The history tests rest on this. The clock stands 210 minutes into the season and rounds start 60
// minutes apart, so 210 / 60 = 3.5 counts as round 3. If this fails, look at the fixture's clock
// and season first.
TEST_F(BotDataTest, TheCurrentRoundOfTheFixtureIsThree) {
    ASSERT_EQ(::Config::LeagueExtensions::CurrentRound(documents.league->Seasons), 3);
}

// ---- the history ----

TEST_F(BotDataTest, TheHistoryHoldsThePlayedMatchupsNamingTheBotFromTheViewpointOfItsSide) {
    const std::string bot = Id("bot");
    const std::vector<std::string> users{Id("me"), bot, Id("t3"), Id("t4")};
    for (const auto& user : users) {
        // SetUp has already stored the user's own record, and storing it again here would replace
        // it with a bot's.
        if (user != Id("me"))
            StoreTeam(user, "V1", 0, true);
    }
    // Every matchup of rounds 1 to 3 played, round 4 too (beyond the current round).
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Goals>> played;
    for (std::int32_t round = 1; round <= 4; ++round) {
        // Matchup 0 ends 2:1 and matchup 1 ends 0:3 in each round, home goals first, so the checks
        // below can tell the score from the index alone.
        played.push_back({{round, 0}, {2, 1}});
        played.push_back({{round, 1}, {0, 3}});
    }
    StoreLeague(users, 5, played);

    const auto [status, history] = History(bot);
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(history, nullptr);
    // Counts the entries that must be there. The loop walks rounds and matchups in the order the
    // history has to keep, so the entry at this position must be the next matchup with the bot in
    // it.
    std::size_t expected = 0;
    for (std::int32_t round = 1; round <= 3; ++round) {
        for (std::int32_t index = 0; index < 2; ++index) {
            // The league pairs its teams from the user list, the round and the index, so the test
            // asks for that same pairing instead of assuming who is at home.
            const auto [home, away] = Sides(round, index);
            if (home != bot && away != bot)
                continue;
            // Ends the test with a plain failure before at() would throw on a history that is too
            // short.
            ASSERT_LT(expected, history->size());
            const auto& entry = history->at(expected++);
            SCOPED_TRACE(testing::Message() << "round " << round << " matchup " << index);
            EXPECT_EQ(entry.MatchGUID(),
                      "M-" + std::to_string(round) + "-" + std::to_string(index));
            EXPECT_EQ(entry.MatchType(), MatchType::LEAGUE);
            EXPECT_EQ(entry.MatchNumber(), round);
            // The matchup's start is on the server clock, which runs three hours ahead, while the
            // entry gives it on the client's clock.
            EXPECT_EQ(entry.StartTime(),
                      RoundStart(static_cast<std::size_t>(round)) - SERVER_OFFSET);
            EXPECT_EQ(entry.IsViewpointHomeTeam(), home == bot);
            EXPECT_TRUE(entry.IsFake());
            EXPECT_FALSE(entry.IsError());
            EXPECT_FALSE(entry.HasDetails());
            EXPECT_EQ(entry.HomeTeam().Name(), home + " FC");
            EXPECT_EQ(entry.AwayTeam().Name(), away + " FC");
            EXPECT_EQ(entry.HomeTeam().GamePoints(), index == 0 ? 2 : 0);
            EXPECT_EQ(entry.AwayTeam().GamePoints(), index == 0 ? 1 : 3);
        }
    }
    EXPECT_EQ(history->size(), expected) << "nothing of later rounds or without the bot";
    // Four teams in two matchups a round put the bot in one of them, so rounds 1 to 3 give three.
    // This also catches a loop that skipped everything.
    EXPECT_EQ(expected, 3u) << "the bot plays once a round";
    // Compares the contents of the two lists, not their pointers.
    EXPECT_EQ(*History(bot).second, *history) << "a second call gives the same history";
}

// Covers three ways for a match to be missing: no result, a round that cannot be read, and an
// opponent the league does not know. None of them fails the call; the status stays a success.
TEST_F(BotDataTest, UnplayedMatchupsAFailingRoundAndTeamsOutsideTheLeagueAreLeftOut) {
    const std::string bot = Id("bot");
    const std::vector<std::string> users{Id("me"), bot, Id("t3"), Id("t4")};
    for (const auto& user : users) {
        if (user != Id("me"))
            StoreTeam(user, "V1", 0, true);
    }
    // Two rounds, only round 2 played; no final round, so round 3 cannot be read.
    StoreLeague(users, 2, {{{2, 0}, {1, 1}}, {{2, 1}, {4, 0}}});
    {
        const auto [status, history] = History(bot);
        ASSERT_TRUE(status.IsSuccess());
        // Both matchups of round 2 have a result, so it does not matter which one the bot is in.
        // Round 1 has none, which leaves one entry.
        ASSERT_EQ(history->size(), 1u);
        EXPECT_EQ(history->at(0).MatchNumber(), 2);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                    Contains(HasSubstr("Could not get matchups for round 3 | ")));
    }
    // A final round as round 3: a played matchup of the bot against a team
    // the league does not list is skipped, with its id named.
    StoreLeague(users, 2, {{{2, 0}, {1, 1}}, {{2, 1}, {4, 0}}},
                {md::Matchup("F-1", bot, Id("stranger"), RoundStart(3),
                             md::Score(bot, 1, Id("stranger"), 0)),
                 md::Matchup("F-2", Id("t4"), bot, RoundStart(3), md::Score(Id("t4"), 0, bot, 2))});
    const auto [status, history] = History(bot);
    ASSERT_TRUE(status.IsSuccess());
    // The entry of round 2 and F-2. F-1 has a result and names the bot, yet it is dropped for its
    // opponent, and the skip costs that one matchup and not the rest of its round.
    ASSERT_EQ(history->size(), 2u);
    EXPECT_EQ(history->at(1).MatchGUID(), "F-2");
    EXPECT_FALSE(history->at(1).IsViewpointHomeTeam());
    // The bot is the away side of a 0:2, so from its viewpoint the match is won.
    EXPECT_EQ(history->at(1).ViewpointTeam().Outcome(), MatchOutcome::WIN);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), Contains(HasSubstr("F-1")));
}

// The status, not the list, tells an onboarding team from a failure: both histories come back as
// an empty list that is not null. A failed record, in contrast, is null.
TEST_F(BotDataTest, AnOnboardingTeamHasAnEmptyHistoryAndFailuresComeBackWithTheirStatus) {
    StoreTeam(Id("me"), "Q", 2, false);
    StoreTeam(Id("bot"), "Q", 0, true);
    const auto [status, history] = History(Id("bot"));
    EXPECT_EQ(status.Code(), RequestStatus::SUCCESS.Code());
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->empty());

    // Nobody signed in: the bot's league cannot be found.
    callbacks::MyIdentifier::Clear();
    // The bot is still in the onboarding league here, so the missing sign-in outweighs the empty
    // history with SUCCESS.
    const auto [failed, none] = History(Id("bot"));
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpUnauthorized);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    const auto [failedRecord, noRecord] =
        BotData::GenerateFakeTeamResponse(StoreTeam(Id("bot2"), "G2", 1, true), LeagueDocument())
            .Get();
    EXPECT_EQ(failedRecord.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(noRecord, nullptr);
}

// ---- summaries ----

TEST_F(BotDataTest, SummariesOverManyBotsKeepToTheirRanges) {
    // The places each league below the first may be promoted from.
    const std::vector<std::pair<std::string, std::int32_t>> promotions{
        {"G2", 2}, {"G3", 3}, {"V1", 2}, {"V2", 1}};
    std::vector<std::vector<BotData::Summary>> all;
    for (int i = 0; i < 40; ++i) {
        const std::string bot = Id("bot" + std::to_string(i));
        // G1 is the top of the ladder, so the summaries must run through G2, G3, V1 and V2, in the
        // order of the table above.
        StoreTeam(bot, "G1", 0, true);
        const auto [status, summaries] = Summaries(bot);
        ASSERT_TRUE(status.IsSuccess());
        ASSERT_EQ(summaries->size(), 4u) << "one per league below the highest";
        for (std::size_t p = 0; p < summaries->size(); ++p) {
            const auto& s = summaries->at(p);
            SCOPED_TRACE(testing::Message() << bot << " " << p);
            EXPECT_EQ(s.LeagueId(), promotions[p].first);
            EXPECT_EQ(s.LeagueName(), "League " + promotions[p].first);
            // Each step down the ladder is one season further back: G2 gets 10 - 1 = 9 and V2 gets
            // 10 - 4 = 6.
            EXPECT_EQ(s.LeagueSeasonNumber(), SEASON - static_cast<std::int32_t>(p + 1));
            EXPECT_GE(s.LeagueWins(), 6);
            EXPECT_LE(s.LeagueWins(), 10);
            EXPECT_GE(s.LeagueLosses(), 0);
            // Losses are limited by the rounds the wins leave over, and draws fill the rest. With
            // 7 wins there can be 0 to 3 losses, and 2 losses then leave 1 draw.
            EXPECT_LE(s.LeagueLosses(), 10 - s.LeagueWins());
            EXPECT_EQ(s.LeagueWins() + s.LeagueDraws() + s.LeagueLosses(), 10);
            EXPECT_GE(s.Placement(), 1);
            // The limit goes with the league above: G2's 2 is the number SetUp gives with G1, G3's
            // 3 the one with G2, and V1's 2 the one with G3.
            EXPECT_LE(s.Placement(), promotions[p].second);
            // The fixture's document gives 3 points for a win, 1 for a tie and 0 for a loss, so 7
            // wins and 1 draw make 22.
            EXPECT_EQ(s.LeaguePointsEarned(), 3 * s.LeagueWins() + s.LeagueDraws());
            EXPECT_GE(s.ChallengeWins(), 2);
            EXPECT_LE(s.ChallengeWins(), 9);
            EXPECT_LE(s.ChallengeLosses(), 7);
            EXPECT_LE(s.ChallengeDraws(), 3);
            EXPECT_GE(s.MissionsSolved(), 5);
            EXPECT_LE(s.MissionsSolved(), 19);
            EXPECT_EQ(s.LeagueMatchAudienceAverage(), 0);
            EXPECT_EQ(s.CashBonusAmount(), 0);
            EXPECT_FALSE(s.IsQualification());
        }
        all.push_back(*summaries);
    }
    // The same bot gives the same seasons; other bots mostly others.
    EXPECT_EQ(*Summaries(Id("bot0")).second, all[0]);
    std::size_t differing = 0;
    // The conditional binds tighter than +=, so this adds 1 for each list that differs from the
    // first bot's. All 39 others have to differ, which is repeatable because the draws are seeded.
    for (std::size_t i = 1; i < all.size(); ++i) differing += all[i] != all[0] ? 1 : 0;
    EXPECT_EQ(differing, all.size() - 1);
}

TEST_F(BotDataTest, ABotInTheLowestLeagueHasNoSummariesAndRecordsFromItsHistoryAlone) {
    const std::string bot = Id("bot");
    StoreTeam(bot, "V2", 0, true);
    const auto [status, summaries] = Summaries(bot);
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_TRUE(summaries->empty());

    // Won 3:1, tie 2:2, won 1:0, lost 0:2, won 4:0: the 4:0 is the biggest win.
    const BotData::LeagueConfigs config = LeagueDocument();
    // The first number goes to the home side, which is the viewpoint of these entries, so entry(0,
    // 2) is a loss.
    auto entry = [&config](std::uint32_t mine, std::uint32_t theirs) {
        return BotData::HistoryEntry("m", MatchType::LEAGUE, false, true, true, DateTime(), 1,
                                     nullptr, nullptr, md::Score("a", mine, "b", theirs), config);
    };
    const HistoryList history{entry(3, 1), entry(2, 2), entry(1, 0), entry(0, 2), entry(4, 0)};
    // A tie does not break the streak, so the first three entries count together. The 0:2 ends
    // that run, and the 4:0 starts a new one of length 1.
    EXPECT_EQ(BotDataPeer::WinStreak(history), 3);
    EXPECT_EQ(BotDataPeer::WinStreak({}), 0);
    const auto records = BotDataPeer::Records(bot, history, {});
    const auto fields = Fields(*records);
    // The winner's points come first. The three wins have margins of 2, 1 and 4.
    EXPECT_EQ(fields[0], 4u);
    EXPECT_EQ(fields[1], 0u);
    EXPECT_EQ(records->BiggestCrowd, 0u);
    EXPECT_EQ(records->BiggestWinStreak, 3u);
    // The bot scored 3 + 2 + 1 + 0 + 4 = 10 goals in this history, yet the total stays 0: without
    // summaries the history's goals are not counted here.
    EXPECT_EQ(records->GoalsScored, 0u);
    EXPECT_EQ(records->GoalsConceded, 0u);
    EXPECT_EQ(records->AchievementsCompleted, 0u);
    EXPECT_EQ(records->LeagueGamesWon, 3u);
    EXPECT_EQ(records->LeagueGamesLost, 1u);
    EXPECT_EQ(records->HighestLeagueRank, 0u);
    // These are whole-number divisions: for the five matches the bounds are 5 / 6 = 0 and 5 / 3 =
    // 1.
    EXPECT_GE(records->InjuriesReceived, 5u / 6u);
    EXPECT_LE(records->InjuriesReceived, 5u / 3u);
    const auto empty = BotDataPeer::Records(bot, {}, {});
    // Fields writes 999 for an absent biggest win, so 14 zeros also demand that the biggest win is
    // present, as 0:0.
    EXPECT_EQ(Fields(*empty), std::vector<std::uint32_t>(14, 0u));
}

TEST_F(BotDataTest, RangeSumsRepeatForOneSeed) {
    EXPECT_EQ(BotDataPeer::RangeSum(7, 0, 2, 5), 0);
    EXPECT_EQ(BotDataPeer::RangeSum(7, 10, 2, 5), BotDataPeer::RangeSum(7, 10, 2, 5));
    const auto sum = BotDataPeer::RangeSum(7, 10, 2, 5);
    // Ten draws from [2, 5) give 2, 3 or 4 each, hence a sum from 20 to 40. The end value 5 is not
    // drawn.
    EXPECT_GE(sum, 20);
    EXPECT_LE(sum, 40);
}

// ---- the generated record ----

TEST_F(BotDataTest, TheGeneratedRecordCutsTheCardsLeavesTheCachedRecordAndDatesTheClub) {
    const std::string bot = Id("bot");
    const auto cached = StoreTeam(bot, "G2", 3, true);
    for (const auto& user : {Id("t3"), Id("t4")}) StoreTeam(user, "V1", 0, true);
    StoreLeague({Id("me"), bot, Id("t3"), Id("t4")}, 5, {{{1, 0}, {2, 0}}, {{1, 1}, {1, 1}}});
    // Kept to show below that the cached record still holds the same list and the same first card.
    // Cutting or rewriting the cards in place would break that, because a shallow copy starts out
    // sharing the list.
    const auto originalCards = cached->DesiredMatchCards;
    const auto originalFirst = originalCards->at(0);

    const auto [status, made] = BotData::GenerateFakeTeamResponse(cached, LeagueDocument()).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->DesiredMatchCards, nullptr);
    ASSERT_EQ(made->DesiredMatchCards->size(), 2u) << "the user's team has two";
    // The stored cards are EPIC, so COMMON shows that the copy has entries of its own.
    for (const auto& card : *made->DesiredMatchCards)
        EXPECT_EQ(card->CardRarity, CardRarity::COMMON);
    EXPECT_EQ(cached->DesiredMatchCards, originalCards);
    ASSERT_EQ(cached->DesiredMatchCards->size(), 3u);
    for (const auto& card : *cached->DesiredMatchCards)
        EXPECT_EQ(card->CardRarity, CardRarity::EPIC);
    EXPECT_EQ(cached->DesiredMatchCards->at(0), originalFirst);
    EXPECT_EQ(made->TeamName, cached->TeamName);

    // Three summaries: founded three to four season lengths ago.
    const TimeSpan season =
        ::Config::LeagueExtensions::SeasonIntervalTimeSpan(documents.league->Seasons);
    // The manual clock has not moved since the call, so this is the instant the foundation date
    // was counted back from.
    const DateTime now = ServerTime::UtcNow();
    // The bot is in G2, so G3, V1 and V2 give the three summaries. An age of exactly three seasons
    // is allowed, one of exactly four is not.
    EXPECT_LE(made->FoundationDate, now - TimeSpan(3 * season.Ticks()));
    EXPECT_GT(made->FoundationDate, now - TimeSpan(4 * season.Ticks()));
    EXPECT_EQ(cached->FoundationDate, DateTime());
    EXPECT_EQ(cached->Records, nullptr);
    ASSERT_NE(made->Records, nullptr);
    // A rank of 0 is what a bot without summaries gets, so it must not appear here.
    EXPECT_GE(made->Records->HighestLeagueRank, 1u);
    EXPECT_LE(made->Records->HighestLeagueRank, 3u) << "at most the third place of G3";

    // Two calls give equal records; another bot gets others.
    const auto again = BotData::GenerateFakeTeamResponse(cached, LeagueDocument()).Get().second;
    EXPECT_EQ(Fields(*again->Records), Fields(*made->Records));
    EXPECT_EQ(again->FoundationDate, made->FoundationDate);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(again->DesiredMatchCards->at(i)->CardType,
                  made->DesiredMatchCards->at(i)->CardType);
}

// ---- golden values ----

// One fixed bot in G2 of the five-league ladder (so three summaries, of G3,
// V1 and V2), its league's rounds 1 to 3 played.
TEST_F(BotDataTest, GoldenValuesOfOneBot) {
    // The draws are seeded from the hash of the id, so another text here would change the made-up
    // numbers below.
    const std::string bot = "golden-bot";
    // G2 decides which summaries are made. The matches still come from the void league stored
    // below, whatever league the bot's record names.
    const auto cached = StoreTeam(bot, "G2", 3, true);
    for (const auto& user : {Id("t3"), Id("t4")}) StoreTeam(user, "V1", 0, true);
    StoreLeague({Id("me"), bot, Id("t3"), Id("t4")}, 10,
                {{{1, 0}, {3, 1}},
                 {{1, 1}, {0, 0}},
                 {{2, 0}, {1, 2}},
                 {{2, 1}, {2, 2}},
                 {{3, 0}, {4, 0}},
                 {{3, 1}, {0, 1}}});

    const auto [historyStatus, history] = History(bot);
    ASSERT_TRUE(historyStatus.IsSuccess());
    const auto [summaryStatus, summaries] = Summaries(bot);
    ASSERT_TRUE(summaryStatus.IsSuccess());
    // Several totals of the record can be traced to the rows below. League games won are 7 + 10 +
    // 7 = 24, with none from the history; league games lost are 3 + 0 + 2 plus the history's one
    // loss, 6; missions are 6 + 14 + 15 = 35.
    const auto [status, made] = BotData::GenerateFakeTeamResponse(cached, LeagueDocument()).Get();
    ASSERT_TRUE(status.IsSuccess());
    // First produced by this test and checked against an independent
    // re-computation of the hash, the generator and the draw order.
    struct HistoryRow {
        std::string id;
        bool viewpointHome;
        std::int32_t mine;
        std::int32_t theirs;
        MatchOutcome outcome;
    };
    // Goals are given as the bot sees them. Matchup 0 of round 3 ended 4:0 with the bot away, so
    // the last row has 0 for the bot and 4 for the other side.
    const std::vector<HistoryRow> historyRows{
        {"M-1-1", false, 0, 0, MatchOutcome::TIE},
        {"M-2-1", true, 2, 2, MatchOutcome::TIE},
        {"M-3-0", false, 0, 4, MatchOutcome::LOSS},
    };
    ASSERT_EQ(history->size(), historyRows.size());
    for (std::size_t i = 0; i < historyRows.size(); ++i) {
        SCOPED_TRACE(historyRows[i].id);
        const auto& entry = history->at(i);
        EXPECT_EQ(entry.MatchGUID(), historyRows[i].id);
        EXPECT_EQ(entry.IsViewpointHomeTeam(), historyRows[i].viewpointHome);
        EXPECT_EQ(entry.ViewpointTeam().GamePoints(), historyRows[i].mine);
        EXPECT_EQ(entry.OtherTeam().GamePoints(), historyRows[i].theirs);
        EXPECT_EQ(entry.ViewpointTeam().Outcome(), historyRows[i].outcome);
    }
    // League, placement, wins, draws, losses, challenge wins, draws, losses,
    // season, league points, missions.
    using Row = std::vector<std::int32_t>;
    // The rows add up by themselves: V2 has 7 + 1 + 2 = 10 matches and 3 * 7 + 1 = 22 points. The
    // season follows the league's place in the ladder, not the distance from the bot's own league:
    // G3, two below the top, gets 10 - 2 = 8, the same as for a bot in G1.
    const std::vector<std::pair<std::string, Row>> summaryRows{
        {"G3", {2, 7, 0, 3, 5, 0, 7, 8, 21, 6}},
        {"V1", {2, 10, 0, 0, 5, 0, 3, 7, 30, 14}},
        {"V2", {1, 7, 1, 2, 3, 0, 7, 6, 22, 15}},
    };
    ASSERT_EQ(summaries->size(), summaryRows.size());
    for (std::size_t i = 0; i < summaryRows.size(); ++i) {
        const auto& x = summaries->at(i);
        EXPECT_EQ(x.LeagueId(), summaryRows[i].first);
        EXPECT_EQ((Row{x.Placement(), x.LeagueWins(), x.LeagueDraws(), x.LeagueLosses(),
                       x.ChallengeWins(), x.ChallengeDraws(), x.ChallengeLosses(),
                       x.LeagueSeasonNumber(), x.LeaguePointsEarned(), x.MissionsSolved()}),
                  summaryRows[i].second)
            << summaryRows[i].first;
    }
    // Biggest win (winner, loser), crowd, win streak, highest rank, goals
    // scored and conceded, challenges and league games lost, challenges and
    // league games won, injuries, achievements, missions.
    EXPECT_EQ(Fields(*made->Records),
              (std::vector<std::uint32_t>{8, 0, 3736, 5, 2, 155, 137, 17, 6, 13, 24, 15, 13, 35}));
    ASSERT_EQ(made->DesiredMatchCards->size(), 2u);
    // The types come from a seeded sequence, so a draw added or moved ahead of them in that
    // sequence can change them.
    EXPECT_EQ(made->DesiredMatchCards->at(0)->CardType, MatchCardType::THE_GREAT_DANE);
    EXPECT_EQ(made->DesiredMatchCards->at(1)->CardType, MatchCardType::GOLAZO);
    // Can be exact to the tick because the manual clock stands still between making and checking.
    // Measured by the season length below, the club is about 3.39 seasons old, within the three to
    // four that three summaries allow.
    EXPECT_EQ((ServerTime::UtcNow() - made->FoundationDate).Ticks(), 1341412332746);
    // The foundation date scales with the season length, so this tells a changed season apart from
    // a changed draw when the line above fails.
    EXPECT_EQ(::Config::LeagueExtensions::SeasonIntervalTimeSpan(documents.league->Seasons).Ticks(),
              396000000000);
}

}  // namespace
}  // namespace client_data::team::bots

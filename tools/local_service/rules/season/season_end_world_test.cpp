// The seeded world's season played out behind the client's back and ended
// by the season's end, then read through the client's own requests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/season_matches_result.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "testing/records/record_makers.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/season/season_end.h"

namespace tools::local_service::season {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchResult;
using ::Message::Services::Match::SeasonSummaryResponse;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::Stored;

// Loads one sample document of the seeded world as a shared config. The cast is made on a
// reference, so content of a type other than Response throws std::bad_cast here instead of passing
// a null config on to the season's end.
template <class Config, class Response>
std::shared_ptr<const Config> Document(LocalWorld& world) {
    const auto& content = world.SampleDocument(std::string(Config::DOCUMENT_NAME)).content;
    return Config::FromResponse(dynamic_cast<const Response&>(*content));
}

// Builds one team's half of a match result, with the goals held as its SHOT_SUCCESS count. The
// outcome is handed in separately and is not worked out from the goals.
std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> Side(const std::string& id, MatchOutcome outcome,
                                                                          std::uint32_t goals) {
    using RecordType = ::Enum::Services::Player::PlayerRecordType;
    auto side = test_kit::records::ProcessedReport({{{RecordType::SHOT_SUCCESS, goals}}}, {}, outcome);
    side->Identifier = id;
    return side;
}

// Fills in a result for every matchup of the season in one transaction, lets
// FinishSeasonIfComplete close it, and checks first the stored records and then what the client's
// requests answer.
TEST(SeededSeasonEnd, TheLastRoundGivesPlacementsBonusCashAndANewSeasonTheClientReads) {
    LocalWorld world;
    const SeasonDocuments documents{Document<::Config::LeagueConfig, ::Config::LeagueConfigResponse>(world),
                                    Document<::Config::PlayerConfig, ::Config::PlayerConfigResponse>(world),
                                    Document<::Config::AccountConfig, ::Config::AccountConfigResponse>(world)};
    const std::string& me = world.Account();
    // Declared outside the block so that the checks below can still read it once the transaction
    // and the outbox are gone.
    SeasonEnd end;
    {
        // Declared before the transaction, so it is destroyed after it and is there for the whole
        // of the transaction's life.
        push::Outbox outbox;
        auto transaction = world.Service().Store().Begin(me);
        auto league = std::dynamic_pointer_cast<LMM::TrackedGroupLeagueResponse>(
            transaction->Find(LMM::TrackedGroupLeagueResponse::Desc(), "league-1-s1-g0"));
        ASSERT_TRUE(league);
        // The user wins every match; among the bots the home side wins.
        for (std::size_t r = 0; r < league->DeterministicRounds->size(); ++r) {
            const auto& matchups = *(*league->DeterministicRounds)[r]->Matchups;
            for (std::size_t k = 0; k < matchups.size(); ++k) {
                const auto [home, away] =
                    FixtureTeams(league->Users, static_cast<std::int32_t>(r), static_cast<std::int32_t>(k));
                // Only a match with the user as the away side goes to the away team. With the user
                // at home, away is a bot and the home side wins; between two bots the same test is
                // true as well.
                const bool homeWins = away != me;
                matchups[k]->Result = std::make_shared<MatchResult>();
                matchups[k]->Result->TeamHome = Side(*home, homeWins ? MatchOutcome::WIN : MatchOutcome::LOSS, 2);
                matchups[k]->Result->TeamAway = Side(*away, homeWins ? MatchOutcome::LOSS : MatchOutcome::WIN, 1);
                // A matchup between bots needs its result only in the league record. The user's
                // matches also have a record of their own, which is brought in line below.
                if (home != me && away != me) continue;
                // The seeded match agrees with the pairing the season's end follows.
                auto match = std::dynamic_pointer_cast<MatchResponse>(
                    transaction->Find(MatchResponse::Desc(), *matchups[k]->MatchId));
                ASSERT_TRUE(match);
                EXPECT_EQ(match->TeamHome->Identifier, home) << "round " << r;
                EXPECT_EQ(match->TeamAway->Identifier, away) << "round " << r;
                match->State = MatchState::FORWARD_RESULT;
                match->ResultForwarded = true;
                // The match and the matchup point at one result object, so the two records cannot
                // disagree on the outcome.
                match->MatchResult = matchups[k]->Result;
                transaction->Put(*match);
            }
        }
        // Put before the season's end runs, because FinishSeasonIfComplete is given no league and
        // can learn of the results only through the transaction.
        transaction->Put(*league);
        end = FinishSeasonIfComplete(*transaction, documents, platform::time::CurrentClock().UtcNow());
        transaction->Commit(platform::time::CurrentClock().UtcNow());
        outbox.Seal();
    }
    // An assertion and not an expectation, since the placement and cash values below mean nothing
    // unless the season finished.
    ASSERT_EQ(end.state, SeasonEndState::FINISHED);
    EXPECT_EQ(end.placement, 1);
    // The sample ladder has the one league.
    EXPECT_EQ(end.movement, ::Enum::Services::LeagueMatchMaker::LeagueMovement::STAY);
    // Checked for being above zero because the sum below would also hold if no bonus had been
    // paid.
    EXPECT_GT(end.placementBonusCash, 0u);
    // Both payments must have reached the account, and nothing else may have changed its cash.
    // With a bonus of 500 and season start cash of 1000, the balance would have to be 26500.
    EXPECT_EQ(Stored<::Message::Services::GameAccount::GameAccountResponse>(world, me)->Cash,
              25000 + end.placementBonusCash + end.seasonStartCash);
    // Exactly one booking, so a bonus paid twice fails here.
    EXPECT_EQ(test_kit::local_service::Transactions(world, TransactionLabel::LEAGUE_PLACEMENT_BONUS).size(), 1u);
    const auto summary = Stored<SeasonSummaryResponse>(world, me + "-1");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->Placement, 1);
    // The league has eight teams, so the user has 7 opponents; 14 wins fit two matches against
    // each, all of them won.
    EXPECT_EQ(summary->MatchesLeague->Wins, 14u);

    // The results were written straight to the store and not through the client's requests, so the
    // client has to read the world again before it is asked about the new season.
    world.ReadAnew();
    namespace league = client_data::league;
    namespace match = client_data::match::requests;
    const auto [status, board] = world.Answer<network::core::status::RequestStatus, league::LeagueLeaderboardDataContainer>(
        [](auto callback) { league::LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // Guards the dereferences in the next two checks.
    ASSERT_TRUE(board.Entries());
    EXPECT_EQ(board.Entries()->size(), 8u);
    // The user played 14 matches in the finished season, so zeros tell the new table from the old
    // one.
    for (const auto& entry : *board.Entries()) EXPECT_EQ(entry.PlayedGames(), 0) << "the new season's table";

    const auto [upcomingStatus, upcoming] =
        world.Answer<network::core::status::RequestStatus, client_data::match::records::UpcomingMatchDataContainer>(
            [](auto callback) { match::MatchRequests::RequestGetUpcomingMatch(true, std::move(callback)); });
    ASSERT_TRUE(upcomingStatus.IsSuccess()) << upcomingStatus.ToString();
    // The identifier carries the season and the round, so this pins the first round of season 2
    // and not a leftover match of season 1.
    EXPECT_EQ(upcoming.GUID(), me + "-league-s2-r01");
    // A missing opponent becomes an empty string, which fails the prefix check with a readable
    // message.
    EXPECT_THAT(upcoming.OpponentTeamGUID().value_or(""), ::testing::StartsWith("bot-team-"));
}

}  // namespace
}  // namespace tools::local_service::season

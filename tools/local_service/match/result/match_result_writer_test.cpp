/*
 * Plays the user's first league match with the real engine and checks what writing its report
 * changes in a seeded local world. SetUp picks the match, simulates it and loads the documents; a
 * test then adjusts the world or the documents, writes the result and reads the stored records
 * back. Values to compare with must be read before the write, since the write changes the same
 * records. Refusals and failures are checked by comparing the serialized records before and after.
 * The tests go through CommitMatchResult except the push test, which stages with WriteMatchResult
 * and commits by itself to keep hold of the outbox.
 */
#include "tools/local_service/match/result/match_result_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client_data/league/requests/league_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/match/match.h"
#include "network/config/match/match_sections.h"
#include "network/config/player/resources.h"
#include "network/messages/player/skill.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/match_statistics/records.h"
#include "network/messages/match_statistics/stat_team.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/push/push_types.h"
#include "tools/local_service/push/push_outbox.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/clock.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "tools/local_service/match/engine_input.h"
#include "tools/local_service/match/match_engine.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::match {
namespace {

using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse;
using ::Message::Services::Match::CompleteMatchRequest;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::Stored;

// Reads the sample document registered under the config type's DOCUMENT_NAME and converts its
// response into the config. The cast is to a reference, so a Response type that does not match the
// sample throws std::bad_cast rather than yielding a null config.
template <class Config, class Response>
std::shared_ptr<const Config> Document(LocalWorld& world) {
    const auto& content = world.SampleDocument(std::string(Config::DOCUMENT_NAME)).content;
    return Config::FromResponse(dynamic_cast<const Response&>(*content));
}

// Turns a record into JSON so that whole records can be compared by value; comparing the pointers
// would only tell whether they are the same object.
template <class T>
std::string Text(const std::shared_ptr<T>& record) {
    return common::json::Serializer::Serialize(record);
}

// Each test gets a fresh fixture, so its world, its simulated match and its changes to documents_
// do not reach the other tests.
class MatchResultWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto transaction = world_.Service().Store().Begin(world_.Account());
        // The loop has no early exit: if several records fit, the last one wins. The user's team
        // is stored under the account's own id, which is why team identifiers are compared with
        // Account().
        for (const auto& stored : transaction->All(MatchResponse::Desc())) {
            auto record = std::dynamic_pointer_cast<MatchResponse>(stored);
            // League is tested before RoundInSeason is read because it is null on records that are
            // not league matches, as the challenge test below creates them. Round 0 is the first
            // round.
            if (record->Type == MatchType::LEAGUE && record->League && record->League->RoundInSeason == 0 &&
                (record->TeamHome->Identifier == world_.Account() || record->TeamAway->Identifier == world_.Account()))
                match_ = record;
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // match_ without checking it.
        ASSERT_TRUE(match_) << "the seeded world has no first league match of the user";
        const SkillDocuments skill{Document<::Config::PlayerConfig, ::Config::PlayerConfigResponse>(world_),
                                   Document<::Config::TeamConfig, ::Config::TeamConfigResponse>(world_),
                                   Document<::Config::SimulatorConfig, ::Config::SimulatorConfigResponse>(world_)};
        // Builds one team's engine input from its stored team record and the players it owns. It
        // captures the transaction and the skill documents by reference, so it is only usable
        // inside SetUp.
        const auto side = [&](const std::string& teamId) {
            auto team = std::dynamic_pointer_cast<TeamResponse>(transaction->Find(TeamResponse::Desc(), teamId));
            std::vector<std::shared_ptr<PlayerResponse>> players;
            for (const auto& player : transaction->OwnedBy(PlayerResponse::Desc(), teamId))
                players.push_back(std::dynamic_pointer_cast<PlayerResponse>(player));
            return MakeEngineTeam(*team, players, {}, {}, skill);
        };
        // Starting gives the record its length; the seeded one is only planned.
        MatchResponse started = *match_;
        // The length is set on a copy, so match_ keeps the seeded value and nothing of this
        // reaches the world; the engine alone sees the 6 minutes.
        started.DurationMinutes = 6;
        // The home side goes before the away side. The order must agree with the record, because a
        // report whose teams are the other way round is refused by the writer.
        MatchEngine engine(MakeMatchSetup(started, transaction->Seed(), side(*match_->TeamHome->Identifier),
                                          side(*match_->TeamAway->Identifier)),
                           platform::time::CurrentClock());
        // The match has to be played out before the report and the goals are taken, otherwise they
        // would describe an unfinished match.
        engine.RunToEnd();
        report_ = engine.Report();
        // The score is kept from the engine itself, so the goal checks on the team records do not
        // rest on the report that the writer is given.
        homeGoals_ = engine.Goals(true);
        awayGoals_ = engine.Goals(false);
        documents_.match = Document<::Config::MatchConfig, ::Config::MatchConfigResponse>(world_);
        // The same player document that shaped the engine input also serves the writer, so both
        // work from one set of rules.
        documents_.player = skill.player;
        documents_.activities =
            rules::Activities(Document<::Config::RewardTrackConfig, ::Config::RewardTrackConfigResponse>(world_));
    }

    // Tells which side is the user's. A team that is not the home team is taken to be the away
    // team, which holds because SetUp only accepts matches with the user on one side.
    bool UserHome() const { return match_->TeamHome->Identifier == world_.Account(); }

    // The earnings the start fixes for the user's side, paid at the end.
    void GiveEarnings(std::uint32_t cash) {
        // The stored record is changed, not match_: the writer looks the match up by its id, so
        // earnings set on match_ alone would not be paid. Only the user's side gets a start entry;
        // the other side's stays null.
        test_kit::local_service::Change(world_, [&](world::Transaction& transaction) {
            auto record =
                std::dynamic_pointer_cast<MatchResponse>(transaction.Find(MatchResponse::Desc(), *match_->Identifier));
            record->State = MatchState::STARTED;
            record->MatchStart = std::make_shared<::Message::Services::Match::MatchStart>();
            auto team = std::make_shared<::Message::Services::Match::MatchStartTeam>();
            team->Earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
            team->Earnings->TotalEarnedCash = cash;
            (UserHome() ? record->MatchStart->TeamHome : record->MatchStart->TeamAway) = team;
            transaction.Put(*record);
        });
    }

    // Writes the simulated report for the match chosen in SetUp. The null publisher drops the
    // pushes, so tests of pushes cannot go through this helper. It can be called twice to imitate
    // a report that arrives again.
    ResultWrite Write() {
        return CommitMatchResult(world_.Service().Store(), world_.Account(), documents_, *match_->Identifier, *report_,
                                 platform::time::CurrentClock(), nullptr);
    }

    // Finds the user's league by LeagueIdentifier among all stored league records. Each call
    // begins a new transaction, so a call after a write sees what was committed. Null when no
    // record fits.
    std::shared_ptr<TrackedGroupLeagueResponse> League() {
        auto transaction = world_.Service().Store().Begin(world_.Account());
        for (const auto& stored : transaction->All(TrackedGroupLeagueResponse::Desc())) {
            auto league = std::dynamic_pointer_cast<TrackedGroupLeagueResponse>(stored);
            if (league->LeagueIdentifier == match_->League->LeagueIdentifier) return league;
        }
        return nullptr;
    }

    // Looks through every round of the league for the matchup that carries this match's id. Null
    // when the league or the matchup is not found, so callers assert on it before reading the
    // result.
    std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup> Matchup() {
        const auto league = League();
        if (!league) return nullptr;
        for (const auto& round : *league->DeterministicRounds)
            for (const auto& matchup : *round->Matchups)
                if (matchup->MatchId == match_->Identifier) return matchup;
        return nullptr;
    }

    // Everything the write may change, as text.
    std::string Snapshot() {
        // The parts are joined in a fixed order, so two snapshots are equal only when the text of
        // every record in them is. Equality after a refused write therefore shows that none of
        // these records changed.
        std::string text = Text(Stored<MatchResponse>(world_, *match_->Identifier)) + Text(League()) +
                           Text(Stored<GameAccountResponse>(world_, world_.Account())) +
                           Text(Stored<::Message::Services::MatchStatistics::StatMatchResponse>(world_, *match_->Identifier));
        {
            auto transaction = world_.Service().Store().Begin(world_.Account());
            // These types are read whole, not by id, because a write adds records of them: a
            // second income transaction would lengthen the text even if the known records stayed
            // as they were.
            for (const auto* type : {&::Message::Services::GameAccount::CurrencyTransactionResponse::Desc(),
                                     &::Message::Services::RewardTrack::RewardTrackResponse::Desc(),
                                     &::Message::Services::Match::SeasonSummaryResponse::Desc()})
                for (const auto& record : transaction->All(*type)) text += common::json::Serializer::Serialize(record);
        }
        // Both teams are covered, since the write changes the opponent's team and players as well
        // as the user's.
        for (const auto& team : {*match_->TeamHome->Identifier, *match_->TeamAway->Identifier}) {
            text += Text(Stored<TeamResponse>(world_, team));
            auto transaction = world_.Service().Store().Begin(world_.Account());
            for (const auto& player : transaction->OwnedBy(PlayerResponse::Desc(), team))
                text += Text(std::dynamic_pointer_cast<PlayerResponse>(player));
        }
        return text;
    }

    LocalWorld world_;
    // The match as it was seeded. It is not refreshed after a write, so tests use it for
    // identifiers, league and season and read the outcome from the stored record.
    std::shared_ptr<MatchResponse> match_;
    // Shared by the whole test and passed on as const. A test that needs a different report works
    // on a deep copy.
    std::shared_ptr<CompleteMatchRequest> report_;
    std::int32_t homeGoals_ = 0;
    std::int32_t awayGoals_ = 0;
    // Tests may replace the documents here before calling Write, which passes them on at that
    // moment.
    ResultDocuments documents_;
};

TEST_F(MatchResultWriterTest, TheEnginesReportIsWrittenBackToTheMatchLeaguePlayersTeamsAndWallet) {
    const bool userHome = UserHome();
    GiveEarnings(1234);
    // The balance, the team and one player are read ahead of the write, because the checks below
    // are on differences and not on absolute values.
    const std::int64_t cashBefore = Stored<GameAccountResponse>(world_, world_.Account())->Cash;
    const auto userTeamBefore = Stored<TeamResponse>(world_, world_.Account());
    // One reported home player stands for the others. The home side is used whether or not it is
    // the user's, as both sides' players are written.
    const std::string player = *(*report_->TeamHome->Players)[0]->Identifier;
    const auto playerBefore = Stored<PlayerResponse>(world_, player);

    ASSERT_EQ(Write(), ResultWrite::WRITTEN);

    const auto record = Stored<MatchResponse>(world_, *match_->Identifier);
    // FORWARD_RESULT is the last of the two states a write passes through, so finding it here
    // shows that the steps after the result were staged too.
    EXPECT_EQ(record->State, MatchState::FORWARD_RESULT);
    EXPECT_TRUE(record->ResultForwarded);
    ASSERT_TRUE(record->MatchResult);
    EXPECT_EQ(record->MatchResult->TeamHome->Identifier, match_->TeamHome->Identifier);
    EXPECT_EQ(record->MatchResult->TeamHome->Outcome, report_->TeamHome->Outcome);
    EXPECT_EQ(record->MatchResult->TeamHome->Players->size(), report_->TeamHome->Players->size());
    ASSERT_TRUE(record->MatchResult->Events);
    // The counts agree because the sample match document keeps every kind of event this report
    // holds; a shorter list of saved events drops some, as a later test shows.
    EXPECT_EQ(record->MatchResult->Events->size(), report_->Events->size());

    const auto matchup = Matchup();
    ASSERT_TRUE(matchup);
    ASSERT_TRUE(matchup->Result);
    // The player list is expected to be present but empty, not null: it is dereferenced here. The
    // full player results stay on the match record.
    EXPECT_TRUE(matchup->Result->TeamHome->Players->empty()) << "the league keeps team totals only";

    const auto userTeam = Stored<TeamResponse>(world_, world_.Account());
    // Translates home and away goals into the user's view. With a 2:1 home win, a home user has
    // scored 2 and conceded 1, an away user has scored 1 and conceded 2.
    const std::int32_t scored = userHome ? homeGoals_ : awayGoals_;
    const std::int32_t conceded = userHome ? awayGoals_ : homeGoals_;
    EXPECT_EQ(userTeam->Records->GoalsScored, userTeamBefore->Records->GoalsScored + static_cast<std::uint32_t>(scored));
    EXPECT_EQ(userTeam->Records->GoalsConceded,
              userTeamBefore->Records->GoalsConceded + static_cast<std::uint32_t>(conceded));
    ASSERT_FALSE(userTeam->MatchStreak->empty());
    EXPECT_EQ(userTeam->MatchStreak->back()->GoalsScored, static_cast<std::uint32_t>(scored));
    // A win adds one to the streak, while a draw or a loss resets it to 0: from a streak of 3, a
    // 2:1 win gives 4 and a 1:1 draw gives 0.
    EXPECT_EQ(userTeam->WinStreak, scored > conceded ? userTeamBefore->WinStreak + 1 : 0);

    const auto playerAfter = Stored<PlayerResponse>(world_, player);
    EXPECT_EQ(playerAfter->Records->GamesActiveIn, playerBefore->Records->GamesActiveIn + 1);
    ASSERT_TRUE(playerAfter->RatingHistory);
    ASSERT_FALSE(playerAfter->RatingHistory->empty());
    EXPECT_EQ(playerAfter->RatingHistory->back()->MatchId, match_->Identifier);
    EXPECT_LT(playerAfter->Energy, playerBefore->Energy);
    // A player can hold several season blocks, so the check accepts any block that matches both
    // this league and this season and has a game counted in it.
    bool season = false;
    for (const auto& block : *playerAfter->SeasonRecords)
        season |= block->LeagueId == match_->League->LeagueIdentifier && block->Season == match_->CurrentSeason &&
                  block->RecordsLeague->GamesActiveIn > 0;
    EXPECT_TRUE(season);

    // The account grows by exactly the amount fixed at the start. The single transaction checked
    // next shows that it was paid in one piece.
    EXPECT_EQ(Stored<GameAccountResponse>(world_, world_.Account())->Cash, cashBefore + 1234);
    const auto income = test_kit::local_service::Transactions(world_, TransactionLabel::HOME_LEAGUE_MATCH);
    ASSERT_EQ(income.size(), 1U);

    const auto statistics =
        Stored<::Message::Services::MatchStatistics::StatMatchResponse>(world_, *match_->Identifier);
    ASSERT_TRUE(statistics);
    // The statistics list holds the two teams with the home team first, which the checks on IsHome
    // and the identifier confirm for entry 0.
    ASSERT_EQ(statistics->Teams->size(), 2U);
    const auto& home = (*statistics->Teams)[0];
    EXPECT_TRUE(home->IsHome);
    EXPECT_EQ(home->RealTeam->Identifier, match_->TeamHome->Identifier);
    EXPECT_EQ(home->Outcome, report_->TeamHome->Outcome);
    // The count is given as a range because substitutions during the simulated match change how
    // many players are recorded: 11 with none, up to 15.
    EXPECT_GE(home->Players->size(), 11U);
    EXPECT_LE(home->Players->size(), 15U);
    EXPECT_GT(home->RatingAvg, 0);

    // A season summary is stored under the account id and the season joined by a hyphen, so an
    // account "abc" in season 3 has the key "abc-3".
    const auto summary = Stored<::Message::Services::Match::SeasonSummaryResponse>(
        world_, world_.Account() + "-" + std::to_string(match_->CurrentSeason));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->LeagueId, match_->League->LeagueIdentifier);
    // Exactly one of the three league tallies is 1, since this is the first match counted for the
    // season. After a 1:1 draw they read 0 wins, 0 losses and 1 draw.
    EXPECT_EQ(summary->MatchesLeague->Wins, scored > conceded ? 1U : 0U);
    EXPECT_EQ(summary->MatchesLeague->Losses, scored < conceded ? 1U : 0U);
    EXPECT_EQ(summary->MatchesLeague->Draws, scored == conceded ? 1U : 0U);
    EXPECT_EQ(summary->MatchesChallenge->Wins + summary->MatchesChallenge->Losses + summary->MatchesChallenge->Draws, 0U);
}

TEST_F(MatchResultWriterTest, TheClientsOwnRequestsShowTheMatchInTheLeagueTableAndTheBalance) {
    GiveEarnings(700);
    // The client side is made to read afresh here and again after the write; without the second
    // call the later answers could still come from data read before it.
    world_.ReadAnew();
    const auto [cashStatus, cashBefore] = world_.Answer<network::core::status::RequestStatus, std::int64_t>(
        [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(std::move(callback)); });
    ASSERT_TRUE(cashStatus.IsSuccess()) << cashStatus.ToString();

    ASSERT_EQ(Write(), ResultWrite::WRITTEN);
    world_.ReadAnew();

    using client_data::league::LeagueRequests;
    // The table is fetched with the request the client itself uses, so this covers the stored
    // league and the way from it to the shown entries.
    const auto [status, board] =
        world_.Answer<network::core::status::RequestStatus, client_data::league::LeagueLeaderboardDataContainer>(
            [](auto callback) { LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(board.Entries());
    // The sum guards against a table without the two teams: each entry by itself would then
    // correctly show 0 games and the loop would pass. With both teams present the sum is 1 + 1 =
    // 2.
    std::size_t played = 0;
    for (const auto& entry : *board.Entries()) {
        const bool inMatch =
            entry.UserGUID() == match_->TeamHome->Identifier || entry.UserGUID() == match_->TeamAway->Identifier;
        EXPECT_EQ(entry.PlayedGames(), inMatch ? 1 : 0) << entry.UserGUID().value_or("");
        played += static_cast<std::size_t>(entry.PlayedGames());
    }
    EXPECT_EQ(played, 2U);

    const auto [afterStatus, cashAfter] = world_.Answer<network::core::status::RequestStatus, std::int64_t>(
        [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(std::move(callback)); });
    ASSERT_TRUE(afterStatus.IsSuccess()) << afterStatus.ToString();
    EXPECT_EQ(cashAfter, cashBefore + 700);
}

TEST_F(MatchResultWriterTest, TheIncomeAndTheMissionsArePushedAfterTheCommit) {
    GiveEarnings(500);
    // The outbox has to exist before the write, because the pushes go to the thread's current
    // outbox at the time they are made.
    push::Outbox outbox;
    {
        auto transaction = world_.Service().Store().Begin(world_.Account());
        const auto now = platform::time::CurrentClock().UtcNow();
        // WriteMatchResult only stages, so this test takes over the steps that CommitMatchResult
        // does otherwise: the commit, at the same time value as the write, and then the release of
        // the pushes.
        ASSERT_EQ(WriteMatchResult(*transaction, documents_, *match_->Identifier, *report_, now), ResultWrite::WRITTEN);
        transaction->Commit(now);
        // Sealing comes after the commit, so that pushes are kept for delivery only once the
        // changes they tell of are stored.
        outbox.Seal();
    }
    bool currency = false;
    bool missions = false;
    for (const auto& queued : outbox.Take()) {
        EXPECT_EQ(queued.account, world_.Account());
        const auto type = static_cast<network::core::push::PushType>(queued.request.MessageType);
        if (type == network::core::push::PushType::PushGameCurrencyChange) {
            currency = true;
            // The message is text, so it is enough to look for the amount given above in it; the
            // check does not depend on the exact layout.
            EXPECT_NE(queued.request.Message->find("500"), std::string::npos) << *queued.request.Message;
        }
        missions |= type == network::core::push::PushType::PushRewardTrackProgress;
    }
    EXPECT_TRUE(currency);
    EXPECT_TRUE(missions) << "the samples' missions count played league matches";
}

TEST_F(MatchResultWriterTest, SkillUpsByTheMatchDocumentRaiseTheDrawnSkillsOfRatedPlayers) {
    // Every outcome skills up two players, one skill each, by one point.
    auto config = std::make_shared<::Config::MatchConfig>(*documents_.match);
    // All weights and chances are 1 with a single choice in each list, so the draw of how many is
    // fixed: 2 players, 1 skill, an increase of 1. The minimum rating of 0 keeps the rating from
    // ruling players out. Which players and skills are drawn stays open, so the checks below
    // follow the recorded changes.
    config->SkillUp = common::json::Deserializer::Deserialize<::Config::SkillUpValues>(
        R"({"skillupchances":[{"outcome":0,"chance":1},{"outcome":1,"chance":1},{"outcome":2,"chance":1}],)"
        R"("skillupmultiplier":{},"minmatchrating":0,"playerstoselect":[{"weight":1,"value":2}],)"
        R"("skillstoselect":[{"weight":1,"value":1}],"skillincrease":[{"weight":1,"value":1}]})");
    documents_.match = config;
    // Every reported player is read before the write, because it is not known beforehand who will
    // be drawn.
    std::map<std::string, std::shared_ptr<PlayerResponse>> before;
    for (const auto* side : {&report_->TeamHome, &report_->TeamAway})
        for (const auto& player : *(*side)->Players)
            before[*player->Identifier] = Stored<PlayerResponse>(world_, *player->Identifier);

    ASSERT_EQ(Write(), ResultWrite::WRITTEN);

    const auto record = Stored<MatchResponse>(world_, *match_->Identifier);
    std::size_t changed = 0;
    for (const auto* side : {&record->MatchResult->TeamHome, &record->MatchResult->TeamAway}) {
        std::size_t ofTeam = 0;
        for (const auto& player : *(*side)->Players) {
            // Players who were not drawn may have either no list or an empty one, and both are
            // passed over.
            if (!player->SkillChanges || player->SkillChanges->empty()) continue;
            ++ofTeam;
            ASSERT_EQ(player->SkillChanges->size(), 1U);
            const auto& change = (*player->SkillChanges)[0];
            EXPECT_EQ(change->ValueChange, 1);
            // Returns -1 for a skill the player does not have. A change recorded for a missing
            // skill then fails the comparison, as -1 after the write is not equal to -1 + 1 = 0.
            const auto value = [&](const std::shared_ptr<PlayerResponse>& of) {
                for (const auto& skill : *of->Skills)
                    if (skill->SkillType == change->SkillType) return skill->Value;
                return -1.0;
            };
            EXPECT_EQ(value(Stored<PlayerResponse>(world_, *player->Identifier)),
                      value(before[*player->Identifier]) + 1);
        }
        // Two is an upper bound per team, not an exact count. The check on the total then makes
        // sure that the loop has met at least one skill-up at all.
        EXPECT_LE(ofTeam, 2U);
        changed += ofTeam;
    }
    EXPECT_GE(changed, 1U);
}

TEST_F(MatchResultWriterTest, TheDocumentsBoundTheRatingHistoryAndTheEventsKept) {
    using ::Enum::Services::Match::MatchEvent;
    auto match = std::make_shared<::Config::MatchConfig>(*documents_.match);
    // Copying the config copies only the pointer to its MatchFinish section, so the section is
    // cloned as well. Setting SavedEvents without this would change the section shared with the
    // original document.
    match->MatchFinish = std::make_shared<::Config::MatchFinishValues>(*match->MatchFinish);
    match->MatchFinish->SavedEvents = std::make_shared<std::vector<MatchEvent>>(std::vector{MatchEvent::GOAL});
    documents_.match = match;
    auto player = std::make_shared<::Config::PlayerConfig>(
        *Document<::Config::PlayerConfig, ::Config::PlayerConfigResponse>(world_));
    player->RatingHistory = std::make_shared<::Config::PlayerRatingHistoryValues>();
    // With a limit of 1, the three older entries and the new one make four, of which only the
    // newest may remain.
    player->RatingHistory->MaxEntries = 1;
    documents_.player = player;
    // A history longer than the document allows keeps only its newest entries.
    const std::string id = *(*report_->TeamHome->Players)[0]->Identifier;
    test_kit::local_service::Change(world_, [&](world::Transaction& transaction) {
        auto stored = std::dynamic_pointer_cast<PlayerResponse>(transaction.Find(PlayerResponse::Desc(), id));
        stored->RatingHistory = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRatingHistoryEntry>>>();
        // The ids "older-0" to "older-2" cannot be mistaken for the match's own id, so the check
        // on the remaining entry shows that the old ones were dropped and not the new one.
        for (int i = 0; i < 3; ++i) {
            auto entry = std::make_shared<::Message::Services::Player::PlayerRatingHistoryEntry>();
            entry->MatchId = "older-" + std::to_string(i);
            stored->RatingHistory->push_back(entry);
        }
        transaction.Put(*stored);
    });

    ASSERT_EQ(Write(), ResultWrite::WRITTEN);

    const auto history = Stored<PlayerResponse>(world_, id)->RatingHistory;
    ASSERT_EQ(history->size(), 1U);
    EXPECT_EQ(history->back()->MatchId, match_->Identifier);
    const auto record = Stored<MatchResponse>(world_, *match_->Identifier);
    // The expected number is counted from the report, so the test holds for any score, a goalless
    // match included: both counts are then 0.
    std::size_t goals = 0;
    for (const auto& event : *report_->Events) goals += event->MatchEvent == MatchEvent::GOAL ? 1 : 0;
    ASSERT_TRUE(record->MatchResult->Events);
    EXPECT_EQ(record->MatchResult->Events->size(), goals);
    for (const auto& event : *record->MatchResult->Events) EXPECT_EQ(event->MatchEvent, MatchEvent::GOAL);
}

TEST_F(MatchResultWriterTest, AChallengeCountsForTheChallengeTalliesWithTheIncomeOfItsKind) {
    struct Case {
        const char* id;
        bool friendly;
        TransactionLabel label;
    };
    // Both cases run in the same world, one after the other, so the second starts from the records
    // and tallies the first has left. The values to compare with are read anew in each pass for
    // that reason.
    for (const Case& c : {Case{"challenge-blitz", false, TransactionLabel::HOME_CHALLENGE_MATCH},
                          Case{"challenge-friend", true, TransactionLabel::FRIEND_MATCH}}) {
        SCOPED_TRACE(c.id);
        // The same teams as the league match, in a challenge of its own.
        const std::string id = world_.Account() + "-" + c.id;
        test_kit::local_service::Change(world_, [&](world::Transaction& transaction) {
            // The copy shares its nested objects with match_. Only whole members are replaced
            // below and none is changed in place, so match_ stays as it was seeded.
            auto record = std::make_shared<MatchResponse>(*match_);
            record->Identifier = id;
            record->Type = MatchType::CHALLENGE;
            record->League = nullptr;
            record->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
            // The presence of FriendMatch is what sets the two cases apart: with it the income is
            // booked as FRIEND_MATCH, without it as HOME_CHALLENGE_MATCH.
            if (c.friendly) record->Challenge->FriendMatch = std::make_shared<::Message::Services::Match::FriendChallengeData>();
            record->MatchStart = std::make_shared<::Message::Services::Match::MatchStart>();
            auto team = std::make_shared<::Message::Services::Match::MatchStartTeam>();
            team->Earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
            team->Earnings->TotalEarnedCash = 300;
            (UserHome() ? record->MatchStart->TeamHome : record->MatchStart->TeamAway) = team;
            transaction.Put(*record);
        });
        const auto userTeamBefore = Stored<TeamResponse>(world_, world_.Account());
        const std::string leagueBefore = Text(League());

        // Write() is of no use here, as it always passes the league match's id. The same report
        // fits because the challenge has the same home and away teams.
        ASSERT_EQ(CommitMatchResult(world_.Service().Store(), world_.Account(), documents_, id, *report_,
                                    platform::time::CurrentClock(), nullptr),
                  ResultWrite::WRITTEN);

        EXPECT_EQ(Stored<MatchResponse>(world_, id)->State, MatchState::FORWARD_RESULT);
        EXPECT_EQ(Text(League()), leagueBefore) << "a challenge is no league matchup";
        const auto userTeam = Stored<TeamResponse>(world_, world_.Account());
        // The outcome is taken from the user's side of the report. On a draw neither the won nor
        // the lost count may move.
        const auto outcome = UserHome() ? report_->TeamHome->Outcome : report_->TeamAway->Outcome;
        using ::Enum::Services::Match::MatchOutcome;
        EXPECT_EQ(userTeam->Records->ChallengesWon,
                  userTeamBefore->Records->ChallengesWon + (outcome == MatchOutcome::WIN ? 1U : 0U));
        EXPECT_EQ(userTeam->Records->ChallengesLost,
                  userTeamBefore->Records->ChallengesLost + (outcome == MatchOutcome::LOSS ? 1U : 0U));
        EXPECT_EQ(userTeam->Records->LeagueGamesWon, userTeamBefore->Records->LeagueGamesWon);
        const auto income = test_kit::local_service::Transactions(world_, c.label);
        // The two cases carry different labels, so each finds exactly one transaction although
        // both are paid to the same account.
        ASSERT_EQ(income.size(), 1U);
        EXPECT_EQ(income[0]->CurrencyAmount, 300U);
    }
    // The season comes from the user's team, since the challenge records have no League. Both
    // challenges count into one summary, so its challenge tallies add up to 2 while the league
    // tallies stay at 0.
    const auto summary = Stored<::Message::Services::Match::SeasonSummaryResponse>(
        world_, world_.Account() + "-" + std::to_string(Stored<TeamResponse>(world_, world_.Account())->League->CurrentSeason));
    ASSERT_TRUE(summary);
    const auto& tally = *summary->MatchesChallenge;
    EXPECT_EQ(tally.Wins + tally.Losses + tally.Draws, 2U);
    EXPECT_EQ(summary->MatchesLeague->Wins + summary->MatchesLeague->Losses + summary->MatchesLeague->Draws, 0U);
}

TEST_F(MatchResultWriterTest, ASecondWriteOfTheSameMatchIsRefusedAndChangesNothing) {
    ASSERT_EQ(Write(), ResultWrite::WRITTEN);
    // The snapshot is taken after the first write, so it already holds the result, the income and
    // the mission progress. Anything counted twice would make the second snapshot differ.
    const std::string written = Snapshot();
    EXPECT_EQ(Write(), ResultWrite::ALREADY_WRITTEN);
    EXPECT_EQ(Snapshot(), written);
}

TEST_F(MatchResultWriterTest, AFailingStepLeavesNothingWritten) {
    // A player of the report gone from the world fails the players' step,
    // after the record and the league have been staged.
    const std::string gone = *(*report_->TeamAway->Players)[0]->Identifier;
    // The player is removed from the world but stays in the report, so the write gets under way
    // and raises only when it comes to that player.
    test_kit::local_service::Change(
        world_, [&](world::Transaction& transaction) { transaction.Remove(PlayerResponse::Desc(), gone); });
    // Taken after the removal, so that the missing player is part of both snapshots and does not
    // count as a difference.
    const std::string before = Snapshot();
    EXPECT_THROW(Write(), std::invalid_argument);
    EXPECT_EQ(Snapshot(), before);
    // The league's matchup is looked at by itself as well: it is staged before the failure, so a
    // result here would mean that part of the transaction had been stored.
    EXPECT_FALSE(Matchup()->Result);
}

TEST_F(MatchResultWriterTest, AReportOfOtherTeamsOrAnUnknownMatchIsRefused) {
    const std::string before = Snapshot();
    // The report is copied through world::Copy before the swap, which leaves report_ as it is for
    // the unknown match below. That call then differs from a valid one only in its id.
    auto swapped = std::dynamic_pointer_cast<CompleteMatchRequest>(world::Copy(*report_));
    std::swap(swapped->TeamHome, swapped->TeamAway);
    EXPECT_THROW(CommitMatchResult(world_.Service().Store(), world_.Account(), documents_, *match_->Identifier,
                                   *swapped, platform::time::CurrentClock(), nullptr),
                 std::invalid_argument);
    // An unknown match is an ordinary return value, whereas teams that do not fit raise. The one
    // snapshot comparison at the end covers both refusals.
    EXPECT_EQ(CommitMatchResult(world_.Service().Store(), world_.Account(), documents_, "no-such-match", *report_,
                                platform::time::CurrentClock(), nullptr),
              ResultWrite::NO_MATCH);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace tools::local_service::match

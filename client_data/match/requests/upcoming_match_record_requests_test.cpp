// The record of an upcoming match end to end: each field from its source,
// the manager name and the failures, on the headless loop against the
// loopback services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// These tests send match record requests through the loop and check the status code and the record
// that reach the callback. The tables build a match for each row, put it where the request will
// find it and compare the answer with values written out in the row. All rows use the match id
// "m", so the match cache is emptied before each request. A failure is expected to bring its code
// together with a record whose fields are unset.
TEST_F(UpcomingMatchRequestsTest, MatchRecordOfAnIdNeedsTheIdAndAUser) {
    const auto [empty, none] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(std::string(), cb); });
    EXPECT_EQ(Code(empty), 704);
    // From here nobody is signed in. The id in the next request is valid, so its 401 can come only
    // from the login check and not from the id check that gave 704 above.
    callbacks::MyIdentifier::Clear();
    const auto [out, noRecord] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
        loop, [this](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(Id("m"), cb); });
    EXPECT_EQ(Code(out), 401);
    EXPECT_FALSE(noRecord.GUID().has_value());
}

// Each row sets the league block and, for challenges, the challenge block, so the test also shows
// which block is ignored for which match type.
TEST_F(UpcomingMatchRequestsTest, MatchRecordOfHomeAndAwayMatchesTakesEachFieldFromItsSource) {
    using ChallengeType = ::Enum::Services::Match::ChallengeType;
    struct Row {
        const char* name;
        MatchType type;
        bool home;
        // Left empty, the match gets no challenge block at all and the record falls back to BLITZ,
        // which is why both league rows expect BLITZ.
        std::optional<ChallengeType> challenge;  // the record's challenge block
        // "Q" is the onboarding league here. It makes a match a qualification only together with
        // type LEAGUE: the first row has "Q" on a challenge and still expects false.
        std::string leagueId;
        std::uint32_t round;
        bool clientControlled;
        MatchState state;
        bool qualification;
        // Zero for both challenges although their league block says round 4; the league rows
        // expect the block's round, 2 and 4.
        int leagueRound;
        int leagueMaxRound;
        ChallengeType challengeType;
    };
    const std::vector<Row> rows{
        // A challenge's league block is not looked at.
        {"a cup challenge at home", MatchType::CHALLENGE, true, ChallengeType::CUP, "Q", 4, true,
         MatchState::READY_TO_START, false, 0, 0, ChallengeType::CUP},
        {"a bracket challenge away", MatchType::CHALLENGE, false, ChallengeType::BRACKET, "V1", 4, false,
         MatchState::PLANNED, false, 0, 0, ChallengeType::BRACKET},
        // As many rounds as onboarding league matches, not the season's 10.
        {"a qualification match away", MatchType::LEAGUE, false, std::nullopt, "Q", 2, false, MatchState::PLANNED,
         true, 2, 3, ChallengeType::BLITZ},
        {"a league match at home", MatchType::LEAGUE, true, std::nullopt, "V1", 4, true, MatchState::STARTED, false,
         4, 10, ChallengeType::BLITZ},
    };
    const auto rival = test_kit::match_data::OpponentRecord(Rival());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The id is the same in every row, so a match left from the row before could be answered
        // instead of this one.
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        auto match = md::MatchRecord(Id("m"), row.state, ServerNow(TimeSpan::FromHours(2)), 15, row.type);
        // The user's side decides IsHomeMatch, and the rival must take the other side because the
        // opponent is read from there.
        md::SetSides(*match, row.home ? Me() : Id("rival"), row.home ? Id("rival") : Me());
        match->League = md::LeagueRound(row.round, row.leagueId);
        match->Special = md::Special(row.clientControlled, false);
        // The type sits two pointers deep and both are tested before it is read, so both objects
        // have to be created for the row's type to arrive.
        if (row.challenge) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Type = *row.challenge;
        }
        const auto record = RecordOf(match);

        EXPECT_EQ(record.GUID(), Id("m"));
        EXPECT_EQ(record.StartTime(), match->StartTime - SERVER_OFFSET) << "on the device clock, not padded";
        EXPECT_EQ(record.IsHomeMatch(), row.home);
        EXPECT_EQ(record.MatchType(), row.type);
        EXPECT_EQ(record.ClientControlledStart(), row.clientControlled);
        EXPECT_EQ(record.IsQualification(), row.qualification);
        EXPECT_EQ(record.LeagueRound(), row.leagueRound);
        EXPECT_EQ(record.LeagueMaxRound(), row.leagueMaxRound);
        EXPECT_EQ(record.ChallengeType(), row.challengeType);
        EXPECT_EQ(record.MatchState(), row.state);

        // The opponent: its summary, streak, trophies, emblem, account and league row.
        EXPECT_EQ(record.OpponentTeamGUID(), Id("rival"));
        EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
        EXPECT_EQ(record.OpponentNationality(), ::Enum::Services::Player::Nationality::WALES);
        EXPECT_EQ(record.OpponentJersey(), team::containers::TeamJerseyDataContainer(rival->Jersey));
        EXPECT_EQ(record.OpponentEmblem(),
                  team::containers::TeamEmblemDataContainer(static_cast<::Enum::Services::Team::EmblemShape>(3),
                                                            static_cast<::Enum::Services::Team::EmblemSymbol>(4),
                                                            "#aa0000", "#00bb00"));
        EXPECT_EQ(record.OpponentAverageSkill(), RivalSkill());
        // The streak has to arrive complete and in the same order, not just with the same counts.
        EXPECT_THAT(record.OpponentLastFiveMatches(),
                    ElementsAre(MatchOutcome::WIN, MatchOutcome::LOSS, MatchOutcome::TIE));
        EXPECT_EQ(record.OpponentTrophies(), 3);
        EXPECT_EQ(record.OpponentLeague().GUID(), "V1");
        EXPECT_EQ(record.OpponentManagerName(), "A. Smith");
        // Points and position come from two different readings of the rival's league row, so each
        // is compared with its own: the points with the first, the placement with the second.
        const auto row0 = RivalRow(false);
        const auto placed = RivalRow(true);
        // ASSERT ends the test at a null row, before the lines below dereference it.
        ASSERT_NE(row0, nullptr);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(record.OpponentRankingPoints(), row0->Points);
        EXPECT_EQ(record.OpponentLeaguePosition(), placed->Placement());
    }
}

// The name is the one part of the opponent whose failure does not fail the record: the status
// stays 200 and the name is "".
TEST_F(UpcomingMatchRequestsTest, ManagerNameThatCannotBeReadIsEmpty) {
    struct Row {
        const char* name;
        Reply account;
    };
    auto unnamed = std::make_shared<::Message::Services::VKDAccount::VKDAccountResponse>();
    unnamed->Identifier = "maker-rival";
    unnamed->FirstName = "";
    unnamed->LastName = "smith";
    unnamed->Timestamp = ServerTime::UtcNow();
    const std::vector<Row> rows{
        {"the account cannot be read", Reply{.status = 503}},
        {"the account has no first name", test_kit::player_data::Answer(std::vector{unnamed})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The accounts are emptied as well as the matches, otherwise an account kept from an
        // earlier read could answer and the reply routed for this row would go unused.
        test_kit::player_data::EmptyMap(account::AccountManager::Accounts());
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        service.Route(test_kit::match_data::GET_MAKER_ACCOUNT_OF_GAME_ACCOUNT_PATH + Id("rival"), row.account);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(loop, [&](R::UpcomingCallback cb) {
            CacheMatch(Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1)));
            R::RequestGetUpcomingMatchFromGUID(Id("m"), cb);
        });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(record.OpponentManagerName(), "");
        // Shows that the rest of the opponent is still filled in when the name is missing.
        EXPECT_EQ(record.OpponentTeamName(), "Rival Rovers");
    }
}

TEST_F(UpcomingMatchRequestsTest, MatchRecordFailsWithoutTheUserOrWithAFailedSummary) {
    struct Row {
        const char* name;
        std::string home;
        std::string away;
        // Runs before the row's request, and nothing undoes it between rows, so the order of the
        // rows matters.
        std::function<void()> breaking;
        int code;
    };
    const std::vector<Row> rows{
        {"the user plays neither side", Id("a"), Id("b"), [] {}, 800},
        {"the opponent's record cannot be read", Id("rival"), Me(),
         [this] { service.Route(test_kit::player_data::GetTeamPath({Id("rival")}), Reply{.status = 503}); }, 503},
        // Last: the tracker stays gone.
        {"the opponent's summary without a league tracker", Me(), Id("rival"),
         [] { league::LeagueTrackerCurrentData::CurrentLeague(nullptr); }, 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.breaking();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        auto match = md::MatchRecord(Id("m"), MatchState::PLANNED, ServerNow(TimeSpan::FromHours(1)));
        md::SetSides(*match, row.home, row.away);
        // With the match itself in the cache, the failure comes from building the record and not
        // from reading the match.
        CacheMatch(match);
        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [this](R::UpcomingCallback cb) { R::RequestGetUpcomingMatchFromGUID(Id("m"), cb); });
        EXPECT_EQ(Code(status), row.code);
        // The fields are unset even where the opponent's id was already known, because a failure
        // hands over an empty record and not a half-filled one.
        EXPECT_FALSE(record.GUID().has_value());
        EXPECT_FALSE(record.OpponentTeamGUID().has_value());
        EXPECT_FALSE(record.OpponentTeamName().has_value());
    }
}

}  // namespace
}  // namespace client_data::match::requests::test

/*
 * Checks the onboarding board at two levels. The first tests call MakeBoard directly with a
 * document, bots, an account and a team, and look at where the user's row lands, what is cut and
 * when there is no board. The fetch tests serve the same data through test services and look at
 * the requests sent as well as the board that comes back. Both rest on one known order of a dozen
 * bots, which holds only for the seed, points and curve set here, so these values must change
 * together.
 */
#include "client_data/challenge/leaderboards/onboarding_challenge_leaderboard_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "client_data/challenge/leaderboards/onboarding_test_documents.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/onboarding_data.h"

namespace client_data::challenge::leaderboards {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using State = ChallengeLeaderboardData::TrackerState;
using GameAccountResponse = ::Message::Services::GameAccount::GameAccountResponse;
using Stats = ::Message::Services::GameAccount::OnboardingChallengeStats;
using TeamResponse = ::Message::Services::Team::TeamResponse;
using onboarding_test::ACCOUNT_PATH;
using onboarding_test::Bots;
using onboarding_test::BOTS_PATH;

// The document of the golden board: points 1000 for the top bot down to 100
// for the last of a dozen, seed 4242.
OnboardingBotRows::ChallengeRecord Document(std::int32_t botsMax = 0) {
    // A maximum of 0 sets no limit on the bots, so tests that don't care about it can leave it
    // out.
    return onboarding_test::Config(100, 1000, {3, 0, 1, 2}, botsMax);
}
// The same numbers as in Document, but in the form the configuration service answers with. If the
// two drift apart, the fetched board no longer matches GOLDEN.
std::shared_ptr<::Config::ChallengeConfigResponse> Answered() {
    return onboarding_test::Document<::Config::ChallengeConfigResponse>(100, 1000, {3, 0, 1, 2});
}
// The order in GOLDEN comes from shuffling with this seed; another seed gives the bots other
// ranks.
constexpr std::int32_t SEED = 4242;

// Wins, losses and errors are fixed and do not follow the number of games. So Played(0, ...) still
// has 4 wins, which shows that the games alone decide whether the user gets a row.
std::shared_ptr<Stats> Played(std::int32_t games, std::int32_t points, std::int32_t difference,
                              std::int32_t total = 0, std::int32_t tiebreaker = 0) {
    auto stats = std::make_shared<Stats>();
    stats->PlayedGames = games;
    stats->Points = points;
    stats->GamePointsDifference = difference;
    stats->GamePointsTotal = total;
    stats->Tiebreaker = tiebreaker;
    stats->Wins = 4;
    stats->Losses = 1;
    stats->Draws = 0;
    stats->Errors = 3;
    return stats;
}

// Without the challenge, the onboarding data itself is still there and only the record inside it
// is null, so the innermost of MakeBoard's checks is reached. The statistics are then ignored.
std::shared_ptr<GameAccountResponse> Account(std::string id, std::shared_ptr<Stats> stats,
                                             bool withChallenge = true) {
    auto account = std::make_shared<GameAccountResponse>();
    account->Identifier = std::move(id);
    account->Onboarding = std::make_shared<::Message::Services::GameAccount::OnboardingData>();
    account->Onboarding->OnboardingChallenge =
        withChallenge ? std::make_shared<::Message::Services::GameAccount::OnboardingChallengeData>()
                      : nullptr;
    if (withChallenge) {
        account->Onboarding->OnboardingChallenge->LeaderboardRandomSeed = SEED;
        account->Onboarding->OnboardingChallenge->Stats = std::move(stats);
    }
    return account;
}

std::shared_ptr<TeamResponse> Team(std::string id) {
    auto team = std::make_shared<TeamResponse>();
    team->Identifier = std::move(id);
    team->TeamName = "My Club";
    return team;
}

// Reduces the rows to their ids, so that one comparison checks both which rows are there and their
// order.
std::vector<std::optional<std::string>> IdsOf(const std::vector<EntryPtr>& rows) {
    std::vector<std::optional<std::string>> ids;
    for (const auto& row : rows) ids.push_back(row->Identifier);
    return ids;
}

// The bot ids of the golden board, top first.
const std::vector<std::optional<std::string>> GOLDEN = {"bot-7", "bot-5",  "bot-9", "bot-3",
                                                        "bot-8", "bot-11", "bot-0", "bot-2",
                                                        "bot-6", "bot-10", "bot-4", "bot-1"};

// Every case starts from the same twelve bots and varies the user's statistics alone, so a changed
// position comes from the ranking.
TEST(OnboardingBoardTest, TheUsersRowStandsBeforeTheFirstRowItRanksAhead) {
    const std::string me = "me";
    struct Case {
        const char* name;
        std::shared_ptr<Stats> stats;
        // Counted from 0 in the finished list; empty when the user gets no row.
        std::optional<std::size_t> userAt;
    };
    // The golden board's fourth bot has 755 points and a goal difference of 218.
    const std::vector<Case> cases = {
        {"between two bots", Played(5, 600, 0, 7, 2), 5},
        {"level with a bot: behind it", Played(5, 755, 218), 4},
        {"ahead of it on goals", Played(5, 755, 218, 1), 3},
        {"behind it on the tiebreaker", Played(5, 755, 218, 0, 1), 4},
        {"ahead on goal difference", Played(5, 755, 219), 3},
        {"ahead of every bot", Played(5, 2000, 0), 0},
        {"behind every bot", Played(5, 0, 0), 12},
        {"no played matches", Played(0, 2000, 0), std::nullopt},
        {"no statistics", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TopListPtr board = OnboardingChallengeLeaderboardData::MakeBoard(
            Document(), Bots(12), Account(me, c.stats), Team(me), "board");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->Identifier, "board");
        EXPECT_EQ(board->Type, LeaderboardType::CHALLENGE);
        EXPECT_EQ(board->Group, 0);
        std::vector<std::optional<std::string>> expected = GOLDEN;
        // Inserting into the known order also proves that the user's row leaves the order of the
        // bots untouched.
        if (c.userAt)
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(*c.userAt), me);
        // This has to stop the test on a mismatch, because the lines below index the rows by the
        // expected size.
        ASSERT_EQ(IdsOf(*board->TopEntries), expected);
        // At most 13 rows are below the cut of 50, so the total and the number of rows shown agree
        // here.
        EXPECT_EQ(board->TotalEntryCount, expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ((*board->TopEntries)[i]->Placement(), static_cast<std::int32_t>(i + 1)) << i;
        // Must come before the checks on the user's row: in these cases there is no index to read,
        // and in one of them the statistics are null.
        if (!c.userAt)
            continue;
        const LeaderboardEntryResponse& mine = *(*board->TopEntries)[*c.userAt];
        EXPECT_EQ(mine.TeamName, "My Club");
        EXPECT_EQ(mine.Points, c.stats->Points);
        // The cases that give the user a row all have 5 games, so the number can stand here
        // directly.
        EXPECT_EQ(mine.PlayedGames, 5);
        EXPECT_EQ(mine.GamePointsDifference, c.stats->GamePointsDifference);
        EXPECT_EQ(mine.GamePointsTotal, c.stats->GamePointsTotal);
        EXPECT_EQ(mine.Tiebreaker, c.stats->Tiebreaker);
        EXPECT_EQ(mine.Wins, 4);
        EXPECT_EQ(mine.Losses, 1);
        EXPECT_EQ(mine.Draws, 0);
        EXPECT_EQ(mine.Errors, 3);
        ASSERT_NE(mine.ChangelogResponse, nullptr);
        ASSERT_NE(mine.ChangelogResponse->Outcomes, nullptr);
        EXPECT_TRUE(mine.ChangelogResponse->Outcomes->empty());
    }
}

// The user has 0 points and the lowest bot 100, so the user is last of 60 + 1 = 61 rows and falls
// beyond the 50 that are kept.
TEST(OnboardingBoardTest, MoreRowsThanTheCutKeepTheTotal) {
    const TopListPtr board = OnboardingChallengeLeaderboardData::MakeBoard(
        Document(), Bots(60), Account("me", Played(3, 0, 0)), Team("me"), "board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->TotalEntryCount, 61u);
    ASSERT_EQ(board->TopEntries->size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_EQ((*board->TopEntries)[i]->Placement(), static_cast<std::int32_t>(i + 1));
        EXPECT_NE((*board->TopEntries)[i]->Identifier, "me") << "last, beyond the cut";
    }
    // A positive maximum keeps that many bots.
    const TopListPtr capped = OnboardingChallengeLeaderboardData::MakeBoard(
        Document(20), Bots(60), Account("me", Played(3, 0, 0)), Team("me"), "board");
    // The limit applies to the bots before the user's row is added: 20 + 1 = 21, which is under
    // the cut, so nothing is dropped.
    EXPECT_EQ(capped->TotalEntryCount, 21u);
    EXPECT_EQ(capped->TopEntries->size(), 21u);
}

// Bots and team are present in both calls, so the null result can only come from the account.
TEST(OnboardingBoardTest, NoBoardWithoutTheAccountsChallengeRecord) {
    EXPECT_EQ(OnboardingChallengeLeaderboardData::MakeBoard(Document(), Bots(3), nullptr,
                                                            Team("me"), "board"),
              nullptr);
    EXPECT_EQ(OnboardingChallengeLeaderboardData::MakeBoard(
                  Document(), Bots(3), Account("me", nullptr, false), Team("me"), "board"),
              nullptr);
}

// Runs the real fetch against the fixture's test services. The configuration is cleared through a
// static call before and after each test, as state held there would otherwise pass from one test
// to the next.
class OnboardingFetchTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        ::Config::ChallengeConfig::Clear();
    }
    void TearDown() override {
        LeaderboardTest::TearDown();
        ::Config::ChallengeConfig::Clear();
    }

    // The name becomes part of the board's id, so tests can make boards that are distinct from
    // each other.
    std::shared_ptr<OnboardingChallengeLeaderboardData> Board(const std::string& name = "board") {
        auto board = MakeEntry<OnboardingChallengeLeaderboardData>(Me(), Id("onboarding"), Id(name),
                                                                   State::JOINABLE);
        // The expiry lies well ahead of the server's time, so it does not pass while the test
        // runs.
        board->SetExpirationTime(ServerTime::UtcNow() + TimeSpan::FromHours(2));
        return board;
    }
    // Sets up a good answer for all four requests of a fetch. A test that wants one of them to
    // fail replaces it after this call; the other way round, the failure would be overwritten.
    void ServeAll(std::shared_ptr<Stats> stats) {
        config.Answer<::Config::ChallengeConfig>(Answered());
        service.Route(BOTS_PATH, test_kit::player_data::Answer(Bots(12)));
        service.Route(ACCOUNT_PATH + Me(),
                      test_kit::player_data::Answer(std::vector{Account(Me(), std::move(stats))}));
        service.Route(test_kit::player_data::GetTeamPath({Me()}),
                      test_kit::player_data::Answer(std::vector{Team(Me())}));
    }
    // These go to GetLeaderboard only. The fetch gets its challenge document from the
    // configuration service, which is why an empty one is enough here.
    static ChallengeLeaderboardData::Configs Configs() {
        auto leaderboard = std::make_shared<::Config::LeaderboardConfig>();
        leaderboard->Changelog = std::make_shared<::Config::ChangelogValues>();
        leaderboard->Changelog->ActivityIndicatorDurationMinutes = 10;
        return ChallengeLeaderboardData::Configs(
            std::make_shared<const ::Config::ChallengeConfig>(),
            std::shared_ptr<const ::Config::LeaderboardConfig>(leaderboard));
    }
};

TEST_F(OnboardingFetchTest, TheFetchAsksOnceAndBuildsTheSameBoardEveryTime) {
    ServeAll(Played(5, 600, 0));
    const auto board = Board();
    const auto [status, top] = board->GetResponseAsync().Get();
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Identifier, Id("board"));
    std::vector<std::optional<std::string>> expected = GOLDEN;
    // The user's 600 points stand between bot-8 with 673 and bot-11 with 591, hence index 5.
    expected.insert(expected.begin() + 5, Me());
    EXPECT_EQ(IdsOf(*top->TopEntries), expected);
    EXPECT_EQ(top->TotalEntryCount, 13u);

    const auto bots = RequestsTo(BOTS_PATH);
    ASSERT_EQ(bots.size(), 1u);
    // The bounds 300 and 700 come from the served document, so finding them in the body shows that
    // the document was read before the bots were requested.
    EXPECT_NE(bots[0].body.find(R"("skillrange":{"min":300,"max":700})"), std::string::npos)
        << bots[0].body;
    // The account and the team are asked for once each, both by the user's id.
    for (const std::string& path :
         {ACCOUNT_PATH + Me(), test_kit::player_data::GetTeamPath({Me()})}) {
        const auto asked = RequestsTo(path);
        ASSERT_EQ(asked.size(), 1u) << path;
        // This is the true flag that the fetch passes to both calls.
        EXPECT_NE(asked[0].target.find("nomodifications=true"), std::string::npos)
            << asked[0].target;
    }

    // The rows reach the screens with the user's row marked and no entry asked.
    const auto [rowsStatus, rows] = board->GetLeaderboard(Configs(), true).Get();
    ASSERT_TRUE(rowsStatus.IsSuccess()) << rowsStatus.ToString();
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].IsMyTeam(), i == 5) << i;
        EXPECT_EQ(rows[i].Placement(), static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(rows[5].TeamName(), "My Club");
    // The user's row is already in the fetched list, so no separate request for it may go out.
    EXPECT_EQ(EntryCalls(), 0u);

    // Forces a second fetch; otherwise the stored answer could be returned, and comparing it with
    // itself would prove nothing.
    board->ClearCache();
    const auto [againStatus, again] = board->GetResponseAsync().Get();
    ASSERT_TRUE(againStatus.IsSuccess());
    // Two requests in all confirm that the second board was built anew.
    EXPECT_EQ(RequestsTo(BOTS_PATH).size(), 2u);
    // Equal sizes are required first, since the loop uses one index for both lists.
    ASSERT_EQ(again->TopEntries->size(), top->TopEntries->size());
    for (std::size_t i = 0; i < again->TopEntries->size(); ++i) {
        const auto& a = *(*top->TopEntries)[i];
        const auto& b = *(*again->TopEntries)[i];
        // The tuples hold references and compare field by field, so the bots' drawn numbers must
        // repeat as well as their order.
        EXPECT_EQ(std::tie(a.Identifier, a.Points, a.Wins, a.Losses, a.Draws,
                           a.GamePointsDifference, a.PlayedGames),
                  std::tie(b.Identifier, b.Points, b.Wins, b.Losses, b.Draws,
                           b.GamePointsDifference, b.PlayedGames))
            << i;
    }
}

// Each case spoils one answer and leaves the others good. It then checks the kind of failure and
// whether the fetch got as far as asking for bots.
TEST_F(OnboardingFetchTest, AFailingStepEndsTheFetchWithoutABoard) {
    struct Case {
        const char* name;
        std::function<void()> serve;
        std::optional<RequestStatusCode> code;  // none: a failure of the step
        // False only for the document, which is needed before the group can be made.
        bool botsAsked;
    };
    // The lambdas refer to the fixture and run inside the loop below, after the good answers are
    // in place.
    const std::vector<Case> cases = {
        {"the document", [&] { config.Reply<::Config::ChallengeConfig>(Reply{.status = 503}); },
         std::nullopt, false},
        {"the bot teams", [&] { service.Route(BOTS_PATH, Reply{.status = 503}); }, std::nullopt,
         true},
        {"no account",
         [&] {
             // An empty list and, in the next case, a list holding null are both successful
             // answers without an account. The group succeeds, MakeBoard returns null, and the
             // fetch reports BadResponse.
             service.Route(ACCOUNT_PATH + Me(),
                           test_kit::player_data::Answer(
                               std::vector<std::shared_ptr<GameAccountResponse>>{}));
         },
         RequestStatusCode::BadResponse, true},
        {"a null account",
         [&] {
             service.Route(ACCOUNT_PATH + Me(),
                           test_kit::player_data::Answer(
                               std::vector<std::shared_ptr<GameAccountResponse>>{nullptr}));
         },
         RequestStatusCode::BadResponse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Config::ChallengeConfig::Clear();
        // The good answers are set again for every case, which also undoes the failure left by the
        // case before.
        ServeAll(Played(5, 600, 0));
        c.serve();
        // The record of requests keeps growing over the cases, so the check below uses the
        // difference and not the total.
        const std::size_t botsBefore = RequestsTo(BOTS_PATH).size();
        // A board id of its own for each case keeps the cases apart.
        const auto [status, top] = Board(c.name)->GetResponseAsync().Get();
        EXPECT_TRUE(status.IsFail()) << status.ToString();
        // Without an expected code, the failure must still differ from BadResponse; that shows it
        // came from the failed step and not from a board that could not be built.
        if (c.code)
            EXPECT_EQ(status.Code(), *c.code) << status.ToString();
        else
            EXPECT_NE(status.Code(), RequestStatusCode::BadResponse) << status.ToString();
        EXPECT_EQ(top, nullptr);
        // Exactly one request is expected when bots are asked, also when that request is the one
        // answered with 503.
        EXPECT_EQ(RequestsTo(BOTS_PATH).size() - botsBefore, c.botsAsked ? 1u : 0u);
    }
}

}  // namespace
}  // namespace client_data::challenge::leaderboards

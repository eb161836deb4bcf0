// Blitz matches from the client's challenge requests on the local service:
// the queue finds a bot on the service clock, the match is played live
// through the client's own stack to its end and written back; a queue left
// in time starts nothing, and a dropped one is told to its client.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/rules/match/league_match_test_support.h"

namespace tools::local_service::rules::test {
namespace {

using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using client_data::challenge::requests::ChallengeRequests;
using ::live_match::match::LiveMatch;
using ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;

constexpr const char* kBlitz = "blitz-weekend";
constexpr const char* kBlitzTracker = "blitz-weekend-1";
// Longer than the samples' longest queue time.
constexpr TimeSpan kQueueTime = TimeSpan::FromTicks(61 * TimeSpan::kTicksPerSecond);

tools::local_service::Options Ticking() {
    tools::local_service::Options options;
    options.tick = true;
    return options;
}

class ChallengeMatchTest : public LeagueMatchTest {
protected:
    // The clock's tick finds the bot without a request of the client.
    ChallengeMatchTest() : LeagueMatchTest(Ticking()) {}

    RequestStatus Join() {
        return std::get<0>(world->Answer<RequestStatus>([](auto callback) {
            ChallengeRequests::RequestJoinChallenge(std::string(kBlitz), ChallengeType::BLITZ, std::move(callback));
        }));
    }
    RequestStatus Leave() {
        return std::get<0>(world->Answer<RequestStatus>(
            [](auto callback) { ChallengeRequests::RequestLeaveChallengeBracket(std::move(callback)); }));
    }
    // The user's challenge matches in the store.
    std::vector<std::shared_ptr<MatchResponse>> ChallengeMatches() {
        std::vector<std::shared_ptr<MatchResponse>> found;
        auto transaction = world->Service().Store().Begin(world->Account());
        for (const auto& stored : transaction->All(MatchResponse::Desc())) {
            auto record = std::dynamic_pointer_cast<MatchResponse>(stored);
            if (record->Type == MatchType::CHALLENGE) found.push_back(std::move(record));
        }
        return found;
    }
    bool QueuePending() {
        const auto pending = world->Service().Clock().Pending(world->Account());
        for (const auto& event : *pending.Events)
            if (event->Identifier && event->Identifier->starts_with("challenge-queue/")) return true;
        return false;
    }
};

TEST_F(ChallengeMatchTest, ABlitzFindsABotAndIsPlayedToItsEndWrittenBack) {
    const RequestStatus joined = Join();
    ASSERT_TRUE(joined.IsSuccess()) << joined.ToString();
    EXPECT_TRUE(QueuePending());
    EXPECT_TRUE(ChallengeMatches().empty());

    world->Loop().Clock().Advance(kQueueTime);
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushChallengeMatchFound"); }));
    EXPECT_FALSE(QueuePending());
    const auto matches = ChallengeMatches();
    ASSERT_EQ(matches.size(), 1u);
    const auto started = matches[0];
    const std::string id = *started->Identifier;
    EXPECT_EQ(started->State, MatchState::STARTED);
    ASSERT_TRUE(started->Challenge && started->Challenge->Challenge);
    EXPECT_EQ(started->Challenge->Challenge->Identifier, kBlitz);
    EXPECT_EQ(started->Challenge->Challenge->Type, ChallengeType::BLITZ);
    EXPECT_EQ(started->Challenge->Tracker, kBlitzTracker);
    EXPECT_EQ(started->TeamHome->Identifier, world->Account());
    EXPECT_TRUE(started->TeamAway->IsBot);
    ASSERT_TRUE(started->MatchStart && started->MatchStart->TeamHome && started->MatchStart->TeamAway);
    ASSERT_TRUE(started->Simulator);
    EXPECT_EQ(started->Simulator->PortTcp, world->Service().Matches().Host().Port());
    EXPECT_GT(started->DurationMinutes, 0);
    EXPECT_EQ(started->EndTime, started->StartTime + TimeSpan::FromMinutes(started->DurationMinutes));
    EXPECT_TRUE(world->Service().Matches().IsRunning(id));

    // The push's handler has joined the blitz's live match already.
    EXPECT_TRUE(world->Loop().WaitUntil([] { return LiveMatch::IsSetupFinished(); }));
    EXPECT_EQ(Connect(id, true), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.states == 1 && streamed.events > 0 && streamed.positions > 0; }));
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_TRUE(ended->ResultForwarded);
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*started));

    // A challenge leaves the league alone: nobody has played a league game.
    world->ReadAnew();
    using client_data::league::LeagueRequests;
    const auto [boardStatus, board] = world->Answer<RequestStatus, client_data::league::LeagueLeaderboardDataContainer>(
        [](auto callback) { LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(boardStatus.IsSuccess()) << boardStatus.ToString();
    ASSERT_TRUE(board.Entries());
    for (const auto& entry : *board.Entries()) EXPECT_EQ(entry.PlayedGames(), 0) << entry.UserGUID().value_or("");
    EXPECT_EQ(LeagueMatch(0)->State, MatchState::PLANNED);
}

TEST_F(ChallengeMatchTest, LeavingBeforeTheBotIsFoundStartsNothing) {
    ASSERT_TRUE(Join().IsSuccess());
    ASSERT_TRUE(QueuePending());
    const RequestStatus left = Leave();
    ASSERT_TRUE(left.IsSuccess()) << left.ToString();
    EXPECT_FALSE(QueuePending());

    world->Loop().Clock().Advance(kQueueTime);
    // A request of the account runs its due work first.
    ASSERT_TRUE(Leave().IsSuccess());
    EXPECT_TRUE(ChallengeMatches().empty());
    EXPECT_FALSE(noted->Has("OnPushChallengeMatchFound"));
    EXPECT_FALSE(noted->Has("OnPushChallengeQueueAborted"));
}

TEST_F(ChallengeMatchTest, AQueueWhoseBlitzClosesIsDroppedAndItsClientTold) {
    ASSERT_TRUE(Join().IsSuccess());
    // The blitz closes before any bot could be found.
    test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
        auto tracker = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
            transaction.Find(ChallengeTrackerResponse::Desc(), kBlitzTracker));
        tracker->FinishTime = world->Loop().Clock().UtcNow() + TimeSpan::FromSeconds(1);
        transaction.Put(*tracker);
    });
    world->Loop().Clock().Advance(kQueueTime);
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushChallengeQueueAborted"); }));
    EXPECT_FALSE(QueuePending());
    EXPECT_TRUE(ChallengeMatches().empty());
    EXPECT_FALSE(noted->Has("OnPushChallengeMatchFound"));
}

TEST_F(ChallengeMatchTest, BotsFillACupLobbyAndTheFullLobbyDrawsTheRounds) {
    using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
    const std::string cupId = "cup-local-2";
    test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
        auto tracker = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
            transaction.Find(ChallengeTrackerResponse::Desc(), "cup-local-1"));
        tracker->Identifier = cupId;
        tracker->State = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::JOINABLE;
        auto lobby = std::make_shared<CupTrackerData>();
        lobby->AllowedSkillRange = tracker->Cup->AllowedSkillRange;
        tracker->Cup = lobby;
        transaction.Put(*tracker);
    });
    world->ReadAnew();
    const auto cup = [&] { return test_kit::local_service::Stored<ChallengeTrackerResponse>(*world, cupId); };
    const auto entries = [&]() -> std::size_t {
        const auto stored = cup();
        return stored->Cup && stored->Cup->Entries ? stored->Cup->Entries->size() : 0;
    };

    const RequestStatus joined = std::get<0>(world->Answer<RequestStatus>([](auto callback) {
        ChallengeRequests::RequestJoinChallenge(std::string("cup-local"), ChallengeType::CUP, std::move(callback));
    }));
    ASSERT_TRUE(joined.IsSuccess()) << joined.ToString();
    ASSERT_EQ(entries(), 1u);
    const auto lobby = cup();
    EXPECT_EQ((*lobby->Cup->Entries)[0]->Identifier, world->Account());
    // The samples' cup has three rounds: eight entries, the user and seven bots.
    for (std::size_t count = 2; count <= 8; ++count) {
        SCOPED_TRACE(count);
        world->Loop().Clock().Advance(kQueueTime);
        ASSERT_TRUE(world->Loop().WaitUntil([&] { return entries() == count; }));
    }
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushCupLobbyUpdated"); }));
    const auto drawn = cup();
    EXPECT_EQ(drawn->State, ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::CUP_IN_PROGRESS);
    std::set<std::string> entered;
    for (const auto& entry : *drawn->Cup->Entries) entered.insert(*entry->Identifier);
    EXPECT_EQ(entered.size(), 8u);
    ASSERT_TRUE(drawn->Cup->Rounds);
    ASSERT_EQ(drawn->Cup->Rounds->size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        const auto& round = (*drawn->Cup->Rounds)[r];
        EXPECT_EQ(round->RoundIndex, static_cast<std::int32_t>(r));
        EXPECT_EQ(round->Matches->size(), std::size_t{4} >> r);
        if (r > 0) {
            EXPECT_GT(round->StartTime, (*drawn->Cup->Rounds)[r - 1]->StartTime);
        }
    }
    // The first round pairs the entries in their order.
    const auto& first = *(*drawn->Cup->Rounds)[0]->Matches;
    for (std::size_t m = 0; m < first.size(); ++m) {
        EXPECT_EQ(first[m]->TeamFirst, (*drawn->Cup->Entries)[2 * m]->Identifier);
        EXPECT_EQ(first[m]->TeamSecond, (*drawn->Cup->Entries)[2 * m + 1]->Identifier);
    }
}

}  // namespace
}  // namespace tools::local_service::rules::test

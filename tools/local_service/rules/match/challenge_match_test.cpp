// Blitz matches from the client's challenge requests on the local service:
// the queue finds a bot on the service clock, the match is played live
// through the client's own stack to its end and written back; a queue left
// in time starts nothing, and a dropped one is told to its client. A cup's
// lobby fills with bots, its fee is paid, and its bracket is played round
// by round to its final.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/rules/match/league_match_test_support.h"

namespace tools::local_service::rules::test {
namespace {

using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using client_data::challenge::requests::ChallengeRequests;
using ::live_match::match::LiveMatch;
using ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;
using ::Message::Services::ChallengeMatchMaker::CupMatch;

// The id of the challenge, which a join request names. The tracker below is a separate record with
// its own id, and a stored match carries both: this one in Challenge->Challenge->Identifier and
// the tracker's in Challenge->Tracker.
constexpr const char* kBlitz = "blitz-weekend";
constexpr const char* kBlitzTracker = "blitz-weekend-1";
// The tracker of the challenge "cup-local". The ids of the cup's matches are built on it: match 0
// of round 0 is "cup-local-1-r0-m0".
constexpr const char* kCupTracker = "cup-local-1";
// The samples' cup: its first round's preparation and its fee.
constexpr TimeSpan kFirstPrep = TimeSpan::FromTicks(300 * TimeSpan::kTicksPerSecond);
constexpr std::int64_t kCupFee = 5;
// Longer than the samples' longest queue time.
constexpr TimeSpan kQueueTime = TimeSpan::FromTicks(61 * TimeSpan::kTicksPerSecond);

// Default options except for the tick. The fixture hands the result to its base constructor, so
// the service is ticking before a test body runs.
tools::local_service::Options Ticking() {
    tools::local_service::Options options;
    options.tick = true;
    return options;
}

// The tests send requests through the client's own calls, move the loop's clock, wait for the
// pushes gathered in `noted`, and then check the stored records. The helpers read the store at
// each call, so a test calls them again after the clock has moved rather than keep an older
// answer.
class ChallengeMatchTest : public LeagueMatchTest {
protected:
    // The clock's tick finds the bot without a request of the client.
    ChallengeMatchTest() : LeagueMatchTest(Ticking()) {}

    // Answer returns a tuple of what the callback was given, and the status is its only element.
    // Success means that the user is queued, not that a match exists: the bot is found later, on
    // the clock.
    RequestStatus Join() {
        return std::get<0>(world->Answer<RequestStatus>([](auto callback) {
            ChallengeRequests::RequestJoinChallenge(std::string(kBlitz), ChallengeType::BLITZ, std::move(callback));
        }));
    }
    // Names neither challenge nor tracker, so the same call leaves a blitz queue and a cup lobby.
    // It also succeeds when the user waits in no queue, which lets a test use it as a plain
    // request of the account.
    RequestStatus Leave() {
        return std::get<0>(world->Answer<RequestStatus>(
            [](auto callback) { ChallengeRequests::RequestLeaveChallengeBracket(std::move(callback)); }));
    }
    // The user's challenge matches in the store.
    std::vector<std::shared_ptr<MatchResponse>> ChallengeMatches() {
        // Filters by type alone, so blitz and cup matches both count while league matches do not.
        // The transaction is only read from; nothing is put into it.
        std::vector<std::shared_ptr<MatchResponse>> found;
        auto transaction = world->Service().Store().Begin(world->Account());
        for (const auto& stored : transaction->All(MatchResponse::Desc())) {
            auto record = std::dynamic_pointer_cast<MatchResponse>(stored);
            if (record->Type == MatchType::CHALLENGE) found.push_back(std::move(record));
        }
        return found;
    }
    // With no argument this is the samples' cup, whose rounds are already drawn; tests that open a
    // lobby of their own pass that lobby's id.
    std::shared_ptr<ChallengeTrackerResponse> Cup(const std::string& id = kCupTracker) {
        return Stored<ChallengeTrackerResponse>(*world, id);
    }
    // The seeded cup's first round: its matches start now.
    void ToTheFirstRound() {
        // Needs a cup whose rounds are drawn, since the list is dereferenced unchecked. A freshly
        // opened lobby has none.
        const auto first = (*Cup()->Cup->Rounds)[0];
        // Advance takes a span and not a moment, so the present time is taken off the target. If
        // the round's StartTime is 10 minutes ahead, the clock moves 15 minutes: the 10 and the
        // 300 seconds of preparation.
        world->Loop().Clock().Advance(first->StartTime + kFirstPrep - platform::time::CurrentClock().UtcNow());
    }
    // Winners in order make the next round's pairs, each match's winner one of its two.
    void ExpectTheBracketHolds(const ChallengeTrackerResponse& tracker) {
        // Needs a cup played to its end, because each match of each round must have a winner. The
        // ASSERT in the loop leaves only this helper, so a caller goes on with its own checks
        // after a failure here.
        const auto& rounds = *tracker.Cup->Rounds;
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            SCOPED_TRACE(r);
            const auto& matches = *rounds[r]->Matches;
            for (std::size_t m = 0; m < matches.size(); ++m) {
                const CupMatch& match = *matches[m];
                ASSERT_TRUE(match.MatchId && match.WinnerId);
                EXPECT_TRUE(match.WinnerId == match.TeamFirst || match.WinnerId == match.TeamSecond);
                // The last round has no next one to compare with; without this the index r + 1
                // below would run past the list.
                if (r + 1 == rounds.size()) continue;
                // Two neighbouring matches feed one match of the next round: 0 and 1 go to match
                // 0, 2 and 3 to match 1.
                const CupMatch& next = *(*rounds[r + 1]->Matches)[m / 2];
                // The even match of a pair fills the first place and the odd one the second. The
                // winner of match 3 is thus TeamSecond of match 1 in the next round.
                EXPECT_EQ(m % 2 == 0 ? next.TeamFirst : next.TeamSecond, match.WinnerId);
            }
        }
        EXPECT_TRUE(tracker.Cup->HasFinalWinner());
        EXPECT_EQ(tracker.State, ChallengeTrackerState::FINISHED);
    }
    // Reads the balance from the account's stored record and not through a client request, so no
    // reread by the client is needed before it.
    std::int64_t Coins() {
        return Stored<::Message::Services::GameAccount::GameAccountResponse>(*world, world->Account())->Coins;
    }
    void SetCoins(std::int64_t coins) {
        // Sets the balance outright, with no currency transaction to account for the change. Tests
        // that look at a fee's transaction therefore find the one made by the join.
        test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
            auto account = std::dynamic_pointer_cast<::Message::Services::GameAccount::GameAccountResponse>(
                transaction.Find(::Message::Services::GameAccount::GameAccountResponse::Desc(), world->Account()));
            account->Coins = coins;
            transaction.Put(*account);
        });
    }
    // cup-local-1 as a second, open cup "cup-local-2" with an empty lobby.
    std::string OpenLobby(std::int32_t minSkill = -1, std::int32_t maxSkill = -1) {
        using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
        // A fixed id, so a second call replaces the lobby of the first one, entries included.
        const std::string cupId = "cup-local-2";
        test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
            auto tracker = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
                transaction.Find(ChallengeTrackerResponse::Desc(), kCupTracker));
            // The record is read under cup-local-1 and put under the new id. The drawn cup stays
            // in the store beside the copy, and Cup() without an argument still finds it.
            tracker->Identifier = cupId;
            tracker->State = ChallengeTrackerState::JOINABLE;
            // A new object in place of the drawn cup's data, so that neither its entries nor its
            // rounds come along.
            auto lobby = std::make_shared<CupTrackerData>();
            lobby->AllowedSkillRange = std::make_shared<::Message::Shared::RangeInt>();
            // With -1 at both ends the user is let in, whereas a minimum of 100000 with -1 as the
            // maximum refuses it. The -1 thus sets no bound at its end.
            lobby->AllowedSkillRange->Min = minSkill;
            lobby->AllowedSkillRange->Max = maxSkill;
            tracker->Cup = lobby;
            transaction.Put(*tracker);
        });
        // The store was changed without a request of the client, so the client reads its data
        // again before the test goes on.
        world->ReadAnew();
        return cupId;
    }
    // The request names the challenge and not a tracker. Of the challenge's two trackers
    // cup-local-1 is already in progress, so the entry goes to the joinable cup-local-2 made by
    // OpenLobby.
    RequestStatus JoinCup() {
        return std::get<0>(world->Answer<RequestStatus>([](auto callback) {
            ChallengeRequests::RequestJoinChallenge(std::string("cup-local"), ChallengeType::CUP, std::move(callback));
        }));
    }
    bool QueuePending() {
        // A queue shows as an event waiting on the service clock. Only the prefix of its id is
        // compared, so this tells that some challenge queue is waiting, not which one.
        const auto pending = world->Service().Clock().Pending(world->Account());
        for (const auto& event : *pending.Events)
            if (event->Identifier && event->Identifier->starts_with("challenge-queue/")) return true;
        return false;
    }
};

TEST_F(ChallengeMatchTest, ABlitzFindsABotAndIsPlayedToItsEndWrittenBack) {
    const RequestStatus joined = Join();
    ASSERT_TRUE(joined.IsSuccess()) << joined.ToString();
    // Joining only puts an event on the clock. The match must not exist yet, or the later checks
    // could not tell that the clock's work made it.
    EXPECT_TRUE(QueuePending());
    EXPECT_TRUE(ChallengeMatches().empty());

    // 61 seconds pass the longest queue time of the samples, so the bot is due whatever wait the
    // queue was given.
    world->Loop().Clock().Advance(kQueueTime);
    // No request is sent between the clock's move and this wait, so the push must come from the
    // work that the tick ran.
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushChallengeMatchFound"); }));
    EXPECT_FALSE(QueuePending());
    const auto matches = ChallengeMatches();
    ASSERT_EQ(matches.size(), 1u);
    const auto started = matches[0];
    // The host, the live match and the stored record all go by this one id, and the rest of the
    // test uses it for each of them.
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
    // The record tells the client where to connect, so its port must be the one the service's
    // match host listens on.
    EXPECT_EQ(started->Simulator->PortTcp, world->Service().Matches().Host().Port());
    EXPECT_GT(started->DurationMinutes, 0);
    // The end is planned at the start from the duration in minutes: a match of 5 minutes that
    // starts at 12:00 has 12:05 as its EndTime.
    EXPECT_EQ(started->EndTime, started->StartTime + TimeSpan::FromMinutes(started->DurationMinutes));
    EXPECT_TRUE(world->Service().Matches().IsRunning(id));

    // The push's handler has joined the blitz's live match already.
    EXPECT_TRUE(world->Loop().WaitUntil([] { return LiveMatch::IsSetupFinished(); }));
    EXPECT_EQ(Connect(id, true), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.states == 1 && streamed.events > 0 && streamed.positions > 0; }));
    // Waits for both sides of the end, the one streamed to the client and the one in the store.
    // With only the first, the record read next might not have its result yet.
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_TRUE(ended->ResultForwarded);
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
    // The expected score is worked out from `started`, read before play began, and not from the
    // ended record, which would only be compared with itself.
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*started));

    // A challenge leaves the league alone: nobody has played a league game.
    world->ReadAnew();
    using client_data::league::LeagueRequests;
    const auto [boardStatus, board] = world->Answer<RequestStatus, client_data::league::LeagueLeaderboardDataContainer>(
        [](auto callback) { LeagueRequests::RequestGetMyLeagueLeaderboard(std::move(callback)); });
    ASSERT_TRUE(boardStatus.IsSuccess()) << boardStatus.ToString();
    ASSERT_TRUE(board.Entries());
    for (const auto& entry : *board.Entries()) EXPECT_EQ(entry.PlayedGames(), 0) << entry.UserGUID().value_or("");
    // The first league match must still wait for its start, as the blitz was played beside it.
    EXPECT_EQ(LeagueMatch(0)->State, MatchState::PLANNED);
}

TEST_F(ChallengeMatchTest, LeavingBeforeTheBotIsFoundStartsNothing) {
    ASSERT_TRUE(Join().IsSuccess());
    ASSERT_TRUE(QueuePending());
    // The event must go from the clock at once. Were it merely ignored later, QueuePending would
    // still be true here.
    const RequestStatus left = Leave();
    ASSERT_TRUE(left.IsSuccess()) << left.ToString();
    EXPECT_FALSE(QueuePending());

    world->Loop().Clock().Advance(kQueueTime);
    // A request of the account runs its due work first.
    ASSERT_TRUE(Leave().IsSuccess());
    // Checked after the time at which the bot would have come. Neither push may be there: no match
    // was found, and a user who leaves of its own accord is not told of an aborted queue.
    EXPECT_TRUE(ChallengeMatches().empty());
    EXPECT_FALSE(noted->Has("OnPushChallengeMatchFound"));
    EXPECT_FALSE(noted->Has("OnPushChallengeQueueAborted"));
}

TEST_F(ChallengeMatchTest, AQueueWhoseBlitzClosesIsDroppedAndItsClientTold) {
    // The join must come before the change below, while the blitz is still open, so that the queue
    // exists when its challenge closes.
    ASSERT_TRUE(Join().IsSuccess());
    // The blitz closes before any bot could be found.
    test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
        auto tracker = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
            transaction.Find(ChallengeTrackerResponse::Desc(), kBlitzTracker));
        // The blitz ends 1 second from now and the clock then moves 61, so it has been closed for
        // 60 seconds when the service looks at the queue again.
        tracker->FinishTime = world->Loop().Clock().UtcNow() + TimeSpan::FromSeconds(1);
        transaction.Put(*tracker);
    });
    world->Loop().Clock().Advance(kQueueTime);
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushChallengeQueueAborted"); }));
    // The dropped queue leaves nothing behind: no event that would look for a bot again, and no
    // match.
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
        // The sample cup's own skill range is kept, where OpenLobby sets one. It has to be taken
        // before the next line replaces the data that holds it.
        lobby->AllowedSkillRange = tracker->Cup->AllowedSkillRange;
        tracker->Cup = lobby;
        transaction.Put(*tracker);
    });
    world->ReadAnew();
    const auto cup = [&] { return test_kit::local_service::Stored<ChallengeTrackerResponse>(*world, cupId); };
    // A new lobby may have no list of entries at all, which counts as 0 and not as an error.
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
    // The eighth entry both fills the lobby and starts the cup; no further request or step of the
    // clock comes between.
    EXPECT_EQ(drawn->State, ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::CUP_IN_PROGRESS);
    // The set drops duplicates, so a size of 8 proves that no bot was entered twice.
    std::set<std::string> entered;
    for (const auto& entry : *drawn->Cup->Entries) entered.insert(*entry->Identifier);
    EXPECT_EQ(entered.size(), 8u);
    ASSERT_TRUE(drawn->Cup->Rounds);
    ASSERT_EQ(drawn->Cup->Rounds->size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        const auto& round = (*drawn->Cup->Rounds)[r];
        EXPECT_EQ(round->RoundIndex, static_cast<std::int32_t>(r));
        // The number of matches halves each round: 4 >> 0 is 4, 4 >> 1 is 2, and 4 >> 2 is 1, the
        // final.
        EXPECT_EQ(round->Matches->size(), std::size_t{4} >> r);
        if (r > 0) {
            EXPECT_GT(round->StartTime, (*drawn->Cup->Rounds)[r - 1]->StartTime);
        }
    }
    // The first round pairs the entries in their order.
    const auto& first = *(*drawn->Cup->Rounds)[0]->Matches;
    // Match m takes the entries 2m and 2m + 1, so match 1 is between entries 2 and 3.
    for (std::size_t m = 0; m < first.size(); ++m) {
        EXPECT_EQ(first[m]->TeamFirst, (*drawn->Cup->Entries)[2 * m]->Identifier);
        EXPECT_EQ(first[m]->TeamSecond, (*drawn->Cup->Entries)[2 * m + 1]->Identifier);
    }
}

TEST_F(ChallengeMatchTest, TheSeededCupIsPlayedToItsFinalWithTheUsersFirstMatchLive) {
    const auto drawn = Cup();
    ASSERT_EQ(drawn->State, ChallengeTrackerState::CUP_IN_PROGRESS);
    ASSERT_EQ(drawn->Cup->Rounds->size(), 3u);
    // The index is -1 while the rounds are drawn but none has begun; it becomes 0 with the first.
    EXPECT_EQ(drawn->Cup->CurrentRoundIndex(), -1);
    // The rest of the test takes match 0 of round 0 as the user's own, so it stops here if the
    // samples seed the user elsewhere.
    ASSERT_EQ((*(*drawn->Cup->Rounds)[0]->Matches)[0]->TeamFirst, world->Account());

    ToTheFirstRound();
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushChallengeMatchFound"); }));
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushCupLobbyUpdated"); }));
    const auto begun = Cup();
    EXPECT_EQ(begun->Cup->CurrentRoundIndex(), 0);
    // Each match of the round gets an id and a home team when the round begins, those between two
    // bots included. The team named first is at home, which puts the user at home in match 0.
    for (const auto& match : *(*begun->Cup->Rounds)[0]->Matches) {
        EXPECT_TRUE(match->MatchId);
        EXPECT_EQ(match->HomeId, match->TeamFirst);
    }
    const std::string id = *(*(*begun->Cup->Rounds)[0]->Matches)[0]->MatchId;
    const auto started = Record(id);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Type, MatchType::CHALLENGE);
    EXPECT_EQ(started->State, MatchState::STARTED);
    ASSERT_TRUE(started->Challenge && started->Challenge->Challenge);
    EXPECT_EQ(started->Challenge->Challenge->Type, ChallengeType::CUP);
    EXPECT_EQ(started->Challenge->Tracker, kCupTracker);
    EXPECT_EQ(started->TeamHome->Identifier, world->Account());
    EXPECT_TRUE(started->TeamAway->IsBot);
    EXPECT_TRUE(world->Service().Matches().IsRunning(id));

    // The user's first match, live through the client's stack.
    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.states == 1 && streamed.events > 0 && streamed.positions > 0; }));
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*started));
    // Its winner is in the bracket at once, before the round's end.
    const auto reported = (*(*Cup()->Cup->Rounds)[0]->Matches)[0];
    // The score is known now, so the winner must not wait for the other matches of the round.
    ASSERT_TRUE(reported->WinnerId);
    const auto outcome = ended->MatchResult->GetTeamMatchOutcome(world->Account());
    // A cup match needs a winner even when its result is a tie, and the result alone does not tell
    // who that is. Only a win or a loss can be compared with the bracket.
    if (outcome != ::Enum::Services::Match::MatchOutcome::TIE) {
        EXPECT_EQ(reported->WinnerId == world->Account(), outcome == ::Enum::Services::Match::MatchOutcome::WIN);
    }

    // The rest of the cup on the service clock, the user's later matches unwatched.
    ASSERT_TRUE(PlayUntil([this] { return Cup()->State == ChallengeTrackerState::FINISHED; }, TimeSpan::FromSeconds(5)));
    const auto finished = Cup();
    ExpectTheBracketHolds(*finished);
    // Every match of the user's is a stored cup match with its result and the winner it gave.
    std::size_t played = 0;
    for (const auto& round : *finished->Cup->Rounds) {
        for (const auto& match : *round->Matches) {
            // Matches between two bots are passed over: they have an id in the bracket, but the
            // count at the end shows that they leave no challenge match in the user's store.
            if (match->TeamFirst != world->Account() && match->TeamSecond != world->Account()) continue;
            ++played;
            const auto record = Record(*match->MatchId);
            ASSERT_TRUE(record && record->MatchResult) << *match->MatchId;
            EXPECT_EQ(record->State, MatchState::FORWARD_RESULT);
            const auto result = record->MatchResult->GetTeamMatchOutcome(world->Account());
            if (result != ::Enum::Services::Match::MatchOutcome::TIE) {
                EXPECT_EQ(match->WinnerId == world->Account(), result == ::Enum::Services::Match::MatchOutcome::WIN);
            }
        }
    }
    // `played` is 1 if the user lost at once and 3 if it reached the final. The store must hold
    // exactly that many, neither a missing match nor an extra one.
    EXPECT_EQ(ChallengeMatches().size(), played);
    // Holds whether the user was knocked out or won the final: in a finished cup no entry is
    // active any longer.
    EXPECT_FALSE(finished->Cup->IsEntryActive(world->Account()));
}

TEST_F(ChallengeMatchTest, AUserWhoLosesIsOutAndTheCupStillFinishes) {
    // A squad of ten cannot play: the user's first match is lost.
    test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
        const auto players = transaction.OwnedBy(::Message::Services::Player::PlayerResponse::Desc(), world->Account());
        // Starts at index 10, so the first ten players stay. Of 18 players the eight at indices 10
        // to 17 go. This must be done before the round begins, when the service decides whether
        // the user can play.
        for (std::size_t i = 10; i < players.size(); ++i) {
            auto player = std::dynamic_pointer_cast<::Message::Services::Player::PlayerResponse>(players[i]);
            transaction.Remove(::Message::Services::Player::PlayerResponse::Desc(), *player->Identifier);
        }
    });
    ToTheFirstRound();
    // Waits for the lobby's push and not for a found match, which a user who cannot play is never
    // told of.
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushCupLobbyUpdated"); }));
    const auto first = (*(*Cup()->Cup->Rounds)[0]->Matches)[0];
    // The user is the first team of this match in the samples, so a win of the second team is the
    // user's loss.
    EXPECT_EQ(first->WinnerId, first->TeamSecond);
    EXPECT_FALSE(Cup()->Cup->IsEntryActive(world->Account()));
    EXPECT_FALSE(noted->Has("OnPushChallengeMatchFound"));

    ASSERT_TRUE(PlayUntil([this] { return Cup()->State == ChallengeTrackerState::FINISHED; }, TimeSpan::FromSeconds(5)));
    const auto finished = Cup();
    ExpectTheBracketHolds(*finished);
    // Round 2 is the last of the three and holds one match, the final.
    EXPECT_NE((*(*finished->Cup->Rounds)[2]->Matches)[0]->WinnerId, world->Account());
    // The lost match is settled in the bracket alone; no match record is stored for it.
    EXPECT_TRUE(ChallengeMatches().empty());
}

TEST_F(ChallengeMatchTest, ACupsFeeIsPaidOnJoiningAndRefusedWhenShortOrOutsideItsRange) {
    const std::string cupId = OpenLobby();
    // One coin short: 4 coins against a fee of 5.
    SetCoins(kCupFee - 1);
    const RequestStatus shortOf = JoinCup();
    EXPECT_EQ(shortOf.Code(), network::core::status::RequestStatusCode::InsufficientCoins) << shortOf.ToString();
    // The refused join may leave the list of entries absent or empty; both mean that nobody was
    // entered.
    EXPECT_FALSE(Cup(cupId)->Cup->Entries && !Cup(cupId)->Cup->Entries->empty());
    EXPECT_EQ(Coins(), kCupFee - 1);

    SetCoins(kCupFee + 10);
    const RequestStatus joined = JoinCup();
    ASSERT_TRUE(joined.IsSuccess()) << joined.ToString();
    // 15 coins less the fee of 5.
    EXPECT_EQ(Coins(), 10);
    const auto entry = (*Cup(cupId)->Cup->Entries)[0];
    EXPECT_EQ(entry->Identifier, world->Account());
    // The entry keeps the id of the transaction that paid for it, which links the entry to its
    // payment in the store.
    ASSERT_TRUE(entry->EntryTransaction);
    const auto paid =
        Stored<::Message::Services::GameAccount::CurrencyTransactionResponse>(*world, *entry->EntryTransaction);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->Label, ::Enum::Services::GameAccount::TransactionLabel::CUP_ENTRY);
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushGameCurrencyChange"); }));
    // Joining again pays nothing more; leaving the lobby before it is full gives the fee back.
    ASSERT_TRUE(JoinCup().IsSuccess());
    EXPECT_EQ(Coins(), 10);
    ASSERT_TRUE(Leave().IsSuccess());
    // The 10 coins left and the 5 given back make 15 again.
    EXPECT_EQ(Coins(), kCupFee + 10);

    // A cup for stronger teams than the user's takes neither the user nor the fee.
    OpenLobby(100000, -1);
    // The user has 15 coins, enough for the fee, so this refusal can only come from the skill
    // range. Its status differs from that of a user short of coins.
    const RequestStatus refused = JoinCup();
    EXPECT_EQ(refused.Code(), network::core::status::RequestStatusCode::HttpNotAcceptable) << refused.ToString();
    EXPECT_EQ(Coins(), kCupFee + 10);
}

// Without the clock's tick: due work runs at a request or a start of the service.
using CupAtStartTest = LeagueMatchTest;

// Shows that a round's start is kept in the store and not only in the running service: the clock
// passes the due time, and only the restart carries the work out.
TEST_F(CupAtStartTest, ARoundThatFellDueWhileTheServiceWasDownRunsAtItsNextStart) {
    const auto drawn = Stored<ChallengeTrackerResponse>(*world, kCupTracker);
    const auto first = (*drawn->Cup->Rounds)[0];
    // The same step as ToTheFirstRound, which belongs to the other fixture.
    world->Loop().Clock().Advance(first->StartTime + kFirstPrep - platform::time::CurrentClock().UtcNow());
    const std::string id = std::string(kCupTracker) + "-r0-m0";
    // The time has come but nothing has run the due work: there was no tick and no request.
    // Without this check the restart could not be shown to be the cause.
    ASSERT_FALSE(Record(id));

    world->Restart();
    const auto started = Record(id);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->State, MatchState::STARTED);
    // The start does more than mark the record: the match is running on the new service's host.
    EXPECT_TRUE(world->Service().Matches().IsRunning(id));
    const auto begun = Stored<ChallengeTrackerResponse>(*world, kCupTracker);
    EXPECT_EQ(begun->Cup->CurrentRoundIndex(), 0);
    EXPECT_EQ((*(*begun->Cup->Rounds)[0]->Matches)[0]->MatchId, id);
}

}  // namespace
}  // namespace tools::local_service::rules::test

// Friendlies on the local service: a friend match request sent or answered
// through the client's own social requests makes the friendly, which the
// client starts and follows as it does a league match; its end is written
// back and the stakes go to the winner.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/requests/match_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match_statistics/records.h"
#include "network/messages/social/friends.h"
#include "tools/local_service/rules/match/league_match_test_support.h"
#include "tools/local_service/rules/social/friendly_match.h"

namespace tools::local_service::rules::test {
namespace {

using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Enum::Services::GameAccount::TransactionLabel;
using client_data::match::requests::MatchRequests;
using client_data::social::requests::SocialRequests;
using ::live_match::match::LiveMatch;
using ::Message::Services::Social::FriendMatchRequestResponse;
using RequestState = ::Enum::Services::Social::FriendRequestState;

// The fixture keeps the default options of its base, so the clock does not run due work by itself:
// a request, a restart or an explicit RunDue does. Coins, Friends and Stake ask through the
// client's requests, as a screen would, so a test calls ReadAnew first when the store changed
// without the client. Payouts and TrackerRound look into the store itself.
class FriendlyMatchTest : public LeagueMatchTest {
protected:
    // The balance as the client sees it. It fails the test on a bad status but still returns the
    // value, so a caller's next check may fail along with it.
    std::int64_t Coins() {
        const auto [status, coins] = world->Answer<RequestStatus, std::int64_t>(
            [](auto callback) { client_data::user::UserRequests::RequestGetMyCoins(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return coins;
    }
    SocialRequests::FriendList Friends() {
        const auto [status, friends] = world->Answer<RequestStatus, SocialRequests::FriendList>(
            [](auto callback) { SocialRequests::RequestGetFriendList(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        // A missing list becomes an empty one, so callers can loop over the result without a check
        // for null.
        return friends ? friends : std::make_shared<SocialRequests::FriendList::element_type>();
    }
    // The client's friend-list row of `user`; none when it lists no such friend.
    std::optional<client_data::social::friends::FriendListEntryDataContainer> Row(const std::string& user) {
        // The list is held in a local variable for the length of the loop. Looping over *Friends()
        // directly would let go of the returned pointer before the first row is read.
        const SocialRequests::FriendList friends = Friends();
        for (const auto& row : *friends)
            if (row.Friend().UserId() == user) return row;
        return std::nullopt;
    }
    // The smallest stake the client offers.
    std::uint32_t Stake() {
        const auto [status, options] =
            world->Answer<RequestStatus, client_data::social::requests::FriendChallengeOptionDataContainer>(
                [](auto callback) { SocialRequests::RequestGetFriendChallengeOption(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        // 0 stands for "none found yet", and options of 0 are passed over because they stake
        // nothing. Options of 0, 50 and 20 give 20.
        std::int32_t least = 0;
        for (const std::int32_t option : options.BidOptions())
            if (option > 0 && (least == 0 || option < least)) least = option;
        EXPECT_GT(least, 0) << "the social document offers no stake";
        return static_cast<std::uint32_t>(least);
    }
    // Returns only the status. The id of the new request has to be read from the friend's row
    // afterwards. A stake of 0 is accepted and makes a challenge without coins.
    RequestStatus Challenge(const std::string& user, std::uint32_t stake) {
        return std::get<0>(world->Answer<RequestStatus>([&](auto callback) {
            SocialRequests::RequestSendFriendMatchRequest(user, false, static_cast<std::int32_t>(stake), std::move(callback));
        }));
    }
    // Answers a request that a friend sent to the user; the bots' own answers come through
    // BotAnswers.
    RequestStatus Respond(const std::string& id, bool accept) {
        return std::get<0>(world->Answer<RequestStatus>([&](auto callback) {
            SocialRequests::RequestRespondToFriendMatchRequest(id, accept, std::move(callback));
        }));
    }
    // The bot's answer to the open request `id`, on the service clock.
    RequestState BotAnswers(const std::string& id) {
        // The bot's answer waits as an event on the service clock, under the request's id. If
        // there is none, the test is marked as failed and the state is returned as it stands.
        const auto answer = test_kit::local_service::PendingAt(*world, "friend-match-answer/" + id);
        EXPECT_TRUE(answer) << "no answer waits for " << id;
        if (answer) test_kit::local_service::AdvancePast(*world, *answer);
        // Moving the clock past the event does not run it, as this fixture has no tick, so the
        // account's due work is run by hand before the state is read.
        world->Service().Clock().RunDue(world->Account(), platform::time::CurrentClock().UtcNow());
        return Stored<FriendMatchRequestResponse>(*world, id)->State;
    }
    // The coins a friendly's end gives the user for `outcome`.
    static std::int64_t Won(MatchOutcome outcome, std::uint32_t stake) {
        // The stake was taken when the friendly was made, so a win pays both stakes and a tie only
        // gives the user's own back. With a stake of 50 that is 100, 50, or 0 for a loss. The
        // stake is widened before it is doubled, so the product cannot overflow 32 bits.
        return outcome == MatchOutcome::WIN ? 2 * std::int64_t{stake} : outcome == MatchOutcome::TIE ? stake : 0;
    }
    static std::uint32_t Count(const client_data::social::friends::FriendListEntryDataContainer& row,
                               MatchOutcome outcome) {
        const auto& outcomes = row.MatchOutcomes();
        // Whatever is neither a win nor a tie is read from the losses.
        return outcome == MatchOutcome::WIN ? outcomes.Wins() : outcome == MatchOutcome::TIE ? outcomes.Ties() : outcomes.Losses();
    }
    // The coins the end of `match` paid (its cash income has the same label).
    std::vector<std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionResponse>> Payouts(const std::string& match) {
        auto found = test_kit::local_service::Transactions(*world, TransactionLabel::FRIEND_MATCH);
        // The label alone is too wide: what belongs to another match or is paid in another
        // currency is taken out, leaving the coins of this match.
        std::erase_if(found, [&](const auto& t) {
            return t->ContentId != match || t->CurrencyType != ::Enum::Services::GameAccount::CurrencyType::COIN;
        });
        return found;
    }
    // A friendly stored behind the client's back, made as an accepted request would make it.
    std::string PutFriendly(const std::string& request, const std::string& home, const std::string& away) {
        std::string id;
        test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
            // The request itself is not put in the store; it only gives MakeFriendly what it
            // needs. The owner becomes the home team and the other user the away team.
            FriendMatchRequestResponse accepted;
            accepted.Identifier = request;
            accepted.Owner = home;
            accepted.UserId = away;
            accepted.State = RequestState::ACCEPTED;
            // Left as created, with neither a stake nor entries set, so these friendlies take no
            // coins from the user.
            accepted.Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
            id = *MakeFriendly(transaction, accepted, platform::time::CurrentClock().UtcNow())->Identifier;
        });
        world->ReadAnew();
        return id;
    }
    // Returns -1 when the account has no league tracker, which keeps that case apart from round 0,
    // the one expected before any league match.
    std::int32_t TrackerRound() {
        using ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse;
        auto transaction = world->Service().Store().Begin(world->Account());
        const auto all = transaction->All(LeagueTrackerResponse::Desc());
        return all.empty() ? -1 : static_cast<std::int32_t>(std::dynamic_pointer_cast<LeagueTrackerResponse>(all.front())->Round);
    }
};

TEST_F(FriendlyMatchTest, AChallengeABotAcceptsIsPlayedLiveWrittenBackAndTheWinnerTakesTheStakes) {
    const std::uint32_t stake = Stake();
    // Taken before the first challenge, as the stake may leave the account as soon as a request is
    // sent.
    const std::int64_t coinsBefore = Coins();
    ASSERT_GE(coinsBefore, stake);
    // The bots answer by the world's draws: the user challenges its friends in turn until one says yes.
    std::string bot;
    std::string request;
    const SocialRequests::FriendList friends = Friends();
    for (const auto& row : *friends) {
        const std::string user = row.Friend().UserId();
        const RequestStatus sent = Challenge(user, stake);
        ASSERT_TRUE(sent.IsSuccess()) << sent.ToString();
        const auto open = Row(user);
        ASSERT_TRUE(open);
        ASSERT_EQ(open->Match().State(), client_data::social::friends::FriendMatchState::SENT);
        // Sending gave back only a status, so the id comes from the friend's row, which shows the
        // open request.
        const std::string id = open->Match().RequestId();
        ASSERT_FALSE(id.empty());
        if (BotAnswers(id) == RequestState::ACCEPTED) {
            bot = user;
            request = id;
            break;
        }
        // The friendly's id follows from the request's id, so it can be looked up even when no
        // such match was made.
        EXPECT_FALSE(Record(FriendlyMatchId(id))) << "a refusal makes no friendly";
        // The refusal was written by the service clock's work, so the client rereads before the
        // next friend is challenged.
        world->ReadAnew();
    }
    ASSERT_FALSE(bot.empty()) << "no friend accepted";
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushFriendMatchRequestRespond"); }));
    // Taken before the match, so that the count after it can be compared. The two rows must be of
    // the same friend.
    const auto outcomesBefore = Row(bot);
    ASSERT_TRUE(outcomesBefore);

    const std::string id = FriendlyMatchId(request);
    const auto made = Record(id);
    ASSERT_TRUE(made) << "the accepted request made no friendly";
    EXPECT_EQ(made->State, MatchState::PLANNED);
    EXPECT_EQ(made->Type, MatchType::CHALLENGE);
    ASSERT_TRUE(made->Challenge && made->Challenge->Challenge && made->Challenge->FriendMatch);
    EXPECT_EQ(made->Challenge->Challenge->Type, ChallengeType::FRIEND);
    EXPECT_EQ(made->Challenge->FriendMatch->CoinAmount, stake);
    ASSERT_TRUE(made->Challenge->FriendMatch->EntryTransactions);
    // Only the user's entry is listed; the bot's stake has no transaction here, although a win
    // pays out both.
    ASSERT_EQ(made->Challenge->FriendMatch->EntryTransactions->size(), 1u);
    const auto& entry = (*made->Challenge->FriendMatch->EntryTransactions)[0];
    EXPECT_EQ(entry->UserId, world->Account());
    const auto paid = Stored<::Message::Services::GameAccount::CurrencyTransactionResponse>(*world, entry->TransactionId.value_or(""));
    ASSERT_TRUE(paid) << "the entry names no stored transaction";
    EXPECT_EQ(paid->CurrencyAmount, stake);
    EXPECT_EQ(made->TeamHome->Identifier, world->Account());
    EXPECT_EQ(made->TeamAway->Identifier, bot);
    EXPECT_TRUE(made->TeamAway->IsBot);
    const std::int64_t staked = Coins();
    // Exactly one stake is gone, however many friends refused first: a refused challenge costs the
    // user nothing in the end.
    EXPECT_EQ(staked, coinsBefore - stake);

    const auto [upcomingStatus, upcoming] =
        world->Answer<RequestStatus, client_data::match::records::UpcomingMatchDataContainer>(
            [id](auto callback) { MatchRequests::RequestGetUpcomingMatchFromGUID(id, std::move(callback)); });
    ASSERT_TRUE(upcomingStatus.IsSuccess()) << upcomingStatus.ToString();
    EXPECT_EQ(upcoming.MatchType(), MatchType::CHALLENGE);
    EXPECT_EQ(upcoming.ChallengeType(), ChallengeType::FRIEND);
    // The friendly stays planned until the client asks for its start, which is why ForceStart
    // follows.
    EXPECT_TRUE(upcoming.ClientControlledStart());
    EXPECT_TRUE(upcoming.IsHomeMatch());

    ASSERT_TRUE(ForceStart(id).IsSuccess());
    const auto started = Record(id);
    ASSERT_EQ(started->State, MatchState::STARTED);
    ASSERT_TRUE(started->MatchStart && started->MatchStart->TeamHome && started->MatchStart->TeamAway);
    EXPECT_FALSE(started->MatchStart->TeamAway->Players->empty());
    ASSERT_TRUE(started->Simulator);
    EXPECT_EQ(started->Simulator->PortTcp, world->Service().Matches().Host().Port());
    EXPECT_GT(started->DurationMinutes, 0);
    EXPECT_EQ(started->EndTime, started->StartTime + TimeSpan::FromMinutes(started->DurationMinutes));
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushMatchStarting"); }));

    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] {
        return streamed.parameters == 1 && streamed.states == 1 && streamed.events > 0 && streamed.positions > 0;
    }));
    // Both ends are awaited, the streamed one and the stored one, because the checks below compare
    // the client's score with the record's.
    EXPECT_TRUE(PlayUntil([&] { return streamed.ends > 0 && Ended(id); }, TimeSpan::FromMilliseconds(200)));
    const auto ended = Record(id);
    ASSERT_TRUE(ended->MatchResult);
    EXPECT_TRUE(ended->ResultForwarded);
    EXPECT_EQ(LiveMatch::ScoreString(), ScoreOf(*ended));
    EXPECT_EQ(streamed.disconnects, 0);
    const MatchOutcome outcome = ended->MatchResult->GetTeamMatchOutcome(world->Account());
    SCOPED_TRACE("the user's outcome " + std::to_string(static_cast<int>(outcome)));
    EXPECT_TRUE(world->Loop().WaitUntil([this] { return noted->Has("OnPushGameCurrencyChange"); }));
    // A loss pays no coins, so a push that names the coin currency is awaited only for a win or a
    // tie. The push without a currency, awaited above, comes in each case.
    if (outcome != MatchOutcome::LOSS) {
        const std::string coins = "OnPushGameCurrencyChange/" +
                                  std::to_string(static_cast<int>(::Enum::Services::GameAccount::GameCurrencyType::COIN));
        EXPECT_TRUE(world->Loop().WaitUntil([&] { return noted->Has(coins); })) << "no push of the stakes won";
    }

    world->ReadAnew();
    // With 1000 coins at first and a stake of 50, `staked` is 950: a win makes it 1050, a tie
    // 1000, and a loss leaves 950.
    EXPECT_EQ(Coins(), staked + Won(outcome, stake));
    const auto payouts = Payouts(id);
    // A loss leaves no transaction at all, not one with an amount of 0.
    ASSERT_EQ(payouts.size(), outcome == MatchOutcome::LOSS ? 0u : 1u);
    if (!payouts.empty()) {
        EXPECT_EQ(payouts[0]->CurrencyAmount, Won(outcome, stake));
    }
    const auto after = Row(bot);
    ASSERT_TRUE(after);
    // Only the counter of the actual outcome is compared, and it must have grown by exactly one.
    EXPECT_EQ(Count(*after, outcome), Count(*outcomesBefore, outcome) + 1) << "the friendship counts the match";
    EXPECT_TRUE(Stored<::Message::Services::MatchStatistics::StatMatchResponse>(*world, id));

    // The league is left as it was.
    EXPECT_EQ(TrackerRound(), 0);
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->MatchResult);
    // States are compared by their order: anything before STARTED will do, since the test is only
    // about the league match not having begun.
    EXPECT_LT(first->State, MatchState::STARTED);
}

TEST_F(FriendlyMatchTest, ABotsChallengeTheUserAcceptsIsHostedByTheBotAndWhenCutEndsAtTheNextStartWithItsStakesSettled) {
    const std::uint32_t stake = Stake();
    // The samples hold an open request of a bot to the user under this id.
    const std::string request = world->Account() + "-friend-match-1";
    // Gives the bot's request a stake the client offers, so that there are coins to settle later.
    // It must be set before the user accepts, since the accepting takes the stake.
    ASSERT_TRUE(test_kit::local_service::Reshape<FriendMatchRequestResponse>(
        *world, request, [stake](FriendMatchRequestResponse& r) { r.Match->CoinAmount = stake; }));
    const std::int64_t coinsBefore = Coins();
    const RequestStatus accepted = Respond(request, true);
    ASSERT_TRUE(accepted.IsSuccess()) << accepted.ToString();
    world->ReadAnew();
    // The one who accepts pays on accepting, just as a challenger pays for the challenge it sends.
    EXPECT_EQ(Coins(), coinsBefore - stake);

    const std::string id = FriendlyMatchId(request);
    const auto made = Record(id);
    ASSERT_TRUE(made);
    const std::string bot = *Stored<FriendMatchRequestResponse>(*world, request)->Owner;
    // The home team is the owner of the request, so here the bot hosts and the user is away. In
    // the test above the user sent the request and was at home.
    EXPECT_EQ(made->TeamHome->Identifier, bot);
    EXPECT_TRUE(made->TeamHome->IsBot);
    EXPECT_EQ(made->TeamAway->Identifier, world->Account());
    EXPECT_FALSE(made->TeamAway->IsBot);
    ASSERT_TRUE(made->Challenge->FriendMatch->EntryTransactions);
    EXPECT_EQ(made->Challenge->FriendMatch->EntryTransactions->size(), 1u);

    ASSERT_TRUE(ForceStart(id).IsSuccess());
    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});
    EXPECT_TRUE(PlayUntil([this] { return streamed.events > 0; }));
    // The match must still be running, otherwise the restart would cut nothing short and the
    // checks after it would prove nothing.
    ASSERT_FALSE(Ended(id));
    // Read before the restart, because the expected score is worked out from the record of the
    // running match.
    const auto started = Record(id);

    world->Restart();
    world->ReadAnew();

    // No request for the match comes between the restart and this read: the start of the service
    // itself ends it.
    const auto ended = Record(id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->State, MatchState::FORWARD_RESULT);
    ASSERT_TRUE(ended->MatchResult);
    // The cut match ends with the score it would have had if played through, so a restart does not
    // change the result.
    EXPECT_EQ(ScoreOf(*ended), UndisturbedScore(*started));
    const MatchOutcome outcome = ended->MatchResult->GetTeamMatchOutcome(world->Account());
    SCOPED_TRACE("the user's outcome " + std::to_string(static_cast<int>(outcome)));
    // The stake was paid once and is settled once. With a stake of 50 the user ends 50 up on a
    // win, even on a tie, and 50 down on a loss.
    EXPECT_EQ(Coins(), coinsBefore - stake + Won(outcome, stake));
    const auto payouts = Payouts(id);
    // One transaction at most: the settling at the start must not pay a second time.
    ASSERT_EQ(payouts.size(), outcome == MatchOutcome::LOSS ? 0u : 1u);
    if (!payouts.empty()) {
        EXPECT_EQ(payouts[0]->CurrencyAmount, Won(outcome, stake));
    }
}

TEST_F(FriendlyMatchTest, OnlyTheUsersFriendlyOfAnAcceptedRequestStartsAndOnlyOnce) {
    // An open challenge and a declined one make no friendly.
    const RequestStatus sent = Challenge("bot-team-02", 0);
    ASSERT_TRUE(sent.IsSuccess()) << sent.ToString();
    const auto row = Row("bot-team-02");
    ASSERT_TRUE(row);
    const std::string open = row->Match().RequestId();
    ASSERT_FALSE(open.empty());
    const std::string declined = world->Account() + "-friend-match-1";
    ASSERT_TRUE(Respond(declined, false).IsSuccess());

    // Neither team is the user, although the match lies in a store the user's requests reach.
    const std::string others = PutFriendly("bots-challenge", "bot-team-01", "bot-team-02");
    const std::string ended = PutFriendly("ended-challenge", world->Account(), "bot-team-03");
    // Ends the friendly by writing the fields of a finished match straight into the record, with
    // no play behind them.
    test_kit::local_service::Change(*world, [&](world::Transaction& transaction) {
        auto record = std::dynamic_pointer_cast<MatchResponse>(transaction.Find(MatchResponse::Desc(), ended));
        record->MatchResult = ::Message::Services::Match::MatchResult::Create();
        record->State = MatchState::FORWARD_RESULT;
        record->ResultForwarded = true;
        transaction.Put(*record);
    });
    // The one friendly that may start: the user is its home team and it has not ended.
    const std::string mine = PutFriendly("accepted-challenge", world->Account(), "bot-team-04");

    struct Case {
        const char* what;
        std::string match;
    };
    // The first two ids name matches that do not exist, since their requests were not accepted.
    // The last two name stored friendlies that the user may not start.
    const std::vector<Case> refused = {
        {"an open challenge's", FriendlyMatchId(open)},
        {"a declined challenge's", FriendlyMatchId(declined)},
        {"a friendly between other teams", others},
        {"a friendly that has ended", ended},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const auto before = Record(c.match);
        // A missing friendly gets the same 403 as a forbidden one, not a separate "not found".
        EXPECT_EQ(static_cast<int>(ForceStart(c.match).Code()), 403);
        EXPECT_FALSE(world->Service().Matches().IsRunning(c.match));
        const auto after = Record(c.match);
        // First compares whether a record exists at all: a refused start must not create one. The
        // states are compared only when there is one to read.
        ASSERT_EQ(static_cast<bool>(after), static_cast<bool>(before));
        if (after) {
            EXPECT_EQ(after->State, before->State);
        }
    }

    // The user's own starts; asked again while it runs, it is answered as it is.
    ASSERT_TRUE(ForceStart(mine).IsSuccess());
    const auto started = Record(mine);
    EXPECT_EQ(started->State, MatchState::STARTED);
    ASSERT_TRUE(ForceStart(mine).IsSuccess());
    // The second start succeeds but begins nothing anew; an unchanged StartTime shows that the
    // running match was left alone.
    EXPECT_EQ(Record(mine)->StartTime, started->StartTime);
    // A friendly does not hold the league back.
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    // Asked for while the user's friendly is still running, so one match under way does not keep
    // the first league match from starting.
    EXPECT_TRUE(ForceStart(*first->Identifier).IsSuccess());
}

}  // namespace
}  // namespace tools::local_service::rules::test

// What a friendly's end gives the user: both stakes to the winner, each its
// own back on a draw, and one more outcome on the friendship's tally.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/messages/game_account/game_account.h"
#include "network/messages/social/friends.h"
#include "platform/time/clock.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "tools/local_service/rules/social/friendly_match.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::Match::MatchOutcome;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Social::FriendMatchRequestResponse;
using ::Message::Services::Social::FriendResponse;
using test_kit::local_service::Stored;

// Makes and settles one friendly per case, all in the same world, and compares coins and tally
// before and after. Because earlier cases leave their coins and counts behind, only the
// differences are checked.
TEST(SettleFriendly, TheWinnerTakesBothStakesADrawGivesEachItsOwnAndTheFriendshipCountsIt) {
    test_kit::local_service::LocalWorld world;
    const std::string user = world.Account();
    struct Case {
        const char* what;
        std::string home;
        std::string away;
        // Given from the home side's view, so for a user playing away a LOSS here means that the
        // user won.
        MatchOutcome homeOutcome;
        std::uint32_t stake;
        std::int64_t coins;  // the user's gain
        bool tallied;        // the friendship with bot-team-01 counts the user's outcome
    };
    // The gains are the payout alone, since no case pays a stake beforehand. With a stake of 5 a
    // win shows as 10 and a loss as 0, not as 5 and minus 5.
    const std::vector<Case> cases = {
        {"a win at home", user, "bot-team-01", MatchOutcome::WIN, 5, 10, true},
        {"a win away", "bot-team-01", user, MatchOutcome::LOSS, 5, 10, true},
        {"a draw", user, "bot-team-01", MatchOutcome::TIE, 5, 5, true},
        {"a loss at home", user, "bot-team-01", MatchOutcome::LOSS, 5, 0, true},
        {"a loss away", "bot-team-01", user, MatchOutcome::WIN, 5, 0, true},
        {"a win without stake", user, "bot-team-01", MatchOutcome::WIN, 0, 0, true},
        {"a match between bots", "bot-team-01", "bot-team-02", MatchOutcome::WIN, 5, 0, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Read from the store on each call, so the same lambda gives the state before and after
        // the settlement.
        const auto friendship = [&] {
            return Stored<FriendResponse>(world, user + "-friend-01");
        };
        // A missing friendship, list or entry counts as 0, which lets the first outcome of a kind
        // be compared like later ones.
        const auto count = [](const std::shared_ptr<FriendResponse>& record, MatchOutcome outcome) {
            std::uint32_t counted = 0;
            if (record && record->Outcomes)
                for (const auto& entry : *record->Outcomes)
                    if (entry && entry->Outcome == outcome) counted += entry->Count;
            return counted;
        };
        const bool userHome = c.home == user;
        // Turns the home side's outcome into the user's: unchanged at home, win and loss swapped
        // away, a draw the same for both.
        const MatchOutcome userOutcome = userHome ? c.homeOutcome
                                         : c.homeOutcome == MatchOutcome::WIN  ? MatchOutcome::LOSS
                                         : c.homeOutcome == MatchOutcome::LOSS ? MatchOutcome::WIN
                                                                               : MatchOutcome::TIE;
        const auto before = friendship();
        ASSERT_TRUE(before);
        const std::int64_t coins = Stored<GameAccountResponse>(world, user)->Coins;
        test_kit::local_service::Change(world, [&](world::Transaction& transaction) {
            FriendMatchRequestResponse request;
            // Every case needs its own request id. With a repeated one MakeFriendly would return
            // the match of an earlier case, with that case's sides and stake.
            request.Identifier = "settled-" + std::to_string(i);
            request.Owner = c.home;
            request.UserId = c.away;
            request.Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
            request.Match->CoinAmount = c.stake;
            const auto now = platform::time::CurrentClock().UtcNow();
            // No payment exists for this request, so the record has no entry transactions. The
            // payout does not depend on them, as it is computed from CoinAmount.
            auto record = MakeFriendly(transaction, request, now);
            record->MatchResult = ::Message::Services::Match::MatchResult::Create();
            // The result names its teams itself, apart from the sides in the record, and the
            // user's outcome is looked up by that id.
            record->MatchResult->TeamHome->Identifier = c.home;
            record->MatchResult->TeamHome->Outcome = c.homeOutcome;
            record->MatchResult->TeamAway->Identifier = c.away;
            record->MatchResult->TeamAway->Outcome =
                c.homeOutcome == MatchOutcome::WIN ? MatchOutcome::LOSS
                : c.homeOutcome == MatchOutcome::LOSS ? MatchOutcome::WIN
                                                      : MatchOutcome::TIE;
            // Settles the record in hand with the result just added, within the same transaction
            // that created it.
            SettleFriendly(transaction, *record, now);
        });
        EXPECT_EQ(Stored<GameAccountResponse>(world, user)->Coins, coins + c.coins);
        const auto after = friendship();
        // In the match between bots the user plays on neither side, so the count must stay the
        // same although userOutcome still has a value.
        EXPECT_EQ(count(after, userOutcome), count(before, userOutcome) + (c.tallied ? 1u : 0u));
    }
}

}  // namespace
}  // namespace tools::local_service::rules

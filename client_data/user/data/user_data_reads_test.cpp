// What the client derives from the stored game account: balances and the
// affordability check, the transaction log and the sponsor claim rate, the
// onboarding reads with their leaderboard rows, and the abort offer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/user/data/user_data_test_fixture.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"

namespace client_data::user::test {
namespace {

using Enum::Services::GameAccount::CurrencyType;
using Enum::Services::GameAccount::TransactionLabel;
using Enum::Services::GameAccount::TransactionType;
using Message::Services::GameAccount::CurrencyTransactionQuery;
using Message::Services::GameAccount::CurrencyTransactionResponse;
using network::core::time::ServerTime;
using test_kit::client_data::Listed;
using test_kit::client_data::TransactionQueryIn;
namespace Rows = Message::Services::Leaderboard::LeaderboardEntryResponseExtensions;

// The reply the failure cases route to. Its 503 is expected to come through the reads unchanged,
// so the matching status below is built by casting the same number.
const Reply kUnavailable{.status = 503};
const RequestStatus kUnavailableStatus(static_cast<RequestStatusCode>(503));

// The transactions answer: `count` transactions t1, t2, ...
Reply Transactions(std::size_t count) {
    // Only Identifier is filled in: the log test compares ids and order, and the claim rate
    // depends on how many entries come back. A count of 0 gives a successful answer with an empty
    // list, which is a different case from a failed query.
    std::vector<std::shared_ptr<CurrencyTransactionResponse>> transactions;
    for (std::size_t i = 1; i <= count; ++i) {
        transactions.push_back(std::make_shared<CurrencyTransactionResponse>());
        transactions.back()->Identifier = "t" + std::to_string(i);
    }
    return Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(std::move(transactions))};
}

// ---- balances -------------------------------------------------------------------

struct BalanceRow {
    const char* name;
    // Chooses the currency under test, both for the affordability check and for the balance read
    // that follows it.
    bool coins;
    std::optional<std::int64_t> balance;  // none: the read fails
    std::int64_t cost;
    // Expected from the affordability check. For a row without a balance it is also the code
    // expected from the balance and user info reads.
    RequestStatusCode code;
    std::optional<std::int64_t> missing;  // "currency_amount"
};

// Each row goes through the check, the single balance and the combined container, so the three
// must agree on the same account and on the same failure.
TEST_F(UserDataTest, BalancesAndTheAffordabilityCheckReadTheSignedInAccount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The missing amount is cost minus balance: 150 - 100 = 50 coins, 100 - 40 = 60 cash. With a
    // balance of -10 and a cost of kMax the difference is 10 more than 64 signed bits can hold, so
    // the answer has to stop at kMax and not wrap to a negative number.
    const std::vector<BalanceRow> rows = {
        {"coins short", true, 100, 150, RequestStatusCode::InsufficientCoins, 50},
        {"coins equal", true, 100, 100, RequestStatusCode::HttpOK, std::nullopt},
        {"cash short", false, 40, 100, RequestStatusCode::InsufficientCash, 60},
        {"cash equal", false, 100, 100, RequestStatusCode::HttpOK, std::nullopt},
        {"a missing amount beyond 64 bits", true, -10, kMax, RequestStatusCode::InsufficientCoins, kMax},
        {"a failed read", false, std::nullopt, 1, static_cast<RequestStatusCode>(503), std::nullopt},
    };
    // The check reads the signed-in user whatever entry it is called on.
    const auto other = Make("other");
    // A million of both currencies would cover the two plainly short rows, so a check that read
    // the entry it is called on would answer HttpOK there and fail the test.
    ASSERT_TRUE(other->TrySetCache(Account("other", Progress::Completed, 1000000, 1000000)));
    int n = 0;
    for (const BalanceRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Ids run from me1 to me6, so an account stored for an earlier row cannot answer a later
        // one. In the last row nothing is stored for me6, and its reads have to go to the service.
        const std::string id = "me" + std::to_string(++n);
        const auto me = SignIn(id);
        if (row.balance) {
            // The account takes coins first, then cash. The currency not under test gets 7, which
            // differs from the balances in the table, so a mix-up of the two shows.
            ASSERT_TRUE(me->TrySetCache(Account(id, Progress::Completed, row.coins ? *row.balance : 7,
                                                row.coins ? 7 : *row.balance)));
        } else {
            service.Route(kGetAccount + id, kUnavailable);
        }

        const RequestStatus afford = Await(other->CheckCanAfford(row.coins, row.cost));
        EXPECT_EQ(afford.Code(), row.code);
        std::int64_t missing = 0;
        // The amount belongs to the two insufficient-funds answers alone: neither a success nor a
        // failed read may carry it.
        EXPECT_EQ(afford.TryGetValue("currency_amount", missing), row.missing.has_value());
        if (row.missing) {
            EXPECT_EQ(missing, *row.missing);
        }

        const auto balance = Await(row.coins ? me->GetCoinsAsync() : me->GetCashAsync());
        EXPECT_EQ(balance.first.Code(), row.balance ? RequestStatusCode::HttpOK : row.code);
        // The safe read puts an empty account in place of the missing one, so a failed read gives
        // 0 next to its failure status.
        EXPECT_EQ(balance.second, row.balance.value_or(0));
        const auto info = Await(me->GetUserInfoDataContainerAsync());
        EXPECT_EQ(info.first.Code(), balance.first.Code());
        // The container also takes coins before cash. With the failed read both are 0, again from
        // the empty account.
        const UserInfoDataContainer expected = row.balance ? (row.coins ? UserInfoDataContainer(*row.balance, 7)
                                                                        : UserInfoDataContainer(7, *row.balance))
                                                           : UserInfoDataContainer(0, 0);
        EXPECT_EQ(info.second, expected);
    }
}

// The entry holds 100 coins and the cost is 1, so judging by its own account would succeed. With
// nobody signed in the answer comes before any read, hence no request.
TEST_F(UserDataTest, SignedOutTheAffordabilityCheckAnswersUnauthorized) {
    const auto entry = Make("u1");
    ASSERT_TRUE(entry->TrySetCache(Account("u1", Progress::Completed, 100)));
    EXPECT_EQ(Await(entry->CheckCanAfford(true, 1)).Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(service.RequestCount(), 0u);
}

// ---- transactions ---------------------------------------------------------------

TEST_F(UserDataTest, TheBoardroomLogAsksForCashThenCoinsUpToTheServersNow) {
    // Moves the server clock 90 minutes away from the local one. Without the offset both clocks
    // would give the same end date, and a query built from local time would pass unnoticed.
    ServerTime::SetServerOffset(TimeSpan::FromMinutes(90));
    service.Route(kQueryTransactions, Transactions(2));
    const auto entry = Make("u1");

    // The first number is the log length, expected below as MaxCount; the second is the sponsor
    // window in days, which has no part in this log.
    const auto log = Await(entry->GetTransactionLogAsync(UserData::ClubRecord(ClubDocument(25, 7))));
    EXPECT_EQ(log.first, RequestStatus::SUCCESS);
    ASSERT_TRUE(log.second);
    ASSERT_EQ(log.second->size(), 2u);
    EXPECT_EQ((*log.second)[0]->Identifier, "t1");
    EXPECT_EQ((*log.second)[1]->Identifier, "t2");

    const auto bodies = service.Bodies(kQueryTransactions);
    ASSERT_EQ(bodies.size(), 1u);
    const auto query = TransactionQueryIn(bodies.front());
    ASSERT_TRUE(query);
    EXPECT_EQ(query->Identifier, "u1");
    // The earliest possible date leaves the start open, so the log is limited by its end date and
    // its length, not by the sponsor window.
    EXPECT_EQ(query->StartDate, DateTime::MinValue());
    EXPECT_EQ(query->EndDate, kStart + TimeSpan::FromMinutes(90));
    // Compared as vectors, so the order counts as well: cash has to come before coins.
    EXPECT_EQ(Listed(query->CurrencyTypes), (std::vector{CurrencyType::CASH, CurrencyType::COIN}));
    EXPECT_EQ(Listed(query->TransactionTypes),
              (std::vector{TransactionType::PAYMENT, TransactionType::INCOME, TransactionType::RESERVE}));
    // Compares the number of labels with the number of existing ones, so a label added to the
    // enumeration has to reach this query too.
    EXPECT_EQ(Listed(query->Labels).size(), Enum::Services::GameAccount::TransactionLabelExtensions::Values.size());
    EXPECT_FALSE(query->UseCreationDate);
    EXPECT_EQ(query->MaxCount, 25);
}

// A configured length of 0 is answered locally with FAIL and no list at all. The total request
// count shows that nothing was sent.
TEST_F(UserDataTest, ALogLengthOfZeroFailsWithoutARequest) {
    const auto entry = Make("u1");
    const auto log = Await(entry->GetTransactionLogAsync(UserData::ClubRecord(ClubDocument(0, 7))));
    EXPECT_EQ(log.first, RequestStatus::FAIL);
    EXPECT_EQ(log.second, nullptr);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(UserDataTest, AQueryGetsThisEntrysIdAndAFailureNoList) {
    const auto entry = Make("u1");
    service.Route(kQueryTransactions, kUnavailable);
    // The query arrives with a foreign id on purpose. The body checked at the end must carry u1,
    // so the entry's id replaces whatever the caller put there.
    const auto log = Await(entry->GetTransactionLogAsync(std::make_shared<CurrencyTransactionQuery>("someone else")));
    EXPECT_EQ(log.first, kUnavailableStatus);
    // A failure gives an absent list, not an empty one, so callers must test the pointer before
    // they use it.
    EXPECT_EQ(log.second, nullptr);
    const auto bodies = service.Bodies(kQueryTransactions);
    ASSERT_EQ(bodies.size(), 1u);
    const auto query = TransactionQueryIn(bodies.front());
    ASSERT_TRUE(query);
    EXPECT_EQ(query->Identifier, "u1");
}

struct SponsorRow {
    const char* name;
    std::uint32_t days;
    std::uint32_t intervalMinutes;
    std::optional<std::size_t> claims;  // none: the query fails
    RequestStatus status;
    float rate;
    // Tells a failure found before the request (0) from one found after it (1). FAIL alone would
    // not separate the window of no days from the pack interval of 0.
    std::size_t queries;
};

TEST_F(UserDataTest, TheSponsorClaimRate) {
    // Possible packs are the window divided by the interval: 7 days are 10080 minutes, and 10080 /
    // 240 = 42. So 21 claims give 0.5, while 50 claims would exceed 1 and are capped. One day is
    // 1440 minutes, less than the 2880 of one interval, so no pack is possible and the rate is 1
    // or 0 depending on whether there is a claim.
    const std::vector<SponsorRow> rows = {
        {"6 packs a day for 7 days, 21 claimed", 7, 240, 21, RequestStatus::SUCCESS, 0.5f, 1},
        {"more claimed than possible", 7, 240, 50, RequestStatus::SUCCESS, 1.0f, 1},
        {"none claimed", 7, 240, 0, RequestStatus::SUCCESS, 0.0f, 1},
        {"no pack possible in the window, one claimed", 1, 2880, 1, RequestStatus::SUCCESS, 1.0f, 1},
        {"no pack possible in the window, none claimed", 1, 2880, 0, RequestStatus::SUCCESS, 0.0f, 1},
        {"a window of no days", 0, 240, 3, RequestStatus::FAIL, 0.0f, 0},
        {"a pack interval of 0", 7, 0, 3, RequestStatus::FAIL, 0.0f, 1},
        {"a failed query", 7, 240, std::nullopt, kUnavailableStatus, 0.0f, 1},
    };
    // Keeps server and local time apart, so the window checked after the loop must be measured on
    // the server clock.
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    const auto entry = Make("u1");
    for (const SponsorRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops what earlier rows left, so the request count belongs to this row alone and only
        // the last row's query remains after the loop.
        service.Reset();
        service.Route(kQueryTransactions, row.claims ? Transactions(*row.claims) : kUnavailable);
        const auto rate = Await(entry->GetSponsorPackClaimRate(
            UserData::SponsorRecord(ClubDocument(25, row.days), ShopDocument(row.intervalMinutes))));
        EXPECT_EQ(rate.first, row.status);
        EXPECT_FLOAT_EQ(rate.second, row.rate);
        EXPECT_EQ(service.RequestCount(kQueryTransactions), row.queries);
    }
    // The query of the last row: cash income from sponsor packs in the last 7 days.
    const auto bodies = service.Bodies(kQueryTransactions);
    // The last row's query was answered with 503, yet its body was received and can be examined.
    ASSERT_EQ(bodies.size(), 1u);
    const auto query = TransactionQueryIn(bodies.front());
    ASSERT_TRUE(query);
    const DateTime now = kStart + TimeSpan::FromHours(2);
    EXPECT_EQ(query->Identifier, "u1");
    // The window reaches back 7 days from the server's now, following the days configured in the
    // last row.
    EXPECT_EQ(query->StartDate, now - TimeSpan::FromDays(7));
    EXPECT_EQ(query->EndDate, now);
    EXPECT_EQ(Listed(query->TransactionTypes), std::vector{TransactionType::INCOME});
    EXPECT_EQ(Listed(query->CurrencyTypes), std::vector{CurrencyType::CASH});
    EXPECT_EQ(Listed(query->Labels), std::vector{TransactionLabel::OPEN_SPONSOR_PACK});
    // The club document here also sets a log length of 25. It must not end up in this query, as
    // the rate would then be counted from a shortened list.
    EXPECT_EQ(query->MaxCount, 0);
}

// ---- onboarding -----------------------------------------------------------------

TEST_F(UserDataTest, AnAccountWithoutOnboardingDataIsNotOnboarding) {
    // One entry is stored three times with different progress; each store replaces the account
    // that the next reads see.
    const auto entry = Make("u1");
    ASSERT_TRUE(entry->TrySetCache(Account("u1", Progress::NoOnboarding)));
    const auto onboarding = Await(entry->IsOnboarding());
    EXPECT_EQ(onboarding.first, RequestStatus::SUCCESS);
    EXPECT_FALSE(onboarding.second);
    // Missing onboarding data is not an error: the status stays SUCCESS and only the pointer is
    // absent, so a caller has to check both.
    const auto data = Await(entry->GetOnboardingData());
    EXPECT_EQ(data.first, RequestStatus::SUCCESS);
    EXPECT_EQ(data.second, nullptr);
    EXPECT_EQ(Await(entry->GetOnboardingChallengeData()).second, nullptr);

    // Having onboarding data does not decide the answer by itself. This account reads as
    // onboarding, while the completed one after it still has its challenge data and reads as not
    // onboarding.
    ASSERT_TRUE(entry->TrySetCache(Account("u1", Progress::Neither)));
    EXPECT_TRUE(Await(entry->IsOnboarding()).second);
    ASSERT_TRUE(entry->TrySetCache(Account("u1", Progress::Completed)));
    EXPECT_FALSE(Await(entry->IsOnboarding()).second);
    EXPECT_NE(Await(entry->GetOnboardingChallengeData()).second, nullptr);
}

TEST_F(UserDataTest, TheQualificationPromotionWantsEveryRewardAchievedAndOneLeftToClaim) {
    struct Row {
        const char* name;
        std::optional<std::vector<LeagueMatch>> matches;  // none: no league matches
        bool available;
    };
    // Each match is given as opponent, achieved, claimed. In the first row 3 of 3 are achieved and
    // 3 - 2 = 1 is left to claim, so the answer is true. The third row also has exactly one
    // unclaimed match, but that match is not achieved, so counting unclaimed ones alone would
    // wrongly give true.
    const std::vector<Row> rows = {
        {"all achieved, two of three claimed", std::vector<LeagueMatch>{{"b1", true, true}, {"b2", true, true}, {"b3", true, false}}, true},
        {"all achieved and claimed", std::vector<LeagueMatch>{{"b1", true, true}, {"b2", true, true}, {"b3", true, true}}, false},
        {"one not achieved", std::vector<LeagueMatch>{{"b1", true, true}, {"b2", true, true}, {"b3", false, false}}, false},
        {"two left to claim", std::vector<LeagueMatch>{{"b1", true, true}, {"b2", true, false}, {"b3", true, false}}, false},
        {"no league matches", std::nullopt, false},
    };
    // Read from the signed-in user whatever entry it is called on.
    const auto other = Make("other");
    const auto me = SignIn("me");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AccountPtr account = Account("me");
        account->Onboarding = Onboarding(row.matches.value_or(std::vector<LeagueMatch>{}));
        // Makes the list itself absent. An empty list would be another case, and the read has to
        // cope with the null pointer and still report SUCCESS.
        if (!row.matches) account->Onboarding->LeagueMatches = nullptr;
        ASSERT_TRUE(me->TrySetCache(account));
        const auto answer = Await(other->GetQualificationPromotionAwailable());
        EXPECT_EQ(answer.first, RequestStatus::SUCCESS);
        EXPECT_EQ(answer.second, row.available);
    }
}

// Compares field by field because the expected row is built separately, so the two pointers differ
// even when the rows match. It returns void because the fatal ASSERT macros require that.
void ExpectSameRow(const UserData::LeaderboardRow& actual, const UserData::LeaderboardRow& expected) {
    ASSERT_TRUE(actual);
    ASSERT_TRUE(expected);
    EXPECT_EQ(actual->Identifier, expected->Identifier);
    EXPECT_EQ(actual->TeamName, expected->TeamName);
    EXPECT_EQ(actual->Points, expected->Points);
    EXPECT_EQ(actual->Wins, expected->Wins);
    EXPECT_EQ(actual->PlayedGames, expected->PlayedGames);
    EXPECT_EQ(actual->Placement(), expected->Placement());
}

TEST_F(UserDataTest, TheOnboardingLeagueRowsOfTheUserAndOfBots) {
    const auto league = LeagueRecordOf(LeagueDocument());
    // The first three matches are achieved, which must give the user three wins; whether a reward
    // was claimed makes no difference to that, since b3 is not claimed.
    const std::vector<LeagueMatch> five = {
        {"b1", true, true}, {"b2", true, true}, {"b3", true, false}, {"b4"}, {"b5"}};
    const auto me = SignIn("me");
    AccountPtr account = Account("me");
    account->Onboarding = Onboarding(five);
    ASSERT_TRUE(me->TrySetCache(account));

    const auto user = Await(me->GetOnboardingEntry(league));
    EXPECT_EQ(user.first, RequestStatus::SUCCESS);
    ExpectSameRow(user.second, Rows::OnboardingUserEntry(league, account->Onboarding->LeagueMatches, "me"));
    // A fixed figure beside the comparison above, whose expected row comes from the shared row
    // rules and would follow any change in them.
    EXPECT_EQ(user.second->Wins, 3);

    const auto third = Await(UserData::GetBotLeaderboardEntry(league, "b3", "Third"));
    EXPECT_EQ(third.first, RequestStatus::SUCCESS);
    // b3 is the third opponent, so its zero-based position is 2 among 5 matches. The name passed
    // to the call plays no part in this row.
    ExpectSameRow(third.second, Rows::OnboardingBotEntry(league, 2, 5, "b3"));
    // b9 is no opponent in the five matches, so the lookup falls back to the plain bot row, built
    // from the given id and name.
    const auto stranger = Await(UserData::GetBotLeaderboardEntry(league, "b9", "Stranger"));
    EXPECT_EQ(stranger.first, RequestStatus::SUCCESS);
    ExpectSameRow(stranger.second, Rows::BotEntry(league, "b9", "Stranger"));
}

TEST_F(UserDataTest, FailedReadsGiveTheirStatusAndEmptyValues) {
    const auto league = LeagueRecordOf(LeagueDocument());
    const auto me = SignIn("me");
    // No account is stored for this user, so the reads below depend on the service and meet the
    // 503. Each must pass that status on and pair it with its own empty value.
    service.Route(kGetAccount + "me", kUnavailable);
    const auto onboarding = Await(me->IsOnboarding());
    EXPECT_EQ(onboarding.first, kUnavailableStatus);
    EXPECT_FALSE(onboarding.second);
    const auto data = Await(me->GetOnboardingData());
    EXPECT_EQ(data.first, kUnavailableStatus);
    EXPECT_EQ(data.second, nullptr);
    const auto challenge = Await(me->GetOnboardingChallengeData());
    EXPECT_EQ(challenge.first, kUnavailableStatus);
    EXPECT_EQ(challenge.second, nullptr);
    const auto entry = Await(me->GetOnboardingEntry(league));
    EXPECT_EQ(entry.first, kUnavailableStatus);
    EXPECT_EQ(entry.second, nullptr);
    // The bot row depends on the signed-in user's onboarding matches, so that user's failed read
    // gives no row, not the plain bot row.
    const auto bot = Await(UserData::GetBotLeaderboardEntry(league, "b1", "Bot"));
    EXPECT_EQ(bot.first, kUnavailableStatus);
    EXPECT_EQ(bot.second, nullptr);
    const auto promotion = Await(me->GetQualificationPromotionAwailable());
    EXPECT_EQ(promotion.first, kUnavailableStatus);
    EXPECT_FALSE(promotion.second);
    const auto abort = Await(me->GetRewardTrackAbortDataContainerAsync(RewardTrackRecordOf(50, 60)));
    EXPECT_EQ(abort.first, kUnavailableStatus);
    // A failed read gives the default-constructed offer, so the configured cost of 50 does not
    // show up in it.
    EXPECT_EQ(abort.second, RewardTrackAbortDataContainer());
}

// ---- abort offer ----------------------------------------------------------------

TEST_F(UserDataTest, TheAbortOfferHasOneFreeAbortPerIntervalOnTheServerClock) {
    // Server now 2024-01-01 10:30; free aborts every 4 hours: the current
    // period runs from 08:00 to 12:00.
    ServerTime::SetServerOffset(TimeSpan::FromMinutes(630));
    // The offset of 630 minutes puts the server at 10:30. Periods of 4 hours counted from midnight
    // start at 00:00, 04:00 and 08:00, and the last of these contains 10:30.
    const DateTime periodStart = kStart + TimeSpan::FromHours(8);
    struct Row {
        const char* name;
        std::uint32_t cost;
        std::uint32_t intervalMinutes;
        DateTime lastFreeAbort;
        bool hasFreeUse;
        DateTime nextFreeUse;
        bool isFree;
    };
    // The first two rows sit on either side of the period's start: an abort at 07:59:59 leaves the
    // free use open, one at exactly 08:00 has used it, and in both the next one comes at 12:00.
    // With an interval of 0 there is no free use and the next time is the largest date. The last
    // row shows that a cost of 0 makes the abort free even so.
    const std::vector<Row> rows = {
        {"the last free abort before this period", 50, 240, periodStart - TimeSpan::FromSeconds(1), true,
         periodStart + TimeSpan::FromHours(4), true},
        {"the free abort of this period used", 50, 240, periodStart, false, periodStart + TimeSpan::FromHours(4), false},
        {"no free aborts", 50, 0, DateTime::MinValue(), false, DateTime::MaxValue(), false},
        {"no free aborts, but no cost", 0, 0, DateTime::MinValue(), false, DateTime::MaxValue(), true},
    };
    const auto entry = Make("u1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AccountPtr account = Account("u1");
        account->RewardTrackLastFreeAbortTime = row.lastFreeAbort;
        // Storing again on the same entry replaces the previous row's last abort time, so each row
        // is judged by its own.
        ASSERT_TRUE(entry->TrySetCache(account));
        const auto read = Await(entry->GetRewardTrackAbortDataContainerAsync(RewardTrackRecordOf(row.cost, row.intervalMinutes)));
        EXPECT_EQ(read.first, RequestStatus::SUCCESS);
        const RewardTrackAbortDataContainer& offer = read.second;
        EXPECT_EQ(offer.CoinCost, row.cost);
        EXPECT_EQ(offer.HasFreeUse, row.hasFreeUse);
        EXPECT_EQ(offer.NextFreeUseTime, row.nextFreeUse);
        EXPECT_EQ(offer.IsFree(), row.isFree);
    }
}

}  // namespace
}  // namespace client_data::user::test

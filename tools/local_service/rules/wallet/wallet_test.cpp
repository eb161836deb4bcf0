/*
 * Tests the wallet directly on a small store with one account of 100 cash and 10 coins, without a
 * client or a running service. One test checks what a charge returns and leaves behind; the other
 * makes a chain of changes, commits them and compares the stored records. The fixture commits the
 * account first, so the transactions opened by the tests can find it.
 */
#include "tools/local_service/rules/wallet/wallet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/messages/game_account/currency_transactions.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;
using Type = ::Enum::Services::GameAccount::TransactionType;
using platform::time::DateTime;

class WalletFixture : public ::testing::Test {
protected:
    WalletFixture() {
        store.Create("user", now);
        auto world = store.Begin("user");
        GameAccountResponse account;
        account.Identifier = "user";
        account.Cash = 100;
        account.Coins = 10;
        world->Put(account);
        world->Commit(now);
    }
    // Reads through a new transaction and not the one under test, so a test commits its changes
    // before calling this.
    std::vector<std::shared_ptr<CurrencyTransactionResponse>> Transactions() {
        std::vector<std::shared_ptr<CurrencyTransactionResponse>> all;
        for (auto& record : store.Begin("user")->OwnedBy(CurrencyTransactionResponse::Desc(), "user"))
            all.push_back(std::static_pointer_cast<CurrencyTransactionResponse>(record));
        return all;
    }

    // Declared before the store and given a fixed value, so the dates in the records can be
    // compared exactly.
    DateTime now = DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    world::WorldStore store{std::nullopt, {&world::kMessageClass<GameAccountResponse>,
                                           &world::kMessageClass<CurrencyTransactionResponse>}};
};

TEST_F(WalletFixture, AChargeIsCheckedAgainstItsBalance) {
    struct Case {
        Currency currency;
        std::uint32_t amount;
        RequestStatusCode code;
        std::int64_t left;
    };
    // No row is committed, so each one starts again from 100 cash and 10 coins. The rows take a
    // balance to exactly 0, go one past it, and charge nothing at all.
    for (const Case& c : {Case{Currency::CASH, 100, RequestStatusCode::HttpOK, 0},
                          Case{Currency::CASH, 101, RequestStatusCode::InsufficientCash, 100},
                          Case{Currency::COIN, 4, RequestStatusCode::HttpOK, 6},
                          Case{Currency::COIN, 11, RequestStatusCode::InsufficientCoins, 10},
                          Case{Currency::COIN, 0, RequestStatusCode::HttpOK, 10}}) {
        auto world = store.Begin("user");
        Wallet wallet(*world, "user", now);
        EXPECT_EQ(wallet.Charge(c.currency, c.amount, TransactionLabel::OPEN_PACK), c.code) << c.amount;
        EXPECT_EQ(wallet.Balance(c.currency), c.left) << c.amount;
        // A refused or empty charge leaves nothing to store.
        EXPECT_EQ(world->Changed(), c.code == RequestStatusCode::HttpOK && c.amount > 0) << c.amount;
    }
}

// Traces Cash and ReservedCash from 100 and 0: the reserve gives 40 and 60, the refused one
// changes nothing, the release gives 60 and 40, and the payment leaves 60 and 0. The coin credit
// goes from 10 to 15.
TEST_F(WalletFixture, EveryChangeIsATransactionWithItsTotal) {
    {
        auto world = store.Begin("user");
        Wallet wallet(*world, "user", now);
        ASSERT_EQ(wallet.Reserve(60, TransactionLabel::TRANSFER_PLAYER_BID, "auction-1"), RequestStatusCode::HttpOK);
        // One more than the 40 left in Cash. The 60 already reserved does not help, and the
        // refusal must add no record to the four counted below.
        EXPECT_EQ(wallet.Reserve(41, TransactionLabel::TRANSFER_PLAYER_BID), RequestStatusCode::InsufficientCash);
        wallet.Release(20, TransactionLabel::TRANSFER_PLAYER_BID, "auction-1");
        wallet.PayReserved(100, TransactionLabel::TRANSFER_PLAYER_BID, "auction-1");  // only the 40 left
        wallet.Credit(Currency::COIN, 5, TransactionLabel::PROMO_CODE);
        EXPECT_EQ(wallet.Balance(Currency::CASH), 60);
        EXPECT_EQ(wallet.ReservedCash(), 0);
        world->Commit(now);
    }
    const auto transactions = Transactions();
    ASSERT_EQ(transactions.size(), 4u);
    struct Expected {
        Type type;
        std::uint32_t amount;
        std::int64_t total;
    };
    // The total is the balance after the change, in the record's own currency. The payment repeats
    // 60 because it takes from ReservedCash, and the last row counts coins.
    const Expected expected[] = {{Type::RESERVE, 60, 40}, {Type::INCOME, 20, 60}, {Type::PAYMENT, 40, 60},
                                 {Type::INCOME, 5, 15}};
    // Compares by position, so it relies on the records coming back in the order they were
    // written.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(transactions[i]->TransactionType, expected[i].type) << i;
        EXPECT_EQ(transactions[i]->CurrencyAmount, expected[i].amount) << i;
        EXPECT_EQ(transactions[i]->TotalCurrencyAmount, expected[i].total) << i;
        EXPECT_EQ(transactions[i]->Date, now);
    }
    EXPECT_EQ(transactions[0]->ContentId, "auction-1");
    // The refused reserve sat between the first two records; finding the promo code credit at
    // index 3 shows that it took no place.
    EXPECT_EQ(transactions[3]->Label, TransactionLabel::PROMO_CODE);
}

}  // namespace
}  // namespace tools::local_service::rules

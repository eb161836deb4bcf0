// The shop and currency rules through the client's own requests on a local
// world with the seeded shop (150 coins, 25000 cash).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/shop/requests/shop_requests.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service::rules {
namespace {

using client_data::shop::ShopRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;
namespace inventory = ::Message::Services::InventoryItem;

class EconomyRules : public ::testing::Test {
protected:
    std::shared_ptr<GameAccountResponse> Account() {
        return std::dynamic_pointer_cast<GameAccountResponse>(
            world.Service().Store().Begin(world.Account())->Find(GameAccountResponse::Desc(), world.Account()));
    }
    void SetBalances(std::int64_t coins, std::int64_t cash) {
        auto transaction = world.Service().Store().Begin(world.Account());
        auto account = std::dynamic_pointer_cast<GameAccountResponse>(
            transaction->Find(GameAccountResponse::Desc(), world.Account()));
        account->Coins = coins;
        account->Cash = cash;
        transaction->Put(*account);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    std::size_t Packs() {
        return world.Service().Store().Begin(world.Account())->OwnedBy(inventory::PackResponse::Desc(), world.Account()).size();
    }
    std::size_t Transactions(Label label) {
        std::size_t n = 0;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(CurrencyTransactionResponse::Desc(),
                                                                                    world.Account())) {
            if (static_cast<const CurrencyTransactionResponse&>(*record).Label == label) ++n;
        }
        return n;
    }
    RequestStatus Buy(std::string item) {
        auto [status, label, entries] = world.Answer<RequestStatus, Label, std::vector<client_data::shop::PurchaseDataContainer>>(
            [item](auto callback) { ShopRequests::RequestPurchaseItem(item, std::move(callback)); });
        return status;
    }

    test_kit::local_service::LocalWorld world;
};

TEST_F(EconomyRules, PurchasesAreChargedInTheirCurrencyAndDelivered) {
    struct Case {
        const char* item;
        std::int64_t coins, cash;  // after
        std::size_t packs;         // added
        Label label;
    };
    std::int64_t coins = Account()->Coins, cash = Account()->Cash;
    const std::size_t packs = Packs();
    for (const Case& c : {Case{"cash-small", coins - 10, cash + 5000, 0, Label::SHOP_CASH},
                          Case{"buy-starter", coins - 10, cash + 3000, 1, Label::SHOP_PACK},
                          Case{"deal-weekly", coins - 25, cash + 3000, 2, Label::SHOP_DEAL}}) {
        const RequestStatus status = Buy(c.item);
        ASSERT_EQ(status.Code(), RequestStatusCode::HttpOK) << c.item << " " << status.ToString();
        EXPECT_EQ(Account()->Coins, c.coins) << c.item;
        EXPECT_EQ(Account()->Cash, c.cash) << c.item;
        EXPECT_EQ(Packs(), packs + c.packs) << c.item;
        EXPECT_GE(Transactions(c.label), 1u) << c.item;
    }
}

TEST_F(EconomyRules, AnOfferSellsOnceAndAShortBalanceBuysNothing) {
    ASSERT_TRUE(Buy("special-once").IsSuccess());
    EXPECT_EQ(Buy("special-once").Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(Buy("no-such-item").Code(), RequestStatusCode::NoChange);

    SetBalances(9, 1999);
    const std::size_t packs = Packs();
    EXPECT_EQ(Buy("cash-small").Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Buy("buy-starter").Code(), RequestStatusCode::InsufficientCash);
    EXPECT_EQ(Account()->Coins, 9);
    EXPECT_EQ(Account()->Cash, 1999);
    EXPECT_EQ(Packs(), packs);
}

TEST_F(EconomyRules, CoinsExchangeForCashAtTheShopsRate) {
    const auto [preview, price] = world.Answer<RequestStatus, std::uint32_t>(
        [](auto callback) { ShopRequests::RequestPreviewCoinToCash(5000, std::move(callback)); });
    ASSERT_TRUE(preview.IsSuccess()) << preview.ToString();
    ASSERT_EQ(price, 10u);
    const std::int64_t coins = Account()->Coins, cash = Account()->Cash;
    const auto [exchanged] = world.Answer<RequestStatus>(
        [](auto callback) { ShopRequests::RequestExchangeCoinToCash(5000, 10, std::move(callback)); });
    ASSERT_TRUE(exchanged.IsSuccess()) << exchanged.ToString();
    EXPECT_EQ(Account()->Coins, coins - 10);
    EXPECT_EQ(Account()->Cash, cash + 5000);
    EXPECT_EQ(Transactions(Label::CURRENCY_EXCHANGE), 2u);
    // Not the shop's price: nothing changes.
    const auto [wrong] = world.Answer<RequestStatus>(
        [](auto callback) { ShopRequests::RequestExchangeCoinToCash(5000, 1, std::move(callback)); });
    EXPECT_EQ(wrong.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(Account()->Coins, coins - 10);
}

}  // namespace
}  // namespace tools::local_service::rules

// A game-currency amount as a payment, for both currencies.

#include "network/message_rules/shop/game_currency_purchase_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Message::Services::Shop {
namespace {

using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;

// Checks type, amount and absent rounding for each row, and that no payment object is reused.
TEST(GameCurrencyPurchaseRulesTest, ToPaymentForEachCurrency) {
    struct Case {
        GameCurrencyType type;
        std::uint32_t price;
        PaymentCurrencyType paymentType;
    };
    // The price 4294967295 is the largest 32-bit unsigned value, so a detour through a signed type
    // would show. The cast value 7 takes the coin branch like any type other than CASH.
    const std::vector<Case> cases = {
        {GameCurrencyType::CASH, 500, PaymentCurrencyType::CASH_ABSOLUE},
        {GameCurrencyType::COIN, 0, PaymentCurrencyType::COIN_ABSOLUTE},
        {GameCurrencyType::COIN, 4294967295u, PaymentCurrencyType::COIN_ABSOLUTE},
        {static_cast<GameCurrencyType>(7), 3, PaymentCurrencyType::COIN_ABSOLUTE},
    };
    for (const Case& c : cases) {
        const GameCurrencyPurchase purchase(c.type, c.price);
        const auto payment = GameCurrencyPurchaseExtensions::ToPayment(purchase);
        ASSERT_TRUE(payment);
        EXPECT_EQ(payment->Type, c.paymentType) << static_cast<int>(c.type);
        EXPECT_EQ(payment->Amount, c.price);
        EXPECT_EQ(payment->Rounding, nullptr);
        // The first payment is still held here, so the second cannot reuse its address and the
        // comparison proves a separate object.
        EXPECT_NE(GameCurrencyPurchaseExtensions::ToPayment(purchase), payment)
            << "a new payment every time";
    }
}

}  // namespace
}  // namespace Message::Services::Shop

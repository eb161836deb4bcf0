/*
 * Turns a game-currency purchase into a newly allocated payment. GameAccountUtils translates the
 * currency type, the price is copied unchanged, and the remaining payment fields keep their
 * defaults.
 */
#include "network/message_rules/shop/game_currency_purchase_extensions.h"

#include "network/rules/currency/game_account_utils.h"

namespace Message::Services::Shop::GameCurrencyPurchaseExtensions {

std::shared_ptr<::Message::Services::GameAccount::PaymentAmountFixed> ToPayment(
    const GameCurrencyPurchase& purchase) {
    auto payment = std::make_shared<::Message::Services::GameAccount::PaymentAmountFixed>();
    payment->Type = ::network::rules::GameAccountUtils::ToPaymentCurrencyType(purchase.Type);
    payment->Amount = purchase.Price;
    return payment;
}

}  // namespace Message::Services::Shop::GameCurrencyPurchaseExtensions

#pragma once
// A game-currency amount as the fixed payment that charges it.

#include <memory>

#include "network/messages/game_account/payments.h"
#include "network/messages/shop/shop_purchase.h"

namespace Message::Services::Shop::GameCurrencyPurchaseExtensions {

// A new payment of Price in the payment currency of Type (CASH: CASH_ABSOLUE,
// anything else COIN_ABSOLUTE), without rounding.
std::shared_ptr<::Message::Services::GameAccount::PaymentAmountFixed> ToPayment(
    const GameCurrencyPurchase& purchase);

}  // namespace Message::Services::Shop::GameCurrencyPurchaseExtensions

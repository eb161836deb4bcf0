#pragma once
// Makers of the game-account payment parts: a rounding record and a fixed
// amount, shared by the payment message and currency rule tests.

#include <cstdint>
#include <memory>
#include <utility>

#include "network/messages/game_account/payments.h"

namespace test_kit::records {

std::shared_ptr<::Message::Services::GameAccount::RoundingValues> Rounding(std::int32_t figures,
                                                                                  std::uint32_t multiplier);

std::shared_ptr<::Message::Services::GameAccount::PaymentAmountFixed> Amount(
    ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    std::shared_ptr<::Message::Services::GameAccount::RoundingValues> rounding = nullptr);

}  // namespace test_kit::records

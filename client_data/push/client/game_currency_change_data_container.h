#pragma once
// The record handed to the screens when the user's coins or cash changed:
// the change a push carried and the balances after it.

#include <cstdint>

#include "network/core/enums/game_account.h"
#include "network/messages/push/push.h"

namespace client_data::push {

class GameCurrencyChangeDataContainer {
public:
    using GameCurrencyType = Enum::Services::GameAccount::GameCurrencyType;
    using TransactionLabel = Enum::Services::GameAccount::TransactionLabel;

    GameCurrencyChangeDataContainer(const Message::Services::Push::GameCurrencyChangeRequest& message,
                                    std::int64_t finalCash, std::int64_t finalCoins)
        : ChangeType(message.ChangeType),
          ChangeAmount(message.ChangeAmount),
          FinalCoins(finalCoins),
          FinalCash(finalCash),
          Label(message.Label),
          IsRevert(message.IsRevert) {}

    const GameCurrencyType ChangeType;
    const std::int64_t ChangeAmount;
    const std::int64_t FinalCoins;
    const std::int64_t FinalCash;
    const TransactionLabel Label;
    const bool IsRevert;
};

}  // namespace client_data::push

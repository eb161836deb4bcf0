#pragma once
// The price of a shop item and an amount of game currency over their
// generated bases, with the constructors the services build prices with.

#include <cstdint>
#include <memory>

#include "network/messages/shop/shop.h"

namespace Message::Services::Shop {

// An amount of one game currency; made bare it is 0 coins.
class GameCurrencyPurchase : public GameCurrencyPurchaseBase {
public:
    GameCurrencyPurchase() = default;
    GameCurrencyPurchase(Enum::Services::GameAccount::GameCurrencyType type, std::uint32_t amount);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The price of an item; made bare it names no way of paying.
class ShopPurchase : public ShopPurchaseBase {
public:
    ShopPurchase() = default;
    // A price of `amount` in the game currency `type`.
    ShopPurchase(Enum::Services::GameAccount::GameCurrencyType type, std::uint32_t amount);

    // A price paid by watching an advertisement.
    static std::shared_ptr<ShopPurchase> AdPurchase();

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Shop

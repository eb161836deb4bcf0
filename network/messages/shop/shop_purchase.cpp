/*
 * Builds prices of two kinds, an amount of one game currency or the watching of an advertisement,
 * and describes both classes over their generated bases.
 */
#include "network/messages/shop/shop_purchase.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Shop {

GameCurrencyPurchase::GameCurrencyPurchase(Enum::Services::GameAccount::GameCurrencyType type,
                                           std::uint32_t amount) {
    Type = type;
    Price = amount;
}

const ::common::reflection::ClassDesc& GameCurrencyPurchase::Desc() {
    return ::network::messages::HandWrittenDesc<GameCurrencyPurchase, GameCurrencyPurchaseBase>(
        "GameCurrencyPurchase");
}

ShopPurchase::ShopPurchase(Enum::Services::GameAccount::GameCurrencyType type, std::uint32_t amount) {
    // Each price gets its own amount object, so two prices made here share none.
    GameCurrency = std::make_shared<GameCurrencyPurchase>(type, amount);
}

std::shared_ptr<ShopPurchase> ShopPurchase::AdPurchase() {
    // The bare constructor leaves GameCurrency as the base made it; the watching alone is set as
    // payment.
    auto purchase = std::make_shared<ShopPurchase>();
    purchase->WatchAd = true;
    return purchase;
}

const ::common::reflection::ClassDesc& ShopPurchase::Desc() {
    return ::network::messages::HandWrittenDesc<ShopPurchase, ShopPurchaseBase>("ShopPurchase");
}

}  // namespace Message::Services::Shop

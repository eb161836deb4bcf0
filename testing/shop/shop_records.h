#pragma once
// Shop items and prices as the shop service sends them: a price in coins,
// cash, real money (with both store ids) or an advertisement, each kind of
// item, the ad boost's stock and a whole shop record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/core/enums/game_account.h"
#include "network/core/enums/shop.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/shared.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "network/messages/shop/shop.h"
#include "network/messages/shop/shop_purchase.h"
#include "platform/time/date_time.h"

namespace test_kit::shop {

namespace Shop = ::Message::Services::Shop;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using ShopState = ::Enum::Services::Shop::ShopState;
using Price = std::shared_ptr<Shop::ShopPurchase>;

inline Price Coins(std::uint32_t price) { return std::make_shared<Shop::ShopPurchase>(GameCurrencyType::COIN, price); }
inline Price Cash(std::uint32_t price) { return std::make_shared<Shop::ShopPurchase>(GameCurrencyType::CASH, price); }
inline Price Ad() { return Shop::ShopPurchase::AdPurchase(); }
// No way of paying at all.
inline Price NoPrice() { return std::make_shared<Shop::ShopPurchase>(); }
// Real money with the product ids "<id>.google" and "<id>.apple"; with a
// game-currency price beside it when `coins` is given.
inline Price RealMoney(const std::string& product, std::optional<std::uint32_t> coins = std::nullopt) {
    auto price = coins ? Coins(*coins) : NoPrice();
    price->RealMoney = std::make_shared<Shop::RealMoneyPurchase>();
    price->RealMoney->GoogleId = product + ".google";
    price->RealMoney->AppleId = product + ".apple";
    return price;
}

inline std::shared_ptr<::Message::Shared::DateTimeDuration> During(platform::time::DateTime start,
                                                                   platform::time::DateTime end) {
    return std::make_shared<::Message::Shared::DateTimeDuration>(start, end);
}
inline std::shared_ptr<::Message::Services::AssetStorage::AssetLink> Asset(std::string path) {
    auto link = std::make_shared<::Message::Services::AssetStorage::AssetLink>();
    link->Path = std::move(path);
    return link;
}

template <class T>
std::shared_ptr<T> Item(std::string id, Price price) {
    auto item = std::make_shared<T>();
    item->PurchaseId = std::move(id);
    item->Purchase = std::move(price);
    return item;
}

inline std::shared_ptr<Shop::Offer> Offer(std::string id, Price price, std::string packId,
                                          std::shared_ptr<::Message::Shared::DateTimeDuration> duration = nullptr) {
    auto offer = Item<Shop::Offer>(std::move(id), std::move(price));
    offer->PackId = std::move(packId);
    offer->Duration = std::move(duration);
    return offer;
}
inline std::shared_ptr<Shop::SpecialOffer> SpecialOffer(
    std::string id, Price price, std::string packId, double multiplier,
    std::shared_ptr<::Message::Shared::DateTimeDuration> duration = nullptr) {
    auto offer = Item<Shop::SpecialOffer>(std::move(id), std::move(price));
    offer->PackId = std::move(packId);
    offer->ValueMultiplier = multiplier;
    offer->Duration = std::move(duration);
    return offer;
}
inline std::shared_ptr<Shop::PackPurchase> Pack(std::string id, Price price, std::string packId) {
    auto pack = Item<Shop::PackPurchase>(std::move(id), std::move(price));
    pack->PackId = std::move(packId);
    return pack;
}
inline std::shared_ptr<Shop::TimedPackPurchase> Deal(
    std::string id, Price price, std::string packId,
    std::shared_ptr<::Message::Shared::DateTimeDuration> duration = nullptr) {
    auto deal = Item<Shop::TimedPackPurchase>(std::move(id), std::move(price));
    deal->PackId = std::move(packId);
    deal->Duration = std::move(duration);
    return deal;
}
// An exchange giving `amount` of `gives` for `price`.
inline std::shared_ptr<Shop::CurrencyExchange> Exchange(std::string id, Price price, GameCurrencyType gives,
                                                        std::uint32_t amount, std::string image = {}) {
    auto exchange = Item<Shop::CurrencyExchange>(std::move(id), std::move(price));
    exchange->Amount = std::make_shared<Shop::GameCurrencyPurchase>(gives, amount);
    if (!image.empty()) exchange->GraphicsResource = Asset(std::move(image));
    return exchange;
}
inline std::shared_ptr<Shop::ShopIdPurchase> SeasonPass(std::string id, Price price) {
    return Item<Shop::ShopIdPurchase>(std::move(id), std::move(price));
}
inline std::shared_ptr<Shop::AdTeamEnergyBoostData> Boost(std::uint32_t remaining, std::uint32_t max,
                                                          platform::time::DateTime nextRestock = {}) {
    auto boost = std::make_shared<Shop::AdTeamEnergyBoostData>();
    boost->RemainingUses = remaining;
    boost->MaxUses = max;
    boost->NextRestock = nextRestock;
    return boost;
}

template <class T>
::common::reflection::Array<std::shared_ptr<T>> List(std::vector<std::shared_ptr<T>> items) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(items));
}

// The shop of `owner`, next changing at `nextChange` (server clock) and
// stamped `timestamp`; no lists, a coin season pass and an empty boost.
inline std::shared_ptr<Shop::ShopResponse> ShopOf(std::string owner, platform::time::DateTime nextChange,
                                                  platform::time::DateTime timestamp = {}) {
    auto shop = std::make_shared<Shop::ShopResponse>();
    shop->Identifier = std::move(owner);
    shop->NextChange = nextChange;
    shop->Timestamp = timestamp;
    shop->SeasonPassPurchase = SeasonPass("season-pass", Coins(100));
    shop->AdTeamEnergyBoost = Boost(0, 0);
    return shop;
}

}  // namespace test_kit::shop

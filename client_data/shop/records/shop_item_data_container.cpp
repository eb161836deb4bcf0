/*
 * Flattens the different shop messages into one item value. The constructors delegate down to the
 * base form, which settles the id, price and times, and then add what their own message brings.
 * The activity check later compares the stored device times with the current clock, so an item can
 * expire without being changed.
 */
#include "client_data/shop/records/shop_item_data_container.h"

#include "network/core/messages/date_time_duration.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

namespace client_data::shop {

namespace Shop = ::Message::Services::Shop;
using network::core::time::ServerTime;

ShopItemDataContainer::ShopItemDataContainer(const Shop::ShopIdPurchase& purchase, const Duration& duration)
    : shop_item_id_(purchase.PurchaseId.value_or(std::string())) {
    if (purchase.Purchase != nullptr) {
        purchase_currency_type_ = GetPurchaseType(*purchase.Purchase);
        // The cost is read only from the game-currency part; without one it stays 0, as for a
        // plain real-money purchase.
        if (purchase.Purchase->GameCurrency != nullptr) purchase_cost_ = purchase.Purchase->GameCurrency->Price;
    } else {
        // Set explicitly because the member's default is COIN, while a missing purchase is to
        // count as CASH.
        purchase_currency_type_ = CurrencyType::CASH;
    }
    if (duration != nullptr) {
        has_end_time_ = true;
        server_start_time_ = duration->Start;
        server_end_time_ = duration->End;
        // Converted once, at construction; an existing item keeps these times even if the server
        // clock offset changes later.
        start_time_ = ServerTime::ToLocalUtc(server_start_time_);
        end_time_ = ServerTime::ToLocalUtc(server_end_time_);
    }
}

// A delegating constructor cannot initialise members itself, so the offer's own fields are set in
// the body.
ShopItemDataContainer::ShopItemDataContainer(const Shop::Offer& offer) : ShopItemDataContainer(offer, offer.Duration) {
    ApplyOffer(offer);
}

ShopItemDataContainer::ShopItemDataContainer(const Shop::SpecialOffer& offer)
    : ShopItemDataContainer(offer, offer.Duration) {
    ApplyOffer(offer);
    value_multiplier_ = static_cast<float>(offer.ValueMultiplier);
}

// The cast selects the base form. Without it, overload resolution would pick this same constructor
// and it would delegate to itself.
ShopItemDataContainer::ShopItemDataContainer(const Shop::PackPurchase& pack, const Duration& duration)
    : ShopItemDataContainer(static_cast<const Shop::ShopIdPurchase&>(pack), duration) {
    pack_id_ = pack.PackId;
}

ShopItemDataContainer::ShopItemDataContainer(const Shop::TimedPackPurchase& pack)
    : ShopItemDataContainer(static_cast<const Shop::PackPurchase&>(pack), pack.Duration) {}

// The null duration leaves an exchange without an end, so IsActive answers true for it.
ShopItemDataContainer::ShopItemDataContainer(const Shop::CurrencyExchange& currency)
    : ShopItemDataContainer(static_cast<const Shop::ShopIdPurchase&>(currency), nullptr) {
    base_type_ = ShopItemType::Currency;
    // Without an amount the reward stays at its defaults, COIN and 0.
    if (currency.Amount != nullptr) {
        reward_currency_type_ = currency.Amount->Type;
        reward_value_ = currency.Amount->Price;
    }
    shop_item_image_ = asset_links::AssetLinkDataContainer(currency.GraphicsResource);
}

void ShopItemDataContainer::ApplyOffer(const Shop::Offer& offer) {
    pack_id_ = offer.PackId;
    is_promoted_ = offer.Promoted;
    // A missing gradient or image leaves the default-made value in place.
    if (offer.BackgroundGradient != nullptr) background_gradient_ = values::RotatedGradient(offer.BackgroundGradient);
    if (offer.BackgroundImage != nullptr)
        background_image_ = asset_links::AssetLinkDataContainer(offer.BackgroundImage);
}

std::string ShopItemDataContainer::ShopItemTimeID() const {
    // Uses the server start, so the id does not depend on the device clock. An item "gems" without
    // a duration gives "gems_0".
    return platform::text::Format("{0}_{1}", shop_item_id_, server_start_time_.Ticks());
}

bool ShopItemDataContainer::IsActive() const {
    if (!has_end_time_) return true;
    const DateTime now = platform::time::CurrentClock().UtcNow();
    // The end is exclusive: an item running from 12:00 to 13:00 is active at 12:00 and no longer
    // at 13:00.
    return start_time_ <= now && now < end_time_;
}

bool ShopItemDataContainer::IsFree() const noexcept {
    return (purchase_currency_type_ == CurrencyType::COIN || purchase_currency_type_ == CurrencyType::CASH) &&
           purchase_cost_ == 0;
}

CurrencyType ShopItemDataContainer::GetPurchaseType(const Shop::ShopPurchase& purchase) noexcept {
    // The order of the checks decides: a purchase with both an ad and a price of 100 coins is
    // WATCH_AD, though its stored cost is still 100.
    if (purchase.RealMoney != nullptr) return CurrencyType::REAL_MONEY;
    if (purchase.WatchAd) return CurrencyType::WATCH_AD;
    if (purchase.GameCurrency != nullptr && purchase.GameCurrency->Type == GameCurrencyType::COIN)
        return CurrencyType::COIN;
    return CurrencyType::CASH;
}

}  // namespace client_data::shop

#pragma once
// One sellable shop item as the shop screens see it: an offer, the special
// offer, a pack, a timed deal, a currency exchange or the season-pass item.
// An immutable value made from one shop message.
//
// Times: the duration comes on the server clock and is kept as received
// (ServerStartTime, ServerEndTime) and moved to the device clock (StartTime,
// EndTime); without a duration all four are the zero date-time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/values/display_records.h"
#include "network/core/enums/game_account.h"
#include "network/messages/shop/shop.h"
#include "network/messages/shop/shop_purchase.h"
#include "platform/time/date_time.h"

namespace Message::Shared {
class DateTimeDuration;
}

namespace client_data::shop {

using CurrencyType = ::Enum::Services::GameAccount::CurrencyType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;

enum class ShopItemType : std::int32_t { Pack = 0, Currency = 1, SeasonPass = 2 };

class ShopItemDataContainer {
public:
    using DateTime = platform::time::DateTime;
    using Duration = std::shared_ptr<::Message::Shared::DateTimeDuration>;

    ShopItemDataContainer() = default;
    // The base form; the season-pass item comes through it without a duration.
    ShopItemDataContainer(const ::Message::Services::Shop::ShopIdPurchase& purchase, const Duration& duration);
    explicit ShopItemDataContainer(const ::Message::Services::Shop::Offer& offer);
    explicit ShopItemDataContainer(const ::Message::Services::Shop::SpecialOffer& offer);
    ShopItemDataContainer(const ::Message::Services::Shop::PackPurchase& pack, const Duration& duration);
    explicit ShopItemDataContainer(const ::Message::Services::Shop::TimedPackPurchase& pack);
    explicit ShopItemDataContainer(const ::Message::Services::Shop::CurrencyExchange& currency);

    const std::string& ShopItemID() const noexcept { return shop_item_id_; }
    ShopItemType BaseType() const noexcept { return base_type_; }
    CurrencyType PurchaseCurrencyType() const noexcept { return purchase_currency_type_; }
    std::int64_t PurchaseCost() const noexcept { return purchase_cost_; }
    bool HasEndTime() const noexcept { return has_end_time_; }
    DateTime EndTime() const noexcept { return end_time_; }
    DateTime StartTime() const noexcept { return start_time_; }
    DateTime ServerEndTime() const noexcept { return server_end_time_; }
    DateTime ServerStartTime() const noexcept { return server_start_time_; }
    GameCurrencyType RewardCurrencyType() const noexcept { return reward_currency_type_; }
    std::int64_t RewardValue() const noexcept { return reward_value_; }
    // None for exchanges and the season-pass item.
    const std::optional<std::string>& PackId() const noexcept { return pack_id_; }
    const asset_links::AssetLinkDataContainer& ShopItemImage() const noexcept { return shop_item_image_; }
    const values::RotatedGradient& BackgroundGradient() const noexcept { return background_gradient_; }
    const asset_links::AssetLinkDataContainer& BackgroundImage() const noexcept { return background_image_; }
    bool IsPromoted() const noexcept { return is_promoted_; }
    float ValueMultiplier() const noexcept { return value_multiplier_; }

    // "<id>_<ticks of the unconverted start>": one appearance of the item.
    std::string ShopItemTimeID() const;
    // Without an end always; else StartTime <= device now < EndTime.
    bool IsActive() const;
    // Paid in game currency at price 0; real-money and ad items never are.
    bool IsFree() const noexcept;

    // Real money wins over the ad, the ad over the game currency; a purchase
    // with none of the three counts as CASH.
    static CurrencyType GetPurchaseType(const ::Message::Services::Shop::ShopPurchase& purchase) noexcept;

private:
    void ApplyOffer(const ::Message::Services::Shop::Offer& offer);

    std::string shop_item_id_;
    ShopItemType base_type_ = ShopItemType::Pack;
    CurrencyType purchase_currency_type_ = CurrencyType::COIN;
    std::int64_t purchase_cost_ = 0;
    bool has_end_time_ = false;
    DateTime end_time_;
    DateTime start_time_;
    DateTime server_end_time_;
    DateTime server_start_time_;
    GameCurrencyType reward_currency_type_ = GameCurrencyType::COIN;
    std::int64_t reward_value_ = 0;
    std::optional<std::string> pack_id_;
    asset_links::AssetLinkDataContainer shop_item_image_;
    values::RotatedGradient background_gradient_;
    asset_links::AssetLinkDataContainer background_image_;
    bool is_promoted_ = false;
    float value_multiplier_ = 1;
};

}  // namespace client_data::shop

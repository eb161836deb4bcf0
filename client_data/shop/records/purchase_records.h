#pragma once
// The shop's small value records besides the items: a product sold for real
// money with its two store ids, the store receipt of a real-money purchase,
// one thing a purchase gave, and the state of the ad-rewarded team energy
// boost.
//
// The receipt's UniqueId is the store's proof of purchase: it is forwarded to
// the shop service unread and never written to a log or a text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/container_configs.h"
#include "network/core/enums/shop.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/shop/purchases.h"
#include "network/messages/shop/shop.h"
#include "network/messages/shop/shop_purchase.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace Message::Services::RewardTrack {
class RewardTrackResponse;
}

namespace client_data::shop {

using ThirdPartyStore = ::Enum::Services::Shop::ThirdPartyStore;
using RequestStatus = network::core::status::RequestStatus;

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class ShopPurchaseResult : std::int32_t { CARD = 0, PACK = 1, PACK_OPEN = 2, SEASON_PASS = 3 };

// An item sold for real money, registered with the in-app store under its
// shop item id.
class ProductInfoDataContainer {
public:
    ProductInfoDataContainer() = default;
    // The store ids come from the purchase's real-money part.
    ProductInfoDataContainer(std::string shopItemId, ProductType type,
                             const ::Message::Services::Shop::ShopPurchase& purchase);

    const std::string& ShopItemID() const noexcept { return shop_item_id_; }
    ProductType Type() const noexcept { return type_; }
    const std::optional<std::string>& GooglePlayID() const noexcept { return google_play_id_; }
    const std::optional<std::string>& AppleAppStoreID() const noexcept { return apple_app_store_id_; }

    friend bool operator==(const ProductInfoDataContainer&, const ProductInfoDataContainer&) = default;

private:
    std::string shop_item_id_;
    ProductType type_ = ProductType::Consumable;
    std::optional<std::string> google_play_id_;
    std::optional<std::string> apple_app_store_id_;
};

// The receipt of a completed store purchase. Deliberately without a text form.
class ThirdPartyReceiptDataContainer {
public:
    ThirdPartyReceiptDataContainer() = default;
    ThirdPartyReceiptDataContainer(ThirdPartyStore store, std::string productId, std::string uniqueId)
        : store_(store), product_id_(std::move(productId)), unique_id_(std::move(uniqueId)) {}

    ThirdPartyStore Store() const noexcept { return store_; }
    const std::string& ProductId() const noexcept { return product_id_; }
    const std::string& UniqueId() const noexcept { return unique_id_; }

    // A new message with the three fields copied.
    std::shared_ptr<::Message::Services::Shop::ThirdPartyReceipt> ToThirdPartyReceipt() const;

private:
    ThirdPartyStore store_ = ThirdPartyStore::GOOGLE;
    std::string product_id_;
    std::string unique_id_;
};

// One thing a purchase gave. The default value is the empty record (CARD, no
// pack id, no cards) answered beside a failure.
class PurchaseDataContainer {
public:
    using Card = std::shared_ptr<const inventory::ICardDataContainer>;
    using CardList = std::shared_ptr<const std::vector<Card>>;
    using Built = platform::async::Task<std::pair<RequestStatus, PurchaseDataContainer>>;

    PurchaseDataContainer() = default;
    PurchaseDataContainer(ShopPurchaseResult resultType, std::optional<std::string> packId, CardList cards)
        : result_type_(resultType), pack_id_(std::move(packId)), cards_(std::move(cards)) {}

    ShopPurchaseResult ResultType() const noexcept { return result_type_; }
    const std::optional<std::string>& PackId() const noexcept { return pack_id_; }
    // Shared with whoever made the record; none for "no cards".
    const CardList& Cards() const noexcept { return cards_; }

    static PurchaseDataContainer FromPack(std::optional<std::string> packId);
    // The reward track is not read: every season-pass purchase gives the same record.
    static PurchaseDataContainer FromRewardTrack(
        const std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>& rewardTrack);
    // The cards' display records, in the ids' order (run inside a body).
    static Built FromCards(player::containers::PlayerContainerConfigs config, std::vector<std::string> cards);
    // What the opening gave, under the opened pack's id (run inside a body).
    static Built FromPackOpening(player::containers::PlayerContainerConfigs config,
                                 std::shared_ptr<const ::Message::Services::InventoryItem::PackOpenResponse> packOpen);

private:
    ShopPurchaseResult result_type_ = ShopPurchaseResult::CARD;
    std::optional<std::string> pack_id_;
    CardList cards_;
};

// The ad-rewarded team energy boost as the server counts it. The default
// value stands for no boost data.
class AdTeamEnergyBoostDataContainer {
public:
    using DateTime = platform::time::DateTime;

    AdTeamEnergyBoostDataContainer() = default;
    // Counts beyond the signed 32-bit range are held at its largest value.
    explicit AdTeamEnergyBoostDataContainer(const ::Message::Services::Shop::AdTeamEnergyBoostData& data);

    // Server clock, as received.
    DateTime NextRestockTime() const noexcept { return next_restock_time_; }
    std::int32_t RemainingUses() const noexcept { return remaining_uses_; }
    std::int32_t MaxUses() const noexcept { return max_uses_; }
    bool CanUse() const noexcept { return remaining_uses_ > 0; }

    friend bool operator==(const AdTeamEnergyBoostDataContainer&, const AdTeamEnergyBoostDataContainer&) = default;

private:
    DateTime next_restock_time_;
    std::int32_t remaining_uses_ = 0;
    std::int32_t max_uses_ = 0;
};

}  // namespace client_data::shop

/*
 * Turns shop and inventory messages into the shop's value records. The plain makers copy fields
 * straight across, while the two card makers are coroutines that await an inventory request and
 * pair its status with a record. Callers must look at the status first, since a failed request
 * still comes with a default record.
 */
#include "client_data/shop/records/purchase_records.h"

#include "client_data/inventory/requests/inventory_requests.h"
#include "common/extensions/saturating.h"

namespace client_data::shop {

namespace Shop = ::Message::Services::Shop;
using common::extensions::SaturateCast;
using inventory::InventoryRequests;

ProductInfoDataContainer::ProductInfoDataContainer(std::string shopItemId, ProductType type,
                                                   const Shop::ShopPurchase& purchase)
    : shop_item_id_(std::move(shopItemId)), type_(type) {
    // Without a real-money part both store ids stay unset, which differs from being present but
    // empty.
    if (purchase.RealMoney != nullptr) {
        google_play_id_ = purchase.RealMoney->GoogleId;
        apple_app_store_id_ = purchase.RealMoney->AppleId;
    }
}

std::shared_ptr<Shop::ThirdPartyReceipt> ThirdPartyReceiptDataContainer::ToThirdPartyReceipt() const {
    auto receipt = std::make_shared<Shop::ThirdPartyReceipt>();
    receipt->Store = store_;
    receipt->ProductId = product_id_;
    receipt->UniqueId = unique_id_;
    return receipt;
}

PurchaseDataContainer PurchaseDataContainer::FromPack(std::optional<std::string> packId) {
    return PurchaseDataContainer(ShopPurchaseResult::PACK, std::move(packId), nullptr);
}

PurchaseDataContainer PurchaseDataContainer::FromRewardTrack(
    const std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>&) {
    // The argument is unnamed and untouched, so a null response gives the same record too.
    return PurchaseDataContainer(ShopPurchaseResult::SEASON_PASS, std::nullopt, nullptr);
}

PurchaseDataContainer::Built PurchaseDataContainer::FromCards(player::containers::PlayerContainerConfigs config,
                                                              std::vector<std::string> cards) {
    // Held in a local of the coroutine, so it stays alive across the await below.
    const player::containers::PlayerConfigs cardConfig = config;
    platform::async::Task<std::pair<RequestStatus, InventoryRequests::CardList>> building =
        InventoryRequests::CardInformation(cardConfig, std::move(cards));
    auto built = co_await building;
    // The request's own status is passed on unchanged, so the caller sees the real failure code.
    if (!built.first.IsSuccess()) co_return std::pair{built.first, PurchaseDataContainer()};
    co_return std::pair{built.first,
                        PurchaseDataContainer(ShopPurchaseResult::CARD, std::nullopt,
                                              std::make_shared<const std::vector<Card>>(std::move(built.second)))};
}

PurchaseDataContainer::Built PurchaseDataContainer::FromPackOpening(
    player::containers::PlayerContainerConfigs config,
    std::shared_ptr<const ::Message::Services::InventoryItem::PackOpenResponse> packOpen) {
    // The pack id has to be read before packOpen is moved into the request below; afterwards the
    // pointer would be empty and the id lost. A null response gives no id.
    std::optional<std::string> packId = packOpen != nullptr ? packOpen->Identifier : std::nullopt;
    platform::async::Task<std::pair<RequestStatus, InventoryRequests::CardList>> building =
        InventoryRequests::CardPackOpenInformation(config, std::move(packOpen));
    auto built = co_await building;
    if (!built.first.IsSuccess()) co_return std::pair{built.first, PurchaseDataContainer()};
    co_return std::pair{built.first,
                        PurchaseDataContainer(ShopPurchaseResult::PACK_OPEN, std::move(packId),
                                              std::make_shared<const std::vector<Card>>(std::move(built.second)))};
}

// A count of 4000000000 is held at 2147483647. A plain cast would make it -294967296, and CanUse
// would then answer false although uses remain.
AdTeamEnergyBoostDataContainer::AdTeamEnergyBoostDataContainer(const Shop::AdTeamEnergyBoostData& data)
    : next_restock_time_(data.NextRestock),
      remaining_uses_(SaturateCast<std::int32_t>(data.RemainingUses)),
      max_uses_(SaturateCast<std::int32_t>(data.MaxUses)) {}

}  // namespace client_data::shop

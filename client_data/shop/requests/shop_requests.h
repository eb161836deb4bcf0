#pragma once
// ShopRequests: the signed-in user's shop as the screens and the store front
// ask for it: the section states, the item lists, one offer, the special
// offer, the season-pass item, the next changes, the free-offer check, the
// cache refresh, purchases, the real-money products, the coin-to-cash
// exchange and the ad energy boost.
//
// - Every request runs its body as a tracked task under its own name with
//   no custom id; only the three Async forms are discrete, and they share
//   their twin's body and name. Each answers once, on the main thread, with
//   a status first.
// - No shop yet (nobody signed in since start): 401 with default results.
// - Reads either validate the shop read's status (a failure answers it with
//   default results) or pass status and value on as read. An error inside a
//   body answers FAIL (800) and is logged.
// - A purchase notes the cache generation before it sends; after a logout's
//   clear since, it stores and refreshes nothing and answers the call's
//   status and label with no entries.
// - The store receipt is forwarded unread and never logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client_data/shop/cache/shop_data.h"
#include "client_data/shop/records/purchase_records.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"
#include "network/core/enums/game_account.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"

namespace client_data::shop {

using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;

class ShopRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    using StateCallback = std::function<void(RequestStatus, ShopState)>;
    using ItemCallback = std::function<void(RequestStatus, ShopItemDataContainer)>;
    using ItemsCallback = std::function<void(RequestStatus, std::vector<ShopItemDataContainer>)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using TimeCallback = std::function<void(RequestStatus, platform::time::DateTime)>;
    using DurationCallback = std::function<void(RequestStatus, values::DateTimeDurationDataContainer)>;
    using PurchaseCallback =
        std::function<void(RequestStatus, TransactionLabel, std::vector<PurchaseDataContainer>)>;
    using ProductsCallback = std::function<void(RequestStatus, std::vector<ProductInfoDataContainer>)>;
    using CoinsCallback = std::function<void(RequestStatus, std::uint32_t)>;
    using BoostCallback = std::function<void(RequestStatus, AdTeamEnergyBoostDataContainer)>;

    ShopRequests() = delete;

    // ---- section states: status and state as read (ENABLED after a failure) ----

    static void RequestGetOfferState(StateCallback callback);
    static void RequestGetPackState(StateCallback callback);
    static void RequestGetDailyState(StateCallback callback);
    static void RequestGetCashState(StateCallback callback);
    static void RequestGetCoinState(StateCallback callback);

    // ---- item lists, in the shop's order ----

    // Active offers first, each group in the shop's order.
    static void RequestGetOffers(ItemsCallback callback);
    static void RequestGetOffersAsync(ItemsCallback callback);
    // 400 for an empty id before the shop is read; 704 when no offer has it;
    // the first of several with it.
    static void RequestGetOffer(std::string guid, ItemCallback callback);
    static void RequestGetPacks(ItemsCallback callback);
    static void RequestGetDeals(ItemsCallback callback);
    // After PlayerConfig and TeamConfig: a changed team skill refetches the shop first.
    static void RequestGetCashExchanges(ItemsCallback callback);
    static void RequestGetCoinExchanges(ItemsCallback callback);
    // FAIL (800) when the shop has no season-pass item.
    static void RequestGetSeasonPass(ItemCallback callback);

    // ---- the special offer: 704 without one ----

    static void RequestGetSpecialOffer(ItemCallback callback);
    static void RequestGetHasSpecialOffer(BoolCallback callback);
    static void RequestGetHasSpecialOfferAsync(BoolCallback callback);
    // Start and end on the server clock, as received.
    static void RequestGetSpecialOfferStartEndTime(DurationCallback callback);
    static void RequestGetSpecialOfferStartEndTimeAsync(DurationCallback callback);

    // ---- next changes, on the device clock, whatever the read's status ----

    static void RequestGetNextChange(TimeCallback callback);
    static void RequestGetNextDealsChange(TimeCallback callback);

    // An offer, else a deal, priced 0 in game currency and on sale now on the
    // server clock; the deals are read only when no offer is.
    static void RequestGetHasFreeOfferOrDeal(BoolCallback callback);
    // Starts the shop's refetch and its packs' reload; SUCCESS at once.
    static void RequestRefreshShopCache(StatusCallback callback);

    // ---- purchases ----

    // With a store receipt for real money (sent unchanged) / with game currency.
    // Entries: the openings, then the added packs, then the season pass.
    static void RequestPurchaseItem(std::string shopItemGUID, ThirdPartyReceiptDataContainer receipt,
                                    PurchaseCallback callback);
    static void RequestPurchaseItem(std::string shopItemGUID, PurchaseCallback callback);
    // The items sold for real money with both store ids, in the shop's order.
    static void RequestGetRealMoneyPurchases(ProductsCallback callback);

    // ---- the coin-to-cash exchange and the ad energy boost: statuses as they came ----

    // 704 and 0 when no exchange of the shop serves the amount.
    static void RequestPreviewCoinToCash(std::uint32_t cashToReceive, CoinsCallback callback);
    // Sends the amounts as given; refreshes nothing.
    static void RequestExchangeCoinToCash(std::uint32_t cashToReceive, std::uint32_t coinsToPay,
                                          StatusCallback callback);
    static void GetAdTeamEnergyBoostInfo(BoostCallback callback);
    static void RequestClaimAdTeamEnergyBoost(bool getReward, StatusCallback callback);

private:
    static void RequestPurchaseItem(std::string shopItemGUID, ThirdPartyReceiptDataContainer receipt,
                                    bool useThirdPartyReceipt, PurchaseCallback callback);
};

}  // namespace client_data::shop

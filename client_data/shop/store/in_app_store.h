#pragma once
// The seam to the phone's in-app store. The store front registers the
// products sold for real money, learns of bought products through the
// purchase handler and confirms a purchase once the shop service accepted
// its receipt. The store's own working stays behind this interface.

#include <functional>
#include <string>
#include <vector>

#include "client_data/shop/records/purchase_records.h"

namespace client_data::shop {

// A bought product: the shop item id it was registered under and the
// store's receipt (whose payload is never logged).
struct InAppPurchase {
    std::string ShopItemId;
    ThirdPartyReceiptDataContainer Receipt;
};

class IInAppStore {
public:
    virtual ~IInAppStore() = default;

    // Replaces the products on sale.
    virtual void RegisterProducts(std::vector<ProductInfoDataContainer> products) = 0;
    // Called with every bought product, until a purchase is confirmed.
    virtual void SetPurchaseHandler(std::function<void(InAppPurchase)> handler) = 0;
    // Ends the pending purchase of the item.
    virtual void ConfirmPurchase(const std::string& shopItemId) = 0;
};

}  // namespace client_data::shop

/*
 * Supplies the viewer's data requests: a bound set wins, otherwise one set of the data layer's own
 * functions, made at the first unbound call and shared from then on.
 */
#include "game/screens/rewards_shop_inventory/item_viewer_requests.h"

namespace game::screens::rewards {

ItemViewerRequests ItemViewerRequests::DataLayer() {
    ItemViewerRequests requests;
    requests.RequestGetCard = &Inventory::RequestGetCard;
    requests.RequestGetCardPackInformation = &Inventory::RequestGetCardPackInformation;
    requests.RequestGetItemSellValue = &Inventory::RequestGetItemSellValue;
    requests.RequestSellItem = &Inventory::RequestSellItem;
    return requests;
}

std::shared_ptr<const ItemViewerRequests> ItemViewerRequests::Current() {
    // Looked up on each call, so a newly bound set counts from the next call.
    if (auto bound = ItemViewerRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const ItemViewerRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards

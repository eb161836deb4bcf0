/*
 * Carries a shop purchase from the choice of payment to the screen that follows it. BuyShopItem
 * picks the way of paying; an ad, a free item and a confirmed price all lead to
 * PurchaseWithGameCurrency, while a store product leaves for the platform's store. The answer to
 * the request passes the status policy first, then its label and its purchased entries decide on
 * analytics, the tutorial step and the screen. Requests and screen steps are looked up through
 * bindings at the moment of use, with defaults when nothing is bound.
 */
#include "game/services/shop/shop_purchase.h"

#include <string>
#include <utility>

#include "client_data/shop/requests/shop_requests.h"
#include "common/logging/logger.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/services/ads/ad_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/services/shop/shop_manager.h"
#include "network/core/status/request_status_code.h"

namespace game::services::shop {

namespace {

using client_data::shop::CurrencyType;
using client_data::shop::PurchaseDataContainer;
using client_data::shop::ShopItemDataContainer;
using client_data::shop::ShopPurchaseResult;
using common::logging::Logger;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using ::network::core::status::RequestStatusCode;
using TransactionLabel = ShopPurchaseRequests::TransactionLabel;
using GameCurrencyType = ShopPurchaseHooks::GameCurrencyType;

constexpr const char* DEFAULT_ERROR_TITLE = "error/header/something_went_wrong";
constexpr const char* DEFAULT_ERROR_TEXT = "error/content/please_try_again";
constexpr const char* NO_SPACE_TITLE = "error/header/not_enough_space";
constexpr const char* NO_SPACE_TEXT = "error/content/sell_cards";

// An opened pack continues in pack opening; anything else bought opens the
// inventory at its first item. A purchase with no item (currency, the
// season pass) opens nothing.
void HandlePurchasedItems(const std::vector<PurchaseDataContainer>& purchased) {
    const auto hooks = CurrentShopPurchaseHooks();
    // The whole list is searched for an opened pack before the inventory is considered, so its
    // place does not matter: an added pack followed by an opened one still leads to pack opening.
    for (const PurchaseDataContainer& entry : purchased) {
        if (entry.ResultType() != ShopPurchaseResult::PACK_OPEN) continue;
        ShopPurchaseHooks::OpenedCards cards;
        // A missing card list gives an empty vector, and pack opening is still shown for the pack.
        if (entry.Cards()) cards.assign(entry.Cards()->begin(), entry.Cards()->end());
        hooks->OpenPackOpening(entry.PackId().value_or(std::string()), std::move(cards));
        return;
    }
    for (const PurchaseDataContainer& entry : purchased) {
        // A pack without a usable GUID is passed over and the search goes on with the next entry.
        if (entry.ResultType() == ShopPurchaseResult::PACK && entry.PackId() && !entry.PackId()->empty()) {
            hooks->OpenInventory(*entry.PackId());
            return;
        }
        if (entry.ResultType() == ShopPurchaseResult::CARD && entry.Cards()) {
            for (const auto& card : *entry.Cards()) {
                // Null cards are skipped; a list that is empty or holds only nulls falls through
                // to the next entry.
                if (card == nullptr) continue;
                hooks->OpenInventory(card->GUID());
                return;
            }
        }
    }
}

// The callbacks hold their own copy of the item, because the answer may come after the caller's
// reference has ended.
void PurchaseWithGameCurrency(const ShopItemDataContainer& item) {
    const auto requests = ShopPurchaseRequests::Current();
    requests->RequestPurchaseItem(
        item.ShopItemID(),
        [item](RequestStatus status, TransactionLabel label, std::vector<PurchaseDataContainer> purchased) {
            // The instant exchange buys the missing cash, then the same item
            // again without asking twice.
            if (!framework::core::status_policy::HandleRequestStatus(
                    status, [item] { PurchaseWithGameCurrency(item); }, {RequestStatusCode::InsufficientSpace})) {
                // The follow-up stops here when the policy returns false. InsufficientSpace is
                // passed to it as an exception so that this status gets through to its own popup
                // below.
                return;
            }
            const auto hooks = CurrentShopPurchaseHooks();
            if (status.Code() == RequestStatusCode::InsufficientSpace) {
                hooks->OpenErrorPopup(NO_SPACE_TITLE, NO_SPACE_TEXT);
                return;
            }
            // The label comes with the answer, not from the item, so the server's view of the
            // transaction decides what is logged. Deals and coins match neither branch and go
            // straight to the purchased items.
            if (label == TransactionLabel::SHOP_OFFER || label == TransactionLabel::SHOP_PACK) {
                using Shop = AnalyticsIdentifiers::Shop;
                analytics::AnalyticsManager::LogEvent(Shop::PURCHASE_ITEM(),
                                                      Shop::Parameters::ITEM_ID().Parameter(item.ShopItemID()),
                                                      Shop::Parameters::CURRENCY_TYPE().Parameter(
                                                          item.PurchaseCurrencyType()),
                                                      Shop::Parameters::VALUE().Parameter(item.PurchaseCost()));
                // Finished before HandlePurchasedItems, so the step is over by the time pack
                // opening or the inventory appears.
                hooks->FinishTutorialState(TutorialStateIdentifiers::ClaimStartPack::RECEIVED_PACK());
            } else if (label == TransactionLabel::SHOP_CASH) {
                // Warms the exchanges again; their screen reads them on its own.
                ShopPurchaseRequests::Current()->RequestGetCashExchanges(
                    [](RequestStatus, std::vector<ShopItemDataContainer>) {});
            }
            HandlePurchasedItems(purchased);
        });
}

void OpenDefaultErrorPopup() { CurrentShopPurchaseHooks()->OpenErrorPopup(DEFAULT_ERROR_TITLE, DEFAULT_ERROR_TEXT); }

}  // namespace

// The order of the checks is the rule: ad, store product, real money without a product, free, then
// a price to confirm.
void ShopManager::BuyShopItem(const ShopItemDataContainer& item) {
    const CurrencyType currency = item.PurchaseCurrencyType();
    if (currency == CurrencyType::WATCH_AD) {
        ads::AdManager::ShowAd(SHOP_AD_PLACEMENT, [item](bool shown, bool rewarded) {
            // Watching the ad is the payment, so both flags are needed: an ad that was shown but
            // broken off gives the error popup and sends no request.
            if (shown && rewarded) {
                PurchaseWithGameCurrency(item);
            } else {
                OpenDefaultErrorPopup();
            }
        });
        return;
    }
    StoreProduct product;
    // Looked up before the currency is checked, so an item that the store knows is bought there
    // even if it also has a price in coins.
    if (TryGetProduct(item.ShopItemID(), product)) {
        const auto store = StorePurchaseServiceBinding::Get();
        if (!store) {
            Logger::LogWarning("Shop - no store to buy {0}", item.ShopItemID());
            OpenDefaultErrorPopup();
            return;
        }
        store->InitiatePurchase(product);
        return;
    }
    // Game currency cannot pay for a real-money item.
    if (currency == CurrencyType::REAL_MONEY) {
        Logger::LogWarning("Shop - {0} is not an available store product", item.ShopItemID());
        OpenDefaultErrorPopup();
        return;
    }
    // A price of 0 is bought at once; 1 is the lowest price that asks for confirmation.
    if (item.PurchaseCost() < 1) {
        PurchaseWithGameCurrency(item);
        return;
    }
    // Whatever currency is left at this point and is not CASH is shown as COIN.
    const GameCurrencyType gameCurrency = currency == CurrencyType::CASH ? GameCurrencyType::CASH : GameCurrencyType::COIN;
    // The request is sent only from the callback, so a popup closed without a yes spends nothing.
    CurrentShopPurchaseHooks()->OpenCurrencyConfirmPopup(gameCurrency, item.PurchaseCost(),
                                                         [item] { PurchaseWithGameCurrency(item); });
}

// ---- seams ----

ShopPurchaseRequests ShopPurchaseRequests::DataLayer() {
    ShopPurchaseRequests requests;
    requests.RequestPurchaseItem = [](std::string guid, PurchaseCallback callback) {
        client_data::shop::ShopRequests::RequestPurchaseItem(std::move(guid), std::move(callback));
    };
    requests.RequestGetCashExchanges = [](ItemsCallback callback) {
        client_data::shop::ShopRequests::RequestGetCashExchanges(std::move(callback));
    };
    return requests;
}

std::shared_ptr<const ShopPurchaseRequests> ShopPurchaseRequests::Current() {
    // Read again on each call, so a set bound later is used from the next request on. The data
    // layer's set is built once, at the first call that finds nothing bound.
    if (auto bound = ShopPurchaseRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const ShopPurchaseRequests>(DataLayer());
    return dataLayer;
}

void ShopPurchaseHooks::OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                                 std::function<void()> /*confirmed*/) {
    // The callback is dropped on purpose: with no popup to answer, a priced purchase ends here.
    Logger::LogInfo("Shop popup: confirm {0} {1}", static_cast<int>(currency), amount);
}

void ShopPurchaseHooks::OpenErrorPopup(std::string_view header, std::string_view content) {
    network::CurrentStatusPolicyHooks()->OpenErrorPopup(header, content);
}

void ShopPurchaseHooks::FinishTutorialState(const SubState& /*subState*/) {}

void ShopPurchaseHooks::OpenPackOpening(const std::string& packGuid, OpenedCards cards) {
    Logger::LogInfo("Shop popup: pack opening {0} with {1} cards", packGuid, cards.size());
}

void ShopPurchaseHooks::OpenInventory(const std::string& itemGuid) {
    Logger::LogInfo("Shop popup: inventory at {0}", itemGuid);
}

std::shared_ptr<ShopPurchaseHooks> CurrentShopPurchaseHooks() {
    if (auto bound = ShopPurchaseHooksBinding::Get()) return bound;
    static const auto defaults = std::make_shared<ShopPurchaseHooks>();
    return defaults;
}

void ShopPurchaseHooksScope::Bind(std::shared_ptr<ShopPurchaseHooks> hooks) {
    // Undoes this scope's earlier binding first. Otherwise a second Bind would store the scope's
    // own old hooks as the previous ones and lose those that were there before.
    Unbind();
    hooks_ = std::move(hooks);
    previous_ = ShopPurchaseHooksBinding::Bind(hooks_);
}

void ShopPurchaseHooksScope::Unbind() {
    // Binds back only while its own hooks are still the bound ones: if A binds, then B, and A
    // unbinds first, B stays bound.
    if (hooks_ && ShopPurchaseHooksBinding::Get() == hooks_) ShopPurchaseHooksBinding::Bind(std::move(previous_));
    // Cleared in both cases, so that another Unbind, such as the destructor's, does nothing.
    hooks_.reset();
    previous_.reset();
}

}  // namespace game::services::shop

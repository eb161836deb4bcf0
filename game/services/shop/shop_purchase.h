#pragma once
// What ShopManager::BuyShopItem needs besides the data layer: the store's
// purchase of a product, the requests it sends (replaceable for tests) and
// the screen-side steps that the shell and the tutorial manager bind (the
// confirmation and error popups, the tutorial step, the openers of pack
// opening and the inventory), as the status policy's hooks are bound.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/shop/records/purchase_records.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "common/singleton/binding.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "game/services/shop/shop_manager.h"
#include "network/core/enums/game_account.h"
#include "network/core/status/request_status.h"

namespace game::services::shop {

using ::network::core::status::RequestStatus;

// The in-app store's purchase of a product; bound by the platform's store.
// This client binds none (and has no product that would reach it).
class StorePurchaseService {
public:
    virtual ~StorePurchaseService() = default;
    // Starts the store's purchase flow; a completed purchase ends in a shop
    // refresh, not in a call back here.
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
};
using StorePurchaseServiceBinding = common::singleton::Binding<StorePurchaseService>;

// The data-layer requests of a purchase, as one replaceable set.
struct ShopPurchaseRequests {
    using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;
    using PurchaseCallback = std::function<void(RequestStatus, TransactionLabel,
                                                std::vector<client_data::shop::PurchaseDataContainer>)>;
    using ItemsCallback = std::function<void(RequestStatus, std::vector<client_data::shop::ShopItemDataContainer>)>;

    // ShopRequests: the purchase with game currency, the cash exchanges.
    std::function<void(std::string, PurchaseCallback)> RequestPurchaseItem;
    std::function<void(ItemsCallback)> RequestGetCashExchanges;

    static ShopPurchaseRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ShopPurchaseRequests> Current();
};
using ShopPurchaseRequestsBinding = common::singleton::Binding<const ShopPurchaseRequests>;

// The steps of a purchase that belong to the screens. Unbound, the defaults
// below: popups and openers are written to the log, and nothing is spent
// without a confirmation.
class ShopPurchaseHooks {
public:
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using OpenedCards = std::vector<std::shared_ptr<const client_data::inventory::ICardDataContainer>>;
    using SubState = framework::core::identifiers::UniqueIdentifier<>;

    virtual ~ShopPurchaseHooks() = default;

    // Asks to spend `amount` of `currency`; `confirmed` runs only on yes.
    // Default: logged, never confirmed.
    virtual void OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                          std::function<void()> confirmed);
    // Default: the status policy's error popup.
    virtual void OpenErrorPopup(std::string_view header, std::string_view content);
    // Finishes the tutorial step when it is the current one. Default: nothing.
    virtual void FinishTutorialState(const SubState& subState);
    // Shows the cards of a pack the purchase opened. Default: logged.
    virtual void OpenPackOpening(const std::string& packGuid, OpenedCards cards);
    // Opens the inventory at the item with this GUID (may be empty). Default: logged.
    virtual void OpenInventory(const std::string& itemGuid);
};
using ShopPurchaseHooksBinding = common::singleton::Binding<ShopPurchaseHooks>;

// The bound hooks, or the process's default ones.
std::shared_ptr<ShopPurchaseHooks> CurrentShopPurchaseHooks();

// The hooks of a binder that takes over some calls: every other call goes on
// to the hooks bound when it was made.
class ForwardingShopPurchaseHooks : public ShopPurchaseHooks {
public:
    void OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                  std::function<void()> confirmed) override {
        next_->OpenCurrencyConfirmPopup(currency, amount, std::move(confirmed));
    }
    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        next_->OpenErrorPopup(header, content);
    }
    void FinishTutorialState(const SubState& subState) override { next_->FinishTutorialState(subState); }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards) override {
        next_->OpenPackOpening(packGuid, std::move(cards));
    }
    void OpenInventory(const std::string& itemGuid) override { next_->OpenInventory(itemGuid); }

protected:
    ForwardingShopPurchaseHooks() : next_(CurrentShopPurchaseHooks()) {}
    ShopPurchaseHooks& Next() const noexcept { return *next_; }

private:
    std::shared_ptr<ShopPurchaseHooks> next_;
};

// One binder's binding: Bind binds its hooks; Unbind, or the end, binds back
// what they replaced, unless another binder came since.
class ShopPurchaseHooksScope {
public:
    ShopPurchaseHooksScope() = default;
    ShopPurchaseHooksScope(const ShopPurchaseHooksScope&) = delete;
    ShopPurchaseHooksScope& operator=(const ShopPurchaseHooksScope&) = delete;
    ~ShopPurchaseHooksScope() { Unbind(); }

    void Bind(std::shared_ptr<ShopPurchaseHooks> hooks);
    void Unbind();

private:
    std::shared_ptr<ShopPurchaseHooks> hooks_;
    std::shared_ptr<ShopPurchaseHooks> previous_;
};

}  // namespace game::services::shop

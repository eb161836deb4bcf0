#pragma once
// A shop purchase as a test drives it: the purchase's requests as scripted
// requests, a store purchase that records the products it was asked to buy,
// and the purchase's screen-side steps recorded as texts (the confirmation
// kept, to be answered by the test). Each is bound while it lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/services/shop/shop_purchase.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_request.h"

namespace test_kit::game {

class ScriptedShopPurchaseRequests {
public:
    using Requests = ::game::services::shop::ShopPurchaseRequests;
    using Item = ::client_data::shop::ShopItemDataContainer;
    using Purchased = std::vector<::client_data::shop::PurchaseDataContainer>;
    // What a purchase answers beside its status.
    struct PurchaseAnswer {
        Requests::TransactionLabel label = Requests::TransactionLabel::NONE;
        Purchased purchased;
    };

    ScriptedShopPurchaseRequests() {
        auto requests = std::make_shared<Requests>();
        requests->RequestPurchaseItem = [request = purchaseItem](std::string guid, Requests::PurchaseCallback callback) {
            request(std::move(guid), [callback = std::move(callback)](RequestStatus status, PurchaseAnswer answer) {
                callback(std::move(status), answer.label, std::move(answer.purchased));
            });
        };
        requests->RequestGetCashExchanges = cashExchanges;
        previous_ = ::game::services::shop::ShopPurchaseRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedShopPurchaseRequests() { ::game::services::shop::ShopPurchaseRequestsBinding::Bind(std::move(previous_)); }
    ScriptedShopPurchaseRequests(const ScriptedShopPurchaseRequests&) = delete;
    ScriptedShopPurchaseRequests& operator=(const ScriptedShopPurchaseRequests&) = delete;

    ScriptedRequest<PurchaseAnswer, std::string> purchaseItem{"RequestPurchaseItem"};
    ScriptedRequest<std::vector<Item>> cashExchanges{"RequestGetCashExchanges"};

private:
    std::shared_ptr<const Requests> previous_;
};

class RecordingStorePurchase final : public ::game::services::shop::StorePurchaseService {
public:
    void InitiatePurchase(const ::game::services::shop::StoreProduct& product) override {
        products.push_back(product.id);
    }
    std::vector<std::string> products;
};
using ScopedStorePurchase =
    test_kit::engine::ScopedBinding<::game::services::shop::StorePurchaseService, RecordingStorePurchase>;

// Every step as a text: "confirm <currency> <amount>", "error <header> <content>",
// "tutorial" (the start-pack step), "pack opening <guid> <card count>",
// "inventory <guid>".
class RecordingShopPurchaseHooks final : public ::game::services::shop::ShopPurchaseHooks {
public:
    void OpenCurrencyConfirmPopup(GameCurrencyType currency, std::int64_t amount,
                                  std::function<void()> confirmed) override {
        calls.push_back("confirm " + std::string(currency == GameCurrencyType::CASH ? "CASH" : "COIN") + " " +
                        std::to_string(amount));
        confirmations.push_back(std::move(confirmed));
    }
    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        calls.push_back("error " + std::string(header) + " " + std::string(content));
    }
    void FinishTutorialState(const SubState& subState) override {
        calls.push_back(subState == ::game::framework::core::identifiers::TutorialStateIdentifiers::ClaimStartPack::
                                        RECEIVED_PACK()
                            ? "tutorial"
                            : "tutorial other");
    }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards) override {
        calls.push_back("pack opening " + packGuid + " " + std::to_string(cards.size()));
    }
    void OpenInventory(const std::string& itemGuid) override { calls.push_back("inventory " + itemGuid); }

    std::vector<std::string> calls;
    // The confirmations asked, in order; a test runs one to say yes.
    std::vector<std::function<void()>> confirmations;
};
using ScopedShopPurchaseHooks =
    test_kit::engine::ScopedBinding<::game::services::shop::ShopPurchaseHooks, RecordingShopPurchaseHooks>;

}  // namespace test_kit::game

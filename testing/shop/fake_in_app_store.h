#pragma once
// A stand-in for the phone's in-app store: it keeps every product list it is
// given and every confirmation, and hands a purchase to the handler when the
// test completes one. Its log lines name the item and the product, never the
// receipt payload.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "client_data/shop/store/in_app_store.h"
#include "common/logging/logger.h"

namespace test_kit::shop {

class FakeInAppStore final : public ::client_data::shop::IInAppStore {
public:
    using InAppPurchase = ::client_data::shop::InAppPurchase;
    using Product = ::client_data::shop::ProductInfoDataContainer;

    void RegisterProducts(std::vector<Product> products) override {
        common::logging::Logger::LogInfo("FakeInAppStore: {0} products registered", products.size());
        std::lock_guard lock(mutex_);
        registrations_.push_back(std::move(products));
    }
    void SetPurchaseHandler(std::function<void(InAppPurchase)> handler) override {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    void ConfirmPurchase(const std::string& shopItemId) override {
        common::logging::Logger::LogInfo("FakeInAppStore: purchase of {0} confirmed", shopItemId);
        std::lock_guard lock(mutex_);
        confirmations_.push_back(shopItemId);
    }

    // Hands one bought product to the handler (outside the lock); false
    // without a handler.
    bool CompletePurchase(std::string shopItemId, ::client_data::shop::ThirdPartyStore store, std::string productId,
                          std::string payload) {
        std::function<void(InAppPurchase)> handler;
        {
            std::lock_guard lock(mutex_);
            handler = handler_;
        }
        common::logging::Logger::LogInfo("FakeInAppStore: product {0} bought as {1}", productId, shopItemId);
        if (!handler) return false;
        InAppPurchase purchase{std::move(shopItemId), ::client_data::shop::ThirdPartyReceiptDataContainer(
                                                          store, std::move(productId), std::move(payload))};
        handler(std::move(purchase));
        return true;
    }

    std::vector<std::vector<Product>> Registrations() const {
        std::lock_guard lock(mutex_);
        return registrations_;
    }
    std::vector<std::string> Confirmations() const {
        std::lock_guard lock(mutex_);
        return confirmations_;
    }

private:
    mutable std::mutex mutex_;
    std::function<void(InAppPurchase)> handler_;
    std::vector<std::vector<Product>> registrations_;
    std::vector<std::string> confirmations_;
};

}  // namespace test_kit::shop

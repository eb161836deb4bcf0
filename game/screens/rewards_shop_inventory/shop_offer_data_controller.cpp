/*
 * Fills the special offer popup in one pass: find an offer, find its pack, show both, settle the
 * price, wire the buy button, then colour everything. LoadContent starts it, and the paths that
 * succeed meet in the SetupSpecialOffer that takes offer and pack; the one that takes only the
 * offer exists to fetch the pack first. SetupPrice acts as the gate, as the button and the colours
 * follow only when it returns true. The request set is looked up again at each call, so a bound
 * one takes the place of the data layer's.
 */
#include "game/screens/rewards_shop_inventory/shop_offer_data_controller.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/rewards_shop_inventory/currency_cultures.h"
#include "game/screens/rewards_shop_inventory/shop_offer_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/styling/color_extensions.h"
#include "network/core/status/request_status_code.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using client_data::inventory::CardPackDataContainer;
using client_data::shop::ShopItemDataContainer;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using ::network::core::status::RequestStatusCode;
using services::shop::ShopManager;
using services::shop::StoreProduct;
using shell::localization::LocalizationManager;
using Mode = views::shop::ShopListOffer::DisplayMode;

// The temporary pointer lives to the end of the calling statement and keeps the set alive until
// then.
std::shared_ptr<const ShopOfferRequests> Requests() { return ShopOfferRequests::Current(); }

template <class T>
void SetColor(const engine::Handle<T>& graphic, const engine::Color& color) {
    if (T* live = graphic.Get()) live->SetColor(color);
}

// Exactly six letters f count: "fFfFfF" does, while "fff" or "#ffffff" fails the length check. The
// cast to unsigned char is needed because std::tolower is undefined for a negative char.
bool IsWhite(const std::string& color) {
    if (color.size() != 6) return false;
    for (const char c : color) {
        if (std::tolower(static_cast<unsigned char>(c)) != 'f') return false;
    }
    return true;
}

}  // namespace

// Makes the same choice as OfferGradient but returns a copy, so the result does not depend on how
// long offer and pack live.
client_data::values::RotatedGradient ShopOfferGradient(const ShopItemDataContainer& offer,
                                                       const CardPackDataContainer& pack) {
    const std::optional<std::string>& start = offer.BackgroundGradient().ColorStart();
    if (!start || start->empty() || IsWhite(*start)) return pack.BackgroundGradient();
    return offer.BackgroundGradient();
}

void ShopOfferDataController::LoadContent() {
    ShopItemDataContainer offer;
    CardPackDataContainer pack;
    // Both records must be in the context to skip the requests. With only one of them, the offer
    // is asked for by ID or as the current special offer, and the pack after it.
    if (DataContext()->TryGet(DataContextIdentifiers::ShopOffer::ITEM_DATA(), offer) &&
        DataContext()->TryGet(DataContextIdentifiers::ShopOffer::PACK_DATA(), pack)) {
        SetupSpecialOffer(offer, pack);
        return;
    }
    auto setup = [this](ShopItemDataContainer found) { SetupSpecialOffer(found); };
    const std::string id = DataContext()->ID();
    if (id.empty()) {
        // NotFound is listed as tolerated, so the callback still runs with the record that came
        // along; the pack check in SetupSpecialOffer then closes the popup if that record has no
        // pack id.
        DataRequest(Requests()->RequestGetSpecialOffer, std::move(setup), {RequestStatusCode::NotFound});
    } else {
        DataRequest(Requests()->RequestGetOffer, std::move(setup), {RequestStatusCode::NotFound}, id);
    }
}

void ShopOfferDataController::SetupSpecialOffer(const ShopItemDataContainer& offer) {
    // Also the record answered beside a tolerated NotFound.
    if (!offer.PackId() || offer.PackId()->empty()) {
        CloseSelf();
        return;
    }
    // No code is tolerated here, so a failed pack request does not reach the callback. The offer
    // is captured by value because the answer can arrive after the reference has ended.
    DataRequest(
        Requests()->RequestGetCardPackInformation,
        [this, offer](CardPackDataContainer pack) { SetupSpecialOffer(offer, pack); }, {}, *offer.PackId());
}

void ShopOfferDataController::SetupSpecialOffer(const ShopItemDataContainer& offer, const CardPackDataContainer& pack) {
    views::shop::ShopListOffer* view = shopListOffer.Get();
    if (view != nullptr) {
        view->SetupPopup(offer);
        view->FillInfo(pack.ContainsPlayer() ? Mode::PLAYER : Mode::PACK, pack, PACK_PRIORITY);
    }
    // A false result means the popup was already told to close, so no purchase is wired and no
    // colours are set.
    if (!SetupPrice(offer)) return;
    if (view != nullptr) {
        if (auto* button = view->BuyButton()) {
            // The listener keeps its own copy of the offer, since it runs on a later press, after
            // this call has returned.
            toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback,
                                                                [offer] { ShopManager::BuyShopItem(offer); });
        }
    }
    ApplyColors(offer, pack);
}

bool ShopOfferDataController::SetupPrice(const ShopItemDataContainer& offer) {
    // Free comes first, so such an offer needs no store product and its multiplier is not looked
    // at.
    if (offer.IsFree()) {
        Show(previousPriceText, false);
        Show(currentPriceText, true);
        SetText(currentPriceText, LocalizationManager::Term(FREE_TERM));
        SetText(buyButtonText, LocalizationManager::Term(CLAIM_TERM));
        return true;
    }
    StoreProduct product;
    if (ShopManager::AvailableProductIDs().count(offer.ShopItemID()) == 0 ||
        !ShopManager::TryGetProduct(offer.ShopItemID(), product)) {
        CloseSelf();
        return false;
    }
    Show(currentPriceText, true);
    SetText(currentPriceText, product.localizedPriceString);
    SetText(buyButtonText, LocalizationManager::Term(BUY_NOW_TERM));
    // Strictly above 1: at 1.0 or 0.5 the label is hidden and the currency is not looked up, so a
    // product in an unknown currency can still be sold at its plain price.
    const bool struck = offer.ValueMultiplier() > 1.0F;
    Show(previousPriceText, struck);
    if (struck) {
        const std::string multiplied = GetMultipliedRealCurrencyString(product, offer.ValueMultiplier());
        if (multiplied.empty()) {
            CloseSelf();
            return false;
        }
        SetText(previousPriceText, "<s>" + multiplied + "</s>");
    }
    return true;
}

void ShopOfferDataController::ApplyColors(const ShopItemDataContainer& offer, const CardPackDataContainer& pack) {
    const client_data::values::RotatedGradient gradient = ShopOfferGradient(offer, pack);
    const bool isDark = toolkit::styling::ColorExtensions::IsDark(gradient);
    const engine::Color color =
        isDark ? engine::Color{1.0F, 1.0F, 1.0F, 1.0F} : toolkit::color::ColorUtilities::GetDefaultTextColor();
    SetColor(currentPriceText, color);
    SetColor(previousPriceText, color);
    SetColor(closeButtonImage, color);
    const toolkit::color::VKDGradient vkdGradient(gradient);
    if (views::shop::ShopListOffer* view = shopListOffer.Get()) {
        view->Gradient = vkdGradient;
        view->UpdateColors(offer, isDark);
    }
    if (views::shop::ShopOfferUIBackground* background = shopOfferUIBackground.Get()) {
        // The GradientEffect on the background's object is optional; the two blend gradients are
        // applied with or without it.
        if (auto* own = background->Object().GetComponent<toolkit::gradient::GradientEffect>()) {
            own->SetGradient(vkdGradient);
        }
        background->ApplyFirstBlendGradient(vkdGradient);
        background->ApplySecondBlendGradient(vkdGradient);
    }
}

std::string ShopOfferDataController::GetMultipliedRealCurrencyString(const StoreProduct& product, float multiplier) {
    const std::optional<CurrencyCulture> culture = CurrencyCultures::FirstUsing(product.isoCurrencyCode);
    if (!culture) return {};
    // Single precision throughout, as the price was always shown.
    const float price = static_cast<float>(product.localizedPrice);
    const float multiplied = price * multiplier;
    // Example: 4.99 times 3 is 14.97 and becomes 15, while 5 times 3 is exactly 15 and stays
    // there.
    const auto whole = static_cast<std::int64_t>(std::ceil(multiplied));
    return CurrencyCultures::FormatWholeAmount(*culture, whole);
}

void ShopOfferDataController::CloseButtonClicked() {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (shell::scenes::TransitionManager* live = transitions.Get()) live->ClosePopup();
}

// Names the scene, unlike CloseButtonClicked, so an answer that arrives late asks to close this
// popup and not whichever one is on top by then.
void ShopOfferDataController::CloseSelf() {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (shell::scenes::TransitionManager* live = transitions.Get()) live->ClosePopup(SceneType::SPECIAL_SHOP_OFFER);
}

// ---- requests ----

ShopOfferRequests ShopOfferRequests::DataLayer() {
    ShopOfferRequests requests;
    requests.RequestGetSpecialOffer = [](Shop::ItemCallback callback) {
        Shop::RequestGetSpecialOffer(std::move(callback));
    };
    requests.RequestGetOffer = [](std::string guid, Shop::ItemCallback callback) {
        Shop::RequestGetOffer(std::move(guid), std::move(callback));
    };
    requests.RequestGetCardPackInformation = [](std::string packGuid, Inventory::PackCallback callback) {
        Inventory::RequestGetCardPackInformation(std::move(packGuid), std::move(callback));
    };
    return requests;
}

// A bound set wins and is looked for on every call, so a new binding counts from the next request
// on. The default set is built once, on the first call that finds nothing bound, and then shared.
std::shared_ptr<const ShopOfferRequests> ShopOfferRequests::Current() {
    if (auto bound = ShopOfferRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const ShopOfferRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::rewards

/*
 * Gives a shop button its colours, text and interactable state from the item's data, and starts or
 * hides the item's countdown. A button whose item is paid for by watching an ad depends on an ad
 * being available. While there is none, the button update queues itself again through the event
 * manager, so the check repeats until an ad is there or the styler is gone.
 */
#include "game/views/shop/shop_item_styling.h"

#include <string>

#include "engine/loop/timed_actions.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/ads/ad_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/styling/color_extensions.h"

namespace game::views::shop {
namespace {

using client_data::shop::CurrencyType;
using client_data::shop::ShopItemDataContainer;
using toolkit::styling::ButtonStyler;

void SetTexts(const ButtonStyler& styler, const std::string& text) {
    for (const auto& graphic : styler.textGraphics) {
        // Graphics that are not text labels are skipped.
        if (auto* label = dynamic_cast<engine::TextLabel*>(graphic.Get())) label->SetText(text);
    }
}

// One pending look per styler: a later update replaces the earlier one.
engine::ActionKey RecheckKey(ButtonStyler& styler) {
    // Refresh only helps to form the key; the action queued under it runs ShopItemUpdate.
    return engine::ActionKey::Of(styler, &toolkit::styling::Styler::Refresh);
}

void ScheduleRecheck(ButtonStyler& styler, const ShopItemDataContainer& item) {
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    // Cancelled first, so repeated updates do not pile up rechecks for one button.
    events->TryCancelInvokeLocalAction(RecheckKey(styler));
    // The styler may be gone when the delay ends, so the action holds a handle and tests it; the
    // item is captured by value to outlast the caller's reference.
    engine::Handle<ButtonStyler> target(styler);
    events->InvokeLocalAction(engine::KeyedAction{[target, item] {
                                                      if (ButtonStyler* alive = target.Get())
                                                          ShopItemStyling::ShopItemUpdate(*alive, item);
                                                  },
                                                  RecheckKey(styler)},
                              ShopItemStyling::REWARDED_VIDEO_RECHECK_SECONDS);
}

}  // namespace

bool ShopItemStyling::IsRewardedAdAvailable() {
    return services::ads::AdManager::IsRewardedAdAvailable();
}

void ShopItemStyling::ShopItemUpdate(ButtonStyler& styler, const ShopItemDataContainer& item) {
    const bool watchAd = item.PurchaseCurrencyType() == CurrencyType::WATCH_AD;
    bool interactable = item.IsActive();
    // An inactive item asks for no ad and queues no recheck, as an ad could not enable it.
    if (interactable && watchAd && !IsRewardedAdAvailable()) {
        interactable = false;
        ScheduleRecheck(styler, item);
    }
    // An ad item keeps the free look even while no ad is available; only its interactable state
    // differs.
    if (watchAd || item.IsFree()) {
        styler.SetFreeScheme();
        SetTexts(styler, shell::localization::LocalizationManager::Term(FREE_TERM));
    } else {
        styler.ToggleDark(toolkit::styling::ColorExtensions::IsDark(item.BackgroundGradient()));
        SetTexts(styler, shell::text::StringUtilities::GetCurrencyString(item));
    }
    // Last, so the texts take the alpha of the state in the new scheme.
    styler.SetInteractable(interactable);
}

void ShopItemStyling::ShopItemUpdate(toolkit::timer_display::TimerDisplay& timer, const ShopItemDataContainer& item) {
    if (!item.HasEndTime()) {
        timer.StopTimer();
        timer.Object().SetActive(false);
        return;
    }
    // The same timer may have been hidden for an earlier item without an end time.
    timer.Object().SetActive(true);
    timer.StartTimer(item.ServerEndTime());
}

}  // namespace game::views::shop

#pragma once
// The shop-item halves of the button styler and the timer display: they read
// the shop item, its price text and whether a rewarded video can be shown,
// all above the toolkit.
//
// The button takes clicks only while the item is active and, for an item
// paid by watching an ad, while a video is ready; without one it looks again
// after REWARDED_VIDEO_RECHECK_SECONDS (a local timed action of the event
// manager, dropped with the styler). Free and watch-ad items take the free
// scheme and the "general/free" text, the others their price text in the
// scheme of the item's gradient (dark or light).
//
// Main thread only.

#include "client_data/shop/records/shop_item_data_container.h"
#include "game/toolkit/styling/styler.h"
#include "game/toolkit/timer_display/timer_display.h"

namespace game::views::shop {

struct ShopItemStyling {
    static constexpr double REWARDED_VIDEO_RECHECK_SECONDS = 2.0;
    static constexpr const char* FREE_TERM = "general/free";

    static bool IsRewardedAdAvailable();
    static void ShopItemUpdate(toolkit::styling::ButtonStyler& styler,
                               const client_data::shop::ShopItemDataContainer& item);
    // Counts down to the item's end on the server-corrected clock when it has
    // one; otherwise the timer's object is hidden.
    static void ShopItemUpdate(toolkit::timer_display::TimerDisplay& timer,
                               const client_data::shop::ShopItemDataContainer& item);
};

}  // namespace game::views::shop

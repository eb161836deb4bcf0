#pragma once
// ShopDataController (SHOP): the shop. Five groups of shop items (offers on
// a snapping carousel, daily deals with a countdown to their next change,
// card packs, coin and cash exchanges), each filled from its own items
// request and shown, locked or hidden by its own state request, and a row of
// the products of the linked account platform (Talvik).
//
// - Every refresh rebuilds each group from scratch. A fill of a group that
//   has not made its rows yet makes one row per frame; a later fill reuses
//   the pooled rows within one frame. A new fill of a group stops that
//   group's running fill first, so a refresh during a fill gives one row per
//   item; answers for the rows of a stopped fill fill nothing.
// - Every row's buy button buys its item. Offers open the special offer
//   popup once their pack has arrived; a pack's box opens the item viewer
//   with a buy button.
// - The offers' background takes the first offer's gradient, then the
//   snapped offer's, and blends between two offers while the carousel moves.
// - Failed requests go through the central status policy and leave what was
//   shown: a group's rows, a group's state, a row without its pack design.
// - Leaving the shop stops its running fills (a half-filled group stays so
//   until the next refresh); a finished store refresh refreshes the shop
//   while it is shown.
//
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_snap.h"
// Before the target scroll, whose copy copies a handle to it.
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/shop/shop_group.h"
#include "game/views/shop/shop_list_item.h"

namespace game::screens::rewards {

class ShopDataController final : public framework::core::controllers::DataController {
public:
    using ShopItem = client_data::shop::ShopItemDataContainer;
    using Pack = client_data::inventory::CardPackDataContainer;
    using ShopGroup = views::shop::ShopGroup;

    enum class Group : std::size_t { OFFERS = 0, DAILY = 1, PACKS = 2, COINS = 3, CASH = 4 };
    static constexpr std::size_t GROUP_COUNT = 5;
    // A group with more children than this under its list has made its rows.
    static constexpr int INITIALIZED_THRESHOLD = 3;
    static constexpr int OFFER_PACK_PRIORITY = 1;
    static constexpr int DAILY_PACK_PRIORITY = 2;
    static constexpr int CARD_BOX_PRIORITY = 0;
    static constexpr const char* WELCOME_GIFT_TERM = "tutorial/new/starter_pack/welcome_gift";

    // Scene data.
    engine::Handle<toolkit::scroll::VKDTargetScroll> shopScroll;
    engine::Handle<toolkit::scroll::ScrollSnap> offerScrollSnap;
    engine::Handle<ShopGroup> offerGroup;
    engine::Handle<ShopGroup> dailyGroup;
    engine::Handle<ShopGroup> packGroup;
    engine::Handle<ShopGroup> coinGroup;
    engine::Handle<ShopGroup> cashGroup;
    engine::Handle<toolkit::timer_display::TimerDisplay> dailyDealsTimer;
    engine::Handle<engine::SceneObject> talvikContainer;
    engine::Handle<engine::SceneObject> talvikProductTemplate;
    engine::Handle<engine::SceneObject> talvikProductRoot;

    ShopGroup* GroupOf(Group group) const;
    bool IsFilling(Group group) const;
    const toolkit::pools::ObjectPool& TalvikProducts() const noexcept { return talvikProducts_; }

    // The load, and the answer to a finished store refresh.
    void RefreshShop();
    // Shows the active offer, and its neighbours when asked; hides the rest.
    void UpdateOfferListVisibilty(bool showImmediateNeighbours);
    // The special offer popup for the item and its pack; nothing without a
    // pack id.
    static void OpenPopup(const ShopItem& item, const Pack& pack);
    // The item viewer for the pack with a button that buys the item; nothing
    // without a pack id.
    static void OpenItemViewer(const ShopItem& item, const Pack& pack);
    static void Buy(const ShopItem& item);

protected:
    void OnWake() override;
    void LoadContent() override { RefreshShop(); }
    void TransitionedTo() override;
    void TransitionedFrom() override;
    void TutorialStateRefreshed() override;

private:
    void RefreshShopStates();
    void SetupTalvikProducts();
    void SetupShopGroups();
    void SetupOffers(std::vector<ShopItem> offers);
    void StartFill(Group group, std::vector<ShopItem> items);
    // Buy button, the row's own set-up and the group's own step.
    void FillRow(Group group, views::shop::IShopListItem& row, const ShopItem& item, std::size_t index,
                 std::uint64_t generation);
    void FinishFill(Group group);
    void SetupOffer(views::shop::IShopListItem& row, const ShopItem& item, std::size_t index,
                    std::uint64_t generation);
    void SetupDaily(views::shop::IShopListItem& row, const ShopItem& item, std::uint64_t generation);
    void SetupPack(views::shop::IShopListItem& row, const ShopItem& item, std::uint64_t generation);
    void OnOfferSnapped(int index);
    void BlendOfferBackground(int first, int second, float t);
    const std::optional<toolkit::color::VKDGradient>& OfferGradientAt(int index) const;
    void ScrollToOffers(bool animate);
    void HighlightClaimPack();

    static engine::Routine SetupShopGroupAsync(ShopDataController* self, Group group, std::vector<ShopItem> items,
                                               std::uint64_t generation);

    std::array<engine::RoutineHandle, GROUP_COUNT> fills_{};
    std::array<std::uint64_t, GROUP_COUNT> fillGenerations_{};
    // The gradients of this set-up's offers by row, once their packs arrived.
    std::vector<std::optional<toolkit::color::VKDGradient>> offerGradients_;
    bool firstOfferGradientApplied_ = false;
    toolkit::pools::ObjectPool talvikProducts_;
};

}  // namespace game::screens::rewards

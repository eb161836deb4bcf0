/*
 * Builds the shop screen as one vertically scrolling column and hands its parts to the
 * ShopDataController. The row templates come first, because each group is built around the
 * template it makes its rows from. The groups are then added from top to bottom, the offers group
 * being turned into a snapping carousel and the daily group getting a countdown. The partner
 * products sit in a plain container at the end instead of a group. The root is inactive throughout
 * and is activated once every controller reference is set.
 */
#include "game/screens/rewards_shop_inventory/shop_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/shop_data_controller.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/shop/shop_templates.h"

namespace game::screens::rewards {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using views::shop::ShopGroup;

// Preferred sizes for the column's entries. Offers get 340 in height against 180 for the other
// groups, because one offer fills a whole carousel page.
constexpr float kWidth = 360.0F;
constexpr float kGroupHeight = 180.0F;
constexpr float kOffersHeight = 340.0F;

// A group of the shop's column, its rows side by side.
ShopGroup& AddGroup(SceneObject& content, const std::string& name, SceneObject& slotTemplate, float height) {
    // The stack goes on the group's list, while the preferred size goes on the group's own object,
    // which is what the outer column lays out. MakeCarousel later looks up this same stack, so it
    // has to be added here first.
    ShopGroup& group = views::shop::BuildShopGroup(content, name, slotTemplate);
    auto& size = *group.Object().AddComponent<engine::LayoutSize>();
    size.SetPreferredHeight(height);
    size.SetPreferredWidth(kWidth);
    auto& stack = *group.shopListRoot.Get()->AddComponent<engine::HorizontalStack>();
    stack.SetSpacing(8.0F);
    stack.SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    // Rows take the group's height.
    stack.SetControlsChildHeight(true);
    stack.SetExpandsChildHeight(true);
    return group;
}

// The offers group as a snapping carousel: the group's object is the
// viewport, its list the content.
toolkit::scroll::ScrollSnap& MakeCarousel(ShopGroup& offers) {
    SceneObject& viewport = offers.Object();
    // One offer a page: each row takes the group's width.
    offers.changeElementSize = true;
    // Relies on the stack AddGroup put on the list. Controlling the child width as well lets the
    // page width set on a row take effect in the layout.
    offers.shopListRoot->GetComponent<engine::HorizontalStack>()->SetControlsChildWidth(true);
    auto& contentRect = LayoutRect::On(*offers.shopListRoot.Get());
    // The list hangs on the viewport's left edge at full height with its pivot on that edge. It
    // starts with no width and extends to the right as pages are added, so the first page stays at
    // the left.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    auto& view = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *viewport.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    // The paginator is a child of the viewport and not of the list, so the markers stay in place
    // while the offers scroll.
    SceneObject& paginator = viewport.CreateChild("Paginator");
    auto& paginatorRect = LayoutRect::On(paginator);
    paginatorRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.05F});
    paginator.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    SceneObject& marker = paginator.CreateChild("Marker");
    LayoutRect::On(marker).SetSizeDelta({16.0F, 16.0F});
    marker.AddComponent<engine::Image>();
    // The marker is the pattern for the page markers, so it is hidden and does not show up as a
    // page of its own.
    marker.SetActive(false);
    snap.paginatorTemplate = marker;
    snap.paginatorParent = paginator;
    snap.markerActiveColor = engine::Color{1.0F, 1.0F, 1.0F, 1.0F};
    return snap;
}

}  // namespace

void BuildShopScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<ShopDataController>();

    SceneObject& templates = root.CreateChild("Templates");
    // Everything built below this object is inactive in the scene through its parent, so the
    // templates do not appear as rows.
    templates.SetActive(false);
    SceneObject& offerTemplate = views::shop::BuildShopListOffer(templates, "OfferTemplate").Object();
    SceneObject& dailyTemplate = views::shop::BuildShopListDaily(templates, "DailyTemplate").Object();
    SceneObject& packTemplate = views::shop::BuildShopListCardBox(templates, "PackTemplate").Object();
    SceneObject& coinTemplate = views::shop::BuildShopListCurrency(templates, "CoinTemplate").Object();
    SceneObject& cashTemplate = views::shop::BuildShopListCurrency(templates, "CashTemplate").Object();
    SceneObject& talvikTemplate = views::shop::BuildTalvikProduct(templates, "TalvikTemplate").Object();

    SceneObject& scroll = root.CreateChild("ShopScroll");
    LayoutRect::On(scroll).FillParent();
    SceneObject& content = scroll.CreateChild("Content");
    auto& contentRect = LayoutRect::On(content);
    // The content is anchored to the top edge with its pivot there, so added height extends
    // downwards and the shop opens at its first group.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    auto& column = *content.AddComponent<engine::VerticalStack>();
    column.SetSpacing(12.0F);
    column.SetControlsChildHeight(true);
    column.SetExpandsChildWidth(true);
    auto& view = *scroll.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    auto& targetScroll = *scroll.AddComponent<toolkit::scroll::VKDTargetScroll>();
    targetScroll.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    controller.shopScroll = targetScroll;

    // The vertical stack lays children out in the order they are created, so the order of these
    // blocks is the order on the screen.
    ShopGroup& offers = AddGroup(content, "Offers", offerTemplate, kOffersHeight);
    controller.offerGroup = offers;
    // AddGroup has to run before this, since the carousel is made from the finished group and its
    // stack.
    controller.offerScrollSnap = MakeCarousel(offers);

    ShopGroup& daily = AddGroup(content, "DailyDeals", dailyTemplate, kGroupHeight);
    controller.dailyGroup = daily;
    // The timer hangs on the group's object, outside the list, so the row stack does not lay it
    // out as another deal. Its anchors put it at the top right, over the last 40% of the width.
    SceneObject& timer = daily.Object().CreateChild("DealsTimer");
    LayoutRect::On(timer).SetAnchors({0.6F, 0.92F}, {1.0F, 1.0F});
    auto& display = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
    SceneObject& timerText = timer.CreateChild("Text");
    LayoutRect::On(timerText).FillParent();
    display.TextElement = *timerText.AddComponent<engine::TextLabel>();
    controller.dailyDealsTimer = display;

    controller.packGroup = AddGroup(content, "Packs", packTemplate, kGroupHeight);
    controller.coinGroup = AddGroup(content, "Coins", coinTemplate, kGroupHeight);
    controller.cashGroup = AddGroup(content, "Cash", cashTemplate, kGroupHeight);

    // This entry has no lock or row list of its own. It needs its own LayoutSize to get a height
    // in the column, as AddGroup is not used for it.
    SceneObject& talvik = content.CreateChild("Talvik");
    auto& talvikSize = *talvik.AddComponent<engine::LayoutSize>();
    talvikSize.SetPreferredHeight(kGroupHeight);
    SceneObject& products = talvik.CreateChild("Products");
    LayoutRect::On(products).FillParent();
    products.AddComponent<engine::HorizontalStack>()->SetSpacing(8.0F);
    // Switches off the template's own flag, in addition to the inactive parent it sits under.
    talvikTemplate.SetActive(false);
    controller.talvikContainer = talvik;
    controller.talvikProductTemplate = talvikTemplate;
    controller.talvikProductRoot = products;

    // Has to stay last: the controller wakes here and may use the references set above.
    root.SetActive(true);
}

}  // namespace game::screens::rewards

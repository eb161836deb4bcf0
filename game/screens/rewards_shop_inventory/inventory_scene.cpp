/*
 * Builds the inventory screen's object tree in code and wires it to its controller. The root stays
 * inactive while the controller, tab bar, pages, card pools and refresh button are added, and is
 * activated as the last step. Tabs and pages are both created in the order of the controller's tab
 * constants, so an index means the same thing in each. Positions are given mostly as fractions of
 * the parent, from bottom left to top right.
 */
#include "game/screens/rewards_shop_inventory/inventory_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/inventory_data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/packs/card_pack_front.h"
#include "game/views/packs/pack_templates.h"

namespace game::screens::rewards {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Row;
using toolkit::scene_building::Sized;
using Kind = views::cards::InventoryCardType;

constexpr engine::Color kBackground{0.06F, 0.1F, 0.16F, 1.0F};
constexpr engine::Color kTab{0.2F, 0.3F, 0.4F, 1.0F};
constexpr engine::Color kSelectedTab{0.24F, 0.79F, 0.49F, 1.0F};
// The size is used twice, for the template's rectangle and for its layout limits, so a change here
// keeps both in step.
constexpr float kPackWidth = 240.0F;
constexpr float kPackHeight = 340.0F;

// A tab button with its two looks.
toolkit::tabs::TabBar::Tab Tab(SceneObject& bar, int index) {
    SceneObject& object = Sized(bar, "Tab" + std::to_string(index), {52.0F, 40.0F});
    toolkit::tabs::TabBar::Tab tab;
    tab.button = *object.AddComponent<engine::Button>();
    // Both looks cover the whole button and are handed to the tab bar as a pair, one for each
    // state.
    SceneObject& unselected = Area(object, "Unselected", {0.0F, 0.0F}, {1.0F, 1.0F});
    Fill(unselected, kTab);
    SceneObject& selected = Area(object, "Selected", {0.0F, 0.0F}, {1.0F, 1.0F});
    Fill(selected, kSelectedTab);
    tab.selectedLook = selected;
    tab.unselectedLook = unselected;
    return tab;
}

// A row of one card kind's views on a card page.
void CardRow(SceneObject& page, std::string name, float bottom, float top, Kind kind,
             views::cards::InventoryCardObjectPools::PoolTransforms& transforms) {
    SceneObject& row = Row(page, std::move(name), {0.0F, bottom}, {1.0F, top}, 4.0F);
    // Ties a card kind to its row. The pools receive the finished list, so a kind without an entry
    // has no row on this screen.
    transforms.emplace_back(kind, Handle<SceneObject>(row));
}

void BuildPackPage(SceneObject& page, InventoryDataController& controller) {
    // The pager leaves the lowest tenth of the page free for the page markers, which end at 0.08.
    SceneObject& pager = Area(page, "Packs", {0.0F, 0.1F}, {1.0F, 1.0F});
    SceneObject& content = pager.CreateChild("Packroot");
    LayoutRect& contentRect = LayoutRect::On(content);
    // Pinned to the left edge over the full height, with the pivot on that edge too, so added
    // width extends to the right and the first pack stays at the start.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    auto& view = *pager.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *pager.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = view;

    SceneObject& paginator = Row(page, "Paginator", {0.3F, 0.0F}, {0.7F, 0.08F});
    // The marker and the pack template hang under an inactive parent, so they serve as patterns
    // for copies without being drawn themselves.
    SceneObject& templates = page.CreateChild("Templates");
    templates.SetActive(false);
    SceneObject& marker = Sized(templates, "Marker", {10.0F, 10.0F});
    Fill(marker, kSelectedTab);
    snap.paginatorTemplate = marker;
    snap.paginatorParent = paginator;
    controller.packHorizontalScrollSnap = snap;

    SceneObject& pack = Sized(templates, "PackTemplate", {kPackWidth, kPackHeight});
    // The pager's row never squeezes a pack.
    auto& packSize = *pack.AddComponent<engine::LayoutSize>();
    packSize.SetMinWidth(kPackWidth);
    packSize.SetPreferredWidth(kPackWidth);
    packSize.SetMinHeight(kPackHeight);
    packSize.SetPreferredHeight(kPackHeight);
    // The controller searches for a child with this name when the pack object itself has no
    // CardPackFront. Rename it in both places or the packs stay blank.
    views::packs::CardPackFront& front = views::packs::BuildCardPackFront(pack, "CardPackFront");
    LayoutRect::On(front.Object()).FillParent();
    // OnWake makes the pack pool from these two handles, so they must be set before the root is
    // activated.
    controller.PackTemplate = pack;
    controller.Packroot = content;
}

}  // namespace

void BuildInventoryScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<InventoryDataController>();
    Fill(root, kBackground);

    // The upper part of the screen is split by height: pages up to 0.87, tabs from 0.88 to 0.95,
    // and the refresh button above that.
    SceneObject& bar = Row(root, "tabBar", {0.0F, 0.88F}, {1.0F, 0.95F}, 4.0F);
    auto& tabBar = *bar.AddComponent<toolkit::tabs::TabBar>();
    // The bound is inclusive, which gives six tabs, 0 to 5. Index 4 has no constant in the
    // controller but still gets a tab, so that special abilities stay at 5.
    for (int index = 0; index <= InventoryDataController::SPECIAL_ABILITY_TAB; ++index) tabBar.tabs.push_back(Tab(bar, index));
    controller.tabBar = tabBar;

    SceneObject& pages = Area(root, "Pages", {0.0F, 0.1F}, {1.0F, 0.87F});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    tabBar.pages = Handle<engine::Component>(pageRoot);
    // Every page fills the same area. The calls below must stay in tab order: packs 0, boosters 1,
    // training 2, match 3, the unused page 4, special abilities 5.
    const auto page = [&pages](const char* name) -> SceneObject& {
        return Area(pages, name, {0.0F, 0.0F}, {1.0F, 1.0F});
    };
    BuildPackPage(page("PacksPage"), controller);
    views::cards::InventoryCardObjectPools::PoolTransforms transforms;
    SceneObject& boosters = page("BoostersPage");
    // Three kinds share this page, each in about a third of its height, with energy at the top and
    // healing at the bottom.
    CardRow(boosters, "Energy", 0.66F, 1.0F, Kind::ENERGY, transforms);
    CardRow(boosters, "Morale", 0.33F, 0.66F, Kind::MORALE, transforms);
    CardRow(boosters, "Healing", 0.0F, 0.33F, Kind::HEALING, transforms);
    CardRow(page("TrainingPage"), "Training", 0.0F, 1.0F, Kind::TRAINING, transforms);
    CardRow(page("MatchPage"), "Match", 0.0F, 1.0F, Kind::MATCH, transforms);
    // Not filled by this screen.
    page("UnusedPage");
    SceneObject& abilities = page("SpecialAbilityPage");
    CardRow(abilities, "AbilityUpgrade", 0.5F, 1.0F, Kind::SPECIALABILITYUPGRADE, transforms);
    CardRow(abilities, "AbilityAssign", 0.0F, 0.5F, Kind::SPECIALABILITYASSIGN, transforms);
    views::cards::InventoryCardObjectPools::Arguments pools;
    // The list is moved into the pools' arguments, so every CardRow call has to come before this.
    // It then holds seven kinds, one for each card request of the controller.
    pools.cardObjectPoolTransforms = std::move(transforms);
    pools.templateType = views::cards::TemplateType::SMALL;
    controller.inventoryCardObjectPools = *root.AddComponent<views::cards::InventoryCardObjectPools>(std::move(pools));

    // Placed on the root and not on a page, so it does not belong to any one tab.
    toolkit::buttons::PressReleasableAnimatedButton* refresh =
        toolkit::buttons::BuildGenericRoundedButton(root, "refreshButton", "");
    LayoutRect& refreshRect = LayoutRect::On(refresh->Object());
    refreshRect.SetAnchors({0.8F, 0.95F}, {0.98F, 1.0F});
    // The button's callback keeps a handle and looks the controller up at each tap, so it does
    // nothing once the controller is gone.
    refresh->buttonCallback.Add([self = Handle<InventoryDataController>(controller)] {
        if (InventoryDataController* live = self.Get()) live->RefreshInventory();
    });
    controller.refreshButton = refresh->Object();
    // Must stay last: activating earlier would run OnWake before the template and its parent are
    // set, and the pack pool would never be made.
    root.SetActive(true);
}

}  // namespace game::screens::rewards

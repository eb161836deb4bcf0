#pragma once
// InventoryDataController: the inventory screen. Unopened packs on a
// horizontal pager (tab 0, enabled only while a pack is owned), owned cards
// stacked by kind on the card tabs (1 boosters, 2 training, 3 match, 5
// special abilities), a pack's open button that starts the pack opening when
// the inventory has room, a card tap that opens the item viewer, and, for a
// user with a linked external account, a refresh button that re-reads the
// inventory at most once per cooldown.
//
// Every load and every sold card reload the whole screen: one group for the
// counts, the packs and the linked account, and one request per card kind.
// A failed group leaves packs, counts and tabs as they were (the refresh
// button still follows the account flag); a failed kind keeps its views.
// A context ID equal to a pack's or card's GUID switches to its tab.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "platform/time/date_time.h"

namespace game::screens::rewards {

class InventoryDataController final : public framework::core::controllers::DataController {
public:
    static constexpr int PACK_TAB = 0;
    static constexpr int BOOSTER_TAB = 1;
    static constexpr int TRAINING_TAB = 2;
    static constexpr int MATCH_TAB = 3;
    static constexpr int SPECIAL_ABILITY_TAB = 5;

    // Scene data.
    engine::Handle<engine::SceneObject> PackTemplate;
    engine::Handle<engine::SceneObject> Packroot;
    engine::Handle<toolkit::scroll::ScrollSnap> packHorizontalScrollSnap;
    engine::Handle<toolkit::tabs::TabBar> tabBar;
    engine::Handle<engine::SceneObject> refreshButton;
    engine::Handle<views::cards::InventoryCardObjectPools> inventoryCardObjectPools;
    float refreshCooldownInSeconds = 5.0F;

    InventoryDataController() = default;

    // Reloads everything; also run on every sold card.
    void RefreshContent();
    // The refresh button: re-reads the inventory from the server once the
    // cooldown since the last refresh has passed.
    void RefreshInventory();
    // Shown exactly when the cooldown has passed and an external account is
    // linked.
    void RefreshRefreshButton();

protected:
    void OnWake() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    using CardPackDataContainer = client_data::inventory::CardPackDataContainer;
    using Card = views::cards::Card;

    // The counts of the refresh that built a pack's open button.
    struct Room {
        bool inventoryOverflow = false;
        std::int32_t limit = 0;
        std::int32_t cardAmount = 0;
    };

    void ShowPacks(const std::vector<CardPackDataContainer>& packs, Room room);
    void OpenPack(const CardPackDataContainer& pack, Room room);
    template <class T>
    void SetupAndCheckItemMatch(const std::vector<T>& cards, int tab);
    void OpenItemViewer(const views::cards::InventoryCardBase& view, const Card& card);
    void GoToTab(int tab);

    toolkit::pools::ObjectPool packObjectPool_;
    views::cards::InventoryCardObjectPools::Settings cardSettings_;
    platform::time::DateTime lastInventoryRefresh_ = platform::time::DateTime::MinValue();
    bool hasConnectedExternal_ = false;
};

}  // namespace game::screens::rewards

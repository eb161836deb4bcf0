#pragma once
// TopBarDataController: the top bar on the root of the TOP_BAR scene, with
// the player's cash, coins, item count ("count/limit") and unread inbox
// messages as remembered-value counters, the inventory button (it opens
// INVENTORY) and the counters' animators, whose "Add" trigger plays a short
// pulse as a reward flies in.
//
// It reads the values after sign-in and loading (and then shows its scene
// until the logout), cash and coins again whenever the data layer reports a
// currency change, and the items on RefreshInventoryLimit. A failed read
// keeps the value shown (the central status policy handles it). Unread
// messages are those whose id is not in the "seen_inbox_messages" set.
//
// A counter can be locked: its new values are stored and not shown until it
// is unlocked, which shows the stored value counting from the one shown. The
// status policy unlocks them all, so a refused purchase never leaves frozen
// numbers; when the triggered-content check ends the unlocked counters run
// again (from the value the player saw last to the stored one). A logout
// empties and unlocks them.
//
// Instance is the first one awake, while it lives; only it listens and binds
// the status policy's top-bar unlock.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "client_data/events/subscribable_event_manager.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"

namespace game::shell::top_bar {

using liminal::LiminalText;

class TopBarDataController final : public framework::core::controllers::DataController {
public:
    // The animators' trigger of the pulse.
    static constexpr const char* ADD_TRIGGER = "Add";
    // New values start counting this long after they are shown.
    static constexpr double COUNTER_DELAY_SECONDS = 0.3;
    // The bar's canvas draws over the screens, under the tutorial's overlay.
    static constexpr int SORT_ORDER = 100;

    // Scene fields, set by the builder before the controller wakes.
    engine::Handle<LiminalText> cashDisplay;
    engine::Handle<LiminalText> coinDisplay;
    engine::Handle<LiminalText> itemDisplay;
    engine::Handle<LiminalText> inboxDisplay;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> inventoryButton;
    engine::Handle<engine::Animator> itemDisplayAnimator;
    engine::Handle<engine::Animator> cashDisplayAnimator;
    engine::Handle<engine::Animator> coinDisplayAnimator;

    static engine::Handle<TopBarDataController> Instance();

    void LockAll();
    void UnlockAll();
    // Whether any counter is locked.
    bool AnyLocked() const noexcept;
    void UnlockCash();
    void UnlockCoins();
    // Reads the card count and the inventory limit again.
    void RefreshInventoryLimit();

protected:
    // The bar reads on its events, not in a screen's load.
    void LoadContent() override {}
    void OnWake() override;
    void OnDestroyed() override;

private:
    enum Counter : std::size_t { CASH, COINS, ITEMS, INBOX, COUNTERS };
    struct CounterState {
        bool locked = false;
        // The last value read; none before the first one.
        std::optional<float> value;
    };
    class Hooks;

    static engine::Handle<TopBarDataController>& Registered();
    static void OnDataLayerCurrencyChanged(client_data::events::GameCurrencyChange change);

    void OnLoginAndLoadingCompleted();
    void OnLogOut();
    void OnTriggeredContentCheckFinished(bool foundTriggeredContent);
    void ReadCurrencies();
    void ReadInbox();
    void OpenInventory();

    LiminalText* Display(Counter counter) const;
    void Store(Counter counter, float value);
    void StoreItems();
    void Unlock(Counter counter);
    // The stored value, counting from the one shown.
    void Show(Counter counter);

    CounterState counters_[COUNTERS];
    std::optional<std::int32_t> itemCount_;
    std::optional<std::int32_t> itemLimit_;
    services::network::StatusPolicyHooksScope hooks_;
};

// Builds the TOP_BAR scene: a "Root" with the scene root, the controller and
// a canvas, and under its "Bar" the counters "Cash", "Coins", "Inbox" and
// the "InventoryButton" holding "Items"; each of cash, coins and items has
// its animator.
void BuildTopBarScene(engine::Scene& scene);

}  // namespace game::shell::top_bar

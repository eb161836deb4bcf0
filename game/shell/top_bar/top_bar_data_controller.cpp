/*
 * Runs the top bar's four counters: cash, coins, inventory items and unread inbox messages. Values
 * arrive through data requests after login, and the currencies are read again on each currency
 * change; Store keeps every value, but Show puts it on the display only while the counter is
 * unlocked. Locks come from the network status policy through Hooks, and unlocking shows whatever
 * was stored meanwhile. One controller at a time is registered, and only that one subscribes to
 * events. BuildTopBarScene assembles the objects while the root is inactive, so the controller
 * wakes with its fields filled.
 */
#include "game/shell/top_bar/top_bar_data_controller.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inbox/inbox_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/framework/utilities/animation/number_text.h"
#include "game/services/preferences/preference_utilities.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::shell::top_bar {

using client_data::events::SubscribableEventManager;
using client_data::inbox::InboxMessageList;
using client_data::inbox::InboxRequests;
using client_data::inventory::InventoryRequests;
using client_data::user::UserRequests;
using framework::core::events::Handler;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::app_events::EventManager;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using services::preferences::PreferenceUtilities;

// The status policy's top-bar lock and unlock go to the bar; the rest stays with
// the hooks bound before.
class TopBarDataController::Hooks final : public services::network::ForwardingStatusPolicyHooks {
public:
    // Keeps a handle and not the reference, because the hooks are shared and each call has to find
    // out whether the bar is still there.
    explicit Hooks(TopBarDataController& bar) : bar_(bar) {}

    // While the bar exists the call ends here, and the hooks bound earlier do not hear of it. Once
    // the bar is gone the call passes on to them. LockTopBar follows the same rule.
    void UnlockTopBar() override {
        if (const auto bar = bar_) {
            bar->UnlockAll();
        } else {
            Next().UnlockTopBar();
        }
    }
    void LockTopBar() override {
        if (const auto bar = bar_) {
            bar->LockAll();
        } else {
            Next().LockTopBar();
        }
    }

private:
    Handle<TopBarDataController> bar_;
};

Handle<TopBarDataController>& TopBarDataController::Registered() {
    // A local static is created on first use, so the handle is ready however early another object
    // asks for the instance.
    static Handle<TopBarDataController> instance;
    return instance;
}

Handle<TopBarDataController> TopBarDataController::Instance() { return Registered(); }

void TopBarDataController::OnWake() {
    // A second controller stops here while the first is registered. It subscribes to nothing and
    // binds no hooks, which is why OnDestroyed has nothing to undo for it.
    if (!Registered().IsEmpty()) return;
    Registered() = Handle<TopBarDataController>(*this);
    if (const auto events = EventManager::Instance()) {
        events->OnLoginAndLoadingCompleted.Subscribe(
            Handler<>::Of(*this, &TopBarDataController::OnLoginAndLoadingCompleted));
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &TopBarDataController::OnLogOut));
        events->OnTriggeredContentCheckFinished.Subscribe(
            Handler<bool>::Of(*this, &TopBarDataController::OnTriggeredContentCheckFinished));
    }
    // A static function without a target, unlike the handlers above. It finds the bar through
    // Instance(), so the registration has to be in place first.
    SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&TopBarDataController::OnDataLayerCurrencyChanged);
    if (auto* button = inventoryButton.Get()) button->buttonCallback.Add(*this, [this] { OpenInventory(); });
    hooks_.Bind(std::make_shared<Hooks>(*this));
}

void TopBarDataController::OnDestroyed() {
    // The event manager's handlers of a destroyed target are skipped.
    if (Registered() != Handle<TopBarDataController>(*this)) return;
    Registered().Reset();
    hooks_.Unbind();
    // This subscription has no target whose destruction could end it, so it has to be removed by
    // hand, with the same function pointer that OnWake passed.
    SubscribableEventManager::OnGameCurrencyChanged().Desubscribe(&TopBarDataController::OnDataLayerCurrencyChanged);
}

// The change itself is not used: both currencies are requested again, so the counters show the
// data layer's totals and never a sum kept here.
void TopBarDataController::OnDataLayerCurrencyChanged(client_data::events::GameCurrencyChange /*change*/) {
    if (const auto bar = Instance()) bar->ReadCurrencies();
}

void TopBarDataController::OnLoginAndLoadingCompleted() {
    if (auto* root = SceneRoot()) root->SetActive(true);
    ReadCurrencies();
    RefreshInventoryLimit();
    ReadInbox();
}

// Drops values, locks and texts, so that nothing from the old account is left for the next login.
// The item count and limit are cleared too; otherwise the first new answer would be paired with an
// old number.
void TopBarDataController::OnLogOut() {
    for (std::size_t counter = 0; counter < COUNTERS; ++counter) {
        counters_[counter] = CounterState();
        if (LiminalText* display = Display(static_cast<Counter>(counter))) {
            display->ResetObjects();
            if (auto* label = display->Text()) label->SetText("");
        }
    }
    itemCount_.reset();
    itemLimit_.reset();
    if (auto* root = SceneRoot()) root->SetActive(false);
}

void TopBarDataController::OnTriggeredContentCheckFinished(bool /*foundTriggeredContent*/) {
    for (std::size_t counter = 0; counter < COUNTERS; ++counter) {
        // Locked counters are passed over; they are shown later, when Unlock is called for them.
        if (!counters_[counter].locked) Show(static_cast<Counter>(counter));
    }
}

void TopBarDataController::ReadCurrencies() {
    DataRequest(&UserRequests::RequestGetMyCash,
                [this](std::int64_t cash) { Store(CASH, static_cast<float>(cash)); }, {});
    DataRequest(&UserRequests::RequestGetMyCoins,
                [this](std::int64_t coins) { Store(COINS, static_cast<float>(coins)); }, {});
}

// Two independent requests whose answers may come in either order. Both end in StoreItems, so the
// second one to arrive completes the pair.
void TopBarDataController::RefreshInventoryLimit() {
    DataRequest(&InventoryRequests::RequestGetCardAmount,
                [this](std::int32_t amount) {
                    itemCount_ = amount;
                    StoreItems();
                },
                {});
    DataRequest(&InventoryRequests::RequestGetInventoryLimit,
                [this](std::int32_t limit) {
                    itemLimit_ = limit;
                    StoreItems();
                },
                {});
}

void TopBarDataController::ReadInbox() {
    DataRequest(&InboxRequests::RequestGetInboxMessages,
                [this](const InboxMessageList& messages) {
                    const PreferenceIdentifiers::TextSet seen =
                        PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_INBOX_MESSAGES());
                    // A null list counts as no messages, and the resulting 0 is still stored,
                    // which replaces an older count. With five messages of which three are in the
                    // seen set, the counter gets 2.
                    int unread = 0;
                    if (messages) {
                        for (const auto& message : *messages) {
                            if (!seen.contains(message.GUID().value_or(std::string()))) ++unread;
                        }
                    }
                    Store(INBOX, static_cast<float>(unread));
                },
                {});
}

void TopBarDataController::OpenInventory() {
    if (const auto transitions = scenes::TransitionManager::Instance()) {
        transitions->TransitionToScene(framework::core::scene_type::SceneType::INVENTORY);
    }
}

// May return null, for a display that is not set as well as for COUNTERS, which is the number of
// counters and not one of them. Callers must check the result.
LiminalText* TopBarDataController::Display(Counter counter) const {
    switch (counter) {
        case CASH: return cashDisplay.Get();
        case COINS: return coinDisplay.Get();
        case ITEMS: return itemDisplay.Get();
        case INBOX: return inboxDisplay.Get();
        case COUNTERS: break;
    }
    return nullptr;
}

// Only the count is stored as the value; the limit reaches the text through the format function in
// Show. A new limit therefore stores the same count again, so that Show runs and picks it up.
void TopBarDataController::StoreItems() {
    // "count/limit" once both are known.
    if (itemCount_ && itemLimit_) Store(ITEMS, static_cast<float>(*itemCount_));
}

// The value is kept even under a lock. If cash goes from 500 to 700 while locked, the display is
// left alone and Unlock later shows 700.
void TopBarDataController::Store(Counter counter, float value) {
    counters_[counter].value = value;
    if (!counters_[counter].locked) Show(counter);
}

void TopBarDataController::Show(Counter counter) {
    LiminalText* display = Display(counter);
    const std::optional<float>& value = counters_[counter].value;
    if (display == nullptr || !value) return;
    if (counter == ITEMS) {
        // Set on each call, since the function holds a copy of the limit and would go on showing
        // an old one. It has to be in place before the run below starts: a count of 12 with a
        // limit of 50 reads "12/50".
        display->TextFormatFunc = [limit = itemLimit_.value_or(0)](float count) {
            return framework::utilities::animation::TruncatedNumberText(count) + "/" + std::to_string(limit);
        };
    }
    display->SetUpcomingValue(*value);
    display->Run(true, COUNTER_DELAY_SECONDS);
}

void TopBarDataController::Unlock(Counter counter) {
    // Leaves counters that were not locked alone, so UnlockAll does not start their run again.
    if (!counters_[counter].locked) return;
    counters_[counter].locked = false;
    Show(counter);
}

void TopBarDataController::LockAll() {
    // Sets only the flags. A run that has already started is not stopped here, and Store goes on
    // recording new values.
    for (CounterState& state : counters_) state.locked = true;
}

void TopBarDataController::UnlockAll() {
    for (std::size_t counter = 0; counter < COUNTERS; ++counter) Unlock(static_cast<Counter>(counter));
}

bool TopBarDataController::AnyLocked() const noexcept {
    for (const CounterState& state : counters_) {
        if (state.locked) return true;
    }
    return false;
}

void TopBarDataController::UnlockCash() { Unlock(CASH); }

void TopBarDataController::UnlockCoins() { Unlock(COINS); }

// ---- the scene ----

namespace {

constexpr float kBarHeight = 80.0F;
constexpr float kFontSize = 24.0F;
constexpr float kPulseSeconds = 0.25F;
constexpr float kPulseScale = 0.2F;

// The counter's label filling `object`.
LiminalText& AddCounter(SceneObject& object) {
    auto* label = object.AddComponent<engine::TextLabel>();
    label->SetFontSize(kFontSize);
    label->SetRichText(false);
    return *object.AddComponent<LiminalText>();
}

// The "Add" pulse: the counter grows a little and back.
engine::Animator& AddPulse(SceneObject& counter) {
    auto& animator = *counter.AddComponent<engine::Animator>();
    const Handle<SceneObject> target(counter);
    // The clip and the trigger callback hold handles, not references, and check them on each call,
    // so one that runs after its object is gone does nothing.
    animator.AddClip({TopBarDataController::ADD_TRIGGER, kPulseSeconds, false, [target](float t) {
                          if (SceneObject* object = target.Get()) {
                              // Half a sine wave: the scale is 1.0 at t = 0, 1.2 at t = 0.5 and
                              // 1.0 again at t = 1, so the counter ends at the size it started
                              // with.
                              const float scale = 1.0F + kPulseScale * std::sin(std::numbers::pi_v<float> * t);
                              LayoutRect::On(*object).SetLocalScale({scale, scale});
                          }
                      }});
    animator.OnTrigger(TopBarDataController::ADD_TRIGGER, [self = Handle<engine::Animator>(animator)] {
        if (engine::Animator* live = self.Get()) {
            live->Play(TopBarDataController::ADD_TRIGGER, 0, 0.0F);
            // Taken by the pulse: the next reward sets it again.
            live->ResetTrigger(TopBarDataController::ADD_TRIGGER);
        }
    });
    return animator;
}

// A quarter of the bar's width, the `slot`th from the left.
SceneObject& Slot(SceneObject& bar, std::string name, int slot) {
    SceneObject& object = bar.CreateChild(std::move(name));
    LayoutRect& rect = LayoutRect::On(object);
    // Slot 2, for example, reaches from 0.5 to 0.75 of the width. With four quarters, `slot` must
    // lie between 0 and 3 to stay inside the bar.
    rect.SetAnchors({0.25F * static_cast<float>(slot), 0.0F}, {0.25F * static_cast<float>(slot + 1), 1.0F});
    // Exactly its quarter: with the default size added the slots overlap, and the
    // last drawn takes its neighbour's presses.
    rect.SetSizeDelta({0.0F, 0.0F});
    return object;
}

}  // namespace

void BuildTopBarScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(TopBarDataController::SORT_ORDER);
    LayoutRect::On(root).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(root).SetSizeDelta({0.0F, 0.0F});
    SceneObject& bar = root.CreateChild("Bar");
    LayoutRect& barRect = LayoutRect::On(bar);
    // Both anchors lie on the upper edge, so the height comes from the size delta alone. The pivot
    // at the top makes those 80 units hang down from the edge.
    barRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    barRect.SetPivot({0.5F, 1.0F});
    barRect.SetSizeDelta({0.0F, kBarHeight});

    SceneObject& cash = Slot(bar, "Cash", 0);
    SceneObject& coins = Slot(bar, "Coins", 1);
    SceneObject& inventory = Slot(bar, "InventoryButton", 2);
    // It takes the presses; clear until the bar has art, or it would hide its own count.
    inventory.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    auto* button = inventory.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    // The count sits on a child that fills the button, so its pulse scales the number and not the
    // area that takes the presses.
    SceneObject& items = inventory.CreateChild("Items");
    LayoutRect::On(items).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(items).SetSizeDelta({0.0F, 0.0F});
    SceneObject& inbox = Slot(bar, "Inbox", 3);

    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<TopBarDataController>();
    controller.cashDisplay = Handle<LiminalText>(AddCounter(cash));
    controller.coinDisplay = Handle<LiminalText>(AddCounter(coins));
    controller.itemDisplay = Handle<LiminalText>(AddCounter(items));
    controller.inboxDisplay = Handle<LiminalText>(AddCounter(inbox));
    controller.inventoryButton = Handle<toolkit::buttons::PressReleasableAnimatedButton>(*button);
    controller.cashDisplayAnimator = Handle<engine::Animator>(AddPulse(cash));
    controller.coinDisplayAnimator = Handle<engine::Animator>(AddPulse(coins));
    controller.itemDisplayAnimator = Handle<engine::Animator>(AddPulse(items));
    // Activating the root wakes the controller. OnWake reads inventoryButton just once, so a
    // button assigned after this line would never get its callback.
    root.SetActive(true);
}

}  // namespace game::shell::top_bar

/*
 * Drives the inventory screen from request answers that arrive on their own schedule. A reload
 * sends one group for counts, packs and account, plus one request per card kind, and each answer
 * fills its own part of the screen through pooled views. Callbacks hold a handle to the controller
 * and look it up again when they run, because an answer, tap or timer may come after the screen is
 * gone. The pack buttons built by a reload keep that reload's counts, and the room check uses them
 * when a pack is opened. The refresh button hangs on two shared fields, the time of the last
 * refresh and the account flag, so its state is recomputed whenever either may have changed.
 */
#include "game/screens/rewards_shop_inventory/inventory_data_controller.h"

#include <memory>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/inventory_screen_requests.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/views/packs/card_pack_front.h"
#include "platform/time/time_span.h"

namespace game::screens::rewards {
namespace {

using framework::core::events::Handler;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using Me = engine::Handle<InventoryDataController>;

// These are localization keys, not texts. They are looked up at the moment a popup or highlight is
// shown.
constexpr const char* NOT_ENOUGH_SPACE_TERM = "error/header/not_enough_space";
constexpr const char* SELL_CARDS_TERM = "error/content/sell_cards";
constexpr const char* TUTORIAL_HEADER_TERM = "inventory/inventory";
constexpr const char* OPEN_PACK_TERM = "tutorial/new/starter_pack/open_pack";
constexpr const char* INVENTORY_GENERIC_TERM = "tutorial/new/starter_pack/inventory_generic";

std::shared_ptr<const InventoryScreenRequests> CurrentInventoryRequests() { return InventoryScreenRequests::Current(); }

// Both the refresh itself and the button's visibility measure the cooldown through this sum, so
// the two cannot drift apart. With DateTime::MinValue as the last refresh the end lies far in the
// past, which means no cooldown is running.
platform::time::DateTime CooldownEnd(platform::time::DateTime last, float seconds) {
    return last + platform::time::TimeSpan::FromSeconds(seconds);
}

Highlighter::TutorialSettings InventoryTutorialSettings() {
    Highlighter::TutorialSettings settings;
    settings.Header = LocalizationManager::Term(TUTORIAL_HEADER_TERM);
    // The header image is optional: without an image manager the settings still carry the header
    // text.
    if (const auto images = shell::references::ImageReferenceManager::Instance()) {
        settings.HeaderSuffixImage = images->GetImage(shell::references::TutorialHeaderImageType::INVENTORY);
    }
    return settings;
}

}  // namespace

void InventoryDataController::OnWake() {
    // The pool needs both the template and the parent, so the scene must have set them before the
    // controller wakes. If either is absent, the member keeps its default-constructed pool.
    if (PackTemplate && Packroot) {
        packObjectPool_ = toolkit::pools::ObjectPool(PackTemplate.Get(), Packroot.Get(), 0,
                                                     toolkit::pools::ChildHierarchyModifier::DEFAULT);
    }
    // One click callback for every kind, made once.
    cardSettings_.OnClickedCallback = [self = Me(*this)](views::cards::InventoryCardBase& view, const Card& card) {
        // The settings outlive this call and are handed to the card pools on every reload, so the
        // callback goes through the handle instead of a raw pointer.
        if (InventoryDataController* live = self.Get()) live->OpenItemViewer(view, card);
    };
}

void InventoryDataController::LoadContent() {
    hasConnectedExternal_ = false;
    // Resetting to the minimum lets the first refresh after a load run at once. The account flag
    // starts as false and turns true only when an answer brings an identifier.
    lastInventoryRefresh_ = platform::time::DateTime::MinValue();
    RefreshContent();
}

void InventoryDataController::SceneEnabled() {
    if (const auto badges = guided_content::badges::NotificationManager::Instance()) {
        // Entering the inventory counts as having seen its top bar badge, so the notification is
        // finished here.
        badges->FinishNotify(framework::core::identifiers::NotificationIdentifiers::TopBar::INVENTORY(), "");
    }
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        // Subscribed only while the scene is enabled, so a card sold elsewhere does not reload a
        // disabled screen. SceneDisabled undoes it with a handler built from the same object and
        // method; change both together.
        events->OnCardSold.Subscribe(Handler<>::Of(*this, &InventoryDataController::RefreshContent));
    }
}

void InventoryDataController::SceneDisabled() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnCardSold.Unsubscribe(Handler<>::Of(*this, &InventoryDataController::RefreshContent));
    }
}

void InventoryDataController::RefreshContent() {
    const auto requests = CurrentInventoryRequests();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetInventoryOverflowEnabled, {});
    group->AddRequest(requests->RequestGetInventoryLimit, {});
    group->AddRequest(requests->RequestGetCardAmount, {});
    group->AddRequest(requests->RequestGetCardPacks, {});
    // The account lookup is the only request here that lists a status code, NotFound, because a
    // user without a linked account is an ordinary case on this screen.
    group->AddRequest(requests->RequestOAuthIdentifier, {RequestStatusCode::NotFound});
    // The results arrive as parameters in the order the requests were added, after the status.
    // Reordering or inserting a request above means changing this list to match.
    group->StartRequests([self = Me(*this)](RequestStatus status, bool overflow, std::int32_t limit,
                                              std::int32_t cardAmount, std::vector<CardPackDataContainer> packs,
                                              std::string externalId) {
        InventoryDataController* live = self.Get();
        if (live == nullptr) return;
        // The account flag follows every answer, failed or not.
        live->hasConnectedExternal_ = !externalId.empty();
        live->RefreshRefreshButton();
        // Packs and counts are used together or not at all: the room check would be meaningless
        // with a limit from one reload and a card amount from another.
        if (!status.IsSuccess()) return;
        live->ShowPacks(packs, Room{overflow, limit, cardAmount});
    });

    // Each kind answers on its own; a failed one keeps its views.
    const auto kind = [this](const auto& request, int tab) {
        // The outer lambda runs only inside RefreshContent, so capturing this is fine there. The
        // answer comes later and therefore captures the handle and a copy of the tab index.
        DataRequest(
            request,
            [self = Me(*this), tab](auto cards) {
                if (InventoryDataController* live = self.Get()) live->SetupAndCheckItemMatch(cards, tab);
            },
            {});
    };
    // Several kinds share a tab: three land on the boosters tab and two on special abilities. The
    // index only decides where a context match leads, while the card pools place the views by
    // kind.
    kind(requests->RequestGetEnergyBoosters, BOOSTER_TAB);
    kind(requests->RequestGetMoraleBoosters, BOOSTER_TAB);
    kind(requests->RequestGetHealingBoosters, BOOSTER_TAB);
    kind(requests->RequestGetTrainingCards, TRAINING_TAB);
    kind(requests->RequestGetMatchCards, MATCH_TAB);
    kind(requests->RequestGetAbilityUpgradeCards, SPECIAL_ABILITY_TAB);
    kind(requests->RequestGetAbilityAssignCards, SPECIAL_ABILITY_TAB);
}

void InventoryDataController::ShowPacks(const std::vector<CardPackDataContainer>& packs, Room room) {
    if (toolkit::tabs::TabBar* bar = tabBar.Get()) {
        // Leave the pack tab before it is disabled, or the user would stay on a tab that can no
        // longer be selected. Enabling comes before the loop, since a context match there may
        // switch to it.
        if (packs.empty() && bar->CurrentTab() == PACK_TAB) bar->GoToTab(BOOSTER_TAB, true);
        bar->EnableTab(PACK_TAB, !packs.empty());
    }
    const std::string& contextId = DataContext()->ID();
    // All views go back to the pool before any is taken, so a reload reuses them instead of adding
    // a second set.
    packObjectPool_.ResetPooledObjects();
    bool first = true;
    for (const CardPackDataContainer& pack : packs) {
        // Tested before a view is fetched, so the switch happens even if this pack ends up without
        // a usable view.
        if (!contextId.empty() && contextId == pack.GUID()) GoToTab(PACK_TAB);
        engine::SceneObject* view = packObjectPool_.GetPooledObject();
        if (view == nullptr) continue;
        auto* front = view->GetComponent<views::packs::CardPackFront>();
        if (front == nullptr) {
            // The component may sit on the pooled object itself or on a child of this name, which
            // is how the scene builder names it.
            if (engine::SceneObject* child = view->FindChild("CardPackFront")) {
                front = child->GetComponent<views::packs::CardPackFront>();
            }
        }
        if (front == nullptr) continue;
        front->SetupDesign(pack);
        engine::Button* open = front->OpenButton();
        if (open == nullptr) continue;
        open->Object().SetActive(true);
        // The pack and the counts are copied into the click handler, because the vector belongs to
        // the group's callback and is gone by the time of a tap. The handler is set anew on each
        // reload, as a pooled button may have served another pack before.
        toolkit::basics::UiEventExtensions::RefreshListener(open->OnClick(), [self = Me(*this), pack, room] {
            if (InventoryDataController* live = self.Get()) live->OpenPack(pack, room);
        });
        // Only a pack that got past the checks above clears the flag, so the tutorial target is
        // the first pack with a working button, not necessarily the first in the list.
        if (first) TutorialObjectLoaded(TutorialStateIdentifiers::OpenStartPack::OPEN_PACK(), open->Object());
        first = false;
    }
    if (toolkit::scroll::ScrollSnap* snap = packHorizontalScrollSnap.Get()) {
        // Go back to the first pack, then rebuild the page markers, as the number of packs may
        // have changed.
        snap->SetTarget(0, true);
        snap->RefreshPaginator();
    }
}

void InventoryDataController::OpenPack(const CardPackDataContainer& pack, Room room) {
    // With overflow enabled, one free place is enough; otherwise the whole pack must fit. For a
    // limit of 100, 98 cards and a pack of 5, overflow allows it (98 < 100), while the strict rule
    // refuses it (103 > 100). The sum is made in 64 bits so that large counts cannot overflow.
    const bool allowed = room.inventoryOverflow
                             ? room.cardAmount < room.limit
                             : std::int64_t{room.cardAmount} + pack.CardAmount() <= std::int64_t{room.limit};
    if (!allowed) {
        if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
            popups->OpenErrorPopup(LocalizationManager::Term(NOT_ENOUGH_SPACE_TERM),
                                   LocalizationManager::Term(SELL_CARDS_TERM),
                                   shell::popups::GenericTransitionOption::DEFAULT);
        }
        return;
    }
    // Locked only after the room check, so a refused pack leaves the top bar usable.
    if (const auto bar = shell::top_bar::TopBarDataController::Instance()) bar->LockAll();
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::PACK_OPENING, std::make_shared<Context>(pack.GUID()));
    }
}

template <class T>
void InventoryDataController::SetupAndCheckItemMatch(const std::vector<T>& cards, int tab) {
    // The pools take shared pointers, so each card is copied out of the answer, whose vector does
    // not outlast the callback.
    std::vector<std::shared_ptr<const T>> shown;
    shown.reserve(cards.size());
    for (const T& card : cards) shown.push_back(std::make_shared<const T>(card));
    if (views::cards::InventoryCardObjectPools* pools = inventoryCardObjectPools.Get()) {
        // Runs before the context check, so the views are filled whether or not a card is being
        // looked for. An empty list is passed on too.
        pools->Setup(shown, cardSettings_);
    }
    const std::string& contextId = DataContext()->ID();
    if (contextId.empty()) return;
    for (const T& card : cards) {
        if (card.GUID() == contextId) {
            GoToTab(tab);
            return;
        }
    }
}

void InventoryDataController::OpenItemViewer(const views::cards::InventoryCardBase& view, const Card& card) {
    if (card == nullptr) return;
    auto context = std::make_shared<Context>(card->GUID());
    views::cards::InventoryCardType type = views::cards::InventoryCardType::ENERGY;
    // A card whose type is not recognised is shown as ENERGY. The value is set again on failure,
    // so the fallback does not depend on what the call left in it.
    if (!shell::game_utilities::VKDUtilities::TryGetInventoryType(*card, type)) {
        type = views::cards::InventoryCardType::ENERGY;
    }
    context->Add(DataContextIdentifiers::ItemViewer::USE_SINGLE_CARD(), true);
    context->Add(DataContextIdentifiers::ItemViewer::SINGLE_CARD_TYPE(), type);
    // The amount comes from the tapped view, not the card, because one view can stand for a stack.
    context->Add(DataContextIdentifiers::ItemViewer::SINGLE_CARD_AMOUNT(), view.Amount);
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::ITEM_VIEWER, std::move(context));
    }
}

void InventoryDataController::GoToTab(int tab) {
    if (toolkit::tabs::TabBar* bar = tabBar.Get()) bar->GoToTab(tab, true);
}

void InventoryDataController::RefreshInventory() {
    const platform::time::DateTime now = engine::FrameLoop::UtcNow();
    if (CooldownEnd(lastInventoryRefresh_, refreshCooldownInSeconds) > now) return;
    // Stamped before the request goes out, so a second tap during the wait is refused and the
    // button hides at once.
    lastInventoryRefresh_ = now;
    RefreshRefreshButton();
    UnhandledDataRequest(CurrentInventoryRequests()->RequestInvalidateMyInventoryCashe, [self = Me(*this)](RequestStatus) {
        InventoryDataController* live = self.Get();
        if (live == nullptr) return;
        // The content is read again whatever the status of the invalidation.
        live->RefreshContent();
        if (const auto events = framework::core::app_events::EventManager::Instance()) {
            // Nothing else would bring the button back when time runs out. The delay starts at the
            // answer, later than the stamp: with 5 seconds and an answer after 1, the check runs
            // about 6 seconds after the tap, when the cooldown is over.
            events->InvokeLocalAction(
                [self] {
                    if (InventoryDataController* shown = self.Get()) shown->RefreshRefreshButton();
                },
                static_cast<double>(live->refreshCooldownInSeconds));
        }
    });
}

void InventoryDataController::RefreshRefreshButton() {
    engine::SceneObject* button = refreshButton.Get();
    if (button == nullptr) return;
    // The exact opposite of the test in RefreshInventory: at the very moment the cooldown ends,
    // the button shows and a tap is accepted.
    const bool cooledDown = CooldownEnd(lastInventoryRefresh_, refreshCooldownInSeconds) <= engine::FrameLoop::UtcNow();
    button->SetActive(cooledDown && hasConnectedExternal_);
}

void InventoryDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto& openPack = TutorialStateIdentifiers::OpenStartPack::OPEN_PACK();
    tutorials->TryTriggerTutorialState(openPack, [self = Me(*this), &openPack] {
        InventoryDataController* live = self.Get();
        if (live == nullptr) return;
        // The pack button exists only after the packs have arrived, so the highlight goes through
        // the object that ShowPacks reports under the same identifier.
        live->CheckTutorialObjectLoaded(openPack, [&openPack](TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(OPEN_PACK_TERM), openPack,
                                           InventoryTutorialSettings());
        });
    });
    const auto& generic = TutorialStateIdentifiers::ExplainInventory::INVENTORY_GENERIC();
    // This step explains the screen as a whole, so it waits for no object and highlights none. It
    // is also the one that offers a skip button.
    tutorials->TryTriggerTutorialState(generic, [&generic] {
        const auto highlighter = Highlighter::Instance();
        if (!highlighter) return;
        Highlighter::TutorialSettings settings = InventoryTutorialSettings();
        settings.ShowSkipButton = true;
        highlighter->HighlightTutorial(LocalizationManager::Term(INVENTORY_GENERIC_TERM), generic, settings);
    });
}

}  // namespace game::screens::rewards

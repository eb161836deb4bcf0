/*
 * Fills the shop screen from asynchronous requests and keeps late answers from touching the wrong
 * rows. A refresh asks for group states, the countdown and platform products, then for the item
 * lists, without waiting between them. A list goes through StartFill, which fills rows over frames
 * while the screen is active and at once while it is hidden; FillRow then binds a row and may ask
 * for its pack. The counters in fillGenerations_ tie pack answers to the fill that asked, and
 * offerGradients_ carries their colours to the carousel's background.
 */
#include "game/screens/rewards_shop_inventory/shop_data_controller.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/json_tokenizer.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/shop_offer_data_controller.h"
#include "game/screens/rewards_shop_inventory/shop_screen_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/styling/color_extensions.h"
#include "game/views/shop/shop_list_items.h"
#include "game/views/shop/shop_list_offer.h"
#include "network/messages/vkd_account/account.h"

namespace game::screens::rewards {
namespace {

using engine::Handle;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatusCode;
using toolkit::basics::UiEventExtensions;
using toolkit::color::VKDGradient;
using views::shop::IShopListItem;
using views::shop::ShopListCardBox;
using views::shop::ShopListDaily;
using views::shop::ShopListOffer;
using ExternalItem = ::Message::Services::VKDAccount::ExternalItemResponse;

std::shared_ptr<const ShopScreenRequests> CurrentShopRequests() { return ShopScreenRequests::Current(); }

// The enumerator's value is the slot in fills_ and fillGenerations_, so values must stay unique
// and below GROUP_COUNT. DAILY is 1 and uses the second slot of both arrays.
std::size_t IndexOf(ShopDataController::Group group) { return static_cast<std::size_t>(group); }

// The whole number a member holds; none when it holds anything else.
std::optional<long long> WholeNumber(const common::json::NodeValue& value) {
    if (value.kind != common::json::NodeValue::Kind::Text) return std::nullopt;
    long long number = 0;
    const char* end = value.text.data() + value.text.size();
    const auto [last, error] = std::from_chars(value.text.data(), end, number);
    // The number must take up the whole text: "12" gives 12, while "12.5" stops at the point and
    // gives none. Empty text and values too large for long long come back as an error and give
    // none as well.
    if (error != std::errc() || last != end) return std::nullopt;
    return number;
}

// Whether the product is sold out: its data reads as an object whose whole
// "countSold" is not below its whole "countTotal". Data that does not read
// so leaves the product on sale.
bool SoldOut(const std::optional<std::string>& data) {
    if (!data) return false;
    try {
        const auto tree = common::json::DeserializationObject::Create(*data);
        if (tree.Objects().empty() || tree.Objects().front().object == nullptr) return false;
        std::optional<long long> sold;
        std::optional<long long> total;
        // When a name appears twice the later member wins, and a later one that is not a whole
        // number clears the earlier value.
        for (const auto& member : tree.Objects().front().object->Members) {
            if (member.Name == "countSold") sold = WholeNumber(member.Value);
            if (member.Name == "countTotal") total = WholeNumber(member.Value);
        }
        // Both counts are needed. With countTotal 5, a countSold of 5 or 6 is sold out and 4 is
        // still on sale.
        return sold && total && *sold >= *total;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The result can be null for a listed group too, when its scene handle is empty or its object is
// gone, so callers check before use. With no default case, a compiler can warn when a new
// enumerator is not handled here.
ShopDataController::ShopGroup* ShopDataController::GroupOf(Group group) const {
    switch (group) {
        case Group::OFFERS: return offerGroup.Get();
        case Group::DAILY: return dailyGroup.Get();
        case Group::PACKS: return packGroup.Get();
        case Group::COINS: return coinGroup.Get();
        case Group::CASH: return cashGroup.Get();
    }
    return nullptr;
}

// A fill of a hidden screen does not show up here, because it ends inside StartFill without a
// routine.
bool ShopDataController::IsFilling(Group group) const { return fills_[IndexOf(group)].IsRunning(); }

void ShopDataController::OnWake() {
    // Without a template the pool stays default-constructed.
    if (talvikProductTemplate.Get() != nullptr) {
        talvikProducts_ = toolkit::pools::ObjectPool(talvikProductTemplate.Get(), talvikProductRoot.Get());
    }
}

void ShopDataController::TransitionedTo() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        using Handler = framework::core::events::Handler<>;
        // Removing the handler first leaves one subscription if this runs twice without
        // TransitionedFrom in between. Two subscriptions would run the whole refresh twice for one
        // event.
        events->OnShopRefreshFinished.Unsubscribe(Handler::Of(*this, &ShopDataController::RefreshShop));
        events->OnShopRefreshFinished.Subscribe(Handler::Of(*this, &ShopDataController::RefreshShop));
    }
}

void ShopDataController::TransitionedFrom() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnShopRefreshFinished.Unsubscribe(
            framework::core::events::Handler<>::Of(*this, &ShopDataController::RefreshShop));
    }
    // All slots are passed, including those whose fill has ended or never started. Rows already
    // made stay as they are.
    for (const engine::RoutineHandle& fill : fills_) StopRoutine(fill);
}

void ShopDataController::RefreshShop() {
    RefreshShopStates();
    SetupShopGroups();
}

// ---- states, countdown and the account platform's products ----

void ShopDataController::RefreshShopStates() {
    // The answers arrive independently and in no fixed order. The controller may be gone by then,
    // so the callbacks hold a Handle and look it up when they run instead of capturing this.
    const auto requests = CurrentShopRequests();
    DataRequest(
        requests->RequestOAuthIdentifier,
        [self = Handle<ShopDataController>(*this)](std::string identifier) {
            ShopDataController* live = self.Get();
            if (live == nullptr) return;
            if (identifier.empty()) {
                if (auto* container = live->talvikContainer.Get()) container->SetActive(false);
                return;
            }
            // The products are asked for after a non-empty identifier has arrived, so an account
            // that is not linked costs no second request.
            live->SetupTalvikProducts();
        },
        {RequestStatusCode::NotFound});

    // Pairing a request with its group lets one callback serve all five. The group is captured by
    // value, so it outlives this table, which is gone when the function returns.
    const std::pair<std::function<void(ShopScreenRequests::Shop::StateCallback)>, Group> states[] = {
        {requests->RequestGetOfferState, Group::OFFERS}, {requests->RequestGetDailyState, Group::DAILY},
        {requests->RequestGetPackState, Group::PACKS},   {requests->RequestGetCoinState, Group::COINS},
        {requests->RequestGetCashState, Group::CASH}};
    for (const auto& [request, group] : states) {
        DataRequest(
            request,
            [self = Handle<ShopDataController>(*this), group](client_data::shop::ShopState state) {
                ShopDataController* live = self.Get();
                ShopGroup* shown = live != nullptr ? live->GroupOf(group) : nullptr;
                // The cast goes by number between two separate enums, so the client data's
                // ShopState and the view's ShopState must keep matching values. Reordering one of
                // them alone would show groups in the wrong state.
                if (shown != nullptr) shown->SetState(static_cast<views::shop::ShopState>(state));
            },
            {});
    }

    DataRequest(
        requests->RequestGetNextDealsChange,
        [self = Handle<ShopDataController>(*this)](platform::time::DateTime nextChange) {
            ShopDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* timer = live->dailyDealsTimer.Get()) timer->StartTimer(nextChange);
        },
        {});
}

// Reached from RefreshShopStates once an identifier is known. A null or empty list hides the
// container; otherwise the rows are rebuilt inside AnimationWrapper.
void ShopDataController::SetupTalvikProducts() {
    DataRequest(
        CurrentShopRequests()->RequestGetStoreProducts,
        [self = Handle<ShopDataController>(*this)](ShopScreenRequests::Accounts::Items items) {
            ShopDataController* live = self.Get();
            if (live == nullptr) return;
            if (!items || items->empty()) {
                if (auto* container = live->talvikContainer.Get()) container->SetActive(false);
                return;
            }
            live->AnimationWrapper([self, items] {
                // The handle is looked up again here, so the closure stays correct whether the
                // wrapper runs it at once or later, when the controller may be gone.
                ShopDataController* shown = self.Get();
                if (shown == nullptr) return;
                // Earlier rows go back to the pool before new ones are taken; otherwise a refresh
                // would add the products a second time.
                shown->talvikProducts_.ResetPooledObjects();
                if (auto* container = shown->talvikContainer.Get()) container->SetActive(true);
                for (const std::shared_ptr<ExternalItem>& item : *items) {
                    // Null entries and sold-out products take no row, so the visible rows can be
                    // fewer than the items.
                    if (!item || SoldOut(item->JsonData)) continue;
                    if (auto* row = shown->talvikProducts_.GetPooledObject<views::shop::TalvikProduct>()) row->Setup(item);
                }
            });
        },
        {RequestStatusCode::NotFound});
}

// ---- the groups ----

void ShopDataController::SetupShopGroups() {
    const auto requests = CurrentShopRequests();
    // Offers take their own path because SetupOffers also switches the group off when there are
    // none and connects the carousel. The other lists go straight to StartFill, where an empty
    // list just resets the group.
    DataRequest(
        requests->RequestGetOffers,
        [self = Handle<ShopDataController>(*this)](std::vector<ShopItem> offers) {
            if (ShopDataController* live = self.Get()) live->SetupOffers(std::move(offers));
        },
        {});
    const std::pair<std::function<void(ShopScreenRequests::Shop::ItemsCallback)>, Group> lists[] = {
        {requests->RequestGetDeals, Group::DAILY},
        {requests->RequestGetPacks, Group::PACKS},
        {requests->RequestGetCoinExchanges, Group::COINS},
        {requests->RequestGetCashExchanges, Group::CASH}};
    for (const auto& [request, group] : lists) {
        DataRequest(
            request,
            [self = Handle<ShopDataController>(*this), group](std::vector<ShopItem> items) {
                if (ShopDataController* live = self.Get()) live->StartFill(group, std::move(items));
            },
            {});
    }
}

void ShopDataController::SetupOffers(std::vector<ShopItem> offers) {
    ShopGroup* group = offerGroup.Get();
    if (group == nullptr) return;
    if (offers.empty()) {
        group->ForceDisabled(true);
        return;
    }
    group->ForceDisabled(false);
    // Cleared before StartFill, since a hidden screen fills its rows and sends their pack requests
    // before that call returns. Clearing it afterwards could let a second offer paint the
    // background.
    firstOfferGradientApplied_ = false;
    StartFill(Group::OFFERS, std::move(offers));

    toolkit::scroll::ScrollSnap* snap = offerScrollSnap.Get();
    if (snap == nullptr) return;
    const Handle<ShopDataController> self(*this);
    // Dragging and page changes reveal the neighbouring offers so that they are visible while
    // sliding in; OnOfferSnapped hides them again when the carousel rests.
    UiEventExtensions::RefreshListener(snap->OnDragStart, [self] {
        if (ShopDataController* live = self.Get()) live->UpdateOfferListVisibilty(true);
    });
    UiEventExtensions::RefreshListener(snap->OnActivePageChange, [self](int) {
        if (ShopDataController* live = self.Get()) live->UpdateOfferListVisibilty(true);
    });
    UiEventExtensions::RefreshListener(snap->OnSnappedToIndex, [self](int index) {
        if (ShopDataController* live = self.Get()) live->OnOfferSnapped(index);
    });
    UiEventExtensions::RefreshListener(snap->OnPositionUpdated, [self](int first, int second, float t) {
        if (ShopDataController* live = self.Get()) live->BlendOfferBackground(first, second, t);
    });
}

void ShopDataController::StartFill(Group group, std::vector<ShopItem> items) {
    const std::size_t index = IndexOf(group);
    // A second fill on the same rows would double them.
    StopRoutine(fills_[index]);
    // Stopping the routine does not recall pack requests already sent, so the counter marks them
    // as outdated. If a refresh arrives during fill 4, the new fill gets 5, and answers that
    // captured 4 are dropped.
    const std::uint64_t generation = ++fillGenerations_[index];
    // Must come before any row is filled: answers write by item index, and the old gradients
    // belong to earlier offers. Three offers give three empty slots.
    if (group == Group::OFFERS) offerGradients_.assign(items.size(), std::nullopt);
    if (Object().IsActiveInHierarchy()) {
        fills_[index] = StartRoutine(SetupShopGroupAsync(this, group, std::move(items), generation));
        return;
    }
    // A hidden screen runs no routines: its rows are filled at once.
    ShopGroup* shown = GroupOf(group);
    if (shown == nullptr) return;
    shown->Reset();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The index counts items, not rows, so an item that gets no row still keeps its gradient
        // slot.
        if (IShopListItem* row = shown->GetShopListItem()) FillRow(group, *row, items[i], i, generation);
    }
    FinishFill(group);
}

// The items are taken by value so that they live in the coroutine's frame across the frame waits.
// A reference would dangle once StartFill returned.
engine::Routine ShopDataController::SetupShopGroupAsync(ShopDataController* self, Group group, std::vector<ShopItem> items,
                                                std::uint64_t generation) {
    ShopGroup* shown = self->GroupOf(group);
    if (shown == nullptr) co_return;
    // Read once before any row is made. The answer depends on how many children the list has, so
    // asking again inside the loop could flip it part way through a first fill.
    const bool initialized = shown->IsInitialized(INITIALIZED_THRESHOLD);
    shown->Reset();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IShopListItem* row = shown->GetShopListItem()) self->FillRow(group, *row, items[i], i, generation);
        // Rows made for the first time are spread over frames.
        if (!initialized) co_await engine::NextFrame{};
    }
    // A first fill also waits after its last row, so four items mean four waits and this runs in
    // the frame after the fourth row.
    self->FinishFill(group);
}

void ShopDataController::FillRow(Group group, IShopListItem& row, const ShopItem& item, std::size_t index,
                         std::uint64_t generation) {
    if (auto* button = row.BuyButton()) {
        // The item is copied into the listener because the reference points into the fill's list,
        // which is gone long before a player clicks. For offers, SetupOffer later puts the popup
        // in place of this direct purchase.
        UiEventExtensions::RefreshListener(button->buttonCallback, [item] { Buy(item); });
    }
    row.SetupShopItem(item);
    switch (group) {
        case Group::OFFERS: SetupOffer(row, item, index, generation); break;
        case Group::DAILY: SetupDaily(row, item, generation); break;
        case Group::PACKS: SetupPack(row, item, generation); break;
        // Exchanges need no pack request; the shared set-up above completes them.
        case Group::COINS:
        case Group::CASH: break;
    }
}

void ShopDataController::FinishFill(Group group) {
    // Runs after the rows exist, since the paginator and the visibility pass both work on the
    // finished list. The carousel goes back to the first offer, so a refresh does not keep the
    // player's page.
    if (group != Group::OFFERS) return;
    if (toolkit::scroll::ScrollSnap* snap = offerScrollSnap.Get()) {
        snap->SetTarget(0, false);
        snap->RefreshPaginator();
    }
    UpdateOfferListVisibilty(false);
}

// ---- the rows' own steps ----

void ShopDataController::SetupOffer(IShopListItem& row, const ShopItem& item, std::size_t index, std::uint64_t generation) {
    auto* offer = dynamic_cast<ShopListOffer*>(&row);
    if (offer == nullptr) return;
    if (item.IsFree()) {
        // Registers the free offer's button under the id that HighlightClaimPack asks for, which
        // gives the tutorial something to point at.
        if (auto* button = offer->BuyButton()) TutorialObjectLoaded(TutorialStateIdentifiers::ClaimStartPack::CLAIM_PACK(), button->Object());
    }
    DataRequest(
        CurrentShopRequests()->RequestGetCardPackInformation,
        [self = Handle<ShopDataController>(*this), row = Handle<ShopListOffer>(*offer), item, index, generation](Pack pack) {
            ShopDataController* live = self.Get();
            ShopListOffer* shown = row.Get();
            if (live == nullptr || shown == nullptr) return;
            // A live handle is not enough: rows are pooled, so the same row may already show
            // another item from a newer fill.
            if (live->fillGenerations_[IndexOf(Group::OFFERS)] != generation) return;
            // A pack with a player and no cards is shown as a player; one with a player and five
            // cards is shown as a pack.
            const auto mode = pack.ContainsPlayer() && pack.CardAmount() == 0 ? ShopListOffer::DisplayMode::PLAYER
                                                                             : ShopListOffer::DisplayMode::PACK;
            shown->FillInfo(mode, pack, OFFER_PACK_PRIORITY);
            const VKDGradient gradient(ShopOfferGradient(item, pack));
            shown->Gradient = gradient;
            shown->UpdateColors(item, toolkit::styling::ColorExtensions::IsDark(gradient));
            // The gradient is kept for snapping and blending, which look it up by page index.
            if (index < live->offerGradients_.size()) live->offerGradients_[index] = gradient;
            // The flag lets one answer per set-up paint the background. Later answers just store
            // their gradient, so they cannot change the colour behind the offer on screen.
            if (!live->firstOfferGradientApplied_) {
                if (ShopGroup* group = live->offerGroup.Get()) group->ApplyBackgroundGradient(gradient);
                live->firstOfferGradientApplied_ = true;
            }
            // Item and pack are copied because the closure stays on the buttons after this
            // callback has ended. The box, the wide button and the buy button share it, so none of
            // them buys directly any more.
            const auto open = [item, pack] { OpenPopup(item, pack); };
            if (auto* box = shown->CardBox()) box->onBoxClickedOverride = open;
            if (auto* anywhere = shown->AnywhereButton()) UiEventExtensions::RefreshListener(anywhere->buttonCallback, open);
            if (auto* buy = shown->BuyButton()) UiEventExtensions::RefreshListener(buy->buttonCallback, open);
        },
        {}, item.PackId().value_or(std::string()));
}

void ShopDataController::SetupDaily(IShopListItem& row, const ShopItem& item, std::uint64_t generation) {
    // A row of another type is left with its basic set-up. The pack adds just the design here, so
    // the buy button keeps the direct purchase from FillRow.
    auto* daily = dynamic_cast<ShopListDaily*>(&row);
    if (daily == nullptr) return;
    DataRequest(
        CurrentShopRequests()->RequestGetCardPackInformation,
        [self = Handle<ShopDataController>(*this), row = Handle<ShopListDaily>(*daily), generation](Pack pack) {
            ShopDataController* live = self.Get();
            ShopListDaily* shown = row.Get();
            if (live == nullptr || shown == nullptr) return;
            if (live->fillGenerations_[IndexOf(Group::DAILY)] != generation) return;
            shown->SetupDesign(pack, DAILY_PACK_PRIORITY);
        },
        {}, item.PackId().value_or(std::string()));
}

void ShopDataController::SetupPack(IShopListItem& row, const ShopItem& item, std::uint64_t generation) {
    auto* box = dynamic_cast<ShopListCardBox*>(&row);
    if (box == nullptr) return;
    DataRequest(
        CurrentShopRequests()->RequestGetCardPackInformation,
        [self = Handle<ShopDataController>(*this), row = Handle<ShopListCardBox>(*box), item, generation](Pack pack) {
            ShopDataController* live = self.Get();
            ShopListCardBox* shown = row.Get();
            if (live == nullptr || shown == nullptr) return;
            if (live->fillGenerations_[IndexOf(Group::PACKS)] != generation) return;
            views::packs::CardBoxVariant* cardBox = shown->CardBox();
            if (cardBox == nullptr) return;
            cardBox->SetupDesign(pack, CARD_BOX_PRIORITY);
            // Just the box opens the viewer; the row's own buy button still buys directly.
            cardBox->onBoxClickedOverride = [item, pack] { OpenItemViewer(item, pack); };
        },
        {}, item.PackId().value_or(std::string()));
}

// ---- offers carousel ----

void ShopDataController::UpdateOfferListVisibilty(bool showImmediateNeighbours) {
    ShopGroup* group = offerGroup.Get();
    const toolkit::scroll::ScrollSnap* snap = offerScrollSnap.Get();
    if (group == nullptr || snap == nullptr) return;
    const int active = snap->ActivePageIndex();
    for (int i = 0; i < group->Count(); ++i) {
        auto* offer = dynamic_cast<ShopListOffer*>(group->Item(i));
        // Skipping instead of stopping keeps i equal to the page index for the rows that follow.
        if (offer == nullptr) continue;
        // With page 2 active, rows 1 to 3 are shown when neighbours are asked for, otherwise row 2
        // alone. At page 0 the range is -1 to 1, which needs no clamping because i starts at 0.
        const bool shown = i == active || (showImmediateNeighbours && active - 1 <= i && i <= active + 1);
        offer->ShowOffer(shown);
    }
}

const std::optional<VKDGradient>& ShopDataController::OfferGradientAt(int index) const {
    static const std::optional<VKDGradient> none;
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // The static empty value lets callers hold a reference in either case, but a reference into
    // the list lasts only until the next offers fill reassigns it.
    if (index < 0 || static_cast<std::size_t>(index) >= offerGradients_.size()) return none;
    return offerGradients_[static_cast<std::size_t>(index)];
}

void ShopDataController::OnOfferSnapped(int index) {
    const std::optional<VKDGradient>& gradient = OfferGradientAt(index);
    // While the offer's pack has not arrived, the background keeps its current gradient.
    if (gradient) {
        if (ShopGroup* group = offerGroup.Get()) group->ApplyBackgroundGradient(*gradient);
    }
    UpdateOfferListVisibilty(false);
}

void ShopDataController::BlendOfferBackground(int first, int second, float t) {
    const std::optional<VKDGradient>& firstGradient = OfferGradientAt(first);
    const std::optional<VKDGradient>& secondGradient = OfferGradientAt(second);
    if (!firstGradient && !secondGradient) return;
    // When one side is missing, the other stands in for both ends, so the background holds still
    // instead of blending towards nothing. The return above guarantees that at least one exists,
    // which makes both dereferences valid.
    const VKDGradient& source = firstGradient ? *firstGradient : *secondGradient;
    const VKDGradient& target = secondGradient ? *secondGradient : *firstGradient;
    // The share is held within 0 and 1 so that colours stay between the two ends. A channel going
    // from 0.2 to 0.6 is 0.3 at t 0.25, and a t of 1.3 gives 0.6.
    const float share = std::clamp(t, 0.0F, 1.0F);
    const auto blend = [share](float from, float to) { return from + (to - from) * share; };
    const auto blendColor = [&blend](const engine::Color& from, const engine::Color& to) {
        return engine::Color{blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)};
    };
    const VKDGradient blended(blendColor(source.Color1, target.Color1), blendColor(source.Color2, target.Color2),
                              blend(source.Rotation, target.Rotation));
    if (ShopGroup* group = offerGroup.Get()) group->ApplyBackgroundGradient(blended);
}

// ---- opening the offer popup and the item viewer, buying ----

void ShopDataController::OpenPopup(const ShopItem& item, const Pack& pack) {
    if (pack.GUID().empty()) return;
    auto context = std::make_shared<Context>(pack.GUID());
    context->Add(DataContextIdentifiers::ShopOffer::ITEM_DATA(), item);
    context->Add(DataContextIdentifiers::ShopOffer::PACK_DATA(), pack);
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::SPECIAL_SHOP_OFFER, std::move(context));
    }
}

void ShopDataController::OpenItemViewer(const ShopItem& item, const Pack& pack) {
    if (pack.GUID().empty()) return;
    auto context = std::make_shared<Context>(pack.GUID());
    // Wrapped as std::function<void()> because the lambda's own type has no name that a reader of
    // the context could ask for. It holds its own copy of the item, so the popup can outlast the
    // shop row.
    context->Add(DataContextIdentifiers::ItemViewer::MULTICARD_BUTTON_PRESS_ACTION(),
                 std::function<void()>([item] { Buy(item); }));
    context->Add(DataContextIdentifiers::ItemViewer::MULTICARD_BUTTON_TEXT(),
                 shell::text::StringUtilities::GetCurrencyString(item));
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::ITEM_VIEWER, std::move(context));
    }
}

void ShopDataController::Buy(const ShopItem& item) {
    // The local pointer keeps the requests alive during the call, and an unset purchase callback
    // makes this do nothing.
    if (const auto requests = CurrentShopRequests(); requests->BuyShopItem) requests->BuyShopItem(item);
}

// ---- tutorial ----

void ShopDataController::TutorialStateRefreshed() {
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    const Handle<ShopDataController> self(*this);
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::ClaimStartPack::CLAIM_PACK(), [self] {
        ShopDataController* live = self.Get();
        if (live == nullptr) return;
        if (auto* scroll = live->shopScroll.Get()) {
            // The listener is set before the scroll starts, so the end of the first segment cannot
            // be missed. That end leads to HighlightClaimPack, which does the second, animated
            // scroll.
            UiEventExtensions::RefreshListener(scroll->OnSegmentAnimationFinished(), [self] {
                if (ShopDataController* shown = self.Get()) shown->HighlightClaimPack();
            });
        }
        live->ScrollToOffers(false);
    });
}

void ShopDataController::ScrollToOffers(bool animate) {
    auto* scroll = shopScroll.Get();
    auto* snap = offerScrollSnap.Get();
    // Without the scroll or the carousel nothing moves, so no segment end follows from this call.
    if (scroll == nullptr || snap == nullptr) return;
    const auto* target = snap->Object().GetComponent<engine::LayoutRect>();
    using TargetType = toolkit::scroll::VKDTargetScroll::TargetType;
    if (animate) {
        scroll->GoToTarget(target, TargetType::TOP, true);
    } else {
        scroll->GoToTargetEndOfFrame(target, TargetType::TOP, false);
    }
}

void ShopDataController::HighlightClaimPack() {
    const Handle<ShopDataController> self(*this);
    // The work waits for the button that SetupOffer registers, because the free offer's row may
    // not exist yet when the scroll ends.
    CheckTutorialObjectLoaded(TutorialStateIdentifiers::ClaimStartPack::CLAIM_PACK(), [self](TutorialObject object) {
        ShopDataController* live = self.Get();
        if (live == nullptr) return;
        // Only the first segment's end leads here; the animated scroll ends
        // with another one.
        if (auto* scroll = live->shopScroll.Get()) UiEventExtensions::RefreshListener(scroll->OnSegmentAnimationFinished(), {});
        live->ScrollToOffers(true);
        engine::SceneObject* target = object.Get();
        const auto highlighter = guided_content::tutorial::Highlighter::Instance();
        if (!highlighter) return;
        const std::string tooltip = shell::localization::LocalizationManager::Term(WELCOME_GIFT_TERM);
        // The button may be gone by now, as a refresh can rebuild the rows. The tutorial then
        // still shows its text, without a target.
        if (target != nullptr) {
            highlighter->HighlightTutorial(*target, tooltip, TutorialStateIdentifiers::ClaimStartPack::CLAIM_PACK());
        } else {
            highlighter->HighlightTutorial(tooltip, TutorialStateIdentifiers::ClaimStartPack::CLAIM_PACK());
        }
    });
}

}  // namespace game::screens::rewards

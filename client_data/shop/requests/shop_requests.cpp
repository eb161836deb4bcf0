/*
 * Answers the shop's requests by reading the signed-in user's ShopData or calling the shop
 * service, then queueing the result for the caller's callback. Each public method starts a tracked
 * task, or RunRequest when configs must be loaded first, and hands it a coroutine that does the
 * work. That coroutine gets the shop, awaits its read, checks the status and queues one answer
 * under the request's tag. A check that fails queues the answer itself, so the coroutine simply
 * returns. Purchases go further: they build entries from the answer and refresh the caches, unless
 * these were cleared meanwhile.
 */
#include "client_data/shop/requests/shop_requests.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/shop/cache/shop_routing.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/shop/purchases.h"

namespace client_data::shop {

namespace {

namespace Shop = ::Message::Services::Shop;
namespace Items = ::Message::Services::InventoryItem;
using callbacks::CallbackQueue;
using callbacks::MyIdentifier;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using R = ShopRequests;
using ShopPtr = std::shared_ptr<ShopData>;
using CardType = ::Enum::Services::InventoryItem::CardType;
using PurchaseConfigs = player::containers::PlayerContainerConfigs;
// May be null, which readers treat as an empty list; test it before dereferencing.
template <class T>
using Array = ShopData::Array<T>;

// These tags name the task and every answer queued for it. They are literals, so the views that
// the coroutines keep stay valid across a suspension.
constexpr std::string_view OFFER_STATE = "RequestGetOfferState";
constexpr std::string_view PACK_STATE = "RequestGetPackState";
constexpr std::string_view DAILY_STATE = "RequestGetDailyState";
constexpr std::string_view CASH_STATE = "RequestGetCashState";
constexpr std::string_view COIN_STATE = "RequestGetCoinState";
constexpr std::string_view GET_OFFERS = "RequestGetOffers";
constexpr std::string_view GET_OFFER = "RequestGetOffer";
constexpr std::string_view GET_PACKS = "RequestGetPacks";
constexpr std::string_view GET_DEALS = "RequestGetDeals";
constexpr std::string_view GET_CASH_EXCHANGES = "RequestGetCashExchanges";
constexpr std::string_view GET_COIN_EXCHANGES = "RequestGetCoinExchanges";
constexpr std::string_view GET_SEASON_PASS = "RequestGetSeasonPass";
constexpr std::string_view GET_SPECIAL_OFFER = "RequestGetSpecialOffer";
constexpr std::string_view HAS_SPECIAL_OFFER = "RequestGetHasSpecialOffer";
constexpr std::string_view SPECIAL_OFFER_TIMES = "RequestGetSpecialOfferStartEndTime";
constexpr std::string_view NEXT_CHANGE = "RequestGetNextChange";
constexpr std::string_view NEXT_DEALS_CHANGE = "RequestGetNextDealsChange";
constexpr std::string_view HAS_FREE_OFFER_OR_DEAL = "RequestGetHasFreeOfferOrDeal";
constexpr std::string_view REFRESH_SHOP_CACHE = "RequestRefreshShopCache";
constexpr std::string_view PURCHASE_ITEM = "RequestPurchaseItem";
constexpr std::string_view REAL_MONEY_PURCHASES = "RequestGetRealMoneyPurchases";
constexpr std::string_view PREVIEW_COIN_TO_CASH = "RequestPreviewCoinToCash";
constexpr std::string_view EXCHANGE_COIN_TO_CASH = "RequestExchangeCoinToCash";
constexpr std::string_view AD_BOOST_INFO = "GetAdTeamEnergyBoostInfo";
constexpr std::string_view CLAIM_AD_BOOST = "RequestClaimAdTeamEnergyBoost";

// ---- the shape ----

template <class... Args, class Body>
void Start(std::function<void(Args...)> callback, std::string_view tag, bool isDiscrete, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), isDiscrete, {}, std::string(tag));
}

// The signed-in user's shop; none (and 401 queued) before the first sign-in.
template <class... Args>
ShopPtr MyShop(const std::function<void(Args...)>& callback, std::string_view tag) {
    ShopPtr shop = ShopData::MyShop();
    // On failure Validate has already queued the 401 for the callback. A caller that gets null
    // must return without queueing anything, or the callback would be answered twice.
    if (!Validator::Validate(shop != nullptr, callback, RequestStatusCode::HttpUnauthorized, tag)) return nullptr;
    return shop;
}

// A pointer to a ShopData read without parameters. It lets PassOn, NextTime and List each serve
// several requests with one body.
template <class T>
using ShopRead = ShopData::Read<T> (ShopData::*)();

// Status and value as read.
template <class T>
Task<> PassOn(std::function<void(RequestStatus, T)> callback, std::string_view tag, ShopRead<T> read) {
    // The shared pointer lives in the coroutine's frame and keeps the shop alive while the read is
    // awaited, even if the user's shop is replaced meanwhile.
    const ShopPtr shop = MyShop(callback, tag);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, T>> reading = (shop.get()->*read)();
    std::pair<RequestStatus, T> value = co_await reading;
    // There is no status check here: a failed read reaches the callback with its status and
    // whatever value came with it.
    CallbackQueue::Enqueue(callback, tag, std::move(value));
}

// The read's time moved to the device clock, with the read's status.
Task<> NextTime(R::TimeCallback callback, std::string_view tag, ShopRead<DateTime> read) {
    const ShopPtr shop = MyShop(callback, tag);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, DateTime>> reading = (shop.get()->*read)();
    const std::pair<RequestStatus, DateTime> time = co_await reading;
    // The shop's times are in server time, while callers compare with the device's clock. The
    // conversion is made for a failed read too, so look at the status before using the time.
    CallbackQueue::Enqueue(callback, tag, time.first, ServerTime::ToLocalUtc(time.second));
}

// The validated list, each item made into its record in the list's order.
template <class T, class Make>
std::vector<ShopItemDataContainer> Records(const Array<std::shared_ptr<T>>& items, Make make) {
    // The result can be shorter than the list: null items are skipped, and a null list gives an
    // empty vector.
    std::vector<ShopItemDataContainer> records;
    if (!items) return records;
    for (const std::shared_ptr<T>& item : *items) {
        if (item) records.push_back(make(*item));
    }
    return records;
}

// Shared by the lists that need neither configs nor a new order. Unlike PassOn it stops at a
// failed status, so records are made only from a list that was read.
template <class T, class Make>
Task<> List(R::ItemsCallback callback, std::string_view tag, ShopRead<Array<std::shared_ptr<T>>> read, Make make) {
    const ShopPtr shop = MyShop(callback, tag);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, Array<std::shared_ptr<T>>>> reading = (shop.get()->*read)();
    const std::pair<RequestStatus, Array<std::shared_ptr<T>>> items = co_await reading;
    if (!Validator::Validate(items.first, callback, tag)) co_return;
    CallbackQueue::Enqueue(callback, tag, items.first, Records(items.second, make));
}

// C++ cannot take the address of a constructor, so these small functions let Records and List
// receive the right conversion as an argument.
ShopItemDataContainer OfferRecord(const Shop::Offer& offer) { return ShopItemDataContainer(offer); }
ShopItemDataContainer PackRecord(const Shop::PackPurchase& pack) { return ShopItemDataContainer(pack, nullptr); }
ShopItemDataContainer DealRecord(const Shop::TimedPackPurchase& deal) { return ShopItemDataContainer(deal); }
ShopItemDataContainer CurrencyRecord(const Shop::CurrencyExchange& exchange) { return ShopItemDataContainer(exchange); }

// ---- the catalogue ----

Task<> Offers(R::ItemsCallback callback) {
    // Offers do not go through List because they are reordered before they are queued.
    const ShopPtr shop = MyShop(callback, GET_OFFERS);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>>> reading = shop->GetOffers();
    const std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>> offers = co_await reading;
    if (!Validator::Validate(offers.first, callback, GET_OFFERS)) co_return;
    // Active offers move to the front and both groups keep the shop's order: A inactive, B active,
    // C inactive, D active becomes B, D, A, C.
    std::vector<ShopItemDataContainer> records = Records(offers.second, &OfferRecord);
    // A stable sort on "inactive": each offer's state is read once.
    std::stable_partition(records.begin(), records.end(),
                          [](const ShopItemDataContainer& record) { return record.IsActive(); });
    CallbackQueue::Enqueue(callback, GET_OFFERS, offers.first, std::move(records));
}

Task<> Offer(R::ItemCallback callback, std::string guid) {
    // Checked before the shop is fetched, so an empty id answers 400 even when nobody is signed
    // in.
    if (!Validator::Validate(!guid.empty(), callback, RequestStatusCode::HttpBadRequest, GET_OFFER)) co_return;
    const ShopPtr shop = MyShop(callback, GET_OFFER);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>>> reading = shop->GetOffers();
    const std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>> offers = co_await reading;
    if (!Validator::Validate(offers.first, callback, GET_OFFER)) co_return;
    if (offers.second) {
        for (const std::shared_ptr<Shop::Offer>& offer : *offers.second) {
            // The first offer with this id wins; later ones with the same id are not looked at.
            if (offer && offer->PurchaseId == guid) {
                CallbackQueue::Enqueue(callback, GET_OFFER, offers.first, ShopItemDataContainer(*offer));
                co_return;
            }
        }
    }
    // Reached for an unknown id and for a null list. The read succeeded, so NotFound replaces its
    // status, and the callback gets a default item.
    CallbackQueue::Enqueue(callback, GET_OFFER, RequestStatus(RequestStatusCode::NotFound), ShopItemDataContainer());
}

// The skill configs come from RunRequest, which loads them before this starts. They are taken by
// value, so the frame owns them across the await.
Task<> CashExchanges(R::ItemsCallback callback, ShopData::SkillConfigs config) {
    const ShopPtr shop = MyShop(callback, GET_CASH_EXCHANGES);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::CurrencyExchange>>>> reading =
        shop->GetCashExchanges(std::move(config));
    const std::pair<RequestStatus, Array<std::shared_ptr<Shop::CurrencyExchange>>> exchanges = co_await reading;
    if (!Validator::Validate(exchanges.first, callback, GET_CASH_EXCHANGES)) co_return;
    CallbackQueue::Enqueue(callback, GET_CASH_EXCHANGES, exchanges.first, Records(exchanges.second, &CurrencyRecord));
}

Task<> SeasonPass(R::ItemCallback callback) {
    const ShopPtr shop = MyShop(callback, GET_SEASON_PASS);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, std::shared_ptr<Shop::ShopIdPurchase>>> reading = shop->GetSeasonPass();
    const std::pair<RequestStatus, std::shared_ptr<Shop::ShopIdPurchase>> pass = co_await reading;
    if (!Validator::Validate(pass.first, callback, GET_SEASON_PASS)) co_return;
    // A shop read without a season pass counts as Fail, whereas an absent special offer is
    // answered with NotFound.
    if (!Validator::Validate(pass.second != nullptr, callback, RequestStatusCode::Fail, GET_SEASON_PASS)) co_return;
    CallbackQueue::Enqueue(callback, GET_SEASON_PASS, pass.first, ShopItemDataContainer(*pass.second, nullptr));
}

using SpecialRead = std::pair<RequestStatus, std::shared_ptr<Shop::SpecialOffer>>;

Task<> SpecialOffer(R::ItemCallback callback) {
    const ShopPtr shop = MyShop(callback, GET_SPECIAL_OFFER);
    if (!shop) co_return;
    Task<SpecialRead> reading = shop->GetSpecialOffer();
    const SpecialRead special = co_await reading;
    if (!Validator::Validate(special.first, callback, GET_SPECIAL_OFFER)) co_return;
    // Having no special offer is a normal state of the shop, so the read can succeed and still
    // give null. This check must come before the dereference below.
    if (!Validator::Validate(special.second != nullptr, callback, RequestStatusCode::NotFound, GET_SPECIAL_OFFER))
        co_return;
    CallbackQueue::Enqueue(callback, GET_SPECIAL_OFFER, special.first, ShopItemDataContainer(*special.second));
}

// Here the absence of an offer is a plain false with a good status; use this to ask, and
// RequestGetSpecialOffer to get the item.
Task<> HasSpecialOffer(R::BoolCallback callback) {
    const ShopPtr shop = MyShop(callback, HAS_SPECIAL_OFFER);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, bool>> reading = shop->HasSpecialOffer();
    const std::pair<RequestStatus, bool> running = co_await reading;
    if (!Validator::Validate(running.first, callback, HAS_SPECIAL_OFFER)) co_return;
    CallbackQueue::Enqueue(callback, HAS_SPECIAL_OFFER, running);
}

// Reads the same special offer as SpecialOffer and answers only its duration, with the same
// NotFound when there is none.
Task<> SpecialOfferTimes(R::DurationCallback callback) {
    const ShopPtr shop = MyShop(callback, SPECIAL_OFFER_TIMES);
    if (!shop) co_return;
    Task<SpecialRead> reading = shop->GetSpecialOffer();
    const SpecialRead special = co_await reading;
    if (!Validator::Validate(special.first, callback, SPECIAL_OFFER_TIMES)) co_return;
    if (!Validator::Validate(special.second != nullptr, callback, RequestStatusCode::NotFound, SPECIAL_OFFER_TIMES))
        co_return;
    CallbackQueue::Enqueue(callback, SPECIAL_OFFER_TIMES, special.first,
                           values::DateTimeDurationDataContainer(special.second->Duration));
}

// Priced 0 in game currency and on sale at `now` (no duration, or within it).
template <class T>
bool FreeNow(const std::shared_ptr<T>& item, DateTime now) {
    // An item sold for real money has no game currency price, so it is not free, whatever its
    // store price.
    if (!item || !item->Purchase || !item->Purchase->GameCurrency) return false;
    if (item->Purchase->GameCurrency->Price != 0) return false;
    // An item without a duration has no time limit. Otherwise the current time must lie within it,
    // so a free deal that has run out does not count.
    return !item->Duration || item->Duration->IsInDuration(now);
}
template <class T>
bool AnyFreeNow(const Array<std::shared_ptr<T>>& items) {
    if (!items) return false;
    // Server time, read once, so that all items of the list are judged at the same moment and a
    // changed device clock has no say.
    const DateTime now = ServerTime::UtcNow();
    return std::any_of(items->begin(), items->end(), [now](const std::shared_ptr<T>& item) { return FreeNow(item, now); });
}

Task<> HasFreeOfferOrDeal(R::BoolCallback callback) {
    const ShopPtr shop = MyShop(callback, HAS_FREE_OFFER_OR_DEAL);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>>> offerReading = shop->GetOffers();
    const std::pair<RequestStatus, Array<std::shared_ptr<Shop::Offer>>> offers = co_await offerReading;
    if (!Validator::Validate(offers.first, callback, HAS_FREE_OFFER_OR_DEAL)) co_return;
    // One free offer settles the answer, so the deals are not read at all and a failure there
    // cannot spoil it.
    if (AnyFreeNow(offers.second)) {
        CallbackQueue::Enqueue(callback, HAS_FREE_OFFER_OR_DEAL, offers.first, true);
        co_return;
    }
    Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::TimedPackPurchase>>>> dealReading = shop->GetDeals();
    const std::pair<RequestStatus, Array<std::shared_ptr<Shop::TimedPackPurchase>>> deals = co_await dealReading;
    if (!Validator::Validate(deals.first, callback, HAS_FREE_OFFER_OR_DEAL)) co_return;
    // The status is now that of the deals read; the offers were read well but held nothing free.
    CallbackQueue::Enqueue(callback, HAS_FREE_OFFER_OR_DEAL, deals.first, AnyFreeNow(deals.second));
}

// A plain function, as it awaits nothing. SUCCESS says that the refreshes were called, not that
// new data has arrived.
void RefreshShopCache(const R::StatusCallback& callback) {
    const ShopPtr shop = MyShop(callback, REFRESH_SHOP_CACHE);
    if (!shop) return;
    shop->RefreshCache();
    shop->RefreshShopItemCache();
    CallbackQueue::Enqueue(callback, REFRESH_SHOP_CACHE, RequestStatus::SUCCESS);
}

// ---- purchases ----

auto PurchaseSettings() {
    // These are the documents needed to build purchase entries. The set has to match
    // PurchaseConfigs, the type that the body in RequestPurchaseItem receives; a change here means
    // a change there.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request());
}

// Cards of one kind: same type and the type's own kind; a missing part never matches.
bool SameKind(const std::shared_ptr<Items::CardResponse>& a, const std::shared_ptr<Items::CardResponse>& b) {
    // Once the types are known to be equal, the switch needs to look at one card only. Each case
    // then tests both cards' details for null before it reads them.
    if (!a || !b || a->CardType != b->CardType) return false;
    switch (a->CardType) {
        case CardType::BOOSTER:
            // The target is left out on purpose of the rule: an energy booster for the team and
            // one for a player are the same kind.
            return a->Booster && b->Booster && a->Booster->BoosterType == b->Booster->BoosterType;
        case CardType::MATCH:
            return a->Match && b->Match && a->Match->MatchCardType == b->Match->MatchCardType;
        case CardType::TRAINING:
            return a->Training && b->Training && a->Training->TrainingCardType == b->Training->TrainingCardType;
        case CardType::SPECIAL_ABILITY_ASSIGN:
            // The ability sits one level deeper than the details of other cards, so it needs two
            // more null checks.
            return a->SpecialAbilityAssign && b->SpecialAbilityAssign && a->SpecialAbilityAssign->Ability &&
                   b->SpecialAbilityAssign->Ability &&
                   a->SpecialAbilityAssign->Ability->Type == b->SpecialAbilityAssign->Ability->Type;
        case CardType::SPECIAL_ABILITY_UPGRADE:
            // Upgrade cards are told apart by rarity alone: two EPIC ones match, an EPIC and a
            // RARE do not.
            return a->Rarity == b->Rarity;
        case CardType::DRAFT:
            return a->Draft && b->Draft && a->Draft->DraftCardType == b->Draft->DraftCardType;
        default:
            // Types without a rule do not match even themselves, so two DEFAULT cards make a mixed
            // opening.
            return false;
    }
}

// An opening without a card list counts as one kind (and shows no cards).
bool OfOneKind(const Items::PackOpenResponse& opening) {
    if (!opening.OpenedCards) return true;
    const auto& cards = *opening.OpenedCards;
    // Comparing neighbours is enough because equal kinds carry over along the list. GOLAZO,
    // GOLAZO, BRICK_WALL passes at i = 1 and fails at i = 2. With no card or a single one the loop
    // does not run, so the opening counts as one kind whatever the card is.
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (!SameKind(cards[i - 1], cards[i])) return false;
    }
    return true;
}

// Anything besides the cards needs the full opening to be shown: 5 coins, some cash, a player or a
// random draw each make this false, even with a single card.
bool ShowsCardsOnly(const Items::PackOpenResponse& opening) {
    return OfOneKind(opening) && !opening.OpenedCardsRandom && opening.AddedCash == 0 && opening.AddedCoins == 0 &&
           (!opening.OpenedPlayers || opening.OpenedPlayers->empty());
}

// Cards that are null or have no identifier are left out, so there can be fewer ids than opened
// cards.
std::vector<std::string> CardIds(const Items::PackOpenResponse& opening) {
    std::vector<std::string> ids;
    if (!opening.OpenedCards) return ids;
    for (const std::shared_ptr<Items::CardResponse>& card : *opening.OpenedCards) {
        if (card && card->Identifier) ids.push_back(*card->Identifier);
    }
    return ids;
}

// Chooses how an opening is shown. Plain cards are passed on by id, without the pack; a null
// opening takes the pack opening route. The result is still to be awaited, and it carries a status
// of its own because building an entry can fail.
PurchaseDataContainer::Built OpeningRecord(const PurchaseConfigs& config,
                                           const std::shared_ptr<Items::PackOpenResponse>& opening) {
    if (opening && ShowsCardsOnly(*opening)) return PurchaseDataContainer::FromCards(config, CardIds(*opening));
    return PurchaseDataContainer::FromPackOpening(config, opening);
}

using PurchaseAnswer = std::pair<RequestStatus, std::shared_ptr<Shop::GenericPurchaseResponse>>;

// Sends the purchase, turns the answer into entries and refreshes the caches, in that order. All
// parameters are taken by value, since the coroutine outlives the call that started it. The
// entries are built before anything is stored, so a failure while building them leaves the caches
// as they were.
Task<> Purchase(R::PurchaseCallback callback, PurchaseConfigs config, std::string shopItemGUID,
                ThirdPartyReceiptDataContainer receipt, bool useThirdPartyReceipt) {
    const ShopPtr shop = MyShop(callback, PURCHASE_ITEM);
    if (!shop) co_return;
    auto request = std::make_shared<Shop::PurchaseRequest>();
    request->PurchaseId = std::move(shopItemGUID);
    request->UserId = MyIdentifier::Value();
    // The flag decides, not the receipt's contents: an empty receipt from a store purchase is
    // still sent, and an in-game purchase leaves the field unset.
    if (useThirdPartyReceipt) request->Receipt = receipt.ToThirdPartyReceipt();

    // Must be read before the call is sent. If the caches are cleared while the answer is on its
    // way, for example at a logout, the generation no longer matches and the store step below is
    // skipped.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const auto call = detail::ShopRouting()->PurchaseGeneric(std::move(request));
    Task<PurchaseAnswer> sending = call->SendUnwrapAsync();
    const PurchaseAnswer answer = co_await sending;
    if (!Validator::Validate(answer.first, callback, PURCHASE_ITEM)) co_return;
    // A success without a body becomes an empty answer, so the code below can read its fields
    // without testing for null and ends with no entries.
    const std::shared_ptr<Shop::GenericPurchaseResponse> bought =
        answer.second ? answer.second : std::make_shared<Shop::GenericPurchaseResponse>();
    // No change passes the status check but bought nothing, so it leaves before the entries and
    // the refreshes, whatever the body holds.
    if (answer.first.Code() == RequestStatusCode::NoChange) {
        CallbackQueue::Enqueue(callback, PURCHASE_ITEM, answer.first, TransactionLabel::NONE,
                               std::vector<PurchaseDataContainer>{});
        co_return;
    }

    std::vector<PurchaseDataContainer> entries;
    if (bought->PackOpenings) {
        for (const std::shared_ptr<Items::PackOpenResponse>& opening : *bought->PackOpenings) {
            // Openings are awaited one after another, which keeps the entries in the order of the
            // answer.
            PurchaseDataContainer::Built building = OpeningRecord(config, opening);
            std::pair<RequestStatus, PurchaseDataContainer> entry = co_await building;
            // The first failing opening ends the request with its status; entries already built
            // are dropped, and neither track nor refresh follows.
            if (!Validator::Validate(entry.first, callback, PURCHASE_ITEM)) co_return;
            entries.push_back(std::move(entry.second));
        }
    }
    if (bought->Packs) {
        for (const std::shared_ptr<Items::PackResponse>& pack : *bought->Packs) {
            // A null pack still gives an entry, one without an id, so the number of entries
            // matches the number of packs.
            entries.push_back(PurchaseDataContainer::FromPack(pack ? pack->Identifier : std::nullopt));
        }
    }
    const auto& track = bought->RewardTrack;
    // The track goes last: openings, then packs, then the season pass is the order callers
    // receive.
    if (track) entries.push_back(PurchaseDataContainer::FromRewardTrack(track));

    // The lambda runs only if no clear has happened since the generation was read. It may capture
    // by reference because its result is needed here, so it has finished before these locals go
    // away.
    const bool stored = CacheManager::StoreUnlessClearedSince(generation, [&track, &shop] {
        if (track) rewards::cache::RewardManager::RewardTracks()->AddOrRefreshData(track);
        // There may be no inventory for the user; the track and the shop are then still updated.
        if (const std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory()) {
            inventory->RefreshCache();
        }
        // A purchase can change what the shop offers as well as what the user owns, so both are
        // marked for a new read.
        shop->RefreshCache();
        shop->RefreshShopItemCache();
    });
    // The goods are granted either way; a cleared session shows none of them.
    if (!stored) entries.clear();
    // Status and label are those of the answer even if the entries were cleared, so the caller
    // still learns that the purchase went through.
    CallbackQueue::Enqueue(callback, PURCHASE_ITEM, answer.first, bought->PurchaseType, std::move(entries));
}

Task<> RealMoneyPurchases(R::ProductsCallback callback) {
    using Read = std::pair<RequestStatus, std::vector<ShopData::RealMoneyPurchase>>;
    const ShopPtr shop = MyShop(callback, REAL_MONEY_PURCHASES);
    if (!shop) co_return;
    Task<Read> reading = shop->GetRealMoneyPurchases();
    const Read items = co_await reading;
    if (!Validator::Validate(items.first, callback, REAL_MONEY_PURCHASES)) co_return;
    std::vector<ProductInfoDataContainer> products;
    for (const auto& [id, type, purchase] : items.second) {
        // Items without purchase data are skipped, as a product cannot be made without it. The
        // others keep the order in which the shop gave them, which is the order the store front
        // registers.
        if (purchase) products.emplace_back(id, type, *purchase);
    }
    CallbackQueue::Enqueue(callback, REAL_MONEY_PURCHASES, items.first, std::move(products));
}

// ---- the exchange and the ad boost ----

Task<> PreviewCoinToCash(R::CoinsCallback callback, std::uint32_t cashToReceive) {
    const ShopPtr shop = MyShop(callback, PREVIEW_COIN_TO_CASH);
    if (!shop) co_return;
    Task<std::pair<RequestStatus, std::uint32_t>> reading = shop->GetCoinToCashExchange(cashToReceive);
    std::pair<RequestStatus, std::uint32_t> coins = co_await reading;
    // Passed on without a status check, so a failure arrives with its value as well. At 20 coins
    // for 200 cash, asking for 500 cash answers 50 coins; with no coin price it is 704 and 0.
    CallbackQueue::Enqueue(callback, PREVIEW_COIN_TO_CASH, std::move(coins));
}

Task<> ExchangeCoinToCash(R::StatusCallback callback, std::uint32_t cashToReceive, std::uint32_t coinsToPay) {
    const ShopPtr shop = MyShop(callback, EXCHANGE_COIN_TO_CASH);
    if (!shop) co_return;
    auto request = std::make_shared<Shop::CurrencyExchangeRequest>();
    request->UserId = MyIdentifier::Value();
    // Both amounts are the ones the caller expects, usually from the preview; no price is worked
    // out here, so the answer to a mismatch is left to the server.
    request->ExpectedCoinAmountPaid = coinsToPay;
    request->ExpectedCashAmountReceived = cashToReceive;
    const auto call = detail::ShopRouting()->ExchangeCoinToCash(std::move(request));
    auto sending = call->SendUnwrapAsync();
    const auto exchanged = co_await sending;
    // Only the status is passed on. The body is not used and no cache is refreshed here, so a
    // caller that shows balances must not rely on this call to update them.
    CallbackQueue::Enqueue(callback, EXCHANGE_COIN_TO_CASH, exchanged.first);
}

Task<> ClaimAdBoost(R::StatusCallback callback, bool getReward) {
    const ShopPtr shop = MyShop(callback, CLAIM_AD_BOOST);
    if (!shop) co_return;
    // The claim goes through the shop object instead of the routing used above. A flag of false is
    // sent as well, not treated as a request to do nothing.
    Task<RequestStatus> claiming = shop->ClaimAdTeamEnergyBoostAsync(getReward);
    const RequestStatus claimed = co_await claiming;
    CallbackQueue::Enqueue(callback, CLAIM_AD_BOOST, claimed);
}

}  // namespace

// ---- section states ----

void ShopRequests::RequestGetOfferState(StateCallback callback) {
    // The callback is copied into the body as well as given to Start, since both may have to
    // answer it. The coroutine takes its parameters by value, so it does not depend on the lambda
    // once it is suspended. The methods below follow the same pattern.
    Start(callback, OFFER_STATE, false, [callback] { return PassOn(callback, OFFER_STATE, &ShopData::GetOffersState); });
}
void ShopRequests::RequestGetPackState(StateCallback callback) {
    Start(callback, PACK_STATE, false, [callback] { return PassOn(callback, PACK_STATE, &ShopData::GetPackState); });
}
void ShopRequests::RequestGetDailyState(StateCallback callback) {
    Start(callback, DAILY_STATE, false, [callback] { return PassOn(callback, DAILY_STATE, &ShopData::GetDealState); });
}
void ShopRequests::RequestGetCashState(StateCallback callback) {
    Start(callback, CASH_STATE, false,
          [callback] { return PassOn(callback, CASH_STATE, &ShopData::GetCashPurchasesState); });
}
void ShopRequests::RequestGetCoinState(StateCallback callback) {
    Start(callback, COIN_STATE, false,
          [callback] { return PassOn(callback, COIN_STATE, &ShopData::GetCoinPurchasesState); });
}

// ---- item lists ----

void ShopRequests::RequestGetOffers(ItemsCallback callback) {
    Start(callback, GET_OFFERS, false, [callback] { return Offers(callback); });
}
void ShopRequests::RequestGetOffersAsync(ItemsCallback callback) {
    // Differs from RequestGetOffers only in the isDiscrete flag given to the task; body, tag and
    // answer are the same.
    Start(callback, GET_OFFERS, true, [callback] { return Offers(callback); });
}
void ShopRequests::RequestGetOffer(std::string guid, ItemCallback callback) {
    // The id is moved into the lambda but copied into the coroutine, so the lambda keeps its own.
    Start(callback, GET_OFFER, false, [callback, guid = std::move(guid)] { return Offer(callback, guid); });
}
void ShopRequests::RequestGetPacks(ItemsCallback callback) {
    Start(callback, GET_PACKS, false,
          [callback] { return List<Shop::PackPurchase>(callback, GET_PACKS, &ShopData::GetPacks, &PackRecord); });
}
void ShopRequests::RequestGetDeals(ItemsCallback callback) {
    Start(callback, GET_DEALS, false, [callback] {
        return List<Shop::TimedPackPurchase>(callback, GET_DEALS, &ShopData::GetDeals, &DealRecord);
    });
}
void ShopRequests::RequestGetCashExchanges(ItemsCallback callback) {
    // The body copies the callback before the callback is moved into RunRequest below; the other
    // way round it would capture an empty function. The config arrives by reference and is copied
    // into the coroutine's parameter.
    auto body = [callback](const ShopData::SkillConfigs& config) { return CashExchanges(callback, config); };
    runner::RunRequest(
        std::move(callback), GET_CASH_EXCHANGES,
        RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::TeamConfig::Request()),
        std::move(body));
}
void ShopRequests::RequestGetCoinExchanges(ItemsCallback callback) {
    Start(callback, GET_COIN_EXCHANGES, false, [callback] {
        return List<Shop::CurrencyExchange>(callback, GET_COIN_EXCHANGES, &ShopData::GetCoinExchanges, &CurrencyRecord);
    });
}
void ShopRequests::RequestGetSeasonPass(ItemCallback callback) {
    Start(callback, GET_SEASON_PASS, false, [callback] { return SeasonPass(callback); });
}

// ---- the special offer ----

void ShopRequests::RequestGetSpecialOffer(ItemCallback callback) {
    Start(callback, GET_SPECIAL_OFFER, false, [callback] { return SpecialOffer(callback); });
}
void ShopRequests::RequestGetHasSpecialOffer(BoolCallback callback) {
    Start(callback, HAS_SPECIAL_OFFER, false, [callback] { return HasSpecialOffer(callback); });
}
void ShopRequests::RequestGetHasSpecialOfferAsync(BoolCallback callback) {
    // The same coroutine and tag as the method above, with the task marked as discrete.
    Start(callback, HAS_SPECIAL_OFFER, true, [callback] { return HasSpecialOffer(callback); });
}
void ShopRequests::RequestGetSpecialOfferStartEndTime(DurationCallback callback) {
    Start(callback, SPECIAL_OFFER_TIMES, false, [callback] { return SpecialOfferTimes(callback); });
}
void ShopRequests::RequestGetSpecialOfferStartEndTimeAsync(DurationCallback callback) {
    Start(callback, SPECIAL_OFFER_TIMES, true, [callback] { return SpecialOfferTimes(callback); });
}

// ---- next changes, free items, refresh ----

void ShopRequests::RequestGetNextChange(TimeCallback callback) {
    Start(callback, NEXT_CHANGE, false, [callback] { return NextTime(callback, NEXT_CHANGE, &ShopData::GetNextChange); });
}
void ShopRequests::RequestGetNextDealsChange(TimeCallback callback) {
    Start(callback, NEXT_DEALS_CHANGE, false,
          [callback] { return NextTime(callback, NEXT_DEALS_CHANGE, &ShopData::GetNextDealsChange); });
}
void ShopRequests::RequestGetHasFreeOfferOrDeal(BoolCallback callback) {
    Start(callback, HAS_FREE_OFFER_OR_DEAL, false, [callback] { return HasFreeOfferOrDeal(callback); });
}
void ShopRequests::RequestRefreshShopCache(StatusCallback callback) {
    // The only body here that returns nothing instead of a task, because the refresh does not
    // wait.
    Start(callback, REFRESH_SHOP_CACHE, false, [callback] { RefreshShopCache(callback); });
}

// ---- purchases ----

void ShopRequests::RequestPurchaseItem(std::string shopItemGUID, ThirdPartyReceiptDataContainer receipt,
                                       PurchaseCallback callback) {
    // The true is fixed for this overload, so a store purchase sends its receipt even when product
    // and payload are empty.
    RequestPurchaseItem(std::move(shopItemGUID), std::move(receipt), true, std::move(callback));
}
void ShopRequests::RequestPurchaseItem(std::string shopItemGUID, PurchaseCallback callback) {
    // The default receipt only fills the parameter; with false, Purchase does not read it.
    RequestPurchaseItem(std::move(shopItemGUID), ThirdPartyReceiptDataContainer(), false, std::move(callback));
}
void ShopRequests::RequestPurchaseItem(std::string shopItemGUID, ThirdPartyReceiptDataContainer receipt,
                                       bool useThirdPartyReceipt, PurchaseCallback callback) {
    // Both public overloads end here. The body must be made before the callback is moved away
    // below. It holds the receipt and passes copies on, so the receipt goes from the caller into
    // the request without being changed.
    auto body = [callback, shopItemGUID = std::move(shopItemGUID), receipt = std::move(receipt),
                 useThirdPartyReceipt](const PurchaseConfigs& config) {
        return Purchase(callback, config, shopItemGUID, receipt, useThirdPartyReceipt);
    };
    // The settings are loaded first and the body runs only if that works. A failed document
    // therefore ends the request before anything is bought.
    runner::RunRequest(std::move(callback), PURCHASE_ITEM, PurchaseSettings(), std::move(body));
}
void ShopRequests::RequestGetRealMoneyPurchases(ProductsCallback callback) {
    Start(callback, REAL_MONEY_PURCHASES, false, [callback] { return RealMoneyPurchases(callback); });
}

// ---- the exchange and the ad boost ----

void ShopRequests::RequestPreviewCoinToCash(std::uint32_t cashToReceive, CoinsCallback callback) {
    Start(callback, PREVIEW_COIN_TO_CASH, false,
          [callback, cashToReceive] { return PreviewCoinToCash(callback, cashToReceive); });
}
void ShopRequests::RequestExchangeCoinToCash(std::uint32_t cashToReceive, std::uint32_t coinsToPay,
                                             StatusCallback callback) {
    // Cash comes first and coins second all the way down. Both have the same type, so the compiler
    // would not notice if they were swapped.
    Start(callback, EXCHANGE_COIN_TO_CASH, false, [callback, cashToReceive, coinsToPay] {
        return ExchangeCoinToCash(callback, cashToReceive, coinsToPay);
    });
}
void ShopRequests::GetAdTeamEnergyBoostInfo(BoostCallback callback) {
    Start(callback, AD_BOOST_INFO, false, [callback] {
        // Goes through PassOn, so a shop without a boost gives a good status and a container with
        // no uses left.
        return PassOn(callback, AD_BOOST_INFO, &ShopData::GetAdTeamEnergyBoostDataContainerAsync);
    });
}
void ShopRequests::RequestClaimAdTeamEnergyBoost(bool getReward, StatusCallback callback) {
    Start(callback, CLAIM_AD_BOOST, false, [callback, getReward] { return ClaimAdBoost(callback, getReward); });
}

}  // namespace client_data::shop

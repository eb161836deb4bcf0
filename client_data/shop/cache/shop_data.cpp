/*
 * Keeps the shop record of one user as a cache entry and answers questions about it: section
 * states, item lists, prices and the ad boost. The public getters are thin and hand Self() to a
 * coroutine in Bodies, which awaits the cached record and picks or computes its part. Many of
 * those reads pass through Prefetching, so asking about the shop also starts loading the card
 * packs it sells. The entry also remembers the team's average skill, because a change of skill
 * makes the cached record stale. Once a response is cached, a listener announces when the shop
 * changes next.
 */
#include "client_data/shop/cache/shop_data.h"

#include <mutex>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/shop/cache/shop_routing.h"
#include "client_data/team/data/team_manager.h"
#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/rules/currency/game_account_utils.h"
#include "platform/time/round_trip_text.h"

namespace client_data::shop {

namespace {

namespace Shop = ::Message::Services::Shop;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::conditions::CachedConditionStatic;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<ShopResponse>;
using ShopPtr = std::shared_ptr<ShopResponse>;
using Result = std::pair<RequestStatus, ShopPtr>;

// Process-wide slot for the shop that MyShop reads and replaces. The lock guards the pointer
// alone, not the shop behind it.
struct Current {
    std::mutex lock;
    std::shared_ptr<ShopData> shop;
};
// A function-local static is built on first use and its initialisation is thread-safe, so callers
// need not care about start-up order.
Current& CurrentHolder() {
    static Current current;
    return current;
}

// An absent id and an empty one are treated alike: neither names anything that could be loaded.
bool Named(const std::optional<std::string>& id) { return id && !id->empty(); }

// Appends without looking for duplicates, so an offer and a deal on the same pack leave its id in
// the list twice. Null arrays, null items and items without a pack id are skipped.
template <class T>
void AddPackIds(std::vector<std::string>& ids, const ::common::reflection::Array<T>& items) {
    if (!items) return;
    for (const auto& item : *items) {
        if (item && Named(item->PackId)) ids.push_back(*item->PackId);
    }
}

// Takes the base purchase type, so offers, packs, deals, exchanges and the season pass can all be
// tested by the same function. A null item counts as not sold for real money.
bool HasRealMoney(const std::shared_ptr<Shop::ShopIdPurchase>& item) {
    return item && item->Purchase && item->Purchase->RealMoney;
}

// Items priced in game currency alone are left out. A missing PurchaseId becomes an empty string
// rather than dropping the item, so readers of the list must expect empty ids.
template <class T>
void AddRealMoney(std::vector<ShopData::RealMoneyPurchase>& list, const ::common::reflection::Array<T>& items) {
    if (!items) return;
    for (const auto& item : *items) {
        if (HasRealMoney(item)) list.emplace_back(item->PurchaseId.value_or(std::string()), ProductType::Consumable,
                                                  item->Purchase);
    }
}

}  // namespace

// The coroutines behind the public methods. Being nested in ShopData, they may touch its private
// members. They take their arguments by value, since a coroutine's frame outlives the call that
// started it and a reference parameter could dangle after the first suspension. Holding self as a
// shared_ptr keeps the entry alive across each co_await; FetchShop takes a weak one instead.
struct ShopData::Bodies {
    // The team's average skill with the documents given; none on any failure.
    static Task<std::optional<float>> TeamSkill(std::string teamId, SkillConfigs config) {
        // The caller passes the shop entry's own key here, so the shop and the team are looked up
        // under the same id.
        const auto team = team::data::TeamManager::Teams()->GetOrCreate(teamId);
        if (!team) co_return std::nullopt;
        auto averaging = team->GetAverageSkill(std::move(config));
        const auto average = co_await averaging;
        if (average.first.IsFail()) co_return std::nullopt;
        co_return average.second.FloatValue();
    }

    // Sends the shop request and, while no team skill is remembered, reads that as well before
    // handing the response back. A failure in the skill part is swallowed: the shop response still
    // counts and the remembered skill stays negative, so the next fetch tries again.
    static Task<ShopData::RequestType::Result> FetchShop(std::weak_ptr<ShopData> weak, std::optional<std::string> id) {
        const auto call = detail::ShopRouting()->GetShop(id);
        auto sending = call->SendUnwrapAsync();
        const Result fetched = co_await sending;
        // Locked only after the response has arrived. If the entry is gone by then, the skill step
        // is skipped and the response is still returned.
        const std::shared_ptr<ShopData> self = weak.lock();
        // A negative value means no skill is known yet. Filling it here lets a later CashExchanges
        // call compare against a real number: with 61.5 stored now and 61.5 read then, no second
        // fetch is needed.
        if (fetched.first.IsSuccess() && self && self->cashTeamAverageSkill_.load() < 0) {
            auto documentsReading =
                RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::TeamConfig::Request());
            const auto documents = co_await documentsReading;
            if (documents.first.IsSuccess()) {
                auto skillReading = TeamSkill(self->Key(), SkillConfigs(documents.second));
                const std::optional<float> skill = co_await skillReading;
                if (skill) self->cashTeamAverageSkill_.exchange(*skill);
            }
        }
        if (fetched.first.IsFail()) co_return ShopData::RequestType::Result(fetched.first, nullptr);
        // The request type answers with a list, one element per record, so the single shop is
        // wrapped in a vector of size 1.
        co_return ShopData::RequestType::Result(fetched.first, std::make_shared<std::vector<ShopPtr>>(1, fetched.second));
    }

    // Decides how long a cached record stays valid. A record lasts until its own NextChange,
    // measured against server time so that a wrong device clock does not matter; a missing record
    // gets a constant false condition instead of an expiry.
    static Task<ConditionData> Validity(ShopPtr record) {
        if (!record) {
            co_return ConditionData::Create(std::make_shared<CachedConditionStatic<ShopResponse>>(false), false);
        }
        co_return ConditionData::Create(
            ExpiryTime::ExpirationTime(record->NextChange, CachedConditionDateTimeType::SERVER_UTC_NOW), false);
    }

    // Reads the record and starts loading the card packs it refers to, without waiting for them,
    // then returns the read unchanged. The pack ids come from the special offer, the offers, the
    // deals and the packs.
    static Task<Result> Prefetching(std::shared_ptr<ShopData> self) {
        auto reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        // Leaves before the record is touched, so a failed read starts no pack loading.
        if (read.first.IsFail()) co_return read;
        const ShopResponse& shop = *read.second;
        std::vector<std::string> ids;
        if (shop.SpecialOffer && Named(shop.SpecialOffer->PackId)) ids.push_back(*shop.SpecialOffer->PackId);
        AddPackIds(ids, shop.Offers);
        AddPackIds(ids, shop.Deals);
        AddPackIds(ids, shop.Packs);
        if (!ids.empty()) inventory::InventoryManager::CardPacks()->GetOrCreateManyImmediatelyDetached(ids);
        co_return read;
    }

    // Shared body of the plain getters: awaits the record and returns what the selector takes from
    // it, together with the read's status. The selector also runs when the status is a failure, so
    // it depends on GetSafeResponseAsync supplying a record in that case too. Callers must check
    // the status before trusting the value.
    template <class T, class F>
    static Task<std::pair<RequestStatus, T>> Part(std::shared_ptr<ShopData> self, F select) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        co_return std::pair<RequestStatus, T>(read.first, select(*read.second));
    }

    // Goes through Prefetching first and then asks the pack cache again for the packs of the three
    // lists. The special offer's pack is covered by the Prefetching pass alone.
    static Task<Result> RefreshItems(std::shared_ptr<ShopData> self) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return read;
        std::vector<std::string> ids;
        AddPackIds(ids, read.second->Offers);
        AddPackIds(ids, read.second->Packs);
        AddPackIds(ids, read.second->Deals);
        inventory::InventoryManager::CardPacks()->GetOrCreateMany(ids);
        co_return read;
    }

    // Works out the team's skill from the given documents before reading the exchanges, and asks
    // for a refresh of the record when the skill has moved. If the skill can't be read, the
    // remembered value is kept and the cached exchanges are returned as they are.
    static Task<std::pair<RequestStatus, Array<std::shared_ptr<Shop::CurrencyExchange>>>> CashExchanges(
        std::shared_ptr<ShopData> self, SkillConfigs config) {
        auto skillReading = TeamSkill(self->Key(), std::move(config));
        const std::optional<float> skill = co_await skillReading;
        if (skill) {
            // The exchange stores the new value and returns the old one in a single atomic step,
            // so two calls arriving with the same new skill can't both see a change. With 61.5
            // stored and 62.0 read, the record is refreshed; a second call reading 62.0 finds no
            // difference and leaves it alone.
            const float previous = self->cashTeamAverageSkill_.exchange(*skill);
            if (previous != *skill) self->RefreshCache();
        }
        auto reading = Prefetching(self);
        const Result read = co_await reading;
        co_return std::pair(read.first, read.second->CashExchanges);
    }

    // True as soon as one offer costs nothing. A disabled offers section gives false even if it
    // lists a free item.
    static Task<std::pair<RequestStatus, bool>> FreeOffer(std::shared_ptr<ShopData> self) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return std::pair(read.first, false);
        const ShopResponse& shop = *read.second;
        if (shop.OffersState != ShopState::ENABLED || !shop.Offers) co_return std::pair(read.first, false);
        for (const auto& offer : *shop.Offers) {
            if (!offer || !offer->Purchase) continue;
            const auto& price = *offer->Purchase;
            // Free means no real money price, and either no game currency price or one of 0. An
            // offer at 0 coins qualifies, one at 50 does not, and one with a real money price
            // never does, whatever its coin price.
            if (!price.RealMoney && (!price.GameCurrency || price.GameCurrency->Price == 0))
                co_return std::pair(read.first, true);
        }
        co_return std::pair(read.first, false);
    }

    // The offer must exist, carry a duration and be running at the current server time. Special,
    // by contrast, returns the offer without looking at its duration.
    static Task<std::pair<RequestStatus, bool>> SpecialRunning(std::shared_ptr<ShopData> self) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        const auto& special = read.second->SpecialOffer;
        const bool running = special && special->Duration && special->Duration->IsInDuration(ServerTime::UtcNow());
        co_return std::pair(read.first, running);
    }

    // A record without a special offer is answered with NotFound, so a caller can tell success
    // with an offer from a shop that has none; this replaces the read's own status.
    static Task<std::pair<RequestStatus, std::shared_ptr<Shop::SpecialOffer>>> Special(std::shared_ptr<ShopData> self) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        if (!read.second->SpecialOffer) {
            co_return std::pair(RequestStatus(RequestStatusCode::NotFound), std::shared_ptr<Shop::SpecialOffer>());
        }
        co_return std::pair(read.first, read.second->SpecialOffer);
    }

    // Finds the coins for a cash amount from the record's exchange list. A missing list is treated
    // as an empty one, and an amount the lookup can't match gives NotFound with 0 coins, so a 0
    // next to a failed status is not a price.
    static Task<std::pair<RequestStatus, std::uint32_t>> CoinsForCash(std::shared_ptr<ShopData> self,
                                                                      std::uint32_t cashAmount) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return std::pair(read.first, std::uint32_t{0});
        std::vector<network::rules::ShopUtils::Exchange> exchanges;
        if (read.second->CashExchanges) exchanges = *read.second->CashExchanges;
        std::uint32_t coins = 0;
        network::rules::ShopUtils::Exchange used;
        if (!network::rules::ShopUtils::TryGetCoinToCashExchangeAmount(exchanges, cashAmount, coins, used)) {
            co_return std::pair(RequestStatus(RequestStatusCode::NotFound), std::uint32_t{0});
        }
        co_return std::pair(read.first, coins);
    }

    // Gathers what the shop sells for real money into one list: the five arrays first, then the
    // season pass and the special offer, which are single items and so are tested on their own. A
    // failed read gives an empty list with its status.
    static Task<std::pair<RequestStatus, std::vector<RealMoneyPurchase>>> RealMoney(std::shared_ptr<ShopData> self) {
        auto reading = Prefetching(std::move(self));
        const Result read = co_await reading;
        std::vector<RealMoneyPurchase> list;
        if (read.first.IsFail()) co_return std::pair(read.first, std::move(list));
        const ShopResponse& shop = *read.second;
        AddRealMoney(list, shop.Offers);
        AddRealMoney(list, shop.Packs);
        AddRealMoney(list, shop.Deals);
        AddRealMoney(list, shop.CoinPurchases);
        AddRealMoney(list, shop.CashExchanges);
        if (HasRealMoney(shop.SeasonPassPurchase)) {
            list.emplace_back(shop.SeasonPassPurchase->PurchaseId.value_or(std::string()), ProductType::Consumable,
                              shop.SeasonPassPurchase->Purchase);
        }
        if (HasRealMoney(shop.SpecialOffer)) {
            list.emplace_back(shop.SpecialOffer->PurchaseId.value_or(std::string()), ProductType::Consumable,
                              shop.SpecialOffer->Purchase);
        }
        co_return std::pair(read.first, std::move(list));
    }

    // Reads the record directly rather than through Prefetching, so asking for the boost does not
    // start any pack loading. A shop without a boost gives a default container.
    static Task<std::pair<RequestStatus, AdTeamEnergyBoostDataContainer>> Boost(std::shared_ptr<ShopData> self) {
        auto reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        const auto& boost = read.second->AdTeamEnergyBoost;
        co_return std::pair(read.first, boost ? AdTeamEnergyBoostDataContainer(*boost) : AdTeamEnergyBoostDataContainer());
    }

    // Sends the claim and writes the answer back into the caches, so that the shop and the boosted
    // players are up to date without another fetch. A failed claim leaves both untouched.
    static Task<RequestStatus> Claim(std::shared_ptr<ShopData> self, bool getReward) {
        // Must be read before the request goes out. If the caches are cleared during the wait, for
        // example 7 taken here and 8 by the time of the store, the answer belongs to the earlier
        // state and must not be stored.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto request = std::make_shared<Shop::TeamEnergyBoostAdClaimRequest>();
        request->Identifier = self->Key();
        request->Claim = getReward;
        const auto call = detail::ShopRouting()->ClaimAdTeamEnergyBoost(std::move(request));
        auto sending = call->SendUnwrapAsync();
        const std::pair<RequestStatus, std::shared_ptr<Shop::TeamEnergyBoostAdClaimResponse>> claimed =
            co_await sending;
        if (claimed.first.IsFail()) co_return claimed.first;
        const std::shared_ptr<Shop::TeamEnergyBoostAdClaimResponse>& answer = claimed.second;
        // The lambda captures locals of this coroutine by reference, so it has to run before the
        // coroutine ends and must not be kept for later.
        CacheManager::StoreUnlessClearedSince(generation, [&self, &answer] {
            self->TrySetCache(answer ? answer->UpdatedShop : nullptr);
            if (answer && answer->BoostedPlayers) {
                player::data::PlayerManager::Players()->AddOrRefreshData(*answer->BoostedPlayers);
            }
        });
        co_return claimed.first;
    }
};

// Turns a newly cached record into the shop refresh event, carrying the next change converted from
// server to local time. Returns true on each path, including for a null response and when no event
// is raised.
bool ShopData::ShopRefreshListener::OnResponseCached(network::cache::entry::CachedResponse<ShopResponse>&,
                                                     const ResponsePtr& response) {
    if (!response) return true;
    const DateTime nextChange = response->NextChange;
    // A change time equal to now is treated as past. Raising the event for it would announce a
    // refresh that is already due, so a warning is logged instead.
    if (nextChange <= ServerTime::UtcNow()) {
        common::logging::Logger::LogWarning("Shop NextChange {0} is not in the future, no refresh scheduled",
                                            platform::time::FormatRoundTrip(nextChange));
        return true;
    }
    events::SubscribableEventManager::OnShopRefresh().TriggerEvent(ServerTime::ToLocalUtc(nextChange));
    return true;
}

ShopData::ShopData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id,
                   bool requestImmediately)
    : Base(c, std::move(id), requestImmediately) {
    AddListener(std::make_shared<ShopRefreshListener>(), false);
}

std::shared_ptr<ShopData> ShopData::MyShop() {
    Current& current = CurrentHolder();
    std::lock_guard lock(current.lock);
    return current.shop;
}

// Swaps the shop under the lock. The mutex is not recursive, so a shop destructor that ran while
// it was held and called MyShop would block forever; hence the old pointer is moved out first.
// Passing null empties the slot.
void ShopData::MyShop(std::shared_ptr<ShopData> shop) {
    Current& current = CurrentHolder();
    std::shared_ptr<ShopData> previous;
    {
        std::lock_guard lock(current.lock);
        previous = std::exchange(current.shop, std::move(shop));
    }
    // A last holder is destroyed outside the lock.
}

// The base class hands out pointers to the cache entry type. The static cast holds because this
// object is a ShopData, but it needs a shared_ptr owner to exist already, so it can't be used in
// the constructor.
std::shared_ptr<ShopData> ShopData::Self() { return std::static_pointer_cast<ShopData>(shared_from_this()); }

std::shared_ptr<ShopData::RequestType> ShopData::Fetch(const std::vector<std::string>& ids) {
    // Only the first key is fetched: the shop is one record per user.
    std::optional<std::string> id = ids.empty() ? std::nullopt : std::optional<std::string>(ids.front());
    // The request holds the entry weakly, so a pending fetch does not keep a dropped shop alive;
    // FetchShop copes with the entry being gone.
    std::weak_ptr<ShopData> weak = Self();
    return std::make_shared<RequestType>([weak, id] { return Bodies::FetchShop(weak, id); });
}

ShopData::GetResponseByRequestData ShopData::DefaultComm() const {
    // In a const method shared_from_this yields a pointer to const, while Fetch is not const, so
    // the constness is removed before binding.
    auto self = std::const_pointer_cast<network::cache::entry::CachedResponse<ShopResponse>>(shared_from_this());
    return GetResponseByRequestData::Bind(std::static_pointer_cast<ShopData>(std::move(self)), &ShopData::Fetch);
}

auto ShopData::CreateUpdatedConditionData(std::shared_ptr<ShopResponse> response) -> Task<ConditionData> {
    return Bodies::Validity(std::move(response));
}

// ---- sections ----

auto ShopData::GetOffersState() -> Read<ShopState> {
    // This getter and the ones after it differ only in the field their selector returns. The
    // lambdas return by value, so the result does not refer into the record.
    return Bodies::Part<ShopState>(Self(), [](const ShopResponse& shop) { return shop.OffersState; });
}
auto ShopData::GetPackState() -> Read<ShopState> {
    return Bodies::Part<ShopState>(Self(), [](const ShopResponse& shop) { return shop.PacksState; });
}
auto ShopData::GetDealState() -> Read<ShopState> {
    return Bodies::Part<ShopState>(Self(), [](const ShopResponse& shop) { return shop.DealsState; });
}
auto ShopData::GetCoinPurchasesState() -> Read<ShopState> {
    return Bodies::Part<ShopState>(Self(), [](const ShopResponse& shop) { return shop.CoinPurchasesState; });
}
auto ShopData::GetCashPurchasesState() -> Read<ShopState> {
    // Cash purchases and cash exchanges are the same section: the state comes from
    // CashExchangesState.
    return Bodies::Part<ShopState>(Self(), [](const ShopResponse& shop) { return shop.CashExchangesState; });
}
auto ShopData::GetOffers() -> Read<Array<std::shared_ptr<Shop::Offer>>> {
    return Bodies::Part<Array<std::shared_ptr<Shop::Offer>>>(Self(), [](const ShopResponse& shop) { return shop.Offers; });
}
auto ShopData::GetPacks() -> Read<Array<std::shared_ptr<Shop::PackPurchase>>> {
    return Bodies::Part<Array<std::shared_ptr<Shop::PackPurchase>>>(Self(),
                                                                    [](const ShopResponse& shop) { return shop.Packs; });
}
auto ShopData::GetDeals() -> Read<Array<std::shared_ptr<Shop::TimedPackPurchase>>> {
    return Bodies::Part<Array<std::shared_ptr<Shop::TimedPackPurchase>>>(
        Self(), [](const ShopResponse& shop) { return shop.Deals; });
}
auto ShopData::GetCoinExchanges() -> Read<Array<std::shared_ptr<Shop::CurrencyExchange>>> {
    // The coin exchanges are the record's CoinPurchases, the section whose state
    // GetCoinPurchasesState reports.
    return Bodies::Part<Array<std::shared_ptr<Shop::CurrencyExchange>>>(
        Self(), [](const ShopResponse& shop) { return shop.CoinPurchases; });
}
auto ShopData::GetSeasonPass() -> Read<std::shared_ptr<Shop::ShopIdPurchase>> {
    return Bodies::Part<std::shared_ptr<Shop::ShopIdPurchase>>(
        Self(), [](const ShopResponse& shop) { return shop.SeasonPassPurchase; });
}
auto ShopData::GetNextChange() -> Read<DateTime> {
    return Bodies::Part<DateTime>(Self(), [](const ShopResponse& shop) { return shop.NextChange; });
}
auto ShopData::GetNextDealsChange() -> Read<DateTime> {
    return Bodies::Part<DateTime>(Self(), [](const ShopResponse& shop) { return shop.NextDealsChange; });
}
// Unlike the plain getters this can change the entry, since a new team skill triggers a refresh.
auto ShopData::GetCashExchanges(SkillConfigs config) -> Read<Array<std::shared_ptr<Shop::CurrencyExchange>>> {
    return Bodies::CashExchanges(Self(), std::move(config));
}

// ---- derived answers ----

auto ShopData::HasFreeOffer() -> Read<bool> { return Bodies::FreeOffer(Self()); }
auto ShopData::HasSpecialOffer() -> Read<bool> { return Bodies::SpecialRunning(Self()); }
auto ShopData::GetSpecialOffer() -> Read<std::shared_ptr<Shop::SpecialOffer>> { return Bodies::Special(Self()); }
auto ShopData::GetCoinToCashExchange(std::uint32_t cashAmount) -> Read<std::uint32_t> {
    return Bodies::CoinsForCash(Self(), cashAmount);
}
auto ShopData::GetRealMoneyPurchases() -> Read<std::vector<RealMoneyPurchase>> { return Bodies::RealMoney(Self()); }

// ---- the ad energy boost ----

auto ShopData::GetAdTeamEnergyBoostDataContainerAsync() -> Read<AdTeamEnergyBoostDataContainer> {
    return Bodies::Boost(Self());
}
Task<RequestStatus> ShopData::ClaimAdTeamEnergyBoostAsync(bool getReward) { return Bodies::Claim(Self(), getReward); }

// ---- the packs ----

void ShopData::RefreshShopItemCache() {
    // Captured by value in the task below, so the entry stays alive until the work ends even if
    // the caller lets go of it. The task's result is dropped, so a failed refresh is not reported
    // to the caller.
    std::shared_ptr<ShopData> self = Self();
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [self] { return Bodies::RefreshItems(self); });
}

auto ShopData::GetSafeResponseAsyncAndUpdateCardPackData() -> Read<std::shared_ptr<ShopResponse>> {
    return Bodies::Prefetching(Self());
}

}  // namespace client_data::shop

KLD_CACHE_ID_DATA(, ::client_data::shop::ShopResponse);

/*
 * Reads a user's cards and packs through cached owner groups and narrows the results by kind, by
 * equality or into display records. The public getters are thin: each hands its group to a
 * coroutine in Bodies, which awaits the group's list, works through the records one at a time and
 * returns the selection with a status. The groups get their lists from the two fetch functions
 * near the top and accept a record by its Owner. One lock-guarded holder keeps the current
 * manager, while the record maps are shared by all managers. A finished match reaches the card
 * group through its listener method, which may drop the cached list.
 */
#include "client_data/inventory/cache/inventory_manager.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>

#include "client_data/inventory/cache/inventory_item_routing.h"
#include "common/containers/type_name.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/match/report_classes.h"
#include "platform/errors/errors.h"

namespace client_data::inventory {

namespace {

using network::core::status::RequestStatusCode;
using platform::async::Task;

// What a group read answers: a status and a shared, read-only list whose pointer may be null, so
// it is tested before use.
template <class T>
using Items = std::pair<RequestStatus, std::shared_ptr<const std::vector<std::shared_ptr<T>>>>;

// The fetch behind OwnedCardData. Only the first id goes into the request: {"a", "b"} asks for
// {"a"}. An empty list makes at(0) throw std::out_of_range, and InventoryItemRouting() throws
// before any request is made when there is no routing.
std::shared_ptr<network::core::requests::RequestMany<std::shared_ptr<CardResponse>>> FetchOwnedCards(
    const std::vector<std::string>& ownerIds) {
    return detail::InventoryItemRouting()->GetCardByOwner(
        std::make_shared<std::vector<std::string>>(1, ownerIds.at(0)));
}

std::shared_ptr<network::core::requests::RequestMany<std::shared_ptr<PackResponse>>> FetchOwnedPacks(
    const std::vector<std::string>& ownerIds) {
    return detail::InventoryItemRouting()->GetPackByOwner(
        std::make_shared<std::vector<std::string>>(1, ownerIds.at(0)));
}

// The ownership test both groups share. The order of the conditions matters: a null response or an
// absent Owner answers false before Owner is dereferenced.
template <class Response>
bool OwnedBy(const std::shared_ptr<Response>& response, const std::string& owner) {
    return response && response->Owner && *response->Owner == owner;
}

// The list of a group read, a copy; empty when absent.
template <class T>
std::vector<std::shared_ptr<T>> ListOf(const Items<T>& read) {
    if (!read.second) return {};
    // Copies the pointers, not the records, so callers may reorder or trim their list without
    // touching the group's own, yet still share the same record objects.
    return std::vector<std::shared_ptr<T>>(read.second->begin(), read.second->end());
}

// The current manager together with the mutex that guards it; both overloads of MyInventory take
// the lock before touching the pointer.
struct Current {
    std::mutex lock;
    std::shared_ptr<InventoryManager> manager;
};

Current& CurrentHolder() {
    // Never destroyed: request bodies may read it while the process ends.
    static Current* const current = new Current();
    return *current;
}

}  // namespace

// The coroutines behind the getters. They take the group as a shared_ptr by value, so the
// coroutine frame holds a reference of its own and a read under way survives the manager being
// replaced or destroyed. Passing the group by reference would lose that.
struct InventoryManager::Bodies {
    using Cards = std::shared_ptr<OwnedCardData>;

    static Read<CardList> AllCards(Cards group) {
        Task<Items<CardData>> reading = group->GetItemsAsync(true, true);
        const Items<CardData> read = co_await reading;
        co_return std::pair<RequestStatus, CardList>(read.first, ListOf(read));
    }

    static Read<PackList> AllPacks(std::shared_ptr<OwnedPackData> group) {
        Task<Items<CardPackData>> reading = group->GetItemsAsync(true, true);
        const Items<CardPackData> read = co_await reading;
        co_return std::pair<RequestStatus, PackList>(read.first, ListOf(read));
    }

    static Read<std::shared_ptr<CardData>> OneCard(Cards group, std::string id) {
        Task<Items<CardData>> reading = group->GetItemsAsync(false, false);
        const Items<CardData> read = co_await reading;
        using Answer = std::pair<RequestStatus, std::shared_ptr<CardData>>;
        // A failed list read keeps its own status, so a caller can tell "could not read" from "not
        // owned". A successful read with a null list falls through to NotFound.
        if (read.first.IsFail()) co_return Answer(read.first, nullptr);
        if (read.second) {
            for (const std::shared_ptr<CardData>& card : *read.second) {
                if (card->GetIdentifier() == id) co_return Answer(RequestStatus::SUCCESS, card);
            }
        }
        co_return Answer(RequestStatusCode::NotFound, nullptr);
    }

    static Read<std::size_t> Amount(Cards group) {
        Task<Items<CardData>> reading = group->GetItemsAsync(true, true);
        const Items<CardData> read = co_await reading;
        // A null list counts as 0, with the read's status alongside. A 0 therefore means "owns
        // nothing" only when the status is a success.
        co_return std::pair<RequestStatus, std::size_t>(read.first, read.second ? read.second->size() : 0);
    }

    // The owned cards of `type`, and of those the boosters of `booster` when given.
    static Read<CardList> OfKind(Cards group, CardType type, std::optional<BoosterCardType> booster) {
        // The status of this read is not tested here: the filters run over whatever list came, an
        // empty one passes straight through, and the status is returned at the end.
        Task<std::pair<RequestStatus, CardList>> reading = AllCards(std::move(group));
        const std::pair<RequestStatus, CardList> owned = co_await reading;
        Task<CardList> filtering = GetFromTypes(owned.second, {type});
        CardList selected = co_await filtering;
        // The sub-type is read only for cards that passed the type filter. With owned cards MATCH,
        // BOOSTER/ENERGY and BOOSTER/MORALE, GetEnergyBoosters keeps two after the first filter
        // and one after this one.
        if (booster) {
            Task<CardList> filteringSubTypes = GetFromSubTypes<BoosterCardType>(std::move(selected), {*booster});
            selected = co_await filteringSubTypes;
        }
        co_return std::pair<RequestStatus, CardList>(owned.first, std::move(selected));
    }

    static Read<CardList> Matching(Cards group, player::containers::PlayerConfigs config,
                                   std::shared_ptr<CardData> card) {
        using Answer = std::pair<RequestStatus, CardList>;
        Task<Answer> reading = AllCards(std::move(group));
        const Answer owned = co_await reading;
        // Tested before the null check on card, so a failed list read answers its status even when
        // card is null; the exception comes only after a successful read.
        if (owned.first.IsFail()) co_return Answer(owned.first, {});
        if (!card) throw platform::errors::MakeArgumentNullError("card");
        // The reference record is built from the same config as each candidate's below, so that a
        // difference between two records comes from the cards and not from the settings.
        Task<std::pair<RequestStatus, CardData::Container>> building = card->GetCardDataContainerAsync(config);
        const std::pair<RequestStatus, CardData::Container> given = co_await building;
        if (given.first.IsFail()) co_return Answer(given.first, {});
        CardList selected;
        for (const std::shared_ptr<CardData>& candidate : owned.second) {
            Task<std::pair<RequestStatus, CardData::Container>> next = candidate->GetCardDataContainerAsync(config);
            const std::pair<RequestStatus, CardData::Container> built = co_await next;
            // One candidate that fails ends the whole search with an empty list, dropping matches
            // already found. Containers below treats a failed record differently and skips it.
            if (built.first.IsFail()) co_return Answer(built.first, {});
            // Equality is that of the display records, not of card ids, so several owned cards can
            // match. A null record on either side matches nothing.
            if (built.second && given.second && built.second->Equals(*given.second)) selected.push_back(candidate);
        }
        co_return Answer(owned.first, std::move(selected));
    }

    template <class T>
    static Read<std::vector<T>> Containers(player::containers::PlayerConfigs config, CardSource source,
                                           std::function<std::vector<T>(const std::vector<T>&)> sort) {
        if (!source) throw platform::errors::MakeArgumentNullError("cardDataSource");
        std::vector<T> containers;
        Task<std::pair<RequestStatus, CardList>> reading = source();
        const std::pair<RequestStatus, CardList> cards = co_await reading;
        // The source's status is not tested: the cards it delivered are converted whatever it
        // says, and it is returned with the result.
        for (const std::shared_ptr<CardData>& card : cards.second) {
            Task<std::pair<RequestStatus, CardData::Container>> building = card->GetCardDataContainerAsync(config);
            const std::pair<RequestStatus, CardData::Container> built = co_await building;
            if (built.first.IsFail() || !built.second) continue;
            // Gives null unless the record is a T or derives from it. A mismatch throws and so
            // discards the records collected so far, unlike a failed build, which loses just that
            // card.
            const T* kind = dynamic_cast<const T*>(built.second.get());
            if (!kind) {
                const auto& held = *built.second;  // typeid of a plain reference: no call inside it
                throw platform::errors::InvalidOperationError(
                    "Card " + built.second->GUID() + " has a " +
                    common::containers::TypeShortName(typeid(held)) + ", not a " +
                    common::containers::TypeShortName(typeid(T)));
            }
            containers.push_back(*kind);
        }
        // The function's return value replaces the list, so it decides the length as well as the
        // order. Without one, the source's order stays.
        if (sort) containers = sort(containers);
        co_return std::pair<RequestStatus, std::vector<T>>(cards.first, std::move(containers));
    }
};

// ---- the manager ----

InventoryManager::InventoryManager(std::string userId)
    : ownedCards_(network::cache::entry::MakeEntry<OwnedCardData>(userId)),
      ownedPacks_(network::cache::entry::MakeEntry<OwnedPackData>(std::move(userId))) {
    // The initialisers above run in the order the header declares the fields: ownedCards_ copies
    // userId before ownedPacks_ moves from it. Swapping the two fields would build the card group
    // from a moved-from string.
    match::finish::MatchFinishManager::Instance().AddListener(ownedCards_);
}

// A manager replaced through MyInventory has had its card group removed already, so this can be
// the second removal of the same group.
InventoryManager::~InventoryManager() { match::finish::MatchFinishManager::Instance().RemoveListener(ownedCards_); }

const std::shared_ptr<InventoryManager::CardMap>& InventoryManager::Cards() {
    // Never destroyed: entries and groups refer to the map for the life of the process.
    static const auto* const cards = new std::shared_ptr<CardMap>(std::make_shared<CardMap>());
    return *cards;
}

const std::shared_ptr<InventoryManager::PackMap>& InventoryManager::CardPacks() {
    static const auto* const packs = new std::shared_ptr<PackMap>(std::make_shared<PackMap>());
    return *packs;
}

// Returns a copy made under the lock. The caller's copy keeps that manager alive even if another
// replaces it straight afterwards.
std::shared_ptr<InventoryManager> InventoryManager::MyInventory() {
    Current& current = CurrentHolder();
    std::lock_guard lock(current.lock);
    return current.manager;
}

void InventoryManager::MyInventory(std::shared_ptr<InventoryManager> manager) {
    Current& current = CurrentHolder();
    std::shared_ptr<InventoryManager> previous;
    {
        std::lock_guard lock(current.lock);
        // Copies manager instead of moving it, because it is compared with previous below. Setting
        // the same manager again makes the two equal, and its card group stays on the match-finish
        // list.
        previous = std::exchange(current.manager, manager);
    }
    // Off the list (and, if this was its last holder, destroyed) outside the lock.
    if (previous && previous != manager) {
        match::finish::MatchFinishManager::Instance().RemoveListener(previous->ownedCards_);
    }
}

InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetCards() const {
    return Bodies::AllCards(ownedCards_);
}
InventoryManager::Read<InventoryManager::PackList> InventoryManager::GetPacks() const {
    return Bodies::AllPacks(ownedPacks_);
}
InventoryManager::Read<std::shared_ptr<CardData>> InventoryManager::GetCard(std::string id) const {
    return Bodies::OneCard(ownedCards_, std::move(id));
}
InventoryManager::Read<std::size_t> InventoryManager::GetCardAmount() const { return Bodies::Amount(ownedCards_); }

InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetEnergyBoosters() const {
    return Bodies::OfKind(ownedCards_, CardType::BOOSTER, BoosterCardType::ENERGY);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetMoraleBoosters() const {
    return Bodies::OfKind(ownedCards_, CardType::BOOSTER, BoosterCardType::MORALE);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetHealingBoosters() const {
    return Bodies::OfKind(ownedCards_, CardType::BOOSTER, BoosterCardType::HEALING);
}
// With std::nullopt, OfKind stops after the type filter and no sub-type is read; the getters below
// do the same.
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetMatchCards() const {
    return Bodies::OfKind(ownedCards_, CardType::MATCH, std::nullopt);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetTrainingCards() const {
    return Bodies::OfKind(ownedCards_, CardType::TRAINING, std::nullopt);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetAbilityAssignCards() const {
    return Bodies::OfKind(ownedCards_, CardType::SPECIAL_ABILITY_ASSIGN, std::nullopt);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetAbilityUpgradeCards() const {
    return Bodies::OfKind(ownedCards_, CardType::SPECIAL_ABILITY_UPGRADE, std::nullopt);
}
InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetDraftCards() const {
    return Bodies::OfKind(ownedCards_, CardType::DRAFT, std::nullopt);
}

InventoryManager::Read<InventoryManager::CardList> InventoryManager::GetMatchingCards(
    player::containers::PlayerConfigs config, std::shared_ptr<CardData> card) const {
    return Bodies::Matching(ownedCards_, std::move(config), std::move(card));
}

template <class T>
InventoryManager::Read<std::vector<T>> InventoryManager::GetCardDataContainers(
    player::containers::PlayerConfigs config, CardSource cardDataSource,
    std::function<std::vector<T>(const std::vector<T>&)> sortFunction) {
    return Bodies::Containers<T>(std::move(config), std::move(cardDataSource), std::move(sortFunction));
}

// The template's body is in this source file, since Bodies is defined only here. Other source
// files can therefore use just the kinds instantiated below; a new T needs its own line or the
// program fails to link.
#define KLD_CARD_CONTAINERS(T)                                                                              \
    template InventoryManager::Read<std::vector<T>> InventoryManager::GetCardDataContainers<T>(            \
        player::containers::PlayerConfigs, CardSource, std::function<std::vector<T>(const std::vector<T>&)>);
KLD_CARD_CONTAINERS(EnergyBoosterDataContainer)
KLD_CARD_CONTAINERS(MoraleBoosterDataContainer)
KLD_CARD_CONTAINERS(HealingBoosterDataContainer)
KLD_CARD_CONTAINERS(MatchCardDataContainer)
KLD_CARD_CONTAINERS(TrainingCardDataContainer)
KLD_CARD_CONTAINERS(SpecialAbilityAssignCardDataContainer)
KLD_CARD_CONTAINERS(SpecialAbilityUpgradeCardDataContainer)
KLD_CARD_CONTAINERS(DraftCardDataContainer)
#undef KLD_CARD_CONTAINERS

platform::async::Task<InventoryManager::CardList> InventoryManager::GetFromTypes(CardList cards,
                                                                                 std::vector<CardType> types) {
    CardList selected;
    for (const std::shared_ptr<CardData>& card : cards) {
        Task<std::pair<RequestStatus, CardType>> reading = card->GetCardTypeAsync();
        const std::pair<RequestStatus, CardType> type = co_await reading;
        // A card whose type cannot be read is left out without a trace in the result, as this task
        // carries no status. An empty types list selects nothing.
        if (type.first.IsFail()) continue;
        if (std::find(types.begin(), types.end(), type.second) != types.end()) selected.push_back(card);
    }
    co_return selected;
}

void InventoryManager::ClearCache() const {
    ownedCards_->ClearCache();
    ownedPacks_->ClearCache();
}

void InventoryManager::RefreshCache() const {
    ownedCards_->RefreshCache();
    ownedPacks_->RefreshCache();
}

// ---- the groups ----

InventoryManager::OwnedCardData::OwnedCardData(const network::cache::entry::EntryConstruction& c,
                                               std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedCards), InventoryManager::Cards()) {}

bool InventoryManager::OwnedCardData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                           bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // Decided afresh from the record's Owner; earlier membership has no say, so a record that now
    // names another owner answers false.
    return OwnedBy(response, Key());
}

bool InventoryManager::OwnedCardData::OnEvent(const match::finish::MatchFinishEvent& match) {
    // An event without a match or a result changes nothing. Otherwise both teams are tried, since
    // the owner may have played on either side.
    if (!match || !match->MatchResult) return false;
    DeleteMatchCards(match->MatchResult->TeamHome);
    DeleteMatchCards(match->MatchResult->TeamAway);
    return false;
}

void InventoryManager::OwnedCardData::DeleteMatchCards(
    const std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam>& team) {
    // Picks the owner's team by id. For a group keyed "17", a home team "17" with two used cards
    // clears the list, while away team "23" returns here.
    if (!team || team->Identifier != Key()) return;
    // A match played without cards leaves the owned list as it was, so the cached list is kept.
    if (!team->UsedCards || team->UsedCards->empty()) return;
    // Drops the whole list instead of taking out the cards named in UsedCards, so what is left is
    // not worked out here.
    ClearCache();
}

InventoryManager::OwnedPackData::OwnedPackData(const network::cache::entry::EntryConstruction& c,
                                               std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedPacks), InventoryManager::CardPacks()) {}

bool InventoryManager::OwnedPackData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                           bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // The same rule as for cards, applied to the pack's Owner.
    return OwnedBy(response, Key());
}

}  // namespace client_data::inventory

// These four lines pair one for one with those at the end of the header, with an empty first
// argument in place of extern. A record type added in one place needs its line in the other.
KLD_CACHE_ID_MAP(, ::client_data::inventory::CardData, ::client_data::inventory::CardResponse);
KLD_CACHE_ID_MAP(, ::client_data::inventory::CardPackData, ::client_data::inventory::PackResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::inventory::CardData, ::client_data::inventory::CardResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::inventory::CardPackData, ::client_data::inventory::PackResponse);

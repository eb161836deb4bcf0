#pragma once
// InventoryManager: what the signed-in user owns. Two process-wide maps hold
// every card and pack record the client has, whoever owns it; a manager made
// for one user keeps that user's card and pack groups over them, in step with
// every record that passes through the maps. On top of the card group sit
// the typed getters, the look-up of one owned card, the count, the search for
// equal cards and the display records of any card list.
//
// - MyInventory is the signed-in user's manager: the session reload writes
//   it at every sign-in, request bodies read it on workers. Reading and
//   writing are atomic. A logout clears the groups with every other cache
//   and leaves the last manager in place.
// - Replacing MyInventory takes the previous manager's card group off the
//   match-finish list, as does dropping a manager.
// - Statuses pass through: a getter answers the status of the owned-list
//   read (also a failure) with the cards it selected, never an absent list.
//   A card whose type or sub-type cannot be read is left out.
// - No locks of its own: the maps and groups take the one cache lock; the
//   match-finish handler runs under it and only clears the card group's list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/card_data.h"
#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"

namespace client_data::inventory {

class InventoryManager {
public:
    using CardMap = network::cache::map::DynamicDataMap<CardData, CardResponse>;
    using PackMap = network::cache::map::DynamicDataMap<CardPackData, PackResponse>;
    using CardList = std::vector<std::shared_ptr<CardData>>;
    using PackList = std::vector<std::shared_ptr<CardPackData>>;
    template <class T>
    using Read = platform::async::Task<std::pair<RequestStatus, T>>;
    // A card source of GetCardDataContainers, e.g. a bound GetEnergyBoosters.
    using CardSource = std::function<Read<CardList>()>;

    class OwnedCardData;
    class OwnedPackData;

    // A manager whose two groups are keyed by `userId` (the game-account id,
    // also the id of the user's team). The card group joins the match-finish list.
    explicit InventoryManager(std::string userId);
    ~InventoryManager();
    InventoryManager(const InventoryManager&) = delete;
    InventoryManager& operator=(const InventoryManager&) = delete;

    // Every card record of the process, keyed by card id; made on first use.
    static const std::shared_ptr<CardMap>& Cards();
    // Every pack record of the process, keyed by pack id; made on first use.
    static const std::shared_ptr<PackMap>& CardPacks();

    // The signed-in user's manager; none before the first sign-in.
    static std::shared_ptr<InventoryManager> MyInventory();
    // Replaces it; the previous manager's card group leaves the match-finish list.
    static void MyInventory(std::shared_ptr<InventoryManager> manager);

    const std::shared_ptr<OwnedCardData>& OwnedCards() const { return ownedCards_; }
    const std::shared_ptr<OwnedPackData>& OwnedPacks() const { return ownedPacks_; }

    // Every owned card / pack, their records fetched in bulk first.
    Read<CardList> GetCards() const;
    Read<PackList> GetPacks() const;
    // The owned card of that id from the owned list alone (no bulk fetch);
    // NotFound (704) when it is not owned, the list's failure as it came.
    Read<std::shared_ptr<CardData>> GetCard(std::string id) const;
    Read<std::size_t> GetCardAmount() const;

    // The owned cards of one kind, in the order of the owned list.
    Read<CardList> GetEnergyBoosters() const;
    Read<CardList> GetMoraleBoosters() const;
    Read<CardList> GetHealingBoosters() const;
    Read<CardList> GetMatchCards() const;
    Read<CardList> GetTrainingCards() const;
    Read<CardList> GetAbilityAssignCards() const;
    Read<CardList> GetAbilityUpgradeCards() const;
    Read<CardList> GetDraftCards() const;

    // The owned cards whose display record equals `card`'s (the card itself
    // when owned); the first failure of the reads with an empty list.
    Read<CardList> GetMatchingCards(player::containers::PlayerConfigs config, std::shared_ptr<CardData> card) const;

    // The display records of the source's cards as T, sorted by `sort` when
    // given, with the source's status. A card whose record fails is dropped;
    // one of another kind than T raises InvalidOperationError. Made for the
    // eight owned kinds (energy, morale and healing boosters, match, training,
    // ability-assign, ability-upgrade and draft cards).
    template <class T>
    static Read<std::vector<T>> GetCardDataContainers(
        player::containers::PlayerConfigs config, CardSource cardDataSource,
        std::function<std::vector<T>(const std::vector<T>&)> sortFunction = {});

    // The cards of `cards` whose type is one of `types`, in order.
    static platform::async::Task<CardList> GetFromTypes(CardList cards, std::vector<CardType> types);
    // The cards whose sub-type is of enumeration E and one of `values`, in order.
    template <class E>
    static platform::async::Task<CardList> GetFromSubTypes(CardList cards, std::vector<E> values);

    // Clears the card group's list, then the pack group's; entries stay in the maps.
    void ClearCache() const;
    // Clears both lists and refetches them in the background, cards first.
    void RefreshCache() const;

private:
    struct Bodies;

    std::shared_ptr<OwnedCardData> ownedCards_;
    std::shared_ptr<OwnedPackData> ownedPacks_;
};

// The user's card group over InventoryManager::Cards(): GetCardByOwner with
// the first owner id; a card belongs when its record's Owner is the owner id.
// As a match-finish listener it drops its list when the owner's team played
// cards in the finished match, and stays on the list.
class InventoryManager::OwnedCardData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<CardData, CardResponse>,
      public match::finish::IMatchFinishListener {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<CardData, CardResponse>;

public:
    OwnedCardData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

    // Runs DeleteMatchCards on the home, then the away team's report; false.
    bool OnEvent(const match::finish::MatchFinishEvent& match) override;
    // Clears the list when `team` is the owner's and used cards; fetches nothing.
    void DeleteMatchCards(const std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam>& team);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

// The user's pack group over InventoryManager::CardPacks(): GetPackByOwner
// with the first owner id; a pack belongs when its record's Owner is the owner id.
class InventoryManager::OwnedPackData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<CardPackData, PackResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<CardPackData, PackResponse>;

public:
    OwnedPackData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

template <class E>
platform::async::Task<InventoryManager::CardList> InventoryManager::GetFromSubTypes(CardList cards,
                                                                                    std::vector<E> values) {
    CardList selected;
    for (const std::shared_ptr<CardData>& card : cards) {
        platform::async::Task<std::pair<RequestStatus, CardSubType>> reading = card->GetCardSubTypeAsync();
        const std::pair<RequestStatus, CardSubType> subType = co_await reading;
        const E* value = std::get_if<E>(&subType.second);
        if (!value) continue;
        for (const E& wanted : values) {
            if (*value == wanted) {
                selected.push_back(card);
                break;
            }
        }
    }
    co_return selected;
}

}  // namespace client_data::inventory

KLD_CACHE_ID_MAP(extern, ::client_data::inventory::CardData, ::client_data::inventory::CardResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::inventory::CardPackData, ::client_data::inventory::PackResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::inventory::CardData, ::client_data::inventory::CardResponse);
KLD_CACHE_OWNER_GROUP(extern, ::client_data::inventory::CardPackData, ::client_data::inventory::PackResponse);

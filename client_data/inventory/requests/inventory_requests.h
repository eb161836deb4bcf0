#pragma once
// InventoryRequests: the inventory as the screens ask for it. Every request
// runs its body as a tracked task under its own name (not discrete, no
// custom id), waits for the configuration documents it needs, reads the
// signed-in user's cached inventory or sends one inventory-item call, and
// answers once, on the main thread, with a status first.
//
// - Sign-in: RequestGetCard, RequestUseTeamBoost and RequestMergeDraftCard
//   check it in the calling thread (401, nothing tracked); the others fail,
//   if at all, in their reads. A request that reads MyInventory while no
//   manager was ever made answers 401 with default results.
// - A failed configuration bundle answers its status; the body never runs.
//   An error inside a body answers FAIL (800) and is logged.
// - The uses, the opening, the sale and the merge note the cache generation
//   before they send: after a logout's clear since, they change no cache.
//
// The three builders serve other areas too (shop, rewards, social league):
// they run inside the caller's body and wait for nothing of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/card_effect_data.h"
#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/packs.h"
#include "platform/async/task.h"

namespace client_data::inventory {

class InventoryRequests {
public:
    using Card = std::shared_ptr<const ICardDataContainer>;
    using CardList = std::vector<Card>;
    using PackOpen = std::shared_ptr<const ::Message::Services::InventoryItem::PackOpenResponse>;

    using StatusCallback = std::function<void(RequestStatus)>;
    using CardCallback = std::function<void(RequestStatus, Card)>;
    template <class T>
    using ListCallback = std::function<void(RequestStatus, std::vector<T>)>;
    using IntCallback = std::function<void(RequestStatus, std::int32_t)>;
    using LongCallback = std::function<void(RequestStatus, std::int64_t)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using TextCallback = std::function<void(RequestStatus, std::string)>;
    using EffectCallback = std::function<void(RequestStatus, MatchCardEffectData::Container)>;
    using PackCallback = std::function<void(RequestStatus, CardPackDataContainer)>;
    using OpenCallback = std::function<void(RequestStatus, CardList, CardPackDataContainer)>;

    template <class T>
    using Built = platform::async::Task<std::pair<RequestStatus, T>>;

    InventoryRequests() = delete;

    // ---- cards ----

    // An owned card (704 when the user owns none of that id).
    static void RequestGetCard(std::string guid, CardCallback callback);
    // Any card the card map holds or can fetch; 400 for an empty id.
    static void RequestGetAnyCard(std::string guid, CardCallback callback);

    // The owned cards of one kind, sorted by the kind's keys; a card whose
    // record cannot be built is left out. The owned read's status.
    static void RequestGetEnergyBoosters(ListCallback<EnergyBoosterDataContainer> callback);
    static void RequestGetMoraleBoosters(ListCallback<MoraleBoosterDataContainer> callback);
    static void RequestGetHealingBoosters(ListCallback<HealingBoosterDataContainer> callback);
    static void RequestGetMatchCards(ListCallback<MatchCardDataContainer> callback);
    static void RequestGetTrainingCards(ListCallback<TrainingCardDataContainer> callback);
    static void RequestGetAbilityAssignCards(ListCallback<SpecialAbilityAssignCardDataContainer> callback);
    static void RequestGetAbilityUpgradeCards(ListCallback<SpecialAbilityUpgradeCardDataContainer> callback);
    static void RequestGetDraftCards(ListCallback<DraftCardDataContainer> callback);

    // Numbers of owned cards (every card once), with the read's status.
    static void RequestGetEnergyBoosterAmount(IntCallback callback);
    static void RequestGetMoraleBoosterAmount(IntCallback callback);
    static void RequestGetHealingBoosterAmount(IntCallback callback);
    static void RequestGetMatchCardAmount(IntCallback callback);
    static void RequestGetCardAmount(IntCallback callback);

    // The configured basic training card, COMMON and BASIC; no call.
    static void RequestGetBasicTrainingCard(CardCallback callback);
    static void RequestGetMatchCardEffect(MatchCardType matchCardType, CardRarity cardRarity, EffectCallback callback);
    // The first owned match card of both the type and the rarity; 704 and
    // an empty match card when none is.
    static void RequestGetOneMatchCardByTypeRarity(MatchCardType matchCardType, CardRarity cardRarity,
                                                   CardCallback callback);
    static void RequestGetTeamBoostCost(BoosterCardType resource, IntCallback callback);
    // The card limit of the user's boardroom level; a failed facility read
    // answers its status and 0.
    static void RequestGetInventoryLimit(IntCallback callback);
    static void RequestGetInventoryOverflowEnabled(BoolCallback callback);

    // ---- card uses ----

    // The first owned booster of `resource` on player `targetGUID`: 704
    // without one; DEFAULT or an unknown resource raises (800).
    static void RequestUsePlayerBooster(BoosterCardType resource, std::string targetGUID, StatusCallback callback);
    // Boosters of `resource` on the user's team; one card at most with
    // `singleCard`.
    static void RequestUseTeamBoost(BoosterCardType resource, bool singleCard, StatusCallback callback);
    // A negative `slotIndex` raises before anything is sent (800).
    static void RequestUseSpecialAbilityCard(std::string playerGUID, std::string cardGUID, std::int32_t slotIndex,
                                             StatusCallback callback);

    // ---- packs ----

    // The user's packs in the owned list's order; the first failing
    // container ends the list with those built before it.
    static void RequestGetCardPacks(ListCallback<CardPackDataContainer> callback);
    // Any pack's record; its fetch starts when its entry is made.
    static void RequestGetCardPackInformation(std::string packGUID, PackCallback callback);
    // Opens the pack: what it gave, for the screen, and its record as it was
    // before. After a successful opening always a success.
    static void RequestOpenCardPack(std::string packGUID, OpenCallback callback);

    // ---- sale, merge, invalidation ----

    static void RequestGetItemSellValue(LongCallback callback);
    // Sells the first `amount` cards of the stack of `guid`; answers the id
    // of a card left in the stack, or empty text.
    static void RequestSellItem(std::string guid, std::int32_t amount, TextCallback callback);
    static void RequestMergeDraftCard(std::string cardGUID, StatusCallback callback);
    // Both owned lists go back to unfetched; nothing is fetched.
    static void RequestInvalidateMyInventoryCashe(StatusCallback callback);

    // ---- the builders ----

    // The pack's record; a missing entry is made and starts fetching.
    static Built<CardPackDataContainer> CardPackInformation(CardPackData::Configs configs, std::string packGUID);
    // The cards' records in the ids' order, fetched in one call where
    // missing; a card whose record fails is dropped. No ids: SUCCESS, none.
    static Built<CardList> CardInformation(player::containers::PlayerConfigs configs, std::vector<std::string> cardGUIDs);
    // What an opening gave: the cards, the cash, the coins, the players.
    // Always SUCCESS; a component that cannot be built is left out with a
    // warning, and a failing player ends the players.
    static Built<CardList> CardPackOpenInformation(player::containers::PlayerContainerConfigs configs,
                                                   PackOpen packOpen);
};

}  // namespace client_data::inventory

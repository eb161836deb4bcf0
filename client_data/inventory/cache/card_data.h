#pragma once
// CardData: the cached record of one inventory card, keyed by its GUID. It
// answers typed questions about the card and builds the card's record for
// the screens.
//
// - Fetch: GetCard of the default inventory-item routing; a bulk read asks
//   for all its ids in one call.
// - Validity: no condition of its own; the configured "CardData" expiry
//   applies, otherwise the record stays until cleared.
// - Every query reads through the cache (fetching when needed). A failed
//   read answers its status with the default value; a card without the
//   sub-record its type needs answers FAIL (GetSpecialAbilityAssign: 400).
//
// The class name stays "CardData": the configured data expirations look
// records up by it. Records are made through MakeEntry.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/container_configs.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/cards.h"
#include "platform/async/task.h"

namespace client_data::inventory {

using network::core::status::RequestStatus;
using CardResponse = ::Message::Services::InventoryItem::CardResponse;
// None, or the card's sub-type tagged with its enumeration.
using CardSubType = std::variant<std::monostate, BoosterCardType, MatchCardType, TrainingCardType, DraftCardType>;

class CardData final : public network::cache::dynamic_data::DynamicDataId<CardResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<CardResponse>;

public:
    template <class T>
    using Read = platform::async::Task<std::pair<RequestStatus, T>>;
    using Ability = std::shared_ptr<const ::Message::Services::Player::SpecialAbility>;
    using Container = std::shared_ptr<const ICardDataContainer>;

    // Keyed by the card's GUID, empty; with `requestImmediately` it starts
    // fetching once made.
    CardData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
             bool requestImmediately = false);

    Read<CardType> GetCardTypeAsync();
    Read<CardRarity> GetCardRarityAsync();
    Read<BoosterCardType> GetBoosterCardTypeAsync();
    Read<BoosterCardTargetType> GetBoosterTargetTypeAsync();
    // The booster's value in single precision.
    Read<float> GetBoosterValueAsync();
    Read<MatchCardType> GetMatchCardTypeAsync();
    Read<TrainingCardType> GetTrainingCardTypeAsync();
    Read<DraftCardType> GetDraftCardTypeAsync();
    // 400 and none when the card assigns no ability.
    Read<Ability> GetSpecialAbilityAssign();
    // The sub-type of a booster, match, training or draft card; FAIL and
    // none for any other card type.
    Read<CardSubType> GetCardSubTypeAsync();
    // The card's record for the screens; FAIL and none for a card type
    // without one (DEFAULT, an unknown booster type).
    Read<Container> GetCardDataContainerAsync(player::containers::PlayerConfigs config);

    // Uses this booster on `targetId` (a player, or the user's team): on
    // success the held records of the affected players (up to the first one
    // the player map lacks) are cleared, every affected player is fetched in
    // the background, and the card leaves InventoryManager::Cards() and so
    // the owned list. After a logout since the call was built nothing is
    // changed. The use's status; FAIL without a call when the record has no
    // identifier.
    platform::async::Task<RequestStatus> UseTargetBoosterCard(std::string targetId);
    // UseTargetBoosterCard on the signed-in user's team; FAIL without a call
    // when nobody is signed in.
    platform::async::Task<RequestStatus> UseTeamBoosterCard();

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
    friend struct Bodies;
};

}  // namespace client_data::inventory

KLD_CACHE_ID_DATA(extern, ::client_data::inventory::CardResponse);

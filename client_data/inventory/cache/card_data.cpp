/*
 * Answers questions about one cached card and builds its container for the screens. The public
 * queries go through Bodies::Query, which reads the record through the cache, passes a failed
 * status on with a default value, and otherwise hands the record to a small picking function.
 * Bodies::Sub adds the check that the sub-record is there, and MakeContainer signals a card it
 * can't turn into a container with null, which the caller answers as FAIL. The fetch itself is
 * supplied to the cache through DefaultComm, so no query calls the service directly.
 */
#include "client_data/inventory/cache/card_data.h"

#include <vector>

#include "network/core/status/request_status_code.h"
#include "network/routing/services/inventory_item_routing.h"
#include "platform/errors/errors.h"

namespace client_data::inventory {

namespace {

using CardRequest = network::core::requests::RequestMany<std::shared_ptr<CardResponse>>;
using network::core::status::RequestStatusCode;

// Takes a list so that one function serves single and bulk reads alike. The default routing is
// looked up at each call and not kept, so a fetch uses whichever routing is set at that moment.
std::shared_ptr<CardRequest> FetchCards(const std::vector<std::string>& ids) {
    std::shared_ptr<network::routing::InventoryItemRouting> routing = network::routing::InventoryItemRouting::Default();
    // A missing host is raised as an error here, before any request is made, and not turned into a
    // failed status.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the inventory-item service");
    return routing->GetCard(std::make_shared<std::vector<std::string>>(ids));
}

// T{} gives the zero value of an enumeration, a null pointer, or the empty alternative of
// CardSubType, so callers must go by the status and not by the value.
template <class T>
std::pair<RequestStatus, T> Missing() {
    return {RequestStatus::FAIL, T{}};
}

// Null is the single sign that no container can be built. The card type and the sub-records are
// separate fields of the record, so each branch that reads a sub-record checks it first. A card
// without an identifier gets an empty GUID.
CardData::Container MakeContainer(const player::containers::PlayerConfigs& config, const CardResponse& card) {
    std::string guid = card.Identifier.value_or(std::string());
    switch (card.CardType) {
        case CardType::BOOSTER: {
            if (!card.Booster) return nullptr;
            const auto& booster = *card.Booster;
            // The record's value is a double and the containers take a float, so it is narrowed
            // once here for the three booster kinds.
            const auto amount = static_cast<float>(booster.Value);
            switch (booster.BoosterType) {
                case BoosterCardType::ENERGY:
                    return std::make_shared<EnergyBoosterDataContainer>(std::move(guid), card.Rarity, booster.TargetType,
                                                                        amount);
                case BoosterCardType::MORALE:
                    return std::make_shared<MoraleBoosterDataContainer>(std::move(guid), card.Rarity, booster.TargetType,
                                                                        amount);
                case BoosterCardType::HEALING:
                    return std::make_shared<HealingBoosterDataContainer>(std::move(guid), card.Rarity,
                                                                         booster.TargetType, amount);
                default:
                    return nullptr;
            }
        }
        case CardType::MATCH:
            if (!card.Match) return nullptr;
            return std::make_shared<MatchCardDataContainer>(std::move(guid), card.Rarity, card.Match->MatchCardType);
        case CardType::TRAINING:
            if (!card.Training) return nullptr;
            return std::make_shared<TrainingCardDataContainer>(config, std::move(guid), card.Rarity,
                                                               card.Training->TrainingCardType);
        // Both the sub-record and the ability inside it must be present. This container takes no
        // rarity, unlike the others.
        case CardType::SPECIAL_ABILITY_ASSIGN:
            if (!card.SpecialAbilityAssign || !card.SpecialAbilityAssign->Ability) return nullptr;
            return std::make_shared<SpecialAbilityAssignCardDataContainer>(config, std::move(guid),
                                                                           card.SpecialAbilityAssign->Ability);
        // An upgrade card is described by its rarity alone, so there is no sub-record to check.
        case CardType::SPECIAL_ABILITY_UPGRADE:
            return std::make_shared<SpecialAbilityUpgradeCardDataContainer>(config, std::move(guid), card.Rarity);
        case CardType::DRAFT:
            if (!card.Draft) return nullptr;
            return std::make_shared<DraftCardDataContainer>(std::move(guid), card.Draft->DraftCardType, card.Rarity);
        // Also catches numbers outside the enumeration, such as 42, which a cast can produce.
        default:
            return nullptr;
    }
}

}  // namespace

// The shared read path of the queries. The functions take the record as a shared pointer by value,
// so the suspended coroutine keeps it alive even if the caller lets go of it while the fetch runs.
struct CardData::Bodies {
    // Reads the record and answers `pick(status, card)`; a failed read (or
    // one without a record) answers its status with T's default.
    template <class T, class Pick>
    static Read<T> Query(std::shared_ptr<CardData> self, Pick pick) {
        platform::async::Task<Result> reading = self->GetResponseAsync();
        const Result result = co_await reading;
        // The read's own status is passed on, so a caller can tell an HTTP error from a card that
        // lacks the asked-for data, which is FAIL.
        if (result.first.IsFail()) co_return std::pair<RequestStatus, T>(result.first, T{});
        if (!result.second) co_return Missing<T>();
        co_return pick(result.first, *result.second);
    }

    // The sub-record's member, or FAIL and the default when the sub-record is absent.
    template <class T, class SubRecord, class Member>
    static Read<T> Sub(std::shared_ptr<CardData> self, SubRecord subRecord, Member member) {
        // The two member pointers are captured by value because the lambda runs after Sub has
        // returned. The cast lets the answer type differ from the field's, as with the booster
        // value, a double answered as float.
        return Query<T>(std::move(self), [subRecord, member](const RequestStatus& status, const CardResponse& card) {
            const auto& sub = card.*subRecord;
            if (!sub) return Missing<T>();
            return std::pair<RequestStatus, T>(status, static_cast<T>((*sub).*member));
        });
    }

    // Works only for a record owned by a shared pointer; on a plain object shared_from_this
    // throws.
    static std::shared_ptr<CardData> Self(CardData& card) {
        return std::static_pointer_cast<CardData>(card.shared_from_this());
    }
};

CardData::CardData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                   bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

CardData::GetResponseByRequestData CardData::DefaultComm() const {
    // Built on the first call and shared by all card records, which is possible because it holds
    // nothing about a particular card.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchCards);
    return comm;
}

// A card whose type really is DEFAULT and a failed read give the same value; the status alone
// tells them apart.
CardData::Read<CardType> CardData::GetCardTypeAsync() {
    return Bodies::Query<CardType>(Bodies::Self(*this), [](const RequestStatus& status, const CardResponse& card) {
        return std::pair<RequestStatus, CardType>(status, card.CardType);
    });
}

CardData::Read<CardRarity> CardData::GetCardRarityAsync() {
    return Bodies::Query<CardRarity>(Bodies::Self(*this), [](const RequestStatus& status, const CardResponse& card) {
        return std::pair<RequestStatus, CardRarity>(status, card.Rarity);
    });
}

CardData::Read<BoosterCardType> CardData::GetBoosterCardTypeAsync() {
    return Bodies::Sub<BoosterCardType>(Bodies::Self(*this), &CardResponse::Booster,
                                        &::Message::Services::InventoryItem::BoosterCard::BoosterType);
}

CardData::Read<BoosterCardTargetType> CardData::GetBoosterTargetTypeAsync() {
    return Bodies::Sub<BoosterCardTargetType>(Bodies::Self(*this), &CardResponse::Booster,
                                              &::Message::Services::InventoryItem::BoosterCard::TargetType);
}

CardData::Read<float> CardData::GetBoosterValueAsync() {
    return Bodies::Sub<float>(Bodies::Self(*this), &CardResponse::Booster,
                              &::Message::Services::InventoryItem::BoosterCard::Value);
}

CardData::Read<MatchCardType> CardData::GetMatchCardTypeAsync() {
    return Bodies::Sub<MatchCardType>(Bodies::Self(*this), &CardResponse::Match,
                                      &::Message::Services::InventoryItem::MatchCard::MatchCardType);
}

CardData::Read<TrainingCardType> CardData::GetTrainingCardTypeAsync() {
    return Bodies::Sub<TrainingCardType>(Bodies::Self(*this), &CardResponse::Training,
                                         &::Message::Services::InventoryItem::TrainingCard::TrainingCardType);
}

CardData::Read<DraftCardType> CardData::GetDraftCardTypeAsync() {
    return Bodies::Sub<DraftCardType>(Bodies::Self(*this), &CardResponse::Draft,
                                      &::Message::Services::InventoryItem::DraftCard::DraftCardType);
}

// Doesn't use Sub because a missing ability answers BadRequest here and not FAIL, and because the
// ability itself may be absent within a present sub-record.
CardData::Read<CardData::Ability> CardData::GetSpecialAbilityAssign() {
    return Bodies::Query<Ability>(Bodies::Self(*this), [](const RequestStatus& status, const CardResponse& card) {
        if (!card.SpecialAbilityAssign || !card.SpecialAbilityAssign->Ability) {
            return std::pair<RequestStatus, Ability>(RequestStatusCode::BadRequest, nullptr);
        }
        return std::pair<RequestStatus, Ability>(status, card.SpecialAbilityAssign->Ability);
    });
}

CardData::Read<CardSubType> CardData::GetCardSubTypeAsync() {
    return Bodies::Query<CardSubType>(Bodies::Self(*this), [](const RequestStatus& status, const CardResponse& card) {
        using Answer = std::pair<RequestStatus, CardSubType>;
        // The card type decides which sub-record counts. A MATCH card that also carried a Booster
        // would answer its match type here, while GetBoosterCardTypeAsync, which looks at the
        // sub-record alone, would still succeed.
        switch (card.CardType) {
            case CardType::BOOSTER:
                return card.Booster ? Answer(status, card.Booster->BoosterType) : Missing<CardSubType>();
            case CardType::MATCH:
                return card.Match ? Answer(status, card.Match->MatchCardType) : Missing<CardSubType>();
            case CardType::TRAINING:
                return card.Training ? Answer(status, card.Training->TrainingCardType) : Missing<CardSubType>();
            case CardType::DRAFT:
                return card.Draft ? Answer(status, card.Draft->DraftCardType) : Missing<CardSubType>();
            default:
                return Missing<CardSubType>();
        }
    });
}

// The configs are taken by value and moved into the picking function, which the coroutine keeps,
// so the caller's own copy may go away before the read ends.
CardData::Read<CardData::Container> CardData::GetCardDataContainerAsync(player::containers::PlayerConfigs config) {
    return Bodies::Query<Container>(Bodies::Self(*this),
                                    [config = std::move(config)](const RequestStatus& status, const CardResponse& card) {
                                        Container container = MakeContainer(config, card);
                                        if (!container) return Missing<Container>();
                                        return std::pair<RequestStatus, Container>(status, std::move(container));
                                    });
}

}  // namespace client_data::inventory

// Pairs with the extern line in the header and must stay in one source file.
KLD_CACHE_ID_DATA(, ::client_data::inventory::CardResponse);

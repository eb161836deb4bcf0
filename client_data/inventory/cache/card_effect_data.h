#pragma once
// What match and training cards do, per card type and rarity, as the
// inventory-item service defines it: one cached record per card type holding
// the effect of every rarity, in a process-wide map per card kind.
//
// - Fetch: GetMatchCardEffect / GetTrainingCardEffect of the default
//   inventory-item routing, one request per type (a bulk read sends them in
//   one call); answers are matched to their requests by type.
// - Validity: always valid, so a record stays until the caches are cleared,
//   unless a "MatchCardEffectData" / "TrainingCardEffectData" expiry is
//   configured. A fetch without an answer leaves the record empty and the
//   next read fetches again.
// - A key of type DEFAULT is invalid: the map refuses to make its record
//   (ArgumentError "Can't create DynamicData with invalid key ...").
//
// The class names stay as they are: the configured data expirations look
// records up by them.

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "client_data/inventory/records/match_card_records.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "platform/async/task.h"

namespace client_data::inventory {

using network::core::status::RequestStatus;

// The key of one card type's effect record: the type, which is also the
// request's only field. Made from (or converted from) the card type.
template <class TType, class TRequest, class TResponse>
struct CardEffectKey {
    TType Type{};

    CardEffectKey() = default;
    // Implicit on purpose: a card type is its key.
    CardEffectKey(TType type) : Type(type) {}  // NOLINT(google-explicit-constructor)

    bool Valid() const { return Type != TType::DEFAULT; }
    std::shared_ptr<TRequest> ToRequest() const {
        auto request = std::make_shared<TRequest>();
        request->Type = Type;
        return request;
    }
    // The response's type; DEFAULT without a response.
    void FromResponse(const std::shared_ptr<TResponse>& response) {
        Type = response ? response->Type : TType{};
    }

    friend bool operator==(const CardEffectKey&, const CardEffectKey&) = default;
};

using MatchCardEffectKey =
    CardEffectKey<::Enum::Services::InventoryItem::MatchCardType,
                  ::Message::Services::InventoryItem::MatchCardEffectRequest,
                  ::Message::Services::InventoryItem::MatchCardEffectResponse>;
using TrainingCardEffectKey =
    CardEffectKey<::Enum::Services::InventoryItem::TrainingCardType,
                  ::Message::Services::InventoryItem::TrainingCardEffectRequest,
                  ::Message::Services::InventoryItem::TrainingCardEffectResponse>;

}  // namespace client_data::inventory

template <class TType, class TRequest, class TResponse>
struct std::hash<client_data::inventory::CardEffectKey<TType, TRequest, TResponse>> {
    std::size_t operator()(const client_data::inventory::CardEffectKey<TType, TRequest, TResponse>&
                               key) const noexcept {
        return std::hash<TType>{}(key.Type);
    }
};

namespace client_data::inventory {

// What the two effect records share: the key, the matching of answers to
// requests and the validity.
template <class TRequest, class TResponse, class TKey>
class CardEffectData
    : public network::cache::dynamic_data::DynamicDataRequest<TRequest, TResponse, TKey> {
    using Base = network::cache::dynamic_data::DynamicDataRequest<TRequest, TResponse, TKey>;

public:
    using typename Base::ConditionData;
    using typename Base::ResponsePtr;

protected:
    CardEffectData(const network::cache::entry::EntryConstruction& c, TKey key)
        : Base(c, std::move(key)) {}

    // Both absent, or both present with one type.
    bool RequestDataMatchesResponse(const std::shared_ptr<TRequest>& request,
                                    const ResponsePtr& response) const override {
        if (!request || !response)
            return !request && !response;
        return request->Type == response->Type;
    }
    platform::async::Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override {
        (void)response;
        return ConditionData::Create(
                   std::make_shared<network::cache::conditions::CachedConditionStatic<TResponse>>(
                       true),
                   false)
            .AsTask();
    }
};

class MatchCardEffectData final
    : public CardEffectData<::Message::Services::InventoryItem::MatchCardEffectRequest,
                            ::Message::Services::InventoryItem::MatchCardEffectResponse,
                            MatchCardEffectKey> {
    using Base = CardEffectData<::Message::Services::InventoryItem::MatchCardEffectRequest,
                                ::Message::Services::InventoryItem::MatchCardEffectResponse,
                                MatchCardEffectKey>;

public:
    using MatchCardEffectValues = ::Message::Services::InventoryItem::MatchCardEffectValues;
    using Container = std::shared_ptr<const MatchCardEffectDataContainer>;
    using EffectMap = network::cache::map::DynamicDataKeyMap<
        MatchCardEffectData, ::Message::Services::InventoryItem::MatchCardEffectResponse,
        ::Message::Services::InventoryItem::MatchCardEffectRequest, MatchCardEffectKey>;

    MatchCardEffectData(const network::cache::entry::EntryConstruction& c, MatchCardEffectKey key);

    // Every match card type's record, made on first use and kept.
    static const std::shared_ptr<EffectMap>& Map();

    // The read's status with the first entry of `rarity` that has an
    // effect; none when no entry qualifies or the read failed.
    platform::async::Task<std::pair<RequestStatus, std::shared_ptr<MatchCardEffectValues>>>
    GetEffectByRarity(::Enum::Services::InventoryItem::CardRarity rarity);
    // The effect of `rarity` for the screens: a failed read answers its
    // status, a success without that effect FAIL, both with none.
    platform::async::Task<std::pair<RequestStatus, Container>> GetMatchCardEffectDataContainerAsync(
        ::Enum::Services::InventoryItem::CardRarity rarity);

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
};

class TrainingCardEffectData final
    : public CardEffectData<::Message::Services::InventoryItem::TrainingCardEffectRequest,
                            ::Message::Services::InventoryItem::TrainingCardEffectResponse,
                            TrainingCardEffectKey> {
    using Base = CardEffectData<::Message::Services::InventoryItem::TrainingCardEffectRequest,
                                ::Message::Services::InventoryItem::TrainingCardEffectResponse,
                                TrainingCardEffectKey>;

public:
    using TrainingCardEffectValues = ::Message::Services::InventoryItem::TrainingCardEffectValues;
    using EffectMap = network::cache::map::DynamicDataKeyMap<
        TrainingCardEffectData, ::Message::Services::InventoryItem::TrainingCardEffectResponse,
        ::Message::Services::InventoryItem::TrainingCardEffectRequest, TrainingCardEffectKey>;
    // (found, the read's status, the effect or none)
    using Effect = std::tuple<bool, RequestStatus, std::shared_ptr<TrainingCardEffectValues>>;

    TrainingCardEffectData(const network::cache::entry::EntryConstruction& c,
                           TrainingCardEffectKey key);

    static const std::shared_ptr<EffectMap>& Map();

    // As the match form, with a found flag.
    platform::async::Task<Effect> GetEffectByRarity(
        ::Enum::Services::InventoryItem::CardRarity rarity);

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
};

}  // namespace client_data::inventory

KLD_CACHE_REQUEST_DATA(extern, ::Message::Services::InventoryItem::MatchCardEffectRequest, ::Message::Services::InventoryItem::MatchCardEffectResponse, ::client_data::inventory::MatchCardEffectKey);
KLD_CACHE_REQUEST_DATA(extern, ::Message::Services::InventoryItem::TrainingCardEffectRequest, ::Message::Services::InventoryItem::TrainingCardEffectResponse, ::client_data::inventory::TrainingCardEffectKey);
KLD_CACHE_KEY_MAP(extern, ::client_data::inventory::MatchCardEffectData, ::Message::Services::InventoryItem::MatchCardEffectResponse, ::Message::Services::InventoryItem::MatchCardEffectRequest, ::client_data::inventory::MatchCardEffectKey);
KLD_CACHE_KEY_MAP(extern, ::client_data::inventory::TrainingCardEffectData, ::Message::Services::InventoryItem::TrainingCardEffectResponse, ::Message::Services::InventoryItem::TrainingCardEffectRequest, ::client_data::inventory::TrainingCardEffectKey);

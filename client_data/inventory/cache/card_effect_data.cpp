/*
 * Finds the effect of a card type at one rarity in a cached response and, for match cards,
 * reshapes it into a record for the screens. A public read passes a shared pointer to its own
 * record into a static coroutine in Bodies, which awaits the base's GetSafeResponseAsync and then
 * searches the response. MakeContainer builds on Effect, so the two match reads share one search
 * and one source of statuses. DefaultComm hands the bulk fetch functions to the base, and nothing
 * here calls them directly.
 */
#include "client_data/inventory/cache/card_effect_data.h"

#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_item_routing.h"
#include "common/extensions/saturating.h"
#include "network/messages/inventory_item/card_effects.h"

namespace client_data::inventory {

namespace {

namespace I = ::Message::Services::InventoryItem;
using ::Enum::Services::InventoryItem::CardRarity;
using MatchEffectRequest =
    network::core::requests::RequestMany<std::shared_ptr<I::MatchCardEffectResponse>>;
using TrainingEffectRequest =
    network::core::requests::RequestMany<std::shared_ptr<I::TrainingCardEffectResponse>>;

// The routing takes a shared list, so the batch is copied into a new vector. Its elements are
// shared pointers, so the request objects themselves are not duplicated.
std::shared_ptr<MatchEffectRequest> FetchMatchEffects(
    const std::vector<std::shared_ptr<I::MatchCardEffectRequest>>& requests) {
    return detail::InventoryItemRouting()->GetMatchCardEffect(
        std::make_shared<std::vector<std::shared_ptr<I::MatchCardEffectRequest>>>(requests));
}

std::shared_ptr<TrainingEffectRequest> FetchTrainingEffects(
    const std::vector<std::shared_ptr<I::TrainingCardEffectRequest>>& requests) {
    return detail::InventoryItemRouting()->GetTrainingCardEffect(
        std::make_shared<std::vector<std::shared_ptr<I::TrainingCardEffectRequest>>>(requests));
}

// A new array with the same elements; none stays none.
template <class T>
std::shared_ptr<const std::vector<T>> CopyOf(const std::shared_ptr<std::vector<T>>& values) {
    if (!values)
        return nullptr;
    // GetEffectByRarity hands out the same effect object with modifiable lists. The copy keeps a
    // container unchanged when such a list is altered later.
    return std::make_shared<const std::vector<T>>(*values);
}
// The same for texts; an absent text element becomes the empty text.
std::shared_ptr<const std::vector<std::string>> CopyOf(
    const std::shared_ptr<std::vector<std::optional<std::string>>>& values) {
    if (!values)
        return nullptr;
    auto texts = std::make_shared<std::vector<std::string>>();
    texts->reserve(values->size());
    // Length and positions are kept: {"corner", none} becomes {"corner", ""}, so an index still
    // means the same element.
    for (const std::optional<std::string>& value : *values)
        texts->push_back(value.value_or(std::string()));
    return texts;
}

}  // namespace

// ---- match cards ----

struct MatchCardEffectData::Bodies {
    using EffectRead = std::pair<RequestStatus, std::shared_ptr<MatchCardEffectValues>>;
    using ContainerRead = std::pair<RequestStatus, Container>;

    // `self` is taken by value so that the coroutine frame owns a reference and the record
    // outlives the suspension, even if the caller drops its own pointer.
    static platform::async::Task<EffectRead> Effect(std::shared_ptr<MatchCardEffectData> self,
                                                    CardRarity rarity) {
        platform::async::Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        std::shared_ptr<MatchCardEffectValues> effect;
        // The response is dereferenced after a success alone; a failed read falls through with a
        // null effect and its own status.
        if (read.first.IsSuccess()) {
            // The search takes a list of responses, here just this one. Since the type passed is
            // the response's own, the rarity is what decides between its entries.
            const auto entry = I::FindMatchCardEffect({read.second}, read.second->Type, rarity);
            if (entry)
                effect = entry->Effect;
        }
        co_return EffectRead(read.first, std::move(effect));
    }

    static platform::async::Task<ContainerRead> MakeContainer(
        std::shared_ptr<MatchCardEffectData> self, CardRarity rarity) {
        platform::async::Task<EffectRead> reading = Effect(self, rarity);
        const EffectRead read = co_await reading;
        // This test has to come before the null check: a failed read also has a null effect, and
        // its specific status would otherwise be replaced by the general FAIL.
        if (read.first.IsFail())
            co_return ContainerRead(read.first, nullptr);
        // The read worked but holds no effect for the rarity. Answering FAIL keeps the rule that a
        // success status comes with a non-null container.
        if (!read.second)
            co_return ContainerRead(RequestStatus::FAIL, nullptr);
        const MatchCardEffectValues& values = *read.second;
        // The display value loses its fraction and is held within 32 bits: 14.7 gives 14, -1.5
        // gives -1 and 1e12 gives 2147483647. The duration and boosts are narrowed to float, so
        // 0.1 arrives as 0.1f.
        co_return ContainerRead(
            read.first, std::make_shared<const MatchCardEffectDataContainer>(
                            self->Key().Type, rarity,
                            common::extensions::TruncateSaturate<std::int32_t>(values.DisplayValue),
                            values.UseCount, static_cast<float>(values.Duration),
                            static_cast<float>(values.EnergyBoost),
                            static_cast<float>(values.MoraleBoost), CopyOf(values.AffectedSlots),
                            CopyOf(values.AffectedSpecialSlots), CopyOf(values.AffectedSetPieces)));
    }
};

MatchCardEffectData::MatchCardEffectData(const network::cache::entry::EntryConstruction& c,
                                         MatchCardEffectKey key)
    : Base(c, std::move(key)) {}

// Never destroyed: entries refer to the map for the life of the process.
const std::shared_ptr<MatchCardEffectData::EffectMap>& MatchCardEffectData::Map() {
    // A function-local static is initialised once even when several threads arrive together, so
    // callers share one map. The returned reference stays valid because the pointer it refers to
    // is itself on the heap.
    static const auto* const map = new std::shared_ptr<EffectMap>(std::make_shared<EffectMap>());
    return *map;
}

MatchCardEffectData::GetResponseByRequestData MatchCardEffectData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchMatchEffects);
}

platform::async::Task<
    std::pair<RequestStatus, std::shared_ptr<MatchCardEffectData::MatchCardEffectValues>>>
MatchCardEffectData::GetEffectByRarity(CardRarity rarity) {
    // shared_from_this needs the record to be owned by a shared pointer already, so this can't be
    // called from a constructor.
    return Bodies::Effect(std::static_pointer_cast<MatchCardEffectData>(shared_from_this()),
                          rarity);
}

platform::async::Task<std::pair<RequestStatus, MatchCardEffectData::Container>>
MatchCardEffectData::GetMatchCardEffectDataContainerAsync(CardRarity rarity) {
    return Bodies::MakeContainer(std::static_pointer_cast<MatchCardEffectData>(shared_from_this()),
                                 rarity);
}

// ---- training cards ----

struct TrainingCardEffectData::Bodies {
    static platform::async::Task<Effect> Find(std::shared_ptr<TrainingCardEffectData> self,
                                              CardRarity rarity) {
        platform::async::Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsSuccess()) {
            const auto entry = I::FindTrainingCardEffect({read.second}, read.second->Type, rarity);
            if (entry)
                co_return Effect(true, read.first, entry->Effect);
        }
        // Reached both by a failed read and by a success without a matching effect. The flag is
        // false for either, and the status tells them apart.
        co_return Effect(false, read.first, nullptr);
    }
};

TrainingCardEffectData::TrainingCardEffectData(const network::cache::entry::EntryConstruction& c,
                                               TrainingCardEffectKey key)
    : Base(c, std::move(key)) {}

const std::shared_ptr<TrainingCardEffectData::EffectMap>& TrainingCardEffectData::Map() {
    static const auto* const map = new std::shared_ptr<EffectMap>(std::make_shared<EffectMap>());
    return *map;
}

TrainingCardEffectData::GetResponseByRequestData TrainingCardEffectData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchTrainingEffects);
}

platform::async::Task<TrainingCardEffectData::Effect> TrainingCardEffectData::GetEffectByRarity(
    CardRarity rarity) {
    return Bodies::Find(std::static_pointer_cast<TrainingCardEffectData>(shared_from_this()),
                        rarity);
}

}  // namespace client_data::inventory

// The header repeats these four lines with `extern` as the first argument, so a change to a
// request, response or key type has to be made in both places.
KLD_CACHE_REQUEST_DATA(, ::Message::Services::InventoryItem::MatchCardEffectRequest, ::Message::Services::InventoryItem::MatchCardEffectResponse, ::client_data::inventory::MatchCardEffectKey);
KLD_CACHE_REQUEST_DATA(, ::Message::Services::InventoryItem::TrainingCardEffectRequest, ::Message::Services::InventoryItem::TrainingCardEffectResponse, ::client_data::inventory::TrainingCardEffectKey);
KLD_CACHE_KEY_MAP(, ::client_data::inventory::MatchCardEffectData, ::Message::Services::InventoryItem::MatchCardEffectResponse, ::Message::Services::InventoryItem::MatchCardEffectRequest, ::client_data::inventory::MatchCardEffectKey);
KLD_CACHE_KEY_MAP(, ::client_data::inventory::TrainingCardEffectData, ::Message::Services::InventoryItem::TrainingCardEffectResponse, ::Message::Services::InventoryItem::TrainingCardEffectRequest, ::client_data::inventory::TrainingCardEffectKey);

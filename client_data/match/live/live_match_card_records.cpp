/*
 * Flattens the nested, partly optional card messages of the network layer into self-contained
 * records. EffectOf walks down from the effect to its rarity to its values and stops at the first
 * missing level, where NoEffect fills in the rest. The played record then pairs such a card with
 * the ids of the players it touched.
 */
#include "client_data/match/live/live_match_card_records.h"

#include <optional>
#include <utility>

#include "client_data/player/containers/container_configs.h"
#include "network/messages/inventory_item/match_card_effects.h"

namespace client_data::match::live {

namespace {

using ::client_data::inventory::MatchCardEffectDataContainer;

template <class T>
std::shared_ptr<const std::vector<T>> EmptyArray() {
    return std::make_shared<const std::vector<T>>();
}

template <class T>
std::shared_ptr<const std::vector<T>> ArrayOrEmpty(const std::shared_ptr<std::vector<T>>& array) {
    // A present array is returned as it is, so the record shares the message's vector and a later
    // edit of that vector would show in the record.
    if (!array) return EmptyArray<T>();
    return array;
}

MatchCardEffectDataContainer NoEffect(MatchCardType type, CardRarity rarity) {
    return MatchCardEffectDataContainer(type, rarity, 0, 0, 0, 0, 0,
                                        EmptyArray<MatchCardEffectDataContainer::FormationSlot>(),
                                        EmptyArray<MatchCardEffectDataContainer::SpecialFormationSlot>(),
                                        EmptyArray<std::string>());
}

MatchCardEffectDataContainer EffectOf(const ::Message::Services::Match::SelectedMatchCard& card) {
    if (!card.Effect) return NoEffect(MatchCardType{}, CardRarity{});
    const MatchCardType type = card.Effect->Type;
    const auto& rarity = card.Effect->Rarity;
    // The type is already known here and is kept; only the rarity falls back.
    if (!rarity) return NoEffect(type, CardRarity{});
    const auto& values = rarity->Effect;
    if (!values) return NoEffect(type, rarity->Rarity);

    MatchCardEffectDataContainer::SetPieces setPieces;
    // This array cannot be shared like the slot arrays, because its elements are optional strings.
    // Absent elements become empty texts rather than being dropped, so indexes still match the
    // message.
    if (values->AffectedSetPieces) {
        std::vector<std::string> texts;
        texts.reserve(values->AffectedSetPieces->size());
        for (const std::optional<std::string>& text : *values->AffectedSetPieces) texts.push_back(text.value_or(""));
        setPieces = std::make_shared<const std::vector<std::string>>(std::move(texts));
    } else {
        setPieces = EmptyArray<std::string>();
    }
    return MatchCardEffectDataContainer(
        type, rarity->Rarity, ::client_data::player::containers::detail::TruncateToInt(values->DisplayValue),
        values->UseCount, static_cast<float>(values->Duration), static_cast<float>(values->EnergyBoost),
        static_cast<float>(values->MoraleBoost), ArrayOrEmpty(values->AffectedSlots),
        ArrayOrEmpty(values->AffectedSpecialSlots), std::move(setPieces));
}

}  // namespace

// The arrays are null here, not empty as in a card made from a message, so a reader has to check
// before dereferencing.
LiveMatchCardDataContainer::LiveMatchCardDataContainer()
    : effect_(MatchCardType{}, CardRarity{}, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr) {}

LiveMatchCardDataContainer::LiveMatchCardDataContainer(std::string guid, MatchCardType, CardRarity,
                                                       MatchCardEffectDataContainer effect)
    : guid_(std::move(guid)), effect_(std::move(effect)) {}

LiveMatchCardDataContainer::LiveMatchCardDataContainer(const ::Message::Services::Match::SelectedMatchCard& card)
    : guid_(card.Identifier.value_or("")), effect_(EffectOf(card)) {}

LiveMatchCardPlayedDataContainer::LiveMatchCardPlayedDataContainer(
    const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message, LiveMatchCardDataContainer card)
    : card_(std::move(card)), remainingDuration_(message.GetRemainingDuration()) {
    std::vector<std::string> ids;
    ids.reserve(message.NumAffectedPlayers());
    for (const ::KLDMatchProtocol::Guid& player : message.EnumerateAffectedPlayers()) ids.push_back(player.ToString());
    // Set even when no player was affected, so only a default-made record has a null list.
    affectedPlayers_ = std::make_shared<const std::vector<std::string>>(std::move(ids));
}

}  // namespace client_data::match::live

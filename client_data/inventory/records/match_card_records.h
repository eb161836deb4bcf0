/*
 * Two plain value records that are filled by their constructors and read through const getters;
 * without setters, a change means assigning a whole record. The effect record keeps its lists
 * behind shared pointers to const, so copies of a record share one list. The static pair
 * conversion stands beside it: the constructor takes no such pairs, so the converted list goes to
 * the caller and not into the record. The selection record carries only a type and a rarity.
 */
#pragma once
// The two match-card records that are not inventory cards: what a match card
// does (the live match reads it) and the choice of a match card for a match.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/match_card_effects.h"

namespace client_data::inventory {

// Has no equality operator, unlike the pair class inside it. A defaulted one would compare the
// shared pointers by address, so two records with equal lists in separate vectors would count as
// different.
class MatchCardEffectDataContainer {
public:
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
    using FormationSlots = std::shared_ptr<const std::vector<FormationSlot>>;
    using SpecialFormationSlots = std::shared_ptr<const std::vector<SpecialFormationSlot>>;
    using SetPieces = std::shared_ptr<const std::vector<std::string>>;

    class NameValuePair {
    public:
        // The name is taken by value and moved, so a temporary text is not copied a second time.
        NameValuePair(std::string name, float value) : name_(std::move(name)), value_(value) {}

        // The reference points into this pair, so keep the shared list alive for as long as the
        // name is in use.
        const std::string& Name() const noexcept { return name_; }
        float Value() const noexcept { return value_; }

        // Compares the values as plain floats, without tolerance. Two values match when they
        // narrow to the same float, and a pair holding NaN is not even equal to itself.
        friend bool operator==(const NameValuePair&, const NameValuePair&) = default;

    private:
        std::string name_;
        // Whole numbers are exact only up to 16777216 here: 16777217 is stored as 16777216.
        float value_;
    };
    using NameValuePairs = std::shared_ptr<const std::vector<NameValuePair>>;

    // None for none; otherwise one pair per entry, the value narrowed to
    // single precision (a null entry gives an empty name and 0).
    static NameValuePairs NameValuePairsFromResponse(
        const ::common::reflection::Array<
            std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectValues::NameValuePair>>& pairs);

    // Stores the numbers as given, with no range check, and moves the three lists in. A null list
    // is kept as null, so readers have to test it before they dereference it.
    MatchCardEffectDataContainer(::Enum::Services::InventoryItem::MatchCardType matchCardType,
                                 ::Enum::Services::InventoryItem::CardRarity cardRarity, std::int32_t displayValue,
                                 std::int32_t useCount, float duration, float energyBoost, float moraleBoost,
                                 FormationSlots affectedSlots, SpecialFormationSlots affectedSpecialSlots,
                                 SetPieces affectedSetPieces)
        : matchCardType_(matchCardType),
          cardRarity_(cardRarity),
          displayValue_(displayValue),
          useCount_(useCount),
          duration_(duration),
          energyBoost_(energyBoost),
          moraleBoost_(moraleBoost),
          affectedSlots_(std::move(affectedSlots)),
          affectedSpecialSlots_(std::move(affectedSpecialSlots)),
          affectedSetPieces_(std::move(affectedSetPieces)) {}

    ::Enum::Services::InventoryItem::MatchCardType MatchCardType() const noexcept { return matchCardType_; }
    ::Enum::Services::InventoryItem::CardRarity CardRarity() const noexcept { return cardRarity_; }
    std::int32_t DisplayValue() const noexcept { return displayValue_; }
    std::int32_t UseCount() const noexcept { return useCount_; }
    float Duration() const noexcept { return duration_; }
    float EnergyBoost() const noexcept { return energyBoost_; }
    float MoraleBoost() const noexcept { return moraleBoost_; }
    // Gives a reference to the member pointer. Copy the pointer to keep the list beyond the life
    // of the record.
    const FormationSlots& AffectedSlots() const noexcept { return affectedSlots_; }
    const SpecialFormationSlots& AffectedSpecialSlots() const noexcept { return affectedSpecialSlots_; }
    const SetPieces& AffectedSetPieces() const noexcept { return affectedSetPieces_; }

private:
    ::Enum::Services::InventoryItem::MatchCardType matchCardType_;
    ::Enum::Services::InventoryItem::CardRarity cardRarity_;
    std::int32_t displayValue_;
    std::int32_t useCount_;
    float duration_;
    float energyBoost_;
    float moraleBoost_;
    FormationSlots affectedSlots_;
    SpecialFormationSlots affectedSpecialSlots_;
    SetPieces affectedSetPieces_;
};

class MatchCardSelectionDataContainer {
public:
    MatchCardSelectionDataContainer(::Enum::Services::InventoryItem::MatchCardType matchCardType,
                                    ::Enum::Services::InventoryItem::CardRarity cardRarity)
        : matchCardType_(matchCardType), cardRarity_(cardRarity) {}

    ::Enum::Services::InventoryItem::MatchCardType MatchCardType() const noexcept { return matchCardType_; }
    ::Enum::Services::InventoryItem::CardRarity CardRarity() const noexcept { return cardRarity_; }

    // Equal type and rarity make equal selections. Nothing here identifies a single card, so two
    // separate choices of the same kind cannot be told apart.
    friend bool operator==(const MatchCardSelectionDataContainer&, const MatchCardSelectionDataContainer&) = default;

private:
    ::Enum::Services::InventoryItem::MatchCardType matchCardType_;
    ::Enum::Services::InventoryItem::CardRarity cardRarity_;
};

}  // namespace client_data::inventory

#pragma once
// CardMerger: the card views show one view per kind of card with a count.
// Merge groups a list of cards into stacks of equal ones, by the records'
// own equality and hash (which never look at a card's id, and never match
// records of two kinds). Each stack's key is its first card, and the stacks
// keep the order in which their first cards come; one pass with hashed
// look-ups. Main thread only; the input is not changed.
//
//   for (const auto& [card, count] : CardMerger::Merge(boosters)) AddView(card, count);
//
// The cards are card records by value (EnergyBoosterDataContainer, ...) or
// pointers to them (std::shared_ptr<const ICardDataContainer>), where each
// card's own equality applies. A null pointer raises ArgumentNullError.

#include <cstddef>
#include <cstdint>
#include <concepts>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "platform/errors/errors.h"

namespace game::framework::core::cards {

using client_data::inventory::ICardDataContainer;

// An insertion-ordered map from the first card of each stack to its count.
template <class Card>
class CardStacks {
public:
    using value_type = std::pair<Card, std::int32_t>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    const_iterator begin() const noexcept { return stacks_.begin(); }
    const_iterator end() const noexcept { return stacks_.end(); }
    std::size_t size() const noexcept { return stacks_.size(); }
    bool empty() const noexcept { return stacks_.empty(); }

private:
    friend class CardMerger;

    static const ICardDataContainer& Record(const Card& card) {
        if constexpr (std::derived_from<Card, ICardDataContainer>) {
            return card;
        } else {
            if (card == nullptr) throw platform::errors::MakeArgumentNullError("cards");
            return *card;
        }
    }

    void Add(const Card& card) {
        const ICardDataContainer& record = Record(card);
        const std::uint32_t hash = record.Hash();
        const auto [first, last] = byHash_.equal_range(hash);
        for (auto candidate = first; candidate != last; ++candidate) {
            value_type& stack = stacks_[candidate->second];
            if (Record(stack.first).Equals(record)) {
                ++stack.second;
                return;
            }
        }
        byHash_.emplace(hash, stacks_.size());
        stacks_.emplace_back(card, 1);
    }

    std::vector<value_type> stacks_;
    // Each stack's index by its key's hash.
    std::unordered_multimap<std::uint32_t, std::size_t> byHash_;
};

class CardMerger {
public:
    CardMerger() = delete;

    template <std::ranges::input_range Cards>
    static CardStacks<std::ranges::range_value_t<Cards>> Merge(const Cards& cards) {
        CardStacks<std::ranges::range_value_t<Cards>> stacks;
        for (const auto& card : cards) stacks.Add(card);
        return stacks;
    }
};

}  // namespace game::framework::core::cards

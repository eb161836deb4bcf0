#pragma once
// Operations on collections of records with a text identifier
// (IDatabaseItem): listing identifiers, picking records by identifiers and
// putting records into the order of a list of identifiers.
//
// Collections are ranges of handles (std::shared_ptr, raw pointers) to
// classes deriving from IDatabaseItem; an absent handle has no identifier and
// matches no identifier. Identifiers are compared ordinally; an absent
// identifier equals only an absent one. Lists of identifiers may hold
// std::string, std::string_view, const char* or std::optional<std::string>.

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "network/core/message/network_message_content.h"
#include "network/core/status/request_status.h"

namespace network::core::message_extensions {

using message::IDatabaseItem;

using Identifier = std::optional<std::string>;

namespace detail {

template <class E>
concept DatabaseItemHandle = requires(const E& e) {
    { static_cast<bool>(e) };
    { &*e } -> std::convertible_to<const IDatabaseItem*>;
};

template <class E>
const Identifier* IdentifierOf(const E& item) {
    if (!item) return nullptr;
    return &static_cast<const IDatabaseItem&>(*item).GetIdentifier();
}

// Ordinal equality of an item's identifier (null for an absent item) and one
// of a list.
template <class Id>
bool SameIdentifier(const Identifier* itemId, const Id& id) {
    if (itemId == nullptr) return false;
    if constexpr (std::is_same_v<std::remove_cvref_t<Id>, Identifier>) {
        return *itemId == id;
    } else {
        return itemId->has_value() && std::string_view(**itemId) == std::string_view(id);
    }
}

[[noreturn]] void ThrowLengthMismatch(std::size_t items, std::size_t order);
[[noreturn]] void ThrowItemNotFound(std::string_view itemText);

}  // namespace detail

template <class R>
concept DatabaseItemRange =
    std::ranges::input_range<const R> && detail::DatabaseItemHandle<std::ranges::range_value_t<R>>;

template <class R>
concept IdentifierRange = std::ranges::input_range<const R> &&
                          (std::convertible_to<std::ranges::range_reference_t<const R>, std::string_view> ||
                           std::convertible_to<std::ranges::range_reference_t<const R>, const Identifier&>);

// The identifiers of the items in enumeration order (absent items give
// absent identifiers).
template <DatabaseItemRange R>
std::vector<Identifier> GetIds(const R& items) {
    return GetIds(items, [](const auto& item) {
        const Identifier* id = detail::IdentifierOf(item);
        return id ? *id : Identifier{};
    });
}
// The same with the identifier taken by `idOf`.
template <std::ranges::input_range R, class F>
    requires std::convertible_to<std::invoke_result_t<F&, std::ranges::range_reference_t<const R>>, Identifier>
std::vector<Identifier> GetIds(const R& items, F idOf) {
    std::vector<Identifier> ids;
    if constexpr (std::ranges::sized_range<const R>) ids.reserve(std::ranges::size(items));
    for (const auto& item : items) ids.emplace_back(std::invoke(idOf, item));
    return ids;
}

// The distinct identifiers.
template <DatabaseItemRange R>
std::unordered_set<Identifier> GetUniqueIds(const R& items) {
    std::vector<Identifier> ids = GetIds(items);
    return {std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end())};
}
template <std::ranges::input_range R, class F>
    requires std::convertible_to<std::invoke_result_t<F&, std::ranges::range_reference_t<const R>>, Identifier>
std::unordered_set<Identifier> GetUniqueIds(const R& items, F idOf) {
    std::vector<Identifier> ids = GetIds(items, std::move(idOf));
    return {std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end())};
}

// For each identifier in order, the first item that carries it is appended
// to `result` (replaced by a new list). At the first identifier without an
// item: NotFound (704) with the items found so far; otherwise SUCCESS.
template <DatabaseItemRange R, IdentifierRange Ids>
status::RequestStatus ByIds(const R& items, const Ids& identifiers,
                            std::vector<std::ranges::range_value_t<R>>& result) {
    result.clear();
    for (const auto& id : identifiers) {
        auto found = std::ranges::find_if(
            items, [&](const auto& item) { return detail::SameIdentifier(detail::IdentifierOf(item), id); });
        if (found == std::ranges::end(items)) return status::RequestStatusCode::NotFound;
        result.push_back(*found);
    }
    return status::RequestStatus::SUCCESS;
}

// Reorders the items in place so that the item at position i matches
// order[i]: for each position in turn the first item from that position on
// that matches is swapped into it. Different counts raise ArgumentError
// "Lengths of items (<n>) and order (<m>) don't match"; an order element
// without an item raises "Item <itemText of the item at that position>
// couldn't be found", leaving the items partly reordered.
template <class Items, class Order, class Match, class Text>
    requires std::ranges::random_access_range<Items> && std::ranges::sized_range<Items> &&
             std::permutable<std::ranges::iterator_t<Items>> && std::ranges::input_range<const Order> &&
             std::ranges::sized_range<const Order> &&
             std::predicate<Match&, std::ranges::range_reference_t<const Order>,
                            std::ranges::range_reference_t<Items>> &&
             std::convertible_to<std::invoke_result_t<Text&, std::ranges::range_reference_t<Items>>, std::string_view>
void OrderBy(Items& items, const Order& order, Match match, Text itemText) {
    const auto count = std::ranges::size(items);
    if (count != std::ranges::size(order)) detail::ThrowLengthMismatch(count, std::ranges::size(order));
    auto first = std::ranges::begin(items);
    auto end = std::ranges::end(items);
    auto position = first;
    for (const auto& wanted : order) {
        // Items before `position` are placed already.
        auto found = std::find_if(position, end, [&](auto&& item) { return std::invoke(match, wanted, item); });
        if (found == end) detail::ThrowItemNotFound(std::invoke(itemText, *position));
        std::ranges::iter_swap(found, position);
        ++position;
    }
}

// OrderBy with identifier equality, an item's identifier as its text.
template <class Items, IdentifierRange Ids>
    requires std::ranges::random_access_range<Items> && std::ranges::sized_range<Items> &&
             detail::DatabaseItemHandle<std::ranges::range_value_t<Items>> && std::ranges::sized_range<const Ids>
void SortByIds(Items& items, const Ids& identifiers) {
    OrderBy(
        items, identifiers,
        [](const auto& id, const auto& item) { return detail::SameIdentifier(detail::IdentifierOf(item), id); },
        [](const auto& item) -> std::string_view {
            const Identifier* id = detail::IdentifierOf(item);
            return id && id->has_value() ? std::string_view(**id) : std::string_view();
        });
}

}  // namespace network::core::message_extensions
